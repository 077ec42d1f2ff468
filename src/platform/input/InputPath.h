#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/FrameInput.h"
#include "platform/input/Input.h"
#include "platform/input/TouchTracker.h"

namespace vintrel {

// Travel in pixels along either axis beyond which a touch is a swipe, not a tap. The boards read
// a swipe from more than this too, so a touch is always one or the other.
inline constexpr float kSwipeTravel = 20;

// The keys a front end hands on, whatever its platform calls them. Arrows are the game's; the
// others steer the screen (Escape goes back; Tab moves the keyboard focus over the buttons, Enter
// and Space press the focused one).
enum class InputKey : std::uint8_t { Left, Right, Up, Down, Escape, Tab, Enter, Space };

// Where back goes: the button that goes back (its object id), else a scene to load at once, else
// nowhere.
struct BackTarget {
  std::uint64_t button = 0;
  std::string scene;
};

// The screen as the input path sees it; the frame loop's side implements it over the scene.
class InputScreen {
 public:
  virtual ~InputScreen() = default;
  // Object id of the topmost active button at `at` (pixels from the bottom left of a width x
  // height screen of `pointScale` pixels per point), 0 for none.
  virtual std::uint64_t ButtonAt(Vec2 at, float width, float height, float pointScale) const = 0;
  // The operation of the button of object `id` while it is active; null once it is gone.
  virtual const std::string* Operation(std::uint64_t id) const = 0;
  virtual void Press(std::uint64_t id) = 0;
  virtual BackTarget Back() const = 0;
  virtual void LoadSceneNow(const std::string& name) = 0;
  // The active button after (or before) object `from` in reading order, round and round; the
  // first (or last) when `from` is none of them; 0 when the screen has no button.
  virtual std::uint64_t NextButton(std::uint64_t /*from*/, bool /*backwards*/, float /*width*/,
                                   float /*height*/, float /*pointScale*/) const {
    return 0;
  }
};

// Sees what the input path hands to the game, in order (a recording of the session).
class InputListener {
 public:
  virtual ~InputListener() = default;
  // A button is about to be pressed, between two logic frames.
  virtual void Pressed(std::string_view operation) = 0;
  // A scene is about to be loaded at once, between two logic frames.
  virtual void LoadingScene(std::string_view name) = 0;
  // The input of the next logic frame, as TakeFrame returns it.
  virtual void Frame(const InputFrame& input) = 0;
};

// Every front end's input between logic frames, once its platform's events are translated:
// pointers (the mouse is one more finger) become the touch list; a touch that starts and ends on
// the same button without travelling beyond kSwipeTravel presses it, just before the logic frame
// whose touches show the touch ended (so a scene the button opens never sees that touch), and one
// that travels is a swipe and presses nothing; an arrow's release, stamped with the time it came,
// goes to the logic frame of that time, where the game reads each key once (a second release of
// the key waits for the frame after); Escape goes back.
class InputPath final : public FrameInput {
 public:
  // Releases of one key waiting at the most; one more is dropped, so a jammed key cannot queue
  // seconds of moves. Nobody releases a key twice in a frame: only a stalled loop lets them pile up.
  static constexpr std::size_t kMostWaitingPerKey = 8;

  explicit InputPath(InputScreen& screen) : screen_(screen) {}

  // The screen's size in pixels and its pixels per point, for finding the button under a pointer.
  void SetScreenSize(float width, float height, float pointScale = 1) {
    width_ = width;
    height_ = height;
    pointScale_ = pointScale;
  }
  // Null: nobody listens.
  void SetListener(InputListener* listener) { listener_ = listener; }

  // A finger id that is down again ends its old touch first.
  void Down(int finger, Vec2 at);
  void Move(int finger, Vec2 at);
  void Up(int finger, Vec2 at);
  void Cancel(int finger);
  // The releases may never come (focus lost): every touch ends now.
  void CancelAll();
  bool Holds(int finger) const;
  bool holdsAny() const { return !pointers_.empty(); }

  // A key's release at `seconds` on the clock the frame loop runs by; false when it means nothing
  // here.
  bool KeyUp(InputKey key, double seconds);
  // A key's press (or its repeat): Tab and Shift+Tab move the keyboard focus; Enter and Space
  // press the focused button in the next frame, as a tap on it would. False when it means nothing.
  bool KeyDown(InputKey key, bool shift, bool repeat);
  // Whether the key's release means anything here (a front end then keeps its default action away).
  static bool Handles(InputKey key) { return key <= InputKey::Escape; }
  // The focused button while it is on the screen (the ring to draw), 0 for none.
  std::uint64_t focusRing() const { return focus_ != 0 && screen_.Operation(focus_) != nullptr ? focus_ : 0; }
  // The page moved its own focus (a screen reader).
  void SetFocus(std::uint64_t id) { focus_ = id; }
  // Presses the button of object `id` in the next frame, as a tap on it would (a screen reader's
  // click, a page's focused button).
  void PressSoon(std::uint64_t id) { soon_.push_back(id); }
  // Back found nowhere to go: a front end that can close, closes.
  bool leaveAsked() const { return leave_; }

  using FrameInput::TakeFrame;
  void TakeFrame(InputFrame& frame, double until) override;
  void SceneLoaded(double until) override;
  double FirstReleaseWaiting() const override;
  bool Busy() const override {
    return !releases_.empty() || tracker_.Busy() || !presses_.empty() || !soon_.empty();
  }
  bool Urgent() const override { return !releases_.empty() || tracker_.EndWaiting(); }
  bool TouchEndWaits() const override { return tracker_.EndWaiting(); }

 private:
  struct Pointer {
    int finger;
    Vec2 start;
    std::uint64_t button;  // object id of the button under the start, 0 for none
    bool travelled;        // beyond kSwipeTravel at some point: a swipe
  };
  struct Press {
    int finger;
    std::uint64_t button;
  };
  struct Release {
    Key key;
    double at;  // seconds on the loop's clock
  };
  Pointer* Find(int finger);
  void Travel(Pointer& p, Vec2 at);
  void GoBack();
  void PressButton(std::uint64_t id);
  void RunPresses(const InputFrame& frame);

  InputScreen& screen_;
  InputListener* listener_ = nullptr;
  float width_ = 1, height_ = 1, pointScale_ = 1;
  TouchTracker tracker_;
  std::vector<Pointer> pointers_;
  std::vector<Press> presses_;       // taps whose end the game has not seen yet
  std::vector<Release> releases_;    // waiting, oldest first
  std::vector<std::uint64_t> soon_;  // buttons pressed by the keyboard, for the next frame
  std::uint64_t focus_ = 0;          // object id of the button the keyboard reached
  bool leave_ = false;
};

}  // namespace vintrel
