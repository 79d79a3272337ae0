/*
 * The hub keeps the latest record for each key and calls that key's listeners on every
 * publication. Tests publish through Set or Apply, read back through TryGet and count calls in
 * small listener structs. Listeners are registered by object address and method, so equality of
 * that pair decides which entry Unsubscribe removes, while Listen hands back a subscription that
 * ends its own entry. Records and listeners are static state, which ResetAll clears.
 */
#include "foundation/settings/SettingsHub.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/settings/Setting.h"
#include "foundation/settings/SettingKeys.h"
#include "platform/core/Instantiate.h"
#include "platform/core/StaticState.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Registered by address, so an instance has to stay alive for as long as its key may be published.
struct Listener {
    int calls = 0;
    void OnChanged() { ++calls; }
};

// Writes the order its listeners ran in.
struct OrderedListener {
    std::vector<int>* order = nullptr;
    int id = 0;
    void OnChanged() { order->push_back(id); }
};

// Counts its calls outside itself, so calls after its destruction still show.
class ListeningComponent : public Behaviour {
public:
    int* calls = nullptr;
    void OnChanged() { ++*calls; }
};

// T comes from the argument, and it fixes the type the record can be read as: 90 gives a
// Setting<int>, 1.5f a Setting<float>.
template <class T>
std::shared_ptr<Setting<T>> Make(const char* key, T value) {
    return std::make_shared<Setting<T>>(key, value);
}

class SettingsHubTest : public EngineFixture {};

TEST_F(SettingsHubTest, TryGetOfAKeyNeverPublishedLogsOnceEmptiesTheValueAndReturnsFalse) {
    // Starts out filled, so the null expected below proves that a failed read clears the caller's
    // pointer.
    std::shared_ptr<const Setting<int>> value = Make(SettingKeys::SubtitleSizeKey, 3);
    EXPECT_FALSE(SettingsHub::TryGet(SettingKeys::FieldOfViewKey, value));
    EXPECT_EQ(value, nullptr);
    ASSERT_EQ(log().Count(LogType::Log), 1);
    EXPECT_TRUE(log().Contains(LogType::Log, SettingKeys::FieldOfViewKey));
    EXPECT_EQ(log().Entries().front().context, "");

    // The miss is not remembered: a second failed read logs a second line.
    EXPECT_FALSE(SettingsHub::TryGet(SettingKeys::FieldOfViewKey, value));
    EXPECT_EQ(log().Count(LogType::Log), 2);
}

TEST_F(SettingsHubTest, EveryPublicationReplacesTheRecordAndNotifiesEvenWhenEqual) {
    Listener listener;
    SettingsHub::Subscribe(SettingKeys::FieldOfViewKey, {&listener, &Listener::OnChanged});
    // Two separate records with the same key and value. Comparing pointers further down tells
    // which one the hub holds, which comparing values could not.
    const auto first = Make(SettingKeys::FieldOfViewKey, 80);
    const auto second = Make(SettingKeys::FieldOfViewKey, 80);

    SettingsHub::Set(first);
    SettingsHub::Set(second);

    EXPECT_EQ(listener.calls, 2);
    std::shared_ptr<const Setting<int>> read;
    ASSERT_TRUE(SettingsHub::TryGet(SettingKeys::FieldOfViewKey, read));
    EXPECT_EQ(read, second);
    EXPECT_EQ(read->Value, 80);
}

TEST_F(SettingsHubTest, ListenersRunInSubscriptionOrderOnlyForTheirKey) {
    std::vector<int> order;
    OrderedListener a{&order, 1};
    OrderedListener b{&order, 2};
    Listener other;
    SettingsHub::Subscribe(SettingKeys::InvertXKey, {&a, &OrderedListener::OnChanged});
    SettingsHub::Subscribe(SettingKeys::InvertXKey, {&b, &OrderedListener::OnChanged});
    SettingsHub::Subscribe(SettingKeys::InvertYKey, {&other, &Listener::OnChanged});

    SettingsHub::Set(Make(SettingKeys::InvertXKey, true));
    // This key has no listener, yet its record is stored and can be read later.
    SettingsHub::Set(Make(SettingKeys::AimAssistKey, true));

    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(other.calls, 0);
    std::shared_ptr<const Setting<bool>> aim;
    EXPECT_TRUE(SettingsHub::TryGet(SettingKeys::AimAssistKey, aim));
}

