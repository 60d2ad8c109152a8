#pragma once
// Rewarded adverts: asks the host to show an advert under a fresh request id
// and runs the requester's reward only when the host confirms that very id.
#include <functional>
#include <string>

#include "framework/platform/IPlatformInterface.h"

namespace rf {

class IAAMgr : public IPlatformInterface {
public:
    std::function<void()> LastActioinFunc;  // the pending reward
    std::string LastGUID;                   // id of the last advert request

    void Start() override;
    // Whatever came in while it was disabled is dropped, not granted later.
    void OnEnable() override;
    void OnEvt(GameMsg* msg) override;
    bool OnHostMessage(const std::string& method, const std::string& text) override;

    virtual void OnStartEvt(GameMsg* msg);
    virtual void Doit();

    // Host callback: the advert under noStr was watched. With chk off the id
    // is not compared (the editor's shortcut).
    void OnRewardVerify_AndroidFunc(const std::string& noStr, bool chk = true);
};

}  // namespace rf
