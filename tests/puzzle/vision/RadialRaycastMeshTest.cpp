/*
 * Exercises a fan mesh built from sphere casts around an origin. MakeFan fills in the fields while
 * the object is inactive, so Awake already sees them on activation, and MakeWall adds boxes for
 * the casts to meet. Tests then rebuild either through Tick, which runs the late update, or by
 * calling Rebuild directly, and read the commands, hits and mesh. Ray i is found at Commands[i],
 * Hits[i] and vertex i + 1, because vertex 0 is the centre.
 */
#include "puzzle/vision/RadialRaycastMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/physics/BoxCollider.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using platform::BoxCollider;
using platform::GameObject;
using platform::LogType;
using platform::MeshFilter;
using platform::Ref;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;

// Supplies the cast radius and reach from plain fields, so a test can change them between
// rebuilds.
class TestFan : public RadialRaycastMesh {
public:
    float radius = 0.05f;
    float distance = 10.0f;
    float CastRadius() const override { return radius; }
    float CastDistance() const override { return distance; }
};

class RadialRaycastMeshTest : public EngineFixture {
protected:
    // The fan wakes with the given ray count once its fields are set.
    Ref<TestFan> MakeFan(int rayCount, const Vector3& position = {0, 0, 0}, bool withFilter = true) {
        auto object = MakeObject("Fan");
        object->SetActive(false);
        object->transform()->SetPosition(position);
        auto fan = object->AddComponent<TestFan>();
        if (withFilter) {
            fan->Filter = object->AddComponent<MeshFilter>();
        }
        fan->RayCount = rayCount;
        object->SetActive(true);
        return fan;
    }

    // The default layer 7 matches the casts' layer mask, 1 << 7 = 128; a wall on another layer is
    // passed through.
    static Ref<BoxCollider> MakeWall(const Vector3& position, const Vector3& size, int layer = 7) {
        auto object = GameObject::Create("Wall");
        object->SetLayer(layer);
        object->transform()->SetPosition(position);
        auto box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }

