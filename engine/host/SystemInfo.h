#pragma once
// What the machine is: processor, memory, graphics, system. Read from the
// running machine once (the first time anyone asks) and kept; tests can put
// their own figures in place of the machine's.
#include <optional>
#include <string>

namespace engine {

// Which high-dynamic-range output the display offers (bit flags).
enum class HDRDisplaySupportFlags : int {
    None = 0,
    Supported = 1,
    RuntimeSwitchable = 2,
    AutomaticTonemapping = 4,
};
// "None", or the set flags joined by ", " ("Supported, AutomaticTonemapping").
std::string HDRDisplaySupportFlagsName(HDRDisplaySupportFlags f);

struct SystemFacts {
    std::string graphicsAPI;       // the drawing interface in use ("opengl", "software")
    std::string activeColorSpace;  // "Gamma" or "Linear"
    std::string deviceModel;
    std::string deviceName;  // the machine's host name
    std::string deviceType;  // "Desktop", "Handheld"
    std::string deviceUniqueIdentifier;
    std::string operatingSystem;  // with its version
    std::string operatingSystemFamily;
    std::string processorType;
    int processorCount = 0;
    int processorFrequency = 0;  // MHz, 0 when unknown
    int systemMemorySize = 0;    // MB
    int graphicsMemorySize = 0;  // MB, 0 when unknown
    std::string graphicsDeviceName;
    std::string graphicsDeviceType;  // the kind of drawing interface ("OpenGLCore", "Software")
    std::string graphicsDeviceVendor;
    int graphicsDeviceVendorID = 0;
    int graphicsDeviceID = 0;
    std::string graphicsDeviceVersion;
    bool supportsInstancing = false;
    HDRDisplaySupportFlags hdrDisplaySupportFlags = HDRDisplaySupportFlags::None;
};

class SystemInfo {
public:
    // The figures in use: the override if one is set, else the machine's.
    static const SystemFacts& Get();
    // The machine's own figures, read afresh.
    static SystemFacts ReadMachine();
    static void Override(const SystemFacts& facts);
    static void ClearOverride();

private:
    static inline std::optional<SystemFacts> machine_;
    static inline std::optional<SystemFacts> override_;
};

// Switches of the render pipeline the game may turn on. The 2D renderer draws
// through SDL and batches nothing itself yet; the switch is kept for it.
class GraphicsSettings {
public:
    static bool drawCallBatching() { return batching_; }
    static void SetDrawCallBatching(bool on) { batching_ = on; }

private:
    static inline bool batching_ = false;
};

}  // namespace engine
