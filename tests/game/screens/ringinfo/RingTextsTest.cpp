// A saved ring's name and description in the current language, for rings of
// this build and of earlier ones (whose texts were written in Chinese).
#include <gtest/gtest.h>

#include "framework/localization/LocalizationManager.h"
#include "game/screens/RingTexts.h"
#include "support/ScreenFixture.h"

namespace {

class RingTextsTest : public rftest::ScreenFixture {
protected:
    void SetUp() override {
        language = rf::Lang::English;
        ScreenFixture::SetUp();
    }
    static void Speak(rf::Lang lang) { rf::LocalizationManager::Instance()->ChooseLanguage(lang, false); }
};

// As an earlier build saved it: three attributes, then a seal ability and a
// slayer one in their yellow lines.
const char* kOldDesc =
    "- 力量 <color=green>+3</color>\n- 智力 <color=green>+12</color>\n- 运势 "
    "<color=green>+1</color>\n特殊能力\n"
    "<color=yellow>【镇魂】低阶亡灵靠近时会自己躺回坟里。【静音】让爱唱歌的幽灵暂时闭嘴。</color>\n"
    "<color=yellow>【龙语入门】能听懂龙在骂什么。</color>";

TEST_F(RingTextsTest, AnOldDescriptionReadsInEnglishAndStaysAsSavedInChinese) {
    std::string en = rf::RingTexts::Desc(kOldDesc);
    EXPECT_EQ(
        en,
        "- Strength <color=green>+3</color>\n- Intellect <color=green>+12</color>\n- Luck "
        "<color=green>+1</color>\nSpecial abilities\n<color=yellow>[Rest] Low undead that come near lie "
        "back down in their graves. [Hush] Makes singing ghosts keep quiet for a while.</color>\n"
        "<color=yellow>[Dragon talk] Understands what the dragon is swearing about.</color>");
    Speak(rf::Lang::Chinese);
    EXPECT_EQ(rf::RingTexts::Desc(kOldDesc), kOldDesc);
}

TEST_F(RingTextsTest, ARingWithoutAbilitiesAndAnUnknownTextShowAsTheyShould) {
    EXPECT_EQ(rf::RingTexts::Desc("- 敏捷 <color=green>+2</color>\n特殊能力\n无"),
              "- Agility <color=green>+2</color>\nSpecial abilities\nNone");
    EXPECT_EQ(rf::RingTexts::Desc("一枚奇怪的戒指"), "一枚奇怪的戒指") << "not a description the game writes";
}

TEST_F(RingTextsTest, TheNameIsMadeAgainFromTheLevelAndTheLook) {
    rf::RingDataDBVo ring;
    ring.lv = 1;
    ring.ResIconPath = "T/Ring/pt_tong";
    ring.name = "粗糙的铜指环";  // as every build names it in Chinese
    EXPECT_EQ(rf::RingTexts::Name(ring), "Rough Copper Band");
    Speak(rf::Lang::Chinese);
    EXPECT_EQ(rf::RingTexts::Name(ring), "粗糙的铜指环");
    ring.name = "Rough Copper Band";  // made while the game spoke English
    EXPECT_EQ(rf::RingTexts::Name(ring), "粗糙的铜指环");
    ring.name = "祖传的戒指";  // a name the rows do not give keeps itself
    EXPECT_EQ(rf::RingTexts::Name(ring), "祖传的戒指");
}

}  // namespace
