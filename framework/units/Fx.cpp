/*
 * Switching the object on starts a showing: the trail is reset and an end time set. Update
 * switches the object off once the game clock passes that time, which clears the view. IsDone
 * therefore looks at the active state, not at the clock.
 */
#include "framework/units/Fx.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "framework/units/ClearUtils.h"
#include "framework/units/WarTimer.h"

namespace rf {

Fx::Fx() = default;
Fx::~Fx() = default;

void Fx::FillSoundMix() {
    if (mixFilled) return;
    if (mixerGroup && audioSources.empty()) {
        for (auto* s : gameObject()->GetComponentsInChildren<engine::AudioSource>(true))
            audioSources.emplace_back(s);
    }
    // Sounds without a group throw before mixFilled is set, so a later call checks again.
    if (!mixerGroup && !audioSources.empty())
        throw engine::Exception("No AudioMixerGroup found for " + objName);
    if (mixerGroup)
        for (auto& s : audioSources)
            if (auto* src = s.get()) src->outputAudioMixerGroup = mixerGroup;
    mixFilled = true;
}

void Fx::Start() {
    if (!trail) trail = GetComponent<engine::TrailRenderer>();
}

void Fx::Update() {
    if (WarTimer::Now() > et) gameObject()->SetActive(false);
}

bool Fx::IsDone() const {
    return !gameObject()->activeInHierarchy();
}

void Fx::ClearView() {
    ClearUtils::Clear(trail.get());
    for (auto& ps : particleSystems) ClearUtils::Clear(ps.get());
}

void Fx::RestartView() {
    ClearUtils::Reset(trail.get());
}

void Fx::OnEnable() {
    RestartView();
    // With ttl 1 and the clock at 12.0, the first Update after 13.0 ends the showing.
    et = WarTimer::Now() + ttl;
}

void Fx::OnDisable() {
    ClearView();
}

}  // namespace rf
