#pragma once
// Reading a message's data slots. A slot of another type than its code
// carries, or data where the code carries none, is a sender's mistake: it is
// logged with the message and the slot, and the reader gives no answer.
#include <any>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/core/EnumNames.h"
#include "framework/bus/GameMsg.h"

namespace rf {

// The slot as T, or null with a logged error naming the message and the slot.
template <class T>
const T* MsgSlot(const GameMsg& msg, const std::any& slot, const char* name) {
    if (const T* v = std::any_cast<T>(&slot)) return v;
    engine::Debug::LogError("message " + engine::EnumName(msg.name) + ": " + name + " holds " +
                            (slot.has_value() ? slot.type().name() : "nothing") + ", not " + typeid(T).name());
    return nullptr;
}

// A message whose data travels in named fields has nothing in dataObj_0; a
// value there means a sender put it in the wrong place (logged, true).
inline bool StrayData(const GameMsg& msg, const char* where) {
    if (!msg.dataObj_0.has_value()) return false;
    engine::Debug::LogError("message " + engine::EnumName(msg.name) + ": dataObj_0 holds " +
                            msg.dataObj_0.type().name() + ", its data travels in " + where);
    return true;
}

}  // namespace rf
