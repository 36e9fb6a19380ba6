// The stage pindleby: one map object with nine blocks that gather damage and
// the weight of what lands on them, break, wait until their spot is free and
// come back.
#include "game/port.h"
#include "game/guest_data.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/ground_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "ppc/fp.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grpindleby {
namespace {

namespace at {
// Nine blocks share one per-frame step that drives each through a small state machine: 0 and 1
// intact, 2 counting down to the break, 3 broken, 4 waiting for a free spot, then back to 1. Two
// callbacks feed it between steps, one adding damage and one adding contact values to the block
// they match. The blocks live in the map object's record and are filled by the stage-start
// callback, which also clears the flag that holds the step back. The thresholds and delays come
// from a parameter block reached through a global pointer.
constexpr u32 lbGetJObjEndFrame = 0x8000BE40;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 mpJointListAdd = 0x80057638;
constexpr u32 mpLib_80057BC0 = 0x80057BC0;
constexpr u32 mpJointSetCb2 = 0x800581A4;
constexpr u32 mpLib_80058560 = 0x80058560;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 ftLib_80086A4C = 0x80086A4C;
constexpr u32 ftLib_GetPosDelta = 0x80086BEC;
constexpr u32 ftLib_IsEntry = 0x800873F4;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Ground_801C10B8 = 0x801C10B8;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C32D4 = 0x801C32D4;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C53EC = 0x801C53EC;
constexpr u32 grAnime_801C7FF8 = 0x801C7FF8;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grAnime_801C84A4 = 0x801C84A4;
constexpr u32 grMaterial_801C8CFC = 0x801C8CFC;
constexpr u32 grMaterial_801C8DE0 = 0x801C8DE0;
constexpr u32 grMaterial_801C8E08 = 0x801C8E08;
constexpr u32 grMaterial_801C8E28 = 0x801C8E28;
constexpr u32 grMaterial_801C8E68 = 0x801C8E68;
constexpr u32 grLib_801C9EE8 = 0x801C9EE8;
constexpr u32 grPindleby_80201FA0 = 0x80201FA0;
constexpr u32 grPindleby_80201FA4 = 0x80201FA4;
constexpr u32 grPindleby_8020200C = 0x8020200C;
constexpr u32 grPindleby_80202010 = 0x80202010;
constexpr u32 grPindleby_80202034 = 0x80202034;
constexpr u32 grPindleby_8020203C = 0x8020203C;
constexpr u32 stageGObj0_OnInit = 0x80202124;
constexpr u32 grPindleby_80202150 = 0x80202150;
constexpr u32 grPindleby_80202158 = 0x80202158;
constexpr u32 grPindleby_8020215C = 0x8020215C;
constexpr u32 grPindleby_80202160 = 0x80202160;
constexpr u32 grPindleby_802021AC = 0x802021AC;
constexpr u32 grPindleby_8020224C = 0x8020224C;
constexpr u32 grPindleby_80202254 = 0x80202254;
constexpr u32 grPindleby_802022A0 = 0x802022A0;
constexpr u32 grPindleby_802022A4 = 0x802022A4;
constexpr u32 grPindleby_80202428 = 0x80202428;
constexpr u32 grPindleby_802024F0 = 0x802024F0;
constexpr u32 grPindleby_8020266C = 0x8020266C;
constexpr u32 grPindleby_80202B5C = 0x80202B5C;
constexpr u32 grPindleby_80202B64 = 0x80202B64;
constexpr u32 it_8026B718 = 0x8026B718;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 grPb_StageCallbacks = 0x803E5198;
constexpr u32 lbl_803E5200 = 0x803E5200;  // the failed-creation report
constexpr u32 lbl_803E5224 = 0x803E5224;  // the unit's file name
constexpr u32 lbl_803E5230 = 0x803E5230;  // a block back after its break
constexpr u32 lbl_804D4798 = 0x804D4798;  // the joint header's file name
constexpr u32 lbl_804D47A0 = 0x804D47A0;  // the joint header's null-joint text
constexpr u32 grPb_804D6A20 = 0x804D6A20;
}  // namespace at

constexpr JointHeaderTexts kJointTexts{at::lbl_804D4798, at::lbl_804D47A0, 0};
constexpr MapObjectTable kMapObjects{at::grPb_StageCallbacks, at::lbl_803E5200, at::lbl_803E5224, 221, 4};

// Map object 1's Ground record, stage part.
namespace blocks_object {
// The blocks follow the flag directly and end at 0xC8 + 9 * 32 = 0x1E8. Block 2, for example,
// starts at 0x108.
constexpr u32 blocks_suspended = 0xC4, blocks = 0xC8;
}  // namespace blocks_object

// PindlebyBlock, 32 bytes each inside the record.
namespace block {
// index and state are single bytes and the other fields are words. timer counts down in state 2
// and up in states 3 and 4, so its meaning depends on the state.
constexpr u32 index = 0x00, state = 0x01, damage_total = 0x04, contact_total = 0x08, timer = 0x0C;
constexpr u32 break_frame = 0x10, model_joint_index = 0x14, joint = 0x18, hit_item = 0x1C;
constexpr u32 kSize = 32, kCount = 9;
}  // namespace block

// PindlebyParams.
namespace param {
// The thresholds and scales are floats. The landing, hit, delay and frame-limit fields are
// integers and need param_as_single wherever a float is wanted.
constexpr u32 contact_threshold = 0x00, contact_scale = 0x04, damage_threshold = 0x08, damage_scale = 0x0C;
constexpr u32 landing_value = 0x10, hit_value = 0x14, break_delay = 0x18, max_break_frame = 0x1C;
}  // namespace param

// The blocks use consecutive model joints, 10 to 18.
constexpr u32 kFirstBlockJoint = 10;
constexpr u32 kAnimKinds = 7;
constexpr u32 kBreakAnim = 0, kRestoreAnim = 1, kWaitAnim = 2;
// The broken timer starts at the break animation's start frame, not at 0, so a block that breaks
// from a later frame comes back sooner: from 100 it counts 223 calls, from 0 it counts 323.
constexpr i32 kLastBrokenFrame = 323, kWaitFrames = 25;
constexpr u32 kJointTable = 0x0C;  // the set-up's frame
constexpr u32 kJointPosition = 0x18;

// The pointer is read afresh on each use, so nothing here may run before grPindleby_80201FA4 has
// handled the parameter block.
u32 params(Cpu& cpu) { return rt::read32(cpu, at::grPb_804D6A20); }
f64 param_f32(Cpu& cpu, u32 field) { return f32_at(cpu, params(cpu) + field); }
f64 param_as_single(Cpu& cpu, u32 field) { return ppc::to_single(f64(i32(rt::read32(cpu, params(cpu) + field)))); }
f64 single_of(i32 n) { return ppc::to_single(f64(n)); }
u32 block_at(u32 gp, u32 i) { return gp + blocks_object::blocks + block::kSize * i; }

// Stage set-up. The parameter block is dealt with before map objects 0 and 1 are created, because
// the blocks of object 1 depend on it.
void grPindleby_80201FA4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  keep_parameter_block<kBody>(cpu, at::grPb_804D6A20);
  mark_stage_with_own_objects(cpu);
  call_from<kBody, at::grPindleby_8020203C, 0>(cpu, {0});
  call_from<kBody, at::grPindleby_8020203C, 1>(cpu, {1});
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
}

