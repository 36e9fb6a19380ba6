// The opponent search, the set-up of a new Wembel and its reaction to a hit,
// the rest and wait states and the collision callback of the standing states.
#include "game/block.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/walking_enemy_damage.h"
#include "game/shared/walking_enemy_defeat.h"
#include "game/tu/vantor__it__kinds__itwembel/wembel_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_itwembel {

// The nearest opponent counts when it lies strictly inside the box of the
// horizontal reach (truncated to a whole number) and the vertical reach; a
// fighter another Wembel already holds is never found.
void it_802D9A2C(Cpu& cpu) {
  constexpr u32 self = at::it_802D9A2C;
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj), p = attrs_of(cpu, ip);
  const u32 v = cpu.regs.gpr[1] + 0x10;
  set_word(cpu, ip + var::target_side, 0);
  const i32 reach = word(cpu, ip + it::state) == kWait
                        ? float_to_int<self>(cpu, 0, f32_at(cpu, p + attr::reach_x_waiting))
                        : float_to_int<self>(cpu, 1, f32_at(cpu, p + attr::reach_x));
  const u32 fighter = call_from<kBody, at::ftLib_FindNearestOpponent>(cpu, {ip + it::pos, 0});
  if (fighter != 0 && call_from<kBody, at::it_8027CA7C>(cpu, {fighter}) == 0) {
    call_from<kBody, at::ftLib_GetPos>(cpu, {fighter, v});
    const f64 a = distance(cpu, f32_at(cpu, v), f32_at(cpu, ip + it::pos));
    const f64 limit = ppc::frsp(int_to_float<self>(cpu, 0, u32(reach), true));
    if (fcmp_less(cpu.regs, a, limit)) {
      const f64 b = distance(cpu, f32_at(cpu, v + 4), f32_at(cpu, ip + it::pos + 4));
      if (fcmp_less(cpu.regs, b, f32_at(cpu, p + attr::reach_y))) {
        set_word(cpu, ip + var::held, fighter);
        const bool left = fcmp_less(cpu.regs, f32_at(cpu, v), f32_at(cpu, ip + it::pos));
        set_word(cpu, ip + var::target_side, left ? u32(-1) : 1u);
      }
    }
  }
  cpu.regs.gpr[3] = word(cpu, ip + var::target_side);
}

// Faces the side with more fighters, drops 40.0 below its spawn point, draws
// its surface and first rest time and rises to a ceiling or falls to a floor.
void it_802D9BA8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj), p = attrs_of(cpu, ip);
  call_from<kBody, at::it_8027B730>(cpu, {gobj});
  call_from<kBody, at::it_8026B684>(cpu, {ip + it::pos});
  store_f32(cpu, ip + it::facing, cpu.regs.fpr[1].ps0);
  call_with_floats(cpu, at::it_8027C56C, {gobj}, {0.0});
  set_word(cpu, ip + it::landing_guard, 0);
  set_flag(cpu, ip, it::grabbable, false);
  call_from<kBody, at::it_8027542C>(cpu, {gobj});
  call_from<kBody, at::it_80275270>(cpu, {gobj});
  set_word(cpu, ip + var::walk_counter, 1);
  set_word(cpu, ip + var::counter, 0);
  set_word(cpu, ip + var::held, 0);
  call_from<kBody, at::it_80271590>(cpu, {gobj, 0, ip + var::hurt_copy});
  rt::guest_memmove(cpu, ip + var::last_pos, ip + it::pos, 12);
  set_word(cpu, ip + var::surface, call_from<kBody, at::TUL_Randi, 0>(cpu, {2}));
  store_f32(cpu, ip + it::pos + 4, ppc::fsubs(f32_at(cpu, ip + it::pos + 4), 40.0));
  const u32 span = word(cpu, p + attr::first_rest_high) - word(cpu, p + attr::first_rest_low);
  const u32 draw = call_from<kBody, at::TUL_Randi, 1>(cpu, {span});
  set_word(cpu, ip + var::counter, draw + word(cpu, p + attr::first_rest_low));
  if (word(cpu, ip + var::surface) != 0)
    call_from<kBody, at::it_802DAD18>(cpu, {gobj});
  else
    call_from<kBody, at::it_802DA960>(cpu, {gobj});
}

// A hit lets a held fighter go and adds the extra damage of its kind; past
// the threshold, or while thrown, the Wembel is defeated (launched with the
// walking enemies' chance, else left to bounce), otherwise it recoils.
void it_2725_Logic5_DmgReceived(Cpu& cpu) {
  constexpr u32 self = at::it_2725_Logic5_DmgReceived;
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj), p = attrs_of(cpu, ip);
  call_from<kBody, at::it_802DBAF0>(cpu, {gobj, 0, 1});
  const u32 threshold = word(cpu, p + attr::stats) + attr::stats_threshold;
  if (walking_enemy::hit_defeats<self>(cpu, gobj, ip, threshold, kThrown))
    walking_enemy::defeat<at::it_802DC3DC, at::it_802DC310>(cpu, gobj, ip);
  else
    call_from<kBody, at::it_802DC0AC>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

void it_802D9DDC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  rest_steps(cpu, cpu.regs.gpr[3]);
}

// The rest counts down; at 0 the walk begins, on the ceiling when clinging.
void itWembel_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u32 n = word(cpu, ip + var::counter);
  if (n != 0)
    set_word(cpu, ip + var::counter, n - 1);
  else if (clings(cpu, ip))
    call_from<kBody, at::it_802DA4C0>(cpu, {gobj});
  else
    call_from<kBody, at::it_802DA104>(cpu, {gobj});
  align_to_floor(cpu, gobj);
}

// States 0, 6, 7 and 8: a clinging Wembel held against its ceiling, any
// other on its floor, falling when the floor ends. gobj, the item and the
// collision record stay in r29, r30 and r31 as the guest keeps them.
void standing_collision(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_each(cpu, 64, 29);
  const u32 gobj = r.gpr[3], ip = item_of(cpu, gobj);
  r.gpr[29] = gobj;
  r.gpr[30] = ip;
  if (clings(cpu, ip)) {
    r.gpr[31] = ip + it::coll;
    ceiling_step(cpu, gobj, ip);
    call_from<kBody, at::it_802762D8>(cpu, {gobj});
  } else {
    call_from<kBody, at::it_8026D6F4>(cpu, {gobj, at::it_802DAA10});
  }
  call_from<kBody, at::it_8027C794>(cpu, {gobj});
  leave_saved_frame(cpu, frame);
}

void itWembel_UnkMotion7_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) call_from<kBody, at::it_802DA104>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

// Every search interval (and at once with a negative counter) a search;
// a find starts the lunge.
void itWembel_UnkMotion7_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const i32 n = s32_at(cpu, ip + var::counter);
  if (n >= 1) {
    set_word(cpu, ip + var::counter, u32(n - 1));
  } else if (call_from<kBody, at::it_802D9A2C>(cpu, {gobj}) != 0) {
    call_from<kBody, at::it_802DB074>(cpu, {gobj});
  } else {
    set_word(cpu, ip + var::counter, word(cpu, attrs_of(cpu, ip) + attr::search_interval));
  }
}

}  // namespace korv::game::tu::u_vantor_it_kinds_itwembel
