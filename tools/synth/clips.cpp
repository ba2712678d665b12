/*
 * Synthesises sound effects and music from oscillators, noise and filters, and lists them in a
 * table that pairs a name with a function, a peak level and a loop flag. Effects render a function
 * of time in seconds, or mix simpler effects together, often with a reverb last; the two music
 * tracks and the win and lose jingles place instrument notes on a Song by beat. Oscillators, noise
 * and filters carry state from one sample to the next, so samples must be computed in order and a
 * voice needs its own objects. Nothing is rendered until a table entry's function is called, and
 * the noise made here has fixed seeds. Since the caller normalises the finished clip, gains in
 * here set the balance within a clip, not its final loudness.
 */
#include "tools/synth/clips.h"

#include <algorithm>

namespace synth {
namespace {

// ---- building blocks of the effects

// Air pushed past: noise through a band-pass whose centre rises and falls.
Buffer Whoosh(double len, double lo, double hi, std::uint32_t seed, double peakAt = 0.45) {
    Noise nz(seed);
    Svf bp(Svf::Band, 1.4), lp(Svf::Low);
    return Render(len, [&](double t) {
        double u = t / len;
        // Climbs from 0 to 1 at peakAt and falls back to 0 at the end, so peakAt must lie between
        // 0 and 1. Squaring it below keeps the centre near lo for longer: from 300 to 1400 Hz, the
        // halfway point of the climb is 300 + 1100 * 0.25 = 575 Hz.
        double shape = u < peakAt ? u / peakAt : (1 - u) / (1 - peakAt);
        double f = lo + (hi - lo) * shape * shape;
        // The clamp, and a constant just under pi, keep the sine from going negative, which the
        // power of 1.5 would turn into NaN.
        float env = static_cast<float>(std::pow(std::sin(3.14159265 * std::min(1.0, u)), 1.5));
        return lp.Next(bp.Next(nz.Next(), f), 5000) * env * 2.5f;
    });
}

// A body blow: a falling thump under a filtered crack.
Buffer Impact(double thumpFrom, double thumpTo, double thumpLen, double crackCut, double crackLen, float drive,
              std::uint32_t seed) {
    Osc o(Wave::Sine);
    Noise nz(seed);
    Svf lp(Svf::Low, 0.9);
    // The extra 0.05 s gives the longer part room to die away: HitLight's 0.07 s thump makes a
    // 0.12 s buffer.
    double len = std::max(thumpLen, crackLen) + 0.05;
    return Render(len, [&](double t) {
        // The pitch finishes falling at 60% of the thump, so the rest rings at the low note.
        float thump = o.Next(Sweep(t, thumpLen * 0.6, thumpFrom, thumpTo)) * Perc(t, thumpLen, 0.001);
        float crack = lp.Next(nz.Next(), Sweep(t, crackLen, crackCut, crackCut * 0.2)) * Perc(t, crackLen, 0.0005);
        // Dividing by drive again makes a larger drive mean more saturation rather than mainly
        // more level.
        return SoftClip((thump * 1.1f + crack * 0.9f) * drive) / drive;
    });
}

// freq and env both take seconds from the start of the tone. The oscillator steps its phase sample
// by sample, so a changing freq glides without jumps.
Buffer Tone(Wave w, double len, const std::function<double(double)>& freq, const std::function<float(double)>& env) {
    Osc o(w);
    return Render(len, [&](double t) { return o.Next(freq(t)) * env(t); });
}

Buffer Beep(double freq, double len, Wave w = Wave::Sine) {
    // The release starts 0.03 s before the end and lasts 0.03 s, so the beep is silent by len; len
    // has to be longer than that.
    return Tone(w, len, [=](double) { return freq; }, [=](double t) { return Adsr(t, len - 0.03, 0.004, 0.05, 0.7f, 0.03); });
}

// ---- effects

Buffer HitLight() { return Impact(190, 90, 0.07, 3500, 0.06, 1.5f, 3); }
Buffer HitLight2() { return Impact(220, 100, 0.07, 4200, 0.05, 1.5f, 5); }
Buffer HitMedium() { return Impact(160, 70, 0.11, 3000, 0.09, 2.f, 7); }
// Heavier blows start lower, last longer and are driven harder: the thump goes from 190 Hz, 0.07 s
// and drive 1.5 in HitLight to 130 Hz, 0.22 s and 2.5 here, and on to 120 Hz, 0.32 s and 3 in
// HitFinisher.
Buffer HitHeavy() {
    Buffer b = Impact(130, 45, 0.22, 2600, 0.14, 2.5f, 9);
    return Reverb(b, 0.3f, 0.5f, 0.25f, 0.2);
}
Buffer HitFinisher() {
    Buffer b = Impact(120, 38, 0.32, 3200, 0.2, 3.f, 13);
    // With its peak at 0.2 of 0.25 s, the rush of air is strongest 0.05 s in, just behind the
    // blow.
    b.Mix(Whoosh(0.25, 300, 1400, 17, 0.2), 0.0, 0.3f);
    return Reverb(b, 0.5f, 0.4f, 0.35f, 0.4);
}
Buffer HitBlock() {
    // A clank: inharmonic partials ringing briefly over a click.
    const double partials[] = {523, 1247, 1783, 2641, 3320};
    Noise nz(19);
    Svf hp(Svf::High);
    return Render(0.32, [&](double t) {
        float v = 0;
        // Higher partials are quieter and die sooner: the first rings 0.25 s at full level, the
        // fifth 0.25 / 2.6, about 0.1 s, at a fifth of it. The count of 5 must match the array.
        for (int i = 0; i < 5; ++i)
            v += static_cast<float>(std::sin(kTwoPi * partials[i] * t)) * Perc(t, 0.25 / (1 + i * 0.4), 0.0005) / (1 + i);
        v += hp.Next(nz.Next(), 2000) * Perc(t, 0.02, 0.0005);
        return v;
    });
}
Buffer HitSkill() {
    Buffer b = Impact(200, 60, 0.18, 5000, 0.2, 2.f, 23);
    b.Mix(Tone(Wave::Square, 0.25, [](double t) { return Sweep(t, 0.25, 900, 180); },
               [](double t) { return Perc(t, 0.22) * 0.25f; }),
          0);
    return Reverb(b, 0.3f, 0.5f, 0.2f, 0.25);
}

// A variant other than 0 or 1 gets the third, longest swing.
Buffer Swing(int variant) {
    switch (variant) {
        case 0: return Whoosh(0.18, 350, 1900, 41);
        case 1: return Whoosh(0.21, 300, 1600, 43, 0.4);
        default: return Whoosh(0.26, 250, 2300, 47, 0.35);
    }
}

Buffer Dash() {
    Buffer b = Whoosh(0.32, 250, 2600, 53, 0.3);
    b.Mix(Tone(Wave::Sine, 0.3, [](double t) { return Sweep(t, 0.3, 300, 900); },
               [](double t) { return Adsr(t, 0.2, 0.02, 0.1, 0.6f, 0.1) * 0.25f; }),
          0);
    return b;
}

Buffer KiChargeStart() {
    Noise nz(61);
    Svf bp(Svf::Band, 2.0);
    Osc a(Wave::Saw), b(Wave::Sine), vib(Wave::Sine);
    Svf lp(Svf::Low);
    return Reverb(Render(0.7, [&](double t) {
                      // The 9 Hz vibrato moves the pitch by 1% either way, so it widens as the
                      // pitch climbs: 1.6 Hz at 160 Hz, 6.4 Hz at 640 Hz.
                      double f = Sweep(t, 0.6, 160, 640) * (1 + 0.01 * vib.Next(9));
                      float tone = lp.Next(a.Next(f) * 0.5f + b.Next(f * 2) * 0.5f, 2500);
                      float air = bp.Next(nz.Next(), Sweep(t, 0.6, 600, 4000)) * 1.5f;
                      return (tone * 0.6f + air * 0.5f) * Adsr(t, 0.55, 0.05, 0.2, 0.8f, 0.15);
                  }),
                  0.4f, 0.4f, 0.3f, 0.3);
}

// An energy hum that loops: every modulation fits a whole number of times into the loop.
Buffer ChargeLoop(double freq, double len, double wobble, std::uint32_t seed) {
    Noise nz(seed);
    Svf bp(Svf::Band, 1.2), lp(Svf::Low, 1.5);
    Osc a(Wave::Saw), b(Wave::Saw, 0.3), sub(Wave::Sine);
    // Noise and the detuned second saw do not repeat after len, so a further quarter second is
    // rendered for MakeLoop to hide the seam with.
    double over = 0.25;
    Buffer raw = Render(len + over, [&](double t) {
        // wobble * len must be a whole number or the filter movement jumps at the seam: BeamLoop
        // has 2 * 2 = 4 cycles, ki_charge_loop 1.5 * 2 = 3. The air below moves at twice the rate,
        // so it fits as well.
        double m = std::sin(kTwoPi * wobble * t);
        float tone = lp.Next(a.Next(freq) + b.Next(freq * 1.506), 700 + 500 * m);
        float air = bp.Next(nz.Next(), 1800 + 900 * std::sin(kTwoPi * (wobble * 2) * t));
        return tone * 0.35f + air * 0.9f + sub.Next(freq * 0.5) * 0.3f;
    });
    return MakeLoop(raw, len, over);
}

Buffer SkillCharge() {
    Noise nz(67);
    Svf bp(Svf::Band, 3.0);
    Osc a(Wave::Saw), b(Wave::Saw, 0.5);
    Svf lp(Svf::Low, 1.5);
    Buffer raw = Render(1.3, [&](double t) {
        // Pitch, tone filter and air rise together over the same 1.2 s, the pitch by two octaves,
        // which makes the charge build. The envelope holds to 1.15 s and releases over 0.15 s,
        // filling the 1.3 s.
        double f = Sweep(t, 1.2, 110, 440);
        float tone = lp.Next(a.Next(f) + b.Next(f * 1.5), Sweep(t, 1.2, 400, 5000));
        float air = bp.Next(nz.Next(), Sweep(t, 1.2, 500, 6000)) * 2.f;
        return (tone * 0.4f + air * 0.5f) * Adsr(t, 1.15, 0.1, 0.3, 0.9f, 0.15);
    });
    return Reverb(raw, 0.5f, 0.4f, 0.3f, 0.4);
}

Buffer BeamFire() {
    Noise nz(71);
    Svf lp(Svf::Low, 0.8);
    Osc a(Wave::Saw), b(Wave::Square);
    Buffer raw = Render(0.9, [&](double t) {
        // The filter closes from 8000 to 600 Hz while the noise fades, so the blast opens bright
        // and ends as a rumble, leaving the falling tone to carry on beneath it.
        float burst = lp.Next(nz.Next(), Sweep(t, 0.8, 8000, 600)) * Perc(t, 0.7, 0.003);
        double f = Sweep(t, 0.5, 420, 110);
        float tone = (a.Next(f) * 0.5f + b.Next(f * 0.5) * 0.3f) * Perc(t, 0.8, 0.01);
        return SoftClip((burst * 1.2f + tone * 0.6f) * 1.5f);
    });
    return Reverb(raw, 0.5f, 0.4f, 0.3f, 0.4);
}

Buffer BeamLoop() { return ChargeLoop(82.41, 2.0, 2.0, 73); }

Buffer BeamClash() {
    // Two beams pushing on each other: beating tones under crackles.
    Noise nz(79), crackle(83);
    Svf hp(Svf::High), lp(Svf::Low, 1.2);
    Osc a(Wave::Saw), b(Wave::Saw);
    double len = 2.0, over = 0.25;
    Buffer raw = Render(len + over, [&](double t) {
        // 98 and 103 Hz beat five times a second. Over the 2 s loop that is 10 beats, and the 3 Hz
        // filter movement makes 6 cycles, so both meet themselves at the seam.
        float tone = lp.Next(a.Next(98) + b.Next(103), 900 + 300 * std::sin(kTwoPi * 3 * t));
        float n = nz.Next();
        float c = crackle.Next();
        // Lets through the few samples beyond 0.985 and silences the rest, leaving scattered
        // clicks. They come from a second noise source, so they do not line up with peaks of the
        // hiss.
        float spark = std::fabs(c) > 0.985f ? c * 4.f : 0.f;
        return tone * 0.35f + hp.Next(n, 3000) * 0.35f + hp.Next(spark, 1500) * 0.5f;
    });
    return MakeLoop(raw, len, over);
}

Buffer Explosion() {
    Noise nz(89);
    Svf lp(Svf::Low, 0.7);
    Osc boom(Wave::Sine);
    Buffer raw = Render(1.3, [&](double t) {
        // The noise darkens from 3500 to 150 Hz as it fades, while a sine dropping from 70 to 30
        // Hz supplies the weight. Doubling the sum before SoftClip squashes the two into one dense
        // blast.
        float rumble = lp.Next(nz.Next(), Sweep(t, 1.1, 3500, 150)) * Perc(t, 1.1, 0.003);
        float low = boom.Next(Sweep(t, 0.4, 70, 30)) * Perc(t, 0.7, 0.002);
        return SoftClip((rumble * 1.5f + low * 1.2f) * 2.f);
    });
    return Reverb(raw, 0.6f, 0.5f, 0.3f, 0.6);
}

Buffer ProjectileFire() {
    Buffer b = Tone(Wave::Square, 0.28, [](double t) { return Sweep(t, 0.22, 1300, 280); },
                    [](double t) { return Perc(t, 0.24, 0.002) * 0.5f; });
    Svf lp(Svf::Low);
    // Filters in place, front to back because the filter remembers earlier samples. It runs before
    // the whoosh is mixed in, so it softens the square wave and leaves the air bright.
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = lp.Next(b[i], 3500);
    b.Mix(Whoosh(0.2, 600, 3000, 97, 0.2), 0, 0.5f);
    return b;
}

Buffer Transform() {
    Noise nz(101);
    Svf bp(Svf::Band, 1.5);
    Osc a(Wave::Saw), b(Wave::Saw), c(Wave::Saw);
    Svf lp(Svf::Low, 1.2);
    const double swell = 1.25;
    Buffer raw = Render(swell + 0.1, [&](double t) {
        double f = Sweep(t, swell, 110, 330);
        float tone = lp.Next(a.Next(f) + b.Next(f * 1.5) + c.Next(f * 2.01), Sweep(t, swell, 300, 4000));
        float air = bp.Next(nz.Next(), Sweep(t, swell, 400, 6000)) * 2.5f;
        // Used squared below, so the swell stays low and then surges: a quarter of full level
        // halfway, at 0.625 s, and full at 1.25 s.
        float env = static_cast<float>(std::min(1.0, t / swell));
        return (tone * 0.25f + air * 0.5f) * env * env;
    });
    // The explosion starts just as the swell reaches full level, and runs on well past the 1.35 s
    // rendered so far, so this relies on Mix lengthening the buffer.
    raw.Mix(Explosion(), swell, 0.9f);
    return Reverb(raw, 0.6f, 0.4f, 0.25f, 0.5);
}

Buffer Knockout() {
    Buffer b = HitFinisher();
    // A low chord falling away.
    for (double n : {45.0, 52.0, 57.0}) {
        // Notes 45, 52 and 57 are a root, its fifth and its octave. The sweep is a factor on the
        // pitch, so the three fall in step to three quarters: 110 Hz ends at 82.5 Hz.
        double f0 = Midi(n);
        b.Mix(Tone(Wave::Saw, 1.2, [f0](double t) { return f0 * Sweep(t, 1.2, 1.0, 0.75); },
                   [](double t) { return Adsr(t, 0.9, 0.02, 0.3, 0.6f, 0.3) * 0.12f; }),
              0.08);
    }
    Svf lp(Svf::Low);
    // Dulls the blow as well as the chord, since both are in the buffer by now. The blow already
    // carries HitFinisher's own reverb when the second one is added.
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = lp.Next(b[i], 2500);
    return Reverb(b, 0.6f, 0.4f, 0.3f, 0.5);
}

Buffer CountBeep() { return Beep(880, 0.16); }

Buffer FightSting() {
    Buffer b;
    // A, E, A, E: roots and fifths without a third, so the chord is neither major nor minor.
    for (double n : {57.0, 64.0, 69.0, 76.0}) b.Mix(Brass(Midi(n), 0.55), 0, 0.3f);
    b.Mix(Kick(1.3f), 0, 0.8f);
    b.Mix(Crash(), 0, 0.5f);
    // A peak at 0.9 makes this whoosh climb for 0.225 s and then break off, instead of passing by.
    b.Mix(Whoosh(0.25, 400, 3000, 107, 0.9), 0, 0.4f);
    return Reverb(b, 0.6f, 0.4f, 0.3f, 0.5);
}

Buffer Ready() {
    // Three count-in beeps and the sting, inside the three seconds before the fight.
    Buffer b;
    // The parts go in as rendered, before their own table peaks apply, so changing the peak of
    // count_beep or fight_sting does not change the balance here. The sting keeps the beeps'
    // spacing of 0.7 s.
    b.Mix(CountBeep(), 0.0);
    b.Mix(CountBeep(), 0.7);
    b.Mix(CountBeep(), 1.4);
    b.Mix(FightSting(), 2.1);
    return b;
}

Buffer Victory() {
    Song s(132, 7, false);
    // Start beat, length in beats, MIDI note. The last one runs from beat 3 to 6, inside the
    // song's 7 beats.
    const double notes[][3] = {{0, 0.33, 67}, {0.33, 0.33, 72}, {0.66, 0.34, 76}, {1, 1, 79},
                               {2, 0.5, 76}, {2.5, 0.5, 79}, {3, 3, 84}};
    // Song::Add places notes by beat, but the instruments take their length in seconds, hence
    // beatSeconds() on the length and not on the start.
    for (auto& n : notes) s.Add(Brass(Midi(n[2]), n[1] * s.beatSeconds()), n[0], 0.35f);
    for (double n : {60.0, 64.0, 67.0, 72.0}) s.Add(Pad(Midi(n), 3 * s.beatSeconds()), 3, 0.2f);
    s.Add(Crash(), 3, 0.35f);
    s.Add(Kick(), 3, 0.5f);
    return Reverb(s.out(), 0.6f, 0.4f, 0.3f, 0.8);
}

Buffer Defeat() {
    Song s(80, 5, false);
    // Start beat, length in beats, MIDI note: the tune sinks a semitone at a time, at 0.75 s a
    // beat, and rests on the last note until beat 4.75 of 5.
    const double notes[][3] = {{0, 0.75, 67}, {0.75, 0.75, 66}, {1.5, 0.75, 65}, {2.25, 2.5, 64}};
    for (auto& n : notes) s.Add(Brass(Midi(n[2]), n[1] * s.beatSeconds()), n[0], 0.35f);
    for (double n : {48.0, 55.0, 63.0}) s.Add(Pad(Midi(n), 2.5 * s.beatSeconds()), 2.25, 0.2f);
    return Reverb(s.out(), 0.6f, 0.5f, 0.3f, 0.8);
}

Buffer Coin() {
    Buffer b = Tone(Wave::Pulse25, 0.08, [](double) { return 987.77; }, [](double t) { return Adsr(t, 0.06, 0.002, 0.02, 0.8f, 0.02); });
    // Starts 0.01 s before the first note ends, so the jump up in pitch leaves no gap.
    b.Mix(Tone(Wave::Pulse25, 0.4, [](double) { return 1318.5; }, [](double t) { return Perc(t, 0.35, 0.002); }), 0.07);
    Svf lp(Svf::Low);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = lp.Next(b[i], 5000) * 0.6f;
    return b;
}

Buffer Click() {
    Noise nz(109);
    Svf hp(Svf::High);
    // A noise tick of 6 ms gives the click its edge; the 1700 Hz tone that outlasts it gives it a
    // pitch.
    return Render(0.05, [&](double t) {
        return static_cast<float>(std::sin(kTwoPi * 1700 * t)) * Perc(t, 0.03, 0.0005) * 0.7f +
               hp.Next(nz.Next(), 3000) * Perc(t, 0.006, 0.0003) * 0.4f;
    });
}

Buffer MenuOpen() {
    return Tone(Wave::Triangle, 0.18, [](double t) { return Sweep(t, 0.12, 520, 1100); },
                [](double t) { return Adsr(t, 0.12, 0.005, 0.05, 0.7f, 0.06); });
}

// The counterpart of MenuOpen: same wave, length and envelope, but the pitch falls instead of
// rising. Change the shape of one and the pair no longer match.
Buffer MenuClose() {
    return Tone(Wave::Triangle, 0.18, [](double t) { return Sweep(t, 0.12, 1000, 460); },
                [](double t) { return Adsr(t, 0.12, 0.005, 0.05, 0.7f, 0.06); });
}

Buffer Warning() {
    Buffer b;
    for (int i = 0; i < 2; ++i) {
        // Beeps of 0.12 s start 0.13 s apart, high and low in turn at 0, 0.13, 0.26 and 0.39 s, so
        // a gap of 0.01 s separates them.
        b.Mix(Beep(880, 0.12, Wave::Square), i * 0.26, 0.5f);
        b.Mix(Beep(660, 0.12, Wave::Square), i * 0.26 + 0.13, 0.5f);
    }
    Svf lp(Svf::Low);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = lp.Next(b[i], 3000);
    return b;
}

// ---- music

// Calm menu loop: F - Dm - Bb - C, two bars each, at 96 beats a minute.
Buffer MenuMusic() {
    // 32 beats are the eight bars that the four chords fill; at 0.625 s a beat the loop lasts 20
    // s. Changing the number of chords or bars means changing this too.
    Song s(96, 32, true);
    const double bar = 4;
    // roots and chords are read with the same index, so their order must agree.
    const int roots[] = {53, 50, 46, 48};                   // F3 D3 Bb2 C3
    const int chords[][3] = {{65, 69, 72}, {62, 65, 69}, {58, 62, 65}, {60, 64, 67}};
    const int arpSteps[] = {0, 7, 12, 16, 19, 16, 12, 7};  // over the root, in semitones
    const int arpMinor[] = {0, 7, 12, 15, 19, 15, 12, 7};
    const double beat = s.beatSeconds();
    for (int c = 0; c < 4; ++c) {
        double at = c * 2 * bar;
        // An octave under the root, and 0.1 s short of the 5 s the chord lasts, so that the next
        // bass note starts afresh.
        s.Add(Bass(Midi(roots[c] - 12), 2 * bar * beat - 0.1, 0.6f), at, 0.35f);
        for (int n : chords[c]) s.Add(Pad(Midi(n), 2 * bar * beat - 0.2), at, 0.09f);
        // The second chord is the minor one, so its arpeggio uses a third of 15 semitones instead
        // of 16. The test goes by position: reordering the chords means changing it.
        const int* steps = c == 1 ? arpMinor : arpSteps;
        for (int i = 0; i < 16; ++i)
            s.Add(Pluck(Midi(roots[c] + 12 + steps[i % 8]), beat * 0.45, 0.35f), at + i * 0.5, 0.16f);
    }
    // Start beat, length in beats, MIDI note. The notes follow on without gaps and the last ends
    // on beat 32, where the loop starts over.
    const double melody[][3] = {
        {0, 1.5, 72},   {1.5, 0.5, 69}, {2, 1, 72},     {3, 1, 74},   {4, 2, 77},   {6, 1, 74},
        {7, 1, 72},     {8, 2, 69},     {10, 1, 72},    {11, 1, 74},  {12, 1.5, 77}, {13.5, 0.5, 74},
        {14, 2, 72},    {16, 1.5, 74},  {17.5, 0.5, 72}, {18, 1, 69}, {19, 1, 65},  {20, 2, 67},
        {22, 1, 69},    {23, 1, 72},    {24, 1.5, 67},  {25.5, 0.5, 69}, {26, 1, 72}, {27, 1, 76},
        {28, 3, 74},    {31, 1, 72}};
    for (auto& m : melody) s.Add(Bell(Midi(m[2]), m[1] * beat), m[0], 0.17f);
    for (int b = 0; b < 32; ++b) {
        if (b % 2 == 0) s.Add(Kick(0.8f), b, 0.22f);
        s.Add(HiHat(0.03), b + 0.5, 0.05f);
    }
    // The reverb tail of the end folds over the beginning, as if the loop had always played.
    Buffer wet = Reverb(s.out(), 0.7f, 0.5f, 0.35f, 2.0);
    // out has the exact length of the song while wet is longer by its reverb tail. The modulo adds
    // the tail to the start: what sounds 1 s after the 20 s end lands at 1 s. Keeping the tail as
    // extra length would put a pause into the loop.
    Buffer out(s.out().seconds());
    for (std::size_t i = 0; i < wet.size(); ++i) out[i % out.size()] += wet[i];
    return out;
}

// Driving battle loop: Am Am F F C C G E, one bar each, at 140 beats a minute.
Buffer BattleMusic() {
    Song s(140, 32, true);
    const double beat = s.beatSeconds();
    const int roots[] = {45, 45, 41, 41, 48, 48, 43, 40};  // A2 A2 F2 F2 C3 C3 G2 E2
    for (int bar = 0; bar < 8; ++bar) {
        double at = bar * 4;
        int r = roots[bar];
        const int pattern[] = {0, 0, 12, 0, 0, 12, 0, 12};
        // Eight half-beat notes a bar, jumping up an octave where the pattern says 12. They sound
        // for 0.42 of a beat out of 0.5, which keeps the fast line separated.
        for (int i = 0; i < 8; ++i) s.Add(Bass(Midi(r - 12 + pattern[i]), beat * 0.42, 1.8f), at + i * 0.5, 0.32f);
        for (int b = 0; b < 4; ++b) {
            s.Add(Kick(1.1f), at + b, 0.45f);
            // b counts from 0, so the snare falls on the second and fourth beats of the bar,
            // together with the kick.
            if (b % 2 == 1) s.Add(Snare(), at + b, 0.32f);
            s.Add(HiHat(0.03), at + b, 0.06f);
            s.Add(HiHat(0.06), at + b + 0.5, 0.1f);
        }
        // Off-beat stabs of the power chord.
        for (double off : {1.5, 3.5})
            for (int n : {r + 12, r + 19, r + 24}) s.Add(Brass(Midi(n), beat * 0.3), at + off, 0.06f);
    }
    s.Add(Crash(), 0, 0.2f);
    // Start beat, length in beats, MIDI note, without gaps up to beat 32. Note 80 in the last bar
    // is the major third of its E chord, a semitone under the A that the loop returns to.
    const double lead[][3] = {
        {0, 0.5, 76},   {0.5, 0.5, 76}, {1, 0.5, 74},  {1.5, 0.5, 76}, {2, 1, 79},    {3, 1, 76},
        {4, 1.5, 81},   {5.5, 0.5, 79}, {6, 1, 76},    {7, 1, 74},     {8, 0.5, 72},  {8.5, 0.5, 74},
        {9, 1, 76},     {10, 1, 77},    {11, 1, 76},   {12, 1.5, 74},  {13.5, 0.5, 72}, {14, 2, 69},
        {16, 0.5, 76},  {16.5, 0.5, 79}, {17, 1, 84},  {18, 1, 83},    {19, 1, 79},   {20, 1, 74},
        {21, 1, 79},    {22, 1.5, 83},  {23.5, 0.5, 81}, {24, 1, 83},  {25, 1, 81},   {26, 1, 79},
        {27, 1, 74},    {28, 1, 76},    {29, 1, 80},   {30, 1, 83},    {31, 1, 80}};
    // Sounding for 0.9 of the written length leaves a small break between notes, so repeated ones
    // such as the opening two are heard apart.
    for (auto& m : lead) s.Add(Lead(Midi(m[2]), m[1] * beat * 0.9), m[0], 0.13f);
    Buffer wet = Reverb(s.out(), 0.45f, 0.5f, 0.2f, 1.0);
    // The same fold as in MenuMusic: the reverb tail past the last beat is added to the opening so
    // that the length stays exactly 32 beats.
    Buffer out(s.out().seconds());
    for (std::size_t i = 0; i < wet.size(); ++i) out[i % out.size()] += wet[i];
    return out;
}

}  // namespace

// Built on the first call and kept, so the reference stays valid. A name serves as the file name
// and as the argument that selects a clip, so it must be unique. Set the loop flag just for sounds
// whose end already meets their beginning, through MakeLoop or the music's fold: looping clips get
// no fades when written, and a plain effect flagged so could click at the seam.
const std::vector<ClipDef>& Clips() {
    static const std::vector<ClipDef> clips = {
        {"hit_light", HitLight, 0.9f},
        {"hit_light2", HitLight2, 0.9f},
        {"hit_medium", HitMedium, 0.9f},
        {"hit_heavy", HitHeavy, 0.95f},
        {"hit_finisher", HitFinisher, 0.95f},
        {"hit_block", HitBlock, 0.8f},
        {"hit_skill", HitSkill, 0.9f},
        {"swing_1", [] { return Swing(0); }, 0.7f},
        {"swing_2", [] { return Swing(1); }, 0.7f},
        {"swing_3", [] { return Swing(2); }, 0.7f},
        {"whoosh", [] { return Whoosh(0.4, 200, 1800, 113, 0.4); }, 0.7f},
        {"dash", Dash, 0.8f},
        {"ki_charge_start", KiChargeStart, 0.8f},
        {"ki_charge_loop", [] { return ChargeLoop(110, 2.0, 1.5, 127); }, 0.6f, true},
        {"skill_charge", SkillCharge, 0.85f},
        {"beam_fire", BeamFire, 0.9f},
        {"beam_loop", BeamLoop, 0.7f, true},
        {"beam_clash", BeamClash, 0.75f, true},
        {"explosion", Explosion, 0.95f},
        {"projectile_fire", ProjectileFire, 0.8f},
        {"transform", Transform, 0.9f},
        {"knockout", Knockout, 0.95f},
        {"count_beep", CountBeep, 0.6f},
        {"fight_sting", FightSting, 0.9f},
        {"ready", Ready, 0.9f},
        {"victory", Victory, 0.85f},
        {"defeat", Defeat, 0.8f},
        {"coin", Coin, 0.6f},
        {"click", Click, 0.6f},
        {"menu_open", MenuOpen, 0.5f},
        {"menu_close", MenuClose, 0.5f},
        {"warning", Warning, 0.6f},
        {"music_menu", MenuMusic, 0.7f, true},
        {"music_battle", BattleMusic, 0.75f, true},
    };
    return clips;
}

}  // namespace synth
