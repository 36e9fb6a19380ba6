// The stage init that lays out the endless or the fixed course, the stage
// callback that clears the course away and starts the enemy generator, map
// object 0 with its four placed joints, and map-object creation.
#include <initializer_list>

#include "game/block.h"
#include "game/shared/fpr_value.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/straight_port_calls.h"
#include "game/tu/vantor__gr__grkrossik/krossik_steps.h"
#include "game/tu/vantor__gr__grkrossik/ports.h"
#include "ppc/fp_arith.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gr_grkrossik {

namespace {

constexpr MapObjectTable kMapObjects{at::stage_callbacks, at::lbl_803E4834, at::lbl_803E46F8, 860, 4};

// The init's frame: f31-f29 as doubles, r27-r31 as one block.
namespace init_frame {
constexpr u32 kSize = 72, kF31 = 64, kF30 = 56, kF29 = 48, kGprs = 28;
}  // namespace init_frame

// The init's call sites of each callee, in the order of its steps.
namespace init_sites {
constexpr u32 kCreations = 7, kCollisionsOff = 6, kSpacings = 4, kMarkings = 3, kAsserts = 9;
}  // namespace init_sites

constexpr u32 kInit = at::grKrossik_801F686C;

// The init's blocks begin after its calls: the block after the k-th call of
// Target (of N), and the call that ends a block.
template <u32 Target, u32 N = 1>
u32 after(Cpu& cpu, u32 k = 0) {
  static CallSite blocks[N];
  CallSite& block = blocks[k];
  if (block.cpu_serial == cpu.serial) [[likely]]
    return block.return_address;
  return find_call_site(cpu, block, kInit, Target, k, true);
}
template <u32 Target, u32 N = 1>
u32 call_then(Cpu& cpu, u32 k, std::initializer_list<u32> args = {}) {
  call_numbered<kInit, Target, N>(cpu, k, args);
  return after<Target, N>(cpu, k);
}

u32 assert_then(Cpu& cpu, u32 k, u32 line, u32 condition) {
  return call_then<at::__assert, init_sites::kAsserts>(cpu, k, {at::lbl_803E46F8, line, condition});
}

// The first table entry whose id is neither of the list's first two
// entries (read afresh for each entry) nor one of `excluded`; false when
// every entry is excluded.
bool pick_segment(Cpu& cpu, std::initializer_list<u32> excluded, u32& id) {
  for (u32 i = 0; i < field::kEntries; ++i) {
    id = segment_id_of(cpu, i32(i));
    if (u32(sequence_entry(cpu, 0)) == id || u32(sequence_entry(cpu, 1)) == id) continue;
    bool skip = false;
    for (const u32 e : excluded) skip = skip || e == id;
    if (!skip) return true;
  }
  return false;
}

// The fixed course's picks: three segments after the list's first two.
struct CoursePicks {
  u32 a = 0, b = 0, c = 0;
};

u32 pick_c_then(Cpu& cpu, CoursePicks& p) {
  if (!pick_segment(cpu, {p.a, p.b}, p.c)) return assert_then(cpu, 2, 619, at::lbl_803E4704);
  return call_then<at::Ground_801C0498>(cpu, 0);
}
u32 pick_b_then(Cpu& cpu, CoursePicks& p) {
  if (!pick_segment(cpu, {p.a}, p.b)) return assert_then(cpu, 1, 609, at::lbl_803E4704);
  return pick_c_then(cpu, p);
}

u32 spacing_then(Cpu& cpu, u32 k, u32 upper, u32 lower) {
  return call_then<at::grKrossik_801F993C, init_sites::kSpacings>(cpu, k, {upper, lower});
}

// The course segment of list entry 2 + n: created, then its root joint
// placed at the height in f31 - n and its GObj kept.
constexpr u32 kSegmentGlobals[3] = {at::grKs_804D69E8, at::grKs_804D69EC, at::grKs_804D69F0};
constexpr u32 kSegmentLines[3] = {636, 641, 646};

u32 create_segment_then(Cpu& cpu, u32 n) {
  return call_then<at::setupStageCallbacks, init_sites::kCreations>(cpu, 2 + n, {sequence_id(cpu, 2 + n)});
}
// After the segment's marking (or without one): the next segment, or map
// object 10 after the third.
u32 segment_done_then(Cpu& cpu, u32 n) {
  rt::write32(cpu, sda_address(cpu, kSegmentGlobals[n]), cpu.regs.gpr[28]);
  if (n < 2) return create_segment_then(cpu, n + 1);
  return call_then<at::setupStageCallbacks, init_sites::kCreations>(cpu, 5, {10});
}
u32 place_segment_then(Cpu& cpu, u32 n) {
  rt::Regs& r = cpu.regs;
  store_f32(cpu, r.gpr[27] + tul_jobj::translate + 4, r.fpr[31 - n].ps0);
  if (jobj_marking_calls(cpu, r.gpr[27]))
    return call_then<jobj_calls::TUL_JObjSetMtxDirtySub, init_sites::kMarkings>(cpu, n, {r.gpr[27]});
  return segment_done_then(cpu, n);
}
u32 segment_joint_then(Cpu& cpu, u32 n) {
  rt::Regs& r = cpu.regs;
  r.gpr[27] = gobj_object(cpu, r.gpr[28]);
  if (r.gpr[27] == 0) return assert_then(cpu, 4 + 2 * n, kSegmentLines[n] + 1, at::lbl_804D4718);
  return place_segment_then(cpu, n);
}

}  // namespace

