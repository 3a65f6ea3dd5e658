#pragma once

// A sound player on one voice of the backend's AudioDevice. A disabled source (SetEnabled(false),
// or its object hidden) makes no sound: Play does nothing and disabling stops it. Volume is
// 0..1; several sources play at once, each at its own volume.

#include <string>

#include "platform/scene/Component.hpp"

namespace rr {

class AudioDevice;

class AudioSource : public Component {
public:
    // A clip is named like a picture: a file under assets/ without extension ("Audio/Bgm/Main").
    std::string clip;
    // The clip's own name, the last part of its path ("Main" for "Audio/Bgm/Main").
    std::string ClipName() const { return clip.substr(clip.rfind('/') + 1); }
    bool loop = false;

    // Plays the clip from its start (restarting it if it was playing).
    void Play();
    void Stop();
    bool isPlaying() const;
    float volume() const { return volume_; }
    void SetVolume(float volume);

    ~AudioSource() override;

protected:
    void OnDisable() override { Stop(); }
    void OnDestroy() override;

private:
    AudioDevice* Device();
    AudioDevice* device_ = nullptr;
    int voice_ = -1;
    float volume_ = 1.0f;
    bool playing_ = false;
};

}  // namespace rr
