#pragma once
// Particle systems: bursts and loops of simple coloured shapes, simulated on scaled time in
// Phase::Animation (after tweens, so an emitter moved by a tween emits where it stands) and drawn
// as a Drawable. Each system draws from its own generator, seeded from the game's seed, the
// system's creation order and how often it has played: effects never disturb the game's draws.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/render_registry.h"

namespace ae {

enum class ParticleShape {
    Circle,  // filled disc, size = diameter
    Square,  // filled square turning with its spin, size = side
    Spark,   // a streak along the direction of travel, size = length
    Ring,    // an outline circle, size = diameter
};

struct ParticleSettings {
    ParticleShape shape = ParticleShape::Circle;
    // Emission: `burst` particles when it plays (and at each cycle of a loop), then `rate` a
    // second for `duration` seconds; a loop starts a new cycle every `duration` seconds.
    int burst = 10;
    float rate = 0;
    float duration = 1;
    bool loop = false;
    int maxParticles = 100;
    float lifetimeMin = 0.4f, lifetimeMax = 0.6f;
    float speedMin = 1, speedMax = 2;      // units a second
    float direction = 90;                   // degrees (0 = +x), turned with the object
    float spread = 360;                     // full width of the cone, degrees
    float emitRadius = 0;                   // particles start anywhere inside this circle
    float emitLength = 0;                   // ... moved anywhere along this line in `direction`
    Vec2 emitOffset{0, 0};                  // from the object's position
    Vec2 gravity{0, 0};                     // units a second squared
    float drag = 0;                         // speed lost a second, as a fraction
    float sizeMin = 0.2f, sizeMax = 0.2f;   // start size, world units
    float sizeEnd = 1;                      // size at the end of life, as a fraction of the start
    float spinMin = 0, spinMax = 0;         // degrees a second (squares)
    float thickness = 0.05f;                // world units (sparks, rings)
    // A particle's colour starts between colorA and colorB and moves to colorEnd over its life
    // (an alpha of 0 there fades it out).
    Color colorA = Color::White(), colorB = Color::White();
    Color colorEnd = Color(1, 1, 1, 0);
    bool worldSpace = true;  // false: particles move with the object
    bool playOnEnable = true;
    std::uint64_t seed = 0;  // 0: derived from the game's seed
};

struct Particle {
    Vec2 pos, vel;  // world position (local to the object when not worldSpace)
    float age = 0, life = 1;
    float size = 0.2f;
    float rotation = 0, spin = 0;
    Color color;
};

class ParticleSystem : public Cloneable<ParticleSystem, Drawable> {
public:
    // Live particles one system may hold, whatever its settings ask.
    static constexpr int kMaxParticles = 2000;

    ParticleSettings settings;

    ParticleSystem() = default;
    explicit ParticleSystem(const ParticleSettings& s) : settings(s) {}
    ParticleSystem(const ParticleSystem& o);

    // Starts emitting from the beginning of its cycle; particles still alive stay. The first
    // burst leaves at the next simulation step, from where the object stands then, so placing
    // the object right after Play (or after a spawn that played it) emits at the new place.
    void Play();
    // Stops emitting; live particles run out, unless clear.
    void Stop(bool clear = false);
    void Clear();
    // Moves the emitter (its object).
    void SetPosition(Vec2 world);

    bool isEmitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Particles emitted since creation (for tests and the developer view).
    std::uint64_t emittedTotal() const { return emittedTotal_; }

    // One step of dt seconds; the particle module calls it each frame with scaled time.
    void Simulate(float dt);
    void Draw(Renderer& r, const CameraView& view) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Emit(int n, Vec2 origin, float baseAngle);
    std::uint64_t NextBits();
    float NextFloat();  // [0, 1)
    float Between(float a, float b) { return a + (b - a) * NextFloat(); }

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool burstPending_ = false;
    float cycleTime_ = 0;
    float rateCarry_ = 0;
    std::uint64_t serial_ = 0;
    std::uint64_t plays_ = 0;
    std::uint64_t rng_ = 0;
    std::uint64_t emittedTotal_ = 0;
};

// Steps every enabled particle system of a world once a frame.
class ParticleWorld : public WorldModule {
public:
    // Live particles of every system together; emission stops at this until some run out.
    static constexpr int kMaxParticles = 20000;

    explicit ParticleWorld(World& w);
    ~ParticleWorld() override;
    static ParticleWorld& Current() { return World::Current().Module<ParticleWorld>(); }
    void Add(ParticleSystem* p);
    void Remove(ParticleSystem* p);
    std::uint64_t NextSerial() { return ++serial_; }
    std::size_t systemCount() const { return systems_.size(); }
    int particleCount() const;
    void Step(float dt);
    // How many more particles fit under the cap.
    int room() const { return std::max(0, kMaxParticles - particleCount()); }

private:
    World& world_;
    int system_ = 0;
    std::vector<ParticleSystem*> systems_;
    std::uint64_t serial_ = 0;
};

// Looks for the fights; colours default to the usual hues.
namespace ParticlePresets {
ParticleSettings HitSparks(Color c = Color::RGB(255, 230, 140));
ParticleSettings AuraFlames(Color c = Color::RGB(255, 210, 60));
ParticleSettings ChargeGlow(Color c = Color::RGB(120, 200, 255));
ParticleSettings Dust();
ParticleSettings Explosion(Color c = Color::RGB(255, 150, 40));
}  // namespace ParticlePresets

}  // namespace ae
