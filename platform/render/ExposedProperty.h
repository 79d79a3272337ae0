#pragma once

#include <string>

#include "platform/render/Shader.h"

namespace corvane::platform {

// A visual-effect property name with its id (the shader property id of the name), kept together.
class ExposedProperty {
public:
    ExposedProperty() = default;
    ExposedProperty(std::string name) : name_(std::move(name)), id_(Shader::PropertyToID(name_)) {}  // NOLINT
    ExposedProperty(const char* name) : ExposedProperty(std::string(name)) {}                        // NOLINT

    const std::string& name() const { return name_; }
    int id() const { return id_; }
    operator int() const { return id_; }  // NOLINT(google-explicit-constructor)
    std::string ToString() const { return name_; }

private:
    std::string name_;
    int id_ = 0;
};

}  // namespace corvane::platform
