// Starts a program and reports how long it took until the screen showed its first painted
// frame: the moment a watched pixel of the root window turns to the expected colour.
// Usage: first_frame X Y [!]RRGGBB PROGRAM [ARG...]; with "!" the frame is there once the pixel
// is any other colour. Prints "<milliseconds> <pid>" and leaves the program running. Exit
// status 1 when nothing showed within 20 seconds.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <thread>
#include <xcb/xcb.h>

extern char** environ;

namespace {

// The root window's pixel at (x, y) as 0xRRGGBB, or -1 when it cannot be read.
long RootPixel(xcb_connection_t* connection, xcb_window_t root, int x, int y) {
    const auto cookie = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root,
                                      static_cast<int16_t>(x), static_cast<int16_t>(y), 1, 1, ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection, cookie, nullptr);
    if (!reply)
        return -1;
    const uint8_t* data = xcb_get_image_data(reply);
    const long pixel = data[0] | data[1] << 8 | data[2] << 16; // 32-bit BGRX on a 24-bit screen
    std::free(reply);
    return pixel;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: first_frame X Y [!]RRGGBB PROGRAM [ARG...]\n");
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const bool other = argv[3][0] == '!';
    const long colour = std::strtol(argv[3] + (other ? 1 : 0), nullptr, 16);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "first_frame: no X server\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[4], nullptr, nullptr, argv + 4, environ) != 0)
        return 2;
    while (Clock::now() - start < std::chrono::seconds(20)) {
        const long pixel = RootPixel(connection, root, x, y);
        if (pixel >= 0 && (pixel == colour) != other) {
            const std::chrono::duration<double, std::milli> took = Clock::now() - start;
            std::printf("%.1f %d\n", took.count(), static_cast<int>(pid));
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    std::printf("- %d\n", static_cast<int>(pid));
    return 1;
}
