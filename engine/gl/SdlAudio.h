#pragma once
// The speaker: SDL's audio device playing what a RealtimeMixer makes of the engine's audio device. Opening
// can fail (no sound card, a container): the game then runs silent, as headless does.
#include <cstdint>
#include <string>

#include "engine/gl/RealtimeMixer.h"

namespace engine::gl {

class SdlAudio {
public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Ok() const { return device_ != 0; }
    const std::string& Error() const { return error_; }
    // Main thread, once a frame.
    void Update(const AudioDevice& device);
    // Stops or starts the speaker (an application pause silences the game).
    void SetPaused(bool paused);

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    RealtimeMixer mixer_;
    std::uint32_t device_ = 0;
    std::string error_;
};

}  // namespace engine::gl
