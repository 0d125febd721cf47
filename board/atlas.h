// Where every picture lives in the sprite atlas ("pliki/el2.png") and the background ("pliki/tlo2.jpg").
// The asset generator paints into these rectangles and the screens draw from them, so both read this table.
#pragma once

struct Region {
  int x, y, w, h;
};

inline constexpr int face_width = 60;
inline constexpr int face_height = 45;

// Face kind k (1..28) is the k-th 60x45 slot of the top strip; slot 0 is never drawn.
constexpr Region face_region(int kind) { return {face_width * kind, 0, face_width, face_height}; }

// The atlas.
inline constexpr Region tile_body{0, 50, 68, 53};
inline constexpr Region tile_body_selected{70, 50, 68, 53};
inline constexpr Region hint_mark{70, 50, 60, 45};
inline constexpr Region editor_tile{0, 50, 63, 48};
inline constexpr Region slot_frame{140, 50, 60, 45};
inline constexpr Region alert_icon{210, 50, 33, 33};
inline constexpr Region layer_control_strip{250, 50, 61, 18};
inline constexpr Region layer_arrow_left_lit{250, 70, 19, 18};
inline constexpr Region layer_arrow_right_lit{293, 70, 19, 18};
inline constexpr Region play_toolbar_strip{0, 110, 362, 36};
inline constexpr Region blank_button{0, 110, 71, 36};
inline constexpr Region button_glow{363, 110, 70, 30};
inline constexpr Region button_glow_small{363, 110, 65, 25};
inline constexpr Region title_banner{440, 70, 230, 62};
inline constexpr Region menu_picture{720, 70, 48, 64};

// The tiles drawn after a tile that can lie over it: right, below and diagonally below on its own
// layer, and the four on the layer above that overlap it (each layer sits 8 px up and left). A tile
// part names those present as a pattern, one bit each in this order.
struct LaterNeighbour {
  int layer, row, column;
};
inline constexpr LaterNeighbour later_neighbours[] = {{0, 0, 1}, {0, 1, 0}, {0, 1, 1}, {1, 0, 0},
                                                      {1, 0, 1}, {1, 1, 0}, {1, 1, 1}};
inline constexpr int later_neighbour_patterns = 1 << 7;
static_assert(later_neighbour_patterns == 1 << (sizeof later_neighbours / sizeof later_neighbours[0]));
// How far up and left each layer sits over the one below.
inline constexpr int layer_offset = 8;

inline constexpr int atlas_min_width = 1740;
inline constexpr int atlas_min_height = 146;

// The background picture.
inline constexpr int background_width = 800;
inline constexpr int background_height = 600;
inline constexpr Region backdrop_corner{0, 0, 300, 200};
inline constexpr Region panel_patch{300, 300, 10, 8};
inline constexpr Region veil_patch{0, 0, 63, 48};
