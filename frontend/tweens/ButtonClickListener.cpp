#include "frontend/tweens/ButtonClickListener.h"

namespace corvane {

using namespace corvane::platform;

void ButtonClickListener::Awake() {
    if (!Button) {
        Button = GetComponent<platform::Button>();
    }
}

void ButtonClickListener::OnEnable() {
    // The button may outlive this component; a click after that must not reach it.
    Button->onClick().AddListener(this, [self = Ref<ButtonClickListener>(this)] {
        if (self) {
            self->OnClick();
        }
    });
}

void ButtonClickListener::OnDisable() {
    if (Button) {
        Button->onClick().RemoveListener(this);
    }
}

}  // namespace corvane
