#!/usr/bin/env bash
# zentara-service soaked: the desk's mix of reads and writes (bench/service/soak.lua) for three
# minutes at 16 and then at 64 connections against one service on a SQLite file, with a gym of
# MEMBERS members registered through addStudent first. Prints requests/s, latency percentiles,
# every answer that was not 200 (by status and message), socket errors, and the service's
# resident memory after each run.
#   bench/bench_service_soak.sh [BUILD_DIR]     (default: build)
# Environment: DURATION (seconds per run, default 180), CONNECTIONS (default "16 64"),
#              MEMBERS (default 2000), DATABASE (default: a SQLite file; or postgresql://...).
# Everything runs on 127.0.0.1 and stops by itself.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-${ZENTARA_BUILD_DIR:-$here/build}}"
service="$build/service/zentara-service"
[ -x "$service" ] || { echo "soak: build zentara-service first (cmake --build $build --target zentara-service)" >&2; exit 1; }
duration="${DURATION:-180}"
connection_counts="${CONNECTIONS:-16 64}"
members="${MEMBERS:-2000}"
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

gym="soak$RANDOM"
port="$(free_port 18800)"
"$service" gym add --data-dir "$work/data" --database "$database" --id "$gym" --name "Soak Gym" --owner Owner \
  --phone 1 --username soak --password "soak-$RANDOM$RANDOM" --admin-name Admin --admin-username admin \
  --admin-password "admin-$RANDOM$RANDOM" >/dev/null
"$service" serve --quiet --data-dir "$work/data" --database "$database" --listen "127.0.0.1:$port" >"$work/service.log" 2>&1 &
service_pid=$!
for _ in $(seq 50); do grep -q listening "$work/service.log" && break; sleep 0.1; done
base="http://127.0.0.1:$port"

# Members through the real registration form.
count="$(register_members "$base" "$gym" "$members" "$work/populate.txt")"
echo "soak: $(nproc) cores; gym of ${count:-0} members; ${duration} s per run; $database" | sed "s|$work|<tmp>|"

for connections in $connection_counts; do
  GYM=$gym MEMBERS=$members YEAR=$((3000 + connections)) \
    wrk -t2 -c"$connections" -d"${duration}s" --timeout 10s --latency -s "$lua/soak.lua" "$base" >"$work/soak-$connections.txt" 2>&1
  read -r rps < <(awk '/Requests\/sec:/ {print $2}' "$work/soak-$connections.txt")
  read -r total < <(awk '/requests in/ {print $1}' "$work/soak-$connections.txt")
  percentiles="$(awk '$1=="50%" || $1=="90%" || $1=="99%" {printf "p%s %s  ", substr($1, 1, length($1)-1), $2}' "$work/soak-$connections.txt")"
  rss="$(awk '/VmRSS/ {print $2 " " $3}' "/proc/$service_pid/status")"
  printf '%3s connections: %8s requests, %9s req/s   %s  service RSS %s\n' "$connections" "$total" "$rps" "$percentiles" "$rss"
  grep -E '^(not 200|socket errors)' "$work/soak-$connections.txt" | sed 's/^/    /'
done
