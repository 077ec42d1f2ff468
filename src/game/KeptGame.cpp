/*
 * Turns a running game into a text record and back, and passes it through the kept-game store.
 * Writing goes from FormatKeptGame straight to the store; reading goes through ParseKeptGame,
 * which checks the layout, the ranges and the cells against the grid and gives a reason when it
 * refuses. Peek and Read share one path and differ only in whether a bad record is set aside.
 * Without a store, reads give none and writes and clears do nothing.
 */
#include "game/KeptGame.h"

#include <cstdint>

#include "game/GridModes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Numbers.h"
#include "platform/services/KeptGameStore.h"
#include "platform/services/Log.h"

namespace vintrel {

namespace {

constexpr int kColours = 5;

void PutNumber(std::string& out, std::uint64_t value) {
  // Digits come out lowest first, so they are buffered and then copied backwards. The largest
  // 64-bit value has 20 digits, which just fit; the do loop runs once even for 0, giving "0".
  char digits[20];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) out.push_back(digits[--n]);
}

// Cell centres are whole or half numbers: "-1.5", "0", "2". Anything else is no cell centre, so
// nothing else is written or read, and no float is ever printed or parsed.
void PutCell(std::string& out, float c) {
  // For -1.5 this is -3: a minus, then 3 / 2 = 1, then ".5" because -3 is odd. The sign is written
  // on its own because -0.5 has the whole part 0 and would lose it.
  const int halves = static_cast<int>(c * 2);
  if (halves < 0) out.push_back('-');
  PutNumber(out, static_cast<std::uint64_t>(halves < 0 ? -halves : halves) / 2);
  if (halves % 2 != 0) out += ".5";
}

// Reads a record exactly as FormatKeptGame writes it: words, numbers and the one blank or line
// break after each.
class Scan {
 public:
  explicit Scan(std::string_view text) : rest_(text) {}

