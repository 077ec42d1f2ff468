#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../unit/GameFixture.h"
#include "platform/render/DrawList.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/Painter.h"
#include "platform/sdl/Session.h"

namespace vintrel::testing {

// The game's scenes for a desktop test.
using GameOnDesktop = GameWorld;

// SDL with the dummy video driver, for the length of one test.
struct SdlTest : ::testing::Test {
  SdlSession session{SdlSession::Video::Headless};
  void SetUp() override { ASSERT_TRUE(session.ok()) << session.error(); }
};

struct Rgba {
  int r, g, b, a;
};

// RGBA pixels read back from a canvas, rows top down.
class Picture {
 public:
  Picture(std::vector<std::uint8_t> pixels, int width, int height)
      : pixels_(std::move(pixels)), width_(width), height_(height) {}
  Rgba At(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
  }
  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }
  // Pixels within `tolerance` of `color` (each channel) in the rectangle [x0, x1) x [y0, y1).
  int Count(Color color, int x0, int y0, int x1, int y1, int tolerance = 6) const;
  int DistinctColors() const;

 private:
  std::vector<std::uint8_t> pixels_;
  int width_, height_;
};

bool Near(Rgba p, Color c, int tolerance = 3);
::testing::AssertionResult ColorIs(Rgba p, Color c, int tolerance = 3);

}  // namespace vintrel::testing
