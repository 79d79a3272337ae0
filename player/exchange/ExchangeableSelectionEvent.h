#pragma once

#include <optional>

#include "platform/physics/RaycastHit.h"

namespace corvane {

class IExchangeable;

// What the listeners under an exchangeable hear when it joins or leaves a selection. Valid during the call.
struct ExchangeableSelectionEvent {
    IExchangeable* Sender = nullptr;
    // The hit of the attempt; none when the object left without an attempt of its own.
    std::optional<platform::RaycastHit> Hit;
    // True only for a selection-cleared notification.
    bool Cleared = false;
};

// A component under an exchangeable (its own object included, inactive ones too) told when it is selected.
class IExchangeableSelectedListener {
public:
    virtual ~IExchangeableSelectedListener() = default;
    virtual void OnExchangeableSelected(const ExchangeableSelectionEvent& event) = 0;
};

// Told when the exchangeable is deselected, and when the selection is cleared without an attempt of its own.
class IExchangeableDeselectedListener {
public:
    virtual ~IExchangeableDeselectedListener() = default;
    virtual void OnExchangeableDeselected(const ExchangeableSelectionEvent& event) = 0;
};

}  // namespace corvane
