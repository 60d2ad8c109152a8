#pragma once
// Shows the current language's version of a picture: the resource at
// path filled with the language's name and the picture's name
// ("UI/English/btn_start" with the default path).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "framework/bus/IEvtHandle.h"

namespace rf {

class LocalizationImage : public engine::Component, public IEvtHandle {
public:
    engine::Ref<engine::Image> image;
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
