#include "Policies.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "circles/Blocks.h"
#include "platform/engine/Scene.h"

namespace vintrel::soak {

namespace {

constexpr std::array<Key, 4> kKeys{Key::Left, Key::Right, Key::Up, Key::Down};
constexpr std::array<std::array<int, 2>, 4> kSteps{{{-1, 0}, {1, 0}, {0, 1}, {0, -1}}};

// The board as the bot sees it: which cells something stands on, and the number of each live circle.
struct Grid {
  int n = 0;
  std::array<bool, 25> taken{};
  std::array<int, 25> value{};  // 0: no live circle
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < n && y < n; }
  std::size_t At(int x, int y) const { return static_cast<std::size_t>(y * n + x); }
  int Live() const {
    return static_cast<int>(std::count_if(value.begin(), value.end(), [](int v) { return v > 0; }));
  }
};

Grid Look(const Scene& scene, int n) {
  Grid g;
  g.n = n;
  const float e = static_cast<float>(n - 1) / 2;
  for (const auto& o : scene.objects()) {
    if (!o->activeInHierarchy()) continue;
    const auto* b = o->GetComponent<Blocks>();
    if (b == nullptr) continue;
    const int x = static_cast<int>(std::lround(o->position().x + e));
    const int y = static_cast<int>(std::lround(o->position().y + e));
    if (!g.Inside(x, y)) continue;
    g.taken[g.At(x, y)] = true;
    if (o->tag() == "circle" && b->Myvalue > 0) g.value[g.At(x, y)] = b->Myvalue;
  }
  return g;
}

// Slides the model towards (dx, dy), lanes from the leading edge back as the board does, and
// returns the circles moved, a circle reaching 0 counting as four. Spawns are not modelled.
int Slide(Grid& g, int dx, int dy) {
  int gain = 0;
  for (int lane = 0; lane < g.n; ++lane) {
    const int along = dx + dy > 0 ? g.n - 1 - lane : lane;
    for (int across = 0; across < g.n; ++across) {
      const int x = dx != 0 ? along : across;
      const int y = dx != 0 ? across : along;
      const std::size_t from = g.At(x, y);
      if (g.value[from] == 0 || !g.Inside(x + dx, y + dy)) continue;
      const std::size_t to = g.At(x + dx, y + dy);
      if (g.taken[to]) continue;
      const int left = g.value[from] - 1;
      gain += left == 0 ? 4 : 1;
      g.taken[from] = false;
      g.value[from] = 0;
      g.taken[to] = left > 0;  // a dead one is gone by the next look, near enough
      g.value[to] = left;
    }
  }
  return gain;
}

int Score(const Grid& g, std::size_t move, Policy policy) {
  Grid after = g;
  const int now = Slide(after, kSteps[move][0], kSteps[move][1]);
  if (policy == Policy::Greedy) return now;
  int later = 0;
  for (const auto& step : kSteps) {
    Grid further = after;
    later = std::max(later, Slide(further, step[0], step[1]));
  }
  return now * 10 + later * 3 - after.Live() * 5;
}

}  // namespace

std::string_view PolicyName(Policy policy) {
  switch (policy) {
    case Policy::Random:
      return "random";
    case Policy::Greedy:
      return "greedy";
    case Policy::Careful:
      return "careful";
  }
  return "?";
}

Key ChooseMove(const Scene& scene, int n, Policy policy, Random& rng) {
  const Key any = kKeys[static_cast<std::size_t>(rng.Range(0, 4))];
  if (policy == Policy::Random || n < 3 || n > 5) return any;
  const Grid g = Look(scene, n);
  std::array<int, 4> scores{};
  for (std::size_t i = 0; i < kKeys.size(); ++i) scores[i] = Score(g, i, policy);
  const int best = *std::max_element(scores.begin(), scores.end());
  std::array<Key, 4> ties{};
  int count = 0;
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    if (scores[i] == best) ties[static_cast<std::size_t>(count++)] = kKeys[i];
  }
  return ties[static_cast<std::size_t>(rng.Range(0, count))];
}

}  // namespace vintrel::soak
