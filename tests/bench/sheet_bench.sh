#!/bin/sh
# korvel-batch --sheet on a 2,000-node model with 50 load cases (about
# 200,000 report lines, some 4,000 pages): wall and CPU time of the report
# alone (-o) and of the report with the calculation sheet, and the sheet's
# size and pages. Run by hand from the project root after building:
# tests/bench/sheet_bench.sh
set -eu
bin=${KORVEL_BATCH:-build/bin/korvel-batch}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tests/bench/gen_model.sh 2000 50 >"$work/model.dat"
"$bin" -o "$work/r.out" --sheet "$work/s.pdf" "$work/model.dat"
echo "report: $(wc -c <"$work/r.out") bytes; sheet: $(wc -c <"$work/s.pdf") bytes," \
    "$(pdfinfo "$work/s.pdf" 2>/dev/null | sed -n 's/^Pages: *//p') pages"
if command -v hyperfine >/dev/null; then
    hyperfine -N --warmup 1 --runs 5 \
        "$bin -o $work/a.out $work/model.dat" \
        "$bin -o $work/b.out --sheet $work/b.pdf $work/model.dat"
else
    # Best of five, wall and CPU (user + system) seconds.
    t() {
        best=
        for _ in 1 2 3 4 5; do
            /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" >/dev/null
            line=$(awk '{ printf "%.2f s wall, %.2f s CPU", $1, $2 + $3 }' "$work/time")
            wall=$(awk '{ print $1 * 100 }' "$work/time")
            if [ -z "$best" ] || [ "$wall" -lt "$best" ]; then best=$wall; keep=$line; fi
        done
        echo "$keep (best of 5)"
    }
    echo "report alone (-o):     $(t "$bin" -o "$work/a.out" "$work/model.dat")"
    echo "report and --sheet:    $(t "$bin" -o "$work/b.out" --sheet "$work/b.pdf" "$work/model.dat")"
fi
/usr/bin/time -f "peak memory with --sheet: %M KiB" \
    "$bin" -o "$work/c.out" --sheet "$work/c.pdf" "$work/model.dat" >/dev/null
