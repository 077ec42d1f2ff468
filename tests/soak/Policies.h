#pragma once
#include <string_view>

#include "platform/engine/Random.h"
#include "platform/input/Input.h"

namespace vintrel {
class Scene;
}

namespace vintrel::soak {

// How the bot picks its next swipe:
// - Random: any of the four;
// - Greedy: the one that moves most circles, a circle reaching 0 counting as four;
// - Careful: looks one swipe further and keeps the board empty; with a pause between moves for
//   dead circles to clear, it plays for as long as one lets it (long games for soak and timing).
enum class Policy { Random, Greedy, Careful };
std::string_view PolicyName(Policy policy);

// The next swipe on the running board of grid mode `n` in `scene`; ties and Random draw from `rng`.
Key ChooseMove(const Scene& scene, int n, Policy policy, Random& rng);

}  // namespace vintrel::soak
