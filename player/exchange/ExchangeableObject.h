#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "foundation/core/OwnedTween.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/sound/SoundEvent.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/ValueTween.h"
#include "player/exchange/ExchangeEffectSettings.h"
#include "player/exchange/ExchangeableGroup.h"
#include "player/exchange/RigidbodySnapshot.h"
#include "player/spawning/IRespawnListener.h"
#include "player/spawning/IRespawnable.h"

namespace corvane {

class Respawner;

// The exchangeable of a physical prop. It moves its body, freezes the body's motion while it is exchanged and
// gives it back afterwards, and shows the exchange on its materials: an effect amount tweened up while it
// prepares and down when it finishes, with a colour and an offset vector, effect prefabs and sounds. It also
// flashes on request, is busy while a respawner carries it in, and dissolves when a respawner replaces it.
// At most one effect animates the materials: each one kills the sequence of the one before.
class ExchangeableObject : public ExchangeableGroup, public IRespawnable, public IRespawnListener {
public:
    static constexpr const char* kColorProperty = "_ExchangeColor";
    static constexpr const char* kOffsetProperty = "_ExchangeOffset";
    static constexpr const char* kAmountProperty = "_ExchangeAmount";
    static constexpr float kDestroyDelay = 1.0f;

    static int ColorPropertyId();
    static int OffsetPropertyId();
    static int AmountPropertyId();

    ExchangeableObject() = default;

    // Configuration.
    platform::Ref<ExchangeEffectSettings> effectSettings;  // none: the phases run without effects
    std::vector<platform::Ref<platform::Renderer>> renderers;
    platform::SoundEvent finishSound;
    platform::SoundEvent prepareSound;
    bool returnsAfterDelay = false;
    bool canBeTargeted = false;
    // The finish phase applies exchangeMotion again instead of giving back the motion it captured.
    bool keepExchangeMotion = false;
    platform::Ref<platform::Rigidbody> body;  // required: the object's position is the body's
    platform::Ref<platform::Collider> bodyCollider;
    platform::Ref<ExchangeEffectSettings> flashSettings;  // none: Flash does nothing
    RigidbodySnapshot exchangeMotion;  // the motion while exchanged (at rest and without drag by default)
    // The mesh the presentation's effects show for this object; may be unset.
    platform::Ref<platform::Mesh> effectMesh;

    bool ReturnsAfterDelay() const override { return returnsAfterDelay; }
    bool CanBeTargeted() const override { return canBeTargeted; }
    bool IsBusy() const override { return runtime_->isBusy; }
    platform::Vector3 ExchangePosition() const override { return GetPosition(); }
    platform::Vector3 ArrivalOffset() const override { return GetGroundPoint(); }

    // The body's position.
    virtual platform::Vector3 GetPosition() const;
    // From the position down to the collider's underside below it; zero without a collider or a hit.
    platform::Vector3 GetGroundPoint() const;
    // The body first, then its transform, so the move shows in the same frame.
    void SetPosition(const platform::Vector3& position) override;

    // Base prepare, then the motion frozen, then the prepare effect to its end.
    platform::Coroutine Prepare() override;
    // Base finish, then the motion given back; the finish effect starts and is not waited for.
    platform::Coroutine Finish(platform::Vector3 offset) override;
    // Flag off, then the effect fades out. The body keeps the exchange motion.
    void CancelExchange() override;

    // The instanced materials of every renderer, built on first use and kept.
    const std::vector<platform::Ref<platform::Material>>& GetMaterials();
    // A short flash of every material and the scale back to one.
    void Flash();
    // Busy while the object's carry tween carries it out of the respawner.
    platform::Coroutine CarryWith(platform::Ref<Respawner> carrier);
    // Takes the object out of play: shrunk by its carry tween when it has one, then deactivated and destroyed.
    void Dissolve();

    platform::Event<IRespawnable&>& Despawning() override { return despawning_; }
    void Despawn() override { Dissolve(); }
    platform::Coroutine OnRespawned(Respawner& respawner) override;

    const platform::Ref<platform::Rigidbody>& Rigidbody() const { return body; }
    const RigidbodySnapshot& savedMotion() const { return runtime_->savedMotion; }
    const platform::Sequence& effectSequence() const { return runtime_->effectSequence; }

    static std::vector<platform::Ref<platform::Material>> CollectMaterials(
        const std::vector<platform::Ref<platform::Renderer>>* renderers);
    static void SetColor(const platform::Ref<platform::Material>& material, const ExchangeEffectSettings& settings);
    static void SetVector(const platform::Ref<platform::Material>& material, const platform::Vector3& offset);
    // Empty for a material whose shader lacks the effect amount.
    static platform::ValueTween<float> CreateFloatTween(const platform::Ref<platform::Material>& material,
                                                        float endValue, float duration);

protected:
    platform::Coroutine PlayEffect(platform::Ref<ExchangeEffectSettings> settings);
    void PlayFinishEffect(const ExchangeEffectSettings& settings, const platform::Vector3& offset);
    void SpawnPrefabs(const std::vector<platform::Ref<platform::GameObject>>& prefabs);

private:
    using MaterialSetup = std::function<void(const platform::Ref<platform::Material>&)>;
    using TweenShape = std::function<void(platform::ValueTween<float>&)>;

    // Kills the running effect and starts an empty sequence in its place.
    platform::Sequence& RestartSequence();
    // Per material: the setup (when given), then an amount tween to endValue, shaped and joined to the sequence;
    // a material whose shader lacks the amount gets no tween.
    void JoinAmountTweens(platform::Sequence& sequence, float endValue, float duration, const MaterialSetup& setup,
                          const TweenShape& shape);

    platform::Event<IRespawnable&> despawning_;

    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        bool isBusy = false;
        bool dissolving = false;
        std::optional<std::vector<platform::Ref<platform::Material>>> materialCache{};
        RigidbodySnapshot savedMotion{};
        OwnedTween<platform::Sequence> effectSequence;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
