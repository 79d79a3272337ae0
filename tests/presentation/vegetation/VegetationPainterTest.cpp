/*
 * Tests how painted vegetation reaches the GPU instancer, from the matrix storage up to the
 * painter. A buffer keeps its matrices in an ordinary vector and in a native mirror that can
 * differ from it until one is synced or rebuilt. A painted set owns such a buffer and names a
 * prototype; on enable the painter groups the sets by prototype and hands each group's joined
 * matrices to the manager, and on disable it releases the manager's buffers. The tests set fields
 * directly and use x positions as labels for the matrices.
 */
#include "presentation/vegetation/VegetationPainter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/ScriptableObject.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/GPUInstancerManager.h"
#include "platform/render/GPUInstancerPrototype.h"
#include "presentation/vegetation/ComponentCache.h"
#include "presentation/vegetation/MatrixBuffer.h"
#include "presentation/vegetation/PaintedInstanceSet.h"
#include "presentation/vegetation/VegetationPrototype.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Each matrix is a pure translation along x, so a single number identifies an instance in the
// expectations.
Matrix4x4 At(float x) {
    return Matrix4x4::Translate({x, 0, 0});
}

std::vector<Matrix4x4> Row(std::initializer_list<float> xs) {
    std::vector<Matrix4x4> matrices;
    for (const float x : xs) {
        matrices.push_back(At(x));
    }
    return matrices;
}

TEST(MatrixBufferTest, MirrorIsRebuiltOnlyWhenTheCountChanges) {
    MatrixBuffer buffer;
    buffer.Matrices = Row({1, 2});
    auto mirror = buffer.GetNative();
    EXPECT_EQ(mirror.ToArray(), Row({1, 2}));

    buffer.Matrices[0] = At(9);
    EXPECT_EQ(buffer.GetNative().ToArray(), Row({1, 2})) << "same count: the stale mirror comes back";

    // Growing from two to three matrices forces a rebuild, which also picks up the earlier edit of
    // element 0 from 1 to 9.
    buffer.Matrices.push_back(At(3));
    const auto rebuilt = buffer.GetNative();
    EXPECT_EQ(rebuilt.ToArray(), Row({9, 2, 3}));
    EXPECT_FALSE(mirror.IsCreated()) << "the old mirror was freed";

    buffer.Clear();
    EXPECT_TRUE(buffer.Matrices.empty());
    // The handle taken before Clear reads as empty, so Clear empties the mirror's existing storage
    // as well as the vector.
    EXPECT_EQ(rebuilt.Length(), 0);
    buffer.Dispose();
    EXPECT_FALSE(buffer.NativeMatrices.IsCreated());
    // A second Dispose must be harmless, since the mirror is already gone.
    buffer.Dispose();
}

TEST(MatrixBufferTest, SyncTakesTheMirrorOnlyWhenItIsDirty) {
    MatrixBuffer buffer;
    buffer.NativeDirty = true;
    buffer.SyncFromNative();
    EXPECT_TRUE(buffer.NativeDirty) << "no mirror: nothing to take";

    buffer.Matrices = Row({1});
    buffer.NativeDirty = false;
    auto mirror = buffer.GetNative();
    // The handle shares its storage with the buffer's mirror, so this adds to the mirror alone:
    // the mirror holds 1 and 5 while the vector still holds 1.
    mirror.Add(At(5));
    buffer.SyncFromNative();
    EXPECT_EQ(buffer.Matrices, Row({1}));

    // Code that writes to the mirror has to raise this flag itself; adding a matrix does not do
    // so, and without the flag a sync leaves the vector as it was.
    buffer.NativeDirty = true;
    buffer.SyncFromNative();
    EXPECT_EQ(buffer.Matrices, Row({1, 5}));
    EXPECT_FALSE(buffer.NativeDirty);

    const MatrixBuffer copy = buffer;
    EXPECT_EQ(copy.Matrices, Row({1, 5}));
    EXPECT_FALSE(copy.NativeMatrices.IsCreated()) << "a copy takes the matrices, not the mirror";
    buffer.Dispose();
}

class VegetationPainterTest : public EngineFixture {
protected:
    VegetationPainterTest() {
        manager = MakeComponent<GPUInstancerManager>("Instancer");
        painterObject = MakeObject("Painter");
        // The painter stays inactive so each test can add its sets first and choose when OnEnable
        // runs.
        painterObject->SetActive(false);
        painter = painterObject->AddComponent<VegetationPainter>();
    }

    // Builds the whole chain the painter follows: prototype, prefab, GPUInstancerPrefab component,
    // instancer prototype. The instancer prototype is also registered with the manager, and
    // KitPrototype() returns that same object.
    Ref<VegetationPrototype> MakePrototype(const std::string& name) {
        auto kitPrototype = GPUInstancerPrototype::Create(name);
        manager->prototypeList().push_back(kitPrototype);
        auto prefab = MakeObject(name + " Prefab");
        prefab->AddComponent<GPUInstancerPrefab>()->SetPrefabPrototype(kitPrototype);
        auto prototype = ScriptableObject::CreateInstance<VegetationPrototype>(name);
        prototype->Prefab = prefab;
        return prototype;
    }

    Ref<PaintedInstanceSet> AddSet(const Ref<VegetationPrototype>& prototype, std::vector<Matrix4x4> matrices) {
        auto set = MakeComponent<PaintedInstanceSet>("Set");
        set->Prototype = prototype;
        set->Buffer->Matrices = std::move(matrices);
        painter->PaintedSets->push_back(set);
        return set;
    }

