// The item's box and the push-apart: the current box from the base box,
// mirrored and turned with the spin joint, and the pushes away from
// fighters and other items with the fighter snapshot they read.
#include "game/records/tul_jobj.h"
#include "game/shared/float_saved_frame.h"
#include "game/tu/vantor__it__itcoll/itcoll_steps.h"

namespace korv::game::tu::u_vantor_it_itcoll {

namespace {

constexpr u32 kSnapshotCount = at::Item_804A0CCC + 0x150;
constexpr u32 kSnapshotStale = at::Item_804A0CCC + 0x154;
constexpr u32 kSnapshotPositions = 0xC0;
constexpr f64 kTieBound = 0.0010000000474974513;  // the single 0.001
constexpr u32 kPushedByFighter = 0x1, kPushedByItem = 0x2;

// The root joint's translation into the stack local l, checked as the
// engine header's inline read does.
template <u32 Self, u32 AssertK>
void read_translation(Cpu& cpu, u32 joint, u32 local) {
  if (joint == 0) call_from<Self, at::__assert, AssertK>(cpu, {data::kJointFile, 979, data::kNullJoint});
  if (local == 0) call_from<Self, at::__assert, AssertK + 1>(cpu, {data::kJointFile, 980, at::it_803B8560});
  copy_words(cpu, local, joint + tul_jobj::translate, 12);
}

// The point p inside box a of the pushed item widened by box b around (ox, oy).
bool box_contains_point(Cpu& cpu, f64 ox, f64 oy, u32 a, u32 b, u32 p) {
  rt::Regs& r = cpu.regs;
  f64 e[8];
  for (u32 k = 0; k < 4; ++k) {
    e[2 * k] = f32_at(cpu, a + 4 * k);
    e[2 * k + 1] = f32_at(cpu, b + 4 * k);
  }
  const f64 top = ppc::fadds(oy, ppc::fadds(e[0], e[1]));
  const f64 bottom = ppc::fadds(oy, ppc::fadds(e[2], e[3]));
  const f64 left = ppc::fadds(ox, ppc::fadds(e[4], e[5]));
  const f64 right = ppc::fadds(ox, ppc::fadds(e[6], e[7]));
  if (!fcmp_greater_or_equal(r, top, f32_at(cpu, p + 4))) return false;
  if (!fcmp_less_or_equal(r, bottom, f32_at(cpu, p + 4))) return false;
  if (!fcmp_less_or_equal(r, left, f32_at(cpu, p))) return false;
  return fcmp_greater_or_equal(r, right, f32_at(cpu, p));
}

// The direction away from ox, or 0.0 for a tie the caller decides.
f64 push_direction(Cpu& cpu, f64 px, f64 ox) {
  rt::Regs& r = cpu.regs;
  const f64 n = fcmp_less(r, ppc::fsubs(px, ox), 0.0) ? ppc::fneg(ppc::fsubs(px, ox)) : ppc::fsubs(px, ox);
  if (fcmp_less(r, n, kTieBound)) return 0.0;
  return fcmp_less(r, ppc::fsubs(px, ox), 0.0) ? -1.0 : 1.0;
}

template <u32 Self>
f64 random_direction(Cpu& cpu) {
  return call_from<Self, at::TUL_Randi>(cpu, {2}) != 0 ? 1.0 : -1.0;
}

void push(Cpu& cpu, u32 item, f64 d, u32 bit) {
  store_f32(cpu, item + it::vel_add, ppc::fmuls(f32_at(cpu, common_data(cpu) + 0x7C), d));
  set_word(cpu, item + it::push_flags, word(cpu, item + it::push_flags) | bit);
}

// Pushes away from the other items, those that `takes` admits.
template <u32 Self, class Takes>
void push_from_items(Cpu& cpu, const Takes& takes) {
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = item_of(cpu, gobj);
  const u32 own = sp + 0x34;
  const u32 theirs = sp + 0x28;
  read_translation<Self, 0>(cpu, gobj_object(cpu, gobj), own);
  for (u32 o = list_head(cpu, kItemLink); o != 0; o = next_gobj(cpu, o)) {
    const u32 jo = gobj_object(cpu, o);
    const u32 oi = item_of(cpu, o);
    if (o == gobj || flag(cpu, oi, it::held) || word(cpu, oi + it::coll_mode) != 0 || flag(cpu, oi, it::push_ignored))
      continue;
    if (!takes(o, oi, item)) continue;
    read_translation<Self, 2>(cpu, jo, theirs);
    if (!box_contains_point(cpu, f32_at(cpu, theirs), f32_at(cpu, theirs + 4), item + it::push_box,
                            oi + it::push_box, own))
      continue;
    f64 d = push_direction(cpu, f32_at(cpu, own), f32_at(cpu, theirs));
    if (d == 0.0) {
      if (flag(cpu, oi, it::push_done))
        d = random_direction<Self>(cpu);
      else
        d = fcmp_less(cpu.regs, f32_at(cpu, oi + it::vel_add), 0.0) ? 1.0 : -1.0;
    }
    push(cpu, item, d, kPushedByItem);
  }
}

}  // namespace

void it_80271830(Cpu& cpu) {
  constexpr u32 self = at::it_80271830;
  rt::Regs& r = cpu.regs;
  const FloatSavedFrame frame = enter_float_saved_frame(cpu, 136, 31, 128, 31, 124);
  const u32 sp = r.gpr[1];
  r.fpr[31] = r.fpr[1];
  r.gpr[31] = r.gpr[3];
  const u32 item = r.gpr[31];
  copy_words(cpu, sp + 32, at::it_803B8560, 12);
  const f64 range = sda2_f64(cpu, data::kAngleRange);
  const f64 c = sda2_f32(cpu, data::kSignThreshold);
  while (fcmp_less(r, r.fpr[31].ps0, c)) set_fpr(r, 31, ppc::frsp(ppc::fadd(r.fpr[31].ps0, range)));
  while (fcmp_greater(r, r.fpr[31].ps0, range)) set_fpr(r, 31, ppc::frsp(ppc::fsub(r.fpr[31].ps0, range)));
  struct Point {
    u32 slot, box_field;
    bool on_y;
  };
  const Point points[] = {{104, it::push_box, true}, {92, it::push_box + 4, true},
                          {80, it::push_box + 8, false}, {68, it::push_box + 12, false}};
  u32 k = 0;
  for (const Point& p : points) {
    const u32 v = sp + p.slot;
    const f64 e = f32_at(cpu, item + p.box_field);
    store_f32(cpu, v, p.on_y ? c : e);
    store_f32(cpu, v + 4, p.on_y ? e : c);
    store_f32(cpu, v + 8, c);
    set_args(cpu, {v, sp + 32});
    r.fpr[1] = r.fpr[31];
    rt::call_guest(cpu, at::lbVector_RotateAboutUnitAxis,
                   return_after_bl_number<self, at::lbVector_RotateAboutUnitAxis, 4>(cpu, k++));
  }
  // Re-fit: a running value kept only while strictly beyond the next one.
  const auto fit = [&](u32 axis, bool largest) {
    f64 v = f32_at(cpu, sp + points[0].slot + axis);
    for (u32 i = 1; i < 4; ++i) {
      const f64 next = f32_at(cpu, sp + points[i].slot + axis);
      const bool keep = largest ? fcmp_greater(r, v, next) : fcmp_less(r, v, next);
      if (!keep) v = next;
    }
    return v;
  };
  store_f32(cpu, item + it::push_box + 12, fit(0, true));
  store_f32(cpu, item + it::push_box, fit(4, true));
  store_f32(cpu, item + it::push_box + 8, fit(0, false));
  store_f32(cpu, item + it::push_box + 4, fit(4, false));
  leave_float_saved_frame(cpu, frame);
}

void it_80271A58(Cpu& cpu) {
  constexpr u32 self = at::it_80271A58;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 48, 30, 40);
  const u32 gobj = r.gpr[3];
  r.gpr[30] = item_of(cpu, gobj);
  const u32 item = r.gpr[30];
  copy_words(cpu, item + it::push_box, item + it::push_box_base, 16);
  if (fcmp_equal(r, f32_at(cpu, item + it::facing), sda2_f32(cpu, data::kDirectionB)) &&
      flag(cpu, item, it::turn_to_facing)) {
    const f64 right = f32_at(cpu, item + it::push_box + 12);
    const f64 left = f32_at(cpu, item + it::push_box + 8);
    store_f32(cpu, item + it::push_box + 8, ppc::fneg(right));
    store_f32(cpu, item + it::push_box + 12, ppc::fneg(left));
  }
  r.gpr[31] = call_from<self, at::it_802746F8>(cpu, {gobj});
  const u32 joint = r.gpr[31];
  const u32 axis = (rt::read16(cpu, item + 0xDCA) >> 7) & 3;
  struct Axis {
    u32 line, field;
  };
  const Axis a = axis == 0 ? Axis{745, tul_jobj::rotate + 8} : axis == 1 ? Axis{715, tul_jobj::rotate}
                                                                          : Axis{730, tul_jobj::rotate + 4};
  if (joint == 0) call_from<self, at::__assert>(cpu, {data::kJointFile, a.line, data::kNullJoint});
  r.gpr[3] = item;
  set_fpr(r, 1, f32_at(cpu, joint + a.field));
  call_from<self, at::it_80271830>(cpu);
  leave_saved_frame(cpu, frame);
}

