#pragma once
// Sound clips: WAV files under the assets' sounds/ folder, found by name.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ae {

// The layout of a PCM or float WAV file, read from its header.
struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    bool floatSamples = false;
    std::uint64_t frames = 0;
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0; }
};

// Reads the header of a WAV file; nullopt when it is missing or not a WAV file we can play.
std::optional<WavInfo> ReadWavInfo(const std::string& path);

struct AudioClip {
    std::string name;
    std::string path;
    WavInfo info;
    double length = 0;      // seconds
    void* native = nullptr; // the backend's sample data
};
using AudioClipRef = std::shared_ptr<AudioClip>;

}  // namespace ae
