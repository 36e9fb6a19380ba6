// The segment pair of the course: the spacing of two stacked segments, the
// placement of a fresh pair, the frame's advance that swaps a segment which
// has left for the chooser's next one, and the point joints of map object 0.
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__gr__grkrossik/krossik_steps.h"
#include "game/tu/vantor__gr__grkrossik/ports.h"
#include "game/tu/vantor__gr__grkrossik/segment_points.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_bits.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_gr_grkrossik {

namespace {

// Keeps two stacked segments around the centre line, with the upper one's id in the first
// half-word of the pair and the lower one's in the second. Placement creates both once; the
// advance then runs after each movement and works from the lower segment's height y and the
// spacing d, which puts the upper one at y + d. When one leaves, the survivor's id moves to the
// other slot, the chooser names a new segment and it is created against the survivor. Both
// routines finish by publishing the points of map object 0, the advance only after a swap.
constexpr f64 kBelowCentre = -20.0, kNearCentre = 10.0, kHalf = 0.5;

// Ids are read as signed 16-bit values, so a stored 0xFFFF comes back as -1, the mark for an empty
// slot.
i32 upper_of(Cpu& cpu, u32 pair) { return s16_at(cpu, pair); }
i32 lower_of(Cpu& cpu, u32 pair) { return s16_at(cpu, pair + 2); }

// The first table entry whose id is `id`, sign-extended from 16 bits.
u32 entry_of(Cpu& cpu, u32 id) {
  u32 i = 0;
  while (i < field::kEntries && segment_id_of(cpu, i32(i)) != u32(i32(i16(id)))) ++i;
  // A result of kEntries means the id is not in the table; it is no valid index, and the caller
  // has to test for it.
  return i;
}

f64 spacing(Cpu& cpu, u32 site, i32 upper, i32 lower) {
  call_at_site(cpu, at::grKrossik_801F993C, site, {u32(upper), u32(lower)});
  return cpu.regs.fpr[1].ps0;
}

u32 segment_record(Cpu& cpu, u32 site, i32 id) {
  return gobj_user_data(cpu, call_at_site(cpu, at::Ground_GetMapGObj, site, {u32(id)}));
}

void mark_nearest(Cpu& cpu, u32 site, i32 id) {
  const u32 gp = segment_record(cpu, site, id);
  // Leaving early for a segment already marked means its points are requested once per change and
  // not on every frame.
  if ((rt::read8(cpu, gp + segment::flags) & segment::kNearest) != 0) return;
  set_byte_bits(cpu, gp + segment::flags, segment::kNearest);
  set_byte_bits(cpu, gp + segment::flags, segment::kPointsPending);
}

void unmark_nearest(Cpu& cpu, u32 site, i32 id) {
  clear_byte_bits(cpu, segment_record(cpu, site, id) + segment::flags, segment::kNearest);
}

void flag_points(Cpu& cpu, u32 site, i32 id) {
  set_byte_bits(cpu, segment_record(cpu, site, id) + segment::flags, segment::kPointsPending);
}

f64 magnitude(Cpu& cpu, f64 v) { return fcmp_less(cpu.regs, v, 0.0) ? ppc::fneg(v) : v; }

// The survivor of an advance asks for its point joints again.
void refresh_survivor(Cpu& cpu, u32 site, i32 id, u32 first_point_site) {
  const u32 g = call_at_site(cpu, at::Ground_GetMapGObj, site, {u32(id)});
  // A missing object or missing user data is accepted here, unlike in segment_record, which uses
  // the answer directly.
  if (g == 0 || gobj_user_data(cpu, g) == 0) return;
  set_byte_bits(cpu, gobj_user_data(cpu, g) + segment::flags, segment::kPointsPending);
  publish_point_joints(cpu, g, first_point_site);
}

// A new segment created and hung at the height that `height` gives once
// the joint is known (sites of the K-th creation).
template <u32 K, u32 AssertK>
u32 create_segment_at(Cpu& cpu, i32 id, u32 line, u32 joint_line, auto height) {
  const u32 g = call_from<kBody, at::setupStageCallbacks, K>(cpu, {u32(id)});
  if (g == 0) call_from<kBody, at::__assert, AssertK>(cpu, {at::lbl_803E46F8, line, at::lbl_804D4728});
  const u32 j = gobj_object(cpu, g);
  if (j == 0) call_from<kBody, at::__assert, AssertK + 1>(cpu, {at::lbl_803E46F8, joint_line, at::lbl_804D4718});
  // The height is worked out only after the joint is known, so a callback that asks for the stage
  // scale makes its guest call at this point and not before creation.
  jobj_set_translation_y<kBody, K, AssertK + 2>(cpu, kJointTexts, j, height());
  return g;
}

// One segment of a fresh pair made and set at its height (from the stage
// scale's answer), then its map data refreshed: the K-th of each call and
// the K-th three assert sites; the id read afresh at each use.
template <u32 K>
u32 place_pair_segment(Cpu& cpu, i32 (*id_of)(Cpu&, u32), u32 pair, u32 line, auto height_of) {
  const u32 g = create_segment_at<K, 3 * K>(cpu, id_of(cpu, pair), line, line + 2, [&cpu, height_of] {
    call_from<kBody, at::Ground_801C0498, K>(cpu);
    return height_of(cpu.regs.fpr[1].ps0);
  });
  // These three calls run in the opposite order to those after a swap in grKrossik_801F9ACC. The
  // two sequences cannot be merged without changing the order of guest calls.
  call_from<kBody, at::Ground_801C3214, K>(cpu, {u32(id_of(cpu, pair))});
  call_from<kBody, at::Ground_UpdateMapColl, K>(cpu, {g});
  call_from<kBody, at::Ground_801C32AC, K>(cpu, {u32(id_of(cpu, pair))});
  return g;
}

}  // namespace

