/*
 * Builds a modal dialog on a canvas of its own and lets one press decide it. Show creates the
 * widgets and records the dialog in a shared list, which Current searches from the newest back.
 * Both buttons lead to Press, which closes the dialog and then runs the chosen action.
 */
#include "engine/device/dialog.h"

#include <vector>

#include "engine/core/log.h"

namespace ae {
namespace {
std::vector<Ref<TwoButtonDialog>> g_open;
int g_order = 0;

// Line breaks are "\r\n" or "\n"; the label breaks at '\n'.
std::string Unix(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '\r') out += c;
    return out;
}
}  // namespace

TwoButtonDialog* TwoButtonDialog::Show(const std::string& title, const std::string& message, Button confirm,
                                       Button cancel) {
    // The count only grows, so each new dialog gets a higher sorting order than those before it.
    int order = ++g_order;
    UICanvas* canvas = ui::Canvas("Dialog", kDepth, order);
    GameObject* root = canvas->gameObject();
    DontDestroyOnLoad(root);
    auto* d = root->AddComponentInit<TwoButtonDialog>([&](TwoButtonDialog& x) {
        x.title_ = title;
        x.message_ = message;
        x.confirm_ = std::move(confirm);
        x.cancel_ = std::move(cancel);
        x.order_ = order;
    });
    ui::Panel(root, "Shade", ui::Fill(), Color(0, 0, 0, 0.55f));  // catches every tap
    GameObject* box = ui::Panel(root, "Box", ui::Center(0, 0, 780, 440), Color::RGB(34, 38, 56), UIShape::RoundedRect,
                                18)
                          ->gameObject();
    box->GetComponent<UIImage>()->outlineColor = Color::RGB(230, 200, 120);
    box->GetComponent<UIImage>()->outlineThickness = 3;
    ui::Label(box, "Title", ui::Anchor({0.5f, 1}, {0, -22}, {720, 44}), title, 34, Color::RGB(255, 220, 120),
              TextAlign::Center, true);
    UILabel* msg = ui::Label(box, "Message", ui::Stretch(30, 110, 30, 80), Unix(message), 22, Color::White(),
                             TextAlign::Left);
    msg->valign = VAlign::Top;
    msg->wrap = true;
    // The buttons hold a Ref and not the raw pointer, so a tap that comes after the dialog is
    // destroyed does nothing.
    Ref<TwoButtonDialog> self(d);
    // The labels are read from d because the confirm and cancel parameters were moved from during
    // init.
    d->btn0_ = ui::Button(box, "BtnConfirm", ui::Anchor({0.5f, 0}, {-150, 58}, {270, 64}), d->confirm_.label,
                          Color::RGB(60, 150, 80), [self] {
                              if (self) self->Press(0);
                          });
    d->btn1_ = ui::Button(box, "BtnCancel", ui::Anchor({0.5f, 0}, {150, 58}, {270, 64}), d->cancel_.label,
                          Color::RGB(90, 90, 110), [self] {
                              if (self) self->Press(1);
                          });
    // Drops entries whose dialogs have been destroyed, so the list doesn't grow with every dialog
    // shown.
    std::erase_if(g_open, [](const Ref<TwoButtonDialog>& r) { return !r; });
    g_open.push_back(d);
    Log::Info(Str("Dialog: ", title));
    return d;
}

TwoButtonDialog* TwoButtonDialog::Current() {
    for (auto it = g_open.rbegin(); it != g_open.rend(); ++it)
        if (auto* d = it->get(); d && !d->done_) return d;
    return nullptr;
}

void TwoButtonDialog::Press(int index) {
    if (done_) return;
    // Set first, so a second press is ignored and Current() skips this dialog even while its Ref
    // still holds.
    done_ = true;
    // Taken into a local because the dialog is destroyed before the action runs. The action comes
    // last, so it can show another dialog.
    auto action = index == 0 ? std::move(confirm_.action) : std::move(cancel_.action);
    gameObject()->SetActive(false);
    Destroy(gameObject());
    if (action) action();
}

}  // namespace ae
