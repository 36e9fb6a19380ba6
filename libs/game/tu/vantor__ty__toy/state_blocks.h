#pragma once
// The blocks that the trophy state's block-dispatched ports repeat: the
// store choice (working copy during a one-player mode or game mode 12, else
// the saved store, asked afresh at every access) and the exclusion test of
// the listed trophy ids under the US setting. A port hands a block address
// to these first; each returns false for an address that is none of its.
#include "game/port.h"
#include "game/records/toy.h"
#include "game/shared/fpr_value.h"
#include "ppc/fpscr.h"
#include "game/tu/vantor__ty__toy/addresses.h"

namespace korv::game::tu::u_vantor_ty_toy {

// The working copy's state halfwords.
inline constexpr u32 kWorkingStates = toy::Toy_804A284C + toy::state::trophy_states;
// Offsets of the working copy from the base register of the ports.
inline constexpr u32 kInitMark = toy::Toy_804A284C - toy::globals_base + toy::state::init_mark;
inline constexpr u32 kCategoryFlags = toy::Toy_804A284C - toy::globals_base + toy::state::category_flags;
inline constexpr u32 kCategoryFlags2 = toy::Toy_804A284C - toy::globals_base + toy::state::category_flags_2;
inline constexpr u32 kStates = toy::Toy_804A284C - toy::globals_base + toy::state::trophy_states;
inline constexpr u32 kOwnedCount = toy::Toy_804A284C - toy::globals_base + toy::state::owned_count;

// One store choice. The block before t calls gm_IsCurrently1PMode with LR
// t; the block at w (the port's own) takes the working copy and goes on at
// j; s calls the saved-store accessor with LR j, unless the port keeps s
// among its own blocks (the count accesses).
struct StoreChoice {
  u32 t;
  u32 w;
  u32 s;
  u32 j;
  u32 accessor;  // 0: the port runs s itself
};

inline bool store_choice_block(Cpu& cpu, const StoreChoice& c, u32& pc) {
  rt::Regs& r = cpu.regs;
  if (pc == c.t) {
    ppc::cmpw(r, 0, r.gpr[3], 0);
    pc = r.gpr[3] != 0 ? c.w : c.t + 8;
  } else if (pc == c.t + 8) {
    rt::call_guest(cpu, at::gm_GetCurrentGameMode, c.t + 12);
    pc = c.t + 12;
  } else if (pc == c.t + 12) {
    r.gpr[0] = r.gpr[3] & 0xFF;
    ppc::cmplw(r, 0, r.gpr[0], 12);
    pc = r.gpr[0] == 12 ? c.w : c.s;
  } else if (pc == c.s && c.accessor != 0) {
    rt::call_guest(cpu, c.accessor, c.j);
    pc = c.j;
  } else {
    return false;
  }
  return true;
}

// The call that starts a store choice.
inline u32 ask_one_player_mode(Cpu& cpu, const StoreChoice& c) {
  rt::call_guest(cpu, at::gm_IsCurrently1PMode, c.t);
  return c.t;
}

// The working copy's two category-flag halfwords ORed into a halfword of
// the frame at r1 + slot, whose address stands for the flags: r4 and r0 as
// the guest leaves them, r3 = the slot.
inline u32 working_category_flags(Cpu& cpu, u32 base, u32 slot) {
  rt::Regs& r = cpu.regs;
  r.gpr[4] = rt::read16(cpu, base + kCategoryFlags);
  r.gpr[3] = r.gpr[1] + slot;
  r.gpr[0] = rt::read16(cpu, base + kCategoryFlags2) | r.gpr[4];
  rt::write16(cpu, r.gpr[3], u16(r.gpr[0]));
  return r.gpr[3];
}

// One exclusion test over the id in register id_reg: the block at e loads
// the list into list_reg and asks lbLang_IsSettingUS (LR e + 8); the join
// block goes on at join + 8 for an allowed trophy and to skip for a listed
// one.
struct ExclusionTest {
  u32 e;
  u32 list_reg;
  u32 id_reg;
  u32 compare;
  u32 equal;
  u32 step;
  u32 load;
  u32 allowed;
  u32 join;
  u32 skip;
};

inline bool exclusion_block(Cpu& cpu, const ExclusionTest& x, u32& pc) {
  rt::Regs& r = cpu.regs;
  u32& list = r.gpr[x.list_reg];
  if (pc == x.e) {
    list = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6EB4);
    rt::call_guest(cpu, at::lbLang_IsSettingUS, x.e + 8);
    pc = x.e + 8;
  } else if (pc == x.e + 8) {
    ppc::cmpw(r, 0, r.gpr[3], 0);
    pc = r.gpr[3] == 0 ? x.allowed : x.e + 16;
  } else if (pc == x.e + 16) {
    pc = x.load;
  } else if (pc == x.load) {
    r.gpr[0] = u32(i32(i16(rt::read16(cpu, list))));
    ppc::cmpw(r, 0, r.gpr[0], 0xFFFFFFFF);
    pc = r.gpr[0] == 0xFFFFFFFF ? x.allowed : x.compare;
  } else if (pc == x.compare) {
    ppc::cmpw(r, 0, r.gpr[0], r.gpr[x.id_reg]);
    pc = r.gpr[0] == r.gpr[x.id_reg] ? x.equal : x.step;
  } else if (pc == x.equal) {
    r.gpr[0] = 0;
    pc = x.join;
  } else if (pc == x.step) {
    list += 2;
    pc = x.load;
  } else if (pc == x.allowed) {
    r.gpr[0] = 1;
    pc = x.join;
  } else if (pc == x.join) {
    ppc::cmpw(r, 0, r.gpr[0], 0);
    pc = r.gpr[0] == 0 ? x.skip : x.join + 8;
  } else {
    return false;
  }
  return true;
}

// The low byte of a state halfword: its copy count.
inline u32 copies_at(Cpu& cpu, u32 halfword) { return rt::read8(cpu, halfword + 1); }

// The category of a trophy as the ports convert Toy_803060BC's float: the
// fctiwz image stored at r1 + slot, its low word read back into r0.
inline u32 category_from_f1(Cpu& cpu, u32 slot) {
  rt::Regs& r = cpu.regs;
  const f64 image = ppc::fctiwz(r.fpr[1].ps0);
  r.fpr[0].ps0 = image;
  rt::write64(cpu, r.gpr[1] + slot, ppc::bits_of(image));
  return rt::read32(cpu, r.gpr[1] + slot + 4);
}

// A trophy's category compared with the wanted one as the guest does: the
// wanted category's conversion double (low word stored first) less the
// bias in f31, against f1; only equal matches.
inline bool category_matches(Cpu& cpu, u32 slot, u32 flipped_category) {
  rt::Regs& r = cpu.regs;
  const f64 converted = magic_double(cpu, r.gpr[1] + slot, flipped_category, WordOrder::low_first);
  set_fpr(r, 0, ppc::fsubs(converted, r.fpr[31].ps0));
  ppc::fcmp(r, 0, r.fpr[0].ps0, r.fpr[1].ps0);
  return (r.cr & rt::cr_bit(2)) != 0;
}

}  // namespace korv::game::tu::u_vantor_ty_toy
