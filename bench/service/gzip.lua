-- The member list asked for as the desk asks for it: gzip accepted.
wrk.headers["Accept-Encoding"] = "gzip, deflate"
wrk.headers["Content-Type"] = "application/json"
