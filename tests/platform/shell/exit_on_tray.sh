#!/usr/bin/env bash
# Runs the exit probe on an X server of its own with a notification area, so that its icon is
# really embedded when the program ends; exits with the probe's status.
set -u
probe=$1
source "$(dirname "$0")/../../support/x_desktop.sh"

start_xvfb 800x600x24
export DISPLAY=$display QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
trayer --edge top --align right --widthtype pixel --width 64 --height 32 >/dev/null 2>&1 &
children+=($!)
# The probe waits for the notification area itself.
"$probe" --tray
