/*
 * Builds sound clips from float samples or from the bytes of a WAV file. LoadWav reads the file
 * and hands its bytes to ParseWav, which walks the chunks, checks the format and decodes every
 * sample to float. Both routes end in the constructor, which makes sure that rate and channel
 * count are at least 1 and that only whole frames remain. ParseWav reports failure through
 * `error`, and LoadWav puts it in the log.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kDefaultRate = 44100;

// Puts the little-endian value together byte by byte, so neither the host's byte order nor the
// alignment of `p` matters: 44 AC 00 00 gives 44100. The casts come before the shifts to keep the
// top byte out of the sign bit of an int.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Reads bits / 8 bytes at `p`. Integers are divided by the size of their negative range, so 16-bit
// -32768 becomes -1 and 32767 just under 1. A width other than 8, 16 or 24 is read as 32 bits, so
// callers must reject odd widths first.
float Decode(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        const std::uint32_t raw = U32(p);
        float value;
        std::memcpy(&value, &raw, sizeof value);
        // A broken file's NaN or infinity would poison the whole mix.
        return std::isfinite(value) ? value : 0.0f;
    }
    switch (bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives about
            // 0.992.
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16:
            return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
        case 24: {
            std::int32_t v = static_cast<std::int32_t>(p[0] | p[1] << 8 | p[2] << 16);
            // Extends the sign by hand: 0x800000 is 8388608, less 16777216 is -8388608, which
            // gives -1.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.0f;
        }
        default:
            return static_cast<float>(static_cast<std::int32_t>(U32(p))) / 2147483648.0f;
    }
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
    if (sampleRate_ < 1) {
        Log::Error("AudioClip \"" + name_ + "\": sample rate " + std::to_string(sampleRate) +
                   " taken as 44100");
        sampleRate_ = kDefaultRate;
    }
    // Must come before the trimming below and any call of Frames, as both divide by the channel
    // count.
    if (channels_ < 1) {
        Log::Error("AudioClip \"" + name_ + "\": channel count " + std::to_string(channels) + " taken as 1");
        channels_ = 1;
    }
    // Seven samples in stereo become six, so each frame has a value for every channel.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

AudioClipRef AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                    std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

float AudioClip::Sample(int frame, int channel) const {
    if (frame < 0 || frame >= Frames() || channel < 0 || channel >= channels_) return 0.0f;
    return samples_[static_cast<std::size_t>(frame) * static_cast<std::size_t>(channels_) +
                    static_cast<std::size_t>(channel)];
}

// Chunks may come in any order, as decoding waits until all have been seen; unknown ones are
// skipped, and a repeated one replaces the earlier. The size in the RIFF header is not used: the
// real byte count sets the limit.
AudioClipRef AudioClip::ParseWav(std::string name, std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    bool haveFormat = false;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        // Held in 64 bits so that the end-of-chunk sum below cannot wrap, even for the largest
        // 32-bit size.
        const std::uint64_t size = U32(chunk + 4);
        if (at + 8 + size > bytes.size()) {
            error = "chunk \"" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                    "\" runs past the end of the file";
            return nullptr;
        }
        const std::uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) {
                error = "format chunk too short";
                return nullptr;
            }
            format = U16(body);
            channels = U16(body + 2);
            // A rate above the int range turns negative here and is refused by the layout check.
            rate = static_cast<int>(U32(body + 4));
            bits = U16(body + 14);
            // The extensible format names the real one in the first two bytes of its sub-format.
            if (format == 0xFFFE && size >= 26) format = U16(body + 24);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = bytes.subspan(at + 8, static_cast<std::size_t>(size));
            haveData = true;
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte: size 5 advances
        // by 8 + 5 + 1 = 14.
        at += 8 + static_cast<std::size_t>(size) + (size & 1);
    }
    if (!haveFormat || !haveData) {
        error = haveFormat ? "no data chunk" : "no format chunk";
        return nullptr;
    }
    const bool isFloat = format == 3;
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !(isFloat && bits == 32)) {
        error =
            "unsupported encoding (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits)";
        return nullptr;
    }
    if (channels < 1 || channels > 8 || rate < 1 || rate > 384000) {
        error = "unsupported layout (" + std::to_string(channels) + " channels at " + std::to_string(rate) +
                " Hz)";
        return nullptr;
    }
    const std::size_t width = static_cast<std::size_t>(bits / 8);
    const std::size_t frameBytes = width * static_cast<std::size_t>(channels);
    // Rounds down to whole frames: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2 frames
    // and 4 samples.
    const std::size_t frames = data.size() / frameBytes;
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = Decode(data.data() + i * width, bits, isFloat);
    error.clear();
    return FromSamples(std::move(name), rate, channels, std::move(samples));
}

AudioClipRef AudioClip::LoadWav(const std::filesystem::path& file, std::string name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("AudioClip: cannot open \"" + file.string() + "\"");
        return nullptr;
    }
    // The extra parentheses make this a variable; without them it would declare a function.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::string error;
    // An empty name falls back to the file name without its extension, so horn.wav becomes "horn".
    AudioClipRef clip = ParseWav(name.empty() ? file.stem().string() : std::move(name), bytes, error);
    if (!clip) Log::Error("AudioClip: \"" + file.string() + "\": " + error);
    return clip;
}

}  // namespace engine
