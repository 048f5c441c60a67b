/*
 * Collects label components from the active scene, maps the device's language code to a game id
 * and builds object paths. Both label getters share SceneComponents, which differs only in the
 * component type.
 */
#include "game/Zarn/Localization/LocalizationUtils.h"

#include <utility>

#include "engine/core/Engine.h"
#include "platform/device/Locale.h"

namespace Zarn::Localization::LocalizationUtils {

namespace {

template <class T>
std::vector<T*> SceneComponents() {
    std::vector<T*> found;
    if (!engine::Engine::HasCurrent()) return found;
    engine::Engine& engine = engine::Engine::Current();
    const int scene = engine.Scenes().ActiveScene().id;
    for (const auto& object : engine.Objects()) {
        // Only roots are taken here, since the search below covers their children; visiting
        // children as well would list their labels more than once. Objects being destroyed are
        // left out.
        if (object->GetTransform().Parent() || object->IsDestroying() || object->SceneId() != scene) continue;
        for (T* component : object->GetComponentsInChildren<T>(true))
            found.push_back(component);
    }
    return found;
}

}  // namespace

std::vector<IFontLabel*> GetAllSceneFontLabels() {
    return SceneComponents<IFontLabel>();
}

std::vector<ILocalizedLabel*> GetAllSceneLocalizedLabels() {
    return SceneComponents<ILocalizedLabel>();
}

std::string GetSystemLanguageId(std::string_view defaultLanguageId) {
    static const std::pair<const char*, const char*> kMap[] = {
        {"en", "en"}, {"pl", "pl"}, {"de", "de"}, {"da", "dk"}, {"es", "es"}, {"fr", "fr"},
        {"id", "id"}, {"it", "it"}, {"ja", "jp"}, {"ko", "ko"}, {"nl", "nl"}, {"pt", "pt"},
        {"ru", "ru"}, {"th", "th"}, {"tr", "tr"}, {"zh", "zh"}, {"ar", "ar"},
    };
    const std::string code = platform::Locale::LanguageCode();
    // A missing code gives "xx", not the caller's default; the default is for codes absent from
    // the table, while "da" finds "dk".
    if (code.empty()) return "xx";
    for (const auto& [language, id] : kMap)
        if (code == language) return id;
    return std::string(defaultLanguageId);
}

std::string GetPath(const engine::Transform* transform) {
    if (!transform) return "null";
    std::string path = transform->GetObject().Name();
    // Each parent is put in front: "Title", then "Panel/Title", then "Root/Panel/Title".
    for (const engine::Transform* t = transform->Parent(); t; t = t->Parent())
        path = t->GetObject().Name() + "/" + path;
    return path;
}

}  // namespace Zarn::Localization::LocalizationUtils
