#include "game/screens/UITipesUrl.h"
#include "framework/localization/Tr.h"

#include "framework/bus/EventBus.h"
#include "framework/ui/URIHelper.h"

namespace rf {

std::string UITipesUrl::TipesUrl(const std::string& title, const std::string& msg) {
    return "UI://UI_Tipes/Open?title=" + title + "&msg=" + msg;
}

std::string UITipesUrl::TipesUrlEscapedAsNeeded(const std::string& title, const std::string& msg) {
    auto part = [](const std::string& t) {
        return t.find_first_of("&%#?=+") == std::string::npos ? t : URIHelper::EscapeDataString(t);
    };
    return TipesUrl(part(title), part(msg));
}

std::string UITipesUrl::NoGoldUrl() {
    return TipesUrl(URIHelper::EscapeDataString(Tr("UI_Tipes_NoGold", NoGoldTitle)),
                    URIHelper::EscapeDataString(Tr("UI_Tipes_NoGoldMsg", NoGoldMsg)));
}

void UITipesUrl::ExecUrl(const std::string& uri) {
    if (EventBus* bus = EventBus::instance) bus->broadcast(bus->GetNewMsg(Evts::ExecUrl, uri));
}

}  // namespace rf
