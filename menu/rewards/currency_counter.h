#pragma once
// A label showing one of Db's balances that counts up to a new balance when one is announced:
// linear over 1.0 s of frame time, ending exactly on the balance. While its object is disabled
// it ignores announcements and shows Db's balance when enabled again. CoinEventCtrl and
// GemEventCtrl are its two kinds.
#include "data/event_collect_ctrl.h"
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"

class CurrencyCounter : public ae::Behaviour {
public:
    static constexpr float kCountUpTime = 1.f;

    bool enable = true;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // An announced balance.
    void Change(int balance);
    int shown() const { return cur_; }
    ae::UILabel* label() const { return txt_.get(); }

protected:
    // Db's balance of this counter's currency.
    virtual int Balance() const = 0;
    // This counter's change event of the collect component.
    virtual ae::Event<int>& EventOf(EventCollectCtrl& events) const = 0;
    int cur_ = 0;
    ae::Ref<ae::UILabel> txt_;

private:
    void ShowBalance();
    void Show(int v);
    ae::Ref<EventCollectCtrl> source_;
    ae::EventToken token_ = 0;
};
