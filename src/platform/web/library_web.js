// The browser side of the web backend, linked with --js-library: the C++ code declares each of
// these functions extern "C" (WebJs.h) and calls it like any other.
mergeInto(LibraryManager.library, {
  // Log ----------------------------------------------------------------------------------------
  vw_console_log: function (text, length) {
    console.log(UTF8ToString(text, length));
  },

  // Settings -----------------------------------------------------------------------------------
  // A copy of `text` on the wasm heap, for the caller to free.
  $vwHeapText: function (text) {
    const size = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
  },

  // The names after the prefix of its items, one a line, in a buffer the caller frees; a name no
  // settings key can have (a line break or a lone surrogate in it, say) is only counted in
  // *skipped. 0 when the browser refuses storage: reaching window.localStorage may itself throw.
  vw_storage_keys__deps: ["$vwHeapText"],
  vw_storage_keys: function (prefix, skipped) {
    try {
      const p = UTF8ToString(prefix);
      const store = window.localStorage;
      let text = "";
      let others = 0;
      for (let i = 0; i < store.length; ++i) {
        const key = store.key(i);
        if (key === null || !key.startsWith(p)) continue;
        const name = key.substring(p.length);
        if (/^[A-Za-z0-9_.-]+$/.test(name)) {
          text += name + "\n";
        } else {
          ++others;
        }
      }
      HEAP32[skipped >> 2] = others;
      return vwHeapText(text);
    } catch (e) {
      return 0;
    }
  },

  // One item: 1 with its integer in *value, 0 when there is none, 2 when it holds anything but a
  // 32-bit decimal integer (a NUL, a fraction, someone else's text), -1 when the browser refuses.
  vw_storage_get: function (key, value) {
    try {
      const text = window.localStorage.getItem(UTF8ToString(key));
      if (text === null) return 0;
      if (!/^-?[0-9]{1,10}$/.test(text)) return 2;
      const number = Number(text);
      if (number < -2147483648 || number > 2147483647) return 2;
      HEAP32[value >> 2] = number;
      return 1;
    } catch (e) {
      return -1;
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

  // Another tab of the page changed one of its items (or cleared them all): told to the store
  // through vintrel_web_storage_changed(store, name), the name after the prefix, "" for all.
  vw_storage_watch__deps: ["$vwHeapText"],
  vw_storage_watch: function (prefix, store) {
    const p = UTF8ToString(prefix);
    window.addEventListener("storage", (e) => {
      if (e.storageArea !== window.localStorage) return;
      if (e.key !== null && !e.key.startsWith(p)) return;
      const name = e.key === null ? "" : e.key.substring(p.length);
      if (name !== "" && !/^[A-Za-z0-9_.-]+$/.test(name)) return;
      const buffer = vwHeapText(name);
      _vintrel_web_storage_changed(store, buffer);
      _free(buffer);
    });
  },

  // Kept games: one text item each. A NUL in someone else's text ends it early, which the game
  // then reads as a damaged record.
  vw_text_get__deps: ["$vwHeapText"],
  vw_text_get: function (key) {
    try {
      const text = window.localStorage.getItem(UTF8ToString(key));
      if (text === null) return 0;
      return vwHeapText(text);
    } catch (e) {
      return 0;
    }
  },

  vw_text_set: function (key, text) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  vw_text_remove: function (key) {
    try {
      window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {}
  },

  // Analytics ----------------------------------------------------------------------------------
  vw_analytics_event: function (level, finish, completed, score) {
    const detail = {event: finish ? "finish" : "start", level: UTF8ToString(level)};
    if (finish) Object.assign(detail, {completed: completed !== 0, score: score});
    window.dispatchEvent(new CustomEvent("vintrel:analytics", {detail: detail}));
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

  // Input -------------------------------------------------------------------------------------
  // Positions go on in whole CSS pixels from the canvas's top left, touches of one event in the
  // order of their identifiers. A key is its place in KEYS, which WebInput.cpp numbers alike. A
  // touch the browser has taken over (a touchcancel, a move while it scrolls) cannot be
  // cancelled; trying only logs an intervention.
  vw_input_install: function (input, selector) {
    const canvas = document.querySelector(UTF8ToString(selector));
    const phases = {touchstart: 0, touchmove: 1, touchend: 2, touchcancel: 3};
    const touch = (e) => {
      if (e.cancelable) e.preventDefault();
      const box = canvas.getBoundingClientRect();
      for (const t of [...e.changedTouches].sort((a, b) => a.identifier - b.identifier)) {
        _vintrel_web_touch(input, phases[e.type], t.identifier, (t.clientX - box.left) | 0, (t.clientY - box.top) | 0);
      }
    };
    for (const type in phases) canvas.addEventListener(type, touch, {passive: false});
    const mouse = (phase) => (e) => {
      if (_vintrel_web_mouse(input, phase, e.button, e.clientX | 0, e.clientY | 0)) e.preventDefault();
    };
    canvas.addEventListener("mousedown", mouse(0));
    addEventListener("mousemove", mouse(1));
    addEventListener("mouseup", mouse(2));
    const KEYS = ["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Escape", "Tab", "Enter", " "];
    const key = (down) => (e) => {
      const code = KEYS.indexOf(e.key);
      if (code >= 0 && !e.ctrlKey && !e.altKey && !e.metaKey && _vintrel_web_key(input, down, code, e.shiftKey, e.repeat)) {
        e.preventDefault();
      }
    };
    addEventListener("keydown", key(1));
    addEventListener("keyup", key(0));
    addEventListener("blur", () => _vintrel_web_blur(input));
  },

  vw_resize_install: function (loop) {
    addEventListener("resize", () => _vintrel_web_resized(loop));
  },

  // Emscripten's own calls for these two bring its whole event library into the page.
  vw_element_css_size: function (selector, width, height) {
    const e = document.querySelector(UTF8ToString(selector));
    if (!e) return;
    const box = e.getBoundingClientRect();
    HEAPF64[width >> 3] = box.width;
    HEAPF64[height >> 3] = box.height;
  },

  // env(safe-area-inset-*) reaches script only through a style: a hidden probe padded by the
  // four insets, made once and measured on every fit.
  vw_safe_insets: function (left, top, right, bottom) {
    let probe = Module.vwSafeProbe;
    if (!probe) {
      probe = document.createElement("div");
      probe.setAttribute("aria-hidden", "true");
      probe.style.cssText =
        "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
        "padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) " +
        "env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)";
      document.body.appendChild(probe);
      Module.vwSafeProbe = probe;
    }
    const style = getComputedStyle(probe);
    HEAPF64[left >> 3] = parseFloat(style.paddingLeft) || 0;
    HEAPF64[top >> 3] = parseFloat(style.paddingTop) || 0;
    HEAPF64[right >> 3] = parseFloat(style.paddingRight) || 0;
    HEAPF64[bottom >> 3] = parseFloat(style.paddingBottom) || 0;
  },

  vw_canvas_set_size: function (selector, width, height) {
    const canvas = document.querySelector(UTF8ToString(selector));
    if (canvas) {
      canvas.width = width;
      canvas.height = height;
    }
  },

  // Canvas -------------------------------------------------------------------------------------

  // The frame is painted in tiles, each an offscreen canvas whose picture is handed to a canvas
  // of the page's ("bitmaprenderer"): a 2D canvas on the page is copied whole to the compositor at
  // every frame the page shows, even one in which only a layer moved, and a small picture is
  // handed over far faster than a big one. The page's own canvas stays empty; it takes the
  // touches. The context being drawn on and the last styles given to it live on the module:
  // setting a style is the costly part of a canvas call, so unchanged ones are skipped.
  // "?paint=whole" in the address paints every frame whole, to compare with the changed
  // rectangles only.
  vw_page_color: function (r, g, b) {
    const hex = "#" + [r, g, b].map((v) => Math.round(v * 255).toString(16).padStart(2, "0")).join("");
    const bar = document.querySelector('meta[name="theme-color"]');
    if (bar) bar.setAttribute("content", hex);
    document.documentElement.style.setProperty("--page", hex);
  },

  vw_canvas_begin: function (selector) {
    if (!Module.vwCanvas) {
      const canvas = document.querySelector(UTF8ToString(selector));
      const whole = new URLSearchParams(location.search).get("paint") === "whole";
      Module.vwCanvas = {
        element: canvas,
        ctx: null,
        drawing: null,
        tiles: [],
        tileBox: null,
        pictures: new Map(),  // offscreen canvases to paint pictures on, by size
        picture: null,
        fill: "",
        font: "",
        whole: whole,
        layers: new Map(),
        spare: [],  // the canvases of dropped layers, for the next ones
        box: null,
      };
    }
    return Module.vwCanvas.whole ? 1 : 0;
  },

  $vwBox: function (c, name) {
    const box = document.createElement("div");
    box.className = name;
    box.setAttribute("aria-hidden", "true");
    // Tiles right over the page's canvas, layers over the tiles.
    (name === "layers" && c.tileBox ? c.tileBox : c.element).after(box);
    return box;
  },

  // Where the canvas calls above draw next (a tile's or a picture's context, or none between
  // frames); a new context has none of the styles the module remembers.
  $vwDrawOn: function (c, ctx, drawing) {
    c.ctx = ctx;
    c.fill = "";
    c.font = "";
    c.drawing = drawing;
  },

  vw_tile_begin__deps: ["$vwBox", "$vwDrawOn"],
  vw_tile_begin: function (index, x, y, width, height, cssPerPixel) {
    const c = Module.vwCanvas;
    if (!c.tileBox) c.tileBox = vwBox(c, "tiles");
    let tile = c.tiles[index];
    if (!tile) {
      const element = document.createElement("canvas");
      c.tileBox.appendChild(element);
      const paint = new OffscreenCanvas(width, height);
      tile = {element: element, shown: element.getContext("bitmaprenderer"), paint: paint, ctx: paint.getContext("2d", {alpha: false}), place: "", x: 0, y: 0};
      c.tiles[index] = tile;
    }
    const place = [x, y, width, height, cssPerPixel].join();
    if (tile.place !== place) {
      // A new place or size: the caller paints the whole tile.
      tile.place = place;
      tile.x = x;
      tile.y = y;
      const e = tile.element;
      e.width = width;
      e.height = height;
      // A CSS pixel per tile pixel, put in place by the transform: the page's layout rounds sizes
      // and places in fractions of a CSS pixel, and the compositor would resample the tile to fit.
      e.style.width = width + "px";
      e.style.height = height + "px";
      e.style.transform = "translate(" + x * cssPerPixel + "px," + y * cssPerPixel + "px) scale(" + cssPerPixel + ")";
      if (tile.paint.width !== width || tile.paint.height !== height) {
        tile.paint.width = width;
        tile.paint.height = height;
      }
      // The context keeps its transform from frame to frame (handing a picture over keeps it).
      tile.ctx.setTransform(1, 0, 0, 1, -x, -y);
    }
    vwDrawOn(c, tile.ctx, tile);
  },

  // Handing the picture over empties the tile's canvas; the next frame paints only what changed
  // in it, so the picture is drawn back into it at once.
  vw_tile_end__deps: ["$vwDrawOn"],
  vw_tile_end: function () {
    const c = Module.vwCanvas;
    const tile = c.drawing;
    const bitmap = tile.paint.transferToImageBitmap();
    // Drawn back through the tile's transform, to its own top left.
    tile.ctx.drawImage(bitmap, tile.x, tile.y);
    tile.shown.transferFromImageBitmap(bitmap);
    vwDrawOn(c, null, null);
  },

  vw_tiles_keep: function (count) {
    const c = Module.vwCanvas;
    while (c.tiles.length > count) c.tiles.pop().element.remove();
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

  // An offscreen canvas of this size to paint a picture on. Resizing a canvas costs the browser
  // far more than painting one (its next picture is a new buffer, made in another process), so
  // pictures are painted on canvases kept by size, the few used last. Handing a picture over
  // leaves its canvas clear.
  $vwPicture: function (c, width, height) {
    const size = width + "x" + height;
    let picture = c.pictures.get(size);
    if (picture) {
      c.pictures.delete(size);
    } else {
      const canvas = new OffscreenCanvas(width, height);
      picture = {canvas: canvas, ctx: canvas.getContext("2d")};
      if (c.pictures.size >= 12) c.pictures.delete(c.pictures.keys().next().value);
    }
    c.pictures.set(size, picture);
    return picture;
  },

  // A canvas for a layer's picture of this size: a dropped layer's of that size, else a new one.
  // The browser hands a canvas's pictures on in buffers that it reuses while their size stays
  // and makes anew (slowly, in another process) when it changes: so no canvas changes size.
  $vwCanvasOfSize: function (c, width, height) {
    const i = c.spare.findIndex((s) => s.element.width === width && s.element.height === height);
    if (i >= 0) return c.spare.splice(i, 1)[0];
    const element = document.createElement("canvas");
    element.width = width;
    element.height = height;
    // A CSS pixel per picture pixel, which vw_layer_place scales: the page's layout rounds a size
    // in fractions of a CSS pixel, and the compositor would resample the picture to fit.
    element.style.width = width + "px";
    element.style.height = height + "px";
    return {element: element, shown: element.getContext("bitmaprenderer")};
  },

  // A dropped layer's canvas, kept for a later one; the oldest go.
  $vwSpare: function (c, canvas) {
    c.spare.push(canvas);
    if (c.spare.length > 24) c.spare.shift();
  },

  // Layers: a canvas each, in a box over the game's canvas that touches pass through. The
  // compositor moves, scales and fades them; a style is written only when it changed. A
  // picture's canvas may be wider and taller than what it shows: the rest is clear, and a
  // layer is scaled from its top left.
  vw_layer_begin__deps: ["$vwBox", "$vwDrawOn", "$vwPicture", "$vwCanvasOfSize", "$vwSpare"],
  vw_layer_begin: function (key, width, height, x0, y0, resolution) {
    const c = Module.vwCanvas;
    // Sizes in steps of 128 pixels: a circle, the marker and a button come in one or two.
    width = (width + 127) & ~127;
    height = (height + 127) & ~127;
    let layer = c.layers.get(key);
    if (!layer) {
      if (!c.box) c.box = vwBox(c, "layers");
      const canvas = vwCanvasOfSize(c, width, height);
      c.box.appendChild(canvas.element);
      layer = {element: canvas.element, shown: canvas.shown, transform: "", opacity: "", z: "", tracks: []};
      c.layers.set(key, layer);
    } else if (layer.element.width !== width || layer.element.height !== height) {
      // A picture of another size: a canvas of that size takes the layer's place, and its track.
      const canvas = vwCanvasOfSize(c, width, height);
      const style = canvas.element.style;
      style.transform = layer.transform;
      style.opacity = layer.opacity;
      style.zIndex = layer.z;
      layer.tracks = layer.tracks.map((track) => {
        const moved = canvas.element.animate(track.effect.getKeyframes(), track.effect.getTiming());
        moved.currentTime = track.currentTime;
        track.cancel();
        return moved;
      });
      layer.element.replaceWith(canvas.element);
      vwSpare(c, {element: layer.element, shown: layer.shown});
      layer.element = canvas.element;
      layer.shown = canvas.shown;
    }
    const p = vwPicture(c, width, height);
    p.ctx.setTransform(resolution, 0, 0, resolution, -x0 * resolution, -y0 * resolution);
    c.picture = p.canvas;
    vwDrawOn(c, p.ctx, layer);
  },

  vw_layer_end__deps: ["$vwDrawOn"],
  vw_layer_end: function () {
    const c = Module.vwCanvas;
    c.drawing.shown.transferFromImageBitmap(c.picture.transferToImageBitmap());
    c.picture = null;
    vwDrawOn(c, null, null);
  },

  // A placement ends the layer's track: the animation's effect gives way to the style again.
  $vwEndTrack: function (layer) {
    for (const track of layer.tracks) track.cancel();
    layer.tracks = [];
  },

  vw_layer_place__deps: ["$vwEndTrack", "$vwStack"],
  vw_layer_place: function (key, z, x, y, scale, opacity) {
    const layer = Module.vwCanvas.layers.get(key);
    if (!layer) return;
    vwEndTrack(layer);
    const style = layer.element.style;
    const transform = "translate(" + x + "px," + y + "px) scale(" + scale + ")";
    if (transform !== layer.transform) style.transform = layer.transform = transform;
    const alpha = String(opacity);
    if (alpha !== layer.opacity) style.opacity = layer.opacity = alpha;
    vwStack(layer, z);
  },

  $vwStack: function (layer, z) {
    const order = String(z);
    if (order !== layer.z) layer.element.style.zIndex = layer.z = order;
  },

  vw_layer_stack__deps: ["$vwStack"],
  vw_layer_stack: function (key, z) {
    const layer = Module.vwCanvas.layers.get(key);
    if (layer) vwStack(layer, z);
  },

  // The compositor plays the track's placements from this frame on: an eased track as its first
  // and last keys (the transform on the track's curve, the opacity straight), any other a keyframe
  // each logic frame with straight lines between. Filled forwards, the layer then holds the last
  // placement until the next one cancels the animations.
  vw_layer_track__deps: ["$vwEndTrack", "$vwStack"],
  vw_layer_track: function (key, z, placements, frames, cssPerPixel, eased, y1, y2) {
    const layer = Module.vwCanvas.layers.get(key);
    if (!layer) return;
    vwEndTrack(layer);
    vwStack(layer, z);
    const p = HEAPF32.subarray(placements >> 2, (placements >> 2) + 4 * (frames + 1));
    const transform = (k) => "translate(" + p[k] * cssPerPixel + "px," + p[k + 1] * cssPerPixel + "px) scale(" + p[k + 2] * cssPerPixel + ")";
    const timing = {duration: (frames * 1000) / 60, fill: "forwards"};
    const last = 4 * frames;
    if (eased) {
      const easing = "cubic-bezier(" + 1 / 3 + "," + y1 + "," + 2 / 3 + "," + y2 + ")";
      // An opacity that changes runs straight, in an animation of its own.
      const fades = p[3] !== p[last + 3];
      const at = (k) => (fades ? {transform: transform(k)} : {transform: transform(k), opacity: p[k + 3]});
      layer.tracks.push(layer.element.animate([Object.assign(at(0), {easing: easing}), at(last)], timing));
      if (fades) layer.tracks.push(layer.element.animate([{opacity: p[3]}, {opacity: p[last + 3]}], timing));
      return;
    }
    const keys = [];
    for (let k = 0; k <= last; k += 4) keys.push({transform: transform(k), opacity: p[k + 3]});
    layer.tracks.push(layer.element.animate(keys, timing));
  },

  vw_layer_drop__deps: ["$vwEndTrack", "$vwSpare"],
  vw_layer_drop: function (key) {
    const c = Module.vwCanvas;
    const layer = c.layers.get(key);
    if (!layer) return;
    vwEndTrack(layer);
    layer.element.remove();
    c.layers.delete(key);
    vwSpare(c, {element: layer.element, shown: layer.shown});
  },
});
