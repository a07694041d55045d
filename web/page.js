// The page around the game: the canvas, the 60 Hz beat, the sound, the text under
// the canvas. The game's backend calls these through Module.niblo.
"use strict";
(function () {
  const FRAME_MS = 1000 / 60;
  // A beat more than this late starts a new one instead of running to catch up.
  const LATE_FRAMES = 4;
  // Early enough for a frame of the monitor that falls just before the beat.
  const EARLY_MS = 4;
  // An effect still waiting for its sound after this long is dropped, and no more
  // than this many wait: a late burst would sound out of step with the game.
  const WAIT_MS = 400;
  const WAITING_EFFECTS = 8;
  const HEARD_NAMES = 16;

  const canvas = document.getElementById("canvas");
  const screen = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const picture = context.createImageData(320, 200);
  const report = document.getElementById("report");
  const thanks = document.getElementById("thanks");
  const setup = document.getElementById("setup");
  let due = 0;
  let hiddenMs = 0;
  let hiddenSince = null;

  // The game's rules decide what is heard; this only plays what they hand over.
  const audio = {
    folder: "",
    context: null,
    output: null, // the player's VOLUME, for effects and music alike
    buffers: new Map(),
    volume: 1,
    music: "none", // the piece asked for, started once its file is decoded
    musicLoops: false,
    musicSource: null,
    taken: new Set(), // the sound files read, or being read
    loading: false,
    again: false,
    waiting: [], // effects asked for before their sound was decoded: { name, at }
    started: 0, // effects started, for the page's tests
    heard: [], // the names of the first effects started, for the page's tests

    setFolder(folder) { this.folder = folder; },

    // Browsers let a page sound only after the player's key or click.
    start() {
      if (this.context) {
        if (this.context.state === "suspended" && !document.hidden) this.context.resume();
        return;
      }
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      this.context = new Context();
      this.output = this.context.createGain();
      this.output.connect(this.context.destination);
      this.output.gain.value = this.volume;
      this.load();
    },

    // One file at a time: decoding minutes of music at once would take the
    // processor from the game's first frames. Each turn takes the effect the game
    // is waiting for, then any effect, then the music playing now, then the rest.
    // Sounds whose files come in while this runs are taken after.
    async load() {
      if (this.loading) { this.again = true; return; }
      this.loading = true;
      do {
        this.again = false;
        let names = [];
        try { names = Module.FS.readdir(this.folder); } catch (e) { break; }
        const left = new Set(names.filter(file => /\.(wav|ogg)$/.test(file) && !this.taken.has(file)));
        const rank = file => {
          const name = file.slice(0, file.lastIndexOf("."));
          if (this.waiting.some(effect => effect.name === name)) return 0;
          return file.endsWith(".wav") ? 1 : name === this.music ? 2 : 3;
        };
        while (left.size > 0) {
          const file = [...left].reduce((best, next) => (rank(next) < rank(best) ? next : best));
          left.delete(file);
          this.taken.add(file);
          const name = file.slice(0, file.lastIndexOf("."));
          try {
            const bytes = Module.FS.readFile(this.folder + file);
            this.buffers.set(name, await this.context.decodeAudioData(bytes.slice().buffer));
          } catch (e) {
            console.warn("niblo: the sound " + file + " could not be read");
            continue;
          }
          this.playWaiting();
          if (name === this.music && !this.musicSource) this.startSource();
        }
      } while (this.again);
      this.loading = false;
    },

    // The data streams in while the game runs: new sounds may be among it.
    filesArrived() {
      if (this.context) this.load();
    },

    // Effects asked for before their sound was decoded play once it is, unless
    // they are so old that they would sound after what they went with.
    playWaiting() {
      const now = performance.now();
      const still = [];
      for (const effect of this.waiting) {
        if (now - effect.at > WAIT_MS) continue;
        if (this.buffers.has(effect.name)) this.playEffect(effect.name);
        else still.push(effect);
      }
      this.waiting = still;
    },

    playEffect(name) {
      const buffer = this.buffers.get(name);
      if (!buffer) {
        const now = performance.now();
        this.waiting = this.waiting.filter(effect => now - effect.at <= WAIT_MS);
        if (this.waiting.length < WAITING_EFFECTS) this.waiting.push({ name, at: now });
        return;
      }
      if (!this.context) return;
      const source = this.context.createBufferSource();
      source.buffer = buffer;
      source.connect(this.output);
      source.start();
      if (this.started++ < HEARD_NAMES) this.heard.push(name);
    },

    playMusic(name, loops) {
      this.music = name;
      this.musicLoops = loops;
      this.startSource();
    },

    stopMusic() {
      this.music = "none";
      this.stopSource();
    },

    musicPlaying() { return this.musicSource !== null; },

    setGain(percent) {
      this.volume = percent / 100;
      if (this.output) this.output.gain.value = this.volume;
    },

    stopSource() {
      if (!this.musicSource) return;
      this.musicSource.onended = null;
      this.musicSource.stop();
      this.musicSource = null;
    },

    startSource() {
      this.stopSource();
      const buffer = this.buffers.get(this.music);
      if (!this.context || !buffer) return;
      const source = this.context.createBufferSource();
      source.buffer = buffer;
      source.loop = this.musicLoops;
      source.connect(this.output);
      source.onended = () => { if (this.musicSource === source) this.musicSource = null; };
      source.start();
      this.musicSource = source;
    },
  };

  const niblo = {
    frames: 0,
    firstFrameMs: null,
    saving: 0,
    audio,

    // The page's clock leaves out the time it was hidden, as if the game had
    // never stopped; hidden, it gets no animation frames and waits.
    nowMs() { return performance.now() - hiddenMs; },

    nextFrame() {
      return new Promise(resolve => {
        const tick = () => {
          const now = niblo.nowMs();
          if (due === 0 || now - due > LATE_FRAMES * FRAME_MS) due = now;
          if (now >= due - EARLY_MS) {
            due += FRAME_MS;
            resolve();
          } else {
            requestAnimationFrame(tick);
          }
        };
        requestAnimationFrame(tick);
      });
    },

    yieldTurn() { return new Promise(resolve => setTimeout(resolve, 0)); },

    present(rgba) {
      picture.data.set(rgba);
      context.putImageData(picture, 0, 0);
      if (niblo.frames++ === 0) niblo.firstFrameMs = performance.now();
    },

    report(line) { report.textContent += line + "\n"; },

    setState(state) {
      document.body.dataset.state = state;
      thanks.hidden = state !== "thanks";
    },

    // The S key's pictures are handed to the player as downloads, not kept.
    takePictures(folder) {
      let names = [];
      try { names = Module.FS.readdir(folder); } catch (e) { return; }
      for (const name of names) {
        if (!/^screenshot\d+\.bmp$/.test(name)) continue;
        const bytes = Module.FS.readFile(folder + "/" + name);
        Module.FS.unlink(folder + "/" + name);
        const link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([bytes], { type: "image/bmp" }));
        link.download = name;
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 1000);
      }
    },

    // The setup button opens setup over the game, or closes it, as F1 does.
    setupPressed: false,
    offerSetup() { setup.hidden = false; },
    takeSetupPress() {
      const pressed = niblo.setupPressed;
      niblo.setupPressed = false;
      return pressed;
    },
    toggleFullScreen() {
      if (document.fullscreenElement) {
        if (document.exitFullscreen) document.exitFullscreen().catch(() => {});
      } else if (screen.requestFullscreen) {
        // A finger has no Esc or F11 to come back with: on a touch screen the whole
        // page goes full screen, its Setup and Full screen buttons with it.
        const whole = document.body.classList.contains("touch") ? document.documentElement : screen;
        whole.requestFullscreen().catch(error => console.log("niblo: no full screen: " + error.message));
      }
    },

    playAgain() {
      return new Promise(resolve => {
        const go = event => {
          if (event.repeat) return;
          removeEventListener("keydown", go, true);
          thanks.removeEventListener("click", go);
          resolve();
        };
        addEventListener("keydown", go, true);
        thanks.addEventListener("click", go);
      });
    },
  };

  const startSound = () => audio.start();
  addEventListener("keydown", startSound, true);
  addEventListener("pointerdown", startSound, true);

  document.addEventListener("visibilitychange", () => {
    if (document.hidden) {
      hiddenSince = performance.now();
      if (audio.context) audio.context.suspend();
    } else {
      if (hiddenSince !== null) hiddenMs += performance.now() - hiddenSince;
      hiddenSince = null;
      if (audio.context) audio.context.resume();
    }
  });

  setup.addEventListener("click", () => {
    niblo.setupPressed = true;
    canvas.focus();
  });

  document.getElementById("full").addEventListener("click", () => {
    niblo.toggleFullScreen();
    canvas.focus();
  });

  window.Module = {
    canvas,
    niblo,
    print: line => console.log(line),
    printErr: line => console.warn(line),
  };
})();
