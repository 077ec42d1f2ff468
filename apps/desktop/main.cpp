/*
 * Parses the command line, then prints the help, writes a picture or runs the window, and returns
 * that step's exit status.
 */
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "Options.h"
#include "Screenshot.h"
#include "WindowApp.h"

int main(int argc, char** argv) {
  // Skips the program's name; the views point into argv, which lasts as long as main.
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  vintrel::DesktopOptions options;
  std::string error;
  if (!vintrel::ParseDesktopOptions(args, options, error)) {
    std::cerr << "vintrel: " << error << '\n' << vintrel::DesktopUsage();
    return 2;
  }
  if (options.help) {
    std::cout << vintrel::DesktopUsage();
    return 0;
  }
  if (!options.screenshotFile.empty()) return vintrel::RunScreenshot(options, std::cerr);
  return vintrel::RunWindowApp(options, std::cerr);
}
