#include "engine/audio/AudioRecorder.h"

namespace engine {

std::vector<AudioRecord> AudioRecorder::RecordsOfClip(const std::string& clipName) {
    std::vector<AudioRecord> out;
    for (const auto& r : records_)
        if (r.clipName == clipName) out.push_back(r);
    return out;
}

void AudioRecorder::Clear() {
    records_.clear();
    total_ = 0;
}

void AudioRecorder::Add(AudioRecord r) {
    if (records_.size() >= kCapacity) records_.pop_front();
    records_.push_back(std::move(r));
    ++total_;
}

}  // namespace engine
