// The track map object's on-init and its set-up: the model hidden and
// scaled, every segment's span measured from its two marker joints, the
// track's fields at their start (current segment 4, next segment 0) and the
// models of those two segments shown and placed end to end.
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grtremlow/ports.h"
#include "game/tu/vantor__gr__grtremlow/race_track_steps.h"
#include "game/tu/vantor__gr__grtremlow/fields.h"
#include "game/tu/vantor__gr__grtremlow/records.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

namespace {

// Prepares the track once, when its map object is created. The on-init starts the animation and
// the map collision, runs the set-up and only then raises the set-up bit. The set-up hides the
// whole model, scales each of the twelve segment models and stores the distance between its
// markers in the shared segment table, which the later chain steps read. It then resets the
// track's packed fields and shows segments 4 and 0, using the measured span to put the second at
// the end of the first.
constexpr u32 setup = at::grTremlow_801EB004;
constexpr u32 kSetupFrame = 112;
// Offsets of five 12-byte vectors in the set-up's frame, packed without gaps. The last one ends at
// 68 + 12 = 80, where the area for the saved registers r24 to r31 begins, so another vector would
// need a larger frame.
constexpr u32 kEndPos = 20, kStartPos = 32, kSpan = 44, kScale = 56, kTranslation = 68;
constexpr u32 kRootScale = 0x804DB2F0, kZero = 0x804DB2F4, kTrackX = 0x804DB3A4, kTrackY = 0x804DB308;
constexpr u32 kUnitFile = 0x803E2D78;                       // the unit's data + 0x440
constexpr u32 kNoStartJoint = 0x803E2FC8, kNoEndJoint = 0x803E2FD4;  // + 0x690, + 0x69C
constexpr u32 kHidden = tul_jobj::JObjFlagHidden;
constexpr u32 kScaleSet = 760, kTranslationSet = 916, kMarking = 564;

u32 entry(u32 k) { return at::grTw_TrackEntries + track_entry::kSize * k; }
// A joint index of entry k (lha: sign-extended).
u32 entry_joint(Cpu& cpu, u32 k, u32 field) { return u32(i32(i16(rt::read16(cpu, entry(k) + field)))); }

// The header's three-word set (scale or translation) from the frame vector,
// its null assert at site A and the marking's at A + 1, the marking's call
// at site D.
template <u32 A, u32 D>
void set_vector(Cpu& cpu, u32 joint, u32 field, u32 vector, u32 line) {
  if (joint == 0) joint_assert<setup, A>(cpu, line);
  copy_words(cpu, joint + field, vector, 12);
  // A joint with this flag keeps the new vector but is not marked for a matrix update.
  if (rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty) return;
  if (joint == 0) joint_assert<setup, A + 1>(cpu, kMarking);
  const u32 flags = rt::read32(cpu, joint + tul_jobj::flags);
  // A joint that is already dirty needs no second marking, unless its matrix is fixed, in which
  // case the call is still made.
  if ((flags & tul_jobj::JObjFlagMtxDirty) && !(flags & tul_jobj::JObjFlagFixedMtx)) return;
  call_from<setup, at::TUL_JObjSetMtxDirtySub, D>(cpu, {joint});
}

void store_three(Cpu& cpu, u32 at, f64 v) {
  for (const u32 o : {8u, 4u, 0u}) store_f32(cpu, at + o, v);
}

}  // namespace

void grTremlow_801E613C(Cpu& cpu) {
  constexpr u32 self = at::grTremlow_801E613C;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 48, 29, 36);
  const u32 gobj = r.gpr[3];
  r.gpr[31] = gobj;
  r.gpr[29] = rt::read32(cpu, gobj + 0x28);
  r.gpr[30] = rt::read32(cpu, gobj + 0x2C);
  const u32 g = r.gpr[30];
  call_from<self, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, g), 0});
  call_from<self, at::Ground_InitMapColl>(cpu, {r.gpr[29], ground_map_index(cpu, g)});
  call_from<self, at::grTremlow_801EB004>(cpu, {gobj});
  // The set-up leaves this bit as it finds it. While it is on, the chain step draws only kinds 0,
  // 1 and 4.
  rt::write8(cpu, g + track::segment_bits, rt::read8(cpu, g + track::segment_bits) | track::kSetupDone);
  call_from<self, at::Ground_801C10B8>(cpu, {gobj, at::fn_801E6124});
  leave_saved_frame(cpu, frame);
}

