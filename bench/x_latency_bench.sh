#!/usr/bin/env bash
# Runs x_latency_bench under a private Xvfb (tests/e2e/with_xvfb.sh).
# Usage: bench/x_latency_bench.sh [BIN_DIR [PRESSES]]   (BIN_DIR: build/release/bin by default)
set -u
here=$(cd "$(dirname "$0")" && pwd)
bin="${1:-$here/../build/release/bin}"
shift || true
exec bash "$here/../tests/e2e/with_xvfb.sh" "$bin/x_latency_bench" "$@"
