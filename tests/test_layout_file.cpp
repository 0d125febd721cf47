// The layout files: which record a game gets, what a short or odd file does, and a save that cannot
// lose the player's layout.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/game.h"
#include "app/screens.h"
#include "app/words/texts.h"
#include "board/board.h"
#include "board/layout_file.h"
#include "editor/editor_screen.h"
#include "tests/support/game_fixture.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// Three records that differ everywhere they could be confused: the first and last cells, both layers'
// edges, and a different number of tiles each.
Bytes record_with(const std::vector<int>& cells) {
  Bytes record(layout_record_size, 0);
  for (const int cell : cells) record.at(static_cast<size_t>(cell)) = 1;
  return record;
}
const Bytes record_a = record_with({0, 1, 12, 108, 755});
const Bytes record_b = record_with({2, 3, 4, 5, 300, 400});
const Bytes record_c = record_with({700, 701});
// What the board holds before a load, so that "left alone" can be told from "read".
const Bytes board_before = record_with({50, 51, 600});

void put_record(const Bytes& record) {
  for (int cell = 0; cell < cell_count; ++cell)
    cell_occupied[cell] = static_cast<int8_t>(record[static_cast<size_t>(cell)]);
}

Bytes board() { return Bytes(std::begin(cell_occupied), std::end(cell_occupied)); }

