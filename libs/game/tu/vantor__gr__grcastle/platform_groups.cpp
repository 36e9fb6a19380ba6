// The castle's platform groups: up to five segments that grow from almost
// nothing when their trigger block is struck, stay, flicker and shrink back;
// each segment's block bounces when struck and releases an item.
#include "game/tu/vantor__gr__grcastle/castle.h"

namespace korv::game::tu::u_vantor_gr_grcastle {

namespace {

namespace group {
// The state and the hidden flag are 16-bit fields, the timer a 32-bit word.
constexpr u32 kState = 0xC4, kHidden = 0xC8, kTimer = 0xCC;
// Arrays with one word per slot, packed back to back: 0xD0 + 5 * 4 = 0xE4 and so on. Raising
// kSlots alone would make each array run into the next.
constexpr u32 kJointA = 0xD0, kJointB = 0xE4, kJointC = 0xF8, kItem = 0x10C, kCollJoint = 0x120;
// The flags and step numbers are bytes, so 0x134 + 5 = 0x139; the rest heights are singles and
// start at the next multiple of four after 0x13E.
constexpr u32 kBouncing = 0x134, kStep = 0x139, kRestHeight = 0x140;
constexpr u32 kSlots = 5;
}  // namespace group

namespace grow {
// Offsets into the stage's parameters, not the record. These three are signed 16-bit values, the
// next three singles.
constexpr u32 kStayBound = 0x40, kStayOtherBound = 0x42, kFlickerFrames = 0x44;
constexpr u32 kGrowth = 0x48, kShrink = 0x4C, kReleaseSpeed = 0x50;
}  // namespace grow

// The trigger block writes 1 here to start a group and waits for 0 to know it has finished.
// grCastle_801D02B8 tests the range kGrowing to kFlickering, so the order matters too.
enum : u16 { kIdle = 0, kGrowing = 1, kShown = 2, kFlickering = 3, kShrinking = 4 };

constexpr u32 kHiddenFlag = tul_jobj::JObjFlagHidden;
constexpr u32 kHazardClearance = 0x42200000;  // 40.0
constexpr u32 kSkippedItemKind = 160;

// The bits of the single nearest 0.0001. A shrunk segment rests at this height instead of 0, and
// it reads back as exactly this value, so it no longer counts as taller than the minimum.
f64 min_height() { return ppc::single_to_double(0x38D1B717); }

u32 slot_word(Cpu& cpu, u32 record, u32 field, u32 i) { return rt::read32(cpu, record + field + 4 * i); }

// The segment slots an on-init fills, joint by joint in the order the guest
// asks for them (Caller's site K upward).
struct SlotFill {
  Cpu& cpu;
  u32 object, record;
  // Each layout starts at its own call site number: joints 0, 3 or 10 and heights 0, 1 or 3. The
  // tail is shared, so its two lookups are sites 16 and 17 in all three layouts.
  u32 joint_site = 0, height_site = 0;

