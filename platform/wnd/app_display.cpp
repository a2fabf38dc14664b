#include "platform/wnd/app_display.h"

#include <cstdlib>
#include <xcb/xcb.h>

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool XServerAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool ok = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return ok;
}

} // namespace

bool DisplayAvailable(std::string* reason) {
    const std::string platform = Env("QT_QPA_PLATFORM");
    if (!platform.empty() && platform.rfind("xcb", 0) != 0)
        return true;
    const std::string display = Env("DISPLAY");
    if (display.empty()) {
        if (reason)
            *reason = "no display: DISPLAY is not set";
        return false;
    }
    if (XServerAnswers())
        return true;
    if (reason)
        *reason = "no display: cannot connect to the X server on DISPLAY=" + display;
    return false;
}