void write_file(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file of `size` bytes cut from records a, b, c one after the other, so a reader that reads past
// the whole records, or from the wrong offset, gets tiles it should not.
Bytes records_cut_to(size_t size) {
  Bytes bytes = record_a;
  bytes.insert(bytes.end(), record_b.begin(), record_b.end());
  bytes.insert(bytes.end(), record_c.begin(), record_c.end());
  bytes.resize(size, 1);
  return bytes;
}

// How many values of rand() a load took (0 or 1 are the only answers that make sense).
int rand_draws_during(unsigned seed, bool (*load)()) {
  std::srand(seed);
  load();
  const int next = std::rand();
  for (int taken = 0; taken < 4; ++taken) {
    std::srand(seed);
    for (int i = 0; i < taken; ++i) std::rand();
    if (std::rand() == next) return taken;
  }
  return -1;
}

// What stands where a layout file should be.
enum class Entry { missing, file, directory, fifo };

void make_entry(const fs::path& path, Entry entry, size_t size) {
  switch (entry) {
    case Entry::missing: break;
    case Entry::file: write_file(path, records_cut_to(size)); break;
    case Entry::directory: fs::create_directories(path / "inside"); break;
    case Entry::fifo: ASSERT_EQ(mkfifo(path.c_str(), 0666), 0); break;
  }
}

// --- Loading ---------------------------------------------------------------------------------------

struct LoadCase {
  Entry entry;
  size_t size;
  bool game_starts;    // what load_layout_record returns
  int draws;           // values taken from rand()
  const Bytes* board;  // the board afterwards
};

std::string case_name(const ::testing::TestParamInfo<LoadCase>& info) {
  static const char* names[] = {"Missing", "File", "Directory", "Fifo"};
  const LoadCase& c = info.param;
  return names[static_cast<int>(c.entry)] + (c.entry == Entry::file ? std::to_string(c.size) + "Bytes" : "");
}

class BuiltInLayouts : public ::testing::TestWithParam<LoadCase> {};

TEST_P(BuiltInLayouts, GameGetsAWholeRecordOrTheBoardAsItWas) {
  const LoadCase& c = GetParam();
  ScratchDir dir(false);
  make_entry("pliki/data.map", c.entry, c.size);
  // The player's file must play no part in a game on the built-in layouts.
  write_file("pliki/data0.map", record_c);
  menu_choice = 1;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    put_record(board_before);
    EXPECT_EQ(rand_draws_during(seed, [] { return load_layout_record(menu_choice); }), c.draws) << "seed " << seed;
    if (c.board) {
      EXPECT_EQ(board(), *c.board) << "seed " << seed;
    }
    put_record(board_before);
    EXPECT_EQ(load_layout_record(menu_choice), c.game_starts);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BuiltInLayouts,
    ::testing::Values(
        // No whole record is no layout: the board stays, and the game goes on as with a missing file.
        LoadCase{Entry::file, 0, true, 0, &board_before}, LoadCase{Entry::file, 755, true, 0, &board_before},
        LoadCase{Entry::file, 756, true, 1, &record_a}, LoadCase{Entry::file, 1000, true, 1, &record_a},
        LoadCase{Entry::file, 1511, true, 1, &record_a},
        // Two records: which one depends on the seed; RecordChoice pins it.
        LoadCase{Entry::file, 1512, true, 1, nullptr}, LoadCase{Entry::missing, 0, true, 0, &board_before},
        LoadCase{Entry::directory, 0, true, 0, &board_before}, LoadCase{Entry::fifo, 0, true, 0, &board_before}),
    case_name);

class UserLayout : public ::testing::TestWithParam<LoadCase> {};

TEST_P(UserLayout, PlaysOnlyAFileOfExactlyOneRecord) {
  const LoadCase& c = GetParam();
  ScratchDir dir(false);
  make_entry("pliki/data0.map", c.entry, c.size);
  write_file("pliki/data.map", record_c);
  menu_choice = 3;
  put_record(board_before);
  EXPECT_EQ(rand_draws_during(5, [] { return load_layout_record(menu_choice); }), c.draws);
  EXPECT_EQ(board(), *c.board);
  put_record(board_before);
  EXPECT_EQ(load_layout_record(menu_choice), c.game_starts);
}

INSTANTIATE_TEST_SUITE_P(Sizes, UserLayout,
                         ::testing::Values(LoadCase{Entry::file, 0, false, 0, &board_before},
                                           LoadCase{Entry::file, 755, false, 0, &board_before},
                                           LoadCase{Entry::file, 756, true, 1, &record_a},
                                           LoadCase{Entry::file, 1000, true, 1, &record_a},
                                           LoadCase{Entry::file, 1511, true, 1, &record_a},
                                           LoadCase{Entry::file, 1512, false, 0, &board_before},
                                           LoadCase{Entry::missing, 0, false, 0, &board_before},
                                           LoadCase{Entry::directory, 0, false, 0, &board_before},
                                           LoadCase{Entry::fifo, 0, false, 0, &board_before}),
                         case_name);

TEST(RecordChoice, EachGameTakesRecordRandModN) {
  ScratchDir dir(false);
  menu_choice = 1;
  for (const size_t records : {1u, 2u, 3u}) {
    write_file("pliki/data.map", records_cut_to(records * layout_record_size));
    const Bytes* by_index[] = {&record_a, &record_b, &record_c};
    std::set<int> seen;
    for (unsigned seed = 1; seed <= 30; ++seed) {
      std::srand(seed);
      const int expected = static_cast<int>(static_cast<size_t>(std::rand()) % records);
      std::srand(seed);
      put_record(board_before);
      ASSERT_TRUE(load_layout_record(menu_choice));
      EXPECT_EQ(board(), *by_index[expected]) << records << " records, seed " << seed;
      seen.insert(expected);
    }
    EXPECT_EQ(seen.size(), records) << "every record comes up over 30 games";
  }
}

TEST(RecordChoice, TheEditorsTrialAndOtherModesOpenNoFile) {
  ScratchDir dir(false);
  write_file("pliki/data.map", record_a);
  write_file("pliki/data0.map", record_b);
  for (const int mode : {0, 2, 4, 5, -1}) {
    menu_choice = mode;
    put_record(board_before);
    EXPECT_EQ(rand_draws_during(9, [] { return load_layout_record(menu_choice); }), 0) << "mode " << mode;
    EXPECT_EQ(board(), board_before) << "mode " << mode;
    EXPECT_TRUE(load_layout_record(menu_choice)) << "mode " << mode;
  }
}

// Whatever byte a file holds, the board ends up with 0 and 1 only: any non-zero byte is a tile.
TEST(RecordBytes, AnyNonZeroByteIsATile) {
  const std::vector<unsigned char> odd_bytes = {2, 7, 0x7f, 0x80, 0xfe, 0xff};
  Bytes record(layout_record_size, 0);
  std::vector<int> tile_cells;
  for (size_t i = 0; i < odd_bytes.size(); ++i) {
    const int cell = static_cast<int>(i * 131 + 5);
    record[static_cast<size_t>(cell)] = odd_bytes[i];
    tile_cells.push_back(cell);
  }
  record[755] = 1;
  tile_cells.push_back(755);
  const Bytes expected = record_with(tile_cells);

  for (const int mode : {1, 3}) {
    ScratchDir dir(false);
    write_file(mode == 1 ? "pliki/data.map" : "pliki/data0.map", record);
    menu_choice = mode;
    put_record(board_before);
    ASSERT_TRUE(load_layout_record(menu_choice)) << "mode " << mode;
    EXPECT_EQ(board(), expected) << "mode " << mode;
  }
}

// --- Saving --------------------------------------------------------------------------------------

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SaveUserLayout, WritesTheBoardByteForByteAndReplacesTheOldFile) {
  ScratchDir dir(false);
  put_record(Bytes(layout_record_size, 0));
  ASSERT_TRUE(write_user_layout());
  EXPECT_EQ(read_bytes("pliki/data0.map"), Bytes(layout_record_size, 0));

  put_record(record_b);
  ASSERT_TRUE(write_user_layout());
  EXPECT_EQ(read_bytes("pliki/data0.map"), record_b);
  // No temporary file is left beside it.
  EXPECT_EQ(names_in("pliki"), std::vector<std::string>{"data0.map"});

  // A longer file from elsewhere is replaced, not overwritten in place: it ends at 756 bytes.
  write_file("pliki/data0.map", Bytes(2000, 1));
  put_record(record_a);
  ASSERT_TRUE(write_user_layout());
  EXPECT_EQ(read_bytes("pliki/data0.map"), record_a);

  // And a game on the user layout plays exactly what was saved.
  menu_choice = 3;
  put_record(board_before);
  ASSERT_TRUE(load_layout_record(menu_choice));
  EXPECT_EQ(board(), record_a);
}

