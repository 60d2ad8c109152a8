// The ring badge: level code and board tint from the ring's light, the
// picture path, and the badge of a ring not made yet.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/scene/screens/RingInfoBadge.h"
#include "game/screens/UICtrl_RingInfo.h"
#include "game/services/RingService.h"
#include "support/ScreenFixture.h"

namespace {

// These tests build a single ring badge on a bare canvas and fill it directly, with no roster or
// mission screen around it. SetData shows a finished ring from its picture and its three light
// values; SetDataUnkown shows one still to be made. Each test reads the result from the badge's
// pictures and labels.
class RingInfoTest : public rftest::ScreenFixture {
protected:
    void Build(engine::GameObject* canvas) override {
        badge = rf::BuildRingInfo(canvas, "ring", rf::kit::Centre({300, 340}));
    }
    // Null until Build has run.
    rf::UICtrl_RingInfo* badge = nullptr;
};

TEST_F(RingInfoTest, LevelCodeAndBoardTintFollowTheHundredsOfLight) {
    struct Case {
        int ml, fml, lml;
        glm::vec4 tint;
    };
    // The tint goes by full hundreds of the sum: 99 is still white, 100 green, 200 cyan, 300
    // magenta, 450 yellow. From 500 on it stays red, even at 3800.
    const Case cases[] = {
        {99, 0, 0, {1, 1, 1, 1}},          {100, 0, 0, {0, 1, 0, 1}},
        {150, 30, 20, {0, 1, 1, 1}},       {0, 300, 0, {1, 0, 1, 1}},
        {0, 0, 450, {1, 0.92156863f, 0.015686275f, 1}}, {500, 0, 0, {1, 0, 0, 1}},
        {2000, 900, 900, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        badge->SetData("pt_mu", c.ml, c.fml, c.lml, "木戒");
        // The parts are added before dividing: 150 + 30 + 20 makes 2, where dividing each part
        // first would give 1.
        int k = (c.ml + c.fml + c.lml) / 100;
        EXPECT_EQ(badge->txtLv->text(), rf::RingService::Instance->GetLvCode(k + 1)) << k;
        EXPECT_EQ(badge->imgBoard->color, c.tint) << k;
        EXPECT_EQ(badge->imgRing->color, glm::vec4(1, 1, 1, 1));
        EXPECT_EQ(badge->txtName->text(), "木戒");
    }
}

TEST_F(RingInfoTest, PicturePathGetsTheRingFolderOnce) {
    // A bare name and a full path must lead to the same picture, so the folder is added only when
    // it is not there yet.
    for (const char* path : {"pt_mu", "T/Ring/pt_mu"}) {
        badge->SetData(path, 0, 0, 0, "x");
        ASSERT_NE(badge->imgRing->sprite(), nullptr) << path;
        EXPECT_EQ(badge->imgRing->sprite()->name, "pt_mu") << path;
    }
}

TEST_F(RingInfoTest, ARingNotMadeYetIsABlackRingOnGrey) {
    // Filled with a real ring first, so the call below has to replace its colours, level and name.
    badge->SetData("pt_mu", 120, 0, 0, "木戒");
    badge->SetDataUnkown("C");
    EXPECT_EQ(badge->imgRing->color, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(badge->imgBoard->color, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    // The level text is taken as passed in, with no light values to work it out from.
    EXPECT_EQ(badge->txtLv->text(), "C");
    EXPECT_EQ(badge->txtName->text(), "???");
}

}  // namespace
