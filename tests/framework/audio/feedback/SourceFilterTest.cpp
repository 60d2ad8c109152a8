// Which tables answer a message: by the unit or object it names, by the
// message code, and only once a table has a registry and rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "FeedbackFixture.h"
#include "framework/bus/GameMsg.h"
#include "support/LogCapture.h"

namespace feedbacktest {
namespace {

using rf::Evts;

// Runs messages through three feedback tables and checks which of them answer. SetUp takes two
// atoms from their pool and gives their tables and the plain scene table one AtomMerge row apiece,
// each with its own clip name, so the names returned by Played tell which table reacted. Most
// tests queue messages with Send, let Deliver run the frames, then compare the recorder or the spy
// with what they expect. Some also call Assert on a table directly, which tests the decision
// without the bus. Tests that change rows do so after SetUp, replacing the defaults given here.
class SourceFilterTest : public FeedbackTest {
public:
    rf::IUnit* atomA = nullptr;
    rf::IUnit* atomB = nullptr;
    engine::GameObject* bystander = nullptr;

    void SetUp() override {
        FeedbackTest::SetUp();
        atomA = TakeAtom();
        atomB = TakeAtom();
        bystander = h.scene().CreateObject("Bystander");
        sceneCfg->cfg = {SoundRow(Evts::AtomMerge, Clip("scene"))};
        TableOf(atomA)->cfg = {SoundRow(Evts::AtomMerge, Clip("atomA"))};
        TableOf(atomB)->cfg = {SoundRow(Evts::AtomMerge, Clip("atomB"))};
        // Runs a frame with the new atoms in the scene before the recorder is cleared, so nothing
        // played while they start up counts towards a test.
        h.Frame();
        engine::AudioRecorder::Clear();
    }
};

TEST_F(SourceFilterTest, AUnitBindsTheTablesBelowItAndAPlainTableTakesTheRegistryAtStart) {
    // The binding is what the source filter compares against: atom tables hold their own unit,
    // while the scene table holds null yet still has the registry it needs to accept messages.
    EXPECT_EQ(TableOf(atomA)->unit.get(), atomA);
    EXPECT_EQ(TableOf(atomA)->unitContaner.get(), reg);
    EXPECT_EQ(TableOf(atomB)->unit.get(), atomB);
    EXPECT_EQ(sceneCfg->unit.get(), nullptr);
    EXPECT_EQ(sceneCfg->unitContaner.get(), reg);
}

TEST_F(SourceFilterTest, EachTableAnswersOnlyMessagesAboutItsOwnUnitOrObjectOrAboutNobody) {
    struct Case {
        const char* what;
        std::function<std::any(SourceFilterTest&)> from;
        std::vector<std::string> expected;  // sorted
        bool logged;                        // an error says the form is wrong
    };
    const std::vector<std::string> all{"atomA", "atomB", "scene"};
    using GoRef = engine::Ref<engine::GameObject>;
    // An empty any means no source and reaches all three tables silently. A typed null pointer is
    // different: the any does hold a value, so it counts as a wrong form and is logged, though it
    // reaches the same tables.
    const std::vector<Case> cases{
        {"no source", [](auto&) { return std::any{}; }, all, false},
        {"atom A", [](auto& t) { return rf::AnyUnit(t.atomA); }, {"atomA"}, false},
        {"atom B", [](auto& t) { return rf::AnyUnit(t.atomB); }, {"atomB"}, false},
        {"the plain table's own object", [](auto& t) { return std::any(GoRef(t.sceneObj)); }, {"scene"}, false},
        {"atom A's table's object", [](auto& t) { return std::any(GoRef(TableOf(t.atomA)->gameObject())); },
         {"atomA"}, false},
        // The unit's own object is not the table's object: objects match only exactly.
        {"atom A's object", [](auto& t) { return std::any(GoRef(t.atomA->gameObject())); }, {}, false},
        {"an object no table sits on", [](auto& t) { return std::any(GoRef(t.bystander)); }, {}, false},
        // Any other form is no guess: it is logged and names nobody in particular.
        {"atom A as a bare pointer", [](auto& t) { return std::any(t.atomA); }, all, true},
        {"a null unit pointer", [](auto&) { return std::any(static_cast<rf::IUnit*>(nullptr)); }, all, true},
        {"atom A as a component reference",
         [](auto& t) { return std::any(engine::Ref<engine::Component>(t.atomA)); }, all, true},
        {"the plain table's own object as a bare pointer", [](auto& t) { return std::any(t.sceneObj); }, all,
         true},
        {"a value that is neither unit nor object", [](auto&) { return std::any(std::string("launcher")); },
         all, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::AudioRecorder::Clear();
        // Created anew for every case and before Send, so the count below covers this case's
        // message alone.
        rftest::LogCapture log;
        Send(Evts::AtomMerge, c.from(*this), rf::AnyPos(glm::vec3(0.0f)), int32_t{0});
        Deliver();
        auto played = Played();
        // The order in which tables are served is not under test, so the names are sorted to match
        // the sorted expectations.
        std::sort(played.begin(), played.end());
        EXPECT_EQ(played, c.expected);
        // One error per message, not per table: three tables are offered the message, yet a wrong
        // form must be logged exactly once.
        EXPECT_EQ(log.Count("feedback_from holds"), c.logged ? 1 : 0);
    }
}

TEST_F(SourceFilterTest, MessagesAboutDifferentSendersInOneDeliveryEachReachTheirOwnTables) {
    // Every table is offered every message of the pass; what each message is
    // about is worked out once for the pass and must not leak to the next one.
    Send(Evts::AtomMerge, rf::AnyUnit(atomA), rf::AnyPos(glm::vec3(0.0f)), int32_t{0});
    Send(Evts::AtomMerge, rf::AnyUnit(atomB), rf::AnyPos(glm::vec3(0.0f)), int32_t{0});
    Send(Evts::AtomMerge, rf::AnyUnit(atomA), rf::AnyPos(glm::vec3(0.0f)), int32_t{0});
    Send(Evts::AtomMerge, std::any{}, rf::AnyPos(glm::vec3(0.0f)), int32_t{0});
    // All four messages are queued before this call, so they are handled together rather than a
    // frame apart.
    Deliver();
    auto played = Played();
    std::sort(played.begin(), played.end());
    // atomA plays for its two messages and the one without a source, making three; atomB for one
    // of its own and that one, making two; the scene table for the sourceless one alone.
    EXPECT_EQ(played, (std::vector<std::string>{"atomA", "atomA", "atomA", "atomB", "atomB", "scene"}));
}

TEST_F(SourceFilterTest, AUnitThatIsGoneIsNobodysNotEvenATableWithoutAUnit) {
    auto* go = h.scene().CreateObject("Gone");
    rf::GameMsg msg(Evts::AtomMerge);
    msg.feedback_from = rf::AnyUnit(go->AddComponent<rf::IUnit>());
    // The reference is taken while the unit lives and outlasts it. Destroying at once matters
    // because no frame runs here to finish a deferred destruction.
    h.scene().DestroyImmediate(go);
    // The scene table's unit is null, so a dead reference treated as plain null would match it by
    // mistake; the source still counts as given, not as absent.
    EXPECT_FALSE(sceneCfg->Assert(&msg));
    EXPECT_FALSE(TableOf(atomA)->Assert(&msg));
}

TEST_F(SourceFilterTest, NoRegistryOrNoRowsRejectsEverything) {
    struct Case {
        const char* what;
        bool registry;
        bool rows;
        bool accepted;
    };
    const Case cases[] = {
        {"registry and rows", true, true, true},
        {"no rows", true, false, false},
        {"no registry", false, true, false},
        {"neither", false, false, false},
    };
    rf::GameMsg msg(Evts::AtomMerge);  // names nobody, so only the preconditions decide
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sceneCfg->unitContaner = c.registry ? reg : nullptr;
        sceneCfg->cfg.clear();
        if (c.rows) sceneCfg->cfg.push_back(SoundRow(Evts::AtomMerge, Clip("scene")));
        EXPECT_EQ(sceneCfg->Assert(&msg), c.accepted);
        engine::AudioRecorder::Clear();
        Send(Evts::AtomMerge, {}, rf::AnyPos(glm::vec3(0.0f)), int32_t{0});
        Deliver();
        auto played = Played();
        // Counts just the scene clip, because the atoms' tables keep their rows and registry and
        // also answer this sourceless message.
        EXPECT_EQ(std::count(played.begin(), played.end(), "scene"), c.accepted ? 1 : 0);
    }
}

TEST_F(SourceFilterTest, OnlyRowsWithTheMessagesCodeRunAndTheyRunInTableOrder) {
    sceneCfg->cfg = {
        SoundRow(Evts::AtomMerge, Clip("first")),  SoundRow(Evts::PowGet, Clip("otherCode")),
        SoundRow(Evts::AtomMerge, Clip("second")), SoundRow(Evts::AtomFaShe, Clip("thirdCode")),
        SoundRow(Evts::AtomMerge, Clip("third")),
    };
    // The message names nobody, so the atoms' AtomMerge rows would otherwise add their clips to
    // the list.
    TableOf(atomA)->cfg.clear();
    TableOf(atomB)->cfg.clear();
    Send(Evts::AtomMerge);
    Deliver();
    // Not sorted, unlike the tests above: the sequence itself is the expectation, with the two
    // rows for other codes skipped.
    EXPECT_EQ(Played(), (std::vector<std::string>{"first", "second", "third"}));

    engine::AudioRecorder::Clear();
    Send(Evts::PowGet);
    Send(Evts::AtomDead);  // no row answers it
    Deliver();
    EXPECT_EQ(Played(), (std::vector<std::string>{"otherCode"}));
}

TEST_F(SourceFilterTest, RequestsOnTheBusFollowTheTableOrder) {
    struct Case {
        std::vector<rf::FeedbackAction> rows;
        std::vector<Evts> expected;
    };
    using A = rf::FeedbackAction;
    // In the last case the None row sends nothing and does not stop the row after it, so two
    // shakes arrive.
    const Case cases[] = {
        {{A::CameraShake, A::DamageNumber}, {Evts::CamShake, Evts::UI_ShowHUD}},
        {{A::DamageNumber, A::CameraShake}, {Evts::UI_ShowHUD, Evts::CamShake}},
        {{A::CameraShake, A::None, A::CameraShake}, {Evts::CamShake, Evts::CamShake}},
    };
    for (const auto& c : cases) {
        sceneCfg->cfg.clear();
        for (A a : c.rows) sceneCfg->cfg.push_back(Row(Evts::PowGet, a));
        // The spy keeps adding to its list, so requests from the previous case would be counted
        // again.
        spy->seen.clear();
        Send(Evts::PowGet, {}, rf::AnyPos(glm::vec3(1.0f)), int32_t{3});
        Deliver();
        // The spy also sees the PowGet message itself; Requests leaves it out and keeps the order
        // of the rest.
        EXPECT_EQ(spy->Requests(), c.expected);
    }
}

}  // namespace
}  // namespace feedbacktest
