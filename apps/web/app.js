// Starts the game once its font is ready, and installs the offline cache. Whatever keeps the game
// from starting shows the page's message with its retry button rather than a blank screen.
const FONT = 'bold 64px "Vintrel Sans"';

function trouble(text) {
  document.getElementById("trouble-text").textContent = text;
  document.getElementById("trouble").hidden = false;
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
    return trouble("Vintrel could not load.");
  }
  try {
    // Texts are measured and drawn with the web font from the first frame on.
    await document.fonts.load(FONT, "VINTREL 0123456789");
  } catch (e) {
    console.warn("vintrel: font not loaded, drawing with a fallback:", e.message);
  }
  await document.fonts.ready;
  try {
    await createVintrel({
      canvas: document.getElementById("canvas"),
      onAbort: () => trouble("Vintrel stopped in this browser."),
    });
  } catch (e) {
    console.warn("vintrel: the game did not start:", e);
    trouble("Vintrel could not start in this browser.");
  }
}

// A frame without its own origin (a sandbox) has no service workers: registering throws there.
try {
  navigator.serviceWorker?.register("sw.js").catch((e) => console.warn("vintrel: no offline cache:", e.message));
} catch (e) {
  console.warn("vintrel: no offline cache:", e.message);
}
start();
