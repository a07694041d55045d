#!/usr/bin/env bash
# The configure-time check of NIBLO_HIGHSCORE_KEY: lower-case letters pass, and
# every other key stops with a message naming the setting and its rule.
#
#   highscore_key_test.sh HIGHSCORE_KEY_CMAKE
set -u
check=$1
failed=0
for key in wombrel a; do
    cmake -DKEY="$key" -P "$check" >/dev/null 2>&1 || { echo "FAIL: the key \"$key\" was refused"; failed=1; }
done
for key in "" "abc1" 'ab"c' "Wombrel" "two words" "caf$(printf '\xc3\xa9')"; do
    if out=$(cmake -DKEY="$key" -P "$check" 2>&1); then
        echo "FAIL: the key \"$key\" was accepted"; failed=1
    elif [[ $out != *NIBLO_HIGHSCORE_KEY*"a to z"* ]]; then
        echo "FAIL: the key \"$key\" was refused without naming the rule: $out"; failed=1
    fi
done
[[ $failed -eq 0 ]] && echo "every key judged as it should be"
exit $failed
