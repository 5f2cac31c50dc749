#!/usr/bin/env bash
# zentara-service under wrk: getAllStudents of a gym of 5,000 members and a mixed
# read/write desk load, on SQLite and on PostgreSQL, each beside nginx serving
# the same answer bytes as static files in the same run.
#   bench/bench_service.sh [BUILD_DIR]     (default: build)
# Environment: DURATION (seconds per measurement, default 10), CONNECTIONS (default 16),
#              MEMBERS (default 5000), ENGINES (default "sqlite postgresql").
# Everything runs on 127.0.0.1 and stops by itself.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-${ZENTARA_BUILD_DIR:-$here/build}}"
service="$build/service/zentara-service"
[ -x "$service" ] || { echo "bench: build zentara-service first (cmake --build $build --target zentara-service)" >&2; exit 1; }
duration="${DURATION:-10}"
connections="${CONNECTIONS:-16}"
members="${MEMBERS:-5000}"
engines="${ENGINES:-sqlite postgresql}"
lua="$here/bench/service"
work="$(mktemp -d /tmp/zentara-bench.XXXXXX)"
chmod 755 "$work" # nginx workers (www-data) read the static copies from here
service_pid=""
nginx_pid=""
pg_dir=""

cleanup() {
  [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null && wait "$service_pid" 2>/dev/null || true
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null || true
  [ -n "$pg_dir" ] && "$here/scripts/pg-test-cluster" stop "$pg_dir" || true
  rm -rf "$work"
}
trap cleanup EXIT

free_port() {
  for p in $(seq "$1" $(($1 + 200))); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then echo "$p"; return; fi
  done
  return 1
}

# Prints "requests/s p99" from a wrk --latency report.
figures() {
  awk '/Requests\/sec:/ {rps=$2} $1=="99%" {p99=$2} END {printf "%s %s\n", rps, p99}' "$1"
}

measure() { # name url [script]
  local name="$1" url="$2" script="${3:-}"
  local args=(-t2 -c"$connections" -d"${duration}s" --timeout 30s --latency)
  [ -n "$script" ] && args+=(-s "$script")
  wrk "${args[@]}" "$url" >"$work/$name.txt" 2>&1
  read -r rps p99 < <(figures "$work/$name.txt")
  printf '%-34s %12s req/s   p99 %10s\n' "$name" "$rps" "$p99"
  grep -q "Non-2xx" "$work/$name.txt" && grep "Non-2xx" "$work/$name.txt" | sed 's/^/    /' || true
}

start_nginx() { # root port
  mkdir -p "$work/nginx"
  cat >"$work/nginx/nginx.conf" <<CONF
worker_processes 2;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
daemon off;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  keepalive_requests 100000;
  server {
    listen 127.0.0.1:$2;
    root $1;
    location / { default_type "application/json; charset=UTF-8"; }
  }
}
CONF
  nginx -c "$work/nginx/nginx.conf" &
  nginx_pid=$!
  sleep 0.5
}

run_engine() { # engine database-url
  local engine="$1" url="$2" data="$work/data-$1" port nport gym=bench
  port="$(free_port 18300)"
  "$service" gym add --data-dir "$data" --database "$url" --id "$gym" --name "Bench Gym" --owner Owner \
    --phone 1 --username bench --password "bench-$RANDOM$RANDOM" --admin-name Admin --admin-username admin \
    --admin-password "admin-$RANDOM$RANDOM" >/dev/null
  "$service" serve --quiet --data-dir "$data" --database "$url" --listen "127.0.0.1:$port" >"$work/service-$engine.log" 2>&1 &
  service_pid=$!
  for _ in $(seq 50); do grep -q listening "$work/service-$engine.log" && break; sleep 0.1; done
  local base="http://127.0.0.1:$port"

  local start=$SECONDS
  # Each wrk thread stops sending after its share; wrk itself is stopped once all are in.
  GYM=$gym PER_THREAD=$((members / 2)) wrk -t2 -c2 -d1800s --timeout 30s -s "$lua/populate.lua" "$base" >"$work/populate-$engine.txt" 2>&1 &
  local wrk_pid=$! count=0 today_q
  today_q="$(LC_ALL=C date '+%d %b, %Y' | sed 's/ /%20/g; s/,/%2C/g')"
  while kill -0 "$wrk_pid" 2>/dev/null; do
    sleep 1
    count="$(curl -s "$base/Test/dashboardApi.php?date=$today_q&gymId=$gym" | sed -n 's/.*"total_students":\([0-9]*\).*/\1/p')"
    [ "${count:-0}" -ge "$members" ] && break
  done
  kill "$wrk_pid" 2>/dev/null; wait "$wrk_pid" 2>/dev/null || true
  local took=$((SECONDS - start))
  echo "[$engine] registered ${count:-0} members through addStudent in $took s (about $(( ${count:-0} / (took > 0 ? took : 1) )) registrations/s)"

  # The same answer bytes, saved as static files under the same paths, for nginx.
  local www="$work/www-$engine"
  mkdir -p "$www/Test"
  local today; today="$(LC_ALL=C date '+%d %b, %Y' | sed 's/ /%20/g; s/,/%2C/g')"
  curl -s "$base/Test/getAllStudents.php?gymId=$gym" >"$www/Test/getAllStudents.php"
  echo "[$engine] getAllStudents answer: $(stat -c %s "$www/Test/getAllStudents.php") bytes"
  curl -s "$base/Test/getUpComingFeeDate.php?id=1&gymId=$gym" >"$www/Test/getUpComingFeeDate.php"
  curl -s "$base/Test/dashboardApi.php?date=$today&gymId=$gym" >"$www/Test/dashboardApi.php"
  curl -s "$base/Test/getExpences.php?month=$(LC_ALL=C date +%B)&year=$(date +%Y)&gymId=$gym" >"$www/Test/getExpences.php"
  echo '{"message":"Attendance Marked Successfully","status":200}' >"$www/Test/markStudentAttendance.php"
  echo '{"id":"1","message":"Expence Successfully added","status":200}' >"$www/Test/addExpence.php"
  nport="$(free_port 18600)"
  start_nginx "$www" "$nport"

  measure "$engine getAllStudents (5,000)" "$base/Test/getAllStudents.php?gymId=$gym"
  measure "nginx same bytes" "http://127.0.0.1:$nport/Test/getAllStudents.php?gymId=$gym"
  GYM=$gym MEMBERS=$members measure "$engine mixed desk load" "$base" "$lua/mixed.lua"
  GYM=$gym MEMBERS=$members measure "nginx same paths (static)" "http://127.0.0.1:$nport" "$lua/mixed.lua"

  kill "$nginx_pid"; wait "$nginx_pid" 2>/dev/null || true; nginx_pid=""
  kill "$service_pid"; wait "$service_pid" 2>/dev/null || true; service_pid=""
}

echo "wrk: 2 threads, $connections connections, ${duration} s per measurement; $(nproc) cores"
for engine in $engines; do
  case "$engine" in
  sqlite) run_engine sqlite "sqlite:$work/data-sqlite/zentara.sqlite" ;;
  postgresql)
    pg_dir="$work/pg"
    url="$("$here/scripts/pg-test-cluster" start "$pg_dir")"
    run_engine postgresql "$url"
    "$here/scripts/pg-test-cluster" stop "$pg_dir"; pg_dir="" ;;
  *) echo "bench: unknown engine $engine" >&2; exit 2 ;;
  esac
done