    static void ExpectNear(const Vector3& actual, const Vector3& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
};

TEST_F(RadialRaycastMeshTest, AwakeMakesTheMeshForTheFilterAndZeroedArrays) {
    auto fan = MakeFan(6);
    ASSERT_TRUE(fan->FanMesh);
    EXPECT_EQ(fan->Filter->sharedMesh(), fan->FanMesh);
    ASSERT_EQ(fan->Commands.Length(), 6);
    ASSERT_EQ(fan->Hits.Length(), 6);
    EXPECT_EQ(fan->Commands[5].radius, 0.0f);
    EXPECT_FALSE(fan->Hits[5].collider());
}

TEST_F(RadialRaycastMeshTest, AwakeWithoutAFilterFailsBeforeMakingAnything) {
    auto fan = MakeFan(6, {}, false);
    // The failure in Awake ends up in the log instead of leaving SetActive, so it is looked for
    // there.
    EXPECT_TRUE(log().Contains(LogType::Exception, "mesh filter"));
    EXPECT_FALSE(fan->FanMesh);
    EXPECT_FALSE(fan->Commands.IsCreated());
    EXPECT_THROW(fan->Rebuild(), platform::InvalidOperationError);
}

TEST_F(RadialRaycastMeshTest, AnOpenRingReachesTheFullDistanceAndClosesTheFan) {
    auto fan = MakeFan(4, {3, 1, -2});
    MakeWall({3, 1, -2 + 20}, {1, 1, 1});  // beyond the reach
    Tick();
    const auto& mesh = fan->FanMesh;
    const auto vertices = mesh->vertices();
    ASSERT_EQ(vertices.size(), 5u);
    ExpectNear(vertices[0], {0, 0, 0});
    // Rim points are relative to the fan, so its position (3, 1, -2) does not show. Four rays lie
    // 90 degrees apart, starting at +x and turning towards +z.
    const std::vector<Vector3> rim{{10, 0, 0}, {0, 0, 10}, {-10, 0, 0}, {0, 0, -10}};
    for (std::size_t i = 0; i < rim.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(vertices[i + 1], rim[i]);
        EXPECT_NEAR(vertices[i + 1].magnitude(), 10.0f, 1e-5f);
        const Vector2 uv = mesh->uv()[i + 1];
        EXPECT_NEAR(std::sqrt(uv.x * uv.x + uv.y * uv.y), 0.5f, 1e-6f);
        // The factor is 0.5 / 10 = 0.05: a ray of full reach ends 0.5 away from the centre's (0,
        // 0).
        EXPECT_NEAR(uv.x, 0.05f * rim[i].x, 1e-5f);
        EXPECT_NEAR(uv.y, 0.05f * rim[i].z, 1e-5f);
    }
    EXPECT_EQ(mesh->uv()[0], Vector2(0, 0));
    EXPECT_EQ(mesh->normals(), std::vector<Vector3>(5, Vector3(0, 1, 0)));
    EXPECT_EQ(mesh->tangents(), std::vector<Vector4>(5, Vector4(1, 0, 0, -1)));
    // Each triangle runs from the centre to the next rim vertex and back to the current one. The
    // last, 0, 1, 4, wraps round to vertex 1 and closes the ring.
    EXPECT_EQ(mesh->GetIndices(0), (std::vector<int>{0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 1, 4}));
    EXPECT_EQ(mesh->bounds().center, Vector3(0, 0, 0));
    EXPECT_EQ(mesh->bounds().extents, Vector3(10, 0, 10));

    const auto& command = fan->Commands[1];
    ExpectNear(command.origin, {3, 1, -2});
    EXPECT_EQ(command.radius, 0.05f);
    EXPECT_EQ(command.distance, 10.0f);
    EXPECT_EQ(command.queryParameters.layerMask, 128);
    EXPECT_EQ(command.queryParameters.hitTriggers, platform::QueryTriggerInteraction::UseGlobal);
}

TEST_F(RadialRaycastMeshTest, HitsShortenTheRimInTheOriginsPlaneAndOnlyCastMaskLayersStopIt) {
    auto fan = MakeFan(4, {0, 1, 0});
    // Its lower edge lies above the origin, so the thin sphere touches it above the origin's height.
    MakeWall({5.5f, 2.03f, 0}, {1, 2, 4});
    MakeWall({0, 1, 4.5f}, {4, 4, 1}, 0);  // not in the cast mask
    Tick();
    const auto& hit = fan->Hits[0];
    ASSERT_TRUE(hit.collider());
    // The box starts at y = 1.03 and the sphere, of radius 0.05 around y = 1, reaches 1.05, so the
    // contact lies above the ray.
    EXPECT_GT(hit.point.y, 1.01f);
    const auto vertices = fan->FanMesh->vertices();
    // The vertex keeps the contact's x and z but has height 0, which keeps the fan flat.
    EXPECT_EQ(vertices[1], Vector3(hit.point.x, 0, hit.point.z));
    EXPECT_NEAR(vertices[1].x, 5.0f, 1e-3f);
    const Vector2 uv = fan->FanMesh->uv()[1];
    // Follows the hit's distance as a share of the reach: a distance of 5 out of 10 gives 0.25.
    EXPECT_NEAR(uv.x, 0.5f * hit.distance / 10.0f, 1e-6f);
    EXPECT_NEAR(uv.y, 0.0f, 1e-6f);

    // The wall on layer 0 has its near face at z = 4, yet ray 1 runs its full length.
    EXPECT_FALSE(fan->Hits[1].collider());
    ExpectNear(vertices[2], {0, 0, 10});
}

TEST_F(RadialRaycastMeshTest, EveryLateUpdateRebuildsFromTheCurrentScene) {
    auto fan = MakeFan(8);
    auto wall = MakeWall({4.5f, 0, 0}, {1, 1, 1});
    Tick();
    // The wall is 1 wide, so its near face is half a unit before its centre: 4.0 for 4.5 here, and
    // 2.0 for 2.5 after the move.
    EXPECT_NEAR(fan->FanMesh->vertices()[1].x, 4.0f, 1e-3f);
    wall->transform()->SetPosition({2.5f, 0, 0});
    Tick();
    EXPECT_NEAR(fan->FanMesh->vertices()[1].x, 2.0f, 1e-3f);
    platform::DestroyImmediate(wall->gameObject());
    Tick();
    ExpectNear(fan->FanMesh->vertices()[1], {10, 0, 0});
}

TEST_F(RadialRaycastMeshTest, CastsStartAtTheCastOriginOnlyWhileItIsAlive) {
    auto fan = MakeFan(2, {1, 0, 0});
    auto origin = MakeObject("Origin");
    origin->transform()->SetPosition({0, 0, 7});
    struct Case {
        std::string name;
        bool set;
        bool destroyed;
        Vector3 expected;
    };
    for (const Case& c : {Case{"unset", false, false, {1, 0, 0}}, Case{"set", true, false, {0, 0, 7}},
                          Case{"destroyed", true, true, {1, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        fan->CastOrigin = c.set ? origin->transform() : Ref<platform::Transform>();
        // This case has to come last: all cases share origin, which is gone afterwards. CastOrigin
        // was set just before, so it refers to a destroyed transform and the fan's own position
        // must be used.
        if (c.destroyed) {
            platform::DestroyImmediate(origin);
        }
        fan->Rebuild();
        ExpectNear(fan->Commands[0].origin, c.expected);
        ExpectNear(fan->Commands[1].origin, c.expected);
    }
}

TEST_F(RadialRaycastMeshTest, NoRaysLeaveOnlyTheCentre) {
    auto fan = MakeFan(0);
    Tick();
    EXPECT_TRUE(log().Count(LogType::Exception) == 0);
    // With no rays the rebuild still has to write the centre vertex, but there is no rim to form
    // triangles with.
    EXPECT_EQ(fan->FanMesh->vertices(), std::vector<Vector3>{Vector3(0, 0, 0)});
    EXPECT_TRUE(fan->FanMesh->GetIndices(0).empty());
}

TEST_F(RadialRaycastMeshTest, TheRingFollowsTheArraysWhenTheRayCountChangesLater) {
    auto fan = MakeFan(4);
    // The arrays keep the length 4 they got at awake, so the spacing must stay 360 / 4 = 90
    // degrees. Ray 1 then points to +z and ray 3 to -z; dividing by the new count would turn ray 1
    // to 120 degrees.
    fan->RayCount = 3;
    fan->Rebuild();
    ExpectNear(fan->Commands[1].direction, {0, 0, 1});
    ExpectNear(fan->FanMesh->vertices()[4], {0, 0, -10});
}

TEST_F(RadialRaycastMeshTest, AFanOfNoReachHasFiniteTextureCoordinates) {
    auto fan = MakeFan(4);
    // The texture coordinates divide by the reach, so zero needs its own handling to avoid
    // infinity or NaN. The wall gives ray 0 something near to meet.
    fan->distance = 0.0f;
    MakeWall({0.2f, 0, 0}, {0.2f, 1, 1});
    fan->Rebuild();
    for (const Vector2& uv : fan->FanMesh->uv()) {
        EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y));
    }
}

TEST_F(RadialRaycastMeshTest, DestroyReleasesTheMeshAndTheArrays) {
    auto fan = MakeFan(4);
    Tick();
    // Taken before the destroy, to be asked about afterwards. The array copies must also report
    // the disposal done through the fan's own arrays.
    const auto mesh = fan->FanMesh;
    const auto commands = fan->Commands;
    const auto hits = fan->Hits;
    platform::Destroy(fan->gameObject());
    Tick();
    EXPECT_TRUE(mesh.IsDestroyed());
    EXPECT_FALSE(commands.IsCreated());
    EXPECT_FALSE(hits.IsCreated());
}

}  // namespace
}  // namespace corvane::testing
