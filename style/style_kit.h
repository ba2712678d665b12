#pragma once
// The game's one look, shared by the battle HUD and every menu view: the palette and the
// builders of its widgets (cards, dimmed panels, buttons with a lip, coin and gem icons,
// shadowed labels, backdrops and the loading view).
//
//   GameObject* panel = kit::DimPanel(root, "PanelSetting");
//   GameObject* card = kit::Card(panel, "Card", ui::Center(0, 0, 520, 400), "SETTINGS");
//   kit::Btn(card, "BtnBack", ui::Center(0, -135, 240, 60), "Back", kit::kSlate, [] { ... });
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/fx/tween_set.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"

namespace kit {

using ae::Color;

// ---- palette
inline const Color kInk = Color::RGB(236, 242, 255);
inline const Color kMuted = Color::RGB(160, 176, 210);
inline const Color kShadow = Color::RGB(0, 0, 0, 150);
inline const Color kCard = Color::RGB(16, 20, 38);
inline const Color kCardEdge = Color::RGB(96, 140, 230, 200);
inline const Color kPlate = Color::RGB(8, 10, 22, 220);
inline const Color kDim = Color::RGB(4, 6, 14, 170);
inline const Color kGold = Color::RGB(255, 206, 72);
inline const Color kGoldRim = Color::RGB(170, 110, 20);
inline const Color kGem = Color::RGB(110, 220, 255);
inline const Color kGemRim = Color::RGB(30, 100, 190);
inline const Color kGreen = Color::RGB(52, 168, 92);
inline const Color kBlue = Color::RGB(48, 112, 214);
inline const Color kOrange = Color::RGB(236, 132, 36);  // the primary action
inline const Color kRed = Color::RGB(204, 58, 58);
inline const Color kSlate = Color::RGB(70, 82, 112);
inline const Color kSkin = Color::RGB(242, 196, 150);
inline const Color kSkinShade = Color::RGB(206, 152, 112);
inline const Color kBackTop = Color::RGB(10, 12, 26);
inline const Color kBackBottom = Color::RGB(34, 16, 48);

// ---- colour and drawing helpers
inline Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
inline Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
void FillEllipse(ae::Renderer& r, ae::Vec2 c, float rx, float ry, Color col, int seg = 28);
void VerticalGradient(ae::Renderer& r, const ae::Rect& rc, Color top, Color bottom);
// The dark gradient behind every full screen.
void Backdrop(ae::Renderer& r, const ae::Rect& rc, Color);
// The backdrop with a soft aura glowing behind the centre (title and main view).
void AuraBackdrop(ae::Renderer& r, const ae::Rect& rc, Color);

// ---- widgets
// A scale from `from` to full size, overshooting a little.
ae::TweenStep ScaleStep(ae::Vec2 from, float duration);

ae::UILabel* ShadowedLabel(ae::GameObject* parent, const std::string& name, const ae::ui::RectSpec& rect,
                           const std::string& text, float size, Color color,
                           ae::TextAlign align = ae::TextAlign::Center, bool bold = true);
// A rounded dark plate with a lit edge and a title, popping in when shown.
ae::GameObject* Card(ae::GameObject* parent, const std::string& name, const ae::ui::RectSpec& rect,
                     const std::string& title, Color titleColor = kInk);
// A full-screen panel with a dimmed backdrop that catches every tap.
ae::GameObject* DimPanel(ae::GameObject* parent, const std::string& name, Color dim = kDim);
// A button with a darker lip under it, as a sibling named <name>Lip.
ae::UIButton* GameButton(ae::GameObject* parent, const std::string& name, const ae::ui::RectSpec& rect,
                         const std::string& text, Color color, std::function<void()> onClick = {},
                         float textSize = 28);
// Makes a GameButton's lip show and hide with the button.
void LinkLip(ae::UIButton* b);
// A GameButton whose lip follows it.
ae::UIButton* Btn(ae::GameObject* parent, const std::string& name, const ae::ui::RectSpec& rect,
                  const std::string& text, Color color, std::function<void()> onClick = {}, float textSize = 28);
ae::UIImage* CoinIcon(ae::GameObject* parent, const std::string& name, const ae::ui::RectSpec& rect);
ae::UIImage* GemIcon(ae::GameObject* parent, const std::string& name, const ae::ui::RectSpec& rect);
// A coin or gem amount on a plate: the icon above, the amount (label "Amount") below it.
ae::GameObject* RewardItem(ae::GameObject* parent, const std::string& name, const ae::ui::RectSpec& rect, bool gem,
                           ae::UILabel*& amount);
// A rewarded-video mark: a small screen with a play triangle.
ae::UIImage* VideoIcon(ae::GameObject* parent, const std::string& name, const ae::ui::RectSpec& rect);
// A round green badge with a tick: something taken or claimed.
ae::UIImage* TickBadge(ae::GameObject* parent, const std::string& name, const ae::ui::RectSpec& rect);
// Shows or hides a GameButton with its lip.
void ShowButton(ae::UIButton* b, bool on);
// The text of a button's "Text" label.
void SetButtonText(ae::UIButton* b, const std::string& text);
// The controls help's rows: an action and the keys that play it.
const std::vector<std::pair<std::string, std::string>>& ControlKeys();

// A full-screen loading view: the backdrop, the title, the caption and a bar that sweeps while
// it waits; the bar is returned through barOut when asked.
ae::GameObject* LoadingView(ae::GameObject* parent, const std::string& name, ae::UIProgressBar** barOut = nullptr);

}  // namespace kit
