#pragma once
// A sound held in memory: float samples (-1..1) interleaved by channel at a sample rate. Clips are made
// from generated samples (the game's sounds are synthesised) or read from a WAV file (PCM 8, 16, 24 or
// 32 bit, or 32-bit float). Clips are shared and never change once made.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    // A sample rate below 1 is taken as 44100 and a channel count below 1 as 1, with an error in the log; a
    // trailing partial frame is dropped.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    static AudioClipRef FromSamples(std::string name, int sampleRate, int channels,
                                    std::vector<float> samples);
    // Null, with the reason in `error`, for anything that is not a WAV file this reader takes.
    static AudioClipRef ParseWav(std::string name, std::span<const std::uint8_t> bytes, std::string& error);
    // Null, with the file and the reason in the log, when it cannot be read.
    static AudioClipRef LoadWav(const std::filesystem::path& file, std::string name = {});

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    int Frames() const { return static_cast<int>(samples_.size() / static_cast<std::size_t>(channels_)); }
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate_); }
    const std::vector<float>& Samples() const { return samples_; }
    // 0 outside the clip.
    float Sample(int frame, int channel) const;

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace engine
