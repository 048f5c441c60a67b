/*
 * Turns a failed read into an error message. Mismatch words a type error and passes it to Fail,
 * which puts the path as rendered by Describe in front and returns false for the caller to hand
 * on.
 */
#include "platform/json/Reader.h"

#include <vector>

namespace platform::json::detail {

std::string Describe(const Path& path) {
    std::vector<const Path*> chain;
    // Paths link only from child to parent, so the steps are gathered innermost first and printed
    // in reverse. Member cars, index 2, member name comes out as member "cars[2].name".
    for (const Path* p = &path; p->kind != Path::Kind::Root; p = p->parent) {
        chain.push_back(p);
    }
    if (chain.empty()) return "document";
    std::string text = "member \"";
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Path& step = **it;
        switch (step.kind) {
            case Path::Kind::Member:
                if (it != chain.rbegin()) text += '.';
                text += step.name;
                break;
            case Path::Kind::Index:
                text += '[' + std::to_string(step.index) + ']';
                break;
            case Path::Kind::Key:
                text += "[\"";
                text += step.name;
                text += "\"]";
                break;
            case Path::Kind::Root:
                break;
        }
    }
    return text + '"';
}

bool Fail(const Path& path, std::string_view why, std::string& error) {
    error = Describe(path) + ": ";
    error += why;
    return false;
}

bool Mismatch(const Path& path, std::string_view expected, const nlohmann::json& value, std::string& error) {
    return Fail(path, "expected " + std::string(expected) + ", got " + value.type_name(), error);
}

}  // namespace platform::json::detail