void it_80271B60(Cpu& cpu) {
  constexpr u32 self = at::it_80271B60;
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 joint = gobj_object(cpu, gobj);
  const u32 item = item_of(cpu, gobj);
  if (rt::read8(cpu, kSnapshotStale) & 0x80) return;
  const u32 own = sp + 0x24;
  read_translation<self, 0>(cpu, joint, own);
  for (u32 i = 0; i < word(cpu, kSnapshotCount); ++i) {
    const u32 pos = at::Item_804A0CCC + kSnapshotPositions + 12 * i;
    const f64 oy = f32_at(cpu, pos + 4);
    const f64 ox = f32_at(cpu, pos);
    if (!box_contains_point(cpu, ox, oy, item + it::push_box, at::Item_804A0CCC + 16 * i, own)) continue;
    f64 d = push_direction(cpu, f32_at(cpu, own), ox);
    if (d == 0.0) d = random_direction<self>(cpu);
    push(cpu, item, d, kPushedByFighter);
  }
}

void it_80271D2C(Cpu& cpu) {
  push_from_items<at::it_80271D2C>(cpu, [&](u32, u32 oi, u32 item) {
    return word(cpu, oi + it::item_class) != 3 || flag(cpu, item, it::push_from_class3);
  });
}

void it_80271F78(Cpu& cpu) {
  constexpr u32 self = at::it_80271F78;
  push_from_items<self>(cpu, [&](u32 o, u32, u32) { return call_from<self, at::itIsHeavy>(cpu, {o}) == 1; });
}