void grTremlow_801EB004(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, kSetupFrame, 24, 80);
  const u32 gobj = r.gpr[3];
  r.gpr[31] = gobj;
  r.gpr[29] = rt::read32(cpu, gobj + 0x28);
  r.gpr[30] = rt::read32(cpu, gobj + 0x2C);
  r.gpr[28] = at::grTw_803E2938;
  const u32 root = r.gpr[29], g = r.gpr[30];
  const u32 sp = r.gpr[1];

  call_from<setup, at::TUL_JObjSetFlagsAll>(cpu, {root, kHidden});
  // The root gets a fixed scale, and the stage scale goes onto each segment model instead.
  store_three(cpu, sp + kScale, load_constant(cpu, 0, kRootScale));
  set_vector<0, 0>(cpu, root, tul_jobj::scale, sp + kScale, kScaleSet);
  const f64 s = stage_scale<0, setup>(cpu);
  store_three(cpu, sp + kScale, s);

  for (u32 k = 0; k < track_entry::kCount; ++k) {
    const u32 e = entry(k);
    r.gpr[27] = e;
    const auto joint_of = [&](u32 field) { return entry_joint(cpu, k, field); };
    const u32 a = call_from<setup, at::Ground_801C3FA4, 0>(cpu, {gobj, joint_of(track_entry::model_joint)});
    r.gpr[26] = a;
    u32 b = 0, c = 0;
    // Each lookup depends on the one before it, so a missing model also skips both marker lookups
    // and the first missing joint decides which assert is raised.
    if (a != 0) {
      b = call_from<setup, at::Ground_801C3FA4, 1>(cpu, {gobj, joint_of(track_entry::start_joint)});
      r.gpr[25] = b;
    }
    if (a != 0 && b != 0) {
      c = call_from<setup, at::Ground_801C3FA4, 2>(cpu, {gobj, joint_of(track_entry::end_joint)});
      r.gpr[24] = c;
    }
    if (a == 0 || b == 0 || c == 0) {
      // A segment without its model or a marker cannot be measured.
      if (a == 0)
        call_from<setup, at::__assert, 4>(cpu, {kUnitFile, 2328, joint_text::kNullJoint});
      else if (b == 0)
        call_from<setup, at::__assert, 5>(cpu, {kUnitFile, 2329, kNoStartJoint});
      else
        call_from<setup, at::__assert, 6>(cpu, {kUnitFile, 2330, kNoEndJoint});
      continue;
    }
    // The scale has to be in place before the markers are read, so that the span comes out at the
    // stage's size. Measured unscaled, the segments would not meet end to end.
    set_vector<2, 1>(cpu, a, tul_jobj::scale, sp + kScale, kScaleSet);
    call_from<setup, at::lb_8000B1CC, 0>(cpu, {b, 0, sp + kStartPos});
    call_from<setup, at::lb_8000B1CC, 1>(cpu, {c, 0, sp + kEndPos});
    // The span is end minus start: markers at x 10 and x 130 give 120.
    call_from<setup, at::lbVector_Diff>(cpu, {sp + kEndPos, sp + kStartPos, sp + kSpan});
    for (u32 o = 0; o < 12; o += 4) store_f32(cpu, e + track_entry::span + o, f32_at(cpu, sp + kSpan + o));
  }

  // The starting segments, each field by the width the code writes it with.
  const u32 half = rt::read16(cpu, g + track::segment_bits);
  // The value 0x7F cannot be mistaken for a real segment, as those run from 0 to 11. If all other
  // bits are clear, the halfword becomes 0x1FC0, and adding segment 4 below makes the full word
  // 0x1FC20000.
  rt::write16(cpu, g + track::segment_bits, u16((half & ~(0x7Fu << 6)) | (track::kNoPreviousSegment << 6)));
  const u32 bits = rt::read32(cpu, g + track::segment_bits);
  rt::write32(cpu, g + track::segment_bits,
              (bits & ~(track::kSegmentMask << track::kSegmentShift)) | (track::kFirstSegment << track::kSegmentShift));
  // The bit kept by 0x80 is the lowest bit of the current segment's index, which spills into this
  // byte; clearing the whole byte would turn an odd index into the even one below it.
  rt::write8(cpu, g + track::next_segment_byte, rt::read8(cpu, g + track::next_segment_byte) & 0x80);

  const f64 s1 = stage_scale<1, setup>(cpu);
  store_f32(cpu, g + track::pos, ppc::fmuls(f32_at(cpu, kTrackX), s1));
  const f64 s2 = stage_scale<2, setup>(cpu);
  const f64 y = ppc::fmuls(f32_at(cpu, kTrackY), s2);
  store_f32(cpu, g + track::pos + 4, y);
  stage_scale<3, setup>(cpu);

  const f64 z = load_constant(cpu, 0, kZero);
  for (const u32 o : {track::pos + 8, track::prev_pos, track::prev_pos + 4, track::prev_pos + 8})
    store_f32(cpu, g + o, z);
  rt::write16(cpu, g + track::height_band, 0);
  store_f32(cpu, g + track::tilt, z);

  // Only the high nibble is the gate phase, so the low nibble is carried over.
  rt::write8(cpu, g + track::gate_phase_byte, rt::read8(cpu, g + track::gate_phase_byte) & 0x0F);
  rt::write8(cpu, g + track::segment_bits, rt::read8(cpu, g + track::segment_bits) & ~track::kAirborne);
  rt::write8(cpu, g + track::segment_bits, rt::read8(cpu, g + track::segment_bits) & ~track::kSlopeFollow);

  // Reads the index back from the packed word, so the models below follow whatever was stored
  // there as the first segment.
  const auto current = [&]() {
    return (rt::read32(cpu, g + track::segment_bits) >> track::kSegmentShift) & track::kSegmentMask;
  };
  const u32 j1 = call_from<setup, at::Ground_801C3FA4, 3>(cpu, {gobj, entry_joint(cpu, current(), track_entry::model_joint)});
  r.gpr[26] = j1;
  call_from<setup, at::TUL_JObjClearFlagsAll, 0>(cpu, {j1, kHidden});
  // The first segment is placed at x and z 0, raised by the track height parameter times the stage
  // scale.
  store_f32(cpu, sp + kTranslation, z);
  const u32 p = param_block(cpu);
  const f64 s4 = stage_scale<4, setup>(cpu);
  store_f32(cpu, sp + kTranslation + 4, ppc::fmuls(f32_at(cpu, p + param::track_height), s4));
  store_f32(cpu, sp + kTranslation + 8, z);
  set_vector<7, 2>(cpu, j1, tul_jobj::translate, sp + kTranslation, kTranslationSet);

  const u32 next = rt::read8(cpu, g + track::next_segment_byte) & track::kSegmentMask;
  const u32 j2 = call_from<setup, at::Ground_801C3FA4, 4>(cpu, {gobj, entry_joint(cpu, next, track_entry::model_joint)});
  r.gpr[25] = j2;
  call_from<setup, at::TUL_JObjClearFlagsAll, 1>(cpu, {j2, kHidden});
  // The frame vector still holds the first segment's translation, so adding that segment's span
  // gives its far end. A translation of (0, 30, 0) and a span of (200, 5, 0) put the next segment
  // at (200, 35, 0).
  const u32 e = entry(current());
  for (u32 o = 0; o < 12; o += 4)
    store_f32(cpu, sp + kTranslation + o,
              ppc::fadds(f32_at(cpu, sp + kTranslation + o), f32_at(cpu, e + track_entry::span + o)));
  set_vector<9, 3>(cpu, j2, tul_jobj::translate, sp + kTranslation, kTranslationSet);
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
