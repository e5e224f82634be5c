#!/usr/bin/env bash
# Runs the real-window test with the system Python, the one that has PIL; an interpreter earlier
# on PATH (a pyenv shim, say) may lack it.
# Usage: real_window.sh PATH-TO-GAME [OUTPUT-DIRECTORY]
set -euo pipefail
python=/usr/bin/python3
if ! "$python" -c 'import PIL' 2>/dev/null; then
    echo "real_window: FAIL: $python cannot import PIL (install python3-pil)" >&2
    exit 1
fi
exec "$python" "$(dirname "${BASH_SOURCE[0]}")/real_window.py" "$@"
