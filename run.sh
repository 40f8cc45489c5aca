#!/usr/bin/env bash
# Installs the missing Debian packages (saying which), builds the release preset and starts the
# game with the given options, for example: ./run.sh --size 1080x1920 --lang ru
# Options: --size WxH, --fullscreen, --dev, --data-dir DIR, --server HOST[:PORT], --seed N,
# --lang CODE, --screenshot FILE [--quit-after-screenshot]. Starting the game server for the
# local network (--host) is not there yet.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

for arg in "$@"; do
    if [[ "$arg" == "--host" ]]; then
        echo "run.sh: --host (starting trivok-server for the local network) is not built yet" >&2
        exit 2
    fi
done

scripts/ensure-packages.sh
cmake --preset release >/dev/null
cmake --build --preset release --target trivok trivok_assets
exec build/release/bin/trivok "$@"
