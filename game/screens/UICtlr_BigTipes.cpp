/*
 * Passes the text of a banner message to the banner item and ignores other messages.
 */
#include "game/screens/UICtlr_BigTipes.h"

#include "framework/bus/EvtsPayload.h"
#include "game/screens/UIItem_BigTipes.h"

namespace rf {

void UICtlr_BigTipes::OnEvt(GameMsg* msg) {
    if (!bigTipes) return;
    if (auto text = ReadBigTipes(*msg)) bigTipes->PlayAinm(*text);
}

}  // namespace rf
