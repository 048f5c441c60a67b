#pragma once
// The `state` line of a menu script: one JSON object whose fields say where the game is and what the player
// has. The hub's fields come first, in a fixed order; every other feature adds its own from its own file:
//     static const ScriptStateField stars("stars", [] { return ScriptState::Number(StarsTotal()); });
// A field's function returns a JSON value (use the helpers below), "null" where there is nothing to say.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class ScriptState {
public:
    using Value = std::function<std::string()>;

    // Adds a field after the hub's; fields added this way are written in the order of their names.
    static void Add(std::string name, Value value);
    // The whole line, without a newline.
    static std::string Line();

    static std::string Text(std::string_view text);
    static std::string Number(long long value);
    static std::string Bool(bool value);
    // "null" for an empty text.
    static std::string TextOrNull(std::string_view text);
    static std::string Numbers(const std::vector<int>& values);
};

// Registers a field when the program starts.
struct ScriptStateField {
    ScriptStateField(std::string name, ScriptState::Value value) {
        ScriptState::Add(std::move(name), std::move(value));
    }
};
