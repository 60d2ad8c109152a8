/*
 * Turns the system facts into one list of entries and reports it in one of two forms. Start picks
 * the form: OnRelease builds JSON for the host, OnDebug writes to the log and the label. Both draw
 * on Entries, so a fact added there appears in the editor output and, if it has a key, in the
 * JSON.
 */
#include "framework/platform/DeviceInfo.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "framework/platform/PlatformFuncs.h"
#include "framework/util/Utils.h"

namespace rf {

std::vector<DeviceInfo::Entry> DeviceInfo::Entries(const engine::SystemFacts& f) {
    auto n = [](int v) { return std::to_string(v); };
    // The order here is the order of both reports. An entry whose key is nullopt is left out of
    // the JSON but still shows up in the editor's log and text.
    return {
        {"GraphicsAPI", "Graphics API: ", f.graphicsAPI},
        {"ActiveColorSpace", "Active Color Space: ", f.activeColorSpace},
        {"DeviceModel", "Device Model: ", f.deviceModel},
        {"DeviceName", "Device Name: ", f.deviceName},
        {"DeviceType", "Device Type: ", f.deviceType},
        {std::nullopt, "Device Unique Identifier: ", f.deviceUniqueIdentifier},
        {"OperatingSystem", "Operating System: ", f.operatingSystem},
        {"OperatingSystemFamily", "Operating System Family: ", f.operatingSystemFamily},
        {"ProcessorType", "Processor Type: ", f.processorType},
        {"ProcessorCount", "Processor Count: ", n(f.processorCount)},
        {"ProcessorFrequency", "Processor Frequency: ", n(f.processorFrequency)},
        {"SystemMemorySize", "System Memory Size: ", n(f.systemMemorySize)},
        {"GraphicsMemorySize", "Graphics Memory Size: ", n(f.graphicsMemorySize)},
        {"GraphicsDeviceName", "Graphics Device Name: ", f.graphicsDeviceName},
        {"GraphicsDeviceType", "Graphics Device Type: ", f.graphicsDeviceType},
        {"GraphicsDeviceVendor", "Graphics Device Vendor: ", f.graphicsDeviceVendor},
        {"GraphicsDeviceVendorID", "Graphics Device Vendor ID: ", n(f.graphicsDeviceVendorID)},
        {"GraphicsDeviceID", "Graphics Device ID: ", n(f.graphicsDeviceID)},
        {"GraphicsDeviceVersion", "Graphics Device Version: ", f.graphicsDeviceVersion},
    };
}

std::string DeviceInfo::ReleaseJson(const engine::SystemFacts& f, int screenWidth, int screenHeight) {
    // The ordered variant keeps members as inserted; the plain json type would sort them by name.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (auto& e : Entries(f))
        if (e.key) j[*e.key] = e.value;
    // Added by hand because Entries knows nothing of the screen: 1080 and 2400 give "1080x2400".
    j["Resolution"] = std::to_string(screenWidth) + "x" + std::to_string(screenHeight);
    // A device name that is no valid UTF-8 must not stop the report.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string DeviceInfo::EditorText(const engine::SystemFacts& f) {
    std::string text;
    for (auto& e : Entries(f)) text += e.label + e.value + "\n";
    return text;
}

void DeviceInfo::Start() {
    if (Utils::isEditor())
        OnDebug();
    else
        OnRelease();
}

void DeviceInfo::OnRelease() {
    std::string json =
        ReleaseJson(engine::SystemInfo::Get(), engine::Screen::width(), engine::Screen::height());
    // Logged before the hand-over, so the log has the report whatever the host call does.
    engine::Debug::Log("DeviceInfo: " + json);
    PlatformFuncs::SetDeviceInfo(json);
    if (auto* label = infoText.get()) label->SetEnabled(false);
}

void DeviceInfo::OnDebug() {
    const engine::SystemFacts& f = engine::SystemInfo::Get();
    for (auto& e : Entries(f)) engine::Debug::Log(e.label + e.value);
    engine::Debug::Log("Resolution: " + std::to_string(engine::Screen::width()) + "x" +
                       std::to_string(engine::Screen::height()));
    // Both must be set, since calling an empty std::function throws. The resolution goes to the
    // log only, because EditorText holds just the entries.
    if (infoText && setInfoText) setInfoText(EditorText(f));
}

}  // namespace rf
