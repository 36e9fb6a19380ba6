// A held slider handle: it follows the cursor's x within the slider range,
// writes its value into the player entry, shows it as its animation frame and
// holds the cursor on itself until A lets it go.
#include "game/shared/float_compare.h"
#include "game/tu/vantor__mn__mncharsel/cursor_steps.h"

namespace korv::game::tu::u_vantor_mn_mncharsel::cursor {
namespace {

// Turns the cursor's x into a slider setting, with one template serving both handles. The x is
// brought into the joint's local space, clamped, scaled to an integer and stored as a byte in the
// player entry; that byte then picks the animation frame. Afterwards the same clamped x places
// both the handle and the cursor, so neither can leave the range. The phase runs again each frame
// until a press of A frees the hand.
constexpr u32 kHandleOffsetX = 0x804DC4C0;
constexpr u32 kHandleOffsetY = 0x804DC4C4;
constexpr u32 kRangeLower = 0x804DC3E4;
constexpr u32 kRangeUpper = 0x804DC3F4;
constexpr u32 kValueScale = 0x804DC484;
constexpr u32 kValueOffset = 0x804DC460;
constexpr u32 kUnsignedBias = 0x804DC400;

constexpr u32 kJointSlot = 152;
// Receives the joint's world position; its x word is then reused for the slider's local x, while
// the y word stays for placing the cursor.
constexpr u32 kPositionSlot = 136;
constexpr u32 kIntegerSlot = 160;
constexpr u32 kFrameSlot = 168;

// The two handles differ in the joint, the entry byte, the held flag and
// their guest call sites (the second handle's code follows the first's).
template <bool First>
u32 drag(Cursor& c, u32 p) {
  // Shifts the call site numbers: the first handle uses TUL_ForeachAnim calls 1 and 2, the second
  // 3 and 4.
  constexpr u32 s = First ? 0 : 1;
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  u32 joint_index;
  if constexpr (First) {
    r.gpr[20] = p;
    const u32 rules = c.call<at::gmMainLib_GetGameRules, 0>();
    joint_index = rt::read8(cpu, c.port_state(p, rt::read8(cpu, rules + 5) != 0 ? cs::port_state::joint_setting_2
                                                                                : cs::port_state::joint_setting_1));
  } else {
    r.gpr[21] = 36 * p;
    joint_index = rt::read8(cpu, c.port_state(p, cs::port_state::joint_setting_1));
  }
  find_menu_joint<2 + s>(c, c.sp(kJointSlot), joint_index);
  c.call<at::lb_8000B1CC, 1 + s>({word(cpu, c.sp(kJointSlot)), 0, c.sp(kPositionSlot)});
  r.gpr[19] = word(cpu, c.sp(kJointSlot));
  if (r.gpr[19] == 0) c.call<at::__assert, 2 * s>({kJointTexts.file, 993, kJointTexts.null_joint});
  // Local x minus world x, kept in f24 to convert both ways. With local 2 and world 12 it is -10;
  // a cursor at 15 and a handle offset of 1 give local 4, and 1 + (4 + 10) returns 15.
  set_fpr(r, 24, ppc::fsubs(f32_at(cpu, r.gpr[19] + tul_jobj::translate), f32_at(cpu, c.sp(kPositionSlot))));
  const u32 t_at = c.sp(kPositionSlot);
  store_f32(cpu, t_at, ppc::fadds(ppc::fsubs(c.cursor_x(), c.single(kHandleOffsetX)), r.fpr[24].ps0));
  if (fcmp_less(r, f32_at(cpu, t_at), c.single(kRangeLower))) store_f32(cpu, t_at, c.single(kRangeLower));
  if (fcmp_greater(r, f32_at(cpu, t_at), c.single(kRangeUpper))) store_f32(cpu, t_at, c.single(kRangeUpper));

  if constexpr (First) r.gpr[21] = 36 * p;
  const f64 scaled = ppc::fmadds(c.single(kValueScale), f32_at(cpu, t_at), c.single(kValueOffset));
  store_f64(cpu, c.sp(kIntegerSlot), ppc::fctiwz(scaled));
  // fctiwz drops the fraction and leaves the integer in the low word, hence the + 4: a scaled 4.7
  // becomes 4 and is stored as 5.
  r.gpr[8] = rt::read32(cpu, c.sp(kIntegerSlot + 4)) + 1;
  const u32 value_at = c.entry(p, First ? match_start::player::cpu_level : match_start::player::handicap);
  rt::write8(cpu, value_at, u8(r.gpr[8]));
  // Read back as a byte so that the frame shown matches what was stored, not the wider register.
  const u32 b = rt::read8(cpu, value_at);
  set_fpr(r, 1, ppc::fsubs(magic_double(cpu, c.sp(kFrameSlot), b, WordOrder::low_first), sda2_f64(cpu, kUnsignedBias)));
  // Tells the variadic callee that a float argument is passed in f1; it is cleared again before
  // the stop call, which has none.
  cpu.regs.cr |= rt::cr_bit(6);
  c.call<at::TUL_ForeachAnim, 1 + 2 * s>({word(cpu, c.sp(kJointSlot)), 6, 0x400, at::TUL_AObjReqAnim, 1});
  c.call<at::TUL_JObjAnimAll, s>({word(cpu, c.sp(kJointSlot))});
  clear_float_args_flag(cpu);
  c.call<at::TUL_ForeachAnim, 2 + 2 * s>({word(cpu, c.sp(kJointSlot)), 6, 0x400, at::TUL_AObjStopAnim, 6, 0, 0});

  r.gpr[19] = word(cpu, c.sp(kJointSlot));
  set_fpr(r, 25, f32_at(cpu, t_at));
  jobj_set_translate_x<s, 1 + 2 * s, at::mnCharSel_CursorThink>(c.cpu, r.gpr[19], r.fpr[25].ps0);
  const f64 t = f32_at(cpu, t_at);
  store_f32(cpu, c.rec(cs::cursor::x), ppc::fadds(c.single(kHandleOffsetX), ppc::fsubs(t, r.fpr[24].ps0)));
  store_f32(cpu, c.rec(cs::cursor::y), ppc::fadds(c.single(kHandleOffsetY), f32_at(cpu, c.sp(kPositionSlot + 4))));
  if ((r.gpr[28] & kButtonA) == 0) return block::tail;
  rt::write8(cpu, c.rec(cs::cursor::hand_state), cs::cursor::kFreeInside);
  rt::write8(cpu, c.port_state(p, First ? cs::port_state::handle_1_held : cs::port_state::handle_2_held), 0);
  effect_sound<3 + s>(c, 183);
  return block::tail;
}

}  // namespace

// Held items 4 to 7 are the first handles of ports 0 to 3. The port must be taken from r19 here,
// because drag reuses that register.
u32 first_handle_drag(Cursor& c) { return drag<true>(c, c.r.gpr[19] - 4); }
u32 second_handle_drag(Cursor& c) { return drag<false>(c, c.r.gpr[19] - 8); }

}  // namespace korv::game::tu::u_vantor_mn_mncharsel::cursor
