/*
 * Checks the static settings for application, screen, quality and cursor. They are global state
 * that a new Engine puts back to defaults, so one test builds two engines in turn, and the others
 * use the fixture and read back what they set. Some setters adjust or refuse a value before
 * keeping it.
 */
#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/system/Application.h"
#include "platform/system/Cursor.h"
#include "platform/system/QualitySettings.h"
#include "platform/system/Screen.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

TEST(ApplicationTest, EveryEngineStartsFromTheDefaults) {
    {
        // The inner scope destroys this engine before the next is built. Each value set here
        // differs from the default expected below, so a setting that leaked through would show.
        Engine engine;
        Application::SetPlatform(RuntimePlatform::WindowsPlayer);
        Application::SetSystemLanguage(SystemLanguage::German);
        Application::Quit(3);
        Screen::SetResolution(800, 600, FullScreenMode::Windowed);
        QualitySettings::SetVSyncCount(0);
        Cursor::SetLockState(CursorLockMode::Locked);
        Cursor::SetVisible(false);
    }
    Engine engine;
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::English);
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::fullScreenMode(), FullScreenMode::FullScreenWindow);
    EXPECT_EQ(QualitySettings::vSyncCount(), 1);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
}

TEST_F(EngineFixture, ScreenRecordsWhatTheGameSets) {
    // The same size at 60 and at 144 hertz counts as two entries, so the list keeps all three.
    Screen::SetResolutions({{1280, 720, {60, 1}}, {1280, 720, {144, 1}}, {1920, 1080, {60, 1}}});
    EXPECT_EQ(Screen::resolutions().size(), 3u);

    Screen::SetResolution(1280, 720, FullScreenMode::ExclusiveFullScreen, RefreshRate{0, 1});
    EXPECT_EQ(Screen::currentResolution().width, 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_EQ(Screen::currentResolution().refreshRateRatio.value(), 60.0);  // 0/1 keeps the display's rate
    EXPECT_EQ(Screen::fullScreenMode(), FullScreenMode::ExclusiveFullScreen);
    // A width of zero is refused with an exception, unlike the swap count below, which is clamped.
    EXPECT_THROW(Screen::SetResolution(0, 720, FullScreenMode::Windowed), ArgumentOutOfRangeError);

    // Values above 4 are cut down to 4, so 7 reads back as 4.
    QualitySettings::SetVSyncCount(7);
    EXPECT_EQ(QualitySettings::vSyncCount(), 4);
}

TEST_F(EngineFixture, PersistentDataPathIsTheFixturesFolder) {
    EXPECT_EQ(Application::persistentDataPath(), dataPath().string());
    // Quit records the request and the code and then returns, which is why the test can go on to
    // read both.
    Application::Quit(2);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 2);
}

}  // namespace
}  // namespace corvane::testing
