#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"

namespace corvane {

// Switches a graphic to `SwitchColor` and back to the colour it had when the switch was stored. The scene wires
// the operations to the control's events. Without a graphic each operation raises a null-reference error.
class GraphicColorSwitch : public platform::Behaviour {
public:
    // Found on this object or below it at awake when content left it unset.
    platform::Ref<platform::Graphic> Graphic;
    // Transparent white by default: the switch hides the graphic.
    platform::Color SwitchColor = platform::Color(1.0f, 1.0f, 1.0f, 0.0f);

    void Awake() override;

    platform::Color Color() const;
    void SetColor(const platform::Color& color);

    // Remembers the graphic's colour, then applies the switch colour.
    void StoreColor();
    void ApplyColor();
    // Back to the remembered colour (transparent black when none was stored).
    void RestoreColor();

private:
    platform::Color storedColor_ = platform::Color(0.0f, 0.0f, 0.0f, 0.0f);
};

}  // namespace corvane
