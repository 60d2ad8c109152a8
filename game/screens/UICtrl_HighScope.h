#pragma once
// A screen piece that only groups what it holds; it has no behaviour of its own.
#include "framework/ui/UIIniter.h"

namespace rf {

class UICtrl_HighScope : public UIIniter {
public:
    void OnEvt(GameMsg*) override {}
};

}  // namespace rf
