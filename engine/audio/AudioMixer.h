#pragma once
// A mixer: a tree of groups under "Master", each with a volume in decibels,
// and named parameters exposed to the game that set those volumes. A source
// routed to a group sounds at the product of the gains from its group up to
// the master.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent);
    const std::string& name() const { return name_; }
    AudioMixerGroup* parent() const { return parent_.get(); }
    // "Master/Sound".
    std::string Path() const;

    float volumeDb() const { return volumeDb_; }
    // The gain of this group times the gains of its parents (0 = silent).
    float Gain() const;

private:
    friend class AudioMixer;
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;  // a group keeps its parents alive
    float volumeDb_ = 0;
};

class AudioMixer {
public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    // A mixer with only its "Master" group.
    static std::shared_ptr<AudioMixer> Create(const std::string& name);
    // Master with "Sound" and "Music" under it; the exposed volumes "All"
    // (master), "Sound" and "Music".
    static std::shared_ptr<AudioMixer> CreateStandard(const std::string& name);

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& master() const { return groups_.front(); }
    // A new group under parent (the master when null).
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name,
                                              const std::shared_ptr<AudioMixerGroup>& parent = nullptr);
    // The first group with this name, or with this path ("Master/Sound"); null if none.
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& nameOrPath) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    // Exposes the volume of a group under a parameter name; a name is exposed once.
    void ExposeVolume(const std::string& parameter, const std::shared_ptr<AudioMixerGroup>& group);
    // Sets an exposed volume in decibels (clamped to -80..20); false for an unknown name.
    bool SetFloat(const std::string& parameter, float value);
    bool GetFloat(const std::string& parameter, float& value) const;
    // Returns the parameter to 0 dB; false for an unknown name.
    bool ClearFloat(const std::string& parameter);

    static float DbToGain(float db);

private:
    explicit AudioMixer(std::string name);
    std::string name_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::unordered_map<std::string, std::shared_ptr<AudioMixerGroup>> exposed_;
};

}  // namespace engine
