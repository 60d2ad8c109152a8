/*
 * Lends out blank GameMsg records and takes them back: owned_ keeps every record alive, while pool
 * lists those free to hand out.
 */
#include "framework/bus/MsgPool.h"

#include "framework/bus/GameMsg.h"

namespace rf {

MsgPool::MsgPool(int size) {
    owned_.reserve(static_cast<size_t>(size));
    pool.reserve(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) {
        owned_.push_back(std::make_unique<GameMsg>());
        owned_.back()->pooled_ = true;
        pool.push_back(owned_.back().get());
    }
}

MsgPool::~MsgPool() = default;

GameMsg* MsgPool::GetMsg(Evts code) {
    if (pool.empty()) {
        owned_.push_back(std::make_unique<GameMsg>());
        owned_.back()->pooled_ = true;
        pool.push_back(owned_.back().get());
    }
    GameMsg* m = pool.back();
    // Last in, first out: the record returned most recently goes out next.
    pool.pop_back();
    m->name = code;
    return m;
}

void MsgPool::Return(GameMsg* m) {
    // Cleared on return, so GetMsg need only set the code.
    m->Clear();
    m->queueRefs_ = 0;
    pool.push_back(m);
}

}  // namespace rf
