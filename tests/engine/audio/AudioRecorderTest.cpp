// The sound log keeps the newest entries in order, writes each new one over
// every field of the entry it reuses, and, once its ring has filled, logs
// without asking the heap.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioRecorder.h"
#include "support/AllocCounter.h"

namespace {

using engine::AudioRecord;
using engine::AudioRecorder;

// Only the strings and the frame are set here and the other fields keep their defaults, so tests
// tell entries apart by clip and frame.
void Log(const std::string& clip, int64_t frame) {
    AudioRecord r;
    r.clipName = clip;
    r.groupName = "Sound";
    r.sourceName = "a source with a name longer than the short-string room";
    r.frame = frame;
    AudioRecorder::Add(r);
}

class AudioRecorderTest : public ::testing::Test {
protected:
    // The recorder is static and shared by the whole test program, so it is emptied on both sides
    // of each test.
    void SetUp() override { AudioRecorder::Clear(); }
    void TearDown() override { AudioRecorder::Clear(); }
};

TEST_F(AudioRecorderTest, KeepsTheNewestInOrderPastItsRoom) {
    // Five more entries than fit: frames 0 to 4 are written over, so the oldest one left is frame
    // 5 and the newest is n - 1. totalCount still counts all n.
    const size_t n = AudioRecorder::kCapacity + 5;
    for (size_t i = 0; i < n; ++i) Log("c" + std::to_string(i), static_cast<int64_t>(i));
    auto recs = AudioRecorder::records();
    ASSERT_EQ(recs.size(), AudioRecorder::kCapacity);
    EXPECT_EQ(AudioRecorder::totalCount(), n);
    EXPECT_EQ(recs.front().frame, 5);
    EXPECT_EQ(recs.back().frame, static_cast<int64_t>(n - 1));
    int64_t expect = 5;
    for (const AudioRecord& r : recs) {
        ASSERT_EQ(r.frame, expect);
        ASSERT_EQ(r.clipName, "c" + std::to_string(expect));
        ++expect;
    }
    EXPECT_TRUE(AudioRecorder::RecordsOfClip("c4").empty());  // written over
    EXPECT_EQ(AudioRecorder::RecordsOfClip("c5").size(), 1u);
}

TEST_F(AudioRecorderTest, AClearedLogShowsOnlyWhatCameAfter) {
    Log("a long clip name that does not fit in place", 1);
    Log("b", 2);
    AudioRecorder::Clear();
    EXPECT_TRUE(AudioRecorder::records().empty());
    EXPECT_EQ(AudioRecorder::totalCount(), 0u);
    AudioRecord r;
    r.clipName = "x";  // over the longer name's entry
    r.loop = true;
    r.frame = 9;
    AudioRecorder::Add(r);
    auto recs = AudioRecorder::records();
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].clipName, "x");
    // r never set its group or source name, so the empty strings show that Add also writes
    // defaults over the "Sound" and the long name logged before Clear.
    EXPECT_EQ(recs[0].groupName, "");
    EXPECT_EQ(recs[0].sourceName, "");
    EXPECT_TRUE(recs[0].loop);
    EXPECT_EQ(recs[0].frame, 9);
}

TEST_F(AudioRecorderTest, AFullLogWritesInPlace) {
    // The fill uses the same texts as the loop below, so the strings being reused already have
    // room for them when the counting starts.
    for (size_t i = 0; i < AudioRecorder::kCapacity; ++i) Log("clip", static_cast<int64_t>(i));
    const long long before = rfalloc::Allocations();
    for (int i = 0; i < 100; ++i) {
        // The reference matters: the fields are written in the log's own entry. Building a
        // separate AudioRecord, as Log does, could ask the heap for the long source name, while
        // assign reuses the room a string already has.
        AudioRecord& r = AudioRecorder::Next();
        r.clipName.assign("clip");
        r.groupName.assign("Sound");
        r.sourceName.assign("a source with a name longer than the short-string room");
        r.frame = i;
    }
    EXPECT_EQ(rfalloc::Allocations() - before, 0);
    EXPECT_EQ(AudioRecorder::records().back().frame, 99);
}

}  // namespace
