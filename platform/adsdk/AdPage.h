#pragma once
// The full-screen page an ad SDK shows over the game while an ad plays. One page at a time, on the main
// thread. It plays for its length on the engine's unscaled clock; its close control appears after a short
// countdown. Headless (autoClose) a page closes itself when it has played its length; in the window the
// player closes it. A rewarded page counts as watched only when it was open for its whole length.
#include <functional>
#include <optional>
#include <string>

namespace platform::adsdk {

class AdPage {
public:
    enum class Format { Interstitial, Rewarded };
    struct Info {
        std::string network;
        Format format = Format::Interstitial;
        std::string adUnit;
        double lengthSeconds = 5.0;
        double closeAfterSeconds = 3.0;
        // Which of the game's own items the ad shows; the game's page picks by it.
        int creative = 0;
    };
    // Called once when the page goes away: whether it was open for its whole length.
    using Closed = std::function<void(bool watchedToEnd)>;

    // False (and nothing shown) while another page is up.
    static bool Present(Info info, Closed onClosed);
    static const Info* Current();
    static double Elapsed();
    static bool CanClose();
    // The player's press of the close control; ignored until it shows.
    static bool Close();
    static void Advance(double unscaledSeconds);

    static void SetAutoClose(bool autoClose);
    static bool AutoClose();
    // Pages shown in this process, by format.
    static int Shown(Format format);
    static void Reset();

private:
    static void Finish();
    static inline std::optional<Info> current_;
    static inline Closed onClosed_;
    static inline double elapsed_ = 0.0;
    static inline bool autoClose_ = true;
    static inline int shownInterstitials_ = 0;
    static inline int shownRewarded_ = 0;
};

}  // namespace platform::adsdk
