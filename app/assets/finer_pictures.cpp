// Finding the finer pictures that belong to the background and the atlas as they are now.
//
// A finer picture is shown only with the very file it was made from: its record holds that file's SHA-256,
// in the form sha256sum prints, so a player who paints their own finer pictures can write the record with
// a standard tool. The checks run cheapest first, and the finer file is not read unless the record matches.
#include "app/assets/finer_pictures.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>

#include "app/assets/file_checks.h"
#include "app/assets/sha256.h"

namespace {

// A record is one short line; anything longer is not one of ours, and is not read whole.
constexpr std::streamsize record_limit = 4096;

// The file's first `limit` bytes (all of it when `limit` is negative), read in one call; an unreadable
// file reads as empty.
std::string file_contents(const std::string& path, std::streamsize limit = -1) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  const std::streamsize size = file.tellg();
  if (!file || size <= 0) return {};
  std::string bytes(static_cast<size_t>(limit < 0 ? size : std::min(size, limit)), '\0');
  file.seekg(0);
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(file.gcount()));
  return bytes;
}

std::string_view file_name(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

enum class Format { png, jpeg, other };

Format format_of(std::string_view path) {
  const std::string_view name = file_name(path);
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return Format::other;
  std::string extension(name.substr(dot + 1));
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (extension == "png") return Format::png;
  if (extension == "jpg" || extension == "jpeg") return Format::jpeg;
  return Format::other;
}

struct Size {
  unsigned width, height;
  bool operator==(const Size&) const = default;
};

unsigned big_endian(std::string_view bytes, size_t at, int count) {
  unsigned value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

// A PNG names its size in the header chunk, which must come first.
std::optional<Size> png_size(std::string_view bytes) {
  if (bytes.size() < 24 || bytes.substr(1, 3) != "PNG" || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  return Size{big_endian(bytes, 16, 4), big_endian(bytes, 20, 4)};
}

// A JPEG names its size in its start-of-frame segment, found by walking the segments before it.
std::optional<Size> jpeg_size(std::string_view bytes) {
  if (bytes.size() < 4 || bytes.substr(0, 2) != "\xFF\xD8") return std::nullopt;
  size_t at = 2;
  while (at + 4 <= bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF) {
    const unsigned marker = static_cast<unsigned char>(bytes[at + 1]);
    const size_t length = big_endian(bytes, at + 2, 2);
    const bool start_of_frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (start_of_frame) {
      if (at + 9 > bytes.size()) return std::nullopt;
      return Size{big_endian(bytes, at + 7, 2), big_endian(bytes, at + 5, 2)};
    }
    if (marker == 0xDA || length < 2) return std::nullopt;  // coded data before any frame: not a picture
    at += 2 + length;
  }
  return std::nullopt;
}

std::optional<Size> picture_size(Format format, std::string_view bytes) {
  return format == Format::png ? png_size(bytes) : jpeg_size(bytes);
}

bool is_whole(Format format, std::string_view bytes) {
  return format == Format::png ? png_is_whole(bytes) : jpeg_is_whole(bytes);
}

bool hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Whether `record` says its finer picture was made from the file `name` with these `bytes`. Besides our
// own line, this takes sha256sum's binary-mode mark ("*"), upper-case digits, a line without its newline,
// and a folder before the name (from running sha256sum on "pliki/el2.png").
bool record_matches(std::string_view record, std::string_view name, std::string_view bytes) {
  const size_t end = record.find('\n');
  std::string_view line = record.substr(0, end);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() < 67 || line[64] != ' ' || (line[65] != ' ' && line[65] != '*')) return false;
  if (file_name(line.substr(66)) != name) return false;
  std::string digest(line.substr(0, 64));
  for (char& c : digest) {
    if (!hex_digit(c)) return false;
    c = static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
  }
  return digest == sha256_hex(bytes);
}

}  // namespace

std::string finer_picture_path(const std::string& path, int factor) {
  const size_t name_starts = path.size() - file_name(path).size();
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < name_starts) dot = path.size();
  return path.substr(0, dot) + "@" + std::to_string(factor) + "x" + path.substr(dot);
}

std::string finer_record_path(const std::string& path, int factor) {
  return finer_picture_path(path, factor) + ".from";
}

std::string finer_record(std::string_view name, std::string_view bytes) {
  return sha256_hex(bytes) + "  " + std::string(name) + "\n";
}

ALLEGRO_BITMAP* load_finer_picture(const std::string& path, int factor) {
  const Format format = format_of(path);
  if (format == Format::other || factor < 2) return nullptr;
  const std::string record = file_contents(finer_record_path(path, factor), record_limit);
  if (record.empty()) return nullptr;
  const std::string original = file_contents(path);
  if (!record_matches(record, file_name(path), original)) return nullptr;
  const std::optional<Size> size = picture_size(format, original);
  const std::string finer_path = finer_picture_path(path, factor);
  const std::string finer = file_contents(finer_path);
  if (!size || !is_whole(format, finer)) return nullptr;
  const Size wanted{size->width * static_cast<unsigned>(factor), size->height * static_cast<unsigned>(factor)};
  if (picture_size(format, finer) != wanted) return nullptr;
  return al_load_bitmap(finer_path.c_str());
}
