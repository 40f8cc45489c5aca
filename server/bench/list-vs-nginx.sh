#!/usr/bin/env bash
# The lobby's full-page list (100 rooms) beside nginx serving a file of the same size, both with
# wrk on loopback in the same run.
#   server/bench/list-vs-nginx.sh SERVER_BINARY [CONNECTIONS] [SECONDS] [-- SERVER OPTIONS...]
# e.g. server/bench/list-vs-nginx.sh build/release/bin/trivok-server 1000 10 -- --store redis://127.0.0.1:6379
set -euo pipefail
server=$1
connections=${2:-1000}
seconds=${3:-10}
shift $(( $# < 3 ? $# : 3 ))
[ "${1:-}" = "--" ] && shift
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

key=bench-key-123
salt=bench-salt1
printf '{"signing_key":"%s","signing_salt":"%s"}' "$key" "$salt" >"$work/keys.json"
chmod 600 "$work/keys.json"

# Signs a form the way the game does: the sorted name=value pairs, then the key and the salt.
signed() {
    local text
    text=$(printf '%s\n' "$@" | LC_ALL=C sort | tr -d '\n')
    local sig
    sig=$(printf '%s%s%s' "$text" "$key" "$salt" | md5sum | cut -c1-32)
    local IFS='&'
    printf '%s&sig=%s' "$*" "$sig"
}

"$server" --port 0 --rate 0 --max-connections $((connections + 100)) --keys "$work/keys.json" \
    --max-rooms-per-player 1000 --room-lifetime 3600 "$@" >"$work/server.out" &
pids+=($!)
for _ in $(seq 100); do grep -q listening "$work/server.out" && break; sleep 0.05; done
port=$(sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$work/server.out")
for i in $(seq 100); do
    curl -s -o /dev/null -X POST "http://127.0.0.1:$port/api" --data "$(signed action=pvpcreateroom \
        gi=0 rc=Trivok.bench f=0 pm=2 pn=1 cr=1500 cd=fill$i cn=Player.$i cu=embed:avatar_$((i % 9)) \
        g='0.5;1;0;0;1' uid=fill$i soc=gp)"
done
list=$(signed action=pvpgetlist gamei=0 uid=lister soc=gp)
curl -s -X POST "http://127.0.0.1:$port/api" --data "$list" >"$work/list.json"
cat >"$work/post.lua" <<LUA
wrk.method = "POST"
wrk.body = "$list"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
LUA

# nginx with one worker, serving a file as large as the list's answer.
mkdir -p "$work/www" "$work/nginx"
chmod 755 "$work" "$work/www"
cp "$work/list.json" "$work/www/list.json"
chmod 644 "$work/www/list.json"
# A port nobody listens on.
nginxPort=0
for _ in $(seq 50); do
    candidate=$((10000 + RANDOM % 20000))  # below the ephemeral ports wrk takes
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then nginxPort=$candidate; break; fi
done
cat >"$work/nginx.conf" <<CONF
worker_processes 1;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections $((connections + 100)); }
http {
    access_log off;
    client_body_temp_path $work/nginx; proxy_temp_path $work/nginx;
    fastcgi_temp_path $work/nginx; uwsgi_temp_path $work/nginx; scgi_temp_path $work/nginx;
    server { listen 127.0.0.1:$nginxPort; root $work/www; }
}
CONF
nginx -c "$work/nginx.conf" -g 'daemon off;' &
pids+=($!)
sleep 0.3

echo "answer: $(wc -c <"$work/list.json") bytes, $(grep -o '"ri"' "$work/list.json" | wc -l) rooms"
echo "--- nginx, one worker, the same bytes as a file"
wrk -t4 -c"$connections" -d"${seconds}s" --latency "http://127.0.0.1:$nginxPort/list.json" |
    grep -E 'Requests/sec|99%|Non-2xx|Socket errors'
echo "--- trivok-server pvpgetlist $*"
wrk -t4 -c"$connections" -d"${seconds}s" --latency -s "$work/post.lua" "http://127.0.0.1:$port/api" |
    grep -E 'Requests/sec|99%|Non-2xx|Socket errors'
