#pragma once
// What one row of a feedback table does when its message arrives. The values
// are stored in the tables, so they never change.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace rf {

enum class FeedbackAction : int32_t {
    None = 0,
    Sound = 1,            // the row's single clip
    Vibration = 2,        // one short vibration of the device
    Fx = 3,               // the row's effect at the event position plus the row's offset
    CameraShake = 4,      // a camera-shake request on the bus
    DamageNumber = 5,     // a floating-number request on the bus
    SoundRanList = 101,   // a random clip of the row's random list
    SoundListLoop = 102,  // the list's clip at the event value, wrapping round
    SoundComboMgr = 103,  // a combo note, its pitch chosen by the event value
    SoundList = 104,      // the list's clip at the event value, held at the last clip
};

}  // namespace rf

#define RF_FA(n) \
    { rf::FeedbackAction::n, #n }
RF_ENUM_TABLE(rf::FeedbackAction, "FeedbackAction", RF_FA(None), RF_FA(Sound), RF_FA(Vibration), RF_FA(Fx),
              RF_FA(CameraShake), RF_FA(DamageNumber), RF_FA(SoundRanList), RF_FA(SoundListLoop),
              RF_FA(SoundComboMgr), RF_FA(SoundList));
#undef RF_FA
