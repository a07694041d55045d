// Play by touch: touches become the game's own keys, sent as the keyboard's are,
// so every screen reads them as it reads the keys.
"use strict";
(function () {
  const canvas = document.getElementById("canvas");
  const help = document.getElementById("touchhelp");
  const buttons = {
    esc: document.getElementById("touch-esc"),
    n: document.getElementById("touch-n"),
    y: document.getElementById("touch-y"),
    go: document.getElementById("touch-go"),
  };
  // Shorter than this, in CSS pixels, a touch is a tap; longer, a swipe.
  const SWIPE_PX = 24;
  // A tapped key is held this long: a few of the game's frames, so it is seen.
  const TAP_MS = 80;
  // How often the buttons and the help line catch up with the game's screen.
  const FOLLOW_MS = 100;
  // The rows a tap picks, in picture rows: the cursor's y on the first, the step
  // between rows, how many.
  const ROWS = { menu: { first: 42, step: 10, count: 6 }, options: { first: 50, step: 10, count: 7 } };
  // Each screen: the key a tap gives, the page's buttons it reads and the line
  // on playing it by touch. The name grid and setup take a tap on the picture as a
  // click; the instructions turn a page to the side tapped.
  const SCREENS = {
    menu: { buttons: ["go"], help: "Tap a row, then tap it again" },
    options: { buttons: ["go"], help: "Tap a row, then tap it again to change it" },
    instructions: { buttons: ["esc", "go"], help: "Tap the right or left half to turn the page" },
    intro: { tap: "Enter", buttons: ["go"], help: "Tap to play" },
    highscores: { tap: "Enter", buttons: ["go"], help: "Tap to go on" },
    credits: { tap: "Enter", buttons: ["esc", "go"], help: "Tap to go on" },
    ending: { tap: "Escape", buttons: ["esc"], help: "Tap to go on" },
    tamper: { tap: "Enter", buttons: ["esc", "go"], help: "Tap to go on" },
    "highscore-prompt": { buttons: [], help: "Your name in the table? Y or N" },
    "name-entry": { click: true, buttons: ["go"], help: "Tap the letters of your name, then OK" },
    setup: { click: true, buttons: ["esc", "go"], help: "Tap a row; Esc closes setup" },
    game: { halves: true, buttons: ["esc"], help: "Hold the left or right half to turn" },
  };
  const QUIT_QUESTION = { buttons: ["esc"], help: "Quit this game? Y or N" };
  // Game over, or the stage eaten up: the game waits for Enter.
  const PLAY_ENDED = { tap: "Enter", buttons: ["go"], help: "Tap to go on" };
  const THANKS = { tap: "Enter", buttons: [], help: "Tap to play again" };

  const held = new Map(); // code -> how many touches hold it
  const since = new Map(); // code -> when it went down
  const touches = new Map(); // identifier -> { code, x, y, screen, onPicture }
  let target = null; // the row the cursor is sent to, a step at a time: { screen, row }

  function send(type, code) {
    const key = code === "KeyY" ? "y" : code === "KeyN" ? "n" : code;
    dispatchEvent(new KeyboardEvent(type, { code, key, bubbles: true, cancelable: true }));
  }
  function press(code) {
    held.set(code, (held.get(code) || 0) + 1);
    if (held.get(code) > 1) return;
    since.set(code, performance.now());
    send("keydown", code);
  }
  // The game looks at its keys once a frame: a touch quicker than a frame or two
  // still holds its key that long.
  function release(code) {
    const count = (held.get(code) || 0) - 1;
    if (count < 0) return;
    const early = TAP_MS - (performance.now() - since.get(code));
    if (count === 0 && early > 0) { setTimeout(() => release(code), early); return; }
    if (count > 0) { held.set(code, count); return; }
    held.delete(code);
    send("keyup", code);
  }
  function tapKey(code) {
    press(code);
    release(code);
  }

  function gameState() {
    try { return JSON.parse(Module.UTF8ToString(Module._niblo_state())); } catch (e) { return null; }
  }

  function asked() {
    try { return Module._niblo_asked() === 1; } catch (e) { return false; }
  }

  // What the screen showing reads of a touch, or null before the game is up.
  function screenOf(state) {
    if (document.body.dataset.state === "thanks") return THANKS;
    if (!state || document.body.dataset.state !== "playing") return null;
    if (state.screen === "game") {
      if (asked()) return QUIT_QUESTION;
      if (state.gameOver || (state.foodTotal > 0 && state.foodEaten >= state.foodTotal)) return PLAY_ENDED;
    }
    return SCREENS[state.screen] || null;
  }

  function pictureY(touch) {
    const box = canvas.getBoundingClientRect();
    return (touch.clientY - box.top) * 200 / box.height;
  }

  function leftHalf(touch) {
    const box = canvas.getBoundingClientRect();
    return touch.clientX < box.left + box.width / 2;
  }

  function rowAt(rows, y) {
    const row = Math.floor((y - rows.first + rows.step / 2) / rows.step) + 1;
    return row >= 1 && row <= rows.count ? row : null;
  }

  function cursor() {
    const [row, y] = Module.UTF8ToString(Module._niblo_cursor()).split(" ").map(Number);
    return { row, y };
  }

  // The cursor glides between rows and takes no key meanwhile: one step once it
  // stands on a row, until it stands on the row tapped.
  function stepCursor() {
    if (target === null) return;
    const state = gameState();
    const at = cursor();
    if (!state || state.screen !== target.screen || at.row === target.row) { target = null; return; }
    const rows = ROWS[target.screen];
    // The glide ends a hair off the row.
    const standing = Math.abs(at.y - (rows.first + rows.step * (at.row - 1))) < 0.5;
    if (standing && !held.has("ArrowUp") && !held.has("ArrowDown"))
      tapKey(at.row < target.row ? "ArrowDown" : "ArrowUp");
    setTimeout(stepCursor, TAP_MS);
  }

  function becomeTouch() {
    if (document.body.classList.contains("touch")) return;
    document.body.classList.add("touch");
    if (!matchMedia("(any-pointer: fine)").matches) document.body.classList.add("touch-only");
    follow();
  }

  // Anywhere but the page's buttons and text: in landscape the thumbs rest beside
  // the picture, in portrait under it.
  addEventListener("touchstart", event => {
    becomeTouch();
    // A recording watched takes no keys; its bar has its own buttons.
    if (document.body.classList.contains("replay")) return;
    if (!(event.target instanceof Element) || event.target.closest("#touch, #bar, #report")) return;
    const state = gameState();
    const screen = screenOf(state);
    if (!screen) return;
    const onPicture = event.target === canvas;
    // A tap the browser turns into a click; a swipe is still seen.
    const click = screen.click && onPicture;
    if (!click && event.cancelable) event.preventDefault();
    for (const touch of event.changedTouches) {
      let code = click ? null : screen.tap || null;
      if (screen.halves) code = leftHalf(touch) ? "ArrowLeft" : "ArrowRight";
      if (code) press(code);
      const begun = { code, x: touch.clientX, y: touch.clientY, screen: state && state.screen, onPicture, click };
      touches.set(touch.identifier, begun);
    }
  }, { passive: false });

  function touchEnded(event) {
    for (const touch of event.changedTouches) {
      const begun = touches.get(touch.identifier);
      if (!begun) continue;
      touches.delete(touch.identifier);
      if (!begun.click && event.cancelable) event.preventDefault();
      if (begun.code) { release(begun.code); continue; }
      if (event.type === "touchcancel") continue;
      const across = touch.clientX - begun.x, down = touch.clientY - begun.y;
      const sideways = Math.abs(across) > Math.abs(down);
      // Pages turn as a book's: a swipe to the left, or a tap on the right, shows the next.
      if (begun.screen === "instructions") {
        if (Math.abs(across) >= SWIPE_PX) tapKey(across < 0 ? "ArrowRight" : "ArrowLeft");
        else if (Math.abs(down) < SWIPE_PX) tapKey(leftHalf(touch) ? "ArrowLeft" : "ArrowRight");
        continue;
      }
      // A swipe moves the cursor a row, or on the name grid a letter, where a
      // finger misses the small letters.
      if (Math.max(Math.abs(across), Math.abs(down)) >= SWIPE_PX) {
        target = null;
        if (!sideways) tapKey(down < 0 ? "ArrowUp" : "ArrowDown");
        else if (begun.screen === "name-entry") tapKey(across < 0 ? "ArrowLeft" : "ArrowRight");
        continue;
      }
      const rows = ROWS[begun.screen];
      if (!rows || !begun.onPicture) continue;
      const row = rowAt(rows, pictureY(touch));
      if (row === null) continue;
      if (row === cursor().row && target === null) {
        tapKey("Enter");
      } else {
        target = { screen: begun.screen, row };
        stepCursor();
      }
    }
  }
  addEventListener("touchend", touchEnded, { passive: false });
  addEventListener("touchcancel", touchEnded, { passive: false });

  // The buttons hold their key while touched, so Esc can be tapped with a
  // hand still on the canvas.
  const pressing = new Map(); // button -> the pointers holding it
  function letGo(button, pointer) {
    if (pressing.get(button).delete(pointer)) release(button.dataset.code);
  }
  for (const button of Object.values(buttons)) {
    pressing.set(button, new Set());
    button.addEventListener("pointerdown", event => {
      event.preventDefault();
      pressing.get(button).add(event.pointerId);
      press(button.dataset.code);
    });
    const up = event => letGo(button, event.pointerId);
    button.addEventListener("pointerup", up);
    button.addEventListener("pointercancel", up);
    button.addEventListener("pointerleave", up);
  }

  // The screen stays lit while the hero is in play. The browser lets go of the
  // lock while the page is hidden; it is asked for again once the page shows.
  let wake = null; // the promise of the lock, null once refused
  function keepAwake(playing) {
    if (!navigator.wakeLock) return;
    if (playing && !document.hidden) {
      if (!wake) wake = navigator.wakeLock.request("screen").catch(() => null);
    } else if (wake) {
      const asking = wake;
      wake = null;
      asking.then(lock => lock && lock.release()).catch(() => {});
    }
  }

  // Only the buttons the screen reads show, each in its place; the help line
  // says how this screen plays by touch.
  function follow() {
    const state = gameState();
    keepAwake(document.body.dataset.state === "playing" && state !== null && state.screen === "game");
    if (!document.body.classList.contains("touch")) return;
    const screen = screenOf(state);
    const shown = new Set(screen ? screen.buttons : []);
    // Setup may open over a question, and takes no answer.
    if (asked() && screen !== SCREENS.setup) shown.add("y").add("n");
    for (const [name, button] of Object.entries(buttons)) {
      const hide = !shown.has(name);
      if (button.hidden !== hide) button.hidden = hide;
      if (button.hidden) for (const pointer of pressing.get(button)) letGo(button, pointer);
    }
    const line = screen ? screen.help : help.dataset.first;
    if (help.textContent !== line) help.textContent = line;
  }
  help.dataset.first = help.textContent.trim();
  setInterval(follow, FOLLOW_MS);
  document.addEventListener("visibilitychange", follow);

  // Full screen on a phone turns the picture on its side, where it is largest.
  document.addEventListener("fullscreenchange", () => {
    const orientation = window.screen.orientation;
    if (!document.fullscreenElement || !orientation || !orientation.lock) return;
    orientation.lock("landscape").catch(() => {});
  });

  // A finger held long opens no menu; a mouse's right button keeps its own.
  addEventListener("contextmenu", event => {
    if (document.body.classList.contains("touch") && event.pointerType !== "mouse") event.preventDefault();
  });
  if (matchMedia("(pointer: coarse)").matches) becomeTouch();
})();