TEST_F(SettingsHubTest, UnsubscribeRemovesOneEqualListenerAtATime) {
    Listener listener;
    Listener stranger;
    // Subscribing the same pair twice makes two entries, so one publication calls it twice.
    SettingsHub::Subscribe(SettingKeys::FontKey, {&listener, &Listener::OnChanged});
    SettingsHub::Subscribe(SettingKeys::FontKey, {&listener, &Listener::OnChanged});
    const auto publish = [] { SettingsHub::Set(Make(SettingKeys::FontKey, 1)); };

    publish();
    EXPECT_EQ(listener.calls, 2);

    // One of the two entries goes, so the next publication adds a single call: 2 + 1 = 3.
    SettingsHub::Unsubscribe(SettingKeys::FontKey, {&listener, &Listener::OnChanged});
    // Neither this listener nor the key in the next call has a matching entry. Both calls are
    // ignored without a log line, as the empty log at the end confirms.
    SettingsHub::Unsubscribe(SettingKeys::FontKey, {&stranger, &Listener::OnChanged});
    SettingsHub::Unsubscribe(SettingKeys::VSyncKey, {&listener, &Listener::OnChanged});
    publish();
    EXPECT_EQ(listener.calls, 3);

    SettingsHub::Unsubscribe(SettingKeys::FontKey, {&listener, &Listener::OnChanged});
    publish();
    EXPECT_EQ(listener.calls, 3);
    EXPECT_EQ(log().Entries().size(), 0u);
}

