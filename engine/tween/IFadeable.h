#pragma once
// Anything that can be faded: sprites, images, labels, canvas groups. Their
// classes implement this and DoFade (Tweens.h) animates the alpha. A
// fadeable that is also a scene object (a component) is the fade's target:
// the fade dies with it and KillTweens on it stops the fade.

namespace engine {

class IFadeable {
public:
    virtual ~IFadeable() = default;
    virtual float alpha() const = 0;  // 0 transparent .. 1 opaque
    virtual void SetAlpha(float a) = 0;
};

}  // namespace engine
