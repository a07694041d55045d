#!/usr/bin/env bash
# The game installed as a player gets it: cmake --install into a temporary prefix,
# the installed data made read-only, the installed runner started from another
# folder by a player whom the permission bits bind (nobody, when the test runs as
# root). The highscore the automatic player enters and the screenshots must land
# in the player's folder, made on that first write, with the shipped table read
# until then and the written one read back after; a read-only game folder that is
# not installed writes there too.
#
#   install_test.sh BUILD_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (root without setpriv).
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../window/xvfb.sh
source "$here/../window/xvfb.sh"
[[ $# -eq 1 ]] || usage BUILD_DIR
build=$(realpath "$1")
open_work
# mktemp makes it ours alone; the player (nobody, under root) plays inside it.
chmod 755 "$work"
said_file=$work/home/run/err.txt
said_by="the runner"

prefix=$work/usr
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install: $(tail -5 "$work/install.log")"
data=$prefix/share/games/niblo
for file in games/niblo games/niblo-headless share/games/niblo/Graphic/MAIN.spr share/games/niblo/data/hs.DAT \
    share/games/niblo/data/sound/menu.ogg share/applications/niblo.desktop \
    share/metainfo/org.niblo.niblo.metainfo.xml share/man/man6/niblo.6.gz share/man/man6/niblo-headless.6.gz \
    share/doc/niblo/copyright share/doc/niblo/changelog.gz; do
    [[ -f $prefix/$file ]] || fail "cmake --install left out $file"
done
for size in 16 32 48 64 128 256; do
    [[ -f $prefix/share/icons/hicolor/${size}x$size/apps/niblo.png ]] || fail "no ${size}x$size icon"
done
stray=$(find "$data" -mindepth 1 -name 'niblo*' -o -name 'screenshot*')
[[ -z $stray ]] || fail "programs or screenshots among the installed data: $stray"
chmod -R a-w "$data"
shipped=$(md5sum <"$data/data/hs.DAT")

home=$work/home
player=$home/.local/share/niblo
mkdir -p "$home/run"
as_player=()
if [[ $(id -u) -eq 0 ]]; then
    command -v setpriv >/dev/null || { echo "skipped: root, and no setpriv to play as nobody"; exit $SKIP; }
    chown -R nobody:nogroup "$home"
    as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

# run NAME KEYS ARGS...: the installed runner from a folder without data, as the player.
run() {
    local name=$1 keys=$2
    shift 2
    printf '%b' "$keys" >"$home/run/$name.keys"
    (cd "$home/run" && "${as_player[@]}" env -i HOME="$home" PATH=/usr/bin:/bin "$prefix/games/niblo-headless" \
        --player "$player" --keys "$name.keys" --state "$name.json" "$@" >out.txt 2>err.txt) ||
        fail "$name: the runner ended with status $?"
}
field() { grep -o "\"$2\":[^,}]*" "$home/run/$1.json" | head -n 1 | cut -d: -f2 | tr -d '"'; }
# Down onto HIGHSCORES, Enter, and the table's picture.
table_keys='10 +Down\n11 -Down\n50 +Enter\n51 -Enter\n'

run shipped "$table_keys" --ticks 100 --shot 90:shipped.bmp
[[ $(field shipped screen) == highscores ]] || fail "the installed game did not open its table"
# The same table from the build's game folder: the installed game found all its data.
(cd "$work" && "$prefix/games/niblo-headless" --data "$build/game" --keys "$home/run/shipped.keys" --ticks 100 \
    --shot 90:built.bmp >/dev/null 2>&1) || fail "the runner did not run in the build's game folder"
cmp -s "$work/built.bmp" "$home/run/shipped.bmp" || fail "the installed game's table differs from the build's"
[[ ! -e $player ]] || fail "the player's folder was made before anything was written"

run bot "" --bot --stage 6 --ticks 9000
[[ -f $player/data/hs.DAT ]] || fail "no highscore file in the player's folder $player after a game that enters the table"
[[ $(stat -c %a "$player") == 700 ]] || fail "the player's folder has mode $(stat -c %a "$player"), not 700"
[[ $(md5sum <"$data/data/hs.DAT") == "$shipped" ]] || fail "the installed table was changed"

run again "5 +S\n7 -S\n$table_keys" --ticks 100 --shot 90:again.bmp
cmp -s "$home/run/shipped.bmp" "$home/run/again.bmp" && fail "the table read back is still the shipped one"
[[ $(stat -c %s "$player/screenshot1.bmp" 2>/dev/null) == 65078 ]] || fail "no screenshot1.bmp in the player's folder"
run more "5 +S\n7 -S\n" --ticks 20
[[ -f $player/screenshot2.bmp ]] || fail "the next run's screenshot is not screenshot2.bmp"
[[ $(field more screenshotNumber) == 3 ]] || fail "screenshotNumber $(field more screenshotNumber) after two, not 3"
[[ -z $(find "$data" -newer "$work/install.log" -print -quit) ]] || fail "something was written among the installed data"

# A game folder that is not installed but that the player may not write: the
# player's folder too. Its copy of the data is the test's, not the player's.
cp -r "$build/game" "$work/readonly"
rm -f "$work/readonly"/screenshot*
chmod -R a-w "$work/readonly"
rm -rf "$player"
run readonly "5 +S\n7 -S\n" --ticks 20 --data "$work/readonly"
[[ -f $player/screenshot1.bmp ]] || fail "a read-only game folder did not write to the player's folder"

# The window game, installed and started from elsewhere by the player, finds its
# data and writes its screenshot into the player's folder, past the one there.
in_window="no window (Xvfb or xdotool missing)"
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    start_xvfb
    frame_log=$home/run/frames.log
    (cd "$home/run" && exec "${as_player[@]}" env -i HOME="$home" PATH=/usr/bin:/bin DISPLAY="$DISPLAY" \
        SDL_AUDIODRIVER=dummy NIBLO_FRAME_LOG="$frame_log" "$prefix/games/niblo" >window.out 2>err.txt) &
    app_pid=$!
    await_niblo_window
    take_keyboard
    timeout 10 xdotool key --delay 200 s || fail "xdotool could not press S"
    wait_for 10 test -f "$player/screenshot2.bmp" || fail "the window's screenshot is not $player/screenshot2.bmp"
    in_window="the window game's screenshot too"
fi
echo "passed: installed files, the player's folder for highscores and screenshots, the table read back; $in_window"
