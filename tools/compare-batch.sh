#!/bin/bash
# Runs two builds of korvel-batch over the same inputs and compares every
# output byte for byte: the report on stdout, -o (GBK, CR LF), --raw-out,
# --json, the exit status and stderr. For a change that must not alter the
# report (a faster writer, a new number formatter):
#
#   tools/compare-batch.sh OLD_KORVEL_BATCH NEW_KORVEL_BATCH
#
# Inputs: tests/data/*.dat, examples/*.dat, generated frames and beams, and
# texts that fail (format and computation errors).
set -euo pipefail
cd "$(dirname "$0")/.."
old=$1
new=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/in"
cp tests/data/*.dat examples/*.dat "$work/in/"
tests/bench/gen_model.sh 200 3 >"$work/in/beam_200x3.dat"
tests/bench/gen_model.sh 2000 2 >"$work/in/beam_2000x2.dat"
tools/gen_frame.sh 10 3 >"$work/in/frame_10x3.dat"
tools/gen_frame.sh 40 4 >"$work/in/frame_40x4.dat"
printf '"t","n",""\r\n2.1e8,1,2,3,1\r\n1,2,1,1\r\n0,0\r\n0,0\r\n11,0\r\n12,0\r\n13,0\r\n0\r\n0\r\n' \
    >"$work/in/zero_length.dat"
printf '"t","n",""\r\n2.1e8,1,2\r\n' >"$work/in/truncated.dat"
# Headings with characters outside GBK (GB18030 in the saved report).
printf '"平面刚结构😀","€-1","２０２６"\r\n2.1e8,1,2,3,1\r\n1,2,1,1\r\n0,0\r\n4,0\r\n11,0\r\n12,0\r\n13,0\r\n1\r\n2,0,-10,0\r\n0\r\n' \
    >"$work/in/headings_outside_gbk.dat"

# run BIN TAG INPUT: every output of one run into $work/TAG/
run() {
    local bin=$1 out=$work/$2/$(basename "$3" .dat)
    mkdir -p "$out"
    set +e
    "$bin" "$3" >"$out/stdout" 2>"$out/stderr"
    echo $? >"$out/status"
    "$bin" -o "$out/report.out" --raw-out "$out/raw.dat" --json "$out/results.json" "$3" \
        >"$out/stdout2" 2>"$out/stderr2"
    echo $? >"$out/status2"
    set -e
}

failed=0
for input in "$work"/in/*.dat; do
    run "$old" old "$input"
    run "$new" new "$input"
    name=$(basename "$input" .dat)
    if diff -r "$work/old/$name" "$work/new/$name" >"$work/diff" 2>&1; then
        echo "same: $name ($(wc -c <"$work/new/$name/stdout") bytes, status $(cat "$work/new/$name/status"))"
    else
        echo "DIFFERENT: $name"
        head -20 "$work/diff"
        failed=1
    fi
done
exit $failed
