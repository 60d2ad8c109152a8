/*
 * Runs one sale from the opened letter to the payment. OnUriOpen has to name the hero before Show,
 * which draws the reward and hands it to the hero service in return for the chapter's text. That
 * text is kept untranslated, so a language switch can write the letter again without opening a
 * second sale. The button then has the service pay, announces it and sends the flow on.
 */
#include "game/screens/UICtrl_Sell.h"

#include "game/services/Economy.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/ui/TextGraphic.h"
#include "framework/bus/EventBus.h"
#include "framework/data/PlayerData.h"
#include "framework/fsm/FsmMsg.h"
#include "framework/localization/Tr.h"
#include "game/screens/FlowPort.h"
#include "game/services/GameCfgVo.h"
#include "game/presentation/HideOnSeconds.h"
#include "game/screens/UICtrl_MailBox.h"
#include "game/services/HeroService.h"

namespace rf {

void UICtrl_Sell::OnUriOpen(const ParamMap& p) {
    auto it = p.find("heroId");
    heroId = it == p.end() ? std::string() : it->second;
}

// Trims first, then puts an indent at the start and after each written "\n". Blank text gives the
// indent alone, and a backslash before any other character is copied as it is.
std::string UICtrl_Sell::LetterText(const std::string& talk) {
    static const char* ws = " \t\r\n\v\f";
    std::string body;
    auto b = talk.find_first_not_of(ws);
    if (b != std::string::npos) body = talk.substr(b, talk.find_last_not_of(ws) - b + 1);
    std::string out = kIndent;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\\' && i + 1 < body.size() && body[i + 1] == 'n') {
            out += '\n';
            out += kIndent;
            ++i;
        } else {
            out += body[i];
        }
    }
    return out;
}

int32_t UICtrl_Sell::DrawReward(int32_t lv) {
    return economy::DrawSaleReward(lv);
}

void UICtrl_Sell::Show(bool isShow) {
    UIIniter::Show(isShow);
    if (!isShow) return;
    paid_ = false;
    HeroService* heroes = HeroService::Instance;
    auto info = heroes ? heroes->GetHeroInfo(heroId) : std::nullopt;
    // Leaves before the draw, so an unknown hero opens no sale.
    if (!info) {
        engine::Debug::LogError("UICtrl_Sell: no hero " + heroId);
        return;
    }
    // The chapter is the hero's from the moment the letter opens, and the
    // reward is fixed then too: both go into one save, and the reward is paid
    // by the button or, if the game ends first, at the next start.
    gold = DrawReward(info->lv);
    talk_ = heroes->OpenSale(heroId, gold);
    WriteLetter();
    if (Bg) Bg->ResetPlay();
    if (mailBox) {
        mailBox->SetData(heroId);
        mailBox->Show(true);
    }
    if (txtCountGold) txtCountGold->SetText("+" + std::to_string(gold));
}

void UICtrl_Sell::WriteLetter() {
    // The blank letter has a key of its own in the language tables; chapters are translated by
    // their content. Either way the translation comes before LetterText, so its line breaks are
    // indented too.
    std::string talk = talk_ == HeroService::kBlankLetter ? Tr("UI_Sell_BlankLetter", talk_) : TrContent(talk_);
    if (txtContent) txtContent->SetText(LetterText(talk));
}

void UICtrl_Sell::OnLanguageChanged() {
    // The chapter already unlocked, in the new language; nothing is unlocked again.
    if (talk_.empty()) return;
    WriteLetter();
    if (mailBox && !heroId.empty()) mailBox->SetData(heroId);
}

void UICtrl_Sell::OnClickSelled() {
    if (paid_) return;
    // Set before anything is paid or sent, so a second press finds the sale closed.
    paid_ = true;
    HeroService* heroes = HeroService::Instance;
    if (heroes && PlayerData::curr) heroes->PaySale();
    // Only for the name in the banner; without the hero's data the bare id stands in.
    auto info = heroes ? heroes->GetHeroInfo(heroId) : std::nullopt;
    if (EventBus* bus = EventBus::instance)
        bus->broadcast(bus->GetNewMsg(
            Evts::BigTipes,
            Tr("UI_Sell_StoryGrew", std::string("{0}") + kStoryGrew, {info ? TrContent(info->name) : heroId})));
    SendFlowEvt(FsmEvt::Selled, NewEvtParam());
}

}  // namespace rf
