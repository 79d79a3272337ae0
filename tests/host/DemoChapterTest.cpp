#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/save/SaveManager.h"
#include "host/demo/DemoContent.h"
#include "host/demo/DemoLevels.h"
#include "host/demo/StartupScenes.h"
#include "platform/content/SceneManager.h"
#include "platform/system/Application.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

class DemoChapterTest : public EngineFixture {
protected:
    DemoChapterTest() { Application::SetPersistentDataPath(dataPath().string()); }

    bool Said(const std::string& line) { return log().Contains(LogType::Log, "[Demo] " + line); }
    int Errors() { return log().Count(LogType::Error) + log().Count(LogType::Exception); }
};

// The route as corvane-play runs it by default, from the main menu to the chapter's end.
TEST_F(DemoChapterTest, TheScriptedRoutePlaysTheChapterToItsEnd) {
    demo::BuildDemoContent(engine());
    TickSeconds(60.0f);

    EXPECT_TRUE(Said("the route ends here"));
    EXPECT_EQ(log().Count(LogType::Warning), 1) << "only the first start's missing save file warns";
    EXPECT_EQ(Errors(), 0);
    EXPECT_EQ(SaveManager::Instance()->HighestUnlockedLevel(), 1);
}

TEST_F(DemoChapterTest, WithoutScriptedInputTheGameWaitsOnItsMainMenu) {
    demo::BuildDemoContent(engine(), /*scriptedInput=*/false);
    TickSeconds(10.0f);

    EXPECT_EQ(SceneManager::GetActiveScene().name(), demo::kStartScene);
    EXPECT_EQ(Errors(), 0);
}

}  // namespace
}  // namespace corvane::testing
