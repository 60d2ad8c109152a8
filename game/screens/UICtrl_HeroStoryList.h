#pragma once
// The chapters of one hero's story, rebuilt at each opening from the
// address's hero; an unknown hero leaves the chapters shown before. The
// chapters are the pages of a book: dragged, turned with the wheel or with
// the page buttons, always coming to rest on one page; it opens on the first.
#include <string>

#include "framework/ui/UIList.h"
#include "game/screens/HeroStoryUIVo.h"
#include "game/screens/UIItem_HeroStory.h"

namespace engine {
class Button;
class TextGraphic;
}  // namespace engine

namespace rf {

class UICtrl_HeroStoryList : public UIList<HeroStoryUIVo, UIItem_HeroStory> {
public:
    std::string heroId;
    engine::Ref<engine::Button> btnPrev, btnNext;
    engine::Ref<engine::TextGraphic> txtPage;  // "page / pages"

    void OnUriOpen(const ParamMap& p) override;
    void Show(bool isShow) override;
    // The page buttons and the page number follow the page in view.
    void Update() override;
    void OnLanguageChanged() override;
    void OnClickClose();
    void OnClickPrev() { StepItems(-1); }
    void OnClickNext() { StepItems(1); }
    void OnEvt(GameMsg*) override {}
};

}  // namespace rf
