#pragma once

// A cpp-httplib server on 127.0.0.1 (a free port) that serves the answers the HTTP client tests need: plain
// text, error statuses, an empty body, a page that is not the document asked for, answers held back until
// released, an endless stream that notices when the client hangs up, "/kilobytes?n=N" (N KiB) and "/bomb"
// (a few KiB of gzip that unpack to 64 MiB).

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();

    std::string Url(std::string_view path) const;
    // Lets every held answer ("/slow", "/half", "/stream") go on.
    void Release();
    int Requests() const { return requests_.load(); }
    int StreamedChunks() const { return streamedChunks_.load(); }
    bool ClientLeftStream() const { return clientLeftStream_.load(); }

private:
    // Waits until released, for at most a few seconds so a broken test cannot hang the server.
    bool WaitForRelease();

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable releasedChanged_;
    bool released_ = false;
    std::atomic<int> requests_{0};
    std::atomic<int> streamedChunks_{0};
    std::atomic<bool> clientLeftStream_{false};
};
