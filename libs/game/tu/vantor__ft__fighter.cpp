// The fighter object: pools and common data, creation, load, spawn and
// unload, the per-frame processes, the action-state change, damage and hit
// resolution, and the hitlag entry and release (the largest functions in
// files of their own under vantor__ft__fighter/).
#include "game/port.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__ft__fighter/damage.h"
#include "game/tu/vantor__ft__fighter/hit_resolution.h"
#include "game/tu/vantor__ft__fighter/life_cycle.h"
#include "game/tu/vantor__ft__fighter/motion_state_change.h"
#include "game/tu/vantor__ft__fighter/per_frame.h"

namespace korv::game::tu::u_vantor_ft_fighter {
namespace {

namespace at {
constexpr u32 Fighter_800679B0 = 0x800679B0;
constexpr u32 Fighter_FirstInitialize_80067A84 = 0x80067A84;
constexpr u32 Fighter_LoadCommonData = 0x80067ABC;
constexpr u32 Fighter_UpdateModelScale = 0x80067BB4;
constexpr u32 Fighter_UnkInitReset_80067C98 = 0x80067C98;
constexpr u32 Fighter_Spawn = 0x80068354;
constexpr u32 Fighter_UnkUpdateCostumeJoint_800686E4 = 0x800686E4;
constexpr u32 Fighter_UnkUpdateVecFromBones_8006876C = 0x8006876C;
constexpr u32 Fighter_ResetInputData_80068854 = 0x80068854;
constexpr u32 Fighter_UnkInitLoad_80068914 = 0x80068914;
constexpr u32 Fighter_NewSpawn_80068E40 = 0x80068E40;
constexpr u32 Fighter_80068E64 = 0x80068E64;
constexpr u32 Fighter_Create = 0x80068E98;
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 Fighter_procHitlag = 0x8006A1BC;
constexpr u32 Fighter_procAnim = 0x8006A360;
constexpr u32 Fighter_procCpu = 0x8006ABA0;
constexpr u32 Fighter_UnkIncrementCounters_8006ABEC = 0x8006ABEC;
constexpr u32 Fighter_procInput = 0x8006AD10;
constexpr u32 Fighter_procUpdate = 0x8006B82C;
constexpr u32 Fighter_UnkApplyTransformation_8006C0F0 = 0x8006C0F0;
constexpr u32 Fighter_procMap = 0x8006C27C;
constexpr u32 Fighter_procIK = 0x8006C5F4;
constexpr u32 Fighter_procAccessory = 0x8006C624;
constexpr u32 Fighter_procCollPos = 0x8006C80C;
constexpr u32 Fighter_procGrabColl = 0x8006CA5C;
constexpr u32 Fighter_procAttackColl = 0x8006CB94;
constexpr u32 Fighter_UnkTakeDamage_8006CC30 = 0x8006CC30;
constexpr u32 Fighter_TakeDamage_8006CC7C = 0x8006CC7C;
constexpr u32 Fighter_8006CDA4 = 0x8006CDA4;
constexpr u32 Fighter_8006CF5C = 0x8006CF5C;
constexpr u32 Fighter_UnkSetFlag_8006CFBC = 0x8006CFBC;
constexpr u32 Fighter_8006CFE0 = 0x8006CFE0;
constexpr u32 Fighter_UnkRecursiveFunc_8006D044 = 0x8006D044;
constexpr u32 Fighter_8006D10C = 0x8006D10C;
constexpr u32 Fighter_procCollResolve = 0x8006D1EC;
constexpr u32 Fighter_procDynamics = 0x8006D9AC;
constexpr u32 Fighter_procCamera = 0x8006D9EC;
constexpr u32 Fighter_procPlayer = 0x8006DA4C;
constexpr u32 Fighter_Unload_8006DABC = 0x8006DABC;

constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 TUL_ObjFree = 0x8037AD20;
// Headers of the six object pools, 0x2C bytes apart. They are data handed to the pool routines,
// not functions.
constexpr u32 fighter_alloc_data = 0x80458FD0;
constexpr u32 fighter_dat_attrs_alloc_data = 0x80458FFC;
constexpr u32 fighter_parts_alloc_data = 0x80459028;
constexpr u32 fighter_dobj_list_alloc_data = 0x80459054;
constexpr u32 fighter_x2040_alloc_data = 0x80459080;
constexpr u32 fighter_x59C_alloc_data = 0x804590AC;
constexpr u32 Fighter_804D64F8 = 0x804D64F8;
constexpr u32 ft_800852B0 = 0x800852B0;
constexpr u32 ft_8008549C = 0x8008549C;
constexpr u32 ftCo_8009F4A4 = 0x8009F4A4;
constexpr u32 ftCo_800C8064 = 0x800C8064;
constexpr u32 ftCo_800C8F6C = 0x800C8F6C;
// A table of function pointers indexed by fighter kind, where 0 means that the kind has none.
// ftData_OnUserDataRemove below is read the same way.
constexpr u32 ftData_Table_Unk1 = 0x803C10D0;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 ftCommon_GetModelScale = 0x8007F694;
constexpr u32 stage_info = 0x8049E6C8;
constexpr u32 TUL_JObjSetupMatrix = 0x80007D68;
constexpr u32 TUL_MtxInverse = 0x80379310;
constexpr u32 TUL_MtxSRT = 0x8037A250;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 itIsHeavy = 0x8026B2B4;
constexpr u32 it_8026B30C = 0x8026B30C;
constexpr u32 it_8026B594 = 0x8026B594;
constexpr u32 Item_8026ABD8 = 0x8026ABD8;
constexpr u32 ftCo_8008E984 = 0x8008E984;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 ftCommon_8007F8E8 = 0x8007F8E8;
constexpr u32 ftCommon_8007F9B4 = 0x8007F9B4;
constexpr u32 vec3_803B7494 = 0x803B7494;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ftData_OnUserDataRemove = 0x803C125C;
constexpr u32 ftColl_8007B8E8 = 0x8007B8E8;
constexpr u32 efAsync_QueueClear = 0x80067688;
constexpr u32 it_8026B7F8 = 0x8026B7F8;
constexpr u32 Camera_800290D4 = 0x800290D4;
constexpr u32 ftCo_UnloadDynamicBones = 0x8009E0D4;
constexpr u32 ftColl_800765AC = 0x800765AC;
constexpr u32 ft_80088C5C = 0x80088C5C;
constexpr u32 lbShadow_8000EE8C = 0x8000EE8C;
constexpr u32 TUL_JObjRemoveAll = 0x80371590;
constexpr u32 TUL_JObjUnref = 0x8037115C;
constexpr u32 ftData_800859A8 = 0x800859A8;
constexpr u32 TUL_LObjRemoveAll = 0x80366BD4;
constexpr u32 Player_80031FB0 = 0x80031FB0;
constexpr u32 ftCo_80090718 = 0x80090718;
constexpr u32 ftCo_800C37A0 = 0x800C37A0;
constexpr u32 Fighter_GrowthMushroomApply = 0x800D14E4;
constexpr u32 Fighter_ShrinkMushroomApply = 0x800D1E80;
constexpr u32 ft_800819A8 = 0x800819A8;
constexpr u32 ftCo_IsCpuControlled = 0x800A2040;
constexpr u32 ftCo_800B3900 = 0x800B3900;
constexpr u32 ftCo_Jump_GetInput = 0x800CAE80;
constexpr u32 ftCo_800D6928 = 0x800D6928;
constexpr u32 ftCo_800D688C = 0x800D688C;
constexpr u32 ftCo_SpecialS_HasInput = 0x800964FC;
constexpr u32 ftCo_800D67C4 = 0x800D67C4;
constexpr u32 ftCommon_UnlockECB = 0x8007D5BC;
constexpr u32 ftPv_SpecialN_800F1D24 = 0x800F1D24;
constexpr u32 pl_80041280 = 0x80041280;
constexpr u32 ft_80089B08 = 0x80089B08;
constexpr u32 efAsync_QueueFlush = 0x80067624;
constexpr u32 ftColl_8007AE80 = 0x8007AE80;
constexpr u32 ft_8007C224 = 0x8007C224;
constexpr u32 ft_8007C6DC = 0x8007C6DC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 Stage_GetCamBoundsBottomOffset = 0x80224A98;
constexpr u32 ifMagnify_802FB6E8 = 0x802FB6E8;
constexpr u32 Stage_UnkSetVec3TCam_Offset = 0x80224BF8;
constexpr u32 gm_8016B1C4 = 0x8016B1C4;
constexpr u32 ftColl_8007BA0C = 0x8007BA0C;
constexpr u32 ftColl_80078A2C = 0x80078A2C;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftColl_80078754 = 0x80078754;
constexpr u32 ftColl_8007BC90 = 0x8007BC90;
constexpr u32 it_8027B4A4 = 0x8027B4A4;
constexpr u32 ftColl_800765E0 = 0x800765E0;
constexpr u32 ftColl_80078C70 = 0x80078C70;
constexpr u32 ft_8007C77C = 0x8007C77C;
constexpr u32 ftColl_8007925C = 0x8007925C;
constexpr u32 ftColl_8007BAC0 = 0x8007BAC0;
constexpr u32 ft_8007C4BC = 0x8007C4BC;
constexpr u32 ftColl_8007AB48 = 0x8007AB48;
constexpr u32 ftColl_8007AB80 = 0x8007AB80;
constexpr u32 ftColl_8007BBCC = 0x8007BBCC;
constexpr u32 ftCommon_8007FC7C = 0x8007FC7C;
constexpr u32 ftCo_8009E0A8 = 0x8009E0A8;
constexpr u32 ftCommon_8008021C = 0x8008021C;
constexpr u32 Player_80032828 = 0x80032828;
constexpr u32 Player_SetFacingDirectionConditional = 0x80033110;
constexpr u32 pl_8003FAA8 = 0x8003FAA8;
}  // namespace at

namespace f = fighter;

// Pools: header, record size, alignment.
struct Pool {
  // Guest address of the pool's bookkeeping header. A block must go back to the header it belongs
  // to, as Fighter_Unload_8006DABC does pool by pool.
  u32 header;
  u32 size;
  u32 align;
};
constexpr Pool kRecordPool{at::fighter_alloc_data, 0x23EC, 4};
constexpr Pool kDatAttrsPool{at::fighter_dat_attrs_alloc_data, 0x424, 4};
constexpr Pool kPartsPool{at::fighter_parts_alloc_data, 0x8C0, 4};
constexpr Pool kDObjListPool{at::fighter_dobj_list_alloc_data, 0x1F0, 4};
constexpr Pool kX2040Pool{at::fighter_x2040_alloc_data, 0x80, 4};
// This pool alone asks for 32-byte alignment. A fighter holds two blocks of it, both returned at
// unload.
constexpr Pool kX59CPool{at::fighter_x59C_alloc_data, 0x8000, 32};

template <u32 Caller, u32 K>
void init_pool(Cpu& cpu, const Pool& pool) {
  // K tells the pool calls of one caller apart. It counts from 0 in each caller, so the one pool
  // of Fighter_FirstInitialize_80067A84 is 0 again.
  call_from<Caller, at::TUL_ObjAllocInit, K>(cpu, {pool.header, pool.size, pool.align});
}

constexpr u32 kKindCount = 33;
constexpr u32 kCommonFile = 0x803C0530;
constexpr u32 kCommonSymbol = 0x803C053C;
constexpr u32 kCommonWords = 23;
// Address of the first common word. The others follow downward, so the last of the 23 lies at
// 0x804D6554 - 4 * 22 = 0x804D64FC, just above the spawn counter at 0x804D64F8.
constexpr u32 kCommonGlobalsTop = 0x804D6554;
constexpr u32 kMapNanReport = 0x803C05E0;
// Address of the single that the last attack-collision pass is compared with, not its value.
constexpr u32 kFloatBound = 0x804D8254;

void Fighter_800679B0(Cpu& cpu) {
  constexpr u32 self = at::Fighter_800679B0;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  init_pool<self, 0>(cpu, kRecordPool);
  init_pool<self, 1>(cpu, kDatAttrsPool);
  call_from<self, at::ft_800852B0>(cpu);
  call_from<self, at::Fighter_LoadCommonData>(cpu);
  call_from<self, at::ft_8008549C>(cpu);
  call_from<self, at::ftCo_8009F4A4>(cpu);
  call_from<self, at::ftCo_800C8064>(cpu);
  call_from<self, at::ftCo_800C8F6C>(cpu);
  init_pool<self, 2>(cpu, kPartsPool);
  init_pool<self, 3>(cpu, kDObjListPool);
  init_pool<self, 4>(cpu, kX2040Pool);
  // Spawn numbers start at 1, which leaves 0 unused. Fighter_NewSpawn_80068E40 keeps to that when
  // the counter wraps.
  rt::write32(cpu, at::Fighter_804D64F8, 1);
  for (u32 kind = 0; kind < kKindCount; ++kind) {
    const u32 init = rt::read32(cpu, at::ftData_Table_Unk1 + 4 * kind);
    // Kinds with a zero entry have no initializer and are skipped.
    if (init != 0) call_pointer_from<self>(cpu, init);
  }
}

// The x59C pool is set up only here, so running Fighter_800679B0 on its own leaves that pool as it
// was.
void Fighter_FirstInitialize_80067A84(Cpu& cpu) {
  constexpr u32 self = at::Fighter_FirstInitialize_80067A84;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<self, at::Fighter_800679B0>(cpu);
  init_pool<self, 0>(cpu, kX59CPool);
}

void Fighter_LoadCommonData(Cpu& cpu) {
  constexpr u32 self = at::Fighter_LoadCommonData;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // A local word of this frame that the archive loader fills with the address of the loaded table.
  const u32 root_slot = cpu.regs.gpr[1] + 8;
  // The loader is variadic, and under the PowerPC calling convention a condition bit tells such a
  // callee whether float registers carry arguments. None do here, so it is cleared just before the
  // call.
  clear_float_args_flag(cpu);
  // The arguments after the file are pairs of a result slot and a symbol name, ended by 0.
  call_from<self, at::lbArchive_LoadSymbols>(cpu, {kCommonFile, root_slot, kCommonSymbol, 0});
  for (u32 i = 0; i < kCommonWords; ++i) {
    const u32 root = rt::read32(cpu, root_slot);
    // Reverses the order: word 0 of the table goes to 0x804D6554, word 1 to 0x804D6550, and so on
    // down.
    rt::write32(cpu, kCommonGlobalsTop - 4 * i, rt::read32(cpu, root + 4 * i));
  }
}

void Fighter_UpdateModelScale(Cpu& cpu) {
  constexpr u32 self = at::Fighter_UpdateModelScale;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  // The last argument is scratch space inside this 40-byte frame, which the shared step uses while
  // it works.
  apply_model_scale<self, 0, 0>(cpu, gobj, gobj_user_data(cpu, gobj), cpu.regs.gpr[1] + 20);
}

void Fighter_UnkUpdateCostumeJoint_800686E4(Cpu& cpu) {
  constexpr u32 self = at::Fighter_UnkUpdateCostumeJoint_800686E4;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  load_costume_model<self>(cpu, gobj, gobj_user_data(cpu, gobj));
}

void Fighter_UnkUpdateVecFromBones_8006876C(Cpu& cpu) {
  constexpr u32 self = at::Fighter_UnkUpdateVecFromBones_8006876C;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // The two scratch vectors lie at r1 + 0x18 and r1 + 0x0C, 12 bytes apart, so neither runs into
  // the other.
  measure_part_bones<self, false, 0>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[1] + 0x18, cpu.regs.gpr[1] + 0x0C);
}

void Fighter_ResetInputData_80068854(Cpu& cpu) { reset_input_block(cpu, gobj_user_data(cpu, cpu.regs.gpr[3])); }

void Fighter_NewSpawn_80068E40(Cpu& cpu) {
  // Hands out the current number and then advances the counter. After 0xFFFFFFFF the sum wraps to
  // 0 and is replaced by 1, so 0 is not handed out.
  const u32 n = rt::read32(cpu, at::Fighter_804D64F8);
  rt::write32(cpu, at::Fighter_804D64F8, n + 1);
  if (rt::read32(cpu, at::Fighter_804D64F8) == 0) rt::write32(cpu, at::Fighter_804D64F8, 1);
  cpu.regs.gpr[3] = n;
}

void Fighter_80068E64(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // Stage number 27 takes its x scale from the common data and any other gets 1.0. That 1.0 is the
  // exact value that Fighter_UnkApplyTransformation_8006C0F0 and Fighter_procCollPos test to skip
  // the matrix work.
  if (rt::read32(cpu, at::stage_info + 0x88) == 27)
    rt::write32(cpu, fp + f::stage_x_scale, ft_common_word(cpu, ft_common_data::stage27_x_scale));
  else
    rt::write32(cpu, fp + f::stage_x_scale, kOne);
}

// A fighter's hitlag frames compare equal to 0.0 (either sign).
bool hitlag_over(Cpu& cpu, u32 fp) { return fcmp_equal(cpu.regs, f32_at(cpu, fp + f::hitlag_frames), 0.0); }

// Runs the hitlag countdown, then serves a release request, then runs the hold countdown, and last
// applies the pending mushrooms. The hitlag ends through Fighter_8006D10C, which either countdown
// can reach: the first when nothing holds it back, the second when the hold was the last obstacle.
void Fighter_procHitlag(Cpu& cpu) {
  constexpr u32 self = at::Fighter_procHitlag;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (flag(cpu, fp, f::is_sleeping)) return;
  // A countdown by 1.0 that reports its end (0.0 stored then).
  const auto count_down = [&](u32 field) {
    // A timer at 0.0 or below is idle and reports nothing, so the end is reported on one frame
    // only. From 3.0 the frames leave 2.0, 1.0 and 0.0, and the third returns true. A fraction
    // such as 0.5 would fall to -0.5 and is stored as 0.0.
    if (!fcmp_greater(cpu.regs, f32_at(cpu, fp + field), 0.0)) return false;
    store_f32(cpu, fp + field, ppc::fsubs(f32_at(cpu, fp + field), 1.0));
    if (!fcmp_less_or_equal(cpu.regs, f32_at(cpu, fp + field), 0.0)) return false;
    rt::write32(cpu, fp + field, kZero);
    return true;
  };
  // The countdown comes first in the condition, so it runs whatever the flags say. With a hold or
  // a waiting partner the timer still reaches 0.0, but the end is left to the steps below.
  if (count_down(f::hitlag_frames) && !flag(cpu, fp, f::hitlag_hold) && !flag(cpu, fp, f::hitlag_wait_partner))
    call_from<self, at::Fighter_8006D10C, 0>(cpu, {gobj});
  // Raised by Fighter_UnkSetFlag_8006CFBC. The request is cleared even if Fighter_8006CFE0 finds
  // nothing to release.
  if (flag(cpu, fp, f::hitlag_release_request)) {
    call_from<self, at::Fighter_8006CFE0>(cpu, {gobj});
    set_flag(cpu, fp, f::hitlag_release_request, false);
  }
  if (count_down(f::hitlag_hold_frames)) {
    if (flag(cpu, fp, f::hitlag_hold_callback)) {
      // Runs once for each hold, at its end, because the flag that asks for it is cleared right
      // after.
      call_from<self, at::ftCo_80090718>(cpu, {fp});
      set_flag(cpu, fp, f::hitlag_hold_callback, false);
    }
    // If the hitlag ran out during the hold, its end was put off and happens now. If the timer
    // still has frames left, or the partner is being waited for, the end comes later by one of the
    // other ways.
    if (hitlag_over(cpu, fp) && !flag(cpu, fp, f::hitlag_wait_partner))
      call_from<self, at::Fighter_8006D10C, 1>(cpu, {gobj});
    set_flag(cpu, fp, f::hitlag_hold, false);
  }
  call_from<self, at::ftCo_800C37A0>(cpu, {gobj});
  // Applies one effect per pending count. The count is lowered after the call and read afresh, so
  // a change made by the called routine is respected.
  while (rt::read32(cpu, fp + f::growth_mushroom_pending) != 0) {
    call_from<self, at::Fighter_GrowthMushroomApply>(cpu, {gobj});
    rt::write32(cpu, fp + f::growth_mushroom_pending, rt::read32(cpu, fp + f::growth_mushroom_pending) - 1);
  }
  while (rt::read32(cpu, fp + f::shrink_mushroom_pending) != 0) {
    call_from<self, at::Fighter_ShrinkMushroomApply>(cpu, {gobj});
    rt::write32(cpu, fp + f::shrink_mushroom_pending, rt::read32(cpu, fp + f::shrink_mushroom_pending) - 1);
  }
  call_from<self, at::ft_800819A8>(cpu, {gobj});
  // Taken last, after the calls above have had their chance to end the hitlag, so it records the
  // state this process leaves behind.
  set_flag(cpu, fp, f::hitlag_active_prev, flag(cpu, fp, f::hitlag_active));
}

// The sleeping test of the processes that run as guest instructions:
// rlwinm. r0 of the flag byte, CR0 from it.
bool sleeping_recorded(Cpu& cpu, u32 fp) {
  // Moves the flag to the lowest bit, so r0 is exactly 0 or 1, and sets CR0 from it as the guest's
  // recording instruction does. r3 is left alone, which the callers rely on.
  cpu.regs.gpr[0] = ppc::record(cpu.regs, (rt::read8(cpu, fp + f::is_sleeping.offset) >> 4) & 1);
  return cpu.regs.gpr[0] != 0;
}

void Fighter_procCpu(Cpu& cpu) {
  constexpr u32 self = at::Fighter_procCpu;
  rt::Regs& r = cpu.regs;
  const SavedFrame saved = enter_saved_frame(cpu, 24, 31, 20);
  // The entity is kept in r31 because the calls may overwrite r3, which from here on holds the
  // record.
  r.gpr[31] = r.gpr[3];
  r.gpr[3] = rt::read32(cpu, r.gpr[3] + 0x2C);
  if (!sleeping_recorded(cpu, r.gpr[3])) {
    // Called with the record still in r3. Only a nonzero answer leads on to the second call, which
    // gets the entity instead.
    rt::call_guest(cpu, at::ftCo_IsCpuControlled, return_after_bl<self, at::ftCo_IsCpuControlled>(cpu));
    ppc::cmpw(r, 0, r.gpr[3], 0);
    if (r.gpr[3] != 0) {
      r.gpr[3] = r.gpr[31];
      rt::call_guest(cpu, at::ftCo_800B3900, return_after_bl<self, at::ftCo_800B3900>(cpu));
    }
  }
  leave_saved_frame(cpu, saved);
}

void Fighter_UnkIncrementCounters_8006ABEC(Cpu& cpu) {
  constexpr u32 self = at::Fighter_UnkIncrementCounters_8006ABEC;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The age of an input: 0 on a frame that has it, else one more up to 255;
  // `interval` (0: none) keeps the age at the latest input.
  const auto age = [&](bool present, u32 field, u32 interval) {
    // With an interval field, the old age is saved before it is reset: an input at age 7 stores 7
    // as the interval and sets the age to 0. The next frames without that input count 1, 2 and so
    // on, and the age stays at 255 instead of wrapping to 0, which would look like a fresh input.
    if (present) {
      if (interval != 0) rt::write8(cpu, fp + interval, rt::read8(cpu, fp + field));
      rt::write8(cpu, fp + field, 0);
    } else if (const u8 v = rt::read8(cpu, fp + field); v != 255) {
      rt::write8(cpu, fp + field, u8(v + 1));
    }
  };
  // The jump test takes the entity, and the four after it take the record. Only the jump and the
  // first special keep an interval.
  age(call_from<self, at::ftCo_Jump_GetInput>(cpu, {gobj}) != 0, f::jump_input_age, f::jump_input_interval);
  age(call_from<self, at::ftCo_800D6928>(cpu, {fp}) != 0, f::special_hi_input_age, f::special_hi_input_interval);
  age(call_from<self, at::ftCo_800D688C>(cpu, {fp}) != 0, f::special_lw_input_age, 0);
  age(call_from<self, at::ftCo_SpecialS_HasInput>(cpu, {fp}) != 0, f::special_s_input_age, 0);
  age(call_from<self, at::ftCo_800D67C4>(cpu, {fp}) != 0, f::special_n_input_age, 0);
}

// stage_scale_mtx, the correction for a root joint the stage stretches in x:
// the joint's own transform with x scaled by the model scale, times the
// inverse of its world matrix. The caller has tested stage_x_scale.
template <u32 Caller>
void build_stage_scale_mtx(Cpu& cpu, u32 gobj, u32 fp, u32 inverse, u32 srt, u32 scale, u32 translation,
                           u32 rotation) {
  // The steps depend on each other: the world matrix has to be current before it is inverted, and
  // the scale, rotation and translation must all be in the scratch vectors before the new matrix
  // is built from them.
  const u32 j = gobj_object(cpu, gobj);
  // Brings the joint's matrix up to date, and the same call follows again after the null check.
  // Both keep a site of their own.
  call_from<Caller, at::TUL_JObjSetupMatrix, 0>(cpu, {j});
  if (j == 0) joint_step_assert<Caller, 0>(cpu, texts::kFile, 1144, texts::kJoint);
  call_from<Caller, at::TUL_JObjSetupMatrix, 1>(cpu, {j});
  call_from<Caller, at::TUL_MtxInverse>(cpu, {j + tul_jobj::mtx, inverse});
  get_joint_vector3<Caller, 1>(cpu, kJointTexts, j, tul_jobj::scale, scale, 823, 824, texts::kVector);
  call_from<Caller, at::ftCommon_GetModelScale>(cpu, {fp});
  // Only x is replaced, by the model scale returned in f1. The y and z that were just read from
  // the joint stay.
  store_f32(cpu, scale, cpu.regs.fpr[1].ps0);
  check_joint_step<Caller, 3>(cpu, kJointTexts, j, 699, rotation, 700, texts::kVector);
  // Sixteen bytes, the four singles of the rotation.
  copy_words(cpu, rotation, j + tul_jobj::rotate, 16);
  get_joint_vector3<Caller, 5>(cpu, kJointTexts, j, tul_jobj::translate, translation, 979, 980, texts::kTranslation);
  call_from<Caller, at::TUL_MtxSRT>(cpu, {srt, scale, rotation, translation, 0});
  // The product undoes the joint's world matrix and applies the unstretched one. For an unrotated
  // joint at the origin with x scale 2.0 and a model scale of 1.0, the inverse has 0.5 in x and
  // the product 1.0 * 0.5 = 0.5, which takes the stretch back out.
  call_from<Caller, at::PSMTXConcat>(cpu, {srt, inverse, fp + f::stage_scale_mtx});
}

void Fighter_UnkApplyTransformation_8006C0F0(Cpu& cpu) {
  constexpr u32 self = at::Fighter_UnkApplyTransformation_8006C0F0;
  rt::Frame frame = rt::frame_enter(cpu, 168);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // At exactly 1.0 there is no stretch to correct, and stage_scale_mtx keeps what it held.
  if (fcmp_equal(cpu.regs, f32_at(cpu, fp + f::stage_x_scale), 1.0)) return;
  const u32 sp = cpu.regs.gpr[1];
  // The scratch areas fill the frame without overlap: rotation at 0x18 (16 bytes), translation at
  // 0x28, scale at 0x34 (12 each), then the two 48-byte matrices at 0x40 and 0x70, ending at 0xA0
  // within the 0xA8 bytes.
  build_stage_scale_mtx<self>(cpu, gobj, fp, sp + 0x70, sp + 0x40, sp + 0x34, sp + 0x28, sp + 0x18);
}

void Fighter_procMap(Cpu& cpu) {
  constexpr u32 self = at::Fighter_procMap;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (flag(cpu, fp, f::is_sleeping)) return;
  // A timer of 0 means that no lock is running. A timer of 1 drops to 0 here, and the unlock
  // follows in the same frame, ahead of the map callback.
  if (rt::read32(cpu, fp + f::ecb_lock_timer) != 0) {
    rt::write32(cpu, fp + f::ecb_lock_timer, rt::read32(cpu, fp + f::ecb_lock_timer) - 1);
    if (rt::read32(cpu, fp + f::ecb_lock_timer) == 0) call_from<self, at::ftCommon_UnlockECB>(cpu, {fp});
  }
  // Cleared before the map callback, so a value seen after it was set during this frame.
  set_flag(cpu, fp, f::edge_item_caught, false);
  // Puts the model at the current position before the collision work, and the same step at the end
  // repeats it because the callback may have moved the fighter.
  set_translation<self, 0, 0>(cpu, gobj_object(cpu, gobj), fp + f::cur_pos);
  if (const u32 map = rt::read32(cpu, fp + f::cb_map); map != 0) {
    set_args(cpu, {gobj});
    call_pointer_from<self>(cpu, map);
    // Follows the map callback for whichever fighter has one, whatever its kind.
    call_from<self, at::ftPv_SpecialN_800F1D24>(cpu, {gobj});
  }
  if (rt::read32(cpu, fp + f::ground_or_air) == 0)
    call_from<self, at::pl_80041280>(cpu, {rt::read8(cpu, fp + f::player_slot), bit(cpu, fp, f::is_sub_fighter)});
  check_position_for_nan<self, 2>(cpu, fp, kMapNanReport, 2590);
  set_translation<self, 1, 3>(cpu, gobj_object(cpu, gobj), fp + f::cur_pos);
}

void Fighter_procIK(Cpu& cpu) {
  constexpr u32 self = at::Fighter_procIK;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // The whole step is one call, left out while the fighter sleeps.
  if (!flag(cpu, gobj_user_data(cpu, gobj), f::is_sleeping)) call_from<self, at::ft_80089B08>(cpu, {gobj});
}

void Fighter_procAccessory(Cpu& cpu) {
  constexpr u32 self = at::Fighter_procAccessory;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (flag(cpu, fp, f::is_sleeping)) return;
  // During hitlag only the hitlag callback runs, if there is one. The two normal callbacks and
  // their position updates are skipped.
  if (flag(cpu, fp, f::hitlag_active)) {
    if (const u32 cb = rt::read32(cpu, fp + f::cb_accessory_hitlag); cb != 0) {
      set_args(cpu, {gobj});
      call_pointer_from<self, 0>(cpu, cb);
    }
    return;
  }
  // This callback comes before cb_accessory. After each of them the joint takes the position
  // again, so the second sees the model where the first left the fighter. Without a callback the
  // joint is not touched.
  if (const u32 cb = rt::read32(cpu, fp + f::cb_accessory_2); cb != 0) {
    set_args(cpu, {gobj});
    call_pointer_from<self, 1>(cpu, cb);
    set_translation<self, 0, 0>(cpu, gobj_object(cpu, gobj), fp + f::cur_pos);
  }
  if (const u32 cb = rt::read32(cpu, fp + f::cb_accessory); cb != 0) {
    set_args(cpu, {gobj});
    call_pointer_from<self, 2>(cpu, cb);
    set_translation<self, 1, 2>(cpu, gobj_object(cpu, gobj), fp + f::cur_pos);
  }
}

void Fighter_procCollPos(Cpu& cpu) {
  constexpr u32 self = at::Fighter_procCollPos;
  rt::Frame frame = rt::frame_enter(cpu, 208);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sp = cpu.regs.gpr[1];
  if (flag(cpu, fp, f::is_sleeping)) return;
  // Queued effects are released first, before the matrix and the collision steps, and also during
  // hitlag.
  call_from<self, at::efAsync_QueueFlush>(cpu, {gobj, fp + f::effect_queue});
  // The correction matrix is built again each frame on a stretched stage, since the joint's own
  // transform may have changed since the last one.
  if (!fcmp_equal(cpu.regs, f32_at(cpu, fp + f::stage_x_scale), 1.0))
    build_stage_scale_mtx<self>(cpu, gobj, fp, sp + 0x08, sp + 0x38, sp + 0x68, sp + 0x74, sp + 0x80);
  // The position callback is held back in hitlag, while the collision updates after it still run.
  if (!flag(cpu, fp, f::hitlag_active) && rt::read32(cpu, fp + f::cb_coll_pos) != 0) {
    set_args(cpu, {gobj});
    call_pointer_from<self>(cpu, rt::read32(cpu, fp + f::cb_coll_pos));
  }
  call_from<self, at::ftColl_8007AE80>(cpu, {gobj});
  call_from<self, at::ft_8007C224>(cpu, {gobj});
  call_from<self, at::ft_8007C6DC>(cpu, {gobj});
  if (rt::read32(cpu, fp + f::x20A0) != 0) call_from<self, at::TUL_JObjAnimAll>(cpu, {rt::read32(cpu, fp + f::x20A0)});
  // The remaining part tracks the lowest point reached and applies only while ground_or_air is 1.
  if (rt::read32(cpu, fp + f::ground_or_air) != 1) return;
  call_from<self, at::Stage_GetCamBoundsBottomOffset>(cpu);
  // Goes on only when the stage's bottom value, returned in f1, lies above the fighter's y. An
  // equal height or a NaN stops here.
  if (!fcmp_greater(cpu.regs, cpu.regs.fpr[1].ps0, f32_at(cpu, fp + f::cur_pos + 4))) return;
  // Only the answer 3 for this player's slot lets the height be recorded.
  if (call_from<self, at::ifMagnify_802FB6E8>(cpu, {rt::read8(cpu, fp + f::player_slot)}) != 3) return;
  const u32 offset = sp + 0xB0;
  call_from<self, at::Stage_UnkSetVec3TCam_Offset>(cpu, {offset});
  const auto lowest = [&] { return ppc::fadds(f32_at(cpu, fp + f::cur_pos + 4), f32_at(cpu, offset + 4)); };
  // Keeps the minimum: with y = -120 and an offset of 10 the height is -110, which replaces a
  // stored -100 but not a stored -115.
  if (fcmp_less(cpu.regs, lowest(), f32_at(cpu, fp + f::x2140))) store_f32(cpu, fp + f::x2140, lowest());
}

void Fighter_procGrabColl(Cpu& cpu) {
  constexpr u32 self = at::Fighter_procGrabColl;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (flag(cpu, fp, f::is_sleeping)) return;
  // A nonzero answer turns off the grab step for the frame, before any search is made.
  if (call_from<self, at::gm_8016B1C4>(cpu) != 0) return;
  call_from<self, at::ftColl_8007BA0C>(cpu, {gobj});
  if (!flag(cpu, fp, f::state_flag_n)) return;
  // The search leaves its result in the record, which is why grab_holder is read only after this
  // call.
  call_from<self, at::ftColl_80078A2C>(cpu, {gobj});
  // A templated lambda, so that each of its two uses passes its own call number. The sound id is
  // reached through the kind's data: the table at + 0x4C, then the word at + 0x30.
  const auto held_sound = [&]<u32 K>() {
    if (flag(cpu, fp, f::state_flag_t)) return;
    const u32 table = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + 0x4C);
    call_from<self, at::ft_PlaySFX, K>(cpu, {fp, rt::read32(cpu, table + 0x30), 0x7F, 0x40});
  };
  if (const u32 holder = rt::read32(cpu, fp + f::grab_holder); holder != 0) {
    held_sound.template operator()<0>();
    call_from<self, at::ftColl_80078754>(cpu, {gobj, rt::read32(cpu, fp + f::grab_holder), 0});
    set_args(cpu, {gobj});
    // Neither of the two callbacks is tested for 0, so both must be set whenever a holder can turn
    // up. The grabbed fighter's runs first, then the holder's with the holder as its first
    // argument.
    call_pointer_from<self, 0>(cpu, rt::read32(cpu, fp + f::cb_grab_held));
    set_args(cpu, {rt::read32(cpu, fp + f::grab_holder), gobj});
    call_pointer_from<self, 1>(cpu, rt::read32(cpu, fp + f::cb_grab_held_holder));
    // A grab ends the step, so the search for an eating holder runs only when no grab holder was
    // found.
    return;
  }
  call_from<self, at::ftColl_8007BC90>(cpu, {gobj});
  if (rt::read32(cpu, fp + f::eat_holder) == 0) return;
  held_sound.template operator()<1>();
  call_from<self, at::it_8027B4A4>(cpu, {gobj, rt::read32(cpu, fp + f::eat_holder)});
  // Unlike the grab callbacks this one is optional, and the connection made by the call before it
  // stands either way.
  if (const u32 eaten = rt::read32(cpu, fp + f::cb_eaten); eaten != 0) {
    set_args(cpu, {gobj});
    call_pointer_from<self, 2>(cpu, eaten);
  }
}

