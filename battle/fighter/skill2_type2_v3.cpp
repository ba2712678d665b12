/*
 * Grows a beam from its caster by stretching one scale axis, which carries the collider and the
 * front along. Each frame the control step picks one of three modes: pressing on a touched
 * fighter, being pushed in a clash, or free growth; the pulse runs beside it. Contacts switch the
 * mode and stop the lifetime, so the end then comes from the author or the clash controller.
 * Launch expects the resting scale, set by Awake or AutoReset.
 */
#include "battle/fighter/skill2_type2_v3.h"

#include <cmath>

#include "battle/fighter/beam_look.h"
#include "battle/fighter/core_controller_v3.h"
#include "battle/fighter/input_controller_v3.h"
#include "battle/fighter/skill2_type2_collision_ctrl.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/fx/particles.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/layers.h"

namespace {

Skill2Type2CollisionCtrl* ClashCtrl() { return ae::FindObjectOfType<Skill2Type2CollisionCtrl>(); }

}  // namespace

Skill2Type2V3::Skill2Type2V3() {
    scaleDelta = 0.3f;
    scaleCooldown = 0.075f;
    skillPower = 50;
    collisionCooldown = 0.5f;
    playerBeam = true;
    magnitude = 0.5f;
    duration = 1;
    lifeTime = 5;
    ratio = 1;
}

void Skill2Type2V3::Awake() {
    SkillV3::Awake();
    gameObject()->tag = kBeamTag;
    int layer = ae::Layers::NameToLayer(kBeamLayer);
    // A negative index means the layer name is not registered, so the built-in beam layer is used.
    gameObject()->layer = layer >= 0 ? layer : ae::Layers::kBeam;
    ShapeFromTemplate();
}

void Skill2Type2V3::ShapeFromTemplate() {
    ae::GameObject* go = gameObject();
    // Half thickness in world units at rest; the template's round collider gives it.
    float halfThickness = 0.4f;
    if (auto* circle = go->GetComponent<ae::CircleCollider2D>()) {
        halfThickness = circle->radius;
        // Its radius has been read; from here the box along the beam takes its place.
        circle->SetEnabled(false);
    }
    // With a half thickness of 0.4 this is 0.8 / 0.8 = 1 local unit, which the y scale of 0.8
    // turns back into 0.8 in the world.
    float across = 2.f * halfThickness / kRestThickness;  // local units, times the y scale
    if (!go->GetComponent<ae::BoxCollider2D>()) {
        // The box covers local x from 0 to 1, so changing the x scale alone stretches it with the
        // beam.
        go->AddComponentInit<ae::BoxCollider2D>([&](ae::BoxCollider2D& box) {
            box.isTrigger = true;
            box.size = {1.f, across};
            box.offset = {0.5f, 0.f};  // from the origin to the front
        });
    }
    headEff = go->GetComponent<ae::ParticleSystem>();
    if (headEff) {
        // Kept apart because Step adds the current length to this resting offset anew; adding to
        // the live value would pile up.
        headOffset = headEff->settings.emitOffset;
        headEff->sortingOrder = 21;  // over the beam's body
    }
    look = go->GetComponent<BeamLook>();
    if (!look) {
        look = go->AddComponentInit<BeamLook>([&](BeamLook& l) {
            l.thickness = across;
            if (headEff) {
                l.color = headEff->settings.colorB;
                l.lightColor = headEff->settings.colorA;
            }
        });
    }
    go->transform()->localScale = {kRestLength, kRestThickness};
}

// ---- life

void Skill2Type2V3::Launch() {
    startPos = transform()->position();
    collisionTimer = 0;
    collisionImpact = false;
    collision = false;
    beamCollision = false;
    scaleTimer = 0;
    launched = true;
    autoScaleY = true;
    StartLifetime();
}

// Replaces the base routine so that a timeout goes to the author's CompleteSkill2 instead of
// CompleteSkill.
ae::Routine Skill2Type2V3::CompleteLifetimeSkillCoroutine() {
    co_await ae::Wait(lifeTime);
    collision = false;
    if (author)
        author->CompleteSkill2(this);
    else
        ae::Destroy(gameObject());
}

void Skill2Type2V3::AutoReset() {
    transform()->localScale = {kRestLength, kRestThickness};
    autoScaleY = false;
    launched = false;
}

float Skill2Type2V3::length() const { return transform()->localScale.x; }

ae::Vec2 Skill2Type2V3::front() const {
    return transform()->position() + transform()->right() * transform()->lossyScale().x;
}

ae::Vec2 Skill2Type2V3::ExplosionPoint() const {
    // With origins at 0 and 10 and lengths 3 and 2 when they met, the point is at 6; pushed on to
    // length 4 it moves to 8. A zero total gives the start point.
    float f = totalScale != 0 ? length() / totalScale : 0.f;
    return startPos + (endPos - startPos) * f;
}

void Skill2Type2V3::Explosion() {
    if (author) author->Explosion(ExplosionPoint());
}

// ---- frame

