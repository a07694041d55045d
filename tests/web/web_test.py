"""The game's web page in headless chromium: the same game as the runner's, real
key events, the player's key map, the automatic player, and the highscore table
kept over a reload.

usage: web_test.py SITE_DIR NIBLO_HEADLESS DATA_DIR [unittest options]"""
import base64
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from browser import Browser, QuietHandler, SiteServer

SITE, HEADLESS, DATA = (os.path.abspath(p) for p in sys.argv[1:4])
del sys.argv[1:4]

KEYS = {  # code: (key, keyCode)
    "Enter": ("Enter", 13), "Escape": ("Escape", 27), "Space": (" ", 32), "ArrowLeft": ("ArrowLeft", 37),
    "ArrowUp": ("ArrowUp", 38), "ArrowRight": ("ArrowRight", 39), "ArrowDown": ("ArrowDown", 40),
    "KeyN": ("n", 78), "KeyY": ("y", 89), "KeyA": ("a", 65), "F1": ("F1", 112), "Period": (".", 190),
}
RIGHT, LEFT = 1, 2  # the hero's facing
# The setup panel's rows, in picture coordinates, as the setup screen lays them out.
SETUP_FIRST_ROW_Y, SETUP_ROW_HEIGHT = 24, 9
SETUP_ROWS = {"RATE COUNTER": 1, "KEYS": 12, "REPLAYS": 14, "CLOSE": 15}
KEY_PANEL_ROWS = {"LEFT": 2}
# The font's face colour, which no picture behind the text has: some text shows in
# a box when enough of its pixels are that colour. The boxes: the menu's first-run
# hint, and the rate counter's "FPS:" on the playfield.
FONT_FACE = bytes.fromhex("fff3ce")
HINT_BOX, RATE_BOX = (0, 112, 320, 128), (0, 58, 26, 70)


def run_runner(*arguments):
    """The native runner on a copy of the site's data, which it may write to."""
    with tempfile.TemporaryDirectory() as folder:
        data = shutil.copytree(DATA, os.path.join(folder, "game"))
        return subprocess.run([HEADLESS, "--data", data, *arguments], check=True, capture_output=True,
                              text=True, timeout=120).stdout


def bmp_rgb(path):
    """The pixels of an 8-bit screenshot, top row first, as RGB bytes."""
    data = open(path, "rb").read()
    offset, width, height = struct.unpack_from("<I", data, 10)[0], *struct.unpack_from("<ii", data, 18)
    palette = [data[54 + 4 * i:57 + 4 * i][::-1] for i in range(256)]
    rows = [data[offset + r * width:offset + (r + 1) * width] for r in range(height)][::-1]
    return b"".join(palette[i] for row in rows for i in row)


class PageTest(unittest.TestCase):
    """One chromium a test, on the site served for the whole class."""

    @classmethod
    def setUpClass(cls):
        cls.site = SiteServer(SITE)

    @classmethod
    def tearDownClass(cls):
        cls.site.close()

    def setUp(self):
        self.browser = Browser()
        self.addCleanup(self.browser.close)

    def open(self, query=""):
        self.browser.open(self.site.url + "index.html" + query)
        self.browser.wait_for("window.Module && Module.niblo.frames > 2", 30, "the first frames")

    def state(self):
        return json.loads(self.browser.evaluate("Module.UTF8ToString(Module._niblo_state())"))

    def wait_state(self, test, what, timeout=10):
        deadline = time.time() + timeout
        while time.time() < deadline:
            state = self.state()
            if test(state):
                return state
            time.sleep(0.05)
        self.fail("timed out waiting for %s; the state is %s" % (what, self.state()))

    def wait_standing(self, timeout=10):
        """Waits until the hero stands still over ten frames, and returns that state."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            before = self.state()
            after = self.wait_state(lambda s: s["tick"] >= before["tick"] + 10, "ten frames")
            if after["hero"] == before["hero"]:
                return after
        self.fail("the game never stood still; the state is %s" % self.state())

    def tap(self, code, hold=0.1):
        key, key_code = KEYS[code]
        self.browser.key(code, key, key_code, True)
        time.sleep(hold)
        self.browser.key(code, key, key_code, False)
        time.sleep(0.1)

    def start_play(self):
        """From the menu to the first stage, by the keys."""
        self.wait_state(lambda s: s["screen"] == "menu", "the menu")
        self.tap("Enter")
        self.wait_state(lambda s: s["screen"] == "intro", "the stage card")
        self.tap_until(("Space",), lambda s: s["screen"] == "game" and s["stage"] == 1, "play")

    def tap_until(self, codes, test, what):
        """Taps the keys until the state passes the test. A screen that first waits
        for the last screen's key to come up takes a quick tap for that key."""
        for _ in range(5):
            for code in codes:
                self.tap(code)
            if test(self.state()):
                return
        self.wait_state(test, what)

    def wait_frames(self, count):
        self.browser.wait_for("Module.niblo.frames >= %d" % (self.browser.evaluate("Module.niblo.frames") + count),
                              10, "%d frames" % count)

    def turn(self, code, facing, what):
        """Holds a key until the hero faces that way."""
        key, key_code = KEYS[code]
        self.browser.key(code, key, key_code, True)
        self.wait_state(lambda s: s["hero"]["facing"] == facing, what)
        self.browser.key(code, key, key_code, False)

    def canvas(self):
        """The canvas's pixels, top row first, as RGB bytes."""
        return base64.b64decode(self.browser.evaluate("""(() => {
            const d = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 320, 200).data;
            let s = '';
            for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
            return btoa(s); })()"""))

    def click_at(self, selector, x_share=0.5, y_share=0.5):
        """A real click on an element of the page, at a share of its width and height."""
        box = self.browser.evaluate("""(() => {
            const r = document.querySelector(%s).getBoundingClientRect();
            return [r.left, r.top, r.width, r.height]; })()""" % json.dumps(selector))
        self.assertGreater(box[2], 0, selector + " is not showing")
        self.browser.click(box[0] + box[2] * x_share, box[1] + box[3] * y_share)

    def click_picture(self, x, y):
        self.click_at("#canvas", (x + 0.5) / 320, (y + 0.5) / 200)

    def click_row(self, label, rows=SETUP_ROWS):
        self.click_picture(100, SETUP_FIRST_ROW_Y + SETUP_ROW_HEIGHT * rows[label] + 4)

    def highscores(self):
        return self.browser.evaluate("Module.UTF8ToString(Module._niblo_highscores())")

    def keep_file(self, path, text):
        self.browser.evaluate("""new Promise(done => {
            Module.FS.mkdirTree(%s);
            Module.FS.writeFile(%s, %s);
            Module.FS.syncfs(false, done); })""" % (json.dumps(os.path.dirname(path)), json.dumps(path),
                                                    json.dumps(text)))