void grPindleby_8020203C(Cpu& cpu) { create_map_object<at::grPindleby_8020203C, 32>(cpu, kMapObjects); }

// The stage start sets the blocks up; until then their logic waits.
void grPindleby_80202160(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = gobj_user_data(cpu, gobj);
  // The blocks are filled before the flag is cleared; the other way round, a step could work with
  // joints and hit items that were not yet stored.
  call_from<kBody, at::grPindleby_802022A4>(cpu, {gobj});
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
  call_from<kBody, at::mpLib_80058560>(cpu);
  rt::write32(cpu, gp + blocks_object::blocks_suspended, 0);
}

// Prepares the map object but leaves the blocks alone: it hands grPindleby_80202160 over as a
// callback and sets the flag that keeps the per-frame step out until that has run.
void grPindleby_802021AC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 gp = gobj_user_data(cpu, gobj);
  call_from<kBody, at::Ground_InitMapColl>(cpu, {rt::read32(cpu, gobj + tul_gobj::object), ground_map_index(cpu, gp)});
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, gp), 4});
  u32 site = 0;
  for (const u32 joint : {23u, 26u}) {
    // The float arguments are set again for each joint, since f1 and f2 are volatile and may not
    // survive the call.
    set_fpr(r, 1, 0.0);
    set_fpr(r, 2, 1.0);
    call_at_site(cpu, at::grAnime_801C7FF8, site++, {gobj, joint, kAnimKinds, 3});
  }
  call_from<kBody, at::Ground_801C10B8>(cpu, {gobj, at::grPindleby_80202160});
  rt::write32(cpu, gp + blocks_object::blocks_suspended, 1);
}

