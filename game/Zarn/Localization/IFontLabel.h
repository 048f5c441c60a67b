#pragma once
// A component that keeps a text widget in the current language's font; the localization framework refreshes
// every one of the active scene when the language changes.
namespace engine {
class Transform;
}

namespace Zarn::Localization {

class IFontLabel {
public:
    virtual ~IFontLabel() = default;
    virtual void Refresh() = 0;
    virtual engine::Transform& GetTransform() const = 0;
};

}  // namespace Zarn::Localization
