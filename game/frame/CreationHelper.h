/*
 * Makes scene objects and hands back either the object or the component type the caller names. The
 * overloads taking a path load the template and pass it to the overload taking a reference, so
 * placing is written once for world positions and once for local ones. Callers of the
 * template-based functions must expect null, whereas SpawnScriptInstance works on references and
 * returns the component it has just added.
 */
#pragma once
// Static helpers that create scene objects from an object template (given, or by built-in resource path) or
// as a new object carrying one component type.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/frame/TypeName.h"

class CreationHelper {
public:
    template <class M>
    static M* Spawn(std::string_view templatePath, const glm::vec3& position) {
        return Spawn<M>(LoadTemplate(templatePath), position);
    }

    template <class M>
    static M* Spawn(const engine::PrefabRef& prefab, const glm::vec3& position) {
        engine::Object* object = engine::Instantiate(prefab);
        if (!object) return nullptr;
        object->GetTransform().SetPosition(position);
        return object->GetComponent<M>();
    }

    static engine::Object* SpawnLocal(const engine::PrefabRef& prefab, engine::Transform* anchor,
                                      const glm::vec3& localPosition) {
        engine::Object* object = engine::Instantiate(prefab);
        if (!object) return nullptr;
        if (anchor) object->GetTransform().SetParent(anchor, true);
        // Comes after SetParent so that the position is measured from the anchor and the change of
        // parent cannot alter it.
        object->GetTransform().SetLocalPosition(localPosition);
        return object;
    }

    static engine::Object* SpawnLocal(std::string_view templatePath, engine::Transform* anchor,
                                      const glm::vec3& localPosition) {
        return SpawnLocal(LoadTemplate(templatePath), anchor, localPosition);
    }

    template <class M>
    static M* SpawnLocal(const engine::PrefabRef& prefab, engine::Transform* anchor,
                         const glm::vec3& localPosition) {
        // M cannot be deduced from the arguments, so this call without a type argument reaches the
        // plain overload and not this template again.
        engine::Object* object = SpawnLocal(prefab, anchor, localPosition);
        return object ? object->GetComponent<M>() : nullptr;
    }

    template <class M>
    static M* SpawnLocal(std::string_view templatePath, engine::Transform* anchor,
                         const glm::vec3& localPosition) {
        return SpawnLocal<M>(LoadTemplate(templatePath), anchor, localPosition);
    }

    // A new object named after M's full type name, under the anchor (a root object without one).
    template <class M>
    static M* SpawnScriptInstance(engine::Transform* anchor) {
        engine::Object& object = engine::CreateObject(std::string(FullTypeName<M>()));
        if (anchor) object.GetTransform().SetParent(anchor, false);
        return &object.AddComponent<M>();
    }

private:
    static engine::PrefabRef LoadTemplate(std::string_view path) {
        engine::PrefabRef prefab = engine::Resources::LoadTemplate(path);
        // Only logs: the empty reference still goes on to Instantiate, and the null checks after
        // it deal with an object that was not made.
        if (!prefab) engine::Log::Error("No object template at '" + std::string(path) + "'");
        return prefab;
    }
};
