#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/ExposedProperty.h"
#include "platform/render/VisualEffect.h"

namespace corvane::platform {

// Base of components that react to one output event of the visual effect on their object. While enabled, the
// handler receives every raise of `outputEvent` with its attributes.
class VFXOutputEventAbstractHandler : public Behaviour {
public:
    VFXOutputEventAbstractHandler() = default;
    VFXOutputEventAbstractHandler(const VFXOutputEventAbstractHandler& other);

    bool executeInEditor() const { return executeInEditor_; }
    void SetExecuteInEditor(bool execute) { executeInEditor_ = execute; }
    const ExposedProperty& outputEvent() const { return outputEvent_; }
    void SetOutputEvent(const ExposedProperty& event) { outputEvent_ = event; }
    virtual bool canExecuteInEditor() const = 0;
    virtual void OnVFXOutputEvent(const VFXEventAttribute& eventAttribute) = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnOutputEvent(const VFXOutputEventArgs& args);

    bool executeInEditor_ = true;
    ExposedProperty outputEvent_ = "On Received Event";
    Ref<VisualEffect> effect_;
};

}  // namespace corvane::platform
