// text_table template <teksty.txt> <out.pot>: the translators' entries for the shown lines.
// text_table lines <teksty.txt> <language.mo> <out.txt>: a language's text file of 40 lines.
// text_table spoken-template <mowa.txt> <out.pot>: the translators' entries for the spoken words.
// text_table spoken <mowa.txt> [<language.mo>] <out.txt>: a language's spoken file (English without a catalogue).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/text_table/catalogue.h"
#include "tools/text_table/spoken.h"

namespace {

// Runs one of four jobs, chosen by the first argument together with the argument count, and hands
// the real work to the catalogue and spoken functions. Each job reads its inputs, stops at the
// first problem with a message on stderr and status 1, and calls write_file only once the complete
// output is in memory. Input that is refused therefore leaves an existing output file as it was.
// Arguments that fit no job print the usage and give status 2.
int fail(const std::string& what) {
  std::fprintf(stderr, "text_table: %s\n", what.c_str());
  return 1;
}

bool read_file(const char* path, std::string* bytes) {
  // Binary mode keeps the bytes as they are; a compiled catalogue holds zero bytes, and its
  // offsets count every byte.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  *bytes = all.str();
  return true;
}

// The English table as the game reads it: 40 lines, missing ones empty.
bool read_english(const char* path, std::vector<std::string>* lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  lines->assign(40, "");
  // Reading stops at 40 lines or at the end of the file, whichever comes first, so a file of 38
  // lines leaves the last two empty. The size stays 40 either way, which translate_table and
  // template_entries count on when they index by place.
  for (auto& line : *lines)
    if (!std::getline(in, line)) break;
  return true;
}

// Written whole under a temporary name and renamed, so a failed run leaves no half file behind. Each file
// written is named in one line, which is how the build's check sees that no file is made twice.
bool write_file(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".new";
  {
    // The inner block closes the stream before the rename below, so the file is complete when it
    // takes its final name.
    std::ofstream out(temporary, std::ios::binary);
    // The flush pushes buffered bytes out now, so that a full disk shows up here as a failure and
    // not unnoticed in the destructor.
    if (!(out << bytes) || !out.flush()) return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) return false;
  // Printed after the rename has succeeded, so a failed write is never named as written.
  std::printf("text_table: wrote %s\n", path.c_str());
  return true;
}

// Folds an unreadable file and a faulty source into one error text that already carries the path,
// so callers pass it to fail unchanged.
bool read_spoken_source(const char* path, SpokenSource* source, std::string* error) {
  std::string bytes;
  if (!read_file(path, &bytes)) {
    *error = std::string("cannot read ") + path;
    return false;
  }
  *source = parse_spoken_source(bytes);
  if (!source->error.empty()) *error = std::string(path) + ": " + source->error;
  return source->error.empty();
}

// The empty msgid makes this the header entry of the gettext format. Only the template job writes
// it; spoken-template puts out its entries alone.
const char* const template_header =
    "# Translations of the lines Orvessa shows, of its desktop entry, of its AppStream file and of the words\n"
    "# it speaks. Each line of the game is known by its index in the text table, its context here. The\n"
    "# comments say where the line is drawn and how many pixels wide its room is; the tests measure every\n"
    "# translation. The spoken words come last, their contexts starting with \"spoken.\". Say the board, a\n"
    "# tile, a layout and a picture everywhere with your language's words for them in po/terms.txt.\n"
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Project-Id-Version: orvessa\\n\"\n"
    "\"Report-Msgid-Bugs-To: \\n\"\n"
    "\"Language: \\n\"\n"
    "\"MIME-Version: 1.0\\n\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\"Content-Transfer-Encoding: 8bit\\n\"\n";

}  // namespace

int main(int argc, char** argv) {
  // Without arguments the mode is empty, matches no job and falls through to the usage text.
  const std::string mode = argc > 1 ? argv[1] : "";
  std::vector<std::string> english;
  if (mode == "template" && argc == 4) {
    if (!read_english(argv[2], &english)) return fail(std::string("cannot read ") + argv[2]);
    if (!write_file(argv[3], template_header + template_entries(english)))
      return fail(std::string("cannot write ") + argv[3]);
    return 0;
  }
  if (mode == "lines" && argc == 5) {
    if (!read_english(argv[2], &english)) return fail(std::string("cannot read ") + argv[2]);
    std::string bytes;
    if (!read_file(argv[3], &bytes)) return fail(std::string("cannot read ") + argv[3]);
    const auto catalogue = parse_catalogue(bytes);
    if (!catalogue) return fail(std::string(argv[3]) + " is no compiled catalogue");
    const TranslatedTable table = translate_table(english, *catalogue);
    // Must be tested before the lines are used: on an error the table comes back only partly
    // translated.
    if (!table.error.empty()) return fail(std::string(argv[3]) + ": " + table.error);
    std::string text;
    for (const auto& line : table.lines) text += line + "\n";
    if (!write_file(argv[4], text)) return fail(std::string("cannot write ") + argv[4]);
    return 0;
  }
  if (mode == "spoken-template" && argc == 4) {
    SpokenSource source;
    std::string error;
    if (!read_spoken_source(argv[2], &source, &error)) return fail(error);
    if (!write_file(argv[3], spoken_template_entries(source.entries)))
      return fail(std::string("cannot write ") + argv[3]);
    return 0;
  }
  if (mode == "spoken" && (argc == 4 || argc == 5)) {
    SpokenSource source;
    std::string error;
    if (!read_spoken_source(argv[2], &source, &error)) return fail(error);
    // Stays empty when no catalogue is named, and the null pointer passed on below then asks for
    // the English file.
    std::optional<Catalogue> catalogue;
    if (argc == 5) {
      std::string bytes;
      if (!read_file(argv[3], &bytes)) return fail(std::string("cannot read ") + argv[3]);
      catalogue = parse_catalogue(bytes);
      if (!catalogue) return fail(std::string(argv[3]) + " is no compiled catalogue");
    }
    const SpokenFile file = make_spoken_file(source.entries, catalogue ? &*catalogue : nullptr);
    // The blame goes to the catalogue when there is one, otherwise to the English source.
    if (!file.error.empty()) return fail(std::string(argc == 5 ? argv[3] : argv[2]) + ": " + file.error);
    // The output is the last argument in both forms: argv[3] without a catalogue, argv[4] with
    // one.
    if (!write_file(argv[argc - 1], file.text)) return fail(std::string("cannot write ") + argv[argc - 1]);
    return 0;
  }
  std::fprintf(stderr,
               "usage: text_table template <teksty.txt> <out.pot>\n"
               "       text_table lines <teksty.txt> <language.mo> <out.txt>\n"
               "       text_table spoken-template <mowa.txt> <out.pot>\n"
               "       text_table spoken <mowa.txt> [<language.mo>] <out.txt>\n");
  return 2;
}
