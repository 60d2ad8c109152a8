#pragma once
// Makes a rich-text label show the text of a table key in the current
// language (or gives it to the label's template), and picks the label's font
// by language and content. It refreshes when it starts, when it is enabled
// and whenever a language is announced.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "framework/bus/IEvtHandle.h"
#include "framework/localization/TextTemplate.h"

namespace rf {

class LocalizationText : public engine::Component, public IEvtHandle {
public:
    std::string key;
    // When false the text is never replaced; the font rule still runs.
    bool isUse = true;
    // The label; the one on the same object when not set.
    engine::Ref<engine::TextGraphic> word;
    // When there is one (on the same object by default) the key's text becomes its template.
    engine::Ref<TextTemplate> textTemplate;
    // Switches the label to automatic sizing, from 16 up to its own size.
    bool autoBestFit = true;

    static constexpr int AutoSizeMin = 16;

    void OnEvt(GameMsg* msg) override;
    bool Enable() override { return enabled(); }
    engine::GameObject* GetObj() const { return gameObject(); }

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void LoadRes();

    // The font rule: an all-Latin text gets the manager's DefaultFont (unless
    // forced), anything else font f (the current language's when none is
    // given). Without a usable font the label gets DefaultFont too.
    static void SetFont(engine::TextGraphic* word, bool force, std::shared_ptr<engine::Font> f);
    // Only Latin letters, digits, blanks and the common signs (the minus and
    // the underscore are not among them).
    static bool IsAllEnglish(std::string_view text);
    // Texts written by code at run time start with "$" and are left alone.
    static bool IsDynamic(std::string_view tInText);
    // A number, a signed one, a decimal or a clock time: nothing to translate.
    static bool IsTextOnlyNumber(std::string_view text);
};

}  // namespace rf
