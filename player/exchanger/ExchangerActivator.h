#pragma once

#include "foundation/core/RoutineSlot.h"
#include "foundation/levels/ILevelStartListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"

namespace corvane {

class Exchanger;

// Switches the spawned player's exchange tool off when the level starts and on again after a delay that the
// level's activation asks for.
class ExchangerActivator : public platform::Behaviour, public ILevelStartListener {
public:
    static constexpr const char* kLogPrefix = "[Exchanger] ";
    static constexpr const char* kDisabledText = "Exchanger disabled until the level's activation.";
    static constexpr const char* kEnableAfterFormat = "Enabling the exchanger in {0:F2} s.";
    static constexpr const char* kEnabledText = "Exchanger enabled.";
    static constexpr const char* kNothingBoundWarning = "No live exchanger is bound; nothing to enable.";

    ExchangerActivator() = default;

    void OnLevelStarted(const LevelStarted& message) override { Bind(message); }
    // Binds the message's player's exchanger and disables it. A message without a player raises a
    // null-reference error.
    void Bind(const LevelStarted& message);
    // Enables the bound exchanger after that many seconds of scaled time. A second call while one waits starts
    // a second wait; the newest is the one kept (and stopped on disable). When nothing live is bound at the end
    // of the wait, the enable is skipped with a warning.
    void EnableAfter(float seconds);

    const platform::Ref<Exchanger>& exchanger() const { return runtime_->exchanger; }

    void OnDisable() override;

private:
    platform::Coroutine EnableRoutine(float seconds);

    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        platform::Ref<Exchanger> exchanger{};
        RoutineSlot routine;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
