/*
 * Checks the computer name, screen metric and sleep calls. CopyComputerName takes the host name as
 * an argument, so its cutting and size rules are tested with fixed names, while the real machine's
 * name gets only checks that do not depend on what it is. The sleep test installs a handler and
 * puts the plain wait back before it ends.
 */
#include "platform/shell/system.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QScreen>

namespace {

struct NameCase {
    const char* host;
    DWORD bufferSize;
    BOOL result;
    const char* written; // the buffer afterwards
    // On entry the size counts the terminator; it comes back without it on success and with it on
    // failure. So "orbabox" fits in 8 and reports 7, while 7 is refused and reports 8.
    DWORD size;          // *nSize afterwards
};

TEST(ComputerName, CutsToFifteenBytesAndReportsTheSizeNeeded) {
    const NameCase cases[] = {
        {"orbabox", 16, TRUE, "orbabox", 7},
        {"orbabox", 8, TRUE, "orbabox", 7},
        {"orbabox", 7, FALSE, "untouched", 8},
        {"orbabox", 0, FALSE, "untouched", 8},
        {"a-rather-long-host-name", 16, TRUE, "a-rather-long-h", 15},
        {"exactly-15-char", 15, FALSE, "untouched", 16},
        {"", 1, TRUE, "", 0},
    };
    for (const NameCase& c : cases) {
        char buffer[32] = "untouched";
        DWORD size = c.bufferSize;
        EXPECT_EQ(CopyComputerName(c.host, buffer, &size), c.result) << c.host;
        EXPECT_STREQ(buffer, c.written) << c.host;
        EXPECT_EQ(size, c.size) << c.host;
    }
}

TEST(ComputerName, NullBufferAsksForTheSize) {
    // A large size does not make up for the null buffer: 100 is replaced by the 7 + 1 bytes
    // needed.
    DWORD size = 100;
    EXPECT_EQ(CopyComputerName("orbabox", nullptr, &size), FALSE);
    EXPECT_EQ(size, 8u);
    char buffer[16];
    EXPECT_EQ(CopyComputerName("orbabox", buffer, nullptr), FALSE);
}

TEST(ComputerName, OfThisMachineFitsTheGameBuffer) {
    char buffer[16] = {};
    DWORD size = sizeof buffer;
    ASSERT_EQ(GetComputerNameA(buffer, &size), TRUE);
    EXPECT_EQ(std::string(buffer).size(), size);
    EXPECT_LE(size, MAX_COMPUTERNAME_LENGTH);
}

TEST(SystemMetrics, ScreenFromThePrimaryScreenAndStandardEdges) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const struct {
        int index;
        int value;
    } cases[] = {{SM_CXSCREEN, screen.width()},
                 {SM_CYSCREEN, screen.height()},
                 {SM_CXEDGE, 2},
                 {SM_CYEDGE, 2},
                 {-1, 0},
                 {9999, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
}

TEST(Sleep, AHandlerTakesTheWaitAndAnEmptyOneRestoresThePlainWait) {
    std::vector<DWORD> waits;
    SetSleepHandler([&](DWORD ms) { waits.push_back(ms); });
    Sleep(200);
    Sleep(0);
    EXPECT_EQ(waits, (std::vector<DWORD>{200, 0}));

    // The handler refers to the local `waits`, so it has to be gone before the test returns.
    SetSleepHandler({});
    const auto start = std::chrono::steady_clock::now();
    Sleep(30);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    EXPECT_EQ(waits.size(), 2u);
}

} // namespace
