/*
 * Checks how bodies move under gravity, forces, drag, kinematic control, layers and materials.
 * Each test builds a small scene, steps it by a fixed 0.02 s and compares positions and velocities
 * with values from simple formulas. Commands such as AddForce and MovePosition take effect in the
 * next step, while SetPosition acts at once, so where a test places its steps is part of what it
 * checks. Scenes that must come to rest get looser tolerances than free motion does.
 */
#include "platform/physics/Rigidbody.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsScene.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using platform::ForceMode;
using platform::Physics;
using platform::Ref;
using platform::Rigidbody;
using platform::Vector3;

// The expected values below are computed with this step, so changing it changes them as well; the
// numbers of steps are chosen for it too.
constexpr float kStep = 0.02f;

class PhysicsDynamicsTest : public EngineFixture {
protected:
    void Steps(int count) { Tick(count, kStep); }

    // A dynamic box with the default body settings; size is the full edge length, so a unit box
    // rests with its centre at 0.5.
    Ref<Rigidbody> MakeBody(const std::string& name, const Vector3& position, const Vector3& size = Vector3::one()) {
        auto box = MakeBox(name, position, size);
        return box->gameObject()->AddComponent<Rigidbody>();
    }
};

TEST_F(PhysicsDynamicsTest, ABodyFallsUnderGravityAndComesToRestOnAStaticBox) {
    MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto body = MakeBody("Crate", {0, 5, 0});
    Steps(10);
    // Free fall: semi-implicit Euler gives v = g t exactly and y = y0 + g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(body->velocity().y, -9.81f * 0.2f, 1e-3f);
    // The sum of 1 to 10 is 55, which gives 5 - 0.216 = 4.784 after ten steps.
    EXPECT_NEAR(body->transform()->position().y, 5.0f - 9.81f * kStep * kStep * 55.0f, 1e-3f);
    // Six more seconds, enough to land, settle and fall asleep.
    Steps(300);
    EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 0.05f);
    EXPECT_TRUE(body->IsSleeping());
}

TEST_F(PhysicsDynamicsTest, ForceModesChangeTheVelocityAsTheEngineDefinesThem) {
    struct Case {
        ForceMode mode;
        float expected;
    };
    // mass 2, step 0.02, push 10 along x.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * kStep},
        {ForceMode::Acceleration, 10.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    // The modes differ in whether mass and step time count: Force gives 10 / 2 * 0.02 = 0.1,
    // Acceleration leaves out the mass and gives 0.2, Impulse leaves out the time and gives 5, and
    // VelocityChange leaves out both and gives 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto body = MakeBody("Body", {0, 100, 0});
        body->SetMass(2.0f);
        // Gravity is off, so the push is the only thing that can change the velocity.
        body->SetUseGravity(false);
        Steps(1);
        body->AddForce({10, 0, 0}, c.mode);
        EXPECT_EQ(body->velocity(), Vector3::zero()) << "forces act in the next step";
        Steps(1);
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f);
        // A second step without a new push shows that the stored force was used up in the first.
        Steps(1);
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f) << "and only once";
        // The next case creates its body in the same place, so this one has to be gone before
        // then.
        platform::Object::DestroyImmediate(body->gameObject().Get());
    }
}

