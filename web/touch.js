// Play by touch: touches become the game's own keys, sent as the keyboard's are,
// so every screen reads them as it reads the keys.
"use strict";
(function () {
  const canvas = document.getElementById("canvas");
  // Shorter than this, in CSS pixels, a touch is a tap; longer, a swipe.
  const SWIPE_PX = 24;
  // A tapped key is held this long: a few of the game's frames, so it is seen.
  const TAP_MS = 80;
  // The menu's rows, in picture rows: the first row's text, the step between rows.
  const MENU_FIRST_Y = 42, MENU_STEP = 10, MENU_ROWS = 6;
  // Screens that only wait for Enter or Space.
  const WAITING = new Set(["intro", "highscores", "highscore-prompt", "ending", "credits"]);

  const held = new Map(); // code -> how many touches hold it
  const touches = new Map(); // identifier -> { code, y, screen }
  let menuTarget = null; // the row the cursor is sent to, a step at a time

  function send(type, code) {
    const key = code === "KeyY" ? "y" : code === "KeyN" ? "n" : code;
    dispatchEvent(new KeyboardEvent(type, { code, key, bubbles: true, cancelable: true }));
  }
  const since = new Map(); // code -> when it went down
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

  function menuRowAt(y) {
    const row = Math.floor((y - MENU_FIRST_Y + MENU_STEP / 2) / MENU_STEP) + 1;
    return row >= 1 && row <= MENU_ROWS ? row : null;
  }

  // The cursor glides between rows and takes no key meanwhile: one step once it
  // stands on a row, until it stands on the row tapped.
  function stepMenu() {
    if (menuTarget === null) return;
    const state = gameState();
    if (!state || state.screen !== "menu" || state.menu.selection === menuTarget) { menuTarget = null; return; }
    // The glide ends a hair off the row.
    const standing = Math.abs(state.menu.cursorY - (MENU_FIRST_Y + MENU_STEP * (state.menu.selection - 1))) < 0.5;
    if (standing && !held.has("ArrowUp") && !held.has("ArrowDown"))
      tapKey(state.menu.selection < menuTarget ? "ArrowDown" : "ArrowUp");
    setTimeout(stepMenu, TAP_MS);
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
    if (name !== "game" && name !== "menu" && !WAITING.has(name) && name !== "options" && name !== "instructions")
      return;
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
      if (Math.abs(moved) >= SWIPE_PX) { menuTarget = null; tapKey(moved < 0 ? "ArrowUp" : "ArrowDown"); continue; }
      if (begun.screen !== "menu" || event.type === "touchcancel") continue;
      const row = menuRowAt(pictureY(touch));
      const state = gameState();
      if (row === null || !state) continue;
      if (row === state.menu.selection && menuTarget === null) {
        tapKey("Enter");
      } else {
        menuTarget = row;
        stepMenu();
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
