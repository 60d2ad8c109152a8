#pragma once
// The login and advert messages: one pair each, the only code that knows
// which fields they use. A reader answers nothing for another code; a message
// of its own code with data in a slot it does not use is a logged error and no
// answer. The notices handed on as one text are in framework/bus/EvtsPayload.h.
#include <any>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "framework/bus/Evts.h"
#include "framework/platform/AndroidUtils.h"

namespace rf {

class GameMsg;

// Login_Start / Login_StartWithLoaded: actionStr what to do with the user id
// the login ends with.
struct LoginStartData {
    bool withLoaded = false;  // Login_StartWithLoaded
    std::function<void(std::string)> onUserId;
};
void WriteLoginStart(GameMsg& msg, const LoginStartData& d);
std::optional<LoginStartData> ReadLoginStart(const GameMsg& msg);

// Save2Cloud: dataObj_0, dataObj_1, dataObj_2 and feedback_pos the values the
// host saves; each travels to the host as its text form (see SaveText).
struct Save2CloudData {
    std::any a, b, c, pos;
};
void WriteSave2Cloud(GameMsg& msg, const Save2CloudData& d);
// The four texts for the host, in that order; an empty slot is null.
std::optional<std::array<PlatformText, 4>> ReadSave2Cloud(const GameMsg& msg);
// The text form of one value: numbers, flags, texts, 2D and 3D points and
// objects (by name) as the host reads them; another type by its name.
PlatformText SaveText(const std::any& v);

// ADScene_Reward: dataStr what the advert is for, action the reward once the
// host confirms it was watched.
struct AdRewardData {
    std::string what;
    std::function<void()> reward;
};
void WriteAdReward(GameMsg& msg, const AdRewardData& d);
std::optional<AdRewardData> ReadAdReward(const GameMsg& msg);

}  // namespace rf
