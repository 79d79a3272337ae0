#include "foundation/levels/LevelTrigger.h"

#include <utility>

#include "foundation/levels/CarryAchievement.h"
#include "foundation/levels/LevelSceneRequest.h"
#include "foundation/tags/TagSet.h"
#include "platform/physics/Collider.h"

namespace corvane {

using namespace corvane::platform;

void LevelTrigger::OnEnable() {
    levelReady_ = LevelSceneRequest::LevelReady.Subscribe(this, &LevelTrigger::OnLevelReady);
}

void LevelTrigger::OnDisable() {
    levelReady_.Reset();
}

void LevelTrigger::OnLevelReady(std::shared_ptr<LevelSceneRequest> request) {
    runtime_->readyRequest = std::move(request);
}

void LevelTrigger::OnTriggerEnter(Collider& other) {
    if (!TagSet::HasTag(other, tag)) {
        return;
    }
    sound.Post(gameObject());
    UnlockIfCarrying(other, carryAchievement);
    if (runtime_->readyRequest && !runtime_->readyRequest->Key().empty()) {
        runtime_->readyRequest->Activate();
        // Forgotten only once the activation started: without a coroutine host the error above leaves the
        // level waiting for the next entry.
        runtime_->readyRequest.reset();
    }
}

}  // namespace corvane
