#pragma once
// The sale: the hero's letter with the story chapter this sale unlocks, and
// the gold the hero pays. Opening unlocks the chapter and fixes the reward in
// one save; confirming pays it (once), saves, tells the banner and moves the
// game back to the heroes. A reward left unpaid is paid at the next start.
#include <cstdint>
#include <string>

#include "framework/ui/UIIniter.h"

namespace engine {
class TextGraphic;
}  // namespace engine

namespace rf {

class HideOnSeconds;
class UICtrl_MailBox;

class UICtrl_Sell : public UIIniter {
public:
    static constexpr const char* kIndent = "      ";  // six spaces before each line of the letter
    static constexpr const char* kStoryGrew = "的故事收藏增加了";

    engine::TextGraphic* txtContent = nullptr;
    engine::TextGraphic* txtCountGold = nullptr;
    std::string heroId;
    HideOnSeconds* Bg = nullptr;  // the cover over the letter, faded out after a while
    UICtrl_MailBox* mailBox = nullptr;
    int32_t gold = 1;

    void OnUriOpen(const ParamMap& p) override;
    // Showing unlocks the hero's next chapter and draws this sale's reward, saved together.
    void Show(bool isShow) override;
    void OnClickSelled();
    void OnLanguageChanged() override;
    void OnEvt(GameMsg*) override {}

    // A chapter as the letter shows it: trimmed, each line indented, the
    // two characters "\n" turned into line breaks.
    static std::string LetterText(const std::string& talk);
    // What a hero of level lv pays: ReviewGold plus a draw from [1, lv), 1 when lv <= 2.
    static int32_t DrawReward(int32_t lv);

private:
    // Writes the letter of the unlocked chapter in the current language.
    void WriteLetter();
    std::string talk_;  // the chapter the letter holds, as the tables give it
    bool paid_ = false;  // one payment per opening, however often the button is hit
};

}  // namespace rf
