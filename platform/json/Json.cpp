#include "platform/json/Json.h"

namespace platform::json::detail {

bool Parse(std::string_view text, nlohmann::json& document, std::string& error) {
    try {
        document = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest says where and what.
        const std::string_view what = e.what();
        const auto tagEnd = what.find("] ");
        error = std::string(tagEnd == std::string_view::npos ? what : what.substr(tagEnd + 2));
        return false;
    }
}

}  // namespace platform::json::detail
