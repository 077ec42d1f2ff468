#include "platform/render/ReadingOrder.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/render/DrawList.h"

namespace vintrel {

std::vector<PlacedButton> ButtonsInReadingOrder(const Scene& scene, const ScreenMapping& mapping) {
  std::vector<PlacedButton> placed;
  for (const auto& o : scene.objects()) {
    if (!o->activeInHierarchy()) continue;
    const auto* button = o->GetComponent<Button>();
    const auto* rect = o->GetComponent<ScreenRect>();
    if (button == nullptr || rect == nullptr) continue;
    // The screen around a card closes it by a tap; a key reaches the card's own close button.
    if (button->backdrop) continue;
    if (rect->hiddenUnder != nullptr && rect->hiddenUnder->activeInHierarchy()) continue;
    PlacedButton p{button, o->id(), {}, {}, 0};
    mapping.LocateTarget(*rect, p.centre, p.size);
    placed.push_back(p);
  }
  // Rows from the top: a button whose centre lies above the bottom of the row's first (highest)
  // button joins that row. Then each row from left to right. A screen has a handful of buttons:
  // insertion sorts, which keep scene order on ties.
  auto insertionSort = [&placed](auto before) {
    for (std::size_t i = 1; i < placed.size(); ++i) {
      for (std::size_t j = i; j > 0 && before(placed[j], placed[j - 1]); --j)
        std::swap(placed[j], placed[j - 1]);
    }
  };
  insertionSort([](const PlacedButton& a, const PlacedButton& b) { return a.centre.y < b.centre.y; });
  int row = -1;
  float limit = 0;
  for (PlacedButton& p : placed) {
    if (row < 0 || p.centre.y >= limit) {
      ++row;
      limit = p.centre.y + p.size.y / 2;
    }
    p.row = row;
  }
  insertionSort([](const PlacedButton& a, const PlacedButton& b) {
    return a.row != b.row ? a.row < b.row : a.centre.x < b.centre.x;
  });
  return placed;
}

std::uint64_t NextInReadingOrder(const std::vector<PlacedButton>& order, std::uint64_t from, bool backwards) {
  if (order.empty()) return 0;
  const auto n = static_cast<std::ptrdiff_t>(order.size());
  const auto at =
      std::find_if(order.begin(), order.end(), [from](const PlacedButton& p) { return p.id == from; });
  std::ptrdiff_t next = backwards ? n - 1 : 0;
  if (at != order.end()) next = ((at - order.begin()) + (backwards ? n - 1 : 1)) % n;
  return order[static_cast<std::size_t>(next)].id;
}

}  // namespace vintrel
