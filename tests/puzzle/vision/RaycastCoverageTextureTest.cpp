#include "puzzle/vision/RaycastCoverageTexture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <optional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/jobs/Allocator.h"
#include "platform/jobs/JobSystem.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Shader.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UpdateHook.h"

namespace corvane::testing {
namespace {

using platform::LogType;
using platform::Ref;
using platform::Vector2;
using platform::Vector3;
using Pixel = RaycastCoverageTexture::Pixel;
using Line = RaycastCoverageTexture::CoverageLineJob;

const Pixel kLine = RaycastCoverageTexture::ToPixel(RaycastCoverageTexture::kLineColour);

// The pixels a ray should cover, by the same float formulas as the drawing, clipped to the texture.
std::set<std::pair<int, int>> ExpectedRay(int index, int rayCount, float reach, int width, int height) {
    const float angle = (6.2831855f / static_cast<float>(rayCount)) * static_cast<float>(index);
    const float c = std::cos(angle) * reach;
    const float s = std::sin(angle) * reach;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const Vector2 start(w * 0.5f, h * 0.5f);
    const Vector2 end((w * c + w) * 0.5f, (h * s + h) * 0.5f);
    const float length = std::sqrt((end.y - start.y) * (end.y - start.y) + (end.x - start.x) * (end.x - start.x));
    std::set<std::pair<int, int>> pixels;
    Vector2 current = start;
    for (float t = 0.0f; static_cast<int>(current.x) != static_cast<int>(end.x) ||
                         static_cast<int>(current.y) != static_cast<int>(end.y);
         t += 1.0f / length) {
        current = start + (end - start) * platform::Mathf::Clamp01(t);
        const int x = static_cast<int>(current.x);
        const int y = static_cast<int>(current.y);
        if (x >= 0 && x < width && y >= 0 && y < height) {
            pixels.insert({x, y});
        }
        if (t >= 1.0f) {
            break;
        }
    }
    return pixels;
}

// Keeps every job worker busy until opened, so that a build started meanwhile is certain to be running: the
// workers take jobs in the order they were scheduled.
class WorkerGate {
public:
    WorkerGate() {
        handle_ = platform::ScheduleParallelFor(1 << 20, 1, [this](int /*index*/) {
            while (!open_.load(std::memory_order_acquire)) {
                std::this_thread::yield();
            }
        });
    }
    ~WorkerGate() { Open(); }
    WorkerGate(const WorkerGate&) = delete;
    WorkerGate& operator=(const WorkerGate&) = delete;
    void Open() {
        open_.store(true, std::memory_order_release);
        handle_.Complete();
    }

private:
    std::atomic<bool> open_{false};
    platform::JobHandle handle_;
};

class RaycastCoverageTextureTest : public EngineFixture {
protected:
    Ref<RaycastCoverageTexture> MakeCoverage(int rays, int size, float distance) {
        auto object = MakeObject("Coverage");
        object->SetActive(false);
        auto renderer = object->AddComponent<platform::Renderer>();
        renderer->SetSharedMaterial(platform::Material::Create(platform::Shader::Create("Coverage")));
        auto coverage = object->AddComponent<RaycastCoverageTexture>();
        coverage->MaterialSource = renderer;
        coverage->RayCount = rays;
        coverage->Width = size;
        coverage->Height = size;
        coverage->Distance = distance;
        object->SetActive(true);
        return coverage;
    }

    // Ticks until the build has ended; the frames it took. Frames cost no real time here, while the jobs run
    // on workers that a busy machine may pause: each frame gives them a moment.
    int RunBuild(const Ref<RaycastCoverageTexture>& coverage, float frame = kFrame) {
        coverage->Refresh();
        return TickWhileBuilding(coverage, frame);
    }
    int TickWhileBuilding(const Ref<RaycastCoverageTexture>& coverage, float frame = kFrame) {
        int frames = 0;
        while (coverage->IsBuilding() && frames < 20000) {
            Tick(1, frame);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            ++frames;
        }
        EXPECT_FALSE(coverage->IsBuilding());
        return frames;
    }