// Per-frame process of the block object. The collision update comes after the block step, so it
// sees joints and animations as the step left them.
void grPindleby_80202254(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, gp + blocks_object::blocks_suspended) == 0)
    call_from<kBody, at::grPindleby_8020266C>(cpu, {gobj});
  call_from<kBody, at::lb_800115F4>(cpu);
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
}

void grPindleby_802022A4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 gp = gobj_user_data(cpu, gobj);
  // The joint table takes 36 bytes of this function's own frame, from r1 + 0x0C up to r1 + 0x30.
  const u32 table = r.gpr[1] + kJointTable;
  for (u32 i = 0; i < block::kCount; ++i) rt::write32(cpu, table + 4 * i, kFirstBlockJoint + i);
  for (u32 i = 0; i < block::kCount; ++i) {
    const u32 b = block_at(gp, i);
    rt::write8(cpu, b + block::index, u8(i));
    rt::write8(cpu, b + block::state, 0);
    store_f32(cpu, b + block::damage_total, 0.0);
    store_f32(cpu, b + block::contact_total, 0.0);
    rt::write32(cpu, b + block::model_joint_index, rt::read32(cpu, table + 4 * i));
    // The joint has to be stored before the hit item is created, because the creating call reads
    // it back from the block.
    rt::write32(cpu, b + block::joint, call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, rt::read32(cpu, table + 4 * i)}));
    // The record is passed along with the damage callback and comes back to it in r4; the item
    // kept here is what the callback compares to find the block.
    rt::write32(cpu, b + block::hit_item,
                call_from<kBody, at::grMaterial_801C8CFC>(
                    cpu, {0, 0, gp, rt::read32(cpu, b + block::joint), 0, at::grPindleby_80202428, 0}));
    call_from<kBody, at::grMaterial_801C8E68>(cpu, {rt::read32(cpu, b + block::hit_item), 0});
    const u32 coll_joint = call_from<kBody, at::Ground_801C32D4>(
        cpu, {ground_map_index(cpu, gp), rt::read32(cpu, b + block::model_joint_index)});
    // The contact callback receives the record and the collision joint. It finds the block by
    // repeating the lookup made just above, so the model joint index must not change afterwards.
    call_from<kBody, at::mpJointSetCb2>(cpu, {coll_joint, gp, at::grPindleby_802024F0});
    // f1 to f7 are arguments of the next call and are set right before it, as the earlier calls
    // may have overwritten them.
    for (u32 n = 1; n <= 6; ++n) set_fpr(r, n, 0.0);
    set_fpr(r, 7, 5.0);
    call_from<kBody, at::grMaterial_801C8DE0>(cpu, {rt::read32(cpu, b + block::hit_item)});
    call_from<kBody, at::grMaterial_801C8E08>(cpu, {rt::read32(cpu, b + block::hit_item)});
    set_fpr(r, 1, 0.0);
    // A fresh block is given animation 1, the one a returning block plays, but with 0 in both
    // floats where restore_block passes 1.0 in f2.
    set_fpr(r, 2, 0.0);
    call_from<kBody, at::grAnime_801C7FF8, 0>(cpu, {gobj, rt::read32(cpu, b + block::model_joint_index), kAnimKinds, 1});
  }
}

