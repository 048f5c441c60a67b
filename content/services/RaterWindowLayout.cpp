#include "content/services/RaterWindowLayout.h"

#include "engine/core/Engine.h"
#include "game/services/rater/RaterWindowNew.h"

namespace content {

namespace {

engine::Object& Panel(engine::Object& parent, const char* name) {
    engine::Object& panel = engine::CreateObject(name);
    panel.GetTransform().SetParent(&parent.GetTransform(), false);
    return panel;
}

}  // namespace

engine::Object& BuildRaterWindow(engine::Object& parent) {
    engine::Object& window = Panel(parent, "RaterWindow");
    RaterWindowNew& script = window.AddComponent<RaterWindowNew>();
    script.main = &Panel(window, "Main");
    script.feedback = &Panel(window, "Feedback");
    script.thanks = &Panel(window, "Thanks");
    engine::Object& input = Panel(*script.feedback, "Message");
    script.message = &input.AddComponent<engine::InputField>();
    return window;
}

}  // namespace content
