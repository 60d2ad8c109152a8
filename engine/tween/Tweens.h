#pragma once
// Tween makers for scene objects and fadeables. Each plays on the tween
// runner of the object's scene, has the object as its target (so
// KillTweens(object) stops it and it dies with the object) and starts from
// the value the object has when the tween starts.
#include <glm/vec3.hpp>

#include "engine/tween/IFadeable.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

class GameObject;
class Object;

// World position, whole or by axis.
Tween DoMove(GameObject* go, const glm::vec3& to, float duration);
Tween DoMoveX(GameObject* go, float to, float duration);
Tween DoMoveY(GameObject* go, float to, float duration);
Tween DoMoveZ(GameObject* go, float to, float duration);
// Position relative to the parent, whole or by axis.
Tween DoLocalMove(GameObject* go, const glm::vec3& to, float duration);
Tween DoLocalMoveX(GameObject* go, float to, float duration);
Tween DoLocalMoveY(GameObject* go, float to, float duration);
Tween DoLocalMoveZ(GameObject* go, float to, float duration);
// Local scale.
Tween DoScale(GameObject* go, const glm::vec3& to, float duration);
Tween DoScale(GameObject* go, float uniform, float duration);
// The z angle in degrees, the short way round (relative: by that much).
Tween DoRotateZ(GameObject* go, float degrees, float duration);
Tween DoLocalRotateZ(GameObject* go, float degrees, float duration);
// Hops to a position: `jumps` arcs rising `power` above the straight way.
Tween DoJump(GameObject* go, const glm::vec3& to, float power, int jumps, float duration);
Tween DoLocalJump(GameObject* go, const glm::vec3& to, float power, int jumps, float duration);
// The alpha of a fadeable. One that is not a scene object plays on the
// active scene's runner and must outlive the fade (or have it killed).
Tween DoFade(IFadeable* target, float to, float duration);

// A new sequence on the scene's runner.
Sequence NewSequence(Scene& scene);

// Stops the tweens whose target is `target` (see TweenRunner::Kill).
int KillTweens(Object* target, bool complete = false);

}  // namespace engine
