/*
 * Steps scene loads and unloads as queued content operations. A load looks up its key on its first
 * step, then either activates the scene in that step or creates it pending and stays held until
 * activation is allowed. An unload can follow a load and lets it get that far first. Both return
 * true from Step when finished, and set their state before running callbacks through
 * Engine::Guard.
 */
#include "platform/content/SceneOperations.h"

#include "platform/content/ContentErrors.h"
#include "platform/core/Engine.h"

namespace corvane::platform {

namespace {

constexpr float kHeldProgress = 0.9f;

}  // namespace

// ---- Load -----------------------------------------------------------------------------------------------

SceneLoadOperation::SceneLoadOperation(std::string key, LoadSceneMode mode, bool activateOnLoad)
    : key_(std::move(key)), mode_(mode), allowActivation_(activateOnLoad) {}

std::string SceneLoadOperation::Describe() const {
    return "the load of scene '" + key_ + "'";
}

float SceneLoadOperation::progress() const {
    switch (phase_) {
        case Phase::Waiting:
            return 0.0f;
        case Phase::Held:
            return kHeldProgress;
        case Phase::Done:
            return 1.0f;
    }
    return 0.0f;
}

// Only the change from false to true sets the frame, so allowing twice does not postpone
// activation. A load allowed while still waiting never checks that frame: its first step activates
// directly.
void SceneLoadOperation::SetAllowSceneActivation(bool allow) {
    if (allow && !allowActivation_) {
        activateFrame_ = ContentRuntime::Current().DueFrame();
    }
    allowActivation_ = allow;
}

// Both callbacks are cleared before the call, so neither can run again. A held load gets here
// while still in Held, so its callback sees progress 0.9 and isDone() false.
void SceneLoadOperation::Loaded() {
    onFailed = nullptr;
    auto loaded = std::move(onLoaded);
    onLoaded = nullptr;
    if (loaded) {
        const Scene scene = scene_;
        Engine::Guard(nullptr, [&] { loaded(scene); });
    }
}

bool SceneLoadOperation::Step() {
    if (phase_ == Phase::Waiting) {
        const SceneDefinition* definition = ContentCatalog::Current().FindScene(key_);
        if (definition == nullptr) {
            phase_ = Phase::Done;
            done_ = true;
            onLoaded = nullptr;
            auto failed = std::move(onFailed);
            onFailed = nullptr;
            if (failed) {
                const auto error = std::make_exception_ptr(InvalidKeyError("No scene found for Key=" + key_));
                Engine::Guard(nullptr, [&] { failed(error); });
            }
            return true;
        }
        // Kept as a copy because a held load activates in a later step, without another catalogue
        // lookup.
        definition_ = *definition;
        if (!allowActivation_) {
            scene_ = content_detail::CreatePendingScene(definition_);
            phase_ = Phase::Held;
            Loaded();
            return false;
        }
    } else if (phase_ == Phase::Held) {
        if (!allowActivation_ || ContentRuntime::Current().currentFrame() < activateFrame_) {
            return false;
        }
    } else {
        return true;
    }
    scene_ = content_detail::ActivateScene(definition_, mode_, scene_);
    // Read before phase_ changes: a held load already ran onLoaded when its pending scene was
    // created.
    const bool wasHeld = phase_ == Phase::Held;
    phase_ = Phase::Done;
    done_ = true;
    if (!wasHeld) {
        Loaded();
    }
    return true;
}

// ---- Unload ---------------------------------------------------------------------------------------------

SceneUnloadOperation::SceneUnloadOperation(Scene scene, std::shared_ptr<SceneLoadOperation> load)
    : scene_(scene), name_(scene.name()), load_(std::move(load)) {}

std::string SceneUnloadOperation::Describe() const {
    return "the unload of scene '" + (load_ ? load_->key() : name_) + "'";
}

bool SceneUnloadOperation::Step() {
    if (load_ && !load_->isDone() && !load_->isHeld()) {
        return false;  // the load it undoes has not run yet
    }
    // Read only now, since the load sets its scene while stepping. An invalid target skips the
    // unloading, yet onUnloaded still runs.
    const Scene target = load_ ? load_->scene() : scene_;
    if (target.IsValid()) {
        content_detail::UnloadSceneNow(target);
    }
    done_ = true;
    load_.reset();
    auto unloaded = std::move(onUnloaded);
    onUnloaded = nullptr;
    if (unloaded) {
        Engine::Guard(nullptr, [&] { unloaded(target); });
    }
    return true;
}

}  // namespace corvane::platform