// A block's hit item took damage; a fighter that dealt it gets the hit value.
void grPindleby_80202428(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  rt::Regs& r = cpu.regs;
  const u32 item = r.gpr[3], gp = r.gpr[4], source = r.gpr[6];
  // The damage is taken out of f1 first, because the fighter branch overwrites f1 with the hit
  // value. The other arguments are copied early for the same reason: the calls may change their
  // registers.
  const f64 damage = r.fpr[1].ps0;
  if (call_from<kBody, at::ftLib_IsFighter>(cpu, {source}) != 0) {
    set_fpr(r, 1, param_as_single(cpu, param::hit_value));
    call_from<kBody, at::ftLib_80086A4C>(cpu, {source});
  }
  for (u32 i = 0; i < block::kCount; ++i) {
    const u32 b = block_at(gp, i);
    if (rt::read32(cpu, b + block::hit_item) != item) continue;
    // The state is not looked at, so a block that is counting down or broken still gathers damage;
    // restore_block throws that away. An item that matches no block changes nothing.
    store_f32(cpu, b + block::damage_total, ppc::fadds(f32_at(cpu, b + block::damage_total), damage));
    return;
  }
}

// Something touched a block's collision joint: its contact value goes to
// the block, and one that reaches the threshold gets the landing value.
void grPindleby_802024F0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  rt::Regs& r = cpu.regs;
  const u32 gp = r.gpr[3], joint = r.gpr[4], coll = r.gpr[5];
  const u32 owner = rt::read32(cpu, coll);
  // The kind sits in bits 3 to 6 of the byte: 0x08 gives 1, 0x10 gives 2, 0x18 gives 3. Kinds 2
  // and 3 bring their value in f1, and kind 1 is a fighter whose value is read from its position
  // delta. Other kinds are ignored.
  const u32 kind = (rt::read8(cpu, coll + 0x34) >> 3) & 0x0F;
  f64 value = 0.0;
  if (kind == 2 || kind == 3) {
    value = r.fpr[1].ps0;
    if (value >= param_f32(cpu, param::contact_threshold)) {
      set_fpr(r, 1, param_as_single(cpu, param::landing_value));
      call_from<kBody, at::it_8026B718>(cpu, {owner});
    }
  } else if (kind == 1) {
    // A fighter that is still entering the stage adds nothing to the block.
    if (call_from<kBody, at::ftLib_IsEntry>(cpu, {owner}) != 0) return;
    const u32 delta = r.gpr[1] + 0x20;
    call_from<kBody, at::ftLib_GetPosDelta>(cpu, {owner, delta});
    // The second word of the delta is its Y part, so sideways movement does not count.
    value = f32_at(cpu, delta + 4);
    if (value >= param_f32(cpu, param::contact_threshold)) {
      set_fpr(r, 1, param_as_single(cpu, param::landing_value));
      call_from<kBody, at::ftLib_80086A4C>(cpu, {owner});
    }
  } else {
    return;
  }
  for (u32 i = 0; i < block::kCount; ++i) {
    const u32 b = block_at(gp, i);
    if (call_from<kBody, at::Ground_801C32D4>(
            cpu, {ground_map_index(cpu, gp), rt::read32(cpu, b + block::model_joint_index)}) != joint)
      continue;
    // Values add up until the next step clears them. With a threshold of 2, two contacts of 1.5
    // between steps reach 3 and break the block, though neither gets the landing value on its own.
    store_f32(cpu, b + block::contact_total, ppc::fadds(f32_at(cpu, b + block::contact_total), value));
    return;
  }
}

// The break animation's latest start: the joint's end frame, unless it is
// beyond the stage's limit (the end frame fetched again when it is not).
template <u32 FirstSite>
f64 start_frame_limit(Cpu& cpu, u32 b) {
  // With a limit of 300, a joint ending at frame 400 gives 300 and one ending at 200 gives 200.
  // The negated comparison also sends a NaN end frame to the limit. Each use takes up two call
  // sites, hence the template arguments 0 and 2.
  const f64 limit = param_as_single(cpu, param::max_break_frame);
  call_from<kBody, at::lbGetJObjEndFrame, FirstSite>(cpu, {rt::read32(cpu, b + block::joint)});
  if (!(cpu.regs.fpr[1].ps0 <= limit)) return limit;
  call_from<kBody, at::lbGetJObjEndFrame, FirstSite + 1>(cpu, {rt::read32(cpu, b + block::joint)});
  return cpu.regs.fpr[1].ps0;
}

