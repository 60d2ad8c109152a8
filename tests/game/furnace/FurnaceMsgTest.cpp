// The furnace's message pairs: what a writer puts in is what its reader gets
// back; a reader of another code answers nothing quietly, and a slot of the
// wrong type is a logged error, never a guess.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>

#include "framework/bus/GameMsg.h"
#include "game/furnace/FurnaceMsg.h"
#include "support/LogCapture.h"

namespace {

using rf::AtomPowerType;
using rf::Evts;
using rf::GameMsg;

TEST(FurnaceMsgTest, EachReaderGetsBackWhatItsWriterPutIn) {
    GameMsg catchMsg;
    // The amount, 7, has to come back by three ways: through the reader, in intP1 and in
    // feedback_value.
    rf::WritePowGet(catchMsg, {7, 2, AtomPowerType::FengMo, nullptr});
    auto got = rf::ReadPowGet(catchMsg);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->amount, 7);
    EXPECT_EQ(got->left, 2);
    EXPECT_EQ(got->kind, AtomPowerType::FengMo);
    EXPECT_EQ(got->furnace, nullptr);
    EXPECT_EQ(catchMsg.intP1, 7) << "the feedback tables read the amount here";
    // This form of any_cast throws unless the slot holds exactly an int32_t, so the stored type is
    // checked along with the number.
    EXPECT_EQ(std::any_cast<int32_t>(catchMsg.feedback_value), 7);

    GameMsg counter;
    rf::WriteTimeCounter(counter, 12.5f);
    // 12.5 has an exact float value, so plain equality is enough.
    EXPECT_EQ(rf::ReadTimeCounter(counter), 12.5f);

    rf::RingResCfgVo ring;
    ring.name = "ring_a";
    GameMsg result;
    rf::WriteRingResult(result, ring);
    auto r = rf::ReadRingResult(result);
    ASSERT_TRUE(r);
    // Two layers of optional: the outer one says the message could be read, the inner one whether
    // it carries a ring.
    ASSERT_TRUE(*r);
    EXPECT_EQ((*r)->name, "ring_a");
    rf::WriteRingResult(result, std::nullopt);
    r = rf::ReadRingResult(result);
    ASSERT_TRUE(r) << "no ring is an answer, not a fault";
    EXPECT_FALSE(*r);

    GameMsg timeOut;
    rf::WriteTimeOut(timeOut, {{{AtomPowerType::Normal, 3}}, {{AtomPowerType::Normal, 4}}, ring});
    auto t = rf::ReadTimeOut(timeOut);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->need.at(AtomPowerType::Normal), 3);
    EXPECT_EQ(t->has.at(AtomPowerType::Normal), 4);
    ASSERT_TRUE(t->ring);
    EXPECT_EQ(t->ring->name, "ring_a");

    rf::ModelDataVo part;
    part.id = "part_a";
    GameMsg made;
    rf::WriteCreateModel(made, part);
    auto m = rf::ReadCreateModel(made);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->id, "part_a");

    GameMsg launch;
    rf::WriteAtomFaShe(launch, nullptr);
    auto a = rf::ReadAtomFaShe(launch);
    // A null atom is still an answer. The outer value tells that the message was a launch, and the
    // pointer inside may be null.
    ASSERT_TRUE(a);
    EXPECT_EQ(*a, nullptr);

    GameMsg bounce;
    rf::WriteAtomChangeDirect(bounce, nullptr);
    EXPECT_EQ(bounce.name, Evts::AtomChangeDirect);
    auto b = rf::ReadAtomChangeDirect(bounce);
    ASSERT_TRUE(b);
    EXPECT_EQ(*b, nullptr);
    EXPECT_FALSE(rf::ReadAtomFaShe(bounce)) << "a bounce is no launch";
}

// The bus hands the same cleared records out again: a ring written over a
// longer one reads as itself, every field, with nothing of the one before.
TEST(FurnaceMsgTest, ARingWrittenOverAnotherInTheSameRecordReadsAsItself) {
    // The longer ring exceeds the next one in every text, and its name takes several bytes a
    // character, so lengths counted in characters would cut it short.
    rf::RingResCfgVo longer{"fm_longer_look_id", rf::RingResCfgVo::kSeal, "T/Ring/fm_a_rather_long_picture",
                            "封魔之戒的长名字"};
    rf::RingResCfgVo shorter{"pt_a", rf::RingResCfgVo::kPlain, "T/Ring/pt_a", "Tin"};
    rf::RingResCfgVo blank;
    GameMsg m;
    // The order goes from long to short to empty and back to long, so leftovers of a longer text
    // and lengths kept from a shorter one would both show.
    for (const auto* ring : {&longer, &shorter, &blank, &longer}) {
        m.Clear();
        rf::WriteRingResult(m, *ring);
        auto r = rf::ReadRingResult(m);
        ASSERT_TRUE(r);
        ASSERT_TRUE(*r);
        EXPECT_EQ(**r, *ring);
    }
    m.Clear();
    rf::WriteRingResult(m, longer);
    // No Clear comes between these two writes, so the writer itself has to drop the ring written
    // before.
    rf::WriteRingResult(m, std::nullopt);
    auto none = rf::ReadRingResult(m);
    ASSERT_TRUE(none);
    EXPECT_FALSE(*none) << "no ring, written over a ring, is no ring";
}

