#pragma once
// Shows the current language's version of a button's picture and of its
// selected-state picture (the same path rule as LocalizationImage).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/bus/IEvtHandle.h"

namespace rf {

class LocalizationButton : public engine::Component, public IEvtHandle {
public:
    engine::Ref<engine::Button> btn;
    std::string imageName;
    std::string path = "UI/{0}/{1}";

    void OnEvt(GameMsg* msg) override;
    bool Enable() override { return enabled(); }
    engine::GameObject* GetObj() const { return gameObject(); }

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void LoadRes();
};

}  // namespace rf
