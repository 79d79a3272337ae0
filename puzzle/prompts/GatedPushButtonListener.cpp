/*
 * Switches off the watched button; the condition's subscription is left alone.
 */
#include "puzzle/prompts/GatedPushButtonListener.h"

namespace corvane {

void GatedPushButtonListener::DisableButton() {
    Button->SetEnabled(false);
}

}  // namespace corvane
