#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/ScriptableObject.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"

namespace corvane {

// Timing, eases, prefabs and colour of an exchangeable's material effects; one asset type serves the exchange
// effect, the flash, and the effects of the presentation that follow an exchange.
class ExchangeEffectSettings : public platform::ScriptableObject {
public:
    ExchangeEffectSettings() = default;
    explicit ExchangeEffectSettings(std::string name) : ScriptableObject(std::move(name)) {}

    float delay = 0.1f;             // seconds before the prepare effect starts
    float duration = 0.15f;         // seconds of the prepare, finish and flash tweens
    float fadeOutDuration = 0.05f;  // seconds of the cancel fade
    platform::AnimationCurve prepareEase;
    platform::AnimationCurve finishEase;  // also the flash's ease
    std::vector<platform::Ref<platform::GameObject>> preparePrefabs;
    std::vector<platform::Ref<platform::GameObject>> finishPrefabs;
    platform::Color color;
    float highlightDuration = 0.05f;  // seconds of the highlight tweens of the effects that follow an exchange
};

}  // namespace corvane
