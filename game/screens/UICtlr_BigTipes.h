#pragma once
// Plays the banner for every Evts.BigTipes on the bus.
#include "framework/ui/UIIniter.h"

namespace rf {

class UIItem_BigTipes;

class UICtlr_BigTipes : public UIIniter {
public:
    UIItem_BigTipes* bigTipes = nullptr;

    void OnEvt(GameMsg* msg) override;
};

}  // namespace rf
