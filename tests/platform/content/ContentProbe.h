#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"

namespace corvane::testing {

// A shared journal of "what@frame" lines for the content tests.
inline std::vector<std::string>& ContentJournal() {
    static std::vector<std::string> journal;
    return journal;
}

inline void Note(const std::string& what) {
    ContentJournal().push_back(what + "@" + std::to_string(platform::Time::frameCount()));
}

// A behaviour that notes its lifecycle calls under its label.
class ContentProbe : public platform::Behaviour {
public:
    explicit ContentProbe(std::string label = "probe") : label_(std::move(label)) {}

    void Awake() override { Note(label_ + ".Awake"); }
    void Start() override { Note(label_ + ".Start"); }
    void Update() override {
        if (!updated_) {
            updated_ = true;
            Note(label_ + ".Update");
        }
    }
    void OnDisable() override { Note(label_ + ".OnDisable"); }
    void OnDestroy() override { Note(label_ + ".OnDestroy"); }

private:
    std::string label_;
    bool updated_ = false;
};

}  // namespace corvane::testing
