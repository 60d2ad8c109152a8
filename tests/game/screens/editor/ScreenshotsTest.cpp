// Pictures of the editor over a board and of the shop, with a fresh save and
// with gold, parts and upgrade levels (written to <build>/screens/).
#include <filesystem>

#include "EditorFixture.h"
#include "game/furnace/IRongLuObjBase.h"
#include "game/scene/screens/Screens.h"
#include "engine/ui/TextGraphic.h"
#include "game/screens/UICtrl_Shop.h"
#include "game/screens/UIItem_Model.h"

namespace editortest {
namespace {

using rf::ItemID;

// With what the game shows beside the editor: the gold counter and the help button.
class EditorPictures : public EditorScreens {
protected:
    void Build(engine::GameObject* canvas) override {
        EditorScreens::Build(canvas);
        rf::BuildUI_Away(canvas);
        rf::BuildUICtrl_ResGold(canvas);
    }
    void SetUp() override {
        EditorScreens::SetUp();
        Exec("UI://UI_Away/Open");
    }
    void Shot(const std::string& name) {
        Frames(2);
        std::string path = Screenshot(name);
        ASSERT_FALSE(path.empty()) << name;
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << name;
    }
    void BuyAt(const std::string& id, glm::vec2 at) {
        Exec("UI://UI_Shop/Open");
        rf::UIItem_Model* card = Card(id);
        ASSERT_NE(card, nullptr) << id;
        ScrollTo(card);
        Tap(card->gameObject()->FindDescendant("btnClick"));
        Frames(2);
        Drag({0, 0}, at);
    }
};

TEST_F(EditorPictures, FreshSave) {
    EnterEditor("xiaomu");
    Exec("UI://UI_Tipes/Close");
    Shot("editor_fresh");
    Exec("UI://UI_Shop/Open");
    Shot("shop_fresh");
}

TEST_F(EditorPictures, WithGoldPartsAndLevels) {
    SetItem(ItemID::Gold, 30);
    EnterEditor("xiaomu");
    BuyAt("jieshou", {-2.0f, 3.5f});
    BuyAt("jiasu", {1.8f, -2.0f});
    BuyAt("tj_fenmo", {-1.2f, -0.5f});
    BuyAt("fenlie", {2.0f, 3.0f});
    SetItem(ItemID::Update_MlMaxLv, 2);
    SetItem(ItemID::Update_TimeLv, 12);
    SetItem(ItemID::Update_RayLv, 1);
    Shot("editor_parts");
    Exec("UI://UI_Shop/Open");
    Shot("shop_gold");
}

// The same pictures in English, and the shop's last cards.
class EditorPicturesEnglish : public EditorPictures {
protected:
    void SetUp() override {
        language = rf::Lang::English;
        EditorPictures::SetUp();
    }
};

TEST_F(EditorPicturesEnglish, FreshSaveAndTheWholeShop) {
    EnterEditor("xiaomu");
    Shot("editor_tip_en");
    Exec("UI://UI_Tipes/Close");
    Shot("editor_fresh_en");
    Exec("UI://UI_Shop/Open");
    Shot("shop_fresh_en");
    rf::UIItem_Model* last = Card("tj_tulong");
    ASSERT_NE(last, nullptr);
    ScrollTo(last);
    Shot("shop_last_en");
    EXPECT_EQ(last->txtName->text(), "Slayer lens");
}

}  // namespace
}  // namespace editortest
