// The castle's three trigger blocks: the controller picks one by weighted
// chance after a random wait and an anchor joint for it; the block follows
// its anchor, flickers, becomes a target and, struck, sets its platform
// group growing.
#include "game/tu/vantor__gr__grcastle/castle.h"
#include "ppc/int_ops.h"

namespace korv::game::tu::u_vantor_gr_grcastle {

namespace {

namespace block {
// The state lies at 0xC4, as in a platform group's record. The struck callbacks and this file also
// reach it by the bare number, so the two must change together.
constexpr u32 kState = 0xC4, kFlickerAt = 0xC8, kFlickerLeft = 0xCA, kHideLeft = 0xCC;
constexpr u32 kGroup = 0xD0, kAnchor = 0xD4, kTarget = 0xD8;
}  // namespace block

namespace selection {
// Offsets into the stage's parameters, all read as signed 16-bit values.
constexpr u32 kWaitBound = 0x00, kWaitOtherBound = 0x02, kLastChoiceDivisor = 0x06, kHideFrames = 0x54;
constexpr u32 kAnchors = 11;
constexpr u32 kAnchorList = 5;  // the process list the anchor objects are in
}  // namespace selection

enum : u16 { kIdle = 0, kStart = 1, kFlickering = 2, kTarget = 3, kStruck = 4, kAnimation = 5 };
constexpr u32 kHiddenFlag = tul_jobj::JObjFlagHidden;
// Read back through s16_at this becomes 0xFFFFFFFF, which is the value the controller compares
// with.
constexpr u32 kNoChoice = 0xFFFF;

template <u32 K>
u32 wait_between_choices(Cpu& cpu) {
  const u32 h = param_s16(cpu, selection::kWaitOtherBound);
  const u32 l = param_s16(cpu, selection::kWaitBound);
  return random_between_two_sites<at::grCastle_801CF868, K, K + 1>(cpu, l, h);
}

}  // namespace

void grCastle_801CF0F4(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CF0F4;
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 record = user_data(cpu, object);
  const u32 joint = root_joint(cpu, object);
  call_from<F, at::Ground_InitMapColl>(cpu, {joint, rt::read32(cpu, record + ground::map_index)});
  rt::write16(cpu, record + block::kState, kIdle);
  rt::write32(cpu, record + block::kTarget, 0);
  call_from<F, at::TUL_JObjSetFlagsAll>(cpu, {joint, kHiddenFlag});
  const f64 s = ppc::fmuls(1.5, call_for_float<F, at::Ground_801C0498>(cpu));
  set_scale_single<F, 0, 0>(cpu, joint, 0, s);
  set_scale_single<F, 1, 1>(cpu, joint, 1, s);
  set_scale_single<F, 2, 2>(cpu, joint, 2, s);
  // Each block owns one platform group and creates it here: 18 makes 5, 19 makes 7 and 20 makes
  // 17. An object with another index returns without a group.
  u32 group = 0;
  switch (rt::read32(cpu, record + ground::map_index)) {
    case 18: group = 5; break;
    case 19: group = 7; break;
    case 20: group = 17; break;
    default: return;
  }
  rt::write32(cpu, record + block::kGroup, call_from<F, at::grCastle_801CD4D0>(cpu, {group}));
}

void grCastle_801CF308(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CF308;
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 152);
  const u32 sp = cpu.regs.gpr[1];
  const u32 flicker = sp + 0x50, p = sp + 0x3C, q = sp + 0x2C;
  // The flicker pattern is a list of signed bytes ended by -1, copied to the guest stack on each
  // call.
  rt::guest_memmove(cpu, flicker, at::grCs_803B7EC8, 38);
  const u32 record = user_data(cpu, object);
  const u32 joint = root_joint(cpu, object);
  const auto group_state = [&] {
    return rt::read16(cpu, user_data(cpu, rt::read32(cpu, record + block::kGroup)) + 0xC4);
  };
  switch (rt::read16(cpu, record + block::kState)) {
    case kStart:
      // The first increment wraps 0xFFFF to entry 0. With no wait left, the fall-through reads
      // that entry in this same call.
      rt::write16(cpu, record + block::kFlickerAt, 0xFFFF);
      rt::write16(cpu, record + block::kFlickerLeft, 0);
      call_from<F, at::TUL_JObjClearFlagsAll, 0>(cpu, {joint, kHiddenFlag});
      call_from<F, at::grAnime_801C86D4>(cpu, {rt::read32(cpu, record + ground::map_index), object, 0});
      rt::write16(cpu, record + block::kState, kFlickering);
      [[fallthrough]];
    case kFlickering: {
      const i32 left = i32(s16_at(cpu, record + block::kFlickerLeft));
      // While waiting, the block still leaves through the code after the switch, so it keeps
      // following its anchor.
      if (left > 0) {
        rt::write16(cpu, record + block::kFlickerLeft, u16(left - 1));
        break;
      }
      rt::write16(cpu, record + block::kFlickerAt, u16(rt::read16(cpu, record + block::kFlickerAt) + 1));
      // The visibility is flipped for each entry read, the closing -1 included, so the number of
      // entries decides whether the block is visible once it is a target.
      if (call_from<F, at::TUL_JObjGetFlags>(cpu, {joint}) & kHiddenFlag)
        call_from<F, at::TUL_JObjClearFlagsAll, 1>(cpu, {joint, kHiddenFlag});
      else
        call_from<F, at::TUL_JObjSetFlagsAll, 0>(cpu, {joint, kHiddenFlag});
      const i32 ch = i8(rt::read8(cpu, flicker + s16_at(cpu, record + block::kFlickerAt)));
      if (ch == -1) {
        rt::write16(cpu, record + block::kState, kTarget);
        // The two callbacks get this record and set its state to kStruck; nothing in this function
        // leaves kTarget by itself.
        rt::write32(
            cpu, record + block::kTarget,
            call_from<F, at::grMaterial_801C8CFC>(cpu, {0, 1, record, joint, 0, at::fn_801CFAFC, at::fn_801CFB68}));
        call_with_singles<F, at::grMaterial_801C8DE0>(cpu, {rt::read32(cpu, record + block::kTarget)},
                                                      {0.0, -1.0, 0.0, 0.0, 1.0, 0.0, 4.0});
        call_from<F, at::grMaterial_801C8E08>(cpu, {rt::read32(cpu, record + block::kTarget)});
        rt::write16(cpu, record + block::kHideLeft, u16(param_s16(cpu, selection::kHideFrames)));
      } else {
        // An entry of 3 gives a wait of 6: six calls count it down and the seventh reads the next
        // entry.
        rt::write16(cpu, record + block::kFlickerLeft, u16(ppc::bits_of(ppc::fctiwz(ppc::fmul(2.0, f64(ch))))));
      }
      break;
    }
    case kTarget: break;
    case kStruck:
      if (const u32 target = rt::read32(cpu, record + block::kTarget); target != 0) {
        call_from<F, at::grMaterial_801C8CDC>(cpu, {target});
        rt::write32(cpu, record + block::kTarget, 0);
      }
      // Sets the group to growing. This has to come before the fall-through, since kAnimation
      // takes a group state of 0 as finished and would send the block straight back to idle.
      rt::write16(cpu, user_data(cpu, rt::read32(cpu, record + block::kGroup)) + 0xC4, 1);
      rt::write16(cpu, record + block::kState, kAnimation);
      call_from<F, at::grAnime_801C8138>(cpu, {object, rt::read32(cpu, record + ground::map_index), 0});
      call_from<F, at::Ground_801C5440>(cpu, {record, 0, 340007});
      call_from<F, at::Camera_RequestQuake>(cpu, {2, 0});
      [[fallthrough]];
    case kAnimation:
      // The countdown to hiding runs only once this call answers nonzero. The old value is tested,
      // so a count of 2 hides the block on the fourth such call.
      if (call_from<F, at::grAnime_801C83D0>(cpu, {object, 0, 7}) != 0) {
        const u32 t = s16_at(cpu, record + block::kHideLeft);
        rt::write16(cpu, record + block::kHideLeft, u16(t - 1));
        if (i32(t) < 0) call_from<F, at::TUL_JObjSetFlagsAll, 1>(cpu, {joint, kHiddenFlag});
      }
      // The block stays busy until its group has shrunk completely, which also keeps the
      // controller from choosing again.
      if (group_state() == 0) {
        rt::write16(cpu, record + block::kState, kIdle);
        call_from<F, at::TUL_JObjSetFlagsAll, 2>(cpu, {joint, kHiddenFlag});
      }
      break;
    // An idle block returns before the code below, because it may not have been given an anchor
    // yet.
    default: return;
  }
  // Position and rotation are copied from the anchor on each active step, so the block moves with
  // it.
  call_from<F, at::lb_8000B1CC>(cpu, {rt::read32(cpu, record + block::kAnchor), 0, p});
  set_translation<F, 0, 0>(cpu, joint, p);
  jobj_get_rotation<F, 2>(cpu, kJointTexts, rt::read32(cpu, record + block::kAnchor), q, texts::kNullVector);
  set_rotation<F, 1, 4>(cpu, joint, q);
}

