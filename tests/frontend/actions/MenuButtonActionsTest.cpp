/*
 * Runs the menu button actions against a started game and checks what each leaves in the save
 * file, the level service, the menu stack and the scene loader. The fixture starts the game first
 * and then gives the buttons and the death page one shared scene asset, so each way out leads to
 * the start scene. Scene loads and queued menu closes need frames to finish, so expectations
 * placed before a Tick or Settle cover the call itself, and those after it cover the result.
 */
#include "frontend/actions/MenuButtonActions.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/save/SaveManager.h"
#include "foundation/scenes/AddressableSceneAsset.h"
#include "frontend/actions/RestartMenuPage.h"
#include "frontend/menu/MenuStack.h"
#include "platform/core/Errors.h"
#include "platform/system/Application.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "tests/foundation/levels/LevelFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// A started game with five levels; the buttons reload the start scene.
class MenuButtonActionsTest : public LevelFixture {
protected:
    MenuButtonActionsTest() {
        StartGame();
        reload = ScriptableObject::CreateInstance<AddressableSceneAsset>("Reload Start");
        reload->scene = "Start";
        actions = MakeComponent<MenuButtonActions>("Buttons");
        actions->SceneLoad = reload;
    }

    // The highest unlocked level as the file holds it.
    static int SavedHighest() {
        // A second manager reads the file, so the value cannot come from the live instance's
        // memory.
        auto reader = ScriptableObject::CreateInstance<SaveManager>();
        EXPECT_TRUE(reader->TryLoad());
        return reader->HighestUnlockedLevel();
    }

    // Level 3 loaded and active, with a checkpoint held.
    void EnterLevelAtCheckpoint() {
        LevelApi::LoadLevel(3);
        Settle();
        // Loading does not make the level active by itself: the first Settle runs the load,
        // Activate lets the scene in and the second Settle completes the change. The cast needs
        // the level's own request to be the current one, so no other load may start in between.
        std::dynamic_pointer_cast<LevelSceneRequest>(SceneLoader::CurrentRequest())->Activate();
        Settle();
        // Each call makes a new object, so a later pointer comparison shows that this very
        // checkpoint was kept.
        checkpoint = std::make_shared<CheckpointState>();
        LevelApi::SetCheckpointState(checkpoint);
    }

    // A menu stack and an open death page that leaves for the start scene, started.
    Ref<RestartMenuPage> MakeDeathPage() {
        MakeComponent<MenuStack>("Menu Stack");
        auto object = MakeObject("Death Page");
        object->AddComponent<RectTransform>();
        object->AddComponent<CanvasGroup>();
        auto page = object->AddComponent<RestartMenuPage>();
        page->Menu = ScriptableObject::CreateInstance<Menu>("Death");
        page->StartState = MenuStartState::StartOpen;
        page->SceneLoad = reload;
        // The page starts open, and these frames let it reach the stack before a test uses it.
        Tick(2);
        return page;
    }

    Ref<AddressableSceneAsset> reload;
    Ref<MenuButtonActions> actions;
    std::shared_ptr<CheckpointState> checkpoint;
};

TEST_F(MenuButtonActionsTest, UnlockAllUnlocksTheLastLevelWritesTheFileAndReloads) {
    actions->UnlockAllAndReload();
    // Level numbers count from zero, so with five levels the last is 4.
    EXPECT_EQ(SaveManager::Instance()->HighestUnlockedLevel(), kLevels - 1);
    EXPECT_EQ(SavedHighest(), kLevels - 1);
    EXPECT_TRUE(SceneLoader::IsLoading());
    Settle();
    EXPECT_EQ(ActiveScene(), "Start");
}

