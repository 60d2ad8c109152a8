/*
 * Makes WAV sounds in memory, writes them to a folder of the running test and loads them through
 * the engine's resource lookup, so the audio tests bring no sound files. Tone produces samples,
 * WavBytes puts a header before them, and MakeClip joins both with the loading. Warnings and
 * errors logged on the way are collected for Logged to search. Clip cache, search roots, listener
 * settings and recorder are shared by the whole process, so SetUp and TearDown have to reset them
 * between tests.
 */
#pragma once
// A headless engine with one scene, a temp folder of generated WAV files on
// the resource path, and the recorder and global switches reset per test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"

namespace audiotest {

namespace fs = std::filesystem;

// Low byte first, as WAV requires, whatever the byte order of the machine: 0x1234 is written as 34
// 12.
inline void Put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}
inline void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A 16-bit PCM WAV file of the given samples (interleaved).
inline std::string WavBytes(int rate, int channels, const std::vector<int16_t>& samples) {
    std::string s = "RIFF";
    // Size in bytes: two for each value, with the values of all channels already counted in
    // samples.
    uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    // The size field counts what follows it: 4 bytes for "WAVE", 24 for the format chunk and 8 for
    // the head of the data chunk, which makes 36, plus the samples.
    Put32(s, 36 + data);
    s += "WAVEfmt ";
    Put32(s, 16);
    // Format 1 is uncompressed PCM.
    Put16(s, 1);
    Put16(s, static_cast<uint16_t>(channels));
    Put32(s, static_cast<uint32_t>(rate));
    // Bytes per second, for example 44100 * 2 * 2 = 176400 in stereo. The next field is the size
    // of one frame, 4 bytes in stereo.
    Put32(s, static_cast<uint32_t>(rate * channels * 2));
    Put16(s, static_cast<uint16_t>(channels * 2));
    Put16(s, 16);
    s += "data";
    Put32(s, data);
    for (int16_t v : samples) Put16(s, static_cast<uint16_t>(v));
    return s;
}

// A square-ish tone of `frames` sample frames.
inline std::vector<int16_t> Tone(int channels, int frames) {
    std::vector<int16_t> v;
    // The sign flips every 20 frames, starting at -8000, and all channels carry the same value.
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) v.push_back(static_cast<int16_t>((i / 20) % 2 ? 8000 : -8000));
    return v;
}

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test programs running at the same time out of
        // each other's folders.
        dir = fs::temp_directory_path() / ("rf-audio-" + std::to_string(static_cast<long>(::getpid())) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "S");
        engine::Resources::AddSearchRoot(dir.string());
        engine::AudioRecorder::Clear();
        // The listener captures this fixture, so TearDown must remove it before the object goes
        // away. It is set before the engine is created, so warnings from the engine's start are
        // collected too.
        engine::Debug::SetLogListener("audio-test",
                                      [this](const std::string& msg, const std::string&, engine::LogType t) {
                                          if (t == engine::LogType::Warning || t == engine::LogType::Error)
                                              warnings.push_back(msg);
                                      });
        engine::EngineOptions o;
        o.headless = true;
        eng = std::make_unique<engine::Engine>(o);
        eng->LoadScene([] { return std::make_unique<engine::Scene>("audio"); });
    }
    void TearDown() override {
        // The engine goes first, while the folder, the search root and the log listener are still
        // in place.
        eng.reset();
        // Pause and volume outlive the engine. A test that halves the volume would otherwise leave
        // the next one at half.
        engine::AudioListener::SetPause(false);
        engine::AudioListener::SetVolume(1);
        // Tests may write different sounds under the same path, and a cached clip would hide the
        // new file.
        engine::AudioClip::ClearCache();
        engine::Resources::ClearSearchRoots();
        engine::Debug::RemoveLogListener("audio-test");
        fs::remove_all(dir);
    }

    // Writes S/<name>.wav and loads it as "S/<name>".
    std::shared_ptr<engine::AudioClip> MakeClip(const std::string& name, float seconds, int rate = 44100,
                                                int channels = 2) {
        WriteFile(
            "S/" + name + ".wav",
            WavBytes(rate, channels, Tone(channels, static_cast<int>(seconds * static_cast<float>(rate)))));
        return engine::AudioClip::Load("S/" + name);
    }
    void WriteFile(const std::string& rel, const std::string& bytes) {
        // The stream is closed when the function returns, so the bytes are in the file before a
        // clip is loaded from it.
        std::ofstream out(dir / rel, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng->Step();
    }
    bool Logged(const std::string& part) const {
        for (auto& w : warnings)
            if (w.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path dir;
    std::unique_ptr<engine::Engine> eng;
    std::vector<std::string> warnings;
};

// The voice of a source (its main voice unless oneShot).
inline const engine::VoiceInfo* FindVoice(const std::vector<engine::VoiceInfo>& vs, const void* src,
                                          const std::string& clip) {
    // The clip name separates a one-shot from the main voice of the same source. The result points
    // into vs, so the caller has to keep that vector alive while using it.
    for (auto& v : vs)
        if (v.source == src && v.clipName == clip) return &v;
    return nullptr;
}

}  // namespace audiotest
