/*
 * Supplies tests with a shader, effect settings and a factory for fully wired exchangeable props.
 * The constructor prepares the shader and the settings; each prop made afterwards gets its own
 * material from that shader but refers to the same settings object, so changing the settings in a
 * test affects all of its props. Tests read the progress of an effect back from a prop's first
 * material.
 */
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/ScriptableObject.h"
#include "platform/math/AnimationCurve.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/sound/SoundBank.h"
#include "player/exchange/ExchangeEffectSettings.h"
#include "player/exchange/ExchangeableObject.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {

// Props as content makes them: a box body of a given height with its pivot at its centre, a renderer whose
// material has the exchange properties, and an exchangeable with linear effect eases and both sounds.
class PropFixture : public EngineFixture {
protected:
    PropFixture() {
        // These names must match the ones MakeProp puts into its SoundEvents, so renaming one here
        // means renaming it there too.
        platform::SoundBank::RegisterEvent("Play_Prepare", 500);
        platform::SoundBank::RegisterEvent("Play_Finish", 500);
        using platform::ShaderPropertyType;
        exchangeShader = platform::Shader::Create(
            "Exchange", {{ExchangeableObject::kAmountProperty, ShaderPropertyType::Float, {}},
                         {ExchangeableObject::kColorProperty, ShaderPropertyType::Color, {}},
                         {ExchangeableObject::kOffsetProperty, ShaderPropertyType::Vector, {}}});
        settings = platform::ScriptableObject::CreateInstance<ExchangeEffectSettings>("Exchange effect");
        // With a line from (0, 0) to (1, 1) the eased value equals the progress, so a quarter of
        // the way through a phase gives 0.25 and tests can work out amounts by hand.
        settings->prepareEase = platform::AnimationCurve::Linear(0, 0, 1, 1);
        settings->finishEase = platform::AnimationCurve::Linear(0, 0, 1, 1);
        settings->color = platform::Color(0, 1, 1, 1);
    }

    // Gravity is off so that a body keeps the motion a test gives it.
    template <class T = ExchangeableObject>
    platform::Ref<T> MakeProp(const std::string& name, const platform::Vector3& position, float height = 1.0f) {
        auto object = MakeObject(name);
        object->transform()->SetPosition(position);
        auto body = object->AddComponent<platform::Rigidbody>();
        body->SetUseGravity(false);
        auto collider = object->AddComponent<platform::BoxCollider>();
        // Only the height varies: a prop of height 2 placed at y = 0 reaches from y = -1 to y = 1.
        collider->SetSize(platform::Vector3(1, height, 1));
        auto renderer = object->AddComponent<platform::Renderer>();
        renderer->SetSharedMaterial(platform::Material::Create(exchangeShader));
        auto prop = object->AddComponent<T>();
        // The fields are filled after AddComponent has returned, so code that T runs while being
        // added finds them still unset.
        prop->body = body;
        prop->bodyCollider = collider;
        prop->renderers = {renderer};
        prop->effectSettings = settings;
        prop->prepareSound = platform::SoundEvent("Play_Prepare");
        prop->finishSound = platform::SoundEvent("Play_Finish");
        prop->canBeTargeted = true;
        return prop;
    }

    // Looks at the first material only. front() needs a non-empty list, so the prop must already
    // have its materials when this is called.
    static float Amount(const platform::Ref<ExchangeableObject>& prop) {
        return prop->GetMaterials().front()->GetFloat(ExchangeableObject::AmountPropertyId());
    }

    platform::Ref<platform::Shader> exchangeShader;
    platform::Ref<ExchangeEffectSettings> settings;
};

}  // namespace corvane::testing
