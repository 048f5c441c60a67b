/*
 * Clicks on a press; an override has to call this version to keep the sound.
 */
#include "game/race/input/Touchable.h"

#include "game/frame/SoundManager.h"

void Touchable::OnTouchDown(glm::vec2 /*touchPosition*/) {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayButtonSound();
}
