#pragma once
// Plays a scene's cameras in turn: each shows for its time, then the next; after the last the first shows
// again and the sequence ends. Lists of different lengths leave the cameras as they are.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class CameraController : public engine::Component {
public:
    // Set in the scene: the cameras and the seconds each shows.
    std::vector<engine::Ref<engine::Camera>> Cameras;
    std::vector<float> Time;
    // Running sums of `Time`.
    std::vector<float> RealTime;
    int index = 0;

    void SwitchCamera();

    const engine::MethodTable& Methods() const override;

protected:
    void Start() override;

private:
    void Show(int cameraIndex, bool show) const;
};