// The attack-collision process as guest instructions: LR and r31 saved, the
// entity kept in r31, the passes in their order, the last one's single
// compared with the game's [0x804D8254].
void Fighter_procAttackColl(Cpu& cpu) {
  constexpr u32 self = at::Fighter_procAttackColl;
  rt::Regs& r = cpu.regs;
  const SavedFrame saved = enter_saved_frame(cpu, 24, 31, 0x14);
  r.gpr[31] = r.gpr[3];
  r.gpr[3] = rt::read32(cpu, r.gpr[3] + 0x2C);
  // Loads the entity from r31 again before each pass, because the previous one may have changed
  // r3.
  const auto call = [&]<u32 Target>() {
    r.gpr[3] = r.gpr[31];
    rt::call_guest(cpu, Target, return_after_bl<self, Target>(cpu));
  };
  const u32 fp = r.gpr[3];
  if (!sleeping_recorded(cpu, fp)) {
    // A second way out: this flag skips all the passes for a fighter that is awake.
    r.gpr[0] = ppc::record(r, (rt::read8(cpu, fp + f::coll_interactions_off.offset) >> 6) & 1);
    if (r.gpr[0] == 0) {
      // The one pass called without reloading r3, which still holds the record at this point.
      rt::call_guest(cpu, at::ftColl_800765E0, return_after_bl<self, at::ftColl_800765E0>(cpu));
      call.template operator()<at::ftColl_80078C70>();
      call.template operator()<at::ft_8007C77C>();
      call.template operator()<at::ftColl_8007925C>();
      call.template operator()<at::ftColl_8007BAC0>();
      call.template operator()<at::ft_8007C4BC>();
      call.template operator()<at::ftColl_8007AB48>();
      call.template operator()<at::ftColl_8007AB80>();
      call.template operator()<at::ftColl_8007BBCC>();
      // f1 is the result of ftColl_8007BBCC just before, so no call may be put between that pass
      // and this comparison.
      set_fpr(r, 0, sda2_f32(cpu, kFloatBound));
      ppc::fcmp(r, 0, r.fpr[1].ps0, r.fpr[0].ps0);
      // Bit 1 of the first condition field means greater than. An equal value does not set it and
      // neither does a NaN, so both skip the final call.
      if (r.cr & rt::cr_bit(1)) call.template operator()<at::ftCommon_8007FC7C>();
    }
  }
  leave_saved_frame(cpu, saved);
}

