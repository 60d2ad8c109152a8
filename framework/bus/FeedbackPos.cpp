/*
 * Supplies the shared slots behind FeedbackPos. Building one from a position takes a node from the
 * stock's free list, copies add references, and the last Release hands the node back. AnyPos and
 * PosFromAny box and unbox such positions for messages.
 */
#include "framework/bus/FeedbackPos.h"

#include <memory>

namespace rf {

struct FeedbackPos::Stock {
    static constexpr size_t kBlock = 256;
    Node* free = nullptr;
    size_t live = 0;
    // Blocks are kept for the life of the program, so slots never move.
    struct Block {
        std::unique_ptr<Node[]> nodes;
        std::unique_ptr<Block> next;
    };
    std::unique_ptr<Block> blocks;

    Node* Take() {
        if (!free) Grow();
        Node* n = free;
        free = n->next;
        n->next = nullptr;
        ++live;
        return n;
    }
    void Give(Node* n) {
        n->next = free;
        free = n;
        --live;
    }
    // Called only when the free list is empty. Each node is pushed in front of the previous one,
    // so nodes[255] is handed out first and nodes[0] ends the list.
    void Grow() {
        auto b = std::make_unique<Block>();
        b->nodes = std::make_unique<Node[]>(kBlock);
        for (size_t i = 0; i < kBlock; ++i) {
            b->nodes[i].next = free;
            free = &b->nodes[i];
        }
        b->next = std::move(blocks);
        blocks = std::move(b);
    }
};

FeedbackPos::Stock& FeedbackPos::TheStock() {
    // Never destroyed: messages still queued when the program ends release
    // their slots after static destructors may have run.
    static Stock* stock = new Stock();
    return *stock;
}

FeedbackPos::FeedbackPos(const glm::vec3& p) : node_(TheStock().Take()) {
    node_->pos = p;
    // Take leaves refs as it was, so the first owner is counted here.
    node_->refs = 1;
}

void FeedbackPos::Release() noexcept {
    if (!node_) return;
    if (--node_->refs == 0) TheStock().Give(node_);
    node_ = nullptr;
}

size_t FeedbackPos::LiveCount() {
    return TheStock().live;
}

std::any AnyPos(const glm::vec3& p) {
    return FeedbackPos(p);
}

bool PosFromAny(const std::any& v, glm::vec3& out) {
    if (auto* f = std::any_cast<FeedbackPos>(&v)) {
        out = f->value();
        return true;
    }
    if (auto* p3 = std::any_cast<glm::vec3>(&v)) {
        out = *p3;
        return true;
    }
    // A glm::vec2 of (3, 4) comes out as (3, 4, 0). When no type matches, out keeps its value.
    if (auto* p2 = std::any_cast<glm::vec2>(&v)) {
        out = glm::vec3(*p2, 0.0f);
        return true;
    }
    return false;
}

}  // namespace rf
