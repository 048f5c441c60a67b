#include "content/templates/AgeTagCanvas.h"

#include "engine/core/Engine.h"
#include "game/ads/AgeTagWindow.h"

namespace content {

namespace {

engine::Object& Child(engine::Object& parent, const char* name) {
    engine::Object& child = engine::CreateObject(name);
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    return child;
}

}  // namespace

engine::PrefabRef AgeTagCanvas() {
    return engine::MakePrefab("AgeTagCanvas", [](engine::Object& canvas) {
        engine::Object& panel = Child(canvas, "Panel");
        engine::Object& prompt = Child(panel, "FirstText");
        engine::Object& errorLine = Child(panel, "ErrorText");
        errorLine.SetActive(false);
        panel.SetActive(false);
        auto& window = canvas.AddComponent<Zarn::Ads::AgeTagWindow>();
        window.parent = &panel;
        window.firstText = &prompt;
        window.errorText = &errorLine;
    });
}

}  // namespace content
