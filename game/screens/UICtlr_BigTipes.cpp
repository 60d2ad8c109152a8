#include "game/screens/UICtlr_BigTipes.h"

#include "framework/bus/GameMsg.h"
#include "game/screens/UIItem_BigTipes.h"

namespace rf {

void UICtlr_BigTipes::OnEvt(GameMsg* msg) {
    if (msg->name == Evts::BigTipes && bigTipes) bigTipes->PlayAinm(msg->dataStr);
}

}  // namespace rf