TEST(SaveUserLayout, ReplacesATemporaryFileLeftByAnEarlierRun) {
  ScratchDir dir(false);
  const std::string stale = "pliki/data0.map." + std::to_string(getpid()) + ".tmp";
  write_file(stale, Bytes(3000, 9));
  put_record(record_c);
  ASSERT_TRUE(write_user_layout());
  EXPECT_EQ(read_bytes("pliki/data0.map"), record_c);
  EXPECT_EQ(names_in("pliki"), std::vector<std::string>{"data0.map"});
}

// Ways a save fails even for root, who ignores file permissions.
enum class Blocker { no_folder, layout_is_a_folder, disk_full };

// Files may not grow past a few hundred bytes while it lives: the save's write then fails the way a
// full disk makes it fail, and the kernel's SIGXFSZ is ignored so the failure comes back as an error.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_limit_);
    rlimit limit = old_limit_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_limit_);
    signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_limit_{};
  sighandler_t old_handler_;
};

class SaveFailure : public ::testing::TestWithParam<Blocker> {
 protected:
  // Sets up the blocker; returns what must still be there, byte for byte, after the failed save.
  void block(fs::path* kept, Bytes* kept_bytes) {
    switch (GetParam()) {
      case Blocker::no_folder:
        fs::remove_all("pliki");
        write_file("pliki", record_b);
        *kept = "pliki";
        break;
      case Blocker::layout_is_a_folder:
        fs::create_directories("pliki/data0.map/inside");
        write_file("pliki/data0.map/inside/note", record_b);
        *kept = "pliki/data0.map/inside/note";
        break;
      case Blocker::disk_full:
        write_file("pliki/data0.map", record_b);
        *kept = "pliki/data0.map";
        break;
    }
    *kept_bytes = read_bytes(*kept);
    ASSERT_EQ(*kept_bytes, record_b);
  }

  bool save(bool (*routine)()) {
    ::testing::internal::CaptureStderr();
    bool saved;
    if (GetParam() == Blocker::disk_full) {
      const FileSizeLimit limit(500);
      saved = routine();
    } else {
      saved = routine();
    }
    errors_ = ::testing::internal::GetCapturedStderr();
    return saved;
  }

