#!/bin/sh
# korvel-batch on a 2,000-node model with 50 load cases (about 200,000 report
# lines): wall time against `cat` of the same report bytes, and peak memory.
# Run by hand from the project root after building: tests/bench/batch_bench.sh
set -eu
bin=${KORVEL_BATCH:-build/bin/korvel-batch}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tests/bench/gen_model.sh 2000 50 >"$work/model.dat"
"$bin" "$work/model.dat" >"$work/report.txt"
echo "report: $(wc -l <"$work/report.txt") lines, $(wc -c <"$work/report.txt") bytes"
if command -v hyperfine >/dev/null; then
    hyperfine -N --warmup 2 --runs 10 \
        "$bin $work/model.dat -o $work/out.out" \
        "sh -c 'cat $work/report.txt >$work/copy.txt'" \
        "sh -c '$bin $work/model.dat >$work/stdout.txt'"
else
    t() { s=$(date +%s%N); "$@"; e=$(date +%s%N); echo "$(( (e - s) / 1000000 )) ms"; }
    echo "korvel-batch to stdout: $(t sh -c "$bin $work/model.dat >$work/stdout.txt")"
    echo "cat of the report:      $(t sh -c "cat $work/report.txt >$work/copy.txt")"
fi
/usr/bin/time -f "peak memory: %M KiB" "$bin" "$work/model.dat" >/dev/null
