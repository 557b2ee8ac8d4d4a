#!/bin/bash
# Start-up of korvel to its first painted start window, against an empty Qt
# window (tests/bench/empty_window.cpp) started the same way, and against the
# same window showing one line of Chinese text (--label), which loads a CJK
# font as any window with Chinese text must.
#
#   tests/bench/startup_bench.sh [ROUNDS]          (default 9)
#
# How it measures: one Xvfb display (xvfb-run -a, 1280x1024x24) with openbox
# running on it as on a user's desktop, a private XDG_RUNTIME_DIR, the same
# environment for both programs. Each program is started as a child process
# and timed from just before its start to its first painted window: with
# KORVEL_EXIT_AFTER_FIRST_PAINT=1 korvel, once the start window's first paint
# event has been handled (queued behind it, so the whole window is painted and
# handed to the X server), prints the monotonic clock and its own CPU clock
# (user + sys of all its threads) and ends; the empty window program does the
# same after its first paint. The wall time is the printed monotonic clock less
# the one read before the start, the CPU time is the printed CPU clock; the
# ending of the programs is not counted. The programs run in turn, ROUNDS
# times each, so a slow spell of the machine hits both alike; the best of the
# rounds is reported, and the ratios korvel / empty window.
#
# KORVEL names the program (default build/bin/korvel), KORVEL_EMPTY the floor
# (default build/bin/korvel_empty_window); with KORVEL_BEFORE set to another
# build of korvel, its figures are given too. Run by hand from the project
# root after building korvel and korvel_empty_window.
set -euo pipefail
rounds=${1:-9}
korvel=${KORVEL:-build/bin/korvel}
empty=${KORVEL_EMPTY:-build/bin/korvel_empty_window}
before=${KORVEL_BEFORE:-}

if [ -z "${KORVEL_STARTUP_BENCH_INNER:-}" ]; then
    export KORVEL_STARTUP_BENCH_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

work=$(mktemp -d)
chmod 700 "$work"
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null; rm -rf "$work"' EXIT
# The window manager has started once it names its check window; a window
# mapped while it still takes over the screen may never be exposed, so it is
# given a second more.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
done
sleep 1
export XDG_RUNTIME_DIR=$work
unset QT_QPA_PLATFORM

# run LABEL PROGRAM [ARG]: one start; prints "LABEL WALL_MS CPU_MS", both to
# the moment the program printed at its first paint.
run() {
    python3 - "$@" <<'PY'
import os, subprocess, sys, time
label, command = sys.argv[1], sys.argv[2:]
env = dict(os.environ, KORVEL_EXIT_AFTER_FIRST_PAINT="1")
start = time.monotonic_ns()
done = subprocess.run(command, env=env, check=True, stdout=subprocess.PIPE,
                      stderr=subprocess.DEVNULL, timeout=60)
painted, cpu = (int(x) for x in done.stdout.split()[:2])
print(f"{label} {(painted - start) / 1e6:.1f} {cpu / 1e6:.1f}")
PY
}

programs=(empty label "$korvel")
[ -n "$before" ] && programs+=("$before")
# start P: one start of program P (the two floors by name).
start() {
    case $1 in
    empty) run empty "$empty" ;;
    label) run label "$empty" --label ;;
    *) run "$1" "$1" ;;
    esac
}
# One start of each first, not counted: the font and file caches are warm
# for every counted round, as on a desktop in use.
for p in "${programs[@]}"; do start "$p" >/dev/null; done
for _ in $(seq "$rounds"); do
    for p in "${programs[@]}"; do start "$p"; done
done >"$work/times"

# best LABEL COLUMN: the smallest figure of that program.
best() { awk -v l="$1" -v c="$2" '$1 == l {if (m == "" || $c < m) m = $c} END {print m}' "$work/times"; }
ew=$(best empty 2) ec=$(best empty 3)
lw=$(best label 2) lc=$(best label 3)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
echo "start-up to the first painted window, best of $rounds (wall ms / CPU ms):"
printf '  %-40s %7s / %7s\n' "empty Qt window ($empty)" "$ew" "$ec"
printf '  %-40s %7s / %7s   (%s x / %s x the empty window)\n' "the same with one Chinese label" \
    "$lw" "$lc" "$(ratio "$lw" "$ew")" "$(ratio "$lc" "$ec")"
for p in "${programs[@]}"; do
    [ "$p" = empty ] || [ "$p" = label ] && continue
    w=$(best "$p" 2) c=$(best "$p" 3)
    printf '  %-40s %7s / %7s   (%s x / %s x the empty window; %s x / %s x the labelled one)\n' \
        "$p" "$w" "$c" "$(ratio "$w" "$ew")" "$(ratio "$c" "$ec")" "$(ratio "$w" "$lw")" \
        "$(ratio "$c" "$lc")"
done
