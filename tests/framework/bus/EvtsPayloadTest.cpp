// The framework's message pairs (bus, platform, units): what a writer puts in
// is what its reader gets back; a reader of another code answers nothing
// quietly, and data put in a slot the code does not use, or of the wrong
// type, is a logged error, never a guess.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "framework/bus/EvtsPayload.h"
#include "framework/bus/GameMsg.h"
#include "framework/platform/PlatformMsg.h"
#include "framework/units/UnitMsg.h"
#include "support/LogCapture.h"

namespace {

using rf::Evts;
using rf::GameMsg;

// One text code with its writer and reader, as plain function pointers so that all rows can run
// through the same checks. The reader's nullopt means "no answer", which is different from an
// empty string.
struct Pair {
    Evts code;
    void (*write)(GameMsg&, const std::string&);
    std::optional<std::string> (*read)(const GameMsg&);
};

// The host functions take the code as a run-time argument. Making it a template parameter yields a
// separate function per code with the signature that Pair needs.
template <Evts C>
void WriteHost(GameMsg& m, const std::string& t) {
    rf::WriteHostText(m, C, t);
}
template <Evts C>
std::optional<std::string> ReadHost(const GameMsg& m) {
    return rf::ReadHostText(m, C);
}
// Names the code once for all three columns, so a row cannot combine the writer of one code with
// the reader of another.
#define HOST_TEXT(c) {Evts::c, WriteHost<Evts::c>, ReadHost<Evts::c>}

// The first four codes have functions of their own; the others share WriteHostText and
// ReadHostText. A new text code added here is covered by both loops below.
const Pair kPairs[] = {
    {Evts::ExecUrl, rf::WriteExecUrl, rf::ReadExecUrl},
    {Evts::BigTipes, rf::WriteBigTipes, rf::ReadBigTipes},
    {Evts::ErrReport, rf::WriteErrReport, rf::ReadErrReport},
    {Evts::BulletCommentSend, rf::WriteBulletComment, rf::ReadBulletComment},
    HOST_TEXT(MsgStr_Status_Init),
    HOST_TEXT(MsgStr_Status_Load_Game),
    HOST_TEXT(MsgStr_Status_Login),
    HOST_TEXT(MsgStr_Status_MainMenu),
    HOST_TEXT(AD_AdsInnerClick),
    HOST_TEXT(MsgStr_PlayerDataSaved),
    HOST_TEXT(ADScene_GameBreak),
    HOST_TEXT(ADScene_GameGoOn),
};
#undef HOST_TEXT

TEST(EvtsPayloadTest, EachTextPairRoundTripsAndIgnoresOtherCodes) {
    for (const auto& p : kPairs) {
        SCOPED_TRACE(engine::EnumName(p.code));
        GameMsg msg;
        // The text holds a percent escape on purpose: it has to come back unchanged, not decoded.
        p.write(msg, "UI://UI_Tipes/Open?title=a%20b");
        EXPECT_EQ(msg.name, p.code) << "the writer stamps its own code";
        EXPECT_EQ(p.read(msg), "UI://UI_Tipes/Open?title=a%20b");
        // Writing again into a used record must replace the old text, even with nothing.
        p.write(msg, "");
        EXPECT_EQ(p.read(msg), "") << "empty text is an answer, not a fault";

        // Opened after the reads of the pair's own code, so the count covers just the foreign
        // ones. With twelve rows, each reader meets eleven records that are not its own and must
        // pass over them without an error.
        rftest::LogCapture log;
        for (const auto& other : kPairs) {
            if (other.code == p.code) continue;
            GameMsg o;
            other.write(o, "not mine");
            EXPECT_FALSE(p.read(o)) << engine::EnumName(other.code);
        }
        EXPECT_EQ(log.CountType(engine::LogType::Error), 0);
    }
}

// The code is right but the text sits in dataObj_0, a slot that text codes do not use. The caller
// gets the same nullopt as for a foreign code; the single logged error, which names the code, is
// what tells the two apart.
TEST(EvtsPayloadTest, TextPutInADataSlotIsALoggedErrorAndNoAnswer) {
    for (const auto& p : kPairs) {
        SCOPED_TRACE(engine::EnumName(p.code));
        GameMsg msg(p.code);
        msg.dataObj_0 = std::string("misplaced");
        rftest::LogCapture log;
        EXPECT_FALSE(p.read(msg));
        EXPECT_EQ(log.CountType(engine::LogType::Error), 1);
        EXPECT_TRUE(log.Contains(engine::EnumName(p.code)));
    }
}

TEST(EvtsPayloadTest, AHostNoticeOfAnotherCodeIsNotWritten) {
    GameMsg msg;
    rftest::LogCapture log;
    // BigTipes has its own pair and is not a host notice, so the writer refuses it. The record
    // keeps its blank code and text, so broadcasting it by mistake would not pass for a banner.
    rf::WriteHostText(msg, Evts::BigTipes, "a banner");
    EXPECT_EQ(msg.name, Evts::None) << "left as it was";
    EXPECT_EQ(msg.dataStr, "");
    EXPECT_EQ(log.CountType(engine::LogType::Error), 1);
    // Comes after the error count, so this test leaves open whether the refused read logs
    // something too.
    EXPECT_FALSE(rf::ReadHostText(msg, Evts::BigTipes));
}

TEST(EvtsPayloadTest, EachTypedReaderGetsBackWhatItsWriterPutIn) {
    GameMsg play;
    rf::WriteBulletCommentPlay(play, 3);
    EXPECT_EQ(play.name, Evts::BulletCommentPlay);
    EXPECT_EQ(rf::ReadBulletCommentPlay(play), 3);
    rf::WriteBulletCommentPlay(play, 0);
    EXPECT_EQ(rf::ReadBulletCommentPlay(play), 0) << "0 stops the comments: an answer";

    // The flag travels as a number in intP1, so both values are tried; a reader that took 0 for
    // "nothing there" would fail on false.
    for (bool shown : {true, false}) {
        GameMsg show;
        rf::WriteUIShow(show, {"UI_Heros", shown});
        auto s = rf::ReadUIShow(show);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->screen, "UI_Heros");
        EXPECT_EQ(s->shown, shown);
    }

