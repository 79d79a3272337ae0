/*
 * Keeps one voice line going at a time by pairing the sound engine's playing id with a flag in a
 * single shared state. Play and Stop change that state from game code, and the engine's end
 * callback changes it from the sound side. Stop, the callback and a refused replacement all go
 * through ResetPlayback, which goes idle before it raises LineEnded. Update reads the same state
 * to report the position while a line runs.
 */
#include "foundation/voice/VoiceLinePlayer.h"

#include "foundation/levels/LevelSceneRequest.h"
#include "platform/core/Debug.h"
#include "platform/core/Errors.h"
#include "platform/core/StaticState.h"
#include "platform/sound/SoundEngine.h"

namespace corvane {

using namespace corvane::platform;

namespace {

// Idle while playingId is 0: a refused post never becomes the current line.
struct LineState {
    PlayingId playingId = kInvalidPlayingId;
    bool isPlaying = false;
};

LineState& Line() {
    static StaticHolder<LineState> line;
    return line.Get();
}

}  // namespace

StaticEvent<std::string> VoiceLinePlayer::LineStarted;
StaticEvent<> VoiceLinePlayer::LineEnded;
StaticEvent<std::int32_t> VoiceLinePlayer::PlayPositionChanged;

bool VoiceLinePlayer::IsPlaying() {
    return Line().isPlaying;
}

void VoiceLinePlayer::Play(const SoundEvent* voiceEvent) {
    if (voiceEvent == nullptr) {
        throw ArgumentNullError("voiceEvent");
    }
    if (!voiceEvent->IsValid()) {
        Debug::Log(kInvalidEventMessage);
        return;
    }
    LineState& line = Line();
    const bool interrupted = line.isPlaying;
    if (interrupted) {
        // The replaced line ends silently; its late end callback no longer matches.
        SoundEngine::StopPlayingID(line.playingId);
    }
    const Ref<VoiceLinePlayer> host = Instance();
    if (!host) {
        throw NullReferenceError("No VoiceLinePlayer in the loaded scenes to post the voice line on");
    }
    // The post needs a host because the line plays on its game object. The flags request both the
    // end callback that OnEventCallback waits for and the position queries that Update makes.
    const PlayingId playingId = voiceEvent->Post(host->gameObject(), kPostFlags, &VoiceLinePlayer::OnEventCallback);
    if (playingId == kInvalidPlayingId) {
        // Nothing would ever end a refused line, and waiters would wait for it forever.
        if (interrupted) {
            ResetPlayback();
        }
        return;
    }
    line.playingId = playingId;
    line.isPlaying = true;
    LineStarted.Raise(voiceEvent->Name());
}

void VoiceLinePlayer::Stop() {
    LineState& line = Line();
    if (!line.isPlaying) {
        return;
    }
    // Must come before the reset, which clears the id that this call needs.
    SoundEngine::StopPlayingID(line.playingId);
    ResetPlayback();
}

void VoiceLinePlayer::StopOnSceneLoad(Scene /*scene*/, const std::shared_ptr<LevelSceneRequest>& /*request*/) {
    Stop();
}

void VoiceLinePlayer::OnEventCallback(const SoundCookie& /*cookie*/, std::uint32_t callbackType,
                                      const SoundCallbackInfo& callbackInfo) {
    if (callbackType != SoundCallbackType::kEndOfEvent) {
        return;
    }
    const PlayingId playingId = callbackInfo.As<SoundEventCallbackInfo>().playingID;
    if (playingId == Line().playingId) {
        ResetPlayback();
    }
}

void VoiceLinePlayer::ResetPlayback() {
    LineState& line = Line();
    line.playingId = kInvalidPlayingId;
    line.isPlaying = false;
    // Raised last because a handler may call Play from here; clearing the state afterwards would
    // wipe the new line's id and flag.
    LineEnded.Raise();
}

void VoiceLinePlayer::OnEnable() {
    sceneActivated_ = LevelSceneRequest::SceneActivated.Subscribe(&VoiceLinePlayer::StopOnSceneLoad);
}

void VoiceLinePlayer::OnDisable() {
    sceneActivated_.Reset();
}

void VoiceLinePlayer::Update() {
    const LineState& line = Line();
    if (!line.isPlaying) {
        return;
    }
    std::int32_t positionMs = 0;
    if (SoundEngine::GetSourcePlayPosition(line.playingId, positionMs) == SoundResult::Success) {
        PlayPositionChanged.Raise(positionMs);
    }
}

}  // namespace corvane
