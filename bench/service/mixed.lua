-- A front-desk day in miniature: mostly reads, a third writes.
-- 35% next fee date, 15% dashboard, 15% expense list, 20% attendance, 15% new expense.
-- Set by the environment: GYM, MEMBERS; YEAR (default this year) keeps runs' expense lists apart.
local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "./"
package.path = here .. "?.lua;" .. package.path
local desk = require "desk"
local mix = {
  { 35, desk.feeDate }, { 15, desk.dashboard }, { 15, desk.expenses }, { 20, desk.attendance },
  { 15, function() return desk.newExpense("Bench") end },
}

function init(args)
  desk.seed()
end

function request()
  return wrk.format("GET", desk.pick(mix), { ["Content-Type"] = "application/json; charset=UTF-8" })
end
