/*
 * Builds and runs one node of a script tree. Init walks down the transforms and fills Children
 * before OnInit is called; Activate later waits, records the id if configured to, and runs the
 * children beside Execute. The two routines meet through ChildrenDone, which RunChildren clears at
 * its start and sets at its end. A recorded id goes into the checkpoint state held by LevelApi.
 */
#include "player/checkpoints/Checkpoint.h"

#include <algorithm>

#include "foundation/levels/LevelApi.h"
#include "foundation/scenes/SceneLoader.h"
#include "platform/core/Debug.h"
#include "platform/core/Errors.h"
#include "platform/core/Transform.h"
#include "player/checkpoints/CheckpointId.h"

namespace corvane {

using namespace corvane::platform;

CheckpointState::Id Checkpoint::Id() const {
    if (!idBytes) {
        throw ArgumentNullError("idBytes");
    }
    CheckpointState::Id id{};
    if (idBytes->size() != id.size()) {
        throw ArgumentError("A checkpoint id is 16 bytes long, not " + std::to_string(idBytes->size()));
    }
    // The length test above keeps this copy inside the fixed-size id.
    std::copy(idBytes->begin(), idBytes->end(), id.begin());
    return id;
}

void Checkpoint::SetId(const CheckpointState::Id& id) {
    idBytes = std::vector<std::uint8_t>(id.begin(), id.end());
}

void Checkpoint::Init(const LevelStarted& message) {
    CollectChildren(message);
    OnInit(message);
}

void Checkpoint::CollectChildren(const LevelStarted& message) {
    Children = CollectNodes(*transform(), message);
}

std::vector<Ref<Checkpoint>> Checkpoint::CollectNodes(const Transform& parent, const LevelStarted& message) {
    std::vector<Ref<Checkpoint>> nodes;
    nodes.reserve(static_cast<std::size_t>(parent.childCount()));
    for (int i = 0; i < parent.childCount(); ++i) {
        const Ref<Checkpoint> node = parent.GetChild(i)->GetComponent<Checkpoint>();
        if (node) {
            nodes.push_back(node);
            // Init collects the node's own children in turn, so the tree is built depth first: for
            // A holding A1, followed by B, OnInit runs on A1, then A, then B.
            node->Init(message);
        }
    }
    return nodes;
}

void Checkpoint::Record() const {
    const CheckpointState::Id id = Id();
    const std::shared_ptr<CheckpointState> state = LevelApi::CheckpointState();
    // A level load clears the held checkpoint as it starts: this node's scene is being left, and a checkpoint
    // recorded now would belong to no level.
    if (!state && SceneLoader::IsLoading()) {
        return;
    }
    Log(kRecordText + name() + kIdText + CheckpointIdText(id) + kIdClosingText);
    if (!state) {
        throw NullReferenceError("No checkpoint state is held to record the checkpoint in");
    }
    state->Value = id;
}

Coroutine Checkpoint::Activate() {
    Log(kStartText + name());
    co_await WaitForSeconds(Delay);
    if (configuration.IsCheckpoint) {
        Record();
    }
    // Started rather than awaited, so the children overlap with Execute. If the children take 3
    // seconds and Execute takes 1, the loop below holds this node open for the remaining 2.
    StartCoroutine(RunChildren());
    co_await Execute();
    while (!ChildrenDone) {
        co_await NextFrame{};
    }
    Log(kEndText + name());
}

Coroutine Checkpoint::RunChildren() {
    ChildrenDone = false;
    // A level start rebuilding the list meanwhile does not change this run.
    const std::vector<Ref<Checkpoint>> children = Children;
    for (const Ref<Checkpoint>& child : children) {
        // Tested when the child's turn comes, so one destroyed or disabled while an earlier
        // sibling ran is skipped.
        if (child && child->isActiveAndEnabled()) {
            co_await child->Activate();
        }
    }
    ChildrenDone = true;
}

Coroutine Checkpoint::Execute() {
    co_await NextFrame{};
}

void Checkpoint::Log(const std::string& message) const {
    Debug::Log(kLogPrefix + message, this);
}

}  // namespace corvane
