// Attack capsules: their damage and angle as the action script gives them,
// their placement on the skeleton each frame, their switches; and the
// per-frame refresh of the hurt capsules and chain spheres.
#include "game/tu/vantor__ft__ftcoll/coll_steps.h"
#include "game/tu/vantor__ft__ftcoll/ports.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_ftcoll {

namespace {

// Works out an attack capsule's damage and angle, switches capsules on and off, and moves them
// with the skeleton. A capsule's state word drives the placement: ftColl_8007B064 starts a
// capsule, ftColl_8007AE80 passes all four to ftColl_8007AD18 on each update, and that method
// takes state 1 to 2 and then to 3 while keeping the previous position beside the current one.
// Shield, reflect, absorb and hurt shapes are not moved here; only their position-valid bits are
// cleared. Chain spheres are recomputed at once. Each method finds its fighter through a game
// object or a record passed in guest registers.
constexpr u32 kWholeAngle = 0x169;
constexpr u32 range_low = 0x7E8;  // u32 of ftCommonData
constexpr u32 range_high = 0x7EC;
constexpr FlagBit angle_counted{0x2084, 0x80};
constexpr FlagBit capsules_may_be_on{0x2219, 0x10};
constexpr FlagBit hurt_state_given{0x221A, 0x04};
constexpr u32 chain_sphere_count = f::chain_sphere_count;
constexpr u32 kChainSphereSize = 0x28;
constexpr u32 chain_joint = 0x10;
constexpr u32 chain_centre = 0x18;
constexpr u32 hurt_part = 0x40;
constexpr u32 kMissingPart = 0x803C0CF0;
constexpr FlagBit bubble_position_valid{0x04, 0x80};

// Both bounds are inclusive and the comparison is unsigned. 0x169 is refused even if the
// configured range would include it.
bool angle_in_range(Cpu& cpu, u32 angle) {
  return angle != kWholeAngle && angle >= ft_common_word(cpu, range_low) && angle <= ft_common_word(cpu, range_high);
}

}  // namespace

// Turns the script's whole-number damage into the two values a capsule carries. They are taken at
// different stages and can differ by more than rounding.
void ftColl_8007ABD0(Cpu& cpu) {
  constexpr u32 self = at::ftColl_8007ABD0;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 capsule = r.gpr[3];
  const u32 base = r.gpr[4];
  const u32 fp = gobj_user_data(cpu, r.gpr[5]);
  f64 d = ppc::to_single(f64(base));
  if (!fcmp_equal(r, f32_at(cpu, fp + f::scale), 1.0)) {
    set_fpr(r, 1, d);
    set_fpr(r, 2, f32_at(cpu, fp + f::scale));
    set_fpr(r, 3, f32_at(cpu, rt::read32(cpu, sda_address(cpu, at::Fighter_804D6524)) + 4));
    call_from<self, at::ftCo_CalcYScaledKnockback>(cpu);
    d = r.fpr[1].ps0;
  }
  set_fpr(r, 1, d);
  call_from<self, at::ftCo_800DEEB8>(cpu, {fp});
  d = r.fpr[1].ps0;
  // Stored before ft_80089228 adjusts the amount for the attack id and instance, so the whole
  // damage does not show that adjustment. It truncates without int_damage's minimum of 1: 7.8
  // gives 7 and 0.6 gives 0.
  rt::write32(cpu, capsule + hc::damage_int, u32(ppc::truncate_to_i32(d)));
  set_fpr(r, 1, d);
  call_from<self, at::ft_80089228>(
      cpu, {fp, rt::read32(cpu, fp + f::stale_attack_id), rt::read16(cpu, fp + f::stale_attack_instance)});
  store_f32(cpu, capsule + hc::damage, r.fpr[1].ps0);
}

void ftColl_8007AC68(Cpu& cpu) { cpu.regs.gpr[3] = angle_in_range(cpu, cpu.regs.gpr[3]) ? 1 : 0; }

