// The lunge at a found target, the catches on the ground and from the air
// with their catch window, and the hold that hurts the fighter caught.
#include "game/shared/conversion_slots.h"
#include "game/tu/vantor__it__kinds__itwembel/wembel_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_itwembel {

namespace {

void play(Cpu& cpu, u32 ip, u32 sound) { call_from<kBody, at::Item_8026AE84>(cpu, {ip, sound, kVolume, kPan}); }

// The catch window: the item-side and the fighter-side capture callbacks.
void open_catch_window(Cpu& cpu, u32 ip) {
  call_from<kBody, at::it_80274F28>(cpu, {ip, 1, at::it_802DB358, at::ftCo_800C78B0});
}

// The facing toward the target side, as a single.
template <u32 Self>
void face_target(Cpu& cpu, u32 ip) {
  store_f32(cpu, ip + it::facing, ppc::frsp(int_to_float<Self>(cpu, 0, word(cpu, ip + var::target_side), true)));
}

}  // namespace

// Twice the walking speed toward the target for 30 frames.
void it_802DB074(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  face_target<at::it_802DB074>(cpu, ip);
  store_f32(cpu, ip + it::vel, ppc::fmuls(2.0, ppc::fmuls(f32_at(cpu, ip + it::facing), walk_speed(cpu, ip))));
  set_word(cpu, ip + var::counter, kLungeFrames);
  enter(cpu, gobj, kLunge, 2);
}

// An expired lunge forgets the target and rests; a lost target rests for
// the give-up time; within 15.0 of the target the catch on its side.
void itWembel_UnkMotion8_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u32 n = word(cpu, ip + var::counter);
  if (n == 0) {
    set_word(cpu, ip + var::held, 0);
    rest_steps<0>(cpu, gobj);
    return;
  }
  set_word(cpu, ip + var::counter, n - 1);
  const u32 target = word(cpu, ip + var::held);
  if (target == 0) {
    set_word(cpu, ip + var::counter, kGiveUp);
    rest_steps<1>(cpu, gobj);
    return;
  }
  const u32 v = cpu.regs.gpr[1] + 0x30;
  call_from<kBody, at::ftLib_GetPos>(cpu, {target, v});
  if (fcmp_less(cpu.regs, distance(cpu, f32_at(cpu, ip + it::pos), f32_at(cpu, v)), 15.0)) {
    call_from<kBody, at::it_80275258>(cpu, {gobj});
    if (word(cpu, ip + var::target_side) == 1)
      call_from<kBody, at::it_802DB5F0>(cpu, {gobj});
    else
      call_from<kBody, at::it_802DB74C>(cpu, {gobj});
    return;
  }
  lay_along_surface(cpu, ip);
  call_with_floats(cpu, at::it_8027C0CC, {gobj}, {0.0, 5.0});
}

// From the drop: toward the target side, the catch sound, state 11 when
// facing exactly right, else 12, then the catch window.
void it_802DB398(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  face_target<at::it_802DB398>(cpu, ip);
  set_word(cpu, ip + var::held, 0);
  play(cpu, ip, kCatchSound);
  call_from<kBody, at::it_80275258>(cpu, {gobj});
  if (fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), 1.0))
    enter<0>(cpu, gobj, kCatchAirRight, 2);
  else
    enter<1>(cpu, gobj, kCatchAir, 2);
  open_catch_window(cpu, ip);
}

// The end of a catch: the hold when a fighter was caught, else rest.
void catch_end(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    call_from<kBody, at::it_8026D5CC, 0>(cpu, {gobj});
    if (word(cpu, ip + var::held) != 0)
      call_from<kBody, at::it_802DB8A8>(cpu, {gobj});
    else
      rest_steps<rt::kSoleSite, 1>(cpu, gobj);
  }
  cpu.regs.gpr[3] = 0;
}

// Gravity in the air; on the ground the velocity along the floor.
void itWembel_UnkMotion12_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (word(cpu, ip + it::coll_mode) == 1) {
    const u32 c = common_attrs(cpu, ip);
    call_with_floats(cpu, at::it_80272860, {gobj},
                     {f32_at(cpu, c + item_attrs::gravity), f32_at(cpu, c + item_attrs::fall_speed_limit)});
  } else {
    lay_along_surface(cpu, ip);
    align_to_floor(cpu, gobj);
  }
}

// In the air, stopped on the ground on landing; on the ground, the ground
// step, which drops the Wembel when the floor ends.
void itWembel_UnkMotion12_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (word(cpu, ip + it::coll_mode) == 1) {
    if (call_from<kBody, at::it_8026DA08>(cpu, {gobj}) != 0) {
      call_from<kBody, at::it_802762B0>(cpu, {ip});
      call_from<kBody, at::it_80273454>(cpu, {gobj});
    }
  } else {
    call_from<kBody, at::it_8026D6F4>(cpu, {gobj, at::it_802DAA10});
  }
  call_from<kBody, at::it_8027C794>(cpu, {gobj});
}

// States 9 and 10: stopped, the catch sound, the catch window, no target.
template <u32 State>
void ground_catch_entry(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  enter(cpu, gobj, State, 2);
  play(cpu, ip, kCatchSound);
  open_catch_window(cpu, ip);
  set_word(cpu, ip + var::held, 0);
}
template void ground_catch_entry<kCatchRight>(Cpu&);
template void ground_catch_entry<kCatchLeft>(Cpu&);

void it_802DB8A8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  set_word(cpu, ip + var::counter, 0);
  play(cpu, ip, kHoldSound);
  call_from<kBody, at::it_80275258>(cpu, {gobj});
  enter(cpu, gobj, kHold, 2);
}

// The fighter held is hurt at once, then every interval plus one frames.
void itWembel_UnkMotion13_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 ip = item_of(cpu, cpu.regs.gpr[3]), p = attrs_of(cpu, ip);
  const u32 n = word(cpu, ip + var::counter);
  if (n != 0) {
    set_word(cpu, ip + var::counter, n - 1);
    return;
  }
  set_word(cpu, ip + var::counter, u32(s8_at(cpu, p + attr::hold_interval)));
  call_from<kBody, at::ftCo_800C7C60>(cpu,
                                      {word(cpu, ip + it::detected_fighter), u32(s8_at(cpu, p + attr::hold_strength))});
}

}  // namespace korv::game::tu::u_vantor_it_kinds_itwembel
