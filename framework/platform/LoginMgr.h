#pragma once
// The platform login: asks the host to log the player in, takes the user id
// back, remembers it and announces the login. Also relays the cloud-save
// request and the account deletion to the host.
#include <cstddef>
#include <functional>
#include <string>

#include "framework/platform/IPlatformInterface.h"

namespace rf {

class LoginMgr : public IPlatformInterface {
public:
    static constexpr const char* LastLoginUserIdKey = "LastLoginUserId";
    static constexpr size_t MaxUserIdLength = 128;

    std::function<void(std::string)> LastActionFunc;  // gets the user id
    std::string LastGUID;                             // id of the last login request

    void Start() override;
    void OnEvt(GameMsg* msg) override;
    bool OnHostMessage(const std::string& method, const std::string& text) override;

    // Starts a login; the answer comes back through LoginOK_AndroidFunc on
    // Android, at once in the editor and on an iPhone. Other platforms fail.
    void StartLogin(Evts evt, std::function<void(std::string)> action);
    void SetLastActionFunc(std::function<void(std::string)> act);

    // Host callbacks.
    void LoginOK_AndroidFunc(const std::string& id);
    void Exit_AndroidFunc();

    // Whether a user id from the host may be stored: 1 to MaxUserIdLength
    // printable ASCII characters without blanks, quotes, brackets or path
    // characters, and not "." or "..". The id ends up in the preferences and
    // in file and key names, so anything else is refused.
    static bool IsAcceptableUserId(const std::string& id);
};

}  // namespace rf
