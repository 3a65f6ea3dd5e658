#include "audio/SeManager.hpp"

#include <nlohmann/json.hpp>

#include "platform/services/Trace.hpp"

#include <stdexcept>
#include <string>

#include "platform/audio/AudioSource.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "save/SoundConfigUtility.hpp"

namespace rr {

void SeManager::Awake() {
    SetEnableAudioSources(SoundConfigUtility::IsEnableSe());
}

void SeManager::SetEnableAudioSources(bool isEnable) {
    for (AudioSource* source : gameObject().GetComponentsInChildren<AudioSource>())
        source->SetEnabled(isEnable);
}

void SeManager::PlayAttack() {
    Play(attackAudio, "attackAudio");
}
void SeManager::PlayDefeat() {
    Play(defeatAudio, "defeatAudio");
}
void SeManager::PlayMove() {
    Play(moveAudio, "moveAudio");
}
void SeManager::PlayLevelUpCount() {
    Play(levelUpCountAudio, "levelUpCountAudio");
}
void SeManager::PlayDecision() {
    Play(decisionAudio, "decisionAudio");
}
void SeManager::PlayCancel() {
    Play(cancelAudio, "cancelAudio");
}

void SeManager::PlayEnemyStrike() {
    Play(enemyStrikeAudio, "enemyStrikeAudio");
}
void SeManager::PlayLevelUp() {
    Play(levelUpAudio, "levelUpAudio");
}
void SeManager::PlayMastery() {
    Play(masteryAudio, "masteryAudio");
}
void SeManager::PlayRevival() {
    Play(revivalAudio, "revivalAudio");
}
void SeManager::PlayAlarm() {
    Play(alarmAudio, "alarmAudio");
}

void SeManager::PlayAfter(float delay, void (SeManager::*effect)()) {
    StartRoutine(PlayAfterRoutine(delay, effect));
}

Routine SeManager::PlayAfterRoutine(float delay, void (SeManager::*effect)()) {
    co_await Wait(delay);
    (this->*effect)();
}

void SeManager::Play(AudioSource* source, const char* field) {
    if (source == nullptr) {
        throw std::logic_error("SeManager on \"" + gameObject().name() + "\": " + field +
                               " is not set");
    }
    TraceEvent("effect", Json{{"name", source->ClipName()}});
    source->Play();
}

void SeManager::Read(SceneFields& fields) {
    attackAudio = &fields.Ref<AudioSource>("attackAudio");
    defeatAudio = &fields.Ref<AudioSource>("defeatAudio");
    moveAudio = &fields.Ref<AudioSource>("moveAudio");
    levelUpCountAudio = &fields.Ref<AudioSource>("levelUpCountAudio");
    decisionAudio = &fields.Ref<AudioSource>("decisionAudio");
    cancelAudio = &fields.Ref<AudioSource>("cancelAudio");
    enemyStrikeAudio = fields.RefOr<AudioSource>("enemyStrikeAudio");
    levelUpAudio = fields.RefOr<AudioSource>("levelUpAudio");
    masteryAudio = fields.RefOr<AudioSource>("masteryAudio");
    revivalAudio = fields.RefOr<AudioSource>("revivalAudio");
    alarmAudio = fields.RefOr<AudioSource>("alarmAudio");
}

}  // namespace rr
