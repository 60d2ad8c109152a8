#pragma once
// What the player's bag can hold: gold, furnace parts, upgrades and markers.
// The values are the bag's keys in the save, so they never change.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace rf {

enum class ItemID : int32_t {
    NO = 0,
    Gold = 1,
    Diamond = 2,  // a second currency nothing spends yet
    jiasu = 100,
    tj_jq = 101,
    fenlie = 102,
    tj_fenmo = 103,
    tj_tulong = 104,
    jieshou = 105,
    OldPlayer = 666,  // 1 once the first login has finished
    Update_RayLv = 10000002,
    Update_TimeLv = 10000003,
    Update_MlMaxLv = 10000004,
    AD_R = 8888888,    // reserved
    UnKonw = 9999999,  // an item the game does not know
};

}  // namespace rf

RF_ENUM_TABLE(rf::ItemID, "ItemID", {rf::ItemID::NO, "NO"}, {rf::ItemID::Gold, "Gold"},
              {rf::ItemID::Diamond, "Diamond"}, {rf::ItemID::jiasu, "jiasu"}, {rf::ItemID::tj_jq, "tj_jq"},
              {rf::ItemID::fenlie, "fenlie"}, {rf::ItemID::tj_fenmo, "tj_fenmo"},
              {rf::ItemID::tj_tulong, "tj_tulong"}, {rf::ItemID::jieshou, "jieshou"},
              {rf::ItemID::OldPlayer, "OldPlayer"}, {rf::ItemID::Update_RayLv, "Update_RayLv"},
              {rf::ItemID::Update_TimeLv, "Update_TimeLv"}, {rf::ItemID::Update_MlMaxLv, "Update_MlMaxLv"},
              {rf::ItemID::AD_R, "AD_R"}, {rf::ItemID::UnKonw, "UnKonw"});
