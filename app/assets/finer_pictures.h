// Finer copies of the background and the atlas, for windows that show the frame larger than 800x600.
#pragma once

#include <allegro5/allegro.h>

#include <string>
#include <string_view>

// The picture drawn `factor` (2 or 3) times as fine as the picture at `path`, from the very same drawing,
// when the asset folder holds one made from that file as it is now; null when none was made, it is not
// whole, or the player has replaced the file at `path` since. The atlas comes as stored: magenta is
// still magenta.
ALLEGRO_BITMAP* load_finer_picture(const std::string& path, int factor);

// Where the finer picture of `path` lies: "pliki/el2.png" at 2 is "pliki/el2@2x.png".
std::string finer_picture_path(const std::string& path, int factor);
// Where the record of the file a finer picture was made from lies: beside it, named "el2@2x.png.from".
std::string finer_record_path(const std::string& path, int factor);
// The record of a finer picture made from the file `name` (no folder) holding `bytes`: one line, exactly
// as coreutils' sha256sum prints it for that file.
std::string finer_record(std::string_view name, std::string_view bytes);
