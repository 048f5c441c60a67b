#pragma once
// The component a scene names as the target of a button: a component set directly, or the component of a
// type on an object given by reference or by name. Objects named by text are looked up at each use, so the
// target may be made after the button, and a window rebuilt under the same name is found again.
//     button.control = &menuController;                              // that component
//     button.control = NamedComponent::Of<PauseWindow>(pauseObject);  // the PauseWindow on that object
//     button.control = NamedComponent::Of<MenuController>("Menu");     // on the active object named "Menu"
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class NamedComponent {
public:
    NamedComponent() = default;
    NamedComponent(engine::Component* component) : component_(component) {}

    template <class T>
    static NamedComponent Of(engine::Object& object) {
        NamedComponent link;
        link.object_ = &object;
        link.find_ = &Find<T>;
        return link;
    }
    template <class T>
    static NamedComponent Of(std::string objectName) {
        NamedComponent link;
        link.objectName_ = std::move(objectName);
        link.find_ = &Find<T>;
        return link;
    }

    // Null when nothing is named, or the named object or component is gone.
    engine::Component* Get() const;
    explicit operator bool() const { return Get() != nullptr; }

    // A timed invocation by name with no delay: the method runs at the next frame, even at time scale 0.
    // Without a target nothing is called and an error names the method.
    void InvokeNextFrame(std::string_view methodName) const;

private:
    template <class T>
    static engine::Component* Find(const engine::Object& object) {
        return object.GetComponent<T>();
    }

    engine::Ref<engine::Component> component_;
    engine::Ref<engine::Object> object_;
    std::string objectName_;
    engine::Component* (*find_)(const engine::Object&) = nullptr;
};
