// Scrolling comments: copies of the template row fly from right to left on
// the virtual clock and are hidden at the end, to carry a later line; levels
// play their lines bcWait apart; level 0 stops the playing but not the flights.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "WelcomeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/screens/UICtrl_BulletComments.h"
#include "game/services/BCommitService.h"

namespace {

using welcometest::WelcomeFixture;

class BulletCommentsTest : public WelcomeFixture {
protected:
    rf::UICtrl_BulletComments* bc() { return comments->GetComponent<rf::UICtrl_BulletComments>(); }
    engine::GameObject* container() { return bc()->bulletCommentContainer; }
    // The values a fresh controller has.
    void UseDefaults() {
        rf::UICtrl_BulletComments fresh;
        bc()->bulletSpeed = fresh.bulletSpeed;
        bc()->sizeW = fresh.sizeW;
        bc()->sizeH = fresh.sizeH;
        bc()->bcWait = fresh.bcWait;
    }
    void Play(int lv) {
        rf::EventBus* bus = rf::EventBus::instance;
        rf::GameMsg* m = bus->GetNewMsg(rf::Evts::BulletCommentPlay);
        rf::WriteBulletCommentPlay(*m, lv);
        bus->broadcast(m);
    }
    // The rows on screen (a row whose flight is over is hidden, kept for the next line).
    std::vector<engine::GameObject*> Rows() {
        std::vector<engine::GameObject*> out;
        for (auto& ch : container()->children())
            if (ch.get() != bc()->bulletCommentTemplate && !ch->IsDestroyPending() && ch->activeSelf())
                out.push_back(ch.get());
        return out;
    }
    static std::string TextOf(engine::GameObject* row) {
        auto* label = row->GetComponentInChildren<engine::RichText>(true);
        return label ? label->text() : std::string();
    }
};

TEST_F(BulletCommentsTest, ACommentFliesFortyUnitsInTwoSecondsThenGoes) {
    UseDefaults();
    const float u = bc()->WorldUnit();
    EXPECT_NEAR(u, 50.0f, 1e-3f);  // a hundred reference pixels on a 540-wide screen
    const float cx = container()->transform().position().x;
    const float cy = container()->transform().position().y;

    bc()->CreateBulletComment("合体了！");
    ASSERT_EQ(Rows().size(), 1u);
    engine::GameObject* row = Rows()[0];
    EXPECT_TRUE(row->activeSelf());
    EXPECT_FALSE(bc()->bulletCommentTemplate->activeSelf());
    EXPECT_EQ(row->name(), bc()->bulletCommentTemplate->name());
    EXPECT_EQ(TextOf(row), "合体了！");
    ASSERT_EQ(bc()->activeComments.size(), 1u);
    EXPECT_EQ(bc()->activeComments[0].get(), row);
    glm::vec3 p = row->transform().position();
    EXPECT_NEAR(p.x, cx + 20 * u, 1e-2f);
    const float k = (p.y - cy) / u;
    EXPECT_NEAR(k, std::round(k), 1e-3f);

    Seconds(1.0f);
    EXPECT_NEAR(row->transform().position().x, cx, u * 0.7f);  // halfway, give or take a frame
    EXPECT_NEAR(row->transform().position().y, p.y, 1e-3f);
    Seconds(0.95f);
    EXPECT_EQ(Rows().size(), 1u);
    Seconds(0.1f);
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(bc()->activeComments.empty());
}

TEST_F(BulletCommentsTest, HeightsAreTheTwentyWholeUnitsFromMinusTenToNine) {
    UseDefaults();
    engine::Random::InitState(7);
    const float u = bc()->WorldUnit();
    const float cy = container()->transform().position().y;
    std::set<int> rows;
    for (int i = 0; i < 400; ++i) bc()->CreateBulletComment("666");
    for (auto& r : bc()->activeComments)
        rows.insert(static_cast<int>(std::lround((r->transform().position().y - cy) / u)));
    EXPECT_EQ(rows.size(), 20u);
    EXPECT_EQ(*rows.begin(), -10);
    EXPECT_EQ(*rows.rbegin(), 9);
}

TEST_F(BulletCommentsTest, TheScreenFlightCrossesSlowlyAndLeavesNoLongLineBehind) {
    // The screen's own values: 20 units in 20/3 seconds.
    const float u = bc()->WorldUnit();
    const float cx = container()->transform().position().x;
    bc()->CreateBulletComment("一加一大于二，数学老师沉默了");
    Frames(1);
    engine::GameObject* row = Rows().at(0);
    Seconds(bc()->FlightSeconds() - 0.05f);
    // Nearly at the end, the whole line is already off the left edge.
    auto* rt = row->GetComponent<engine::RectTransform>();
    EXPECT_LT(rt->WorldRect().xMax(), 0.0f);
    EXPECT_NEAR(row->transform().position().x, cx - bc()->sizeW * u,
                0.05f / bc()->FlightSeconds() * 20 * u + 1);
    Seconds(0.1f);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(BulletCommentsTest, ALevelShowsItsLinesBcWaitApartInFileOrder) {
    rf::BCommitService::Create().LoadData("lv,bc\n5,一\n6,别的\n5,二\n5,三\n");
    const float played = engine::Time::time();
    Play(5);
    Seconds(12.0f);
    ASSERT_EQ(recorder.sent.size(), 3u);
    EXPECT_LT(recorder.sent[0].first - played,
              0.06f);  // the first line at once (the bus takes a frame or two)
    const char* expect[] = {"一", "二", "三"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(recorder.sent[i].second, expect[i]);
        if (i > 0) {
            EXPECT_NEAR(recorder.sent[i].first - recorder.sent[i - 1].first, 5.0f, 0.02f) << i;
        }
    }
    // Each line became a row of its own.
    std::multiset<std::string> texts;
    for (auto* r : Rows()) texts.insert(TextOf(r));
    EXPECT_EQ(texts.count("三"), 1u);
}

TEST_F(BulletCommentsTest, ARowFlownBeforeCarriesTheNextLineAtItsOwnHeightFromTheRightEdge) {
    UseDefaults();
    engine::Random::InitState(3);
    const float u = bc()->WorldUnit();
    const float cx = container()->transform().position().x;
    const float cy = container()->transform().position().y;
    bc()->CreateBulletComment("前排围观铁匠小哥");
    Seconds(bc()->FlightSeconds() + 0.1f);
    ASSERT_TRUE(Rows().empty());
    ASSERT_EQ(bc()->RowCount(), 1u);

    // Heights drawn until one differs from the first line's.
    std::set<int> heights;
    for (int round = 0; round < 6; ++round) {
        bc()->CreateBulletComment(round % 2 ? "666" : "这炉子看起来很贵的样子");
        ASSERT_EQ(Rows().size(), 1u) << round;
        engine::GameObject* row = Rows()[0];
        EXPECT_EQ(bc()->RowCount(), 1u) << "the row that landed flies again, round " << round;
        EXPECT_EQ(TextOf(row), round % 2 ? "666" : "这炉子看起来很贵的样子") << round;
        const glm::vec3 p = row->transform().position();
        EXPECT_NEAR(p.x, cx + 20 * u, 1e-2f) << "from the right edge, not where it landed, round " << round;
        heights.insert(static_cast<int>(std::lround((p.y - cy) / u)));
        Frames(1);
        EXPECT_NEAR(row->transform().position().y, p.y, 1e-3f) << "it keeps its new height, round " << round;
        Seconds(1.0f);
        EXPECT_NEAR(row->transform().position().x, cx, u * 0.7f) << "the whole flight again, round " << round;
        ASSERT_EQ(bc()->activeComments.size(), 1u);
        EXPECT_EQ(bc()->activeComments[0].get(), row);
        Seconds(1.05f);
        EXPECT_TRUE(Rows().empty()) << round;
        EXPECT_TRUE(bc()->activeComments.empty()) << round;
    }
    EXPECT_GT(heights.size(), 1u);
}

TEST_F(BulletCommentsTest, ALineOnAKeptRowIsDrawnOverTheLinesStillInTheAir) {
    const float flight = bc()->FlightSeconds();
    bc()->CreateBulletComment("first");
    Seconds(flight / 2);
    bc()->CreateBulletComment("second");
    Seconds(flight / 2 + 0.1f);  // the first has landed, the second is halfway
    ASSERT_EQ(Rows().size(), 1u);
    bc()->CreateBulletComment("third");
    ASSERT_EQ(bc()->RowCount(), 2u);  // on the first one's row
    std::vector<std::string> order;
    for (auto* r : Rows()) order.push_back(TextOf(r));
    EXPECT_EQ(order, (std::vector<std::string>{"second", "third"}));  // later children are drawn on top
}

TEST_F(BulletCommentsTest, ALongPlayingNeedsOnlyTheRowsInTheAirAtOnce) {
    // Flights of 20/3 seconds, a line every 5: never more than two rows at once.
    std::string table = "lv,bc\n";
    for (int i = 0; i < 8; ++i) table += "3,line " + std::to_string(i) + "\n";
    rf::BCommitService::Create().LoadData(table);
    Play(3);
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) {  // fifty seconds
        Seconds(0.1f);
        for (auto* r : Rows()) seen.insert(TextOf(r));
        ASSERT_LE(Rows().size(), 2u);
    }
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_EQ(bc()->RowCount(), 2u);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(BulletCommentsTest, LevelsWithoutLinesAndLevelZeroPlayNothing) {
    for (int lv : {0, -1, 99}) {
        Play(lv);
        Seconds(0.5f);
    }
    EXPECT_TRUE(recorder.sent.empty());
    EXPECT_TRUE(Rows().empty());
}

TEST_F(BulletCommentsTest, StoppingEndsThePlayingButNotTheFlights) {
    rf::BCommitService::Create().LoadData("lv,bc\n1,a\n1,b\n1,c\n2,x\n2,y\n");
    Play(1);
    Play(2);  // plays beside the first
    Seconds(6.0f);
    ASSERT_EQ(recorder.sent.size(), 4u);  // a, x at once; b, y five seconds on
    const size_t inFlight = Rows().size();
    EXPECT_GE(inFlight, 2u);
    Play(0);
    Seconds(0.1f);
    EXPECT_EQ(Rows().size(), inFlight);  // lines in the air fly on
    Seconds(10.0f);
    EXPECT_EQ(recorder.sent.size(), 4u);  // c never came
    EXPECT_TRUE(Rows().empty());
}

TEST_F(BulletCommentsTest, TheLayerTakesNoTaps) {
    bc()->CreateBulletComment("接收器要放在原子会经过的地方哦");
    Frames(1);
    for (auto* g : comments->GetComponentsInChildren<engine::Graphic>(true))
        EXPECT_FALSE(g->raycastTarget) << g->gameObject()->Path();
}

}  // namespace
