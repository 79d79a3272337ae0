#include "foundation/options/OptionItem.h"

#include "platform/core/StaticState.h"

namespace corvane {

namespace {
// Reset with every new engine, so each game numbers its items from 0.
platform::StaticHolder<int> nextId;
}  // namespace

OptionItem::OptionItem() : id_((*nextId)++) {}

}  // namespace corvane
