/*
 * Builds notes, drum hits and effects as mono float buffers and writes them out as 16-bit WAV
 * data. Most instruments hand Render a lambda that steps their own oscillators, filters and noise
 * once per sample. Those objects advance on each Next call, so samples must be produced in time
 * order, with one call per sample. Song then places finished buffers on a beat grid, while Reverb,
 * Echo and MakeLoop return new buffers. Levels may pass 1 along the way, because clamping waits
 * until WriteWav.
 */
#include "tools/synth/synth.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace synth {

// ---- buffers

void Buffer::Mix(const Buffer& b, double at, float gain) {
    // A negative time lands at 0, and adding 0.5 rounds to the nearest sample.
    auto off = static_cast<std::size_t>(std::max(0.0, at) * kRate + 0.5);
    if (s.size() < off + b.size()) s.resize(off + b.size(), 0.f);
    for (std::size_t i = 0; i < b.size(); ++i) s[off + i] += b[i] * gain;
}

void Buffer::MixWrapped(const Buffer& b, double at, float gain) {
    // An empty buffer has no length to wrap around, and the modulo below would divide by zero.
    if (s.empty()) return;
    auto off = static_cast<std::size_t>(std::max(0.0, at) * kRate + 0.5);
    for (std::size_t i = 0; i < b.size(); ++i) s[(off + i) % s.size()] += b[i] * gain;
}

void Buffer::Gain(float g) {
    for (float& v : s) v *= g;
}

float Buffer::Peak() const {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

void Buffer::Normalize(float peak) {
    float p = Peak();
    // Near-silence is left alone, since dividing by its peak would blow it up or divide by zero.
    // Otherwise a peak of 0.5 with a target of 0.9 gives a gain of 1.8.
    if (p > 1e-9f) Gain(peak / p);
}

void Buffer::FadeIn(double seconds) {
    // When n is 0 the loop never runs, so the division by n is never reached.
    auto n = std::min(s.size(), static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < n; ++i) s[i] *= static_cast<float>(i) / n;
}

void Buffer::FadeOut(double seconds) {
    auto n = std::min(s.size(), static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / n;
}

void Buffer::BlockDc() {
    float px = 0, py = 0;
    for (float& v : s) {
        // A constant input of 1 comes out as 1, 0.995, 0.990 and so on towards 0. The raw input
        // goes into px before v is overwritten in place.
        float y = v - px + 0.995f * py;
        px = v;
        py = y;
        v = y;
    }
}

Buffer Render(double len, const std::function<float(double)>& f) {
    Buffer b(len);
    // Time comes from the index rather than a running sum, so rounding errors don't build up over
    // long renders.
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = f(static_cast<double>(i) / kRate);
    return b;
}

// ---- oscillators and filters

namespace {
// Correction for an upward jump from -1 to 1 at phase 0, spread over one sample either side. It
// climbs from 0 to 1 just before the jump and from -1 to 0 just after, so both sides meet at 0.
// With dt at 0 neither branch is taken, which avoids the division.
double Blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}
}  // namespace

float Osc::Next(double freq) {
    // Staying below half a cycle per sample keeps the two Blep zones apart and lets a single
    // subtraction wrap the phase.
    double dt = std::clamp(freq / kRate, 0.0, 0.49);
    double t = ph_, v = 0;
    switch (w_) {
        case Wave::Sine: v = std::sin(kTwoPi * t); break;
        case Wave::Triangle: v = 1 - 4 * std::fabs(t - 0.5); break;
        // The saw drops at the wrap, so the correction is subtracted.
        case Wave::Saw: v = 2 * t - 1 - Blep(t, dt); break;
        // The falling edge sits at phase 0.5; shifting by half a cycle moves it to 0, where Blep
        // expects an edge.
        case Wave::Square: v = (t < 0.5 ? 1 : -1) + Blep(t, dt) - Blep(std::fmod(t + 0.5, 1.0), dt); break;
        case Wave::Pulse25:  // centred: a quarter-duty pulse averages -0.5
            v = (t < 0.25 ? 1 : -1) + Blep(t, dt) - Blep(std::fmod(t + 0.75, 1.0), dt) + 0.5;
            break;
    }
    ph_ += dt;
    if (ph_ >= 1) ph_ -= 1;
    return static_cast<float>(v);
}

float Svf::Next(float x, double cutoff) {
    // The tangent runs off to infinity at half the sample rate, so the cutoff is held to 19845 Hz
    // at most.
    double g = std::tan(3.141592653589793 * std::clamp(cutoff, 10.0, kRate * 0.45) / kRate);
    double a1 = 1 / (1 + g * (g + k_)), a2 = g * a1, a3 = g * a2;
    double v3 = x - ic2_;
    double v1 = a1 * ic1_ + a2 * v3;
    double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    // ic1_ and ic2_ carry the filter's memory to the next sample, so they change only after v1 and
    // v2 have used the old values.
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    switch (m_) {
        case Low: return static_cast<float>(v2);
        case Band: return static_cast<float>(v1);
        case High: return static_cast<float>(x - k_ * v1 - v2);
    }
    return x;
}

// ---- envelopes

float Adsr(double t, double hold, double a, double d, float s, double r) {
    auto level = [&](double u) -> double {
        if (u < a) return u / a;
        if (u < a + d) return 1 - (1 - s) * (u - a) / d;
        return s;
    };
    if (t < 0) return 0;
    if (t < hold) return static_cast<float>(level(t));
    // The release starts from the level actually reached, so short notes don't jump. With a 0.35 s
    // attack and a 0.1 s hold it fades from about 0.29, not from s.
    double end = level(hold);
    double u = (t - hold) / r;
    return u >= 1 ? 0.f : static_cast<float>(end * (1 - u));
}

float Perc(double t, double len, double attack) {
    if (t < 0) return 0;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-6.9 * (t - attack) / len));
}

