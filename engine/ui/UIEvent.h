#pragma once
// A list of listeners called in the order they were added (a button's
// onClick, a slider's onValueChanged). Listeners may add or remove listeners,
// themselves included, while they are being called: one added during a call
// is first called the next time, one removed is not called again.
#include <deque>
#include <functional>

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Gives a token for Remove.
    int Add(Listener fn) {
        int id = nextId_++;
        entries_.push_back({id, std::move(fn), false});
        return id;
    }
    // False when no listener has that token.
    bool Remove(int id) {
        for (auto& e : entries_) {
            if (e.id != id || e.removed) continue;
            e.removed = true;
            Compact();
            return true;
        }
        return false;
    }
    void RemoveAll() {
        for (auto& e : entries_) e.removed = true;
        Compact();
    }
    int count() const {
        int n = 0;
        for (auto& e : entries_) n += e.removed ? 0 : 1;
        return n;
    }

    // A listener's exception goes to the caller; the listeners after it are
    // not called then.
    void Invoke(Args... args) {
        struct Depth {
            UIEvent& ev;
            explicit Depth(UIEvent& e) : ev(e) { ++ev.depth_; }
            ~Depth() {
                --ev.depth_;
                ev.Compact();
            }
        } guard(*this);
        // A deque keeps its elements in place when listeners are added, so the
        // one running is never moved.
        size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            Entry& e = entries_[i];
            if (!e.removed && e.fn) e.fn(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener fn;
        bool removed;
    };
    void Compact() {
        if (depth_ > 0) return;
        for (auto it = entries_.begin(); it != entries_.end();)
            it = it->removed ? entries_.erase(it) : it + 1;
    }

    std::deque<Entry> entries_;
    int nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