void ftColl_8007AC9C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = r.gpr[5];
  // Written before the range test, so an angle outside the range still reaches the capsule; the
  // test decides only the counting below.
  rt::write32(cpu, r.gpr[3] + hc::hit_param_a, r.gpr[4]);
  if (!angle_in_range(cpu, r.gpr[4])) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  // The flag makes the count happen once, however many capsules get an angle in range while it
  // stays set.
  if (flag(cpu, fp, angle_counted)) return;
  set_flag(cpu, fp, angle_counted, true);
  call_from<at::ftColl_8007AC9C, at::pl_80037ECC>(cpu, {gobj});
}

void ftColl_8007AD18(Cpu& cpu) {
  constexpr u32 self = at::ftColl_8007AD18;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = r.gpr[3];
  const u32 c = r.gpr[4];
  // Scratch vector inside this method's own 40-byte stack frame, so the frame must be entered
  // first.
  const u32 local = r.gpr[1] + 0x10;
  const auto form_offset = [&] {
    // For a capsule with this bit the offset is divided by the fighter's scale before the joint is
    // applied: at scale 2.0 an offset of 4.0 is passed on as 2.0.
    if ((rt::read8(cpu, c + 0x43) & 0x40) != 0) {
      const f64 inverse = ppc::fdivs(1.0, f32_at(cpu, fp + f::scale));
      for (u32 k = 0; k < 3; ++k)
        store_f32(cpu, local + 4 * k, ppc::fmuls(f32_at(cpu, c + hc::offset + 4 * k), inverse));
    } else {
      rt::guest_memmove(cpu, local, c + hc::offset, 12);
    }
  };
  const u32 state = rt::read32(cpu, c + hc::state);
  if (state == 1) {
    form_offset();
    call_from<self, at::lb_8000B1CC, 0>(cpu, {rt::read32(cpu, c + hc::jobj), local, c + hc::pos});
    // A new capsule has no earlier position, so the fresh one is copied into both. Otherwise its
    // path would start from whatever the slot held before.
    rt::guest_memmove(cpu, c + hc::prev_pos, c + hc::pos, 12);
    rt::write32(cpu, c + hc::state, 2);
    return;
  }
  if (state != 2 && state != 3) return;
  if (state == 2) rt::write32(cpu, c + hc::state, 3);
  // Here the copy comes before the new placement, the reverse of state 1, so that prev_pos keeps
  // the last update's position.
  rt::guest_memmove(cpu, c + hc::prev_pos, c + hc::pos, 12);
  form_offset();
  call_from<self, at::lb_8000B1CC, 1>(cpu, {rt::read32(cpu, c + hc::jobj), local, c + hc::pos});
}

void ftColl_8007AE80(Cpu& cpu) {
  constexpr u32 self = at::ftColl_8007AE80;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // Written out four times because the call-site number is a template argument, which a loop
  // variable cannot supply. Inactive capsules are passed too and fall through the state tests.
  call_from<self, at::ftColl_8007AD18, 0>(cpu, {fp, attack_capsule(fp, 0)});
  call_from<self, at::ftColl_8007AD18, 1>(cpu, {fp, attack_capsule(fp, 1)});
  call_from<self, at::ftColl_8007AD18, 2>(cpu, {fp, attack_capsule(fp, 2)});
  call_from<self, at::ftColl_8007AD18, 3>(cpu, {fp, attack_capsule(fp, 3)});
}

void ftColl_8007AEE0(Cpu& cpu) {
  set_flag(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + hit::shield_bubble, bubble_position_valid, false);
}
void ftColl_8007AEF8(Cpu& cpu) {
  set_flag(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + hit::reflect_bubble, bubble_position_valid, false);
}
void ftColl_8007AF10(Cpu& cpu) {
  set_flag(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + hit::absorb_bubble, bubble_position_valid, false);
}