// Decides whether a hit knocks items loose. r3 is the fighter record, not the entity, and r4 is
// the strength n that the random draws are compared with. The held items and the attached item are
// judged separately, each with a draw of its own, so one hit can drop both.
void Fighter_8006CDA4(Cpu& cpu) {
  constexpr u32 self = at::Fighter_8006CDA4;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = cpu.regs.gpr[3];
  const u32 n = cpu.regs.gpr[4];
  const u32 drop_vector = cpu.regs.gpr[1] + 0x18;
  const auto item_drop = [&]<u32 K>(u32 item) {
    // The float argument of the drop goes in f1. It is set anew for each drop because the earlier
    // guest calls may have changed it.
    cpu.regs.fpr[1].ps0 = 1.0;
    call_from<self, at::Item_8026ABD8, K>(cpu, {item, drop_vector});
  };
  bool light_item = false;
  // True only for an item that is held and not heavy. With empty hands it stays false and the
  // held-item part is skipped.
  if (rt::read32(cpu, fp + f::held_item) != 0)
    light_item = call_from<self, at::itIsHeavy>(cpu, {rt::read32(cpu, fp + f::held_item)}) == 0;
  bool protected_now = true;
  // Either guard flag is enough to protect the item, and the call is made only when both are
  // clear.
  if (!flag(cpu, fp, f::item_drop_guard_a) && !flag(cpu, fp, f::item_drop_guard_b))
    protected_now = call_from<self, at::ftCo_8008E984>(cpu, {fp}) != 0;
  copy_words(cpu, drop_vector, at::vec3_803B7494, 12);
  const u32 state = rt::read32(cpu, fp + f::motion_state_id);
  // The mask drops the lowest bit, so 290 and 291 both match. These states, state 325 and hit
  // attribute 10 end the function before a random number is drawn.
  if (state == 325 || (state & ~1u) == 290 || rt::read32(cpu, fp + f::hit_attribute) == 10) return;
  if (flag(cpu, fp, f::no_item_knock_loose)) return;
  if (light_item && !protected_now) {
    // Drops when the draw is below n: with n = 8 a draw of 7 drops the item and a draw of 8 does
    // not. The comparison is signed, so a negative n does not count as a large one.
    bool drop = i32(call_from<self, at::TUL_Randi, 0>(cpu, {ft_common_word(cpu, ft_common_data::knock_loose_range)})) <
                i32(n);
    // A second chance for an item that survived the first draw. It needs the answer 3 and a
    // nonzero second answer, and then succeeds only on a draw of 0.
    if (!drop && call_from<self, at::it_8026B30C>(cpu, {rt::read32(cpu, fp + f::held_item)}) == 3 &&
        call_from<self, at::it_8026B594>(cpu, {rt::read32(cpu, fp + f::held_item)}) != 0)
      drop = call_from<self, at::TUL_Randi, 1>(cpu, {ft_common_word(cpu, ft_common_data::knock_loose_used_range)}) == 0;
    if (drop) {
      // The second held item goes first and has no draw of its own, since it drops only along with
      // the main one.
      if (rt::read32(cpu, fp + f::held_item_2) != 0) item_drop.template operator()<0>(rt::read32(cpu, fp + f::held_item_2));
      item_drop.template operator()<1>(rt::read32(cpu, fp + f::held_item));
    }
  }
  // Neither the protection nor the weight of the held item matters here, only a fresh draw against
  // the same range.
  if (rt::read32(cpu, fp + f::attached_item_a) != 0 &&
      i32(call_from<self, at::TUL_Randi, 2>(cpu, {ft_common_word(cpu, ft_common_data::knock_loose_range)})) < i32(n)) {
    // This call and the one after the drop bracket it, and both take the entity read back from the
    // record.
    call_from<self, at::ftCommon_8007F8E8>(cpu, {rt::read32(cpu, fp + f::gobj)});
    item_drop.template operator()<2>(rt::read32(cpu, fp + f::attached_item_a));
    call_from<self, at::ftCommon_8007F9B4>(cpu, {rt::read32(cpu, fp + f::gobj)});
  }
}

