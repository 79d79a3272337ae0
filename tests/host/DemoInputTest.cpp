/*
 * Registers the demo's input actions, loads them back by key and then creates the input services,
 * checking that each has an instance and that movement can be read without an exception. The
 * actions are registered before the services are created, and nothing may be logged as an error on
 * the way.
 */
#include "host/demo/DemoInput.h"

#include <gtest/gtest.h>

#include "foundation/input/CursorLockManager.h"
#include "foundation/input/InputDeviceTracker.h"
#include "foundation/input/InputService.h"
#include "platform/content/Addressables.h"
#include "platform/input/InputActionAsset.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class DemoInputTest : public EngineFixture {};

TEST_F(DemoInputTest, RegistersTheAssetAndCreatesTheServices) {
    demo::AddInputActions();
    auto load = Addressables::LoadAssetAsync<InputActionAsset>(demo::kInputActionsKey);
    // The load is asynchronous; one frame has to be enough to complete it.
    Tick();
    ASSERT_TRUE(load.IsDone());
    ASSERT_TRUE(load.Result());
    EXPECT_TRUE(load.Result()->FindAction("Main/Exchange"));
    EXPECT_TRUE(load.Result()->FindAction("UI/Submit"));

    demo::CreateInputServices();
    EXPECT_TRUE(InputService::HasInstance());
    EXPECT_TRUE(InputDeviceTracker::HasInstance());
    EXPECT_TRUE(CursorLockManager::HasInstance());
    EXPECT_NO_THROW(InputService::MoveValue());
    EXPECT_EQ(log().Count(LogType::Error) + log().Count(LogType::Exception), 0);
}

}  // namespace
}  // namespace corvane::testing