void ftColl_8007AF28(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  for (u32 i = 0; i < rt::read8(cpu, fp + hit::hurt_count); ++i) {
    const u32 byte = fp + hit::hurt_capsules + i * hurt_capsule::kSize + 0x24;
    // Clears only the top bit and keeps the other seven, which belong to the hurt capsule's other
    // data.
    rt::write8(cpu, byte, u8(rt::read8(cpu, byte) & ~0x80));
  }
}

void ftColl_8007AF60(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  for (u32 i = 0; i < rt::read8(cpu, fp + chain_sphere_count); ++i) {
    const u32 s = fp + hit::chain_spheres + i * kChainSphereSize;
    // A sphere record starts with its local position, and the result goes to 0x18 of the same
    // record. With a stride of 0x28, sphere 2 starts 0x50 past the first.
    call_from<at::ftColl_8007AF60, at::lb_8000B1CC>(cpu, {rt::read32(cpu, s + chain_joint), s, s + chain_centre});
  }
}

// Leaves capsules_may_be_on as it was, since the other capsules may still be active; only
// ftColl_8007AFF8 here clears it.
void ftColl_8007AFC8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  call_from<at::ftColl_8007AFC8, at::lbColl_80008428>(cpu, {attack_capsule(fp, cpu.regs.gpr[4])});
}

void ftColl_8007AFF8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  for (u32 i = 0; i < kCapsules; ++i) call_from<at::ftColl_8007AFF8, at::lbColl_80008428>(cpu, {attack_capsule(fp, i)});
  set_flag(cpu, fp, capsules_may_be_on, false);
}

void ftColl_8007B064(Cpu& cpu) {
  constexpr u32 self = at::ftColl_8007B064;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 c = attack_capsule(fp, cpu.regs.gpr[4]);
  call_from<self, at::lbColl_80008434>(cpu, {c});
  // Called without looking for an active sibling, unlike ftColl_800768A0, which copies a sibling's
  // tables when it finds one in the same group.
  call_from<self, at::lbColl_80008440>(cpu, {c});
  set_flag(cpu, fp, capsules_may_be_on, true);
}

void ftColl_8007B128(Cpu& cpu) {
  constexpr u32 self = at::ftColl_8007B128;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  const u32 part = r.gpr[4];
  const u32 state = r.gpr[5];
  for (u32 i = 0;; ++i) {
    // Tested before any capsule is read, so a count of zero also ends in the report and assertion.
    if (i >= rt::read8(cpu, fp + hit::hurt_count)) {
      // OSReport is variadic, and the PowerPC calling convention uses a condition bit to say
      // whether float registers carry arguments; none do here.
      clear_float_args_flag(cpu);
      call_from<self, at::OSReport>(cpu, {kMissingPart});
      call_from<self, at::__assert>(cpu, {texts::kFile, 2184, texts::kNever});
      return;
    }
    const u32 h = fp + hit::hurt_capsules + i * hurt_capsule::kSize;
    if (rt::read32(cpu, h + hurt_part) != part) continue;
    rt::write32(cpu, h + hurt_capsule::state, state);
    // State 0 does not clear the flag, because another hurt capsule may still have a state of its
    // own.
    if (state != 0) set_flag(cpu, fp, hurt_state_given, true);
    return;
  }
}

void ftColl_8007B8A8(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  const u32 v = cpu.regs.gpr[4];
  // All three words are read before the first write, so the copy stays right even if the source
  // vector overlaps the capsule.
  const u32 x = rt::read32(cpu, v);
  const u32 y = rt::read32(cpu, v + 4);
  const u32 z = rt::read32(cpu, v + 8);
  rt::write32(cpu, c + hc::jobj, 0);
  rt::write32(cpu, c + hc::offset, x);
  rt::write32(cpu, c + hc::offset + 4, y);
  rt::write32(cpu, c + hc::offset + 8, z);
}

}  // namespace korv::game::tu::u_vantor_ft_ftcoll
