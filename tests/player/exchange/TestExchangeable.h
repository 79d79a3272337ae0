/*
 * Acts as a scripted exchangeable: plain fields decide its answers and how long each phase lasts,
 * and the phases and notifications write to one list of calls. A phase that runs to its end leaves
 * two entries, one at the start and one after its wait, so a test can check the order and overlap
 * of phases by frame number. The position is a field of its own and is not tied to the object's
 * transform.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Errors.h"
#include "platform/core/Time.h"
#include "platform/math/Vector3.h"
#include "player/exchange/IExchangeable.h"

namespace corvane::testing {

// An exchangeable whose phases take a set number of frames and that records every call with its frame.
class TestExchangeable : public platform::Behaviour, public IExchangeable {
public:
    struct Call {
        std::string what;
        int frame = 0;
        platform::Vector3 value;
    };

    // Configuration.
    bool returns = false;
    bool targetable = true;
    bool busy = false;
    platform::Vector3 position;
    platform::Vector3 offset;
    // With a count of 0 the phase awaits no NextFrame at all. The count is passed by value when a
    // phase starts, so changing it later does not affect a wait in progress.
    int prepareFrames = 1;
    int moveFrames = 1;
    int finishFrames = 1;
    bool failPrepare = false;
    // Applied when the wait in Prepare ends, so a position read before preparing differs from one
    // read after it.
    platform::Vector3 shiftWhilePreparing;

    std::vector<Call> calls;
    // Mutable because ReturnsAfterDelay is const and still has to count its calls.
    mutable int returnsAsked = 0;

    std::string Name() const override { return name(); }
    bool ReturnsAfterDelay() const override {
        ++returnsAsked;
        return returns;
    }
    bool CanBeTargeted() const override { return targetable; }
    bool IsBusy() const override { return busy; }
    platform::Vector3 ExchangePosition() const override { return position; }
    platform::Vector3 ArrivalOffset() const override { return offset; }

    platform::Coroutine Prepare() override {
        Record("prepare");
        co_await Frames(prepareFrames);
        // The error comes after the wait: with prepareFrames at 3 it is thrown three frames in,
        // leaving "prepare" in the list but no "prepared", and the position unshifted.
        if (failPrepare) {
            throw platform::InvalidOperationError("prepare failed");
        }
        position = position + shiftWhilePreparing;
        Record("prepared");
    }
    platform::Coroutine MoveTo(platform::Vector3 target) override {
        Record("move", target);
        // The position jumps to the target before the wait, so ExchangePosition reports the
        // destination during all of moveFrames.
        position = target;
        co_await Frames(moveFrames);
        Record("moved");
    }
    platform::Coroutine Finish(platform::Vector3 finishOffset) override {
        Record("finish", finishOffset);
        co_await Frames(finishFrames);
        Record("finished");
    }
    // Only leaves an entry. It does not itself stop a phase that is waiting, which would still
    // record its end if resumed.
    void CancelExchange() override { Record("cancel"); }
    void OnSelected(const platform::RaycastHit& hit) override { Record("selected", hit.point); }
    void OnDeselected(const platform::RaycastHit& hit) override { Record("deselected", hit.point); }
    void OnSelectionCleared() override { Record("cleared"); }

    // Compares whole strings, so counting "prepare" does not include "prepared".
    int Count(const std::string& what) const {
        int count = 0;
        for (const Call& call : calls) {
            count += call.what == what ? 1 : 0;
        }
        return count;
    }
    // The first call of that kind; an empty call with frame -1 when there is none.
    Call First(const std::string& what) const {
        for (const Call& call : calls) {
            if (call.what == what) {
                return call;
            }
        }
        return Call{"", -1, {}};
    }
    std::vector<std::string> What() const {
        std::vector<std::string> what;
        for (const Call& call : calls) {
            what.push_back(call.what);
        }
        return what;
    }

private:
    void Record(const std::string& what, platform::Vector3 value = {}) {
        calls.push_back({what, platform::Time::frameCount(), value});
    }
    static platform::Coroutine Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            co_await platform::NextFrame{};
        }
    }
};

}  // namespace corvane::testing
