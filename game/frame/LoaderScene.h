#pragma once
// The intermediate "loader_scene": frees what nothing references, loads the scene stored in Global, and on
// the way back to the menu offers an in-game interstitial.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LoaderScene : public engine::Component {
public:
    engine::Ref<engine::Object> wheelObject;
    bool onlyOnce = false;

    const engine::MethodTable& Methods() const override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine RotateWheel();
};
