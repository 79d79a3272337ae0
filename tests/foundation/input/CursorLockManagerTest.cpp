/*
 * Checks how lock requests, each held by an owner object, are reduced to one cursor mode and
 * visibility. The static AddLock and RemoveLock act on the live manager and update Cursor at once,
 * so no test needs a tick. The highest priority present is found first, then the most frequent
 * mode among the requests at that priority, then the earliest table slot breaks a tie. The table
 * belongs to the manager, so replacing the manager drops all requests.
 */
#include "foundation/input/CursorLockManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/system/Cursor.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class CursorLockManagerTest : public EngineFixture {
protected:
    // The static lock calls do nothing without a live manager, so one is made before the test body
    // runs.
    CursorLockManagerTest() : manager(MakeComponent<CursorLockManager>("Cursor Locks")) {}

    Ref<Object> Owner(const std::string& name) {
        Ref<Object> owner = MakeObject(name);
        owners.push_back(owner);
        return owner;
    }

    Ref<CursorLockManager> manager;
    std::vector<Ref<Object>> owners;
};

TEST_F(CursorLockManagerTest, TheTopPriorityMostFrequentModeWinsAndTiesGoToTheEarlierRequest) {
    using Requests = std::vector<std::pair<CursorLockMode, int>>;
    // Requests are added in the listed order and fill the slots of a new table in that order,
    // which the tie cases rely on.
    struct Case {
        const char* name;
        Requests requests;
        CursorLockMode expected;
    };
    // In the last case the top priority is 2, so the two Confined requests at 0 drop out. One
    // Locked and one None remain, a tie of one each, and Locked wins because it was added first.
    const Case cases[] = {
        {"a lone request", {{CursorLockMode::Confined, -3}}, CursorLockMode::Confined},
        {"higher priority wins", {{CursorLockMode::Locked, 1}, {CursorLockMode::None, 10}}, CursorLockMode::None},
        {"majority at the top",
         {{CursorLockMode::Locked, 1}, {CursorLockMode::None, 1}, {CursorLockMode::None, 1}},
         CursorLockMode::None},
        {"tie: first in table order", {{CursorLockMode::None, 5}, {CursorLockMode::Locked, 5}}, CursorLockMode::None},
        {"tie the other way", {{CursorLockMode::Locked, 5}, {CursorLockMode::None, 5}}, CursorLockMode::Locked},
        {"lower priorities do not count",
         {{CursorLockMode::Confined, 0},
          {CursorLockMode::Confined, 0},
          {CursorLockMode::Locked, 2},
          {CursorLockMode::None, 2}},
         CursorLockMode::Locked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh table per case: freed slots would reorder the next case's requests.
        Object::DestroyImmediate(manager.Get());
        manager = MakeComponent<CursorLockManager>("Cursor Locks");
        std::vector<Ref<Object>> added;
        for (const auto& [mode, priority] : c.requests) {
            // Requests are told apart by owner object and not by name, so owners that share a name
            // do not collide.
            added.push_back(Owner("owner"));
            CursorLockManager::AddLock(added.back(), mode, priority);
        }
        EXPECT_EQ(Cursor::lockState(), c.expected);
        // The cursor is hidden for Locked alone; Confined and None both show it.
        EXPECT_EQ(Cursor::visible(), c.expected != CursorLockMode::Locked);
        for (const auto& owner : added) {
            CursorLockManager::RemoveLock(owner);
        }
        EXPECT_EQ(Cursor::lockState(), CursorLockMode::None) << "no request left";
        EXPECT_TRUE(Cursor::visible());
    }
}

TEST_F(CursorLockManagerTest, ANewRequestTakesTheMostRecentlyFreedSlot) {
    auto a = Owner("a");
    auto b = Owner("b");
    auto c = Owner("c");
    CursorLockManager::AddLock(a, CursorLockMode::Confined, 5);
    CursorLockManager::AddLock(b, CursorLockMode::None, 5);
    CursorLockManager::AddLock(c, CursorLockMode::Locked, 5);
    // The slots are in the order a, b, c. Freeing c before a makes a's slot the most recent one.
    // With the two removals swapped, the new request would land behind b and the tie would give
    // None.
    CursorLockManager::RemoveLock(c);
    CursorLockManager::RemoveLock(a);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);

    // Takes a's slot, ahead of b: the tie goes to it.
    CursorLockManager::AddLock(Owner("e"), CursorLockMode::Locked, 5);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
}

TEST_F(CursorLockManagerTest, AnOwnerHoldsOneRequestUntilItRemovesIt) {
    auto a = Owner("a");
    CursorLockManager::AddLock(a, CursorLockMode::Locked, 1);
    log().Clear();
    // Priority 99 would win if this call replaced the first request. It is refused with a warning
    // that points at the owner instead. A recomputation would log the cursor mode as well, so a
    // single entry shows that none took place.
    CursorLockManager::AddLock(a, CursorLockMode::None, 99);
    EXPECT_EQ(log().Count(LogType::Warning), 1);
    EXPECT_EQ(log().Entries().size(), 1u) << "nothing recomputed";
    EXPECT_EQ(log().Entries()[0].contextInstanceId, a->GetInstanceID());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);

    CursorLockManager::RemoveLock(a);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(log().Contains(LogType::Log, CursorLockManager::Prefix + "Cursor mode: None"));

    log().Clear();
    CursorLockManager::RemoveLock(a);
    EXPECT_TRUE(log().Entries().empty()) << "removing a missing request is silent";
    EXPECT_THROW(CursorLockManager::AddLock(Ref<Object>(), CursorLockMode::Locked, 1), ArgumentNullError);
}

TEST_F(CursorLockManagerTest, ADestroyedOwnerKeepsItsRequest) {
    auto a = Owner("a");
    CursorLockManager::AddLock(a, CursorLockMode::Locked, 1);
    // Destroying an owner does not withdraw its request. RemoveLock still finds it through the old
    // reference, so an owner that goes away has to have its lock removed explicitly.
    Object::DestroyImmediate(a.Get());
    CursorLockManager::AddLock(Owner("b"), CursorLockMode::None, 1);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked) << "tie: the destroyed owner's request comes first";

    CursorLockManager::RemoveLock(a);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
}

TEST_F(CursorLockManagerTest, WithoutAManagerNothingHappensAndDestroyingOneFreesTheCursor) {
    auto a = Owner("a");
    CursorLockManager::AddLock(a, CursorLockMode::Locked, 1);
    // Destroying the manager resets the lock state but does not touch visibility, so the cursor
    // stays hidden from the Locked request.
    Object::DestroyImmediate(manager.Get());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_FALSE(Cursor::visible()) << "visibility is left as it was";

    log().Clear();
    CursorLockManager::AddLock(Owner("b"), CursorLockMode::Locked, 1);
    CursorLockManager::RemoveLock(a);
    EXPECT_TRUE(log().Entries().empty());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);

    // A new manager starts without the old requests.
    MakeComponent<CursorLockManager>("New Cursor Locks");
    // A surviving Locked request at priority 1 would outrank this one at 0, so Confined proves
    // that the table is empty.
    CursorLockManager::AddLock(Owner("c"), CursorLockMode::Confined, 0);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Confined);
}

}  // namespace
}  // namespace corvane::testing
