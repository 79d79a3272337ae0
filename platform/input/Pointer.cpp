/*
 * Declares the controls of the pointing devices. Pointer's constructor runs before that of each
 * derived device, so position and delta exist, and the "Pointer" layout is declared, before the
 * derived one adds its own.
 */
#include "platform/input/Pointer.h"

namespace corvane::platform {

Pointer::Pointer() {
    DeclareLayout("Pointer");
    AddVector2("position");
    AddVector2("delta", true);
}

Mouse::Mouse() {
    DeclareLayout("Mouse");
    AddVector2("scroll", true);
    AddButton("leftButton", KeyCode::Mouse0);
    AddButton("rightButton", KeyCode::Mouse1);
    AddButton("middleButton", KeyCode::Mouse2);
    AddButton("backButton", KeyCode::Mouse3);
    AddButton("forwardButton", KeyCode::Mouse4);
}

Pen::Pen() {
    DeclareLayout("Pen");
    AddButton("tip");
    AddButton("eraser");
    AddAxis("pressure");
}

Touchscreen::Touchscreen() {
    DeclareLayout("Touchscreen");
    AddButton("press");
}

}  // namespace corvane::platform
