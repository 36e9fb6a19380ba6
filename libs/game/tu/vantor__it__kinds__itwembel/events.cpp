// What a Wembel does after a hit and when a fighter drops or throws it: the
// recoil, the two defeats, the carry events, and the creation by the stage's
// enemy spawner.
#include "game/tu/vantor__it__kinds__itwembel/wembel_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_itwembel {

// The walking enemies' drop handling, the recovery time, then the fall.
void it_2725_Logic5_Dropped(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_8027CBA4>(cpu, {gobj});
  set_word(cpu, ip + var::counter, word(cpu, attrs_of(cpu, ip) + attr::recover_frames));
  fall_steps(cpu, gobj, ip, cpu.regs.gpr[1] + 0x20);
}

void itWembel_Logic5_Thrown(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_8027CB3C>(cpu, {gobj});
  set_word(cpu, ip + var::counter, 0);
  enter(cpu, gobj, kThrown, 2);
}

void it_802DC0AC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  set_word(cpu, ip + var::counter, word(cpu, attrs_of(cpu, ip) + attr::recover_frames));
  set_word(cpu, ip + var::target_side, 0);
  enter(cpu, gobj, kRecoil, 2);
}

// After the recovery time: off a ceiling (any surface but the floor) the
// drop, on a floor the walk along the facing.
void itWembel_UnkMotion6_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u32 n = word(cpu, ip + var::counter);
  if (n != 0) {
    set_word(cpu, ip + var::counter, n - 1);
    return;
  }
  if (word(cpu, ip + var::surface) != 0) {
    drop_steps<0>(cpu, gobj, ip, cpu.regs.gpr[1] + 0x2C);
    return;
  }
  walk_steps<false, rt::kSoleSite, 1>(cpu, gobj, ip);
}

void it_802DC310(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  call_from<kBody, at::it_8027B964>(cpu, {gobj, 0});
  set_word(cpu, ip + item_enemy::bounces, 0);
  enter(cpu, gobj, kDefeated, 2);
}

void it_802DC3DC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_802762BC, 0>(cpu, {ip});
  call_from<kBody, at::it_8027BA54>(cpu, {gobj, ip + it::vel});
  call_from<kBody, at::it_802762BC, 1>(cpu, {ip});
  enter(cpu, gobj, kLaunched, 3);
}

// A held fighter goes before the spawner hears of the end.
void itWembel_Logic5_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_802DBAF0>(cpu, {gobj, 0, 1});
  call_from<kBody, at::it_2725_Logic9_Destroyed>(cpu, {gobj});
}

// A Wembel of kind 213 at the position with no velocity, in the spawner's
// surface mode: rising to a ceiling upside down, or dropping to a floor.
void it_802DC4BC(Cpu& cpu) {
  constexpr u32 kWembelKind = 213;
  const rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 mode = cpu.regs.gpr[3], position = cpu.regs.gpr[4];
  const u32 sp = cpu.regs.gpr[1];
  const u32 start_vel = sp + 0x50;
  rt::guest_memmove(cpu, start_vel, at::zero_vec, 12);
  const u32 g = call_from<kBody, at::it_8027B5B0>(cpu, {kWembelKind, position, 0, start_vel, 1});
  if (g == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = item_of(cpu, g);
  set_word(cpu, ip + var::surface, mode);
  call_from<kBody, at::it_802762BC, 0>(cpu, {ip});
  if (mode != 0) {
    turn_upside_down(cpu, g, ip);
    enter<0>(cpu, g, kRise, 2);
  } else {
    drop_steps<1>(cpu, g, ip, sp + 0x40);
  }
  cpu.regs.gpr[3] = g;
}

}  // namespace korv::game::tu::u_vantor_it_kinds_itwembel