void Skill2Type2V3::Update() { Step(ae::Time::deltaTime()); }

void Skill2Type2V3::Step(float dt) {
    if (launched) ControlStep(dt);
    if (autoScaleY) PulseStep(dt);
    // Placed after both scale steps so that the particles sit at this frame's front.
    if (headEff) headEff->settings.emitOffset = headOffset + ae::Vec2{transform()->lossyScale().x, 0};
    if (look) look->clashing = beamCollision && !collision;
}

void Skill2Type2V3::ControlStep(float dt) {
    ae::Vec2& scale = transform()->localScale;
    // Fighter contact is tested first, so it takes precedence over a clash and over free growth.
    if (collision) {
        // Touching the fighter: a short push on at 1 unit a second, then the author's hit.
        collisionTimer += dt;
        if (collisionTimer < collisionCooldown) {
            scale.x += dt;
        } else if (collisionTimer > collisionCooldown && !collisionImpact) {
            // Set before the call so that later frames do not ask for the damage again.
            collisionImpact = true;
            if (author)
                author->OnSkill2CollisionTarget(this);
            else
                ae::Destroy(gameObject());
        }
        return;
    }
    if (beamCollision) {
        // At speed 4 a push of 50 grows the beam by 4 * 50 / 100 = 2 units a second, and -50
        // shrinks it as fast.
        scale.x += speed * dt * static_cast<float>(collisionDirector) / 100.f;
        if (scale.x < kMinLength) LoseClash();
        return;
    }
    scale.x += speed * dt;
}

void Skill2Type2V3::PulseStep(float dt) {
    scaleTimer += dt;
    if (scaleTimer < scaleCooldown) {
        transform()->localScale.y += dt * scaleDelta;
    } else {
        scaleTimer = 0;
        // Flipping the sign makes the thickness swing: 0.3 a second for 0.075 s is at most about
        // 0.02 above rest, then back.
        scaleDelta = -scaleDelta;
    }
}

void Skill2Type2V3::LoseClash() {
    // Side and self-reference are taken first, because the author's completion may reset or
    // destroy this beam.
    bool isPlayer = playerBeam;
    ae::Ref<Skill2Type2V3> self(this);
    CoreControllerV3* a = author.get();
    if (a) a->CompleteLostSkill2(this);
    // Comes after the author's completion, and frees the winner to grow on.
    if (Skill2Type2CollisionCtrl* ctrl = ClashCtrl()) ctrl->LostBeamCollision(isPlayer);
    if (!self) return;
    // Reported once, whatever the author did with the beam.
    launched = false;
    if (!a) ae::Destroy(gameObject());
}

// ---- contacts

void Skill2Type2V3::OnTriggerEnter2D(ae::Collider2D* other) {
    if (!other || !other->gameObject()) return;
    ae::GameObject* o = other->gameObject();
    // The collision flag lets just the first touch of the fighter through, so the contact hit is
    // written once per launch.
    if (!collision && !targetTag.empty() && o->tag == targetTag) {
        CoreControllerV3* a = author.get();
        if (!a) {
            ae::Destroy(gameObject());
            return;
        }
        collision = true;
        a->OnSkill2InteractTarget();
        auto* body = o->GetComponentInParent<CoreControllerV3>();
        // The first argument is 0 where Skill1V3 passes ratio times power: this hit carries the
        // push, and the damage waits for the delayed hook.
        if (InputControllerV3* ctrl = body ? body->inputCtrl.get() : nullptr)
            ctrl->inputHit = NewHit(0, director, 1, 4, 1, 0, AttackType::Normal);
        // Without this the lifetime could end the beam before the delayed hook is reached.
        StopTracker(completeTracker);
    }
    if (o->tag == kBeamTag) MeetBeam(o->GetComponent<Skill2Type2V3>());
}

void Skill2Type2V3::MeetBeam(Skill2Type2V3* other) {
    // Only the other side's beam clashes with this one.
    if (!other || other == this || other->playerBeam == playerBeam) return;
    Skill2Type2CollisionCtrl* ctrl = ClashCtrl();
    if (!ctrl) {
        ae::Log::Warn("Beam: no clash controller in the scene; the beams pass each other");
        return;
    }
    // A second contact of a pair already clashing (or any contact while a clash runs) must not
    // start the clash again: that would zero both powers and start a second loop sound.
    if (beamCollision && skillTarget.get() == other) return;
    if (ctrl->beamCollsion) return;
    endPos = other->transform()->position();
    // A locked beam must not time out; the clash has its own limit.
    StopTracker(completeTracker);
    skillTarget = other;
    totalScale = length() + other->length();
    // Own share of the joint length: 3 against 2 gives 0.6.
    skillPower = totalScale != 0 ? length() / totalScale : 0.f;
    beamCollision = true;
    collisionDirector = 0;
    if (playerBeam)
        ctrl->playerBeam = this;
    else
        ctrl->enemyBeam = this;
    // Each beam registers itself on its own contact, so the first call returns without effect and
    // the second starts the clash.
    ctrl->StartBeamCollision();
}