    static std::set<std::pair<int, int>> Covered(const Ref<RaycastCoverageTexture>& coverage) {
        std::set<std::pair<int, int>> covered;
        const auto& texture = coverage->CoverageTexture();
        for (int y = 0; y < texture->height(); ++y) {
            for (int x = 0; x < texture->width(); ++x) {
                const auto pixel = texture->GetPixel32(x, y);
                if (pixel.a == 255) {
                    covered.insert({x, y});
                }
                EXPECT_EQ(pixel.r, 255);
                EXPECT_TRUE(pixel.a == 0 || pixel.a == 255);
            }
        }
        return covered;
    }
};

TEST_F(RaycastCoverageTextureTest, AwakeGivesTheMaterialItsTextureAndMakesTheArrays) {
    auto coverage = MakeCoverage(8, 16, 10.0f);
    EXPECT_EQ(coverage->CoverageMaterial()->GetTexture(RaycastCoverageTexture::kTextureProperty),
              coverage->CoverageTexture());
    EXPECT_EQ(coverage->CoverageTexture()->width(), 16);
    EXPECT_GT(coverage->CoverageTexture()->mipmapCount(), 1);
    EXPECT_EQ(coverage->Commands().Length(), 8);
    EXPECT_EQ(coverage->Hits().Length(), 8);
}

TEST_F(RaycastCoverageTextureTest, RaysAlongEachAxisDrawTheirLinesClippedToTheTexture) {
    auto coverage = MakeCoverage(4, 16, 10.0f);
    RunBuild(coverage);
    EXPECT_EQ(coverage->CoverageTexture()->applyCount(), 1);

    std::set<std::pair<int, int>> expected;
    for (int i = 0; i < 4; ++i) {
        const auto ray = ExpectedRay(i, 4, 1.0f, 16, 16);
        expected.insert(ray.begin(), ray.end());
    }
    EXPECT_EQ(Covered(coverage), expected);
    // The +X ray's last point, one past the last column, is dropped rather than wrapped to the next row.
    EXPECT_TRUE(expected.contains({15, 8}));
    EXPECT_FALSE(expected.contains({0, 9}));
    // The +Z ray, whose cosine is a hair below zero, ends in the last row of the column left of the centre.
    EXPECT_TRUE(expected.contains({7, 15}));
    // The -X ray ends a hair below the centre row, in the row beneath it.
    EXPECT_TRUE(expected.contains({0, 7}));
    EXPECT_EQ(coverage->Commands()[1].direction.z, 1.0f);
    EXPECT_EQ(coverage->Commands()[1].queryParameters.layerMask, -5);
}

TEST_F(RaycastCoverageTextureTest, ARayThatHitsHalfWayReachesHalfWayToTheEdge) {
    auto wall = MakeObject("Wall");
    wall->transform()->SetPosition(Vector3(5.1f, 0, 0));
    wall->AddComponent<platform::BoxCollider>()->SetSize(Vector3(0.2f, 4, 4));
    auto coverage = MakeCoverage(4, 16, 10.0f);
    RunBuild(coverage);
    EXPECT_NEAR(coverage->Hits()[0].distance, 5.0f, 1e-4f);
    const auto covered = Covered(coverage);
    const std::set<std::pair<int, int>> halfWay{{8, 8}, {9, 8}, {10, 8}, {11, 8}, {12, 8}};
    EXPECT_EQ(ExpectedRay(0, 4, coverage->Hits()[0].distance / 10.0f, 16, 16), halfWay);
    EXPECT_TRUE(covered.contains({12, 8}));
    EXPECT_FALSE(covered.contains({13, 8}));
}

// A rebuild clears the lines of the one before before it draws its own: after a wall comes closer, the
// texture matches a fresh build's, with no pixel left over from the longer rays.
TEST_F(RaycastCoverageTextureTest, ARebuildClearsTheLinesOfTheBuildBefore) {
    auto wall = MakeObject("Wall");
    wall->transform()->SetPosition(Vector3(9.1f, 0, 0));
    wall->AddComponent<platform::BoxCollider>()->SetSize(Vector3(0.2f, 4, 4));
    auto rebuilt = MakeCoverage(64, 32, 10.0f);
    RunBuild(rebuilt);
    const auto before = Covered(rebuilt);

    wall->transform()->SetPosition(Vector3(3.1f, 0, 0));
    RunBuild(rebuilt);
    auto fresh = MakeCoverage(64, 32, 10.0f);
    RunBuild(fresh);
    const auto after = Covered(rebuilt);
    EXPECT_EQ(after, Covered(fresh));
    EXPECT_LT(after.size(), before.size());
    EXPECT_EQ(rebuilt->CoverageTexture()->applyCount(), 2);
}

TEST_F(RaycastCoverageTextureTest, APointTheWalkCannotReachStillEndsIt) {
    // Rounding puts start + (end - start) x 1 in pixel 6 while the end lies in pixel 5.
    const Vector2 start(0x1.885dfp+7f, 0.5f);
    const Vector2 end(0x1.7ffffap+2f, 0.5f);
    std::vector<Pixel> pixels(256, 0);
    Line::DrawLine(pixels, 256, 1, start, end, kLine);
    EXPECT_EQ(pixels[6], kLine);
    EXPECT_EQ(pixels[196], kLine);
    EXPECT_EQ(pixels[5], 0u);
}

TEST_F(RaycastCoverageTextureTest, NothingIsWrittenPastTheFirstLevel) {
    std::vector<Pixel> pixels(24, 0);                                   // a 4 x 4 level, then 8 more pixels
    Line::DrawLine(pixels, 4, 4, Vector2(2, 2), Vector2(2, 4), kLine);  // +Z to y = Height
    Line::DrawLine(pixels, 4, 4, Vector2(2, 2), Vector2(4, 2), kLine);  // +X to x = Width
    for (std::size_t i = 16; i < pixels.size(); ++i) {
        EXPECT_EQ(pixels[i], 0u) << i;
    }
    EXPECT_EQ(pixels[2 + 4 * 3], kLine);
    EXPECT_EQ(pixels[3 + 4 * 2], kLine);
    EXPECT_EQ(pixels[0 + 4 * 3], 0u);

    // A one-pixel texture: the +Z end lies outside it and the walk still stops there.
    std::vector<Pixel> single(2, 0);
    Line::DrawLine(single, 1, 1, Vector2(0.5f, 0.5f), Vector2(0.5f, 1.0f), kLine);
    EXPECT_EQ(single[0], kLine);
    EXPECT_EQ(single[1], 0u);
}

TEST_F(RaycastCoverageTextureTest, ZeroReachOrNoDistanceDrawsNothing) {
    std::vector<Pixel> storage(256, 0);
    platform::NativeArray<Pixel> pixels(storage, platform::Allocator::Temp);
    platform::NativeArray<float> reach(std::vector<float>{0.0f, 1.0f}, platform::Allocator::Temp);
    const Line zero{2, 10.0f, 16, 16, kLine, reach, pixels};
    zero.Execute(0);
    const Line none{2, 0.0f, 16, 16, kLine, reach, pixels};
    none.Execute(1);
    for (const Pixel pixel : pixels) {
        EXPECT_EQ(pixel, 0u);
    }
    pixels.Dispose();
    reach.Dispose();
}

TEST_F(RaycastCoverageTextureTest, ARefreshDuringABuildIsIgnoredWithAWarning) {
    auto coverage = MakeCoverage(64, 32, 10.0f);
    WorkerGate gate;
    coverage->Refresh();
    ASSERT_TRUE(coverage->IsBuilding());
    Tick(3);
    coverage->Refresh();
    EXPECT_TRUE(log().Contains(LogType::Warning, RaycastCoverageTexture::kBusyWarning));
    gate.Open();
    TickWhileBuilding(coverage);
    EXPECT_EQ(coverage->CoverageTexture()->applyCount(), 1);
    RunBuild(coverage);
    EXPECT_EQ(coverage->CoverageTexture()->applyCount(), 2);
}

TEST_F(RaycastCoverageTextureTest, LongFramesAndAStartInsideAnUpdateBuildTheSameTexture) {
    auto reference = MakeCoverage(16, 32, 10.0f);
    RunBuild(reference);
    const auto expected = Covered(reference);

    auto slow = MakeCoverage(16, 32, 10.0f);
    RunBuild(slow, 0.3f);
    EXPECT_EQ(Covered(slow), expected);

    auto inside = MakeCoverage(16, 32, 10.0f);
    auto starter = MakeComponent<UpdateHook>("Starter");
    starter->action = [inside] { inside->Refresh(); };
    Tick();
    TickWhileBuilding(inside);
    EXPECT_EQ(inside->CoverageTexture()->applyCount(), 1);
    EXPECT_EQ(Covered(inside), expected);
}

TEST_F(RaycastCoverageTextureTest, DeactivatingOrDestroyingMidBuildCompletesTheJobsFirst) {
    auto deactivated = MakeCoverage(4096, 256, 10.0f);
    std::optional<WorkerGate> gate(std::in_place);
    deactivated->Refresh();
    ASSERT_TRUE(deactivated->IsBuilding());
    deactivated->gameObject()->SetActive(false);
    EXPECT_FALSE(deactivated->IsBuilding());
    gate.reset();
    deactivated->gameObject()->SetActive(true);
    EXPECT_EQ(deactivated->CoverageTexture()->applyCount(), 0);
    RunBuild(deactivated);
    EXPECT_EQ(deactivated->CoverageTexture()->applyCount(), 1);

    auto destroyed = MakeCoverage(4096, 256, 10.0f);
    const auto texture = destroyed->CoverageTexture();
    gate.emplace();
    destroyed->Refresh();
    ASSERT_TRUE(destroyed->IsBuilding());
    platform::Object::Destroy(destroyed->gameObject());
    Tick();
    EXPECT_FALSE(texture);
    gate.reset();
    Tick(3);
    EXPECT_FALSE(log().Contains(LogType::Exception, ""));
}

}  // namespace
}  // namespace corvane::testing
