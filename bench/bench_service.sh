#!/usr/bin/env bash
# zentara-service under wrk: getAllStudents of a gym of 5,000 members and a mixed
# read/write desk load, on SQLite and on PostgreSQL, each beside nginx serving
# the same answer bytes as static files in the same run. On PostgreSQL also two
# service processes on the one database behind nginx as a load balancer, beside
# one process behind the same balancer. Bytes of the member list with and without gzip.
#   bench/bench_service.sh [BUILD_DIR]     (default: build)
# Environment: DURATION (seconds per measurement, default 10), LIST_CONNECTIONS (connections
#              for the member list, default "8 64"), MIXED_CONNECTIONS (default 8),
#              MEMBERS (default 5000), ENGINES (default "sqlite postgresql").
# Everything runs on 127.0.0.1 and stops by itself. Ratios are service / nginx.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-${ZENTARA_BUILD_DIR:-$here/build}}"
service="$build/service/zentara-service"
[ -x "$service" ] || { echo "bench: build zentara-service first (cmake --build $build --target zentara-service)" >&2; exit 1; }
duration="${DURATION:-10}"
list_connections="${LIST_CONNECTIONS:-8 64}"
mixed_connections="${MIXED_CONNECTIONS:-8}"
members="${MEMBERS:-5000}"
engines="${ENGINES:-sqlite postgresql}"
lua="$here/bench/service"
work="$(mktemp -d /tmp/zentara-bench.XXXXXX)"
chmod 755 "$work" # nginx workers (www-data) read the static copies from here
service_pids=()
nginx_pids=()
pg_dir=""

stop_all() {
  local pid
  for pid in "${service_pids[@]}" "${nginx_pids[@]}"; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  done
  service_pids=()
  nginx_pids=()
}
cleanup() {
  stop_all
  [ -n "$pg_dir" ] && "$here/scripts/pg-test-cluster" stop "$pg_dir" || true
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=service/common.sh
. "$here/bench/service/common.sh"

# Prints "requests/s p99" from a wrk --latency report.
figures() {
  awk '/Requests\/sec:/ {rps=$2} $1=="99%" {p99=$2} END {printf "%s %s\n", rps, p99}' "$1"
}

last_rps=0
measure() { # name connections url [script]
  local name="$1" conns="$2" url="$3" script="${4:-}"
  local args=(-t2 -c"$conns" -d"${duration}s" --timeout 30s --latency)
  [ -n "$script" ] && args+=(-s "$script")
  local file="$work/$(echo "$name" | tr ' /,()' '_____').txt"
  wrk "${args[@]}" "$url" >"$file" 2>&1
  local rps p99
  read -r rps p99 < <(figures "$file")
  last_rps="${rps:-0}"
  printf '  %-50s %10s req/s   p99 %9s\n' "$name, $conns conn." "$last_rps" "$p99"
  if grep -q "Non-2xx\|Socket errors" "$file"; then grep "Non-2xx\|Socket errors" "$file" | sed 's/^/      /'; fi
}

ratio() { # label service nginx
  awk -v s="$2" -v n="$3" -v l="$1" 'BEGIN { printf "  => %-47s %.3fx nginx\n", l, (n > 0 ? s / n : 0) }'
}

start_nginx() { # name port server-body
  local dir="$work/nginx-$1"
  mkdir -p "$dir"
  cat >"$dir/nginx.conf" <<CONF
worker_processes 2;
pid $dir/nginx.pid;
error_log $dir/error.log;
daemon off;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path $dir/body;
  proxy_temp_path $dir/proxy;
  fastcgi_temp_path $dir/fastcgi;
  uwsgi_temp_path $dir/uwsgi;
  scgi_temp_path $dir/scgi;
  keepalive_requests 100000;
  $3
}
CONF
  nginx -c "$dir/nginx.conf" &
  nginx_pids+=($!)
  for _ in $(seq 50); do (exec 3<>"/dev/tcp/127.0.0.1/$2") 2>/dev/null && break; sleep 0.1; done
}

# Not in a subshell ($(...)): the pid must reach service_pids, or the process outlives the run.
started_port=""
start_service() { # log data-dir database-url -> sets started_port
  local log="$1"
  started_port="$(free_port 18300)"
  "$service" serve --quiet --data-dir "$2" --database "$3" --listen "127.0.0.1:$started_port" >"$log" 2>&1 &
  service_pids+=($!)
  for _ in $(seq 100); do grep -q listening "$log" && break; sleep 0.1; done
}

