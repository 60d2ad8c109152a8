/*
 * Carries gained items through a bus message as type-erased entries and turns them back into typed
 * values. Both sides rely on ItemGetVo being the exact type stored.
 */
#include "game/screens/ItemGetMsg.h"

#include <any>

#include "engine/core/Debug.h"
#include "engine/core/EnumNames.h"
#include "framework/bus/GameMsg.h"

namespace rf {

void WriteItemGet(GameMsg& msg, const std::vector<ItemGetVo>& items) {
    msg.name = Evts::ItemGet;
    // Replaces whatever entries the message held before.
    msg.dataObjs.assign(items.begin(), items.end());
}

std::optional<std::vector<ItemGetVo>> ReadItemGet(const GameMsg& msg) {
    if (msg.name != Evts::ItemGet) return std::nullopt;
    std::vector<ItemGetVo> items;
    items.reserve(msg.dataObjs.size());
    for (size_t i = 0; i < msg.dataObjs.size(); ++i) {
        const std::any& a = msg.dataObjs[i];
        // The pointer form of any_cast gives null on another type instead of throwing.
        const auto* vo = std::any_cast<ItemGetVo>(&a);
        if (!vo) {
            engine::Debug::LogError("message " + engine::EnumName(msg.name) + ": dataObjs[" + std::to_string(i) +
                                    "] holds " + (a.has_value() ? a.type().name() : "nothing") + ", not an item");
            // One bad entry drops the items already read, while an empty message still gives an
            // empty list.
            return std::nullopt;
        }
        items.push_back(*vo);
    }
    return items;
}

}  // namespace rf
