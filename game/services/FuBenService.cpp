/*
 * Keeps the stages ordered by number and turns a quest difficulty into a stage name. LoadData has
 * to fill the table first, since a name lookup in an empty one throws.
 */
#include "game/services/FuBenService.h"

#include <algorithm>
#include <memory>

#include "game/services/CfgTable.h"

namespace rf {

namespace {

std::unique_ptr<FuBenService>& Owned() {
    static std::unique_ptr<FuBenService> owned;
    return owned;
}

}  // namespace

FuBenService::FuBenService() {
    Instance = this;
}

FuBenService::~FuBenService() {
    if (Instance == this) Instance = nullptr;
}

FuBenService& FuBenService::Create() {
    Owned() = std::make_unique<FuBenService>();
    Instance = Owned().get();
    return *Owned();
}

void FuBenService::LoadData(const std::string& fuben) {
    auto rows = CfgTable::Parse<FuBenDataVo>("fuben", fuben);
    std::map<int32_t, FuBenDataVo> stages;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!stages.emplace(rows[i].lv, rows[i]).second)
            CfgTable::ThrowRepeated("fuben", fuben, i, "lv", std::to_string(rows[i].lv));
    lvData = std::move(stages);
}

int32_t FuBenService::GetMaxLv() const {
    // The map is sorted by key, so its last entry has the highest number.
    return lvData.empty() ? 0 : lvData.rbegin()->first;
}

std::string FuBenService::GetFuBenLvStr(int32_t lv) const {
    // With stages 1 to 10, lv 12 becomes 10, while lv 0 stays 0 and throws.
    int32_t stage = std::min(lv, GetMaxLv());
    auto it = lvData.find(stage);
    if (it == lvData.end()) throw engine::Exception("fuben 里没有第" + std::to_string(stage) + "关");
    return it->second.name;
}

std::string FuBenService::GetFuBenByDiffMl(int32_t diffMl) const {
    // Whole division: 1600 gives stage 2, and 0 to 749 give stage 0.
    return GetFuBenLvStr(diffMl / kMlPerStage);
}

}  // namespace rf
