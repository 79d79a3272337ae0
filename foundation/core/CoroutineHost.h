#pragma once

#include "foundation/core/Singleton.h"
#include "platform/core/Coroutine.h"

namespace corvane {

// A scene service that owns coroutines which must outlive the object that started them (a routine whose
// starter is deactivated or unloaded while it runs). Place it in a scene that stays loaded.
class CoroutineHost : public Singleton<CoroutineHost> {
public:
    // Both need a live host in the loaded scenes; without one they raise a null-reference error and start or
    // stop nothing.
    static platform::CoroutineHandle StartCoroutineOnHost(platform::Coroutine routine);
    static void StopCoroutineOnHost(const platform::CoroutineHandle& handle);
};

}  // namespace corvane
