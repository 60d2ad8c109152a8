/*
 * Does all its work in Awake: it finds the label on its own object, picks one configuration row
 * and copies that row's text and font into it.
 */
#include "framework/localization/LocalTextImm.h"

#include "engine/core/Debug.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RichText.h"
#include "framework/localization/DeviceLanguage.h"

namespace rf {

void LocalTextImm::Awake() {
    engine::TextGraphic* own = GetComponent<engine::RichText>();
    text = own ? own : GetComponent<engine::TextGraphic>();
    Lang device = DeviceLanguage::Current();
    engine::Debug::Log("System Language: " + engine::EnumName(device));
    const LocalTextImmCfg* row = &defLangCfg;
    // The first matching row wins; a second one for the same language is never reached.
    for (const LocalTextImmCfg& c : cfgs)
        if (c.language == device) {
            row = &c;
            break;
        }
    if (!text) return;
    text->SetText(row->text);
    text->SetFont(row->font);
}

}  // namespace rf
