// The floor and ceiling walks: the turn, the walk entries, the random stops
// and searches, the turn when the push disagrees with the facing, and the
// collision steps that turn at walls and when stuck.
#include "game/block.h"
#include "game/shared/call_blocks.h"
#include "game/tu/vantor__it__kinds__itwembel/wembel_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_itwembel {

namespace {

// Turns round when the item core's push points against the facing (read
// afresh for each half); the velocity is the old one negated.
void turn_against_push(Cpu& cpu, u32 ip) {
  const f64 f = f32_at(cpu, ip + it::facing);
  const bool turn = (fcmp_greater(cpu.regs, f, 0.0) && fcmp_less(cpu.regs, f32_at(cpu, ip + it::vel_add), 0.0)) ||
                    (fcmp_less(cpu.regs, f, 0.0) && fcmp_greater(cpu.regs, f32_at(cpu, ip + it::vel_add), 0.0));
  if (!turn) return;
  store_f32(cpu, ip + it::facing, ppc::fneg(f));
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + it::vel), -1.0));
}

}  // namespace

void it_802D9B78(Cpu& cpu) {
  const u32 ip = item_of(cpu, cpu.regs.gpr[3]);
  store_f32(cpu, ip + it::facing, ppc::fneg(f32_at(cpu, ip + it::facing)));
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + it::facing), walk_speed(cpu, ip)));
}

template <bool Ceiling>
void walk_entry(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  walk_steps<Ceiling>(cpu, gobj, item_of(cpu, gobj));
}
template void walk_entry<false>(Cpu&);
template void walk_entry<true>(Cpu&);

// Every 61 frames a chance to stop and wait; every search interval a search
// (a find lunges, else one chance in three of a pause); then the velocity
// along the floor.
void itWembel_UnkMotion1_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj), p = attrs_of(cpu, ip);
  u32 w = word(cpu, ip + var::walk_counter);
  if (w != 0) {
    w = w - 1;
  } else {
    if (call_from<kBody, at::TUL_Randi, 0>(cpu, {u32(s8_at(cpu, p + attr::wait_odds))}) == 0) {
      call_from<kBody, at::it_80273454>(cpu, {gobj});
      set_word(cpu, ip + var::counter, word(cpu, p + attr::search_interval));
      enter(cpu, gobj, kWait, 2);
      return;
    }
    w = kWalkCounter;
  }
  set_word(cpu, ip + var::walk_counter, w);
  u32 n = word(cpu, ip + var::counter);
  if (n == 0) {
    if (call_from<kBody, at::it_802D9A2C>(cpu, {gobj}) != 0) {
      call_from<kBody, at::it_802DB074>(cpu, {gobj});
      return;
    }
    if (call_from<kBody, at::TUL_Randi, 1>(cpu, {3}) == 0) {
      call_from<kBody, at::it_802DAE6C>(cpu, {gobj});
      return;
    }
    n = word(cpu, p + attr::search_interval);
  } else {
    n = n - 1;
  }
  set_word(cpu, ip + var::counter, n);
  turn_against_push(cpu, ip);
  lay_along_surface(cpu, ip);
  align_to_floor(cpu, gobj);
}

// On the floor: a fall when it ends, a turn at a wall, and a turn on the
// fifth frame in a row with less than half the walking speed of progress.
void itWembel_UnkMotion1_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (call_from<kBody, at::it_8026D8A4>(cpu, {gobj, at::it_802D9B78}) == 0) {
    call_from<kBody, at::it_802DAA10>(cpu, {gobj});
  } else if (call_from<kBody, at::it_80276308>(cpu, {gobj}) != 0) {
    call_from<kBody, at::it_802D9B78, 0>(cpu, {gobj});
  } else {
    bool counted = false;
    const f64 s = walk_speed(cpu, ip);
    if (fcmp_less(cpu.regs, distance(cpu, f32_at(cpu, ip + var::last_pos), f32_at(cpu, ip + it::pos)),
                  ppc::fmuls(s, 0.5)) &&
        fcmp_less(cpu.regs, distance(cpu, f32_at(cpu, ip + var::last_pos + 4), f32_at(cpu, ip + it::pos + 4)),
                  ppc::fmuls(walk_speed(cpu, ip), 0.5))) {
      const i32 c = s32_at(cpu, ip + var::stuck);
      if (c < 4) {
        set_word(cpu, ip + var::stuck, u32(c + 1));
        counted = true;
      } else {
        call_from<kBody, at::it_802D9B78, 1>(cpu, {gobj});
      }
    }
    if (!counted) set_word(cpu, ip + var::stuck, 0);
  }
  rt::guest_memmove(cpu, ip + var::last_pos, ip + it::pos, 12);
  call_from<kBody, at::it_8027C794>(cpu, {gobj});
}

