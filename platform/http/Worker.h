#pragma once

// The one thread that runs every transfer, side by side on a libcurl multi handle. It starts with the first
// request that needs the network and stops at exit, failing whatever is still running with "shut down".
// Internal to the HTTP client: game code uses Client.h and Handle.h.

#include <curl/curl.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/http/RequestState.h"

namespace platform::http {

class Worker {
public:
    static Worker& Instance();
    // Nudges the running worker to look at its transfers now; does nothing when there is none.
    static void Wake();

    void Submit(std::shared_ptr<RequestState> state);

    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker();

private:
    struct Transfer;

    Worker();
    static size_t OnData(char* data, size_t size, size_t count, void* user);
    static int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t);

    void Run();
    void Start(std::shared_ptr<RequestState> state);
    void Complete(Transfer& transfer, CURLcode result);
    void Drop(Transfer& transfer, std::string error);
    void Remove(Transfer& transfer);

    std::mutex mutex_;
    std::condition_variable wanted_;
    std::vector<std::shared_ptr<RequestState>> queue_;
    bool stopping_ = false;
    // Owned by the worker thread alone once it runs.
    std::vector<std::unique_ptr<Transfer>> transfers_;
    CURLM* multi_ = nullptr;
    std::thread thread_;
};

}  // namespace platform::http
