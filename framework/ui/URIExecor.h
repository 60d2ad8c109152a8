#pragma once
// Hands every screen address broadcast on the bus to every screen found in
// the scene at start; each screen decides whether the address is its own.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/bus/IEvtHandle.h"
#include "framework/ui/IURIable.h"

namespace rf {

class URIExecor : public engine::Component, public IEvtHandle {
public:
    std::vector<IURIable*> uRIables;

    void Start() override;
    void OnEvt(GameMsg* msg) override;
    // Addresses wait in the queue while the dispatcher is switched off.
    bool Enable() override { return isActiveAndEnabled(); }
    engine::GameObject* GetObj() const { return gameObject(); }

private:
    // The component behind each entry, so a destroyed screen is skipped.
    std::vector<engine::Ref<engine::Component>> owners_;
};

}  // namespace rf
