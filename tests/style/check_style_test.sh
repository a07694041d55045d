#!/usr/bin/env bash
# Breaks each rule of scripts/check-style once in a small tree and expects the
# script to name it; the same tree without the breaches must pass.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-style"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cp "$(dirname "$script")/../.clang-format" "$tree/"
mkdir -p "$tree"/src/{platform/sdl,state,display,stages,actors,screens,shell,programs}

write() { printf '%s\n' "${@:2}" >"$tree/$1"; }
write src/platform/base.h '#pragma once' '' 'int base();'
write src/state/record.h '#pragma once' '#include "platform/base.h"' '' 'int record();'
write src/actors/hero.cpp '#include "stages/stage.h"' '' 'int hero()' '{' '    return 1;' '}'
write src/stages/stage.h '#ifndef STAGE_H' '#define STAGE_H' 'int stage();' '#endif'
write src/platform/sdl/window.h '#pragma once' '#include "platform/sdl/keys.h"' '' 'int window();'
write src/programs/main.cpp '#include "platform/sdl/window.h"' '#include "shell/loop.h"' '' 'extern "C" {' 'int hook();' '}'

if ! out=$(bash "$script" "$tree"); then
    echo "a tree that follows the rules was refused:"
    echo "$out"
    exit 1
fi

write src/state/upward.h '#pragma once' '#include "display/font.h"'
write src/screens/sideways.h '#pragma once' '#include "actors/hero.h"'
write src/display/shared.cpp 'extern int counter;'
write src/platform/macro.h '#pragma once' '#define TWICE(x) ((x) * 2)'
write src/shell/window_loop.h '#pragma once' '#include "platform/sdl/window.h"'
write src/shell/jump.cpp 'void jump(int n)' '{' 'again:' '    if (n-- > 0)' '        goto again;' '}'
{
    echo 'int longest()'
    echo '{'
    for i in $(seq 1 60); do echo "    int v$i = $i;"; done
    echo '    return 0;'
    echo '}'
} >"$tree/src/stages/long.cpp"
for i in $(seq 1 600); do echo "int value$i();"; done >"$tree/src/stages/big.h"
write src/stages/untidy.cpp 'int  untidy( ) {return 0;}'

out=$(bash "$script" "$tree")
status=$?
failed=0
[ "$status" -eq 1 ] || { echo "expected exit status 1, got $status"; failed=1; }
for rule in "upward.h:2: includes" "sideways.h:2: includes" "window_loop.h:2: includes" "shared.cpp:1: extern" "macro.h:2: define" \
    "jump.cpp:5: goto" "long.cpp:2: function" "big.h: file-size" "untidy.cpp: format"; do
    grep -qF "$rule" <<<"$out" || { echo "not reported: $rule"; failed=1; }
done
if [ "$failed" -ne 0 ]; then
    echo "check-style said:"
    echo "$out"
    exit 1
fi
echo "every rule was reported"
