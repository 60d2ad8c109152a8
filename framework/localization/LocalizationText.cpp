/*
 * Sets the text and font of one label for the current language. LoadRes does the work and is
 * reached from Start, OnEnable and the language event: it finds the label and template if they are
 * still unset, passes over text that code writes, replaces the text and then chooses the font. The
 * event can arrive only after Start has registered with the bus, and OnDestroy takes that
 * registration back. SetFont and the text checks are static and keep no state.
 */
#include "framework/localization/LocalizationText.h"

#include <charconv>
#include <cstdint>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/GameMsg.h"
#include "framework/localization/LangText.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/util/Utils.h"

namespace rf {

void LocalizationText::Start() {
    if (EventBus* bus = EventBus::instance) bus->AddEvtListener(this, EventBus::GlobalTopic);
    LoadRes();
}

void LocalizationText::OnEnable() {
    // Without a manager even the label lookup is left to a later call.
    if (LocalizationManager::Instance()) LoadRes();
}

void LocalizationText::OnEvt(GameMsg* msg) {
    if (msg->name == Evts::MsgStr_ChangleLanguage) LoadRes();
}

void LocalizationText::OnDestroy() {
    if (EventBus* bus = EventBus::instance) bus->RemoveEvtListenerAtAllTopic(this);
}

void LocalizationText::LoadRes() {
    if (!word) {
        // The rich-text label of the object, else whatever label it has.
        engine::TextGraphic* own = GetComponent<engine::RichText>();
        word = own ? own : GetComponent<engine::TextGraphic>();
    }
    engine::TextGraphic* label = word.get();
    // Runs only while automatic sizing is off, so the label's own size is taken as the upper bound
    // once and later reloads leave the range alone.
    if (autoBestFit && label && !label->autoSize()) {
        label->SetAutoSize(true);
        label->SetAutoSizeRange(AutoSizeMin, label->fontSize());
    }
    if (!textTemplate) textTemplate = GetComponent<TextTemplate>();
    LocalizationManager* mgr = LocalizationManager::Instance();
    if (!mgr) return;

    TextTemplate* tmpl = textTemplate.get();
    if (!tmpl && !label) return;
    std::string source = LangText::Trimmed(tmpl ? tmpl->templateTxt : label->text());
    // Numbers and texts written by code keep their text and their font.
    if (IsTextOnlyNumber(source) || IsDynamic(source)) return;

    if (isUse && mgr->isUse) {
        // A missing key leaves the trimmed source text.
        std::string text = mgr->GetValue(key, source);
        if (tmpl)
            tmpl->UpdateTemplateTxt(text);
        else
            label->SetText(std::move(text));
    }
    // Comes after the text change because SetFont judges the label's present text, which may have
    // gone from Latin to another script or back.
    if (label) SetFont(label, false, mgr->GetFont4Lang());
}

void LocalizationText::SetFont(engine::TextGraphic* word, bool force, std::shared_ptr<engine::Font> f) {
    LocalizationManager* mgr = LocalizationManager::Instance();
    if (!word || !mgr) return;
    if (!f) f = mgr->GetFont4Lang();
    // "OK 100%" counts as all English and gets DefaultFont, while "Level-1" has a minus and gets
    // f. Empty text and a lone "$" also get f.
    if ((IsAllEnglish(word->text()) && !force) || !f || !f->usable()) {
        word->SetFont(mgr->DefaultFont);
        return;
    }
    word->SetFont(f);
    if (Utils::isEditor() && word->text().starts_with("+"))
        engine::Debug::Log("SetFont:" + word->gameObject()->name() + "=" + word->text() + " > " +
                           word->font()->name());
}

bool LocalizationText::IsAllEnglish(std::string_view text) {
    if (text.empty() || text == "$") return false;
    for (char ch : text) {
        char c = ch;
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // '+' and ',' (the "+-," of the set is a range from '+' to ','), and the rest of the signs.
        for (char s : std::string_view("+,:<>/?!@#$%^&*(). ~"))
            if (c == s) ok = true;
        if (!ok) return false;
    }
    return true;
}

bool LocalizationText::IsDynamic(std::string_view tInText) {
    return tInText.starts_with("$");
}

bool LocalizationText::IsTextOnlyNumber(std::string_view text) {
    std::string digits;
    for (char c : LangText::Trim(text))
        if (std::string_view(" +-.:;~").find(c) == std::string_view::npos) digits.push_back(c);
    // What is left must read as a 32-bit whole number; the signs were taken away.
    int32_t value = 0;
    // "12:30" arrives as "1230" and "-3.5" as "35", so both are numbers. "3,000" stops at the
    // comma, "99999999999" overflows and "--" leaves nothing, so these count as text.
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return !digits.empty() && ec == std::errc() && p == digits.data() + digits.size();
}

}  // namespace rf
