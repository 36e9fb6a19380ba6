#pragma once
// The viewer procs' inline queries of the store choice as guest blocks: the
// count of distinct trophies owned (the length of the id list) and the
// address of the trophy state halfwords, each the working copy's in a
// one-player mode or game mode 12, else the saved store's. The query's
// blocks lie at fixed distances from its first call, at a; where that call
// ends a block of the proc, the proc makes it.
#include "game/tu/vantor__ty__toy/state_blocks.h"

namespace korv::game::tu::u_vantor_ty_toy {

struct OwnedQuery {
  u32 a;           // the call of gm_IsCurrently1PMode
  u32 dest;        // the count's register; unused by the state-array query
  bool a_is_block; // a starts a block of its own
  u32 base = 31;   // the register holding _Toy_804A26B8
};

inline constexpr StoreChoice count_choice(const OwnedQuery& q) {
  return {q.a + 4, q.a + 0x1C, q.a + 0x24, q.a + 0x28, at::gmMainLib_GetTrophyCount};
}
inline constexpr StoreChoice states_choice(const OwnedQuery& q) {
  return {q.a + 4, q.a + 0x1C, q.a + 0x24, q.a + 0x28, at::gmMainLib_GetTrophyFlags};
}

// The count, sign-extended into q.dest; the proc goes on at a + 0x2C.
inline bool owned_count_block(Cpu& cpu, const OwnedQuery& q, u32& pc) {
  rt::Regs& r = cpu.regs;
  const StoreChoice c = count_choice(q);
  if (pc == q.a && q.a_is_block) {
    pc = ask_one_player_mode(cpu, c);
  } else if (pc == c.w) {
    r.gpr[q.dest] = u32(i32(i16(rt::read16(cpu, r.gpr[q.base] + kOwnedCount))));
    pc = q.a + 0x2C;
  } else if (pc == c.j) {
    r.gpr[q.dest] = u32(i32(i16(rt::read16(cpu, r.gpr[3]))));
    pc = q.a + 0x2C;
  } else {
    return store_choice_block(cpu, c, pc);
  }
  return true;
}

// The whole count query, for a proc that runs it as one piece from its
// first call: gives a + 0x2C.
inline u32 owned_count(Cpu& cpu, const OwnedQuery& q) {
  u32 pc = ask_one_player_mode(cpu, count_choice(q));
  while (pc != q.a + 0x2C) owned_count_block(cpu, q, pc);
  return pc;
}

// The state halfwords' address in r3; the proc goes on at a + 0x28, its own
// block.
inline bool trophy_states_block(Cpu& cpu, const OwnedQuery& q, u32& pc) {
  rt::Regs& r = cpu.regs;
  const StoreChoice c = states_choice(q);
  if (pc == q.a && q.a_is_block) {
    pc = ask_one_player_mode(cpu, c);
  } else if (pc == c.w) {
    r.gpr[3] = r.gpr[q.base] + kStates;
    pc = c.j;
  } else {
    return store_choice_block(cpu, c, pc);
  }
  return true;
}

}  // namespace korv::game::tu::u_vantor_ty_toy
