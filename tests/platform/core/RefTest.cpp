/*
 * Checks how `Ref` behaves when empty, alive and destroyed, through interfaces and casts, and in
 * which order component queries return their results. A destroyed reference compares like an empty
 * one, but dereferencing tells them apart by the exception type. Destruction takes effect at the
 * end of the frame, or at once with `DestroyImmediate`.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class Marker : public Behaviour {
public:
    int value = 7;
};

class IMarked {
public:
    virtual ~IMarked() = default;
    virtual int Mark() const = 0;
};

class MarkedBehaviour : public Behaviour, public IMarked {
public:
    int Mark() const override { return 42; }
};

using RefTest = EngineFixture;

TEST_F(RefTest, DestroyedReferenceFollowsTheNullRule) {
    auto marker = MakeComponent<Marker>();
    Ref<Marker> copy = marker;
    Ref<Marker> empty;

    EXPECT_TRUE(marker);
    EXPECT_EQ(marker, copy);
    EXPECT_FALSE(empty);
    // Never assigned, so this is the null error; a reference whose target was destroyed throws
    // `MissingReferenceError` instead.
    EXPECT_THROW(empty->value, NullReferenceError);

    Destroy(marker->gameObject());
    EXPECT_TRUE(marker) << "a deferred destroy keeps the object alive until the end of the frame";
    Tick();

    EXPECT_FALSE(marker);
    EXPECT_TRUE(marker == nullptr);
    EXPECT_TRUE(marker == empty) << "destroyed equals empty";
    // The reference tests as false, yet still knows that it once had a target.
    EXPECT_THROW(marker->value, MissingReferenceError);
    EXPECT_THROW((void)*copy, MissingReferenceError);
}

TEST_F(RefTest, InterfaceReferencesAndCasts) {
    auto marked = MakeComponent<MarkedBehaviour>();
    // `IMarked` is unrelated to the engine's classes, so the query has to find the component by
    // the interface it implements.
    Ref<IMarked> asInterface = marked->GetComponent<IMarked>();
    ASSERT_TRUE(asInterface);
    EXPECT_EQ(asInterface->Mark(), 42);

    Ref<Behaviour> asBase = marked;
    EXPECT_TRUE(RefCast<MarkedBehaviour>(asBase));
    // The cast checks the actual object: a `MarkedBehaviour` is no `Marker`, so the result is
    // empty and nothing is thrown.
    EXPECT_FALSE(RefCast<Marker>(asBase));

    DestroyImmediate(marked->gameObject());
    // No tick is needed here, and the interface reference sees the destruction as well.
    EXPECT_FALSE(asInterface);
    EXPECT_THROW(asInterface->Mark(), MissingReferenceError);
}

TEST_F(RefTest, ComponentQueriesKeepTheEngineOrder) {
    auto root = MakeObject("root");
    auto first = MakeObject("first", root);
    auto inactive = MakeObject("inactive", root);
    // Created after `inactive` but placed under `first`, so creation order and hierarchy order
    // differ.
    auto nested = MakeObject("nested", first);
    auto last = MakeObject("last", root);
    for (auto& object : {root, first, inactive, nested, last}) {
        object->AddComponent<Marker>()->value = static_cast<int>(object->name().size());
    }
    inactive->SetActive(false);

    auto names = [](const std::vector<Ref<Marker>>& markers) {
        std::vector<std::string> result;
        for (const auto& marker : markers) {
            result.push_back(marker->gameObject()->name());
        }
        return result;
    };
    // Depth first, parents before children: "nested" follows "first" and precedes "inactive",
    // although it was created later.
    EXPECT_EQ(names(root->GetComponentsInChildren<Marker>(true)),
              (std::vector<std::string>{"root", "first", "nested", "inactive", "last"}));
    EXPECT_EQ(names(root->GetComponentsInChildren<Marker>(false)),
              (std::vector<std::string>{"root", "first", "nested", "last"}));
    // The search starts at the object itself, so its own marker wins over those of `first` and
    // `root`.
    EXPECT_EQ(nested->GetComponentInParent<Marker>()->gameObject()->name(), "nested");
    EXPECT_EQ(engine().FindObjectOfType<Marker>()->gameObject()->name(), "root");
    // Five objects carry a marker and the inactive one is left out.
    EXPECT_EQ(engine().FindObjectsOfType<Marker>().size(), 4u);
    // Even the object the query starts from is skipped while inactive, unless inactive ones are
    // asked for.
    EXPECT_FALSE(inactive->GetComponentInChildren<Marker>());
    EXPECT_TRUE(inactive->GetComponentInChildren<Marker>(true));
}

}  // namespace
}  // namespace corvane::testing
