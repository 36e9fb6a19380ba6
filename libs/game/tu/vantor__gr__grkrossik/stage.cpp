// The stage init that lays out the endless or the fixed course, the stage
// callback that clears the course away and starts the enemy generator, map
// object 0 with its four placed joints, and map-object creation.
#include <initializer_list>

#include "game/block.h"
#include "game/shared/fpr_value.h"
#include "game/shared/stage_unit_steps.h"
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

// Entry n of the course's segment list, the list pointer read afresh.
i32 sequence_entry(Cpu& cpu, u32 n) {
  return s16_at(cpu, rt::read32(cpu, params(cpu) + param::segment_sequence) + 2 * n);
}

// The first table entry whose id is none of `excluded` (compared in order,
// the list's first two entries read afresh for each entry); the K-th assert
// at `line` when every entry is excluded.
template <u32 K>
u32 pick_segment(Cpu& cpu, std::initializer_list<u32> excluded, u32 line) {
  constexpr u32 self = at::grKrossik_801F686C;
  for (u32 i = 0; i < field::kEntries; ++i) {
    const u32 id = segment_id_of(cpu, i32(i));
    if (u32(sequence_entry(cpu, 0)) == id || u32(sequence_entry(cpu, 1)) == id) continue;
    bool skip = false;
    for (const u32 e : excluded) skip = skip || e == id;
    if (!skip) return id;
  }
  call_from<self, at::__assert, K>(cpu, {at::lbl_803E46F8, line, at::lbl_803E4704});
  return 0;
}

// One segment of the fixed course: created, its root joint placed at
// `height`, its GObj kept in `global`.
template <u32 SetupK, u32 AssertK, u32 DirtyK>
void place_course_segment(Cpu& cpu, u32 sequence_index, f64 height, u32 lines, u32 global) {
  constexpr u32 self = at::grKrossik_801F686C;
  rt::Regs& r = cpu.regs;
  r.gpr[28] = call_from<self, at::setupStageCallbacks, SetupK>(cpu, {segment_id_of(cpu, sequence_entry(cpu, sequence_index))});
  if (r.gpr[28] == 0) call_from<self, at::__assert, AssertK>(cpu, {at::lbl_803E46F8, lines, at::lbl_804D4710});
  r.gpr[27] = root_of(cpu, r.gpr[28]);
  if (r.gpr[27] == 0) call_from<self, at::__assert, AssertK + 1>(cpu, {at::lbl_803E46F8, lines + 1, at::lbl_804D4718});
  store_f32(cpu, r.gpr[27] + tul_jobj::translate + 4, height);
  jobj_mark_mtx_dirty_if_clean<self, DirtyK>(cpu, r.gpr[27]);
  rt::write32(cpu, sda_address(cpu, global), r.gpr[28]);
}

// The fixed course of stage 76: three segments after the list's first two,
// stacked from the base height, then the course's scroll object.
void lay_out_fixed_course(Cpu& cpu) {
  constexpr u32 self = at::grKrossik_801F686C;
  rt::Regs& r = cpu.regs;
  const u32 a = pick_segment<0>(cpu, {}, 600);
  const u32 b = pick_segment<1>(cpu, {a}, 609);
  const u32 c = pick_segment<2>(cpu, {a, b}, 619);
  const auto spacing = [&]<u32 K>(u32 upper, u32 lower) {
    call_from<self, at::grKrossik_801F993C, K>(cpu, {upper, lower});
    return r.fpr[1].ps0;
  };
  call_from<self, at::Ground_801C0498>(cpu);
  set_fpr(r, 0, f32_at(cpu, sda2_address(cpu, at::lbl_804DB570)));
  f64 h = ppc::fmuls(r.fpr[0].ps0, r.fpr[1].ps0);
  h = ppc::fadds(h, spacing.template operator()<0>(segment_id_of(cpu, sequence_entry(cpu, 0)),
                                                   segment_id_of(cpu, sequence_entry(cpu, 1))));
  set_fpr(r, 31, ppc::fadds(h, spacing.template operator()<1>(segment_id_of(cpu, sequence_entry(cpu, 1)),
                                                              segment_id_of(cpu, i32(a)))));
  set_fpr(r, 30, ppc::fadds(r.fpr[31].ps0, spacing.template operator()<2>(segment_id_of(cpu, i32(a)),
                                                                          segment_id_of(cpu, i32(b)))));
  set_fpr(r, 29, ppc::fadds(r.fpr[30].ps0, spacing.template operator()<3>(segment_id_of(cpu, i32(b)),
                                                                          segment_id_of(cpu, i32(c)))));
  place_course_segment<2, 3, 0>(cpu, 2, r.fpr[31].ps0, 636, at::grKs_804D69E8);
  place_course_segment<3, 5, 1>(cpu, 3, r.fpr[30].ps0, 641, at::grKs_804D69EC);
  place_course_segment<4, 7, 2>(cpu, 4, r.fpr[29].ps0, 646, at::grKs_804D69F0);
  call_from<self, at::setupStageCallbacks, 5>(cpu, {10});
}

}  // namespace

// The guest's own prologue and epilogue around the steps; the only entry is
// the function's address.
void grKrossik_801F686C(Cpu& cpu) {
  namespace fr = init_frame;
  constexpr u32 self = at::grKrossik_801F686C;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, fr::kSize);
  save_fpr(cpu, 31, fr::kF31);
  save_fpr(cpu, 30, fr::kF30);
  save_fpr(cpu, 29, fr::kF29);
  save_gprs(cpu, 27, fr::kGprs);
  r.gpr[31] = at::krossik_field;

  rt::write32(cpu, sda_address(cpu, at::yakumono_param), call_from<self, at::Ground_GetYakumonoParam>(cpu));
  rt::write8(cpu, at::stage_info_flags, u8(rt::read8(cpu, at::stage_info_flags) | 0x08));
  r.gpr[27] = 0;
  rt::write8(cpu, at::stage_info_flags, u8((rt::read8(cpu, at::stage_info_flags) & ~0x04) | ((r.gpr[27] & 1) << 2)));
  call_from<self, at::setupStageCallbacks, 0>(cpu, {0});
  call_from<self, at::setupStageCallbacks, 1>(cpu, {8});
  for (u32 i = 1; i <= 6; ++i) call_at_site(cpu, at::Ground_801C3260, i - 1, {i});
  const u32 stage = call_from<self, at::Stage_80225194>(cpu);
  ppc::cmpw(r, 0, stage, kFixedCourseStage);
  if (stage == kFixedCourseStage) {
    lay_out_fixed_course(cpu);
  } else {
    call_from<self, at::setupStageCallbacks, 6>(cpu, {9});
    for (const u32 global : {at::grKs_804D69E8, at::grKs_804D69EC, at::grKs_804D69F0})
      rt::write32(cpu, sda_address(cpu, global), r.gpr[27]);
  }
  call_from<self, at::Ground_801C39C0>(cpu);
  call_from<self, at::Ground_801C3BB4>(cpu);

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
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, record_of(cpu, gobj) + ground::map_index), 0});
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

void fn_801F75EC(Cpu& cpu) { rt::write16(cpu, record_of(cpu, cpu.regs.gpr[3]) + scroll::scroll_held, 0); }

}  // namespace korv::game::tu::u_vantor_gr_grkrossik
