#pragma once
// Position, rotation and scale of a scene object relative to its parent.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;
    int childCount() const;
    Transform* GetChild(int i) const;
    Transform* Find(const char* childName) const;  // a direct child by name
    void SetParent(Transform* p, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    const glm::vec3& localPosition() const { return localPos_; }
    void SetLocalPosition(const glm::vec3& p);
    const glm::quat& localRotation() const { return localRot_; }
    void SetLocalRotation(const glm::quat& q);
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;  // degrees
    void SetLocalEulerAngles(const glm::vec3& deg);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;  // degrees
    void SetEulerAngles(const glm::vec3& deg);
    glm::vec3 lossyScale() const;

    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    void Translate(const glm::vec3& d) { SetPosition(position() + d); }

    // Counts every change of this object's world placement (its own or an
    // ancestor's), so systems that mirror it (physics bodies) can tell. It is
    // the sum of the own changes along the parent chain, so that a change
    // costs one increment however many descendants the object has.
    uint32_t changeCount() const;

private:
    friend class GameObject;
    void MarkDirty();
    // After the object changed parents: the count goes on by one from `before`.
    void Reparented(uint32_t before);

    GameObject* owner_;
    glm::vec3 localPos_{0.0f};
    glm::quat localRot_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    // The world matrix and its inverse, each with the count it was made at.
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 inverse_{1.0f};
    mutable uint32_t worldAt_ = 0, inverseAt_ = 0;
    mutable bool hasWorld_ = false, hasInverse_ = false;
    uint32_t changes_ = 0;  // own changes
};

}  // namespace engine
