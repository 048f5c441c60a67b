#pragma once
// The menu music, the race music and the short effect sounds of the whole game, at the two volumes the
// player sets (music and effects, stored as "musicValue" and "soundValue"). One component for the whole run:
// it sits in the start scene, is kept across scene changes and owns one source per sound, made when it
// starts. The player car's engine sound is not here. Every play restarts its sound on its own source.
// Empty clip lists play nothing.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SoundManager : public engine::Component {
public:
    // Set when the component is created (a later one takes over); empty once it is destroyed.
    static inline engine::Ref<SoundManager> instance;

    // Set in the scene: clips and their base volumes.
    engine::AudioClipRef menuMusic;
    float menuVolume = 1.0f;
    std::vector<engine::AudioClipRef> gamePlayMusicAudioClips;
    float gamePlayVolume = 1.0f;
    engine::AudioClipRef buttonSound;
    float buttonVolume = 1.0f;
    engine::AudioClipRef hornSound;
    engine::AudioClipRef policeSound;
    float hornVolume = 1.0f;
    engine::AudioClipRef collisionSound;
    float collisionVolume = 1.0f;
    engine::AudioClipRef crashSound;
    float crashVolume = 1.0f;
    engine::AudioClipRef doubleHornSound;
    float doubleHornVolume = 1.0f;
    std::vector<engine::AudioClipRef> overtakeSounds;
    float overtakeVolume = 1.0f;
    // Element 1 is the brake squeal.
    std::vector<engine::AudioClipRef> sharpTurnSounds;
    float sharpTurnVolume = 1.0f;
    engine::AudioClipRef coinSound;
    float coinVolume = 1.0f;
    engine::AudioClipRef coin2Sound;
    float coin2Volume = 1.0f;
    engine::AudioClipRef wheelSpinSound;
    float wheelSpinVolume = 1.0f;
    engine::AudioClipRef crashLandingSound;
    float crashLandingVolume = 1.0f;
    // Re-applies the volumes every frame.
    bool changeValues = false;

    // The sources, made when the component starts.
    engine::Ref<engine::AudioSource> menuMusicSource;
    engine::Ref<engine::AudioSource> gameMusicSource;
    engine::Ref<engine::AudioSource> buttonSoundSource;
    engine::Ref<engine::AudioSource> hornAudioSource;
    engine::Ref<engine::AudioSource> collisionAudioSource;
    engine::Ref<engine::AudioSource> crashAudioSource;
    engine::Ref<engine::AudioSource> doubleHornAudioSource;
    engine::Ref<engine::AudioSource> overtakeAudioSource;
    engine::Ref<engine::AudioSource> sharpTurnAudioSource;
    engine::Ref<engine::AudioSource> coinAudioSource;
    engine::Ref<engine::AudioSource> coin2AudioSource;
    engine::Ref<engine::AudioSource> wheelSpinSource;
    engine::Ref<engine::AudioSource> crashLandingSource;

    // The player's volumes, 0..1.
    float musicVolume = 0.0f;
    float soundVolume = 0.0f;
    int gamePlayMusicIndex = -1;
    int overtakeSoundIndex = -1;
    int sharpTurnSoundIndex = -1;

    SoundManager();

    void PlayMenuMusic();
    void StopMenuMusic();
    // The next race track: the first race of a run plays a random one, later races the following ones.
    void PlayGamePlayMusic();
    void StopGamePlayMusic();
    void PlayButtonSound();
    void PlayCollisionSound();
    void PlayDoubleHornSound();
    void PlayCrashSound();
    void PlayCrashLandingSound();
    // The police siren in the daily race; in every other mode it stops the horn source.
    void PlayHornSound();
    void StopHornSound();
    void PlayOvertakeSound();
    // Nothing while a sharp-turn sound plays.
    void PlaySharpTurnSound();
    void PlayBrakeSound();
    void PlayWheelSpinSound();
    void PlayCoinSound();
    void PlayCoin2Sound();
    float GetCoinSoundLength() const;
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);

    const engine::MethodTable& Methods() const override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::AudioSource> AddSource(const engine::AudioClipRef& clip, bool loop);
    static void Restart(const engine::Ref<engine::AudioSource>& source, const engine::AudioClipRef& clip);
};

// Asks the phone whether another app plays music. Nothing in the game calls it.
class PlayerMusic : public engine::Component {
public:
    static bool IsMusicActive();
};