  std::string errors_;
};

TEST_P(SaveFailure, ReturnsFalseSaysSoOnceAndKeepsTheOldLayout) {
  ScratchDir dir(false);
  fs::path kept;
  Bytes kept_bytes;
  block(&kept, &kept_bytes);
  put_record(record_a);

  EXPECT_FALSE(save([] { return write_user_layout(); }));
  EXPECT_EQ(std::count(errors_.begin(), errors_.end(), '\n'), 1) << errors_;
  EXPECT_NE(errors_.find("pliki/data0.map"), std::string::npos) << errors_;
  EXPECT_EQ(read_bytes(kept), kept_bytes);
  if (fs::is_directory("pliki")) {
    const auto names = names_in("pliki");
    EXPECT_EQ(names, std::vector<std::string>{"data0.map"}) << "a temporary file was left behind";
  }
}

std::string blocker_name(const ::testing::TestParamInfo<Blocker>& info) {
  static const char* names[] = {"NoFolder", "LayoutIsAFolder", "DiskFull"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Blockers, SaveFailure,
                         ::testing::Values(Blocker::no_folder, Blocker::layout_is_a_folder, Blocker::disk_full),
                         blocker_name);

// --- Saving over the file the player has ------------------------------------------------------------

struct FileState {
  Bytes bytes;
  mode_t mode = 0;
  uid_t owner = 0;
  ino_t inode = 0;
  timespec modified{};
};

FileState state_of(const fs::path& file) {
  struct stat info {};
  if (stat(file.c_str(), &info) != 0) return {};
  return {read_bytes(file), info.st_mode & 07777, info.st_uid, info.st_ino, info.st_mtim};
}

// Permissions mean nothing to root, and the build machines run the tests as root. A case about them
// runs in a child process that has become an ordinary user (nobody) in a scratch folder that user
// owns; its checks come back as lines of text, and no line means it passed. Run by anyone else, the
// case simply runs here.
using Problems = std::vector<std::string>;
constexpr uid_t nobody = 65534;

Problems as_player(const std::function<void(Problems&)>& body) {
  Problems problems;
  if (geteuid() != 0) {
    body(problems);
    return problems;
  }
  fs::permissions(".", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                           fs::perms::others_exec);
  if (chown("pliki", nobody, nobody) != 0) return {"cannot hand pliki/ to nobody"};
  int channel[2];
  if (pipe(channel) != 0) return {"no pipe"};
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
      problems.push_back("cannot become nobody");
    else
      body(problems);
    std::string report;
    for (const auto& line : problems) report += line + "\n";
    [[maybe_unused]] const ssize_t written = write(channel[1], report.data(), report.size());
    _exit(0);
  }
  close(channel[1]);
  std::string report;
  char buffer[512];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) problems.push_back("the player's process died");
  for (size_t start = 0, end; (end = report.find('\n', start)) != std::string::npos; start = end + 1)
    problems.push_back(report.substr(start, end - start));
  return problems;
}

void expect(Problems& problems, bool holds, const std::string& what) {
  if (!holds) problems.push_back(what);
}

// A save as the player sees it from the terminal: what it returned and how many lines it printed.
struct SaveSeen {
  bool saved;
  long lines;
};
SaveSeen save_and_watch() {
  ::testing::internal::CaptureStderr();
  const bool saved = write_user_layout();
  const std::string errors = ::testing::internal::GetCapturedStderr();
  return {saved, static_cast<long>(std::count(errors.begin(), errors.end(), '\n'))};
}

