#!/usr/bin/env bash
# Runs the secret-store test program in a throw-away session of the named kind:
#   keyring   a session bus with gnome-keyring's Secret Service, unlocked with a test password
#   bare-bus  a session bus on which no Secret Service is running or can be started
#   no-bus    no session bus at all
# Usage: run_secret_store_scenario.sh SCENARIO TEST_PROGRAM
set -euo pipefail
scenario=$1
program=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/data" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/runtime MIRELO_SECRET_STORE_SCENARIO=$scenario
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
# One place that decides which keychain backend QtKeychain reaches for.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID

case "$scenario" in
keyring) suite=KeyringScenario ;;
bare-bus) suite=BareBusScenario ;;
no-bus) suite=NoBusScenario ;;
*)
    echo "unknown scenario: $scenario" >&2
    exit 2
    ;;
esac
filter="--gtest_filter=$suite.*"

case "$scenario" in
keyring)
    dbus-run-session -- bash -c '
        printf %s "mirelo-test-keyring" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
        exec "$0" "$1"' "$program" "$filter"
    ;;
bare-bus)
    # A bus without service folders: nothing can be started on demand.
    cat >"$work/bare-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work/runtime</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    dbus-run-session --config-file="$work/bare-bus.conf" -- "$program" "$filter"
    ;;
no-bus)
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/runtime/no-bus-here" "$program" "$filter"
    ;;
esac
