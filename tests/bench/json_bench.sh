#!/bin/sh
# korvel-batch --json on a 2,000-node model with 50 load cases: wall time of
# the report alone, of the report with --json, and of --json with the report
# going to a file. Run by hand from the project root after building:
# tests/bench/json_bench.sh
set -eu
bin=${KORVEL_BATCH:-build/bin/korvel-batch}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tests/bench/gen_model.sh 2000 50 >"$work/model.dat"
"$bin" --json "$work/r.json" "$work/model.dat" >"$work/report.txt"
echo "report: $(wc -c <"$work/report.txt") bytes; JSON: $(wc -c <"$work/r.json") bytes"
if command -v hyperfine >/dev/null; then
    hyperfine -N --warmup 2 --runs 10 \
        "sh -c '$bin $work/model.dat >$work/stdout.txt'" \
        "sh -c '$bin --json $work/r.json $work/model.dat >$work/stdout.txt'"
else
    t() {
        best=
        for _ in 1 2 3 4 5; do
            s=$(date +%s%N); "$@"; e=$(date +%s%N)
            ms=$(( (e - s) / 1000000 ))
            if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
        done
        echo "$best ms (best of 5)"
    }
    echo "report to stdout:        $(t sh -c "$bin $work/model.dat >$work/stdout.txt")"
    echo "report and --json:       $(t sh -c "$bin --json $work/r.json $work/model.dat >$work/stdout.txt")"
fi
/usr/bin/time -f "peak memory with --json: %M KiB" "$bin" --json "$work/r.json" "$work/model.dat" >/dev/null