  u32 joint(u32 n) {
    return call_numbered<at::grCastle_801CEACC, at::Ground_801C3FA4, 18>(cpu, joint_site++, {object, n});
  }
  // A, B, C from three joints, the rest height from A, the collision joint.
  void three(u32 slot, u32 first, u32 coll) {
    rt::write32(cpu, record + group::kJointA + 4 * slot, joint(first));
    rt::write32(cpu, record + group::kJointB + 4 * slot, joint(first + 1));
    rt::write32(cpu, record + group::kJointC + 4 * slot, joint(first + 2));
    // Joint A is read back from the record because its current y translation becomes the height
    // that bounces are measured from.
    const u32 a = rt::read32(cpu, record + group::kJointA + 4 * slot);
    if (a == 0) rest_height_assert();
    store_f32(cpu, record + group::kRestHeight + 4 * slot, f32_at(cpu, a + tul_jobj::translate + 4));
    // Counted even when the assert did not fire, so that the number stays tied to the slot being
    // filled.
    ++height_site;
    rt::write32(cpu, record + group::kCollJoint + 4 * slot, coll);
  }
  void rest_height_assert() {
    set_args(cpu, {texts::kJointFile, 1006, texts::kNullJoint});
    rt::call_guest(cpu, at::__assert, return_after_bl_number<at::grCastle_801CEACC, at::__assert, 5>(cpu, height_site));
  }
  // The two one-joint slots that end every layout.
  void tail(u32 slot, u32 first, u32 coll) {
    // With B and C zero, shown_shape answers A and grCastle_801CFBD4 creates no detector item, so
    // these slots just grow and shrink. Their rest height keeps the 0.0 from the reset.
    for (u32 k = 0; k < 2; ++k) {
      rt::write32(cpu, record + group::kJointA + 4 * (slot + k), joint(first + k));
      rt::write32(cpu, record + group::kJointB + 4 * (slot + k), 0);
      rt::write32(cpu, record + group::kJointC + 4 * (slot + k), 0);
      rt::write32(cpu, record + group::kCollJoint + 4 * (slot + k), coll + k);
    }
  }
};

// Which of a slot's shapes is shown: A alone, else B unless B is hidden.
template <u32 GetFlagsK>
u32 shown_shape(Cpu& cpu, u32 a, u32 b, u32 c) {
  // Growing and shrinking both scale the joint returned here, so hiding B is what hands the height
  // over to C.
  if (b == 0 || c == 0) return a;
  const u32 flags = call_from<at::grCastle_801CFBD4, at::TUL_JObjGetFlags, GetFlagsK>(cpu, {b});
  return (flags & kHiddenFlag) ? c : b;
}

template <u32 K>
void set_height(Cpu& cpu, u32 joint, f64 value) {
  // Axis 1 is y. K is the number of the call site in grCastle_801CFBD4, so each use there has its
  // own.
  set_scale_single<at::grCastle_801CFBD4, K, K>(cpu, joint, 1, value);
}

template <u32 K>
void set_hidden(Cpu& cpu, u32 joint) {
  call_from<at::grCastle_801CFBD4, at::TUL_JObjSetFlags, K>(cpu, {joint, kHiddenFlag});
}
template <u32 K>
void set_shown(Cpu& cpu, u32 joint) {
  call_from<at::grCastle_801CFBD4, at::TUL_JObjClearFlags, K>(cpu, {joint, kHiddenFlag});
}

// Runs when a slot starts to grow. A bounce cut short by the shrinking is dropped here, and the
// next one starts at step 0, which start_bounce does not set itself.
void clear_bounce(Cpu& cpu, u32 record, u32 i) {
  rt::write8(cpu, record + group::kBouncing + i, 0);
  rt::write8(cpu, record + group::kStep + i, 0);
}

// Block k starts bouncing: its detector item goes and the sound plays.
template <u32 F>
void start_bounce(Cpu& cpu, u32 record, u32 k) {
  rt::write8(cpu, record + group::kBouncing + k, 1);
  call_from<F, at::grMaterial_801C8CDC>(cpu, {rt::read32(cpu, record + group::kItem + 4 * k)});
  // Zeroed so that the clean-up at the end of kShown skips this slot and does not release the same
  // item twice.
  rt::write32(cpu, record + group::kItem + 4 * k, 0);
  call_from<F, at::Ground_801C53EC>(cpu, {340000});
}

template <u32 F, u32 K>
void block_struck(Cpu& cpu) {
  // The callback receives the record but no slot number, so the slot has to come from K.
  const u32 record = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  start_bounce<F>(cpu, record, K);
}

template <u32 F, u32 K>
void block_hit(Cpu& cpu) {
  const u32 record = cpu.regs.gpr[4], hitter = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The kind is asked for only when the hitter is not a fighter. An ignored hit leaves the
  // detector in place, so the block can still be struck later.
  if (call_from<F, at::ftLib_IsFighter>(cpu, {hitter}) == 0 &&
      call_from<F, at::itGetKind>(cpu, {hitter}) == kSkippedItemKind)
    return;
  start_bounce<F>(cpu, record, K);
}

}  // namespace

void grCastle_801CEACC(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CEACC;
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 record = user_data(cpu, object);
  const u32 root = root_joint(cpu, object);
  call_from<F, at::Ground_InitMapColl>(cpu, {root, rt::read32(cpu, record + ground::map_index)});
  set_byte_bits(cpu, record + ground::draw_flags, 0x04);
  rt::write16(cpu, record + group::kState, kIdle);
  call_from<F, at::TUL_JObjSetFlagsAll, 0>(cpu, {root, kHiddenFlag});
  rt::write16(cpu, record + group::kHidden, 0);
  // Every slot is emptied before the layout is chosen, because the layouts leave some untouched. A
  // zero joint A marks an empty slot that later passes skip.
  for (u32 i = 0; i < group::kSlots; ++i) {
    rt::write32(cpu, record + group::kJointA + 4 * i, 0);
    rt::write32(cpu, record + group::kJointB + 4 * i, 0);
    rt::write32(cpu, record + group::kJointC + 4 * i, 0);
    rt::write32(cpu, record + group::kItem + 4 * i, 0);
    rt::write32(cpu, record + group::kCollJoint + 4 * i, 0xFFFFFFFF);
    rt::write8(cpu, record + group::kBouncing + i, 0);
    rt::write8(cpu, record + group::kStep + i, 0);
    store_f32(cpu, record + group::kRestHeight + 4 * i, 0.0);
  }
  SlotFill fill{cpu, object, record};
  // Object 5 uses slots 0 to 2, object 7 slots 0, 1, 3 and 4, and object 17 slots 0 to 3. Their
  // collision joints are 0 to 2, 6 to 10 and 11 to 14, the same ones grCastle_801CD37C switches
  // off.
  switch (rt::read32(cpu, record + ground::map_index)) {
    case 5:
      fill.three(0, 1, 0);
      fill.joint_site = 16;
      fill.tail(1, 4, 1);
      break;
    case 7:
      fill.joint_site = 3;
      fill.height_site = 1;
      fill.three(0, 1, 6);
      fill.three(1, 4, 7);
      // Slot 2 stays empty in this layout: its joint is hidden and collision joint 8 is switched
      // off here, since the passes over the slots will not reach either.
      call_from<F, at::TUL_JObjSetFlagsAll, 1>(cpu, {fill.joint(7), kHiddenFlag});
      rt::write32(cpu, record + group::kJointA + 8, 0);
      rt::write32(cpu, record + group::kJointB + 8, 0);
      rt::write32(cpu, record + group::kJointC + 8, 0);
      call_from<F, at::mpLib_80057BC0>(cpu, {8});
      fill.joint_site = 16;
      fill.tail(3, 10, 9);
      break;
    case 17:
      fill.joint_site = 10;
      fill.height_site = 3;
      fill.three(0, 1, 11);
      fill.three(1, 4, 12);
      fill.joint_site = 16;
      fill.tail(2, 7, 13);
      break;
    default: break;
  }
  // A shrinking pass over joints that are already hidden changes no height; it just switches off
  // the collision joints of the filled slots.
  call_from<F, at::grCastle_801D0298>(cpu, {object, 0});
  call_from<F, at::Ground_UpdateMapColl>(cpu, {object});
  // The callback is stored as a guest address; it is what makes kHidden take effect when drawing.
  rt::write32(cpu, object + tul_gobj::render_cb, at::grCastle_801D0520);
}

void grCastle_801CEF04(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CEF04;
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 record = user_data(cpu, object);
  const auto toggle_hidden = [&] {
    rt::write16(cpu, record + group::kHidden, rt::read16(cpu, record + group::kHidden) == 0 ? 1 : 0);
  };
  // Bounces go on while the group grows, stays or flickers, but freeze in kShrinking and kIdle.
  bool bounce_step = true;
  switch (rt::read16(cpu, record + group::kState)) {
    case kGrowing: {
      rt::write16(cpu, record + group::kHidden, 0);
      const u32 hi = param_s16(cpu, grow::kStayOtherBound);
      const u32 lo = param_s16(cpu, grow::kStayBound);
      // Drawn again on each growing step, so the stay that counts is the one from the last step
      // before kShown.
      rt::write32(cpu, record + group::kTimer, random_between_two_sites<F, 0, 1>(cpu, lo, hi));
      // The pass answers nonzero only if no segment changed, so kShown comes one step after the
      // last segment reached full height.
      if (call_from<F, at::grCastle_801D0298, 0>(cpu, {object, 1}) != 0)
        rt::write16(cpu, record + group::kState, kShown);
      break;
    }
    case kShown: {
      const u32 t = rt::read32(cpu, record + group::kTimer);
      rt::write32(cpu, record + group::kTimer, t - 1);
      // The value from before the decrement is tested. A timer of 3 stays for 3, 2, 1 and 0 and
      // moves on in the fifth call, when it reads -1.
      if (i32(t) >= 0) break;
      rt::write16(cpu, record + group::kState, kFlickering);
      rt::write32(cpu, record + group::kTimer, 0);
      // The remaining detectors go before the flicker starts, so a block cannot be newly struck
      // while it vanishes; a bounce already under way still finishes.
      for (u32 i = 0; i < group::kSlots; ++i) {
        const u32 item = slot_word(cpu, record, group::kItem, i);
        if (item == 0) continue;
        call_from<F, at::grMaterial_801C8CDC>(cpu, {item});
        rt::write32(cpu, record + group::kItem + 4 * i, 0);
      }
      break;
    }
    case kFlickering: {
      const u32 t = rt::read32(cpu, record + group::kTimer);
      rt::write32(cpu, record + group::kTimer, t + 1);
      // The timer now counts up. With a parameter of 4, the calls that read 0 to 4 toggle, and the
      // sixth, reading 5, starts the shrinking.
      if (i32(t) > i32(param_s16(cpu, grow::kFlickerFrames)))
        rt::write16(cpu, record + group::kState, kShrinking);
      else
        toggle_hidden();
      break;
    }
    case kShrinking:
      toggle_hidden();
      if (call_from<F, at::grCastle_801D0298, 1>(cpu, {object, 0}) != 0) {
        // The toggling may have ended on hidden, which would keep the group from being drawn when
        // it next grows.
        rt::write16(cpu, record + group::kHidden, 0);
        rt::write16(cpu, record + group::kState, kIdle);
      }
      bounce_step = false;
      break;
    default: bounce_step = false; break;
  }
  if (bounce_step) call_from<F, at::grCastle_801D02B8>(cpu, {object});
  // Done in every state, idle included, after the joints have moved.
  call_from<F, at::Ground_UpdateMapColl>(cpu, {object});
}

void grCastle_801CFBD4(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CFBD4;
  const u32 object = cpu.regs.gpr[3], growing = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 192);
  const u32 sp = cpu.regs.gpr[1];
  // Two three-float positions and two five-word tables on the guest stack. They touch: 0x30 + 12 =
  // 0x3C and 0x3C + 20 = 0x50, so none can grow in place.
  const u32 hazard_at = sp + 0x24, segment_at = sp + 0x30, first_table = sp + 0x50, second_table = sp + 0x3C;
  const u32 record = user_data(cpu, object);
  // Stays 1 only if no slot changed or had to wait; the caller takes that as the sign to change
  // state.
  u32 result = 1;
  for (u32 i = 0; i < group::kSlots; ++i) {
    const u32 a = slot_word(cpu, record, group::kJointA, i);
    const u32 b = slot_word(cpu, record, group::kJointB, i);
    const u32 c = slot_word(cpu, record, group::kJointC, i);
    if (a == 0) continue;
    if (growing == 0) {
      if ((call_from<F, at::TUL_JObjGetFlags, 0>(cpu, {a}) & kHiddenFlag) == 0) {
        const u32 t = shown_shape<1>(cpu, a, b, c);
        const f64 s = scale_y(cpu, t);
        if (s > min_height()) {
          f64 w = ppc::fsubs(s, param_f32(cpu, grow::kShrink));
          // With a shrink of 0.25, a full segment goes 0.75, 0.5, 0.25 and then 0.0, which is
          // clamped to the minimum and hides all its joints. That step still answers 0, so the
          // group finishes one pass later.
          if (w <= min_height()) {
            set_hidden<0>(cpu, a);
            if (b != 0) set_hidden<1>(cpu, b);
            if (c != 0) set_hidden<2>(cpu, c);
            w = min_height();
          }
          set_height<0>(cpu, t, w);
          result = 0;
        }
      }
      // Outside the height test, so the collision goes in the first shrinking pass, while the
      // segment is still tall.
      call_from<F, at::mpLib_80057BC0>(cpu, {slot_word(cpu, record, group::kCollJoint, i)});
      continue;
    }
    // A hidden joint A means that this slot has not started growing yet.
    if (call_from<F, at::TUL_JObjGetFlags, 2>(cpu, {a}) & kHiddenFlag) {
      if (call_from<F, at::grCastle_801CDF54>(cpu, {hazard_at}) != 0) {
        call_from<F, at::lb_8000B1CC>(cpu, {a, 0, segment_at});
        const f64 dx = ppc::fsubs(f32_at(cpu, segment_at), f32_at(cpu, hazard_at));
        const f64 dy = ppc::fsubs(f32_at(cpu, segment_at + 4), f32_at(cpu, hazard_at + 4));
        set_fpr(cpu.regs, 1, ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy)));
        const f64 d = call_for_float<F, at::sqrtf__Ff>(cpu);
        // Measured in x and y only. Offsets of 24 and 32 give exactly 40, which is far enough. A
        // closer segment stays hidden, and the 0 result keeps the group in kGrowing, so the slot
        // is tried again next step.
        if (d < ppc::single_to_double(kHazardClearance)) {
          clear_bounce(cpu, record, i);
          result = 0;
          continue;
        }
      }
      set_shown<0>(cpu, a);
      if (b != 0 && c != 0) {
        // If true, C grows and B stays hidden, so this growth gets no detector and no item;
        // otherwise B grows and can be struck.
        const bool first = call_from<F, at::gm_8016AE80>(cpu) == 0xFFFFFFFF || call_from<F, at::gm_8016B238>(cpu) != 0;
        if (first) {
          set_hidden<3>(cpu, b);
          set_height<1>(cpu, b, 1.0);
          set_shown<1>(cpu, c);
          set_height<2>(cpu, c, min_height());
        } else {
          set_shown<2>(cpu, b);
          set_height<3>(cpu, b, min_height());
          set_hidden<4>(cpu, c);
          // C waits hidden at full height, because a bounce swaps it in for B without scaling it.
          set_height<4>(cpu, c, 1.0);
        }
      } else {
        set_height<5>(cpu, a, min_height());
      }
      clear_bounce(cpu, record, i);
      result = 0;
      continue;
    }
    const u32 t = shown_shape<3>(cpu, a, b, c);
    const f64 s = scale_y(cpu, t);
    // A full segment is left alone and does not hold back the result, so the collision joint and
    // the detector are added once per growth.
    if (!(s < 1.0)) continue;
    f64 n = ppc::fadds(s, param_f32(cpu, grow::kGrowth));
    // With a growth of 0.3, the height goes 0.3001, 0.6001, 0.9001 and then 1.2001, which is cut
    // to 1.0. Collision starts only on this last step.
    if (n >= 1.0) {
      call_from<F, at::mpJointListAdd>(cpu, {slot_word(cpu, record, group::kCollJoint, i)});
      // Only a slot showing B gets a detector. Slot i's entries in the two tables are passed where
      // the trigger block passes its two struck callbacks.
      if (b != 0 && (call_from<F, at::TUL_JObjGetFlags, 4>(cpu, {b}) & kHiddenFlag) == 0) {
        rt::guest_memmove(cpu, first_table, at::grCs_803B7F28, 20);
        rt::guest_memmove(cpu, second_table, at::grCs_803B7F3C, 20);
        const u32 item = call_from<F, at::grMaterial_801C8CFC>(
            cpu, {0, 2, record, t, 0, rt::read32(cpu, first_table + 4 * i), rt::read32(cpu, second_table + 4 * i)});
        rt::write32(cpu, record + group::kItem + 4 * i, item);
        call_with_singles<F, at::grMaterial_801C8DE0>(cpu, {slot_word(cpu, record, group::kItem, i)},
                                                      {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 8.0});
        call_from<F, at::grMaterial_801C8E08>(cpu, {slot_word(cpu, record, group::kItem, i)});
      }
      n = 1.0;
    }
    set_height<6>(cpu, t, n);
    result = 0;
  }
  cpu.regs.gpr[3] = result;
}

