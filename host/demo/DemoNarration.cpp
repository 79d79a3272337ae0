/*
 * Gives the narrator its lines and the objects that play, caption and log them. The voice event's
 * name ties a line together: it registers the sound's length and is also the key of the subtitle
 * track. AddNarrationContent supplies this data, and CreateNarrationServices builds the objects
 * that use it. StoryReport hears of lines and deaths through static events, but finds new captions
 * by comparing the text every frame.
 */
#include "host/demo/DemoNarration.h"

#include <string>
#include <utility>
#include <vector>

#include "foundation/localization/LocalizationRegistry.h"
#include "foundation/voice/VoiceLinePlayer.h"
#include "host/demo/DemoLevels.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/ScriptableObject.h"
#include "platform/core/Subscription.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/sound/SoundBank.h"
#include "platform/system/Format.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TMP_Text.h"
#include "player/health/PlayerHealth.h"
#include "presentation/narration/DeathNarrator.h"
#include "presentation/subtitles/SubtitlePanel.h"
#include "presentation/subtitles/SubtitleTrack.h"
#include "presentation/subtitles/SubtitleView.h"

namespace corvane::demo {

using namespace corvane::platform;

namespace {

// Without a default case, a compiler can warn when a new cause is not handled; the last return
// covers values outside the enum.
const char* CauseName(DeathCause cause) {
    switch (cause) {
        case DeathCause::Unspecified:
            return "unspecified";
        case DeathCause::Killed:
            return "killed";
        case DeathCause::Explosion:
            return "an explosion";
        case DeathCause::Sensor:
            return "a sensor";
        case DeathCause::Other:
            return "other";
    }
    return "unknown";
}

// Tells the log what the narrator says, every caption the subtitles show, and each death with the slow motion
// that follows it.
class StoryReport : public Behaviour {
public:
    Ref<TMP_Text> caption;

    // Subscriptions last only while the component is enabled. Clearing them in OnDisable keeps a
    // second enable from logging everything twice, and keeps the death handler from using this
    // object after it is gone.
    void OnEnable() override {
        subscriptions_ +=
            VoiceLinePlayer::LineStarted.Subscribe([](const std::string& line) { Debug::Log("[Narrator] " + line); });
        subscriptions_ += PlayerHealth::Died.Subscribe([this](DeathCause cause) {
            Debug::Log(Format("[Demo] the player died, killed by {0}", CauseName(cause)));
            StartCoroutine(ReportSlowMotion());
        });
    }
    void OnDisable() override { subscriptions_.Clear(); }

    void Update() override {
        // A missing caption counts as empty text.
        const std::string& text = caption ? caption->text() : std::string();
        // Logs changes only. An empty text is remembered but not logged, so a caption that returns
        // after a gap is logged again, while two equal captions with no gap between them give one
        // entry.
        if (text != runtime_->shown) {
            runtime_->shown = text;
            if (!text.empty()) {
                Debug::Log("[Subtitles] " + text);
            }
        }
    }

private:
    struct Runtime {
        std::string shown;
    };

    // Reads the time scale once the slow-down (0.5 s of real time from the death) has ended, before the death
    // menu opens at 1 s: a read at 0.5 s itself comes before the kit's last step of that frame.
    static Coroutine ReportSlowMotion() {
        // Real time, because scaled seconds stretch in slow motion: at half speed, 0.75 scaled
        // seconds would take 1.5 real ones and end after the death menu has opened.
        co_await WaitForSecondsRealtime(0.75f);
        Debug::Log(Format("[Demo] time runs at {0:F2} of its speed", Time::timeScale()));
    }

    SubscriptionList subscriptions_;
    ResetOnCopy<Runtime> runtime_;
};

Ref<SubtitleTrack> MakeTrack(std::vector<SubtitleCue> cues) {
    auto track = ScriptableObject::CreateInstance<SubtitleTrack>("Subtitles");
    track->Cues = std::move(cues);
    return track;
}

}  // namespace

void AddNarrationContent() {
    // Each length equals the end of the line's last cue below, so the captions cover the whole
    // line. The door hint, for example, lasts 2400 and has cues from 0 to 1200 and from 1200 to
    // 2400. A new length has to be entered in both places.
    SoundBank::RegisterEvent(kWelcomeLine, 2000);
    SoundBank::RegisterEvent(kExchangePromptLine, 1500);
    SoundBank::RegisterEvent(kDoorHintLine, 2400);
    SoundBank::RegisterEvent(kSentryWarningLine, 2000);
    SoundBank::RegisterEvent(kSensorDeathLine, 1600);
    auto tracks = ScriptableObject::CreateInstance<LocalizationRegistry::AssetTable<SubtitleTrack>>("Subtitles");
    tracks->Add(kWelcomeLine, MakeTrack({{0, 2000, {"Welcome. The light over there is the way out."}}}));
    tracks->Add(kExchangePromptLine, MakeTrack({{0, 1500, {"Aim at the pillar and fire. It will not mind."}}}));
    tracks->Add(kDoorHintLine, MakeTrack({{0, 1200, {"A button and a broken seal."}},
                                          {1200, 2400, {"Even you can manage two things at once."}}}));
    tracks->Add(kSentryWarningLine, MakeTrack({{0, 2000, {"Mind the sentry. Or don't; I'll watch."}}}));
    tracks->Add(kSensorDeathLine, MakeTrack({{0, 1600, {"It saw you. Try the wall side."}}}));
    LocalizationRegistry::LoadAssetTable(tracks);
}

void CreateNarrationServices() {
    GameObject::Create("Voice Line Player")->AddComponent<VoiceLinePlayer>();

    auto subtitles = GameObject::Create("Subtitles");
    // Inactive until everything is wired, so the view, the panel and the report do not wake with
    // their references unset.
    subtitles->SetActive(false);
    subtitles->AddComponent<RectTransform>();
    auto panelObject = GameObject::Create("Subtitle Panel");
    // Passing false keeps the child's local placement under the new parent instead of its world
    // placement.
    panelObject->transform()->SetParent(subtitles->transform(), false);
    auto captionObject = GameObject::Create("Caption");
    captionObject->transform()->SetParent(panelObject->transform(), false);
    auto view = subtitles->AddComponent<SubtitleView>();
    view->FadeGroup = subtitles->AddComponent<CanvasGroup>();
    view->PanelGroup = panelObject->AddComponent<CanvasGroup>();
    view->Background = panelObject->AddComponent<Image>();
    view->Text = captionObject->AddComponent<TextMeshProUGUI>();
    subtitles->AddComponent<SubtitlePanel>()->View = view;
    // Watches the same text component the view was given, so the log shows what the view displays.
    subtitles->AddComponent<StoryReport>()->caption = view->Text;
    subtitles->SetActive(true);

    auto narrator = GameObject::Create("Death Narrator")->AddComponent<DeathNarrator>();
    narrator->Mode = 1;
    // Only a sensor death has an entry in this table.
    narrator->FirstTable = DeathCauseVoiceTable({DeathCause::Sensor}, {SoundEvent(kSensorDeathLine)});
}

}  // namespace corvane::demo
