#pragma once
// The staff roll's per-frame proc, phase by phase: the state its phases hand
// on (the registers the guest keeps across them), its frame slots, and the
// steps that several phases use (constants, the integer conversion, the joint
// look-up and setters, the colour place of an entry).
#include "game/guest_data.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/tu/vantor__gm__gmstaffroll/ports.h"

namespace korv::game::tu::u_vantor_gm_gmstaffroll::roll {

inline constexpr u32 self = at::fn_801AB200;

// Slots of the proc's 336-byte frame.
namespace slot {
constexpr u32 hit_joint = 56;
constexpr u32 hover_joint = 100;
constexpr u32 reset_joint = 104;
constexpr u32 root_y = 108;
constexpr u32 root_x = 112;
constexpr u32 result_colour_copy = 124;
constexpr u32 result_colour = 128;
constexpr u32 corners = 136;
constexpr u32 corner = 168;
constexpr u32 joint = 184;
constexpr u32 joint_28 = 188;
constexpr u32 joint_26 = 192;
constexpr u32 cursor_joint = 196;
constexpr u32 conversion = 200;
}  // namespace slot

inline constexpr u32 kNone = 0xFFFFFFFF;

// Button codes of the frame.
inline constexpr u32 kButtonA = 256, kButtonB = 512, kButtonStart = 4096, kButtonZ = 16;

// What the phases hand on: the overlay model's root (r28), the entry under
// the cursor (r30, kNone for none), the frame's button (r15) and the anchor
// of the last tested entry (r14).
struct Roll {
  Cpu& cpu;
  u32 sp;
  u32 root;
  u32 target = kNone;
  u32 button = 0;
  u32 anchor = 0;
};

inline const JointHeaderTexts kJointTexts{at::joint_header_file, at::joint_expression, at::quaternion_expression};

inline f64 constant(Cpu& cpu, u32 addr) { return sda2_f32(cpu, addr); }
inline f64 double_constant(Cpu& cpu, u32 addr) { return sda2_f64(cpu, addr); }

// The guest's integer-to-single idiom through the frame's conversion slot:
// the low word at +204 first, then 0x43300000 at +200, less the bias.
inline f64 signed_single(Roll& r, u32 v, f64 bias) {
  return ppc::fsubs(magic_double(r.cpu, r.sp + slot::conversion, v ^ 0x80000000u, WordOrder::low_first), bias);
}
inline f64 unsigned_single(Roll& r, u32 v, f64 bias) {
  return ppc::fsubs(magic_double(r.cpu, r.sp + slot::conversion, v, WordOrder::low_first), bias);
}

// lb_80011E24(tree, slot, index, -1): joint `index` of the tree by depth-first
// order into the frame slot.
template <u32 K>
void find_joint_of(Roll& r, u32 tree, u32 at_slot, u32 index) {
  set_args(r.cpu, {tree, r.sp + at_slot, index, kNone});
  clear_float_args_flag(r.cpu);
  call_guest_at_bl_or_last<self, at::lb_80011E24, K>(r.cpu);
}
template <u32 K>
u32 overlay_joint(Roll& r, u32 at_slot, u32 index) {
  find_joint_of<K>(r, r.root, at_slot, index);
  return rt::read32(r.cpu, r.sp + at_slot);
}

// The colour word of entry n (0 to 6) in the scene model: the diffuse colour
// of the material of the joint's display object that the entry uses.
u32 model_colour_place(Cpu& cpu, u32 n, u32 joint);

// Entry n painted in the colour word at `colour`: entries 0 to 6 through
// their scene-model material (the joint found into `at_slot` by the K-th
// look-up), the others in both text lines.
template <u32 K>
void paint_entry(Roll& r, u32 n, u32 colour, u32 at_slot) {
  Cpu& cpu = r.cpu;
  if (i32(n) < 7) {
    find_joint_of<K>(r, rt::read32(cpu, at::gm_804D682C), at_slot, rt::read32(cpu, at::gm_803DD1C8 + 4 * n));
    const u32 place = model_colour_place(cpu, n, rt::read32(cpu, r.sp + at_slot));
    rt::write32(cpu, place, rt::read32(cpu, colour));
    return;
  }
  rt::write32(cpu, rt::read32(cpu, info_of(cpu, n) + info::first_line) + kTextColour, rt::read32(cpu, colour));
  rt::write32(cpu, rt::read32(cpu, info_of(cpu, n) + info::second_line) + kTextColour, rt::read32(cpu, colour));
}

// The phases, in the order the proc runs them.
void cursor(Roll& r);
void reset_colours(Roll& r);
void scale_cursor(Roll& r);
void hit_test(Roll& r);
void buttons(Roll& r);
void advance(Roll& r);
void speed_and_pause(Roll& r);

}  // namespace korv::game::tu::u_vantor_gm_gmstaffroll::roll
