// The environment the program gives Qt's X11 plugin before the Qt application is made.

#include "platform/wnd/app_display.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(PreferImagesThroughTheConnection, TurnsSharedMemoryOffUnlessTheEnvironmentDecides) {
    unsetenv("QT_XCB_NO_MITSHM");
    PreferImagesThroughTheConnection();
    ASSERT_NE(std::getenv("QT_XCB_NO_MITSHM"), nullptr);
    EXPECT_EQ(std::string(std::getenv("QT_XCB_NO_MITSHM")), "1");

    setenv("QT_XCB_NO_MITSHM", "", 1);
    PreferImagesThroughTheConnection();
    EXPECT_EQ(std::string(std::getenv("QT_XCB_NO_MITSHM")), "");
}

} // namespace
