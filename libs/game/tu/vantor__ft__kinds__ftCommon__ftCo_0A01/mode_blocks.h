#pragma once
// The block form of the CPU player's behaviour modes, their frames and the
// core step: the port loops over its current block, entered at its own
// address; every other block begins after a call, at the return address of
// the K-th bl to the callee, found in the guest code. A call goes on at the
// block it returns to; a callee that leaves by a jump into the port's code
// goes on at the block of that address, and an address that is none of the
// port's blocks stops the run ("no block at").
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <type_traits>

#include "game/port.h"
#include "game/shared/call_blocks.h"
#include "game/shared/guest_calls.h"
#include "game/shared/named_block_stop.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace mode_blocks {

// The blocks of the behaviour modes and their frames, by what they follow.
enum Id : u32 {
  kEntry,
  kSituation,          // the stage-situation search
  kSpecial,            // the special target's search
  kSpecialTested,      // the special target's close-range test
  kSpecialMoved,       // the move towards it
  kTarget,             // the target's search
  kItem,               // the item of interest's search
  kSecond,             // the search of +0x1AD8
  kChosen,             // the search of a fighter to walk to
  kHeldUp,             // the held-up test
  kMeasured,           // the target's distance for the close-range bit
  kLimitMeasured,      // its distance for the distance limit
  kSpotSearched,       // the search of a spot next to the target
  kRouted,             // the waypoint step towards a goal
  kWalked,             // the walk to the item of interest
  kFollowed,           // the walk to a fighter
  kStaged,             // the stage's own handling of its situation
  kLeft,               // the blast zones' left,
  kRight,              // right,
  kBottom,             // bottom
  kTop,                // and top
  kSpotFound,          // the spot towards the stage's centre
  kProbed,             // the floor probe
  kFiltered,           // the special lines' test
  kRoamed,             // the roaming goal
  kMoved,              // the movement step
  kDrawn,              // the first random draw; the k-th is kDrawn + k
  kDone = kDrawn + 8,  // a call after which the frame closes
};

// A block: the id the port's loop knows it by, and where it begins.
struct Block {
  u32 id;
  u32 (*start)(Cpu&);
};

template <u32 Self>
u32 function_start(Cpu&) {
  return Self;
}
template <u32 Self>
constexpr Block entry(u32 id) {
  return {id, &function_start<Self>};
}
// The block after Self's K-th call of Target.
template <u32 Self, u32 Target, u32 K = rt::kSoleSite>
constexpr Block after(u32 id) {
  return {id, &call_blocks::after<Self, Target, K>};
}

// Lists of blocks (arrays of them) as one, for ports that share most of
// their blocks.
template <class List>
inline constexpr std::size_t block_count = std::extent_v<List>;
template <std::size_t N>
inline constexpr std::size_t block_count<std::array<Block, N>> = N;

template <class... Lists>
constexpr std::array<Block, (block_count<Lists> + ...)> join(const Lists&... lists) {
  std::array<Block, (block_count<Lists> + ...)> all{};
  std::size_t i = 0;
  (
      [&] {
        for (const Block& b : lists) all[i++] = b;
      }(),
      ...);
  return all;
}

template <u32 Self>
struct Run {
  Cpu& cpu;
  std::span<const Block> blocks;

  // The block that begins at pc.
  u32 block_at(u32 pc) const {
    for (const Block& b : blocks)
      if (b.start(cpu) == pc) return b.id;
    no_block_in(Self, pc);
  }
  // Target (args from r3) from Self's K-th site; `then` is the block after it.
  template <u32 Target, u32 K = rt::kSoleSite>
  u32 call(u32 then, std::initializer_list<u32> args = {}) const {
    set_args(cpu, args);
    const rt::ResumePoint p = rt::call_guest_resumable(cpu, Target, call_blocks::after<Self, Target, K>(cpu));
    return p.jumped ? block_at(p.resume & ~3u) : then;
  }
};

}  // namespace mode_blocks

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
