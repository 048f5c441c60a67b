/*
 * Carries a request's two endings across threads: the worker publishes a result, or the game
 * withdraws and wakes the worker.
 */
#include "platform/http/RequestState.h"

#include "platform/http/Worker.h"

namespace platform::http {

void RequestState::Finish(std::string resultBody, std::string resultError, long resultStatus) {
    body = std::move(resultBody);
    error = std::move(resultError);
    statusCode = resultStatus;
    if (error.empty()) progress.store(1.0f, std::memory_order_relaxed);
    done.store(true, std::memory_order_release);
}

void RequestState::Abandon() {
    // The exchange lets just the first caller wake the worker.
    if (done.load(std::memory_order_acquire) || abandoned.exchange(true)) return;
    Worker::Wake();
}

}  // namespace platform::http
