# What the benchmark scripts share (sourced, with $work set to their own
# folder): a private X server, a settled settings store, and /proc readings.

# Starts Xvfb; it writes its display number once it is ready. The file exists
# before the server starts, so that the first look never misses it. Sets
# xvfb_pid (for the caller to stop) and display.
start_xvfb() {
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    display=
    for _ in $(seq 100); do
        display=$(tr -dc 0-9 <"$work/display")
        [[ -n "$display" ]] && return 0
        kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
        sleep 0.1
    done
    echo "${0##*/}: Xvfb did not start" >&2
    exit 1
}

# write_settings HOME SOUND: a settled store, as after the first start: the
# program comes up as a clock with no Instructions window open, the sound
# True or False.
write_settings() {
    mkdir -p "$1/.config/Vistrel Simulator"
    cat >"$1/.config/Vistrel Simulator/Vistrel Simulator.conf" <<CONF
[Drellok]
Alarm%20On=False
Alarm%20Time=120000 PM
Always%20on%20Top=False
Auto%20Show=True
Diver%20Speed=300
Game%20A%20High%20Score=0
Game%20A%20Speed=220
Game%20B%20High%20Score=0
Game%20B%20Speed=170
Left=-45
Sound=$2
Top=-330
CONF
}

# CPU time of processes, all their threads, in nanoseconds: the scheduler's
# own count, where the clock ticks of /proc/PID/stat only sample it and may
# charge a short wake-up that meets a tick a whole tick.
cpu_ns() {
    local pid total=0 run rest
    for pid in "$@"; do
        for task in /proc/"$pid"/task/*/schedstat; do
            read -r run rest <"$task" 2>/dev/null || continue
            total=$((total + run))
        done
    done
    echo "$total"
}
