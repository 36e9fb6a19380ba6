// The three cars of map object 32 as platforms fighters stand on: its
// on-init, the load callback of their collision joints, the near-car and box
// tests, the request words and the item drop onto a car.
#include "game/block.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_compare.h"
#include "game/shared/square_root.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"
#include "game/tu/vantor__gr__grtremlow/fields.h"
#include "game/tu/vantor__gr__grtremlow/joint_helpers.h"
#include "game/tu/vantor__gr__grtremlow/ports.h"
#include "game/tu/vantor__gr__grtremlow/records.h"
#include "game/tu/vantor__gr__grtremlow/tremlow_steps.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

namespace {

constexpr u32 kLoadKindA = 1, kLoadKindB = 3;
// Stands in for any weight above the constant that the load share is also divided by.
constexpr u32 kHeavyWeight = 1000;
constexpr u32 kTowardMinusX = 0xFF;  // direction -1 as a byte
constexpr u32 kBoxState = 2;
constexpr u32 kDropKinds = 5;
constexpr u32 kHighDropKind = 4;
constexpr f64 kHighDrop = 8.0, kLowDrop = 5.0;

u32 record_of(u32 ground_record, u32 k) { return ground_record + cars::slots + cars::kSlotSize * k; }

// The kind is the four bits above the low three: a byte of 0x18 gives 3.
u32 collision_kind(Cpu& cpu, u32 coll) { return (rt::read8(cpu, coll + 0x34) >> 3) & 0xF; }

// The signed word as the guest turns it into a single: the idiom's double at
// sp + 0x48 less the unit's bias.
f64 signed_single(Cpu& cpu, u32 value) {
  // Flipping the top bit turns the signed word into an unsigned one offset by 2 to the 31st, and
  // subtracting the bias takes the offset out again: -1 becomes 0x7FFFFFFF and comes back as -1.0.
  // The scratch double lies in the caller's frame, so a caller needs sp + 0x48 to 0x4F free.
  const u32 slot = cpu.regs.gpr[1] + 0x48;
  return ppc::fsubs(magic_double(cpu, slot, value ^ 0x80000000, WordOrder::high_first),
                    sda2_f64(cpu, at::grTw_804DB358));
}

// |joint's coordinate - point's|, single difference.
f64 distance_of(Cpu& cpu, f64 joint_coordinate, f64 point_coordinate) {
  const f64 d = ppc::fsubs(joint_coordinate, point_coordinate);
  return fcmp_less(cpu.regs, d, 0.0) ? ppc::fneg(d) : d;
}

}  // namespace

// The root is set to scale 1 and the three car joints get the stage scale instead. The joint
// pointers and records are filled in before the load callback is registered, because the callback
// reads both.
void grTremlow_801E6904(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 g = gobj_user_data(cpu, gobj);
  const u32 root = rt::read32(cpu, gobj + tul_gobj::object);
  const u32 v = cpu.regs.gpr[1] + 0x20;
  call_from<kBody, at::Ground_InitMapColl>(cpu, {root, rt::read32(cpu, g + ground::map_index)});
  set_byte_bits(cpu, g + ground::draw_flags, 0x04);
  for (const u32 c : {0u, 4u, 8u}) store_f32(cpu, v + c, 1.0);
  jobj_set_scale<0, 0>(cpu, root, v);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, g + ground::map_index), 0});
  rt::write32(cpu, g + cars::joints, call_from<kBody, at::Ground_801C3FA4, 0>(cpu, {gobj, 1}));
  rt::write32(cpu, g + cars::joints + 4, call_from<kBody, at::Ground_801C3FA4, 1>(cpu, {gobj, 6}));
  rt::write32(cpu, g + cars::joints + 8, call_from<kBody, at::Ground_801C3FA4, 2>(cpu, {gobj, 11}));
  for (u32 k = 0; k < cars::kSlots; ++k) {
    // fn_801E8560 finds a car's record by this byte, so it has to match the joint number
    // registered below.
    rt::write8(cpu, record_of(g, k) + car::joint_index, u8(k));
    rt::write8(cpu, record_of(g, k) + car::state, 0);
    rt::write32(cpu, record_of(g, k) + car::item, 0);
  }
  rt::write32(cpu, g + cars::start_count, 0);
  // Clears request word 0; the zero third argument leaves the handover joint as it was.
  call_from<kBody, at::grTremlow_801E8978>(cpu, {0, 0, 0});
  const f64 s = ppc::frsp(stage_scale(cpu));
  for (const u32 c : {0u, 4u, 8u}) store_f32(cpu, v + c, s);
  jobj_set_scale<2, 1>(cpu, rt::read32(cpu, g + cars::joints), v);
  jobj_set_scale<4, 2>(cpu, rt::read32(cpu, g + cars::joints + 4), v);
  jobj_set_scale<6, 3>(cpu, rt::read32(cpu, g + cars::joints + 8), v);
  call_from<kBody, at::mpJointSetCb1, 0>(cpu, {0, g, at::fn_801E8560});
  call_from<kBody, at::mpJointSetCb1, 1>(cpu, {1, g, at::fn_801E8560});
  call_from<kBody, at::mpJointSetCb1, 2>(cpu, {2, g, at::fn_801E8560});
}