// Decides whether an intact block breaks and from which frame its break animation starts: the
// further the total exceeds the threshold, the earlier the frame and the longer the animation.
// Damage is tested first, so contact counts only when damage did not break the block.
void intact_step(Cpu& cpu, u32 b) {
  const auto total = [&](u32 field) { return f32_at(cpu, b + field); };
  bool broke = false;
  if (total(block::damage_total) >= param_f32(cpu, param::damage_threshold)) {
    call_from<kBody, at::grMaterial_801C8E28, 0>(cpu, {rt::read32(cpu, b + block::hit_item)});
    store_f32(cpu, b + block::damage_total,
              ppc::fsubs(total(block::damage_total), param_f32(cpu, param::damage_threshold)));
    // With a threshold of 30, a scale of 50, a total of 40 and a frame limit of 200, the excess is
    // 10, n is 40 and the start frame is 40 * (200 / 50) = 160. An excess at or above the scale
    // gives frame 0.
    const i32 n = total(block::damage_total) >= param_f32(cpu, param::damage_scale)
                      ? 0
                      : ppc::truncate_to_i32(ppc::fsubs(param_f32(cpu, param::damage_scale), total(block::damage_total)));
    const f64 g = start_frame_limit<0>(cpu, b);
    rt::write32(cpu, b + block::break_frame,
                u32(ppc::truncate_to_i32(ppc::fmuls(single_of(n), ppc::fdivs(g, param_f32(cpu, param::damage_scale))))));
    broke = true;
  } else if (total(block::contact_total) >= param_f32(cpu, param::contact_threshold)) {
    call_from<kBody, at::grMaterial_801C8E28, 1>(cpu, {rt::read32(cpu, b + block::hit_item)});
    store_f32(cpu, b + block::contact_total,
              ppc::fsubs(total(block::contact_total), param_f32(cpu, param::contact_threshold)));
    // The excess is raised to at least the threshold, so a contact that barely breaks the block
    // counts as much as one of twice the threshold.
    if (total(block::contact_total) <= param_f32(cpu, param::contact_threshold))
      store_f32(cpu, b + block::contact_total, param_f32(cpu, param::contact_threshold));
    // The factor 10 keeps tenths through the truncation and is divided out again below. With a
    // threshold of 2, a scale of 5, a total of 3 and a frame limit of 200, the excess of 1 is
    // raised to 2, m is 30 and the start frame is 30 * (200 / 50) = 120.
    const i32 m =
        total(block::contact_total) >= param_f32(cpu, param::contact_scale)
            ? 0
            : ppc::truncate_to_i32(ppc::fmuls(10.0, ppc::fsubs(param_f32(cpu, param::contact_scale), total(block::contact_total))));
    const f64 g = start_frame_limit<2>(cpu, b);
    rt::write32(cpu, b + block::break_frame,
                u32(ppc::truncate_to_i32(ppc::fmuls(single_of(m),
                                         ppc::fdivs(g, ppc::fmuls(10.0, param_f32(cpu, param::contact_scale)))))));
    store_f32(cpu, b + block::contact_total, 0.0);
    call_from<kBody, at::Ground_801C53EC>(cpu, {14});
    broke = true;
  }
  if (!broke) return;
  // Both kinds of break meet here. The start frame is kept in the block until the delay has run
  // out.
  rt::write32(cpu, b + block::timer, rt::read32(cpu, params(cpu) + param::break_delay));
  rt::write8(cpu, b + block::state, 2);
}

void countdown_step(Cpu& cpu, u32 gobj, u32 b, u32 coll_joint) {
  rt::Regs& r = cpu.regs;
  const i32 t = i32(rt::read32(cpu, b + block::timer));
  // A delay of 3 is counted down on three calls and the break starts on the fourth; a delay of 0
  // or less starts it on the first.
  if (t >= 1) {
    rt::write32(cpu, b + block::timer, u32(t - 1));
    return;
  }
  set_fpr(r, 1, single_of(i32(rt::read32(cpu, b + block::break_frame))));
  set_fpr(r, 2, 1.0);
  call_from<kBody, at::grAnime_801C7FF8, 0>(cpu, {gobj, rt::read32(cpu, b + block::model_joint_index), kAnimKinds, kBreakAnim});
  // The collision joint is taken out only now, so the block still carries whatever stands on it
  // during the countdown. restore_block adds the same joint again.
  call_from<kBody, at::mpLib_80057BC0>(cpu, {coll_joint});
  rt::write8(cpu, b + block::state, 3);
  // The timer continues from the animation's start frame, which keeps it in step with the
  // animation instead of counting from the break.
  rt::write32(cpu, b + block::timer, rt::read32(cpu, b + block::break_frame));
}

