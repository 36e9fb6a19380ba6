// How a Wembel takes over the fighter caught and lets it go: the capture
// callback, the release every way out of a hold passes through, the let-go
// states, the early release and the carried state.
#include "game/shared/conversion_slots.h"
#include "game/tu/vantor__it__kinds__itwembel/wembel_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_itwembel {

// The fighter the item core caught becomes the one held; the window closes.
void it_802DB358(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  set_word(cpu, ip + var::held, word(cpu, ip + it::detected_fighter));
  set_flag(cpu, ip, it::detect_enable, false);
  call_from<kBody, at::it_80274ECC>(cpu, {gobj, 1});
}

void it_802DB9F4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  set_word(cpu, ip + var::counter, 0);
  if (call_from<kBody, at::TUL_Randi>(cpu, {2}) != 0)
    enter<0>(cpu, gobj, kLetGo, 2);
  else
    enter<1>(cpu, gobj, kLetGoBack, 2);
}

void it_802DBA68(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  call_from<kBody, at::it_802DBAF0>(cpu, {gobj, 0, 1});
  set_word(cpu, ip + var::counter, kGiveUp);
  rest_steps(cpu, gobj);
}

// Only while the item holds the fighter the item core caught, never in the
// lunge: the fighter goes from joint 8 toward the middle of the box above the
// position, with the launch of the selector (-1 backward, 0 none, else
// forward) and the parameters of the flag; then nothing is held.
void it_802DBAF0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj), p = attrs_of(cpu, ip);
  const i32 selector = i32(cpu.regs.gpr[4]);
  const u32 flag = cpu.regs.gpr[5];
  if (word(cpu, ip + it::state) == kLunge) return;
  const u32 caught = word(cpu, ip + it::detected_fighter);
  if (caught == 0 || caught != word(cpu, ip + var::held)) return;
  const u32 sp = cpu.regs.gpr[1];
  const u32 joint_pos = sp + 0x18, point = sp + 0x24;
  const u32 coll = ip + it::coll;
  store_f32(cpu, point, 0.0);
  store_f32(cpu, point + 4, ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, coll + 0xA8), f32_at(cpu, coll + 0xB0))));
  store_f32(cpu, point + 8, 0.0);
  for (u32 i = 0; i < 12; i += 4)
    store_f32(cpu, point + i, ppc::fadds(f32_at(cpu, point + i), f32_at(cpu, ip + it::pos + i)));
  const u32 joint = call_from<kBody, at::it_80272CC0>(cpu, {gobj, kReleaseJoint});
  call_from<kBody, at::lb_8000B1CC>(cpu, {joint, 0, joint_pos});
  const f64 launch = selector == -1  ? f32_at(cpu, p + attr::launch_back)
                     : selector == 0 ? 0.0
                                     : f32_at(cpu, p + attr::launch);
  const u32 params = p + (flag != 0 ? attr::release_params_hit : attr::release_params);
  call_with_floats(cpu, at::ftCo_800C7B0C, {word(cpu, ip + it::detected_fighter), joint_pos, point, params}, {launch});
  set_word(cpu, ip + var::held, 0);
  set_word(cpu, ip + it::last_detected_fighter, 0);
  set_word(cpu, ip + it::detected_fighter, 0);
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kReleaseSound, kVolume, kPan});
}

// The fighter goes on the frame the counter equals the let-go frame; after
// 40 frames the Wembel rests for the give-up time.
template <i32 Selector>
void let_go(Cpu& cpu) {
  constexpr u32 self = Selector == 1 ? at::itWembel_UnkMotion14_Anim : at::itWembel_UnkMotion15_Anim;
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const f64 n = ppc::frsp(int_to_float<self>(cpu, 0, word(cpu, ip + var::counter), true));
  if (fcmp_equal(cpu.regs, n, f32_at(cpu, attrs_of(cpu, ip) + attr::let_go_frame)))
    call_from<kBody, at::it_802DBAF0>(cpu, {gobj, u32(Selector), 0});
  const i32 m = s32_at(cpu, ip + var::counter);
  if (m > 39) {
    set_word(cpu, ip + var::counter, kGiveUp);
    rest_steps(cpu, gobj);
  } else {
    set_word(cpu, ip + var::counter, u32(m + 1));
  }
  cpu.regs.gpr[3] = 0;
}
template void let_go<1>(Cpu&);
template void let_go<-1>(Cpu&);

void itWembel_Logic5_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_802DBAF0>(cpu, {gobj, 0, 1});
  enter(cpu, gobj, kCarried, 2);
}

void itWembel_UnkMotion18_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    call_from<kBody, at::it_802DBAF0>(cpu, {gobj, 0, 1});
    enter(cpu, gobj, kCarried, 2);
  }
  cpu.regs.gpr[3] = 0;
}

}  // namespace korv::game::tu::u_vantor_it_kinds_itwembel
