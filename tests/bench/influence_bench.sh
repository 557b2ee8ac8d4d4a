#!/bin/sh
# CPU time of korvel-batch with an influence line against the same run
# without it: a 2,000-node beam (gen_model.sh 2000 1), M at the middle, the
# unit load over all 1,999 elements, with --json; and with a train of 10
# loads. Prints the best user+system time of RUNS runs of each and the ratios.
# Usage: tests/bench/influence_bench.sh [RUNS] (from the build's source tree)
set -eu
runs=${1:-9}
here=$(cd "$(dirname "$0")/../.." && pwd)
batch=${KORVEL_BATCH:-$here/build/bin/korvel-batch}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sh "$here/tests/bench/gen_model.sh" 2000 1 >"$work/beam.dat"
path=$(seq -s, 1 1999)
train=100@0,100@1.2,100@2.4,100@3.6,100@4.8,100@6,100@7.2,100@8.4,100@9.6,100@10.8
best() {
    b=""
    i=0
    while [ "$i" -lt "$runs" ]; do
        t=$( { /usr/bin/time -f "%U %S" "$@" >/dev/null 2>/dev/null; } 2>&1 | awk '{print $1 + $2}')
        b=$(awk -v a="$b" -v t="$t" 'BEGIN { print (a == "" || t < a) ? t : a }')
        i=$((i + 1))
    done
    echo "$b"
}
plain=$(best "$batch" -o "$work/a.out" --json "$work/a.json" "$work/beam.dat")
line=$(best "$batch" -o "$work/b.out" --json "$work/b.json" --influence M:1000:0.75 --path "$path" "$work/beam.dat")
withTrain=$(best "$batch" -o "$work/c.out" --json "$work/c.json" --influence M:1000:0.75 --path "$path" --train "$train" "$work/beam.dat")
awk -v p="$plain" -v l="$line" -v t="$withTrain" 'BEGIN {
    printf "--json alone            %.3f s CPU\n", p
    printf "--influence --json      %.3f s CPU  (%.2fx)\n", l, (p > 0 ? l / p : 0)
    printf "  with a train of 10    %.3f s CPU  (%.2fx)\n", t, (p > 0 ? t / p : 0)
}'
