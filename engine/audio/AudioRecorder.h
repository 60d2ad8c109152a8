#pragma once
// A log of every sound started, so tests and the headless driver can see
// what played (and with which settings) without listening. The entries live
// in a ring of fixed room: once it has filled, a new entry is written over
// the oldest in place (its texts keep their room), so a long session logs
// without asking the heap.
#include <cstddef>
#include <cstdint>
#include <iterator>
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
    static constexpr size_t kCapacity = 10000;

    // The newest entries, oldest first (a long run keeps only the last kCapacity).
    class Records {
    public:
        class const_iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = AudioRecord;
            using difference_type = std::ptrdiff_t;
            using pointer = const AudioRecord*;
            using reference = const AudioRecord&;
            const_iterator() = default;
            const_iterator(const Records* r, size_t i) : r_(r), i_(i) {}
            reference operator*() const { return (*r_)[i_]; }
            pointer operator->() const { return &(*r_)[i_]; }
            const_iterator& operator++() {
                ++i_;
                return *this;
            }
            const_iterator operator++(int) {
                const_iterator was = *this;
                ++i_;
                return was;
            }
            bool operator==(const const_iterator& o) const { return i_ == o.i_; }

        private:
            const Records* r_ = nullptr;
            size_t i_ = 0;
        };
        size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }
        const AudioRecord& operator[](size_t i) const { return (*ring_)[(head_ + i) % kCapacity]; }
        const AudioRecord& front() const { return (*this)[0]; }
        const AudioRecord& back() const { return (*this)[count_ - 1]; }
        const_iterator begin() const { return {this, 0}; }
        const_iterator end() const { return {this, count_}; }

    private:
        friend class AudioRecorder;
        Records(const std::vector<AudioRecord>* ring, size_t head, size_t count)
            : ring_(ring), head_(head), count_(count) {}
        const std::vector<AudioRecord>* ring_;
        size_t head_, count_;
    };

    static Records records() { return Records(&ring_, head_, count_); }
    static std::vector<AudioRecord> RecordsOfClip(const std::string& clipName);
    // Everything recorded since the last Clear, dropped entries included.
    static size_t totalCount() { return total_; }
    // Forgets the entries; their room is kept for the next ones.
    static void Clear();
    static void Add(const AudioRecord& r);
    // The entry to fill for a sound just started, written over the oldest
    // once the ring is full: every field must be set.
    static AudioRecord& Next();

private:
    static inline std::vector<AudioRecord> ring_;
    static inline size_t head_ = 0;   // the oldest entry's place
    static inline size_t count_ = 0;  // entries kept
    static inline size_t total_ = 0;
};

}  // namespace engine
