// Starts the game once its font is ready, and installs the offline cache. Whatever keeps the game
// from starting shows the page's message with its retry button rather than a blank screen.
const FONT = 'bold 64px "Vintrel Sans"';
const NOT_LOADED = "Vintrel could not be loaded. Check the connection and retry.";

function trouble(text) {
  document.getElementById("first-look")?.remove();
  document.getElementById("trouble-text").textContent = text;
  document.getElementById("trouble").hidden = false;
}

// The game's wasm, fetched as the page's preload asked for it (so it comes once). A file that
// cannot be fetched is a load failure; one that came but will not run is the browser's.
async function instantiate(imports) {
  let response;
  try {
    response = await fetch(new URL("vintrel.wasm", import.meta.url), {credentials: "same-origin"});
    if (!response.ok) throw new Error(`HTTP ${response.status}`);
  } catch (e) {
    throw Object.assign(e, {notLoaded: true});
  }
  try {
    return (await WebAssembly.instantiateStreaming(response.clone(), imports)).instance;
  } catch {
    // A server that sends the wasm under another type: compile it from its bytes.
    let bytes;
    try {
      bytes = await response.arrayBuffer();
    } catch (e) {
      throw Object.assign(e, {notLoaded: true});
    }
    return (await WebAssembly.instantiate(bytes, imports)).instance;
  }
}

async function start() {
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    return trouble("This browser cannot run Vintrel: it has no WebAssembly.");
  }
  let createVintrel;
  try {
    ({default: createVintrel} = await import("./vintrel.js"));
  } catch (e) {
    console.warn("vintrel: the game's code did not load:", e);
    return trouble(NOT_LOADED);
  }
  try {
    // Texts are measured and drawn with the web font from the first frame on.
    await document.fonts.load(FONT, "VINTREL 0123456789");
  } catch (e) {
    console.warn("vintrel: font not loaded, drawing with a fallback:", e.message);
  }
  await document.fonts.ready;
  await createVintrel({
    canvas: document.getElementById("canvas"),
    instantiateWasm: (imports, receive) => {
      instantiate(imports).then(receive, (e) => {
        console.warn("vintrel: the game's code did not load:", e);
        trouble(e.notLoaded ? NOT_LOADED : "Vintrel could not start in this browser.");
      });
      return {};
    },
    onAbort: () => trouble("Vintrel stopped in this browser."),
  });
  dropFirstLook();
}

// The menu's first look in HTML goes once the game's own first frame is on screen over it.
function dropFirstLook() {
  const look = document.getElementById("first-look");
  if (!look) return;
  if (document.querySelector(".tiles canvas")) requestAnimationFrame(() => look.remove());
  else requestAnimationFrame(dropFirstLook);
}

// A frame without its own origin (a sandbox) has no service workers: registering throws there.
try {
  navigator.serviceWorker?.register("sw.js").catch((e) => console.warn("vintrel: no offline cache:", e.message));
} catch (e) {
  console.warn("vintrel: no offline cache:", e.message);
}
start().catch((e) => {
  console.warn("vintrel: the game did not start:", e);
  trouble("Vintrel could not start in this browser.");
});
