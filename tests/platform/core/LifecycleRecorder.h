/*
 * Supplies the recording behaviour that the lifecycle and frame order tests attach to objects, to
 * compare the callbacks they get with an expected list.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace corvane::testing {

// A behaviour that appends "<name>.<Callback>" to a shared journal for every lifecycle call it gets.
class LifecycleProbe : public platform::Behaviour {
public:
    // One journal serves every probe and keeps its entries between tests, so each test has to
    // clear it first.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }

    // Read at each call, so callbacks that ran before it was changed stay recorded under the old
    // label.
    std::string label = "probe";

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* callback) { Journal().push_back(label + "." + callback); }
};

}  // namespace corvane::testing
