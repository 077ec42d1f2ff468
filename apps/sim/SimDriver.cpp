/*
 * Runs the game's engine from a text script and writes the state and pictures the script asks for
 * to a stream. A line is split into words, looked up in a table that holds its argument bounds,
 * and handed to a small function through a Call, which gives it the engine, the queued input and
 * the error text. Keys and touches wait in a queue shared with the frame driver, so they take
 * effect when frames run. Launch builds the engine on stores the driver owns, so these must be
 * open before it and outlive the engine.
 */
#include "SimDriver.h"

#include <cmath>
#include <functional>
#include <istream>
#include <ostream>
#include <variant>

#include "board/BoardAccess.h"
#include "circles/Blocks.h"
#include "frontend/MenuController.h"
#include "game/GameMg.h"
#include "game/GridModes.h"
#include "game/LaunchState.h"
#include "inspect/Picture.h"
#include "inspect/ScriptWords.h"
#include "inspect/StateDump.h"
#include "platform/engine/Numbers.h"
#include "platform/render/DrawList.h"
#include "platform/services/FileKeptGameStore.h"
#include "platform/services/FileSettingsStore.h"
#include "platform/services/InProcessAndroidBridge.h"
#include "scenes/Scenes.h"

namespace vintrel {

namespace {

// Takes exactly these two words: "1" or "True" fails, and a failure leaves the value as it was.
bool ParseBool(std::string_view s, bool& value) {
  if (s == "true" || s == "false") {
    value = s == "true";
    return true;
  }
  return false;
}

// The class-level fields a script may set.
bool SetStatic(std::string_view name, std::string_view text, std::string& error) {
  const LaunchField* f = FindLaunchField(name);
  if (f == nullptr) {
    error = "unknown static field " + ShownWord(name);
    return false;
  }
  // The field is held as a variant of pointers, and the type pointed to picks the parser: a bool
  // takes true or false, the rest take a number.
  return std::visit(
      [&](auto* field) {
        if constexpr (std::is_same_v<decltype(field), bool*>) {
          // The comma operator stores the message first, then yields the false that is returned.
          if (!ParseBool(text, *field))
            return error = "static " + std::string(name) + " needs true or false", false;
        } else {
          if (!ScriptNumber(text, *field))
            return error = "static " + std::string(name) + " needs an integer", false;
        }
        return true;
      },
      f->ref);
}

// Runs a public operation of the running board by name.
template <class Board>
bool CallBoard(Board& b, std::string_view op) {
  using Op = void (Board::*)();
  // The member pointers belong to one Board type, so the table lives inside the template. Names
  // must match in case too: "forright" is not found, "forRight" is.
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

SimDriver::SimDriver(std::ostream& out, std::ostream& err, const SimOptions& options)
    : out_(out),
      err_(err),
      maxFrames_(options.maxFrames),
      settingsFile_(options.settingsFile),
      log_(&stderr_) {
  // The stores and the bridge come before Launch, which hands them to the engine. The bridge is
  // made once and serves the engines of later restarts as well.
  OpenStores();
  android_ = std::make_unique<InProcessAndroidBridge>(os_, log_);
  Launch();
}

void SimDriver::OpenStores() {
  if (settingsFile_.empty()) {
    // Made only when absent: Restart comes here again, and a store in memory must still hold what
    // the last launch wrote.
    if (!settings_) settings_ = std::make_unique<MemorySettingsStore>();
    if (!kept_) kept_ = std::make_unique<MemoryKeptGameStore>();
    return;
  }
  // Closed first, as a game that quits saves what it has before the next launch reads it.
  kept_.reset();
  settings_.reset();
  auto file = std::make_unique<FileSettingsStore>(settingsFile_, stderr_, nullptr, GridBestKeys());
  // A script's next line may read the file: each change is in it before that line runs.
  file->WaitForTheLock(FileSettingsStore::kFlushWait);
  settings_ = std::move(file);
  // Kept games get the directory of the settings file: for /tmp/a/game.txt that is /tmp/a.
  auto kept =
      std::make_unique<FileKeptGameStore>(std::filesystem::path(settingsFile_).parent_path(), stderr_);
  kept->WaitForTheLock(FileSettingsStore::kFlushWait);
  kept_ = std::move(kept);
}

void SimDriver::Launch() {
  // These values are not part of an engine and would carry over from the last launch, so they go
  // back before new scenes can read them.
  ResetLaunchState();
  // The closing 1 is the seed, fixed so that launches start alike. A `seed` line acts on the
  // engine of its time, so a script has to repeat it after `restart`.
  engine_ =
      std::make_unique<Engine>(Services{*settings_, log_, os_, analytics_, android_.get(), kept_.get()}, 1);
  RegisterScenes(*engine_);
  frames_ = std::make_unique<FrameDriver>(*engine_, pending_);
  feedback_ = std::make_unique<Feedback>(*engine_);
  // Must follow feedback_, whose observer it is given.
  motion_ = std::make_unique<BoardMotion>(*engine_, feedback_->observer(), false);
}

void SimDriver::Restart() {
  const RecordingFeedback& record = feedback_->record();
  // Copied out while feedback_ still exists, since the record goes with it; otherwise a later dump
  // would lack the sounds from before the restart.
  earlierSounds_.insert(earlierSounds_.end(), record.sounds().begin(), record.sounds().end());
  earlierPulses_.insert(earlierPulses_.end(), record.pulses().begin(), record.pulses().end());
  // Users go before what they use: motion_ was given the observer of feedback_, these three were
  // built on the engine, and the engine refers to stores that OpenStores may close.
  motion_.reset();
  feedback_.reset();
  frames_.reset();
  engine_.reset();
  InputFrame dropped;  // keys and touches of a scene that is gone
  pending_.TakeFrame(dropped, 0);
  OpenStores();
  Launch();
}

SimDriver::~SimDriver() {
  // Left to the order of declaration, feedback_ would go before motion_, which was built with its
  // observer, so the order is spelled out.
  motion_.reset();
  feedback_.reset();
  frames_.reset();
  engine_.reset();
  // Their last saves may still tell the log, which goes before them.
  kept_.reset();
  settings_.reset();
}

std::string SimDriver::Dump() {
  const RecordingFeedback& record = feedback_->record();
  // Works on copies, so that a second dump does not list the current sounds twice. They must live
  // until DumpState returns, because the records point to them.
  std::vector<SoundRecord> sounds = earlierSounds_;
  sounds.insert(sounds.end(), record.sounds().begin(), record.sounds().end());
  std::vector<PulseRecord> pulses = earlierPulses_;
  pulses.insert(pulses.end(), record.pulses().begin(), record.pulses().end());
  DumpRecords records{&analytics_.events(), &os_.links(), &os_.shares(), &log_.lines(), &sounds, &pulses};
  return DumpState(*engine_, records);
}

int SimDriver::Run(std::istream& script) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    // Blank lines count too, so the number in an error matches the script's own lines. What the
    // lines before a bad one did stays done.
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
  const auto words = ScriptWords(line);
  // A line without words succeeds here, and Command can then rely on w[0].
  if (words.empty()) return true;
  if (!Command(words, error)) return false;
  // A queued draw outside its range is caught when it is drawn, by whatever line drew it.
  if (auto bad = engine_->random().TakeError()) {
    error = *bad;
    return false;
  }
  return true;
}

bool SimDriver::RunFrames(long count) {
  // Compares with what is left instead of adding, so a huge count cannot overflow the sum. With a
  // limit of 1000 and 990 run, 20 is refused whole and the total stays 990. A restart does not set
  // the total back.
  if (count > maxFrames_ - framesRun_) return false;
  framesRun_ += count;
  frames_->RunFrames(count);
  return true;
}

// One line being run: its words, where its error goes and the parts of the driver a command may
// touch.
struct SimDriver::Call {
  SimDriver& driver;
  const std::vector<std::string_view>& w;
  std::string& error;

