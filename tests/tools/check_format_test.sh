#!/usr/bin/env bash
# scripts/check-format on small trees: it passes on formatted files, and fails naming every
# unformatted one, in a plain folder and in a git work tree (where new files count, ignored ones
# do not).
#   check_format_test.sh CHECK SOURCE_DIR WORK_DIR
set -euo pipefail
check=$1 source=$2 work=$3
command -v "${CLANG_FORMAT:-clang-format}" >/dev/null || { echo "SKIPPED: no clang-format"; exit 77; }
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A fresh tree holding the project's style and one real, formatted file.
new_tree() {
  rm -rf "$work/tree" && mkdir -p "$work/tree/src"
  cp "$source/.clang-format" "$work/tree/"
  cp "$source/src/platform/engine/Behaviour.cpp" "$work/tree/src/"
}
plant() { mkdir -p "$(dirname "$work/tree/$1")" && printf 'int  f( ){return 1;}\n' >"$work/tree/$1"; }

# expect LABEL PASS|FAIL [NAMED...]: the check's verdict and the files its failure names.
expect() {
  local label=$1 want=$2 rc=0 out
  shift 2
  out=$("$check" "$work/tree" 2>&1) || rc=$?
  if [[ $want == PASS ]]; then
    [[ $rc -eq 0 ]] || fail "$label: failed on formatted files: $out"
    return
  fi
  [[ $rc -eq 1 ]] || fail "$label: exit $rc, not 1: $out"
  for f in "$@"; do grep -q "^  $f\$" <<<"$out" || fail "$label: does not name $f: $out"; done
  grep -q "^  src/Behaviour.cpp\$" <<<"$out" && fail "$label: names the formatted file: $out"
  [[ $(grep -c '^  ' <<<"$out") -eq $# ]] || fail "$label: names other files than $*: $out"
}

new_tree
expect "plain folder, formatted" PASS
plant src/deep/Planted.cpp
plant src/Planted.h
expect "plain folder, planted" FAIL src/Planted.h src/deep/Planted.cpp

new_tree
git -C "$work/tree" init -q
printf '/build/\n' >"$work/tree/.gitignore"
git -C "$work/tree" add .
expect "git tree, formatted" PASS
plant build/Generated.cpp
expect "git tree, an ignored unformatted file" PASS
plant src/New.cpp
expect "git tree, a new file" FAIL src/New.cpp
git -C "$work/tree" add src/New.cpp
plant src/Staged.h
git -C "$work/tree" add src/Staged.h
expect "git tree, added files" FAIL src/New.cpp src/Staged.h

[[ $failures -eq 0 ]] && echo "check-format: every planted file named, formatted trees pass"
exit $((failures > 0))
