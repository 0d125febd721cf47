// The asset generator: paints the atlas, the background and the icon, synthesises the click, and gathers
// font and texts.
//
//   make_assets OUTPUT_DIR TEXTS_FILE
//
// Writes into OUTPUT_DIR el2.png and tlo2.jpg; their finer copies el2@2x.png, el2@3x.png, tlo2@2x.jpg and
// tlo2@3x.jpg, each with the record of the file it was made from (el2@2x.png.from...); the window icon
// icon-32.png to icon-256.png; s0.wav, the cues cue-selected.wav to cue-cleared.wav, arial.ttf, font-license.txt and
// teksty.txt; and nothing else, so the player's saved layout and the layout tool's file beside them are never touched.
// The same sources always give the same bytes: nothing here reads the clock or an unseeded random source.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/assets/finer_pictures.h"
#include "app/assets/handles.h"
#include "art.h"
#include "board/atlas.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* font_source = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
constexpr const char* font_license = "/usr/share/doc/fonts-liberation/copyright";

void start_allegro() {
  if (!al_install_system(ALLEGRO_VERSION_INT, nullptr)) throw std::runtime_error("cannot start Allegro");
  if (!al_init_primitives_addon() || !al_init_image_addon()) throw std::runtime_error("cannot start Allegro's add-ons");
  // Fixed encoder settings, so the files do not depend on a configuration file somewhere on the machine.
  ALLEGRO_CONFIG* config = al_get_system_config();
  al_set_config_value(config, "image", "png_compression_level", "9");
  al_set_config_value(config, "image", "jpeg_quality_level", "95");
}

// Files are written next to their final name and renamed over it, so a half-written asset never stands.
void write_bytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  const fs::path temporary = file.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  fs::rename(temporary, file);
}

std::vector<std::uint8_t> read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void save_picture(ALLEGRO_BITMAP* picture, const fs::path& file) {
  const fs::path temporary = file.parent_path() / ("part-" + file.filename().string());
  if (!al_save_bitmap(temporary.string().c_str(), picture)) throw std::runtime_error("cannot write " + file.string());
  fs::rename(temporary, file);
}

// The finer copies a larger window draws from: 2x for a window up to twice the frame, 3x beyond, as on a
// 4K screen in full screen.
constexpr int finer_factors[] = {2, 3};

// The file name of a picture at a factor: the name itself at 1.
std::string name_at(const std::string& name, int factor) {
  return factor == 1 ? name : finer_picture_path(name, factor);
}

void make_atlas(const fs::path& out, int factor) {
  const Canvas atlas{new_picture(atlas_min_width * factor, atlas_min_height * factor), factor};
  paint_faces(atlas);
  paint_tiles(atlas);
  paint_controls(atlas);
  paint_title(atlas);
  paint_menu_picture(atlas);
  save_picture(atlas.bitmap, out / name_at("el2.png", factor));
  al_destroy_bitmap(atlas.bitmap);
}

void make_backdrop(const fs::path& out, int factor) {
  ALLEGRO_BITMAP* backdrop = paint_backdrop(factor);
  save_picture(backdrop, out / name_at("tlo2.jpg", factor));
  al_destroy_bitmap(backdrop);
}

// Written last, once both pictures stand: a record always names a file its finer picture was made from.
void record_source(const fs::path& out, const std::string& name, int factor) {
  const std::vector<std::uint8_t> bytes = read_bytes(out / name);
  const std::string line =
      finer_record(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  write_bytes(out / finer_record_path(name, factor), std::vector<std::uint8_t>(line.begin(), line.end()));
}

// The sizes a desktop looks for in the hicolor theme, which the window hands to the window manager too;
// each is drawn afresh from the design.
constexpr int icon_sizes[] = {32, 48, 64, 128, 256};

void make_icons(const fs::path& out) {
  for (const int size : icon_sizes) {
    ALLEGRO_BITMAP* icon = paint_icon(size);
    save_picture(icon, out / ("icon-" + std::to_string(size) + ".png"));
    al_destroy_bitmap(icon);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_assets OUTPUT_DIR TEXTS_FILE\n");
    return 2;
  }
  try {
    const fs::path out = argv[1];
    fs::create_directories(out);
    start_allegro();
    make_atlas(out, 1);
    make_backdrop(out, 1);
    for (const int factor : finer_factors) {
      make_atlas(out, factor);
      make_backdrop(out, factor);
      record_source(out, "el2.png", factor);
      record_source(out, "tlo2.jpg", factor);
    }
    make_icons(out);
    write_bytes(out / "s0.wav", click_sound_wav());
    const std::vector<std::vector<std::uint8_t>> cues = cue_sound_wavs();
    for (size_t k = 0; k < cues.size(); ++k) write_bytes(out / fs::path(cue_sound_files[k]).filename(), cues[k]);
    write_bytes(out / "arial.ttf", read_bytes(font_source));
    write_bytes(out / "font-license.txt", read_bytes(font_license));
    write_bytes(out / "teksty.txt", read_bytes(argv[2]));
    // One line a run, which is how the build's check sees that the pictures are painted once.
    std::printf("make_assets: painted the pictures and made the click into %s\n", out.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_assets: %s\n", e.what());
    return 1;
  }
  return 0;
}
