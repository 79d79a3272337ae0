#pragma once

#include <string>

#include "foundation/levels/CheckpointState.h"

namespace corvane {

// The standard text of a 16-byte id: 32 lowercase hexadecimal digits grouped 8-4-4-4-12. The bytes are in the
// standard order: the first 32-bit group and the two 16-bit groups little-endian, the last eight bytes as
// they stand.
std::string CheckpointIdText(const CheckpointState::Id& id);

}  // namespace corvane
