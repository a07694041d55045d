"""The page on a phone's network: headless chromium throttled to a slow 4G link
(150 ms latency, 1.6 Mbit/s down, 750 kbit/s up) with its HTTP cache off, the site
from a plain static server that compresses nothing. Reports the time from
navigation to the menu, and to the first stage in play (Enter, then Space, as
soon as each screen shows), the bytes of the first visit, and what a second
visit takes from the network.

usage: /usr/bin/python3 bench/web_phone_load.py [SITE_DIR]   (after scripts/web --build-only)"""
import json
import os
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from browser import Browser, QuietHandler, SiteServer  # noqa: E402

SITE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "build-web", "site")
SLOW_4G = dict(offline=False, latency=150, downloadThroughput=1.6e6 / 8, uploadThroughput=750e3 / 8,
               connectionType="cellular4g")
PACKS = sum(1 for name in os.listdir(SITE) if name.startswith("data-") and name.endswith(".tar.gz"))
KEYS = {"Enter": ("Enter", 13), "Space": (" ", 32)}


class CountingHandler(QuietHandler):
    """Counts the bytes of every file the server sends, for the page and its
    service worker alike."""
    sent = []

    def copyfile(self, source, outputfile):
        CountingHandler.sent.append((self.path, os.fstat(source.fileno()).st_size))
        super().copyfile(source, outputfile)


class CountingBrowser(Browser):
    """Keeps what each response took from the network, and whether a service
    worker answered it."""

    def __init__(self):
        self.responses = {}
        self.finished = {}
        super().__init__()

    def _note(self, message):
        method, params = message.get("method"), message.get("params", {})
        if method == "Network.responseReceived":
            response = params["response"]
            self.responses[params["requestId"]] = (response["url"], response.get("fromServiceWorker", False))
        elif method == "Network.loadingFinished":
            self.finished[params["requestId"]] = params["encodedDataLength"]
        super()._note(message)

    def network_bytes(self):
        """Bytes from the network and the files they were, answers of the worker aside."""
        files, total = [], 0
        for request, size in self.finished.items():
            url, from_worker = self.responses.get(request, ("?", False))
            if not from_worker:
                total += size
                files.append((url.rsplit("/", 1)[-1] or "/", size))
        return total, files


def state(browser):
    text = browser.evaluate("(() => { try { return Module.UTF8ToString(Module._niblo_state()); }"
                            " catch (e) { return ''; } })()")
    return json.loads(text) if text else {}


def wait_for_state(browser, test, timeout=120):
    deadline = time.time() + timeout
    while time.time() < deadline:
        now = state(browser)
        if now and test(now):
            return now
        time.sleep(0.02)
    raise SystemExit("timed out; the state is %s" % state(browser))


def tap(browser, code):
    key, key_code = KEYS[code]
    browser.key(code, key, key_code, True)
    time.sleep(0.05)
    browser.key(code, key, key_code, False)


def visit(browser, url):
    """Opens the page, goes from the menu into play; the seconds to each."""
    browser.finished.clear()
    browser.responses.clear()
    started = time.time()
    browser.open(url)
    wait_for_state(browser, lambda s: s.get("screen") == "menu"
                   and browser.evaluate("Module.niblo.frames") > 0)
    menu = time.time() - started
    tap(browser, "Enter")
    wait_for_state(browser, lambda s: s["screen"] != "menu")
    # Space on the stage card until play begins, then play running a second.
    while state(browser)["screen"] != "game":
        tap(browser, "Space")
        time.sleep(0.1)
    first = wait_for_state(browser, lambda s: s["screen"] == "game").get("tick", 0)
    wait_for_state(browser, lambda s: s["tick"] >= first + 60)
    playing = time.time() - started
    return menu, playing


def main():
    server, browser = SiteServer(SITE, CountingHandler), CountingBrowser()
    try:
        browser.call("Network.enable")
        browser.call("Network.setCacheDisabled", cacheDisabled=True)
        browser.call("Network.emulateNetworkConditions", **SLOW_4G)
        url = server.url + "index.html"
        menu, playing = visit(browser, url)
        # The rest of the data comes behind play, then the offline copy.
        started = time.time()
        browser.wait_for("Module.niblo.packsArrived() === %d" % PACKS, 120, "every pack")
        rest = time.time() - started
        browser.wait_for("navigator.serviceWorker.getRegistration().then(r => !!(r && r.active))", 120,
                         "the offline copy")
        time.sleep(1)
        first_bytes, files = browser.network_bytes()
        served = sum(size for _, size in CountingHandler.sent)
        del CountingHandler.sent[:]
        print("slow 4G, no HTTP cache, plain static server")
        print("  menu shown:         %5.1f s after navigation" % menu)
        print("  first stage in play: %5.1f s after navigation" % playing)
        print("  the rest of the data: %5.1f s more" % rest)
        print("  first visit:        %7d bytes from the network (the page's own requests)" % first_bytes)
        print("                      %7d bytes sent by the server, the service worker's included" % served)
        for name, size in sorted(files, key=lambda f: -f[1])[:12]:
            print("      %9d  %s" % (size, name))
        menu, playing = visit(browser, url)
        time.sleep(3)
        again = ", ".join("%s %d bytes" % sent for sent in CountingHandler.sent) or "nothing"
        print("  second visit: menu %.1f s, play %.1f s; the server sent %s" % (menu, playing, again))
    finally:
        browser.close()
        server.close()


if __name__ == "__main__":
    main()
