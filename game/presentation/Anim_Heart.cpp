/*
 * Builds one looping sequence at Start from four scale tweens and a rest: with the default values
 * a cycle lasts 4 x 0.2 + 0.5 = 1.3 seconds.
 */
#include "game/presentation/Anim_Heart.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace rf {

void Anim_Heart::Start() {
    engine::GameObject* go = gameObject();
    beat_ = engine::NewSequence(*scene());
    beat_.Append(engine::DoScale(go, maxScale, animationDuration))
        .Append(engine::DoScale(go, minScale, animationDuration))
        .Append(engine::DoScale(go, maxScale, animationDuration))
        .Append(engine::DoScale(go, minScale, animationDuration))
        .AppendInterval(intervalDuration)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(go);
}

}  // namespace rf
