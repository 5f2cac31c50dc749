-- The desk's requests for the wrk scripts: each function returns one request path for the gym of
-- the environment (GYM, MEMBERS; YEAR, default this year, keeps runs' expense lists apart (2100 at most); DUE, the
-- members' next fee date, which the desk sends with a mark as it read it), and pick() draws one of
-- them by weight. GYM may name several gyms, separated by spaces: each request is for one of them.
-- BUST: the percentage of member-list reads that carry an extra parameter of their own, as a client
-- that busts caches would. Loaded by the scripts with require "desk".
local desk = {}
local gyms = {}
for g in (os.getenv("GYM") or ""):gmatch("%S+") do table.insert(gyms, g) end
local gym = gyms[1]
local bust = tonumber(os.getenv("BUST") or "0")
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
local due = enc(os.getenv("DUE") or "x")
local n = 0
local function member() return math.random(members) end

function desk.feeDate()
  return "/Test/getUpComingFeeDate.php?id=" .. member() .. "&gymId=" .. gym
end
function desk.dashboard()
  return "/Test/dashboardApi.php?date=" .. today .. "&gymId=" .. gym
end
function desk.notificationCount()
  return "/Test/getNotificationsCount.php?gymId=" .. gym
end
function desk.expenses()
  return "/Test/getExpences.php?month=" .. monthName .. "&year=" .. year .. "&gymId=" .. gym
end
function desk.members()
  if math.random(100) <= bust then
    return "/Test/getAllStudents.php?gymId=" .. gym .. "&v=" .. math.random(1000000000)
  end
  return "/Test/getAllStudents.php?gymId=" .. gym
end
function desk.attendance()
  local day = enc(os.date("%d %b, %Y", now - math.random(0, 20) * 86400))
  return "/Test/markStudentAttendance.php?id=" .. member() .. "&month=" .. monthName .. "&year=" .. year
    .. "&date=" .. day .. "&time=08%3A00%3A00&comingFeeDate=" .. due .. "&gymId=" .. gym
end
function desk.newExpense(label)
  n = n + 1
  return "/Test/addExpence.php?name=" .. enc(label .. " expense " .. n) .. "&amount=100&month=" .. monthName
    .. "&year=" .. year .. "&date=" .. today .. "&gymId=" .. gym
end
function desk.fee(label)
  return "/Test/addFee.php?id=" .. member() .. "&name=" .. label .. "&fathername=" .. label .. "&month="
    .. months[math.random(12)] .. "&year=" .. year .. "&amount=2000&date=" .. today
    .. "&image=x&remaining=0&takenBy=" .. label .. "&gymId=" .. gym
end

-- mix: a list of { percent, function }, the percents adding up to 100.
function desk.pick(mix)
  gym = gyms[math.random(#gyms)]
  local r = math.random(100)
  for _, entry in ipairs(mix) do
    if r <= entry[1] then return entry[2]() end
    r = r - entry[1]
  end
  return mix[#mix][2]()
end

function desk.seed()
  math.randomseed(os.time() + math.floor(os.clock() * 1000000))
end

return desk
