#pragma once
#include "engine/core/Component.h"

namespace rf {

// Hosts routines that must outlive the object that asked for them.
class ActionRunner : public engine::Component {
public:
    static inline ActionRunner* instance = nullptr;
    ActionRunner() { instance = this; }
    ~ActionRunner() override {
        if (instance == this) instance = nullptr;
    }
    engine::RoutineHandle RunAction(engine::Routine action) { return StartRoutine(std::move(action)); }
};

}  // namespace rf
