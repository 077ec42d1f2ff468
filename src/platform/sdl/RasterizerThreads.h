#pragma once

namespace vintrel {

// Mesa's software rasterizer (llvmpipe: Xvfb, virtual machines, no GPU driver) starts a thread per
// core, and for a window this size they spend more time waiting on each other than drawing. It
// reads LP_NUM_THREADS once, when it loads, and no GPU's driver reads it. While one of these lives
// (the window and its renderer being made) it asks for at most two threads, unless the user set a
// value; after, the environment is as before, so that nothing the game starts inherits it.
class RasterizerThreads {
 public:
  static constexpr unsigned kMostThreads = 2;

  explicit RasterizerThreads(unsigned cores);
  ~RasterizerThreads();
  RasterizerThreads(const RasterizerThreads&) = delete;
  RasterizerThreads& operator=(const RasterizerThreads&) = delete;

 private:
  bool set_ = false;
};

}  // namespace vintrel