class WebPage(PageTest):
    def test_the_menu_is_the_runners_picture_of_the_same_tick(self):
        self.open("?clock=500&ticks=120")
        self.browser.wait_for("document.body.dataset.state === 'ended'", 30, "the end of the run")
        shown = self.browser.evaluate("Module.UTF8ToString(Module._niblo_fingerprint())")
        canvas = self.canvas()
        with tempfile.TemporaryDirectory() as folder:
            trace, shot = os.path.join(folder, "trace"), os.path.join(folder, "menu.bmp")
            run_runner("--clock", "500", "--ticks", "120", "--trace", trace,
                       "--shot", "120:" + shot)
            last = json.loads(open(trace).read().splitlines()[-1])
            expected = bmp_rgb(shot)
        self.assertEqual(last["screen"], "menu")
        self.assertEqual(shown, last["page"] + ":" + last["palette"])
        differing = sum(a != b for a, b in zip(canvas, expected))
        self.assertEqual((len(canvas), differing), (len(expected), 0))
        self.assertEqual(self.browser.errors(), [])

    def test_keys_start_a_game_turn_the_hero_quit_and_play_again(self):
        self.open()
        self.browser.evaluate("""addEventListener('keydown',
            e => { window.prevented = (window.prevented || '') + (e.defaultPrevented ? 'y' : 'n'); })""")
        self.start_play()
        self.turn("ArrowLeft", LEFT, "the hero facing left")
        self.turn("ArrowRight", RIGHT, "the hero facing right")
        # The quit question holds the game until it is answered.
        self.tap("Escape")
        held = self.wait_standing()
        self.tap("KeyN")
        self.wait_state(lambda s: s["hero"]["x"] != held["hero"]["x"], "play going on after N")
        self.tap("Escape")
        self.tap("KeyY")
        self.wait_state(lambda s: s["screen"] == "menu", "the menu after quitting the game")
        self.assertNotIn("n", self.browser.evaluate("window.prevented"), "a game key reached the page")
        # The browser's own keys stay the browser's (a game key with Ctrl, F2), but
        # for F1, which opens setup instead of the browser's help.
        for code, key, key_code, modifiers in (("KeyS", "s", 83, 2), ("F2", "F2", 113, 0)):
            self.browser.key(code, key, key_code, True, modifiers)
            self.browser.key(code, key, key_code, False, modifiers)
        self.tap("F1")
        self.assertTrue(self.browser.evaluate("window.prevented").endswith("nny"), "the page took a shortcut")
        self.wait_state(lambda s: s["screen"] == "setup", "setup opened by F1")
        self.tap("Escape")
        self.wait_state(lambda s: s["screen"] == "menu", "the menu after setup")
        self.assertEqual(self.browser.evaluate("window.scrollY"), 0)
        # The sound started with the first key: the menu's theme and the effects.
        audio = "Module.niblo.audio"
        self.browser.wait_for(audio + ".buffers.size === 29 && " + audio + ".musicSource !== null", 10,
                              "the music")
        self.assertEqual(self.browser.evaluate(audio + ".music"), "menu")
        # QUIT, the thanks, and a new start.
        for row in range(2, 7):
            self.tap("ArrowDown")
            moved = self.wait_state(lambda s: s["menu"]["selection"] == row, "the cursor on row %d" % row)
            # The cursor glides for 25 frames and takes no other key meanwhile.
            self.wait_state(lambda s: s["tick"] > moved["tick"] + 25, "the end of the glide")
        self.assertGreaterEqual(self.browser.evaluate(audio + ".started"), 5, "the cursor's sounds")
        self.tap("Enter")
        self.browser.wait_for("document.body.dataset.state === 'thanks'", 10, "the thanks")
        self.assertFalse(self.browser.evaluate("document.getElementById('thanks').hidden"))
        self.tap("Enter")
        self.browser.wait_for("document.body.dataset.state === 'playing'", 10, "a new start")
        frames = self.browser.evaluate("Module.niblo.frames")
        self.wait_state(lambda s: s["screen"] == "menu", "the menu again")
        self.browser.wait_for("Module.niblo.frames > %d" % (frames + 10), 10, "frames after the new start")
        self.assertEqual(self.browser.errors(), [])

    def test_the_players_key_map_is_kept_and_honoured(self):
        self.open()
        self.browser.evaluate("""new Promise(done => {
            Module.FS.writeFile('/player/niblo.ini', 'key.left = A\\n');
            Module.FS.syncfs(false, done); })""")
        self.open()
        self.start_play()
        self.turn("KeyA", LEFT, "A turning the hero left")
        self.turn("ArrowRight", RIGHT, "the hero facing right")
        self.browser.key("ArrowLeft", "ArrowLeft", 37, True)
        held = self.state()
        after = self.wait_state(lambda s: s["tick"] >= held["tick"] + 30, "half a second of the arrow")
        self.browser.key("ArrowLeft", "ArrowLeft", 37, False)
        self.assertEqual(after["hero"]["facing"], RIGHT, "the arrow turned the hero though A took its place")
        self.assertEqual(self.browser.errors(), [])

    def test_the_first_cursor_sound_is_heard(self):
        """The first key starts the sound; the cursor's effect it asks for comes
        before the effects are decoded and must still be heard."""
        self.open()
        self.wait_state(lambda s: s["screen"] == "menu", "the menu")
        self.tap("ArrowDown")
        self.wait_state(lambda s: s["menu"]["selection"] == 2, "the cursor on row 2")
        self.browser.wait_for("Module.niblo.audio.heard.length > 0", 5, "the first cursor's sound")
        self.assertEqual(self.browser.evaluate("Module.niblo.audio.heard"), ["menu-cursor"])
        self.assertEqual(self.browser.errors(), [])

    def test_the_automatic_player_plays_the_runners_game_on_a_table_of_its_own(self):
        self.open()
        players = self.highscores()
        self.open("?bot=1&clock=500")
        self.browser.wait_for("document.body.dataset.state === 'ended'", 120, "the automatic player's game")
        page = self.browser.evaluate("document.getElementById('report').textContent").splitlines()
        runner = run_runner("--bot", "--clock", "500").splitlines()
        stage_lines = [line for line in page if line.startswith("stage ")]
        self.assertTrue(stage_lines[0].startswith("stage 1: cleared in "), page)
        self.assertEqual(stage_lines, [line for line in runner if line.startswith("stage ")])
        self.assertIn("BOT,", self.highscores())
        self.browser.wait_for("Module.niblo.saving === 0", 10, "anything saved")
        # The player's own table, as it was before.
        self.open()
        self.assertEqual(self.highscores(), players)
        self.assertNotIn("BOT,", players)
        self.assertEqual(self.browser.errors(), [])


    def test_the_idle_menu_plays_a_demo_and_a_key_gives_the_menu_back_as_it_was(self):
        self.open()
        self.browser.evaluate("""new Promise(done => {
            Module.FS.writeFile('/player/niblo.ini', 'menu-demo-wait = 2\\n');
            Module.FS.syncfs(false, done); })""")
        self.open()
        self.wait_state(lambda s: s["screen"] == "menu", "the menu")
        self.tap("ArrowDown")
        self.browser.wait_for("Module.niblo.demoShowing()", 30, "the demo over the idle menu")
        demo = "document.getElementById('demo').contentWindow"
        self.assertEqual(self.browser.evaluate(demo + ".location.search"), "?demo=1")
        # The demo's page replays the first world's recording, which still matches.
        ticks = self.browser.evaluate(demo + ".Module.niblo.replay.tick")
        time.sleep(0.5)
        self.assertGreater(self.browser.evaluate(demo + ".Module.niblo.replay.tick"), ticks + 10)
        self.assertEqual(self.browser.evaluate(demo + ".document.getElementById('report').textContent"), "")
        self.assertEqual(self.state()["menu"]["selection"], 2)
        self.tap("ArrowDown")
        self.browser.wait_for("!document.getElementById('demo')", 5, "the key to end the demo")
        self.wait_frames(20)
        state = self.state()
        self.assertEqual((state["screen"], state["menu"]["selection"]), ("menu", 2),
                         "the key that ended the demo reached the menu")
        self.assertEqual(self.browser.errors(), [])


