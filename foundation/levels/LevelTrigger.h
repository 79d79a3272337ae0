#pragma once

#include <memory>

#include "foundation/store/Achievement.h"
#include "foundation/tags/Tag.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "platform/sound/SoundEvent.h"

namespace corvane {

class LevelSceneRequest;

// The loading scene's way out: keeps the level that waits behind the loading scene and activates it when the
// player walks in. The activation runs on the coroutine host, so it outlives the loading scene it unloads.
class LevelTrigger : public platform::Behaviour {
public:
    LevelTrigger() = default;

    platform::Ref<Tag> tag;
    // Posted on the trigger's object at each tagged entry; must be set.
    platform::SoundEvent sound;
    // Must be set; unlocked when the entering object carries a body.
    platform::Ref<Achievement> carryAchievement;

    // The last level announced as ready and not activated yet; empty otherwise.
    const std::shared_ptr<LevelSceneRequest>& readyRequest() const { return runtime_->readyRequest; }

    void OnEnable() override;
    void OnDisable() override;
    // A tagged entry posts the sound, rewards a carried body and starts the waiting level's activation. The
    // trigger then forgets that level, so a second entry activates nothing.
    void OnTriggerEnter(platform::Collider& other) override;

private:
    void OnLevelReady(std::shared_ptr<LevelSceneRequest> request);

    platform::Subscription levelReady_;

    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        std::shared_ptr<LevelSceneRequest> readyRequest{};
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
