#pragma once

#include <memory>
#include <string>
#include <utility>

#include "foundation/settings/ISetting.h"

namespace corvane {

template <class T = void>
class Setting;

// Base of the setting records, written Setting<> (C++ cannot give a class and a class template one name).
// A record is immutable once built and is shared by the hub and its readers, so records live in a
// std::shared_ptr (std::make_shared).
template <>
class Setting<void> : public ISetting, public std::enable_shared_from_this<Setting<void>> {
public:
    explicit Setting(std::string key) : key_(std::move(key)) {}

    const std::string& Key() const override { return key_; }
    // Publishes this record to the settings hub. Records that drive the engine directly override it and do not
    // publish. A record not owned by a shared pointer cannot be published: invalid-operation error.
    virtual void Apply() const;
    // Option lists drop records that the running system cannot apply.
    virtual bool IsSupported() const { return true; }

private:
    std::string key_;
};

// A record holding one value.
template <class T>
class Setting : public Setting<void> {
public:
    Setting(std::string key, T value) : Setting<void>(std::move(key)), Value(std::move(value)) {}

    const T Value;
};

}  // namespace corvane
