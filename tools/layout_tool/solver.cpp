// Can a deal be cleared? A depth-first search over the pairs of free tiles, with memory of dead states.
//
// Taking tiles off never makes another tile less free, which gives the shortcuts that keep the search
// small: a face whose tiles on the board are all free can be cleared at once (nothing is lost by taking
// them now); a face is stuck for good when more than half of its tiles lie in one stack (two tiles of
// one stack are never free together, so each needs a partner from outside); and the faces down to their
// last two tiles fix an order of removal that may turn out to be circular.
#include "tools/layout_tool/solver.h"

#include <algorithm>
#include <random>
#include <utility>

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

// Faces with two tiles left pin down an order: the pair goes in one move, after every tile stacked on
// either of its tiles; and when both lie in one unbroken run of a row, after the rest of the run
// outside them and before the tiles between them (each end can only be freed from its own side).
// Together with "a tile goes after the tile on top of it", a cycle in this order means no sequence of
// moves clears the board.
bool Solver::order_is_impossible() const {
  const size_t n = cells_.size();
  node_.resize(n);
  for (size_t t = 0; t < n; ++t) node_[t] = static_cast<int>(t);
  pairs_.clear();
  for (const auto& tiles : tiles_of_face_) {
    int alive[2], count = 0;
    for (const int t : tiles)
      if (alive_[static_cast<size_t>(t)] && count++ < 2) alive[count - 1] = t;
    if (count != 2) continue;
    node_[static_cast<size_t>(alive[1])] = alive[0];
    pairs_.emplace_back(alive[0], alive[1]);
  }

  edges_.clear();
  for (size_t t = 0; t < n; ++t) {
    const int above = above_[t];
    if (!alive_[t] || above < 0 || !alive_[static_cast<size_t>(above)]) continue;
    if (node_[static_cast<size_t>(above)] == node_[t]) return true;  // one tile of a pair covers the other
    edges_.emplace_back(node_[static_cast<size_t>(above)], node_[t]);
  }
  for (auto [a, b] : pairs_) {
    if (cells_[static_cast<size_t>(a)] / board_columns != cells_[static_cast<size_t>(b)] / board_columns) continue;
    if (cells_[static_cast<size_t>(a)] > cells_[static_cast<size_t>(b)]) std::swap(a, b);
    int k = right_[static_cast<size_t>(a)];
    while (k >= 0 && k != b && alive_[static_cast<size_t>(k)]) k = right_[static_cast<size_t>(k)];
    if (k != b) continue;  // a gap between them: each may be freed from the middle
    const int pair = node_[static_cast<size_t>(a)];
    for (k = right_[static_cast<size_t>(a)]; k != b; k = right_[static_cast<size_t>(k)])
      edges_.emplace_back(pair, node_[static_cast<size_t>(k)]);
    for (k = left_[static_cast<size_t>(a)]; k >= 0 && alive_[static_cast<size_t>(k)]; k = left_[static_cast<size_t>(k)])
      edges_.emplace_back(node_[static_cast<size_t>(k)], pair);
    for (k = right_[static_cast<size_t>(b)]; k >= 0 && alive_[static_cast<size_t>(k)];
         k = right_[static_cast<size_t>(k)])
      edges_.emplace_back(node_[static_cast<size_t>(k)], pair);
  }
  if (pairs_.empty()) return false;  // stacking alone never forms a cycle

  // Kahn's topological sort: whatever cannot be ordered lies on a cycle.
  waiting_.assign(n, 0);
  first_edge_.assign(n + 1, 0);
  for (const auto& [from, to] : edges_) {
    ++waiting_[static_cast<size_t>(to)];
    ++first_edge_[static_cast<size_t>(from) + 1];
  }
  for (size_t t = 0; t < n; ++t) first_edge_[t + 1] += first_edge_[t];
  targets_.resize(edges_.size());
  fill_.assign(first_edge_.begin(), first_edge_.end() - 1);
  for (const auto& [from, to] : edges_) targets_[static_cast<size_t>(fill_[static_cast<size_t>(from)]++)] = to;

  ready_.clear();
  int nodes = 0;
  for (size_t t = 0; t < n; ++t) {
    if (!alive_[t] || node_[t] != static_cast<int>(t)) continue;
    ++nodes;
    if (waiting_[t] == 0) ready_.push_back(static_cast<int>(t));
  }
  int ordered = 0;
  while (!ready_.empty()) {
    const size_t t = static_cast<size_t>(ready_.back());
    ready_.pop_back();
    ++ordered;
    for (int e = first_edge_[t]; e < first_edge_[t + 1]; ++e)
      if (--waiting_[static_cast<size_t>(targets_[static_cast<size_t>(e)])] == 0)
        ready_.push_back(targets_[static_cast<size_t>(e)]);
  }
  return ordered != nodes;
}

