#!/bin/sh
# Writes the raw data text (UTF-8, CR LF) of a regular multi-storey frame to
# standard output: BAYS bays of 6 m, STOREYS storeys of 3.6 m, columns fixed
# at the base, a horizontal force of 10 at the left node of every floor and a
# uniform load of -20 over every beam, computed CASES times.
#
# Usage: tools/gen_frame.sh STOREYS BAYS [CASES]      e.g. gen_frame.sh 20 5 3
#
# (STOREYS + 1)(BAYS + 1) nodes, numbered floor by floor from left to right,
# so an element spans at most BAYS + 1 node numbers and the profile is about
# (3 BAYS + 5) x 3 (STOREYS + 1)(BAYS + 1) entries. It must stay within
# 32,767. The largest that compute, in storeys for a number of bays:
#   bays      1    2    3    4    5    6    8   10
#   storeys 682  330  194  128   90   67   41   28
# One storey more writes a model that fails at the profile limit, which is
# useful for testing that limit.
set -eu
if [ $# -lt 2 ]; then
    echo "usage: $0 STOREYS BAYS [CASES]" >&2
    exit 64
fi
storeys=$1
bays=$2
cases=${3:-1}
awk -v s="$storeys" -v b="$bays" -v c="$cases" 'BEGIN {
    ORS = "\r\n"
    perFloor = b + 1
    nodes = (s + 1) * perFloor
    columns = s * perFloor
    beams = s * b
    print "\"" s "层" b "跨框架\",\"GEN\",\"\""
    print "2.1e8," (columns + beams) "," nodes "," (3 * perFloor) "," c
    # Columns: node below to node above.
    for (f = 0; f < s; f++)
        for (i = 1; i <= perFloor; i++)
            print (f * perFloor + i) "," ((f + 1) * perFloor + i) ",0.16,2.133e-3"
    # Beams: left to right on every floor above the base.
    for (f = 1; f <= s; f++)
        for (i = 1; i <= b; i++)
            print (f * perFloor + i) "," (f * perFloor + i + 1) ",0.12,1.6e-3"
    for (f = 0; f <= s; f++)
        for (i = 0; i < perFloor; i++) print (i * 6) "," (f * 3.6)
    for (i = 1; i <= perFloor; i++)
        for (d = 1; d <= 3; d++) print (i * 10 + d) ",0"
    print s
    for (f = 1; f <= s; f++) print (f * perFloor + 1) ",10,0,0"
    print beams
    for (e = columns + 1; e <= columns + beams; e++) print e ",4,-20,6"
}'
