// Mouse and keyboard for the Wayland end-to-end tests on KWin, through its fake input protocol;
// plays the steps it reads, one a line, each waited for; "ok" on standard output once the
// compositor has taken it:
//   at X Y      jump to the screen pixel (X, Y)
//   by DX DY    move by (DX, DY) pixels
//   click       press and let go of the left button
//   key CODE    press and let go of the key with that evdev code
// Usage: fake-input; status 1 when the compositor offers no fake input, 2 for a step it does not
// know.

#include "fake-input-client-protocol.h"

#include <linux/input-event-codes.h>
#include <stdbool.h>
#include <stdio.h>
#include <string.h>
#include <wayland-client.h>

static struct org_kde_kwin_fake_input* g_input;

static void OnGlobal(void* data, struct wl_registry* registry, uint32_t name,
                     const char* interface, uint32_t version) {
    (void)data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        g_input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4);
}

static void OnGlobalRemove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

// Sends one step; false for one it does not know.
static bool Step(const char* line) {
    char step[16] = "";
    int x = 0;
    int y = 0;
    const int read = sscanf(line, "%15s %d %d", step, &x, &y);
    if (strcmp(step, "at") == 0 && read == 3)
        org_kde_kwin_fake_input_pointer_motion_absolute(g_input, wl_fixed_from_int(x),
                                                        wl_fixed_from_int(y));
    else if (strcmp(step, "by") == 0 && read == 3)
        org_kde_kwin_fake_input_pointer_motion(g_input, wl_fixed_from_int(x), wl_fixed_from_int(y));
    else if (strcmp(step, "click") == 0) {
        org_kde_kwin_fake_input_button(g_input, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
        org_kde_kwin_fake_input_button(g_input, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
    } else if (strcmp(step, "key") == 0 && read >= 2 && x > 0) {
        org_kde_kwin_fake_input_keyboard_key(g_input, (uint32_t)x, WL_KEYBOARD_KEY_STATE_PRESSED);
        org_kde_kwin_fake_input_keyboard_key(g_input, (uint32_t)x, WL_KEYBOARD_KEY_STATE_RELEASED);
    } else
        return false;
    return true;
}

int main(int argc, char** argv) {
    (void)argc;
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "%s: no Wayland compositor\n", argv[0]);
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, NULL);
    wl_display_roundtrip(display);
    if (!g_input) {
        fprintf(stderr, "%s: the compositor offers no fake input\n", argv[0]);
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(g_input, "vellora-tests", "end-to-end tests");
    char line[64];
    while (fgets(line, sizeof line, stdin)) {
        if (!Step(line)) {
            fprintf(stderr, "%s: unknown step '%s'\n", argv[0], line);
            return 2;
        }
        if (wl_display_roundtrip(display) < 0)
            return 1;
        puts("ok");
        fflush(stdout);
    }
    wl_display_disconnect(display);
    return 0;
}
