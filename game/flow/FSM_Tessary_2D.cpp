/*
 * Logs each status change as one line: old status, the event behind it, new status.
 */
#include "game/flow/FSM_Tessary_2D.h"

namespace rf {

void FSM_Tessary_2D::OnStatusChange(FsmEnumStatus from, FsmEnumStatus to, const FsmMsg<FsmEvt>& evt) {
    engine::Debug::Log("OnStatusChange:" + engine::EnumName(from) + "-->" + engine::EnumName(evt.evt) + "-->" +
                       engine::EnumName(to));
}

}  // namespace rf
