#pragma once

namespace corvane {

// An object that can show that the aim rests on it.
class IHoverable {
public:
    virtual ~IHoverable() = default;
    // Whether the object may show the hovered state now.
    virtual bool IsHoverable() const = 0;
    virtual void SetHovered(bool hovered) = 0;
};

}  // namespace corvane
