#pragma once
// Initialises every screen of the scene once, after the save and the content
// services have loaded.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace rf {

class UIIniter;

class UIMgr : public engine::Component {
public:
    std::vector<engine::Ref<UIIniter>> uIIniters;

    virtual void Init();
    void InitUI();
};

}  // namespace rf
