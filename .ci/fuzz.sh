#!/usr/bin/env bash
# CI: every fuzz target for a short, fixed time; any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/fuzz 60
