/*
 * Checks the two ways a service becomes the shared instance: a search for an active one, or an
 * explicit claim. Whatever is held stays until it is destroyed or releases itself, and then the
 * next access searches again. An empty search result is not remembered.
 */
#include "foundation/core/Singleton.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Public wrappers let the tests claim and release at a moment of their choosing.
class Service : public Singleton<Service> {
public:
    void Claim() { Register(); }
    void Release() { Unregister(); }
};

class SingletonTest : public EngineFixture {};

TEST_F(SingletonTest, SearchKeepsTheFirstActiveServiceWhileItLives) {
    auto first = MakeComponent<Service>("first");
    auto second = MakeComponent<Service>("second");

    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_TRUE(Service::HasInstance());

    Object::DestroyImmediate(first.Get());
    EXPECT_EQ(Service::Instance(), second);
}

TEST_F(SingletonTest, InactiveServicesAreNotFoundAndEveryAccessSearchesAgain) {
    auto hidden = MakeComponent<Service>("hidden");
    hidden->gameObject()->SetActive(false);

    EXPECT_FALSE(Service::Instance());
    EXPECT_FALSE(Service::HasInstance());

    // The empty result is not final: a service loaded later is found without registering.
    auto later = MakeComponent<Service>("later");
    EXPECT_EQ(Service::Instance(), later);
}

TEST_F(SingletonTest, RegisterClaimsTheAccessPointAndTheFirstLiveRegistrantWins) {
    auto searchedFirst = MakeComponent<Service>("searched first");
    auto registered = MakeComponent<Service>("registered");
    auto latecomer = MakeComponent<Service>("latecomer");

    // The claim comes before any access, so no search has settled on the earlier service yet. The
    // later claim loses to the living holder, but its component is left alone.
    registered->Claim();
    latecomer->Claim();
    EXPECT_EQ(Service::Instance(), registered);

    // Destroyed without unregistering: the next access searches.
    Object::DestroyImmediate(registered.Get());
    EXPECT_EQ(Service::Instance(), searchedFirst);
    EXPECT_TRUE(latecomer);
}

TEST_F(SingletonTest, RegisterHoldsAServiceTheSearchCannotSee) {
    auto inactive = MakeComponent<Service>("inactive");
    inactive->gameObject()->SetActive(false);
    inactive->Claim();
    EXPECT_EQ(Service::Instance(), inactive);
}

TEST_F(SingletonTest, UnregisterForgetsOnlyTheHeldInstance) {
    auto held = MakeComponent<Service>("held");
    auto other = MakeComponent<Service>("other");
    held->Claim();

    other->Release();
    EXPECT_EQ(Service::Instance(), held);

    // Once forgotten, the registration of another component takes over.
    held->Release();
    // The search would meet the other service first, as it was made earlier, so getting this one
    // shows that the claim decided.
    other->Claim();
    EXPECT_EQ(Service::Instance(), other);
}

}  // namespace
}  // namespace corvane::testing
