#pragma once

#include "platform/core/Behaviour.h"

namespace corvane {

// A plain marker put beside the prompt conditions; nothing refers to it by type.
class MarkerComponent : public platform::Behaviour {};

}  // namespace corvane
