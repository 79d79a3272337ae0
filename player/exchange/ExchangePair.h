#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "player/exchange/ExchangeableRef.h"

namespace corvane {

class ExchangeOperation;

// Two objects requested to trade places. Pairs are shared: the maker hands one to the manager, whose queues
// hold it until it is started or dropped.
class ExchangePair {
public:
    // Hooks for callers that enqueue pairs of their own; may be empty.
    using Callback = std::function<void(ExchangePair&)>;

    static constexpr const char* kTooManyItemsWarning =
        "An exchange pair was built from more than two objects; only the first two take part.";

    ExchangePair(ExchangeableRef a, ExchangeableRef b, Callback onStarted = {}, Callback onDropped = {});
    ExchangePair(const ExchangePair&) = default;
    ExchangePair& operator=(const ExchangePair&) = default;
    virtual ~ExchangePair() = default;

    // A = items[0], B = items[1]. Fewer than two items raise an index error before anything is built; more
    // than two build the pair from the first two and log a warning.
    static std::shared_ptr<ExchangePair> FromArray(std::span<const ExchangeableRef> items, Callback onStarted = {},
                                                   Callback onDropped = {});

    // A alive, B alive, and A not the same object as B, tested in that order.
    bool IsValid() const;
    bool Involves(const ExchangeableRef& object) const { return A == object || B == object; }
    virtual bool IsReady() const { return true; }
    // A's wish, or B's when A says no.
    virtual bool ReturnsAfterDelay() const;

    // Invokes OnStarted, reads ReturnsAfterDelay and builds an idle operation run by `host`.
    std::shared_ptr<ExchangeOperation> CreateOperation(const platform::Ref<platform::Behaviour>& host);
    void NotifyDropped();

    // 'A' and 'B'
    std::string ToString() const;

    ExchangeableRef A;
    ExchangeableRef B;
    Callback OnStarted;
    Callback OnDropped;
};

}  // namespace corvane
