/*
 * Adds frame time multiplied by Speed to a scroll rect's position: at Speed -0.1, a 0.02 s frame
 * lowers it by 0.002.
 */
#include "frontend/components/AutoScroll.h"

#include "platform/core/Time.h"

namespace corvane {

using namespace corvane::platform;

void AutoScroll::ResetPosition() {
    Scroll->SetVerticalNormalizedPosition(StartPosition);
}

void AutoScroll::Update() {
    Scroll->SetVerticalNormalizedPosition(Scroll->verticalNormalizedPosition() + Time::deltaTime() * Speed);
}

}  // namespace corvane