void grCastle_801D02B8(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801D02B8;
  const u32 object = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 sp = cpu.regs.gpr[1];
  const u32 table = sp + 32, position = sp + 8, velocity = sp + 20;
  const u32 record = user_data(cpu, object);
  for (u32 i = 0; i < group::kSlots; ++i) {
    if (rt::read8(cpu, record + group::kBouncing + i) != 1) continue;
    // Six singles: offsets from the rest height, one per step, ended by -1.0. That value therefore
    // cannot serve as an offset.
    rt::guest_memmove(cpu, table, at::grCs_803B7F50, 24);
    const f64 d = f32_at(cpu, table + 4 * rt::read8(cpu, record + group::kStep + i));
    const u32 moving = record + group::kJointA + 4 * i;
    if (d != -1.0) {
      const f64 y = ppc::fadds(f32_at(cpu, record + group::kRestHeight + 4 * i), d);
      set_translation_y<F, 0, 0>(cpu, rt::read32(cpu, moving), y);
      const u32 state = rt::read16(cpu, record + group::kState);
      const u32 first = slot_word(cpu, record, group::kJointB, i);
      // At the fourth offset the item leaves from 5.0 above B, with a velocity along y only. B is
      // then exchanged for C, so the later shrinking works on C.
      if (state >= kGrowing && state <= kFlickering && rt::read8(cpu, record + group::kStep + i) == 3 && first != 0) {
        call_from<F, at::lb_8000B1CC>(cpu, {first, 0, position});
        store_f32(cpu, position + 4, ppc::fadds(f32_at(cpu, position + 4), 5.0));
        store_f32(cpu, sp + 28, 0.0);
        store_f32(cpu, sp + 20, 0.0);
        // The parameter's bits are copied as a word, with no conversion.
        rt::write32(cpu, sp + 24, rt::read32(cpu, params(cpu) + grow::kReleaseSpeed));
        call_from<F, at::it_8026F7C8>(cpu, {position, velocity, 1});
        call_from<F, at::TUL_JObjSetFlags>(cpu, {slot_word(cpu, record, group::kJointB, i), kHiddenFlag});
        call_from<F, at::TUL_JObjClearFlags>(cpu, {slot_word(cpu, record, group::kJointC, i), kHiddenFlag});
      }
    } else {
      // Joint A goes back to its exact rest height. The step number is left past the end until
      // clear_bounce resets it at the next growth.
      set_translation_y<F, 1, 1>(cpu, rt::read32(cpu, moving), f32_at(cpu, record + group::kRestHeight + 4 * i));
      rt::write8(cpu, record + group::kBouncing + i, 0);
    }
    rt::write8(cpu, record + group::kStep + i, u8(rt::read8(cpu, record + group::kStep + i) + 1));
  }
}