// Adds one contact's load to the car it stands on: the weight's share times its distance from the
// car's joint, summed separately for the two sides. The body is a lambda so that its early returns
// still reach the register restore at the end.
void fn_801E8560(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 104);
  save_gprs(cpu, 27, 0x54);
  const u32 g = cpu.regs.gpr[3], idx = cpu.regs.gpr[4], coll = cpu.regs.gpr[5], weight = cpu.regs.gpr[6];
  const u32 sp = cpu.regs.gpr[1];
  [&] {
    const u32 kind = collision_kind(cpu, coll);
    if (kind != kLoadKindA && kind != kLoadKindB) return;
    u32 w = weight;
    if (fcmp_greater(cpu.regs, signed_single(cpu, weight), sda2_f32(cpu, at::grTw_804DB360))) w = kHeavyWeight;
    const u32 joint = rt::read32(cpu, g + cars::joints + 4 * idx);
    const u32 t = sp + 0x38;
    copy_joint_translation<0>(cpu, joint, t, at::grTw_804D46B0);
    const f64 dx = ppc::fsubs(f32_at(cpu, t), f32_at(cpu, coll + 0x4));
    const f64 dy = ppc::fsubs(f32_at(cpu, t + 4), f32_at(cpu, coll + 0x8));
    // The squared distance in the x-y plane; offsets of 3 and 4 give 25, and the root below makes
    // it 5.
    const f64 d2 = ppc::fmadds(dy, dy, ppc::fmuls(dx, dx));
    f64 dist = d2;
    // A squared distance not above this constant skips the root and is used as it is.
    if (fcmp_greater(cpu.regs, d2, sda2_f32(cpu, at::grTw_804DB2F4))) {
      // The root goes through a frame word and is read back, which leaves it rounded to a single.
      store_f32(cpu, sp + 0x20,
                refine_sqrtf(d2, 3, sda2_f64(cpu, at::grTw_804DB368), sda2_f64(cpu, at::grTw_804DB370)));
      dist = f32_at(cpu, sp + 0x20);
    }
    // Contacts this close to the joint add no load and are not counted.
    if (!fcmp_greater(cpu.regs, dist, sda2_f32(cpu, at::grTw_804DB318))) return;
    // The records' index bytes name the joints 0 to 2; a contact on any
    // other joint has no record to add to.
    u32 k = 0;
    while (k < cars::kSlots && rt::read8(cpu, record_of(g, k) + car::joint_index) != idx) ++k;
    if (k == cars::kSlots) return;
    const u32 rec = record_of(g, k);
    const f64 tx = f32_at(cpu, t);
    // A contact to the right of the joint loads the positive side; one to the left or exactly
    // level with it loads the negative side.
    const u32 target = fcmp_less(cpu.regs, tx, f32_at(cpu, coll + 0x4)) ? rec + car::load_pos : rec + car::load_neg;
    const f64 share = ppc::fdivs(signed_single(cpu, w), sda2_f32(cpu, at::grTw_804DB360));
    // With a distance of 5 and a share of 0.2 the side's sum grows by 1.
    store_f32(cpu, target, ppc::fmadds(dist, share, f32_at(cpu, target)));
    rt::write32(cpu, rec + car::contacts, rt::read32(cpu, rec + car::contacts) + 1);
  }();
  restore_gprs(cpu, 27, 0x54);
}

// Answers 1 as soon as one running car other than the skipped joint lies within both half sizes of
// the point. The comparisons are strict, so a car exactly at the half width does not count.
void grTremlow_801E8794(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 skip = cpu.regs.gpr[3], point = cpu.regs.gpr[4], marker_test = cpu.regs.gpr[5];
  const f64 half_width = cpu.regs.fpr[1].ps0, half_height = cpu.regs.fpr[2].ps0;
  const u32 r = map_object_ground(cpu, cars::kMapId);
  u32 answer = 0;
  for (u32 i = 0; i < cars::kSlots && answer == 0; ++i) {
    const u32 joint = rt::read32(cpu, r + cars::joints + 4 * i);
    if (joint == skip) continue;
    if (rt::read8(cpu, record_of(r, i) + car::state) != car::kRunning) continue;
    const f64 jx = jobj_get_translate_x<0>(cpu, joint);
    const f64 ax = distance_of(cpu, jx, f32_at(cpu, point));
    if (fcmp_greater(cpu.regs, half_width, ax)) {
      const f64 jy = jobj_get_translate_y<1>(cpu, joint);
      const f64 ay = distance_of(cpu, jy, f32_at(cpu, point + 4));
      if (fcmp_greater(cpu.regs, half_height, ay)) answer = 1;
    }
    // With the third argument set, a running car headed toward minus x counts wherever it is, even
    // outside the box.
    if (answer == 0 && marker_test != 0 && rt::read8(cpu, record_of(r, i) + car::direction) == kTowardMinusX) answer = 1;
  }
  cpu.regs.gpr[3] = answer;
}

