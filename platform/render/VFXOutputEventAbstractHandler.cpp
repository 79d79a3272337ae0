/*
 * Connects a handler to the visual effect beside it from enable to disable and passes on the
 * raises whose name id matches its output event. The effect found on enable is kept, so that
 * disable unsubscribes from that same one.
 */
#include "platform/render/VFXOutputEventAbstractHandler.h"

namespace corvane::platform {

// `effect_` is left out: a copy finds and subscribes to its own effect when enabled.
VFXOutputEventAbstractHandler::VFXOutputEventAbstractHandler(const VFXOutputEventAbstractHandler& other)
    : Behaviour(other), executeInEditor_(other.executeInEditor_), outputEvent_(other.outputEvent_) {}

void VFXOutputEventAbstractHandler::OnEnable() {
    effect_ = GetComponent<VisualEffect>();
    if (effect_) {
        effect_->outputEventReceived().Add(this, &VFXOutputEventAbstractHandler::OnOutputEvent);
    }
}

void VFXOutputEventAbstractHandler::OnDisable() {
    if (effect_) {
        effect_->outputEventReceived().Remove(this, &VFXOutputEventAbstractHandler::OnOutputEvent);
    }
    effect_ = nullptr;
}

// The id is read at each raise, so SetOutputEvent takes effect without enabling the handler again.
void VFXOutputEventAbstractHandler::OnOutputEvent(const VFXOutputEventArgs& args) {
    if (args.nameId == outputEvent_.id()) {
        OnVFXOutputEvent(args.eventAttribute);
    }
}

}  // namespace corvane::platform
