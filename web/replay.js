// Watching a recording on the page: one given by ?replay=ADDRESS, dropped on the
// page or picked with its button. The game replays it as the runner does; this
// paces it (pause, speed, a frame at a time) and shows where it is. The menu's
// demo is one too: a page of its own (?demo=WORLD) over the game's, replaying
// the world's recording from the data, gone at its end or at any key or touch.
"use strict";
(function () {
  const SPEEDS = [0.5, 1, 2, 4, 8];
  // A recording rides to the next page in the session's storage, as text.
  const CARRIED = "niblo-recording";
  const LARGEST = 3 << 20;
  const DEMO_WORLDS = 3;
  // A demo page that never starts playing is given up after this long.
  const DEMO_START_MS = 30000;

  const bar = document.getElementById("replaybar");
  const line = document.getElementById("replayline");
  const picker = document.getElementById("replay-file");
  const canvas = document.getElementById("canvas");

  const replay = {
    ready: false, // the recording is in the page's files: the game watches it
    paused: false,
    speed: 1, // an index into SPEEDS
    steps: 0, // frames asked for one at a time while paused
    leaving: false,
    owed: 0, // page frames owed to the frames shown, at a speed below one
    tick: 0,

    // After each frame of the recording; see pageReplayBeat.
    async beat(tick) {
      if (demo && this.tick === 0) parent.postMessage("niblo-demo-playing", location.origin);
      this.tick = tick;
      this.show();
      while (this.paused && this.steps === 0 && !this.leaving) await Module.niblo.nextFrame();
      if (this.leaving) return -1;
      if (this.paused) {
        this.steps--;
        return 1;
      }
      this.owed += 1 / SPEEDS[this.speed];
      const frames = Math.floor(this.owed);
      this.owed -= frames;
      return frames;
    },

    show() {
      const seconds = Math.floor(this.tick / 60);
      const time = Math.floor(seconds / 60) + ":" + String(seconds % 60).padStart(2, "0");
      const speed = SPEEDS[this.speed] < 1 ? "x1/2" : "x" + SPEEDS[this.speed];
      const text = "REPLAY " + time + " " + speed + (this.paused ? " PAUSED" : "");
      if (line.textContent !== text) line.textContent = text;
    },

    faster(by) { this.speed = Math.max(0, Math.min(SPEEDS.length - 1, this.speed + by)); this.show(); },
    pause() { this.paused = !this.paused; this.steps = 0; this.show(); },
    leave() {
      if (document.body.dataset.state === "ended") location.href = location.pathname;
      else this.leaving = true;
    },
  };
  Module.niblo.replay = replay;

  function toText(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function fromText(text) {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  // A recording's bytes: the page opens again to watch it.
  function watchBytes(bytes) {
    if (bytes.length > LARGEST) {
      Module.niblo.report("That file is " + bytes.length + " bytes, larger than any recording (" + LARGEST + ").");
      return;
    }
    try {
      sessionStorage.setItem(CARRIED, toText(bytes));
    } catch (error) {
      Module.niblo.report("The recording could not be kept for the page: " + error.message);
      return;
    }
    location.href = location.pathname + "?replay=dropped";
  }
  // A file from the player.
  async function watchFile(file) {
    if (file.size > LARGEST) watchBytes({ length: file.size });
    else watchBytes(new Uint8Array(await file.arrayBuffer()));
  }
  // One the game kept in the player's folder, once the browser has kept the files.
  Module.niblo.watchFileOf = path => {
    const bytes = Module.FS.readFile(path);
    (Module.niblo.saved || Promise.resolve()).then(() => watchBytes(bytes));
  };

  // The last game played, downloaded as a recording to watch or share.
  const LAST_GAME = "/player/data/last-1.rec";
  const lastGame = document.getElementById("lastgame");
  const lastGameKept = () => Module.FS && Module.FS.analyzePath(LAST_GAME).exists;
  setInterval(() => { lastGame.hidden = !(document.body.dataset.state === "playing" && lastGameKept()); }, 1000);
  lastGame.addEventListener("click", () => {
    if (!lastGameKept()) return;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([Module.FS.readFile(LAST_GAME)], { type: "application/octet-stream" }));
    link.download = "niblo-last-game.rec";
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  });

  // Only the page's own storage or a web address; anything else is not fetched.
  function recordingAsked() {
    const asked = new URLSearchParams(location.search).get("replay");
    if (asked === null) return null;
    if (asked === "dropped") {
      const kept = sessionStorage.getItem(CARRIED);
      return kept ? Promise.resolve(fromText(kept)) : Promise.reject(new Error("no recording was dropped"));
    }
    let address;
    try { address = new URL(asked, location.href); } catch (e) { return Promise.reject(new Error("not an address")); }
    if (!/^https?:$/.test(address.protocol)) return Promise.reject(new Error("not a web address"));
    return fetch(address).then(response => {
      if (!response.ok) throw new Error(response.status + " " + response.statusText);
      const size = Number(response.headers.get("Content-Length") || 0);
      if (size > LARGEST) throw new Error(size + " bytes, larger than any recording");
      return response.arrayBuffer();
    }).then(buffer => new Uint8Array(buffer));
  }

  const askedWorld = new URLSearchParams(location.search).get("demo");
  const demo = parent !== window && /^[1-9]$/.test(askedWorld || "") && Number(askedWorld) <= DEMO_WORLDS;
  // The demo is in the data, read once every pack is in.
  const asked = demo ? Promise.resolve(null) : recordingAsked();
  if (demo) {
    document.body.classList.add("demo");
    const over = () => parent.postMessage("niblo-demo-over", location.origin);
    for (const type of ["keydown", "pointerdown"]) {
      addEventListener(type, event => {
        event.preventDefault();
        event.stopImmediatePropagation();
        over();
      }, true);
    }
    new MutationObserver(() => { if (document.body.dataset.state === "ended") over(); })
      .observe(document.body, { attributes: true, attributeFilter: ["data-state"] });
  }
  if (asked) {
    document.body.classList.add("replay");
    bar.hidden = demo;
    // The replay checks the whole data against the recording's, so every pack first.
    Module.preRun.push(() => {
      Module.addRunDependency("niblo-replay");
      Promise.all([asked, Module.niblo.allPacks()])
        .then(([bytes]) => {
          if (demo) bytes = Module.FS.readFile("/game/data/demo/world" + askedWorld + ".rec");
          Module.FS.mkdirTree("/replay");
          Module.FS.writeFile("/replay/game.rec", bytes);
          replay.ready = true;
        })
        .catch(error => Module.niblo.report("The recording could not be read: " + error.message))
        .finally(() => Module.removeRunDependency("niblo-replay"));
    });
    const keys = { Space: () => replay.pause(), ArrowRight: () => replay.faster(1), ArrowLeft: () => replay.faster(-1),
                   Period: () => { if (replay.paused) replay.steps++; }, Escape: () => replay.leave() };
    addEventListener("keydown", event => {
      const act = keys[event.code];
      if (!act) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      if (!event.repeat || event.code === "Period") act();
    }, true);
    canvas.addEventListener("pointerdown", () => replay.pause());
    for (const button of bar.querySelectorAll("button[data-act]")) {
      const act = { pause: () => replay.pause(), slower: () => replay.faster(-1), faster: () => replay.faster(1),
                    leave: () => replay.leave() }[button.dataset.act];
      button.addEventListener("click", act);
    }
  }

  // The game's side of the demo: asked for by the menu once it has waited idle.
  let demoFrame = null;
  let demoTimer = 0;
  let nextWorld = 1;
  function endDemo() {
    if (!demoFrame) return;
    clearTimeout(demoTimer);
    demoFrame.remove();
    demoFrame = null;
    canvas.focus();
  }
  Module.niblo.playDemo = () => {
    if (demoFrame || document.hidden) return;
    demoFrame = document.createElement("iframe");
    demoFrame.id = "demo";
    demoFrame.title = "NIBLO: a demo";
    demoFrame.src = location.pathname + "?demo=" + nextWorld;
    nextWorld = nextWorld % DEMO_WORLDS + 1;
    // Inside what is full screen, or it would not be seen.
    (document.fullscreenElement || document.body).appendChild(demoFrame);
    demoTimer = setTimeout(endDemo, DEMO_START_MS);
  };
  addEventListener("message", event => {
    if (!demoFrame || event.source !== demoFrame.contentWindow || event.origin !== location.origin) return;
    if (event.data === "niblo-demo-playing") {
      clearTimeout(demoTimer);
      demoFrame.classList.add("playing");
      demoFrame.focus();
    } else if (event.data === "niblo-demo-over") {
      endDemo();
    }
  });
  // A key or touch on the game's page while the demo still loads calls it off.
  for (const type of ["keydown", "pointerdown"]) addEventListener(type, endDemo, true);
  Module.niblo.demoShowing = () => demoFrame !== null && demoFrame.classList.contains("playing");

  document.getElementById("watch").addEventListener("click", () => picker.click());
  picker.addEventListener("change", () => { if (picker.files.length) watchFile(picker.files[0]); });
  addEventListener("dragover", event => event.preventDefault());
  addEventListener("drop", event => {
    event.preventDefault();
    const file = event.dataTransfer && event.dataTransfer.files[0];
    if (file) watchFile(file);
  });
})();
