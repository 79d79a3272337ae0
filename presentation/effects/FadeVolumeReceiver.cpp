/*
 * Trigger callbacks choose the current volume and Update turns it into an overlay colour and alpha
 * each frame. Entering replaces the current volume, while leaving never empties it.
 */
#include "presentation/effects/FadeVolumeReceiver.h"

#include "foundation/tags/TagSet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace corvane {

using namespace corvane::platform;

void FadeVolumeReceiver::OnVolumeEntered(Collider& other) {
    const Ref<TagSet> tags = other.gameObject()->GetComponent<TagSet>();
    if (!tags || !tags->HasTag(VolumeTag)) {
        return;
    }
    runtime_->currentVolume = other.gameObject()->GetComponent<FadeVolume>();
}

void FadeVolumeReceiver::OnVolumeExited(Collider& other) {
    const Ref<FadeVolume> volume = other.gameObject()->GetComponent<FadeVolume>();
    // With overlapping volumes, entering B and then leaving A must not clear the overlay, because
    // B is already the current one.
    if (volume != runtime_->currentVolume) {
        return;
    }
    // Only the alpha is changed; the overlay keeps its last tint.
    Color color = Overlay->color();
    color.a = 0.0f;
    Overlay->SetColor(color);
}

void FadeVolumeReceiver::Update() {
    const Ref<FadeVolume>& volume = runtime_->currentVolume;
    if (!volume || !volume->isActiveAndEnabled()) {
        return;
    }
    Color color = volume->color();
    color.a = volume->Falloff(transform()->position());
    Overlay->SetColor(color);
}

}  // namespace corvane
