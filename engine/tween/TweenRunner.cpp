/*
 * Keeps a scene's top-level tweens in two lists and advances them once a frame. The factory calls
 * build a node around a getter and setter and pass it to Add, which puts it on active_, or on
 * added_ while a Busy exists. AfterUpdate walks active_ and steps the nodes that are due. Killing
 * a node or taking it into a sequence only flags it, and the frame pass drops it after its walk.
 * Handles are weak, so these lists are what keep a top-level node alive.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/tween/JumpTweener.h"
#include "engine/tween/SequenceNode.h"
#include "engine/tween/TweenNode.h"
#include "engine/tween/ValueTweener.h"

namespace engine {

// While the list is walked (the frame pass, a kill by target) the callbacks
// may kill and start tweens: kills only mark, new tweens wait in added_.
class TweenRunner::Busy {
public:
    explicit Busy(TweenRunner& r) : r_(r) { ++r_.busy_; }
    ~Busy() {
        // Busy scopes nest, for instance when a callback in the frame pass calls Kill. The count
        // then goes 2 to 1 and nothing is merged, so active_ cannot grow under the outer walk.
        if (--r_.busy_ == 0) r_.MergeAdded();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    TweenRunner& r_;
};

TweenRunner::TweenRunner() {
    active_.reserve(128);
    added_.reserve(32);
}

TweenRunner::~TweenRunner() = default;

void TweenRunner::MergeAdded() {
    // A tween put into a sequence while it waited here has a parent by now and must not be played
    // from the top as well.
    for (auto& n : added_)
        if (!n->parent_) active_.push_back(std::move(n));
    added_.clear();
}

Tween TweenRunner::Add(std::shared_ptr<TweenNode> node) {
    // The handle is made first because node is moved from below.
    Tween handle{std::weak_ptr<TweenNode>(node)};
    if (busy_ > 0)
        added_.push_back(std::move(node));
    else
        active_.push_back(std::move(node));
    return handle;
}

void TweenRunner::AfterUpdate(Scene&) {
    const double dt = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    Busy busy(*this);
    // Counted up before walking_ is set, so FramePass gives this pass's number to a Restart made
    // in a callback. A tween restarted in pass 7 has heldPass_ 7, is skipped for the rest of that
    // walk and steps again in pass 8.
    ++pass_;
    walking_ = true;
    // The list does not grow during the walk (new tweens wait in added_), so
    // the raw pointers stay good through every callback.
    for (size_t i = 0; i < active_.size(); ++i) {
        TweenNode* n = active_[i].get();
        if (n->killed_ || n->parent_ || n->paused_ || n->heldPass_ == pass_) continue;
        // Finished tweens that are kept also get this far, so they die with their object too; for
        // them Step returns at once.
        if (!n->TargetsAlive()) {
            n->Finish();  // its object is gone: no callbacks, no more values
            continue;
        }
        n->Step(n->unscaledTime ? unscaled : dt);
    }
    walking_ = false;
    // Erasing waits until the walk is over, since doing it earlier would shift the indexes and
    // could destroy a node inside its own Step.
    if (dirty_) {
        dirty_ = false;
        std::erase_if(active_, [](const std::shared_ptr<TweenNode>& n) { return n->killed_ || n->parent_; });
    }
}

int TweenRunner::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int count = 0;
    Busy busy(*this);
    auto visit = [&](std::vector<std::shared_ptr<TweenNode>>& list) {
        // By index, re-reading the size: completions may add tweens to added_.
        for (size_t i = 0; i < list.size(); ++i) {
            std::shared_ptr<TweenNode> n = list[i];  // kept alive through its callbacks
            if (n->killed_ || n->parent_ || n->target() != target) continue;
            // A kept, finished tween still has completing_ set, so done_ tells it apart: it is
            // counted and killed, and Complete does nothing on it.
            if (n->completing_ && !n->done_) continue;  // already on its way to the end
            ++count;
            if (complete) n->Complete();
            n->Kill();
        }
    };
    visit(active_);
    // Visited second, so tweens that the completions above started for the same target are ended
    // too.
    visit(added_);
    return count;
}

void TweenRunner::KillAll(bool complete) {
    Busy busy(*this);
    auto visit = [&](std::vector<std::shared_ptr<TweenNode>>& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            // A copy of the pointer, as a completion may grow added_ while it is being walked and
            // move its storage.
            std::shared_ptr<TweenNode> n = list[i];
            if (n->killed_ || n->parent_) continue;
            if (complete) n->Complete();
            n->Kill();
        }
    };
    visit(active_);
    visit(added_);
}

bool TweenRunner::IsTweening(const Object* target) const {
    if (!target) return false;
    auto match = [&](const std::shared_ptr<TweenNode>& n) {
        return !n->killed_ && !n->parent_ && !n->done_ && n->target() == target;
    };
    return std::any_of(active_.begin(), active_.end(), match) ||
           std::any_of(added_.begin(), added_.end(), match);
}

int TweenRunner::ActiveCount() const {
    // Killed nodes can stay listed until the next frame pass, so they are filtered out here.
    auto live = [](const std::shared_ptr<TweenNode>& n) { return !n->killed_ && !n->parent_; };
    return static_cast<int>(std::count_if(active_.begin(), active_.end(), live) +
                            std::count_if(added_.begin(), added_.end(), live));
}

Tween TweenRunner::Float(std::function<float()> get, std::function<void(const float&)> set, float to,
                         float duration) {
    return Add(std::make_shared<ValueTweener<float>>(this, std::move(get), std::move(set), to, duration));
}

Tween TweenRunner::Vector2(std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set,
                           const glm::vec2& to, float duration) {
    return Add(std::make_shared<ValueTweener<glm::vec2>>(this, std::move(get), std::move(set), to, duration));
}

Tween TweenRunner::Vector3(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                           const glm::vec3& to, float duration) {
    return Add(std::make_shared<ValueTweener<glm::vec3>>(this, std::move(get), std::move(set), to, duration));
}

Tween TweenRunner::Vector4(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                           const glm::vec4& to, float duration) {
    return Add(std::make_shared<ValueTweener<glm::vec4>>(this, std::move(get), std::move(set), to, duration));
}

Tween TweenRunner::Jump(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                        const glm::vec3& to, float power, int jumps, float duration) {
    return Add(
        std::make_shared<JumpTweener>(this, std::move(get), std::move(set), to, power, jumps, duration));
}

Tween TweenRunner::Jump2D(std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set,
                          const glm::vec2& to, float power, int jumps, float duration) {
    // The wrappers are never empty themselves, so the check for an empty getter or setter has to
    // be made inside them.
    auto get3 = [get = std::move(get)]() { return get ? glm::vec3(get(), 0.0f) : glm::vec3(0.0f); };
    auto set3 = [set = std::move(set)](const glm::vec3& v) {
        if (set) set(glm::vec2(v));
    };
    return Jump(std::move(get3), std::move(set3), glm::vec3(to, 0.0f), power, jumps, duration);
}

Sequence TweenRunner::NewSequence() {
    auto node = std::make_shared<SequenceNode>(this);
    // Taken before the move; Add returns a plain Tween handle, so the Sequence handle is built
    // from this one.
    std::weak_ptr<TweenNode> weak = node;
    Add(std::move(node));
    return Sequence{std::move(weak)};
}

}  // namespace engine
