#!/bin/sh
# Runs the test suites of a sanitizer build, each in one process:
#   tools/sanitizer-tests.sh asan   build-asan: the core and GUI tests under
#                                   AddressSanitizer + UndefinedBehaviorSanitizer
#   tools/sanitizer-tests.sh tsan   build-tsan: the GUI tests under ThreadSanitizer
# Any sanitizer report fails the run (exit code not 0), and so does a suite
# that takes longer than its time limit (a hang). The GUI tests run on the
# offscreen platform. Extra arguments go to every suite (e.g.
# --gtest_filter=PaneReport*).
set -eu
cd "$(dirname "$0")/.."
kind=${1:?asan or tsan}
shift
export QT_QPA_PLATFORM=offscreen
limit=900
case "$kind" in
asan)
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    suites="korvel_core_tests korvel_gui_tests"
    ;;
tsan)
    # Qt is not built with the sanitizer: tools/tsan-qt.supp names the reports
    # that arise inside Qt alone. The first report ends the suite and fails
    # it: a race seen once is seen again on every access to the same memory,
    # each time at the cost of a report.
    export TSAN_OPTIONS="suppressions=$PWD/tools/tsan-qt.supp:halt_on_error=1:exitcode=66:second_deadlock_stack=1"
    # Left out: the tests that start a program through QProcess. Qt starts
    # the child with clone() sharing the parent's memory (vfork semantics),
    # which this sanitizer runtime does not intercept: the child's calls
    # change the parent's sanitizer state, and the parent then dies at its
    # next new thread or reports races that are none. (A --gtest_filter
    # given on the command line replaces this one.)
    export GTEST_FILTER="-GuidedRoad.FirstTextsComputeToTheReportOfTheBatchTool:GuidedRoad.FailedComputationIsCorrectedInTheReview:CalculatorTest.FirstCalculatorOnThePathIsStartedDetached"
    suites="korvel_gui_tests"
    ;;
*)
    echo "usage: $0 asan|tsan [gtest arguments]" >&2
    exit 2
    ;;
esac
for suite in $suites; do
    echo "== $suite under $kind"
    timeout --kill-after=10 "$limit" "build-$kind/bin/$suite" --gtest_brief=1 "$@"
done
