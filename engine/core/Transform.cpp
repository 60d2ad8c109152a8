#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    owner_->scene_->NoteStructureChange();
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

uint64_t Transform::changeCount() const {
    // The world values are computed anew after every change of the
    // placement, its own or an ancestor's, and only then.
    Sync();
    return version_;
}

void Transform::SyncChain() const {
    const GameObject* pg = owner_->parent_;
    if (pg) {
        const Transform& p = pg->transform_;
        p.Sync();
        if (p.version_ != parentVersion_) dirty_ = true;
    }
    if (dirty_) Refresh();
    syncedAt_ = edits_;
}

namespace {

// a * b as glm's product sums it (each column: a's first column times b's
// first value, plus the second times the second, and so on, in that order),
// four rows at a time where the machine can: every lane makes the same
// operations in the same order, so the same bits.
void Multiply(const glm::mat4& a, const glm::mat4& b, glm::mat4& out) {
#if defined(__SSE2__)
    const __m128 a0 = _mm_loadu_ps(&a[0][0]), a1 = _mm_loadu_ps(&a[1][0]);
    const __m128 a2 = _mm_loadu_ps(&a[2][0]), a3 = _mm_loadu_ps(&a[3][0]);
    for (int i = 0; i < 4; ++i) {
        const __m128 s = _mm_add_ps(_mm_mul_ps(a0, _mm_set1_ps(b[i][0])), _mm_mul_ps(a1, _mm_set1_ps(b[i][1])));
        const __m128 t = _mm_add_ps(s, _mm_mul_ps(a2, _mm_set1_ps(b[i][2])));
        _mm_storeu_ps(&out[i][0], _mm_add_ps(t, _mm_mul_ps(a3, _mm_set1_ps(b[i][3]))));
    }
#else
    out = a * b;
#endif
}

// The rotation turns nothing: its matrix is the identity, to the bit. (A
// negative zero in it would put one in the matrix, so the bits decide.)
bool IsIdentity(const glm::quat& q) {
    static const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);
    return std::memcmp(&q, &kIdentity, sizeof q) == 0;
}

// Translation * rotation * scale, composed directly: the rotation's columns
// scaled, the position as the last column.
glm::mat4 LocalMatrix(const glm::vec3& pos, const glm::quat& rot, const glm::vec3& s, bool unturned) {
    const glm::mat3 r = unturned ? glm::mat3(1.0f) : glm::toMat3(rot);
    return glm::mat4(glm::vec4(r[0] * s.x, 0.0f), glm::vec4(r[1] * s.y, 0.0f), glm::vec4(r[2] * s.z, 0.0f),
                     glm::vec4(pos, 1.0f));
}