TEST_F(SettingsHubTest, UnsubscribeTakesTheFirstEqualEntry) {
    std::vector<int> order;
    OrderedListener a{&order, 1};
    OrderedListener b{&order, 2};
    SettingsHub::Subscribe(SettingKeys::SensitivityKey, {&a, &OrderedListener::OnChanged});
    SettingsHub::Subscribe(SettingKeys::SensitivityKey, {&b, &OrderedListener::OnChanged});
    SettingsHub::Subscribe(SettingKeys::SensitivityKey, {&a, &OrderedListener::OnChanged});

    // The entries are a, b, a. Removing the first a leaves b, a and the order 2, 1; removing the
    // last one would have given 1, 2.
    SettingsHub::Unsubscribe(SettingKeys::SensitivityKey, {&a, &OrderedListener::OnChanged});
    SettingsHub::Set(Make(SettingKeys::SensitivityKey, 1.5f));

    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

TEST_F(SettingsHubTest, ReadingARecordAsAnotherTypeIsAnInvalidCast) {
    SettingsHub::Set(Make(SettingKeys::FieldOfViewKey, 90));

    std::shared_ptr<const Setting<float>> asFloat;
    // A record of the wrong type throws instead of returning false, so false is left to mean that
    // the key has no record.
    EXPECT_THROW(SettingsHub::TryGet(SettingKeys::FieldOfViewKey, asFloat), InvalidCastError);
    // Setting<> is the common base, so code that needs just the key can read a record without
    // knowing its value type.
    std::shared_ptr<const Setting<>> asBase;
    EXPECT_TRUE(SettingsHub::TryGet(SettingKeys::FieldOfViewKey, asBase));
    EXPECT_EQ(asBase->Key(), SettingKeys::FieldOfViewKey);
}

TEST_F(SettingsHubTest, ApplyPublishesASharedRecordAndRefusesOneThatIsNot) {
    Listener listener;
    SettingsHub::Subscribe(SettingKeys::SubtitleOpacityKey, {&listener, &Listener::OnChanged});

    // The temporary pointer is gone after this statement; the record lives on because the hub
    // shares ownership of it.
    Make(SettingKeys::SubtitleOpacityKey, 40)->Apply();
    EXPECT_EQ(listener.calls, 1);
    std::shared_ptr<const Setting<int>> read;
    ASSERT_TRUE(SettingsHub::TryGet(SettingKeys::SubtitleOpacityKey, read));
    EXPECT_EQ(read->Value, 40);

    // An object on the stack has no shared_ptr owner, so the hub could not keep it and Apply
    // throws.
    const Setting<int> onStack(SettingKeys::SubtitleOpacityKey, 10);
    EXPECT_THROW(onStack.Apply(), InvalidOperationError);
    EXPECT_THROW(SettingsHub::Set(std::shared_ptr<Setting<int>>()), NullReferenceError);
    // Both refused calls fail before anything changes: the record still holds 40 and the listener
    // has had no second call.
    ASSERT_TRUE(SettingsHub::TryGet(SettingKeys::SubtitleOpacityKey, read));
    EXPECT_EQ(read->Value, 40);
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(SettingsHubTest, ListenersMayReadAndPublishOtherKeysWhileNotified) {
    struct Mirror {
        int seen = 0;
        void OnChanged() {
            std::shared_ptr<const Setting<int>> size;
            // The read succeeds inside the notification because the new record is stored before
            // the listeners run.
            if (SettingsHub::TryGet(SettingKeys::SubtitleSizeKey, size)) {
                seen = size->Value;
                // This publishes while the outer Set is still notifying. It uses another key, so
                // the handler does not call itself again. A size of 24 gives a style of 48.
                SettingsHub::Set(Make(SettingKeys::SubtitleStyleKey, size->Value * 2));
            }
        }
    } mirror;
    SettingsHub::Subscribe(SettingKeys::SubtitleSizeKey, {&mirror, &Mirror::OnChanged});

    SettingsHub::Set(Make(SettingKeys::SubtitleSizeKey, 24));

    EXPECT_EQ(mirror.seen, 24);
    std::shared_ptr<const Setting<int>> style;
    ASSERT_TRUE(SettingsHub::TryGet(SettingKeys::SubtitleStyleKey, style));
    EXPECT_EQ(style->Value, 48);
}

TEST_F(SettingsHubTest, ADestroyedComponentIsNoLongerCalled) {
    int calls = 0;
    auto component = MakeComponent<ListeningComponent>("Label");
    component->calls = &calls;
    auto* raw = component.Get();
    // The entry holds a raw pointer and nothing here unsubscribes it, so the hub has to notice by
    // itself that the component is gone.
    SettingsHub::Subscribe(SettingKeys::UpperCaseKey, {raw, &ListeningComponent::OnChanged});
    SettingsHub::Set(Make(SettingKeys::UpperCaseKey, true));
    EXPECT_EQ(calls, 1);

    // The counter lives in the test and not in the component, so it can still be read after this.
    DestroyImmediate(component->gameObject());
    EXPECT_NO_THROW(SettingsHub::Set(Make(SettingKeys::UpperCaseKey, false)));
    EXPECT_EQ(calls, 1);
}

TEST_F(SettingsHubTest, AHeldListenerRunsUntilItsSubscriptionEndsAndOnlyThatOne) {
    Listener held;
    Listener plain;
    // An ordinary subscription beside the held ones; it must receive all four publications
    // whatever happens to them.
    SettingsHub::Subscribe(SettingKeys::FontKey, {&plain, &Listener::OnChanged});
    {
        Subscription subscription = SettingsHub::Listen(SettingKeys::FontKey, {&held, &Listener::OnChanged});
        SettingsHub::Set(Make(SettingKeys::FontKey, 1));
        EXPECT_EQ(held.calls, 1);
        // A second held entry for the same pair. The publication that follows calls it twice,
        // taking the count from 1 to 3.
        Subscription second = SettingsHub::Listen(SettingKeys::FontKey, {&held, &Listener::OnChanged});
        SettingsHub::Set(Make(SettingKeys::FontKey, 2));
        EXPECT_EQ(held.calls, 3) << "held twice, runs twice";
        // Ends one of the two entries, so the next publication adds one call, 3 + 1 = 4. The other
        // entry ends with the closing brace.
        second.Reset();
        SettingsHub::Set(Make(SettingKeys::FontKey, 3));
        EXPECT_EQ(held.calls, 4);
    }
    SettingsHub::Set(Make(SettingKeys::FontKey, 4));
    EXPECT_EQ(held.calls, 4);
    EXPECT_EQ(plain.calls, 4);
}

TEST_F(SettingsHubTest, AHeldListenerOutlivingTheGameEndsQuietlyAndTouchesNoNewListener) {
    Listener held;
    Subscription subscription = SettingsHub::Listen(SettingKeys::AimAssistKey, {&held, &Listener::OnChanged});
    // Clears the hub while the subscription is still held, so its entry no longer exists when it
    // is reset later.
    StaticState::ResetAll();

    Listener next;
    // Equal to the old entry in key, object and method. If the old subscription were ended by that
    // equality alone, it would remove this one.
    SettingsHub::Subscribe(SettingKeys::AimAssistKey, {&held, &Listener::OnChanged});
    SettingsHub::Subscribe(SettingKeys::AimAssistKey, {&next, &Listener::OnChanged});
    subscription.Reset();
    SettingsHub::Set(Make(SettingKeys::AimAssistKey, true));
    EXPECT_EQ(held.calls, 1) << "the new game's own subscription of the same listener stays";
    EXPECT_EQ(next.calls, 1);
}

TEST_F(SettingsHubTest, ANewGameStartsWithAnEmptyHub) {
    Listener listener;
    SettingsHub::Subscribe(SettingKeys::AimAssistKey, {&listener, &Listener::OnChanged});
    SettingsHub::Set(Make(SettingKeys::AimAssistKey, false));

    StaticState::ResetAll();

    std::shared_ptr<const Setting<bool>> read;
    EXPECT_FALSE(SettingsHub::TryGet(SettingKeys::AimAssistKey, read));
    // The listener had one call before the reset and gets none now, so its subscription went away
    // together with the record.
    SettingsHub::Set(Make(SettingKeys::AimAssistKey, true));
    EXPECT_EQ(listener.calls, 1);
}

}  // namespace
}  // namespace corvane::testing
