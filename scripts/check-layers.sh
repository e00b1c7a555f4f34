#!/usr/bin/env bash
# The layer check (scripts/check_layers.py): the walls of cmake/modules.txt, on the files on disk.
# Usage: scripts/check-layers.sh [ROOT]
set -euo pipefail
exec python3 "$(dirname "$0")/check_layers.py" "$@"
