/*
 * Sets its object's active state from a callback, only when Try2Show is called; it does not poll.
 */
#include "framework/ui/RedDotCtrl.h"

#include "engine/core/GameObject.h"

namespace rf {

void RedDotCtrl::Try2Show() {
    if (!isShowEvt) return;
    gameObject()->SetActive(isShowEvt());
}

}  // namespace rf
