#pragma once
// The framework's messages that carry text: one pair each, the only code that
// knows where the text travels (dataStr). A reader answers nothing for another
// code; a message of its own code whose text was put in a data slot instead
// (dataObj_0 holding a value) is a logged error and no answer.
#include <optional>
#include <string>

#include "framework/bus/Evts.h"

namespace rf {

class GameMsg;

// ExecUrl: dataStr the address a screen runs ("UI://Screen/Open?…").
void WriteExecUrl(GameMsg& msg, const std::string& uri);
std::optional<std::string> ReadExecUrl(const GameMsg& msg);

// BigTipes: dataStr the banner's text, already in the player's language.
void WriteBigTipes(GameMsg& msg, const std::string& text);
std::optional<std::string> ReadBigTipes(const GameMsg& msg);

// ErrReport: dataStr the fault's description for the platform's report.
void WriteErrReport(GameMsg& msg, const std::string& text);
std::optional<std::string> ReadErrReport(const GameMsg& msg);

}  // namespace rf
