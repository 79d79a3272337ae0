#include "host/demo/DemoContent.h"

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace corvane::demo {

namespace {
// Logs the number of each of its first frames, so a run shows the frame loop working.
class FrameLogger : public platform::Behaviour {
public:
    int framesToLog = 3;

    void Update() override {
        if (framesToLog <= 0) {
            return;
        }
        --framesToLog;
        platform::Debug::Log("Frame " + std::to_string(platform::Time::frameCount()), this);
    }
};
}  // namespace

void BuildDemoContent(platform::Engine&) {
    platform::GameObject::Create("Frame Logger")->AddComponent<FrameLogger>();
}

}  // namespace corvane::demo