    // Visibility has no field of its own: the writer chooses one of two codes and the reader
    // derives the flag from the code. A null item is a valid answer.
    for (bool visible : {true, false}) {
        GameMsg seen;
        rf::WriteListItemSeen(seen, {nullptr, visible});
        EXPECT_EQ(seen.name, visible ? Evts::MsgStr_UI_POI_CanSee : Evts::MsgStr_UI_POI_InCanSee);
        auto s = rf::ReadListItemSeen(seen);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->item, nullptr);
        EXPECT_EQ(s->visible, visible);
    }

    // As with list items, withLoaded is carried by the choice of code. The callback is called
    // after reading, to show that the very function put in comes out again.
    for (bool withLoaded : {false, true}) {
        std::string got;
        GameMsg login;
        rf::WriteLoginStart(login, {withLoaded, [&](std::string id) { got = id; }});
        EXPECT_EQ(login.name, withLoaded ? Evts::Login_StartWithLoaded : Evts::Login_Start);
        auto l = rf::ReadLoginStart(login);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->withLoaded, withLoaded);
        ASSERT_TRUE(l->onUserId);
        l->onUserId("player-1");
        EXPECT_EQ(got, "player-1");
    }

    int rewards = 0;
    GameMsg ad;
    rf::WriteAdReward(ad, {"double-gold", [&] { ++rewards; }});
    auto a = rf::ReadAdReward(ad);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->what, "double-gold");
    ASSERT_TRUE(a->reward);
    a->reward();
    // Exactly one: neither writing nor reading runs the reward, just the explicit call above.
    EXPECT_EQ(rewards, 1);

    GameMsg save;
    // Slots of mixed types become texts for the host: a string stays as it is, the integer 7
    // becomes "7", and a vector is written with two decimals per component.
    rf::WriteSave2Cloud(save, {std::string("{\"gold\":3}"), int32_t{7}, {}, glm::vec2(1, -2.5f)});
    auto texts = rf::ReadSave2Cloud(save);
    ASSERT_TRUE(texts);
    EXPECT_EQ((*texts)[0], "{\"gold\":3}");
    EXPECT_EQ((*texts)[1], "7");
    EXPECT_EQ((*texts)[2], std::nullopt) << "an empty slot reaches the host as null";
    EXPECT_EQ((*texts)[3], "(1.00, -2.50)");

    GameMsg hud;
    rf::WriteShowHud(hud, {"PowHud", 7, glm::vec3(3, -4, 0.5f)});
    EXPECT_EQ(hud.name, Evts::UI_ShowHUD);
    auto d = rf::ReadShowHud(hud);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->hud, "PowHud");
    EXPECT_EQ(d->value, 7);
    EXPECT_EQ(d->pos, glm::vec3(3, -4, 0.5f));

    GameMsg hit;
    // Null objects are legal in a hit. They must come back as null pointers inside an answer, not
    // turn the whole read into a fault.
    rf::WriteUnitHit(hit, {12, nullptr, nullptr, nullptr, glm::vec2(1.5f, -2)});
    auto h = rf::ReadUnitHit(hit);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->damage, 12);
    EXPECT_EQ(h->attacker, nullptr);
    EXPECT_EQ(h->target, nullptr);
    EXPECT_EQ(h->from, nullptr);
    EXPECT_EQ(h->pos, glm::vec2(1.5f, -2));
}

