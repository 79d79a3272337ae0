#pragma once

#include "platform/core/Engine.h"

namespace corvane::demo {

// Builds the demo content into the engine: the scenes and objects the headless player runs.
void BuildDemoContent(platform::Engine& engine);

}  // namespace corvane::demo
