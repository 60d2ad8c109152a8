/*
 * Queues message pointers in order, wrapping around a buffer that doubles when full; it does not
 * own the messages.
 */
#pragma once
// A FIFO of messages on a ring buffer: no allocation once its capacity suffices.
#include <cstddef>
#include <vector>

namespace rf {

class GameMsg;

class MsgQueue {
public:
    // At least one slot, because the indexes are taken modulo the size and doubling zero would
    // stay zero.
    explicit MsgQueue(size_t capacity = 200) : buf_(capacity ? capacity : 1) {}
    bool empty() const { return count_ == 0; }
    size_t size() const { return count_; }
    void push(GameMsg* m) {
        if (count_ == buf_.size()) Grow();
        buf_[(head_ + count_) % buf_.size()] = m;
        ++count_;
    }
    // Call only when not empty; count_ would wrap below zero.
    GameMsg* pop() {
        GameMsg* m = buf_[head_];
        head_ = (head_ + 1) % buf_.size();
        --count_;
        return m;
    }
    GameMsg* at(size_t i) const { return buf_[(head_ + i) % buf_.size()]; }

private:
    void Grow() {
        std::vector<GameMsg*> n(buf_.size() * 2);
        // Unrolls the ring oldest first, so head_ can restart at 0.
        for (size_t i = 0; i < count_; ++i) n[i] = at(i);
        buf_.swap(n);
        head_ = 0;
    }
    std::vector<GameMsg*> buf_;
    size_t head_ = 0, count_ = 0;
};

}  // namespace rf
