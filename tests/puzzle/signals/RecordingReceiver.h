#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "puzzle/signals/ISignalReceiver.h"

namespace corvane::testing {

// A receiver that records every value sent to it; usable as a component or as a plain object.
class RecordingReceiver : public ISignalReceiver {
public:
    void Receive(bool value) override { values.push_back(value); }
    std::vector<bool> values;
};

class RecordingReceiverComponent : public platform::Behaviour, public RecordingReceiver {};

}  // namespace corvane::testing
