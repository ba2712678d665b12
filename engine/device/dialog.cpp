#include "engine/device/dialog.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/input/raw_input.h"

namespace ae {
namespace {
std::vector<Ref<TwoButtonDialog>> g_open;
int g_order = 0;

void Prune() {
    std::erase_if(g_open, [](const Ref<TwoButtonDialog>& d) { return !d; });
}

// Splits at line breaks (a carriage return before one is dropped), then wraps each line to width.
std::vector<std::string> Lines(Renderer& r, const std::string& text, float size, float width) {
    std::vector<std::string> raw{""};
    for (char c : text) {
        if (c == '\n')
            raw.emplace_back();
        else if (c != '\r')
            raw.back() += c;
    }
    std::vector<std::string> out;
    for (auto& line : raw) {
        if (r.MeasureText(line, size).x <= width) {
            out.push_back(line);
            continue;
        }
        std::string cur;
        std::size_t i = 0;
        while (i < line.size()) {
            std::size_t j = line.find(' ', i + 1);
            std::string word = line.substr(i, j == std::string::npos ? std::string::npos : j - i);
            if (!cur.empty() && r.MeasureText(cur + word, size).x > width) {
                out.push_back(cur);
                cur = word.size() && word[0] == ' ' ? word.substr(1) : word;
            } else {
                cur += word;
            }
            i = j == std::string::npos ? line.size() : j;
        }
        out.push_back(cur);
    }
    return out;
}
}  // namespace

TwoButtonDialog* TwoButtonDialog::Show(const std::string& title, const std::string& message, Button confirm,
                                       Button cancel) {
    auto* go = GameObject::Create("Dialog");
    DontDestroyOnLoad(go);
    auto* d = go->AddComponentInit<TwoButtonDialog>([&](TwoButtonDialog& x) {
        x.title_ = title;
        x.message_ = message;
        x.confirm_ = std::move(confirm);
        x.cancel_ = std::move(cancel);
        x.order_ = ++g_order;
    });
    Prune();
    g_open.push_back(d);
    Log::Info(Str("Dialog: ", title));
    return d;
}

TwoButtonDialog* TwoButtonDialog::Current() {
    Prune();
    for (auto it = g_open.rbegin(); it != g_open.rend(); ++it)
        if (auto* d = it->get(); d && !d->done_) return d;
    return nullptr;
}

void TwoButtonDialog::OnEnable() {
    World::Current().Module<RenderRegistry>().AddOverlay(this);
    modal_.Enter();
}

void TwoButtonDialog::OnDisable() {
    if (auto* r = World::Current().FindModule<RenderRegistry>()) r->RemoveOverlay(this);
    modal_.Leave();
}

Rect TwoButtonDialog::Box() const { return {Renderer::kVirtualWidth / 2 - 380, Renderer::kVirtualHeight / 2 - 210, 760, 420}; }

Rect TwoButtonDialog::ButtonRect(int index) const {
    Rect b = Box();
    float w = 260, h = 64, gap = 40;
    float x0 = b.x + (b.w - 2 * w - gap) / 2;
    return {x0 + index * (w + gap), b.y + b.h - h - 28, w, h};
}

void TwoButtonDialog::Update() {
    if (done_ || Current() != this || !RawInput::MouseButtonDown(0)) return;
    Vec2 p = RawInput::MousePosition();
    for (int i = 0; i < 2; ++i)
        if (ButtonRect(i).Contains(p)) {
            Press(i);
            return;
        }
}

void TwoButtonDialog::Press(int index) {
    if (done_) return;
    done_ = true;
    auto action = index == 0 ? std::move(confirm_.action) : std::move(cancel_.action);
    gameObject()->SetActive(false);
    Destroy(gameObject());
    if (action) action();
}

void TwoButtonDialog::DrawOverlay(Renderer& r) {
    r.FillRect({0, 0, Renderer::kVirtualWidth, Renderer::kVirtualHeight}, Color(0, 0, 0, 0.55f));
    Rect b = Box();
    r.FillRect(b, Color::RGB(34, 38, 56));
    r.DrawRect(b, Color::RGB(230, 200, 120), 3);
    r.DrawText(title_, {b.x + b.w / 2, b.y + 24}, 34, Color::RGB(255, 220, 120), TextAlign::Center, true);
    float y = b.y + 84;
    for (auto& line : Lines(r, message_, 24, b.w - 60)) {
        if (y > b.y + b.h - 120) break;
        r.DrawText(line, {b.x + 30, y}, 24, Color::White());
        y += 30;
    }
    for (int i = 0; i < 2; ++i) {
        Rect br = ButtonRect(i);
        r.FillRect(br, i == 0 ? Color::RGB(60, 150, 80) : Color::RGB(90, 90, 110));
        r.DrawRect(br, Color::White(), 2);
        r.DrawText(button(i).label, {br.x + br.w / 2, br.y + br.h / 2 - 14}, 26, Color::White(), TextAlign::Center, true);
    }
}

}  // namespace ae
