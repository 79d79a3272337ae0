#pragma once

#include <optional>
#include <string>

#include "platform/core/Behaviour.h"

namespace corvane {

// A note left on a scene object for whoever edits the scene; the game never reads it.
class TextNote : public platform::Behaviour {
public:
    const std::string& Text() const { return text_; }
    // An empty reference is stored as the empty text.
    void SetText(std::optional<std::string> text) { text_ = std::move(text).value_or(std::string()); }

private:
    std::string text_;
};

}  // namespace corvane