void it_802721B8(Cpu& cpu) {
  constexpr u32 self = at::it_802721B8;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = item_of(cpu, gobj);
  for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, item + it::vel_add + off, 0.0);
  set_word(cpu, item + it::push_flags, 0);
  if (!flag(cpu, item, it::held) && flag(cpu, item, it::push_enabled) && word(cpu, item + it::coll_mode) == 0) {
    if (flag(cpu, item, it::push_from_fighters)) call_from<self, at::it_80271B60>(cpu, {gobj});
    if (flag(cpu, item, it::push_from_items)) call_from<self, at::it_80271D2C>(cpu, {gobj});
  }
  if (!flag(cpu, item, it::held) && word(cpu, item + it::coll_mode) == 0 &&
      call_from<self, at::itIsHeavy>(cpu, {gobj}) == 1)
    call_from<self, at::it_80271F78>(cpu, {gobj});
}

void it_80272280(Cpu& cpu) { set_flag(cpu, item_of(cpu, cpu.regs.gpr[3]), it::push_done, false); }
void it_80272298(Cpu& cpu) { set_flag(cpu, item_of(cpu, cpu.regs.gpr[3]), it::push_done, true); }

void it_802722B0(Cpu& cpu) {
  constexpr u32 self = at::it_802722B0;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (list_head(cpu, kItemLink) != cpu.regs.gpr[3]) return;
  call_from<self, at::ftCo_80098634>(cpu, {at::Item_804A0CCC});
  rt::write8(cpu, kSnapshotStale, u8(rt::read8(cpu, kSnapshotStale) & 0x7F));
}

}  // namespace korv::game::tu::u_vantor_it_itcoll
