/*
 * Runs all transfers on one thread through a libcurl multi handle. Submit queues a state and wakes
 * the thread; Run starts what arrived, drops what was abandoned, lets libcurl move data and
 * completes what ended. Each ending goes through Finish, so a waiting handle is released, and a
 * started transfer is then freed by Remove. mutex_ guards the queue and the stop flag, while the
 * transfers are touched by the worker thread alone and need no lock.
 */
#include "platform/http/Worker.h"

#include <algorithm>
#include <string>

#include "platform/http/Settings.h"

namespace platform::http {

namespace {

// Guards the pointer Wake reads; constant-initialised, so it outlives the worker at exit.
constinit std::mutex instanceMutex;
// Null before the worker is built and once its destruction begins; Wake then does nothing.
constinit Worker* instance = nullptr;

}  // namespace

// Held by unique_ptr because libcurl keeps raw pointers to it and to its error buffer; its address
// must not change when the vector grows.
struct Worker::Transfer {
    std::shared_ptr<RequestState> state;
    CURL* easy = nullptr;
    std::string body;
    // Taken when the transfer starts; libcurl hands the write callback decoded bytes, so a small compressed
    // answer that expands without end is stopped here too.
    std::size_t maxBody = 0;
    // Tells our own stop from other write errors, which libcurl reports with the same code.
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

size_t Worker::OnData(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    // Returning less than was given makes libcurl stop the transfer at once.
    if (transfer.state->abandoned.load(std::memory_order_relaxed)) return 0;
    const std::size_t bytes = size * count;
    // The body never exceeds the limit, so the subtraction cannot wrap, whereas adding the sizes
    // might. With a limit of 100 and 90 held, 10 more bytes fit and 11 stop the transfer.
    if (bytes > transfer.maxBody - transfer.body.size()) {
        transfer.tooLarge = true;
        return 0;
    }
    transfer.body.append(data, bytes);
    return bytes;
}

int Worker::OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto& transfer = *static_cast<Transfer*>(user);
    // A non-zero return aborts the transfer; libcurl also calls this while no data arrives, when
    // OnData cannot notice.
    if (transfer.state->abandoned.load(std::memory_order_relaxed)) return 1;
    if (total > 0) {
        const float part = static_cast<float>(static_cast<double>(now) / static_cast<double>(total));
        transfer.state->progress.store(std::clamp(part, 0.0f, 1.0f), std::memory_order_relaxed);
    }
    return 0;
}

Worker& Worker::Instance() {
    static Worker worker;
    return worker;
}

void Worker::Wake() {
    std::lock_guard lock(instanceMutex);
    // Called under the lock: the destructor must take it to clear the pointer before it frees
    // multi_.
    if (instance) curl_multi_wakeup(instance->multi_);
}

// The multi handle must exist before the thread that uses it starts, and before Wake can find this
// object.
Worker::Worker() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { Run(); });
    std::lock_guard lock(instanceMutex);
    instance = this;
}

// The order matters: first Wake is cut off, then the flag is set under the lock so the waiting
// thread cannot miss it. The thread may be asleep on the condition or inside curl_multi_poll, so
// both are woken. Cleanup waits for the join, as Run uses multi_ to its end.
Worker::~Worker() {
    {
        std::lock_guard lock(instanceMutex);
        instance = nullptr;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wanted_.notify_one();
    curl_multi_wakeup(multi_);
    thread_.join();
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
}

void Worker::Submit(std::shared_ptr<RequestState> state) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(state));
    }
    wanted_.notify_one();
    // If the thread is not polling yet, libcurl remembers the wake-up and the next poll returns at
    // once.
    curl_multi_wakeup(multi_);
}

void Worker::Run() {
    std::vector<std::shared_ptr<RequestState>> arrived;
    while (true) {
        {
            std::unique_lock lock(mutex_);
            // Sleeps here only when idle; with transfers running the thread goes on and waits in
            // the poll below.
            if (transfers_.empty()) wanted_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
            // Takes the whole queue in one step, so Start runs without the lock and Submit is not
            // held up.
            arrived.swap(queue_);
        }
        for (auto& state : arrived) {
            Start(std::move(state));
        }
        arrived.clear();

        for (std::size_t i = 0; i < transfers_.size();) {
            if (transfers_[i]->state->abandoned.load(std::memory_order_relaxed)) {
                // Drop erases this entry and the next one moves into its place, so the index
                // stays.
                Drop(*transfers_[i], "abandoned");
            } else {
                ++i;
            }
        }

        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // Removing the handle invalidates the message, so the result is passed by value and
            // the message is not used afterwards.
            Complete(*transfer, message->data.result);
        }
        if (!transfers_.empty()) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    // Running and queued requests alike are finished with an error, or their handles would never
    // read as done.
    while (!transfers_.empty())
        Drop(*transfers_.back(), "shut down");
    std::lock_guard lock(mutex_);
    for (auto& state : queue_)
        state->Finish({}, "shut down", 0);
    queue_.clear();
}

void Worker::Start(std::shared_ptr<RequestState> state) {
    // Given up while still queued, so no connection is opened.
    if (state->abandoned.load(std::memory_order_relaxed)) {
        state->Finish({}, "abandoned", 0);
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->state = std::move(state);
    transfer->maxBody = static_cast<std::size_t>(Settings::MaxBodyBytes());
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    const long timeoutMs = static_cast<long>(transfer->state->timeout.count());
    curl_easy_setopt(easy, CURLOPT_URL, transfer->state->url.c_str());
    // Only web addresses, also after redirects: a downloaded document must never make us read file:// or
    // talk to other services.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    // Covers the whole transfer, redirects included. Get never submits zero, which libcurl would
    // take as no limit.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Keeps libcurl from using signals for time-outs, which does not suit a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
    // The progress callback is off by default; without this OnProgress would never run.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_multi_add_handle(multi_, easy);
    transfers_.push_back(std::move(transfer));
}

// Our own reasons are tested first, because stopping from a callback also makes `result` an error
// and would hide them. A body over the limit is discarded, while one that came with an HTTP error
// status is kept.
void Worker::Complete(Transfer& transfer, CURLcode result) {
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    std::string error;
    if (transfer.state->abandoned.load(std::memory_order_relaxed)) {
        error = "abandoned";
    } else if (transfer.tooLarge) {
        error = "answer larger than " + std::to_string(transfer.maxBody) + " bytes";
        transfer.body.clear();
    } else if (result != CURLE_OK) {
        // libcurl may leave the buffer empty; the general text for the code then stands in.
        const std::string detail = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result);
        error = result == CURLE_OPERATION_TIMEDOUT ? "timed out: " + detail : detail;
    } else if (status >= 400) {
        error = "HTTP " + std::to_string(status);
    }
    transfer.state->Finish(std::move(transfer.body), std::move(error), status);
    Remove(transfer);
}

void Worker::Drop(Transfer& transfer, std::string error) {
    transfer.state->Finish({}, std::move(error), 0);
    Remove(transfer);
}

// The easy handle leaves the multi handle before it is cleaned up, and the Transfer goes last
// because libcurl still points into it. The reference is dead after the erase, so callers must
// finish the state first.
void Worker::Remove(Transfer& transfer) {
    curl_multi_remove_handle(multi_, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    const auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                 [&](const auto& owned) { return owned.get() == &transfer; });
    transfers_.erase(it);
}

}  // namespace platform::http