void Fighter_8006CF5C(Cpu& cpu) {
  constexpr u32 self = at::Fighter_8006CF5C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = cpu.regs.gpr[3];
  const u32 amount = cpu.regs.gpr[4];
  if (flag(cpu, fp, f::controller_off)) return;
  // Adds to the time still left, so healing that arrives before the last has run out is not lost.
  rt::write32(cpu, fp + f::heal_timer, rt::read32(cpu, fp + f::heal_timer) + amount);
  call_from<self, at::ftCo_800BFFD0>(cpu, {fp, 8, 0});
  call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, 2, 0});
}

void Fighter_UnkSetFlag_8006CFBC(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // Only leaves a request, which Fighter_procHitlag serves later. A fighter that is not waiting
  // for its partner gets none.
  if (flag(cpu, fp, f::hitlag_wait_partner)) set_flag(cpu, fp, f::hitlag_release_request, true);
}

void Fighter_8006CFE0(Cpu& cpu) {
  constexpr u32 self = at::Fighter_8006CFE0;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!flag(cpu, fp, f::hitlag_wait_partner)) return;
  // The wait flag is still set during this call. Fighter_8006D10C therefore ends this fighter's
  // hitlag and returns before it touches the partner, and clearing the flag first would send it on
  // to the partner's side.
  if (!flag(cpu, fp, f::hitlag_hold) && hitlag_over(cpu, fp)) call_from<self, at::Fighter_8006D10C>(cpu, {gobj});
  set_flag(cpu, fp, f::hitlag_wait_partner, false);
}

