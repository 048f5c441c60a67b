#include "game/ads/AgeTagManager.h"

#include "platform/prefs/Prefs.h"

namespace Zarn::Ads {

namespace {
const char* const kUserAge = "UserAge";
}

void AgeTagManager::DownloadAndSetConfig(std::function<bool()> connected) {
    isConnected = std::move(connected);
    LoadLastOrDefault();
}

void AgeTagManager::LoadLastOrDefault() {
    isConfigSet = true;
}

int AgeTagManager::GetAge() {
    return platform::Prefs::Current().GetInt(kUserAge, -1);
}

void AgeTagManager::SetAge(int age) {
    platform::Prefs::Current().SetInt(kUserAge, age);
    platform::Prefs::Current().Save();
}

}  // namespace Zarn::Ads
