#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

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

// One component of a copy table: the run-time state its prefab is given, which the copy must start without.
template <class Fixture>
struct FreshStateRow {
    std::string component;
    std::string freshState;
    std::function<void(Fixture&)> check;
};

template <class Fixture>
void CheckRows(std::type_identity_t<Fixture>& fixture, const std::vector<FreshStateRow<Fixture>>& rows) {
    for (const auto& row : rows) {
        SCOPED_TRACE(row.component + ": " + row.freshState);
        row.check(fixture);
    }
}

}  // namespace corvane::testing
