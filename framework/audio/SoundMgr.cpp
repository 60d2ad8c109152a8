/*
 * Turns play requests into sounds in two steps: PlaySound finds a group by name and fills its next
 * free task slot, then Update walks the groups and starts each ready slot on the audio source with
 * the same index. Init has to run first, since it fills the name table and creates the slots. The
 * listening point is captured at the request, while the emitter's position is read at playback.
 * Music bypasses the slots and goes straight to one looping source.
 */
#include "framework/audio/SoundMgr.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace rf {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

// ---- AudioTask ----

void SoundMgr::AudioTask::Reset(std::shared_ptr<AudioClip> clip, float maxDistance, const glm::vec3& ear,
                                GameObject* src, float volume) {
    Clip = std::move(clip);
    maxSoundDistance = maxDistance;
    earPos = ear;
    srcObj = src;
    Volume = volume;
    // Marks the slot for the next PlayAll. The other fields were all overwritten above, so nothing
    // of the slot's previous request survives.
    Ready2Play = true;
}

// ---- SoundGroup ----

void SoundMgr::SoundGroup::init(GameObject* mgrObj) {
    audioSources.clear();
    taskList.clear();
    nextAudioTaskIdx = 0;
    // A negative maxSounds counts as zero; cast to size_t it would become a huge reservation.
    const int slots = std::max(maxSounds, 0);
    audioSources.reserve(static_cast<size_t>(slots));
    taskList.reserve(static_cast<size_t>(slots));
    for (int i = 0; i < slots; ++i) {
        auto* src = mgrObj->AddComponent<AudioSource>();
        src->playOnAwake = false;
        // Flat 2D output: loudness by distance is worked out in PlayAll instead.
        src->spatialize = false;
        src->spatialBlend = 0;
        src->bypassEffects = true;
        src->bypassListenerEffects = true;
        src->bypassReverbZones = true;
        // Source and task are added in pairs, so index i means the same slot in both lists.
        // PlayAll relies on this.
        audioSources.emplace_back(src);
        taskList.emplace_back();
    }
}

void SoundMgr::SoundGroup::ToTaskQueue(std::shared_ptr<AudioClip> audioClip, float maxSoundDistance,
                                       const glm::vec3& earPos, GameObject* srcObj, float v) {
    // A silent request takes no slot, which leaves room for audible ones.
    if (v == 0.0f) return;
    // maxSounds is a public field and may change after init; the smaller value keeps the index
    // inside the list. After Clear the list is empty, so requests are dropped until init runs
    // again.
    const int slots = std::min(maxSounds, static_cast<int>(taskList.size()));
    if (nextAudioTaskIdx >= slots) return;  // full for this frame
    taskList[static_cast<size_t>(nextAudioTaskIdx)].Reset(std::move(audioClip), maxSoundDistance, earPos,
                                                          srcObj, v);
    ++nextAudioTaskIdx;
}

void SoundMgr::SoundGroup::PlayAll(const std::shared_ptr<engine::AudioMixerGroup>& output) {
    const size_t slots =
        std::min({static_cast<size_t>(std::max(maxSounds, 0)), taskList.size(), audioSources.size()});
    for (size_t i = 0; i < slots; ++i) {
        AudioTask& task = taskList[i];
        if (!task.Ready2Play) continue;
        float scale = task.Volume;
        if (scale == -1.0f) {
            // A source destroyed since the request counts as heard where it was asked for.
            GameObject* src = task.srcObj.get();
            float d = src ? GetViewPortDistance(task.earPos, src->transform().position()) : 0.0f;
            scale = DistanceScale(task.maxSoundDistance, d);
        }
        // Freed before the checks below, so a request that is too far away is spent, not tried
        // again next frame.
        task.OnPlayed();
        AudioSource* source = audioSources[i].get();
        // Too far away to hear: nothing starts.
        if (!source || scale <= 0.0f) continue;
        source->outputAudioMixerGroup = output;
        source->PlayOneShot(task.Clip, scale);
    }
    // The next requests fill from slot 0 again; without this the group would stay full once its
    // slots had been used.
    nextAudioTaskIdx = 0;
}

void SoundMgr::SoundGroup::Clear() {
    for (auto& ref : audioSources) {
        if (AudioSource* src = ref.get()) {
            src->Stop();
            src->clip.reset();
        }
    }
    // The tasks hold clips and source objects too, so dropping them releases those as well.
    taskList.clear();
    nextAudioTaskIdx = 0;
}

float SoundMgr::SoundGroup::GetViewPortDistance(const glm::vec3& ear, const glm::vec3& src) {
    return glm::distance(ear, src);
}

