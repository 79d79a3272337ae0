#include "puzzle/prompts/GatedPushButtonListener.h"

namespace corvane {

void GatedPushButtonListener::Begin() {
    runtime_->subscription = Button->Pressed.Subscribe(this, &GatedPushButtonListener::MarkDone);
}

void GatedPushButtonListener::End() {
    runtime_->subscription.Reset();
}

void GatedPushButtonListener::DisableButton() {
    Button->SetEnabled(false);
}

}  // namespace corvane
