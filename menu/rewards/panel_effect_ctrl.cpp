/*
 * Sends a fixed batch of flying items from a start point, moving that point first when a place is
 * given. The move lasts: a later AddCoinsEffect or AddGemsEffect starts from wherever the last
 * Play call put it.
 */
#include "menu/rewards/panel_effect_ctrl.h"

#include "engine/core/log.h"

void PanelEffectCtrl::Play(const ae::Ref<ae::UIFlyingItems>& fx, const ae::Ref<ae::GameObject>& start,
                           ae::Transform* startTrans) {
    if (startTrans && start)
        ae::UIFlyingItems::PlaceAt(start.get(), ae::UIFlyingItems::CentreOf(startTrans->gameObject()));
    if (!fx) return;
    fx->start = start;
    fx->Emit(kItems);
}

void PanelEffectCtrl::PlayCoinEffect(ae::Transform* startTrans) { Play(coinsEffect, startCoin, startTrans); }
void PanelEffectCtrl::PlayGemEffect(ae::Transform* startTrans) { Play(gemsEffect, startGem, startTrans); }

void PanelEffectCtrl::AddCoinsEffect() {
    ae::Log::Debug("launch add coin");
    Play(coinsEffect, startCoin, nullptr);
}

void PanelEffectCtrl::AddGemsEffect() {
    ae::Log::Debug("add gem");
    Play(gemsEffect, startGem, nullptr);
}