TEST_F(MenuButtonActionsTest, UnlockAllWithoutALevelServiceWritesNothing) {
    // With the file removed first, its existence afterwards could only mean that UnlockAll wrote
    // it. Removing a file that is absent is no error here.
    std::filesystem::remove(SaveManager::FilePath());
    // Immediate destruction takes the service away before the next line, without waiting for the
    // end of the frame.
    Object::DestroyImmediate(LevelApi::Instance().Get());
    EXPECT_THROW(actions->UnlockAll(), NullReferenceError);
    EXPECT_FALSE(std::filesystem::exists(SaveManager::FilePath()));
    EXPECT_EQ(SaveManager::Instance()->HighestUnlockedLevel(), 0);
}

TEST_F(MenuButtonActionsTest, DeleteSaveAndReloadStartsAFreshSaveAtOnce) {
    const Ref<SaveManager> old = SaveManager::Instance();
    old->SetHighestUnlockedLevel(3);
    old->Save();
    actions->DeleteSaveAndReload();
    // The reference was taken before the call; it reads as empty once its object has been
    // destroyed, which shows that the manager was replaced and not just reset.
    EXPECT_FALSE(old);
    ASSERT_TRUE(SaveManager::Instance());
    EXPECT_EQ(SaveManager::Instance()->HighestUnlockedLevel(), 0);
    EXPECT_EQ(SavedHighest(), 0);
    EXPECT_TRUE(SceneLoader::IsLoading());
}

TEST_F(MenuButtonActionsTest, TheRestartButtonStartsTheLevelOverAndTheRestartPageKeepsTheCheckpoint) {
    EnterLevelAtCheckpoint();
    // The start scene's buttons went with it.
    MakeComponent<MenuButtonActions>("Level Buttons")->Restart();
    // Checked before Settle: the checkpoint is dropped by the call itself, not by the scene load
    // that follows.
    EXPECT_FALSE(LevelApi::CheckpointState());
    Settle();
    EXPECT_EQ(ActiveScene(), "Level3");

    // The first restart dropped the checkpoint and reloaded the level, so both have to be set up
    // again for the page's turn.
    EnterLevelAtCheckpoint();
    auto page = MakeDeathPage();
    ASSERT_EQ(MenuStack::Current(), page->Menu);

    page->Restart();
    EXPECT_EQ(LevelApi::CheckpointState(), checkpoint);
    EXPECT_TRUE(SceneLoader::IsLoading());
    Tick();
    EXPECT_EQ(page->State(), MenuPageState::Closed) << "its close was queued";
    EXPECT_FALSE(MenuStack::IsAnyOpen());
}

TEST_F(MenuButtonActionsTest, RetryPressedTwiceInOneFrameClosesThePageOnce) {
    EnterLevelAtCheckpoint();
    auto page = MakeDeathPage();
    // Messages from the setup are dropped, so the counts below cover only the two presses.
    log().Clear();

    page->Restart();
    // No frame runs between the presses, so the second arrives while the first close is still
    // queued.
    page->Restart();
    Tick();
    EXPECT_EQ(page->State(), MenuPageState::Closed);
    // Two more frames give a second close, had one been queued, the time to run and log its error.
    Tick(2);
    EXPECT_EQ(log().Count(LogType::Error), 0);
    EXPECT_FALSE(log().Contains(LogType::Warning, "already loading")) << "one restart asked";
    Settle();
    EXPECT_EQ(ActiveScene(), "Level3");
}

TEST_F(MenuButtonActionsTest, CloseAndLeaveClosesThePageAtOnceAndLoadsTheScene) {
    auto page = MakeDeathPage();

    page->CloseAndLeave();
    // No Tick comes before this check, unlike after Restart, whose close waits for the next frame.
    EXPECT_EQ(page->State(), MenuPageState::Closed);
    EXPECT_EQ(MenuStack::Current(), page->Menu) << "listed until the scene change destroys the page";
    EXPECT_TRUE(SceneLoader::IsLoading());
}

TEST_F(MenuButtonActionsTest, QuitAsksThePlayerToStopWithExitCodeZero) {
    actions->Quit();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 0);
}

}  // namespace
}  // namespace corvane::testing
