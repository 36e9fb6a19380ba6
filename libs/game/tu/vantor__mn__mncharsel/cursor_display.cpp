// The common tail of the cursor process: the hand state by the icon area, the
// hand and colour poses of the cursor's model, its placement, and the return.
#include "game/shared/float_compare.h"
#include "game/tu/vantor__mn__mncharsel/cursor_steps.h"

namespace korv::game::tu::u_vantor_mn_mncharsel::cursor {
namespace {

constexpr u32 kIconAreaLower = 0x804DC4A4;  // singles: the icon area's y bounds
constexpr u32 kIconAreaUpper = 0x804DC4CC;
constexpr u32 kJointZ = 0x804DC3E4;
constexpr u32 kSignedBias = 0x804DC3E8;
constexpr u32 kUnsignedBias = 0x804DC400;

constexpr u32 kHandJointSlot = 64;
constexpr u32 kColourJointSlot = 60;
constexpr u32 kConversionSlot = 160;

// The frame request, apply and stop of the model's texture animations.
template <u32 Site>
void pose_requested(Cursor& c, u32 slot) {
  rt::Cpu& cpu = c.cpu;
  cpu.regs.cr |= rt::cr_bit(6);
  c.call_in_tail<at::TUL_ForeachAnim, 2 * Site + 1>({word(cpu, slot), 6, 0x400, at::TUL_AObjReqAnim, 1});
  c.call_in_tail<at::TUL_JObjAnimAll, Site + 1>({word(cpu, slot)});
  clear_float_args_flag(cpu);
  c.call_in_tail<at::TUL_ForeachAnim, 2 * Site>({word(cpu, slot), 6, 0x400, at::TUL_AObjStopAnim, 6, 0, 0});
}

template <u32 Site>
void find_joint(Cursor& c, u32 slot, u32 index) {
  clear_float_args_flag(c.cpu);
  c.call_in_tail<at::lb_80011E24, Site>({c.r.gpr[29], slot, index, 0xFFFFFFFFu});
}

// A translate component of the root joint, checked and marked dirty as the
// engine header's inline setter does.
template <u32 Site>
void set_translate(Cursor& c, u32 offset, f64 value, u32 line) {
  rt::Cpu& cpu = c.cpu;
  const u32 joint = c.r.gpr[29];
  if (joint == 0) c.call_in_tail<at::__assert, Site>({kJointTexts.file, line, kJointTexts.null_joint});
  store_f32(cpu, joint + offset, value);
  if (joint == 0 || (rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty) != 0) return;
  if (!jobj_mtx_dirty_flag(cpu, joint)) c.call_in_tail<jobj_calls::TUL_JObjSetMtxDirtySub, Site>({joint});
}

void settle_hand(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  const u32 hand = c.rec(cs::cursor::hand_state);
  if (rt::read8(cpu, hand) == cs::cursor::kHolding) return;
  const f64 y = c.cursor_y();
  if (fcmp_less(c.r, y, c.single(kIconAreaLower)) || fcmp_greater(c.r, y, c.single(kIconAreaUpper)))
    rt::write8(cpu, hand, cs::cursor::kFreeOutside);
  else
    rt::write8(cpu, hand, cs::cursor::kFreeInside);
}

// Port colour by port (or by team in team battle), cycling through four
// frames while the cursor is over a box or button.
u32 colour_frame(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  const u32 n = c.global8(at::mnCharSel_804D6CF5);
  c.r.gpr[5] = n;
  const u32 p = c.port();
  const u32 human = u32(i32(i8(c.global8(at::mnCharSel_804D6CF0))));
  u32 base;
  if (n == 1)
    base = human;
  else if (rt::read8(cpu, c.select_record() + cs::kRulesTeamBattle) != 0)
    base = rt::read8(cpu, sda_address(cpu, at::mnCharSel_804D50E0) + rt::read8(cpu, c.port_state(p, cs::port_state::team)));
  else
    base = p;
  u32 q = p;
  if (n == 1) q = p != 0 ? u32(i32(i8(c.global8(at::mnCharSel_804D6CF1)))) : human;
  if (rt::read16(cpu, c.rec(cs::cursor::hover)) != 0) return 4 * q + (word(cpu, sda_address(cpu, at::mnCharSel_804D6CEC)) & 3);
  return base + 4 * q;
}

}  // namespace

u32 common_tail(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  settle_hand(c);
  const u32 hand = rt::read8(cpu, c.rec(cs::cursor::hand_state));
  set_fpr(r, 24, ppc::fsubs(magic_double(cpu, c.sp(kConversionSlot), hand, WordOrder::low_first),
                            sda2_f64(cpu, kUnsignedBias)));
  find_joint<1>(c, c.sp(kHandJointSlot), 2);
  r.fpr[1].ps0 = r.fpr[24].ps0;
  pose_requested<1>(c, c.sp(kHandJointSlot));

  r.gpr[19] = colour_frame(c);
  find_joint<0>(c, c.sp(kColourJointSlot), 3);
  set_fpr(r, 1, ppc::fsubs(magic_double(cpu, c.sp(kConversionSlot), r.gpr[19] ^ 0x80000000u, WordOrder::low_first),
                           sda2_f64(cpu, kSignedBias)));
  pose_requested<0>(c, c.sp(kColourJointSlot));

  set_translate<2>(c, tul_jobj::translate, c.cursor_x(), 932);
  set_translate<1>(c, tul_jobj::translate + 4, c.cursor_y(), 947);
  set_translate<0>(c, tul_jobj::translate + 8, c.single(kJointZ), 962);
  c.call_in_tail<at::TUL_JObjAnimAll, 0>({r.gpr[29]});
  return block::epilogue;
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel::cursor