void grCastle_801D0520(Cpu& cpu) {
  const u32 object = cpu.regs.gpr[3], pass = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // kHidden skips the drawing alone; the joints' own flags and the collision are untouched, which
  // is what makes the flicker cheap to toggle.
  if (rt::read16(cpu, user_data(cpu, object) + group::kHidden) != 0) return;
  call_from<at::grCastle_801D0520, at::grDisplay_801C5DB0>(cpu, {object, pass});
}

// One entry point per slot, each passing its own address so that its calls return to the right
// guest site.
void grCastle_801D0550(Cpu& cpu) { block_struck<at::grCastle_801D0550, 0>(cpu); }
void grCastle_801D059C(Cpu& cpu) { block_struck<at::grCastle_801D059C, 1>(cpu); }
void grCastle_801D05E8(Cpu& cpu) { block_struck<at::grCastle_801D05E8, 2>(cpu); }
void grCastle_801D0634(Cpu& cpu) { block_struck<at::grCastle_801D0634, 3>(cpu); }
void grCastle_801D0680(Cpu& cpu) { block_struck<at::grCastle_801D0680, 4>(cpu); }
// The same slots for the second kind of callback, which finds the hitter in r5 and may ignore it.
void grCastle_801D06CC(Cpu& cpu) { block_hit<at::grCastle_801D06CC, 0>(cpu); }
void grCastle_801D0744(Cpu& cpu) { block_hit<at::grCastle_801D0744, 1>(cpu); }
void grCastle_801D07BC(Cpu& cpu) { block_hit<at::grCastle_801D07BC, 2>(cpu); }
void grCastle_801D0834(Cpu& cpu) { block_hit<at::grCastle_801D0834, 3>(cpu); }
void grCastle_801D08AC(Cpu& cpu) { block_hit<at::grCastle_801D08AC, 4>(cpu); }

}  // namespace korv::game::tu::u_vantor_gr_grcastle
