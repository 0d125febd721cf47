// Reading a layout record at the start of a game, and saving the player's layout from the editor.
#include "board/layout_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/draw.h"
#include "app/game.h"
#include "app/texts.h"

namespace {

// --- Reading -------------------------------------------------------------------------------------

// A layout file opened for one load and closed when the load is over. Anything but a regular file
// counts as missing: a directory reads as garbage sizes, and a FIFO would block the game forever
// (hence O_NONBLOCK, which makes the open itself return at once).
class LayoutFile {
 public:
  explicit LayoutFile(const char* path) : fd_(open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    if (fd_ < 0) return;
    struct stat info {};
    if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
      close(fd_);
      fd_ = -1;
      return;
    }
    records_ = static_cast<long>(info.st_size / layout_record_size);
  }
  ~LayoutFile() {
    if (fd_ >= 0) close(fd_);
  }
  LayoutFile(const LayoutFile&) = delete;
  LayoutFile& operator=(const LayoutFile&) = delete;

  bool is_open() const { return fd_ >= 0; }
  long records() const { return records_; }

  // All of record `record` into cell_occupied, or nothing at all.
  bool read(long record) const {
    if (fd_ < 0 || record < 0 || record >= records_) return false;
    unsigned char bytes[layout_record_size];
    size_t got = 0;
    const off_t start = static_cast<off_t>(record) * layout_record_size;
    while (got < sizeof bytes) {
      const ssize_t n = pread(fd_, bytes + got, sizeof bytes - got, start + static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;  // the file shrank under us, or the disk failed
      got += static_cast<size_t>(n);
    }
    // The editor and the layout tool only write 0 and 1. Anything else is taken as a tile rather than
    // passed on, so the rules, the deal and the editor never meet a value they do not expect.
    for (int cell = 0; cell < cell_count; ++cell) cell_occupied[cell] = bytes[cell] != 0 ? 1 : 0;
    return true;
  }

 private:
  int fd_;
  long records_ = 0;
};

void load_builtin_layout() {
  const LayoutFile file(builtin_layouts_path);
  // No whole record is no layout at all: the game goes on with the board as it is, like a missing file.
  if (file.records() < 1) return;
  file.read(std::rand() % file.records());
}

bool load_user_layout() {
  const LayoutFile file(user_layout_path);
  if (file.records() != 1) return false;
  // The record index is drawn here too (R mod 1 is 0), so both kinds of game consume the same draws.
  std::rand();
  return file.read(0);
}

// --- Writing -------------------------------------------------------------------------------------

bool save_failed(const char* what, const std::string& temp_path, int fd) {
  const int error = errno;
  if (fd >= 0) close(fd);
  if (!temp_path.empty()) unlink(temp_path.c_str());
  std::fprintf(stderr, "orvessa: cannot save the layout to \"%s\": %s %s\n", user_layout_path, what,
               std::strerror(error));
  return false;
}

bool write_all(int fd, const unsigned char* bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

long layout_record_count(const char* path) {
  const LayoutFile file(path);
  return file.is_open() ? file.records() : -1;
}

bool read_layout_record(const char* path, long record) { return LayoutFile(path).read(record); }

bool load_layout_record() {
  if (menu_choice == 1) {
    load_builtin_layout();
    return true;
  }
  if (menu_choice == 3) return load_user_layout();
  return true;  // the editor's trial plays the board the editor built
}

bool write_user_layout() {
  // The process id keeps two running games from writing into one temporary file.
  const std::string temp_path = std::string(user_layout_path) + "." + std::to_string(getpid()) + ".tmp";
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = open(temp_path.c_str(), flags, 0666);
  if (fd < 0 && errno == EEXIST) {
    // Left behind by an earlier run that died with our process id; it is ours to replace.
    unlink(temp_path.c_str());
    fd = open(temp_path.c_str(), flags, 0666);
  }
  if (fd < 0) return save_failed("creating the temporary file:", "", -1);

  unsigned char bytes[layout_record_size];
  std::memcpy(bytes, cell_occupied, sizeof bytes);
  if (!write_all(fd, bytes, sizeof bytes)) return save_failed("writing:", temp_path, fd);
  if (fsync(fd) != 0) return save_failed("flushing:", temp_path, fd);
  if (close(fd) != 0) return save_failed("closing:", temp_path, -1);
  if (rename(temp_path.c_str(), user_layout_path) != 0) return save_failed("replacing:", temp_path, -1);

  // Make the rename itself survive a power cut; the layout is already safe if this fails.
  const int folder = open("pliki", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}

bool save_user_layout() {
  if (!write_user_layout()) return false;
  draw_line(font_large, al_map_rgb(222, 222, 0), 400, 90, ALLEGRO_ALIGN_CENTRE, texts[13]);
  return true;
}
