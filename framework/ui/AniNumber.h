#pragma once
// A number label that counts smoothly toward a new value and plays a sound
// when it arrives; a time-out snaps it to the value in any case.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/ui/UIIniter.h"

namespace engine {
class Text;
}

namespace rf {

class SoundSrc;

class AniNumber : public UIIniter {
public:
    int32_t valueCurr = 0;
    int32_t lastValueCurr = 0;
    float tagetValue = 0;
    engine::Ref<engine::Text> txtCount;
    float speed = 1;
    float timeout = 1;
    engine::Ref<SoundSrc> mSoundSrc;
    bool done = false;
    std::string format;

    // Replaces the screen start step: reads the number the label shows.
    void Start() override;
    void SetTargetValue(float v, bool imm);
    std::string GetNumberStr(int32_t v) const;
    engine::Routine OnTimeOut(float timeout);
    // Replaces the screen step: no deferred actions run here.
    void Update() override;
    void OnEvt(GameMsg* msg) override { (void)msg; }

    // A value in a numeric pattern: "D<n>" pads to n digits, "N0" groups
    // thousands, and a picture such as "#,##0" or "000 pts" (zeros pad,
    // a comma among the digits groups, other text is kept around the digits).
    static std::string FormatNumber(int32_t v, const std::string& pattern);

protected:
    std::vector<engine::TextGraphic*> PlainLabelFields() override;

private:
    void ShowNow();
};

}  // namespace rf
