#pragma once

#include "platform/render/VFXOutputEventAbstractHandler.h"
#include "platform/sound/SoundEvent.h"

namespace corvane {

// Posts a sound on its object each time the object's visual effect fires its sound output event.
class VfxOutputEventSound : public platform::VFXOutputEventAbstractHandler {
public:
    // The output event of the effect graphs that carry a sound.
    static constexpr const char* kOutputEventName = "OnPlaySound";

    VfxOutputEventSound();

    platform::SoundEvent Sound;

    bool canExecuteInEditor() const override { return false; }
    void OnVFXOutputEvent(const platform::VFXEventAttribute& eventAttribute) override;
};

}  // namespace corvane