void grTremlow_801E8978(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 slot = cpu.regs.gpr[3], value = cpu.regs.gpr[4], extra = cpu.regs.gpr[5];
  const u32 r = map_object_ground(cpu, cars::kMapId);
  // Zero means keep the stored joint, so this function cannot clear it.
  if (extra != 0) rt::write32(cpu, r + cars::handover_joint, extra);
  rt::write32(cpu, r + cars::request_words + 4 * slot, value);
}

void grTremlow_801E89DC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 slot = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = rt::read32(cpu, map_object_ground(cpu, cars::kMapId) + cars::request_words + 4 * slot);
}

// Filters the table's item kinds down to those it_8026D324 accepts, draws one of them, fills a
// request in the frame and keeps the result in the car's record.
void grTremlow_801E8A1C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 k = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  // The two arrays adjoin: five words from 0x10 end at 0x24 and five more end at 0x38, where the
  // request begins. A larger kDropKinds needs a new frame layout.
  const u32 candidates = sp + 0x10, kinds = sp + 0x24, d = sp + 0x38;
  const u32 r = map_object_ground(cpu, cars::kMapId);
  const u32 joint = rt::read32(cpu, r + cars::joints + 4 * k);
  rt::write32(cpu, d + 0x00, 0);
  rt::write32(cpu, d + 0x04, 0);
  copy_words(cpu, kinds, at::grTw_803B8120, 4 * kDropKinds);
  u32 count = 0;
  for (u32 n = 0; n < kDropKinds; ++n) {
    const u32 kind = rt::read32(cpu, kinds + 4 * n);
    // The count moves only on an accepted kind, so the candidates stay packed and the draw below
    // can index them directly.
    if (call_from<kBody, at::it_8026D324>(cpu, {kind}) != 0) rt::write32(cpu, candidates + 4 * count++, kind);
  }
  // With no kind accepted nothing is drawn, and the car's item word keeps its old value.
  if (count == 0) return;
  const u32 kind = rt::read32(cpu, candidates + 4 * call_from<kBody, at::TUL_Randi>(cpu, {count}));
  rt::write32(cpu, d + 0x14, kind);
  copy_joint_translation<0>(cpu, joint, d + 0x08, at::grTw_803E2FD8);
  // Raises the y just copied from the joint, so it has to follow the copy: kind 4 starts 8 above
  // the car, the others 5.
  store_f32(cpu, d + 0x0C, ppc::fadds(f32_at(cpu, d + 0x0C), kind == kHighDropKind ? kHighDrop : kLowDrop));
  set_byte_bits(cpu, d + 0x1C, 0x80);
  rt::write32(cpu, r + cars::slots + car::item + cars::kSlotSize * k, call_from<kBody, at::it_8026BE84>(cpu, {d}));
}

// The same kind of box test as grTremlow_801E8794, but against the map object's root joint alone
// and only while its state byte is 2; in any other state the answer is 0 and the flag is not
// looked at.
void grTremlow_801EAB50(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 152);
  const u32 pos = cpu.regs.gpr[3], flag = cpu.regs.gpr[4];
  const f64 w = cpu.regs.fpr[1].ps0, h = cpu.regs.fpr[2].ps0;
  const u32 p = call_from<kBody, at::Ground_GetMapGObj>(cpu, {cars::kMapId});
  const u32 g32 = gobj_user_data(cpu, p);
  const u32 j = rt::read32(cpu, p + tul_gobj::object);
  if (rt::read8(cpu, g32 + cars::start_count_top_byte) != kBoxState) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // The joint's coordinate is read once for the sign and again for the value.
  const f64 x_first = jobj_get_translate_x<0>(cpu, j);
  // The sign comes from the first read and the magnitude from the second, which gives the absolute
  // distance as long as both reads agree.
  const bool x_below = fcmp_less(cpu.regs, ppc::fsubs(x_first, f32_at(cpu, pos)), 0.0);
  const f64 x_second = jobj_get_translate_x<1>(cpu, j);
  const f64 x_again = ppc::fsubs(x_second, f32_at(cpu, pos));
  const f64 dx = x_below ? ppc::fneg(x_again) : x_again;
  u32 answer = 0;
  // The y coordinate is read only when x is already inside the half width.
  if (fcmp_greater(cpu.regs, w, dx)) {
    const f64 y_first = jobj_get_translate_y<2>(cpu, j);
    const bool y_below = fcmp_less(cpu.regs, ppc::fsubs(y_first, f32_at(cpu, pos + 4)), 0.0);
    const f64 y_second = jobj_get_translate_y<3>(cpu, j);
    const f64 y_again = ppc::fsubs(y_second, f32_at(cpu, pos + 4));
    const f64 dy = y_below ? ppc::fneg(y_again) : y_again;
    answer = fcmp_greater(cpu.regs, h, dy) ? 1 : 0;
  }
  // With the flag set, a byte of 0xFF turns the answer to 1 even when the point is outside the
  // box.
  if (flag != 0 && rt::read8(cpu, g32 + cars::start_count_second_byte) == 0xFF) answer = 1;
  cpu.regs.gpr[3] = answer;
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