void grCastle_801CF7B0(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CF7B0;
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 record = user_data(cpu, object);
  // Slots 0, 1 and 2 hold the objects 20, 19 and 18, so the weights read later follow that order.
  for (u32 i = 0; i < 3; ++i)
    rt::write32(cpu, record + controller::kBlocks + 4 * i,
                call_numbered<F, at::grCastle_801CD4D0, 3>(cpu, i, {20 - i}));
  rt::write16(cpu, record + controller::kChosen, kNoChoice);
  const u32 h = param_s16(cpu, selection::kWaitOtherBound);
  const u32 l = param_s16(cpu, selection::kWaitBound);
  rt::write16(cpu, record + controller::kWait, u16(random_between_two_sites<F, 0, 1>(cpu, l, h)));
}

void grCastle_801CF868(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CF868;
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 sp = cpu.regs.gpr[1];
  const u32 weights = sp + 0x70, anchors = sp + 0x3C;
  const u32 record = user_data(cpu, object);
  const u32 blocks = record + controller::kBlocks;
  if (rt::read32(cpu, blocks) == 0 && rt::read32(cpu, blocks + 4) == 0 && rt::read32(cpu, blocks + 8) == 0) return;
  const auto chosen = [&] { return s16_at(cpu, record + controller::kChosen); };
  // While the last chosen block is busy, the wait is not even counted down, so one block at a time
  // is active and the full wait follows its return to idle.
  if (chosen() != 0xFFFFFFFF) {
    if (rt::read32(cpu, blocks + 4 * chosen()) == 0) return;
    if (user_data(cpu, rt::read32(cpu, blocks + 4 * chosen())) == 0) return;
    if (rt::read16(cpu, user_data(cpu, rt::read32(cpu, blocks + 4 * chosen())) + 0xC4) != kIdle) return;
  }
  rt::write16(cpu, record + controller::kWait, u16(rt::read16(cpu, record + controller::kWait) - 1));
  // Tested after the decrement: a wait of 2 lets the third call through.
  if (i16(rt::read16(cpu, record + controller::kWait)) >= 0) return;
  rt::write16(cpu, record + controller::kWait, u16(wait_between_choices<0>(cpu)));

  // The weights are copied afresh each time, so the cut to the last choice's weight does not build
  // up. A weight of 10 with a divisor of 5 counts as 2, which makes a repeat less likely.
  rt::guest_memmove(cpu, weights, at::grCs_803B7EF0, 12);
  if (chosen() != 0xFFFFFFFF) {
    const u32 slot = weights + 4 * chosen();
    rt::write32(cpu, slot, ppc::divw(rt::read32(cpu, slot), param_s16(cpu, selection::kLastChoiceDivisor)));
  }
  const u32 w0 = rt::read32(cpu, weights), w1 = rt::read32(cpu, weights + 4), w2 = rt::read32(cpu, weights + 8);
  const u32 total = w0 + w1 + w2;
  u32 r = total != 0 ? call_from<F, at::TUL_Randi, 2>(cpu, {total}) : 0;
  u32 k = 0;
  // The random number is reduced by each weight until it turns negative. With weights 4, 3, 3 and
  // r = 5, it becomes 1 and then -2, so block 1 is taken. A total of 0 leaves k at 0.
  if (i32(r -= w0) < 0)
    k = 0;
  else if (i32(r -= w1) < 0)
    k = 1;
  else if (i32(r -= w2) < 0)
    k = 2;
  rt::write16(cpu, record + controller::kChosen, u16(k));
  const u32 chosen_record = user_data(cpu, rt::read32(cpu, blocks + 4 * chosen()));

  // Eleven pairs of 16-bit values: the map index of an object and the number of a joint in it.
  rt::guest_memmove(cpu, anchors, at::grCs_803B7EFC, 44);
  const u32 a = call_from<F, at::TUL_Randi, 3>(cpu, {selection::kAnchors});
  const u32 anchor = anchors + 4 * a;
  const u32 heads = rt::read32(cpu, at::TUL_GObjPLinkHead);
  for (u32 g = rt::read32(cpu, heads + 4 * selection::kAnchorList); g != 0; g = rt::read32(cpu, g + tul_gobj::p_next)) {
    if (rt::read32(cpu, user_data(cpu, g) + ground::map_index) != s16_at(cpu, anchor)) continue;
    // The anchor is written before the state, because the block's step reads it as soon as it is
    // no longer idle. If no object in the list matches, the block stays idle and a new choice
    // follows after the wait drawn above.
    rt::write32(cpu, chosen_record + block::kAnchor,
                call_from<F, at::Ground_801C3FA4>(cpu, {g, s16_at(cpu, anchor + 2)}));
    rt::write16(cpu, chosen_record + block::kState, kStart);
    return;
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grcastle
