#pragma once
// Collects the device's hardware and graphics facts once at start. A release
// build hands them to the host as one JSON object and hides the label; the
// development editor logs them line by line and shows them in the label.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/host/SystemInfo.h"

namespace rf {

class DeviceInfo : public engine::Component {
public:
    struct Entry {
        std::optional<std::string> key;  // in the JSON; the unique identifier has none
        std::string label;               // in the editor text
        std::string value;
    };

    // Its own label and the way to put a text into it; both set with the
    // scene. Without them nothing is shown or hidden.
    engine::Ref<engine::Component> infoText;
    std::function<void(const std::string&)> setInfoText;

    void Start() override;
    void OnRelease();
    void OnDebug();

    // The report entries of these facts, in report order (without the resolution).
    static std::vector<Entry> Entries(const engine::SystemFacts& f);
    // The release JSON: compact, string members in report order, "Resolution" last.
    static std::string ReleaseJson(const engine::SystemFacts& f, int screenWidth, int screenHeight);
    // The editor text: one labelled line per entry, each ending in a line feed.
    static std::string EditorText(const engine::SystemFacts& f);
};

}  // namespace rf
