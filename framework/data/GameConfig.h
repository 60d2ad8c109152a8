#pragma once
// The game's configuration: the eleven texts packaged under Cfg/.
#include <memory>
#include <string>

#include "framework/data/GameConfigBase.h"

namespace rf {

class GameConfig : public GameConfigBase {
public:
    GameConfig();

    std::string BC;               // csv: scrolling-comment lines
    std::string fuben;            // csv: stages
    std::string hero;             // csv: heroes
    std::string heroStory;        // csv: hero story chapters
    std::string heroTalk;         // csv: hero lines
    std::string model;            // csv: furnace part catalogue
    std::string poolObjs;         // json: object pool set-up
    std::string ring;             // csv: ring levels
    std::string ringFengmoSkill;  // csv: seal-light skills
    std::string ringIcon;         // csv: ring looks
    std::string ringTolongSkill;  // csv: slayer-light skills

    // The loaded configuration, set by the Load state; null before it.
    static GameConfig* curr() { return curr_.get(); }
    static void SetCurr(std::unique_ptr<GameConfig> cfg) { curr_ = std::move(cfg); }

private:
    static inline std::unique_ptr<GameConfig> curr_;
};

}  // namespace rf
