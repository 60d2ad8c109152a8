#pragma once
// Finds the scene's levels, hides them, and plays one by id.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace rf {

class LevelCtrl;
class UnitContaner;

class LevelMgr : public engine::Component {
public:
    static inline LevelMgr* instance = nullptr;

    std::vector<engine::Ref<LevelCtrl>> levels;
    engine::Ref<UnitContaner> unitContaner;

    ~LevelMgr() override;

    void Init(UnitContaner* registry);
    // Plays the first level with this id; fails when there is none.
    LevelCtrl* LoadLevel(const std::string& levelId, std::function<void(LevelCtrl*)> onLevelLoadDone);

    void OnDestroy() override;
};

}  // namespace rf
