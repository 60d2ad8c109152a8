#pragma once
// A short-lived effect (sparks, a trail, a sound) shown from a pool for ttl
// seconds of game time. It switches itself off when its time is up; the
// registry notices and takes it back.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class TrailRenderer;
class ParticleSystem;
class AudioSource;
class AudioMixerGroup;
}  // namespace engine

namespace rf {

class Fx : public engine::Component {
public:
    bool mixFilled = false;
    std::string objName;                       // the pool it was asked for under
    engine::Ref<engine::TrailRenderer> trail;  // taken from its own object at start if empty
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    float ttl = 1;  // seconds of one showing
    float et = 0;   // end of the current showing on the game clock
    std::shared_ptr<engine::AudioMixerGroup> mixerGroup;
    std::vector<engine::Ref<engine::AudioSource>> audioSources;

    Fx();
    ~Fx() override;

    virtual void ClearView();
    virtual void RestartView();
    // Activation: trail reset, a new end time. Deactivation: ClearView.
    void OnEnable() override;
    void OnDisable() override;

    // Routes the effect's sounds to its mixer group, once.
    void FillSoundMix();
    bool IsDone() const;

    void Awake() override { FillSoundMix(); }
    void Start() override;
    void Update() override;
};

}  // namespace rf
