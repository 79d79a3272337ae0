/*
 * Watches a scroll rect's position and a skip action, and leaves through Close on whichever comes
 * first. It only reads the position, so something else has to move the text. The cursor lock is
 * held from OnEnable to OnDisable.
 */
#include "frontend/components/AutoScrollScreen.h"

#include "foundation/input/CursorLockManager.h"
#include "foundation/input/InputService.h"
#include "platform/core/Errors.h"
#include "platform/system/Cursor.h"

namespace corvane {

using namespace corvane::platform;

StaticEvent<> AutoScrollScreen::Shown;
StaticEvent<> AutoScrollScreen::Closed;

void AutoScrollScreen::OnEnable() {
    if (!SkipAction || !SkipAction->action()) {
        throw NullReferenceError("Auto-scroll screen '" + name() + "' has no skip action.");
    }
    SkipAction->action()->Enable();
    Shown.Raise();
    CursorLockManager::AddLock(Ref<Object>(this), CursorLockMode::Locked, kCursorLockPriority);
}

void AutoScrollScreen::OnDisable() {
    // Locks are keyed by their owner, so this must name the same object that OnEnable passed.
    CursorLockManager::RemoveLock(Ref<Object>(this));
}

void AutoScrollScreen::Update() {
    // The test is strict: with the default threshold of 0, a position of exactly 0 keeps the
    // screen up and -0.01 ends it.
    if (Scroll->verticalNormalizedPosition() < EndThreshold) {
        gameObject()->SetActive(false);
        Close();
        // A skip pressed in the same frame would close a second time and ask for a second load.
        return;
    }
    if (InputService::WasPressedThisFrame(SkipAction)) {
        Close();
    }
}

void AutoScrollScreen::Close() {
    Closed.Raise();
    SceneLoad->Load();
}

}  // namespace corvane
