#!/usr/bin/env bash
# Installs what is missing, builds Orvessa and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh build --target orvessa
cd build && exec ./orvessa
