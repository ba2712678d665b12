/*
 * Simulates and draws short-lived coloured shapes. The world module steps its registered systems
 * once a frame; a step ages and moves the live particles, then emits new ones from where the
 * emitter stands. Play only arms a burst and reseeds the generator, so nothing appears until the
 * next step. Emission is limited by the settings, a cap per system and a cap shared by the world.
 * Drawing reads the particles without changing them.
 */
#include "engine/fx/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace ae {

namespace {
std::uint64_t Mix(std::uint64_t z) {  // splitmix64 finaliser
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

// Copies the settings alone. The clone starts with no particles and serial 0, so Awake gives it
// its own serial and thus its own random sequence.
ParticleSystem::ParticleSystem(const ParticleSystem& o) : Cloneable<ParticleSystem, Drawable>(o), settings(o.settings) {}

std::uint64_t ParticleSystem::NextBits() { return Mix(rng_ += 0x9E3779B97F4A7C15ull); }

// Keeps the top 24 bits, which a float holds exactly; the largest result is 16777215/16777216, so
// 1 is never returned.
float ParticleSystem::NextFloat() { return static_cast<float>(NextBits() >> 40) / 16777216.f; }

void ParticleSystem::Awake() {
    // 0 means no serial yet; the module counts from 1.
    if (serial_ == 0) serial_ = ParticleWorld::Current().NextSerial();
}

void ParticleSystem::OnEnable() {
    Drawable::OnEnable();
    ParticleWorld::Current().Add(this);
    if (settings.playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Drawable::OnDisable();
    if (auto* pw = World::Current().FindModule<ParticleWorld>()) pw->Remove(this);
    // Clears as well, so a system enabled again starts empty.
    Stop(true);
}

void ParticleSystem::Play() {
    // A second Play before the first burst has left counts as the same play: the sequence is the
    // same whether playOnEnable alone or an extra Play started it.
    if (!burstPending_ || !emitting_) {
        ++plays_;
        std::uint64_t base = settings.seed ? settings.seed : Random::Seed();
        // Serial and play count are mixed in even with a fixed seed, so two systems sharing a seed
        // still differ, and so do successive plays of one system.
        rng_ = Mix(base ^ Mix(serial_ * 0x632BE59BD9B4E019ull + plays_));
    }
    emitting_ = true;
    burstPending_ = true;
    cycleTime_ = 0;
    rateCarry_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    burstPending_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::SetPosition(Vec2 world) {
    if (transform()) transform()->SetPosition(world);
}

void ParticleSystem::Emit(int n, Vec2 origin, float baseAngle) {
    const ParticleSettings& s = settings;
    const int live = static_cast<int>(particles_.size());
    // Trims the request to the space left: with maxParticles 40 and 30 alive, a burst of 14 emits
    // 10.
    n = std::min(n, std::min(s.maxParticles, kMaxParticles) - live);
    if (n <= 0) return;
    if (auto* pw = World::Current().FindModule<ParticleWorld>()) n = std::min(n, pw->room());
    const float base = baseAngle * kDeg2Rad;
    for (int i = 0; i < n; ++i) {
        // A fixed number of draws per particle keeps the sequence stable.
        float angle = (baseAngle + (NextFloat() - 0.5f) * s.spread) * kDeg2Rad;
        // Between takes a draw even when both ends are equal, so narrowing a range to one value
        // does not shift the draws that follow.
        float speed = Between(s.speedMin, s.speedMax);
        float life = Between(s.lifetimeMin, s.lifetimeMax);
        float size = Between(s.sizeMin, s.sizeMax);
        float spin = Between(s.spinMin, s.spinMax);
        float mix = NextFloat();
        float ra = NextFloat() * 2 * kPi;
        // The square root spreads particles evenly over the disc. A draw of 0.25 lands at half the
        // radius, which encloses a quarter of the area; without the root they would crowd the
        // centre.
        float rd = s.emitRadius * std::sqrt(NextFloat());
        Particle p;
        p.pos = origin + Vec2{std::cos(ra) * rd, std::sin(ra) * rd};
        if (s.emitLength > 0) p.pos += Vec2{std::cos(base), std::sin(base)} * (s.emitLength * NextFloat());
        p.vel = Vec2{std::cos(angle), std::sin(angle)} * speed;
        // Keeps life above zero, because Draw divides age by it.
        p.life = life > 1e-4f ? life : 1e-4f;
        p.size = size;
        p.spin = spin;
        p.rotation = angle * kRad2Deg;
        p.color = Color::Lerp(s.colorA, s.colorB, mix);
        particles_.push_back(p);
        ++emittedTotal_;
    }
}

// Live particles move before new ones are emitted, so a new particle is first seen at its starting
// point with age 0. A negative or NaN dt counts as 0, which still lets a pending burst out.
void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0)) dt = 0;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // Fills the gap with the last particle and leaves i alone, so the moved one gets its
            // step too. The order of particles is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.vel += settings.gravity * dt;
        // Drag 3 over 0.1 s leaves 0.7 of the speed. The floor at 0 makes a long step stop the
        // particle instead of reversing it.
        if (settings.drag > 0) p.vel *= std::max(0.f, 1.f - settings.drag * dt);
        p.pos += p.vel * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    if (!emitting_ || !transform()) return;

    float rot = transform()->rotation();
    Vec2 offset = Rotate(settings.emitOffset, rot);
    // In local space the position is left out here and added in Draw, so particles follow the
    // object's movement; the rotation is fixed at emission.
    Vec2 origin = settings.worldSpace ? transform()->position() + offset : offset;
    float baseAngle = settings.direction + rot;
    // A cycle of zero length would make each step of the loop below zero, and a looping system
    // would never leave it.
    float cycle = std::max(settings.duration, 0.01f);
    if (burstPending_) {
        burstPending_ = false;
        Emit(settings.burst, origin, baseAngle);
        // A plain burst is finished at once, whatever its duration. Otherwise the rate begins with
        // the next step.
        if (settings.rate <= 0 && !settings.loop) emitting_ = false;
        return;
    }
    float left = dt;
    while (left > 0 && emitting_) {
        // Cuts the frame at cycle ends: 0.25 s with a looping 0.1 s cycle runs as 0.1, 0.1 and
        // 0.05, with a burst after each of the first two.
        float step = std::min(left, cycle - cycleTime_);
        // Carries fractions between frames: 45 a second at 60 frames adds 0.75 each, emitting 0,
        // 1, 1, 1 over four frames. The cap keeps the conversion to int in range.
        rateCarry_ = std::min(rateCarry_ + settings.rate * step, static_cast<float>(kMaxParticles));
        int n = static_cast<int>(rateCarry_ + 1e-4f);  // 1e-4: rounding must not lose a particle
        // Subtracts what was asked for, so particles refused by a cap are dropped, not owed.
        rateCarry_ -= static_cast<float>(n);
        Emit(n, origin, baseAngle);
        cycleTime_ += step;
        left -= step;
        if (cycleTime_ >= cycle - 1e-6f) {
            cycleTime_ = 0;
            if (settings.loop)
                Emit(settings.burst, origin, baseAngle);
            else
                emitting_ = false;
        }
    }
}

void ParticleSystem::Draw(Renderer& r, const CameraView& view) {
    if (particles_.empty()) return;
    const float ppu = view.PixelsPerUnit();
    const Vec2 base = settings.worldSpace || !transform() ? Vec2{} : transform()->position();
    const Rect& vp = view.viewport;
    const float thick = std::max(1.f, settings.thickness * ppu);
    for (const Particle& p : particles_) {
        float t = p.age / p.life;
        Color c = Color::Lerp(p.color, settings.colorEnd, t);
        if (c.a <= 0.004f) continue;
        // sizeEnd is a fraction of the start size: 0.4 units with sizeEnd 0.2 is 0.24 units at
        // half life.
        float px = p.size * Lerp(1.f, settings.sizeEnd, t) * ppu;
        if (px <= 0.05f) continue;
        Vec2 sp = view.WorldToScreen(base + p.pos);
        // The margin is the full size, not half, which also covers a turned square's corners and a
        // spark's tail.
        if (sp.x + px < vp.x || sp.x - px > vp.x + vp.w || sp.y + px < vp.y || sp.y - px > vp.y + vp.h) continue;
        switch (settings.shape) {
            case ParticleShape::Circle: r.FillCircle(sp, px * 0.5f, c); break;
            case ParticleShape::Ring: r.DrawCircle(sp, px * 0.5f, c, thick); break;
            case ParticleShape::Square: {
                float h = px * 0.5f;
                // Without spin a square stays upright, although its rotation was set to the launch
                // angle.
                if (p.spin == 0) {
                    r.FillRect({sp.x - h, sp.y - h, px, px}, c);
                    break;
                }
                // World rotation is counter-clockwise; the screen's y points down.
                float a = -p.rotation * kDeg2Rad, ca = std::cos(a) * h, sa = std::sin(a) * h;
                // ca and sa already include the half side, so these are the centre plus the four
                // turned corners.
                r.FillPolygon({{sp.x - ca + sa, sp.y - sa - ca},
                               {sp.x + ca + sa, sp.y + sa - ca},
                               {sp.x + ca - sa, sp.y + sa + ca},
                               {sp.x - ca - sa, sp.y - sa + ca}},
                              c);
                break;
            }
            case ParticleShape::Spark: {
                Vec2 d = p.vel.Normalized();
                // A spark at rest has no direction of travel, so its rotation is used.
                if (d == Vec2{}) d = Rotate({1, 0}, p.rotation);
                Vec2 tail = sp - Vec2{d.x, -d.y} * px;
                r.DrawLine(tail, sp, c, thick);
                break;
            }
        }
    }
}

// ---- module

ParticleWorld::ParticleWorld(World& w) : world_(w) {
    // The callback captures this, so the destructor must remove it from the world.
    system_ = w.AddSystem(Phase::Animation, -100, [this] { Step(world_.time.deltaTime); });
}

ParticleWorld::~ParticleWorld() { world_.RemoveSystem(system_); }

void ParticleWorld::Add(ParticleSystem* p) {
    // A system listed twice would be simulated twice a frame.
    if (std::find(systems_.begin(), systems_.end(), p) == systems_.end()) systems_.push_back(p);
}

void ParticleWorld::Remove(ParticleSystem* p) { systems_.erase(std::remove(systems_.begin(), systems_.end(), p), systems_.end()); }

int ParticleWorld::particleCount() const {
    int n = 0;
    for (auto* p : systems_) n += p->particleCount();
    return n;
}

void ParticleWorld::Step(float dt) {
    // Works on a copy, so a system added or removed during the step cannot invalidate the loop.
    auto snap = systems_;
    for (ParticleSystem* p : snap)
        if (p->IsAlive() && p->isActiveAndEnabled()) p->Simulate(dt);
}

// ---- presets

namespace ParticlePresets {

// Rate stays 0 and loop false, so emission ends with the single burst.
ParticleSettings HitSparks(Color c) {
    ParticleSettings s;
    s.shape = ParticleShape::Spark;
    s.burst = 14;
    s.duration = 0.1f;
    s.maxParticles = 40;
    s.lifetimeMin = 0.15f;
    s.lifetimeMax = 0.32f;
    s.speedMin = 5;
    s.speedMax = 11;
    s.drag = 3;
    s.sizeMin = 0.35f;
    s.sizeMax = 0.65f;
    s.sizeEnd = 0.3f;
    s.thickness = 0.06f;
    s.colorA = c;
    s.colorB = Color::White();
    s.colorEnd = c.WithAlpha(0);
    return s;
}

// At 45 a second and at most 0.8 s of life about 36 are alive, well under the limit of 80.
ParticleSettings AuraFlames(Color c) {
    ParticleSettings s;
    s.shape = ParticleShape::Circle;
    s.burst = 0;
    s.rate = 45;
    s.duration = 1;
    s.loop = true;
    s.maxParticles = 80;
    s.lifetimeMin = 0.45f;
    s.lifetimeMax = 0.8f;
    s.speedMin = 1.2f;
    s.speedMax = 2.4f;
    s.direction = 90;
    s.spread = 40;
    s.emitRadius = 0.55f;
    s.emitOffset = {0, -0.6f};
    s.gravity = {0, 1.5f};
    s.sizeMin = 0.3f;
    s.sizeMax = 0.55f;
    s.sizeEnd = 0.1f;
    s.colorA = c;
    s.colorB = Color::Lerp(c, Color::White(), 0.6f);
    s.colorEnd = Color::Lerp(c, Color::RGB(255, 60, 20), 0.5f).WithAlpha(0);
    return s;
}

ParticleSettings ChargeGlow(Color c) {
    ParticleSettings s;
    s.shape = ParticleShape::Ring;
    s.burst = 1;
    s.rate = 6;
    s.duration = 1;
    s.loop = true;
    s.maxParticles = 12;
    s.lifetimeMin = 0.5f;
    s.lifetimeMax = 0.5f;
    s.speedMin = 0;
    s.speedMax = 0;
    s.sizeMin = 1.6f;
    s.sizeMax = 1.8f;
    s.sizeEnd = 0.15f;  // rings close in on the hands
    s.thickness = 0.06f;
    s.colorA = c.WithAlpha(0.2f);
    s.colorB = Color::Lerp(c, Color::White(), 0.5f).WithAlpha(0.35f);
    // Alpha rises here instead of fading, so rings brighten as they shrink.
    s.colorEnd = Color::Lerp(c, Color::White(), 0.7f).WithAlpha(0.9f);
    return s;
}

ParticleSettings Dust() {
    ParticleSettings s;
    s.shape = ParticleShape::Circle;
    s.burst = 10;
    s.duration = 0.1f;
    s.maxParticles = 20;
    s.lifetimeMin = 0.4f;
    s.lifetimeMax = 0.7f;
    s.speedMin = 0.8f;
    s.speedMax = 2.2f;
    s.direction = 90;
    // 160 degrees around straight up gives launch angles from 10 to 170, so no dust starts
    // downwards.
    s.spread = 160;
    s.emitRadius = 0.2f;
    s.gravity = {0, -1.5f};
    s.drag = 2;
    s.sizeMin = 0.25f;
    s.sizeMax = 0.45f;
    s.sizeEnd = 1.8f;
    s.colorA = Color::RGB(190, 170, 140, 150);
    s.colorB = Color::RGB(150, 135, 115, 150);
    s.colorEnd = Color::RGB(150, 135, 115, 0);
    return s;
}

ParticleSettings Explosion(Color c) {
    ParticleSettings s;
    s.shape = ParticleShape::Circle;
    s.burst = 40;
    s.duration = 0.1f;
    // Played again while all 40 are alive, only 20 more fit.
    s.maxParticles = 60;
    s.lifetimeMin = 0.4f;
    s.lifetimeMax = 0.9f;
    s.speedMin = 2;
    s.speedMax = 9;
    s.drag = 2.5f;
    s.emitRadius = 0.3f;
    s.sizeMin = 0.4f;
    s.sizeMax = 0.9f;
    s.sizeEnd = 0.2f;
    s.colorA = c;
    s.colorB = Color::RGB(255, 240, 160);
    s.colorEnd = Color::RGB(120, 20, 10, 0);
    return s;
}

}  // namespace ParticlePresets

}  // namespace ae
