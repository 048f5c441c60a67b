#pragma once

// The game's view of one HTTP GET, polled once per frame: done yet, error text, body, progress. Copies share
// the request; when the last copy goes away (or Abandon is called) the worker drops the transfer. A handle
// that holds no request reads as done with an error, so a routine waiting on it never hangs.

#include <memory>
#include <string>

#include "platform/http/RequestState.h"

namespace platform::http {

class Handle {
public:
    Handle() = default;
    explicit Handle(std::shared_ptr<RequestState> state);

    bool IsDone() const;
    // Empty on success; otherwise why it failed ("HTTP 404", "offline: ...", "timed out: ..."). Read once
    // done.
    const std::string& Error() const;
    // The text received, also for an error status; empty until done.
    const std::string& Body() const;
    // Download progress 0..1; 1 once done successfully; stays 0 while the size is unknown.
    float Progress() const;
    // The HTTP status of the answer; 0 until done and when no answer came.
    long StatusCode() const;
    const std::string& Url() const;
    // Gives up on the request for every copy of this handle; afterwards this handle reads as done,
    // "abandoned".
    void Abandon();

private:
    bool Finished() const;

    std::shared_ptr<RequestState> state_;
    bool abandoned_ = false;
};

}  // namespace platform::http
