/*
 * Collects the windows described during a frame in building_ and publishes them as shown_ when the
 * frame ends. Queries and Press look at shown_, while Button adds to building_ and consumes queued
 * presses. Frame numbers on the presses decide when each one may be reported and when it lapses.
 */
#include "engine/ui/ImmediateUi.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/PerEngine.h"

namespace engine {

ImmediateUi& ImmediateUi::Current() {
    return PerEngine<ImmediateUi>();
}

void ImmediateUi::Install(Engine& engine, const std::shared_ptr<ImmediateUi>& self) {
    // The hook's copy of `self` keeps the instance alive, since PerEngine holds only a weak
    // pointer.
    engine.AddHook(FramePhase::EndOfFrame, [self] { self->EndFrame(); });
}

bool ImmediateUi::Begin(std::string_view title) {
    if (openWindow_ >= 0) {
        Log::Warning("ImmediateUi: Begin(\"" + std::string(title) + "\") inside an open window; closing it");
        End();
    }
    // A repeated title gets a window of its own; FindWindow then returns the first one.
    building_.push_back({std::string(title), {}});
    openWindow_ = static_cast<int>(building_.size()) - 1;
    return true;
}

void ImmediateUi::End() {
    openWindow_ = -1;
}

ImmediateUi::Window& ImmediateUi::Open() {
    if (openWindow_ >= 0) return building_[static_cast<std::size_t>(openWindow_)];
    // Reuses the frame's existing "Debug" window, so stray items gather in one place, including in
    // a window that Begin opened under that title.
    for (Window& window : building_)
        if (window.title == "Debug") return window;
    building_.push_back({"Debug", {}});
    return building_.back();
}

void ImmediateUi::Label(std::string_view text) {
    Open().items.push_back({Item::Kind::Label, std::string(text)});
}

bool ImmediateUi::Button(std::string_view label) {
    Window& window = Open();
    window.items.push_back({Item::Kind::Button, std::string(label)});
    const std::uint64_t frame = Time::FrameCount();
    for (auto it = presses_.begin(); it != presses_.end(); ++it) {
        // Only presses from an earlier frame count, and an empty window name matches any window. A
        // press queued in frame 5 is reported in frame 6.
        if (it->frame < frame && it->label == label && (it->window.empty() || it->window == window.title)) {
            // Erased on its first match, so one press triggers one Button call even if the label
            // appears twice.
            presses_.erase(it);
            return true;
        }
    }
    return false;
}

const ImmediateUi::Window* ImmediateUi::FindWindow(std::string_view title) const {
    for (const Window& window : shown_)
        if (window.title == title) return &window;
    return nullptr;
}

bool ImmediateUi::HasButton(std::string_view label) const {
    for (const Window& window : shown_)
        for (const Item& item : window.items)
            if (item.kind == Item::Kind::Button && item.text == label) return true;
    return false;
}

bool ImmediateUi::HasLabel(std::string_view text) const {
    for (const Window& window : shown_)
        for (const Item& item : window.items)
            if (item.kind == Item::Kind::Label && item.text == text) return true;
    return false;
}

bool ImmediateUi::Press(std::string_view label) {
    if (!HasButton(label)) return false;
    // The empty window name lets the first matching button built in the next frame take the press,
    // whichever window it is in.
    presses_.push_back({{}, std::string(label), Time::FrameCount()});
    return true;
}

bool ImmediateUi::Press(std::string_view window, std::string_view label) {
    const Window* shown = FindWindow(window);
    if (!shown) return false;
    for (const Item& item : shown->items) {
        if (item.kind == Item::Kind::Button && item.text == label) {
            presses_.push_back({std::string(window), std::string(label), Time::FrameCount()});
            return true;
        }
    }
    return false;
}

void ImmediateUi::EndFrame() {
    if (openWindow_ >= 0) {
        Log::Warning("ImmediateUi: window \"" + building_[static_cast<std::size_t>(openWindow_)].title +
                     "\" was not ended");
        // The index refers to building_, which is emptied below, so it must not carry over into
        // the next frame.
        openWindow_ = -1;
    }
    shown_ = std::move(building_);
    // A moved-from vector has an unspecified state; clearing it guarantees that the next frame
    // starts empty.
    building_.clear();
    // A press counts in the first frame that builds its window after it; one made during this frame (after
    // the buttons were built) waits for the next frame, older ones lapse.
    const std::uint64_t frame = Time::FrameCount();
    std::erase_if(presses_, [frame](const PendingPress& p) { return p.frame < frame; });
}

}  // namespace engine
