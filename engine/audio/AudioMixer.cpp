/*
 * Builds a tree of volume groups and turns their decibel settings into one gain. Exposed parameter
 * names lead to the groups whose volumes they set. SetFloat stores a change in the group first,
 * then has AudioDevice refresh the voices from it.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Debug.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
    : name_(std::move(name)), parent_(std::move(parent)) {}

std::string AudioMixerGroup::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

float AudioMixerGroup::Gain() const {
    // Decibels become factors before multiplying: a group at -20 dB under a master at -20 dB gives
    // 0.1 * 0.1 = 0.01.
    float g = AudioMixer::DbToGain(volumeDb_);
    return parent_ ? g * parent_->Gain() : g;
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    // master() returns the front of groups_, so this group has to go in first.
    groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
}

std::shared_ptr<AudioMixer> AudioMixer::Create(const std::string& name) {
    return std::shared_ptr<AudioMixer>(new AudioMixer(name));
}

std::shared_ptr<AudioMixer> AudioMixer::CreateStandard(const std::string& name) {
    auto m = Create(name);
    auto sound = m->AddGroup("Sound");
    auto music = m->AddGroup("Music");
    m->ExposeVolume("All", m->master());
    m->ExposeVolume("Sound", sound);
    m->ExposeVolume("Music", music);
    return m;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& name,
                                                      const std::shared_ptr<AudioMixerGroup>& parent) {
    // p may refer into groups_ itself; the new group takes its own copy before push_back can move
    // the storage.
    const auto& p = parent ? parent : master();
    if (std::find(groups_.begin(), groups_.end(), p) == groups_.end())
        throw Exception("AudioMixer " + name_ + ": the parent of group " + name +
                        " belongs to another mixer");
    groups_.push_back(std::make_shared<AudioMixerGroup>(name, p));
    return groups_.back();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& nameOrPath) const {
    // Names may repeat, so a path tells apart namesakes under different parents.
    bool byPath = nameOrPath.find('/') != std::string::npos;
    for (auto& g : groups_)
        if ((byPath ? g->Path() : g->name()) == nameOrPath) return g;
    return nullptr;
}

void AudioMixer::ExposeVolume(const std::string& parameter, const std::shared_ptr<AudioMixerGroup>& group) {
    // A null group is not in the list either, so it throws here too.
    if (std::find(groups_.begin(), groups_.end(), group) == groups_.end())
        throw Exception("AudioMixer " + name_ + ": cannot expose \"" + parameter + "\" of a foreign group");
    if (!exposed_.emplace(parameter, group).second)
        throw Exception("AudioMixer " + name_ + ": \"" + parameter + "\" is exposed already");
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    if (std::isnan(value)) value = kSilentDb;
    it->second->volumeDb_ = std::clamp(value, kSilentDb, kMaxDb);
    // Every voice is refreshed, since a group's volume also changes the gain of the groups below
    // it.
    AudioDevice::RefreshVolumes();
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    value = it->second->volumeDb_;
    return true;
}

bool AudioMixer::ClearFloat(const std::string& parameter) {
    return SetFloat(parameter, 0.0f);
}

float AudioMixer::DbToGain(float db) {
    // -80 dB would still compute to 0.0001, so the floor is cut to true silence; 20 dB gives 10.
    if (db <= kSilentDb) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

}  // namespace engine
