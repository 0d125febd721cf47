// Can a deal be cleared? A depth-first search over the pairs of free tiles, with memory of dead states.
//
// Taking tiles off never makes another tile less free, which gives the two shortcuts that keep the
// search small: a face whose tiles on the board are all free can be cleared at once (nothing is lost by
// taking them now), and a face is stuck for good when more than half of its tiles lie in one stack
// (two tiles of one stack are never free together, so each needs a partner from outside).
#include "tools/layout_tool/solver.h"

#include <algorithm>
#include <random>
#include <utility>

#include "board/deal.h"

Solver::Solver(const int8_t* occupied) {
  std::vector<int> tile_at(cell_count, -1);
  for (int cell = 0; cell < cell_count; ++cell) {
    if (occupied[cell] <= 0) continue;
    tile_at[static_cast<size_t>(cell)] = static_cast<int>(cells_.size());
    cells_.push_back(cell);
  }
  auto tile = [&](int cell) { return cell >= 0 && cell < cell_count ? tile_at[static_cast<size_t>(cell)] : -1; };
  std::mt19937_64 random_keys(0x6f7276657373ULL);
  for (const int cell : cells_) {
    const int column = column_of(cell);
    left_.push_back(column > 0 ? tile(cell - 1) : -1);
    right_.push_back(column < board_columns - 1 ? tile(cell + 1) : -1);
    above_.push_back(tile(cell + cells_per_layer));
    below_.push_back(tile(cell - cells_per_layer));
    row_end_.push_back(column == 0 || column == board_columns - 1);
    keys_.push_back(random_keys() | 1);
  }
}

bool Solver::is_free(int tile) const {
  const size_t t = static_cast<size_t>(tile);
  const int above = above_[t], left = left_[t], right = right_[t];
  if (above >= 0 && alive_[static_cast<size_t>(above)]) return false;
  return row_end_[t] || left < 0 || !alive_[static_cast<size_t>(left)] || right < 0 ||
         !alive_[static_cast<size_t>(right)];
}

void Solver::remove(int tile) {
  alive_[static_cast<size_t>(tile)] = 0;
  hash_ ^= keys_[static_cast<size_t>(tile)];
  --remaining_;
  removed_.push_back(tile);
}

void Solver::restore_to(size_t mark) {
  while (removed_.size() > mark) {
    const int tile = removed_.back();
    removed_.pop_back();
    alive_[static_cast<size_t>(tile)] = 1;
    hash_ ^= keys_[static_cast<size_t>(tile)];
    ++remaining_;
  }
}

void Solver::take_forced_pairs() {
  for (bool took = true; took;) {
    took = false;
    for (const auto& tiles : tiles_of_face_) {
      int alive = 0, free = 0;
      for (const int t : tiles) {
        if (!alive_[static_cast<size_t>(t)]) continue;
        ++alive;
        free += is_free(t);
      }
      if (alive == 0 || alive != free || alive % 2 != 0) continue;
      for (const int t : tiles)
        if (alive_[static_cast<size_t>(t)]) remove(t);
      took = true;
    }
  }
}

// The lowest tile of the unbroken run of tiles that `tile` stands on.
int Solver::stack_base(int tile) const {
  for (int below = below_[static_cast<size_t>(tile)]; below >= 0 && alive_[static_cast<size_t>(below)];
       below = below_[static_cast<size_t>(below)])
    tile = below;
  return tile;
}

bool Solver::some_face_is_stuck() const {
  int bases[cell_count];
  for (const auto& tiles : tiles_of_face_) {
    int alive = 0;
    for (const int t : tiles)
      if (alive_[static_cast<size_t>(t)]) bases[alive++] = stack_base(t);
    if (alive % 2 != 0) return true;  // a face left with an odd count can never be cleared
    std::sort(bases, bases + alive);
    for (int run = 1, i = 1; i <= alive; ++i) {
      if (i < alive && bases[i] == bases[i - 1]) {
        ++run;
        continue;
      }
      if (2 * run > alive) return true;
      run = 1;
    }
  }
  return false;
}

