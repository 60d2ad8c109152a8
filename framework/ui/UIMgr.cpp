/*
 * Collects the scene's screens and runs Init on each one still alive, since an earlier Init may
 * destroy a later screen.
 */
#include "framework/ui/UIMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/ui/UIIniter.h"

namespace rf {

void UIMgr::Init() {
    uIIniters.clear();
    for (UIIniter* u : scene()->FindObjectsOfType<UIIniter>(true)) uIIniters.emplace_back(u);
    InitUI();
}

void UIMgr::InitUI() {
    for (auto& r : uIIniters)
        if (UIIniter* u = r.get()) u->Init();
}

}  // namespace rf
