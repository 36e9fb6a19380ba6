// The left block's update, the stage's main process: its swinging part, the
// decoration, the element machinery, its four-state cycle that spins a new
// chain out, the anchor and edge points, the floor's collision line from the
// piled elements, and its generator. Block by block after its calls, on the
// guest's registers and frame.
#include "game/shared/call_blocks.h"
#include "game/tu/vantor__gr__grquarnth/quarnth.h"

namespace korv::game::tu::u_vantor_gr_grquarnth {

namespace {

namespace el = element;
namespace cb = call_blocks;

// The guest address of the update below. Together with a target and a site number it identifies
// the point at which a call returns.
constexpr u32 self = at::grQuarnth_801D881C;

namespace k {
constexpr u32 k088 = 0x804DB088, k098 = 0x804DB098, k09c = 0x804DB09C, k0b0 = 0x804DB0B0, k0b4 = 0x804DB0B4;
constexpr u32 d0a0 = 0x804DB0A0, d0a8 = 0x804DB0A8, d0b8 = 0x804DB0B8, d0c0 = 0x804DB0C0, d0c8 = 0x804DB0C8;
}  // namespace k

// The frame's last 40 bytes hold saved registers: r24 to r31 at 160 to 191 and f31 at 192.
constexpr u32 kFrame = 200;
constexpr u32 kLevelChange = 20, kLevel = 24;
// The two ends are vectors of three floats; the xs and the heights are six floats each. The xs end
// at 76, exactly where the heights begin, so an index of 6 into the first would land in the
// second.
constexpr u32 kRightEnd = 28, kLeftEnd = 40, kXs = 52, kCells = 76;
constexpr u32 kEdgeOffset = 116, kAnchorOffset = 128;
constexpr u32 kSlotA = 144, kSlotB = 152;
constexpr u32 kBlockJoint = 14, kPartnerJoint = 1, kSwingAnimJoint = 21;
constexpr u32 kCells6 = 6;
constexpr u32 kLeftEndLine = 659, kRightEndLine = 665;

// Fills f1 upwards in the order given, with both halves of each register alike. It belongs
// directly before the call that takes the values, since an earlier call may overwrite these
// registers.
void set_floats(Cpu& cpu, std::initializer_list<f64> values) {
  u32 n = 1;
  for (const f64 v : values) cpu.regs.fpr[n++] = {v, v};
}

// K numbers the sites of one target within this function, so that the dispatch loop can tell their
// returns apart.
template <u32 Target, u32 K>
u32 animate(Cpu& cpu, u32 gobj, u32 joint, u32 number) {
  set_floats(cpu, {f32_at(cpu, k::k088), f32_at(cpu, k::k098)});
  return cb::call_then<self, Target, K>(cpu, {gobj, joint, 1, number});
}

// fctiwz through the slot at +152, its low word read back.
u32 truncate_through_slot(Cpu& cpu, f64 v) {
  const u32 slot = cpu.regs.gpr[1] + kSlotB;
  rt::write64(cpu, slot, ppc::bits_of(ppc::fctiwz(v)));
  // The converted integer is in the low half of the eight bytes, which is the word at +4 in
  // big-endian order. A value of 90.7 reads back as 90.
  return word(cpu, slot + 4);
}

f64 int_to_float(Cpu& cpu, i32 i) {
  const u32 sp = cpu.regs.gpr[1];
  // With 0x43300000 as the upper word, these bits form the double 2^52 + 2^31 + i; for i = 3 the
  // lower word is 0x80000003. Subtracting the constant at k::d0c8 takes the bias off again.
  // Flipping the sign bit is what lets negative integers through.
  set_word(cpu, sp + kSlotA + 4, u32(i) ^ 0x80000000u);
  set_word(cpu, sp + kSlotA, 0x43300000);
  return ppc::fsubs(f64_at(cpu, sp + kSlotA), f64_at(cpu, k::d0c8));
}

// The cell of the floor line that an x offset falls in, 0 to 5, through the
// two conversion slots in the order the code uses them.
i32 cell_of(Cpu& cpu, f64 offset, f64 width, bool test_first_slot) {
  const u32 sp = cpu.regs.gpr[1];
  // The constant is added before the truncation, so it decides where between two cells the choice
  // changes over.
  const u64 image = ppc::bits_of(ppc::fctiwz(ppc::fadd(f64_at(cpu, k::d0a8), ppc::fdivs(offset, width))));
  // The same image goes into both slots. One copy is compared with the upper limit and the other
  // supplies the value; the flag only swaps which slot does which.
  const u32 first = test_first_slot ? kSlotA : kSlotB, second = test_first_slot ? kSlotB : kSlotA;
  rt::write64(cpu, sp + first, image);
  const i32 tested = i32(word(cpu, sp + first + 4));
  rt::write64(cpu, sp + second, image);
  // Offsets beyond either end count towards the end cells: 7 becomes 5, and -2 becomes 0.
  if (tested > 5) return 5;
  const i32 value = i32(word(cpu, sp + second + 4));
  return value < 0 ? 0 : value;
}

// The index is not checked; it has to be 0 to 5 for both arrays.
f64 cell(Cpu& cpu, u32 base, i32 i) { return f32_at(cpu, cpu.regs.gpr[1] + base + 4 * u32(i)); }
void set_cell(Cpu& cpu, u32 base, i32 i, f64 v) { store_f32(cpu, cpu.regs.gpr[1] + base + 4 * u32(i), v); }

// The cells that the active elements' tops raise, before the two ends.
void mark_cells(Cpu& cpu) {
  const f64 x0 = f32_at(cpu, at::grQt_8049F140), x1 = f32_at(cpu, at::grQt_8049F140 + 12);
  const f64 w = ppc::fdivs(ppc::fsubs(x1, x0), f32_at(cpu, k::k0b0));
  // The width is left in f31 because limit_slopes reads it from there, after several more calls.
  // The update saves f31 on entry and restores it at the end.
  cpu.regs.fpr[31] = {w, w};
  // The height a cell keeps if no element reaches above it.
  for (i32 c = 0; c < i32(kCells6); ++c) set_cell(cpu, kCells, c, f32_at(cpu, k::k0b4));
  for (u32 n = 0; n < el::kCount; ++n) {
    const u32 e = element_at(n);
    // Elements that are still spinning out do not shape the floor; they count once the cycle has
    // made them active.
    if (rt::read8(cpu, e + el::state) != el::active) continue;
    const f64 d = ppc::fsubs(f32_at(cpu, e + el::x), x0);
    const f64 top = ppc::frsp(ppc::fmadd(f64_at(cpu, k::d0c0), f32_at(cpu, e + el::size), f32_at(cpu, e + el::y)));
    // An element is tested by two points, one on either side of its x. They may fall in the same
    // cell, and cells lying between them are not raised here.
    const f64 lo = ppc::frsp(ppc::fsub(d, f64_at(cpu, k::d0b8)));
    const f64 hi = ppc::frsp(ppc::fadd(f64_at(cpu, k::d0b8), d));
    const i32 i = cell_of(cpu, lo, w, true);
    set_cell(cpu, kXs, i, ppc::fmadds(int_to_float(cpu, i), w, x0));
    // Only a higher top replaces the stored height, so the order of the elements does not affect
    // the result.
    if (top > cell(cpu, kCells, i)) set_cell(cpu, kCells, i, top);
    const i32 j = cell_of(cpu, hi, w, false);
    set_cell(cpu, kXs, j, ppc::fmadds(int_to_float(cpu, j), w, x0));
    if (top > cell(cpu, kCells, j)) set_cell(cpu, kCells, j, top);
  }
  const u32 sp = cpu.regs.gpr[1];
  // Starting vectors for the two ends. The update later transforms each in place by its joint and
  // takes the first and last points of the line from them.
  for (u32 o = 0; o < 12; o += 4) set_word(cpu, sp + kLeftEnd + o, word(cpu, at::grQt_803B7FF0 + 36 + o));
  for (u32 o = 0; o < 12; o += 4) set_word(cpu, sp + kRightEnd + o, word(cpu, at::grQt_803B7FF0 + 48 + o));
}

// No step of the line climbs more than one cell width: forward and back in turn.
void limit_slopes(Cpu& cpu) {
  // Needs the width from mark_cells and both end heights already in place, since cells 0 and 5
  // take part in the comparisons.
  const f64 w = cpu.regs.fpr[31].ps0;
  const auto raise_next = [&](i32 i) {
    const f64 v = ppc::fsubs(cell(cpu, kCells, i), w);
    if (cell(cpu, kCells, i + 1) < v) set_cell(cpu, kCells, i + 1, v);
  };
  const auto raise_prev = [&](i32 i) {
    const f64 v = ppc::fsubs(cell(cpu, kCells, i + 1), w);
    if (cell(cpu, kCells, i) < v) set_cell(cpu, kCells, i, v);
  };
  raise_next(0);
  // One pass from left to right, so a raised cell goes on to raise the next one. With a width of
  // 2, the heights 0, 0, 10, 0, 0, 0 become 0, 8, 10, 8, 6, 4. Cell 0 is compared but not raised.
  for (i32 i = 1; i <= 4; ++i) {
    raise_prev(i);
    raise_next(i);
  }
}

// The quotient of the spin counter by the period, as divw leaves it for a
// zero divisor or an overflow.
i32 spin_quotient(i32 c, i32 n) {
  // C++ leaves both of these divisions undefined, so they are answered before dividing. With a
  // period of 0 and a positive count the quotient is 0, the caller's remainder equals the count,
  // and no member is added.
  if (n == 0 || (n == -1 && c == INT32_MIN)) return c >= 0 ? 0 : -1;
  return c / n;
}

}  // namespace

void grQuarnth_801D881C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame{r.lr, kFrame, 24, 160};
  enter_frame(cpu, kFrame);
  save_fpr(cpu, 31, 192);
  save_gprs(cpu, 24, 160);
  const u32 sp = r.gpr[1];
  // The guest registers are filled as well as the host copies below, because r24 to r31 are the
  // ones a called function is expected to preserve and may itself save to its frame.
  r.gpr[25] = r.gpr[3];
  r.gpr[27] = ground_of(cpu, r.gpr[25]);
  r.gpr[26] = word(cpu, r.gpr[27] + left_block::partner);
  r.gpr[29] = at::grQt_8049F140;
  r.gpr[30] = at::grQt_803B7FF0;
  r.gpr[31] = at::grQt_803E1A10;
  const u32 gobj = r.gpr[25], ground = r.gpr[27], partner = r.gpr[26];
  u32 j14 = 0, j1 = 0, vertex = 0;

