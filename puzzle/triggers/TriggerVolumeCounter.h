#pragma once

#include "foundation/tags/Tag.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"

namespace corvane {

// Counts the colliders carrying its tag inside its trigger volume and calls OnEmptied whenever a tagged exit
// leaves the count at zero or below. The count is not clamped: exits of colliders that entered before it
// counted take it below zero, and each of them calls the hook again.
class TriggerVolumeCounter : public platform::Behaviour {
public:
    platform::Ref<corvane::Tag> Tag;

    int Count() const { return *count_; }
    bool IsOccupied() const { return *count_ > 0; }

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

protected:
    virtual void OnEmptied() = 0;

private:
    platform::ResetOnCopy<int> count_;
};

}  // namespace corvane
