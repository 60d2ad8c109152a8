#pragma once
// A log of every sound started, so tests and the headless driver can see
// what played (and with which settings) without listening.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace engine {

struct AudioRecord {
    std::string clipName;
    std::string groupName;      // the output mixer group, empty when routed nowhere
    std::string sourceName;     // the source's object
    float volume = 1;           // source volume, times the scale for a one-shot
    float effectiveVolume = 1;  // with mute, the group chain and the listener
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    bool muted = false;
    int64_t frame = 0;
};

class AudioRecorder {
public:
    // The newest entries, oldest first (a long run keeps only the last kCapacity).
    static const std::deque<AudioRecord>& records() { return records_; }
    static std::vector<AudioRecord> RecordsOfClip(const std::string& clipName);
    // Everything recorded since the last Clear, dropped entries included.
    static size_t totalCount() { return total_; }
    static void Clear();
    static void Add(AudioRecord r);

    static constexpr size_t kCapacity = 10000;

private:
    static inline std::deque<AudioRecord> records_;
    static inline size_t total_ = 0;
};

}  // namespace engine
