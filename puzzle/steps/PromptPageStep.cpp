#include "puzzle/steps/PromptPageStep.h"

#include <algorithm>
#include <memory>

#include "foundation/voice/VoiceLinePlayer.h"
#include "frontend/menu/MenuPage.h"
#include "frontend/menu/MenuStack.h"
#include "puzzle/steps/VoiceLineWait.h"
#include "puzzle/steps/WaitOneStep.h"

namespace corvane {

using namespace corvane::platform;

bool PromptPageStep::PageIsOpen() const {
    const auto& open = MenuStack::OpenMenus();
    return std::find(open.begin(), open.end(), Page) != open.end();
}

void PromptPageStep::Close() {
    VoiceLinePlayer::Stop();
    // An open this step queued that the stack has not run yet would show the page after the prompt ended: the
    // close is queued behind it.
    if (PageIsOpen() || (runtime_->ownsPage && runtime_->openPending)) {
        MenuStack::Close(Page);
    }
    PromptReached.Raise();
    Condition->End();
    runtime_->closed = true;
    runtime_->ownsPage = false;
}

void PromptPageStep::OnDestroy() {
    if (!runtime_->ownsPage || !Page || !(PageIsOpen() || runtime_->openPending)) {
        return;
    }
    // A page that goes with this step (its level unloaded) is unlisted by its own teardown: a close queued for
    // it would find no page.
    const Ref<MenuPage> page = MenuStack::RegisteredPage(Page);
    if (page && !page->IsBeingDestroyed()) {
        Page->Close();
    }
}

Coroutine PromptPageStep::Execute() {
    runtime_->closed = false;
    runtime_->openPending = false;
    co_await WaitOneStep::Create();
    Condition->Begin();
    runtime_->phase = VoiceLine.IsValid() ? Phase::PreDelay : Phase::Reached;
    do {
        co_await RunPhase();
    } while (runtime_->phase != Phase::Ended && !runtime_->closed);
}

Coroutine PromptPageStep::RunPhase() {
    switch (runtime_->phase) {
        case Phase::PreDelay:
            co_await WaitForSeconds(PreDelay);
            runtime_->phase = Phase::Line;
            break;
        case Phase::Line:
            co_await PlayLine();
            runtime_->phase = Phase::Reached;
            break;
        case Phase::Reached:
            Reach();
            break;
        case Phase::KeepOpen:
            KeepOpen();
            co_await NextFrame{};
            if (Condition->IsDone()) {
                runtime_->phase = Phase::MinimumOpen;
            }
            break;
        case Phase::MinimumOpen:
            co_await HoldMinimum();
            break;
        case Phase::TakeDown:
            Page->Close();
            TakeDown();
            break;
        case Phase::Ended:
            break;
    }
}

Coroutine PromptPageStep::PlayLine() {
    VoiceLinePlayer::Play(&VoiceLine);
    if (WaitForWholeLine) {
        co_await std::make_shared<VoiceLineWait>();
        co_await WaitForSeconds(PostDelay);
        co_return;
    }
    while (VoiceLinePlayer::IsPlaying() && !Condition->IsDone()) {
        co_await NextFrame{};
    }
    if (!Condition->IsDone()) {
        co_await WaitForSeconds(PostDelay);
    }
}

void PromptPageStep::Reach() {
    PromptReached.Raise();
    if (Condition->IsDone()) {
        Condition->End();
        runtime_->phase = Phase::Ended;
    } else {
        runtime_->phase = Phase::KeepOpen;
    }
}

// Reopens the page whenever something else closed it.
void PromptPageStep::KeepOpen() {
    if (PageIsOpen()) {
        runtime_->openPending = false;
    } else if (OpenDuringVoiceLine || !VoiceLinePlayer::IsPlaying()) {
        runtime_->openedAt = RealtimeWait::Now();
        Page->Open();
        runtime_->openPending = true;
        runtime_->ownsPage = true;
    }
}

Coroutine PromptPageStep::HoldMinimum() {
    // An open still queued behind other menu commands would show the page after the step ended: the close is
    // requested all the same and runs after it.
    if (PageIsOpen() || runtime_->openPending) {
        co_await std::make_shared<RealtimeWait>(runtime_->openedAt, MinOpenSeconds);
        runtime_->phase = Phase::TakeDown;
        co_return;
    }
    TakeDown();
}

void PromptPageStep::TakeDown() {
    runtime_->ownsPage = false;
    Condition->End();
    runtime_->phase = Phase::Ended;
}

}  // namespace corvane