// The hitlag entry, fighter and partner in one frame, as the guest's blocks
// run it.
namespace hitlag_entry {
// Guest addresses of the basic blocks. They serve as states of the loop below and as return
// addresses, so they have to stay the real ones.
constexpr u32 kEntry = 0x8006D044;
constexpr u32 kCallback = 0x8006D064;
constexpr u32 kSet = 0x8006D06C;
constexpr u32 kWaiting = 0x8006D088;
constexpr u32 kPartner = 0x8006D094;
constexpr u32 kPartnerCallback = 0x8006D0B4;
constexpr u32 kPartnerSet = 0x8006D0BC;
constexpr u32 kPartnerWaiting = 0x8006D0D8;
constexpr u32 kThird = 0x8006D0E4;
constexpr u32 kExit = 0x8006D0F8;
constexpr u32 kFrame = 48;
}  // namespace hitlag_entry

// Starts hitlag for the fighter in r3, then for its partner, and passes on along the chain by
// calling itself. For each one it runs the enter callback, sets the active flag and looks for a
// partner. The wait flag stops the chain: a fighter that already waits does not pass it on.
void Fighter_UnkRecursiveFunc_8006D044(Cpu& cpu) {
  namespace b = hitlag_entry;
  rt::Regs& r = cpu.regs;
  SavedFrame saved{};
  // r31 the record, r3 the partner's entity; mark P's wait flag from r5.
  const auto mark_waiting = [&] {
    r.gpr[4] = rt::read32(cpu, r.gpr[3] + 0x2C);
    // Replaces only the lowest bit of the byte with the lowest bit of r5 and leaves the other
    // seven flags alone. r5 holds the 1 that set_active put there.
    r.gpr[0] = ppc::rlwimi(rt::read8(cpu, r.gpr[4] + 0x2219), r.gpr[5], 0, 31, 31);
    rt::write8(cpu, r.gpr[4] + 0x2219, u8(r.gpr[0]));
  };
  const auto set_active = [&] {
    r.gpr[0] = rt::read8(cpu, r.gpr[31] + f::hitlag_active.offset);
    // Used by mark_waiting later on, so nothing between the two may change r5. The only step
    // between them is the wait test, which writes r0.
    r.gpr[5] = 1;
    r.gpr[0] |= f::hitlag_active.mask;
    rt::write8(cpu, r.gpr[31] + f::hitlag_active.offset, u8(r.gpr[0]));
    r.gpr[3] = rt::read32(cpu, r.gpr[31] + f::hitlag_partner);
    ppc::cmplw(r, 0, r.gpr[3], 0);
    // True when there is no partner, which ends the chain. Otherwise r3 keeps the partner's entity
    // for the next block.
    return r.gpr[3] == 0;
  };
  const auto waiting = [&] {
    r.gpr[0] = ppc::record(r, rt::read8(cpu, r.gpr[31] + f::hitlag_wait_partner.offset) & 1);
    return r.gpr[0] != 0;
  };
  const auto load_callback = [&] {
    // The callback stays in r12 for run_callback, and a 0 sends the loop straight to setting the
    // flag.
    r.gpr[12] = rt::read32(cpu, r.gpr[31] + f::cb_enter_hitlag);
    ppc::cmplw(r, 0, r.gpr[12], 0);
    return r.gpr[12] == 0;
  };
  // mtlr r12; blrl, back at `next`.
  const auto run_callback = [&](u32 next) {
    r.lr = r.gpr[12];
    // The low two bits are dropped because a branch through the link register ignores them.
    rt::call_guest(cpu, r.gpr[12] & ~3u, next);
    return next;
  };
  u32 pc = b::kEntry;
  // Follows the guest's blocks one at a time, each case choosing the next address. All ways out
  // lead through kExit, which restores the saved registers.
  for (;;) {
    switch (pc) {
      case b::kEntry:
        saved = enter_saved_frame(cpu, b::kFrame, 31, 44);
        r.gpr[31] = rt::read32(cpu, r.gpr[3] + 0x2C);
        pc = load_callback() ? b::kSet : b::kCallback;
        break;
      case b::kCallback: pc = run_callback(b::kSet); break;
      case b::kSet: pc = set_active() ? b::kExit : b::kWaiting; break;
      case b::kWaiting: pc = waiting() ? b::kExit : b::kPartner; break;
      case b::kPartner:
        mark_waiting();
        // r31 changes from the fighter to its partner, and the blocks after this run the same
        // steps on that record.
        r.gpr[31] = rt::read32(cpu, r.gpr[3] + 0x2C);
        pc = load_callback() ? b::kPartnerSet : b::kPartnerCallback;
        break;
      case b::kPartnerCallback: pc = run_callback(b::kPartnerSet); break;
      case b::kPartnerSet: pc = set_active() ? b::kExit : b::kPartnerWaiting; break;
      // The partner was marked as waiting just before, so this normally ends the chain. It goes on
      // only if the partner's callback cleared the mark, and two fighters that are each other's
      // partner therefore do not loop.
      case b::kPartnerWaiting: pc = waiting() ? b::kExit : b::kThird; break;
      case b::kThird:
        mark_waiting();
        // Calls the function itself with the next partner in r3. The new call makes its own frame,
        // so r31 and the link register of this one are kept.
        rt::call_guest(cpu, b::kEntry, b::kExit);
        pc = b::kExit;
        break;
      case b::kExit:
        leave_saved_frame(cpu, saved);
        return;
      default: no_block("Fighter_UnkRecursiveFunc_8006D044", pc);
    }
  }
}

