#pragma once
// Base of everything the interface draws with a colour: 3D texts and sprites in the world, texts and images
// on a canvas. Fading a graphic is changing the alpha of its colour. Every graphic is listed in creation
// order so that a backend can find what to draw; world graphics draw by sorting order, canvas ones in
// hierarchy order.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class Graphic : public Component {
public:
    // Set in the scene.
    Color color{1.0f};
    // Order among world graphics; higher draws later (on top).
    int sortingOrder = 0;

    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
    // Texts and images lay out on a canvas; 3D texts and sprites stand in the world.
    virtual bool OnCanvas() const { return false; }

    // Active and enabled graphics, in creation order.
    static std::vector<Graphic*> Active();
    template <class T>
    static std::vector<T*> ActiveOf() {
        std::vector<T*> found;
        for (Graphic* g : Active())
            if (T* t = dynamic_cast<T*>(g)) found.push_back(t);
        return found;
    }
    // Active world graphics by sorting order, creation order among equals.
    static std::vector<Graphic*> WorldInDrawOrder();

protected:
    Graphic();
};

}  // namespace engine
