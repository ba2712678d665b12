/*
 * Runs the contest between two locked beams. Once both are registered, Step gathers power for each
 * side and regularly writes the difference into the beams, which change their own length from it.
 * The contest ends when a beam reports its loss or time runs out, and both ways release the
 * registrations, the sound and the button.
 */
#include "battle/fighter/skill2_type2_collision_ctrl.h"

#include "battle/fighter/core_controller_v3.h"
#include "battle/fighter/skill2_type2_v3.h"
#include "battle/scene/gp_sound_ctrl.h"
#include "engine/core/time.h"
#include "engine/fx/particles.h"

bool Skill2Type2CollisionCtrl::InClash(const Skill2Type2V3* beam) {
    // Launch clears beamCollision and AutoReset clears launched, so a reused beam fails this test.
    return beam && beam->gameObject()->activeInHierarchy() && beam->launched && beam->beamCollision;
}

void Skill2Type2CollisionCtrl::Update() {
    if (beamCollsion) Step(ae::Time::deltaTime());
}

void Skill2Type2CollisionCtrl::StartBeamCollision() {
    if (!playerBeam || !enemyBeam) return;  // a lone registration waits for the other beam
    if (beamCollsion) return;
    collisionCounter = 1;
    playerPower = 0;
    enemyPower = 0;
    // The clock starts at 0.1, so the first push comes about 0.2 s into the clash and the limit
    // falls about 14.9 s after its start.
    collisionTimer = 0.1f;
    beamCollsion = true;
    if (btnBeamPower) btnBeamPower->SetActive(true);
    if (GPSoundCtrl::Instance) GPSoundCtrl::Instance->PlayBeamLoopSound();
}

void Skill2Type2CollisionCtrl::AddPlayerPower() { playerPower += kTapPower; }
void Skill2Type2CollisionCtrl::AddEnemyPower() { enemyPower += 1; }

void Skill2Type2CollisionCtrl::Step(float dt) {
    collisionTimer += dt;
    enemyAddPowerTimer += dt;
    if (enemyAddPowerTimer > enemyAddPowerCooldown) {
        enemyAddPowerTimer = 0;
        enemyPower += 1;
    }
    // The clock is not reset between pushes; the counter moves the threshold instead: 0.3, 0.6,
    // 0.9 and so on.
    if (collisionTimer > collisionCooldown * static_cast<float>(collisionCounter)) {
        // Powers add up over the whole clash: three taps give 6, and against 4 the player's beam
        // gets +2 and the other -2.
        int d = playerPower - enemyPower;
        if (playerBeam) playerBeam->collisionDirector = d;
        if (enemyBeam) enemyBeam->collisionDirector = -d;
        ++collisionCounter;
    }
    if (collisionTimer > maxCollisionTime) {
        beamCollsion = false;
        collisionTimer = 0;
        PairBeamCollision();
    }
}

void Skill2Type2CollisionCtrl::LostBeamCollision(bool isPlayer) {
    beamCollsion = false;
    // The argument names the loser, so the winner is the opposite side.
    Skill2Type2V3* winner = isPlayer ? enemyBeam.get() : playerBeam.get();
    if (winner) {
        // Unlocks the winner, whose control step then goes back to plain growth.
        winner->beamCollision = false;
        if (winner->collisionEff) winner->collisionEff->Play();
    }
    EndBeamCollision();
}

void Skill2Type2CollisionCtrl::PairBeamCollision() {
    ae::Ref<Skill2Type2V3> p = playerBeam;
    ae::Ref<Skill2Type2V3> e = enemyBeam;
    // A beam that already left the clash (completed, or handed out again) is not completed here.
    bool pIn = InClash(p.get());
    // Both beams are tested before either is completed, since completing one may affect the other.
    bool eIn = InClash(e.get());
    if (pIn) p->Explosion();
    // Tested again because the explosion or the author may have removed the beam meanwhile.
    if (pIn && p && p->author) p->author->CompleteSkill2(p.get());
    if (eIn && e && e->author) e->author->CompleteSkill2(e.get());
    EndBeamCollision();
}

// Leaves beamCollsion alone; both callers have the clash stopped before they get here.
void Skill2Type2CollisionCtrl::EndBeamCollision() {
    playerBeam.reset();
    enemyBeam.reset();
    if (GPSoundCtrl::Instance) GPSoundCtrl::Instance->StopBeamLoopSound();
    if (btnBeamPower) btnBeamPower->SetActive(false);
}

void Skill2Type2CollisionCtrl::SetPlayerBeam(Skill2Type2V3* beam) {
    playerBeam = beam;
    StartBeamCollision();
}

void Skill2Type2CollisionCtrl::SetEnemyBeam(Skill2Type2V3* beam) {
    enemyBeam = beam;
    StartBeamCollision();
}