TEST_F(PhysicsDynamicsTest, ExplosionForceFollowsTheFalloffFormula) {
    // A unit box at x = 5: its nearest point to an explosion at the origin is 4.5 away.
    struct Case {
        float radius;
        float upwards;
        Vector3 expected;
    };
    const float near = 4.5f;
    // Lifting the explosion by 2 tilts only the direction of the push, as if its centre lay 2
    // lower. The falloff still uses the distance 4.5, so the strength stays 1000 * 0.55 = 550,
    // split into about 503 along x and 223 along y.
    const Vector3 tilted = Vector3(near, 2.0f, 0).normalized();
    const Case cases[] = {
        {10.0f, 0.0f, Vector3(1000.0f * (1.0f - near / 10.0f), 0, 0)},
        {0.0f, 0.0f, Vector3(1000.0f, 0, 0)},
        {4.0f, 0.0f, Vector3::zero()},
        {10.0f, 2.0f, tilted * (1000.0f * (1.0f - near / 10.0f))},
    };
    // A radius of 0 means full strength without falloff, and a radius of 4 does not reach the box
    // 4.5 away. The body keeps its default mass of 1, so the impulse equals the velocity.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        auto body = MakeBody("Body", {5, 0, 0});
        body->SetUseGravity(false);
        // The body cannot turn, which leaves only the linear push to measure.
        body->SetFreezeRotation(true);
        Steps(1);
        body->AddExplosionForce(1000.0f, Vector3::zero(), c.radius, c.upwards, ForceMode::Impulse);
        Steps(1);
        EXPECT_NEAR(body->velocity().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(body->velocity().y, c.expected.y, 1e-3f);
        EXPECT_NEAR(body->velocity().z, c.expected.z, 1e-3f);
        platform::Object::DestroyImmediate(body->gameObject().Get());
    }
}

TEST_F(PhysicsDynamicsTest, DragGravityAndKinematicSettingsApply) {
    auto dragged = MakeBody("Dragged", {0, 100, 0});
    dragged->SetUseGravity(false);
    dragged->SetDrag(5.0f);
    dragged->SetVelocity({10, 0, 0});
    Steps(1);
    // One step of drag takes 5 * 0.02 = 10 percent, leaving 9.
    EXPECT_NEAR(dragged->velocity().x, 10.0f * (1.0f - 5.0f * kStep), 1e-4f);

    // Gravity belongs to the whole world. The dragged body is not affected, since it has gravity
    // switched off.
    Physics::SetGravity({0, 0, -1});
    auto falling = MakeBody("Falling", {20, 100, 0});
    Steps(5);
    EXPECT_NEAR(falling->velocity().z, -5.0f * kStep, 1e-4f);
    EXPECT_NEAR(falling->velocity().y, 0.0f, 1e-6f);

    // Once kinematic, the body must hold its place despite its earlier velocity and gravity.
    falling->SetIsKinematic(true);
    const Vector3 held = falling->transform()->position();
    Steps(5);
    EXPECT_EQ(falling->transform()->position(), held);
    falling->MovePosition({20, 50, 0});
    EXPECT_EQ(falling->transform()->position(), held) << "moves happen in the step";
    Steps(1);
    EXPECT_EQ(falling->transform()->position(), Vector3(20, 50, 0));
    EXPECT_EQ(falling->position(), Vector3(20, 50, 0));

    // Needs no step, unlike MovePosition above.
    falling->SetPosition({0, 0, 0});
    EXPECT_EQ(falling->transform()->position(), Vector3::zero()) << "setting the position teleports";
}

TEST_F(PhysicsDynamicsTest, NonFiniteInputsAreRefusedWithAnError) {
    auto body = MakeBody("Body", {0, 100, 0});
    body->SetUseGravity(false);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    body->SetVelocity({1, 0, 0});
    // Each of the four bad calls must log one error and leave the body as it was. A NaN that got
    // in would spread to the position in the next step.
    body->SetVelocity({nan, 0, 0});
    body->AddForce({0, std::numeric_limits<float>::infinity(), 0}, ForceMode::Impulse);
    body->MovePosition({nan, nan, nan});
    body->SetMass(nan);
    Steps(1);
    EXPECT_EQ(log().Count(platform::LogType::Error), 4);
    EXPECT_EQ(body->velocity(), Vector3(1, 0, 0));
    EXPECT_EQ(body->mass(), 1.0f);
    // Only the one valid velocity of 1 acted, for a single step: 1 * 0.02 = 0.02.
    EXPECT_NEAR(body->transform()->position().x, kStep, 1e-5f);
}

