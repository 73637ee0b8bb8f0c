#!/usr/bin/env bash
# What a game's sound costs: the program in GAME A, left alone (a beep each
# turn of the tentacles), with the sound on and then off, on a private sound
# server with a null sink. Prints how often the program wakes a second over
# all its threads (their voluntary context switches), the CPU seconds it uses
# a minute, the server's own CPU seconds a minute, and, from
# bench/sound_latency, how soon a beep asked for reaches the null sink's
# monitor. Prints figures; never fails on them.
#
#   bench/game.sh [--pipewire] [build-folder] [seconds]   (defaults: PulseAudio, build 30)
set -euo pipefail

kind=pulseaudio
if [[ ${1:-} == --pipewire ]]; then
    kind=pipewire
    shift
fi
build=${1:-build}
seconds=${2:-30}
settle=3  # the start and the game's first turns are left out
program=$build/bin/drellok
latency=$build/bench/sound_latency

for b in "$program" "$latency"; do
    [[ -x "$b" ]] || { echo "game.sh: $b is missing; build first (cmake --build $build)" >&2; exit 1; }
done
tools=(Xvfb setpriv xdotool pactl)
if [[ $kind == pipewire ]]; then tools+=(dbus-daemon pipewire wireplumber pipewire-pulse); else tools+=(pulseaudio); fi
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || { echo "game.sh: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
sound=$work/sound  # the server's own folder: runtime, configuration, socket
xvfb_pid=
child=
servers=()
cleanup() {
    [[ -n "$child" ]] && kill "$child" 2>/dev/null && wait "$child" 2>/dev/null
    local i
    for ((i = ${#servers[@]} - 1; i >= 0; i--)); do
        kill "${servers[i]}" 2>/dev/null && wait "${servers[i]}" 2>/dev/null
    done
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# until SECONDS COMMAND...: true once the command succeeds, tried every 0.1 s.
until_ok() {
    local tries=$(($1 * 10))
    shift
    for ((; tries > 0; tries--)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# The private sound server, as root and nothing system-wide: its own
# runtime folder and configuration, no session bus but its own, no devices.
mkdir -p "$sound/pulse"
chmod 700 "$sound"
sound_env=(env -u DISPLAY -u PULSE_RUNTIME_PATH -u PIPEWIRE_RUNTIME_DIR -u PIPEWIRE_REMOTE
    HOME="$sound" XDG_RUNTIME_DIR="$sound" XDG_CONFIG_HOME="$sound/config" XDG_STATE_HOME="$sound/state"
    DBUS_SESSION_BUS_ADDRESS="unix:path=$sound/bus" PULSE_SERVER="unix:$sound/pulse/native")
launch() {
    "${sound_env[@]}" "$@" >>"$work/server.log" 2>&1 &
    servers+=($!)
}
if [[ $kind == pulseaudio ]]; then
    launch pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes --use-pid-file=no --realtime=no \
        --high-priority=no -L "module-native-protocol-unix auth-anonymous=1 socket=$sound/pulse/native"
else
    # WirePlumber as root would take the machine's sound cards and Bluetooth.
    mkdir -p "$sound/config/wireplumber/main.lua.d" "$sound/config/wireplumber/bluetooth.lua.d"
    printf 'alsa_monitor.enabled = false\nv4l2_monitor.enabled = false\nlibcamera_monitor.enabled = false\n' \
        >"$sound/config/wireplumber/main.lua.d/80-no-devices.lua"
    echo 'bluez_monitor.enabled = false' >"$sound/config/wireplumber/bluetooth.lua.d/80-no-devices.lua"
    launch dbus-daemon --session --nofork --nopidfile --address="unix:path=$sound/bus"
    until_ok 5 test -S "$sound/bus"
    launch pipewire
    until_ok 5 test -S "$sound/pipewire-0"
    launch wireplumber
    launch pipewire-pulse
fi
pactl_() { "${sound_env[@]}" pactl "$@"; }
until_ok 10 pactl_ info || { echo "game.sh: the $kind server did not start:" >&2; cat "$work/server.log" >&2; exit 1; }
pactl_ load-module module-null-sink sink_name=rec >/dev/null
# On PipeWire the default sink is WirePlumber's to choose: ready once it took this one.
default_is_rec() { pactl_ set-default-sink rec && [[ $(pactl_ get-default-sink) == rec ]]; }
until_ok 10 default_is_rec || { echo "game.sh: no null sink" >&2; exit 1; }

source "$(dirname "$0")/measure.sh"
start_xvfb

# Voluntary context switches of every thread of a process: each is a sleep,
# so their count is the number of wake-ups.
wakeups() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches:/ {n += $2} END {print n}'
}

# The client library's thread (libpulse names it threaded-ml) alone, free of
# the noise of the game's drawing: "wake-ups CPU-nanoseconds", 0 0 where none runs.
sound_thread() {
    local task
    for task in /proc/"$1"/task/*; do
        [[ $(<"$task/comm") == threaded-ml ]] || continue
        echo "$(awk '/^voluntary_ctxt_switches:/ {print $2}' "$task/status") $(cut -d' ' -f1 "$task/schedstat")"
        return
    done
    echo "0 0"
}

# measure on|off: GAME A left alone with the sound on or off; sets
# wakeups_per_second, cpu_per_minute, server_cpu_per_minute and
# thread_wakeups_per_second, thread_cpu_per_minute.
measure() {
    local home="$work/home-$1" sound_setting
    [[ $1 == on ]] && sound_setting=True || sound_setting=False
    mkdir -p "$home/run"
    chmod 700 "$home/run"
    write_settings "$home" "$sound_setting"
    # A session bus that is not there: without one named, Qt would start one
    # that outlives the program.
    env -u XDG_CONFIG_HOME -u SESSION_MANAGER HOME="$home" XDG_RUNTIME_DIR="$home/run" DISPLAY=":$display" \
        QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-bus" PULSE_SERVER="unix:$sound/pulse/native" \
        setpriv --inh-caps=-sys_time --bounding-set=-sys_time "$program" >"$work/$1.log" 2>&1 </dev/null &
    child=$!
    local window=
    for _ in $(seq 100); do
        window=$(DISPLAY=":$display" xdotool search --onlyvisible --pid "$child" --name '^Drellok$' 2>/dev/null | head -1) || true
        [[ -n "$window" ]] && break
        sleep 0.1
    done
    [[ -n "$window" ]] || { echo "game.sh: no device window:" >&2; cat "$work/$1.log" >&2; exit 1; }
    DISPLAY=":$display" xdotool windowfocus --sync "$window" key 1
    sleep "$settle"
    kill -0 "$child" 2>/dev/null || { echo "game.sh: the program ended early:" >&2; cat "$work/$1.log" >&2; exit 1; }
    local t0 c0 w0 s0 tw0 tc0 t1 c1 w1 s1 tw1 tc1
    t0=$(date +%s.%N)
    c0=$(cpu_ns "$child")
    s0=$(cpu_ns "${servers[@]}")
    w0=$(wakeups "$child")
    read -r tw0 tc0 < <(sound_thread "$child")
    sleep "$seconds"
    read -r tw1 tc1 < <(sound_thread "$child")
    w1=$(wakeups "$child")
    s1=$(cpu_ns "${servers[@]}")
    c1=$(cpu_ns "$child")
    t1=$(date +%s.%N)
    kill "$child"
    wait "$child" 2>/dev/null || true
    child=
    cpu_per_minute=$(awk -v c="$((c1 - c0))" -v t0="$t0" -v t1="$t1" \
        'BEGIN { printf "%.3f", c / 1e9 * 60 / (t1 - t0) }')
    server_cpu_per_minute=$(awk -v c="$((s1 - s0))" -v t0="$t0" -v t1="$t1" \
        'BEGIN { printf "%.3f", c / 1e9 * 60 / (t1 - t0) }')
    wakeups_per_second=$(awk -v w="$((w1 - w0))" -v t0="$t0" -v t1="$t1" 'BEGIN { printf "%.1f", w / (t1 - t0) }')
    thread_cpu_per_minute=$(awk -v c="$((tc1 - tc0))" -v t0="$t0" -v t1="$t1" \
        'BEGIN { printf "%.3f", c / 1e9 * 60 / (t1 - t0) }')
    thread_wakeups_per_second=$(awk -v w="$((tw1 - tw0))" -v t0="$t0" -v t1="$t1" \
        'BEGIN { printf "%.1f", w / (t1 - t0) }')
}

echo "GAME A for ${seconds} s with the sound on, then off, under Xvfb :$display on a private $kind server..."
measure on
on_wake=$wakeups_per_second on_cpu=$cpu_per_minute on_server=$server_cpu_per_minute
thread_wake=$thread_wakeups_per_second thread_cpu=$thread_cpu_per_minute
measure off
off_wake=$wakeups_per_second off_cpu=$cpu_per_minute off_server=$server_cpu_per_minute
"${sound_env[@]}" "$latency" 50 220 >"$work/latency.txt" 2>&1 || true

row='%-16s %14s %16s %24s\n'
printf "\n$row" "" "wake-ups / s" "CPU s / minute" "server CPU s / minute"
printf "$row" "sound on" "$on_wake" "$on_cpu" "$on_server"
printf "$row" "sound off" "$off_wake" "$off_cpu" "$off_server"
awk -v row="$row" -v a="$on_wake" -v b="$off_wake" -v c="$on_cpu" -v d="$off_cpu" -v e="$on_server" -v f="$off_server" '
    BEGIN {
        printf row, "added by sound", sprintf("%+.1f", a - b), sprintf("%+.3f", c - d), sprintf("%+.3f", e - f)
        printf row, "goal", "at most +20", "at most +0.10", ""
    }'
printf "$row" "sound thread" "$thread_wake" "$thread_cpu" ""
echo
echo "From a beep asked for to its sound on the null sink (50 beeps 220 ms apart; goal: within 10 ms):"
cat "$work/latency.txt"
