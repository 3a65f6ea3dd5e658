/*
 * Plays a clip through a voice that is created on the audio device at the first Play that gets
 * through. Until then device_ is null and SetVolume only stores the value, which Device() hands to
 * the new voice. OnDestroy and the destructor can both give the voice back, and device_ tells them
 * whether there is still one.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>

#include "platform/engine/Backend.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/GameObject.hpp"

namespace rr {

AudioDevice* AudioSource::Device() {
    if (!device_) {
        device_ = &engine().backend().Audio();
        voice_ = device_->CreateVoice();
        device_->SetVolume(voice_, volume_);
    }
    return device_;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || clip.empty())
        return;
    AudioDevice* device = Device();
    device->Play(voice_, clip, loop);
    playing_ = true;
}

void AudioSource::Stop() {
    if (!playing_)
        return;
    playing_ = false;
    if (device_)
        device_->Stop(voice_);
}

bool AudioSource::isPlaying() const {
    // playing_ stays true when a clip ends by itself, so the device is asked as well.
    return playing_ && device_ && device_->IsPlaying(voice_);
}

void AudioSource::SetVolume(float volume) {
    volume = std::max(0.0f, std::min(volume, 1.0f));
    if (volume == volume_)
        return;
    volume_ = volume;
    if (device_)
        device_->SetVolume(voice_, volume_);
}

void AudioSource::OnDestroy() {
    Stop();
    if (device_)
        device_->DestroyVoice(voice_);
    // Keeps the destructor from destroying the same voice a second time.
    device_ = nullptr;
}

AudioSource::~AudioSource() {
    if (device_)
        device_->DestroyVoice(voice_);
}

}  // namespace rr
