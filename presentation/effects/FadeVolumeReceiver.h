#pragma once

#include "foundation/tags/Tag.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Graphic.h"
#include "presentation/effects/FadeVolume.h"

namespace corvane {

// Tints an overlay with the colour of the fade volume its trigger last met, at that volume's falloff at the
// receiver's position, once a frame. The last volume met stays current after the receiver has left it.
class FadeVolumeReceiver : public platform::Behaviour {
public:
    // Only colliders whose own tag set holds it count as volumes.
    platform::Ref<Tag> VolumeTag;
    platform::Ref<platform::Graphic> Overlay;

    // The volume on the last tagged collider met; empty when that collider had none.
    const platform::Ref<FadeVolume>& CurrentVolume() const { return runtime_->currentVolume; }

    void OnVolumeEntered(platform::Collider& other);
    // Leaving the current volume clears the overlay's alpha for that moment; the next frame drives it from the
    // volume's falloff again.
    void OnVolumeExited(platform::Collider& other);

    void OnTriggerEnter(platform::Collider& other) override { OnVolumeEntered(other); }
    void OnTriggerExit(platform::Collider& other) override { OnVolumeExited(other); }
    // Leaves the overlay alone while the current volume is destroyed, inactive or disabled.
    void Update() override;

private:
    struct Runtime {
        platform::Ref<FadeVolume> currentVolume;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
