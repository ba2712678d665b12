// Writes every sound clip of the game as a WAV file into the given folder.
//   aura_synth <folder> [name...]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "engine/audio/audio_clip.h"
#include "tools/synth/clips.h"

namespace fs = std::filesystem;

// Clips are mixed together at full volume: leave room so a few at once do not clip.
constexpr float kHeadroom = 0.6f;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: aura_synth <folder> [name...]\n");
        return 2;
    }
    fs::path dir = argv[1];
    std::set<std::string> only(argv + 2, argv + argc);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "aura_synth: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    auto start = std::chrono::steady_clock::now();
    int written = 0;
    for (const auto& clip : synth::Clips()) {
        if (!only.empty() && !only.count(clip.name)) continue;
        synth::Buffer b = clip.make();
        if (!clip.loop) {
            b.BlockDc();
            b.FadeIn(0.001);
            b.FadeOut(0.005);
        }
        b.Normalize(clip.peak * kHeadroom);
        fs::path path = dir / (clip.name + ".wav");
        fs::path tmp = dir / (clip.name + ".wav.tmp");
        if (!synth::WriteWav(tmp.string(), b)) {
            std::fprintf(stderr, "aura_synth: cannot write %s\n", tmp.string().c_str());
            return 1;
        }
        // The game's own reader must accept what was written.
        auto info = ae::ReadWavInfo(tmp.string());
        if (!info || info->frames != b.size() || info->sampleRate != synth::kRate) {
            std::fprintf(stderr, "aura_synth: %s does not read back\n", tmp.string().c_str());
            return 1;
        }
        fs::rename(tmp, path, ec);
        if (ec) {
            std::fprintf(stderr, "aura_synth: cannot write %s: %s\n", path.string().c_str(), ec.message().c_str());
            return 1;
        }
        ++written;
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("aura_synth: %d clips in %.0f ms\n", written, ms);
    return 0;
}
