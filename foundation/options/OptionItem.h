#pragma once

#include <optional>
#include <string>

#include "platform/core/Event.h"

namespace corvane {

// A user-facing option with an identity and texts. Items are shared by reference, never copied, so an id
// names one item.
class OptionItem {
public:
    static constexpr const char* kDefaultText = "Option";

    OptionItem();
    virtual ~OptionItem() = default;
    OptionItem(const OptionItem&) = delete;
    OptionItem& operator=(const OptionItem&) = delete;

    // Raised when the item's state or presentation changed.
    platform::Event<> Changed;

    // Taken from a counter that runs for the whole game: the first item gets 0.
    int Id() const { return id_; }

    const std::optional<std::string>& Label() const { return label_; }
    virtual void SetLabel(std::optional<std::string> label) { label_ = std::move(label); }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Description() const { return description_; }
    void SetDescription(std::string description) { description_ = std::move(description); }

    void RaiseChanged() { Changed.Raise(); }
    // Gives the item its chance to react to this frame's key presses.
    virtual void CheckInput() {}

private:
    int id_;
    std::optional<std::string> label_;
    std::string name_ = kDefaultText;
    std::string description_ = kDefaultText;
};

}  // namespace corvane