double Sweep(double t, double len, double a, double b) {
    double u = std::clamp(t / len, 0.0, 1.0);
    // Equal times give equal frequency ratios: 150 to 45 passes about 82 halfway. Both ends must
    // be nonzero and share a sign.
    return a * std::pow(b / a, u);
}

// ---- effects

Buffer Reverb(const Buffer& in, float size, float damp, float wet, double tail) {
    static const int kComb[] = {1557, 1617, 1491, 1422, 1277, 1356};
    static const int kAll[] = {225, 556, 441};
    Buffer out(in.seconds() + tail);
    struct Comb {
        std::vector<float> buf;
        std::size_t i = 0;
        float store = 0;
    };
    std::vector<Comb> combs;
    // Size scales the delays from 0.6 to 1.2 times as it goes from 0 to 1; at 0.5 the 1557-sample
    // line becomes 1401.
    for (int c : kComb) combs.push_back({std::vector<float>(static_cast<std::size_t>(c * (0.6f + size * 0.6f)), 0.f)});
    std::vector<Comb> alls;
    for (int a : kAll) alls.push_back({std::vector<float>(static_cast<std::size_t>(a), 0.f)});
    // Must stay below 1 for the tail to die away: size 1 gives 0.98, but a size above about 1.07
    // would make the combs grow.
    const float feedback = 0.7f + 0.28f * size;
    for (std::size_t n = 0; n < out.size(); ++n) {
        float x = n < in.size() ? in[n] : 0.f;
        float acc = 0;
        for (auto& c : combs) {
            float y = c.buf[c.i];
            // Low-passes what recirculates, so high frequencies fade sooner as damp rises.
            c.store = y * (1 - damp) + c.store * damp;
            c.buf[c.i] = x * 0.015f + c.store * feedback;
            if (++c.i >= c.buf.size()) c.i = 0;
            acc += y;
        }
        // The summed combs pass through these stages in series, which smear the echoes into a
        // denser tail.
        for (auto& a : alls) {
            float b = a.buf[a.i];
            a.buf[a.i] = acc + b * 0.5f;
            acc = b - acc;
            if (++a.i >= a.buf.size()) a.i = 0;
        }
        out[n] = x + acc * wet;
    }
    return out;
}

Buffer Echo(const Buffer& in, double delay, float feedback, float wet, int repeats) {
    Buffer out = in;
    float g = wet;
    // Each repeat mixes the untouched input, not the growing output. With wet and feedback at 0.5
    // the repeats come in at 0.5, 0.25 and 0.125.
    for (int r = 1; r <= repeats; ++r, g *= feedback) out.Mix(in, delay * r, g);
    return out;
}

