#pragma once

// The music of a scene: five tracks and one-second cross-fades between them. Callers find it in
// the scene at each use (FindObjectOfType) and never keep it. It obeys the music switch when it
// is created; the sound settings change it through SetEnableAudioSources.

#include <utility>
#include <vector>

#include "platform/scene/Component.hpp"

namespace rr {

class SceneFields;

class AudioSource;

class BgmManager : public Component {
public:
    // The music manager of `c`'s scene, or null in a scene that plays no music.
    static BgmManager* Of(const Component& c);

    // The values and references its scene file entry gives.
    void Read(SceneFields& fields);
    // The tracks, wired by the scene; each must sit on this object or below it, so that the
    // music switch reaches it.
    AudioSource* mainAudio = nullptr;
    AudioSource* battleAudio = nullptr;
    AudioSource* winAudio = nullptr;
    AudioSource* bossAudio = nullptr;
    AudioSource* gameOverAudio = nullptr;

    // Sets the enabled flag of every audio source on this object and its active descendants.
    // Switching on fades the current track in again from its start; switching off silences at
    // once and keeps the current track.
    void SetEnableAudioSources(bool isEnable);

    // Each fades the current track out and the named one in, side by side. Throws
    // std::logic_error naming the track when the scene did not wire it.
    void PlayMain();
    void PlayBattle();
    void PlayWin();
    void PlayBoss();
    void PlayGameOver();
    // Fades the current track out over one second, if there is one. The track stays current.
    void FadeOutCurrent();

    // The track started last, or null before the first play.
    AudioSource* CurrentAudio() const { return currentAudio; }

protected:
    void Awake() override;

private:
    // Fades the current track out without asking for it (a track change does that itself).
    void FadeOut();
    void Play(AudioSource* track, const char* field);
    // Runs `fade` on the manager. A fade still running on the same source is stopped first: two
    // fades of one source would end with the fade-out stopping it, silencing a track that was
    // asked for again.
    void StartFade(AudioSource* audio, Routine fade);
    Routine FadeInAudio(AudioSource* audio);
    Routine FadeOutAudio(AudioSource* audio);

    AudioSource* currentAudio = nullptr;
    std::vector<std::pair<AudioSource*, RoutineHandle>> fades_;
};

}  // namespace rr
