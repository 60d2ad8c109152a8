/*
 * Keeps the comment rows grouped by level and hands out the texts of one level. LoadData fills the
 * map that GetListByLv reads; until then every level comes back empty.
 */
#include "game/services/BCommitService.h"

#include <memory>

#include "game/services/CfgTable.h"

namespace rf {

namespace {

std::unique_ptr<BCommitService>& Owned() {
    static std::unique_ptr<BCommitService> owned;
    return owned;
}

}  // namespace

BCommitService::BCommitService() {
    Instance = this;
}

BCommitService::~BCommitService() {
    // Create builds the new service before the old one is destroyed, so Instance already points at
    // the new one by then and must not be cleared.
    if (Instance == this) Instance = nullptr;
}

BCommitService& BCommitService::Create() {
    Owned() = std::make_unique<BCommitService>();
    Instance = Owned().get();
    return *Owned();
}

void BCommitService::LoadData(const std::string& bcCfg) {
    std::map<int32_t, std::vector<BCommitCfgVo>> levels;
    for (auto& row : CfgTable::Parse<BCommitCfgVo>("BC", bcCfg)) levels[row.lv].push_back(std::move(row));
    lvData = std::move(levels);
}

std::vector<std::string> BCommitService::GetListByLv(int32_t lv) const {
    std::vector<std::string> texts;
    auto it = lvData.find(lv);
    if (it == lvData.end()) return texts;
    texts.reserve(it->second.size());
    for (auto& row : it->second) texts.push_back(row.bc);
    return texts;
}

}  // namespace rf
