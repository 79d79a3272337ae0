#pragma once

namespace corvane {

// The input of every signal consumer. Gates and relays call it through their output fields, synchronously
// inside the change that caused it.
class ISignalReceiver {
public:
    virtual ~ISignalReceiver() = default;
    virtual void Receive(bool value) = 0;
};

}  // namespace corvane
