#pragma once

#include <functional>

namespace corvane::platform {

// How a looping tween starts its next loop: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

// The part of the frame that advances a tween (see Engine::Tick): Normal after Update and the coroutines, Late
// after LateUpdate, Fixed inside each fixed step. Each runs on scaled time unless the tween is independent.
enum class UpdateType { Normal, Late, Fixed };

// A game callback of a tween; the kit runs it through Engine::Guard, inside its own update or inside the
// control call that caused it (Complete, Kill, Rewind).
using TweenCallback = std::function<void()>;

}  // namespace corvane::platform
