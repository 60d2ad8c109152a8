#pragma once
// Loads every file of a configuration object from the packaged text resources.
#include <functional>
#include <string>

#include "framework/data/GameConfigBase.h"

namespace rf {

class GameConfigDB {
public:
    // The configuration to fill; it must outlive the loader.
    explicit GameConfigDB(GameConfigBase& cfg) : mGameConfig(&cfg) {}

    // url is a resource path with one "{0}" for the file name (the game uses
    // "Cfg/{0}"). Every file is loaded and stored in order, then onCfgOK runs
    // before this returns. A file still missing after a second try throws,
    // and onCfgOK is not called.
    void LoadByRes(const std::string& url, const std::function<void(GameConfigBase&)>& onCfgOK);

    GameConfigBase* mGameConfig;
};

}  // namespace rf