// The block's collision lines and hit item come back (site K of each call).
template <u32 K>
void restore_block(Cpu& cpu, u32 gobj, u32 b, u32 coll_joint) {
  rt::Regs& r = cpu.regs;
  set_fpr(r, 1, 0.0);
  set_fpr(r, 2, 1.0);
  call_from<kBody, at::grAnime_801C7FF8, 2 + K>(cpu,
                                                {gobj, rt::read32(cpu, b + block::model_joint_index), kAnimKinds, kRestoreAnim});
  call_from<kBody, at::mpJointListAdd, K>(cpu, {coll_joint});
  call_from<kBody, at::grMaterial_801C8E08, K>(cpu, {rt::read32(cpu, b + block::hit_item)});
  // Both totals are cleared so that hits gathered while the block was away cannot break it as soon
  // as it returns. The timer is left as it is; the next break loads it again.
  store_f32(cpu, b + block::damage_total, 0.0);
  store_f32(cpu, b + block::contact_total, 0.0);
  rt::write8(cpu, b + block::state, 1);
}

// Whether fighters or items fill the block's spot: its joint's position and
// a radius from the stage's scale (site K of each call).
template <u32 K>
bool spot_taken(Cpu& cpu, u32 b, f64 (*radius_of)(f64)) {
  rt::Regs& r = cpu.regs;
  // The position is written into the 152-byte frame of grPindleby_8020266C, as neither this helper
  // nor the state steps enter a frame. A caller with a smaller frame would have its stack
  // overwritten.
  const u32 position = r.gpr[1] + kJointPosition;
  get_joint_vector3<kBody, K>(cpu, kJointTexts, rt::read32(cpu, b + block::joint), tul_jobj::translate, position, 979,
                              0, 0);
  call_from<kBody, at::Ground_801C0498, K>(cpu);
  // f1 arrives as the stage scale and leaves as the radius argument, so no other call may come
  // between these lines.
  set_fpr(r, 1, radius_of(r.fpr[1].ps0));
  return call_from<kBody, at::grLib_801C9EE8, K>(cpu, {position}) != 0;
}

void broken_step(Cpu& cpu, u32 gobj, u32 b, u32 coll_joint) {
  rt::Regs& r = cpu.regs;
  const i32 t = i32(rt::read32(cpu, b + block::timer));
  if (t < kLastBrokenFrame) {
    rt::write32(cpu, b + block::timer, u32(t + 1));
    return;
  }
  // The first test uses a radius of 10 * s - 2 and the test while waiting uses 10 * s / 2. At a
  // scale of 1 that is 8 against 5, so a block that has to wait then needs less free room.
  if (spot_taken<0>(cpu, b, [](f64 s) { return ppc::fmsubs(10.0, s, 2.0); })) {
    set_fpr(r, 1, 0.0);
    // The bits are the single nearest to 0.3, widened exactly; a double literal 0.3 would differ
    // in its low bits.
    set_fpr(r, 2, ppc::single_to_double(0x3E99999A));
    call_from<kBody, at::grAnime_801C7FF8, 1>(cpu, {gobj, rt::read32(cpu, b + block::model_joint_index), kAnimKinds, kWaitAnim});
    // State 4 counts its own calls, so the broken count must not carry over: it is already past 25
    // and would end the first wait at once.
    rt::write32(cpu, b + block::timer, 0);
    rt::write8(cpu, b + block::state, 4);
    return;
  }
  restore_block<0>(cpu, gobj, b, coll_joint);
  set_args(cpu, {at::lbl_803E5230, rt::read32(cpu, b + block::timer)});
  // OSReport takes variable arguments, and by the PowerPC calling convention a condition bit tells
  // it whether floats were passed. None are here.
  clear_float_args_flag(cpu);
  call_from<kBody, at::OSReport>(cpu);
}

