/*
 * Builds the single configuration holder on the first call and returns that same object
 * afterwards.
 */
#include "game/data/ConfigurationManager.h"

ConfigurationManager& ConfigurationManager::Instancce() {
    static ConfigurationManager instance;
    return instance;
}
