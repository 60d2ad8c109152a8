#pragma once
// The chapters of one hero's story, rebuilt at each opening from the
// address's hero; an unknown hero leaves the chapters shown before.
#include <string>

#include "framework/ui/UIList.h"
#include "game/screens/HeroStoryUIVo.h"
#include "game/screens/UIItem_HeroStory.h"

namespace rf {

class UICtrl_HeroStoryList : public UIList<HeroStoryUIVo, UIItem_HeroStory> {
public:
    std::string heroId;

    void OnUriOpen(const ParamMap& p) override;
    void Show(bool isShow) override;
    void OnLanguageChanged() override;
    void OnClickClose();
    void OnEvt(GameMsg*) override {}
};

}  // namespace rf