// Every typed reader, as "does it answer".
const std::vector<std::pair<const char*, std::function<bool(const GameMsg&)>>> kReaders = {
    {"BulletCommentPlay", [](const GameMsg& m) { return rf::ReadBulletCommentPlay(m).has_value(); }},
    {"UI_Show", [](const GameMsg& m) { return rf::ReadUIShow(m).has_value(); }},
    {"ListItemSeen", [](const GameMsg& m) { return rf::ReadListItemSeen(m).has_value(); }},
    {"LoginStart", [](const GameMsg& m) { return rf::ReadLoginStart(m).has_value(); }},
    {"AdReward", [](const GameMsg& m) { return rf::ReadAdReward(m).has_value(); }},
    {"Save2Cloud", [](const GameMsg& m) { return rf::ReadSave2Cloud(m).has_value(); }},
    {"UnitHit", [](const GameMsg& m) { return rf::ReadUnitHit(m).has_value(); }},
    {"ShowHud", [](const GameMsg& m) { return rf::ReadShowHud(m).has_value(); }},
};

TEST(EvtsPayloadTest, ATypedReaderOfAnotherCodeAnswersNothingAndSaysNothing) {
    // A foreign code with filled slots: the readers have to check the code before they look at the
    // data, or the misplaced integer would be logged as an error.
    GameMsg banner(Evts::BigTipes);
    banner.dataObj_0 = int32_t{1};
    banner.intP1 = 1;
    GameMsg language(Evts::MsgStr_ChangleLanguage);  // the number of a unit hit, but no hit
    // The number alone cannot separate this message from a unit hit. With dataObj set and none of
    // the hit's slots filled, the unit reader has to recognise that it is no hit and stay quiet.
    language.dataObj = 1;
    rftest::LogCapture log;
    for (const auto& [what, answered] : kReaders) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(answered(banner));
        EXPECT_FALSE(answered(language));
    }
    EXPECT_EQ(log.CountType(engine::LogType::Error), 0);
}

