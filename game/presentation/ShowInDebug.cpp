/*
 * Decides once, at Start: outside the editor the object deactivates itself.
 */
#include "game/presentation/ShowInDebug.h"

#include "engine/core/GameObject.h"
#include "framework/util/Utils.h"

namespace rf {

void ShowInDebug::Start() {
    gameObject()->SetActive(Utils::isEditor());
}

}  // namespace rf
