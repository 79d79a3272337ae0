#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/levels/CheckpointState.h"
#include "foundation/levels/LevelStarted.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "player/checkpoints/CheckpointConfiguration.h"

namespace corvane {

// A node of a level's script, the base of the scripted steps. When it runs it waits its delay, may record
// itself as the level's checkpoint, runs its child nodes one after another beside its own action (Execute),
// and ends when both are done. The tree is built anew at every level start.
class Checkpoint : public platform::Behaviour {
public:
    static constexpr const char* kLogPrefix = "[Checkpoint] ";
    static constexpr const char* kStartText = "Started ";
    static constexpr const char* kEndText = "Finished ";
    static constexpr const char* kRecordText = "Checkpoint reached: ";
    // Between the node's name and its id, and after the id, in the record line and in the resume line.
    static constexpr const char* kIdText = " (id ";
    static constexpr const char* kIdClosingText = ")";

    Checkpoint() = default;

    CheckpointConfiguration configuration;
    // Seconds of scaled time at the start of Activate.
    float Delay = 0.0f;
    // The node's id, serialized with the scene; absent when never given.
    std::optional<std::vector<std::uint8_t>> idBytes;
    // The direct child nodes, built by Init; a copy's tree is built at the next level start.
    platform::ResetOnCopy<std::vector<platform::Ref<Checkpoint>>> Children;
    // Set when RunChildren has run all children.
    platform::ResetOnCopy<bool> ChildrenDone;

    // Missing id bytes: an argument-null error; bytes of another length than 16: an argument error.
    CheckpointState::Id Id() const;
    void SetId(const CheckpointState::Id& id);
    const CheckpointConfiguration& Configuration() const { return configuration; }

    // Builds the children (initialising each), then OnInit.
    void Init(const LevelStarted& message);
    void CollectChildren(const LevelStarted& message);
    // The Checkpoint of each direct child of the transform in order, each initialised once it is added;
    // children without one are skipped with everything below them.
    static std::vector<platform::Ref<Checkpoint>> CollectNodes(const platform::Transform& parent,
                                                               const LevelStarted& message);

    platform::Coroutine Activate();
    platform::Coroutine RunChildren();

    // Called on the root's direct children when the root stops.
    virtual void OnStop() {}
    // Called once per level start, after the node's children were initialised.
    virtual void OnInit(const LevelStarted& /*message*/) {}
    // The node's own action; by default one frame.
    virtual platform::Coroutine Execute();

protected:
    void Log(const std::string& message) const;

private:
    // Makes this node the level's held checkpoint. While a scene load runs without a held checkpoint state,
    // the node's scene is being left: nothing is recorded.
    void Record() const;
};

}  // namespace corvane
