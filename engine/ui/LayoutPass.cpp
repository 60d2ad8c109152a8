/*
 * Lays out a tree of objects in one call. Once the active rectangles are re-anchored, each axis
 * gets two walks: sizes are collected from the children up, then controllers act from the parent
 * down. The horizontal axis is finished before the vertical one starts, so a height can depend on
 * a width already set.
 */
#include "engine/ui/LayoutPass.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ILayout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

void Sync(GameObject* go) {
    if (!go->activeInHierarchy()) return;
    if (auto* rt = go->GetComponent<RectTransform>()) rt->Reanchor();
    const auto& kids = go->children();
    for (size_t i = 0; i < kids.size(); ++i) Sync(kids[i].get());
}

bool Usable(const Component* c) {
    return c->enabled() && !c->IsDestroyPending();
}

void CalcInput(GameObject* go, int axis) {
    if (!go->activeInHierarchy()) return;
    const auto& kids = go->children();
    // Children go first so that a group adds up sizes its children have already calculated.
    for (size_t i = 0; i < kids.size(); ++i) CalcInput(kids[i].get(), axis);
    const auto& comps = go->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        auto* e = dynamic_cast<ILayoutElement*>(comps[i].get());
        if (!e || !Usable(comps[i].get())) continue;
        // A std::exception from one component is logged and the remaining ones still run.
        try {
            if (axis == 0)
                e->CalculateLayoutInputHorizontal();
            else
                e->CalculateLayoutInputVertical();
        } catch (const std::exception& ex) {
            Debug::LogException(ex);
        }
    }
}

void RunControllers(GameObject* go, int axis, bool self) {
    const auto& comps = go->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        auto* c = dynamic_cast<ILayoutController*>(comps[i].get());
        if (!c || !Usable(comps[i].get())) continue;
        if ((dynamic_cast<ILayoutSelfController*>(c) != nullptr) != self) continue;
        try {
            if (axis == 0)
                c->SetLayoutHorizontal();
            else
                c->SetLayoutVertical();
        } catch (const std::exception& ex) {
            Debug::LogException(ex);
        }
    }
}

void SetLayout(GameObject* go, int axis) {
    if (!go->activeInHierarchy()) return;
    RunControllers(go, axis, true);
    RunControllers(go, axis, false);
    const auto& kids = go->children();
    // The controllers above have already sized these children, so a nested group divides up its
    // new size and not the previous one.
    for (size_t i = 0; i < kids.size(); ++i) SetLayout(kids[i].get(), axis);
}

}  // namespace

void LayoutPass::Run(GameObject* root) {
    if (!root) return;
    // Counts runs in progress, nested ones included; the destructor lowers the count even when an
    // exception leaves Run.
    struct Depth {
        Depth() { ++depth_; }
        ~Depth() { --depth_; }
    } guard;
    Sync(root);
    for (int axis = 0; axis < 2; ++axis) {
        CalcInput(root, axis);
        SetLayout(root, axis);
    }
}

}  // namespace engine
