#pragma once
#include <string>

namespace rf {

// A periodic job run while its state is current.
class FsmStatusTimer {
public:
    std::string id;
    std::string name;
    float interval = 1.0f;
    float LastRunTime = 0;  // the `now` of the last run; 0 = never run
    bool cdAtStart = false; // wait one interval before the first run

    virtual ~FsmStatusTimer() = default;
    virtual void Run() = 0;
    // Told the seconds until the next run.
    virtual void OnUpdate(float toNextTimeLen) { (void)toNextTimeLen; }

    // One frame of the timer, as its state's OnIng runs it.
    void Tick(float now);
};

}  // namespace rf
