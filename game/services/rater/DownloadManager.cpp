/*
 * Starts the transfer, then polls it from a routine on a scene object made for that one request,
 * ending with at most one callback and the object's destruction. The object is kept across scene
 * changes so that the answer isn't lost with the scene.
 */
#include "game/services/rater/DownloadManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "platform/device/Device.h"
#include "platform/http/Client.h"

namespace Zarn::Rater::Controller {

void DownloadManager::GetText(const std::string& url, Success onSuccess, Failure onFailure) {
    if (!platform::Device::IsConnected()) {
        if (onFailure) onFailure("No internet");
        return;
    }
    engine::Object& object = engine::CreateObject("DownloadManagerInstance");
    engine::DontDestroyOnLoad(object);
    DownloadManager& manager = object.AddComponent<DownloadManager>();
    // The client's own time-out sits just behind ours, so the transfer never outlives the object.
    platform::http::Handle request =
        platform::http::Get(url, std::chrono::milliseconds(static_cast<int>(kLimitSeconds * 1000) + 500));
    manager.StartRoutine(manager.GetTextFromUrl(request, std::move(onSuccess), std::move(onFailure)));
}

engine::Routine DownloadManager::GetTextFromUrl(platform::http::Handle request, Success onSuccess,
                                                Failure onFailure) {
    co_await engine::WaitFrame{};
    float waitTime = kLimitSeconds;
    double last = engine::Time::RealSinceStartup();
    // The limit is counted in real time, re-read about every 0.1 s, so it runs on while game time
    // is paused.
    while (waitTime >= 0.0f && !request.IsDone()) {
        const double now = engine::Time::RealSinceStartup();
        waitTime -= static_cast<float>(now - last);
        last = now;
        engine::WaitRealSeconds pause{0.1f};
        co_await pause;
    }
    // Tested before the request's state: an answer that arrives in the pause after the limit ran
    // out still counts as timed out.
    if (waitTime < 0.0f) {
        request.Abandon();
        if (onFailure) onFailure("Timed out");
    } else if (request.Error().empty()) {
        if (onSuccess) onSuccess(request.Body());
    } else if (onFailure) {
        onFailure(request.Error());
    }
    // Comes last because the routine runs on this object.
    engine::Destroy(&GetObject());
}

}  // namespace Zarn::Rater::Controller
