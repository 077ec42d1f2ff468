#pragma once

namespace vintrel {

class Engine;
class Scene;

// The game's three scenes. Names of objects are stable: tests, the driver and the backends use
// them ("Main Camera", "Board3", "EndMSG", "RateUI", ...).
void BuildMenuScene(Scene& scene);
void BuildGameScene(Scene& scene);
void BuildTutScene(Scene& scene);

// Registers "Menu", "Game" and "Tut".
void RegisterScenes(Engine& engine);

// Starting scale of a board circle: its pop-up (13 growth steps at 60 frames per second) ends
// near 0.9 of a cell.
inline constexpr float kCircleStartScale = 0.42f;

}  // namespace vintrel