TEST(EvtsPayloadTest, ASlotOfTheWrongTypeIsALoggedErrorAndNoAnswer) {
    // The spoil function puts one fault into a record, and answered reduces the typed reader's
    // optional to a bool, so readers with different results fit one table.
    struct Case {
        const char* what;
        Evts code;
        std::function<void(GameMsg&)> spoil;
        std::function<bool(const GameMsg&)> answered;
    };
    // Builds a valid hit, so that each unit case below spoils a single slot and the error can come
    // from nowhere else.
    const auto hit = [](GameMsg& m) { rf::WriteUnitHit(m, {5, nullptr, nullptr, nullptr, {}}); };
    const Case cases[] = {
        {"a comment level in a data slot", Evts::BulletCommentPlay, [](GameMsg& m) { m.dataObj_0 = int32_t{2}; },
         [](const GameMsg& m) { return rf::ReadBulletCommentPlay(m).has_value(); }},
        {"a screen notice neither shown nor hidden", Evts::MsgStr_UI_Show,
         [](GameMsg& m) {
             rf::WriteUIShow(m, {"UI_Heros", true});
             // The flag has just two legal values, 0 and 1. Anything else is a fault and is not
             // read as "shown".
             m.intP1 = 2;
         },
         [](const GameMsg& m) { return rf::ReadUIShow(m).has_value(); }},
        {"a screen's name in a data slot", Evts::MsgStr_UI_Show,
         [](GameMsg& m) { m.dataObj_0 = std::string("UI_Heros"); },
         [](const GameMsg& m) { return rf::ReadUIShow(m).has_value(); }},
        {"a list item in a data slot", Evts::MsgStr_UI_POI_CanSee, [](GameMsg& m) { m.dataObj_0 = 1.0f; },
         [](const GameMsg& m) { return rf::ReadListItemSeen(m).has_value(); }},
        {"a login with its id in a data slot", Evts::Login_Start,
         [](GameMsg& m) { m.dataObj_0 = std::string("player"); },
         [](const GameMsg& m) { return rf::ReadLoginStart(m).has_value(); }},
        {"an advert's purpose in a data slot", Evts::ADScene_Reward,
         [](GameMsg& m) { m.dataObj_0 = std::string("double-gold"); },
         [](const GameMsg& m) { return rf::ReadAdReward(m).has_value(); }},
        {"a display's number as a float", Evts::UI_ShowHUD,
         [](GameMsg& m) {
             // Starts from a valid record and then swaps the integer 7 for 7.0f. The slot's type
             // has to match exactly; an equal value in another type is not converted.
             rf::WriteShowHud(m, {"PowHud", 7, {}});
             m.dataObj_1 = 7.0f;
         },
         [](const GameMsg& m) { return rf::ReadShowHud(m).has_value(); }},
        {"a display without its position", Evts::UI_ShowHUD,
         [](GameMsg& m) {
             rf::WriteShowHud(m, {"PowHud", 7, {}});
             // An emptied slot counts as a fault here, unlike in Save2Cloud, where an empty slot
             // is a value of its own.
             m.dataObj_2.reset();
         },
         [](const GameMsg& m) { return rf::ReadShowHud(m).has_value(); }},
        {"damage as a float", Evts::MsgStr_UnitHit,
         [&](GameMsg& m) {
             hit(m);
             m.dataObj_0 = 5.0f;
         },
         [](const GameMsg& m) { return rf::ReadUnitHit(m).has_value(); }},
        {"an attacker as a number", Evts::MsgStr_UnitHit,
         [&](GameMsg& m) {
             hit(m);
             m.dataObj_1 = int32_t{3};
         },
         [](const GameMsg& m) { return rf::ReadUnitHit(m).has_value(); }},
        {"a hit's place in 3D", Evts::MsgStr_UnitHit,
         [&](GameMsg& m) {
             hit(m);
             // A hit's position is a vec2. A vec3 is refused instead of being cut down to its
             // first two components.
             m.feedback_pos = glm::vec3(1, 2, 3);
         },
         [](const GameMsg& m) { return rf::ReadUnitHit(m).has_value(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The code is set here because some spoil functions fill a slot directly and never call a
        // writer.
        GameMsg m(c.code);
        c.spoil(m);
        // Opened after spoiling, so that only what the reader logs is counted.
        rftest::LogCapture log;
        EXPECT_FALSE(c.answered(m));
        EXPECT_EQ(log.CountType(engine::LogType::Error), 1);
        // Compared through EnumName and not with a literal, because MsgStr_UnitHit shares its
        // number and is logged under the other name.
        EXPECT_TRUE(log.Contains(engine::EnumName(c.code)));
    }
}

}  // namespace