// Block by block after its calls, with the guest's own prologue and epilogue.
void grKrossik_801F686C(Cpu& cpu) {
  namespace fr = init_frame;
  namespace is = init_sites;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  CoursePicks picks;
  enter_frame(cpu, fr::kSize);
  save_fpr(cpu, 31, fr::kF31);
  save_fpr(cpu, 30, fr::kF30);
  save_fpr(cpu, 29, fr::kF29);
  save_gprs(cpu, 27, fr::kGprs);
  r.gpr[31] = at::krossik_field;
  u32 pc = call_then<at::Ground_GetYakumonoParam>(cpu, 0);
  for (;;) {
    if (pc == after<at::Ground_GetYakumonoParam>(cpu)) {
      rt::write32(cpu, sda_address(cpu, at::yakumono_param), r.gpr[3]);
      rt::write8(cpu, at::stage_info_flags, u8(rt::read8(cpu, at::stage_info_flags) | 0x08));
      r.gpr[27] = 0;
      rt::write8(cpu, at::stage_info_flags,
                 u8((rt::read8(cpu, at::stage_info_flags) & ~0x04) | ((r.gpr[27] & 1) << 2)));
      pc = call_then<at::setupStageCallbacks, is::kCreations>(cpu, 0, {0});
      continue;
    }
    if (pc == after<at::setupStageCallbacks, is::kCreations>(cpu, 0)) {
      pc = call_then<at::setupStageCallbacks, is::kCreations>(cpu, 1, {8});
      continue;
    }
    if (pc == after<at::setupStageCallbacks, is::kCreations>(cpu, 1)) {
      pc = call_then<at::Ground_801C3260, is::kCollisionsOff>(cpu, 0, {1});
      continue;
    }
    bool found = false;
    for (u32 k = 0; k + 1 < is::kCollisionsOff && !found; ++k) {
      if (pc != after<at::Ground_801C3260, is::kCollisionsOff>(cpu, k)) continue;
      pc = call_then<at::Ground_801C3260, is::kCollisionsOff>(cpu, k + 1, {k + 2});
      found = true;
    }
    if (found) continue;
    if (pc == after<at::Ground_801C3260, is::kCollisionsOff>(cpu, is::kCollisionsOff - 1)) {
      pc = call_then<at::Stage_80225194>(cpu, 0);
      continue;
    }
    if (pc == after<at::Stage_80225194>(cpu)) {
      ppc::cmpw(r, 0, r.gpr[3], kFixedCourseStage);
      if (r.gpr[3] != kFixedCourseStage) {
        pc = call_then<at::setupStageCallbacks, is::kCreations>(cpu, 6, {9});
      } else if (!pick_segment(cpu, {}, picks.a)) {
        pc = assert_then(cpu, 0, 600, at::lbl_803E4704);
      } else {
        pc = pick_b_then(cpu, picks);
      }
      continue;
    }
    if (pc == after<at::__assert, is::kAsserts>(cpu, 0)) {
      // same guest site: the picks go on after the assert
      pc = pick_b_then(cpu, picks);
      continue;
    }
    if (pc == after<at::__assert, is::kAsserts>(cpu, 1)) {
      // same guest site: the picks go on after the assert
      pc = pick_c_then(cpu, picks);
      continue;
    }
    if (pc == after<at::__assert, is::kAsserts>(cpu, 2)) {
      // same guest site: the picks go on after the assert
      pc = call_then<at::Ground_801C0498>(cpu, 0);
      continue;
    }
    if (pc == after<at::Ground_801C0498>(cpu)) {
      set_fpr(r, 0, f32_at(cpu, sda2_address(cpu, at::lbl_804DB570)));
      set_fpr(r, 31, ppc::fmuls(r.fpr[0].ps0, r.fpr[1].ps0));
      pc = spacing_then(cpu, 0, sequence_id(cpu, 0), sequence_id(cpu, 1));
      continue;
    }
    if (pc == after<at::grKrossik_801F993C, is::kSpacings>(cpu, 0)) {
      set_fpr(r, 31, ppc::fadds(r.fpr[31].ps0, r.fpr[1].ps0));
      pc = spacing_then(cpu, 1, sequence_id(cpu, 1), segment_id_of(cpu, i32(picks.a)));
      continue;
    }
    if (pc == after<at::grKrossik_801F993C, is::kSpacings>(cpu, 1)) {
      set_fpr(r, 31, ppc::fadds(r.fpr[31].ps0, r.fpr[1].ps0));
      pc = spacing_then(cpu, 2, segment_id_of(cpu, i32(picks.a)), segment_id_of(cpu, i32(picks.b)));
      continue;
    }
    if (pc == after<at::grKrossik_801F993C, is::kSpacings>(cpu, 2)) {
      set_fpr(r, 30, ppc::fadds(r.fpr[31].ps0, r.fpr[1].ps0));
      pc = spacing_then(cpu, 3, segment_id_of(cpu, i32(picks.b)), segment_id_of(cpu, i32(picks.c)));
      continue;
    }
    if (pc == after<at::grKrossik_801F993C, is::kSpacings>(cpu, 3)) {
      set_fpr(r, 29, ppc::fadds(r.fpr[30].ps0, r.fpr[1].ps0));
      pc = create_segment_then(cpu, 0);
      continue;
    }
    for (u32 n = 0; n < 3 && !found; ++n) {
      if (pc == after<at::setupStageCallbacks, is::kCreations>(cpu, 2 + n)) {
        r.gpr[28] = r.gpr[3];
        pc = r.gpr[28] == 0 ? assert_then(cpu, 3 + 2 * n, kSegmentLines[n], at::lbl_804D4710)
                            : segment_joint_then(cpu, n);
        found = true;
      } else if (pc == after<at::__assert, is::kAsserts>(cpu, 3 + 2 * n)) {
        // same guest site: the segment goes on after the assert
        pc = segment_joint_then(cpu, n);
        found = true;
      } else if (pc == after<at::__assert, is::kAsserts>(cpu, 4 + 2 * n)) {
        // same guest site: the segment goes on after the assert
        pc = place_segment_then(cpu, n);
        found = true;
      } else if (pc == after<jobj_calls::TUL_JObjSetMtxDirtySub, is::kMarkings>(cpu, n)) {
        // same guest site: the segment goes on after its marking
        pc = segment_done_then(cpu, n);
        found = true;
      }
    }
    if (found) continue;
    if (pc == after<at::setupStageCallbacks, is::kCreations>(cpu, 5)) {
      pc = call_then<at::Ground_801C39C0>(cpu, 0);
      continue;
    }
    if (pc == after<at::setupStageCallbacks, is::kCreations>(cpu, 6)) {
      for (const u32 global : kSegmentGlobals) rt::write32(cpu, sda_address(cpu, global), r.gpr[27]);
      // same guest site: both forms end in the same steps
      pc = call_then<at::Ground_801C39C0>(cpu, 0);
      continue;
    }
    if (pc == after<at::Ground_801C39C0>(cpu)) {
      pc = call_then<at::Ground_801C3BB4>(cpu, 0);
      continue;
    }
    if (pc == after<at::Ground_801C3BB4>(cpu)) break;
    no_block("grKrossik_801F686C", pc);
  }
  restore_gprs(cpu, 27, fr::kGprs);
  restore_gpr(cpu, 0, fr::kSize + 4);
  restore_fpr(cpu, 31, fr::kF31);
  restore_fpr(cpu, 30, fr::kF30);
  restore_fpr(cpu, 29, fr::kF29);
  r.gpr[1] += fr::kSize;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

void grKrossik_801F7080(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  u32 k = 0;
  for (const u32 global : {at::grKs_804D69E8, at::grKs_804D69EC, at::grKs_804D69F0}) {
    if (rt::read32(cpu, global) != 0) call_at_site(cpu, at::Ground_801C4A08, k, {rt::read32(cpu, global)});
    ++k;
  }
  for (u32 i = 1; i <= 6; ++i) {
    const u32 g = call_at_site(cpu, at::Ground_GetMapGObj, i - 1, {i});
    if (g != 0) call_at_site(cpu, at::Ground_UpdateMapColl, i - 1, {g});
  }
  if (call_from<kBody, at::Stage_80225194>(cpu) == kFixedCourseStage) {
    call_from<kBody, at::grYelkGenerator_801CAE04, 0>(cpu, {params(cpu) + param::enemy_params});
    const i32 chance = param_s16(cpu, param::enemy_chance);
    if (chance == 0 || call_from<kBody, at::TUL_Randi>(cpu, {u32(chance)}) == 0) {
      const u32 place = call_from<kBody, at::Ground_801C5940>(cpu);
      const u32 kind = call_from<kBody, at::Ground_801C5840>(cpu);
      call_from<kBody, at::grYelkGenerator_801CAEB0>(cpu, {kind, place});
    }
    call_from<kBody, at::grYelkGenerator_801CADE0>(cpu);
  } else {
    call_from<kBody, at::grYelkGenerator_801CAE04, 1>(cpu, {0});
  }
  const u32 position = cpu.regs.gpr[1] + 8;
  rt::guest_memmove(cpu, position, at::grKs_803B8220, 12);
  call_from<kBody, at::grLib_801C96F8>(cpu, {30000, 30, position});
}

void setupStageCallbacks(Cpu& cpu) { create_map_object<at::setupStageCallbacks, 32>(cpu, kMapObjects); }

void stageGObj0_OnInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::grAnime_801C8138>(cpu,
                                         {gobj, rt::read32(cpu, gobj_user_data(cpu, gobj) + ground::map_index), 0});
  struct Placed {
    u32 joint, vector, slot;
  };
  constexpr Placed kPlaced[] = {{18, 0x803B822C, 52}, {19, 0x803B8238, 40}, {20, 0x803B8244, 28}, {21, 0x803B8250, 16}};
  for (u32 k = 0; k < 4; ++k) {
    const u32 joint = call_at_site(cpu, at::Ground_801C3FA4, k, {gobj, kPlaced[k].joint});
    if (joint == 0) continue;
    const u32 slot = cpu.regs.gpr[1] + kPlaced[k].slot;
    rt::guest_memmove(cpu, slot, kPlaced[k].vector, 12);
    if (slot == 0) call_at_site(cpu, at::__assert, k, {kJointTexts.file, 917, kJointTexts.quaternion});
    rt::guest_memmove(cpu, joint + tul_jobj::translate, slot, 12);
    if (jobj_marking_calls(cpu, joint)) call_at_site(cpu, jobj_calls::TUL_JObjSetMtxDirtySub, k, {joint});
  }
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
}

void fn_801F75EC(Cpu& cpu) { rt::write16(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + scroll::scroll_held, 0); }

}  // namespace korv::game::tu::u_vantor_gr_grkrossik
