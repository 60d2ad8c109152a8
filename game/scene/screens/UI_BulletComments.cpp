// The scrolling comments: a full-screen layer over the other screens that
// takes no taps. Lines are copies of a hidden template row: a white line on
// a dark, see-through strip, sized to its text.
#include "engine/core/GameObject.h"
#include "game/screens/UICtrl_BulletComments.h"

#include "engine/core/Templates.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/ScreenKit.h"
#include "game/scene/screens/Screens.h"

namespace rf {

namespace {

using namespace kit;

const char* const kRowRecipe = "UI/BulletComment";

engine::GameObject* BuildRow(engine::GameObject* parent) {
    auto* row = Plain(parent, "bulletCommentTemplate", Centre({200, 64}), Hex(0x120c18, 0.5f));
    auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetPadding({26, 26, 8, 8});
    layout->SetChildControl(true, true);
    layout->SetChildForceExpand(false, false);
    auto* fit = row->gameObject()->AddComponent<engine::ContentSizeFitter>();
    fit->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    fit->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* label = Label(row->gameObject(), "txtComment", "", font::Body, color::Text, Centre({200, 56}));
    label->SetWordWrap(false);
    return row->gameObject();
}

}  // namespace

engine::GameObject* BuildUICtrl_BulletComments(engine::GameObject* canvas) {
    if (!engine::Templates::Has(kRowRecipe)) engine::Templates::Register(kRowRecipe, BuildRow);
    auto* root = ScreenRoot(canvas, "UICtrl_BulletComments");
    auto* ctrl = root->AddComponent<UICtrl_BulletComments>();
    ctrl->bulletCommentContainer = Node(root, "bulletCommentContainer", Fill());
    ctrl->bulletCommentTemplate = engine::Templates::Instantiate(kRowRecipe, ctrl->bulletCommentContainer);
    ctrl->bulletCommentTemplate->SetActive(false);
    // Slow enough to read: a line crosses the screen in about five seconds,
    // and the longest lines have left it before they are taken away.
    ctrl->bulletSpeed = 3;
    ctrl->sizeW = 10;
    ctrl->sizeH = 8;
    ctrl->bcWait = 5;
    return root;
}

}  // namespace rf
