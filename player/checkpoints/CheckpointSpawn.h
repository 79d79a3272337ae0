#pragma once

#include <string>
#include <vector>

#include "foundation/levels/ILevelStartListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "player/checkpoints/Checkpoint.h"

namespace corvane {

// The root of a level's script. At level start it builds the tree of nodes below it, finds the level's held
// checkpoint among its direct children, moves the player there when that node asks for it, and runs its
// direct children in order from that node on (from the first when none is held or found).
class CheckpointSpawn : public platform::Behaviour, public ILevelStartListener {
public:
    static constexpr const char* kLogPrefix = "[CheckpointSpawn] ";
    static constexpr const char* kResumeText = "Resuming at checkpoint: ";
    static constexpr const char* kStopText = "Stopping the level script";
    static constexpr const char* kNoSpawnOverrideWarning =
        "The resumed checkpoint asks for a spawn override but has none; the player stays at the spawn point: ";
    static constexpr const char* kNoPlayerWarning =
        "The resumed checkpoint asks for a spawn override but no player was spawned; nothing is moved: ";

    // The direct child nodes, built at level start; a copy's tree is built at the next one.
    platform::ResetOnCopy<std::vector<platform::Ref<Checkpoint>>> Children;
    // The node whose Activate runs; empty otherwise.
    platform::ResetOnCopy<platform::Ref<Checkpoint>> Current;

    void OnLevelStarted(const LevelStarted& message) override;
    // Stops the script while a node runs: the root's own routines end (not those the nodes started), and the
    // direct children hear OnStop. Nothing otherwise.
    void Stop();

    virtual void OnSequenceStarted() {}
    virtual void OnSequenceEnded() {}

private:
    platform::Coroutine Sequence(int index);
    void Log(const std::string& message) const;
};

}  // namespace corvane
