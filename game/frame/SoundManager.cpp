/*
 * Creates one audio source per sound in Start and plays, stops and scales them on request. Until
 * Start has run the source references are empty, and the helpers skip empty references, so early
 * calls are silent instead of failing. Single-clip sounds simply play their source, while sounds
 * with a clip list first put the next clip on it. Each source's volume is its base volume times
 * the player's music or effects volume.
 */
#include "game/frame/SoundManager.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/frame/Global.h"
#include "platform/prefs/Prefs.h"

namespace {

// The list element for a running index; the index may start at -1, so the remainder is made non-negative.
const engine::AudioClipRef& Pick(const std::vector<engine::AudioClipRef>& clips, int index) {
    // The list must not be empty, or this divides by zero; callers check first. For index -1 and 3
    // clips: -1 % 3 is -1, plus 3 is 2, so the last clip is chosen.
    const int count = static_cast<int>(clips.size());
    return clips[static_cast<std::size_t>((index % count + count) % count)];
}

void SetVolume(const engine::Ref<engine::AudioSource>& source, float volume) {
    if (engine::AudioSource* s = source.Get()) s->volume = volume;
}

// A missing source counts as not playing.
bool IsPlaying(const engine::Ref<engine::AudioSource>& source) {
    const engine::AudioSource* s = source.Get();
    return s && s->IsPlaying();
}

void Play(const engine::Ref<engine::AudioSource>& source) {
    if (engine::AudioSource* s = source.Get()) s->Play();
}

void Stop(const engine::Ref<engine::AudioSource>& source) {
    if (engine::AudioSource* s = source.Get()) s->Stop();
}

}  // namespace

// The instance can be reached from here on, before Start has made the sources.
SoundManager::SoundManager() {
    instance = this;
}

const engine::MethodTable& SoundManager::Methods() const {
    static const auto table = engine::MethodTable::Of<SoundManager>({
        {"PlayMenuMusic", &SoundManager::PlayMenuMusic},
        {"StopMenuMusic", &SoundManager::StopMenuMusic},
        {"PlayGamePlayMusic", &SoundManager::PlayGamePlayMusic},
        {"StopGamePlayMusic", &SoundManager::StopGamePlayMusic},
        {"PlayButtonSound", &SoundManager::PlayButtonSound},
        {"PlayCollisionSound", &SoundManager::PlayCollisionSound},
        {"PlayDoubleHornSound", &SoundManager::PlayDoubleHornSound},
        {"PlayCrashSound", &SoundManager::PlayCrashSound},
        {"PlayCrashLandingSound", &SoundManager::PlayCrashLandingSound},
        {"PlayHornSound", &SoundManager::PlayHornSound},
        {"StopHornSound", &SoundManager::StopHornSound},
        {"PlayOvertakeSound", &SoundManager::PlayOvertakeSound},
        {"PlaySharpTurnSound", &SoundManager::PlaySharpTurnSound},
        {"PlayBrakeSound", &SoundManager::PlayBrakeSound},
        {"PlayWheelSpinSound", &SoundManager::PlayWheelSpinSound},
        {"PlayCoinSound", &SoundManager::PlayCoinSound},
        {"PlayCoin2Sound", &SoundManager::PlayCoin2Sound},
    });
    return table;
}

// The component belongs to this game object; callers get only a reference to it.
engine::Ref<engine::AudioSource> SoundManager::AddSource(const engine::AudioClipRef& clip, bool loop) {
    auto& source = GetObject().AddComponent<engine::AudioSource>();
    source.clip = clip;
    source.loop = loop;
    return &source;
}

void SoundManager::Start() {
    const platform::Prefs& prefs = platform::Prefs::Current();
    musicVolume = prefs.GetFloat("musicValue", 0.5f);
    soundVolume = prefs.GetFloat("soundValue", 0.5f);

    // An empty list gives an empty clip, so the source is still created and the later volume calls
    // treat it like the others.
    auto first = [](const std::vector<engine::AudioClipRef>& clips) {
        return clips.empty() ? engine::AudioClipRef() : clips.front();
    };
    menuMusicSource = AddSource(menuMusic, true);
    buttonSoundSource = AddSource(buttonSound, false);
    hornAudioSource = AddSource(hornSound, true);
    collisionAudioSource = AddSource(collisionSound, false);
    crashAudioSource = AddSource(crashSound, false);
    doubleHornAudioSource = AddSource(doubleHornSound, false);
    overtakeAudioSource = AddSource(first(overtakeSounds), false);
    sharpTurnAudioSource = AddSource(first(sharpTurnSounds), false);
    coinAudioSource = AddSource(coinSound, false);
    coin2AudioSource = AddSource(coin2Sound, false);
    // The value need not be a valid element, because Pick wraps it into the list.
    gamePlayMusicIndex = engine::Random::Range(0, static_cast<int>(gamePlayMusicAudioClips.size()));
    gameMusicSource = AddSource(first(gamePlayMusicAudioClips), true);
    wheelSpinSource = AddSource(wheelSpinSound, false);
    crashLandingSource = AddSource(crashLandingSound, false);

    // Has to follow the AddSource calls: volumes set earlier would find no sources and be lost.
    SetMusicVolume(prefs.GetFloat("musicValue", 0.5f));
    SetSoundVolume(prefs.GetFloat("soundValue", 0.5f));
}