Buffer MakeLoop(const Buffer& in, double length, double crossfade) {
    Buffer out(length);
    std::size_t n = out.size(), x = std::min(static_cast<std::size_t>(crossfade * kRate), n);
    for (std::size_t i = 0; i < n; ++i) out[i] = i < in.size() ? in[i] : 0.f;
    for (std::size_t i = 0; i < x; ++i) {
        float w = static_cast<float>(i) / x;
        float over = n + i < in.size() ? in[n + i] : 0.f;
        // At i = 0 the output is exactly in[n], the sample that follows the loop's last one, so
        // the seam is continuous. The square-root weights keep the summed power steady. Input
        // shorter than length plus crossfade counts as silence here.
        out[i] = out[i] * std::sqrt(w) + over * std::sqrt(1 - w);
    }
    return out;
}

void Song::Add(const Buffer& b, double beat, float gain) {
    if (loop_)
        out_.MixWrapped(b, beat * beat_, gain);
    else
        out_.Mix(b, beat * beat_, gain);
}

// ---- instruments

Buffer Pluck(double freq, double len, float bright) {
    // A plucked string: a burst of noise circulating in a delay line that smooths it each pass.
    Noise nz(static_cast<std::uint32_t>(freq * 977));
    // The delay is a whole number of samples, so pitch is approximate: 440 Hz gives 100. At least
    // 2 are kept so that each sample has a neighbour to average with.
    auto period = static_cast<std::size_t>(std::max(2.0, kRate / freq));
    std::vector<float> line(period);
    Svf tone(Svf::Low);
    for (auto& v : line) v = tone.Next(nz.Next(), 1500 + 6000 * bright);
    Buffer b(len + 0.6);
    std::size_t idx = 0;
    const float decay = 0.996f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        std::size_t next = (idx + 1) % period;
        float y = line[idx];
        // Averaging neighbours wears down high frequencies faster than low ones, so the tone dulls
        // as it decays.
        line[idx] = (line[idx] + line[next]) * 0.5f * decay;
        idx = next;
        double t = static_cast<double>(i) / kRate;
        float rel = t < len ? 1.f : static_cast<float>(std::max(0.0, 1 - (t - len) / 0.6));
        b[i] = y * rel;
    }
    return b;
}

Buffer Pad(double freq, double len) {
    Osc a(Wave::Saw, 0.0), b(Wave::Saw, 0.33), c(Wave::Saw, 0.66);
    Svf lp(Svf::Low, 0.8);
    Osc lfo(Wave::Sine);
    double r = 0.9;
    return Render(len + r, [&](double t) {
        // The slight detuning makes the voices beat: at 440 Hz the second runs 1.76 Hz sharp.
        float v = a.Next(freq) + b.Next(freq * 1.004) + c.Next(freq * 0.996);
        float cut = 900 + 500 * lfo.Next(0.3);
        return lp.Next(v * 0.33f, cut) * Adsr(t, len, 0.35, 0.5, 0.8f, r);
    });
}

Buffer Bell(double freq, double len) {
    Osc mod(Wave::Sine);
    double tail = 1.4;
    return Render(len + tail, [&](double t) {
        // Modulation depth decays faster than the volume, so a bright strike mellows into a nearly
        // pure tone.
        double index = 2.2 * std::exp(-t * 5);
        float m = mod.Next(freq * 3.5) * static_cast<float>(index);
        float v = static_cast<float>(std::sin(kTwoPi * freq * t + m));
        return v * Perc(t, len + tail * 0.8, 0.003);
    });
}

Buffer Bass(double freq, double len, float drive) {
    Osc saw(Wave::Saw), sub(Wave::Square);
    Svf lp(Svf::Low, 1.2);
    return Render(len + 0.08, [&](double t) {
        float v = saw.Next(freq) * 0.7f + sub.Next(freq * 0.5) * 0.4f;
        double cut = 220 + 1600 * std::exp(-t * 14);
        float y = lp.Next(v, cut) * Adsr(t, len, 0.004, 0.12, 0.75f, 0.06);
        // The divisor offsets the loudness added by drive and stays at 1 up to a drive of 1.25; a
        // drive of 2 divides by 1.6.
        return SoftClip(y * drive) / std::max(1.f, drive * 0.8f);
    });
}