TEST_F(PhysicsDynamicsTest, TheLayerMatrixLetsBodiesPassThrough) {
    MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto ghost = MakeBody("Ghost", {0, 1, 0});
    ghost->gameObject()->SetLayer(9);
    Physics::IgnoreLayerCollision(0, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 0));
    // One second of free fall is nearly 5 m, well past the floor's underside at -1.
    Steps(50);
    EXPECT_LT(ghost->transform()->position().y, -1.0f);

    Physics::IgnoreLayerCollision(9, 0, false);
    // By now the body is deep below the floor and falling fast. It is set back above the floor and
    // stopped, so that it lands from half a metre up.
    ghost->SetPosition({0, 1, 0});
    ghost->SetVelocity(Vector3::zero());
    Steps(100);
    EXPECT_NEAR(ghost->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsDynamicsTest, CompoundBodiesMoveTheirChildColliders) {
    // The head sits at the root and the leg one below it, and neither has a body of its own. Both
    // must follow the single Rigidbody on the root as it falls.
    auto root = MakeObject("Root");
    root->transform()->SetPosition({0, 3, 0});
    auto body = root->AddComponent<Rigidbody>();
    auto head = MakeObject("Head", root);
    head->AddComponent<platform::SphereCollider>();
    auto leg = MakeObject("Leg", root);
    leg->transform()->SetLocalPosition({0, -1, 0});
    leg->AddComponent<platform::BoxCollider>();
    auto log = root->AddComponent<CallbackRecorder>();
    MakeBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Steps(200);
    // Collisions of child colliders reach the body's object; the contact names the child that touched.
    ASSERT_THAT(log->lines, ::testing::ElementsAre("collision enter Floor"));
    EXPECT_EQ(log->collisions.front().GetContact(0).thisCollider()->name(), "Leg");
    // The leg (a unit box one below the root) rests on the floor.
    EXPECT_NEAR(root->transform()->position().y, 1.5f, 0.03f);
    platform::RaycastHit hit;
    // The head's sphere is centred on the root at 1.5, so its top is at 2.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider()->name(), "Head");
    EXPECT_NEAR(hit.point.y, 2.0f, 0.03f);
    // Passes at the height of the leg's centre and meets its side at x = 0.5, which shows that the
    // child colliders moved with the body.
    ASSERT_TRUE(Physics::Raycast({5, 0.5f, 0}, {-1, 0, 0}, hit));
    EXPECT_EQ(hit.collider()->name(), "Leg");
    EXPECT_NEAR(hit.point.x, 0.5f, 0.03f);
}

TEST_F(PhysicsDynamicsTest, ThePhysicMaterialSlotSetsBounciness) {
    MakeBox("Floor", {0, -0.5f, 0}, {30, 1, 10});
    auto bouncy = engine().AdoptAsset(std::make_unique<platform::PhysicMaterial>("Bouncy"));
    bouncy->SetBounciness(1.0f);
    // With Maximum the larger value of the two touching materials counts, so the floor's own
    // setting cannot dampen the bounce.
    bouncy->SetBounceCombine(platform::PhysicMaterialCombine::Maximum);
    auto plain = MakeSphere("Plain", {-5, 3, 0}, 0.5f);
    auto ball = MakeSphere("Ball", {5, 3, 0}, 0.5f);
    ball->SetMaterial(bouncy);
    // The slot returns the same asset, not a copy.
    EXPECT_EQ(ball->sharedMaterial(), bouncy);
    plain->gameObject()->AddComponent<Rigidbody>();
    ball->gameObject()->AddComponent<Rigidbody>();
    float plainHighest = 0.0f;
    float ballHighest = 0.0f;
    // Falling 2.5 m takes about 0.71 s, or 36 steps. Waiting 45 keeps the starting height of 3 out
    // of the maxima below, and the bounce peaks at about step 71, within the 50 steps measured.
    Steps(45);  // both have landed
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        plainHighest = std::max(plainHighest, plain->transform()->position().y);
        ballHighest = std::max(ballHighest, ball->transform()->position().y);
    }
    EXPECT_LT(plainHighest, 0.6f);
    EXPECT_GT(ballHighest, 2.0f) << "bounces back most of the way";
}

}  // namespace
}  // namespace corvane::testing
