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

    // Counts the changes of this object's world placement (its own or an
    // ancestor's), so systems that mirror it (physics bodies) can tell: it
    // differs from an earlier reading whenever the placement changed since,
    // and is never the same number for two different placements.
    uint64_t changeCount() const;

private:
    friend class GameObject;
    // The placement changed: this object's cached world values are stale, and
    // so are its descendants' (each finds out when it is read, by its
    // parent's world values having been computed anew since its own). A move
    // costs one step however many descendants the object has, and one that
    // nobody reads before the next costs nothing more.
    void MarkDirty() const {
        dirty_ = true;
        ++edits_;
    }
    // Brings the cached world values up to date. No placement anywhere has
    // changed since the last time: they are.
    void Sync() const {
        if (syncedAt_ != edits_) SyncChain();
    }
    void SyncChain() const;  // the parent first, then this object if stale
    void Refresh() const;    // recomputes the world values from the parent's

    GameObject* owner_;
    glm::vec3 localPos_{0.0f};
    glm::quat localRot_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    // The world matrix, rotation and scale, and the inverse of the matrix.
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 inverse_{1.0f};
    mutable glm::quat worldRot_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    // This object's own placement changed since its world values were computed.
    mutable bool dirty_ = true, inverseStale_ = true;
    // Which computation of the world values they are (each one, of any
    // object, gets a new number), and the parent's when they were computed:
    // a parent whose number has moved on leaves this object stale.
    mutable uint64_t version_ = 0, parentVersion_ = 0;
    // The changes made to any placement so far, and how many there had been
    // when this object was last brought up to date.
    mutable uint64_t syncedAt_ = 0;
    static inline uint64_t edits_ = 1;
    static inline uint64_t versions_ = 0;
};

}  // namespace engine
