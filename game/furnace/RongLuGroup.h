#pragma once
// Holds every furnace, one per hero, and finds a hero's furnace by the hero's id.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/furnace/RongLuStatus.h"

namespace rf {

class RongLuCtrl;

class RongLuGroup : public engine::Component {
public:
    std::vector<engine::Ref<RongLuCtrl>> rongLuCtrls;  // sorted by object name

    // Finds the furnaces (inactive ones too), sorts them by name and
    // initialises each. The furnaces must be active here (their launchers are
    // looked up among active objects); each is hidden afterwards until it is
    // first loaded, so only the current hero's furnace is ever on view.
    void Init();
    // Throws "RongLuCtrl not found:RongLu_<heroId>" when the hero has no furnace.
    RongLuCtrl* GetRongLu(const std::string& heroId) const;
    void SetStatus(const std::string& heroId, RongLuStatus s) const;
    void SaveObjsData(const std::string& heroId) const;
};

}  // namespace rf
