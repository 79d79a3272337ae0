/*
 * Checks that a coroutine started through the static host belongs to the host and not to the
 * component that asked for it. The counter routine adds one per frame, so its total tells how many
 * frames it ran. Without a living host, both starting and stopping raise a null reference error.
 */
#include "foundation/core/CoroutineHost.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

Coroutine CountFrames(int* frames) {
    for (;;) {
        ++*frames;
        co_await NextFrame{};
    }
}

// Hands its routine to the host, as a component does whose object is about to be unloaded.
class Starter : public Behaviour {
public:
    CoroutineHandle StartOnHost(int* frames) { return CoroutineHost::StartCoroutineOnHost(CountFrames(frames)); }
};

class CoroutineHostTest : public EngineFixture {};

TEST_F(CoroutineHostTest, RoutinesRunOnTheHostAndOutliveTheirStarter) {
    MakeComponent<CoroutineHost>("host");
    auto starter = MakeComponent<Starter>("starter");
    int frames = 0;
    const CoroutineHandle handle = starter->StartOnHost(&frames);
    Object::DestroyImmediate(starter->gameObject().Get());

    // The routine runs to its first wait inside the start call, so the count is 1 before any tick
    // and 4 after three.
    Tick(3);
    EXPECT_EQ(frames, 4);
    EXPECT_TRUE(handle.IsRunning());

    CoroutineHost::StopCoroutineOnHost(handle);
    Tick(2);
    EXPECT_EQ(frames, 4);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(CoroutineHostTest, WithoutALiveHostNothingStartsAndANullReferenceIsRaised) {
    auto host = MakeComponent<CoroutineHost>("host");
    Object::DestroyImmediate(host->gameObject().Get());
    int frames = 0;

    EXPECT_THROW(CoroutineHost::StartCoroutineOnHost(CountFrames(&frames)), NullReferenceError);
    EXPECT_THROW(CoroutineHost::StopCoroutineOnHost(CoroutineHandle()), NullReferenceError);
    Tick(2);
    // Zero also shows that creating the coroutine runs none of its body; only a successful start
    // does.
    EXPECT_EQ(frames, 0);
}

}  // namespace
}  // namespace corvane::testing
