#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "feedback/Announcements.h"
#include "feedback/BoardMotion.h"
#include "feedback/Feedback.h"
#include "frontend/BackAction.h"
#include "game/GridModes.h"
#include "platform/engine/Engine.h"
#include "platform/loop/Notice.h"
#include "platform/services/ShareOnlyAndroidBridge.h"
#include "platform/web/CanvasRenderer.h"
#include "platform/web/ConsoleLog.h"
#include "platform/web/WebAccess.h"
#include "platform/web/WebAnalytics.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebKeptGameStore.h"
#include "platform/web/WebLoop.h"
#include "platform/web/WebOsBridge.h"
#include "platform/web/WebSettingsStore.h"
#include "scenes/ScreenForReaders.h"

#if VINTREL_WEB_INSPECT
#include "PageRecording.h"
#include "platform/services/Analytics.h"
#include "platform/services/InProcessAndroidBridge.h"
#include "platform/services/Log.h"
#include "platform/services/OsBridge.h"
#endif

namespace vintrel {

inline constexpr const char* kCanvas = "#canvas";
#if VINTREL_WEB_INSPECT
// The sounds and pulses window.vintrelState() lists: the latest thousand of each, more than a
// test's game makes, and no more however long it plays.
inline constexpr std::size_t kKeptFeedback = 1000;
#else
inline constexpr std::size_t kKeptFeedback = 0;  // nothing reads them on a player's page
#endif

// The page's game: its services, the engine with the game's scenes, and the web backend's input
// and frame loop. The tests' build (VINTREL_WEB_INSPECT) puts recorders in front of the services
// and the Android bridge's emulation behind the share, for the state dump the tests read; the
// players' build hands the share straight to the browser and records nothing.
struct WebGame {
#if VINTREL_WEB_INSPECT
  explicit WebGame(std::uint64_t seed)
      : recording(seed, "Menu", settings),
        engine(Services{settings, log, os, analytics, &android, &kept}, seed) {}
#else
  explicit WebGame(std::uint64_t seed)
      : engine(Services{settings, log, os, analytics, &android, &kept}, seed) {}
#endif

  ConsoleLog console;
  WebSettingsStore settings{"vintrel:", console, GridBestKeys()};
  WebKeptGameStore kept{"vintrel-kept:"};
  Notice notice;
  WebOsBridge browserOs{notice};
  WebAnalytics browserAnalytics;
#if VINTREL_WEB_INSPECT
  RecordingLog log{&console};
  RecordingOsBridge os{&browserOs};
  RecordingAnalytics analytics{&browserAnalytics};
  InProcessAndroidBridge android{os, log};
  PageRecording recording;  // before the engine: it takes the settings as the game finds them
#else
  ConsoleLog& log = console;
  WebOsBridge& os = browserOs;
  WebAnalytics& analytics = browserAnalytics;
  ShareOnlyAndroidBridge android{os};
#endif
  Engine engine;
  WebSound sound;
  WebVibrator vibrator;
  Feedback feedback{engine, &sound, &vibrator, kKeptFeedback};
  BoardMotion motion{engine, feedback.observer(), false};
  CanvasRenderer canvas{kCanvas};
  WebInput input{engine, GameBack, canvas, kCanvas};
  WebLoop loop{engine, canvas, input, notice};
  WebAccess access{engine, canvas, input.path(), &ScreenForReaders};
  Announcer announcer{[this](const std::string& text) { access.Say(text); }};
  std::string reply;  // the last text handed to the page; valid until the next call
};

// Gives the page window.vintrelState() and the other inspection calls (the tests' build only).
void Expose(WebGame& game);

}  // namespace vintrel
