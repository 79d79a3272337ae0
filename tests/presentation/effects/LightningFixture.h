#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Shader.h"
#include "platform/sound/SoundBank.h"
#include "presentation/effects/FadingLightningBeam.h"
#include "presentation/effects/LightningPath.h"
#include "presentation/effects/SparkingLightningBeam.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {

// A beam prefab as the content has it: a lightning path on the root and a fading and a sparking beam on two
// children, each with its line and a material whose shader has the beam floats.
class LightningFixture : public EngineFixture {
protected:
    LightningFixture() {
        platform::SoundBank::RegisterEvent("Play_Zap", 1);
        platform::SoundBank::RegisterEvent("Play_Impact", 1);
        beamShader = platform::Shader::Create("Beam", {{LightningBeam::kSegmentCountProperty},
                                                       {LightningBeam::kFlashProperty},
                                                       {FadingLightningBeam::kFadeProperty}});
        sparkPrefab = platform::GameObject::CreatePrefab("Spark");
        sparkPrefab->AddComponent<platform::ParticleSystem>();

        beamPrefab = platform::GameObject::CreatePrefab("Beam");
        auto path = beamPrefab->AddComponent<LightningPath>();
        auto fading = AddBeam<FadingLightningBeam>("Fading");
        auto sparking = AddBeam<SparkingLightningBeam>("Sparking");
        sparking->SparkPrefab = sparkPrefab;
        path->Beams = {fading, sparking};
    }

    template <class Beam>
    platform::Ref<Beam> AddBeam(const std::string& name) {
        auto child = platform::GameObject::Create(name);
        child->transform()->SetParent(beamPrefab->transform(), false);
        auto beam = child->AddComponent<Beam>();
        beam->BeamLine = child->AddComponent<platform::LineRenderer>();
        beam->BeamLine->SetSharedMaterial(platform::Material::Create(beamShader));
        return beam;
    }

    // A beam of its own in the scene, for the beam operations alone.
    template <class Beam>
    platform::Ref<Beam> SceneBeam() {
        auto beam = MakeComponent<Beam>("Beam");
        beam->BeamLine = beam->gameObject()->template AddComponent<platform::LineRenderer>();
        beam->BeamLine->SetSharedMaterial(platform::Material::Create(beamShader));
        return beam;
    }

    // A straight path: four knots on the x axis with no tangents.
    static platform::Spline StraightPath(float length) {
        std::vector<platform::BezierKnot> knots;
        for (int i = 0; i < 4; ++i) {
            knots.emplace_back(platform::Vector3(length * static_cast<float>(i) / 3.0f, 0, 0));
        }
        return platform::Spline(std::move(knots));
    }

    platform::Ref<platform::Shader> beamShader;
    platform::Ref<platform::GameObject> sparkPrefab;
    platform::Ref<platform::GameObject> beamPrefab;
};

}  // namespace corvane::testing
