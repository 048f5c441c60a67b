/*
 * Checks how text and addresses are encoded for sharing, and how the finished address reaches the
 * desktop's opener program. The plain tests compare string results. The fixture tests call Share
 * with a scratch folder on PATH, then compare LastAddress with the expected text or with what the
 * recording script wrote. Headless mode and PATH are process-wide, so the fixture sets them per
 * test and puts them back.
 */
#include "platform/device/Sharing.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using platform::Sharing;

namespace {

TEST(SharingTest, PercentEncodingKeepsOnlyUnreservedCharacters) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    // Encoding works on bytes, so the two-byte ü becomes %C3%BC. The last case passes an explicit
    // length of 4, because a plain literal would end before its NUL.
    const Case cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b+c", "a%20b%2Bc"},
        {"x&body=evil?y#z", "x%26body%3Devil%3Fy%23z"},
        {"line\r\nnext", "line%0D%0Anext"},
        {"$(rm -rf ~);`id`|'\"", "%24%28rm%20-rf%20~%29%3B%60id%60%7C%27%22"},
        {"100%/ü", "100%25%2F%C3%BC"},
        {std::string("nul\0", 4), "nul%00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sharing::PercentEncode(c.text), c.encoded) << c.text;
}

TEST(SharingTest, AddressesEncodeEveryPart) {
    // The last argument picks the form: true gives mailto: with the recipient in the path, false
    // gives share: with the recipient as the to parameter.
    EXPECT_EQ(Sharing::BuildAddress("help@zarn.example", "Feedback", "Fun game!\nBut & hard", "", true),
              "mailto:help%40zarn.example?subject=Feedback&body=Fun%20game%21%0ABut%20%26%20hard");
    EXPECT_EQ(Sharing::BuildAddress("a@b.c?cc=x", "S", "M", "/tmp/shot 1.png", true),
              "mailto:a%40b.c%3Fcc%3Dx?subject=S&body=M&attach=%2Ftmp%2Fshot%201.png");
    EXPECT_EQ(Sharing::BuildAddress("", "My score", "1 000 m", "/tmp/s.png", false),
              "share:?to=&subject=My%20score&text=1%20000%20m&file=%2Ftmp%2Fs.png");
    // Empty fields keep their keys, but an empty file path drops the file parameter altogether.
    EXPECT_EQ(Sharing::BuildAddress("", "", "", "", false), "share:?to=&subject=&text=");
}

// Puts a stand-in xdg-open first on PATH that records its arguments, one a line, after their count.
class SharingOpenerTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kd-share-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        if (const char* path = getenv("PATH")) oldPath_ = path;
        Sharing::SetHeadless(false);
    }
    void TearDown() override {
        Sharing::SetHeadless(true);
        setenv("PATH", oldPath_.c_str(), 1);
        fs::remove_all(root_);
    }

    void InstallOpener() {
        const fs::path opener = root_ / "xdg-open";
        // The script writes to args.part and renames it, so a reader waiting for args never sees
        // half a record. The temporary stream closes at the end of this statement, before the
        // script can be run.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '"
                              << (root_ / "args.part").string() << "' && mv '"
                              << (root_ / "args.part").string() << "' '" << (root_ / "args").string()
                              << "'\n";
        fs::permissions(opener, fs::perms::owner_all);
        setenv("PATH", (root_.string() + ":" + oldPath_).c_str(), 1);
    }

    // The opener runs on its own; wait (boundedly) for what it wrote.
    std::optional<std::string> RecordedArguments() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(root_ / "args")) {
            if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        std::ifstream in(root_ / "args");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path root_;
    std::string oldPath_;
};

TEST_F(SharingOpenerTest, OpenerGetsTheAddressAsItsOnlyArgument) {
    InstallOpener();
    ASSERT_TRUE(Sharing::Share("x@y.z", "Hi; $(touch pwned)", "a\nb", "", true));
    EXPECT_EQ(Sharing::LastAddress(), "mailto:x%40y.z?subject=Hi%3B%20%24%28touch%20pwned%29&body=a%0Ab");
    // A time-out yields nullopt, which compares unequal and fails the check. The newline in the
    // message is encoded as %0A, so the address stays on one line.
    EXPECT_EQ(RecordedArguments(), "1\n" + Sharing::LastAddress() + "\n");
}

TEST_F(SharingOpenerTest, MissingOpenerIsReportedNotFatal) {
    // PATH holds only the empty scratch folder, so not even an installed xdg-open can be found.
    setenv("PATH", root_.c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Sharing::Share("", "S", "M", "", false));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("xdg-open"), std::string::npos);
    EXPECT_EQ(Sharing::LastAddress(), "share:?to=&subject=S&text=M");
}

TEST_F(SharingOpenerTest, HeadlessOnlyRecords) {
    // With the opener in place, a launch would leave an args file to find.
    InstallOpener();
    Sharing::SetHeadless(true);
    EXPECT_TRUE(Sharing::Share("", "Score", "42", "", false));
    EXPECT_EQ(Sharing::LastAddress(), "share:?to=&subject=Score&text=42");
    EXPECT_FALSE(fs::exists(root_ / "args"));
}

}  // namespace
