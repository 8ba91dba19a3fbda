// consult_screens: writes the screens a program shows along its chosen answer sequences into a
// folder, one text file per sequence; scripts/render-screens keeps tests/<program>/screens/ so.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "consult/programs.hpp"
#include "screen_album.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: consult_screens PROGRAM FOLDER\n";
    return 2;
  }
  const consult_programs::program* program = consult_programs::find(argv[1]);
  if (program == nullptr) {
    std::cerr << "consult_screens: no program \"" << argv[1] << "\"\n";
    return 2;
  }
  const std::filesystem::path folder = argv[2];
  std::filesystem::create_directories(folder);
  for (const consult_screens::album& a : consult_screens::albums_of(*program->profile)) {
    std::ofstream out(folder / (a.name + ".txt"), std::ios::binary);
    out << a.text;
    if (!out) {
      std::cerr << "consult_screens: cannot write " << (folder / (a.name + ".txt")) << '\n';
      return 1;
    }
  }
  return 0;
}