// Linear falloff: with maxDistance 2000, a distance of 500 gives 0.75 and 2500 gives -0.25, which
// PlayAll does not start. A maxDistance of 0 would divide by zero and a negative one would flip
// the sign, so in both cases just distance zero is heard, at full scale.
float SoundMgr::SoundGroup::DistanceScale(float maxDistance, float distance) {
    if (maxDistance <= 0.0f) return distance <= 0.0f ? 1.0f : 0.0f;
    return (maxDistance - distance) / maxDistance;
}

// ---- SoundMgr ----

void SoundMgr::Init(engine::AudioListener* listener, engine::Camera* camera) {
    instance_ = this;
    ear = listener;
    eye = camera;
    for (auto& group : soundGroups) {
        if (!group) continue;
        group->init(gameObject());
        // emplace leaves an existing entry alone and reports false, which is how a repeated name
        // shows up.
        if (!soundGroupDict.emplace(group->groupName, group).second)
            throw engine::Exception("重复的groupName=" + group->groupName);
    }
}

// Falls back to the world origin when the listener is gone or has no object.
glm::vec3 SoundMgr::ListeningPoint() const {
    if (auto* l = ear.get(); l && l->gameObject()) return l->transform().position();
    return glm::vec3(0.0f);
}

void SoundMgr::PlaySound(const std::string& groupName, const std::shared_ptr<AudioClip>& audioClip,
                         GameObject* srcObj, float Volume) {
    if (mute) return;
    auto it = soundGroupDict.find(groupName);
    if (it == soundGroupDict.end()) throw engine::Exception("找不到groupName=" + groupName);
    // A Volume of 0.8 with soundVolume 0.5 is queued as 0.4; a soundVolume of 0 gives 0, which the
    // queue drops.
    it->second->ToTaskQueue(audioClip, maxSoundDistance, ListeningPoint(), srcObj, Volume * soundVolume);
}

void SoundMgr::PlaySound(const std::string& groupName, const std::string& soundRes, GameObject* srcObj,
                         float Volume) {
    // Loading comes before the mute check in the other overload, so a wrong path fails even while
    // muted.
    auto clip = AudioClip::Load(soundRes);
    if (!clip) throw engine::Exception("找不到声音资源=" + soundRes);
    PlaySound(groupName, clip, srcObj, Volume);
}

void SoundMgr::PlayMusic(const std::shared_ptr<AudioClip>& audioClip, std::optional<float> Volume) {
    if (mute) return;
    if (!musicAudioSource) musicAudioSource = GetComponent<AudioSource>();
    AudioSource* src = musicAudioSource.get();
    if (!src) {
        engine::Debug::LogWarning("SoundMgr on " + name() + " has no music source");
        return;
    }
    if (audioClip == src->clip) return;  // already playing: no restart
    src->clip = audioClip;
    src->loop = true;
    // Volume scales musicVolume: 0.5 with a musicVolume of 0.8 plays at 0.4. The same clip asked
    // for again returns above, so a new Volume has no effect then.
    src->volume = Volume ? *Volume * musicVolume : musicVolume;
    src->outputAudioMixerGroup = mAMG_Music;
    src->Play();
}

void SoundMgr::PlayMusic(const std::string& musicRes, std::optional<float> Volume) {
    auto clip = AudioClip::Load(musicRes);
    if (!clip) throw engine::Exception("找不到声音资源=" + musicRes);
    PlayMusic(clip, Volume);
}

void SoundMgr::Mute(bool on) {
    mute = on;
    if (AudioSource* music = musicAudioSource.get()) music->mute = on;
    if (engine::Scene* s = scene()) {
        for (AudioSource* src : s->FindObjectsOfType<AudioSource>(false)) src->mute = on;
    }
}

// A missing mixer or an unknown parameter is logged and otherwise ignored.
void SoundMgr::SetMixerVolume(const char* parameter, float db) {
    if (!mAMSettings) {
        engine::Debug::LogWarning(std::string("SoundMgr: no mixer for the volume ") + parameter);
        return;
    }
    if (!mAMSettings->SetFloat(parameter, db))
        engine::Debug::LogWarning(std::string("SoundMgr: the mixer exposes no volume ") + parameter);
}

void SoundMgr::SetSoundVolume(float db) {
    SetMixerVolume("Sound", db);
}
void SoundMgr::SetMusicVolume(float db) {
    SetMixerVolume("Music", db);
}
void SoundMgr::SetAllVolume(float db) {
    SetMixerVolume("All", db);
}

void SoundMgr::Clear() {
    SoundMgr* mgr = Instance();
    if (!mgr) return;
    // Each group is emptied explicitly because soundGroupDict shares ownership, so clearing the
    // list alone would not destroy the groups.
    for (auto& group : mgr->soundGroups)
        if (group) group->Clear();
    mgr->soundGroups.clear();
    instance_.reset();
}

void SoundMgr::Update() {
    // Requests queued before the mute stay in their slots and start at the first step after it is
    // lifted.
    if (mute) return;
    for (auto& group : soundGroups)
        if (group) group->PlayAll(mAMG_Sound);
}

}  // namespace rf
