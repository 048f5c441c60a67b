#include "platform/http/Handle.h"

namespace platform::http {

namespace {
const std::string kEmpty;
const std::string kNoRequest = "no request";
const std::string kAbandoned = "abandoned";
}  // namespace

// The handles share an alias of the state whose deleter abandons the request, so the worker learns when the
// last handle is gone while it keeps its own reference for as long as the transfer runs.
Handle::Handle(std::shared_ptr<RequestState> state)
    : state_(state.get(), [state](RequestState*) { state->Abandon(); }) {}

bool Handle::Finished() const {
    return state_ && state_->done.load(std::memory_order_acquire);
}

bool Handle::IsDone() const {
    return !state_ || Finished();
}

const std::string& Handle::Error() const {
    if (!state_) return abandoned_ ? kAbandoned : kNoRequest;
    return Finished() ? state_->error : kEmpty;
}

const std::string& Handle::Body() const {
    return Finished() ? state_->body : kEmpty;
}

float Handle::Progress() const {
    return state_ ? state_->progress.load(std::memory_order_relaxed) : 0.0f;
}

long Handle::StatusCode() const {
    return Finished() ? state_->statusCode : 0;
}

const std::string& Handle::Url() const {
    return state_ ? state_->url : kEmpty;
}

void Handle::Abandon() {
    if (!state_) return;
    state_->Abandon();
    state_.reset();
    abandoned_ = true;
}

}  // namespace platform::http
