#pragma once

namespace corvane {

// A control of a settings page that the page can put back to its default.
class ISettingControl {
public:
    virtual ~ISettingControl() = default;
    virtual void ResetToDefault() = 0;
};

}  // namespace corvane
