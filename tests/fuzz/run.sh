#!/usr/bin/env bash
# Builds the fuzz target with clang 14 in build/fuzz and runs it for SECONDS (default 60), starting
# from the seed corpus in tests/fuzz/corpus. New inputs it finds go to build/fuzz/corpus, a crash to
# build/fuzz/crash-*. Exit 77: skipped, the tools are missing.
set -euo pipefail
seconds=${1:-60}
cd "$(dirname "$0")/../.."

if ! command -v clang++-14 >/dev/null || [[ ! -f "$(clang++-14 -print-file-name=libclang_rt.fuzzer-x86_64.a)" ]]; then
  echo "fuzz: SKIPPED: needs clang++-14 and its fuzzer runtime (apt-get install clang-14 libclang-rt-14-dev)"
  exit 77
fi

cmake -S tests/fuzz -B build/fuzz -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build build/fuzz -j"$(nproc)" >/dev/null

out=build/fuzz
rm -rf "$out/corpus" && mkdir -p "$out/corpus"
status=0
"$out/vintrel-fuzz" -max_total_time="$seconds" -max_len=2048 -timeout=30 -print_final_stats=1 \
  -artifact_prefix="$out/" "$out/corpus" tests/fuzz/corpus >"$out/last-run.log" 2>&1 || status=$?

# What the run covered: the last progress line (coverage, features, corpus), runs and speed.
echo "fuzz: $seconds s from $(ls tests/fuzz/corpus | wc -l) seed inputs"
grep -E '^#[0-9]+' "$out/last-run.log" | tail -n 1 | sed 's/^/  /'
grep -E '^Done [0-9]+ runs|^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' \
  "$out/last-run.log" | sed 's/^/  /'
if [[ $status -ne 0 ]]; then
  echo "fuzz: FAILED (exit $status); the end of $out/last-run.log:"
  tail -n 60 "$out/last-run.log"
  exit 1
fi
echo "fuzz: no crash, no sanitizer report, the game's rules held"
