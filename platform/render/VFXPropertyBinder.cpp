/*
 * Keeps the list of enabled binders and runs it on each Update. Binders enter and leave the list
 * from their own OnEnable and OnDisable, through the property binder found beside them, and Update
 * passes them the effect on that object.
 */
#include "platform/render/VFXPropertyBinder.h"

#include <algorithm>

namespace corvane::platform {

// The property binder must already be on the object at this point for the binder to be registered.
void VFXBinderBase::OnEnable() {
    if (auto binder = GetComponent<VFXPropertyBinder>()) {
        binder->Register(Ref<VFXBinderBase>(this));
    }
}

void VFXBinderBase::OnDisable() {
    if (auto binder = GetComponent<VFXPropertyBinder>()) {
        binder->Unregister(*this);
    }
}

void VFXPropertyBinder::Register(const Ref<VFXBinderBase>& binder) {
    // Registering twice keeps one entry, so the binder does not run twice a frame.
    if (std::find(binders_.begin(), binders_.end(), binder) == binders_.end()) {
        binders_.push_back(binder);
    }
}

void VFXPropertyBinder::Unregister(const VFXBinderBase& binder) {
    // Empty references are swept out along with the given binder.
    binders_.erase(
        std::remove_if(binders_.begin(), binders_.end(),
                       [&binder](const Ref<VFXBinderBase>& entry) { return !entry || entry.Get() == &binder; }),
        binders_.end());
}

void VFXPropertyBinder::Update() {
    auto effect = GetComponent<VisualEffect>();
    if (!effect) {
        return;
    }
    // A binder may add or remove binders; work on a snapshot.
    const auto binders = binders_;
    for (const auto& binder : binders) {
        // A binder disabled earlier in this loop is still in the snapshot, so its state is tested
        // just before its turn.
        if (binder && binder->isActiveAndEnabled()) {
            Engine::Guard(binder.Get(), [&] {
                if (binder->IsValid(*effect)) {
                    binder->UpdateBinding(*effect);
                }
            });
        }
    }
}

}  // namespace corvane::platform
