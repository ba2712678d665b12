#pragma once
// What the heroes' skill objects share. Each class is a pooled skill object that launches in one
// way (flies along the aim, homes once on the opponent, stays, grows...) and handles its first
// contact with the opponent's body in the same order: [stop its lifetime,] mark the contact,
// [stand still,] [write its own hit,] then tell its author, or, with the author gone, [destroy
// itself]. A class picks its launch and the bracketed steps in its constructor.
#include <string>

#include "battle/fighter/skill_v3.h"

class InputControllerV3;

class HeroSkillObject : public ae::Cloneable<HeroSkillObject, SkillV3> {
public:
    enum class LaunchKind {
        Fly,            // director = the aim; velocity = director × speed
        StayParticles,  // director = the aim; its particles play
        Stay,           // director = the aim
        Home2D,         // director = toward the opponent body; velocity = director × speed
        Home3D,         // the same, keeping the opponent body as target
        Preset,         // velocity = the director the body set × speed
        Particles,      // its particles play
        Grow,           // scale (1, 1) growing to kGrownScale over kGrowTime; director = the aim
    };
    enum class Report { Skill2, Skill3 };

    static constexpr float kGrownScale = 24.5f;
    static constexpr float kGrowTime = 0.15f;
    static constexpr float kAimEpsilon = 0.00001f;

    HeroSkillObject();

    void Launch() override;
    void OnTriggerEnter2D(ae::Collider2D* other) override;

    ae::GameObject* target() const { return target_.get(); }

    // The unit vector from the author to its opponent (zero when they are at one point or the
    // author has no controller).
    ae::Vec2 Aim() const;
    // The opponent's body object of the author, or nullptr.
    ae::GameObject* OpponentBody() const;

protected:
    // What the class does; set in its constructor.
    LaunchKind launchKind = LaunchKind::Stay;
    Report report = Report::Skill2;
    bool stopLifetime = false;   // the contact ends the lifetime routine
    bool stopMoving = false;     // ... and the object stands still
    bool ownHit = false;         // the object writes its own hit before telling its author
    bool destroyWhenAlone = false;  // with its author gone, the object destroys itself at contact
    std::string hitLogLine;      // a developer line written just before the own hit

    // Every contact, before the target test (two classes log what touched them).
    virtual void SeeContact(ae::Collider2D* other) { (void)other; }
    // Writes the object's own hit into the contacted body's controller: ratio × the author's own
    // power along director. Nothing without an author or a controller there.
    void WriteOwnHit(ae::GameObject* contacted);
    // The author's contact hook of the class's kind.
    void Notify();

private:
    ae::Ref<ae::GameObject> target_;
};
