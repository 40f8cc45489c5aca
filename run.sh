#!/usr/bin/env bash
# Installs the missing Debian packages (saying which), builds the release preset and starts the
# game with the given options, for example: ./run.sh --size 1080x1920 --lang ru
# Options: --size WxH, --fullscreen, --dev, --data-dir DIR, --server HOST[:PORT], --seed N,
# --lang CODE, --screenshot FILE [--quit-after-screenshot].
# --host also starts trivok-server for the local network (port 47123, or --host-port N) and
# points the game at it. The game and the server sign the lobby's requests with the keys of
# DATA_DIR/keys.json, which --host makes (readable by you alone) when there is none; players on
# other computers copy that file into their own data folder and start with --server HOST:PORT.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

host=0
host_port=47123
data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/trivok"
game_args=()
while [[ $# -gt 0 ]]; do
    case "$1" in
        --host) host=1 ;;
        --host-port) host_port="$2"; shift ;;
        --data-dir) data_dir="$2"; game_args+=("$1" "$2"); shift ;;
        *) game_args+=("$1") ;;
    esac
    shift
done

scripts/ensure-packages.sh
cmake --preset release >/dev/null
targets=(trivok trivok_assets)
[[ $host == 1 ]] && targets+=(trivok-server)
cmake --build --preset release --target "${targets[@]}"

if [[ $host == 0 ]]; then
    exec build/release/bin/trivok "${game_args[@]}"
fi

keys="$data_dir/keys.json"
# A folder made here is the player's alone, as the game makes its own (700).
(umask 077; mkdir -p "$data_dir")
if [[ ! -f "$keys" ]]; then
    (umask 077; python3 - "$keys" <<'PY'
import json, secrets, sys
with open(sys.argv[1], "w") as f:
    json.dump({"signing_key": secrets.token_hex(16), "signing_salt": secrets.token_hex(16)}, f)
PY
    )
    echo "run.sh: made $keys; copy it to the other players' data folders"
fi
chmod 600 "$keys"

out="$(mktemp)"
build/release/bin/trivok-server --port "$host_port" --bind 0.0.0.0 --keys "$keys" >"$out" &
server=$!
trap 'kill -TERM $server 2>/dev/null; wait $server 2>/dev/null; rm -f "$out"' EXIT
for _ in $(seq 50); do
    [[ -s "$out" ]] && break
    kill -0 $server 2>/dev/null || { echo "run.sh: trivok-server did not start" >&2; exit 1; }
    sleep 0.1
done
line="$(head -n1 "$out")"
port="${line##*:}"
echo "run.sh: trivok-server ${line}; other players start with --server $(hostname -I 2>/dev/null | cut -d' ' -f1):$port"
build/release/bin/trivok --server "127.0.0.1:$port" "${game_args[@]}"
