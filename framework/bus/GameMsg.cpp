/*
 * Blanks a message record for reuse, letting go of the objects, values and callbacks it held.
 */
#include "framework/bus/GameMsg.h"

namespace rf {

// Leaves queueRefs_, takenFrame_ and pooled_ alone; MsgPool::Return resets queueRefs_ itself.
void GameMsg::Clear() {
    name = Evts::None;
    data.reset();
    dataObj.reset();
    dataObj_0.reset();
    dataObj_1.reset();
    dataObj_2.reset();
    dataObj_3.reset();
    dataObj_4.reset();
    dataObj_5.reset();
    dataObj_6.reset();
    feedback_from.reset();
    feedback_value.reset();
    feedback_pos.reset();
    dataStr.clear();
    intP1 = intP2 = intP3 = intP4 = 0;
    floatP1 = floatP2 = 0;
    action = nullptr;
    action1 = nullptr;
    actionObj = nullptr;
    actionStr = nullptr;
    dataObjs.clear();
    broadcast_ = false;
}

}  // namespace rf
