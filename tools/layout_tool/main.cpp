// The layout tool: checks the readable layout sources, compiles them into the built-in layouts file,
// and measures how often a random deal of each layout can be cleared.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/deal.h"
#include "tools/layout_tool/layout_source.h"
#include "tools/layout_tool/solver.h"

namespace {

constexpr const char* usage =
    "usage: layout_tool check <sources...>\n"
    "       layout_tool compile <out> <sources...>\n"
    "       layout_tool solve [--deals N] [--seed S] [--budget NODES] <sources...>\n";

// Reads every source and prints every problem of every one of them, so one run shows them all.
bool read_all(const std::vector<std::string>& paths, std::vector<Layout>* layouts) {
  std::vector<std::string> problems;
  for (const std::string& path : paths) {
    Layout layout;
    read_layout(path, &layout, &problems);
    layouts->push_back(layout);
  }
  for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
  return problems.empty();
}

int check(const std::vector<std::string>& paths) {
  std::vector<Layout> layouts;
  if (!read_all(paths, &layouts)) return 1;
  for (const Layout& layout : layouts)
    std::printf("%s: \"%s\", %d tiles on %d layer%s\n", layout.path.c_str(), layout.name.c_str(), layout.tiles,
                layout.layers, layout.layers == 1 ? "" : "s");
  return 0;
}

int compile(const std::string& out, const std::vector<std::string>& paths) {
  namespace fs = std::filesystem;
  // The player's own layout lives beside the built-in ones; this tool must never be the one to lose it.
  if (fs::path(out).filename() == "data0.map") {
    std::fprintf(stderr, "layout_tool: refusing to write %s, the player's saved layout\n", out.c_str());
    return 2;
  }
  std::vector<Layout> layouts;
  if (!read_all(paths, &layouts)) return 1;
  const std::vector<uint8_t> bytes = compile_layouts(layouts);

  // A build that stops half way must not leave a short file that the game would read.
  std::error_code ignored;
  if (fs::path(out).has_parent_path()) fs::create_directories(fs::path(out).parent_path(), ignored);
  const std::string temp = out + ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
      std::fprintf(stderr, "layout_tool: cannot write %s\n", temp.c_str());
      fs::remove(temp, ignored);
      return 1;
    }
  }
  fs::rename(temp, out, ignored);
  if (ignored) {
    std::fprintf(stderr, "layout_tool: cannot write %s: %s\n", out.c_str(), ignored.message().c_str());
    fs::remove(temp, ignored);
    return 1;
  }
  std::printf("%s: %zu layouts, %zu bytes\n", out.c_str(), layouts.size(), bytes.size());
  return 0;
}

struct Measure {
  int cleared = 0, dead = 0, undecided = 0;
  double seconds = 0;
};

// Deals exactly as the game does (the game's own deal_faces on the board arrays) and solves each deal.
Measure measure(const Layout& layout, int deals, unsigned seed, long budget) {
  Measure result;
  Solver solver(layout.cells.data());
  const auto start = std::chrono::steady_clock::now();
  std::srand(seed);
  for (int deal = 0; deal < deals; ++deal) {
    std::copy(layout.cells.begin(), layout.cells.end(), cell_occupied);
    deal_faces();
    switch (solver.solve(cell_face, budget)) {
      case Outcome::cleared: ++result.cleared; break;
      case Outcome::dead: ++result.dead; break;
      case Outcome::undecided: ++result.undecided; break;
    }
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

bool parse_number(const char* text, long minimum, long* value) {
  char* end = nullptr;
  *value = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && *value >= minimum;
}

int solve(int argc, char** argv) {
  long deals = 1000, seed = 1, budget = 200000;
  std::vector<std::string> paths;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    long* option = arg == "--deals" ? &deals : arg == "--seed" ? &seed : arg == "--budget" ? &budget : nullptr;
    if (!option) {
      paths.push_back(arg);
      continue;
    }
    if (i + 1 >= argc || !parse_number(argv[i + 1], option == &seed ? 0 : 1, option)) {
      std::fprintf(stderr, "layout_tool: %s needs a number\n%s", arg.c_str(), usage);
      return 2;
    }
    ++i;
  }
  if (paths.empty()) {
    std::fprintf(stderr, "%s", usage);
    return 2;
  }
  std::vector<Layout> layouts;
  if (!read_all(paths, &layouts)) return 1;

  std::printf("%ld deals per layout, seed %ld, search budget %ld positions per deal\n\n", deals, seed, budget);
  std::printf("| %-22s | %5s | %6s | %8s | %5s | %9s | %7s |\n", "layout", "tiles", "layers", "cleared", "dead",
              "undecided", "time");
  std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", std::string(24, '-').c_str(), std::string(7, '-').c_str(),
              std::string(8, '-').c_str(), std::string(10, '-').c_str(), std::string(7, '-').c_str(),
              std::string(11, '-').c_str(), std::string(9, '-').c_str());
  double share_sum = 0, lowest = 100;
  for (const Layout& layout : layouts) {
    const Measure m = measure(layout, static_cast<int>(deals), static_cast<unsigned>(seed), budget);
    const double share = 100.0 * m.cleared / static_cast<double>(deals);
    share_sum += share;
    lowest = std::min(lowest, share);
    std::printf("| %-22s | %5d | %6d | %6.1f %% | %5d | %9d | %5.1f s |\n", layout.name.c_str(), layout.tiles,
                layout.layers, share, m.dead, m.undecided, m.seconds);
    std::fflush(stdout);
  }
  std::printf("\naverage cleared %.1f %%, lowest %.1f %%\n", share_sum / static_cast<double>(layouts.size()), lowest);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "check" && argc > 2) return check({argv + 2, argv + argc});
  if (command == "compile" && argc > 3) return compile(argv[2], {argv + 3, argv + argc});
  if (command == "solve") return solve(argc, argv);
  std::fprintf(stderr, "%s", usage);
  return 2;
}
