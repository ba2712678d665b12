/*
 * Keeps a label tied to one Db balance. Start subscribes to the subclass's event and shows the
 * balance, OnEnable reads it afresh, and OnDestroy ends the subscription.
 */
#include "menu/rewards/currency_counter.h"

#include "data/db.h"
#include "engine/ui/format.h"
#include "engine/ui/ui_count_up.h"

void CurrencyCounter::Awake() { txt_ = gameObject()->GetComponent<ae::UILabel>(); }

void CurrencyCounter::Start() {
    if (EventCollectCtrl* events = EventCollectCtrl::Instance.get()) {
        // Remembered so that OnDestroy unsubscribes from this same component, whatever Instance
        // holds by then.
        source_ = events;
        ae::Ref<CurrencyCounter> self = this;
        token_ = EventOf(*events).Subscribe([self](int balance) {
            if (self) self->Change(balance);
        });
    }
    ShowBalance();
}

void CurrencyCounter::OnDestroy() {
    // The event component may outlive this counter (a counter removed from a live menu).
    if (source_ && token_) EventOf(*source_).Unsubscribe(token_);
    token_ = 0;
}

void CurrencyCounter::OnEnable() {
    enable = true;
    ShowBalance();
}

void CurrencyCounter::OnDisable() { enable = false; }

void CurrencyCounter::ShowBalance() {
    Db* db = ae::FindObjectOfType<Db>(true);
    // Before Db has loaded the label keeps its text. Balance relies on this check, since it uses
    // the player without testing it.
    if (!db || !db->loadDbSuccess() || !db->player()) return;
    cur_ = Balance();
    Show(cur_);
}

void CurrencyCounter::Show(int v) {
    if (txt_) txt_->text = ae::fmt::Grouped(v);
}

void CurrencyCounter::Change(int balance) {
    if (!enable) return;
    StartCoroutine(ae::CountUpRoutine(cur_, balance, kCountUpTime, [this](int v) { Show(v); }));
}
