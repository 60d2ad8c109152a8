#pragma once
// Base of manager components that listen on the bus's "default" topic.
#include "engine/core/Component.h"
#include "framework/bus/IEvtHandle.h"

namespace rf {

class IMgr : public engine::Component, public IEvtHandle {
public:
    bool Enable() override { return isActiveAndEnabled(); }
    // Registers on "default" before the first frame.
    void Start() override;
    virtual engine::GameObject* GetObj() { return gameObject(); }
    void OnEvt(GameMsg* msg) override { (void)msg; }
};

}  // namespace rf
