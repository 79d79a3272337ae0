/*
 * Turns a level start into one run of the script. OnLevelStarted collects the nodes, picks the
 * index to resume at, places the player if asked, and starts Sequence, which activates one direct
 * child after another. Current marks the running node and is what Stop goes by. OnSequenceEnded is
 * reached either from the end of Sequence or from Stop.
 */
#include "player/checkpoints/CheckpointSpawn.h"

#include <memory>

#include "foundation/levels/LevelApi.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "player/checkpoints/CheckpointId.h"
#include "player/movement/PlayerMover.h"

namespace corvane {

using namespace corvane::platform;

void CheckpointSpawn::OnLevelStarted(const LevelStarted& message) {
    // Done before the enabled test, so the nodes are initialised even when this root does not run
    // them.
    Children = Checkpoint::CollectNodes(*transform(), message);
    if (!isActiveAndEnabled()) {
        return;
    }
    int resumeIndex = 0;
    Ref<Checkpoint> resumed;
    const std::shared_ptr<CheckpointState> state = LevelApi::CheckpointState();
    if (state && state->Value) {
        for (std::size_t i = 0; i < Children.size(); ++i) {
            // Id throws for a child without valid id bytes, so while a checkpoint is held, each
            // child up to the match needs them.
            if (Children[i]->Id() == *state->Value) {
                resumeIndex = static_cast<int>(i);
                resumed = Children[i];
                break;
            }
        }
    }
    if (resumed) {
        Log(kResumeText + resumed->name() + Checkpoint::kIdText + CheckpointIdText(*state->Value) +
            Checkpoint::kIdClosingText);
        const CheckpointConfiguration& configuration = resumed->Configuration();
        if (configuration.UsePlayerSpawnOverride) {
            // A missing transform or player must not cost the level's other start listeners their start.
            const Ref<Transform> spawn = configuration.PlayerSpawnOverride;
            if (!spawn) {
                Debug::LogWarning(kLogPrefix + std::string(kNoSpawnOverrideWarning) + resumed->name(), this);
            } else if (!message.PlayerMover) {
                // A level without a player spawner starts without a player.
                Debug::LogWarning(kLogPrefix + std::string(kNoPlayerWarning) + resumed->name(), this);
            } else {
                message.PlayerMover->Teleport(spawn->position(), spawn->rotation());
            }
        }
    }
    // Started last, so the player already stands at the override when the resumed node begins.
    StartCoroutine(Sequence(resumeIndex));
}

Coroutine CheckpointSpawn::Sequence(int index) {
    OnSequenceStarted();
    // An index outside the list falls back to the first node. With no children the loop is skipped
    // and both hooks are still called.
    if (index < 0 || index >= static_cast<int>(Children.size())) {
        index = 0;
    }
    // Runs on a copy, so a rebuilt Children list does not disturb the loop. With five nodes and
    // index 3, nodes 3 and 4 run.
    const std::vector<Ref<Checkpoint>> children = Children;
    for (std::size_t i = static_cast<std::size_t>(index); i < children.size(); ++i) {
        const Ref<Checkpoint>& child = children[i];
        if (!child || !child->isActiveAndEnabled()) {
            continue;
        }
        Current = child;
        co_await child->Activate();
    }
    Current = nullptr;
    OnSequenceEnded();
}

void CheckpointSpawn::Stop() {
    if (!Current) {
        return;
    }
    Log(kStopText);
    // This ends Sequence at its wait, so its closing lines never run; Current is therefore cleared
    // and OnSequenceEnded called here.
    StopAllCoroutines();
    Current = nullptr;
    for (const Ref<Checkpoint>& child : Children) {
        if (child) {
            child->OnStop();
        }
    }
    OnSequenceEnded();
}

void CheckpointSpawn::Log(const std::string& message) const {
    Debug::Log(kLogPrefix + message, this);
}

}  // namespace corvane
