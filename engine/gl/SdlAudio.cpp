/*
 * Plays the mixer's output through SDL's default device as 48 kHz stereo floats. SDL calls
 * Callback from its own audio thread to pull samples, while Update publishes the engine's audio
 * state to the mixer. If opening fails, device_ stays 0, and Update, SetPaused and the destructor
 * do nothing.
 */
#include "engine/gl/SdlAudio.h"

#include <SDL.h>

namespace engine::gl {

namespace {

constexpr int kRate = 48000;
// About 10 ms a buffer: the engine sound answers the throttle without a lag one can hear.
constexpr Uint16 kBufferFrames = 512;

}  // namespace

SdlAudio::SdlAudio() : mixer_(kRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = std::string("SDL audio: ") + SDL_GetError();
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudio::Callback;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // The last argument allows no changes to the format, so SDL converts for the hardware itself
    // and Callback can count on stereo floats at kRate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device_ == 0) {
        error_ = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens a device paused; until this call no samples are pulled.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Update(const AudioDevice& device) {
    if (device_ != 0) mixer_.Publish(device);
}

void SdlAudio::SetPaused(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudio::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    // A frame is two floats, 8 bytes: a buffer of 4096 bytes asks the mixer for 512 frames.
    audio->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace engine::gl
