-- The desk's day, for a long run: reads of the dashboard, the fee date, notifications, expenses and
-- now and then the whole member list; writes of attendance, expenses and fees. Every answer that is
-- not 200 is counted by status and message and printed at the end.
-- 28% next fee date, 15% dashboard, 10% notification count, 10% expense list, 2% member list,
-- 20% attendance, 10% new expense, 5% fee. Like the desk's HTTP stack, it accepts gzip answers.
-- Set by the environment: GYM, MEMBERS, YEAR.
local gym = os.getenv("GYM")
local members = tonumber(os.getenv("MEMBERS"))
local function enc(s)
  return (s:gsub("[^%w%-_.~]", function(c) return string.format("%%%02X", string.byte(c)) end))
end
local now = os.time()
local today = enc(os.date("%d %b, %Y", now))
local monthName = os.date("%B", now)
local year = os.getenv("YEAR") or os.date("%Y", now)
local months = { "January", "Febuary", "March", "April", "May", "June", "July", "August", "September",
  "October", "November", "December" }
local n = 0
local threads = {}
failures = {}

function setup(thread)
  table.insert(threads, thread)
end

function init(args)
  math.randomseed(os.time() + math.floor(os.clock() * 1000000))
  failures = {}
end

function request()
  n = n + 1
  local r = math.random(100)
  local id = math.random(members)
  local path
  if r <= 28 then
    path = "/Test/getUpComingFeeDate.php?id=" .. id .. "&gymId=" .. gym
  elseif r <= 43 then
    path = "/Test/dashboardApi.php?date=" .. today .. "&gymId=" .. gym
  elseif r <= 53 then
    path = "/Test/getNotificationsCount.php?gymId=" .. gym
  elseif r <= 63 then
    path = "/Test/getExpences.php?month=" .. monthName .. "&year=" .. year .. "&gymId=" .. gym
  elseif r <= 65 then
    path = "/Test/getAllStudents.php?gymId=" .. gym
  elseif r <= 85 then
    local day = enc(os.date("%d %b, %Y", now - math.random(0, 20) * 86400))
    path = "/Test/markStudentAttendance.php?id=" .. id .. "&month=" .. monthName .. "&year=" .. year
      .. "&date=" .. day .. "&time=08%3A00%3A00&comingFeeDate=x&gymId=" .. gym
  elseif r <= 95 then
    path = "/Test/addExpence.php?name=" .. enc("Soak expense " .. n) .. "&amount=100&month=" .. monthName
      .. "&year=" .. year .. "&date=" .. today .. "&gymId=" .. gym
  else
    path = "/Test/addFee.php?id=" .. id .. "&name=Soak&fathername=Soak&month=" .. months[math.random(12)]
      .. "&year=" .. year .. "&amount=2000&date=" .. today .. "&image=x&remaining=0&takenBy=Soak&gymId=" .. gym
  end
  return wrk.format("GET", path, { ["Content-Type"] = "application/json; charset=UTF-8",
    ["Accept-Encoding"] = "gzip, deflate" })
end

function response(status, headers, body)
  if status ~= 200 then
    local key = status .. " " .. (body:match('"message":"([^"]*)"') or body:sub(1, 60))
    failures[key] = (failures[key] or 0) + 1
  end
end

function done(summary, latency, requests)
  local total = {}
  for _, thread in ipairs(threads) do
    local f = thread:get("failures")
    for key, count in pairs(f or {}) do
      total[key] = (total[key] or 0) + count
    end
  end
  local any = false
  for key, count in pairs(total) do
    io.write(string.format("not 200: %s x%d\n", key, count))
    any = true
  end
  if not any then io.write("not 200: none\n") end
  io.write(string.format("socket errors: connect %d, read %d, write %d, timeout %d\n", summary.errors.connect,
    summary.errors.read, summary.errors.write, summary.errors.timeout))
end
