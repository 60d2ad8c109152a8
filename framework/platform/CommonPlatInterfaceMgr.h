#pragma once
// Forwards the application-wide notices of the global topic to the host:
// status reports, executed addresses, advert clicks, error reports and the
// saved-data notice.
#include "framework/platform/IPlatformInterface.h"

namespace rf {

class CommonPlatInterfaceMgr : public IPlatformInterface {
public:
    // The last one constructed or created in the scene.
    static inline CommonPlatInterfaceMgr* Instance = nullptr;

    CommonPlatInterfaceMgr();
    ~CommonPlatInterfaceMgr() override;
    void Awake() override;
    void OnEvt(GameMsg* msg) override;

    // Whether a code goes on to the host.
    static bool IsForwarded(Evts code);
};

}  // namespace rf
