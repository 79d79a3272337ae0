#pragma once

#include <string>
#include <vector>

#include "platform/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {

// A fixture with float values to tween and a journal of tween callbacks ("a.complete", "seq.rewind", ...).
class TweenFixture : public EngineFixture {
protected:
    float value = 0.0f;
    std::vector<std::string> journal;

    // A tween of `target` (default: `value`), linear unless told otherwise.
    platform::ValueTween<float> FloatTo(float end, float duration, float* target = nullptr) {
        float* slot = target != nullptr ? target : &value;
        return platform::Tweens::To([slot] { return *slot; }, [slot](float v) { *slot = v; }, end, duration)
            .SetEase(platform::Ease::Linear);
    }

    // Journals every callback of the tween under `name`.
    template <class Handle>
    Handle& Journal(Handle& tween, const std::string& name) {
        auto note = [this, name](const char* what) {
            return [this, name, what] { journal.push_back(name + "." + what); };
        };
        tween.OnStart(note("start"))
            .OnPlay(note("play"))
            .OnStepComplete(note("step"))
            .OnComplete(note("complete"))
            .OnRewind(note("rewind"))
            .OnKill(note("kill"));
        return tween;
    }

    // Takes and clears the journal.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(journal);
        return taken;
    }
};

using Lines = std::vector<std::string>;

}  // namespace corvane::testing
