#include "SimDriver.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <istream>
#include <ostream>

#include "board/BoardAccess.h"
#include "circles/Blocks.h"
#include "frontend/MenuController.h"
#include "game/GameMg.h"
#include "game/LaunchState.h"
#include "inspect/StateDump.h"
#include "platform/engine/Numbers.h"
#include "platform/render/DrawList.h"
#include "platform/services/InProcessAndroidBridge.h"
#include "scenes/Scenes.h"

namespace vintrel {

namespace {

std::vector<std::string_view> Words(std::string_view line) {
  if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    if (j > i) words.push_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

template <class T>
bool Parse(std::string_view s, T& value) {
  if constexpr (std::is_floating_point_v<T>) {
    // Not every standard library reads floats with from_chars yet (the browser's does not).
    const std::string text(s);
    if (text.empty() || text.front() == ' ') return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    value = static_cast<T>(v);
    return std::isfinite(value);
  } else {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && ptr == s.data() + s.size();
  }
}

bool ParseBool(std::string_view s, bool& value) {
  if (s == "true" || s == "false") {
    value = s == "true";
    return true;
  }
  return false;
}

// The class-level fields a script may set.
bool SetStatic(std::string_view name, std::string_view text, std::string& error) {
  struct IntField {
    const char* name;
    int* field;
  };
  struct BoolField {
    const char* name;
    bool* field;
  };
  const IntField ints[] = {{"MenuController.ModeNum", &MenuController::ModeNum},
                           {"MenuController.a", &MenuController::a},
                           {"GameMg.Thevalue", &GameMg::Thevalue},
                           {"GameMg.ratedi", &GameMg::ratedi},
                           {"GameMg.HighScore3", &GameMg::HighScore3},
                           {"GameMg.HighScore4", &GameMg::HighScore4},
                           {"GameMg.HighScore5", &GameMg::HighScore5}};
  const BoolField bools[] = {{"Blocks.deactivated", &Blocks::deactivated},
                             {"Master3.GameEnded", &Master3::GameEnded},
                             {"Master4.GameEnded", &Master4::GameEnded},
                             {"Master5.GameEnded", &Master5::GameEnded}};
  for (const auto& f : ints) {
    if (name != f.name) continue;
    if (!Parse(text, *f.field)) return error = "static " + std::string(name) + " needs an integer", false;
    return true;
  }
  for (const auto& f : bools) {
    if (name != f.name) continue;
    if (!ParseBool(text, *f.field))
      return error = "static " + std::string(name) + " needs true or false", false;
    return true;
  }
  error = "unknown static field " + std::string(name);
  return false;
}

// Runs a public operation of the running board by name.
template <class Board>
bool CallBoard(Board& b, std::string_view op) {
  using Op = void (Board::*)();
  const std::pair<std::string_view, Op> ops[] = {{"forleft", &Board::forleft},
                                                 {"forRight", &Board::forRight},
                                                 {"forUp", &Board::forUp},
                                                 {"forDown", &Board::forDown},
                                                 {"SpawnNewCirL", &Board::SpawnNewCirL},
                                                 {"SpawnNewCirR", &Board::SpawnNewCirR},
                                                 {"SpawnNewCirB", &Board::SpawnNewCirB},
                                                 {"SpawnNewCirU", &Board::SpawnNewCirU}};
  for (const auto& [name, fn] : ops) {
    if (name == op) {
      (b.*fn)();
      return true;
    }
  }
  return false;
}

}  // namespace

SimDriver::SimDriver(std::ostream& out, std::ostream& err) : out_(out), err_(err), log_(&stderr_) {
  ResetLaunchState();
  android_ = std::make_unique<InProcessAndroidBridge>(os_, log_);
  engine_ = std::make_unique<Engine>(Services{settings_, log_, os_, analytics_, android_.get()}, 1);
  RegisterScenes(*engine_);
}

SimDriver::~SimDriver() {
  engine_.reset();
}

std::string SimDriver::Dump() {
  DumpRecords records{&analytics_.events(), &os_.links(), &os_.shares(), &log_.lines()};
  return DumpState(*engine_, records);
}

int SimDriver::Run(std::istream& script) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    std::string error;
    if (!Execute(line, error)) {
      err_ << "line " << number << ": " << error << '\n';
      return 2;
    }
  }
  return 0;
}

bool SimDriver::Execute(std::string_view line, std::string& error) {
  const auto words = Words(line);
  if (words.empty()) return true;
  if (!Command(words, error)) return false;
  // A queued draw outside its range is caught when it is drawn, by whatever line drew it.
  if (auto bad = engine_->random().TakeError()) {
    error = *bad;
    return false;
  }
  return true;
}

void SimDriver::RunFrames(long count) {
  for (long i = 0; i < count; ++i) {
    engine_->Tick(pending_);
    pending_.Clear();
  }
}

