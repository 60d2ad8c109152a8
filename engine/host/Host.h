#pragma once
// The platform host around the game (on a phone: the application's activity).
// The game calls the host's methods by name with an argument list; the host
// delivers texts to a named scene object and method.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// nullptr is the absent text of an argument list (the host tells it from "").
using HostValue = std::variant<int32_t, int64_t, bool, double, std::string, std::nullptr_t>;
std::string HostValueToString(const HostValue& v);

class HostActivity {
public:
    virtual ~HostActivity() = default;
    // Calls a method of the host; a failure is thrown back to the caller.
    virtual void Call(const std::string& method, const std::vector<HostValue>& args) = 0;
    // Calls a method that answers with a text.
    virtual std::string CallString(const std::string& method, const std::vector<HostValue>& args) = 0;
};

// On a desktop: answers from the machine (region from the locale) and writes
// everything it is sent to the log.
class DesktopHost : public HostActivity {
public:
    void Call(const std::string& method, const std::vector<HostValue>& args) override;
    std::string CallString(const std::string& method, const std::vector<HostValue>& args) override;
};

// For tests: keeps every call; answers CallString from a table.
class RecordingHost : public HostActivity {
public:
    struct CallRecord {
        std::string method;
        std::vector<HostValue> args;
    };
    std::vector<CallRecord> calls;
    std::vector<std::pair<std::string, std::string>> answers;  // method -> text
    bool failCalls = false;

    void Call(const std::string& method, const std::vector<HostValue>& args) override;
    std::string CallString(const std::string& method, const std::vector<HostValue>& args) override;
};

// Components that take texts from the host by method name.
class IHostReceiver {
public:
    virtual ~IHostReceiver() = default;
    // True when this receiver has the method.
    virtual bool OnHostMessage(const std::string& method, const std::string& text) = 0;
};

class Host {
public:
    // The current activity; a desktop host unless another one is set.
    static HostActivity& Current();
    static void SetCurrent(std::shared_ptr<HostActivity> h);
    // Delivers a text to the active object of that name in the active scene,
    // as the host does. False when no object or method takes it.
    static bool SendMessage(const std::string& objectName, const std::string& method, const std::string& text);
};

}  // namespace engine
