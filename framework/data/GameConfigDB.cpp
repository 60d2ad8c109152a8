/*
 * Fills a configuration object by walking its registered files, building a resource path for each
 * name and storing the text found there. The texts land in the object one at a time, so a throw
 * part way leaves the earlier ones stored.
 */
#include "framework/data/GameConfigDB.h"

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"

namespace rf {

namespace {

// "Cfg/{0}" with the name "hero" gives "Cfg/hero". The search runs over the pattern, not the
// result, so a name that holds "{0}" itself is not expanded again.
std::string FormatPath(const std::string& pattern, const std::string& name) {
    static const std::string kHole = "{0}";
    std::string path;
    size_t from = 0;
    for (size_t at = pattern.find(kHole); at != std::string::npos; at = pattern.find(kHole, from)) {
        path.append(pattern, from, at - from).append(name);
        from = at + kHole.size();
    }
    path.append(pattern, from, std::string::npos);
    return path;
}

}  // namespace

void GameConfigDB::LoadByRes(const std::string& url, const std::function<void(GameConfigBase&)>& onCfgOK) {
    for (const CfgFileInfo& info : mGameConfig->getCfgFileInfo()) {
        std::string path = FormatPath(url, info.name);
        auto res = engine::Resources::LoadText(path);
        if (res)
            engine::Debug::Log("LoadByRes:" + path);
        else
            res = engine::Resources::LoadText(path);  // a resource can miss its first load
        if (!res) throw engine::Exception("Configuration file missing: " + path);
        mGameConfig->SetCfgByName(info.name, res->text);
    }
    if (onCfgOK) onCfgOK(*mGameConfig);
}

}  // namespace rf