// Ends hitlag for one fighter and releases a partner that was waiting for it. If the partner's own
// time is also up, its hitlag ends here as well. Otherwise only its wait flag is cleared, and its
// own countdown finishes the job in Fighter_procHitlag.
void Fighter_8006D10C(Cpu& cpu) {
  constexpr u32 self = at::Fighter_8006D10C;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 end = rt::read32(cpu, fp + f::cb_hitlag_end);
  if (end != 0) {
    set_args(cpu, {gobj});
    call_pointer_from<self, 0>(cpu, end);
  }
  // Cleared after the end callback, which therefore still sees the hitlag as active.
  set_flag(cpu, fp, f::hitlag_active, false);
  const u32 t = rt::read32(cpu, fp + f::hitlag_partner);
  // A fighter that is itself waiting leaves its partner alone. Fighter_8006CFE0 depends on this
  // when it calls here with the flag still set.
  if (t == 0 || flag(cpu, fp, f::hitlag_wait_partner)) return;
  const u32 fp2 = gobj_user_data(cpu, t);
  if (!flag(cpu, fp2, f::hitlag_wait_partner)) return;
  // The same two conditions that Fighter_8006CFE0 sets for its own fighter: no hold in force and
  // no frames left.
  if (!flag(cpu, fp2, f::hitlag_hold) && hitlag_over(cpu, fp2)) {
    const u32 end2 = rt::read32(cpu, fp2 + f::cb_hitlag_end);
    if (end2 != 0) {
      set_args(cpu, {t});
      call_pointer_from<self, 1>(cpu, end2);
    }
    set_flag(cpu, fp2, f::hitlag_active, false);
    const u32 p = rt::read32(cpu, fp2 + f::hitlag_partner);
    // The partner was waiting when it was tested above, so this step on to its own partner needs
    // the end callback to have cleared that flag in the meantime.
    if (rt::read32(cpu, fp2 + f::hitlag_partner) != 0 && !flag(cpu, fp2, f::hitlag_wait_partner))
      call_from<self, at::Fighter_8006CFE0>(cpu, {p});
  }
  set_flag(cpu, fp2, f::hitlag_wait_partner, false);
}

