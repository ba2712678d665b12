#include "battle/scene/gp_collect_effect_mng.h"

#include <cmath>

#include "data/db.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/fx/tweens.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"

namespace {

constexpr float kFlightTime = 0.55f;
constexpr float kFlightStagger = 0.05f;
constexpr float kScatter = 110.f;
const ae::Color kCoinColor = ae::Color::RGB(255, 204, 64);
const ae::Color kCoinRim = ae::Color::RGB(176, 112, 20);

ae::Vec2 CentreOf(const ae::GameObject* go) {
    if (!go) return {ae::Renderer::kVirtualWidth * 0.5f, ae::Renderer::kVirtualHeight * 0.5f};
    return ae::UIRect::FrameOf(go).ToScreen().Center();
}

// Moves a UI node so that its centre sits on a screen point; the node is anchored at its
// parent's bottom-left corner from then on.
void PlaceAt(ae::GameObject* node, ae::Vec2 screen) {
    auto* rect = node ? node->GetComponent<ae::UIRect>() : nullptr;
    if (!rect) return;
    ae::Transform* parent = node->transform()->parent();
    ae::UIFrame f = ae::UIRect::FrameOf(parent ? parent->gameObject() : nullptr);
    float x = (screen.x - f.ox) / f.sx, y = (ae::Renderer::kVirtualHeight - screen.y - f.oy) / f.sy;
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {x - f.local.x, y - f.local.y};
}

}  // namespace

void GPCollectEffectMng::OnEnable() {
    Db* db = ae::FindObjectOfType<Db>(true);
    if (!db || !db->loadDbSuccess() || !db->player()) return;
    curCoins = db->player()->coins;
    Show(curCoins);
}

void GPCollectEffectMng::SetCoin(int coins) { Show(coins); }

void GPCollectEffectMng::Show(int coins) {
    if (coinTxt) coinTxt->text = ae::fmt::Grouped(coins);
}

void GPCollectEffectMng::ChangeCoin(int coins) { StartCoroutine(CountUp(coins)); }

ae::Routine GPCollectEffectMng::CountUp(int target) {
    const int start = curCoins;
    float timer = 0;
    while (timer < kCountUpTime) {
        curCoins = static_cast<int>(std::trunc(start + (static_cast<double>(target) - start) * timer));
        Show(curCoins);
        timer += ae::Time::deltaTime();
        co_await ae::NextFrame();
    }
    curCoins = target;
    Show(curCoins);
}

void GPCollectEffectMng::AddCoinsEffect() {
    if (!coinsEffect) return;
    const ae::Vec2 from = CentreOf(startCoin ? startCoin.get() : nullptr);
    const ae::Vec2 to = CentreOf(targetCoin ? targetCoin.get() : coinTxt ? coinTxt->gameObject() : nullptr);
    for (int i = 0; i < kFlyingCoins; ++i) {
        ae::UIImage* coin =
            ae::ui::Panel(coinsEffect.get(), "FlyingCoin", ae::ui::Center(0, 0, 30, 30), kCoinColor, ae::UIShape::Circle);
        coin->outlineColor = kCoinRim;
        coin->outlineThickness = 3;
        coin->raycastTarget = false;
        ae::GameObject* go = coin->gameObject();
        PlaceAt(go, from);
        // Each coin bursts out on its own heading, then curves into the counter.
        float a = ae::kPi * 2 * static_cast<float>(i) / kFlyingCoins;
        ae::Vec2 burst = from + ae::Vec2{std::cos(a), std::sin(a)} * kScatter;
        ae::Ref<ae::GameObject> ref = go;
        ae::Tweens::Current()
            .FloatTo(go, 0, 1, kFlightTime,
                     [ref, from, burst, to](float t) {
                         if (!ref) return;
                         // A quadratic curve through the burst point.
                         float u = 1 - t;
                         ae::Vec2 p = from * (u * u) + burst * (2 * u * t) + to * (t * t);
                         PlaceAt(ref.get(), p);
                     },
                     ae::Ease::InOutQuad)
            .SetDelay(kFlightStagger * static_cast<float>(i))
            .OnComplete([ref] {
                if (ref) ae::Destroy(ref.get());
            });
    }
}

void GPCollectEffectMng::PlayCoinEffect(ae::Transform* startTrans) {
    if (startTrans && startCoin) PlaceAt(startCoin.get(), CentreOf(startTrans->gameObject()));
    AddCoinsEffect();
}
