/*
 * Checks the HTTP client against a real server on the loopback interface, from plain answers to
 * time-outs, redirects, dropped requests and size limits. A typical test starts a request, polls
 * its Handle as a frame loop would and then reads status, error and body. Requests that are
 * refused up front come back already finished, which is why some tests read the handle without
 * polling. Settings are shared by the whole process, so the fixture resets them after each test.
 */
#include "platform/http/Client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/http/LoopbackServer.h"
#include "platform/http/Settings.h"

namespace {

using namespace std::chrono_literals;
using platform::http::Get;
using platform::http::GetSetting;
using platform::http::Handle;
using platform::http::Settings;

// Stands in for the frame loop: look at the handle, let a little time pass, look again.
bool PollUntil(const auto& condition, std::chrono::milliseconds limit = 2s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so one that already holds succeeds without any
    // wait.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

bool PollDone(const Handle& handle) {
    return PollUntil([&] { return handle.IsDone(); });
}

// A port on 127.0.0.1 that nobody listens on: bound for a moment to get a free number, then closed.
int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The zeroed port asks the system to pick a free one, and getsockname reads back which. The
    // socket never listens, so connections to that number are refused.
    bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

class HttpClient : public testing::Test {
protected:
    void TearDown() override {
        Settings::Clear();
        Settings::SetOffline(false);
        // Later tests still expect bodies after this, so 0 does not stand for a limit of no bytes.
        Settings::SetMaxBodyBytes(0);
    }

    LoopbackServer server_;
};

TEST_F(HttpClient, AnswersDeliverStatusBodyAndError) {
    struct Case {
        const char* path;
        long status;
        const char* error;
        const char* body;
    };
    const Case cases[] = {
        {"/text", 200, "", "fuelAvailable=true"},
        {"/missing", 404, "HTTP 404", "not here"},
        {"/broken", 500, "HTTP 500", "oops"},
        {"/empty", 200, "", ""},
        // The client delivers whatever came; deciding that a login page is not a document is the caller's
        // job.
        {"/portal", 200, "", "<html><body>Sign in to the hotel network</body></html>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Handle handle = Get(server_.Url(c.path));
        ASSERT_TRUE(PollDone(handle));
        EXPECT_EQ(handle.StatusCode(), c.status);
        EXPECT_EQ(handle.Error(), c.error);
        EXPECT_EQ(handle.Body(), c.body);
        if (handle.Error().empty()) {
            EXPECT_EQ(handle.Progress(), 1.0f);
        }
    }
}

TEST_F(HttpClient, ProgressFollowsTheDownload) {
    const Handle handle = Get(server_.Url("/half"));
    // The server announces 10 bytes and sends 5, so progress stops at 0.5 until Release. It holds
    // the rest for up to 5 s, longer than the 2 s polled here.
    ASSERT_TRUE(PollUntil([&] { return handle.Progress() >= 0.5f; }));
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.Body(), "");
    server_.Release();
    ASSERT_TRUE(PollDone(handle));
    EXPECT_EQ(handle.Error(), "");
    EXPECT_EQ(handle.Body(), "0123456789");
    EXPECT_EQ(handle.Progress(), 1.0f);
}

TEST_F(HttpClient, SlowAnswerPastItsTimeOutFails) {
    // The server would hold this answer for up to 5 s, so being done within the 2 s of PollDone is
    // the client's own time-out at work.
    const Handle handle = Get(server_.Url("/slow"), 200ms);
    ASSERT_TRUE(PollDone(handle));
    EXPECT_NE(handle.Error().find("timed out"), std::string::npos) << handle.Error();
    EXPECT_EQ(handle.Body(), "");
}

TEST_F(HttpClient, NothingListeningFailsQuickly) {
    const Handle handle = Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/kill_switch.txt");
    ASSERT_TRUE(PollDone(handle));
    EXPECT_NE(handle.Error(), "");
    EXPECT_EQ(handle.StatusCode(), 0);
}

TEST_F(HttpClient, MissingAddressOrOfflineSwitchFailsAtOnceWithoutTheNetwork) {
    Handle unset = GetSetting("killSwitchUrl");
    EXPECT_TRUE(unset.IsDone());
    EXPECT_EQ(unset.Error(), "offline: no address set for killSwitchUrl");

    Settings::Set("killSwitchUrl", server_.Url("/text"));
    Settings::SetOffline(true);
    // Covers both ways in, by setting name and by direct address. The rfind at position 0 is a
    // starts-with test.
    for (const Handle& handle : {GetSetting("killSwitchUrl"), Get(server_.Url("/text"))}) {
        EXPECT_TRUE(handle.IsDone());
        EXPECT_EQ(handle.Error().rfind("offline", 0), 0u) << handle.Error();
    }
    EXPECT_EQ(server_.Requests(), 0);

    Settings::SetOffline(false);
    const Handle online = GetSetting("killSwitchUrl");
    ASSERT_TRUE(PollDone(online));
    EXPECT_EQ(online.Body(), "fuelAvailable=true");
}

TEST_F(HttpClient, OnlyWebAddressesAreFetched) {
    for (const std::string url :
         {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://a", "http://", "127.0.0.1"}) {
        SCOPED_TRACE(url);
        const Handle handle = Get(url);
        // Refused before any transfer, so the handle is done without polling.
        EXPECT_TRUE(handle.IsDone());
        EXPECT_NE(handle.Error().find("only http:// and https://"), std::string::npos) << handle.Error();
    }
    // Nor does a redirect lead anywhere else.
    const Handle redirected = Get(server_.Url("/to-file"));
    ASSERT_TRUE(PollDone(redirected));
    EXPECT_NE(redirected.Error(), "");
    EXPECT_EQ(redirected.Body().find("root:"), std::string::npos);
}

TEST_F(HttpClient, AbandonedOrDroppedRequestIsCutOffPromptly) {
    for (const bool abandon : {true, false}) {
        SCOPED_TRACE(abandon ? "abandoned" : "last handle destroyed");
        // Each round gets its own server, because the chunk count and the hang-up flag are never
        // reset.
        LoopbackServer server;
        std::optional<Handle> handle = Get(server.Url("/stream"));
        // Wait for the first chunk, so that the request is cut off in mid-transfer and not before
        // it starts.
        ASSERT_TRUE(PollUntil([&] { return server.StreamedChunks() > 0; }));
        if (abandon) {
            handle->Abandon();
            EXPECT_TRUE(handle->IsDone());
            EXPECT_EQ(handle->Error(), "abandoned");
        } else {
            handle.reset();
        }
        // The server notices the hang-up only when a later write fails, so this too has to be
        // polled.
        EXPECT_TRUE(PollUntil([&] { return server.ClientLeftStream(); }));
    }
    const Handle after = Get(server_.Url("/text"));
    ASSERT_TRUE(PollDone(after));
    EXPECT_EQ(after.Body(), "fuelAvailable=true");
}

TEST_F(HttpClient, AnswersPastTheBodyLimitFailAndKeepNoBody) {
    Settings::SetMaxBodyBytes(64 * 1024);
    struct Case {
        const char* path;
        bool fits;
    };
    // 64 KiB is exactly the limit of 65536 bytes and passes; one KiB more fails.
    const Case cases[] = {
        {"/kilobytes?n=64", true},
        {"/kilobytes?n=65", false},
        // Counted after unpacking: a few kilobytes on the wire, 64 MiB in memory.
        {"/bomb", false},
        // Endless: stopped at the limit, not at the time-out.
        {"/stream", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The time-out is 10 s but the poll gives up after 5 s, so an oversized answer that ends
        // in time was not ended by the time-out.
        const Handle handle = Get(server_.Url(c.path), 10s);
        ASSERT_TRUE(PollUntil([&] { return handle.IsDone(); }, 5s));
        if (c.fits) {
            EXPECT_EQ(handle.Error(), "");
            EXPECT_EQ(handle.Body().size(), 64u * 1024u);
        } else {
            EXPECT_EQ(handle.Error(), "answer larger than 65536 bytes");
            EXPECT_EQ(handle.Body(), "");
        }
    }
}

TEST(HttpHandle, WithoutRequestReadsAsFailed) {
    // A default handle counts as done, so a loop waiting on it ends and finds the error.
    const Handle none;
    EXPECT_TRUE(none.IsDone());
    EXPECT_EQ(none.Error(), "no request");
}

}  // namespace
