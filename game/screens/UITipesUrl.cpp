/*
 * Builds the address that opens the tip dialog, with title and message as query parameters, and
 * sends addresses out as an ExecUrl message on the event bus. Building an address opens nothing;
 * it has to go through ExecUrl.
 */
#include "game/screens/UITipesUrl.h"

#include "framework/bus/EventBus.h"
#include "framework/localization/Tr.h"
#include "framework/ui/URIHelper.h"

namespace rf {

std::string UITipesUrl::TipesUrl(const std::string& title, const std::string& msg) {
    // Escaped, so "?", "&", "=", "#" and "%" in a text arrive as written.
    return "UI://UI_Tipes/Open?title=" + URIHelper::EscapeDataString(title) +
           "&msg=" + URIHelper::EscapeDataString(msg);
}

std::string UITipesUrl::NoGoldUrl() {
    return TipesUrl(Tr("UI_Tipes_NoGold", NoGoldTitle), Tr("UI_Tipes_NoGoldMsg", NoGoldMsg));
}

void UITipesUrl::ExecUrl(const std::string& uri) {
    if (EventBus* bus = EventBus::instance) bus->broadcast(bus->GetNewMsg(Evts::ExecUrl, uri));
}

}  // namespace rf