  const auto decoration = [&]() -> u32 {
    const i32 t = i16(rt::read16(cpu, ground + left_block::decor_timer));
    rt::write16(cpu, ground + left_block::decor_timer, u16(t - 1));
    // The test uses the value from before the decrement, so a timer set to N lets N + 1 calls
    // pass. On the next one grQuarnth_801DAA08 runs and a new period is drawn. Both ways lead on
    // to grQuarnth_801DB3CC.
    if (t < 0) return cb::call_then<self, at::grQuarnth_801DAA08>(cpu, {});
    return cb::call_then<self, at::grQuarnth_801DB3CC>(cpu, {gobj});
  };
  const auto spin_end = [&]() { return cb::call_then<self, at::grAnime_801C83D0, 1>(cpu, {gobj, kBlockJoint, 1}); };
  const auto right_member = [&]() -> u32 {
    // The right index must not fall below the left one. When the two meet at 3, the left member is
    // skipped and this one is made, so the middle gets a single member.
    if (i32(r.gpr[24]) >= i32(r.gpr[28])) return cb::call_then<self, at::TUL_Randf, 3>(cpu, {});
    return spin_end();
  };
  const auto anchors = [&]() {
    // The branches of the cycle come together here. Both vectors are copied afresh from the table
    // before the joint is fetched.
    for (u32 o = 0; o < 12; o += 4) set_word(cpu, sp + kAnchorOffset + o, word(cpu, at::grQt_803B7FF0 + 12 + o));
    for (u32 o = 0; o < 12; o += 4) set_word(cpu, sp + kEdgeOffset + o, word(cpu, at::grQt_803B7FF0 + 24 + o));
    return cb::call_then<self, at::Ground_801C3FA4, 0>(cpu, {gobj, kBlockJoint});
  };
  const auto floor = [&]() -> u32 {
    // Read after the cycle has run, so a call that has just gone back to idle already builds the
    // floor line. In the other states the line is not rebuilt and control goes straight on to the
    // level query.
    if (rt::read16(cpu, ground + left_block::cycle_state) == 0)
      return cb::call_then<self, at::mpJointListAdd>(cpu, {0});
    return cb::call_then<self, at::mpLib_80057BC0>(cpu, {0});
  };
  const auto vertex_at = [&](u32 n) {
    set_floats(cpu, {cell(cpu, kXs, i32(n)), cell(cpu, kCells, i32(n))});
    return cb::call_then<self, at::mpVtxSetPos>(cpu, {n});
  };
  const auto level = [&]() { return cb::call_then<self, at::Ground_801C4368>(cpu, {sp + kLevel, sp + kLevelChange}); };

