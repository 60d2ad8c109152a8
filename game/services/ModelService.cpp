/*
 * Keeps the catalogue rows keyed by id and turns them into a sorted list, stock counts and
 * purchases. Gold and stock live in the player record, not here; a row's itemID is what leads from
 * a part id to the player's count of it. With no catalogue loaded the list is empty, and lookups,
 * counts and purchases throw for every id.
 */
#include "game/services/ModelService.h"

#include <algorithm>
#include <memory>

#include "game/services/CfgTable.h"

namespace rf {

namespace {

std::unique_ptr<ModelService>& Owned() {
    static std::unique_ptr<ModelService> owned;
    return owned;
}

}  // namespace

ModelService::ModelService() {
    Instance = this;
}

ModelService::~ModelService() {
    // Create builds the new service before the old one is destroyed, so the old destructor must
    // not clear a pointer that already names its successor.
    if (Instance == this) Instance = nullptr;
}

ModelService& ModelService::Create() {
    Owned() = std::make_unique<ModelService>();
    Instance = Owned().get();
    return *Owned();
}

void ModelService::LoadData(const std::string& model) {
    auto rows = CfgTable::Parse<ModelDataVo>("model", model);
    std::map<std::string, ModelDataVo> dict;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!dict.emplace(rows[i].id, rows[i]).second)
            CfgTable::ThrowRepeated("model", model, i, "id", rows[i].id);
    dataDict = std::move(dict);
}

std::vector<ModelDataVo> ModelService::GetList() const {
    std::vector<ModelDataVo> list;
    list.reserve(dataDict.size());
    for (auto& [id, vo] : dataDict) list.push_back(vo);
    // Parts with equal sort stay in id order, the order the map yields them.
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.sort < b.sort; });
    return list;
}

const ModelDataVo& ModelService::GetModelInfo(const std::string& id) const {
    auto it = dataDict.find(id);
    if (it == dataDict.end()) throw engine::Exception("零件目录里没有 " + id);
    return it->second;
}

int32_t ModelService::GetHasCount(const std::string& id) const {
    auto item = static_cast<ItemID>(GetModelInfo(id).itemID);
    return static_cast<int32_t>(CfgTable::Player().GetItem(item));
}

bool ModelService::TryBuy(const std::string& id, int32_t price) {
    // Looked up before any gold moves, so an unknown id throws with the player record untouched.
    auto item = static_cast<ItemID>(GetModelInfo(id).itemID);
    PlayerData& player = CfgTable::Player();
    if (static_cast<int32_t>(player.GetItem(ItemID::Gold)) < price) return false;
    player.AddItem(ItemID::Gold, -int64_t{price});
    player.AddItem(item, 1);
    player.Save();
    return true;
}

}  // namespace rf
