// The settings panel (sound and music switches, version, the developer mode's taps) and the
// controls help panel.
#include <utility>
#include <vector>

#include "engine/device/app_identity.h"
#include "engine/ui/ui.h"
#include "menu/shell/btn_music.h"
#include "menu/shell/btn_sound.h"
#include "menu/shell/gm.h"
#include "menu/shell/gm_sound_ctrl.h"
#include "menu/shell/menu_parts.h"
#include "menu/shell/panel_control_ctrl.h"
#include "menu/shell/panel_setting_ctrl.h"
#include "style/style_kit.h"

using ae::Color;
using ae::GameObject;
namespace ui = ae::ui;

namespace {

// Does nothing when no GMSoundCtrl exists, so the button handlers can call it without a check of
// their own.
void Click() {
    if (GMSoundCtrl* s = GMSoundCtrl::Instance.get()) s->PlayBtnSound();
}

// A switch row: its caption, and a button whose On and Off looks are two child nodes.
template <class Toggle>
Toggle* SwitchRow(GameObject* card, const std::string& name, float y, const std::string& caption) {
    // Builds both looks first and then hands them to the toggle. The two looks fill the same 170
    // by 60 button, and the radius of 30 is half its height, which gives fully rounded ends.
    ui::Label(card, name + "Caption", ui::Center(-110, y, 240, 40), caption, 30, kit::kInk, ae::TextAlign::Left, true);
    ae::UIButton* btn = ui::Button(card, name, ui::Center(120, y, 170, 60), "", Color::RGB(28, 32, 56));
    btn->GetComponent<ae::UIImage>()->cornerRadius = 30;
    GameObject* go = btn->gameObject();
    ae::UIImage* on = ui::Panel(go, "On", ui::Fill(), kit::kGreen, ae::UIShape::RoundedRect, 30);
    // The looks and knobs are drawn over the button, so they are kept out of raycasts; otherwise
    // they would take the tap meant for the button below.
    on->raycastTarget = false;
    ui::Label(on->gameObject(), "Text", ui::Stretch(18, 0, 0, 0), "ON", 24, kit::kInk, ae::TextAlign::Left, true);
    // The knob is 48 high in a 60 high row, which leaves 6 above and below and matches the offset
    // of 6 from the right edge. The Off look mirrors this on the left.
    ui::Panel(on->gameObject(), "Knob", ui::Anchor({1, 0.5f}, {-6, 0}, {48, 48}), kit::kInk, ae::UIShape::Circle)
        ->raycastTarget = false;
    ae::UIImage* off = ui::Panel(go, "Off", ui::Fill(), kit::kSlate, ae::UIShape::RoundedRect, 30);
    off->raycastTarget = false;
    ui::Label(off->gameObject(), "Text", ui::Stretch(0, 0, 18, 0), "OFF", 24, kit::kMuted, ae::TextAlign::Right, true);
    ui::Panel(off->gameObject(), "Knob", ui::Anchor({0, 0.5f}, {6, 0}, {48, 48}), kit::kMuted, ae::UIShape::Circle)
        ->raycastTarget = false;
    // Only one look may show at a time, and a fresh row starts as On.
    off->gameObject()->SetActive(false);
    auto* toggle = go->AddComponent<Toggle>();
    // The two nodes are assigned after AddComponent has returned, so a Toggle type must not count
    // on them any earlier than that.
    toggle->imgOn = on->gameObject();
    toggle->imgOff = off->gameObject();
    return toggle;
}

// Builds the panel under b.panels and stores it in b.gm, which must therefore be set before this
// runs. The handlers outlive this call, so they hold Refs that are tested at each tap, or look GM
// up at that moment, instead of keeping raw pointers.
GameObject* BuildSetting(MenuBuild& b) {
    GameObject* panel = kit::DimPanel(b.panels, "PanelSetting");
    GameObject* card = kit::Card(panel, "Card", ui::Center(0, 0, 560, 480), "SETTINGS");
    BtnSound* sound = SwitchRow<BtnSound>(card, "BtnSound", 90, "Sound");
    BtnMusic* music = SwitchRow<BtnMusic>(card, "BtnMusic", 10, "Music");
    ae::Ref<BtnSound> soundRef = sound;
    ae::Ref<BtnMusic> musicRef = music;
    // The switch flips before the click is requested, so PlayBtnSound runs after the sound setting
    // has been changed.
    sound->GetComponent<ae::UIButton>()->onClick.Subscribe([soundRef] {
        if (soundRef) soundRef->Togglesound();
        Click();
    });
    music->GetComponent<ae::UIButton>()->onClick.Subscribe([musicRef] {
        Click();
        if (musicRef) musicRef->ToggleMusic();
    });
    kit::Btn(card, "BtnControl", ui::Center(0, -80, 300, 60), "Controls", kit::kBlue, [] {
        Click();
        if (GM* gm = GM::Instance.get()) gm->ShowPanelControl();
    }, 24);
    kit::Btn(card, "BtnClose", ui::Center(0, -165, 240, 60), "Close", kit::kSlate, [] {
        Click();
        if (GM* gm = GM::Instance.get()) gm->HidePanelSetting();
    }, 24);

    auto* ctrl = panel->AddComponent<PanelSettingCtrl>();
    ctrl->btnSound = sound;
    ctrl->btnMusic = music;
    // The version label and a quiet corner button count the developer mode's taps; a long press
    // is not needed: the corner's second button asks for the check.
    ae::Ref<PanelSettingCtrl> ref = ctrl;
    // The button itself is clear and has no caption; what the player sees is the label placed
    // inside it, which fills the whole tap area.
    ae::UIButton* version = ui::Button(card, "BtnVersion", ui::Anchor({0.5f, 0}, {0, 14}, {260, 30}), "",
                                       Color::Clear(), [ref] {
                                           if (ref) ref->OnBtnVersionClick();
                                       });
    ctrl->versionTxt = ui::Label(version->gameObject(), "VersionTxt", ui::Fill(),
                                 "Version " + ae::AppIdentity::Version(), 18, Color::RGB(110, 120, 150));
    // This and the next button are clear 40 by 40 tap areas in opposite bottom corners of the
    // card, each inset by 10. They only forward to the controller, which decides what a tap means.
    ui::Button(card, "BtnDev", ui::Anchor({1, 0}, {-10, 10}, {40, 40}), "", Color::Clear(), [ref] {
        if (ref) ref->OnBtnDevClick();
    });
    ui::Button(card, "BtnActiveDev", ui::Anchor({0, 0}, {10, 10}, {40, 40}), "", Color::Clear(), [ref] {
        if (ref) ref->OnBtnActiveDevClick();
    });
    b.gm->panelSetting = panel;
    return panel;
}

GameObject* BuildControl(MenuBuild& b) {
    GameObject* panel = kit::DimPanel(b.panels, "PanelControl");
    GameObject* card = kit::Card(panel, "Card", ui::Center(0, 0, 680, 580), "CONTROLS");
    card->AddComponent<PanelControlCtrl>();
    auto keys = kit::ControlKeys();
    // The list is a local copy, so the extra row appears on this panel without changing what
    // ControlKeys gives to others.
    keys.push_back({"Menu: back", "Esc"});
    // Rows are 32 high and 36 apart, so row n is centred at 170 - 36n. The Close button's top edge
    // is at -240 + 28 = -212; row 10 sits at -190 and ends at -206, so eleven rows fit above it.
    float y = 170;
    for (const auto& [action, key] : keys) {
        ui::Label(card, action, ui::Center(-150, y, 240, 32), action, 24, kit::kMuted, ae::TextAlign::Right);
        ui::Label(card, action + "Key", ui::Center(140, y, 300, 32), key, 24, kit::kInk, ae::TextAlign::Left, true);
        y -= 36;
    }
    kit::Btn(card, "BtnClose", ui::Center(0, -240, 240, 56), "Close", kit::kSlate, [] {
        Click();
        if (GM* gm = GM::Instance.get()) gm->HidePanelControl();
    }, 24);
    b.gm->panelControl = panel;
    return panel;
}

// The constant exists for its initialiser: the lambda registers both builders during static
// initialisation, so no other code has to call into this file by name.
const bool registered = [] {
    MenuParts::Register(MenuPart::Panel("PanelSetting", 60, BuildSetting));
    return MenuParts::Register(MenuPart::Panel("PanelControl", 61, BuildControl));
}();

}  // namespace
