#include "game/services/OnceService.h"

#include <memory>

#include "game/services/CfgTable.h"

namespace rf {

namespace {

constexpr const char* kDbKey = "OnceService";

std::unique_ptr<OnceService>& Owned() {
    static std::unique_ptr<OnceService> owned;
    return owned;
}

}  // namespace

OnceService::OnceService() {
    Instance = this;
}

OnceService::~OnceService() {
    if (Instance == this) Instance = nullptr;
}

OnceService& OnceService::Create() {
    Owned() = std::make_unique<OnceService>();
    Instance = Owned().get();
    return *Owned();
}

void OnceService::LoadData() {
    onceDb = CfgTable::Player().TryGet(kDbKey, std::map<std::string, int32_t>{});
}

void OnceService::TryRun(const std::string& key, const std::function<void()>& act, int32_t maxCount) {
    auto it = onceDb.find(key);
    if (it != onceDb.end()) {
        if (it->second >= maxCount) return;
        ++it->second;
    } else {
        onceDb.emplace(key, 1);
    }
    // The count is raised before the action: an action that throws still
    // used up its run, and the next successful run saves it.
    if (act) act();
    Save(onceDb);
}

void OnceService::Save(const std::map<std::string, int32_t>& db) {
    PlayerData& player = CfgTable::Player();
    player.Set(kDbKey, db);
    player.Save();
}

}  // namespace rf
