/*
 * Gives each engine sound its own id and counts a start before marking the sound as playing.
 */
#include "engine/audio/EngineSound.h"

namespace engine {

namespace {

std::atomic<std::uint64_t> nextId{1};

}  // namespace

EngineSound::EngineSound(std::string eventName)
    : eventName_(std::move(eventName)), id_(nextId.fetch_add(1)) {}

void EngineSound::Start() {
    startCount_.fetch_add(1);
    playing_.store(true);
}

}  // namespace engine