Buffer Lead(double freq, double len) {
    Osc p(Wave::Pulse25), s(Wave::Saw), vib(Wave::Sine);
    Svf lp(Svf::Low, 0.9);
    return Render(len + 0.15, [&](double t) {
        double depth = t > 0.15 ? 0.004 : 0.0;
        // The vibrato oscillator advances even while depth is 0, so it is already mid-cycle when
        // it becomes audible.
        double f = freq * (1 + depth * vib.Next(5.5));
        float v = p.Next(f) * 0.6f + s.Next(f * 1.002) * 0.4f;
        return lp.Next(v, 2800) * Adsr(t, len, 0.008, 0.12, 0.7f, 0.12);
    });
}

Buffer Brass(double freq, double len) {
    Osc a(Wave::Saw), b(Wave::Saw, 0.5), vib(Wave::Sine);
    Svf lp(Svf::Low, 1.0);
    return Render(len + 0.25, [&](double t) {
        double f = freq * (1 + (t > 0.2 ? 0.005 : 0) * vib.Next(5));
        float v = a.Next(f) * 0.5f + b.Next(f * 1.005) * 0.5f;
        // The filter opens from 400 Hz to about 2850 Hz in 70 ms, then settles towards 2220 Hz.
        double cut = 400 + 2600 * std::min(1.0, t / 0.07) * (0.7 + 0.3 * std::exp(-t * 3));
        return lp.Next(v, cut) * Adsr(t, len, 0.03, 0.2, 0.8f, 0.22);
    });
}

Buffer Kick(float punch) {
    Osc o(Wave::Sine);
    Noise nz(7);
    return Render(0.4, [&](double t) {
        float body = o.Next(Sweep(t, 0.12, 150 * punch, 45)) * Perc(t, 0.38, 0.001);
        // A 4 ms noise burst, fading linearly, gives the attack its click.
        float click = t < 0.004 ? nz.Next() * 0.5f * static_cast<float>(1 - t / 0.004) : 0.f;
        return SoftClip((body + click) * 1.4f);
    });
}

Buffer Snare() {
    Noise nz(11);
    Svf bp(Svf::Band, 0.7);
    Osc tone(Wave::Triangle);
    return Render(0.28, [&](double t) {
        float n = bp.Next(nz.Next(), 2200) * 2.2f * Perc(t, 0.2, 0.001);
        float b = tone.Next(Sweep(t, 0.05, 240, 180)) * Perc(t, 0.09, 0.001) * 0.6f;
        return n + b;
    });
}

Buffer HiHat(double len) {
    Noise nz(23);
    Svf hp(Svf::High, 0.7);
    return Render(len + 0.02, [&](double t) { return hp.Next(nz.Next(), 7500) * Perc(t, len, 0.001); });
}

Buffer Crash() {
    Noise nz(31);
    Svf hp(Svf::High, 0.6), bp(Svf::Band, 0.5);
    return Render(1.4, [&](double t) {
        // Drawn once so that both filters shape the same noise sample.
        float n = nz.Next();
        return (hp.Next(n, 4500) * 0.6f + bp.Next(n, 6500) * 0.8f) * Perc(t, 1.3, 0.002);
    });
}

// ---- files

bool WriteWav(const std::string& path, const Buffer& b) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    auto u32 = [&](std::uint32_t v) {
        // Shifting bytes out one by one writes little-endian order whatever the host's own order.
        char c[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
        out.write(c, 4);
    };
    auto u16 = [&](std::uint16_t v) {
        char c[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
        out.write(c, 2);
    };
    auto dataBytes = static_cast<std::uint32_t>(b.size() * 2);
    out.write("RIFF", 4);
    // Counts everything after this field: 36 header bytes plus the samples, so one second gives
    // 88236.
    u32(36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    std::vector<char> bytes(b.size() * 2);
    for (std::size_t i = 0; i < b.size(); ++i) {
        // Without the clamp, a sample above 1 would not fit in 16 bits; 1.5 becomes 32767.
        float v = std::clamp(b[i], -1.f, 1.f);
        auto q = static_cast<std::int16_t>(std::lrint(v * 32767.f));
        bytes[2 * i] = static_cast<char>(q & 0xFF);
        bytes[2 * i + 1] = static_cast<char>((q >> 8) & 0xFF);
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace synth
