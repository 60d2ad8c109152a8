#pragma once

namespace rf {

// A unit companion the unit updates each frame and each game-clock second.
class IOnUpdateable {
public:
    virtual void OnUpdate() = 0;
    virtual void OnUpdatePerSecond() = 0;

protected:
    ~IOnUpdateable() = default;
};

}  // namespace rf
