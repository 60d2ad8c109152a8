#include "framework/bus/EvtsPayload.h"

#include "engine/core/Debug.h"
#include "engine/core/EnumNames.h"
#include "framework/bus/GameMsg.h"

namespace rf {

namespace {

void WriteText(GameMsg& msg, Evts code, const std::string& text) {
    msg.name = code;
    msg.dataStr = text;
}

std::optional<std::string> ReadText(const GameMsg& msg, Evts code) {
    if (msg.name != code) return std::nullopt;
    if (msg.dataObj_0.has_value()) {
        engine::Debug::LogError("message " + engine::EnumName(msg.name) + ": dataObj_0 holds " +
                                msg.dataObj_0.type().name() + ", its text travels in dataStr");
        return std::nullopt;
    }
    return msg.dataStr;
}

}  // namespace

void WriteExecUrl(GameMsg& msg, const std::string& uri) { WriteText(msg, Evts::ExecUrl, uri); }
std::optional<std::string> ReadExecUrl(const GameMsg& msg) { return ReadText(msg, Evts::ExecUrl); }

void WriteBigTipes(GameMsg& msg, const std::string& text) { WriteText(msg, Evts::BigTipes, text); }
std::optional<std::string> ReadBigTipes(const GameMsg& msg) { return ReadText(msg, Evts::BigTipes); }

void WriteErrReport(GameMsg& msg, const std::string& text) { WriteText(msg, Evts::ErrReport, text); }
std::optional<std::string> ReadErrReport(const GameMsg& msg) { return ReadText(msg, Evts::ErrReport); }

}  // namespace rf
