#!/usr/bin/env bash
# The lobby's figures beside nginx's, measured with wrk on loopback in one run: /health at 100
# connections, creates, the list of 20 rooms, the list of a full page (100 rooms) at 1000
# connections, creates again with a lobby of many rooms, and the relay's WebSocket handshakes.
# nginx (one worker) serves files of the same bytes as the server's answers.
#
#   server/bench/wrk-lobby.sh build/release/bin [SECONDS] [LOBBY_ROOMS]
#
# Needs wrk, nginx and curl. Every address is 127.0.0.1; the ports are picked free.
set -euo pipefail
bin=$(cd "$1" && pwd)
seconds=${2:-10}
lobbyRooms=${3:-100000}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/trivok-wrk.XXXXXX)
trap 'kill $serverPid $nginxPid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
serverPid=
nginxPid=

freePort() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

# The bench's own keys, the ones trivok-lobby-bench --sign signs with.
printf '{"signing_key":"bench-key-123","signing_salt":"bench-salt1"}' > "$work/keys.json"
chmod 600 "$work/keys.json"
"$bin/trivok-server" --port 0 --rate 0 --max-connections 20000 --keys "$work/keys.json" \
    > "$work/server.out" 2> "$work/server.err" &
serverPid=$!
until grep -q listening "$work/server.out" 2>/dev/null; do sleep 0.05; done
server="http://$(sed -n 's/^listening on //p' "$work/server.out")"

sign() { "$bin/trivok-lobby-bench" --sign; }
# One creator's room of game form $1 ("0" for two, "1" for three), creator $2.
roomForm() {
    local g="0.5;1;0;0;1"
    [ "$1" = 1 ] && g="0.5;1;0;4;1"
    echo "action=pvpcreateroom&gi=$1&rc=Trivok.wrk$2&p=&f=0&pm=2&pn=1&cr=1500&cu=embed:avatar_3&cp=gp&cd=wrk$2&cn=Player%20$2&g=$g&lang=0&uid=wrk$2"
}
post() { curl -s -o /dev/null -w '%{http_code}' -H 'Content-Type: application/x-www-form-urlencoded' --data @- "$server/api"; }

# 20 rooms of chess for two, a full page of chess for three.
for i in $(seq 1 20); do roomForm 0 "a$i"; done | sign > "$work/rooms0"
for i in $(seq 1 100); do roomForm 1 "b$i"; done | sign > "$work/rooms1"
while read -r form; do echo "$form" | post > /dev/null; done < "$work/rooms0"
while read -r form; do echo "$form" | post > /dev/null; done < "$work/rooms1"
echo "action=pvpgetlist&gamei=0&lang=0" | sign > "$work/list20"
echo "action=pvpgetlist&gamei=1&lang=0" | sign > "$work/list100"
# Creates by 2000 players, each form posted again and again.
for i in $(seq 1 2000); do roomForm 0 "c$i"; done | sign > "$work/creates"

# nginx answers the same bytes.
mkdir -p "$work/www"
curl -s "$server/health" > "$work/www/health"
post < "$work/list20" > /dev/null
curl -s -H 'Content-Type: application/x-www-form-urlencoded' --data @"$work/list20" "$server/api" > "$work/www/list20"
curl -s -H 'Content-Type: application/x-www-form-urlencoded' --data @"$work/list100" "$server/api" > "$work/www/list100"
nginxPort=$(freePort)
cat > "$work/nginx.conf" <<CONF
worker_processes 1;
daemon off;
pid $work/nginx.pid;
error_log $work/nginx.err;
events { worker_connections 4096; }
http {
    access_log off;
    keepalive_requests 1000000;
    server {
        listen 127.0.0.1:$nginxPort;
        root $work/www;
        default_type application/json;
    }
}
CONF
nginx -c "$work/nginx.conf" &
nginxPid=$!
until curl -s -o /dev/null "http://127.0.0.1:$nginxPort/health"; do sleep 0.05; done
nginx="http://127.0.0.1:$nginxPort"

ulimit -n 65536 2>/dev/null || true
# wrk's requests a second and p99 latency for: connections, url, and optionally a forms file.
measure() {
    local connections=$1 url=$2 forms=${3:-}
    local script=()
    [ -n "$forms" ] && script=(-s "$here/post-forms.lua")
    FORMS=$forms wrk -t4 -c"$connections" -d"${seconds}s" --latency "${script[@]}" "$url" \
        > "$work/wrk.out" 2>&1 || true
    local rate p99 other
    rate=$(awk '/^Requests\/sec/ {print $2}' "$work/wrk.out")
    p99=$(awk '$1 == "99%" {print $2}' "$work/wrk.out")
    other=$(awk '/answers other than 200/ {print $5"/"$7}' "$work/wrk.out")
    echo "$rate $p99 ${other:-}"
}
row() {
    local what=$1 connections=$2 ours=$3 theirs=$4
    read -r r1 p1 o1 <<<"$ours"
    read -r r2 p2 _ <<<"$theirs"
    printf '%-34s %5s conns: server %9s req/s p99 %8s | nginx %9s req/s p99 %8s | %5sx%s\n' \
        "$what" "$connections" "$r1" "$p1" "$r2" "$p2" \
        "$(awk -v a="$r1" -v b="$r2" 'BEGIN { if (b > 0) printf "%.2f", a / b }')" \
        "${o1:+  (not 200: $o1)}"
}

echo "trivok-server against nginx (one worker), wrk -t4, ${seconds} s each"
row "/health" 100 "$(measure 100 "$server/health")" "$(measure 100 "$nginx/health")"
row "/health" 1000 "$(measure 1000 "$server/health")" "$(measure 1000 "$nginx/health")"
row "list of 20 rooms" 100 "$(measure 100 "$server/api" "$work/list20")" \
    "$(measure 100 "$nginx/list20")"
row "list of 100 rooms ($(stat -c %s "$work/www/list100") B)" 100 \
    "$(measure 100 "$server/api" "$work/list100")" "$(measure 100 "$nginx/list100")"
row "list of 100 rooms" 1000 "$(measure 1000 "$server/api" "$work/list100")" \
    "$(measure 1000 "$nginx/list100")"

row "create (vs a small file)" 100 "$(measure 100 "$server/api" "$work/creates")" \
    "$(measure 100 "$nginx/health")"

# A lobby of many rooms: created until the count is reached (or the lobby says busy).
need=$lobbyRooms
for i in $(seq 1 "$need"); do roomForm 1 "d$i"; done | sign > "$work/fill"
FORMS="$work/fill" wrk -t4 -c100 -d"$((seconds * 3))s" -s "$here/post-forms.lua" "$server/api" > /dev/null 2>&1 || true
listed=$(curl -s -H 'Content-Type: application/x-www-form-urlencoded' --data @"$work/list100" "$server/api" | grep -o '"ri"' | wc -l)
echo "lobby filled for $((seconds * 3)) s from $need players (list shows $listed)"
row "create, lobby filled" 100 "$(measure 100 "$server/api" "$work/creates")" \
    "$(measure 100 "$nginx/health")"
row "list of 100 rooms, lobby filled" 1000 "$(measure 1000 "$server/api" "$work/list100")" \
    "$(measure 1000 "$nginx/list100")"
echo "server peak memory: $(awk '/VmHWM/ {print $2, $3}' /proc/$serverPid/status)"
echo "server log lines: $(wc -l < "$work/server.err")"
