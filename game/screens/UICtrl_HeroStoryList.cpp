/*
 * Turns the hero id of the address into story pages and keeps the page controls in step with the
 * list. OnUriOpen only stores the id, so it has to run before Show, which looks the hero up and
 * builds the rows. Update then works from the rows and the item in view.
 */
#include "game/screens/UICtrl_HeroStoryList.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "game/services/HeroService.h"

namespace rf {

void UICtrl_HeroStoryList::OnUriOpen(const ParamMap& p) {
    auto it = p.find("heroId");
    if (it == p.end()) engine::Debug::LogError("UI_HeroStory opened without a heroId");
    heroId = it == p.end() ? std::string() : it->second;
}

void UICtrl_HeroStoryList::Show(bool isShow) {
    UIList::Show(isShow);
    if (!isShow || !HeroService::Instance) return;
    auto record = HeroService::Instance->GetHeroInfo(heroId);
    if (!record) return;
    std::vector<HeroStoryUIVo> rows;
    // A chapter counts as unlocked once unlockStoryIdx reaches its sort less one: at index 2,
    // sorts 1 to 3 are open and sort 4 is not.
    for (const HeroStory& chapter : record->story)
        rows.push_back({chapter.title, chapter.talk, record->unlockStoryIdx >= chapter.sort - 1});
    SetData(rows, nullptr);
    if (engine::ScrollRect* sr = scrollRect.get()) sr->SetNormalizedPosition({0.0f, 0.0f});
}

void UICtrl_HeroStoryList::Update() {
    UIList::Update();
    const int pages = static_cast<int>(listData.size());
    const int page = CurrentItem();
    if (engine::TextGraphic* t = txtPage.get())
        t->SetText(pages > 0 ? std::to_string(page + 1) + " / " + std::to_string(pages) : std::string());
    // Of five pages, page 0 allows only next and page 4 only previous, since 4 + 1 is no longer
    // below 5.
    if (engine::Button* b = btnPrev.get()) b->SetInteractable(page > 0);
    if (engine::Button* b = btnNext.get()) b->SetInteractable(page >= 0 && page + 1 < pages);
}

void UICtrl_HeroStoryList::OnClickClose() {
    Show(false);
}

void UICtrl_HeroStoryList::OnLanguageChanged() {
    // The rows again, on the items already there: the scroll stays where it is.
    for (auto& ref : listData)
        if (auto* item = ref.get()) item->SetData(item->model);
}

}  // namespace rf