    std::vector<Matrix4x4> Drawn(const Ref<VegetationPrototype>& prototype) const {
        const auto* data = manager->GetRuntimeData(prototype->KitPrototype());
        // A prototype without runtime data gives one default matrix rather than an empty list, so
        // a check for an empty result fails if the prototype was never handed over.
        return data == nullptr ? std::vector<Matrix4x4>{{}} : data->instances;
    }

    Ref<GPUInstancerManager> manager;
    Ref<GameObject> painterObject;
    Ref<VegetationPainter> painter;
};

TEST_F(VegetationPainterTest, EnableHandsEachPrototypeItsSetsMatricesInListOrder) {
    const auto grass = MakePrototype("Grass");
    const auto fern = MakePrototype("Fern");
    const auto moss = MakePrototype("Moss");
    AddSet(grass, Row({1, 2}));
    AddSet(fern, Row({10}));
    // Grass returns after fern, so its group has to join two sets that are not neighbours: 1 and 2
    // from the first, then 3.
    AddSet(grass, Row({3}));
    AddSet(moss, {});

    painterObject->SetActive(true);
    EXPECT_EQ(painter->InstancerManager, manager);
    ASSERT_EQ(manager->runtimeData().size(), 3u);
    EXPECT_EQ(manager->runtimeData()[0].prototype, grass->KitPrototype()) << "groups in order of first appearance";
    EXPECT_EQ(manager->runtimeData()[1].prototype, fern->KitPrototype());
    EXPECT_EQ(Drawn(grass), Row({1, 2, 3}));
    EXPECT_EQ(Drawn(fern), Row({10}));
    EXPECT_TRUE(Drawn(moss).empty()) << "an empty set still hands over its prototype";

    painterObject->SetActive(false);
    EXPECT_EQ(manager->releaseCount(), 1);
    EXPECT_TRUE(manager->runtimeData()[0].buffersReleased);

    (*painter->PaintedSets)[0]->Buffer->Matrices = Row({7});
    painterObject->SetActive(true);
    // The first grass set now holds only 7 and the other still holds 3. Appending to the old
    // instances would have given 1, 2, 3, 7, 3.
    EXPECT_EQ(Drawn(grass), Row({7, 3})) << "each enable replaces the instances";
    EXPECT_FALSE(manager->runtimeData()[0].buffersReleased);
}

TEST_F(VegetationPainterTest, DisableWithoutManagerDoesNothing) {
    DestroyImmediate(manager->gameObject());
    // The component is switched off first so that activating its object does not run OnEnable;
    // OnDisable can then be called with no manager ever found.
    painter->SetEnabled(false);
    painterObject->SetActive(true);
    EXPECT_FALSE(painter->InstancerManager);
    EXPECT_NO_THROW(painter->OnDisable());
}

TEST_F(VegetationPainterTest, BrokenContentFailsAfterTheGroupsBeforeIt) {
    const auto grass = MakePrototype("Grass");
    AddSet(grass, Row({1}));
    auto broken = AddSet(MakePrototype("Fern"), Row({2}));
    broken->Buffer.reset();
    // OnEnable is called directly because the exception should reach the test; the painter's
    // object is still inactive.
    EXPECT_THROW(painter->OnEnable(), NullReferenceError);
    EXPECT_EQ(Drawn(grass), Row({1})) << "handed over before the failure";

    broken->Buffer.emplace();
    // The buffer is back, so the next failure comes from a prefab that has no GPUInstancerPrefab
    // component, and the one after that from a missing prototype.
    broken->Prototype->Prefab = MakeObject("Plain Prefab");
    EXPECT_THROW(painter->OnEnable(), NullReferenceError);
    broken->Prototype = nullptr;
    EXPECT_THROW(painter->OnEnable(), NullReferenceError);

    // A missing list is a different case from a broken entry in it and raises its own error type.
    painter->PaintedSets.reset();
    EXPECT_THROW(painter->OnEnable(), ArgumentNullError);
}

TEST_F(VegetationPainterTest, SetsFreeTheirMirrorWhenDisabledAndTheCacheFindsTheSet) {
    auto set = AddSet(MakePrototype("Grass"), Row({1, 2}));
    // This handle shares the mirror's storage, so it can show that the memory was freed once the
    // set is disabled.
    auto mirror = set->Buffer->GetNative();
    set->SetEnabled(false);
    EXPECT_FALSE(mirror.IsCreated());

    set->ResetBuffer();
    EXPECT_TRUE(set->Buffer->Matrices.empty());
    // After ResetBuffer the mirror exists again even though the set is disabled, so matrices can
    // be added to it straight away.
    EXPECT_TRUE(set->Buffer->NativeMatrices.IsCreated());
    set->Buffer->Matrices = Row({4});
    set->ClearInstances();
    EXPECT_TRUE(set->Buffer->Matrices.empty());
    set->Buffer->NativeMatrices.Add(At(6));
    set->Buffer->NativeDirty = true;
    set->SyncMatrices();
    EXPECT_EQ(set->Buffer->Matrices, Row({6}));

    auto cache = set->gameObject()->AddComponent<ComponentCache>();
    EXPECT_EQ(cache->Set(), set);
    // The cached reference becomes empty when its target is destroyed, and the cache must then
    // search again instead of returning the dead set.
    DestroyImmediate(set);
    auto replacement = cache->gameObject()->AddComponent<PaintedInstanceSet>();
    EXPECT_EQ(cache->Set(), replacement);
}

}  // namespace
}  // namespace corvane::testing
