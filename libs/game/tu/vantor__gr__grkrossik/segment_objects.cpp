// The course segment objects (map objects 1 to 6): their set-up with joints,
// block items and collapsing floors, their processes, the collapsing-floor
// step, the publishing of their point joints and the removal of their blocks.
#include <initializer_list>

#include "game/shared/byte_bit_fields.h"
#include "game/tu/vantor__gr__grkrossik/krossik_steps.h"
#include "game/tu/vantor__gr__grkrossik/ports.h"
#include "game/tu/vantor__gr__grkrossik/segment_points.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gr_grkrossik {

namespace {

// Sets up map objects 1 to 6 and runs the frame steps of objects 1 to 4. Set-up binds the map
// collision, looks up twelve joints into the Ground record and creates the block items; objects 2
// and 4 then add collapsing floors. A floor lies idle until its touch callback sets its state to
// 1, after which the object's process counts its timer and switches its collision joint. Each
// process steps its floors first, then publishes the point joints, then updates the collision.
constexpr u32 kAnchors = 0x14;
// Timer values handed to the set-up of each floor, 638 - 265 = 373 steps apart.
constexpr u32 kOffFrame = 265, kOnFrame = 638;

// A piece of the anchor table: `bytes` from guest address `source` to `offset` in the buffer on
// the guest stack. The pieces add up to two bytes per block, such as 8 + 2 = 10 for object 5's
// five blocks.
struct AnchorCopy {
  u32 source, offset, bytes;
};

// How one segment object differs from the others at set-up.
struct SegmentSetup {
  std::initializer_list<u32> kept;  // joints looked up before the twelve, for the floors
  u32 points[4];
  // The highest of eight consecutive joint indices, which is looked up first, before j - 7 to j -
  // 1.
  u32 j;
  std::initializer_list<AnchorCopy> anchors;
  u32 blocks;
  bool asks_scale;  // Ground_801C0498 before the collision is bound
};

// The set-up every segment shares; gives the kept joints.
void set_up_segment(Cpu& cpu, const SegmentSetup& s, u32 kept[2]) {
  // Opens no frame of its own: the caller must have entered one, with r3 still holding the GObj,
  // because the anchors go into that frame at r1 + 0x14. Object 5 fills bytes 20 to 29 of its 40.
  const u32 gobj = cpu.regs.gpr[3], gp = gobj_user_data(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj);
  if (s.asks_scale) call_from<kBody, at::Ground_801C0498>(cpu);
  call_from<kBody, at::Ground_InitMapColl>(cpu, {root, rt::read32(cpu, gp + ground::map_index)});
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});
  call_from<kBody, at::grAnime_801C77FC>(cpu, {gobj, 0, 7});
  u32 site = 0;
  // `site` runs on into the twelve lookups, so object 2, with two kept joints, uses sites 2 to 13
  // for them. `kept` has room for two and stays unwritten when the list is empty.
  for (const u32 index : s.kept) kept[site] = call_at_site(cpu, at::Ground_801C3FA4, site, {gobj, index}), ++site;
  const u32 lookups[12] = {s.points[0], s.points[1], s.points[2], s.points[3], s.j,     s.j - 7,
                           s.j - 6,     s.j - 5,     s.j - 4,     s.j - 3,     s.j - 2, s.j - 1};
  // Slots 0 to 3 fill point_joints and 4 to 11 run on into extra_joints, as 0xC8 + 4 * 4 = 0xD8.
  // With j = 18 these eight hold joints 18, 11, 12 and so on to 17.
  for (u32 k = 0; k < 12; ++k)
    rt::write32(cpu, gp + segment::point_joints + 4 * k, call_at_site(cpu, at::Ground_801C3FA4, site++, {gobj, lookups[k]}));
  write_byte_bits(cpu, gp + segment::flags, segment::kNearest, 0);
  const u32 anchors = cpu.regs.gpr[1] + kAnchors;
  for (const AnchorCopy& a : s.anchors) {
    if (a.bytes == 2)
      rt::write16(cpu, anchors + a.offset, rt::read16(cpu, a.source));
    else
      rt::guest_memmove(cpu, anchors + a.offset, a.source, a.bytes);
  }
  // The block count must fit the record's layout: object 2's two words end at 0xF8 + 8 = 0x100,
  // where floor_a starts, and object 4's four end at 0x108, where its floor starts.
  call_from<kBody, at::grKrossik_801F8CDC>(cpu, {gobj, anchors, s.blocks, gp + segment::block_items});
}

// A collapsing floor of the segment (the K-th set-up call).
template <u32 K>
void set_up_floor(Cpu& cpu, u32 gobj, u32 floor, u32 anim_joint, u32 anim_joint2, u32 coll_joint, u32 callback) {
  call_from<kBody, at::grKrossik_801F91EC, K>(cpu, {gobj, gobj_user_data(cpu, gobj) + floor, anim_joint, anim_joint2,
                                                    coll_joint, kOffFrame, kOnFrame, callback});
}

template <u32 K>
u32 joint_index(Cpu& cpu, u32 gobj, u32 joint) {
  return call_from<kBody, at::grKrossik_801FA500, K>(cpu, {gobj, joint});
}

// A segment's process: its points published when asked, its collision moved.
template <u32 Frame>
void publish_and_update(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  // Taken before the first call, which may overwrite r3.
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::grKrossik_801F98A8>(cpu, {gobj});
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
}

template <u32 K>
void step_floor(Cpu& cpu, u32 gobj, u32 floor) {
  call_from<kBody, at::grKrossik_801F929C, K>(cpu, {gobj, gobj_user_data(cpu, gobj) + floor});
}

