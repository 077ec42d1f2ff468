#!/usr/bin/env bash
# Builds the release preset and runs the benchmarks: vintrel-bench (the core), then those of other
# parts (vintrel-desktop-bench, ...). Arguments go to Google Benchmark, e.g.
#   bench/run.sh --benchmark_filter=BM_Move
# docs/performance.md has the figures and how they were taken.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
for bench in build/release/vintrel-bench build/release/vintrel-*-bench; do
  [[ -x $bench ]] || continue
  echo "== $bench"
  "$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
done
