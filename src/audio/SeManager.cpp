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
    // Unlike the music manager, this asks no source to play when switched on; an effect waits for
    // its next request.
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
void SeManager::PlayClick() {
    Play(clickAudio, "clickAudio");
}

void SeManager::Play(AudioSource* source, const char* field) {
    if (source == nullptr) {
        throw std::logic_error("SeManager on \"" + gameObject().name() + "\": " + field +
                               " is not set");
    }
    // Traced without looking at the effects switch, so the trace shows the effects asked for, not
    // those heard.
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
    if (fields.Has("clickAudio"))
        clickAudio = &fields.Ref<AudioSource>("clickAudio");
}

}  // namespace rr
