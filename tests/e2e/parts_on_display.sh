#!/usr/bin/env bash
# The identical-frames proof through a real window under Xvfb, the window itself read back from the X
# server after every present, at 1x, 2x and 3x: where only the changed parts of a picture go up to the
# window, it must show what drawing every frame anew and showing it whole shows; and a part left out
# on purpose is caught.
source "$(dirname "$0")/lib.sh"

e2e_display_proof 'Sizes/PartsOnADisplay.*' 6
grep '^\[       OK \]' "$E2E_WORK/proof.txt"
echo "PASS"
