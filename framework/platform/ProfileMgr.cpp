/*
 * Samples the frame rate in every Update, averages it over a fixed window and sorts the result
 * into a class. The classes and HDR flags are static, so they can be read without an instance.
 * Start has to fill the window and read the device's memory first; after that Update refreshes the
 * frame-rate class, or copies the debug classes while in the editor with isDebug set.
 */
#include "framework/platform/ProfileMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "framework/util/Utils.h"

namespace rf {

ProfileMgr::~ProfileMgr() {
    // A newer object may have taken over the pointer in its Awake; destroying the older one must
    // not clear it.
    if (instance == this) instance = nullptr;
}

void ProfileMgr::Awake() {
    instance = this;
}

void ProfileMgr::Start() {
    // With an empty window the average would climb from 0 and the first seconds would count as
    // LowFPS.
    fpsLog.fill(StartFps);
    SetMemoryLv();
    mHDRDisplaySupportFlags = engine::SystemInfo::Get().hdrDisplaySupportFlags;
    engine::Debug::Log("MemoryStatus:" + engine::EnumName(mMemoryStatus) + " HDRDisplaySupportFlags:" +
                       engine::HDRDisplaySupportFlagsName(mHDRDisplaySupportFlags));
    AutoCfg();
}

void ProfileMgr::AutoCfg() {
    if (engine::SystemInfo::Get().supportsInstancing) engine::GraphicsSettings::SetDrawCallBatching(true);
}

void ProfileMgr::ToggleDynamicBatching(bool) {}

int ProfileMgr::FrameRateOf(float frameTime) {
    if (!(frameTime > 0)) return 0;  // also NaN
    float rate = 1.0f / frameTime;
    // Converting a float beyond the int range is undefined, so tiny frame times, including those
    // whose rate becomes infinite, end at the largest int.
    if (!(rate < static_cast<float>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
    return static_cast<int>(rate);
}

void ProfileMgr::Update() {
    // Shifted in place: no allocation per frame.
    std::copy(fpsLog.begin() + 1, fpsLog.end(), fpsLog.begin());
    fpsLog.back() = FrameRateOf(engine::Time::deltaTime());
    // 64 bits wide because FrameRateOf can return the largest int, and a few of those would
    // overflow an int sum.
    int64_t sum = 0;
    for (int v : fpsLog) sum += v;
    // Integer division drops the fraction: a sum of 17999 over 300 entries gives 59, not 59.99.
    avgFps = static_cast<float>(sum / LogLength);
    if (Utils::isEditor() && isDebug) {
        mProfileStatus = DebugProfileStatus;
        mMemoryStatus = DebugMemoryStatus;
    } else {
        SetProfileStatus(avgFps);
    }
}

// The upper bounds are inclusive: 2048 is still MinimumMemory, 2049 is LowMemory.
MemoryStatus ProfileMgr::MemoryStatusOf(int mb) {
    if (mb <= 2048) return MemoryStatus::MinimumMemory;
    if (mb <= 3072) return MemoryStatus::LowMemory;
    if (mb <= 6144) return MemoryStatus::MidMemory;
    return MemoryStatus::HighMemory;
}

void ProfileMgr::SetMemoryLv() {
    mMemoryStatus = MemoryStatusOf(engine::SystemInfo::Get().systemMemorySize);
}

// For a target of 60, averages below 30 are LowFPS, from 30 to below 48 MidFPS, and from 48 on
// HighFPS. With a target of zero or less, an average of 0 or more is HighFPS.
ProfileStatus ProfileMgr::ProfileStatusOf(float avg, int target) {
    const float t = static_cast<float>(target);
    if (avg < 0.5f * t) return ProfileStatus::LowFPS;
    if (avg < 0.8f * t) return ProfileStatus::MidFPS;
    return ProfileStatus::HighFPS;
}

void ProfileMgr::SetProfileStatus(float avg) {
    mProfileStatus = ProfileStatusOf(avg, engine::Application::targetFrameRate());
}

}  // namespace rf
