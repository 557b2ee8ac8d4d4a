#!/bin/sh
# Writes a raw data text of a continuous beam: NODES nodes along X, fixed at
# node 1, on Y rollers every tenth node, a load at every node and a uniform
# load on every member, computed CASES times. Usage: gen_model.sh NODES CASES
set -eu
nodes=${1:-2000}
cases=${2:-50}
awk -v n="$nodes" -v c="$cases" 'BEGIN {
    ORS = "\r\n"
    print "\"连续梁\",\"BENCH\",\"\""
    rollers = int((n - 1) / 10)
    print "2.1e8," (n - 1) "," n "," (3 + rollers) "," c
    for (i = 1; i < n; i++) print i "," (i + 1) ",0.0102,3.224e-4"
    for (i = 1; i <= n; i++) print (i - 1) * 1.5 ",0"
    print "11,0"; print "12,0"; print "13,0"
    for (k = 11; k <= n; k += 10) print k * 10 + 2 ",0"
    print n
    for (i = 1; i <= n; i++) print i "," (i % 3) ",-" (i % 7 + 1) "," (i % 5) * 0.5
    print n - 1
    for (i = 1; i < n; i++) print i "," (i % 2 ? 4 : 2) ",-" (i % 9 + 1) ",0.75"
}'
