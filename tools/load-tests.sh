#!/usr/bin/env bash
# Runs the built test programs as a CI runner on a shared machine would: many
# copies of one program at once, while busy loops keep every CPU occupied.
# A test that counts on being scheduled in time fails here.
#
#   bash tools/load-tests.sh [build dir] [copies] [rounds] [busy loops per CPU] [program...]
#
# Defaults: build-tests, 16 copies, 10 rounds, 3 loops per CPU, every program.
# Prints each program's passed and failed runs; the output of a failed run is
# kept in the folder named at the end.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-tests}
copies=${2:-16}
rounds=${3:-10}
per_cpu=${4:-3}
shift $(( $# < 4 ? $# : 4 ))

if [ $# -gt 0 ]; then
  programs=("$@")
else
  mapfile -t programs < <(find "$build/tests" -maxdepth 1 -type f -name '*_test' -perm -u+x -printf '%f\n' | sort)
fi
[ ${#programs[@]} -gt 0 ] || { echo "no test programs in $build/tests: build them first" >&2; exit 2; }

logs=$(mktemp -d /tmp/lorvane-load.XXXXXX)
busy=()
stop_busy() { [ ${#busy[@]} -gt 0 ] && kill "${busy[@]}" 2>/dev/null; }
trap stop_busy EXIT
for _ in $(seq $(( $(nproc) * per_cpu ))); do
  ( while :; do :; done ) &
  busy+=($!)
done

export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.*=false'
failed_any=0
for program in "${programs[@]}"; do
  passed=0
  failed=0
  for round in $(seq "$rounds"); do
    runs=()
    for copy in $(seq "$copies"); do
      out="$logs/$program.$round.$copy.log"
      ( cd "$build/tests" && timeout 600 "./$program" >"$out" 2>&1 ) &
      runs+=("$!:$out")
    done
    for run in "${runs[@]}"; do
      if wait "${run%%:*}"; then
        passed=$((passed + 1))
        rm -f "${run#*:}"
      else
        failed=$((failed + 1))
      fi
    done
  done
  [ "$failed" -eq 0 ] || failed_any=1
  printf '%-32s passed %4d  failed %4d\n' "$program" "$passed" "$failed"
done
echo "output of failed runs: $logs"
exit "$failed_any"
