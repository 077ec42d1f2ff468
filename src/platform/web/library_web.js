// The browser side of the web backend, linked with --js-library: the C++ code declares each of
// these functions extern "C" (WebJs.h) and calls it like any other.
mergeInto(LibraryManager.library, {
  // Log ----------------------------------------------------------------------------------------
  vw_console_log: function (text, length) {
    console.log(UTF8ToString(text, length));
  },

  // Settings -----------------------------------------------------------------------------------
  // Every item under the prefix as "key\nvalue\n" pairs, in a buffer the caller frees; 0 when the
  // browser refuses storage. Reaching window.localStorage may itself throw (storage blocked).
  vw_storage_load: function (prefix) {
    try {
      const p = UTF8ToString(prefix);
      const store = window.localStorage;
      let text = "";
      for (let i = 0; i < store.length; ++i) {
        const key = store.key(i);
        if (key === null || !key.startsWith(p)) continue;
        const value = store.getItem(key);
        const name = key.substring(p.length);
        if (value === null || name.includes("\n") || value.includes("\n")) continue;
        text += name + "\n" + value + "\n";
      }
      const size = lengthBytesUTF8(text) + 1;
      const buffer = _malloc(size);
      stringToUTF8(text, buffer, size);
      return buffer;
    } catch (e) {
      return 0;
    }
  },

  vw_storage_set: function (key, value) {
    try {
      window.localStorage.setItem(UTF8ToString(key), String(value));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // Analytics ----------------------------------------------------------------------------------
  vw_analytics_event: function (json) {
    window.dispatchEvent(new CustomEvent("vintrel:analytics", {detail: JSON.parse(UTF8ToString(json))}));
  },

  // Links and sharing --------------------------------------------------------------------------
  vw_is_android: function () {
    return /Android/.test(navigator.userAgent) ? 1 : 0;
  },

  vw_open_url: function (url) {
    const link = UTF8ToString(url);
    // Only the links the game means: its store pages.
    if (!/^(https?|market):/.test(link)) return;
    window.open(link, "_blank", "noopener");
  },

  // The answer of a copy comes later, through vintrel_web_copied(notice, copied).
  vw_share: function (subject, text, notice) {
    const title = UTF8ToString(subject);
    const body = UTF8ToString(text);
    const told = (copied) => _vintrel_web_copied(notice, copied ? 1 : 0);
    // Where the asynchronous clipboard is missing (a page served over plain http): a selected
    // text field and the copy command.
    const copyByCommand = () => {
      const field = document.createElement("textarea");
      field.value = body;
      field.setAttribute("readonly", "");
      field.style.position = "fixed";
      field.style.opacity = "0";
      document.body.appendChild(field);
      field.select();
      let copied = false;
      try {
        copied = document.execCommand("copy");
      } catch (e) {}
      field.remove();
      return copied;
    };
    const copy = () => {
      const clipboard = navigator.clipboard;
      if (!clipboard || !clipboard.writeText) return told(copyByCommand());
      clipboard.writeText(body).then(
        () => told(true),
        () => told(copyByCommand()),
      );
    };
    if (typeof navigator.share !== "function") return copy();
    try {
      navigator.share({title: title, text: body}).catch((e) => {
        // The player closing the share sheet is an answer, not a failure.
        if (!e || e.name !== "AbortError") copy();
      });
    } catch (e) {
      copy();
    }
  },

  // Back gesture -------------------------------------------------------------------------------
  // One history entry of the page's own stands while back has somewhere to go in the game, so
  // the phone's back goes there (through vintrel_web_back) rather than off the site. When the
  // game gets there by itself the entry goes too, so no later back lands on a stale one. A
  // history.back() is asynchronous: nothing more is pushed until its popstate has come.
  $vwHistory: {want: false, pushed: false, going: false},

  vw_history_install__deps: ["$vwHistory", "$vwHistorySync"],
  vw_history_install: function (input) {
    const ours = () => !!(history.state && history.state.vintrel);
    vwHistory.pushed = ours();  // a reload on the entry
    window.addEventListener("popstate", () => {
      const back = vwHistory.pushed && !vwHistory.going && !ours();
      vwHistory.going = false;
      vwHistory.pushed = ours();
      // After a back the next frame tells what the game wants.
      if (back) _vintrel_web_back(input);
      else vwHistorySync();
    });
  },

  $vwHistorySync__deps: ["$vwHistory"],
  $vwHistorySync: function () {
    const h = vwHistory;
    if (h.going || h.want === h.pushed) return;
    h.pushed = h.want;
    if (h.want) {
      history.pushState({vintrel: 1}, "");
    } else {
      h.going = true;
      history.back();
    }
  },

  vw_history_want__deps: ["$vwHistory", "$vwHistorySync"],
  vw_history_want: function (want) {
    vwHistory.want = !!want;
    vwHistorySync();
  },

  // Canvas -------------------------------------------------------------------------------------
  // A touch the browser has taken over (a touchcancel, a move while it scrolls) cannot be
  // cancelled; trying only logs an intervention.
  vw_canvas_hold_touches: function (selector) {
    const canvas = document.querySelector(UTF8ToString(selector));
    const hold = (e) => {
      if (e.cancelable) e.preventDefault();
    };
    for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"]) canvas.addEventListener(type, hold, {passive: false});
  },

  // The 2D context and the last styles given to it live on the module: setting a style is the
  // costly part of a canvas call, so unchanged ones are skipped.
  // "?paint=whole" in the address paints every frame whole, to compare with the changed
  // rectangles only.
  vw_canvas_begin: function (selector) {
    const canvas = document.querySelector(UTF8ToString(selector));
    if (!Module.vwCanvas || Module.vwCanvas.element !== canvas) {
      const whole = new URLSearchParams(location.search).get("paint") === "whole";
      Module.vwCanvas = {element: canvas, ctx: canvas.getContext("2d", {alpha: false}), fill: "", font: "", whole: whole};
    }
    const c = Module.vwCanvas;
    c.ctx.setTransform(1, 0, 0, 1, 0, 0);
    c.fill = "";
    c.font = "";
    return c.whole ? 1 : 0;
  },

  vw_canvas_clip: function (rects, count) {
    const ctx = Module.vwCanvas.ctx;
    const r = HEAPF32.subarray(rects >> 2, (rects >> 2) + 4 * count);
    ctx.save();
    ctx.beginPath();
    for (let i = 0; i < 4 * count; i += 4) ctx.rect(r[i], r[i + 1], r[i + 2], r[i + 3]);
    ctx.clip();
  },

  vw_canvas_unclip: function () {
    const c = Module.vwCanvas;
    c.ctx.restore();
    // restore() brought back the styles of before the clip.
    c.fill = "";
    c.font = "";
  },

  vw_canvas_fill: function (r, g, b, a) {
    const c = Module.vwCanvas;
    const style = "rgba(" + Math.round(r * 255) + "," + Math.round(g * 255) + "," + Math.round(b * 255) + "," + a + ")";
    if (style !== c.fill) {
      c.ctx.fillStyle = style;
      c.fill = style;
    }
  },

  vw_canvas_rect: function (x, y, w, h) {
    Module.vwCanvas.ctx.fillRect(x, y, w, h);
  },

  vw_canvas_circle: function (x, y, radius) {
    const ctx = Module.vwCanvas.ctx;
    ctx.beginPath();
    ctx.arc(x, y, radius, 0, 2 * Math.PI);
    ctx.fill();
  },

  vw_canvas_round_rect: function (x, y, w, h, r) {
    const ctx = Module.vwCanvas.ctx;
    ctx.beginPath();
    ctx.moveTo(x + r, y);
    ctx.arcTo(x + w, y, x + w, y + h, r);
    ctx.arcTo(x + w, y + h, x, y + h, r);
    ctx.arcTo(x, y + h, x, y, r);
    ctx.arcTo(x, y, x + w, y, r);
    ctx.closePath();
    ctx.fill();
  },

  // Laid out like the desktop's text: `size` is the font's em in pixels, lines are the font's line
  // height apart (DejaVu Sans: ascent 0.928 em, descent 0.236 em, no gap) and the block's font
  // boxes are centred on y. A text wider or taller than its box (w, h; 0 for none) shrinks to fit.
  // align: 0 left, 1 centre, 2 right, in the box around x.
  vw_canvas_text: function (text, length, x, y, w, h, size, align) {
    const ASCENT = 0.928;
    const LINE = 1.164;
    const c = Module.vwCanvas;
    const ctx = c.ctx;
    const setFont = (px) => {
      const font = "bold " + px + 'px "Vintrel Sans", "DejaVu Sans", sans-serif';
      if (font !== c.font) {
        ctx.font = font;
        c.font = font;
      }
    };
    const lines = UTF8ToString(text, length).split("\n");
    setFont(size);
    let fit = 1;
    if (w > 0) {
      const widest = Math.max(...lines.map((line) => ctx.measureText(line).width));
      if (widest > w) fit = Math.min(fit, w / widest);
    }
    if (h > 0 && lines.length * LINE * size > h) fit = Math.min(fit, h / (lines.length * LINE * size));
    if (fit < 1) {
      size *= fit;
      setFont(size);
    }
    ctx.textAlign = align === 0 ? "left" : align === 2 ? "right" : "center";
    ctx.textBaseline = "alphabetic";
    const left = align === 0 ? x - w / 2 : align === 2 ? x + w / 2 : x;
    const top = y - (lines.length * LINE * size) / 2;
    for (let i = 0; i < lines.length; ++i) ctx.fillText(lines[i], left, top + (i * LINE + ASCENT) * size);
  },
});
