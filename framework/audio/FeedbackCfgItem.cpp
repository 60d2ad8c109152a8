/*
 * Cuts a path to its last part: "Prefabs/Fx/Fx_Merge" gives "Fx_Merge".
 */
#include "framework/audio/FeedbackCfgItem.h"

namespace rf {

std::string FeedbackCfgItem::TemplateName(const std::string& res) {
    auto slash = res.rfind('/');
    return slash == std::string::npos ? res : res.substr(slash + 1);
}

}  // namespace rf
