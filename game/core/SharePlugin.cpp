#include "game/core/SharePlugin.h"

#include "platform/device/Sharing.h"

namespace Zarn {

void SharePlugin::Share(const std::string& recipient, const std::string& subject, const std::string& message,
                        const std::string& filePath, bool emailAppsOnly) {
    // A failure to open is reported by the platform; the caller carries on either way.
    platform::Sharing::Share(recipient, subject, message, filePath, emailAppsOnly);
}

}  // namespace Zarn
