#include <fstream>
#include <iostream>
#include <string_view>

#include "SimDriver.h"

int main(int argc, char** argv) {
  if (argc > 2 ||
      (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h"))) {
    std::cerr << "usage: vintrel-sim [SCRIPT]   (reads standard input without SCRIPT)\n";
    return argc > 2 ? 2 : 0;
  }
  vintrel::SimDriver driver(std::cout, std::cerr);
  if (argc == 2) {
    std::ifstream file(argv[1]);
    if (!file) {
      std::cerr << "vintrel-sim: cannot open " << argv[1] << '\n';
      return 2;
    }
    return driver.Run(file);
  }
  return driver.Run(std::cin);
}
