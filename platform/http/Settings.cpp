/*
 * Holds the client's process-wide settings, written and read from different threads: the addresses
 * in a map behind a mutex, the two single values in atomics that need no lock.
 */
#include "platform/http/Settings.h"

#include <atomic>
#include <map>
#include <mutex>

namespace platform::http {

namespace {

struct Table {
    std::mutex mutex;
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> urls;
};

Table& Addresses() {
    static Table table;
    return table;
}

std::atomic<bool> offlineSwitch{false};
std::atomic<long long> maxBodyBytes{kDefaultMaxBodyBytes};

}  // namespace

void Settings::Set(std::string_view name, std::string_view url) {
    Table& table = Addresses();
    std::lock_guard lock(table.mutex);
    table.urls.insert_or_assign(std::string(name), std::string(url));
}

std::string Settings::Get(std::string_view name) {
    Table& table = Addresses();
    std::lock_guard lock(table.mutex);
    const auto it = table.urls.find(name);
    // Copied while the lock is held, so a later Set or Clear cannot touch the caller's text.
    return it == table.urls.end() ? std::string() : it->second;
}

void Settings::Clear() {
    Table& table = Addresses();
    std::lock_guard lock(table.mutex);
    table.urls.clear();
}

void Settings::SetOffline(bool offline) {
    offlineSwitch.store(offline);
}

bool Settings::IsOffline() {
    return offlineSwitch.load();
}

void Settings::SetMaxBodyBytes(long long bytes) {
    // Keeps the limit positive; the worker converts it to an unsigned size.
    maxBodyBytes.store(bytes > 0 ? bytes : kDefaultMaxBodyBytes);
}

long long Settings::MaxBodyBytes() {
    return maxBodyBytes.load();
}

}  // namespace platform::http
