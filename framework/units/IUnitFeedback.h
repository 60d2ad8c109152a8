#pragma once

namespace rf {

class IUnit;

// A feedback table on a unit (or below it). The unit binds every one it finds,
// inactive ones included, when it is built, so the table knows which unit's
// messages are its own.
class IUnitFeedback {
public:
    virtual void Init(IUnit* src) = 0;

protected:
    ~IUnitFeedback() = default;
};

}  // namespace rf
