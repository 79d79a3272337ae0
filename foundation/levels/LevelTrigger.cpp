#include "foundation/levels/LevelTrigger.h"

#include <utility>

#include "foundation/levels/CarryAchievement.h"
#include "foundation/levels/LevelSceneRequest.h"
#include "foundation/tags/TagSet.h"
#include "platform/physics/Collider.h"

namespace corvane {

using namespace corvane::platform;

LevelTrigger::LevelTrigger(const LevelTrigger& other)
    : Behaviour(other), tag(other.tag), sound(other.sound), carryAchievement(other.carryAchievement) {}

void LevelTrigger::OnEnable() {
    levelReady_ = LevelSceneRequest::LevelReady.Subscribe(this, &LevelTrigger::OnLevelReady);
}

void LevelTrigger::OnDisable() {
    levelReady_.Reset();
}

void LevelTrigger::OnLevelReady(std::shared_ptr<LevelSceneRequest> request) {
    readyRequest_ = std::move(request);
}

void LevelTrigger::OnTriggerEnter(Collider& other) {
    if (!TagSet::HasTag(other, tag)) {
        return;
    }
    sound.Post(gameObject());
    UnlockIfCarrying(other, carryAchievement);
    if (readyRequest_ && !readyRequest_->Key().empty()) {
        readyRequest_->Activate();
        // Forgotten only once the activation started: without a coroutine host the error above leaves the
        // level waiting for the next entry.
        readyRequest_.reset();
    }
}

}  // namespace corvane
