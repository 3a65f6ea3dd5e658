/*
 * Keeps one track of a scene current and fades between tracks with routines. Play traces the clip,
 * sends the current track into its fade-out, makes the new one current and fades it in. Every fade
 * goes through StartFade, which keeps the last handle for each source so that a source has one
 * fade at a time.
 */
#include "audio/BgmManager.hpp"

#include "platform/scene/Scene.hpp"

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/audio/AudioSource.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/services/Trace.hpp"
#include "save/SoundConfigUtility.hpp"

namespace rr {

BgmManager* BgmManager::Of(const Component& c) {
    return c.scene().FindObjectOfType<BgmManager>();
}

namespace {

// Ten steps of 0.1 seconds make a fade of one second.
constexpr int kFadeSteps = 10;
constexpr float kFadeStepSeconds = 0.1f;

}  // namespace

void BgmManager::Awake() {
    SetEnableAudioSources(SoundConfigUtility::IsEnableBgm());
}

void BgmManager::SetEnableAudioSources(bool isEnable) {
    for (AudioSource* source : gameObject().GetComponentsInChildren<AudioSource>())
        source->SetEnabled(isEnable);
    if (isEnable && currentAudio != nullptr)
        StartFade(currentAudio, FadeInAudio(currentAudio));
}

void BgmManager::PlayMain() {
    Play(mainAudio, "mainAudio");
}
void BgmManager::PlayBattle() {
    Play(battleAudio, "battleAudio");
}
void BgmManager::PlayWin() {
    Play(winAudio, "winAudio");
}
void BgmManager::PlayBoss() {
    Play(bossAudio, "bossAudio");
}
void BgmManager::PlayGameOver() {
    Play(gameOverAudio, "gameOverAudio");
}

void BgmManager::FadeOutCurrent() {
    TraceEvent("music", Json{{"fade", "out"}});
    FadeOut();
}

void BgmManager::FadeOut() {
    if (currentAudio != nullptr)
        StartFade(currentAudio, FadeOutAudio(currentAudio));
}

void BgmManager::Play(AudioSource* track, const char* field) {
    if (track == nullptr) {
        throw std::logic_error("BgmManager on \"" + gameObject().name() + "\": " + field +
                               " is not set");
    }
    TraceEvent("music", Json{{"name", track->ClipName()}});
    // This comes before the assignment because FadeOut works on currentAudio. Asking for the track
    // that is already current restarts it, as the fade-in replaces the fade-out just begun.
    FadeOut();
    currentAudio = track;
    StartFade(track, FadeInAudio(track));
}

void BgmManager::StartFade(AudioSource* audio, Routine fade) {
    for (auto& [source, handle] : fades_) {
        if (source == audio) {
            handle.Stop();
            handle = StartRoutine(std::move(fade));
            return;
        }
    }
    // Entries stay and are reused, so the list holds one for each source faded so far.
    fades_.emplace_back(audio, StartRoutine(std::move(fade)));
}

Routine BgmManager::FadeInAudio(AudioSource* audio) {
    // The source can be destroyed while the routine waits, so its lifetime is checked before the
    // pointer is used again.
    const std::weak_ptr<const void> alive = audio->Lifetime();
    // Silent before it starts, so the first instant is not heard at full volume.
    audio->SetVolume(0.0f);
    audio->Play();
    // Gives 0.0, 0.1 and so on up to 0.9, with 1.0 set after the last wait.
    for (int s = 0; s < kFadeSteps; ++s) {
        audio->SetVolume(static_cast<float>(s) / kFadeSteps);
        co_await Wait(kFadeStepSeconds);
        if (alive.expired())
            co_return;
    }
    audio->SetVolume(1.0f);
}

Routine BgmManager::FadeOutAudio(AudioSource* audio) {
    const std::weak_ptr<const void> alive = audio->Lifetime();
    for (int s = 0; s < kFadeSteps; ++s) {
        // Begins at (10 - 1 - 0) / 10 = 0.9 and reaches 0.0 in the last step, so the source is
        // silent for 0.1 seconds before Stop.
        audio->SetVolume(static_cast<float>(kFadeSteps - 1 - s) / kFadeSteps);
        co_await Wait(kFadeStepSeconds);
        if (alive.expired())
            co_return;
    }
    audio->SetVolume(0.0f);
    audio->Stop();
}

void BgmManager::Read(SceneFields& fields) {
    // Ref gives references, so no track is null after this; the null check in Play is for a
    // manager on which Read has not run.
    mainAudio = &fields.Ref<AudioSource>("mainAudio");
    battleAudio = &fields.Ref<AudioSource>("battleAudio");
    winAudio = &fields.Ref<AudioSource>("winAudio");
    bossAudio = &fields.Ref<AudioSource>("bossAudio");
    gameOverAudio = &fields.Ref<AudioSource>("gameOverAudio");
}

}  // namespace rr