// a times an unturned placement (scaled by s, at pos), the very bits Multiply
// gives, with less work: the placement's first three columns hold one value
// each, so each of those columns of the product is a's column times it, the
// other terms being zeros. Adding zeros changes nothing unless that column
// holds a negative zero or something in a is not finite (or the scale made
// something not finite): then false, and the full product is taken.
bool MultiplyUnturned(const glm::mat4& a, const glm::vec3& s, const glm::vec3& pos, glm::mat4& out) {
#if defined(__SSE2__)
    const __m128 a0 = _mm_loadu_ps(&a[0][0]), a1 = _mm_loadu_ps(&a[1][0]);
    const __m128 a2 = _mm_loadu_ps(&a[2][0]), a3 = _mm_loadu_ps(&a[3][0]);
    const __m128 c0 = _mm_mul_ps(a0, _mm_set1_ps(s.x)), c1 = _mm_mul_ps(a1, _mm_set1_ps(s.y));
    const __m128 c2 = _mm_mul_ps(a2, _mm_set1_ps(s.z));
    const __m128i expo = _mm_set1_epi32(0x7F800000), negZero = _mm_set1_epi32(INT32_MIN);
    auto notFinite = [&](__m128 v) { return _mm_cmpeq_epi32(_mm_and_si128(_mm_castps_si128(v), expo), expo); };
    auto isNegZero = [&](__m128 v) { return _mm_cmpeq_epi32(_mm_castps_si128(v), negZero); };
    __m128i bad = _mm_or_si128(_mm_or_si128(notFinite(a0), notFinite(a1)), _mm_or_si128(notFinite(a2), notFinite(a3)));
    bad = _mm_or_si128(bad, _mm_or_si128(_mm_or_si128(notFinite(c0), notFinite(c1)), notFinite(c2)));
    bad = _mm_or_si128(bad, _mm_or_si128(_mm_or_si128(isNegZero(c0), isNegZero(c1)), isNegZero(c2)));
    if (_mm_movemask_epi8(bad) != 0) return false;
    // The position column as Multiply sums it; a's last column times one is itself.
    const __m128 t = _mm_add_ps(_mm_add_ps(_mm_mul_ps(a0, _mm_set1_ps(pos.x)), _mm_mul_ps(a1, _mm_set1_ps(pos.y))),
                                _mm_mul_ps(a2, _mm_set1_ps(pos.z)));
    _mm_storeu_ps(&out[0][0], c0);
    _mm_storeu_ps(&out[1][0], c1);
    _mm_storeu_ps(&out[2][0], c2);
    _mm_storeu_ps(&out[3][0], _mm_add_ps(t, a3));
    return true;
#else
    (void)a, (void)s, (void)pos, (void)out;
    return false;
#endif
}

// q times the identity rotation is q itself, to the bit, when none of q's
// values is a negative zero or not finite (the product adds zeros to each).
bool TimesIdentityIsItself(const glm::quat& q) {
    static_assert(sizeof q == 4 * sizeof(float));
#if defined(__SSE2__)
    const __m128i b = _mm_castps_si128(_mm_loadu_ps(&q[0]));
    const __m128i expo = _mm_set1_epi32(0x7F800000);
    const __m128i bad = _mm_or_si128(_mm_cmpeq_epi32(b, _mm_set1_epi32(INT32_MIN)),
                                     _mm_cmpeq_epi32(_mm_and_si128(b, expo), expo));
    return _mm_movemask_epi8(bad) == 0;
#else
    for (float v : {q.w, q.x, q.y, q.z}) {
        uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        if (b == 0x80000000u || (b & 0x7F800000u) == 0x7F800000u) return false;
    }
    return true;
#endif
}

}  // namespace

void Transform::Refresh() const {
    const bool unturned = IsIdentity(localRot_);
    if (const GameObject* pg = owner_->parent_) {
        const Transform& p = pg->transform_;  // brought up to date by the caller
        if (!unturned || !MultiplyUnturned(p.world_, localScale_, localPos_, world_))
            Multiply(p.world_, LocalMatrix(localPos_, localRot_, localScale_, unturned), world_);
        worldRot_ = unturned && TimesIdentityIsItself(p.worldRot_) ? p.worldRot_ : p.worldRot_ * localRot_;
        worldScale_ = p.worldScale_ * localScale_;
        parentVersion_ = p.version_;
    } else {
        world_ = LocalMatrix(localPos_, localRot_, localScale_, unturned);
        worldRot_ = localRot_;
        worldScale_ = localScale_;
        parentVersion_ = 0;
    }
    version_ = ++versions_;
    dirty_ = false;
    inverseStale_ = true;
}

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
    Sync();
    return world_;
}
glm::mat4 Transform::worldToLocalMatrix() const {
    Sync();
    if (inverseStale_) {
        inverse_ = glm::inverse(world_);
        inverseStale_ = false;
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
    Sync();
    return worldRot_;
}
void Transform::SetRotation(const glm::quat& world) {
    Transform* p = parent();
    SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}
glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void Transform::SetEulerAngles(const glm::vec3& deg) { SetRotation(glm::quat(glm::radians(deg))); }
glm::vec3 Transform::lossyScale() const {
    Sync();
    return worldScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

}  // namespace engine
