#!/bin/sh
# CPU time of korvel-batch with an influence line against the same run
# without it: a 2,000-node beam (gen_model.sh 2000 1), M at the middle, the
# unit load over all 1,999 elements, with --json; and with a train of 10
# loads. Prints the least user+system time of RUNS runs of each (from the
# children's resource usage, to the microsecond) and the ratios.
# Usage: tests/bench/influence_bench.sh [RUNS] (from the source tree)
set -eu
runs=${1:-15}
here=$(cd "$(dirname "$0")/../.." && pwd)
batch=${KORVEL_BATCH:-$here/build/bin/korvel-batch}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sh "$here/tests/bench/gen_model.sh" 2000 1 >"$work/beam.dat"
python3 - "$batch" "$work" "$runs" <<'PY'
import os, subprocess, sys
batch, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
path = ",".join(str(e) for e in range(1, 2000))
train = ",".join("100@%g" % (1.2 * i) for i in range(10))
def cpu(args):
    best = None
    for _ in range(runs):
        p = subprocess.Popen([batch] + args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, use = os.wait4(p.pid, 0)
        if status != 0:
            sys.exit("korvel-batch failed: %s" % args)
        t = use.ru_utime + use.ru_stime
        best = t if best is None else min(best, t)
    return best
base = ["-o", work + "/r.out", "--json", work + "/r.json", work + "/beam.dat"]
influence = ["--influence", "M:1000:0.75", "--path", path]
plain = cpu(base)
line = cpu(influence + base)
withTrain = cpu(influence + ["--train", train] + base)
print("--json alone            %.1f ms CPU" % (plain * 1e3))
print("--influence --json      %.1f ms CPU  (%.2fx)" % (line * 1e3, line / plain))
print("  with a train of 10    %.1f ms CPU  (%.2fx)" % (withTrain * 1e3, withTrain / plain))
PY
