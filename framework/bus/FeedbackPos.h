#pragma once
// A world position boxed for GameMsg::feedback_pos without a heap block per
// message. std::any keeps only values of pointer size (with a nothrow move)
// in place; a glm::vec3 or vec2 would cost an allocation in every message.
// FeedbackPos is one pointer to a shared, reference-counted slot taken from
// a free list that grows in blocks and never shrinks, so a busy furnace
// stops allocating once the list is large enough. Single-threaded, like the bus.
#include <any>
#include <cstddef>
#include <glm/glm.hpp>
#include <utility>

namespace rf {

class FeedbackPos {
public:
    FeedbackPos() noexcept = default;
    explicit FeedbackPos(const glm::vec3& p);
    FeedbackPos(const FeedbackPos& o) noexcept : node_(o.node_) {
        if (node_) ++node_->refs;
    }
    FeedbackPos(FeedbackPos&& o) noexcept : node_(std::exchange(o.node_, nullptr)) {}
    FeedbackPos& operator=(FeedbackPos o) noexcept {
        std::swap(node_, o.node_);
        return *this;
    }
    ~FeedbackPos() { Release(); }

    bool empty() const { return node_ == nullptr; }
    glm::vec3 value() const { return node_ ? node_->pos : glm::vec3(0.0f); }

    // Slots handed out and not yet given back (diagnostics and tests).
    static size_t LiveCount();

private:
    struct Node {
        glm::vec3 pos{0.0f};
        int refs = 0;
        Node* next = nullptr;
    };
    struct Stock;
    static Stock& TheStock();
    void Release() noexcept;

    Node* node_ = nullptr;
};

static_assert(sizeof(FeedbackPos) <= sizeof(void*), "FeedbackPos must fit std::any's in-place buffer");

// The position boxed for a message field.
std::any AnyPos(const glm::vec3& p);
// Reads a FeedbackPos, a glm::vec3 or a glm::vec2 (z 0); false for anything else.
bool PosFromAny(const std::any& v, glm::vec3& out);

}  // namespace rf