class SetupInThePage(PageTest):
    """Setup from the page's button over the menu, play and the name grid, a help
    changed there by a click on its row, and niblo.ini kept by the browser. One
    step a method, each starting where the last left the game."""

    def test_setup_over_every_screen_from_the_button(self):
        self.open()
        self.over_the_menu()
        self.open()
        self.assertFalse(self.hint_shown(), "the hint came back after a reload")
        self.keep_file("/player/data/hs.DAT", "")  # an empty table: any score enters it
        self.open()
        self.over_play()
        self.left_on_a()
        self.over_the_name_grid()
        self.kept_after_a_reload()
        self.assertEqual(self.browser.errors(), [])

    def over_the_menu(self):
        self.wait_state(lambda s: s["screen"] == "menu", "the menu")
        self.assertTrue(self.hint_shown(), "a new player is told how to open setup")
        self.open_setup()
        self.close_setup("menu")
        self.wait_frames(3)
        self.assertFalse(self.hint_shown(), "the hint outlived setup")

    def over_play(self):
        self.start_play()
        self.wait_frames(3)
        self.assertTrue(self.rate_shown(), "the rate counter is on for a new player")
        held = self.open_setup()
        self.click_row("RATE COUNTER")
        later = self.wait_state(lambda s: s["tick"] >= held["tick"] + 20, "frames of setup")
        self.assertEqual((later["screen"], later["hero"]), ("setup", held["hero"]), "play went on beneath")
        self.close_setup("game")
        went_on = self.wait_state(lambda s: s["hero"] != held["hero"], "play going on")
        self.assertEqual([went_on[k] for k in ("stage", "lives")], [held[k] for k in ("stage", "lives")])
        self.assertLess(abs(went_on["hero"]["x"] - held["hero"]["x"]) + abs(went_on["hero"]["y"] - held["hero"]["y"]),
                        8, "play did not go on from where it stood")
        self.wait_frames(3)
        self.assertFalse(self.rate_shown(), "the rate counter still on the playfield")

    def left_on_a(self):
        """The game's left key given A in setup's key panel: A turns the hero at once,
        the arrow no longer does."""
        self.open_setup()
        self.click_row("KEYS")
        self.wait_frames(3)
        self.click_row("LEFT", KEY_PANEL_ROWS)
        self.wait_frames(3)
        self.tap("KeyA")
        self.close_setup("game")
        self.tap_until(("ArrowRight",), lambda s: s["hero"]["facing"] == RIGHT, "the hero facing right")
        self.tap("ArrowLeft", 0.3)
        self.assertEqual(self.state()["hero"]["facing"], RIGHT, "the arrow still turns left")
        self.tap_until(("KeyA",), lambda s: s["hero"]["facing"] == LEFT, "A turning the hero left")

    def over_the_name_grid(self):
        """Quits the game with a score for the empty table; setup over the grid."""
        self.wait_state(lambda s: s["score"] > 0, "a score", 30)
        self.tap_until(("Escape", "KeyY"), lambda s: s["screen"] == "highscore-prompt", "the table's question")
        self.tap_until(("KeyY",), lambda s: s["screen"] == "name-entry", "the name grid")
        self.open_setup()
        self.close_setup("name-entry")

    def kept_after_a_reload(self):
        self.browser.wait_for("Module.niblo.saving === 0", 10, "the files saved")
        self.open()
        ini = self.browser.evaluate("Module.FS.readFile('/player/niblo.ini', { encoding: 'utf8' })")
        self.assertIn("\nrate-counter = no\n", ini)
        self.assertIn("\nkey.left = A, pad:dpleft\n", ini)

    def open_setup(self):
        """Opens setup with the button; the state of the game beneath as it stands."""
        self.click_at("#setup")
        return self.wait_state(lambda s: s["screen"] == "setup", "setup")

    def close_setup(self, beneath):
        self.click_at("#setup")
        self.wait_state(lambda s: s["screen"] == beneath, "setup closed onto " + beneath)

    def text_shown(self, box):
        left, top, right, bottom = box
        rgb = self.canvas()
        face = sum(rgb[3 * (320 * y + x):3 * (320 * y + x) + 3] == FONT_FACE
                   for y in range(top, bottom) for x in range(left, right))
        return face >= 20

    def hint_shown(self):
        return self.text_shown(HINT_BOX)

    def rate_shown(self):
        return self.text_shown(RATE_BOX)


