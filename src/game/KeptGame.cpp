#include "game/KeptGame.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "game/GridModes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Numbers.h"
#include "platform/services/KeptGameStore.h"
#include "platform/services/Log.h"

namespace vintrel {

namespace {

constexpr std::string_view kHeader = "vintrel-kept 1";
constexpr std::string_view kHeaderName = "vintrel-kept ";
constexpr int kColours = 5;

// Cell centres are whole or half numbers: "-1.5", "0", "2". Anything else is no cell centre, so
// nothing else is written or read.
std::string CellText(float c) {
  const int halves = static_cast<int>(std::lround(c * 2));
  const int whole = halves / 2;
  std::string text = (halves < 0 && whole == 0) ? "-0" : DecimalText(whole);
  if (halves % 2 != 0) text += ".5";
  return text;
}

bool CellNumber(std::string_view text, float& value) {
  bool half = text.ends_with(".5");
  if (half) text.remove_suffix(2);
  const bool negative = text.starts_with('-');
  int whole = 0;
  const std::string_view digits = negative ? text.substr(1) : text;
  if (digits.empty() || digits.size() > 2 || digits.front() == '+') return false;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), whole);
  if (error != std::errc{} || end != digits.data() + digits.size()) return false;
  const float magnitude = static_cast<float>(whole) + (half ? 0.5f : 0.0f);
  value = negative ? -magnitude : magnitude;
  return true;
}

template <class T>
bool Number(std::string_view text, T& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

// Reads the record line by line, each line checked as it comes.
class Reader {
 public:
  explicit Reader(std::string_view text) : rest_(text) {}

  // The next line's words after `word`, or false (then `why` says what was wrong).
  bool Line(std::string_view word, std::vector<std::string_view>& args, std::string& why) {
    if (rest_.empty()) return why = "it ends before its \"" + std::string(word) + "\" line", false;
    const auto end = rest_.find('\n');
    if (end == std::string_view::npos) return why = "its last line is cut short", false;
    std::string_view line = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    args.clear();
    while (!line.empty()) {
      const auto blank = line.find(' ');
      args.push_back(line.substr(0, blank));
      line.remove_prefix(blank == std::string_view::npos ? line.size() : blank + 1);
    }
    if (args.empty() || args.front() != word) {
      return why = "its \"" + std::string(word) + "\" line is missing", false;
    }
    args.erase(args.begin());
    return true;
  }
  bool AtEnd() const { return rest_.empty(); }
  std::string_view Peek() const { return rest_.substr(0, rest_.find(' ')); }

 private:
  std::string_view rest_;
};

// Where a coordinate is a cell centre of an n x n board: its index from the low edge.
bool CellIndex(float c, int n, int& index) {
  const float fromEdge = c + static_cast<float>(n - 1) / 2;
  if (!(fromEdge >= 0 && fromEdge <= static_cast<float>(n - 1)) || std::floor(fromEdge) != fromEdge)
    return false;
  index = static_cast<int>(fromEdge);
  return true;
}

}  // namespace

std::string FormatKeptGame(const KeptGame& game) {
  std::string text(kHeader);
  text += "\ngrid " + DecimalText(game.grid);
  text += "\nscore " + DecimalText(game.score);
  text += "\nrandom " + std::to_string(game.random);
  for (const KeptCircle& c : game.circles) {
    text += "\ncircle " + CellText(c.cell.x) + ' ' + CellText(c.cell.y) + ' ' + DecimalText(c.look.value) +
            ' ' + DecimalText(c.look.colour);
  }
  text += "\nend\n";
  return text;
}

std::optional<KeptGame> ParseKeptGame(std::string_view text, const GridMode& mode, std::string& why) {
  if (!text.starts_with(std::string(kHeader) + "\n")) {
    why = text.starts_with(kHeaderName) ? "it is of another version" : "it is no kept game";
    return std::nullopt;
  }
  Reader r(text.substr(kHeader.size() + 1));
  std::vector<std::string_view> a;
  KeptGame game;
  if (!r.Line("grid", a, why)) return std::nullopt;
  if (a.size() != 1 || !Number(a[0], game.grid) || game.grid != mode.n) {
    why = "it is not of the " + DecimalText(mode.n) + " by " + DecimalText(mode.n) + " grid";
    return std::nullopt;
  }
  if (!r.Line("score", a, why)) return std::nullopt;
  if (a.size() != 1 || !Number(a[0], game.score) || game.score < 0) {
    why = "its score is no count of points";
    return std::nullopt;
  }
  if (!r.Line("random", a, why)) return std::nullopt;
  if (a.size() != 1 || !Number(a[0], game.random)) {
    why = "its random state is no unsigned 64-bit number";
    return std::nullopt;
  }
  const int n = mode.n;
  std::vector<bool> taken(static_cast<std::size_t>(n * n));
  while (r.Peek() == "circle") {
    if (!r.Line("circle", a, why)) return std::nullopt;
    KeptCircle c;
    int ix = 0, iy = 0;
    if (a.size() != 4 || !CellNumber(a[0], c.cell.x) || !CellNumber(a[1], c.cell.y) ||
        !Number(a[2], c.look.value) || !Number(a[3], c.look.colour)) {
      why = "a circle line is not \"circle X Y NUMBER COLOUR\"";
      return std::nullopt;
    }
    if (!CellIndex(c.cell.x, n, ix) || !CellIndex(c.cell.y, n, iy)) {
      why = "a circle stands off the board";
      return std::nullopt;
    }
    if (c.look.value < 1 || c.look.value > mode.value) {
      why = "a circle's number is outside 1 to " + DecimalText(mode.value);
      return std::nullopt;
    }
    if (c.look.colour < 0 || c.look.colour >= kColours) {
      why = "a circle's colour is outside the palette";
      return std::nullopt;
    }
    const auto cell = static_cast<std::size_t>(iy * n + ix);
    if (taken[cell]) {
      why = "two circles stand on one cell";
      return std::nullopt;
    }
    taken[cell] = true;
    game.circles.push_back(c);
  }
  if (game.circles.empty()) {
    why = "it has no circle";
    return std::nullopt;
  }
  if (!r.Line("end", a, why)) return std::nullopt;
  if (!a.empty() || !r.AtEnd()) {
    why = "it goes on after its end";
    return std::nullopt;
  }
  return game;
}

std::optional<KeptGame> PeekKeptGame(Services& services, const GridMode& mode) {
  if (services.kept == nullptr) return std::nullopt;
  const std::optional<std::string> text = services.kept->Read(mode.keptKey);
  if (!text) return std::nullopt;
  std::string why;
  return ParseKeptGame(*text, mode, why);
}

std::optional<KeptGame> ReadKeptGame(Services& services, const GridMode& mode) {
  if (services.kept == nullptr) return std::nullopt;
  const std::optional<std::string> text = services.kept->Read(mode.keptKey);
  if (!text) return std::nullopt;
  std::string why;
  std::optional<KeptGame> game = ParseKeptGame(*text, mode, why);
  if (!game) {
    services.kept->SetAside(mode.keptKey);
    services.log.Line("kept game: the " + DecimalText(mode.n) + " by " + DecimalText(mode.n) +
                      " game could not be read back (" + why + "); set aside, no Continue");
  }
  return game;
}

void WriteKeptGame(Services& services, const GridMode& mode, const KeptGame& game) {
  if (services.kept != nullptr) services.kept->Write(mode.keptKey, FormatKeptGame(game));
}

void ClearKeptGame(Services& services, const GridMode& mode) {
  if (services.kept != nullptr) services.kept->Clear(mode.keptKey);
}

}  // namespace vintrel
