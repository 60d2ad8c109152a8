// soundgen OUTDIR: synthesises the game's sounds and music into OUTDIR/S/
// as 16-bit 44.1 kHz stereo WAV files. Every sample is computed here; the
// same program always writes the same files.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "Dsp.h"
#include "Effects.h"
#include "Music.h"
#include "Wav.h"

namespace {

void Report(const std::string& name, const soundgen::Stereo& s) {
    std::printf("  %-26s %6.2f s  peak %6.2f dBFS  %6.1f LUFS\n", name.c_str(),
                static_cast<double>(s.size()) / soundgen::kRate, soundgen::GainToDb(soundgen::Peak(s)),
                soundgen::IntegratedLoudness(s));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTDIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    try {
        const fs::path dir = fs::path(argv[1]) / "S";
        fs::create_directories(dir);
        uint64_t seed = 1;
        std::printf("soundgen: writing into %s\n", dir.string().c_str());
        for (const auto& e : soundgen::Effects()) {
            soundgen::Stereo s = e.render();
            soundgen::WriteWav((dir / (e.name + ".wav")).string(), s, seed++);
            Report(e.name, s);
        }
        for (const auto& p : soundgen::MusicPieces()) {
            soundgen::Stereo s = p.render();
            soundgen::WriteWav((dir / (p.name + ".wav")).string(), s, seed++);
            Report(p.name, s);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
