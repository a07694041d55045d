// Play by touch: touches become the game's own keys, sent as the keyboard's are,
// so every screen reads them as it reads the keys.
"use strict";
(function () {
  const canvas = document.getElementById("canvas");
  // Shorter than this, in CSS pixels, a touch is a tap; longer, a swipe.
  const SWIPE_PX = 24;
  // A tapped key is held this long: a few of the game's frames, so it is seen.
  const TAP_MS = 80;
  // The rows a tap picks, in picture rows: the cursor's y on the first, the step
  // between rows, how many.
  const ROWS = { menu: { first: 42, step: 10, count: 6 }, options: { first: 50, step: 10, count: 7 } };
  // Screens that only wait for Enter or Space.
  const WAITING = new Set(["intro", "highscores", "highscore-prompt", "ending", "credits"]);

  const held = new Map(); // code -> how many touches hold it
  const since = new Map(); // code -> when it went down
  const touches = new Map(); // identifier -> { code, y, screen }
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

  function pictureY(touch) {
    const box = canvas.getBoundingClientRect();
    return (touch.clientY - box.top) * 200 / box.height;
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
  }

  canvas.addEventListener("touchstart", event => {
    becomeTouch();
    const state = gameState();
    if (!state) return;
    const name = state.screen;
    // The name grid and setup take the tap as a click.
    if (name !== "game" && !WAITING.has(name) && !(name in ROWS) && name !== "instructions") return;
    event.preventDefault();
    const box = canvas.getBoundingClientRect();
    for (const touch of event.changedTouches) {
      let code = null;
      if (name === "game" && !state.gameOver)
        code = touch.clientX - box.left < box.width / 2 ? "ArrowLeft" : "ArrowRight";
      else if (WAITING.has(name) || name === "game")
        code = "Enter";
      if (code) press(code);
      touches.set(touch.identifier, { code, y: touch.clientY, screen: name });
    }
  }, { passive: false });

  function touchEnded(event) {
    for (const touch of event.changedTouches) {
      const begun = touches.get(touch.identifier);
      if (!begun) continue;
      touches.delete(touch.identifier);
      event.preventDefault();
      if (begun.code) { release(begun.code); continue; }
      const moved = touch.clientY - begun.y;
      if (Math.abs(moved) >= SWIPE_PX) { target = null; tapKey(moved < 0 ? "ArrowUp" : "ArrowDown"); continue; }
      const rows = ROWS[begun.screen];
      if (!rows || event.type === "touchcancel") continue;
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
  canvas.addEventListener("touchend", touchEnded, { passive: false });
  canvas.addEventListener("touchcancel", touchEnded, { passive: false });

  // The buttons hold their key while touched, so Esc can be tapped with a
  // hand still on the canvas.
  for (const button of document.querySelectorAll("#touch button")) {
    const code = button.dataset.code;
    const pressing = new Set();
    button.addEventListener("pointerdown", event => {
      event.preventDefault();
      pressing.add(event.pointerId);
      press(code);
    });
    const up = event => {
      if (!pressing.delete(event.pointerId)) return;
      release(code);
    };
    button.addEventListener("pointerup", up);
    button.addEventListener("pointercancel", up);
    button.addEventListener("pointerleave", up);
  }

  addEventListener("touchstart", becomeTouch, { capture: true, passive: true });
  // A finger held long opens no menu; a mouse's right button keeps its own.
  addEventListener("contextmenu", event => {
    if (document.body.classList.contains("touch") && event.pointerType !== "mouse") event.preventDefault();
  });
  if (matchMedia("(pointer: coarse)").matches) becomeTouch();
})();
