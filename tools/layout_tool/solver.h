// Can a deal be cleared? A depth-first search over the pairs of free tiles, with memory of dead states.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "board/board.h"

enum class Outcome { cleared, dead, undecided };

class Solver {
 public:
  // Learns the tiles of a layout (cell > 0 is a tile) and which tile blocks which.
  explicit Solver(const int8_t* occupied);

  // Tries to clear the layout with the faces of `faces` (indexed by cell, as cell_face). Gives up with
  // `undecided` after `node_budget` positions, so one hard deal cannot hold up a whole measurement.
  Outcome solve(const int32_t* faces, long node_budget);

  int tiles() const { return static_cast<int>(cells_.size()); }
  // Positions looked at by the last solve.
  long nodes() const { return nodes_; }

 private:
  bool search();
  bool is_free(int tile) const;
  void remove(int tile);
  void restore_to(size_t mark);
  void take_forced_pairs();
  bool some_face_is_stuck() const;
  bool order_is_impossible() const;
  int stack_base(int tile) const;
  int weight(int tile) const;
  int shake();

  bool seen(uint64_t hash) const;
  void remember(uint64_t hash);
  void grow();
  void forget_all();

  // The layout, fixed for the solver's life. Tile neighbours are tile numbers, -1 for none.
  std::vector<int> cells_, left_, right_, above_, below_;
  std::vector<uint8_t> row_end_;
  std::vector<uint64_t> keys_;

  // One deal.
  std::vector<std::vector<int>> tiles_of_face_;
  std::vector<uint8_t> alive_;
  std::vector<int> removed_;
  int remaining_ = 0;
  uint64_t hash_ = 0;
  long nodes_ = 0;
  long budget_ = 0;
  bool out_of_budget_ = false;
  int shake_ = 0;  // how far a round may stray from the order of weight()
  std::mt19937_64 shake_random_;

  // Scratch space of order_is_impossible, kept to spare an allocation per position.
  mutable std::vector<int> node_, waiting_, first_edge_, fill_, targets_, ready_;
  mutable std::vector<std::pair<int, int>> pairs_, edges_;

  // Hashes of positions known to be dead: an open-addressed set that forgets between deals by
  // clearing only the slots it used.
  static constexpr size_t max_dead_slots = size_t{1} << 23;
  std::vector<uint64_t> dead_ = std::vector<uint64_t>(4096, 0);
  std::vector<size_t> used_slots_;
};
