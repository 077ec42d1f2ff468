// The page's layer for assistive technology, over the canvas and in step with what it draws, in
// the screen's reading order: a transparent <button> on each of the screen's buttons (named as the
// game names them; a switch says whether it is on), each text as a paragraph (a title as a
// heading), the board as a grid of named cells; and a polite live region. Touches and the mouse
// go through the layer to the canvas (pointer-events: none); a button's click (Enter, Space, a
// screen reader) presses the very button the canvas shows, through the game's own press path.
mergeInto(LibraryManager.library, {
  // The layer's elements and styles are in the page (index.html).
  vw_a11y_install: function (access) {
    const canvas = document.getElementById("canvas");
    const buttons = document.getElementById("a11y-buttons");
    const grid = document.getElementById("a11y-grid");
    const live = document.getElementById("a11y-live");
    const state = {byId: new Map(), order: "", syncing: false, gridKey: ""};
    const idOf = (el) => (el && el.dataset && el.dataset.id ? Number(el.dataset.id) : 0);
    Module.vwA11y = {buttons, grid, live, state, idOf};
    buttons.addEventListener("click", (e) => {
      const id = idOf(e.target.closest("button"));
      if (id) _vintrel_a11y_press(access, id);
    });
    buttons.addEventListener("focusin", (e) => {
      if (!state.syncing) _vintrel_a11y_focus(access, idOf(e.target));
    });
    buttons.addEventListener("focusout", (e) => {
      if (!state.syncing && !buttons.contains(e.relatedTarget)) _vintrel_a11y_focus(access, 0);
    });
    // Enter or Space while no layer button has the page's focus yet (it follows the game's focus a
    // frame later) press the game's focused button all the same.
    window.addEventListener("keydown", (e) => {
      if ((e.key === "Enter" || e.key === " ") && !buttons.contains(document.activeElement)) {
        _vintrel_a11y_enter(access, e.repeat ? 1 : 0);
      }
      // The game's Tab has just moved its focus (the game's handler runs first): the page's
      // follows at once, so an Enter right after presses the button the ring is on.
      if (e.key === "Tab") {
        const el = state.byId.get(_vintrel_a11y_ring(access));
        if (el && document.activeElement !== el) el.focus({preventScroll: true});
      }
    });
    // A tap or a click on the canvas ends keyboard use: the ring goes.
    canvas.addEventListener("pointerdown", () => {
      if (buttons.contains(document.activeElement)) document.activeElement.blur();
    });
  },

  vw_a11y_sync: function (json) {
    const a = Module.vwA11y;
    if (!a) return;
    const view = JSON.parse(UTF8ToString(json));
    const s = a.state;
    const idOf = a.idOf;
    const place = (el, box) => {
      el.style.left = box.x + "px";
      el.style.top = box.y + "px";
      el.style.width = box.w + "px";
      el.style.height = box.h + "px";
    };
    s.syncing = true;
    const focused = document.activeElement;
    const keep = new Map();
    const shown = [];
    let g = null;
    for (const b of view.items) {
      if (b.board) {
        g = b.board;
        shown.push(a.grid);
        continue;
      }
      // A button, or a text: a heading or a paragraph.
      let el = s.byId.get(b.id);
      if (!el) {
        el = document.createElement(b.name !== undefined ? "button" : b.heading ? "h1" : "p");
        if (b.name !== undefined) el.type = "button";
        el.dataset.id = String(b.id);
      }
      if (b.name === undefined) {
        if (el.textContent !== b.text) el.textContent = b.text;
      } else if (el.getAttribute("aria-label") !== b.name) el.setAttribute("aria-label", b.name);
      if (b.on !== undefined) el.setAttribute("aria-pressed", b.on ? "true" : "false");
      place(el, b);
      keep.set(b.id, el);
      shown.push(el);
    }
    s.byId.forEach((el, id) => keep.has(id) || el.remove());
    const order = shown.map((el) => el.dataset.id || "g").join(",");
    if (order !== s.order) {
      // Moving a node drops its focus: put the focus back where it was.
      a.buttons.append(...shown);
      if (focused && keep.has(idOf(focused)) && document.activeElement !== focused) focused.focus();
      s.order = order;
    }
    s.byId = keep;
    const want = view.focus ? keep.get(view.focus) : null;
    if (want && document.activeElement !== want) want.focus({preventScroll: true});
    s.syncing = false;

    const key = g ? JSON.stringify(g) : "";
    if (key !== s.gridKey) {
      s.gridKey = key;
      a.grid.replaceChildren();
      a.grid.hidden = !g;
      if (g) {
        a.grid.setAttribute("aria-label", g.n + " by " + g.n + " board");
        for (let r = 0; r < g.n; ++r) {
          const row = document.createElement("div");
          row.setAttribute("role", "row");
          for (let c = 0; c < g.n; ++c) {
            const el = document.createElement("div");
            el.setAttribute("role", "gridcell");
            el.setAttribute("aria-label", "row " + (r + 1) + ", column " + (c + 1) + ": " + (g.cells[r * g.n + c] || "empty"));
            place(el, {x: g.x + c * g.cell, y: g.y + r * g.cell, w: g.cell, h: g.cell});
            row.append(el);
          }
          a.grid.append(row);
        }
      }
    }
  },

  // A polite announcement; the same text twice in a row is said twice.
  vw_a11y_say: function (text) {
    const a = Module.vwA11y;
    if (!a) return;
    const words = UTF8ToString(text);
    a.live.textContent = a.live.textContent === words ? words + "\u00a0" : words;
  },
});
