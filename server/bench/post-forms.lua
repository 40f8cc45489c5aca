-- wrk: posts the signed forms of the file named by FORMS to /api, one after another, each wrk
-- thread starting at its own place in the file.
local forms = {}
for line in io.lines(os.getenv("FORMS")) do
    forms[#forms + 1] = line
end
local next = 0
local headers = {
    ["Host"] = "127.0.0.1",
    ["Content-Type"] = "application/x-www-form-urlencoded",
}

function setup(thread)
    thread:set("start", math.random(#forms))
end

function init()
    next = (start or 1) - 1
end

function request()
    next = next % #forms + 1
    return wrk.format("POST", "/api", headers, forms[next])
end

local failed = 0
function response(status)
    if status ~= 200 then
        failed = failed + 1
    end
end

function done(summary, latency, requests)
    io.write(string.format("answers other than 200: %d of %d\n", summary.errors.status,
                           summary.requests))
end