bool SimDriver::Command(const std::vector<std::string_view>& w, std::string& error) {
  const std::string_view cmd = w[0];
  const std::size_t args = w.size() - 1;
  auto argc = [&](std::size_t lo, std::size_t hi) {
    if (args >= lo && args <= hi) return true;
    error = std::string(cmd) + ": wrong number of arguments";
    return false;
  };
  auto need = [&](bool ok, const char* what) {
    if (!ok) error = std::string(cmd) + ": " + what;
    return ok;
  };
  Scene* scene = engine_->scene();

  if (cmd == "seed") {
    std::uint64_t seed = 0;
    if (!argc(1, 1) || !need(Parse(w[1], seed), "needs an unsigned 64-bit integer")) return false;
    engine_->random().Seed(seed);
  } else if (cmd == "draws") {
    if (!argc(1, 10000)) return false;
    std::vector<int> values;
    for (std::size_t i = 1; i < w.size(); ++i) {
      int v = 0;
      if (!need(Parse(w[i], v), "values must be integers")) return false;
      values.push_back(v);
    }
    for (int v : values) engine_->random().Queue(v);
  } else if (cmd == "set") {
    int value = 0;
    if (!argc(2, 2) || !need(Parse(w[2], value), "VALUE must be a 32-bit integer")) return false;
    engine_->services().settings.SetInt(w[1], value);
  } else if (cmd == "static") {
    if (!argc(2, 2)) return false;
    return SetStatic(w[1], w[2], error);
  } else if (cmd == "scene") {
    if (!argc(1, 1)) return false;
    const std::string name(w[1]);
    if (!need(name == "Menu" || name == "Game" || name == "Tut", "scene must be Menu, Game or Tut"))
      return false;
    engine_->LoadSceneNow(name);
  } else if (cmd == "board") {
    int n = 0;
    if (!argc(1, 1) || !need(Parse(w[1], n) && n >= 3 && n <= 5, "N must be 3, 4 or 5")) return false;
    if (!need(scene != nullptr && scene->name() == "Game", "needs the Game scene")) return false;
    if (!need(!VisitRunningBoard(*scene, [](auto&, std::string_view) {}), "a board already runs"))
      return false;
    GameObject* board = scene->Find("Board" + std::to_string(n));
    if (!need(board != nullptr, "the scene has no such board")) return false;
    board->SetActive(true);
  } else if (cmd == "clear") {
    if (!argc(0, 0) || !need(scene != nullptr, "no scene loaded")) return false;
    std::vector<GameObject*> circles;
    for (const auto& o : scene->objects()) {
      if (o->GetComponent<Blocks>() != nullptr) circles.push_back(o.get());
    }
    for (GameObject* c : circles) engine_->DestroyNow(c);
    VisitRunningBoard(*scene, [](auto& b, std::string_view) { b.ClearCircles(); });
  } else if (cmd == "place") {
    float x = 0, y = 0;
    int value = 0;
    if (!argc(2, 3) || !need(Parse(w[1], x) && Parse(w[2], y), "X and Y must be numbers")) return false;
    if (args == 3 && !need(Parse(w[3], value), "VALUE must be a 32-bit integer")) return false;
    if (!need(scene != nullptr, "no board runs")) return false;
    const bool ran = VisitRunningBoard(*scene, [&](auto& b, std::string_view) {
      if (b.circleNew == nullptr) return;
      GameObject* c = engine_->Instantiate(*b.circleNew, {x, y, 0});
      b.AppendCircle(c);
      if (args == 3) {
        if (auto* blocks = c->GetComponent<Blocks>()) {
          blocks->Myvalue = value;
          if (blocks->Mytext) blocks->Mytext->text = DecimalText(value);
        }
      }
    });
    return need(ran, "no board runs");
  } else if (cmd == "call") {
    if (!argc(1, 1) || !need(scene != nullptr, "no board runs")) return false;
    bool known = false;
    const bool ran =
        VisitRunningBoard(*scene, [&](auto& b, std::string_view) { known = CallBoard(b, w[1]); });
    if (!need(ran, "no board runs")) return false;
    return need(known, "unknown board operation");
  } else if (cmd == "press") {
    if (!argc(1, 1) || !need(scene != nullptr, "no scene loaded")) return false;
    Button* button = FindButton(*scene, w[1]);
    if (!need(button != nullptr, "the scene has no active button for this operation")) return false;
    button->Press();
  } else if (cmd == "key") {
    Key key{};
    if (!argc(1, 1) || !need(ParseKey(w[1], key), "DIR must be left, right, up or down")) return false;
    pending_.Release(key);
  } else if (cmd == "touch") {
    int id = 0;
    TouchPhase phase{};
    float x = 0, y = 0;
    if (!argc(4, 4) || !need(Parse(w[1], id), "ID must be an integer") ||
        !need(ParsePhase(w[2], phase), "PHASE must be began, moved, stationary, ended or cancelled") ||
        !need(Parse(w[3], x) && Parse(w[4], y), "X and Y must be numbers")) {
      return false;
    }
    pending_.AddTouch({id, {x, y}, phase});
  } else if (cmd == "frame") {
    long n = 1;
    if (!argc(0, 1)) return false;
    if (args == 1 && !need(Parse(w[1], n) && n >= 0 && n <= 100000000, "N must be a count of frames"))
      return false;
    RunFrames(n);
  } else if (cmd == "wait") {
    double seconds = 0;
    if (!argc(1, 1) || !need(Parse(w[1], seconds) && seconds >= 0 && seconds <= 1e6, "SECONDS must be >= 0"))
      return false;
    RunFrames(static_cast<long>(std::ceil(seconds * kFramesPerSecond - 1e-9)));
  } else if (cmd == "dump") {
    if (!argc(0, 0)) return false;
    out_ << Dump() << '\n';
    out_.flush();
  } else {
    error = "unknown command " + std::string(cmd);
    return false;
  }
  return true;
}

}  // namespace vintrel
