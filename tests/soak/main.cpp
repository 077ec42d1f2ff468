// vintrel-soak: plays many complete games headless and checks the game's rules after every frame.
//   vintrel-soak [--games N] [--seed S] [--max-moves M] [--max-rss-growth-kb K]
//                [--record SCRIPT --dumps EXPECTED]
// --record writes the run as a vintrel-sim script with a `dump` after each game, --dumps the
// state the run had at each of them, so that a replay can be compared byte for byte.
#include <charconv>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "Soak.h"

namespace {

template <class T>
bool Number(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

int Usage() {
  std::cerr << "usage: vintrel-soak [--games N] [--seed S] [--max-moves M] [--max-rss-growth-kb K]\n"
               "                    [--record SCRIPT --dumps EXPECTED]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  vintrel::soak::SoakOptions options;
  long maxGrowthKb = -1;
  std::string scriptPath, dumpsPath;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string_view value = argv[++i];
    bool good = true;
    if (arg == "--games") {
      good = Number(value, options.games) && options.games >= 0;
    } else if (arg == "--seed") {
      good = Number(value, options.seed);
    } else if (arg == "--max-moves") {
      good = Number(value, options.maxMoves) && options.maxMoves > 0;
    } else if (arg == "--max-rss-growth-kb") {
      good = Number(value, maxGrowthKb) && maxGrowthKb >= 0;
    } else if (arg == "--record") {
      scriptPath = value;
    } else if (arg == "--dumps") {
      dumpsPath = value;
    } else {
      good = false;
    }
    if (!good) return Usage();
  }
  if (scriptPath.empty() != dumpsPath.empty()) return Usage();

  std::ofstream script;
  std::vector<std::string> dumps;
  if (!scriptPath.empty()) {
    script.open(scriptPath);
    if (!script) return std::cerr << "vintrel-soak: cannot write " << scriptPath << '\n', 2;
    options.script = &script;
    options.dumps = &dumps;
  }
  const vintrel::soak::SoakReport report = vintrel::soak::RunSoak(options);
  vintrel::soak::PrintReport(options, report, std::cout);
  if (!dumpsPath.empty()) {
    std::ofstream out(dumpsPath);
    for (const std::string& d : dumps) out << d << '\n';
    if (!out) return std::cerr << "vintrel-soak: cannot write " << dumpsPath << '\n', 2;
  }
  if (!report.ok()) return 1;
  const long growth = report.atEnd.residentKb - report.afterWarmUp.residentKb;
  if (maxGrowthKb >= 0 && growth > maxGrowthKb) {
    std::cout << "  memory grew by " << growth << " kB after the warm-up, more than " << maxGrowthKb
              << " kB\n";
    return 1;
  }
  return 0;
}