run_engine() { # engine database-url
  local engine="$1" url="$2" data="$work/data-$1" gym=bench
  "$service" gym add --data-dir "$data" --database "$url" --id "$gym" --name "Bench Gym" --owner Owner \
    --phone 1 --username bench --password "bench-$RANDOM$RANDOM" --admin-name Admin --admin-username admin \
    --admin-password "admin-$RANDOM$RANDOM" >/dev/null
  start_service "$work/service-$engine.log" "$data" "$url"
  local port="$started_port"
  local base="http://127.0.0.1:$port"

  local start=$SECONDS count today_q
  count="$(register_members "$base" "$gym" "$members" "$work/populate-$engine.txt")"
  today_q="$(LC_ALL=C date '+%d %b, %Y' | sed 's/ /%20/g; s/,/%2C/g')"
  local took=$((SECONDS - start))
  echo "[$engine] registered ${count:-0} members through addStudent in $took s (about $(( ${count:-0} / (took > 0 ? took : 1) )) registrations/s)"

  # The same answer bytes, saved as static files under the same paths, for nginx.
  local www="$work/www-$engine" list_path="/Test/getAllStudents.php?gymId=$gym"
  mkdir -p "$www/Test"
  curl -s "$base$list_path" >"$www/Test/getAllStudents.php"
  local plain gz
  plain="$(curl -s -o /dev/null -w '%{size_download}' -H 'Accept-Encoding: identity' "$base$list_path")"
  gz="$(curl -s -o /dev/null -w '%{size_download}' -H 'Accept-Encoding: gzip' "$base$list_path")"
  echo "[$engine] getAllStudents answer: $plain bytes plain, $gz bytes with gzip on the wire" \
    "($(awk -v g="$gz" -v p="$plain" 'BEGIN { printf "%.3f", g / p }') of plain)"
  curl -s "$base/Test/getUpComingFeeDate.php?id=1&gymId=$gym" >"$www/Test/getUpComingFeeDate.php"
  # Every member joined today, so all have the same next fee date; the desk sends it with a mark.
  local due
  due="$(sed -n 's/.*"coming_fee_date":"\([^"]*\)".*/\1/p' "$www/Test/getUpComingFeeDate.php")"
  curl -s "$base/Test/dashboardApi.php?date=$today_q&gymId=$gym" >"$www/Test/dashboardApi.php"
  curl -s "$base/Test/getExpences.php?month=$(LC_ALL=C date +%B)&year=$(date +%Y)&gymId=$gym" >"$www/Test/getExpences.php"
  echo '{"message":"Attendance Marked Successfully","status":200}' >"$www/Test/markStudentAttendance.php"
  echo '{"id":"1","message":"Expence Successfully added","status":200}' >"$www/Test/addExpence.php"
  local nport
  nport="$(free_port 18600)"
  start_nginx "static-$engine" "$nport" "server {
    listen 127.0.0.1:$nport;
    root $www;
    location / { default_type \"application/json; charset=UTF-8\"; }
  }"
  local static="http://127.0.0.1:$nport"

  local c s n
  for c in $list_connections; do
    measure "$engine getAllStudents ($members)" "$c" "$base$list_path"; s=$last_rps
    measure "nginx same bytes" "$c" "$static$list_path"; n=$last_rps
    ratio "$engine getAllStudents, $c conn." "$s" "$n"
  done
  measure "$engine getAllStudents with gzip" "${list_connections%% *}" "$base$list_path" "$lua/gzip.lua"
  GYM=$gym MEMBERS=$members DUE=$due measure "$engine mixed desk load" "$mixed_connections" "$base" "$lua/mixed.lua"; s=$last_rps
  GYM=$gym MEMBERS=$members DUE=$due measure "nginx same paths (static)" "$mixed_connections" "$static" "$lua/mixed.lua"; n=$last_rps
  ratio "$engine mixed desk load, $mixed_connections conn." "$s" "$n"

  if [ "$engine" = postgresql ]; then
    # Scale-out: a second process on the same database and data folder (same secret.key),
    # nginx balancing over both, beside nginx in front of the first process alone. nginx opens
    # a connection per request to the processes: a kept-alive idle connection would hold one of
    # the service's worker threads.
    local port2 lb procs upstream
    start_service "$work/service-$engine-2.log" "$data" "$url"; port2="$started_port"
    declare -A lb_rps
    echo "[$engine] behind nginx as load balancer: one process, then two processes on one database"
    for procs in 1 2; do
      upstream="server 127.0.0.1:$port;"
      [ "$procs" = 2 ] && upstream="$upstream server 127.0.0.1:$port2;"
      lb="$(free_port 18700)"
      start_nginx "lb$procs-$engine" "$lb" "upstream zentara { $upstream }
  server { listen 127.0.0.1:$lb;
    location / { proxy_pass http://zentara; proxy_buffering off; } }"
      for c in $list_connections; do
        measure "$engine getAllStudents, $procs process(es) behind nginx" "$c" "http://127.0.0.1:$lb$list_path"
        lb_rps["list$c-$procs"]=$last_rps
      done
      # Each run writes and reads the expenses of a year of its own, so both start from an empty list.
      GYM=$gym MEMBERS=$members DUE=$due YEAR=203$procs measure "$engine mixed, $procs process(es) behind nginx" \
        "$mixed_connections" "http://127.0.0.1:$lb" "$lua/mixed.lua"
      lb_rps["mixed-$procs"]=$last_rps
      kill "${nginx_pids[-1]}"; wait "${nginx_pids[-1]}" 2>/dev/null || true; unset 'nginx_pids[-1]'
    done
    for c in $list_connections; do
      awk -v a="${lb_rps[list$c-1]}" -v b="${lb_rps[list$c-2]}" -v c="$c" \
        'BEGIN { printf "  => getAllStudents, two processes / one process, %s conn.: %.2fx\n", c, (a > 0 ? b / a : 0) }'
    done
    awk -v a="${lb_rps[mixed-1]}" -v b="${lb_rps[mixed-2]}" \
      'BEGIN { printf "  => mixed desk load, two processes / one process: %.2fx\n", (a > 0 ? b / a : 0) }'
  fi
  stop_all
}

echo "wrk: 2 threads, ${duration} s per measurement; $(nproc) cores; load average $(cut -d' ' -f1-3 /proc/loadavg)"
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
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
