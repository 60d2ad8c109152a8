#pragma once
// A handle on a tween or a sequence. It is weak: keeping one after the tween
// is over (finished, killed, its object destroyed) is safe, and every call on
// it then does nothing. Settings are best made right after creation, before
// the tween's first frame.
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class Object;
class TweenNode;

class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease e);  // tweens ease OutQuad and sequences Linear unless told otherwise
    // count: how many times it plays (-1: endless, until killed).
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    Tween& SetUnscaledTime(bool on = true);  // runs on while the time scale is 0
    // The given value is an offset from the value the tween starts from
    // (for a From tween: the start is that offset from the current value).
    Tween& SetRelative(bool on = true);
    // Plays from the given value to the value found at the start.
    Tween& From();
    // Kill-by-object finds the tween under this object; once the object is
    // destroyed the tween dies without calling anything.
    Tween& SetTarget(Object* target);
    Tween& OnComplete(std::function<void()> fn);  // once, at the end (not when killed)
    Tween& OnUpdate(std::function<void()> fn);    // every frame it plays, after its values are set
    // Off: the tween is kept when it ends (finished, not playing) so that
    // Restart can play it again; it then lives until killed or its object
    // is destroyed. A tween inside a sequence follows its sequence.
    Tween& SetAutoKill(bool on);

    // A tween inside a sequence is steered through its sequence: these do
    // nothing on it.
    void Kill(bool complete = false);  // complete: to the end values first, and OnComplete
    void Complete();
    void Pause();
    void Play();
    // Back to the start values and plays again from the start (delay
    // included), finished or not, with the settings, callbacks and start
    // values of its first playing: nothing is made anew. Restarted from a
    // callback of the tween frame, it starts with the next frame. False when
    // there is nothing to restart (the tween is gone, or inside a sequence).
    bool Restart();

    // Not killed and not finished (a finished one kept for a restart is
    // active); inside a sequence, the sequence's.
    bool IsActive() const;
    bool IsPlaying() const;  // active, not paused, not at its kept end
    float Duration() const;  // one loop, delay left out; 0 once the tween is gone

protected:
    explicit Tween(std::weak_ptr<TweenNode> node) : node_(std::move(node)) {}
    std::shared_ptr<TweenNode> Lock() const { return node_.lock(); }
    // Kill, Complete, Pause and Play only steer a tween at the top.
    std::shared_ptr<TweenNode> LockSteerable(const char* what) const;

private:
    friend class TweenRunner;
    friend class Sequence;
    std::weak_ptr<TweenNode> node_;
};

}  // namespace engine
