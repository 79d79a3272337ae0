#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "tests/support/LogRecorder.h"

namespace corvane::testing {

// A fresh engine per test (so all static game state starts fresh), a log recorder, a temporary data folder,
// and helpers to tick frames and build objects in code.
class EngineFixture : public ::testing::Test {
protected:
    // Frames are 1/64 s by default: binary-exact, so sums of frames hit timer thresholds exactly.
    static constexpr float kFrame = 1.0f / 64.0f;

    EngineFixture();
    ~EngineFixture() override;

    platform::Engine& engine() { return *engine_; }
    LogRecorder& log() { return *log_; }
    const std::filesystem::path& dataPath() const { return dataPath_; }

    void Tick(int frames = 1, float seconds = kFrame);
    // Ticks whole frames of `frame` seconds until at least `seconds` have passed.
    void TickSeconds(float seconds, float frame = kFrame);

    platform::Ref<platform::GameObject> MakeObject(const std::string& name = "Object",
                                                   const platform::Ref<platform::GameObject>& parent = {});
    template <class T, class... Args>
    platform::Ref<T> MakeComponent(const std::string& name = "Object", Args&&... args) {
        return MakeObject(name)->AddComponent<T>(std::forward<Args>(args)...);
    }

private:
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<LogRecorder> log_;
    std::filesystem::path dataPath_;
};

}  // namespace corvane::testing
