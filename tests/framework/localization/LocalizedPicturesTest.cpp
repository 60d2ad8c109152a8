// Pictures and fixed texts per language.
#include "LocalizationFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "framework/localization/LocalTextImm.h"
#include "framework/localization/LocalizationButton.h"
#include "framework/localization/LocalizationImage.h"

namespace loctest {
namespace {

using rf::Lang;

class LocalizedPicturesTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        // Each test writes its pictures into a folder of its own but loads them by relative name,
        // so a texture cached under the same name from an earlier folder must not be found.
        engine::Resources::ClearCache();
        // Init is never called, so there are no tables; these tests need the manager just for its
        // current language.
        MakeManager();
        mgr->SetLanguage(Lang::English);
    }
    void TearDown() override {
        // Done before the base removes the folder, so the cache does not carry this test's
        // textures into the next one.
        engine::Resources::ClearCache();
        LocalizationTest::TearDown();
    }
    // A w x h picture at root/<rel>.png.
    void Picture(const std::string& rel, int w, int h) {
        fs::path p = root / (rel + ".png");
        fs::create_directories(p.parent_path());
        // A failed ASSERT leaves this helper only; the test that called it is marked as failed but
        // goes on.
        ASSERT_TRUE(engine::Texture2D(w, h).SavePng(p.string()));
    }
    std::shared_ptr<engine::Sprite> SpriteOf(const std::string& rel) {
        return engine::Sprite::Create(engine::Resources::LoadTexture(rel));
    }
};

TEST_F(LocalizedPicturesTest, AnImageShowsItsPictureOfTheCurrentLanguage) {
    // Both files share the base name, and the width of 8 against 4 tells which one is shown.
    Picture("T/btn_start", 4, 4);
    Picture("UI/English/btn_start", 8, 2);
    auto* go = h->scene().CreateObject("Start");
    auto* img = go->AddComponent<engine::Image>();
    img->SetSprite(SpriteOf("T/btn_start"));
    auto* loc = go->AddComponent<rf::LocalizationImage>();
    h->Frame();
    // The test never sets imageName, so the value must come from the sprite: "T/btn_start" gives
    // "btn_start", with its folder left off. That name is then looked up under UI/English.
    EXPECT_EQ(loc->imageName, "btn_start") << "the name of the texture it showed";
    ASSERT_TRUE(img->sprite());
    EXPECT_EQ(img->sprite()->texture->width(), 8) << "UI/English/btn_start";
}

TEST_F(LocalizedPicturesTest, AMissingPictureIsLoggedAndTheOldOneStays) {
    rftest::LogCapture log;
    // There is deliberately no UI/English/only_here, so the lookup fails. The sprite is compared
    // by pointer below, which shows that it was left alone and not loaded again.
    Picture("T/only_here", 4, 4);
    auto* go = h->scene().CreateObject("Lonely");
    auto* img = go->AddComponent<engine::Image>();
    auto old = SpriteOf("T/only_here");
    img->SetSprite(old);
    go->AddComponent<rf::LocalizationImage>();
    h->Frame();
    EXPECT_EQ(img->sprite(), old);
    EXPECT_TRUE(log.Contains("UI/English/only_here   image is null!"));
}

TEST_F(LocalizedPicturesTest, AButtonSwapsItsPictureAndItsSelectedPictureOnly) {
    Picture("T/btn_ok", 4, 4);
    Picture("T/btn_ok_sel", 4, 4);
    Picture("T/btn_ok_down", 4, 4);
    Picture("UI/English/btn_ok", 6, 6);
    Picture("UI/English/btn_ok_sel", 7, 7);
    // This file exists so that the unchanged pressed sprite has one explanation: the button does
    // not look for it. Without the file, a failed lookup would give the same result.
    Picture("UI/English/btn_ok_down", 9, 9);
    auto* go = h->scene().CreateObject("Ok");
    auto* img = go->AddComponent<engine::Image>();
    img->SetSprite(SpriteOf("T/btn_ok"));
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(img);
    auto pressed = SpriteOf("T/btn_ok_down");
    button->spriteState.selectedSprite = SpriteOf("T/btn_ok_sel");
    button->spriteState.pressedSprite = pressed;
    go->AddComponent<rf::LocalizationButton>();
    h->Frame();
    EXPECT_EQ(img->sprite()->texture->width(), 6);
    EXPECT_EQ(button->spriteState.selectedSprite->texture->width(), 7);
    EXPECT_EQ(button->spriteState.pressedSprite, pressed);
}

TEST_F(LocalizedPicturesTest, PicturesFollowTheLanguageWhenEnabledAgain) {
    Picture("UI/English/flag", 2, 2);
    Picture("UI/Chinese/flag", 3, 3);
    auto* go = h->scene().CreateObject("Flag");
    auto* img = go->AddComponent<engine::Image>();
    auto* loc = go->AddComponent<rf::LocalizationImage>();
    loc->image = img;
    // The image starts without a sprite that could give a name, so image and name are set by hand
    // before the first frame.
    loc->imageName = "flag";
    h->Frame();
    EXPECT_EQ(img->sprite()->texture->width(), 2);
    mgr->SetLanguage(Lang::Chinese);
    h->Frame();
    // The frame gives the announcement time to arrive, so a width of 2 means that the picture
    // ignores it and not that it is still on its way.
    EXPECT_EQ(img->sprite()->texture->width(), 2) << "the announcement is on another topic";
    go->SetActive(false);
    go->SetActive(true);
    // Enabling loads the Chinese picture within the call, with no frame in between.
    EXPECT_EQ(img->sprite()->texture->width(), 3);
}

TEST_F(LocalizedPicturesTest, AFixedTextIsChosenByTheDeviceLanguageOnce) {
    // French has no entry in cfgs and so falls to defLangCfg with its "...". The game's language
    // stays English throughout, which makes the Chinese and French rows prove that the device's
    // language decides.
    struct {
        Lang device;
        const char* shown;
    } cases[] = {{Lang::English, "Loading"}, {Lang::Chinese, "加载中"}, {Lang::French, "..."}};
    for (auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.device));
        rf::DeviceLanguage::SetOverride(c.device);
        engine::RichText* label = nullptr;
        {
            // The inner block ends this scope, and the label wakes there with its entries filled
            // in. The text is checked right after it, without any frame.
            engine::Scene::BuildScope scope(h->scene());
            auto* go = h->scene().CreateObject("Fixed");
            label = go->AddComponent<engine::RichText>();
            auto* imm = go->AddComponent<rf::LocalTextImm>();
            imm->defLangCfg = {Lang::Unknown, "...", nullptr};
            imm->cfgs = {{Lang::Chinese, "加载中", engine::Font::Get("DejaVu Serif")},
                         {Lang::English, "Loading", nullptr}};
        }
        EXPECT_EQ(label->text(), c.shown) << "the device's language, not the game's (English)";
        // Checks both directions at once: the Chinese entry names this font and must bring it,
        // while the other two carry a null font and must not end up with it.
        EXPECT_EQ(label->font()->name() == "DejaVu Serif", c.device == Lang::Chinese);
    }
}

}  // namespace
}  // namespace loctest
