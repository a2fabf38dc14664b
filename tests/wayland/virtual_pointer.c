// A mouse for the Wayland end-to-end tests on wlroots compositors: makes one virtual pointer for
// as long as it runs (a pointer that comes and goes would take the seat's pointer from the
// clients each time) and plays the steps it reads, one a line, as a player's hand would, each
// sent as one frame; "ok" on standard output once the compositor has taken it:
//   at X Y      jump to the screen pixel (X, Y) of a W x H screen, one absolute motion
//   by DX DY    move by (DX, DY) pixels, one relative motion
//   down | up   press or let go of the left button
//   click       down, then up
// Usage: virtual-pointer W H; status 1 when the compositor offers no virtual pointer, 2 for a
// step it does not know.

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <linux/input-event-codes.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

static struct zwlr_virtual_pointer_manager_v1* g_manager;

static void OnGlobal(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                     uint32_t version) {
    (void)data;
    (void)version;
    if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        g_manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
}

static void OnGlobalRemove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

static uint32_t NowMs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint32_t)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

static void Button(struct zwlr_virtual_pointer_v1* pointer, uint32_t state) {
    zwlr_virtual_pointer_v1_button(pointer, NowMs(), BTN_LEFT, state);
}

// Sends one step; false for one it does not know.
static bool Step(struct zwlr_virtual_pointer_v1* pointer, const char* line, uint32_t width,
                 uint32_t height) {
    char step[16] = "";
    int x = 0;
    int y = 0;
    const int read = sscanf(line, "%15s %d %d", step, &x, &y);
    if (strcmp(step, "at") == 0 && read == 3 && x >= 0 && y >= 0)
        zwlr_virtual_pointer_v1_motion_absolute(pointer, NowMs(), (uint32_t)x, (uint32_t)y, width,
                                                height);
    else if (strcmp(step, "by") == 0 && read == 3)
        zwlr_virtual_pointer_v1_motion(pointer, NowMs(), wl_fixed_from_int(x),
                                       wl_fixed_from_int(y));
    else if (strcmp(step, "down") == 0)
        Button(pointer, WL_POINTER_BUTTON_STATE_PRESSED);
    else if (strcmp(step, "up") == 0)
        Button(pointer, WL_POINTER_BUTTON_STATE_RELEASED);
    else if (strcmp(step, "click") == 0) {
        Button(pointer, WL_POINTER_BUTTON_STATE_PRESSED);
        zwlr_virtual_pointer_v1_frame(pointer);
        Button(pointer, WL_POINTER_BUTTON_STATE_RELEASED);
    } else
        return false;
    zwlr_virtual_pointer_v1_frame(pointer);
    return true;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const uint32_t width = (uint32_t)atoi(argv[1]);
    const uint32_t height = (uint32_t)atoi(argv[2]);
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "%s: no Wayland compositor\n", argv[0]);
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, NULL);
    wl_display_roundtrip(display);
    if (!g_manager) {
        fprintf(stderr, "%s: the compositor offers no virtual pointer\n", argv[0]);
        return 1;
    }
    struct zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(g_manager, NULL);
    char line[64];
    while (fgets(line, sizeof line, stdin)) {
        if (!Step(pointer, line, width, height)) {
            fprintf(stderr, "%s: unknown step '%s'\n", argv[0], line);
            return 2;
        }
        if (wl_display_roundtrip(display) < 0)
            return 1;
        puts("ok");
        fflush(stdout);
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwlr_virtual_pointer_manager_v1_destroy(g_manager);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
