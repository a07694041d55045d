# Sourced by the window tests: an Xvfb of its own, on a display it picks itself.
#
#   start_xvfb WORKDIR   sets DISPLAY and xvfb_pid, or returns 1

# Polls a condition (a command) every 0.1 s for at most $1 seconds.
wait_for() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

start_xvfb() {
    local work=$1
    # Xvfb writes its display number once it listens.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
    xvfb_pid=$!
    wait_for 10 test -s "$work/display" || return 1
    DISPLAY=:$(head -n 1 "$work/display")
    export DISPLAY
}
