/*
 * Moves one graphic between its own colour and the switch colour. A single remembered colour links
 * StoreColor and RestoreColor, so each store replaces the one before it.
 */
#include "frontend/tweens/GraphicColorSwitch.h"

namespace corvane {

using namespace corvane::platform;

void GraphicColorSwitch::Awake() {
    if (!Graphic) {
        Graphic = GetComponentInChildren<platform::Graphic>(false);
    }
}

platform::Color GraphicColorSwitch::Color() const {
    return Graphic->color();
}

void GraphicColorSwitch::SetColor(const platform::Color& color) {
    Graphic->SetColor(color);
}

// The colour is read before ApplyColor overwrites it.
void GraphicColorSwitch::StoreColor() {
    storedColor_ = Graphic->color();
    ApplyColor();
}

void GraphicColorSwitch::ApplyColor() {
    Graphic->SetColor(SwitchColor);
}

void GraphicColorSwitch::RestoreColor() {
    Graphic->SetColor(storedColor_);
}

}  // namespace corvane