// Every search interval the drop test: the nearest opponent strictly inside
// the drop box below makes the Wembel let go; else one chance in three of a
// pause. Then the walking speed along the ceiling.
void itWembel_UnkMotion2_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj), p = attrs_of(cpu, ip);
  const u32 n = word(cpu, ip + var::counter);
  if (n != 0) {
    set_word(cpu, ip + var::counter, n - 1);
  } else {
    const u32 fighter = call_from<kBody, at::ftLib_FindNearestOpponent>(cpu, {ip + it::pos, 0});
    if (fighter != 0) {
      const u32 v = cpu.regs.gpr[1] + 0x14;
      call_from<kBody, at::ftLib_GetPos>(cpu, {fighter, v});
      if (fcmp_less(cpu.regs, distance(cpu, f32_at(cpu, v), f32_at(cpu, ip + it::pos)),
                    f32_at(cpu, p + attr::drop_reach_x)) &&
          fcmp_less(cpu.regs, distance(cpu, f32_at(cpu, v + 4), f32_at(cpu, ip + it::pos + 4)),
                    f32_at(cpu, p + attr::drop_reach_y))) {
        set_word(cpu, ip + var::target_side, 1);
        call_from<kBody, at::it_802DAA10>(cpu, {gobj});
        return;
      }
    }
    if (call_from<kBody, at::TUL_Randi>(cpu, {3}) == 0) {
      call_from<kBody, at::it_802DAE6C>(cpu, {gobj});
      return;
    }
    set_word(cpu, ip + var::counter, word(cpu, p + attr::search_interval));
  }
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + it::facing), walk_speed(cpu, ip)));
  turn_against_push(cpu, ip);
  lay_along_surface(cpu, ip);
  call_with_floats(cpu, at::it_8027C0CC, {gobj}, {0.0, 5.0});
}

namespace ceiling_blocks {
constexpr u32 kFrame = 64, kFirstSaved = 28;
}  // namespace ceiling_blocks

// On the ceiling, block by block after its calls: held against the ceiling,
// a turn at a wall (the velocity times the wall factor, the stuck counter
// kept) or when stuck for five frames (the velocity from the walking speed).
// gobj, P, the item and the collision record stay in r28 to r31.
void itWembel_UnkMotion2_Coll(Cpu& cpu) {
  namespace b = ceiling_blocks;
  namespace cb = call_blocks;
  constexpr u32 self = at::itWembel_UnkMotion2_Coll;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_each(cpu, b::kFrame, b::kFirstSaved);
  r.gpr[28] = r.gpr[3];
  r.gpr[30] = item_of(cpu, r.gpr[28]);
  r.gpr[31] = r.gpr[30] + it::coll;
  r.gpr[29] = attrs_of(cpu, r.gpr[30]);
  const auto wall_turn = [&] {
    const u32 ip = r.gpr[30];
    store_f32(cpu, ip + it::facing, ppc::fneg(f32_at(cpu, ip + it::facing)));
    store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + it::vel), sda2_f32(cpu, at::kWallTurn)));
  };
  const auto remember_and_end = [&] {
    const u32 ip = r.gpr[30];
    set_word(cpu, ip + var::last_pos, word(cpu, ip + it::pos));
    set_word(cpu, ip + var::last_pos + 4, word(cpu, ip + it::pos + 4));
    set_word(cpu, ip + var::last_pos + 8, word(cpu, ip + it::pos + 8));
    return cb::call_then<self, at::it_8027C794>(cpu, {r.gpr[28]});
  };
  u32 pc = cb::call_then<self, at::it_80276214>(cpu, {r.gpr[28]});
  while (pc != 0) {
    if (pc == cb::after<self, at::it_80276214>(cpu)) {
      pc = cb::call_then<self, at::mpColl_8004C750>(cpu, {r.gpr[31]});
    } else if (pc == cb::after<self, at::mpColl_8004C750>(cpu)) {
      const u32 ip = r.gpr[30], coll = r.gpr[31];
      const u32 c = r.gpr[3];
      set_word(cpu, ip + it::pos, word(cpu, coll + 4));
      set_word(cpu, ip + it::pos + 4, word(cpu, coll + 8));
      set_word(cpu, ip + it::pos + 8, word(cpu, coll + 0xC));
      if (c != 0) set_word(cpu, ip + it::contact_line, word(cpu, coll + 0x188));
      pc = cb::call_then<self, at::it_802762D8>(cpu, {r.gpr[28]});
    } else if (pc == cb::after<self, at::it_802762D8>(cpu)) {
      if (r.gpr[3] != 0) {
        wall_turn();
        pc = remember_and_end();
      } else {
        pc = cb::call_then<self, at::it_80276308>(cpu, {r.gpr[28]});
      }
    } else if (pc == cb::after<self, at::it_80276308>(cpu)) {
      const u32 ip = r.gpr[30];
      if (r.gpr[3] != 0) {
        wall_turn();
      } else {
        const f64 zero = sda2_f32(cpu, at::kZero);
        const f64 s = f32_at(cpu, word(cpu, r.gpr[29] + attr::stats) + attr::stats_speed);
        const f64 t = ppc::fmuls(s, sda2_f32(cpu, at::kStuckShare));
        if (fcmp_less(cpu.regs, distance(cpu, f32_at(cpu, ip + var::last_pos), f32_at(cpu, ip + it::pos), zero), t) &&
            fcmp_less(cpu.regs, distance(cpu, f32_at(cpu, ip + var::last_pos + 4), f32_at(cpu, ip + it::pos + 4), zero),
                      t)) {
          const i32 c = s32_at(cpu, ip + var::stuck);
          if (c < 4) {
            set_word(cpu, ip + var::stuck, u32(c + 1));
          } else {
            store_f32(cpu, ip + it::facing, ppc::fneg(f32_at(cpu, ip + it::facing)));
            store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + it::facing), s));
            set_word(cpu, ip + var::stuck, 0);
          }
        } else {
          set_word(cpu, ip + var::stuck, 0);
        }
      }
      pc = remember_and_end();
    } else if (pc == cb::after<self, at::it_8027C794>(cpu)) {
      pc = 0;
    } else {
      no_block("itWembel_UnkMotion2_Coll", pc);
    }
  }
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_it_kinds_itwembel
