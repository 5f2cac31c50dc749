-- The desk's day, for a long run: reads of the dashboard, the fee date, notifications, expenses and
-- now and then the whole member list; writes of attendance, expenses and fees. Every answer that is
-- not 200 is counted by status and message and printed at the end.
-- 28% next fee date, 15% dashboard, 10% notification count, 10% expense list, 2% member list,
-- 20% attendance, 10% new expense, 5% fee. Like the desk's HTTP stack, it accepts gzip answers.
-- Set by the environment: GYM, MEMBERS, YEAR.
local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "./"
package.path = here .. "?.lua;" .. package.path
local desk = require "desk"
local mix = {
  { 28, desk.feeDate }, { 15, desk.dashboard }, { 10, desk.notificationCount }, { 10, desk.expenses },
  { 2, desk.members }, { 20, desk.attendance }, { 10, function() return desk.newExpense("Soak") end },
  { 5, function() return desk.fee("Soak") end },
}
local threads = {}
failures = {}

function setup(thread)
  table.insert(threads, thread)
end

function init(args)
  desk.seed()
  failures = {}
end

function request()
  return wrk.format("GET", desk.pick(mix), { ["Content-Type"] = "application/json; charset=UTF-8",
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
