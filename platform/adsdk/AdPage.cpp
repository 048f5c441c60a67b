/*
 * Runs a single page from Present to Finish on static state. Advance adds up its open time, and
 * the page ends through Finish, called by Advance under auto-close or by Close. Present must have
 * succeeded before the other two have any effect.
 */
#include "platform/adsdk/AdPage.h"

namespace platform::adsdk {

bool AdPage::Present(Info info, Closed onClosed) {
    if (current_) return false;
    (info.format == Format::Rewarded ? shownRewarded_ : shownInterstitials_)++;
    current_ = std::move(info);
    onClosed_ = std::move(onClosed);
    elapsed_ = 0.0;
    return true;
}

const AdPage::Info* AdPage::Current() {
    return current_ ? &*current_ : nullptr;
}

double AdPage::Elapsed() {
    return elapsed_;
}

bool AdPage::CanClose() {
    return current_ && elapsed_ >= current_->closeAfterSeconds;
}

bool AdPage::Close() {
    if (!CanClose()) return false;
    Finish();
    return true;
}

void AdPage::Advance(double unscaledSeconds) {
    if (!current_) return;
    elapsed_ += unscaledSeconds;
    if (autoClose_ && elapsed_ >= current_->lengthSeconds) Finish();
}

void AdPage::Finish() {
    // A 5 s page closed at 4 s gives false, at 5 s true.
    const bool watched = elapsed_ >= current_->lengthSeconds;
    // The callback is moved out and the page cleared before the call, so the callback may itself
    // present the next page.
    Closed closed = std::move(onClosed_);
    current_.reset();
    onClosed_ = {};
    if (closed) closed(watched);
}

void AdPage::SetAutoClose(bool autoClose) {
    autoClose_ = autoClose;
}

bool AdPage::AutoClose() {
    return autoClose_;
}

int AdPage::Shown(Format format) {
    return format == Format::Rewarded ? shownRewarded_ : shownInterstitials_;
}

void AdPage::Reset() {
    current_.reset();
    onClosed_ = {};
    elapsed_ = 0.0;
    shownInterstitials_ = 0;
    shownRewarded_ = 0;
}

}  // namespace platform::adsdk
