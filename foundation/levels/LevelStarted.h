#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/exchange/TrackedObjectSet.h"

namespace corvane {

// Player types that the player spawner fills in.
class PlayerMover;
class CameraLook;
class ExchangeRuleSet;

// The level-start message: the started level and the player spawned for it. The level start sets the index;
// the player spawner fills the references before any level-start listener hears of it.
class LevelStarted {
public:
    LevelStarted() = default;
    explicit LevelStarted(int levelIndex) : LevelIndex(levelIndex) {}

    // -1 when the activated scene's key names no level.
    int LevelIndex = -1;
    platform::Ref<platform::GameObject> Player;
    platform::Ref<corvane::PlayerMover> PlayerMover;
    platform::Ref<corvane::CameraLook> CameraLook;
    // The player's selection of exchangeable objects.
    platform::Ref<TrackedObjectSet> Selection;
    platform::Ref<ExchangeRuleSet> RuleSet;
};

}  // namespace corvane