// How much a tile is in the way: the tiles under it count most, then the tiles of its row run, which
// can only leave from the ends. Trying such tiles first clears most deals without any going back.
int Solver::weight(int tile) const {
  int below = 0;
  for (int t = below_[static_cast<size_t>(tile)]; t >= 0 && alive_[static_cast<size_t>(t)];
       t = below_[static_cast<size_t>(t)])
    ++below;
  int beside = 0;
  for (int t = left_[static_cast<size_t>(tile)]; t >= 0 && alive_[static_cast<size_t>(t)];
       t = left_[static_cast<size_t>(t)])
    ++beside;
  for (int t = right_[static_cast<size_t>(tile)]; t >= 0 && alive_[static_cast<size_t>(t)];
       t = right_[static_cast<size_t>(t)])
    ++beside;
  return 4 * below + beside;
}

int Solver::shake() { return shake_ ? static_cast<int>(shake_random_() % static_cast<uint64_t>(shake_ + 1)) : 0; }

bool Solver::search() {
  if (++nodes_ > budget_) {
    out_of_budget_ = true;
    return false;
  }
  const size_t mark = removed_.size();
  take_forced_pairs();
  if (remaining_ == 0) return true;
  if (seen(hash_) || some_face_is_stuck() || order_is_impossible()) {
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
        moves.push_back({free_tiles[i], free_tiles[j], weight(free_tiles[i]) + weight(free_tiles[j]) + shake()});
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
  // Tiles grouped by face; only equality of faces matters, so any values will do.
  std::vector<std::pair<int32_t, int>> by_face;
  for (size_t t = 0; t < n; ++t) by_face.emplace_back(faces[cells_[t]], static_cast<int>(t));
  std::sort(by_face.begin(), by_face.end());
  tiles_of_face_.clear();
  for (size_t i = 0; i < by_face.size(); ++i) {
    if (i == 0 || by_face[i].first != by_face[i - 1].first) tiles_of_face_.emplace_back();
    tiles_of_face_.back().push_back(by_face[i].second);
  }
  forget_all();
  nodes_ = 0;

  // A depth-first search that goes wrong near the top can spend any budget below that one mistake.
  // So it runs in rounds of growing length, each after the first with the order of moves shaken a
  // little; what one round proved dead stays known to the next.
  shake_random_.seed(12345);  // the same deal gets the same answer, whatever came before it
  long round_budget = std::min(node_budget, 2000L);
  for (int round = 0;; ++round) {
    alive_.assign(n, 1);
    removed_.clear();
    remaining_ = static_cast<int>(n);
    hash_ = 0;
    for (const uint64_t key : keys_) hash_ ^= key;
    shake_ = round == 0 ? 0 : 6;
    budget_ = std::min(node_budget, nodes_ + round_budget);
    out_of_budget_ = false;
    if (search()) return Outcome::cleared;
    if (!out_of_budget_) return Outcome::dead;
    if (nodes_ >= node_budget) return Outcome::undecided;
    round_budget *= 2;
  }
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
