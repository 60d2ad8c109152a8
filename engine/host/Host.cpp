/*
 * Routes calls in both directions between the game and its platform host. Outgoing calls go
 * through Host::Current to the one shared HostActivity, which either logs them (DesktopHost) or
 * records them (RecordingHost). Incoming texts go through Host::SendMessage, which looks up an
 * object in the active scene and offers the text to its components. SetCurrent swaps the shared
 * host, and passing null puts a desktop host back.
 */
#include "engine/host/Host.h"

#include <clocale>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Built on first use, and not null afterwards, because SetCurrent turns a null into a new
// DesktopHost. Current relies on this when it dereferences the pointer.
std::shared_ptr<HostActivity>& CurrentHost() {
    static std::shared_ptr<HostActivity> h = std::make_shared<DesktopHost>();
    return h;
}

std::string Describe(const std::string& method, const std::vector<HostValue>& args) {
    std::string s = "Host." + method + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) s += ", ";
        s += HostValueToString(args[i]);
    }
    return s + ")";
}

// "zh_CN.UTF-8" -> "CN"
std::string RegionFromLocale() {
    // Tried in this order, and a value without a region, such as "C", passes the search on to the
    // next variable. In "zh_CN.UTF-8" the underscore is at 2, so the two characters from 3 give
    // "CN".
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* v : vars) {
        const char* val = std::getenv(v);
        if (!val || !*val) continue;
        std::string s(val);
        auto us = s.find('_');
        if (us == std::string::npos) continue;
        std::string region = s.substr(us + 1, 2);
        if (region.size() == 2) return region;
    }
    return "";
}
}  // namespace

std::string HostValueToString(const HostValue& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            // Text, null and bool need their own branches before std::to_string, which has no form
            // for the first two and would print a bool as 1 or 0. A double comes out with six
            // decimals: 1.5 gives "1.500000".
            if constexpr (std::is_same_v<T, std::string>)
                return x;
            else if constexpr (std::is_same_v<T, std::nullptr_t>)
                return "null";
            else if constexpr (std::is_same_v<T, bool>)
                return x ? "true" : "false";
            else
                return std::to_string(x);
        },
        v);
}

void DesktopHost::Call(const std::string& method, const std::vector<HostValue>& args) {
    Debug::Log(Describe(method, args));
}

std::string DesktopHost::CallString(const std::string& method, const std::vector<HostValue>& args) {
    Debug::Log(Describe(method, args));
    if (method == "getRegion" || method == "GetRegion") return RegionFromLocale();
    return "";
}

void RecordingHost::Call(const std::string& method, const std::vector<HostValue>& args) {
    // Recorded before the possible throw, so a test also sees the calls that failed.
    calls.push_back({method, args});
    if (failCalls) throw Exception("host call failed: " + method);
}

std::string RecordingHost::CallString(const std::string& method, const std::vector<HostValue>& args) {
    calls.push_back({method, args});
    if (failCalls) throw Exception("host call failed: " + method);
    // The first entry for a method wins, and a method without an entry answers "".
    for (auto& [m, a] : answers)
        if (m == method) return a;
    return "";
}

HostActivity& Host::Current() { return *CurrentHost(); }

void Host::SetCurrent(std::shared_ptr<HostActivity> h) {
    // The old host is released here, so a reference kept from Current may not outlive this call.
    CurrentHost() = h ? std::move(h) : std::make_shared<DesktopHost>();
}

bool Host::SendMessage(const std::string& objectName, const std::string& method, const std::string& text) {
    Scene* s = Scene::Active();
    if (!s) return false;
    GameObject* go = s->Find(objectName);
    if (!go) {
        Debug::LogWarning("host message for a missing object: " + objectName + "." + method);
        return false;
    }
    // Components are asked in their order, and the first receiver that answers true ends the
    // delivery. Those that are not an IHostReceiver give a null cast and are skipped.
    for (auto& c : go->components()) {
        auto* r = dynamic_cast<IHostReceiver*>(c.get());
        if (r && r->OnHostMessage(method, text)) return true;
    }
    Debug::LogWarning("host message for a missing method: " + objectName + "." + method);
    return false;
}

}  // namespace engine