void Fighter_procDynamics(Cpu& cpu) {
  constexpr u32 self = at::Fighter_procDynamics;
  rt::Regs& r = cpu.regs;
  const SavedFrame saved = enter_saved_frame(cpu, 8, 32, 0);
  // The record goes into r4, which leaves the entity in r3 for the call below. No register has to
  // be kept across it, as nothing is needed afterwards.
  r.gpr[4] = rt::read32(cpu, r.gpr[3] + 0x2C);
  if (!sleeping_recorded(cpu, r.gpr[4])) {
    // Dynamics stand still during hitlag: the flag is bit 2 of its byte, and a set one skips the
    // call.
    r.gpr[0] = ppc::record(r, (rt::read8(cpu, r.gpr[4] + f::hitlag_active.offset) >> 2) & 1);
    if (r.gpr[0] == 0) rt::call_guest(cpu, at::ftCo_8009E0A8, return_after_bl<self, at::ftCo_8009E0A8>(cpu));
  }
  leave_saved_frame(cpu, saved);
}

void Fighter_procCamera(Cpu& cpu) {
  constexpr u32 self = at::Fighter_procCamera;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (flag(cpu, fp, f::is_sleeping)) return;
  // Runs for each fighter that is awake, ahead of the optional callback, which can therefore build
  // on its result.
  call_from<self, at::ftCommon_8008021C>(cpu, {gobj});
  if (const u32 cb = rt::read32(cpu, fp + f::cb_camera); cb != 0) {
    set_args(cpu, {gobj});
    call_pointer_from<self>(cpu, cb);
  }
}

void Fighter_procPlayer(Cpu& cpu) {
  constexpr u32 self = at::Fighter_procPlayer;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (flag(cpu, fp, f::is_sleeping)) return;
  // Slot and sub-fighter bit are read again for each call and not kept, so a change made by a call
  // reaches the next one.
  const auto slot = [&] { return u32(rt::read8(cpu, fp + f::player_slot)); };
  const auto sub = [&] { return bit(cpu, fp, f::is_sub_fighter); };
  call_from<self, at::Player_80032828>(cpu, {slot(), sub(), fp + f::cur_pos});
  const u32 s = slot();
  const u32 u = sub();
  // The facing is a float argument and travels in f1. It is loaded after the other arguments are
  // worked out, right before the call.
  cpu.regs.fpr[1].ps0 = f32_at(cpu, fp + f::facing_dir);
  call_from<self, at::Player_SetFacingDirectionConditional>(cpu, {s, u});
  call_from<self, at::pl_8003FAA8>(cpu, {slot(), sub(), fp + f::cur_pos, fp + f::prev_pos});
}

