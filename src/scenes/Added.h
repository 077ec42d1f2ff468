#pragma once

namespace vintrel {

class GameObject;
class Scene;

// What the front ends add to the game's scenes, built after everything else from the added id
// range, so every object the game had keeps its id.

// The best of grid `n` on its menu button at `row` (reference pixels from the top), read from the
// settings as the menu is built; nothing for a grid never played.
void AddMenuBest(Scene& scene, GameObject& panel, int n, float row);

// The menu's share button on the game screen, in the end message, so it shows while that does.
void AddEndShareButton(Scene& scene, GameObject& endMsg);

}  // namespace vintrel
