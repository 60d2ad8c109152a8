#pragma once

namespace rf {

class IUnit;

// A unit companion that is told which unit it belongs to.
class IUnitComponent {
public:
    virtual void SetUnit(IUnit* unit) = 0;

protected:
    ~IUnitComponent() = default;
};

}  // namespace rf
