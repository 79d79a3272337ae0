/*
 * An option item whose value is a string, empty until set.
 */
#pragma once

#include <string>

#include "foundation/options/ValueOptionItem.h"

namespace corvane {

class TextOptionItem : public ValueOptionItem<std::string> {};

}  // namespace corvane