// The block items of the segment removed (the slots keep their words).
void remove_blocks(Cpu& cpu, u32 n) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // `i` is both slot and call site, so an empty slot is skipped without renumbering the sites
  // after it.
  for (u32 i = 0; i < n; ++i)
    if (rt::read32(cpu, gp + segment::block_items + 4 * i) != 0)
      call_at_site(cpu, at::grMaterial_801C8CDC, i, {rt::read32(cpu, gp + segment::block_items + 4 * i)});
}

}  // namespace

void stageGObj1_OnInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  u32 kept[2];
  set_up_segment(cpu, {{}, {3, 4, 5, 6}, 18, {{at::grKs_804DB588, 0, 4}}, 2, false}, kept);
}

void stageGObj2_OnInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  u32 kept[2];
  set_up_segment(cpu, {{4, 5}, {6, 7, 8, 9}, 21, {{at::grKs_804DB58C, 0, 4}}, 2, false}, kept);
  const u32 a = joint_index<0>(cpu, gobj, kept[0]);
  // Floor record and callback must match: fn_801F9338 works on floor_a and fn_801F9448 on floor_b.
  // The 0xFFFFFFFF is the -1 that makes floor_touched skip the second animation.
  set_up_floor<0>(cpu, gobj, segment::floor_a, a, 0xFFFFFFFF, 37, at::fn_801F9338);
  const u32 b = joint_index<1>(cpu, gobj, kept[1]);
  set_up_floor<1>(cpu, gobj, segment::floor_b, b, 0xFFFFFFFF, 38, at::fn_801F9448);
}

void stageGObj3_OnInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  u32 kept[2];
  set_up_segment(cpu, {{}, {5, 6, 7, 8}, 21, {{at::grKs_804DB590, 0, 4}, {at::grKs_804DB594, 4, 4}}, 4, false},
                 kept);
}

void stageGObj4_OnInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  u32 kept[2];
  set_up_segment(cpu, {{7, 5}, {8, 9, 10, 11}, 23, {{at::grKs_804DB598, 0, 4}, {at::grKs_804DB59C, 4, 4}}, 4, true},
                 kept);
  // One floor with two animated joints, 7 as anim_joint and 5 as anim_joint2. A touch restarts
  // both, but grKrossik_801F929C asks only about the first to decide when the floor is idle again.
  const u32 b = joint_index<0>(cpu, gobj, kept[1]);
  const u32 a = joint_index<1>(cpu, gobj, kept[0]);
  set_up_floor<rt::kSoleSite>(cpu, gobj, segment::floor, a, b, 117, at::fn_801F9558);
}

void stageGObj5_OnInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  u32 kept[2];
  set_up_segment(cpu, {{}, {6, 7, 8, 9}, 22, {{at::grKs_803B825C, 0, 8}, {at::grKs_803B825C + 8, 8, 2}}, 5, false},
                 kept);
}

void stageGObj6_OnInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  u32 kept[2];
  set_up_segment(cpu, {{}, {5, 6, 7, 8}, 21, {{at::grKs_804DB5A0, 0, 4}, {at::grKs_804DB5A4, 4, 4}}, 4, false},
                 kept);
}

void stageGObj1_GObjProc(Cpu& cpu) { publish_and_update<32>(cpu); }
void stageGObj3_GObjProc(Cpu& cpu) { publish_and_update<24>(cpu); }

void stageGObj2_GObjProc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  step_floor<0>(cpu, gobj, segment::floor_a);
  step_floor<1>(cpu, gobj, segment::floor_b);
  call_from<kBody, at::grKrossik_801F98A8>(cpu, {gobj});
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
}

void stageGObj4_GObjProc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  step_floor<rt::kSoleSite>(cpu, gobj, segment::floor);
  call_from<kBody, at::grKrossik_801F98A8>(cpu, {gobj});
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
}

void remove_two_blocks(Cpu& cpu) { remove_blocks(cpu, 2); }
void remove_four_blocks(Cpu& cpu) { remove_blocks(cpu, 4); }
void stageGObj5_Callback3(Cpu& cpu) { remove_blocks(cpu, 5); }

void grKrossik_801F98A8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  publish_point_joints(cpu, cpu.regs.gpr[3], 0);
}

// One step of a floor. A touch sets the timer to 0 and the count goes up before the compares, so a
// coll_off_frame of 265 matches on the 265th step after it.
void grKrossik_801F929C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], floor = cpu.regs.gpr[4];
  namespace cf = collapse_floor;
  if (rt::read16(cpu, floor + cf::state) == 0) return;
  rt::write16(cpu, floor + cf::timer, u16(rt::read16(cpu, floor + cf::timer) + 1));
  const u16 t = rt::read16(cpu, floor + cf::timer);
  // Equality is tested, so each switch happens on a single step; were both frames equal, only the
  // first branch would run.
  if (t == rt::read16(cpu, floor + cf::coll_off_frame)) {
    call_from<kBody, at::mpLib_80057BC0>(cpu, {u32(s16_at(cpu, floor + cf::coll_joint))});
  } else if (rt::read16(cpu, floor + cf::timer) == rt::read16(cpu, floor + cf::coll_on_frame)) {
    call_from<kBody, at::mpJointListAdd>(cpu, {u32(s16_at(cpu, floor + cf::coll_joint))});
  }
  // A nonzero answer returns the floor to idle, and floor_touched can start it again. The timer
  // stops with it, so the animation has to last until coll_on_frame or mpJointListAdd is not
  // reached.
  if (call_from<kBody, at::grAnime_801C83D0>(cpu, {gobj, u32(s16_at(cpu, floor + cf::anim_joint)), 7}) != 0)
    rt::write16(cpu, floor + cf::state, 0);
}

}  // namespace korv::game::tu::u_vantor_gr_grkrossik