void grKrossik_801F993C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 upper = r.gpr[3], lower = r.gpr[4];
  f64 result = 0;
  {
    rt::Frame frame = rt::frame_enter(cpu, 40);
    call_from<kBody, at::Ground_801C0498>(cpu);
    const f64 s = r.fpr[1].ps0;
    const u32 i = entry_of(cpu, upper);
    if (i == field::kEntries) call_from<kBody, at::__assert, 0>(cpu, {at::lbl_803E46F8, 2717, at::lbl_803E4890});
    const u32 j = entry_of(cpu, lower);
    if (j == field::kEntries) call_from<kBody, at::__assert, 1>(cpu, {at::lbl_803E46F8, 2722, at::lbl_803E48AC});
    const f64 bottom = f32_at(cpu, at::krossik_field + field::kSize * i + field::segment_bottom);
    const f64 top = f32_at(cpu, at::krossik_field + field::kSize * j + field::segment_top);
    const f64 gap = param_f32(cpu, param::segment_gap);
    // The result is scale * (lower top - upper bottom) + gap, the height difference that leaves
    // the gap between the two. With scale 1, top 100, bottom -80 and gap 5 it is 185.
    result = ppc::fnmsubs(s, bottom, ppc::fmadds(s, top, gap));
  }
  set_fpr(r, 1, result);
}

void grKrossik_801FA854(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 g = call_from<kBody, at::Ground_GetMapGObj>(cpu, {0});
  if (g == 0) return;
  for (u32 k = 0; k < 4; ++k) {
    // Joints 18 to 21 become points 4 to 7, and a joint that is not found leaves its point as it
    // was.
    const u32 joint = call_at_site(cpu, at::Ground_801C3FA4, k, {g, 18 + k});
    if (joint != 0) call_at_site(cpu, at::Ground_801C2D0C, k, {4 + k, joint});
  }
}

void grKrossik_801FA0BC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  rt::Regs& r = cpu.regs;
  const u32 pair = r.gpr[3];
  const f64 d = spacing(cpu, rt::kSoleSite, upper_of(cpu, pair), lower_of(cpu, pair));
  if (upper_of(cpu, pair) != -1)
    place_pair_segment<0>(cpu, upper_of, pair, 2884, [d](f64 scale) { return ppc::fmadds(kBelowCentre, scale, d); });
  if (lower_of(cpu, pair) != -1) {
    const u32 g =
        place_pair_segment<1>(cpu, lower_of, pair, 2896, [](f64 scale) { return ppc::fmuls(kBelowCentre, scale); });
    const u32 gp = gobj_user_data(cpu, g);
    // The lower segment starts nearer the centre: with scale 1 and a spacing of 185 it sits at -20
    // and the upper one at 165. It is therefore marked directly, without the test in mark_nearest.
    set_byte_bits(cpu, gp + segment::flags, segment::kNearest);
    set_byte_bits(cpu, gp + segment::flags, segment::kPointsPending);
    publish_point_joints(cpu, g, 0);
  }
  call_from<kBody, at::grKrossik_801FA854>(cpu);
}

