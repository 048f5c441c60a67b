/*
 * Runs a small HTTP server on its own thread and gives fixed paths the good, failing, held and
 * endless answers a client must cope with. The constructor registers the routes, binds a free port
 * and returns once the server is running. Held routes wait on a condition variable until Release
 * sets a flag that stays set, so later requests are not held. The destructor releases first, then
 * stops the server and joins the thread.
 */
#include "platform/http/LoopbackServer.h"

#include <zlib.h>

#include <chrono>
#include <csignal>

using namespace std::chrono_literals;

namespace {

// `size` zero bytes as one gzip member: a few kilobytes on the wire for megabytes once unpacked.
std::string GzipOfZeros(std::size_t size) {
    z_stream stream{};
    // 15 is the largest window, and the added 16 asks zlib for a gzip wrapper instead of its own.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    const std::string zeros(size, '\0');
    // deflateBound gives room for the worst case, so a single deflate call with Z_FINISH
    // completes; total_out then trims the unused rest.
    std::string packed(deflateBound(&stream, static_cast<uLong>(size)), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    stream.avail_in = static_cast<uInt>(zeros.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

}  // namespace

LoopbackServer::LoopbackServer() {
    // Writing to a client that hung up must fail the write, not kill the test program.
    std::signal(SIGPIPE, SIG_IGN);
    // One request per connection, so stopping never waits for an idle kept-alive connection.
    server_.set_keep_alive_max_count(1);
    server_.set_logger([this](const httplib::Request&, const httplib::Response&) { ++requests_; });
    server_.Get("/text", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("fuelAvailable=true", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not here", "text/plain");
    });
    server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("oops", "text/plain");
    });
    server_.Get("/empty",
                [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    server_.Get("/portal", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body>Sign in to the hotel network</body></html>", "text/html");
    });
    server_.Get("/kilobytes", [](const httplib::Request& req, httplib::Response& res) {
        const std::size_t count = req.has_param("n") ? std::stoul(req.get_param_value("n")) : 1;
        res.set_content(std::string(count * 1024, 'k'), "application/octet-stream");
    });
    server_.Get("/bomb", [](const httplib::Request&, httplib::Response& res) {
        // Packed on first use and kept, so repeated requests do not compress 64 MiB again.
        static const std::string packed = GzipOfZeros(64 * 1024 * 1024);
        res.set_header("Content-Encoding", "gzip");
        res.set_content(packed, "application/octet-stream");
    });
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/passwd");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
        WaitForRelease();
        res.set_content("late", "text/plain");
    });
    server_.Get("/half", [this](const httplib::Request&, httplib::Response& res) {
        // Declaring 10 bytes lets the client work out progress: 5 of 10 is 0.5. The provider is
        // called again at offset 5, and returning false there, when no release comes, breaks off
        // the answer.
        res.set_content_provider(10, "text/plain", [this](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset == 0) return sink.write("01234", 5);
            return WaitForRelease() && sink.write("56789", 5);
        });
    });
    server_.Get("/stream", [this](const httplib::Request&, httplib::Response& res) {
        // Not a text type, so the server sends every chunk as it comes instead of compressing it first.
        res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
            const std::string chunk(1024, 'x');
            if (!sink.write(chunk.data(), chunk.size())) {
                clientLeftStream_ = true;
                return false;
            }
            ++streamedChunks_;
            std::unique_lock lock(mutex_);
            // The 5 ms wait both paces the stream and ends it soon after Release; until then each
            // call adds 1024 bytes.
            if (releasedChanged_.wait_for(lock, 5ms, [this] { return released_; })) sink.done();
            return true;
        });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Return only when running, so that stop() in the destructor has a running server to stop.
    while (!server_.is_running())
        std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
    // Handlers held in WaitForRelease must return first, or stopping would wait for them. The join
    // then comes before the members they use are destroyed.
    Release();
    server_.stop();
    thread_.join();
}

std::string LoopbackServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackServer::Release() {
    {
        // Setting the flag under the mutex keeps a waiter from missing it between its check and
        // its sleep.
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    releasedChanged_.notify_all();
}

bool LoopbackServer::WaitForRelease() {
    std::unique_lock lock(mutex_);
    // The result is the flag itself: true when released, false when the 5 s ran out.
    return releasedChanged_.wait_for(lock, 5s, [this] { return released_; });
}