  std::size_t args() const { return w.size() - 1; }
  // Hands its condition back so that a check fits in an if, and puts the command's name before the
  // message, as in "seed: needs an unsigned 64-bit integer".
  bool need(bool ok, const char* what) {
    if (!ok) error = std::string(w[0]) + ": " + what;
    return ok;
  }
  Engine& engine() { return *driver.engine_; }
  Scene* scene() { return driver.engine_->scene(); }
  ScriptedInput& pending() { return driver.pending_; }
  std::ostream& out() { return driver.out_; }
  bool RunFrames(long count) {
    if (driver.RunFrames(count)) return true;
    error = std::string(w[0]) + ": the run would pass " + std::to_string(driver.maxFrames_) +
            " frames (--max-frames)";
    return false;
  }
  std::string Dump() { return driver.Dump(); }
  BoardMotion& motion() { return *driver.motion_; }
};

namespace {

using Call = SimDriver::Call;

bool Seed(Call& c) {
  std::uint64_t seed = 0;
  if (!c.need(ScriptNumber(c.w[1], seed), "needs an unsigned 64-bit integer")) return false;
  c.engine().random().Seed(seed);
  return true;
}

bool Draws(Call& c) {
  std::vector<int> values;
  // Reads the whole list before queueing any of it: `draws 1 x 3` fails and leaves the queue as it
  // was.
  for (std::size_t i = 1; i < c.w.size(); ++i) {
    int v = 0;
    if (!c.need(ScriptNumber(c.w[i], v), "values must be integers")) return false;
    values.push_back(v);
  }
  for (int v : values) c.engine().random().Queue(v);
  return true;
}

bool Set(Call& c) {
  int value = 0;
  if (!c.need(ScriptNumber(c.w[2], value), "VALUE must be a 32-bit integer")) return false;
  c.engine().services().settings.SetInt(c.w[1], value);
  return true;
}

bool Static(Call& c) {
  return SetStatic(c.w[1], c.w[2], c.error);
}

bool LoadScene(Call& c) {
  const std::string name(c.w[1]);
  if (!c.need(name == "Menu" || name == "Game" || name == "Tut", "scene must be Menu, Game or Tut"))
    return false;
  c.engine().LoadSceneNow(name);
  return true;
}

bool StartBoard(Call& c) {
  int n = 0;
  Scene* scene = c.scene();
  // A word that is no number and a number without a mode both end as null, so one message serves
  // both.
  const GridMode* mode = ScriptNumber(c.w[1], n) ? FindGridMode(n) : nullptr;
  if (!c.need(mode != nullptr, "N must be 3, 4 or 5")) return false;
  if (!c.need(scene != nullptr && scene->name() == "Game", "needs the Game scene")) return false;
  // The visitor does nothing; the result alone tells whether a board runs. It dereferences the
  // scene, so it has to follow the null check above.
  if (!c.need(!VisitRunningBoard(*scene, [](auto&, std::string_view) {}), "a board already runs"))
    return false;
  GameObject* board = scene->Find(mode->boardName);
  if (!c.need(board != nullptr, "the scene has no such board")) return false;
  board->SetActive(true);
  return true;
}

bool Clear(Call& c) {
  Scene* scene = c.scene();
  if (!c.need(scene != nullptr, "no scene loaded")) return false;
  // Gathered first, so that nothing is destroyed while the loop still walks the scene's objects.
  std::vector<GameObject*> circles;
  for (const auto& o : scene->objects()) {
    if (o->GetComponent<Blocks>() != nullptr) circles.push_back(o.get());
  }
  for (GameObject* circle : circles) c.engine().DestroyNow(circle);
  // The result is dropped on purpose of the command: without a running board, `clear` still
  // succeeds, unlike `place` and `call`.
  VisitRunningBoard(*scene, [](auto& b, std::string_view) { b.ClearCircles(); });
  return true;
}

bool Place(Call& c) {
  float x = 0, y = 0;
  int value = 0;
  const bool valued = c.args() == 3;
  if (!c.need(ScriptNumber(c.w[1], x) && ScriptNumber(c.w[2], y), "X and Y must be numbers")) return false;
  if (valued && !c.need(ScriptNumber(c.w[3], value), "VALUE must be a 32-bit integer")) return false;
  Scene* scene = c.scene();
  if (!c.need(scene != nullptr, "no board runs")) return false;
  const bool ran = VisitRunningBoard(*scene, [&](auto& b, std::string_view) {
    if (b.circleNew == nullptr) return;
    GameObject* circle = c.engine().Instantiate(*b.circleNew, {x, y, 0});
    b.AppendCircle(circle);
    if (valued) {
      if (auto* blocks = circle->GetComponent<Blocks>()) {
        blocks->Myvalue = value;
        // The number on the circle is set along with its value, so that the two agree.
        if (blocks->Mytext) blocks->Mytext->number = value;
      }
    }
  });
  return c.need(ran, "no board runs");
}

bool CallOperation(Call& c) {
  Scene* scene = c.scene();
  if (!c.need(scene != nullptr, "no board runs")) return false;
  bool known = false;
  const bool ran =
      VisitRunningBoard(*scene, [&](auto& b, std::string_view) { known = CallBoard(b, c.w[1]); });
  // Checked before `known`, which is also false when no board was visited; the order keeps the two
  // errors apart.
  if (!c.need(ran, "no board runs")) return false;
  return c.need(known, "unknown board operation");
}

bool Press(Call& c) {
  Scene* scene = c.scene();
  if (!c.need(scene != nullptr, "no scene loaded")) return false;
  Button* button = FindButton(*scene, c.w[1]);
  if (!c.need(button != nullptr, "the scene has no active button for this operation")) return false;
  // Acts at once on the button itself, without a touch or a frame in between.
  button->Press();
  return true;
}

bool ReleaseKey(Call& c) {
  Key key{};
  if (!c.need(ParseKey(c.w[1], key), "DIR must be left, right, up or down")) return false;
  // Only queued: the game learns of the key when a later `frame` or `wait` runs frames, and a
  // restart before that drops it.
  c.pending().Release(key);
  return true;
}

bool Touch(Call& c) {
  int id = 0;
  TouchPhase phase{};
  float x = 0, y = 0;
  if (!c.need(ScriptNumber(c.w[1], id), "ID must be an integer") ||
      !c.need(ParsePhase(c.w[2], phase), "PHASE must be began, moved, stationary, ended or cancelled") ||
      !c.need(ScriptNumber(c.w[3], x) && ScriptNumber(c.w[4], y), "X and Y must be numbers")) {
    return false;
  }
  c.pending().AddTouch({id, {x, y}, phase});
  return true;
}

bool Frame(Call& c) {
  long n = 1;
  // Without an argument n stays 1, and 0 is accepted. This bound is for a single line; the limit
  // for the whole run is checked afterwards.
  if (c.args() == 1 &&
      !c.need(ScriptNumber(c.w[1], n) && n >= 0 && n <= 100000000, "N must be a count of frames"))
    return false;
  return c.RunFrames(n);
}

bool Wait(Call& c) {
  double seconds = 0;
  if (!c.need(ScriptNumber(c.w[1], seconds) && seconds >= 0 && seconds <= 1e6, "SECONDS must be >= 0"))
    return false;
  // Part of a frame counts as a whole one, so a product of 6.2 gives 7. The small subtraction
  // absorbs floating-point error: 6.0000000000000009 gives 6, not 7.
  return c.RunFrames(SaturatingCast<long>(std::ceil(seconds * kFramesPerSecond - 1e-9)));
}

bool Restart(Call& c) {
  c.driver.Restart();
  return true;
}

bool DumpLine(Call& c) {
  c.out() << c.Dump() << '\n';
  // Flushed so that a program reading through a pipe gets the line before the script goes on.
  c.out().flush();
  return true;
}

bool Picture(Call& c) {
  int width = 0, height = 0;
  if (!c.need(ScriptNumber(c.w[1], width) && ScriptNumber(c.w[2], height) && width > 0 && height > 0 &&
                  width <= 16384 && height <= 16384,
              "W and H must be pixel counts from 1 to 16384"))
    return false;
  // Stays empty when no scene is loaded, and a picture line is printed all the same.
  DrawList list;
  if (const Scene* scene = c.scene()) {
    BuildDrawList(*scene, static_cast<float>(width), static_cast<float>(height), list,
                  DrawOptions{1, 0, &c.motion().tracker()});
  }
  c.out() << PictureJson(list, static_cast<float>(height)) << '\n';
  c.out().flush();
  return true;
}

bool Motion(Call& c) {
  if (!c.need(c.w[1] == "full" || c.w[1] == "reduced", "motion is full or reduced")) return false;
  c.motion().SetReduced(c.w[1] == "reduced");
  return true;
}

// The driver's words: a new command is one row and one function.
struct CommandRow {
  std::string_view name;
  std::size_t minArgs;
  std::size_t maxArgs;
  bool (*run)(Call&);
};

// The bounds count the words after the command. They are what lets a function index its words
// unchecked: `touch` has exactly 4, so w[1] to w[4] exist.
constexpr CommandRow kCommands[] = {
    {"seed", 1, 1, Seed},       {"draws", 1, 10000, Draws}, {"set", 2, 2, Set},
    {"static", 2, 2, Static},   {"scene", 1, 1, LoadScene}, {"board", 1, 1, StartBoard},
    {"clear", 0, 0, Clear},     {"place", 2, 3, Place},     {"call", 1, 1, CallOperation},
    {"press", 1, 1, Press},     {"key", 1, 1, ReleaseKey},  {"touch", 4, 4, Touch},
    {"frame", 0, 1, Frame},     {"wait", 1, 1, Wait},       {"dump", 0, 0, DumpLine},
    {"picture", 2, 2, Picture}, {"motion", 1, 1, Motion},   {"restart", 0, 0, Restart},
};

}  // namespace

bool SimDriver::Command(const std::vector<std::string_view>& w, std::string& error) {
  const std::string_view cmd = w[0];
  for (const auto& row : kCommands) {
    if (row.name != cmd) continue;
    // For `place 1 2 3 4` this is 4, above that row's maximum of 3, so the function is not called.
    const std::size_t args = w.size() - 1;
    if (args < row.minArgs || args > row.maxArgs) {
      error = std::string(cmd) + ": wrong number of arguments";
      return false;
    }
    Call call{*this, w, error};
    return row.run(call);
  }
  error = "unknown command " + ShownWord(cmd);
  return false;
}

}  // namespace vintrel
