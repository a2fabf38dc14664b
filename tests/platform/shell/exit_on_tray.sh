#!/usr/bin/env bash
# Runs the exit probe on an X server of its own with a notification area, so that its icon is
# really embedded when the program ends; exits with the probe's status.
set -u
probe=$1
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 800x600x24 -nolisten tcp 2>/dev/null &
server=$!
trap 'kill $tray $server 2>/dev/null; wait 2>/dev/null' EXIT
read -r -t 20 -u "$fd" display || { echo "exit_on_tray: Xvfb did not start"; exit 1; }
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
trayer --edge top --align right --widthtype pixel --width 64 --height 32 >/dev/null 2>&1 &
tray=$!
# The probe waits for the notification area itself.
"$probe" --tray
