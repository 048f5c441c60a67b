/*
 * Ties an object to its components, its parents and the engine. A change of its own flag or of its
 * parent leads to RefreshActive, which works out the effective state, tells the engine if it
 * changed and then does the same for the children.
 */
#include "engine/core/Object.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

Object::Object(std::string name) : name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

int Object::SceneId() const {
    const Transform* root = &transform_;
    while (root->Parent())
        root = root->Parent();
    return root->GetObject().sceneId_;
}

bool Object::IsDestroyingComponent(const Component& c) {
    return c.IsDestroying();
}

void Object::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    // Stored before the engine is told, so callbacks run from there can already find the component
    // on its object.
    components_.push_back(std::move(component));
    Engine::Current().OnComponentAttached(c);
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void Object::OnParentChanged() {
    RefreshActive();
}

void Object::RefreshActive() {
    const Transform* parent = transform_.Parent();
    const bool now = activeSelf_ && (!parent || parent->GetObject().activeInHierarchy_);
    // An unchanged state ends the descent here, since the children depend on this object only
    // through it.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now)
        Engine::Current().OnObjectActivated(*this);
    else
        Engine::Current().OnObjectDeactivated(*this);
    // The children vector may change under callbacks: walk a copy.
    const std::vector<Transform*> children = transform_.Children();
    for (Transform* child : children)
        child->GetObject().RefreshActive();
}

}  // namespace engine