TEST(FurnaceMsgTest, AReaderOfAnotherCodeAnswersNothingAndSaysNothing) {
    GameMsg other(Evts::BigTipes);
    // The first slot is filled with a type that none of these readers takes. A reader that looked
    // at the slot before the code would log an error here.
    other.dataObj_0 = std::string("a banner");
    rftest::LogCapture log;
    EXPECT_FALSE(rf::ReadPowGet(other));
    EXPECT_FALSE(rf::ReadTimeCounter(other));
    EXPECT_FALSE(rf::ReadTimeOut(other));
    EXPECT_FALSE(rf::ReadRingResult(other));
    EXPECT_FALSE(rf::ReadAtomFaShe(other));
    EXPECT_FALSE(rf::ReadAtomChangeDirect(other));
    EXPECT_FALSE(rf::ReadCreateModel(other));
    EXPECT_EQ(log.CountType(engine::LogType::Error), 0);
}

TEST(FurnaceMsgTest, ASlotOfTheWrongTypeIsALoggedErrorAndNoAnswer) {
    struct Case {
        const char* what;
        Evts code;
        // spoil fills the message with one fault in it, and answered tells whether the matching
        // reader still returned a value.
        std::function<void(GameMsg&)> spoil;
        std::function<bool(const GameMsg&)> answered;
    };
    const Case cases[] = {
        {"a catch amount as a float", Evts::PowGet,
         [](GameMsg& m) {
             // A complete, valid catch is written first, so the one slot replaced afterwards is
             // the only reason for the reader to refuse.
             rf::WritePowGet(m, {1, 0, AtomPowerType::Normal, nullptr});
             m.dataObj_0 = 1.0f;
         },
         [](const GameMsg& m) { return rf::ReadPowGet(m).has_value(); }},
        {"a catch kind as a number", Evts::PowGet,
         [](GameMsg& m) {
             rf::WritePowGet(m, {1, 0, AtomPowerType::Normal, nullptr});
             // std::any matches the exact type, so an int32_t is not taken for an AtomPowerType
             // even where the number would fit.
             m.dataObj_2 = int32_t{0};
         },
         [](const GameMsg& m) { return rf::ReadPowGet(m).has_value(); }},
        {"seconds left as a double", Evts::RongLuTimeCounter, [](GameMsg& m) { m.dataObj_0 = 3.0; },
         [](const GameMsg& m) { return rf::ReadTimeCounter(m).has_value(); }},
        {"seconds left missing", Evts::RongLuTimeCounter, [](GameMsg&) {},
         [](const GameMsg& m) { return rf::ReadTimeCounter(m).has_value(); }},
        {"a ring as a bare record", Evts::RingResultChange, [](GameMsg& m) { m.dataObj_0 = rf::RingResCfgVo{}; },
         [](const GameMsg& m) { return rf::ReadRingResult(m).has_value(); }},
        {"a ring whose parts overrun its text", Evts::RingResultChange,
         [](GameMsg& m) {
             rf::WriteRingResult(m, rf::RingResCfgVo{"id", 1, "T/Ring/x", "name"});
             // The texts \"id\", \"T/Ring/x\" and \"name\" have 2 + 8 + 4 = 14 characters in all,
             // so a part of 40 cannot lie within them.
             m.intP4 = 40;
         },
         [](const GameMsg& m) { return rf::ReadRingResult(m).has_value(); }},
        {"a ring with a part of negative length", Evts::RingResultChange,
         [](GameMsg& m) {
             rf::WriteRingResult(m, rf::RingResCfgVo{"id", 1, "T/Ring/x", "name"});
             // A negative length must be refused as such; turned into an unsigned size it would
             // become a huge one.
             m.intP3 = -1;
         },
         [](const GameMsg& m) { return rf::ReadRingResult(m).has_value(); }},
        {"a time-out without its ring", Evts::RongLuTimeOut,
         [](GameMsg& m) {
             rf::WriteTimeOut(m, {});
             // An emptied slot differs from a time-out written with no ring: the writer was given
             // none here, and taking its slot away is what makes the fault.
             m.dataObj_2.reset();
         },
         [](const GameMsg& m) { return rf::ReadTimeOut(m).has_value(); }},
        {"a launched atom as a number", Evts::AtomFaShe, [](GameMsg& m) { m.dataObj_0 = int32_t{5}; },
         [](const GameMsg& m) { return rf::ReadAtomFaShe(m).has_value(); }},
        {"a bounced atom as a number", Evts::AtomChangeDirect, [](GameMsg& m) { m.dataObj_0 = int32_t{5}; },
         [](const GameMsg& m) { return rf::ReadAtomChangeDirect(m).has_value(); }},
        {"a part as a pointer to its record", Evts::CreateModelInRonglu,
         [](GameMsg& m) {
             // Static, so that the pointer stays valid after the lambda returns. The slot then
             // holds a pointer type and not the record itself.
             static const rf::ModelDataVo part;
             m.dataObj_0 = &part;
         },
         [](const GameMsg& m) { return rf::ReadCreateModel(m).has_value(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The code is set here because several spoil functions fill a slot, or nothing at all,
        // without calling a writer.
        GameMsg m(c.code);
        c.spoil(m);
        // Capturing starts after the message is spoiled, so only what the reader logs is counted.
        rftest::LogCapture log;
        EXPECT_FALSE(c.answered(m));
        // Exactly one error for each bad message, even where several slots are read.
        EXPECT_EQ(log.CountType(engine::LogType::Error), 1);
        EXPECT_TRUE(log.Contains(engine::EnumName(c.code)));
    }
}

}  // namespace