void waiting_step(Cpu& cpu, u32 gobj, u32 b, u32 coll_joint) {
  const u32 ended =
      call_from<kBody, at::grAnime_801C84A4>(cpu, {gobj, rt::read32(cpu, b + block::model_joint_index), kAnimKinds});
  // The wait goes on only while the animation is running and fewer than 25 calls were counted;
  // whichever ends first leads to a new test of the spot.
  if (ended == 0 && i32(rt::read32(cpu, b + block::timer)) < kWaitFrames) {
    rt::write32(cpu, b + block::timer, rt::read32(cpu, b + block::timer) + 1);
    return;
  }
  // The count restarts before the test, so if the spot is still taken the block stays in state 4
  // and begins another wait.
  rt::write32(cpu, b + block::timer, 0);
  if (!spot_taken<1>(cpu, b, [](f64 s) { return ppc::fdivs(ppc::fmuls(10.0, s), 2.0); }))
    restore_block<1>(cpu, gobj, b, coll_joint);
}

// Advances each block by one step. A state changed here takes effect on the next call, because
// each block goes through the switch once.
void grPindleby_8020266C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 152);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 gp = gobj_user_data(cpu, gobj);
  for (u32 i = 0; i < block::kCount; ++i) {
    const u32 b = block_at(gp, i);
    // The collision joint is looked up for each block on each call, as the block stores only its
    // model joint.
    const u32 coll_joint = call_from<kBody, at::Ground_801C32D4>(
        cpu, {ground_map_index(cpu, gp), rt::read32(cpu, b + block::model_joint_index)});
    switch (rt::read8(cpu, b + block::state)) {
      // State 0 is a block that has not broken yet and 1 is one that came back; both are handled
      // as intact.
      case 0:
      case 1:
        intact_step(cpu, b);
        break;
      case 2:
        countdown_step(cpu, gobj, b, coll_joint);
        break;
      case 3:
        broken_step(cpu, gobj, b, coll_joint);
        break;
      case 4:
        waiting_step(cpu, gobj, b, coll_joint);
        break;
      default:
        break;
    }
    // Contact counts for one step only, in any state, while damage stays until the block returns.
    // Without this, light touches would add up over time and break the block.
    store_f32(cpu, b + block::contact_total, 0.0);
  }
}

namespace rk = rt::return_kind;
// Ties guest addresses to the functions that stand for them and says whether a result is returned
// in r3. Several addresses share a common port that does nothing or returns a constant.
constexpr Port kPorts[] = {
    {at::grPindleby_80201FA0, rt::empty_port, rk::none},
    {at::grPindleby_80201FA4, grPindleby_80201FA4, rk::none},
    {at::grPindleby_8020200C, rt::empty_port, rk::none},
    {at::grPindleby_80202010, start_enemy_generator, rk::none},
    {at::grPindleby_80202034, rt::return_zero_port, rk::r3},
    {at::grPindleby_8020203C, grPindleby_8020203C, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grPindleby_80202150, rt::return_zero_port, rk::r3},
    {at::grPindleby_80202158, rt::empty_port, rk::none},
    {at::grPindleby_8020215C, rt::empty_port, rk::none},
    {at::grPindleby_80202160, grPindleby_80202160, rk::none},
    {at::grPindleby_802021AC, grPindleby_802021AC, rk::none},
    {at::grPindleby_8020224C, rt::return_zero_port, rk::r3},
    {at::grPindleby_80202254, grPindleby_80202254, rk::none},
    {at::grPindleby_802022A0, rt::empty_port, rk::none},
    {at::grPindleby_802022A4, grPindleby_802022A4, rk::none},
    {at::grPindleby_80202428, grPindleby_80202428, rk::none},
    {at::grPindleby_802024F0, grPindleby_802024F0, rk::none},
    {at::grPindleby_8020266C, grPindleby_8020266C, rk::none},
    {at::grPindleby_80202B5C, rt::return_zero_port, rk::r3},
    {at::grPindleby_80202B64, rt::return_one_port, rk::r3},
};
// A new entry must go in at its place by address, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

// The only function visible outside the file; the rest is reached through the table.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grpindleby
