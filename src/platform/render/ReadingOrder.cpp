#include "platform/render/ReadingOrder.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/Scene.h"
#include "platform/render/DrawList.h"

namespace vintrel {

namespace {

// A text with no characters or no ink shows nothing.
bool Visible(std::string_view text, Color color) {
  return !text.empty() && color.a > 0;
}

void AddScreenItem(const GameObject& o, const ScreenMapping& mapping, std::vector<PlacedItem>& placed) {
  const auto* rect = o.GetComponent<ScreenRect>();
  if (rect->hiddenUnder != nullptr && rect->hiddenUnder->activeInHierarchy()) return;
  PlacedItem p{nullptr, nullptr, nullptr, o.id(), {}, {}, 0};
  if (const auto* button = o.GetComponent<Button>()) {
    // The screen around a card closes it by a tap; a key reaches the card's own close button.
    if (button->backdrop) return;
    p.button = button;
    mapping.LocateTarget(*rect, p.centre, p.size);
  } else if (const auto* text = o.GetComponent<ScreenText>();
             text != nullptr && Visible(text->text, text->color)) {
    p.screenText = text;
    mapping.Locate(*rect, p.centre, p.size);
  } else {
    return;
  }
  placed.push_back(p);
}

void AddWorldText(const GameObject& o, const ScreenMapping& mapping, std::vector<PlacedItem>& placed) {
  const auto* text = o.GetComponent<WorldText>();
  const float height = text->size * o.localScale().y * mapping.pixelsPerUnit();
  Color color = text->color;
  if (const auto* sprite = o.GetComponent<Sprite>(); sprite != nullptr && text->fadesWithSprite)
    color.a *= sprite->color.a;
  DigitBuffer digits;
  if (height <= 0 || !Visible(text->Shown(digits), color)) return;
  const Vec2 at{o.position().x + text->offset.x, o.position().y + text->offset.y};
  placed.push_back({nullptr, nullptr, text, o.id(), mapping.WorldToWindow(at), {height, height}, 0});
}

}  // namespace

std::vector<PlacedItem> ScreenInReadingOrder(const Scene& scene, const ScreenMapping& mapping) {
  std::vector<PlacedItem> placed;
  for (const auto& o : scene.objects()) {
    if (!o->activeInHierarchy()) continue;
    if (o->GetComponent<ScreenRect>() != nullptr) {
      AddScreenItem(*o, mapping, placed);
    } else if (o->GetComponent<WorldText>() != nullptr) {
      AddWorldText(*o, mapping, placed);
    }
  }
  // Rows from the top: an item joins the row of the row's first (highest) item when each one's
  // middle is level with the other (a small text beside a big button, say). Then each row from
  // left to right. A screen has a few dozen items at most: insertion sorts, which keep scene order
  // on ties.
  auto insertionSort = [&placed](auto before) {
    for (std::size_t i = 1; i < placed.size(); ++i) {
      for (std::size_t j = i; j > 0 && before(placed[j], placed[j - 1]); --j)
        std::swap(placed[j], placed[j - 1]);
    }
  };
  insertionSort([](const PlacedItem& a, const PlacedItem& b) { return a.centre.y < b.centre.y; });
  int row = -1;
  const PlacedItem* first = nullptr;
  for (PlacedItem& p : placed) {
    if (first == nullptr || p.centre.y - first->centre.y >= std::min(first->size.y, p.size.y) / 2) {
      ++row;
      first = &p;
    }
    p.row = row;
  }
  insertionSort([](const PlacedItem& a, const PlacedItem& b) {
    return a.row != b.row ? a.row < b.row : a.centre.x < b.centre.x;
  });
  return placed;
}

std::vector<PlacedItem> ButtonsInReadingOrder(const Scene& scene, const ScreenMapping& mapping) {
  std::vector<PlacedItem> buttons = ScreenInReadingOrder(scene, mapping);
  std::erase_if(buttons, [](const PlacedItem& p) { return p.button == nullptr; });
  return buttons;
}

std::uint64_t NextInReadingOrder(const std::vector<PlacedItem>& order, std::uint64_t from, bool backwards) {
  if (order.empty()) return 0;
  const auto n = static_cast<std::ptrdiff_t>(order.size());
  const auto at =
      std::find_if(order.begin(), order.end(), [from](const PlacedItem& p) { return p.id == from; });
  std::ptrdiff_t next = backwards ? n - 1 : 0;
  if (at != order.end()) next = ((at - order.begin()) + (backwards ? n - 1 : 1)) % n;
  return order[static_cast<std::size_t>(next)].id;
}

}  // namespace vintrel
