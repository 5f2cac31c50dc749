-- Registers members through the real multipart endpoint until each wrk thread
-- has made its share, then stops. Set by the environment: GYM, PER_THREAD.
local gym = os.getenv("GYM")
local perThread = tonumber(os.getenv("PER_THREAD"))
local boundary = "zentarabenchboundary"
local png = "\137PNG\r\n\26\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\8\2\0\0\0\144wS\222\0\0\0\12IDATx\156c\248\207\192\0\0\3\1\1\0\201\254\146\239\0\0\0\0IEND\174B`\130"
local today = os.date("%d %b, %Y")
local sent, done = 0, 0
local threadId = 0

function setup(thread)
  threadId = threadId + 1
  thread:set("tid", threadId)
end

local function field(name, value)
  return "--" .. boundary .. "\r\nContent-Disposition: form-data; name=\"" .. name .. "\"\r\n\r\n" .. value .. "\r\n"
end

function request()
  sent = sent + 1
  local name = "Member " .. tid .. "-" .. sent
  local body = field("gymId", gym) .. field("name", name) .. field("fathername", "Father of " .. name)
    .. field("phone", "0300 1234567") .. field("cnic", "35202-1234567-1") .. field("weight", "70")
    .. field("chest", "38") .. field("belly", "32") .. field("waist", "30") .. field("arm", "13")
    .. field("age", "25") .. field("package", "Standard Package") .. field("purpose", "Weight Loss")
    .. field("fee", "2000") .. field("feeFirstTime", "1000") .. field("total", "3000")
    .. field("joinDate", today) .. field("joinTime", "10:00:00") .. field("remainingAmount", "0")
    .. field("password", "123456") .. field("admin", "Bench Admin")
    .. "--" .. boundary .. "\r\nContent-Disposition: form-data; name=\"image\"; filename=\"p.png\"\r\n"
    .. "Content-Type: application/octet-stream\r\n\r\n" .. png .. "\r\n--" .. boundary .. "--\r\n"
  return wrk.format("POST", "/Test/addStudent.php",
    { ["Content-Type"] = "multipart/form-data; boundary=" .. boundary }, body)
end

function response(status, headers, body)
  done = done + 1
  if status ~= 200 then
    io.stderr:write("populate: status " .. status .. " " .. body .. "\n")
  end
  if done >= perThread then
    wrk.thread:stop()
  end
end
