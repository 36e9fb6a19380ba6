#pragma once
// Steps that the chain items' own units (the yo-yo, the rope) make on their
// ItemTetherSegment records inline: the chain built from the hand to its
// end and freed again, the extended bit, a segment pulled onto a sphere
// around a point along a direction, the chain laid out from its end toward
// the hand, the reel-in's walk to its reel point, the anchor joint's world
// matrix and point, and the segment joints' matrices. Calls are made in the
// body form; `site` numbers each among the caller's calls of that callee.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/records/tether_segment.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/tether_segment_ops.h"
#include "game/shared/word_copy.h"
#include "ppc/fp.h"

namespace korv::game::tether_chain {

namespace calls {
inline constexpr u32 lbVector_Normalize = 0x8000D2EC;
inline constexpr u32 it_80275328 = 0x80275328;
inline constexpr u32 PSMTXIdentity = 0x803421A4;
inline constexpr u32 PSMTXCopy = 0x803421D0;
inline constexpr u32 PSMTXConcat = 0x80342204;
inline constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
inline constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
inline constexpr u32 __assert = 0x80388220;
inline constexpr u32 GObj_Create = 0x803901F0;
inline constexpr u32 TUL_GObjFree = 0x80390228;
inline constexpr u32 GObj_SetupGXLink = 0x8039069C;
inline constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
inline constexpr u32 GObj_InitUserData = 0x80390B68;
inline constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
}  // namespace calls

// The attached-object kind byte of joints (small data).
inline constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
inline constexpr u32 kMatrixSetByUser = 0x03800000;

namespace seg = tether_segment;

inline bool extended(rt::Cpu& cpu, u32 segment) { return (rt::read8(cpu, segment + seg::flags) & seg::kExtended) != 0; }

// One bit of the flags byte set or cleared, the others kept.
inline void set_segment_flag(rt::Cpu& cpu, u32 segment, u8 mask, bool on) {
  const u8 b = rt::read8(cpu, segment + seg::flags);
  rt::write8(cpu, segment + seg::flags, on ? u8(b | mask) : u8(b & ~mask));
}

// dest := base + length * dir, x, y, z, each a fused multiply-add stored
// before the next (frA the direction, frC the length, frB the base).
inline void pull_along(rt::Cpu& cpu, u32 dest, u32 base, u32 dir, f64 length) {
  for (u32 off = 0; off < 12; off += 4)
    store_f32(cpu, dest + off, ppc::fmadds(f32_at(cpu, dir + off), length, f32_at(cpu, base + off)));
}

// The 3 x 3 part of a 3 x 4 matrix times k, column by column.
inline void scale_rotation(rt::Cpu& cpu, u32 mtx, f64 k) {
  for (u32 c = 0; c < 3; ++c)
    for (u32 r = 0; r < 3; ++r) {
      const u32 e = mtx + 4 * (4 * r + c);
      store_f32(cpu, e, ppc::fmuls(f32_at(cpu, e), k));
    }
}

// M := the world matrix of the segment's anchor joint: the identity with its
// translation column zeroed once more, the joint brought up to date when it
// counts as dirty, then the joint's matrix times M.
inline void anchor_matrix(rt::Cpu& cpu, u32 segment, u32 m) {
  call_from<kBody, calls::PSMTXIdentity>(cpu, {m});
  for (const u32 off : {0x0Cu, 0x1Cu, 0x2Cu}) store_f32(cpu, m + off, 0.0);
  jobj_setup_matrix_if_dirty<kBody>(cpu, rt::read32(cpu, segment + seg::anchor_joint));
  call_from<kBody, calls::PSMTXConcat>(cpu, {rt::read32(cpu, segment + seg::anchor_joint) + tul_jobj::mtx, m, m});
}

// The same, then its translation column copied to V: the anchor point.
inline void anchor_point(rt::Cpu& cpu, u32 segment, u32 m, u32 v) {
  anchor_matrix(cpu, segment, m);
  store_f32(cpu, v, f32_at(cpu, m + 0x0C));
  store_f32(cpu, v + 4, f32_at(cpu, m + 0x1C));
  store_f32(cpu, v + 8, f32_at(cpu, m + 0x2C));
}

// From `segment` toward the base, each segment's GObj freed, the next one
// read first (freeing returns the record to its pool).
inline void free_segment_gobjs(rt::Cpu& cpu, u32 segment, u32 site = rt::kSoleSite) {
  for (u32 s = segment; s != 0;) {
    const u32 gobj = rt::read32(cpu, s + seg::gobj);
    s = rt::read32(cpu, s + seg::to_base);
    call_at_site(cpu, calls::TUL_GObjFree, site, {gobj});
  }
}

// Where a chain item keeps what the building of its chain makes.
struct ChainLayout {
  u32 start_velocity;    // guest address of the 12 bytes every segment's velocity starts as
  u32 inner_model;       // attribute offset of the joint description of every segment but the end
  u32 end_model;         // ... and of the end segment's
  u32 inner_model_site;  // the two TUL_JObjLoadJoint calls' site numbers
  u32 end_model_site;
  u32 end_joint;    // Item offset: the end segment's joint
  u32 end_segment;  // Item offsets of the two ends, the end stored first
  u32 base_segment;
};

// The chain of attribute +0 segments from the base (at the hand) to the end,
// inside the caller's frame with the start velocity copied to r1 + 0x14:
// each segment with a GObj of its own (class 7, link 10), its record from
// the pool as the GObj's user data, chained both ways, at the item's
// position, its joint attached and drawn in render link 6; only the end
// extended and always drawn. `each_segment`(segment, is_end) runs after a
// segment's flags and before its joint is made. r3 = the end's joint; when
// a GObj cannot be made, the segments made so far are freed, newest first,
// and r3 = 0. A count below 2 leaves the missing ends 0.
template <class EachSegment>
void build_chain(rt::Cpu& cpu, u32 ip, u32 anchor, const ChainLayout& layout, EachSegment each_segment) {
  const u32 velocity = cpu.regs.gpr[1] + 0x14;
  copy_words(cpu, velocity, layout.start_velocity, 12);
  u32 prev = 0, base = 0, end = 0, result = 0;
  for (u32 i = 0; i32(i) < i32(rt::read32(cpu, item::kind_attrs(cpu, ip))); ++i) {
    const u32 g = call_from<kBody, calls::GObj_Create>(cpu, {seg::kGObjClass, seg::kGObjLink, seg::kGObjPriority});
    if (g == 0) {
      free_segment_gobjs(cpu, prev);
      cpu.regs.gpr[3] = 0;
      return;
    }
    const u32 s = call_from<kBody, calls::TUL_ObjAlloc>(cpu, {seg::item_link_alloc_data});
    call_from<kBody, calls::it_80275328>(cpu, {g, s});
    call_from<kBody, calls::GObj_InitUserData>(cpu, {g, seg::kUserDataKind, tether_segment_ops::at::it_802A2474, s});
    const bool first = i == 0;
    const bool last = !first && i == rt::read32(cpu, item::kind_attrs(cpu, ip)) - 1;
    if (first) {
      set_word(cpu, s + seg::to_base, 0);
      base = s;
    } else {
      set_word(cpu, prev + seg::to_tip, s);
      if (last) set_word(cpu, s + seg::to_tip, 0);
      set_word(cpu, s + seg::to_base, prev);
      if (last) end = s;
    }
    set_word(cpu, s + seg::anchor_joint, anchor);
    set_word(cpu, s + seg::gobj, g);
    copy_words(cpu, s + seg::velocity, velocity, 12);
    copy_words(cpu, s + seg::position, ip + item::pos, 12);
    set_segment_flag(cpu, s, seg::kExtended, last);
    each_segment(s, last);
    const u32 attrs = item::kind_attrs(cpu, ip);
    const u32 joint =
        call_at_site(cpu, calls::TUL_JObjLoadJoint, last ? layout.end_model_site : layout.inner_model_site,
                     {rt::read32(cpu, attrs + (last ? layout.end_model : layout.inner_model))});
    call_from<kBody, calls::TUL_GObjObject_80390A70>(cpu,
                                                     {g, rt::read8(cpu, sda_address(cpu, TUL_GObj_JObjKind)), joint});
    call_from<kBody, calls::GObj_SetupGXLink>(
        cpu, {g, last ? calls::TUL_GObj_JObjCallback : tether_segment_ops::at::it_802A24A0, seg::kGxLink, 0});
    if (last) {
      set_word(cpu, ip + layout.end_joint, joint);
      result = gobj_object(cpu, g);
    }
    prev = s;
  }
  set_word(cpu, ip + layout.end_segment, end);
  set_word(cpu, ip + layout.base_segment, base);
  cpu.regs.gpr[3] = result;
}

// The scratch vectors of the walk that lays the chain from its end toward
// the hand.
struct LayVectors {
  u32 from_prev;  // the direction from the segment visited before
  u32 from_hand;
};

// From the end toward the base: every extended segment is put on the hand,
// then pulled back to `spacing` from the segment visited before when farther,
// or, when nearer than `shortest` and within 0.1 of the hand, taken in; an
// unextended one is paid out at `spacing` toward the hand when the hand is
// farther than that, else the walk stops. Whether it reached the base.
inline bool lay_toward_hand(rt::Cpu& cpu, u32 end, u32 hand, f64 spacing, f64 shortest, const LayVectors& v) {
  static const f64 kTakenIn = f64(0.1f);
  for (u32 prev = end, cur = rt::read32(cpu, end + seg::to_base); cur != 0;
       prev = cur, cur = rt::read32(cpu, cur + seg::to_base)) {
    if (extended(cpu, cur)) {
      copy_words(cpu, cur + seg::position, hand, 12);
      const f64 d =
          tether_segment_ops::direction_length(cpu, cur + seg::position, prev + seg::position, v.from_prev, 0);
      if (fcmp_less(cpu.regs, spacing, d)) {
        pull_along(cpu, cur + seg::position, prev + seg::position, v.from_prev, spacing);
      } else if (fcmp_greater(cpu.regs, shortest, d)) {
        const f64 e = tether_segment_ops::direction_length(cpu, cur + seg::position, hand, v.from_hand, 1);
        if (fcmp_less_or_equal(cpu.regs, e, kTakenIn))
          set_segment_flag(cpu, cur, seg::kExtended, false);
        else
          pull_along(cpu, cur + seg::position, prev + seg::position, v.from_prev, shortest);
      }
    } else {
      const f64 d = tether_segment_ops::direction_length(cpu, hand, prev + seg::position, v.from_prev, 2);
      if (!fcmp_less(cpu.regs, spacing, d)) return false;
      pull_along(cpu, cur + seg::position, prev + seg::position, v.from_prev, spacing);
      set_segment_flag(cpu, cur, seg::kExtended, true);
    }
  }
  return true;
}

// Where the reel-in's walk stops: the segment to pull toward the hand, the
// one after it (0 at the end) and its distance from the hand.
struct ReelPoint {
  u32 segment;
  u32 next;
  f64 distance;
};

// From `start` toward the end: on to the first extended segment (or the
// end), then every segment nearer the hand than `reel` taken in while
// another follows it.
inline ReelPoint walk_to_reel_point(rt::Cpu& cpu, u32 start, u32 hand, f64 reel, u32 scratch) {
  u32 s = start;
  u32 next = rt::read32(cpu, s + seg::to_tip);
  while (next != 0 && !extended(cpu, s)) {
    s = next;
    next = rt::read32(cpu, s + seg::to_tip);
  }
  f64 u = tether_segment_ops::direction_length(cpu, s + seg::position, hand, scratch, 0);
  while (next != 0 && fcmp_greater(cpu.regs, reel, u)) {
    set_segment_flag(cpu, s, seg::kExtended, false);
    u = tether_segment_ops::direction_length(cpu, next + seg::position, hand, scratch, 1);
    s = next;
    next = rt::read32(cpu, s + seg::to_tip);
  }
  return {s, next, u};
}

// A segment put on a point with both collision positions, and extended.
inline void place_at_point(rt::Cpu& cpu, u32 segment, u32 point) {
  copy_words(cpu, segment + seg::position, point, 12);
  copy_words(cpu, segment + seg::coll_position, segment + seg::position, 12);
  copy_words(cpu, segment + seg::coll_prev_position, segment + seg::coll_position, 12);
  set_segment_flag(cpu, segment, seg::kExtended, true);
}

// The engine header's texts for the checks of the inline joint steps.
struct JointTexts {
  u32 file;
  u32 expression;
};

inline void assert_segment_joint(rt::Cpu& cpu, const JointTexts& texts, u32 line) {
  call_from<kBody, calls::__assert>(cpu, {texts.file, line, texts.expression});
}

// The joint's world matrix set from M as the user's: copied, the flags that
// keep it set, and the joint marked unless it counts as dirty already.
inline void set_user_matrix(rt::Cpu& cpu, u32 joint, u32 m, const JointTexts& texts) {
  if (joint == 0) assert_segment_joint(cpu, texts, 1170);
  call_from<kBody, calls::PSMTXCopy>(cpu, {m, joint + tul_jobj::mtx});
  set_word(cpu, joint + tul_jobj::flags, rt::read32(cpu, joint + tul_jobj::flags) | kMatrixSetByUser);
  if (joint != 0 && !jobj_mtx_dirty_flag(cpu, joint))
    call_from<kBody, jobj_calls::TUL_JObjSetMtxDirtySub>(cpu, {joint});
}

// The scratch vectors of a segment joint's pose.
struct PoseVectors {
  u32 dir, centre, ahead, behind;
};

// A segment's joint centred on the segment and aimed from the neighbour
// toward the hand (the hand when that one is not extended) to the one toward
// the end (itself at the end): the translation set, the direction normalised
// in `v.dir`. The joint.
inline u32 aim_segment_joint(rt::Cpu& cpu, u32 cur, u32 hand, const PoseVectors& v, const JointTexts& texts) {
  const u32 before = rt::read32(cpu, cur + seg::to_base);
  copy_words(cpu, v.behind, before != 0 && extended(cpu, before) ? before + seg::position : hand, 12);
  const u32 after = rt::read32(cpu, cur + seg::to_tip);
  copy_words(cpu, v.ahead, after != 0 ? after + seg::position : cur + seg::position, 12);
  const u32 joint = gobj_object(cpu, rt::read32(cpu, cur + seg::gobj));
  copy_words(cpu, v.centre, cur + seg::position, 12);
  if (joint == 0) assert_segment_joint(cpu, texts, 916);
  copy_words(cpu, joint + tul_jobj::translate, v.centre, 12);
  jobj_mark_mtx_dirty_if_clean<kBody>(cpu, joint);
  for (u32 off = 0; off < 12; off += 4)
    store_f32(cpu, v.dir + off, ppc::fsubs(f32_at(cpu, v.ahead + off), f32_at(cpu, v.behind + off)));
  call_from<kBody, calls::lbVector_Normalize>(cpu, {v.dir});
  return joint;
}

// The joint's world matrix with its 3 x 3 part times k, through M.
inline void scale_joint_matrix(rt::Cpu& cpu, u32 joint, u32 m, f64 k) {
  call_at_site(cpu, calls::PSMTXCopy, 0, {joint + tul_jobj::mtx, m});
  scale_rotation(cpu, m, k);
  call_at_site(cpu, calls::PSMTXCopy, 1, {m, joint + tul_jobj::mtx});
}

}  // namespace korv::game::tether_chain
