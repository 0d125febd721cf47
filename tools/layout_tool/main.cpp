// The layout tool: checks layouts, compiles them into layout files the game reads, writes a layout file's
// records back out as readable sources, and measures how often a random deal of each layout can be cleared.
// Installed for players as orvessa-layouts; the build runs it as layout_tool.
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

std::string program = "layout_tool";

void print_usage(FILE* to = stderr) {
  std::fprintf(to,
               "usage: %1$s check <layouts...>\n"
               "       %1$s compile <out.map> <layouts...>\n"
               "       %1$s export [--record K] <file.map>\n"
               "       %1$s solve [--deals N] [--seed S] [--budget NODES] <layouts...>\n"
               "       %1$s --help | --version\n"
               "A layout is a readable source (a .layout text) or a layout file the game reads (.map).\n",
               program.c_str());
}

// Reads every source and layout file and prints every problem of every one of them, so one run shows them all.
bool read_all(const std::vector<std::string>& paths, std::vector<Layout>* layouts) {
  std::vector<std::string> problems;
  for (const std::string& path : paths) {
    if (ends_with_map(path)) {
      read_layout_records(path, layouts, &problems);
      continue;
    }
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
  // The player's own layout lives beside the built-in ones; this tool must never be the one to lose it. It
  // makes a new one, which the game plays only when it holds exactly one layout.
  const bool players_layout = fs::path(out).filename() == "data0.map";
  std::error_code ignored;
  if (players_layout && fs::symlink_status(out, ignored).type() != fs::file_type::not_found) {
    std::fprintf(stderr, "%s: refusing to write %s, the player's saved layout (move it away first)\n", program.c_str(),
                 out.c_str());
    return 2;
  }
  std::vector<Layout> layouts;
  if (!read_all(paths, &layouts)) return 1;
  if (players_layout && layouts.size() != 1) {
    std::fprintf(stderr, "%s: %s must hold exactly one layout for the game to play it, not %zu\n", program.c_str(),
                 out.c_str(), layouts.size());
    return 2;
  }
  const std::vector<uint8_t> bytes = compile_layouts(layouts);

  // A build that stops half way must not leave a short file that the game would read.
  if (fs::path(out).has_parent_path()) fs::create_directories(fs::path(out).parent_path(), ignored);
  const std::string temp = out + ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
      std::fprintf(stderr, "%s: cannot write %s\n", program.c_str(), temp.c_str());
      fs::remove(temp, ignored);
      return 1;
    }
  }
  fs::rename(temp, out, ignored);
  if (ignored) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", program.c_str(), out.c_str(), ignored.message().c_str());
    fs::remove(temp, ignored);
    return 1;
  }
  std::printf("%s: %zu layout%s, %zu bytes\n", out.c_str(), layouts.size(), layouts.size() == 1 ? "" : "s",
              bytes.size());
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
      std::fprintf(stderr, "%s: %s needs a number\n", program.c_str(), arg.c_str());
      print_usage();
      return 2;
    }
    ++i;
  }
  if (paths.empty()) {
    print_usage();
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

// One record of a layout file as a source on standard output; a file of one record needs no number.
int export_record(int argc, char** argv) {
  long record = 0;
  std::string path;
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == "--record") {
      if (i + 1 >= argc || !parse_number(argv[i + 1], 1, &record)) {
        std::fprintf(stderr, "%s: --record needs a number from 1\n", program.c_str());
        return 2;
      }
      ++i;
    } else if (path.empty()) {
      path = argv[i];
    } else {
      print_usage();
      return 2;
    }
  }
  if (!ends_with_map(path)) {
    std::fprintf(stderr, "%s: export reads a layout file (.map), not \"%s\"\n", program.c_str(), path.c_str());
    return 2;
  }
  std::vector<Layout> layouts;
  std::vector<std::string> problems;
  read_layout_records(path, &layouts, &problems);
  if (layouts.empty()) {
    for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
  }
  if (record == 0 && layouts.size() > 1) {
    std::fprintf(stderr, "%s: %s holds %zu layouts; choose one with --record K\n", program.c_str(), path.c_str(),
                 layouts.size());
    return 2;
  }
  if (record > static_cast<long>(layouts.size())) {
    std::fprintf(stderr, "%s: %s holds %zu layout%s, so there is no record %ld\n", program.c_str(), path.c_str(),
                 layouts.size(), layouts.size() == 1 ? "" : "s", record);
    return 2;
  }
  // A record the game would refuse is still written out, so the player can see and mend it; the problems go
  // to standard error beside it.
  const long chosen = record == 0 ? 1 : record;
  const std::string own = path + ": record " + std::to_string(chosen) + ":";
  for (const std::string& problem : problems)
    if (problem.rfind(own, 0) == 0) std::fprintf(stderr, "%s\n", problem.c_str());
  const Layout& layout = layouts[static_cast<size_t>(chosen - 1)];
  std::printf("; exported from %s\n%s", path.c_str(), layout_source_text(layout).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  program = std::filesystem::path(argv[0]).filename().string();
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "check" && argc > 2) return check({argv + 2, argv + argc});
  if (command == "compile" && argc > 3) return compile(argv[2], {argv + 3, argv + argc});
  if (command == "export") return export_record(argc, argv);
  if (command == "solve") return solve(argc, argv);
  if (command == "--help" || command == "--version") {
    if (argc > 2) {
      std::fprintf(stderr, "%s: unexpected argument: %s\n", program.c_str(), argv[2]);
      print_usage();
      return 2;
    }
    if (command == "--help") print_usage(stdout);
    if (command == "--version") std::printf("%s %s\n", program.c_str(), ORVESSA_VERSION);
    return 0;
  }
  // check and compile with too few arguments need only the usage; anything else is named first.
  if (command.empty()) std::fprintf(stderr, "%s: a command is missing\n", program.c_str());
  if (!command.empty() && command != "check" && command != "compile")
    std::fprintf(stderr, "%s: unknown command: %s\n", program.c_str(), command.c_str());
  print_usage();
  return 2;
}
