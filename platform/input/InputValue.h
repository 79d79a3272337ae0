#pragma once

#include <type_traits>

#include "platform/core/Errors.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace corvane::platform {

// A value read from a control or an action: nothing, a float (buttons and axes), a Vector2 or a Vector3.
struct InputValue {
    int dimension = 0;  // 0 none, 1 float, 2 Vector2, 3 Vector3
    Vector3 value;

    static InputValue Of(float v) { return {1, Vector3(v, 0.0f, 0.0f)}; }
    static InputValue Of(Vector2 v) { return {2, Vector3(v.x, v.y, 0.0f)}; }
    static InputValue Of(Vector3 v) { return {3, v}; }

    float Magnitude() const;

    // The value as T; a missing value reads as T's default. Reading a value of another shape (a float from a
    // stick) throws InvalidOperationError, as the input system refuses such reads.
    template <class T>
    T As() const {
        if constexpr (std::is_same_v<T, float>) {
            Expect(1, "float");
            return value.x;
        } else if constexpr (std::is_same_v<T, Vector2>) {
            Expect(2, "Vector2");
            return Vector2(value.x, value.y);
        } else if constexpr (std::is_same_v<T, Vector3>) {
            Expect(3, "Vector3");
            return value;
        } else {
            static_assert(std::is_same_v<T, float>, "input values read as float, Vector2 or Vector3");
        }
    }

    friend bool operator==(const InputValue& a, const InputValue& b) {
        return a.dimension == b.dimension && a.value.x == b.value.x && a.value.y == b.value.y && a.value.z == b.value.z;
    }

private:
    void Expect(int wanted, const char* typeName) const;
};

}  // namespace corvane::platform
