/*
 * Keeps the scene tree consistent as objects gain components, switch on or off and change parents.
 * An object's effective state, activeInHierarchy_, is cached and pushed down the tree by
 * UpdateActiveInHierarchy, which SetActive and SetParent both end in. Changes to the structure are
 * reported to the scene, which also makes the lifecycle calls.
 */
#include "engine/core/GameObject.h"

#include <stdexcept>

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    Scene* s = parent ? parent->scene() : Scene::Active();
    if (!s) throw std::logic_error("GameObject::Create without an active scene");
    return s->CreateObject(name, parent);
}

void GameObject::Attach(std::shared_ptr<Component> c, FramePasses passes) {
    // The owner is set before the component is registered or awoken, since its accessors go
    // through it.
    c->owner_ = this;
    c->hearsVisibility_ = passes.visibility;
    if (passes.visibility) ++visibilityHearers_;
    components_.push_back(c);
    scene_->NoteStructureChange();
    scene_->RegisterComponent(c.get(), passes);
    // On an object still being built, or inactive, the component is not awoken here.
    if (built_ && activeInHierarchy_ && !scene_->building()) scene_->AwakenIfReady(this);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    UpdateActiveInHierarchy(parentActive);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Descendants depend on this object through this value alone, so if it is unchanged the whole
    // subtree is too.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    scene_->NoteStructureChange();
    if (built_ && !IsDestroyPending()) {
        if (now) {
            scene_->AwakenIfReady(this);
        } else {
            // Indexed because OnDisable may add components, which can reallocate the vector.
            for (size_t i = 0; i < components_.size(); ++i) scene_->CallDisable(components_[i].get());
        }
    }
    // Index loop: a callback may add children.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(now);
}

void GameObject::SetParent(GameObject* p, bool worldPositionStays) {
    if (p == parent_) return;
    // Starting at p itself also rejects parenting an object to itself, before anything has
    // changed.
    for (GameObject* a = p; a; a = a->parent_)
        if (a == this) throw std::logic_error("an object cannot become its own descendant");
    // World values are read while the old parent chain is still in place; after Detach they could
    // no longer be worked out.
    glm::vec3 wp = transform_.position();
    glm::quat wr = transform_.rotation();
    glm::vec3 ws = transform_.lossyScale();
    auto self = scene_->Detach(this);
    parent_ = p;
    scene_->NoteStructureChange();
    if (p)
        p->children_.push_back(self);
    else
        scene_->roots_.push_back(self);
    if (worldPositionStays) {
        if (p) {
            transform_.localPos_ = glm::vec3(p->transform_.worldToLocalMatrix() * glm::vec4(wp, 1.0f));
            transform_.localRot_ = glm::inverse(p->transform_.rotation()) * wr;
            glm::vec3 ps = p->transform_.lossyScale();
            // World scale 6 under a parent scale of 2 gives local 3. On an axis where the parent's
            // scale is 0 the world value is kept, avoiding a division by zero.
            transform_.localScale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                               ps.z != 0 ? ws.z / ps.z : ws.z);
        } else {
            transform_.localPos_ = wp;
            transform_.localRot_ = wr;
            transform_.localScale_ = ws;
        }
    }
    // Under a new parent the cached world values are stale, even where the
    // world placement stayed.
    transform_.MarkDirty();
    // Comes last because it can run callbacks, which should find the links and transform settled.
    UpdateActiveInHierarchy(p ? p->activeInHierarchy_ : true);
}

GameObject* GameObject::FindDescendant(std::string_view n, bool includeInactive) const {
    for (auto& c : children_) {
        // Skipping an inactive child skips its whole subtree, as nothing below it can be active in
        // the hierarchy.
        if (!includeInactive && !c->activeInHierarchy_) continue;
        if (c->name_ == n) return c.get();
        if (auto* d = c->FindDescendant(n, includeInactive)) return d;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    if (!parent_) return name_;
    return parent_->Path() + "/" + name_;
}

}  // namespace engine