// Takes the fighter apart. r3 is the record, and the entity is read from it. The order matters:
// the hook and the subsystems run while the record is whole, then the joints and lights go, then
// the pool blocks, and the record itself comes last.
void Fighter_Unload_8006DABC(Cpu& cpu) {
  constexpr u32 self = at::Fighter_Unload_8006DABC;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = cpu.regs.gpr[3];
  // Both helpers read the record at each use, so it has to stay valid up to the last line.
  const auto gobj = [&] { return rt::read32(cpu, fp + f::gobj); };
  const auto word_at = [&](u32 field) { return rt::read32(cpu, fp + field); };
  // The hook of the fighter's kind comes before the rest, while all its data is still there. Kinds
  // without one hold 0.
  if (const u32 remove = rt::read32(cpu, at::ftData_OnUserDataRemove + 4 * word_at(f::kind)); remove != 0) {
    set_args(cpu, {gobj()});
    call_pointer_from<self>(cpu, remove);
  }
  call_from<self, at::ftColl_8007B8E8>(cpu, {gobj()});
  call_from<self, at::efAsync_QueueClear>(cpu, {fp + f::effect_queue});
  call_from<self, at::it_8026B7F8>(cpu, {gobj()});
  call_from<self, at::Camera_800290D4>(cpu, {word_at(f::camera_box)});
  call_from<self, at::ftCo_UnloadDynamicBones>(cpu, {fp});
  call_from<self, at::ftColl_800765AC>(cpu, {gobj()});
  call_from<self, at::ft_80088C5C>(cpu, {gobj()});
  call_from<self, at::lbShadow_8000EE8C>(cpu, {fp + f::shadow});
  // The one joint tested for 0 here, since a fighter need not have it. Fighter_procCollPos makes
  // the same test before animating it.
  if (word_at(f::x20A0) != 0) call_from<self, at::TUL_JObjRemoveAll, 0>(cpu, {word_at(f::x20A0)});
  call_from<self, at::TUL_JObjRemoveAll, 1>(cpu, {word_at(f::anim_jobj_2)});
  call_from<self, at::TUL_JObjUnref>(cpu, {word_at(f::x2184_jobj)});
  call_from<self, at::ftData_800859A8>(cpu, {fp});
  call_from<self, at::TUL_LObjRemoveAll>(cpu, {word_at(f::lobj_list)});
  call_from<self, at::Player_80031FB0>(cpu, {rt::read8(cpu, fp + f::player_slot), bit(cpu, fp, f::is_sub_fighter)});
  // From here on each block returns to the pool it belongs to. The first two share one pool, as
  // they are the pair of x59C blocks.
  call_from<self, at::TUL_ObjFree, 0>(cpu, {at::fighter_x59C_alloc_data, word_at(f::x59C_buffer)});
  call_from<self, at::TUL_ObjFree, 1>(cpu, {at::fighter_x59C_alloc_data, word_at(f::x5A0_buffer)});
  call_from<self, at::TUL_ObjFree, 2>(cpu, {at::fighter_parts_alloc_data, word_at(f::parts)});
  call_from<self, at::TUL_ObjFree, 3>(cpu, {at::fighter_dobj_list_alloc_data, word_at(f::dobj_list)});
  call_from<self, at::TUL_ObjFree, 4>(cpu, {at::fighter_x2040_alloc_data, word_at(f::x2040_block)});
  call_from<self, at::TUL_ObjFree, 5>(cpu, {at::fighter_dat_attrs_alloc_data, word_at(f::dat_attrs)});
  // Freed last because the calls above still read their pointers from it. Any new cleanup that
  // needs the record belongs before this line.
  call_from<self, at::TUL_ObjFree, 6>(cpu, {at::fighter_alloc_data, fp});
}

// Ties each guest address to its implementation. Only Fighter_NewSpawn_80068E40 and Fighter_Create
// are declared to return a value in r3. Functions kept in the headers under vantor__ft__fighter/
// are listed here too.
constexpr game::Port kPorts[] = {
    {at::Fighter_800679B0, Fighter_800679B0, rt::return_kind::none},
    {at::Fighter_FirstInitialize_80067A84, Fighter_FirstInitialize_80067A84, rt::return_kind::none},
    {at::Fighter_LoadCommonData, Fighter_LoadCommonData, rt::return_kind::none},
    {at::Fighter_UpdateModelScale, Fighter_UpdateModelScale, rt::return_kind::none},
    {at::Fighter_UnkInitReset_80067C98, Fighter_UnkInitReset_80067C98, rt::return_kind::none},
    {at::Fighter_Spawn, Fighter_Spawn, rt::return_kind::none},
    {at::Fighter_UnkUpdateCostumeJoint_800686E4, Fighter_UnkUpdateCostumeJoint_800686E4, rt::return_kind::none},
    {at::Fighter_UnkUpdateVecFromBones_8006876C, Fighter_UnkUpdateVecFromBones_8006876C, rt::return_kind::none},
    {at::Fighter_ResetInputData_80068854, Fighter_ResetInputData_80068854, rt::return_kind::none},
    {at::Fighter_UnkInitLoad_80068914, Fighter_UnkInitLoad_80068914, rt::return_kind::none},
    {at::Fighter_NewSpawn_80068E40, Fighter_NewSpawn_80068E40, rt::return_kind::r3},
    {at::Fighter_80068E64, Fighter_80068E64, rt::return_kind::none},
    {at::Fighter_Create, Fighter_Create, rt::return_kind::r3},
    {at::Fighter_ChangeMotionState, Fighter_ChangeMotionState, rt::return_kind::none},
    {at::Fighter_procHitlag, Fighter_procHitlag, rt::return_kind::none},
    {at::Fighter_procAnim, Fighter_procAnim, rt::return_kind::none},
    {at::Fighter_procCpu, Fighter_procCpu, rt::return_kind::none},
    {at::Fighter_UnkIncrementCounters_8006ABEC, Fighter_UnkIncrementCounters_8006ABEC, rt::return_kind::none},
    {at::Fighter_procInput, Fighter_procInput, rt::return_kind::none},
    {at::Fighter_procUpdate, Fighter_procUpdate, rt::return_kind::none},
    {at::Fighter_UnkApplyTransformation_8006C0F0, Fighter_UnkApplyTransformation_8006C0F0, rt::return_kind::none},
    {at::Fighter_procMap, Fighter_procMap, rt::return_kind::none},
    {at::Fighter_procIK, Fighter_procIK, rt::return_kind::none},
    {at::Fighter_procAccessory, Fighter_procAccessory, rt::return_kind::none},
    {at::Fighter_procCollPos, Fighter_procCollPos, rt::return_kind::none},
    {at::Fighter_procGrabColl, Fighter_procGrabColl, rt::return_kind::none},
    {at::Fighter_procAttackColl, Fighter_procAttackColl, rt::return_kind::none},
    {at::Fighter_UnkTakeDamage_8006CC30, Fighter_UnkTakeDamage_8006CC30, rt::return_kind::none},
    {at::Fighter_TakeDamage_8006CC7C, Fighter_TakeDamage_8006CC7C, rt::return_kind::none},
    {at::Fighter_8006CDA4, Fighter_8006CDA4, rt::return_kind::none},
    {at::Fighter_8006CF5C, Fighter_8006CF5C, rt::return_kind::none},
    {at::Fighter_UnkSetFlag_8006CFBC, Fighter_UnkSetFlag_8006CFBC, rt::return_kind::none},
    {at::Fighter_8006CFE0, Fighter_8006CFE0, rt::return_kind::none},
    {at::Fighter_UnkRecursiveFunc_8006D044, Fighter_UnkRecursiveFunc_8006D044, rt::return_kind::none},
    {at::Fighter_8006D10C, Fighter_8006D10C, rt::return_kind::none},
    {at::Fighter_procCollResolve, Fighter_procCollResolve, rt::return_kind::none},
    {at::Fighter_procDynamics, Fighter_procDynamics, rt::return_kind::none},
    {at::Fighter_procCamera, Fighter_procCamera, rt::return_kind::none},
    {at::Fighter_procPlayer, Fighter_procPlayer, rt::return_kind::none},
    {at::Fighter_Unload_8006DABC, Fighter_Unload_8006DABC, rt::return_kind::none},
};
// A port added out of address order fails to compile.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_fighter