TEST(SaveAsPlayer, AWriteProtectedLayoutIsLeftAloneAndTheSaveSaysItFailed) {
  ScratchDir dir(false);
  const Problems problems = as_player([](Problems& p) {
    write_file("pliki/data0.map", record_b);
    fs::permissions("pliki/data0.map", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const FileState before = state_of("pliki/data0.map");
    put_record(record_a);
    const SaveSeen seen = save_and_watch();
    expect(p, !seen.saved, "the save claims success");
    expect(p, seen.lines == 1, std::to_string(seen.lines) + " lines on stderr");
    const FileState after = state_of("pliki/data0.map");
    expect(p, after.bytes == record_b, "the protected file was written");
    expect(p, after.mode == 0444, "the protected file's mode changed");
    expect(p, after.inode == before.inode, "the protected file was replaced");
    expect(p, names_in("pliki") == std::vector<std::string>{"data0.map"}, "a temporary file was left behind");
  });
  EXPECT_EQ(problems, Problems{});
}

// pliki/ may not take a new file, but the layout file itself is the player's to write.
TEST(SaveAsPlayer, AWritableLayoutInAFolderThatTakesNoNewFileIsWrittenInPlace) {
  ScratchDir dir(false);
  const Problems problems = as_player([](Problems& p) {
    write_file("pliki/data0.map", Bytes(2000, 1));
    fs::permissions("pliki/data0.map", fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions("pliki", fs::perms::owner_read | fs::perms::owner_exec);
    const FileState before = state_of("pliki/data0.map");
    put_record(record_a);
    const SaveSeen seen = save_and_watch();
    expect(p, seen.saved, "the save failed");
    expect(p, seen.lines == 0, std::to_string(seen.lines) + " lines on stderr");
    const FileState after = state_of("pliki/data0.map");
    expect(p, after.bytes == record_a, "the file does not hold exactly the new layout");
    expect(p, after.inode == before.inode && after.mode == 0600, "the file is not the same file");
    fs::permissions("pliki", fs::perms::owner_all);
    expect(p, names_in("pliki") == std::vector<std::string>{"data0.map"}, "a temporary file was left behind");
  });
  EXPECT_EQ(problems, Problems{});
}

TEST(SaveAsPlayer, TheReplacedFileKeepsItsPermissionBits) {
  ScratchDir dir(false);
  const Problems problems = as_player([](Problems& p) {
    for (const mode_t mode : {0600, 0640, 0664, 0604}) {
      write_file("pliki/data0.map", record_b);
      fs::permissions("pliki/data0.map", static_cast<fs::perms>(mode));
      put_record(record_a);
      const SaveSeen seen = save_and_watch();
      const FileState after = state_of("pliki/data0.map");
      char modes[64];
      std::snprintf(modes, sizeof modes, "mode %o became %o", mode, after.mode);
      expect(p, seen.saved && after.bytes == record_a, std::string(modes) + ", not saved");
      expect(p, after.mode == mode, modes);
    }
  });
  EXPECT_EQ(problems, Problems{});
}

// Where a new file renamed over the layout could not be what the old one was, the save writes the old
// file in place: a second hard link must see the new layout, and a file the player may write but not
// own must stay its owner's.
TEST(SaveAsPlayer, ALayoutARenameCouldNotKeepIsWrittenInPlace) {
  struct Case {
    const char* what;
    bool foreign_owner;  // made by root before the player's save; otherwise a second hard link
  };
  for (const Case c : {Case{"a second hard link", false}, Case{"a file owned by someone else", true}}) {
    SCOPED_TRACE(c.what);
    if (c.foreign_owner && geteuid() != 0) continue;  // only root can make the player such a file
    ScratchDir dir(false);
    if (c.foreign_owner) {
      write_file("pliki/data0.map", record_b);
      fs::permissions("pliki/data0.map", static_cast<fs::perms>(0666));
    }
    const Problems problems = as_player([&c](Problems& p) {
      if (!c.foreign_owner) {
        write_file("pliki/data0.map", record_b);
        fs::create_hard_link("pliki/data0.map", "pliki/other-name.map");
      }
      const FileState before = state_of("pliki/data0.map");
      put_record(record_a);
      const SaveSeen seen = save_and_watch();
      expect(p, seen.saved && seen.lines == 0, "the save failed");
      const FileState after = state_of("pliki/data0.map");
      expect(p, after.bytes == record_a, "the file does not hold exactly the new layout");
      expect(p, after.inode == before.inode, "the file was replaced by another");
      expect(p, after.owner == before.owner && after.mode == before.mode, "the file's owner or mode changed");
      if (!c.foreign_owner)
        expect(p, read_bytes("pliki/other-name.map") == record_a, "the other name kept the old layout");
      const std::vector<std::string> names = c.foreign_owner ? std::vector<std::string>{"data0.map"}
                                                             : std::vector<std::string>{"data0.map", "other-name.map"};
      expect(p, names_in("pliki") == names, "a temporary file was left behind");
    });
    EXPECT_EQ(problems, Problems{});
  }
}

// Only root can give a file away, so only a save run by root can keep another user's file theirs.
TEST(SaveUserLayout, RootKeepsTheOwnerOfTheFileItReplaces) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may keep a file owned by someone else";
  ScratchDir dir(false);
  write_file("pliki/data0.map", record_b);
  ASSERT_EQ(chown("pliki/data0.map", nobody, nobody), 0);
  put_record(record_a);
  ASSERT_TRUE(write_user_layout());
  const FileState after = state_of("pliki/data0.map");
  EXPECT_EQ(after.bytes, record_a);
  EXPECT_EQ(after.owner, nobody);
}

// The player keeps the layout elsewhere and links it in: the save goes through the link and keeps it.
TEST(SaveUserLayout, SavesThroughASymbolicLinkAndKeepsTheLink) {
  struct LinkCase {
    const char* target;  // as written in the link
    bool exists;
  };
  for (const LinkCase c :
       {LinkCase{"../mine/layout.map", true}, LinkCase{"../mine/layout.map", false}, LinkCase{"chain.map", true}}) {
    SCOPED_TRACE(std::string(c.target) + (c.exists ? "" : " (not there yet)"));
    ScratchDir dir(false);
    fs::create_directories("mine");
    const fs::path real = fs::absolute("mine/layout.map");
    if (c.exists) {
      write_file(real, record_b);
      fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    }
    // A link to a link: chain.map in pliki/ leads on to the real file.
    if (std::string(c.target) == "chain.map") fs::create_symlink("../mine/layout.map", "pliki/chain.map");
    fs::create_symlink(c.target, "pliki/data0.map");

    put_record(record_a);
    ASSERT_TRUE(write_user_layout());
    ASSERT_TRUE(fs::is_symlink("pliki/data0.map"));
    EXPECT_EQ(fs::read_symlink("pliki/data0.map"), c.target);
    EXPECT_EQ(read_bytes(real), record_a);
    if (c.exists) {
      EXPECT_EQ(state_of(real).mode, 0600u);
    }
    EXPECT_EQ(names_in("mine"), std::vector<std::string>{"layout.map"}) << "a temporary file was left behind";
  }
}

// A held save button saves in every frame; a file that already is the layout is not written again.
TEST(SaveUserLayout, AFileThatAlreadyHoldsTheLayoutIsNotWrittenAgain) {
  ScratchDir dir(false);
  put_record(record_a);
  ASSERT_TRUE(write_user_layout());
  const FileState first = state_of("pliki/data0.map");
  for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(write_user_layout());
  const FileState held = state_of("pliki/data0.map");
  EXPECT_EQ(held.inode, first.inode) << "the file was replaced";
  EXPECT_EQ(held.modified.tv_sec, first.modified.tv_sec);
  EXPECT_EQ(held.modified.tv_nsec, first.modified.tv_nsec) << "the file was written";

  // The same first 756 bytes in a longer file are not the layout: the file is cut to one record.
  Bytes longer = record_a;
  longer.resize(1000, 0);
  write_file("pliki/data0.map", longer);
  ASSERT_TRUE(write_user_layout());
  EXPECT_EQ(read_bytes("pliki/data0.map"), record_a);
  // And a different layout still replaces it.
  const FileState before = state_of("pliki/data0.map");
  put_record(record_b);
  ASSERT_TRUE(write_user_layout());
  EXPECT_EQ(read_bytes("pliki/data0.map"), record_b);
  EXPECT_NE(state_of("pliki/data0.map").inode, before.inode);
}

// --- The confirmation on screen --------------------------------------------------------------------

// The real game's font and text table, the editor's frame as the target.
class SaveConfirmation : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    al_set_target_bitmap(frame_buffer);
    al_clear_to_color(al_map_rgb(0, 0, 0));
  }

  // The box around every pixel that is not black, and the brightest of them.
  struct Ink {
    int left = 800, top = 600, right = -1, bottom = -1;
    Rgb brightest{0, 0, 0};
  };
  Ink ink() {
    Ink found;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        const Rgb c = pixel(frame_buffer, x, y);
        if (c == Rgb{0, 0, 0}) continue;
        found.left = std::min(found.left, x);
        found.right = std::max(found.right, x);
        found.top = std::min(found.top, y);
        found.bottom = std::max(found.bottom, y);
        if (c.r + c.g + c.b > found.brightest.r + found.brightest.g + found.brightest.b) found.brightest = c;
      }
    return found;
  }
};

