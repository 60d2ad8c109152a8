#pragma once
// A tween of one value (a number or a vector) read and written through a
// getter and a setter: positions, scales, alphas, anything with a value.
#include <functional>
#include <utility>

#include "engine/tween/TweenNode.h"

namespace engine {

template <class V>
class ValueTweener : public TweenNode {
public:
    using Getter = std::function<V()>;
    using Setter = std::function<void(const V&)>;

    ValueTweener(TweenRunner* runner, Getter get, Setter set, const V& to, float duration)
        : TweenNode(runner),
          get_(std::move(get)),
          set_(std::move(set)),
          given_(to),
          duration_(duration > 0.0f ? duration : 0.0f) {}

    double LoopDuration() const override { return duration_; }
    bool SetRelative(bool on) override {
        relative_ = on;
        return true;
    }
    bool SetFrom() override {
        from_ = true;
        return true;
    }

protected:
    // The start values are read once, when the tween first starts; loops and
    // restarts of a sequence replay the same way.
    void OnEnter() override {
        if (captured_) return;
        captured_ = true;
        V now = get_ ? get_() : V{};
        V given = relative_ ? now + given_ : given_;
        start_ = from_ ? given : now;
        end_ = from_ ? now : given;
    }
    void Draw(double, double pos, bool) override { Apply(Progress(pos)); }
    virtual void Apply(float t) {
        if (set_) set_(Lerp(t));
    }
    // The ends are returned as they are, so a finished tween sits exactly on its value.
    V Lerp(float t) const {
        if (t == 0.0f) return start_;
        if (t == 1.0f) return end_;
        return start_ + (end_ - start_) * t;
    }

    Getter get_;
    Setter set_;
    V given_;
    V start_{};
    V end_{};
    float duration_;
    bool relative_ = false;
    bool from_ = false;
    bool captured_ = false;
};

}  // namespace engine
