// The framework's text message pairs: what a writer puts in is what its reader
// gets back; a reader of another code answers nothing quietly, and text put in
// a data slot instead is a logged error, never a guess.
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>

#include "engine/core/EnumNames.h"
#include "framework/bus/EvtsPayload.h"
#include "framework/bus/GameMsg.h"
#include "support/LogCapture.h"

namespace {

using rf::Evts;
using rf::GameMsg;

struct Pair {
    Evts code;
    void (*write)(GameMsg&, const std::string&);
    std::optional<std::string> (*read)(const GameMsg&);
};

const Pair kPairs[] = {
    {Evts::ExecUrl, rf::WriteExecUrl, rf::ReadExecUrl},
    {Evts::BigTipes, rf::WriteBigTipes, rf::ReadBigTipes},
    {Evts::ErrReport, rf::WriteErrReport, rf::ReadErrReport},
};

TEST(EvtsPayloadTest, EachTextPairRoundTripsAndIgnoresOtherCodes) {
    for (const auto& p : kPairs) {
        SCOPED_TRACE(engine::EnumName(p.code));
        GameMsg msg;
        p.write(msg, "UI://UI_Tipes/Open?title=a%20b");
        EXPECT_EQ(msg.name, p.code) << "the writer stamps its own code";
        EXPECT_EQ(p.read(msg), "UI://UI_Tipes/Open?title=a%20b");
        p.write(msg, "");
        EXPECT_EQ(p.read(msg), "") << "empty text is an answer, not a fault";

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

}  // namespace
