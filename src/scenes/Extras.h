#pragma once

namespace vintrel {

class GameObject;
class Scene;
struct GridMode;

// What the front ends add to the game's scenes, built after everything else from the extra id
// range, so every object the game had keeps its id.

// The best of grid `mode` on its menu button at `row` (reference pixels from the top), read from
// the settings as the menu is built; nothing for a grid never played.
void AddMenuBest(Scene& scene, GameObject& panel, const GridMode& mode, float row);

// The menu's share button on the game screen, in the end message, so it shows while that does.
void AddEndShareButton(Scene& scene, GameObject& endMsg);

// The menu's sound button, top left across from the rules button, on `panel`.
void AddSoundButton(Scene& scene, GameObject& panel);

}  // namespace vintrel
