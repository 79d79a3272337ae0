/*
 * Gives each test its own engine, log recorder and data folder, and takes them down in reverse
 * order. The folder name holds two random numbers, which keeps test processes running side by side
 * out of each other's files.
 */
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <random>

#include "platform/system/Application.h"

namespace corvane::testing {

EngineFixture::EngineFixture() {
    engine_ = std::make_unique<platform::Engine>();
    log_ = std::make_unique<LogRecorder>();
    std::random_device seed;
    dataPath_ = std::filesystem::temp_directory_path() /
                ("corvane-test-" + std::to_string(seed()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(dataPath_);
    platform::Application::SetPersistentDataPath(dataPath_.string());
}

EngineFixture::~EngineFixture() {
    log_.reset();
    engine_.reset();
    // The error_code overload reports a failed delete instead of throwing, which would end the
    // process from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dataPath_, ignored);
}

void EngineFixture::Tick(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) {
        engine_->Tick(seconds);
    }
}

void EngineFixture::TickSeconds(float seconds, float frame) {
    // Rounds up to whole frames: 0.1 s at 1/64 s is 6.4, so 7 frames. The small subtraction keeps
    // a quotient such as 3.0000005 at 3 instead of 4.
    const int frames = static_cast<int>(std::ceil(seconds / frame - 1e-6f));
    Tick(frames, frame);
}

platform::Ref<platform::GameObject> EngineFixture::MakeObject(const std::string& name,
                                                              const platform::Ref<platform::GameObject>& parent) {
    auto object = platform::GameObject::Create(name);
    if (parent) {
        object->transform()->SetParent(parent->transform(), false);
    }
    return object;
}

}  // namespace corvane::testing
