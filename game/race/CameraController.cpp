/*
 * Start builds the running sums and schedules the first switch; SwitchCamera then hides one
 * camera, shows the next and schedules itself again.
 */
#include "game/race/CameraController.h"

#include "engine/core/Object.h"

const engine::MethodTable& CameraController::Methods() const {
    static const auto table =
        engine::MethodTable::Of<CameraController>({{"SwitchCamera", &CameraController::SwitchCamera}});
    return table;
}

void CameraController::Show(int cameraIndex, bool show) const {
    if (cameraIndex < 0 || cameraIndex >= static_cast<int>(Cameras.size())) return;
    if (engine::Camera* camera = Cameras[static_cast<std::size_t>(cameraIndex)].Get())
        camera->GetObject().SetActive(show);
}

void CameraController::Start() {
    // The check for an empty list also protects the read of RealTime[0] below.
    if (Cameras.empty() || Cameras.size() != Time.size()) return;
    RealTime.assign(Time.size(), 0.0f);
    float sum = 0.0f;
    for (std::size_t i = 0; i < Time.size(); ++i) {
        sum += Time[i];
        // Times 2, 3 and 4 give sums 2, 5 and 9. Each is a delay from the previous switch, so the
        // switches come at 2, 7 and 16 seconds.
        RealTime[i] = sum;
    }
    // Camera 0 is not touched, so the scene must have it active.
    for (int i = 1; i < static_cast<int>(Cameras.size()); ++i)
        Show(i, false);
    Invoke("SwitchCamera", RealTime[0]);
}

void CameraController::SwitchCamera() {
    Show(index, false);
    ++index;
    // Nothing is scheduled here, which ends the sequence.
    if (index >= static_cast<int>(Cameras.size())) {
        Show(0, true);
        return;
    }
    Show(index, true);
    // The running sum, counted from this switch: the lists are authored that way.
    Invoke("SwitchCamera", RealTime[static_cast<std::size_t>(index)]);
}
