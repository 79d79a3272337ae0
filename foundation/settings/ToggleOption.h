#pragma once

#include <memory>
#include <string>

#include "foundation/settings/SettingOption.h"

namespace corvane {

// An on or off choice, published as Setting<bool> under the key of its class.
class ToggleOption : public SettingOption {
public:
    bool value = false;

    std::shared_ptr<const Setting<>> CreateSetting() const override;
    virtual std::string Key() const = 0;
};

class AimAssistOption : public ToggleOption {
public:
    std::string Key() const override;
};

class SubtitleBackgroundOption : public ToggleOption {
public:
    std::string Key() const override;
};

class SubtitlesShownOption : public ToggleOption {
public:
    std::string Key() const override;
};

class UpperCaseOption : public ToggleOption {
public:
    std::string Key() const override;
};

// A toggle whose key is authored (the invert-X and invert-Y options).
class KeyedToggleOption : public ToggleOption {
public:
    std::string key;

    std::string Key() const override { return key; }
};

}  // namespace corvane
