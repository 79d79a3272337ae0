/*
 * Checks the values that a component publishes as global shader properties. They are published
 * when the component is enabled, when Apply is called and with each frame, so the tests change
 * fields or the rotation and read the globals back. Nothing is cleared when the component goes
 * away.
 */
#include "presentation/shaders/GlobalShaderParameters.h"

#include <gtest/gtest.h>

#include "platform/core/Instantiate.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector4.h"
#include "platform/render/Shader.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Globals = GlobalShaderParameters;

TEST(GlobalShaderParameterIdsTest, EveryValueHasAPropertyOfItsOwn) {
    const int ids[] = {Globals::DirectionPropertyId,       Globals::FloatParameter1PropertyId,
                       Globals::FloatParameter2PropertyId, Globals::FloatParameter3PropertyId,
                       Globals::FloatParameter4PropertyId, Globals::FloatParameter5PropertyId,
                       Globals::FloatParameter6PropertyId, Globals::TogglePropertyId};
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        // Starting at i + 1 compares each pair once and no id with itself. With a shared id, one
        // value would overwrite the other.
        for (std::size_t j = i + 1; j < std::size(ids); ++j) {
            EXPECT_NE(ids[i], ids[j]);
        }
    }
}

class GlobalShaderParametersTest : public EngineFixture {};

TEST_F(GlobalShaderParametersTest, EnablingPublishesTheDefaults) {
    MakeComponent<GlobalShaderParameters>("Globals");
    // Without a rotation the direction is plain +z. The w of 0 marks it as a direction, not a
    // point.
    EXPECT_EQ(Shader::GetGlobalVector(Globals::DirectionPropertyId), Vector4(0, 0, 1, 0));
    // In the same order as the ids below, since the loop pairs them by index.
    const float expected[] = {100.0f, 0.1f, 0.25f, 0.02f, 3.0f, 0.5f};
    const int ids[] = {Globals::FloatParameter1PropertyId, Globals::FloatParameter2PropertyId,
                       Globals::FloatParameter3PropertyId, Globals::FloatParameter4PropertyId,
                       Globals::FloatParameter5PropertyId, Globals::FloatParameter6PropertyId};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(ids[i]), expected[i]) << i;
    }
    EXPECT_EQ(Shader::GetGlobalFloat(Globals::TogglePropertyId), 0.0f);
}

TEST_F(GlobalShaderParametersTest, ApplyFollowsRotationFieldsAndTheFlagAndTheValuesOutliveTheComponent) {
    auto globals = MakeComponent<GlobalShaderParameters>("Globals");
    // A yaw of 90 turns +z into +x. The sines and cosines are rounded, hence the tolerance on x
    // and z.
    globals->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    globals->FloatParameter3 = 7.0f;
    globals->Toggle = true;
    globals->Apply();
    const Vector4 direction = Shader::GetGlobalVector(Globals::DirectionPropertyId);
    EXPECT_NEAR(direction.x, 1.0f, 1e-6f);
    EXPECT_NEAR(direction.z, 0.0f, 1e-6f);
    EXPECT_EQ(direction.w, 0.0f);
    EXPECT_EQ(Shader::GetGlobalFloat(Globals::FloatParameter3PropertyId), 7.0f);
    // The flag reaches the shaders as a float, 0 for false and 1 for true.
    EXPECT_EQ(Shader::GetGlobalFloat(Globals::TogglePropertyId), 1.0f);

    // Field changes reach the shaders with the next frame.
    globals->FloatParameter1 = 42.0f;
    // No Apply here: the frame alone has to publish the changed field.
    Tick();
    EXPECT_EQ(Shader::GetGlobalFloat(Globals::FloatParameter1PropertyId), 42.0f);

    // Destroys at once, without waiting for a frame, so the reads below surely happen after the
    // component is gone.
    DestroyImmediate(globals->gameObject());
    EXPECT_EQ(Shader::GetGlobalFloat(Globals::FloatParameter1PropertyId), 42.0f);
    EXPECT_EQ(Shader::GetGlobalFloat(Globals::TogglePropertyId), 1.0f);
}

}  // namespace
}  // namespace corvane::testing
