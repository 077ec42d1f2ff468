#include "scenes/ScreenForReaders.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardAccess.h"
#include "circles/Blocks.h"
#include "platform/engine/Json.h"
#include "platform/render/DrawList.h"
#include "platform/render/ReadingOrder.h"

namespace vintrel {

namespace {

// A position in CSS pixels to a hundredth: all the page's layer needs, and far cheaper than the
// shortest exact form of a double, since the layer is described after every drawn frame.
std::string CssPixels(double value) {
  // 3.04 becomes 304, then whole 3 and part 4. The sign is written separately, because -0.25 has a
  // whole of 0 that would lose it.
  const long long hundredths = std::llround(value * 100);
  const long long whole = (hundredths < 0 ? -hundredths : hundredths) / 100;
  const int part = static_cast<int>((hundredths < 0 ? -hundredths : hundredths) % 100);
  std::string out = (hundredths < 0 ? "-" : "") + std::to_string(whole);
  if (part != 0) {
    out += '.';
    // The tens digit is written even when it is 0, so part 4 gives ".04"; a trailing zero is
    // dropped, so 50 gives ".5".
    out += static_cast<char>('0' + part / 10);
    if (part % 10 != 0) out += static_cast<char>('0' + part % 10);
  }
  return out;
}

// What a reader calls a button: a caption that is a word as it reads ("RATE" is "Rate", "OK"
// stays), else the name the scene gave it, else what it does.
std::string ReaderName(const Button& button) {
  const auto* caption = button.gameObject()->GetComponent<ScreenText>();
  std::string text = caption != nullptr ? caption->text : "";
  const bool word =
      text.size() >= 2 && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  if (!word) return !button.label.empty() ? button.label : button.operation;
  if (text.size() > 2) {
    for (std::size_t i = 1; i < text.size(); ++i) text[i] = static_cast<char>(text[i] - 'A' + 'a');
  }
  return text;
}

// A text as a reader takes it: its lines one run of words ("Score \n5" is "Score 5").
std::string ReaderText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

void Box(JsonWriter& j, Vec2 centre, Vec2 size, double css) {
  j.Key("x")
      .Raw(CssPixels((centre.x - size.x / 2) * css))
      .Key("y")
      .Raw(CssPixels((centre.y - size.y / 2) * css))
      .Key("w")
      .Raw(CssPixels(size.x * css))
      .Key("h")
      .Raw(CssPixels(size.y * css));
}

void Item(JsonWriter& j, const PlacedItem& p, double css) {
  j.BeginObject().Key("id").Int(static_cast<std::int64_t>(p.id));
  if (p.button != nullptr) {
    j.Key("name").String(ReaderName(*p.button));
    if (p.button->isOn) j.Key("on").Bool(p.button->isOn());
  } else if (p.screenText != nullptr) {
    j.Key("text").String(ReaderText(p.screenText->text));
    if (p.screenText->heading) j.Key("heading").Bool(true);
  } else {
    j.Key("text").String(p.worldText->Shown());
  }
  Box(j, p.centre, p.size, css);
  j.EndObject();
}

// The running board, where it lies: its top, in window pixels, and what the layer makes a grid of.
struct PlacedBoard {
  float top = 0;
  std::string json;
};

PlacedBoard Board(int n, const std::vector<GameObject*>& circles, const ScreenMapping& m, double css) {
  const float e = static_cast<float>(n - 1) / 2;
  std::vector<std::string> shown(static_cast<std::size_t>(n * n));
  for (const GameObject* c : circles) {
    if (c == nullptr || !c->activeInHierarchy() || c->tag() != "circle") continue;
    const auto* blocks = c->GetComponent<Blocks>();
    const long column = std::lround(c->position().x + e);
    const long row = std::lround(e - c->position().y);
    if (blocks == nullptr || blocks->Mytext == nullptr || column < 0 || column >= n || row < 0 || row >= n)
      continue;
    shown[static_cast<std::size_t>(row * n + column)] = blocks->Mytext->Shown();
  }
  const Vec2 corner = m.WorldToWindow({-e - 0.5f, e + 0.5f});
  JsonWriter j;
  j.BeginObject()
      .Key("board")
      .BeginObject()
      .Key("n")
      .Int(n)
      .Key("x")
      .Raw(CssPixels(corner.x * css))
      .Key("y")
      .Raw(CssPixels(corner.y * css));
  j.Key("cell").Raw(CssPixels(m.pixelsPerUnit() * css)).Key("cells").BeginArray();
  for (const std::string& s : shown) j.String(s);
  j.EndArray().EndObject().EndObject();
  return {corner.y, j.Take()};
}

}  // namespace

std::string ScreenForReaders(const Scene& scene, const ScreenMapping& mapping, double cssPerPixel,
                             std::uint64_t focus) {
  std::optional<PlacedBoard> board;
  VisitRunningBoard(scene, [&](const auto& running, std::string_view) {
    board = Board(running.N, running.Circles(), mapping, cssPerPixel);
  });
  const bool running = board.has_value();
  JsonWriter j;
  j.BeginObject().Key("focus").Int(static_cast<std::int64_t>(focus));
  j.Key("items").BeginArray();
  int row = -1;
  for (const PlacedItem& p : ScreenInReadingOrder(scene, mapping)) {
    // The board's numbers are its grid's, and a point is said as the score.
    if (running && p.worldText != nullptr) continue;
    // The board reads from its top: after the rows above it, before what lies over it and below.
    if (board && p.row != row && p.centre.y > board->top) {
      j.Raw(board->json);
      board.reset();
    }
    row = p.row;
    Item(j, p, cssPerPixel);
  }
  if (board) j.Raw(board->json);
  j.EndArray().EndObject();
  return j.Take();
}

}  // namespace vintrel