// How much a tile is in the way: the tiles under it, and its row neighbours that wait for it.
int Solver::weight(int tile) const {
  int below = 0;
  for (int t = below_[static_cast<size_t>(tile)]; t >= 0 && alive_[static_cast<size_t>(t)]; t = below_[static_cast<size_t>(t)])
    ++below;
  int beside = 0;
  for (const int t : {left_[static_cast<size_t>(tile)], right_[static_cast<size_t>(tile)]})
    beside += t >= 0 && alive_[static_cast<size_t>(t)];
  return 4 * below + beside;
}

bool Solver::search() {
  if (++nodes_ > budget_) {
    out_of_budget_ = true;
    return false;
  }
  const size_t mark = removed_.size();
  take_forced_pairs();
  if (remaining_ == 0) return true;
  if (seen(hash_) || some_face_is_stuck()) {
    if (!seen(hash_)) remember(hash_);
    restore_to(mark);
    return false;
  }

  struct Move {
    int first, second, weight;
  };
  std::vector<Move> moves;
  int free_tiles[cell_count];
  for (const auto& tiles : tiles_of_face_) {
    int count = 0;
    for (const int t : tiles)
      if (alive_[static_cast<size_t>(t)] && is_free(t)) free_tiles[count++] = t;
    for (int i = 0; i < count; ++i)
      for (int j = i + 1; j < count; ++j)
        moves.push_back({free_tiles[i], free_tiles[j], weight(free_tiles[i]) + weight(free_tiles[j])});
  }
  std::stable_sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) { return a.weight > b.weight; });

  for (const Move& move : moves) {
    const size_t before = removed_.size();
    remove(move.first);
    remove(move.second);
    if (search()) return true;
    if (out_of_budget_) return false;
    restore_to(before);
  }
  remember(hash_);
  restore_to(mark);
  return false;
}

Outcome Solver::solve(const int32_t* faces, long node_budget) {
  const size_t n = cells_.size();
  face_.assign(n, 0);
  tiles_of_face_.assign(face_kinds + 1, {});
  for (size_t t = 0; t < n; ++t) {
    face_[t] = faces[cells_[t]];
    const size_t kind = face_[t] >= 1 && face_[t] <= face_kinds ? static_cast<size_t>(face_[t]) : 0;
    tiles_of_face_[kind].push_back(static_cast<int>(t));
  }
  // Faces that are not there cost nothing in the loops above; drop them.
  std::erase_if(tiles_of_face_, [](const std::vector<int>& tiles) { return tiles.empty(); });
  alive_.assign(n, 1);
  removed_.clear();
  remaining_ = static_cast<int>(n);
  hash_ = 0;
  for (const uint64_t key : keys_) hash_ ^= key;
  nodes_ = 0;
  budget_ = node_budget;
  out_of_budget_ = false;

  forget_all();

  const bool cleared = search();
  if (cleared) return Outcome::cleared;
  return out_of_budget_ ? Outcome::undecided : Outcome::dead;
}

// 0 marks an empty slot, so a position whose hash happens to be 0 is filed under 1.
bool Solver::seen(uint64_t hash) const {
  if (hash == 0) hash = 1;
  const size_t mask = dead_.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    if (dead_[slot] == hash) return true;
    if (dead_[slot] == 0) return false;
  }
}

void Solver::remember(uint64_t hash) {
  if (used_slots_.size() * 2 >= dead_.size()) {
    // Past a few million positions, forgetting only costs time, never a wrong answer.
    if (dead_.size() >= max_dead_slots) return;
    grow();
  }
  if (hash == 0) hash = 1;
  const size_t mask = dead_.size() - 1;
  size_t slot = hash & mask;
  while (dead_[slot] != 0 && dead_[slot] != hash) slot = (slot + 1) & mask;
  if (dead_[slot] == 0) used_slots_.push_back(slot);
  dead_[slot] = hash;
}

void Solver::grow() {
  std::vector<uint64_t> hashes;
  hashes.reserve(used_slots_.size());
  for (const size_t slot : used_slots_) hashes.push_back(dead_[slot]);
  dead_.assign(dead_.size() * 2, 0);
  used_slots_.clear();
  for (const uint64_t hash : hashes) remember(hash);
}

void Solver::forget_all() {
  for (const size_t slot : used_slots_) dead_[slot] = 0;
  used_slots_.clear();
}
