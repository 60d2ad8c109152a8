// The welcome screen costs no memory from round to round: this program counts
// every global allocation while frames run and are drawn. The first round
// shows everything once (the bubbles, the rings); from then on the band's
// walks are played again and comments fly on kept rows.
#include <string>

#include "WelcomeFixture.h"
#include "engine/render/RenderSystem.h"
#include "game/screens/UICtrl_BulletComments.h"
#include "game/screens/WelcomeAinm.h"
#include "support/AllocCounter.h"

namespace {

using welcometest::WelcomeFixture;

class WelcomeSteadyState : public WelcomeFixture {
protected:
    // Frames for `seconds` of the virtual clock, each drawn as a window frame would be.
    void DrawnSeconds(float seconds) {
        const float until = engine::Time::time() + seconds;
        while (engine::Time::time() + 1e-4f < until) {
            Frames(1);
            engine::RenderSystem::For(scene()).DrawFrame();
        }
    }
    rf::UICtrl_BulletComments* bc() { return comments->GetComponent<rf::UICtrl_BulletComments>(); }
};

TEST_F(WelcomeSteadyState, LaterRoundsOfTheBandAllocateNothing) {
    Exec("UI://UI_Welcome/Open", 1);
    auto* anim = welcome->GetComponentInChildren<rf::WelcomeAinm>(true);
    ASSERT_NE(anim, nullptr);
    const float round = 2 * anim->moveSpeed;
    DrawnSeconds(1.0f + round + 0.5f);  // the rest, a whole round, into the second

    long long before = rfalloc::Allocations();
    DrawnSeconds(2 * round);  // two more rounds, each walk made before
    EXPECT_EQ(rfalloc::Allocations() - before, 0);
}

TEST_F(WelcomeSteadyState, ALineOnAKeptRowAllocatesNothingWhenItsTextFitsWhereTheLastOneWas) {
    Exec("UI://UI_Welcome/Open", 1);
    auto* anim = welcome->GetComponentInChildren<rf::WelcomeAinm>(true);
    ASSERT_NE(anim, nullptr);
    // Short enough to live inside the string itself, in glyphs shown before.
    const std::string shorter = "666";
    bc()->CreateBulletComment("these glyphs: 6");
    DrawnSeconds(1.0f + 2 * anim->moveSpeed + 0.5f);  // the band's first round too
    ASSERT_EQ(bc()->RowCount(), 1u);

    long long before = rfalloc::Allocations();
    bc()->CreateBulletComment(shorter);
    DrawnSeconds(bc()->FlightSeconds() + 0.5f);
    EXPECT_EQ(rfalloc::Allocations() - before, 0);
    EXPECT_EQ(bc()->RowCount(), 1u);
}

}  // namespace
