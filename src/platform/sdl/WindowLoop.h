#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/loop/FrameDriver.h"
#include "platform/render/DrawList.h"
#include "platform/sdl/PresentPacer.h"

union SDL_Event;

namespace vintrel {

class Engine;
class Scene;
class Log;
class Painter;
class Notice;
class InputRouter;
class DesktopWindow;

// Builds the scene's draw list for a width x height target, adds the notice on top, paints it.
void DrawScene(const Scene& scene, const Notice* notice, int width, int height, Painter& painter,
               DrawList& scratch, const DrawOptions& options = {});

// The desktop's frame loop around the shared FrameDriver: it waits on input while nothing moves
// (an idle window uses no processor time), runs the due logic frames, and presents a new picture
// (vsync where it works), sleeping until the next logic frame when there is none.
class WindowLoop {
 public:
  WindowLoop(Engine& engine, DesktopWindow& window, InputRouter& router, Painter& painter, Notice& notice,
             Log& log);
  // Until the player quits.
  void Run();
  // Draws the current state and reads it back, RGBA rows top down (the exit screenshot).
  std::vector<std::uint8_t> Snapshot(int& width, int& height);

  std::uint64_t framesDrawn() const { return drawn_; }
  FrameDriver& driver() { return driver_; }
  // Called after every presented frame (tests stop the loop from it).
  void OnFrameDrawn(std::function<void()> hook) { onFrame_ = std::move(hook); }
  // The front end's own work besides the game (writing a recording), run on every pass of the
  // loop. It returns the milliseconds after which it wants to run again even if no event comes,
  // or -1 for never: an idle loop then wakes for it alone, and runs no game frame for it.
  void SetChore(std::function<int()> chore) { chore_ = std::move(chore); }

 private:
  // The loop's steps, in the order Run takes them.
  bool Wait();
  int DueFrames();
  bool Tick(int due);
  void Present();
  void SleepToNextFrame();

  bool Dispatch(const SDL_Event& event);
  double Now() const;

  Engine& engine_;
  DesktopWindow& window_;
  InputRouter& router_;
  Painter& painter_;
  Notice& notice_;
  Log& log_;
  FrameDriver driver_;
  PresentPacer present_;
  std::function<void()> onFrame_;
  std::function<int()> chore_;
  std::uint64_t drawn_ = 0;
  double lastPresent_ = -1;  // start of the last present of an unbroken run of frames
  bool wake_ = true;         // run a frame at once: the first one, or input after a rest
  bool pacingSaid_ = false;
  bool visible_ = true;  // not hidden or minimised
  bool failed_ = false;  // waiting for events failed
};

}  // namespace vintrel
