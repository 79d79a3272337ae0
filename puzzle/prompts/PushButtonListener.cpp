/*
 * Sets done when the button's Pressed event arrives between Begin and End; End drops the
 * subscription and leaves done alone.
 */
#include "puzzle/prompts/PushButtonListener.h"

namespace corvane {

void PushButtonListener::Begin() {
    runtime_->subscription = Button->Pressed.Subscribe(this, &PushButtonListener::MarkDone);
}

void PushButtonListener::End() {
    runtime_->subscription.Reset();
}

void PushButtonListener::MarkDone(PushButton& /*button*/) {
    runtime_->done = true;
}

}  // namespace corvane
