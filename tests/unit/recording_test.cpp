#include <sstream>

#include "GameFixture.h"
#include "SimDriver.h"
#include "inspect/GameRecorder.h"
#include "inspect/StateDump.h"

namespace vintrel {
namespace {

using testing::GameFixture;

// Plays with keys, touches (a swipe, a two-finger overlap, a cancel) and buttons while recording,
// then replays the recording in the headless driver: both reach the same state.
TEST_F(GameFixture, ARecordedGameReplaysToTheSameState) {
  const std::uint64_t seed = 424242;
  engine.random().Seed(seed);
  GameRecorder recorder(seed, "Menu");
  engine.LoadSceneNow("Menu");
  auto frame = [&](InputFrame in) {
    recorder.Frame(in);
    engine.Tick(in);
  };
  auto press = [&](const char* op) {
    recorder.Press(op);
    Press(op);
  };
  frame({});
  press("OnModeSwitch");
  press("FourStart");
  frame({});
  Random input(9);
  for (int i = 0; i < 400; ++i) {
    InputFrame in;
    const int what = input.Range(0, 6);
    if (what == 0) in.Release(static_cast<Key>(input.Range(0, 4)));
    if (what == 1) {
      in.AddTouch({1, {100.5f, 300}, TouchPhase::Began});
      in.AddTouch({2, {100, 300.25f}, TouchPhase::Cancelled});
    }
    if (what == 2) in.AddTouch({1, {static_cast<float>(input.Range(0, 600)), 2000.75f}, TouchPhase::Ended});
    frame(in);
    if (i == 200) press("Relaod");
  }
  frame({});
  frame({});

  // The driver starts from the launch state, so take the live state first.
  const std::string live = DumpState(engine, records());
  std::ostringstream out, err;
  SimDriver replay(out, err);
  std::istringstream script(recorder.Text());
  ASSERT_EQ(replay.Run(script), 0) << err.str();
  EXPECT_EQ(replay.Dump(), live);
  EXPECT_NE(recorder.Text().find("frame "), std::string::npos) << "idle frames are written together";
}

}  // namespace
}  // namespace vintrel
