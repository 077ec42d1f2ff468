#pragma once
#include <cstddef>

namespace vintrel {

class Engine;
class GameObject;
class Scene;

// What the front ends add to the game's scenes, built after everything else from the extra id
// range, so every object the game had keeps its id.

// The best of the grid of menu row `row` in that row (laid out for a kept game or not), read from
// the settings as the menu is built; nothing for a grid never played.
void AddMenuBest(Scene& scene, GameObject& panel, std::size_t row, bool kept);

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
