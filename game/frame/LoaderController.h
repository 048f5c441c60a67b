#pragma once
// A loading view: turns its spinner and cycles the label through "Updating leaderboard" with one, two,
// three and no dots, one step every half second.
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"

class LoaderController : public engine::Component {
public:
    static constexpr float DOT_DELAY = 0.5f;

    // Set in the scene.
    engine::Ref<engine::Object> loadingObject;
    engine::Ref<engine::TextMesh> loadingText;
    std::string LOADING = "Updating leaderboard";

    const engine::MethodTable& Methods() const override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine RotateWheel();

    float delay = DOT_DELAY;
    int counter = 0;
    std::string dots;
};
