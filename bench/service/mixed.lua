-- A front-desk day in miniature: mostly reads, a third writes.
-- 35% next fee date, 15% dashboard, 15% expense list, 20% attendance, 15% new expense.
-- Set by the environment: GYM, MEMBERS; YEAR (default this year) keeps runs' expense lists apart.
local gym = os.getenv("GYM")
local members = tonumber(os.getenv("MEMBERS"))
local function enc(s)
  return (s:gsub("[^%w%-_.~]", function(c) return string.format("%%%02X", string.byte(c)) end))
end
local now = os.time()
local today = enc(os.date("%d %b, %Y", now))
local monthName = os.date("%B", now)
local year = os.getenv("YEAR") or os.date("%Y", now)
local n = 0

function init(args)
  math.randomseed(os.time() + math.floor(os.clock() * 1000000))
end

function request()
  n = n + 1
  local r = math.random(100)
  local id = math.random(members)
  local path
  if r <= 35 then
    path = "/Test/getUpComingFeeDate.php?id=" .. id .. "&gymId=" .. gym
  elseif r <= 50 then
    path = "/Test/dashboardApi.php?date=" .. today .. "&gymId=" .. gym
  elseif r <= 65 then
    path = "/Test/getExpences.php?month=" .. monthName .. "&year=" .. year .. "&gymId=" .. gym
  elseif r <= 85 then
    local day = enc(os.date("%d %b, %Y", now - math.random(0, 20) * 86400))
    path = "/Test/markStudentAttendance.php?id=" .. id .. "&month=" .. monthName .. "&year=" .. year
      .. "&date=" .. day .. "&time=08%3A00%3A00&comingFeeDate=x&gymId=" .. gym
  else
    path = "/Test/addExpence.php?name=" .. enc("Bench expense " .. n) .. "&amount=100&month=" .. monthName
      .. "&year=" .. year .. "&date=" .. today .. "&gymId=" .. gym
  end
  return wrk.format("GET", path, { ["Content-Type"] = "application/json; charset=UTF-8" })
end