void grKrossik_801F9ACC(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 pair = r.gpr[3], chooser = r.gpr[4], argument = r.gpr[5];
  u32 result = 0;
  {
    rt::Frame frame = rt::frame_enter(cpu, 152);
    // With one slot empty nothing is swapped or created, so the last segment stays in place while
    // the course brakes.
    if (upper_of(cpu, pair) == -1 || lower_of(cpu, pair) == -1) {
      r.gpr[3] = 0;
      return;
    }
    const f64 d = spacing(cpu, 0, upper_of(cpu, pair), lower_of(cpu, pair));
    const u32 lower_gobj = call_at_site(cpu, at::Ground_GetMapGObj, 0, {u32(lower_of(cpu, pair))});
    if (lower_gobj == 0) call_from<kBody, at::__assert, 0>(cpu, {at::lbl_803E46F8, 2745, at::lbl_804D4728});
    const u32 lower_joint = gobj_object(cpu, lower_gobj);
    if (lower_joint == 0) call_from<kBody, at::__assert, 1>(cpu, {at::lbl_803E46F8, 2746, at::lbl_804D4718});
    const f64 y = jobj_get_translation_y<kBody, 2>(cpu, kJointTexts, lower_joint);

    // This request is repeated on every call while a segment is within 10 units of the centre. The
    // limit is not multiplied by the stage scale.
    if (fcmp_less(r, magnitude(cpu, y), kNearCentre)) {
      flag_points(cpu, 1, lower_of(cpu, pair));
    } else if (fcmp_less(r, magnitude(cpu, ppc::fadds(y, d)), kNearCentre)) {
      flag_points(cpu, 2, upper_of(cpu, pair));
    }
    // The upper segment is nearer once y falls below -d / 2. With d = 185 the change comes at
    // -92.5: at y = -100 the upper one is at 85. A tie goes to the lower one.
    if (fcmp_less(r, y, ppc::fmuls(kHalf, ppc::fneg(d)))) {
      if (upper_of(cpu, pair) != -1) mark_nearest(cpu, 3, upper_of(cpu, pair));
      if (lower_of(cpu, pair) != -1) unmark_nearest(cpu, 4, lower_of(cpu, pair));
    } else {
      if (lower_of(cpu, pair) != -1) mark_nearest(cpu, 5, lower_of(cpu, pair));
      if (upper_of(cpu, pair) != -1) unmark_nearest(cpu, 6, upper_of(cpu, pair));
    }

    if (fcmp_greater(r, y, 0.0)) {
      // The course rose past the lower segment: the upper one goes.
      if (upper_of(cpu, pair) != -1) {
        const u32 g = call_at_site(cpu, at::Ground_GetMapGObj, 7, {u32(upper_of(cpu, pair))});
        if (g == 0) call_from<kBody, at::__assert, 3>(cpu, {at::lbl_803E46F8, 2803, at::lbl_804D4728});
        call_from<kBody, at::Ground_801C4A08, 0>(cpu, {g});
      }
      // The survivor's id is copied before the chooser runs, so a chooser that compares both slots
      // sees the survivor twice and no longer sees the segment that left.
      rt::write16(cpu, pair, u16(lower_of(cpu, pair)));
      set_args(cpu, {argument});
      call_pointer_from<kBody, 0>(cpu, chooser);
      rt::write16(cpu, pair + 2, u16(r.gpr[3]));
      if (lower_of(cpu, pair) != -1) {
        // The spacing depends on both ids, so d is of no use for the new pair. With y = 1 and a
        // new spacing of 185 the new lower segment is placed at -184.
        const f64 d2 = spacing(cpu, 1, upper_of(cpu, pair), lower_of(cpu, pair));
        const u32 g =
            create_segment_at<0, 4>(cpu, lower_of(cpu, pair), 2814, 2815, [h = ppc::fsubs(y, d2)] { return h; });
        call_from<kBody, at::Ground_801C32AC, 0>(cpu, {u32(lower_of(cpu, pair))});
        call_from<kBody, at::Ground_UpdateMapColl, 0>(cpu, {g});
        call_from<kBody, at::Ground_801C3214, 0>(cpu, {u32(lower_of(cpu, pair))});
      }
      refresh_survivor(cpu, 8, upper_of(cpu, pair), 0);
    } else if (fcmp_less(r, y, ppc::fneg(d))) {
      // The upper segment sank below the centre line: the lower one goes.
      if (lower_of(cpu, pair) != -1) {
        const u32 g = call_at_site(cpu, at::Ground_GetMapGObj, 9, {u32(lower_of(cpu, pair))});
        if (g == 0) call_from<kBody, at::__assert, 7>(cpu, {at::lbl_803E46F8, 2835, at::lbl_804D4728});
        call_from<kBody, at::Ground_801C4A08, 1>(cpu, {g});
      }
      rt::write16(cpu, pair + 2, u16(upper_of(cpu, pair)));
      set_args(cpu, {argument});
      call_pointer_from<kBody, 1>(cpu, chooser);
      rt::write16(cpu, pair, u16(r.gpr[3]));
      if (upper_of(cpu, pair) != -1) {
        // The survivor stands at y + d, and the new segment goes d2 above it. With d = 185, y =
        // -186 and d2 = 200 that is -1 + 200 = 199.
        const f64 d2 = spacing(cpu, 2, upper_of(cpu, pair), lower_of(cpu, pair));
        const u32 g = create_segment_at<1, 8>(cpu, upper_of(cpu, pair), 2846, 2847,
                                              [h = ppc::fadds(d2, ppc::fadds(y, d))] { return h; });
        call_from<kBody, at::Ground_801C32AC, 1>(cpu, {u32(upper_of(cpu, pair))});
        call_from<kBody, at::Ground_UpdateMapColl, 1>(cpu, {g});
        call_from<kBody, at::Ground_801C3214, 1>(cpu, {u32(upper_of(cpu, pair))});
      }
      refresh_survivor(cpu, 10, lower_of(cpu, pair), 4);
    } else {
      // With y between -d and 0 both segments stay. The answer 0 tells the caller that no swap
      // took place, and the points of map object 0 are not published again.
      r.gpr[3] = 0;
      return;
    }
    call_from<kBody, at::grKrossik_801FA854>(cpu);
    result = 1;
  }
  r.gpr[3] = result;
}

}  // namespace korv::game::tu::u_vantor_gr_grkrossik