  // Takes the word off the text only when it matches, so a failed call can serve as a test for an
  // optional part, as Halves does with "-" and ".5".
  bool Word(std::string_view word) {
    if (!rest_.starts_with(word)) return false;
    rest_.remove_prefix(word.size());
    return true;
  }
  // Decimal digits of a number up to `max`.
  bool Number(std::uint64_t max, std::uint64_t& value) {
    std::size_t i = 0;
    value = 0;
    for (; i < rest_.size() && rest_[i] >= '0' && rest_[i] <= '9'; ++i) {
      const auto digit = static_cast<std::uint64_t>(rest_[i] - '0');
      // Tested before multiplying, so the value cannot overflow even when `max` is the largest
      // 64-bit number. With max 99, a 9 followed by 9 passes, as (99 - 9) / 10 is 9, and a third
      // digit fails. `max` must be at least 9, or max - digit could wrap.
      if (value > (max - digit) / 10) return false;
      value = value * 10 + digit;
    }
    rest_.remove_prefix(i);
    // No digit at all is a failure, not a 0.
    return i > 0;
  }
  // A cell centre, in halves.
  bool Halves(int& halves) {
    const bool negative = Word("-");
    std::uint64_t whole = 0;
    if (!Number(99, whole)) return false;
    halves = static_cast<int>(whole * 2) + (Word(".5") ? 1 : 0);
    if (negative) halves = -halves;
    return true;
  }
  bool Next(std::string_view word) const { return rest_.starts_with(word); }
  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// Where `halves` is a cell centre of an n x n board: its index from the low edge.
bool CellIndex(int halves, int n, int& index) {
  // On a 4 x 4 board the centres run from -1.5 to 1.5, so -3 halves gives 0 and index 0, and 3
  // halves gives 6 and index 3. A centre at 0 gives 3, which is odd: it lies between two cells and
  // is refused.
  const int fromEdge = halves + (n - 1);  // in halves
  if (fromEdge < 0 || fromEdge > 2 * (n - 1) || fromEdge % 2 != 0) return false;
  index = fromEdge / 2;
  return true;
}

}  // namespace

std::string FormatKeptGame(const KeptGame& game) {
  // Every number the game writes is 0 or more.
  std::string text = "vintrel-kept 1\ngrid ";
  PutNumber(text, static_cast<std::uint64_t>(game.grid));
  text += "\nscore ";
  PutNumber(text, static_cast<std::uint64_t>(game.score));
  text += "\nrandom ";
  PutNumber(text, game.random);
  for (const KeptCircle& c : game.circles) {
    text += "\ncircle ";
    PutCell(text, c.cell.x);
    text.push_back(' ');
    PutCell(text, c.cell.y);
    text.push_back(' ');
    PutNumber(text, static_cast<std::uint64_t>(c.look.value));
    text.push_back(' ');
    PutNumber(text, static_cast<std::uint64_t>(c.look.colour));
  }
  text += "\nend\n";
  return text;
}

// Reads the lines in their fixed order and stops at the first that does not fit. `why` is set only
// on failure.
std::optional<KeptGame> ParseKeptGame(std::string_view text, const GridMode& mode, std::string& why) {
  Scan s(text);
  std::uint64_t number = 0;
  auto fail = [&](const char* reason) {
    why = reason;
    return std::nullopt;
  };
  if (!s.Word("vintrel-kept ") || !s.Number(1000000, number) || !s.Word("\n"))
    return fail("it is no kept game");
  if (number != 1) return fail("it is of another version");
  KeptGame game;
  if (!s.Word("grid ") || !s.Number(99, number) || !s.Word("\n") || static_cast<int>(number) != mode.n) {
    return fail("it is not of this grid");
  }
  game.grid = mode.n;
  if (!s.Word("score ") || !s.Number(0x7fffffff, number) || !s.Word("\n")) {
    return fail("its score is no count of points");
  }
  game.score = static_cast<int>(number);
  if (!s.Word("random ") || !s.Number(~std::uint64_t{0}, game.random) || !s.Word("\n")) {
    return fail("its random state is no unsigned 64-bit number");
  }
  const int n = mode.n;
  // 25 is 5 x 5; a larger grid in the mode table needs more room here.
  bool taken[25] = {};  // the largest board's cells
  // Next only looks, so the loop leaves the "end" line in place for the check after it.
  while (s.Next("circle ")) {
    s.Word("circle ");
    int hx = 0, hy = 0;
    std::uint64_t value = 0, colour = 0;
    if (!s.Halves(hx) || !s.Word(" ") || !s.Halves(hy) || !s.Word(" ") || !s.Number(99, value) ||
        !s.Word(" ") || !s.Number(99, colour) || !s.Word("\n")) {
      return fail("a circle line is not \"circle X Y NUMBER COLOUR\"");
    }
    int ix = 0, iy = 0;
    if (!CellIndex(hx, n, ix) || !CellIndex(hy, n, iy)) return fail("a circle stands off the board");
    // The upper limit is the grid's starting number: grid 4 takes 1 to 5.
    if (value < 1 || static_cast<int>(value) > mode.value) return fail("a circle's number is out of range");
    if (static_cast<int>(colour) >= kColours) return fail("a circle's colour is outside the palette");
    // Both indexes are known to be below n by now, which keeps this inside `taken`. On grid 4,
    // halves -3 and 1 give ix 0 and iy 2, so cell 8.
    const int cell = iy * n + ix;
    if (taken[cell]) return fail("two circles stand on one cell");
    taken[cell] = true;
    game.circles.push_back({{static_cast<float>(hx) / 2, static_cast<float>(hy) / 2},
                            {static_cast<int>(value), static_cast<int>(colour)}});
  }
  if (game.circles.empty()) return fail("it has no circle");
  if (!s.Word("end\n")) return fail("it is cut short");
  if (!s.AtEnd()) return fail("it goes on after its end");
  return game;
}

namespace {

// The kept game of `mode`; one that does not read back is set aside with a log line when told.
std::optional<KeptGame> Kept(Services& services, const GridMode& mode, bool setAside) {
  if (services.kept == nullptr) return std::nullopt;
  const std::optional<std::string> text = services.kept->Read(mode.keptKey);
  // A grid with no record is the normal case: nothing is logged or set aside.
  if (!text) return std::nullopt;
  std::string why;
  std::optional<KeptGame> game = ParseKeptGame(*text, mode, why);
  if (!game && setAside) {
    services.kept->SetAside(mode.keptKey);
    std::string line = "kept game: the " + DecimalText(mode.n);
    line += " by " + DecimalText(mode.n);
    line += " game could not be read back (" + why;
    line += "); set aside, no Continue";
    services.log.Line(line);
  }
  return game;
}

}  // namespace

std::optional<KeptGame> PeekKeptGame(Services& services, const GridMode& mode) {
  return Kept(services, mode, false);
}

std::optional<KeptGame> ReadKeptGame(Services& services, const GridMode& mode) {
  return Kept(services, mode, true);
}

void WriteKeptGame(Services& services, const GridMode& mode, const KeptGame& game) {
  if (services.kept != nullptr) services.kept->Write(mode.keptKey, FormatKeptGame(game));
}

void ClearKeptGame(Services& services, const GridMode& mode) {
  if (services.kept != nullptr) services.kept->Clear(mode.keptKey);
}

}  // namespace vintrel
