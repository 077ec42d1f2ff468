// One frame of the desktop window with a full 5 x 5 board and every animation running: the
// game's update, the draw list, and drawing it with SDL's software renderer into a target
// texture (the dummy video driver: no display, no vsync, no present).
#include <benchmark/benchmark.h>

#include <string>

#include "FullBoard.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/Session.h"
#include "platform/sdl/WindowLoop.h"

namespace vintrel::bench {
namespace {

struct Canvas {
  SdlSession session{SdlSession::Video::Headless};
  std::unique_ptr<OffscreenCanvas> canvas;
  std::unique_ptr<Painter> painter;

  Canvas(int w, int h, benchmark::State& state) {
    std::string error;
    if (session.ok()) canvas = OffscreenCanvas::Create(w, h, error);
    if (canvas) painter = Painter::Create(canvas->renderer(), error);
    if (!painter) state.SkipWithError((session.ok() ? error : session.error()).c_str());
  }
  ~Canvas() {
    painter.reset();
    canvas.reset();
  }
  // The software renderer batches commands; flushing runs them, as a present would.
  void Draw(const Scene& scene, DrawList& list) {
    DrawScene(scene, nullptr, canvas->width(), canvas->height(), *painter, list);
    SDL_RenderFlush(canvas->renderer());
  }
};

enum class Part { Update, Draw, Both };

void Frame(benchmark::State& state, Part part) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Canvas canvas(w, h, state);
  if (!canvas.painter) return;
  FullBoard board;
  DrawList list;
  for (int i = 0; i < 60; ++i) {  // the text cache warms up as a window's does
    board.Frame();
    canvas.Draw(board.scene(), list);
  }
  const std::size_t rendersBefore = canvas.painter->texts().renders();
  const std::size_t makesBefore = canvas.painter->shapes().makes();
  double commands = 0;
  for (auto _ : state) {
    if (part == Part::Draw) {
      // The same scene again and again: the drawing alone.
      canvas.Draw(board.scene(), list);
    } else if (part == Part::Update) {
      board.Frame();
      BuildDrawList(board.scene(), static_cast<float>(w), static_cast<float>(h), list);
    } else {
      board.Frame();
      canvas.Draw(board.scene(), list);
    }
    commands += static_cast<double>(list.commands.size());
  }
  state.counters["commands"] = benchmark::Counter(commands, benchmark::Counter::kAvgIterations);
  state.counters["text_renders"] =
      benchmark::Counter(static_cast<double>(canvas.painter->texts().renders() - rendersBefore),
                         benchmark::Counter::kAvgIterations);
  state.counters["shape_makes"] =
      benchmark::Counter(static_cast<double>(canvas.painter->shapes().makes() - makesBefore),
                         benchmark::Counter::kAvgIterations);
}

void BM_DesktopFrame_UpdateAndDraw(benchmark::State& state) {
  Frame(state, Part::Both);
}
void BM_DesktopFrame_UpdateAndDrawList(benchmark::State& state) {
  Frame(state, Part::Update);
}
void BM_DesktopFrame_DrawOnly(benchmark::State& state) {
  Frame(state, Part::Draw);
}

BENCHMARK(BM_DesktopFrame_UpdateAndDraw)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DesktopFrame_UpdateAndDrawList)->Args({540, 960})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DesktopFrame_DrawOnly)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vintrel::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
