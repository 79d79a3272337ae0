#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/core/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"
#include "platform/core/Subscription.h"
#include "platform/sound/SoundCallback.h"
#include "platform/sound/SoundEvent.h"

namespace corvane {

class LevelSceneRequest;

// The narrator: plays voice lines one at a time. The line state is class-wide and outlives scene loads; the
// component is only its host, found through Instance: lines are posted on its game object, and while it is
// enabled it polls the play position once a frame and stops the line whenever the level flow activates a
// scene. Destroying the host stops nothing.
class VoiceLinePlayer : public Singleton<VoiceLinePlayer> {
public:
    static constexpr const char* kInvalidEventMessage = "Voice line not played: the voice event is not valid.";
    // End of event, with play-position queries allowed for the posted sources.
    static constexpr std::uint32_t kPostFlags =
        platform::SoundCallbackType::kEndOfEvent | platform::SoundCallbackType::kEnableGetSourcePlayPosition;

    // After a line was posted, with the voice event's name; the new state is already visible.
    static platform::StaticEvent<std::string> LineStarted;
    // The current line ended or was stopped. The state is already idle, so a handler may play the next line.
    // A line replaced by a newer Play ends without it.
    static platform::StaticEvent<> LineEnded;
    // The current line's play position in milliseconds; at most once a frame per enabled host.
    static platform::StaticEvent<std::int32_t> PlayPositionChanged;

    static bool IsPlaying();

    // Replaces the current line. A null event is an argument-null error and an invalid one an information line,
    // both leaving the current line alone. Without a host the current line is already stopped when the
    // null-reference error is raised. A post the sound engine refuses leaves no line playing: LineEnded when
    // it cut one short, no LineStarted.
    static void Play(const platform::SoundEvent* voiceEvent);
    // Stops the current line and raises LineEnded before returning; does nothing while idle.
    static void Stop();

    // Handler of LevelSceneRequest::SceneActivated while a host is enabled.
    static void StopOnSceneLoad(platform::Scene scene, const std::shared_ptr<LevelSceneRequest>& request);
    // The sound engine's callback of the posted lines. Only the end of the current line counts: the late end
    // of a replaced or stopped line carries another id. An end whose info is not an end-of-event info is an
    // invalid-cast error.
    static void OnEventCallback(const platform::SoundCookie& cookie, std::uint32_t callbackType,
                                const platform::SoundCallbackInfo& callbackInfo);

    void OnEnable() override;
    void OnDisable() override;
    // The play-position poll; a failed query is silent and retried next frame.
    void Update() override;

private:
    static void ResetPlayback();

    platform::Subscription sceneActivated_;
};

}  // namespace corvane
