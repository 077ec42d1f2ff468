// Links and sharing on the desktop, alone and from the game's own buttons.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "DesktopServices.h"
#include "platform/loop/Notice.h"
#include "platform/services/StoreLinks.h"
#include "scenes/Scenes.h"

namespace vintrel::testing {
namespace {

// Takes the place of the two system calls behind DesktopOs: both lambdas record their argument and
// hand back `result`, which the tests set to 0 for success and -1 for failure.
struct FakeSystem {
  std::vector<std::string> opened, copied;
  int result = 0;
  // The lambdas capture `this`, so the FakeSystem must neither move nor die before the object that
  // was given them. The tests declare it ahead of the DesktopOs or DesktopServices, which are
  // therefore destroyed first.
  DesktopOs::System Calls() {
    return {[this](const char* url) {
              opened.emplace_back(url);
              return result;
            },
            [this](const char* text) {
              copied.emplace_back(text);
              return result;
            }};
  }
};

TEST(DesktopOsTest, ShareTextIsSubjectSpaceBody) {
  // The space appears only between two non-empty parts, so an empty subject or body leaves no
  // stray blank at either end.
  EXPECT_EQ(ShareText("Vintrel!", "https://x/y"), "Vintrel! https://x/y");
  EXPECT_EQ(ShareText("", "https://x/y"), "https://x/y");
  EXPECT_EQ(ShareText("Vintrel!", ""), "Vintrel!");
}

TEST(DesktopOsTest, EachCallSaysWhatHappenedInANotice) {
  struct Case {
    int result;
    const char* openNotice;  // how the notice after OpenURL begins
    const char* shareNotice;
  };
  for (const Case& c : {Case{0, "Opening in your browser:\n", "Link copied"},
                        Case{-1, "No browser could be opened", "Could not copy the link"}}) {
    SCOPED_TRACE(c.result);
    Notice notice;
    RecordingLog log;
    FakeSystem system;
    system.result = c.result;
    DesktopOs desktop(notice, log, system.Calls());
    RecordingOsBridge os(&desktop);  // as the window's services have it

    os.OpenURL(kStoreAppLink);
    // The game asks for the app link, but the system is handed the web link; the recorder in front
    // of DesktopOs keeps the link as it was asked for.
    EXPECT_EQ(system.opened, std::vector<std::string>{kStoreWebLink});
    EXPECT_EQ(os.links(), std::vector<std::string>{kStoreAppLink}) << "the dump shows what the game asked";
    EXPECT_TRUE(notice.showing());
    EXPECT_TRUE(notice.text().starts_with(c.openNotice)) << notice.text();
    // This holds for the failing case too, so a player without a browser can still read the
    // address.
    EXPECT_NE(notice.text().find(kStoreWebLink), std::string::npos) << "the link is shown";

    os.Share("Vintrel!", "https://x/y");
    EXPECT_EQ(system.copied, std::vector<std::string>{"Vintrel! https://x/y"});
    EXPECT_EQ(os.shares(), (std::vector<ShareRequest>{{"Vintrel!", "https://x/y"}}));
    EXPECT_TRUE(notice.text().starts_with(c.shareNotice)) << notice.text();
    // Two failed calls leave two log lines, and two successful ones leave none.
    EXPECT_EQ(log.lines().size(), c.result == 0 ? 0u : 2u);
    // The notice counts logic frames rather than time, so the test can run it out without waiting.
    for (FrameNo i = 0; i < Notice::kFrames; ++i) notice.LogicFrame();
    EXPECT_FALSE(notice.showing());
  }
}

TEST(DesktopOsTest, MenuShareButtonCopiesTheLinkThroughTheAndroidBridge) {
  FakeSystem system;
  ResetLaunchState();
  DesktopServices services(DesktopServices::Storage::Memory, system.Calls());
  Engine engine(services.services());
  RegisterScenes(engine);
  engine.LoadSceneNow("Menu");
  Button* share = FindButton(*engine.scene(), "OnAndroidTextSharingClick");
  ASSERT_NE(share, nullptr);
  share->Press();
  engine.Tick({});  // the share waits for the end of a frame
  ASSERT_EQ(system.copied.size(), 1u);
  EXPECT_EQ(system.copied[0], std::string("Vintrel! ") + kStoreWebLink);
  EXPECT_EQ(services.notice().text(), "Link copied");
  // The share is recorded for the dump as well as carried out.
  EXPECT_EQ(services.records().shares->size(), 1u);
  ResetLaunchState();
}

TEST(DesktopOsTest, UserFolderHoldsSettingsAndAnalytics) {
  // SDL puts the folder under XDG_DATA_HOME; point that at a fresh folder for the test.
  const std::filesystem::path home =
      std::filesystem::temp_directory_path() / ("vintrel-desktop-test-" + std::to_string(::getpid()));
  // Clears what an earlier run with the same process id may have left behind.
  std::filesystem::remove_all(home);
  const char* old = std::getenv("XDG_DATA_HOME");
  // A later setenv may invalidate the pointer getenv returned, so the value is copied first;
  // afterwards `old` only tells whether the variable was set at all.
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  ResetLaunchState();
  {
    // This block destroys the engine and the services before the files are read, so anything they
    // write up to their end is already there.
    FakeSystem system;
    DesktopServices services(DesktopServices::Storage::UserFolder, system.Calls());
    Engine engine(services.services());
    RegisterScenes(engine);
    engine.LoadSceneNow("Menu");
    FindButton(*engine.scene(), "fThreStart")->Press();
    engine.Tick({});
    services.settings().SetInt("HighScore3", 4);
    ASSERT_EQ(services.records().analytics->size(), 1u);
    EXPECT_TRUE(services.log().lines().empty());
  }
  // SDL appends an organisation and an application folder to the data home, hence the name twice.
  const std::filesystem::path folder = home / "Vintrel" / "Vintrel";
  std::ifstream settings(folder / "settings.txt");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("HighScore3"), std::string::npos) << text;
  std::ifstream analytics(folder / "analytics.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(analytics, line));
  EXPECT_NE(line.find("\"start\""), std::string::npos) << line;

  // A variable that was unset before must be unset again, because an empty value is not the same
  // as none.
  if (old) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
  std::filesystem::remove_all(home);
  ResetLaunchState();
}

}  // namespace
}  // namespace vintrel::testing
