#!/bin/bash
# The report writer of korvel-batch against the floor of copying its bytes:
# CPU time (user + sys, best of ROUNDS runs taken in turn, so a slow spell of
# the machine hits every command alike) and peak memory.
#
#   tests/bench/report_bench.sh [ROUNDS]          (default 7)
#
# KORVEL_BATCH names the program (default build/bin/korvel-batch); with
# KORVEL_BATCH_BEFORE set to another build, each figure is given for both.
# Run by hand from the project root after building.
set -euo pipefail
rounds=${1:-7}
bin=${KORVEL_BATCH:-build/bin/korvel-batch}
before=${KORVEL_BATCH_BEFORE:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tests/bench/gen_model.sh 2000 50 >"$work/m50.dat"
tests/bench/gen_model.sh 2000 200 >"$work/m200.dat"
"$bin" "$work/m50.dat" -o "$work/ref.out"
echo "model 2000 nodes x 50 cases: report $(wc -c <"$work/ref.out") bytes (GBK, CR LF)"

# The commands, by name; @BIN@ stands for the program measured.
names=(cat_sync o stdout json help)
declare -A cmds=(
    [cat_sync]="cat $work/ref.out >$work/copy.out && sync $work/copy.out"
    [o]="@BIN@ $work/m50.dat -o $work/o.out && sync $work/o.out"
    [stdout]="@BIN@ $work/m50.dat >$work/stdout.txt && sync $work/stdout.txt"
    [json]="@BIN@ --json $work/r.json $work/m50.dat >$work/stdout.txt && sync $work/stdout.txt $work/r.json"
    [help]="@BIN@ --help >/dev/null"
)
declare -A best
programs=("$bin")
[ -n "$before" ] && programs+=("$before")

# cpu BIN NAME: one run; keeps the smallest user + sys in best[BIN,NAME] (ms).
# The children's rusage, to the microsecond (/usr/bin/time counts in 10 ms).
cpu() {
    local cmd=${cmds[$2]//@BIN@/$1}
    local ms
    ms=$(python3 -c 'import resource, subprocess, sys
def cpu():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime
before = cpu()
subprocess.run(["sh", "-c", sys.argv[1]], check=True)
print(round((cpu() - before) * 1000, 1))' "$cmd")
    local key="$1,$2"
    if [ -z "${best[$key]:-}" ] || awk -v a="$ms" -v b="${best[$key]}" 'BEGIN {exit !(a < b)}'; then
        best[$key]=$ms
    fi
}

for _ in $(seq "$rounds"); do
    for name in "${names[@]}"; do
        if [ "$name" = cat_sync ]; then cpu - cat_sync; continue; fi
        for p in "${programs[@]}"; do cpu "$p" "$name"; done
    done
done

floor=${best[-,cat_sync]}
echo "CPU ms, best of $rounds (user + sys, the shell that runs each command included):"
printf '  %-42s %6s ms\n' "cat + sync of the same bytes" "$floor"
for p in "${programs[@]}"; do
    echo "$p:"
    o=${best[$p,o]} s=${best[$p,stdout]} j=${best[$p,json]} h=${best[$p,help]}
    printf '  %-42s %6s ms  (%s x cat + sync)\n' "-o REPORT.out + sync" "$o" \
        "$(awk -v a="$o" -v b="$floor" 'BEGIN {printf "%.1f", a / (b > 0 ? b : 1)}')"
    printf '  %-42s %6s ms  (%s x cat + sync)\n' "report to stdout (a file) + sync" "$s" \
        "$(awk -v a="$s" -v b="$floor" 'BEGIN {printf "%.1f", a / (b > 0 ? b : 1)}')"
    printf '  %-42s %6s ms  (%s x stdout)\n' "--json and stdout" "$j" \
        "$(awk -v a="$j" -v b="$s" 'BEGIN {printf "%.2f", a / (b > 0 ? b : 1)}')"
    printf '  %-42s %6s ms\n' "--help" "$h"
    for m in m50 m200; do
        /usr/bin/time -f "%M" -o "$work/rss" "$p" "$work/$m.dat" -o "$work/o.out"
        printf '  %-42s %6s KiB (report %s bytes)\n' "peak memory, -o, $m" "$(cat "$work/rss")" \
            "$(wc -c <"$work/o.out")"
        /usr/bin/time -f "%M" -o "$work/rss" "$p" "$work/$m.dat" >/dev/null
        printf '  %-42s %6s KiB\n' "peak memory, stdout, $m" "$(cat "$work/rss")"
    done
done
