#pragma once

#include <memory>
#include <vector>

#include "foundation/options/OptionItem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace corvane {

// Lives for the whole game on an object kept across scene loads and lets every registered option item react
// to key presses. One instance: a later dispatcher warns and deactivates its object.
class PersistentDispatcher : public platform::Behaviour {
public:
    static constexpr const char* kObjectName = "PersistentDispatcher";
    static constexpr const char* kDuplicateWarning =
        "Another PersistentDispatcher is already running; this one is deactivated.";

    // Creates the dispatcher unless a live one exists. Runs once at start-up.
    static void EnsureExists();
    // The live dispatcher, or empty.
    static platform::Ref<PersistentDispatcher> Instance();

    void Awake() override;
    // Does nothing in a frame without a key press.
    void Update() override;

private:
    // Reused every frame: a snapshot of the registry, so items may change it while they react.
    std::vector<std::shared_ptr<OptionItem>> buffer_;
};

}  // namespace corvane
