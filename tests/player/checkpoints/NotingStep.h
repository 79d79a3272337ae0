#pragma once

#include <string>
#include <vector>

#include "platform/core/Coroutine.h"
#include "player/checkpoints/Checkpoint.h"
#include "player/checkpoints/CheckpointSpawn.h"

namespace corvane::testing {

// What the noting nodes and roots did, in order.
inline std::vector<std::string>& StepNotes() {
    static std::vector<std::string> notes;
    return notes;
}

// A node whose action lasts a number of frames and that notes its hooks and its action's ends.
class NotingStep : public Checkpoint {
public:
    int actionFrames = 1;

    void OnInit(const LevelStarted& message) override {
        StepNotes().push_back("init " + name() + " " + std::to_string(message.LevelIndex));
    }
    void OnStop() override { StepNotes().push_back("stop " + name()); }
    platform::Coroutine Execute() override {
        StepNotes().push_back("run " + name());
        for (int i = 0; i < actionFrames; ++i) {
            co_await platform::NextFrame{};
        }
        StepNotes().push_back("done " + name());
    }
};

class NotingRoot : public CheckpointSpawn {
public:
    void OnSequenceStarted() override { StepNotes().push_back("sequence started"); }
    void OnSequenceEnded() override { StepNotes().push_back("sequence ended"); }
};

// A 16-byte id counting up from the seed.
inline CheckpointState::Id IdOf(std::uint8_t seed) {
    CheckpointState::Id id{};
    for (std::size_t i = 0; i < id.size(); ++i) {
        id[i] = static_cast<std::uint8_t>(seed + i);
    }
    return id;
}

}  // namespace corvane::testing
