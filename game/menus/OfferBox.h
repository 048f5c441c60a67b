#pragma once
// The offer badge of the main menu: the countdown of the starter pack on offer, with a shake now and then to
// catch the eye; hidden while no pack is offered.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"

class OfferBox : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::TextMesh> _Timer;
    engine::Ref<engine::Object> _Container;
    glm::vec3 _StartPos{0.0f};

    void Shake();

    const engine::MethodTable& Methods() const override;

protected:
    void Start() override;
    void OnEnable() override;

private:
    engine::Routine Countdown();
    engine::Routine ShakeRoutine();
    bool started_ = false;
};
