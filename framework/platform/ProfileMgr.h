#pragma once
// Keeps a rolling frame-rate average and sorts the device into a frame-rate
// class and a memory class, so that costly decorations can be left out on
// weak devices.
#include <array>

#include "engine/core/Component.h"
#include "engine/host/SystemInfo.h"
#include "framework/platform/MemoryStatus.h"
#include "framework/platform/ProfileStatus.h"

namespace rf {

class ProfileMgr : public engine::Component {
public:
    static constexpr int LogLength = 300;
    static constexpr int StartFps = 60;

    static inline ProfileMgr* instance = nullptr;
    float avgFps = 0;                     // a whole number
    std::array<int, LogLength> fpsLog{};  // oldest first; all StartFps after start
    static inline ProfileStatus mProfileStatus = ProfileStatus::HighFPS;
    static inline MemoryStatus mMemoryStatus = MemoryStatus::HighMemory;
    static inline engine::HDRDisplaySupportFlags mHDRDisplaySupportFlags =
        engine::HDRDisplaySupportFlags::None;
    bool isDebug = true;  // in the editor: use the classes below instead of measuring
    ProfileStatus DebugProfileStatus = ProfileStatus::HighFPS;
    MemoryStatus DebugMemoryStatus = MemoryStatus::HighMemory;
    engine::HDRDisplaySupportFlags DebugHDRDisplaySupportFlags =
        engine::HDRDisplaySupportFlags::AutomaticTonemapping;
    bool VolumeOn = true;  // a scene setting nothing reads

    ProfileMgr() = default;
    ~ProfileMgr() override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void AutoCfg();
    void ToggleDynamicBatching(bool enable);

    // The memory class of this machine into mMemoryStatus.
    static void SetMemoryLv();
    // The frame-rate class of an average into mProfileStatus, against the target frame rate.
    static void SetProfileStatus(float avgFps);

    static MemoryStatus MemoryStatusOf(int systemMemoryMB);
    static ProfileStatus ProfileStatusOf(float avgFps, int targetFrameRate);
    // This frame's rate for the log: 1 / frame time, truncated, never below 0.
    static int FrameRateOf(float frameTime);
};

}  // namespace rf
