/*
 * Share builds an encoded address and OpenUrl checks a ready one; both then record it under the
 * lock and, unless headless, start xdg-open in a child process. The result tells only whether that
 * process could be started, not whether the address was opened in the end.
 */
#include "platform/device/Sharing.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

extern char** environ;

namespace platform {

namespace {

// Guards lastAddress, which LastAddress copies out under the same lock.
std::mutex lastMutex;
std::string lastAddress;
// Until the window backend says otherwise nothing is launched, so tests and headless runs only record.
std::atomic<bool> headlessMode{true};

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool Open(const std::string& address) {
    // argv takes non-const char pointers, so both strings are local copies. Both callers pass text
    // that begins with a scheme, so xdg-open cannot take it for an option.
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself, so the message is built from that and not from
    // errno.
    const int error = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
    if (error != 0) {
        std::fprintf(stderr, "share: cannot start xdg-open: %s\n", std::strerror(error));
        return false;
    }
    // The opener may live as long as the mail client it started; reap it without holding up the game.
    std::thread([child] {
        int status = 0;
        // A signal can interrupt the wait before the child has ended; only then is it repeated.
        // Without the wait an ended child would stay a zombie while the game runs.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

std::string Sharing::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        // Unsigned, so that the shift below gives an index from 0 to 15 for bytes above 0x7f too.
        // A space (0x20) becomes "%20", and the two UTF-8 bytes of "é" become "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0f];
        }
    }
    return encoded;
}

std::string Sharing::BuildAddress(const std::string& recipient, const std::string& subject,
                                  const std::string& message, const std::string& filePath,
                                  bool emailAppsOnly) {
    std::string address;
    if (emailAppsOnly) {
        // Encoding each part separately keeps an "&" or "=" in the subject or message from being
        // read as a separator between fields.
        address = "mailto:" + PercentEncode(recipient) + "?subject=" + PercentEncode(subject) +
                  "&body=" + PercentEncode(message);
        if (!filePath.empty()) address += "&attach=" + PercentEncode(filePath);
    } else {
        address = "share:?to=" + PercentEncode(recipient) + "&subject=" + PercentEncode(subject) +
                  "&text=" + PercentEncode(message);
        if (!filePath.empty()) address += "&file=" + PercentEncode(filePath);
    }
    return address;
}

bool Sharing::Share(const std::string& recipient, const std::string& subject, const std::string& message,
                    const std::string& filePath, bool emailAppsOnly) {
    const std::string address = BuildAddress(recipient, subject, message, filePath, emailAppsOnly);
    {
        std::lock_guard lock(lastMutex);
        lastAddress = address;
    }
    // Headless ends the expression with true, so Open starts no process.
    return headlessMode.load() || Open(address);
}

bool Sharing::OpenUrl(const std::string& url) {
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    if (!web) return false;
    // Refused before recording, so a bad address leaves LastAddress unchanged.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    {
        std::lock_guard lock(lastMutex);
        lastAddress = url;
    }
    return headlessMode.load() || Open(url);
}

std::string Sharing::LastAddress() {
    std::lock_guard lock(lastMutex);
    return lastAddress;
}

void Sharing::SetHeadless(bool headless) {
    headlessMode.store(headless);
}

}  // namespace platform
