#pragma once
// A loopback HTTP server answering one path with a text the test sets (or an error status).
#include <httplib.h>

#include <csignal>
#include <mutex>
#include <string>
#include <thread>

namespace servicestest {

class TextServer {
public:
    explicit TextServer(std::string path) : path_(std::move(path)) {
        std::signal(SIGPIPE, SIG_IGN);
        // One request per connection, so the next request never waits on a kept-alive one.
        server_.set_keep_alive_max_count(1);
        server_.Get(path_, [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            ++requests_;
            response.status = status_;
            response.set_content(body_, "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~TextServer() {
        server_.stop();
        thread_.join();
    }
    void Answer(std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        body_ = std::move(body);
        status_ = status;
    }
    int Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + path_; }

private:
    std::string path_;
    httplib::Server server_;
    std::mutex mutex_;
    std::string body_;
    int status_ = 200;
    int requests_ = 0;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace servicestest
