#pragma once

#include <string>

#include "foundation/localization/LocalizationRegistry.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"

namespace corvane {

// Hands the localised asset of a key (a TValue) to a target component, and again after every language
// change while enabled. A disabled one is brought up to date by its next enable.
template <class TComponent, class TValue>
class LocalizedComponent : public platform::Behaviour {
public:
    // The component the asset is handed to; unset makes Refresh do nothing.
    platform::Ref<TComponent> target;

    void OnEnable() override {
        changed_ = LocalizationRegistry::Changed.Subscribe(this, &LocalizedComponent::Refresh);
        Refresh();
    }
    void OnDisable() override { changed_.Reset(); }

    // While the target lives and this component is active and enabled: Apply with the key's asset (empty
    // when the key has none of type TValue).
    void Refresh() {
        if (!target || !isActiveAndEnabled()) {
            return;
        }
        Apply(LocalizationRegistry::Get<TValue>(GetKey()));
    }

protected:
    virtual std::string GetKey() const = 0;
    virtual void Apply(const platform::Ref<TValue>& value) = 0;

private:
    platform::Subscription changed_;
};

}  // namespace corvane
