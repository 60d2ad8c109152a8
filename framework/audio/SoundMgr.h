#pragma once
// The sound manager: short sounds through named groups with a fixed number of
// slots each, and one looping music source. Requests made during a frame wait
// in their group's slots and start together at the manager's next frame step,
// so a group never starts more sounds in one frame than it has slots; the
// rest of that frame's requests are dropped. A global mute silences it all.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioListener;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
class Camera;
class GameObject;
}  // namespace engine

namespace rf {

class SoundMgr : public engine::Component {
public:
    // One queued play request; a group has one per slot.
    class AudioTask {
    public:
        std::shared_ptr<engine::AudioClip> Clip;
        float Volume = 1;  // -1: scale by the distance to the listening point
        bool Ready2Play = false;
        glm::vec3 earPos{0.0f};
        engine::Ref<engine::GameObject> srcObj;
        float maxSoundDistance = 0;

        void Reset(std::shared_ptr<engine::AudioClip> clip, float maxDistance, const glm::vec3& ear,
                   engine::GameObject* src, float volume);
        void OnPlayed() { Ready2Play = false; }
    };

    // A named slot budget: maxSounds sources and as many task slots.
    class SoundGroup {
    public:
        SoundGroup() = default;
        SoundGroup(std::string name, int slots) : groupName(std::move(name)), maxSounds(slots) {}

        std::string groupName;
        int maxSounds = 0;
        std::vector<engine::Ref<engine::AudioSource>> audioSources;
        std::vector<AudioTask> taskList;
        int nextAudioTaskIdx = 0;

        // Adds the group's plain 2D sources to the manager's object, one task each.
        void init(engine::GameObject* mgrObj);
        void ToTaskQueue(std::shared_ptr<engine::AudioClip> audioClip, float maxSoundDistance,
                         const glm::vec3& earPos, engine::GameObject* srcObj, float v);
        // Starts every ready slot on its own source into output, then frees the slots.
        void PlayAll(const std::shared_ptr<engine::AudioMixerGroup>& output);
        // Stops the sources, takes their clips and drops the tasks.
        void Clear();

        static float GetViewPortDistance(const glm::vec3& ear, const glm::vec3& src);
        // 1 at the listening point, 0 at maxDistance, below 0 beyond it.
        static float DistanceScale(float maxDistance, float distance);
    };

    // Set by Init, gone after Clear (or once the manager is destroyed).
    static SoundMgr* Instance() { return instance_.get(); }

    float maxSoundDistance = 2000;
    float soundVolume = 1;
    std::shared_ptr<engine::AudioMixerGroup> mAMG_Music;
    std::shared_ptr<engine::AudioMixerGroup> mAMG_Sound;
    std::shared_ptr<engine::AudioMixer> mAMSettings;
    float musicVolume = 1;
    std::vector<std::shared_ptr<SoundGroup>> soundGroups;
    engine::Ref<engine::AudioListener> ear;
    engine::Ref<engine::Camera> eye;
    bool mute = false;
    engine::Ref<engine::AudioSource> musicAudioSource;
    std::unordered_map<std::string, std::shared_ptr<SoundGroup>> soundGroupDict;

    // Makes this the manager and builds the groups. A group name used twice
    // stops here with an error (the groups before it are ready).
    void Init(engine::AudioListener* listener, engine::Camera* camera);

    // Queues a clip in the named group. An unknown group fails ("找不到groupName=").
    void PlaySound(const std::string& groupName, const std::shared_ptr<engine::AudioClip>& audioClip,
                   engine::GameObject* srcObj, float Volume);
    // The same by resource path; a path with no sound fails ("找不到声音资源=").
    void PlaySound(const std::string& groupName, const std::string& soundRes, engine::GameObject* srcObj,
                   float Volume);

    // Loops the clip on the music source; the clip already there keeps playing.
    void PlayMusic(const std::shared_ptr<engine::AudioClip>& audioClip,
                   std::optional<float> Volume = std::nullopt);
    // The same by resource path; a path with no sound fails ("找不到声音资源=").
    void PlayMusic(const std::string& musicRes, std::optional<float> Volume = std::nullopt);

    // Mutes the music and every source on an active object; while muted
    // nothing is queued or played and the music stays as it is.
    void Mute(bool on);

    // The setters speak to the mixer's exposed volumes (decibels) and leave
    // the fields alone.
    float SoundVolume() const { return soundVolume; }
    void SetSoundVolume(float db);
    float MusicVolume() const { return musicVolume; }
    void SetMusicVolume(float db);
    float AllVolume() const { return soundVolume; }
    void SetAllVolume(float db);

    // Ends the manager: groups stopped and emptied, no Instance.
    static void Clear();

    // The per-frame step: every group starts what was queued for it.
    void Update() override;

private:
    void SetMixerVolume(const char* parameter, float db);
    glm::vec3 ListeningPoint() const;

    static inline engine::Ref<SoundMgr> instance_;
};

}  // namespace rf
