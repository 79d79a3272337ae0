#pragma once

#include "tests/support/EngineFixture.h"

namespace corvane::testing {

// Instantiate copies a component with its defaulted copy constructor, so configuration arrives by construction;
// what a copy table checks is that run-time state does not.
class CopyFixture : public EngineFixture {
public:
    // A prefab that never runs: configured on an inactive object, so neither it nor its copy wakes.
    template <class T>
    platform::Ref<T> MakePrefab() {
        auto object = MakeObject("Prefab");
        object->SetActive(false);
        return object->AddComponent<T>();
    }
};

}  // namespace corvane::testing