TEST_F(SaveConfirmation, ASaveShowsTheConfirmationCentredUnderTheToolbar) {
  ASSERT_FALSE(texts[13].empty()) << "the text table has no confirmation line";
  put_record(record_a);
  EXPECT_TRUE(save_user_layout());
  EXPECT_EQ(read_bytes("pliki/data0.map"), record_a);

  const Ink found = ink();
  ASSERT_GE(found.right, 0) << "nothing was drawn";
  EXPECT_EQ(found.brightest, (Rgb{222, 222, 0}));
  EXPECT_NEAR((found.left + found.right) / 2.0, 400.0, 2.0);
  EXPECT_GE(found.top, 90);
  EXPECT_LT(found.bottom, 90 + 30) << "one line of the large font";
}

TEST_F(SaveConfirmation, AFailedSaveDrawsNothing) {
  fs::create_directories("pliki/data0.map/inside");
  put_record(record_a);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(save_user_layout());
  ::testing::internal::GetCapturedStderr();
  const Ink found = ink();
  EXPECT_EQ(found.right, -1) << "ink from x " << found.left << " to " << found.right;
}

// The editor saves in every frame its button is held down; a save that cannot succeed says so once
// per press, not once per frame.
class EditorSave : public SaveConfirmation {};

TEST_F(EditorSave, AFailingSaveHeldDownSaysSoOncePerPress) {
  fs::create_directories("pliki/data0.map/inside");  // fails for root too
  menu_choice = 2;
  // Two tiles first, side by side in the middle row: an empty board has nothing to save.
  script->wait(1).hold(260, 352, 1, 1).wait(1).hold(320, 352, 1, 1).wait(1);
  script->hold(365, 20, 1, 6).wait(2).hold(365, 20, 1, 4).wait(2).escape(2);
  ::testing::internal::CaptureStderr();
  layout_editor();
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 2) << errors;
}