  u32 pc = cb::call_then<self, at::grQuarnth_801DA528>(cpu, {gobj, ground + left_block::swing, 1, 2});
  // pc names the block to run next, which is the point where the last call returned. A block takes
  // that call's result from r3 or f1, does its work and usually makes the next call; 0 ends the
  // loop.
  while (pc != 0) {
    if (pc == cb::after<self, at::grQuarnth_801DA528>(cpu)) {
      const u32 v = r.gpr[3];
      // Zero here means that no animation was started. It is replaced by the decoration step
      // below, before the loop can test it.
      pc = 0;
      // Acts only on a change of the returned value. Going to 1 starts animation 1 and going to 3
      // starts animation 2; other values are just remembered.
      if (v != word(cpu, ground + left_block::swing_seen)) {
        set_word(cpu, ground + left_block::swing_seen, v);
        if (v == 1) {
          set_floats(cpu, {f32_at(cpu, k::k09c), f32_at(cpu, k::k098)});
          pc = cb::call_then<self, at::grAnime_801C7FF8, 0>(cpu, {gobj, kSwingAnimJoint, 1, 1});
        } else if (v == 3) {
          set_floats(cpu, {f32_at(cpu, k::k088), f32_at(cpu, k::k098)});
          pc = cb::call_then<self, at::grAnime_801C7FF8, 1>(cpu, {gobj, kSwingAnimJoint, 1, 2});
        }
      }
      if (pc == 0) pc = decoration();
    } else if (pc == cb::after<self, at::grAnime_801C7FF8, 0>(cpu)) {
      pc = cb::call_then<self, at::grAnime_801C78FC, 0>(cpu, {gobj, kSwingAnimJoint, 1});
    } else if (pc == cb::after<self, at::grAnime_801C7FF8, 1>(cpu)) {
      pc = cb::call_then<self, at::grAnime_801C78FC, 1>(cpu, {gobj, kSwingAnimJoint, 1});
    } else if (pc == cb::after<self, at::grAnime_801C78FC, 0>(cpu) ||
               pc == cb::after<self, at::grAnime_801C78FC, 1>(cpu)) {
      pc = decoration();
    } else if (pc == cb::after<self, at::grQuarnth_801DAA08>(cpu)) {
      pc = cb::call_then<self, at::TUL_Randf, 0>(cpu, {});
    } else if (pc == cb::after<self, at::TUL_Randf, 0>(cpu)) {
      const f64 rnd = r.fpr[1].ps0;
      const u32 p = param_block(cpu);
      const f64 low = f32_at(cpu, p + param::decor_low);
      // Low plus a random share of the span: limits of 60 and 180 with a draw of 0.5 give 120. The
      // fraction is dropped when the period is stored.
      const f64 period = ppc::fmadds(ppc::fsubs(f32_at(cpu, p + param::decor_high), low), rnd, low);
      rt::write16(cpu, ground + left_block::decor_timer, u16(truncate_through_slot(cpu, period)));
      // same guest site: the decoration joins the element machinery
      pc = cb::call_then<self, at::grQuarnth_801DB3CC>(cpu, {gobj});
    } else if (pc == cb::after<self, at::grQuarnth_801DB3CC>(cpu)) {
      // Kept in r28 across the next three calls, because the idle state decides by it whether to
      // begin a cycle. The spinning state later reuses the register for an index.
      r.gpr[28] = r.gpr[3];
      pc = cb::call_then<self, at::grQuarnth_801DC260>(cpu, {});
    } else if (pc == cb::after<self, at::grQuarnth_801DC260>(cpu)) {
      pc = cb::call_then<self, at::grQuarnth_801DBB60>(cpu, {word(cpu, ground + left_block::second_item)});
    } else if (pc == cb::after<self, at::grQuarnth_801DBB60>(cpu)) {
      pc = cb::call_then<self, at::grQuarnth_801DC408>(cpu, {gobj});
    } else if (pc == cb::after<self, at::grQuarnth_801DC408>(cpu)) {
      switch (i16(rt::read16(cpu, ground + left_block::cycle_state))) {
        case left_block::idle:
          // A non-zero result starts the cycle: animation 3 on the block's joint, then on the
          // partner's, before joining the common path at anchors.
          if (r.gpr[28] != 0) {
            rt::write16(cpu, ground + left_block::cycle_state, left_block::preparing);
            pc = animate<at::grAnime_801C8098, 0>(cpu, gobj, kBlockJoint, 3);
          } else {
            pc = anchors();
          }
          break;
        case left_block::preparing:
          pc = cb::call_then<self, at::grAnime_801C83D0, 0>(cpu, {gobj, kBlockJoint, 1});
          break;
        case left_block::resting: {
          // Lowered before the test, so a rest of N ends on call N + 1.
          rt::write16(cpu, ground + left_block::rest_timer, u16(rt::read16(cpu, ground + left_block::rest_timer) - 1));
          if (i16(rt::read16(cpu, ground + left_block::rest_timer)) < 0) {
            rt::write16(cpu, ground + left_block::cycle_state, left_block::spinning);
            pc = animate<at::grAnime_801C8098, 2>(cpu, gobj, kBlockJoint, 4);
          } else {
            pc = anchors();
          }
          break;
        }
        case left_block::spinning: {
          // Counted up before the division. The count is cleared when spinning starts, so its
          // first value is 1 and the first multiple of the period gives a quotient of 1.
          rt::write16(cpu, ground + left_block::spin_count, u16(rt::read16(cpu, ground + left_block::spin_count) + 1));
          const i32 c = i16(rt::read16(cpu, ground + left_block::spin_count));
          const i32 n = i32(word(cpu, param_block(cpu) + param::spin_period));
          const i32 q = spin_quotient(c, n);
          // Taken in unsigned arithmetic, which wraps instead of overflowing.
          const u32 rem = u32(c) - u32(q) * u32(n);
          if (rem != 0) {
            pc = spin_end();
          } else {
            // The members come in pairs from the outside in. With a period of 10, count 10 makes
            // members 1 and 5, count 20 makes 2 and 4, count 30 makes only 3, and count 40 makes
            // none. Both indices sit in registers because the left member's calls come before the
            // right one is made.
            r.gpr[28] = u32(q);
            r.gpr[24] = u32(6 - q);
            if (q < 6 - q)
              pc = cb::call_then<self, at::TUL_Randf, 2>(cpu, {});
            else
              pc = right_member();
          }
          break;
        }
        default: pc = anchors(); break;
      }
    } else if (pc == cb::after<self, at::grAnime_801C8098, 0>(cpu)) {
      pc = cb::call_then<self, at::grAnime_801C7980, 0>(cpu, {gobj, kBlockJoint, 1});
    } else if (pc == cb::after<self, at::grAnime_801C7980, 0>(cpu)) {
      pc = animate<at::grAnime_801C8098, 1>(cpu, partner, kPartnerJoint, 3);
    } else if (pc == cb::after<self, at::grAnime_801C8098, 1>(cpu)) {
      pc = cb::call_then<self, at::grAnime_801C7980, 1>(cpu, {partner, kPartnerJoint, 1});
    } else if (pc == cb::after<self, at::grAnime_801C7980, 1>(cpu)) {
      pc = anchors();
    } else if (pc == cb::after<self, at::grAnime_801C83D0, 0>(cpu)) {
      // The block's animation query decides this step alone; the partner's joint is not asked.
      // Until it answers non-zero, the state stays at preparing.
      if (r.gpr[3] != 0) {
        rt::write16(cpu, ground + left_block::cycle_state, left_block::resting);
        pc = cb::call_then<self, at::TUL_Randf, 1>(cpu, {});
      } else {
        pc = anchors();
      }
    } else if (pc == cb::after<self, at::TUL_Randf, 1>(cpu)) {
      const f64 rnd = r.fpr[1].ps0;
      const u32 p = param_block(cpu);
      const f64 low = f32_at(cpu, p + param::rest_low);
      const f64 rest = ppc::fmadds(ppc::fsubs(f32_at(cpu, p + param::rest_high), low), rnd, low);
      rt::write16(cpu, ground + left_block::rest_timer, u16(truncate_through_slot(cpu, rest)));
      pc = anchors();
    } else if (pc == cb::after<self, at::grAnime_801C8098, 2>(cpu)) {
      pc = cb::call_then<self, at::grAnime_801C7980, 2>(cpu, {gobj, kBlockJoint, 1});
    } else if (pc == cb::after<self, at::grAnime_801C7980, 2>(cpu)) {
      pc = animate<at::grAnime_801C8098, 3>(cpu, partner, kPartnerJoint, 4);
    } else if (pc == cb::after<self, at::grAnime_801C8098, 3>(cpu)) {
      pc = cb::call_then<self, at::grAnime_801C7980, 3>(cpu, {partner, kPartnerJoint, 1});
    } else if (pc == cb::after<self, at::grAnime_801C7980, 3>(cpu)) {
      // Reached only after animation 4 has been started on both blocks, still within the call that
      // entered the spinning state.
      rt::write16(cpu, ground + left_block::spin_count, 0);
      set_word(cpu, at::grQt_804D6994, 0);
      pc = anchors();
    } else if (pc == cb::after<self, at::TUL_Randf, 2>(cpu)) {
      const f64 rnd = r.fpr[1].ps0;
      const u32 p = param_block(cpu);
      // The left member draws its size between two parameters, while the right one uses two fixed
      // constants, so the two members of a pair can differ in size.
      const f64 low = f32_at(cpu, p + param::member_size_low);
      const f64 size = ppc::fmadds(ppc::fsubs(f32_at(cpu, p + param::member_size_high), low), rnd, low);
      const u32 outer = at::grQt_8049F140 + el::kSize * r.gpr[28];
      set_floats(cpu, {f32_at(cpu, outer + 20), f32_at(cpu, outer + 24), size});
      pc = cb::call_then<self, at::grQuarnth_801DAE70, 0>(cpu, {r.gpr[28], el::spinning_out});
    } else if (pc == cb::after<self, at::grQuarnth_801DAE70, 0>(cpu)) {
      pc = right_member();
    } else if (pc == cb::after<self, at::TUL_Randf, 3>(cpu)) {
      // Multiplied and added in double precision and rounded to single just once at the end.
      const f64 size = ppc::frsp(ppc::fmadd(f64_at(cpu, k::d0a8), r.fpr[1].ps0, f64_at(cpu, k::d0a0)));
      const u32 outer = at::grQt_8049F140 + el::kSize * r.gpr[24];
      set_floats(cpu, {f32_at(cpu, outer + 92), f32_at(cpu, outer + 96), size});
      pc = cb::call_then<self, at::grQuarnth_801DAE70, 1>(cpu, {r.gpr[24], el::spinning_out});
    } else if (pc == cb::after<self, at::grQuarnth_801DAE70, 1>(cpu)) {
      pc = spin_end();
    } else if (pc == cb::after<self, at::grAnime_801C83D0, 1>(cpu)) {
      if (r.gpr[3] != 0) {
        rt::write16(cpu, ground + left_block::cycle_state, left_block::idle);
        // The whole chain becomes active together when the spin ends. As the state is idle by now,
        // mark_cells counts the new elements later in this same call.
        for (u32 n = 0; n < el::kCount; ++n)
          if (rt::read8(cpu, element_at(n) + el::state) == el::spinning_out)
            rt::write8(cpu, element_at(n) + el::state, el::active);
      }
      pc = anchors();
    } else if (pc == cb::after<self, at::Ground_801C3FA4, 0>(cpu)) {
      j14 = r.gpr[3];
      // Without a joint both transforms are skipped, and the two global points keep their earlier
      // values.
      if (j14 != 0)
        pc = cb::call_then<self, at::lb_8000B1CC, 0>(cpu, {j14, sp + kAnchorOffset, at::grQt_8049F158});
      else
        pc = floor();
    } else if (pc == cb::after<self, at::lb_8000B1CC, 0>(cpu)) {
      // Writes the edge point whose first float mark_cells reads as the left limit of the floor,
      // so it has to be done before the line is built.
      pc = cb::call_then<self, at::lb_8000B1CC, 1>(cpu, {j14, sp + kEdgeOffset, at::grQt_8049F140});
    } else if (pc == cb::after<self, at::lb_8000B1CC, 1>(cpu)) {
      pc = floor();
    } else if (pc == cb::after<self, at::mpJointListAdd>(cpu)) {
      pc = cb::call_then<self, at::mpLib_80057424>(cpu, {0});
    } else if (pc == cb::after<self, at::mpLib_80057424>(cpu)) {
      // Comes before the ends are transformed, because it also puts their starting vectors into
      // the frame.
      mark_cells(cpu);
      pc = cb::call_then<self, at::Ground_801C3FA4, 1>(cpu, {gobj, kBlockJoint});
    } else if (pc == cb::after<self, at::Ground_801C3FA4, 1>(cpu)) {
      j14 = r.gpr[3];
      if (j14 == 0)
        pc = cb::call_then<self, at::__assert, 0>(cpu, {text::file, kLeftEndLine, text::missing_joint});
      else
        pc = cb::call_then<self, at::lb_8000B1CC, 2>(cpu, {j14, sp + kLeftEnd, sp + kLeftEnd});
    } else if (pc == cb::after<self, at::__assert, 0>(cpu)) {
      // same guest site: the assert falls through into the transform
      pc = cb::call_then<self, at::lb_8000B1CC, 2>(cpu, {j14, sp + kLeftEnd, sp + kLeftEnd});
    } else if (pc == cb::after<self, at::lb_8000B1CC, 2>(cpu)) {
      // The left end replaces whatever mark_cells left in cell 0: the first float of the
      // transformed vector is the x, the second the height.
      set_word(cpu, sp + kXs, word(cpu, sp + kLeftEnd));
      set_word(cpu, sp + kCells, word(cpu, sp + kLeftEnd + 4));
      pc = cb::call_then<self, at::Ground_801C3FA4, 2>(cpu, {partner, kPartnerJoint});
    } else if (pc == cb::after<self, at::Ground_801C3FA4, 2>(cpu)) {
      j1 = r.gpr[3];
      if (j1 == 0)
        pc = cb::call_then<self, at::__assert, 1>(cpu, {text::file, kRightEndLine, text::missing_joint});
      else
        pc = cb::call_then<self, at::lb_8000B1CC, 3>(cpu, {j1, sp + kRightEnd, sp + kRightEnd});
    } else if (pc == cb::after<self, at::__assert, 1>(cpu)) {
      // same guest site: the assert falls through into the transform
      pc = cb::call_then<self, at::lb_8000B1CC, 3>(cpu, {j1, sp + kRightEnd, sp + kRightEnd});
    } else if (pc == cb::after<self, at::lb_8000B1CC, 3>(cpu)) {
      // Offset 20 is the sixth float, so the right end replaces cell 5 in the same way.
      set_word(cpu, sp + kXs + 20, word(cpu, sp + kRightEnd));
      set_word(cpu, sp + kCells + 20, word(cpu, sp + kRightEnd + 4));
      // Only now are all six heights known. Run any earlier, it would compare against end heights
      // that are then overwritten.
      limit_slopes(cpu);
      vertex = 0;
      pc = vertex_at(vertex);
    } else if (pc == cb::after<self, at::mpVtxSetPos>(cpu)) {
      if (++vertex < kCells6)
        // same guest site: the loop over the six vertices
        pc = vertex_at(vertex);
      else
        pc = cb::call_then<self, at::mpLib_80055E24>(cpu, {0});
    } else if (pc == cb::after<self, at::mpLib_80055E24>(cpu) || pc == cb::after<self, at::mpLib_80057BC0>(cpu)) {
      // The path that built the line and the one that did not meet again here.
      pc = level();
    } else if (pc == cb::after<self, at::Ground_801C4368>(cpu)) {
      pc = cb::call_then<self, at::Ground_801C3FA4, 3>(cpu, {gobj, kBlockJoint});
    } else if (pc == cb::after<self, at::Ground_801C3FA4, 3>(cpu)) {
      const u32 j = r.gpr[3];
      // Reads the first of the two frame slots handed to the level query, so that call has to come
      // first.
      set_floats(cpu, {f32_at(cpu, sp + kLevel)});
      pc = cb::call_then<self, at::grYelkGenerator_801CA43C>(cpu, {word(cpu, ground + left_block::generator), j});
    } else if (pc == cb::after<self, at::grYelkGenerator_801CA43C>(cpu)) {
      pc = cb::call_then<self, at::Ground_UpdateMapColl>(cpu, {gobj});
    } else if (pc == cb::after<self, at::Ground_UpdateMapColl>(cpu)) {
      pc = cb::call_then<self, at::lb_800115F4>(cpu, {});
    } else if (pc == cb::after<self, at::lb_800115F4>(cpu)) {
      pc = 0;
    } else {
      // Reached when a call returns to a point that none of the branches above handles.
      no_block("grQuarnth_801D881C", pc);
    }
  }
  // The loop has a single way out, so the saved registers are put back once, here.
  restore_fpr(cpu, 31, 192);
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_gr_grquarnth
