#pragma once

// The sound effects of a scene. Callers find it in the scene at each use (FindObjectOfType).
// It obeys the effects switch when it is created; the sound settings change it through
// SetEnableAudioSources. Each effect restarts its own source, so a repeated effect does not
// layer, while different effects overlap freely.

#include "platform/scene/Component.hpp"

namespace rr {

class SceneFields;

class AudioSource;

class SeManager : public Component {
public:
    // The values and references its scene file entry gives.
    void Read(SceneFields& fields);
    // Wired by the scene; each must sit on this object or below it.
    AudioSource* attackAudio = nullptr;
    AudioSource* defeatAudio = nullptr;
    AudioSource* moveAudio = nullptr;
    AudioSource* levelUpCountAudio = nullptr;
    AudioSource* decisionAudio = nullptr;
    AudioSource* cancelAudio = nullptr;
    AudioSource* clickAudio = nullptr;  // a switch flipped; optional in a scene without switches

    // Sets the enabled flag of every audio source on this object and its active descendants.
    void SetEnableAudioSources(bool isEnable);

    // Each starts its source from the beginning. Throws std::logic_error naming the effect when
    // the scene did not wire it.
    void PlayAttack();
    void PlayDefeat();
    void PlayMove();
    void PlayLevelUpCount();
    void PlayDecision();
    void PlayCancel();
    void PlayClick();

protected:
    void Awake() override;

private:
    void Play(AudioSource* source, const char* field);
};

}  // namespace rr
