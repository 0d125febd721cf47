// Reading a layout record at the start of a game, and saving the player's layout from the editor.
#include "board/layout_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "board/save_guard.h"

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

// One save from start to end: what it found, what it opened, and the line that says why it failed.
class Save {
 public:
  explicit Save(std::string target)
      : target_(std::move(target)), temp_path_(target_ + "." + std::to_string(getpid()) + ".tmp") {}
  ~Save() {
    if (existing_ >= 0) close(existing_);
    if (temp_ >= 0) close(temp_);
    if (temp_made_) unlink(temp_path_.c_str());
  }
  Save(const Save&) = delete;
  Save& operator=(const Save&) = delete;

  bool run(const unsigned char* bytes, OnFailure on_failure) {
    const bool saved = open_existing() && (holds(bytes) || replace(bytes));
    if (!saved && on_failure == OnFailure::tell)
      std::fprintf(stderr, "orvessa: cannot save the layout to \"%s\": %s\n", target_.c_str(), failure_.c_str());
    return saved;
  }

 private:
  bool fail(const char* what, int error) {
    failure_ = std::string(what) + (error ? std::string(" ") + std::strerror(error) : "");
    return false;
  }

  // The file as it stands. A file the player may not write is left exactly as it is; one they may
  // write but not read is still theirs to replace. O_NONBLOCK: a named pipe must not hang the editor.
  bool open_existing() {
    existing_ = open(target_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (existing_ < 0 && errno == EACCES) existing_ = open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (existing_ < 0) return errno == ENOENT || fail("opening it for writing:", errno);
    if (fstat(existing_, &existing_info_) != 0) return fail("looking at it:", errno);
    if (!S_ISREG(existing_info_.st_mode)) return fail("it is not a plain file", 0);
    return true;
  }

  // Whether the file already is exactly this layout.
  bool holds(const unsigned char* bytes) const {
    if (existing_ < 0 || existing_info_.st_size != layout_record_size) return false;
    unsigned char held[layout_record_size];
    return pread(existing_, held, sizeof held, 0) == static_cast<ssize_t>(sizeof held) &&
           std::memcmp(held, bytes, sizeof held) == 0;
  }

  // A new file renamed over the old one is the safe way, but only where the new file can be what the old
  // one was. A second hard link would keep the old layout under its other name, and a file owned by
  // someone the player cannot give files to would become the player's: such a file is written in place.
  bool replace(const unsigned char* bytes) {
    if (existing_ >= 0 && existing_info_.st_nlink > 1) return write_in_place(bytes);
    if (!make_temp()) {
      // No file can be made beside the layout (a folder the player may not write): the layout file
      // itself is still theirs to write, so it is written where it stands.
      if (existing_ < 0) return fail("creating the temporary file:", errno);
      return write_in_place(bytes);
    }
    if (existing_ >= 0 && !take_over_owner_and_mode()) {
      drop_temp();
      return write_in_place(bytes);
    }
    if (!pwrite_all(temp_, bytes, layout_record_size)) return fail("writing:", errno);
    if (fsync(temp_) != 0) return fail("flushing:", errno);
    const int closed = close(temp_);
    temp_ = -1;
    if (closed != 0) return fail("closing:", errno);
    if (rename(temp_path_.c_str(), target_.c_str()) != 0) return fail("replacing:", errno);
    temp_made_ = false;
    sync_folder();
    return true;
  }

  bool make_temp() {
    // The process id keeps two running games from writing into one temporary file.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    temp_ = open(temp_path_.c_str(), flags, 0666);
    if (temp_ < 0 && errno == EEXIST) {
      // Left behind by an earlier run that died with our process id; it is ours to replace.
      unlink(temp_path_.c_str());
      temp_ = open(temp_path_.c_str(), flags, 0666);
    }
    temp_made_ = temp_ >= 0;
    return temp_made_;
  }

  // The new file becomes the old one with new contents: the same owner and group, then the same permission
  // bits (after the owner, which may clear set-id bits). False when the owner or group cannot be given to
  // it: only root may give a file away, and a player only to a group of their own.
  bool take_over_owner_and_mode() {
    if (fchown(temp_, existing_info_.st_uid, existing_info_.st_gid) != 0) return false;
    [[maybe_unused]] const int mode_kept = fchmod(temp_, existing_info_.st_mode & 07777);
    return true;
  }

  void drop_temp() {
    close(temp_);
    temp_ = -1;
    unlink(temp_path_.c_str());
    temp_made_ = false;
  }

  // The new bytes go over the old ones before the file is cut to one record, so a file that already
  // held a record never passes through being empty.
  bool write_in_place(const unsigned char* bytes) {
    if (!pwrite_all(existing_, bytes, layout_record_size)) return fail("writing in place:", errno);
    if (ftruncate(existing_, layout_record_size) != 0) return fail("cutting it to one layout:", errno);
    if (fsync(existing_) != 0) return fail("flushing:", errno);
    return true;
  }

  // Make the rename itself survive a power cut; the layout is already safe if this fails.
  void sync_folder() const {
    const size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target_.substr(0, slash + 1);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      fsync(fd);
      close(fd);
    }
  }

  // Writes the bytes from the file's first byte on, whatever the file offset: the new temporary file and
  // the in-place write alike.
  static bool pwrite_all(int fd, const unsigned char* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
      const ssize_t n = pwrite(fd, bytes + done, size - done, static_cast<off_t>(done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n == 0) errno = EIO;
        return false;
      }
      done += static_cast<size_t>(n);
    }
    return true;
  }

  std::string target_;
  std::string temp_path_;
  int existing_ = -1;
  struct stat existing_info_ {};
  int temp_ = -1;
  bool temp_made_ = false;
  std::string failure_;
};

// Where a save lands: the layout file, or what it links to, followed link by link, so a player who
// keeps the layout elsewhere and links it in keeps the link. A relative link counts from its folder.
std::string resolve_links(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char target[PATH_MAX];
    const ssize_t n = readlink(path.c_str(), target, sizeof target);
    if (n <= 0 || n == static_cast<ssize_t>(sizeof target)) return path;
    const std::string link(target, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    if (link.front() == '/' || slash == std::string::npos) {
      path = link;
    } else {
      path.resize(slash + 1);
      path += link;
    }
  }
  return path;  // a loop of links: opening it fails, and the save says so
}

}  // namespace

long layout_record_count(const char* path) {
  const LayoutFile file(path);
  return file.is_open() ? file.records() : -1;
}

bool read_layout_record(const char* path, long record) { return LayoutFile(path).read(record); }

bool load_layout_record(int choice) {
  if (choice == 1) {
    load_builtin_layout();
    return true;
  }
  if (choice == 3) return load_user_layout();
  return true;  // the editor's trial plays the board the editor built
}

bool write_user_layout(OnFailure on_failure) {
  unsigned char bytes[layout_record_size];
  std::memcpy(bytes, cell_occupied, sizeof bytes);
  const SaveGuard saving;
  return Save(resolve_links(user_layout_path)).run(bytes, on_failure);
}

bool UserLayoutProbe::open(const char* path) {
  if (fd_ < 0) fd_ = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  return fd_ >= 0;
}

void UserLayoutProbe::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}