# Phones upright and on their side: the page's size in CSS pixels.
PHONES = (("upright", 390, 844), ("on its side", 844, 390))
# The name grid's labels used, as (row, column) of the grid the game lays out.
GRID_CELLS = {"N": (2, 4), "I": (1, 9), "OK": (6, 2)}
GRID_X, GRID_Y, CELL_WIDTH, CELL_HEIGHT = 72, 88, 14, 13
# In place of the browser's wake lock and orientation lock, which headless chromium
# refuses, and of the page being hidden: the test reads what the page holds.
FAKE_LOCKS = """
window.wakeHeld = 0;
Object.defineProperty(navigator, "wakeLock", { value: { request: async () => {
    wakeHeld++;
    let held = true;
    return { release: async () => { if (held) { held = false; wakeHeld--; } } };
} } });
let pageHidden = false;
Object.defineProperty(document, "hidden", { get: () => pageHidden });
Object.defineProperty(document, "visibilityState", { get: () => pageHidden ? "hidden" : "visible" });
window.hidePage = hide => { pageHidden = hide; document.dispatchEvent(new Event("visibilitychange")); };
screen.orientation.lock = async orientation => { window.lockedTo = orientation; };
"""


class KeptOnThePage(PageTest):
    """The player's games on the page are kept as the window keeps them: a game
    that made the table, and the last ones, each a recording the runner replays
    to the table's score; the last one downloaded by its button."""

    def test_a_game_that_made_the_table_is_kept_and_the_last_one_downloaded(self):
        self.open()
        self.keep_file("/player/data/hs.DAT", "")  # an empty table: any score enters it
        self.open()
        self.assertTrue(self.browser.evaluate("document.getElementById('lastgame').hidden"))
        self.start_play()
        self.wait_state(lambda s: s["score"] > 0, "a score", 30)
        self.tap_until(("Escape", "KeyY"), lambda s: s["screen"] == "highscore-prompt", "the table's question")
        self.tap_until(("KeyY",), lambda s: s["screen"] == "name-entry", "the name grid")
        for code in ("ArrowUp", "ArrowRight", "Enter"):  # OK: the name left as it comes
            self.tap(code)
        score = self.wait_state(lambda s: s["screen"] == "highscores", "the table after OK")["score"]
        self.tap_until(("Enter",), lambda s: s["screen"] == "menu", "the menu after the table")
        self.browser.wait_for("Module.niblo.saving === 0", 10, "the files saved")
        kept = self.browser.evaluate("Module.FS.readdir('/player/data').filter(n => n.endsWith('.rec')).sort()")
        self.assertEqual(kept, ["last-1.rec", "last-run.rec", "table-1.rec"])

        downloads = tempfile.mkdtemp(prefix="niblo-downloads-")
        self.addCleanup(shutil.rmtree, downloads, True)
        self.browser.call("Page.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        self.browser.wait_for("!document.getElementById('lastgame').hidden", 5, "the last game's button")
        self.click_at("#lastgame")
        path = os.path.join(downloads, "niblo-last-game.rec")
        deadline = time.time() + 10
        while not os.path.exists(path) and time.time() < deadline:
            time.sleep(0.1)
        self.assertTrue(os.path.exists(path), "the last game was not downloaded")
        for recording in (path, self.kept_copy("/player/data/table-1.rec")):
            state_file = os.path.join(downloads, "state.json")
            verdict = run_runner("--replay", recording, "--state", state_file)
            self.assertTrue(verdict.startswith("replay matched: "), verdict)
            with open(state_file) as state:
                self.assertEqual(json.load(state)["score"], score, recording)
        self.assertEqual(self.browser.errors(), [])

        # Setup's REPLAYS lists the table's game first; Enter watches it, on the page
        # opened again, to the table's picture.
        self.click_at("#setup")
        self.wait_state(lambda s: s["screen"] == "setup", "setup")
        self.click_row("REPLAYS")
        self.wait_frames(10)
        self.tap("Enter")
        self.browser.wait_for("location.search === '?replay=dropped'", 10, "the kept game opened to watch")
        self.browser.wait_for("window.Module && Module.niblo.replay && Module.niblo.replay.tick > 0", 30,
                              "the kept game replaying")
        for _ in range(3):
            self.tap("ArrowRight")
        self.browser.wait_for("document.body.dataset.state === 'ended'", 60, "the kept game's end")
        self.assertIn("replay matched", self.browser.evaluate("document.getElementById('report').textContent"))

    def kept_copy(self, path):
        """A file of the page's player's folder, copied out."""
        folder = tempfile.mkdtemp(prefix="niblo-kept-")
        self.addCleanup(shutil.rmtree, folder, True)
        copy = os.path.join(folder, os.path.basename(path))
        data = self.browser.evaluate("Array.from(Module.FS.readFile(%s))" % json.dumps(path))
        with open(copy, "wb") as out:
            out.write(bytes(data))
        return copy


class TouchInThePage(PageTest):
    """Phones, upright and on their side: the game played by touch alone, the held
    halves, the page's buttons each where its screen reads it, a finger on each at
    once, the name grid by taps, full screen, the screen kept lit in play."""

    def setUp(self):
        super().setUp()
        self.browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.browser.call("Page.addScriptToEvaluateOnNewDocument", source=FAKE_LOCKS)

    def hold(self, width, height):
        self.browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=3,
                          mobile=True)

    def test_a_game_by_touch_alone(self):
        self.open()
        for phone, width, height in PHONES:
            with self.subTest(phone):
                self.hold(width, height)
                self.keep_file("/player/data/hs.DAT", "")  # an empty table: any score enters it
                self.open()
                self.menu_and_options(width, height)
                self.play()
                self.name_by_taps()
                self.assertEqual(self.browser.evaluate("[window.scrollY, visualViewport.scale]"), [0, 1])
        self.assertEqual(self.browser.errors(), [])

    def test_the_page_fits_a_small_phone(self):
        self.hold(320, 568)
        self.open()
        self.wait_state(lambda s: s["screen"] == "menu", "the menu")
        self.assert_fits(320, 568)

    def menu_and_options(self, width, height):
        self.wait_state(lambda s: s["screen"] == "menu", "the menu")
        self.assert_buttons("touch-go")
        self.assert_fits(width, height)
        self.assertFalse(self.browser.evaluate("document.getElementById('keys').offsetParent !== null"),
                         "the key help shows on a phone")
        # Full screen turns the phone on its side, its buttons still on the screen.
        self.touch_button("#full")
        self.browser.wait_for("document.fullscreenElement && window.lockedTo === 'landscape'", 5,
                              "full screen on its side")
        self.assert_fits(width, height)
        self.touch_button("#full")
        self.browser.wait_for("!document.fullscreenElement", 5, "full screen left by its button")
        self.instructions()
        detail = self.state()["settings"]["detailLevel"]
        # A row tapped takes the cursor there, swipes move it, and the row under
        # the cursor tapped again acts: OPTIONS, DETAIL, their BACK, START GAME.
        for touch, screen, row in (("row 1", "menu", 1), ("swipe down", "menu", 2),
                                   ("swipe up", "menu", 1), ("row 3", "menu", 3), ("row 3", "options", 1),
                                   ("row 3", "options", 3), ("row 3", "options", 3), ("row 7", "options", 7),
                                   ("row 7", "menu", 3), ("row 1", "menu", 1), ("row 1", "intro", 1)):
            if touch.startswith("row"):
                first = 50 if self.state()["screen"] == "options" else 42
                self.touch_picture(160, first + 10 * (int(touch[4:]) - 1))
            else:
                self.swipe(-1 if touch == "swipe up" else 1)
            self.wait_state(lambda s: s["screen"] == screen and self.cursor_standing(screen, row),
                            "the cursor on %s's row %d after %s" % (screen, row, touch))
        self.assertNotEqual(self.state()["settings"]["detailLevel"], detail, "DETAIL is as it was")

    def instructions(self):
        """INSTRUCTIONS from the menu; a tap on the right shows the next page, a
        swipe to the right the one before, Esc the menu."""
        for screen in ("menu", "instructions"):
            self.touch_picture(160, 72)
            self.wait_state(lambda s: s["screen"] == screen and self.cursor_standing(screen, 4),
                            "INSTRUCTIONS tapped on to " + screen)
        self.assert_buttons("touch-esc", "touch-go")
        first = self.picture()
        self.touch_picture(240, 100)
        self.wait_picture(lambda shown: shown != first, "the next page")
        self.swipe(1, across=True)
        self.wait_picture(lambda shown: shown == first, "the first page again")
        self.touch_button("#touch-esc")
        self.wait_state(lambda s: s["screen"] == "menu", "the menu after the instructions")

    def picture(self):
        return self.browser.evaluate("document.getElementById('canvas').toDataURL()")

    def wait_picture(self, test, what):
        deadline = time.time() + 5
        while not test(self.picture()):
            if time.time() > deadline:
                self.fail("timed out waiting for " + what)
            time.sleep(0.05)

    def play(self):
        for _ in range(5):
            self.touch_picture(160, 100)
            if self.state()["screen"] == "game":
                break
        self.wait_state(lambda s: s["screen"] == "game", "play after a tap on the stage card")
        self.assert_buttons("touch-esc")
        self.assert_awake(1)
        # Either half of the picture, and the thumbs' places beside or under it.
        for point, facing in ((self.picture_point(40, 100), LEFT), (self.thumb(1), RIGHT), (self.thumb(0), LEFT),
                              (self.picture_point(280, 100), RIGHT)):
            self.touches("touchStart", point)
            self.wait_state(lambda s: s["hero"]["facing"] == facing, "the hero turned by a touch at %s" % point)
            self.touches("touchEnd")
        self.browser.evaluate("hidePage(true)")
        self.assert_awake(0)
        self.browser.evaluate("hidePage(false)")
        self.assert_awake(1)
        # Esc with a thumb still holding the right half; the game then waits.
        right = self.thumb(1)
        self.touches("touchStart", right)
        self.touches("touchStart", right, self.centre("#touch-esc", 2))
        self.touches("touchMove", right)
        self.touches("touchEnd")
        held = self.wait_standing()
        self.assert_buttons("touch-esc", "touch-n", "touch-y")
        self.touch_button("#touch-n")
        self.wait_state(lambda s: s["hero"]["x"] != held["hero"]["x"], "play going on after N")
        self.assert_buttons("touch-esc")
        # A score for the empty table, and the game left with it.
        self.wait_state(lambda s: s["score"] > 0, "a score", 30)
        self.touch_button("#touch-esc")
        self.assert_buttons("touch-esc", "touch-n", "touch-y")
        self.touch_button("#touch-y")
        self.wait_state(lambda s: s["screen"] == "highscore-prompt", "the table's question")
        self.assert_buttons("touch-n", "touch-y")
        self.assert_awake(0)
        self.touch_button("#touch-y")

    def name_by_taps(self):
        score = self.wait_state(lambda s: s["screen"] == "name-entry", "the name grid")["score"]
        self.assert_buttons("touch-go")
        # A letter tapped is taken; a swipe moves the cursor a letter, for GO.
        for label in ("N", "I", "swipe left", "GO", "OK"):
            if label == "GO":
                self.touch_button("#touch-go")
            elif label.startswith("swipe"):
                self.swipe(-1, across=True)
            else:
                row, column = GRID_CELLS[label]
                self.touch_picture(GRID_X + CELL_WIDTH * column + CELL_WIDTH // 2, GRID_Y + CELL_HEIGHT * row + 6)
        self.wait_state(lambda s: s["screen"] == "highscores", "the table after OK")
        self.assertIn("NIH,%d\n" % score, self.highscores())
        # A phone with a keyboard: the keys as ever.
        self.tap_until(("Enter",), lambda s: s["screen"] == "menu", "the menu after Enter on the table")

    def assert_buttons(self, *shown):
        """The page's buttons showing are these; the others hide."""
        self.browser.wait_for("""[...document.querySelectorAll('#touch button')]
            .filter(b => b.checkVisibility({ visibilityProperty: true })).map(b => b.id).join() === %s"""
                              % json.dumps(",".join(sorted(shown))), 5, "the buttons %s alone" % (shown,))

    def assert_awake(self, locks):
        self.browser.wait_for("wakeHeld === %d" % locks, 5, "%d wake locks" % locks)

    def assert_fits(self, width, height):
        """Every button and line of the page on the screen, none over the picture's
        middle, the help line whole, nothing to scroll sideways."""
        boxes, scroll_width, middle, help_cut = self.browser.evaluate("""(() => {
            const page = document.fullscreenElement || document;
            const box = e => {
                const r = e.getBoundingClientRect();
                return [e.id || e.textContent, r.left, r.top, r.right, r.bottom]; };
            const c = document.getElementById('canvas').getBoundingClientRect();
            const help = document.getElementById('touchhelp');
            return [[...page.querySelectorAll('#touch button, #bar button, #touchhelp')]
                        .filter(e => e.checkVisibility({ visibilityProperty: true })).map(box),
                    document.documentElement.scrollWidth,
                    [c.left + c.width / 4, c.top + c.height / 4, c.right - c.width / 4, c.bottom - c.height / 4],
                    help.scrollWidth > help.clientWidth]; })()""")
        self.assertLessEqual(scroll_width, width, "the page scrolls sideways")
        self.assertFalse(help_cut, "the help line is cut")
        self.assertIn("touch-go", [box[0] for box in boxes])
        for name, left, top, right, bottom in boxes:
            self.assertTrue(0 <= left and right <= width and 0 <= top and bottom <= height,
                            "%s off the screen: %s" % (name, (left, top, right, bottom)))
            self.assertFalse(left < middle[2] and right > middle[0] and top < middle[3] and bottom > middle[1],
                             "%s over the picture's middle" % name)

    def cursor_standing(self, screen, row):
        """The cursor of the menu or the options on that row, done gliding."""
        if screen not in ("menu", "options"):
            return True
        at, y = self.browser.evaluate("Module.UTF8ToString(Module._niblo_cursor())").split()
        return int(at) == row and abs(float(y) - (42 if screen == "menu" else 50) - 10 * (row - 1)) < 0.5

    def box(self, selector):
        return self.browser.evaluate("""(() => {
            const r = document.querySelector(%s).getBoundingClientRect();
            return [r.left, r.top, r.width, r.height]; })()""" % json.dumps(selector))

    def centre(self, selector, ident):
        left, top, width, height = self.box(selector)
        return {"x": left + width / 2, "y": top + height / 2, "id": ident}

    def picture_point(self, x, y, ident=1):
        left, top, width, height = self.box("#canvas")
        return {"x": left + (x + 0.5) * width / 320, "y": top + (y + 0.5) * height / 200, "id": ident}

    def thumb(self, side):
        """Where a thumb rests, off the picture: near the bottom corner of that side."""
        width, height = self.browser.evaluate("[innerWidth, innerHeight]")
        return {"x": 30 if side == 0 else width - 30, "y": height - 60, "id": 1}

    def touches(self, kind, *points):
        self.browser.call("Input.dispatchTouchEvent", type=kind, touchPoints=list(points))

    def touch_picture(self, x, y):
        self.touches("touchStart", self.picture_point(x, y))
        time.sleep(0.1)
        self.touches("touchEnd")
        time.sleep(0.1)

    def touch_button(self, selector):
        self.touches("touchStart", self.centre(selector, 3))
        time.sleep(0.1)
        self.touches("touchEnd")
        time.sleep(0.1)

    def swipe(self, direction, across=False):
        start = self.picture_point(160, 100)
        self.touches("touchStart", start)
        for step in range(1, 5):
            axis = "x" if across else "y"
            self.touches("touchMove", dict(start, **{axis: start[axis] + direction * 15 * step}))
        self.touches("touchEnd")
        time.sleep(0.1)


class OfflineAndInstallable(PageTest):
    """On a copy of the site served for the test alone, which can go away or change."""

    @classmethod
    def setUpClass(cls):
        pass

    @classmethod
    def tearDownClass(cls):
        pass

    def setUp(self):
        super().setUp()
        folder = tempfile.mkdtemp(prefix="niblo-site-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        self.folder = shutil.copytree(SITE, os.path.join(folder, "site"))
        self.site = SiteServer(self.folder)
        self.addCleanup(self.site.close)

    def cached(self):
        """The page's caches, once the worker controls the page."""
        self.browser.wait_for("navigator.serviceWorker.controller !== null", 30, "the worker controlling the page")
        return sorted(self.browser.evaluate("caches.keys()"))

    def test_installable_and_played_after_a_reload_with_no_network(self):
        self.open()
        self.assertEqual(self.cached(), [worker_cache(self.folder)])
        manifest = self.browser.call("Page.getAppManifest")
        self.assertTrue(manifest["url"].endswith("/manifest.webmanifest"), manifest["url"])
        self.assertEqual(manifest["errors"], [])
        self.assertEqual(self.browser.call("Page.getInstallabilityErrors")["installabilityErrors"], [])
        # No server, and the browser told it is offline.
        self.site.close()
        self.browser.call("Network.enable")
        self.browser.call("Network.emulateNetworkConditions", offline=True, latency=0,
                          downloadThroughput=-1, uploadThroughput=-1)
        self.browser.call("Page.reload")
        self.browser.wait_for("window.Module && Module.niblo.frames > 2", 30, "the first frames offline")
        self.start_play()
        self.turn("ArrowLeft", LEFT, "the hero facing left")
        self.assertEqual(self.browser.errors(), [])

    def test_a_new_build_replaces_the_last_ones_cache(self):
        self.open()
        first = worker_cache(self.folder)
        self.assertEqual(self.cached(), [first])
        with open(os.path.join(self.folder, "page.js"), "a") as page:
            page.write("// the next build\n")
        write_worker(self.folder)
        second = worker_cache(self.folder)
        self.assertNotEqual(second, first)
        self.browser.evaluate("navigator.serviceWorker.ready.then(r => r.update())")
        self.browser.wait_for("caches.keys().then(k => k.join() === %s)" % json.dumps(second), 30,
                              "the new build's cache alone")
        self.browser.call("Page.reload")
        self.browser.wait_for("window.Module && Module.niblo.frames > 2", 30, "the new build's first frames")
        self.assertEqual(self.browser.evaluate(
            "fetch('page.js').then(r => r.text()).then(t => t.endsWith('// the next build\\n'))"), True)
        self.assertEqual(self.browser.errors(), [])


class StreamedData(PageTest):
    """The data comes in packs: the menu as soon as its own pack is in, and a pack
    the game asks for early fetched at once, out of turn. The server holds back
    every other pack until the test lets it go, and labels its gzipped files as
    gzip-encoded, as some hosts do, so the browser unpacks them itself."""

    @classmethod
    def setUpClass(cls):
        cls.asked, cls.let_go, cls.gate = [], set(), threading.Condition()

        class HoldingHandler(QuietHandler):
            def do_GET(self):
                name = self.path.split("?")[0].rsplit("/", 1)[-1]
                if name.startswith("data-") and name.endswith(".tar.gz") and name != "data-menu.tar.gz":
                    with cls.gate:
                        cls.asked.append(name)
                        cls.gate.notify_all()
                        cls.gate.wait_for(lambda: name in cls.let_go or "*" in cls.let_go, 60)
                super().do_GET()

            def end_headers(self):
                if self.path.split("?")[0].endswith(".gz"):
                    self.send_header("Content-Encoding", "gzip")
                super().end_headers()
        cls.site = SiteServer(SITE, HoldingHandler)

    @classmethod
    def tearDownClass(cls):
        cls.release("*")
        super().tearDownClass()

    def setUp(self):
        super().setUp()
        # The last test's service worker may have asked too.
        with self.gate:
            del self.asked[:]

    @classmethod
    def release(cls, name):
        with cls.gate:
            cls.let_go.add(name)
            cls.gate.notify_all()

    def cursor_to(self, row):
        """The menu's cursor a row at a time, each step once it stands."""
        while True:
            at, y = self.browser.evaluate("Module.UTF8ToString(Module._niblo_cursor())").split()
            if abs(float(y) - 42 - 10 * (int(at) - 1)) > 0.5:
                time.sleep(0.05)
            elif int(at) == row:
                return
            else:
                self.tap("ArrowDown" if int(at) < row else "ArrowUp")

    def wait_asked(self, name):
        with self.gate:
            self.assertTrue(self.gate.wait_for(lambda: name in self.asked, 10), "%s never asked for" % name)

    def test_a_browser_that_cannot_unpack_gzip_takes_the_plain_copies(self):
        self.browser.call("Page.addScriptToEvaluateOnNewDocument", source="delete window.DecompressionStream")
        self.open()
        self.start_play()
        self.turn("ArrowLeft", LEFT, "the hero facing left")
        self.assertEqual(self.browser.errors(), [])

    def test_the_menu_first_then_what_the_game_asks_for_out_of_turn(self):
        self.open()
        self.wait_state(lambda s: s["screen"] == "menu", "the menu with only its own pack in")
        self.wait_asked("data-stage1.tar.gz")
        self.assertEqual(self.asked, ["data-stage1.tar.gz"], "the packs behind the menu come one at a time")
        # The instructions' pictures are in a pack far down the line.
        self.cursor_to(4)
        self.tap("Enter")
        self.wait_asked("data-pictures.tar.gz")
        self.assertEqual(self.asked, ["data-stage1.tar.gz", "data-pictures.tar.gz"])
        self.release("data-pictures.tar.gz")
        self.wait_state(lambda s: s["screen"] == "instructions", "the instructions once their pack is in")
        self.release("*")
        self.browser.wait_for("Module.niblo.packsArrived() === %d" % len(PACKS), 30, "every pack")
        self.tap_until(("Escape",), lambda s: s["screen"] == "menu", "the menu again")
        self.cursor_to(1)
        self.start_play()
        self.turn("ArrowLeft", LEFT, "the hero facing left")
        self.assertEqual(self.browser.errors(), [])


class WatchARecording(PageTest):
    """A recording made by the runner, watched on the page: paused, a frame at a
    time, sped up, and ending on the picture the runner's replay ends on; opened by
    its address or picked as a file; a damaged one refused, saying why."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="niblo-watch-")
        site = shutil.copytree(SITE, os.path.join(cls.folder, "site"))
        cls.recording = os.path.join(site, "game.rec")
        run_runner("--bot", "--ticks", "1200", "--clock", "700", "--record", cls.recording)
        with open(cls.recording, "rb") as recording:
            damaged = bytearray(recording.read())
        damaged[len(damaged) // 2] ^= 0x40
        with open(os.path.join(site, "damaged.rec"), "wb") as out:
            out.write(damaged)
        trace = os.path.join(cls.folder, "trace.txt")
        cls.verdict = run_runner("--replay", cls.recording, "--trace", trace).strip()
        with open(trace) as lines:
            last = json.loads(lines.read().splitlines()[-1])
        cls.fingerprint = last["page"] + ":" + last["palette"]
        cls.site = SiteServer(site)

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def tick(self):
        return self.browser.evaluate("Module.niblo.replay.tick")

    def watch_to_the_end(self):
        for _ in range(3):
            self.tap("ArrowRight")
        self.assertIn("x8", self.browser.evaluate("document.getElementById('replayline').textContent"))
        # Eight frames of the recording to one of the page's: 240 in half a second.
        before = self.tick()
        time.sleep(0.5)
        self.assertGreater(self.tick() - before, 100)
        self.browser.wait_for("document.body.dataset.state === 'ended'", 30, "the recording's end")
        self.assertIn(self.verdict, self.browser.evaluate("document.getElementById('report').textContent"))
        self.assertEqual(self.browser.evaluate("Module.UTF8ToString(Module._niblo_fingerprint())"), self.fingerprint)
        self.assertEqual(self.browser.errors(), [])

    def test_watched_by_its_address_paused_stepped_and_sped_up(self):
        self.open("?replay=game.rec")
        self.tap("Space")
        paused = self.tick()
        time.sleep(0.3)
        self.assertEqual(self.tick(), paused)
        self.assertIn("PAUSED", self.browser.evaluate("document.getElementById('replayline').textContent"))
        self.tap("Period")
        self.browser.wait_for("Module.niblo.replay.tick === %d" % (paused + 1), 5, "one frame on")
        self.tap("Space")
        self.browser.wait_for("Module.niblo.replay.tick > %d" % (paused + 10), 5, "the replay going on")
        self.watch_to_the_end()

    def test_a_file_picked_is_watched_and_a_damaged_one_refused(self):
        self.open()
        self.wait_state(lambda s: s["screen"] == "menu", "the menu")
        root = self.browser.call("DOM.getDocument")["root"]["nodeId"]
        picker = self.browser.call("DOM.querySelector", nodeId=root, selector="#replay-file")["nodeId"]
        self.browser.call("DOM.setFileInputFiles", nodeId=picker, files=[self.recording])
        self.browser.wait_for("location.search === '?replay=dropped' && window.Module && Module.niblo.frames > 2",
                              30, "the page watching the file")
        self.watch_to_the_end()
        # Refused at once, with no frame to wait for: the new page's own state.
        self.browser.open(self.site.url + "index.html?replay=damaged.rec")
        self.browser.wait_for("location.search === '?replay=damaged.rec' && document.body"
                              " && document.body.dataset.state === 'ended'", 30, "the refusal")
        self.assertIn("This recording cannot be watched: ",
                      self.browser.evaluate("document.getElementById('report').textContent"))


ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PACKS = [name for name in os.listdir(SITE) if name.startswith("data-") and name.endswith(".tar.gz")]


def write_worker(site):
    """The build's step that lists the site in its worker."""
    subprocess.run(["cmake", "-DSITE=" + site, "-DTEMPLATE=" + os.path.join(ROOT, "web/sw.js"),
                    "-P", os.path.join(ROOT, "cmake/site-worker.cmake")], check=True, capture_output=True)


def worker_cache(site):
    """The cache the site's worker fills."""
    with open(os.path.join(site, "sw.js")) as worker:
        text = worker.read()
    return text.split('const CACHE = "', 1)[1].split('"', 1)[0]


if __name__ == "__main__":
    unittest.main(verbosity=2)
