#pragma once

namespace vintrel {

class Engine;
class GameObject;
class Scene;
struct GridMode;

// What the front ends add to the game's scenes, built after everything else from the extra id
// range, so every object the game had keeps its id.

// The menu's rows of grid buttons, in reference pixels from the top, in the grid table's order: far
// enough apart that their buttons, grown to a finger's size on a short landscape screen, still do
// not touch.
inline constexpr float kMenuRows[] = {-840, -1105, -1370};
// The same rows on a landscape screen, from its middle, in the right-hand column at kWideMenuColumn.
inline constexpr float kWideMenuRows[] = {210, 20, -170};
inline constexpr float kWideMenuColumn = 330;

// The best of grid `mode` on its menu button at `row`, read from the settings as the menu is built;
// nothing for a grid never played.
void AddMenuBest(Scene& scene, GameObject& panel, const GridMode& mode, float row, float wideRow);

// Another instance (a browser tab) stored a best: the menu's labels or the game's best label of the
// loaded scene show the stored bests, as if they had been stored before the scene began.
void ShowStoredBests(Engine& engine);

// The menu's share button on the game screen, in the end message, so it shows while that does.
void AddEndShareButton(Scene& scene, GameObject& endMsg);

// Plates behind the end's texts and the score labels, over the end's light dim: they read on
// any board in both themes.
void AddEndPlates(Scene& scene, GameObject& endMsg);

// The menu's sound button, top left across from the rules button, on `panel`.
void AddSoundButton(Scene& scene, GameObject& panel);

}  // namespace vintrel