void SoundManager::Update() {
    // With the flag on, values written straight into musicVolume and soundVolume take effect on
    // the next frame.
    if (!changeValues) return;
    SetMusicVolume(musicVolume);
    SetSoundVolume(soundVolume);
}

void SoundManager::Restart(const engine::Ref<engine::AudioSource>& source, const engine::AudioClipRef& clip) {
    engine::AudioSource* s = source.Get();
    if (!s) return;
    s->clip = clip;
    s->Play();
}

void SoundManager::PlayMenuMusic() {
    // Repeated calls let the running track continue instead of starting it over.
    if (!IsPlaying(menuMusicSource)) Play(menuMusicSource);
}

void SoundManager::StopMenuMusic() {
    Stop(menuMusicSource);
}

void SoundManager::PlayGamePlayMusic() {
    // Menu music has priority, so callers stop it first; otherwise nothing plays and the track
    // index stays where it is.
    if (IsPlaying(menuMusicSource) || gamePlayMusicAudioClips.empty()) return;
    const engine::AudioClipRef clip = Pick(gamePlayMusicAudioClips, gamePlayMusicIndex);
    // Advances after the pick, so the random start index is itself used. Starting at 2 with 4
    // tracks, the order is 2, 3, 0, 1.
    gamePlayMusicIndex += 1;
    Restart(gameMusicSource, clip);
}

void SoundManager::StopGamePlayMusic() {
    Stop(gameMusicSource);
}

void SoundManager::PlayButtonSound() {
    Play(buttonSoundSource);
}

void SoundManager::PlayCollisionSound() {
    Play(collisionAudioSource);
}

void SoundManager::PlayDoubleHornSound() {
    Play(doubleHornAudioSource);
}

void SoundManager::PlayCrashSound() {
    Play(crashAudioSource);
}

void SoundManager::PlayCrashLandingSound() {
    Play(crashLandingSource);
}

void SoundManager::PlayHornSound() {
    if (Global::playModeType != Global::daily_race) {
        Stop(hornAudioSource);
        return;
    }
    engine::AudioSource* horn = hornAudioSource.Get();
    if (!horn) return;
    // Replaces the clip given in Start. The siren loops, so it sounds until StopHornSound or a
    // call in another mode stops it.
    horn->clip = policeSound;
    horn->SetTime(0.0f);
    horn->loop = true;
    horn->Play();
}

void SoundManager::StopHornSound() {
    Stop(hornAudioSource);
}

void SoundManager::PlayOvertakeSound() {
    if (overtakeSounds.empty()) return;
    // Advances before the pick, so the initial -1 makes the first overtake use element 0; with 3
    // clips the order is 0, 1, 2, 0.
    overtakeSoundIndex += 1;
    Restart(overtakeAudioSource, Pick(overtakeSounds, overtakeSoundIndex));
}

void SoundManager::PlaySharpTurnSound() {
    // The brake sound shares this source, so a playing squeal also holds back a new sharp-turn
    // sound, and the index does not advance.
    if (IsPlaying(sharpTurnAudioSource) || sharpTurnSounds.empty()) return;
    sharpTurnSoundIndex += 1;
    Restart(sharpTurnAudioSource, Pick(sharpTurnSounds, sharpTurnSoundIndex));
}

void SoundManager::PlayBrakeSound() {
    // Element 1 exists only from two clips on. Unlike the sharp-turn sound, this one cuts off
    // whatever the shared source is playing.
    if (sharpTurnSounds.size() < 2) return;
    Restart(sharpTurnAudioSource, sharpTurnSounds[1]);
}

void SoundManager::PlayWheelSpinSound() {
    Play(wheelSpinSource);
}

void SoundManager::PlayCoinSound() {
    Play(coinAudioSource);
}

void SoundManager::PlayCoin2Sound() {
    Play(coin2AudioSource);
}

float SoundManager::GetCoinSoundLength() const {
    // Without a clip the length is 0, so a caller waiting for the sound does not wait at all.
    return coinSound ? coinSound->Length() : 0.0f;
}

void SoundManager::SetMusicVolume(float volume) {
    // Kept in the field so that Update can apply it again; nothing is written to the preferences
    // here. A base volume of 0.8 with a player volume of 0.5 plays at 0.4.
    musicVolume = volume;
    SetVolume(menuMusicSource, menuVolume * volume);
    SetVolume(gameMusicSource, gamePlayVolume * volume);
}

void SoundManager::SetSoundVolume(float volume) {
    // Covers every source except the two music ones. A newly added effect source needs its own
    // line below, or it ignores the player's setting.
    soundVolume = volume;
    SetVolume(buttonSoundSource, buttonVolume * volume);
    SetVolume(hornAudioSource, hornVolume * volume);
    SetVolume(collisionAudioSource, collisionVolume * volume);
    SetVolume(crashAudioSource, crashVolume * volume);
    SetVolume(doubleHornAudioSource, doubleHornVolume * volume);
    SetVolume(overtakeAudioSource, overtakeVolume * volume);
    SetVolume(sharpTurnAudioSource, sharpTurnVolume * volume);
    SetVolume(coinAudioSource, coinVolume * volume);
    SetVolume(coin2AudioSource, coin2Volume * volume);
    SetVolume(wheelSpinSource, wheelSpinVolume * volume);
    SetVolume(crashLandingSource, crashLandingVolume * volume);
}

bool PlayerMusic::IsMusicActive() {
    // A desktop has no other app's music player to ask.
    return false;
}
