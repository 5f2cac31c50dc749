# Shell functions shared by the service benchmarks (sourced, not run).

# The first free loopback port from $1 on.
free_port() {
  for p in $(seq "$1" $(($1 + 200))); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then echo "$p"; return; fi
  done
  return 1
}

# Registers MEMBERS members of gym GYM at BASE through the real registration form (populate.lua,
# two wrk threads each stopping after its share), polling the dashboard until all are in. Prints
# the number registered. Output of wrk goes to LOG.   register_members BASE GYM MEMBERS LOG
register_members() {
  local base="$1" gym="$2" members="$3" log="$4"
  GYM=$gym PER_THREAD=$((members / 2)) wrk -t2 -c2 -d1800s --timeout 30s -s "$(dirname "${BASH_SOURCE[0]}")/populate.lua" "$base" >"$log" 2>&1 &
  local wrk_pid=$! count=0 today_q
  today_q="$(LC_ALL=C date '+%d %b, %Y' | sed 's/ /%20/g; s/,/%2C/g')"
  while kill -0 "$wrk_pid" 2>/dev/null; do
    sleep 1
    count="$(curl -s "$base/Test/dashboardApi.php?date=$today_q&gymId=$gym" | sed -n 's/.*"total_students":\([0-9]*\).*/\1/p')"
    [ "${count:-0}" -ge "$members" ] && break
  done
  kill "$wrk_pid" 2>/dev/null; wait "$wrk_pid" 2>/dev/null || true
  echo "${count:-0}"
}
