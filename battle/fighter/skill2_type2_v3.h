#pragma once
// The beam: a pooled skill object anchored at its caster that grows along its local x axis toward
// the opponent while its thickness pulses. Its length is its local x scale. A beam that touches
// the opposing fighter pushes it and, half a second later, lets its author deal the damage; two
// beams that meet lock in a clash run by the scene's Skill2Type2CollisionCtrl.
//
// In a hero asset: skills.skill2Pbs {"class": "Skill2Type2V3", "speed": growth in length units a
// second, "lifeTime", "ratio", "magnitude", "duration", "delay", "radius": half the beam's
// thickness at rest, "look": the particles at the beam's front (their colours tint the beam)}.
// The beam puts itself on the tag and layer "Beam" and spans a box collider along its length.
#include "battle/fighter/skill_v3.h"
#include "engine/core/math.h"

namespace ae {
class ParticleSystem;
}
class BeamLook;
class Skill2Type2CollisionCtrl;

class Skill2Type2V3 : public ae::Cloneable<Skill2Type2V3, SkillV3> {
public:
    static constexpr const char* kBeamTag = "Beam";
    static constexpr const char* kBeamLayer = "Beam";
    // A beam pushed back below this length loses the clash.
    static constexpr float kMinLength = 0.15f;
    static constexpr float kRestLength = 0.2f;
    static constexpr float kRestThickness = 0.8f;

    Skill2Type2V3();

    // Played by the beam that wins a clash (optional).
    ae::Ref<ae::ParticleSystem> collisionEff;
    // The player's beam; the spawner sets it when the spawning body's tag contains "Player".
    bool playerBeam = true;
    bool launched = false;       // the beam grows (control step runs)
    bool beamCollision = false;  // locked in a clash
    ae::Vec2 startPos{0, 0};     // the beam's origin at launch
    ae::Vec2 endPos{0, 0};       // the opposing beam's origin, taken when they met
    bool collisionImpact = false;  // the delayed fighter-contact hook has been called
    float collisionTimer = 0;      // seconds since the beam touched the opposing fighter
    float collisionCooldown = 0.5f;
    float skillPower = 50;  // own length over both lengths when the beams met
    float totalScale = 0;   // both lengths when the beams met
    ae::Ref<Skill2Type2V3> skillTarget;  // the opposing beam
    int collisionDirector = 0;  // push of the clash: positive grows this beam, negative shrinks it
    bool autoScaleY = false;    // the thickness pulse runs

    void Awake() override;
    void Launch() override;
    ae::Routine CompleteLifetimeSkillCoroutine() override;
    void Update() override;
    void OnTriggerEnter2D(ae::Collider2D* other) override;

    // Back at rest: resting scale, no growth, no pulse.
    void AutoReset();
    // Asks the author to explode where the two beams' fronts meet.
    void Explosion();
    ae::Vec2 ExplosionPoint() const;

    // One frame of dt seconds: the control step while launched, the pulse while autoScaleY.
    void Step(float dt);

    float length() const;
    // World position of the beam's front.
    ae::Vec2 front() const;
    bool touchedTarget() const { return collision; }

private:
    void ControlStep(float dt);
    void PulseStep(float dt);
    void MeetBeam(Skill2Type2V3* other);
    void LoseClash();
    // Turns the skill template's shape into the beam's: the box along its length and the look.
    void ShapeFromTemplate();

    float scaleCooldown = 0.075f;  // half-period of the pulse
    float scaleTimer = 0;
    float scaleDelta = 0.3f;  // y-scale change a second; flips every half-period
    ae::Ref<BeamLook> look;
    ae::Ref<ae::ParticleSystem> headEff;  // the template's particles, kept at the front
    ae::Vec2 headOffset{0, 0};
};
