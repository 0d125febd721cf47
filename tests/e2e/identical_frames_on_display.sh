#!/usr/bin/env bash
# The identical-frames proof through a real window under Xvfb: kept pictures in video memory, batched
# draws, left-out presents and pictures repainted only where they changed on the OpenGL path, at 1x and
# at 3x, must show what drawing every frame anew shows.
source "$(dirname "$0")/lib.sh"

e2e_display_proof 'IdenticalFramesOnADisplay.*:IdenticalFramesOnALargeDisplay.*' 2
echo "PASS"
