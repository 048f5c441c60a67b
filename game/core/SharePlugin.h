#pragma once
// Opens the device's share sheet, or with emailAppsOnly an e-mail composer, filled with the given texts. The
// texts travel percent-encoded in an address handed straight to the opener, never through a shell.
#include <string>

namespace Zarn {

class SharePlugin {
public:
    static void Share(const std::string& recipient, const std::string& subject, const std::string& message,
                      const std::string& filePath, bool emailAppsOnly);
};

}  // namespace Zarn
