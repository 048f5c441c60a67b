#pragma once

// What one request's handles and the worker thread share. The worker writes the result and then publishes it
// by setting `done`; the game reads body, error and status only after it has seen `done`.

#include <atomic>
#include <chrono>
#include <string>
#include <utility>

namespace platform::http {

struct RequestState {
    RequestState(std::string address, std::chrono::milliseconds limit)
        : url(std::move(address)), timeout(limit) {}

    // Set by the worker once, before `done`; never touched again after that.
    void Finish(std::string resultBody, std::string resultError, long resultStatus);
    // The game no longer wants the answer; the worker drops the transfer as soon as it looks.
    void Abandon();

    const std::string url;
    const std::chrono::milliseconds timeout;
    std::atomic<bool> done{false};
    std::atomic<bool> abandoned{false};
    std::atomic<float> progress{0.0f};
    std::string body;
    std::string error;
    long statusCode = 0;
};

}  // namespace platform::http
