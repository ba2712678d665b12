#pragma once
// A small synthesiser: oscillators, noise, envelopes, filters, effects and a note sequencer,
// rendering mono float buffers that are written as 16-bit WAV files.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace synth {

constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

struct Buffer {
    std::vector<float> s;
    Buffer() = default;
    explicit Buffer(double seconds) : s(static_cast<std::size_t>(seconds * kRate + 0.5), 0.f) {}
    std::size_t size() const { return s.size(); }
    double seconds() const { return static_cast<double>(s.size()) / kRate; }
    float& operator[](std::size_t i) { return s[i]; }
    float operator[](std::size_t i) const { return s[i]; }
    // Mixes b in at a time offset, growing this buffer as needed.
    void Mix(const Buffer& b, double at, float gain = 1);
    // Mixes b in at an offset, wrapping around the end (loops).
    void MixWrapped(const Buffer& b, double at, float gain = 1);
    void Gain(float g);
    void Normalize(float peak);
    void FadeIn(double seconds);
    void FadeOut(double seconds);
    float Peak() const;
    // Removes any offset from zero (a gentle high-pass below 40 Hz).
    void BlockDc();
};

// Deterministic white noise in [-1, 1].
class Noise {
public:
    explicit Noise(std::uint32_t seed = 1) : x_(seed ? seed : 1) {}
    float Next() {
        x_ ^= x_ << 13;
        x_ ^= x_ >> 17;
        x_ ^= x_ << 5;
        return static_cast<float>(static_cast<std::int32_t>(x_)) / 2147483648.f;
    }

private:
    std::uint32_t x_;
};

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };

// A phase-accumulating oscillator with a band-limiting smoothing of its edges.
class Osc {
public:
    explicit Osc(Wave w = Wave::Sine, double phase = 0) : w_(w), ph_(phase) {}
    float Next(double freq);

private:
    Wave w_;
    double ph_;
};

// Zero-delay state-variable filter; cutoff may change every sample.
class Svf {
public:
    enum Mode { Low, Band, High };
    explicit Svf(Mode m = Low, double q = 0.707) : m_(m), k_(1.0 / q) {}
    float Next(float x, double cutoff);

private:
    Mode m_;
    double k_;
    double ic1_ = 0, ic2_ = 0;
};

// ADSR over a held note of `hold` seconds, then the release.
float Adsr(double t, double hold, double a, double d, float s, double r);
// Exponential decay from 1, reaching about 1/1000 after `len` seconds, with a short attack.
float Perc(double t, double len, double attack = 0.002);
// From a to b over len seconds on an exponential curve (frequencies).
double Sweep(double t, double len, double a, double b);
inline double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }
inline float SoftClip(float x) { return std::tanh(x); }

// Effects.
Buffer Reverb(const Buffer& in, float size, float damp, float wet, double tail);
Buffer Echo(const Buffer& in, double delay, float feedback, float wet, int repeats);
// Makes a seamless loop of `length` seconds from a longer render: the overhang after `length`
// is crossfaded over the beginning.
Buffer MakeLoop(const Buffer& in, double length, double crossfade);

// Renders len seconds by calling f(t) for every sample.
Buffer Render(double len, const std::function<float(double)>& f);

// A score on a beat grid; notes wrap around the end when `loop`.
class Song {
public:
    Song(double bpm, int beats, bool loop) : beat_(60.0 / bpm), beats_(beats), loop_(loop), out_(beats * 60.0 / bpm) {}
    double beatSeconds() const { return beat_; }
    void Add(const Buffer& b, double beat, float gain = 1);
    Buffer& out() { return out_; }

private:
    double beat_;
    int beats_;
    bool loop_;
    Buffer out_;
};

// Instruments: each renders one note with its own tail.
Buffer Pluck(double freq, double len, float bright = 0.5f);
Buffer Pad(double freq, double len);
Buffer Bell(double freq, double len);
Buffer Bass(double freq, double len, float drive = 1);
Buffer Lead(double freq, double len);
Buffer Brass(double freq, double len);
Buffer Kick(float punch = 1);
Buffer Snare();
Buffer HiHat(double len = 0.05);
Buffer Crash();

bool WriteWav(const std::string& path, const Buffer& b);

}  // namespace synth
