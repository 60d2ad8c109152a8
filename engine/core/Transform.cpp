#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }
int Transform::childCount() const { return static_cast<int>(owner_->children_.size()); }
Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return &owner_->children_[static_cast<size_t>(i)]->transform_;
}
Transform* Transform::Find(const char* childName) const {
    for (auto& c : owner_->children_)
        if (c->name() == childName) return &c->transform_;
    return nullptr;
}
void Transform::SetParent(Transform* p, bool worldPositionStays) {
    owner_->SetParent(p ? p->owner_ : nullptr, worldPositionStays);
}

int Transform::GetSiblingIndex() const {
    auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner_) return static_cast<int>(i);
    return 0;
}
void Transform::SetSiblingIndex(int i) {
    auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
    int cur = GetSiblingIndex();
    auto keep = list[static_cast<size_t>(cur)];
    list.erase(list.begin() + cur);
    if (i < 0) i = 0;
    if (i > static_cast<int>(list.size())) i = static_cast<int>(list.size());
    list.insert(list.begin() + i, keep);
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

uint32_t Transform::changeCount() const {
    uint32_t n = changes_;
    for (const GameObject* g = owner_->parent_; g; g = g->parent_) n += g->transform_.changes_;
    return n;
}

void Transform::MarkDirty() { ++changes_; }

void Transform::Reparented(uint32_t before) { changes_ += before + 1u - changeCount(); }

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPos_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    localRot_ = q;
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRot_)); }
void Transform::SetLocalEulerAngles(const glm::vec3& deg) { SetLocalRotation(glm::quat(glm::radians(deg))); }

const glm::mat4& Transform::localToWorldMatrix() const {
    uint32_t at = changeCount();
    if (!hasWorld_ || worldAt_ != at) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPos_) * glm::toMat4(localRot_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        Transform* p = parent();
        world_ = p ? p->localToWorldMatrix() * local : local;
        worldAt_ = at;
        hasWorld_ = true;
    }
    return world_;
}
glm::mat4 Transform::worldToLocalMatrix() const {
    const glm::mat4& w = localToWorldMatrix();
    if (!hasInverse_ || inverseAt_ != worldAt_) {
        inverse_ = glm::inverse(w);
        inverseAt_ = worldAt_;
        hasInverse_ = true;
    }
    return inverse_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }
void Transform::SetPosition(const glm::vec3& world) {
    Transform* p = parent();
    if (!p) {
        SetLocalPosition(world);
        return;
    }
    SetLocalPosition(glm::vec3(p->worldToLocalMatrix() * glm::vec4(world, 1.0f)));
}
glm::quat Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRot_ : localRot_;
}
void Transform::SetRotation(const glm::quat& world) {
    Transform* p = parent();
    SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}
glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void Transform::SetEulerAngles(const glm::vec3& deg) { SetRotation(glm::quat(glm::radians(deg))); }
glm::vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

}  // namespace engine
