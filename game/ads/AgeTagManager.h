#pragma once
// The age gate's configuration and the stored age. The facade adds it to its own object; the loader waits for
// `isConfigSet` and, while no age is stored, shows the age window.
#include <functional>

#include "engine/core/Component.h"

namespace Zarn::Ads {

class AgeTagManager : public engine::Component {
public:
    static inline bool isConfigSet = false;

    // The facade's call once the ad configuration's download is over.
    void DownloadAndSetConfig(std::function<bool()> isConnected);
    void LoadLastOrDefault();

    // Stored "UserAge"; -1 while the player has not been asked.
    static int GetAge();
    static void SetAge(int age);

private:
    std::function<bool()> isConnected;
};

}  // namespace Zarn::Ads
