#pragma once
// The addresses of the tip dialog the editor and the shop open: the hero's
// tip and the lack-of-gold notice.
#include <string>

namespace rf {

struct UITipesUrl {
    static inline const std::string NoGoldTitle = "金币不够";
    static inline const std::string NoGoldMsg =
        "建议先<color=yellow>满足其他勇者获得金币</color>，或者<color=yellow>回收其他熔炉的魔块</color>";

    // "UI://UI_Tipes/Open?title=" + title + "&msg=" + msg, both escaped.
    static std::string TipesUrl(const std::string& title, const std::string& msg);
    // The lack-of-gold notice.
    static std::string NoGoldUrl();
    // Broadcasts an address on "default" (nothing without a bus).
    static void ExecUrl(const std::string& uri);
};

}  // namespace rf
