/*
 * Stateless steps that a body's skill coroutine strings together with its own waits between them.
 * Positions pass through InArena before the body is moved, with the opponent's place as the point
 * known to be inside. Hits go into the opponent controller's single pending slot, so a later one
 * replaces one not yet taken. A Mark carries the opponent and the aim from one blow to the next,
 * across the waits of a series. A missing camera, opponent or effect skips its step.
 */
#include "heroes/frame/melee_moves.h"

#include <cmath>

#include "battle/fighter/camera_ctrl.h"
#include "battle/fighter/input_controller_v3.h"
#include "battle/scene/gp_v3.h"
#include "engine/fx/particles.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics2d.h"
#include "heroes/frame/hero_skill_frame.h"

using Frame = HeroSkillFrame;

// Must be paired with CloseCloseUp, which takes back the threat flag, the hiding and the focus set
// here.
void MeleeMoves::OpenCloseUp(CoreControllerV3& body, bool skill2Sound) {
    if (CameraCtrl::Instance) CameraCtrl::Instance->CameraShakeSkillLaunch();
    if (InputControllerV3* o = Frame::Opponent(body)) {
        o->inputTargetSkill3 = true;
        o->HideAnim();
    }
    if (GPV3::Instance) GPV3::Instance->FocusMe(body.transform());
    if (skill2Sound)
        Frame::PlaySkill2Sound(body, 0);
    else
        Frame::PlaySkill3Sound(body, 0);
}

void MeleeMoves::CloseCloseUp(CoreControllerV3& body) {
    if (InputControllerV3* o = Frame::Opponent(body)) {
        o->inputTargetSkill3 = false;
        o->ShowAnim();
    }
    if (GPV3::Instance) GPV3::Instance->EndFocusMe(body.transform());
}

ae::Vec2 MeleeMoves::Aim(const CoreControllerV3& body) {
    return body.inputCtrl ? body.inputCtrl->inputNormalizedVector : ae::Vec2{0, 0};
}

// The fallback to the body's own position makes InArena measure from where the body already
// stands.
ae::Vec2 MeleeMoves::OpponentPos(const CoreControllerV3& body) {
    CoreControllerV3* other = Frame::OpponentBody(body);
    return other ? other->transform()->position() : body.transform()->position();
}

void MeleeMoves::WriteHit(CoreControllerV3& body, float damage, ae::Vec2 director, int hitType, float magnitude,
                          float duration, float delay, AttackType attackType) {
    if (InputControllerV3* o = Frame::Opponent(body))
        o->inputHit = NewHit(damage, director, hitType, magnitude, duration, delay, attackType);
}

// Casts a ray from inside towards target and pushes target back along the normal of the border it
// meets. From (0, 0) to (12, 6) with a wall at x = 10, the hit is (10, 5), the limit (9, 5) and
// across is -3, so the result is (9, 6): the height is kept.
ae::Vec2 MeleeMoves::InArena(ae::Vec2 inside, ae::Vec2 target) {
    ae::Vec2 way = target - inside;
    float length = std::sqrt(way.x * way.x + way.y * way.y);
    if (length <= 1e-5f) return target;
    ae::Vec2 dir{way.x / length, way.y / length};
    std::uint32_t mask = ae::Layers::Bit(ae::Layers::kBorder) | ae::Layers::Bit(ae::Layers::kGround);
    // Looks past the target by the larger margin, so a point just short of a border is kept off it.
    ae::RaycastHit2D hit = ae::Physics2D::Raycast(inside, dir, length + kFloorMargin, mask);
    // A distance of zero means the ray began on or in a border, where its normal gives no usable
    // limit.
    if (!hit || hit.distance <= 0) return target;
    // A normal pointing mostly up is a floor, which needs standing height; walls and ceilings take
    // the other margin.
    float margin = hit.normal.y > 0.5f ? kFloorMargin : kWallMargin;
    ae::Vec2 limit = hit.point + hit.normal * margin;
    // Only the part across the border is held back.
    float across = (target.x - limit.x) * hit.normal.x + (target.y - limit.y) * hit.normal.y;
    if (across < 0) target = target - hit.normal * across;
    return target;
}

void MeleeMoves::SetDown(CoreControllerV3& body, ae::Vec2 target) {
    body.transform()->SetPosition(InArena(OpponentPos(body), target));
}

// The end point is fixed when the tween starts; an opponent that moves afterwards is not followed.
ae::Tween MeleeMoves::Rush(CoreControllerV3& body, ae::Vec2 target, float duration) {
    return ae::Tweens::Current().MoveTo(body.transform(), InArena(OpponentPos(body), target), duration);
}

void MeleeMoves::MoveEffect(ae::ParticleSystem* effect, ae::Vec2 pos) {
    if (effect) effect->SetPosition(pos);
}

void MeleeMoves::PlayAt(ae::ParticleSystem* effect, ae::Vec2 pos) {
    if (!effect) return;
    effect->SetPosition(pos);
    effect->Play();
}

void MeleeMoves::PlayInPlace(ae::ParticleSystem* effect) {
    if (effect) effect->Play();
}

void MeleeMoves::ShakeHit() {
    if (CameraCtrl::Instance) CameraCtrl::Instance->CameraShakeHit();
}

// Refreshes last while the body exists, so a series can go on placing effects after it is gone.
ae::Vec2 MeleeMoves::Mark::Pos() {
    if (target) last = target->transform()->position();
    return last;
}

MeleeMoves::Mark MeleeMoves::MarkOpponent(const CoreControllerV3& body) {
    Mark m;
    m.target = Frame::OpponentBody(body);
    m.d = Aim(body);
    // Gives Pos() an answer even when there was no opponent body to mark.
    m.last = OpponentPos(body);
    return m;
}

MeleeMoves::Mark MeleeMoves::Teleport(CoreControllerV3& body, float standOff) {
    Mark m = MarkOpponent(body);
    // With the opponent at (5, 0), aim (1, 0) and standOff 2, the body lands at (3, 0).
    SetDown(body, m.Pos() - m.d * standOff);
    return m;
}

// The effect follows the marked body, but the hit goes to the opponent's controller as it is now,
// so a replaced body still gets struck. The direction stays the marked one even if the fighters
// have changed sides.
void MeleeMoves::Strike(CoreControllerV3& body, Mark& mark, ae::ParticleSystem* effect, float damage, int hitType,
                        float magnitude, float duration, float delay, AttackType attackType) {
    MoveEffect(effect, mark.Pos());
    WriteHit(body, damage, mark.d, hitType, magnitude, duration, delay, attackType);
    PlayInPlace(effect);
    ShakeHit();
}

void MeleeMoves::EndSkill2(CoreControllerV3& body) {
    if (InputControllerV3* c = body.inputCtrl.get()) {
        c->EndSkill2();
        // Written after the controller's own EndSkill2, so NONE is the state that remains.
        c->inputSkill2State = Skill2State::NONE;
    }
}

void MeleeMoves::EndSkill3(CoreControllerV3& body) {
    if (InputControllerV3* c = body.inputCtrl.get()) {
        c->EndSkill3();
        c->inputSkill3 = false;
    }
}
