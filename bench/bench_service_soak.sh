#!/usr/bin/env bash
# zentara-service soaked: the desk's mix of reads and writes (bench/service/soak.lua) for three
# minutes at 16 and then at 64 connections against one service on a SQLite file, with GYMS gyms of
# MEMBERS members each registered through addStudent first; then, with BUST > 0, one more run at the
# last connection count in which BUST% of the member-list reads carry an extra parameter (cache
# busting). Prints requests/s, latency percentiles, every answer that was not 200 (by status and
# message), socket errors, and the service's resident memory after each run and 10 s after the last.
#   bench/bench_service_soak.sh [BUILD_DIR]     (default: build)
# Environment: DURATION (seconds per run, default 180), CONNECTIONS (default "16 64"),
#              MEMBERS (default 2000), GYMS (default 1), BUST (default 0),
#              DATABASE (default: a SQLite file; or postgresql://...).
# The figure of the service README: GYMS=20 BUST=5 CONNECTIONS=64 DURATION=300.
# Everything runs on 127.0.0.1 and stops by itself.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-${ZENTARA_BUILD_DIR:-$here/build}}"
service="$build/service/zentara-service"
[ -x "$service" ] || { echo "soak: build zentara-service first (cmake --build $build --target zentara-service)" >&2; exit 1; }
duration="${DURATION:-180}"
connection_counts="${CONNECTIONS:-16 64}"
members="${MEMBERS:-2000}"
gym_count="${GYMS:-1}"
bust="${BUST:-0}"
lua="$here/bench/service"
work="$(mktemp -d /tmp/zentara-soak.XXXXXX)"
database="${DATABASE:-sqlite:$work/data/zentara.sqlite}"
service_pid=""

cleanup() {
  [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null && wait "$service_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=service/common.sh
. "$here/bench/service/common.sh"

gyms=""
for i in $(seq "$gym_count"); do
  gym="soak$i$RANDOM"
  "$service" gym add --data-dir "$work/data" --database "$database" --id "$gym" --name "Soak Gym" --owner Owner \
    --phone 1 --username soak --password "soak-$RANDOM$RANDOM" --admin-name Admin --admin-username admin \
    --admin-password "admin-$RANDOM$RANDOM" >/dev/null
  gyms="$gyms $gym"
done
port="$(free_port 18800)"
"$service" serve --quiet --data-dir "$work/data" --database "$database" --listen "127.0.0.1:$port" >"$work/service.log" 2>&1 &
service_pid=$!
for _ in $(seq 50); do grep -q listening "$work/service.log" && break; sleep 0.1; done
base="http://127.0.0.1:$port"

# Members through the real registration form.
count=0
for gym in $gyms; do
  count=$((count + $(register_members "$base" "$gym" "$members" "$work/populate.txt")))
done
echo "soak: $(nproc) cores; $gym_count gyms, ${count:-0} members in all; ${duration} s per run; $database" \
  | sed "s|$work|<tmp>|"
rss() { awk '/VmRSS/ {print $2 " " $3}' "/proc/$service_pid/status"; }

runs="$connection_counts"
[ "$bust" != 0 ] && runs="$runs bust"
last=""
for run in $runs; do
  connections=$run share=0
  if [ "$run" = bust ]; then connections=${last:-64} share=$bust; fi
  last=$connections
  GYM="$gyms" MEMBERS=$members BUST=$share YEAR=$((2030 + connections % 70)) \
    wrk -t2 -c"$connections" -d"${duration}s" --timeout 10s --latency -s "$lua/soak.lua" "$base" >"$work/soak-$run.txt" 2>&1
  read -r rps < <(awk '/Requests\/sec:/ {print $2}' "$work/soak-$run.txt")
  read -r total < <(awk '/requests in/ {print $1}' "$work/soak-$run.txt")
  percentiles="$(awk '$1=="50%" || $1=="90%" || $1=="99%" {printf "p%s %s  ", substr($1, 1, length($1)-1), $2}' "$work/soak-$run.txt")"
  printf '%3s connections, %s%% member lists busting: %8s requests, %9s req/s   %s  service RSS %s\n' \
    "$connections" "$share" "$total" "$rps" "$percentiles" "$(rss)"
  grep -E '^(not 200|socket errors)' "$work/soak-$run.txt" | sed 's/^/    /'
done
sleep 10
echo "service RSS 10 s after the load: $(rss) (kept answers' cap: 256 MB)"
