#include "game/screens/UITipesUrl.h"

#include "framework/bus/EventBus.h"
#include "framework/localization/Tr.h"
#include "framework/ui/URIHelper.h"

namespace rf {

std::string UITipesUrl::TipesUrl(const std::string& title, const std::string& msg) {
    return "UI://UI_Tipes/Open?title=" + title + "&msg=" + msg;
}

std::string UITipesUrl::EscapedAsNeeded(const std::string& text) {
    return text.find_first_of("&#?=+") == std::string::npos ? text : URIHelper::EscapeDataString(text);
}

std::string UITipesUrl::TipesUrlEscapedAsNeeded(const std::string& title, const std::string& msg) {
    return TipesUrl(EscapedAsNeeded(title), EscapedAsNeeded(msg));
}

std::string UITipesUrl::NoGoldUrl() {
    return TipesUrl(EscapedAsNeeded(Tr("UI_Tipes_NoGold", NoGoldTitle)),
                    URIHelper::EscapeDataString(Tr("UI_Tipes_NoGoldMsg", NoGoldMsg)));
}

void UITipesUrl::ExecUrl(const std::string& uri) {
    if (EventBus* bus = EventBus::instance) bus->broadcast(bus->GetNewMsg(Evts::ExecUrl, uri));
}

}  // namespace rf
