// The loading view shown while the battle scene loads.
#include "menu/shell/gm.h"
#include "menu/shell/menu_parts.h"
#include "style/style_kit.h"

namespace {
const bool registered = MenuParts::Register(
    MenuPart::View("LoadScene", "", 90, [](MenuBuild& b) { return kit::LoadingView(b.views, "LoadScene"); }));
}  // namespace
