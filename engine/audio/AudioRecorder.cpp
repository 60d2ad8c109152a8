#include "engine/audio/AudioRecorder.h"

namespace engine {

std::vector<AudioRecord> AudioRecorder::RecordsOfClip(const std::string& clipName) {
    std::vector<AudioRecord> out;
    for (const auto& r : records())
        if (r.clipName == clipName) out.push_back(r);
    return out;
}

void AudioRecorder::Clear() {
    head_ = 0;
    count_ = 0;
    total_ = 0;
}

AudioRecord& AudioRecorder::Next() {
    // The ring's room is taken once, in full; its pages are only touched as
    // entries arrive.
    if (ring_.capacity() < kCapacity) ring_.reserve(kCapacity);
    size_t at;
    if (count_ < kCapacity) {
        at = (head_ + count_) % kCapacity;
        ++count_;
    } else {
        at = head_;
        head_ = (head_ + 1) % kCapacity;
    }
    while (ring_.size() <= at) ring_.emplace_back();
    ++total_;
    return ring_[at];
}

void AudioRecorder::Add(const AudioRecord& r) {
    // A copy into the entry's texts, which keep their room.
    Next() = r;
}

}  // namespace engine