// --- The menu's presence test --------------------------------------------------------------------

// A named pipe where the layout belongs: opening it to read would wait for a writer that never comes.
// It opens without waiting, so it counts as present like anything else that opens, and the menu runs.
class MenuPresenceTest : public SaveConfirmation {};

TEST_F(MenuPresenceTest, ANamedPipeAsTheUserLayoutCountsAsPresentAndTheMenuRuns) {
  ASSERT_EQ(mkfifo("pliki/data0.map", 0666), 0);
  // Should the menu wait on the pipe after all, a writer comes after a minute so the test ends; a menu
  // that runs, however slowly the machine runs it, is done long before.
  std::atomic<bool> menu_done{false}, rescued{false};
  int writer = -1;
  std::thread watchdog([&] {
    for (int tick = 0; tick < 1200 && !menu_done; ++tick) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (menu_done) return;
    rescued = true;
    writer = open("pliki/data0.map", O_WRONLY | O_NONBLOCK);
  });
  // The pointer rests on entry 3, then Escape.
  script->hold(560, 272, 0, 3).escape(2);
  UserLayoutProbe probe;
  main_menu(probe);
  menu_done = true;
  watchdog.join();
  if (writer >= 0) close(writer);
  EXPECT_FALSE(rescued) << "the menu waited on the pipe";
  EXPECT_EQ(script->presents, 4);
  EXPECT_GT(count_colour(script->screen(), Rgb{200, 200, 120}, 420, 260, 280, 26), 20)
      << "entry 3 does not light up under the pointer";
}

}  // namespace
