// Starts the game once its font is ready, and installs the offline cache.
import createVintrel from "./vintrel.js";

const FONT = 'bold 64px "Vintrel Sans"';

function trouble(text) {
  const p = document.createElement("p");
  p.id = "trouble";
  p.textContent = text;
  document.body.append(p);
}

if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("sw.js").catch((e) => console.warn("vintrel: no offline cache:", e.message));
}

try {
  // Texts are measured and drawn with the web font from the first frame on.
  await document.fonts.load(FONT, "VINTREL 0123456789");
} catch (e) {
  console.warn("vintrel: font not loaded, drawing with a fallback:", e.message);
}
await document.fonts.ready;

try {
  await createVintrel({canvas: document.getElementById("canvas")});
} catch (e) {
  console.warn("vintrel: the game did not start:", e);
  trouble("Vintrel could not start in this browser.");
}
