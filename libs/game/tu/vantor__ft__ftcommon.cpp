// The fighters' common helpers: ground and air acceleration, friction, fall,
// knockback decay and the switches between ground and air.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/coll_data.h"
#include "game/records/ft_common_data.h"
#include "game/records/fighter.h"
#include "game/records/gobj.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/inline_joint_steps.h"
#include "rt/bytes.h"
#include "game/shared/jobj_matrix_calls.h"

namespace korv::game::tu::u_vantor_ft_ftcommon {
namespace {

namespace at {
// Guest addresses. One that shares its name with a function defined below is also that function's
// key in kPorts; others are call targets, or tables and pointers read from guest memory.
constexpr u32 atan2f = 0x80022C30;
constexpr u32 lb_80014574 = 0x80014574;
constexpr u32 lb_800145C0 = 0x800145C0;
constexpr u32 Player_GetUnk98 = 0x80033F38;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 Player_SwapTransformedStates = 0x80034218;
constexpr u32 Player_SetHPByIndex = 0x80034418;
constexpr u32 Player_SetUnk98 = 0x80033FA8;
constexpr u32 Player_8003544C = 0x8003544C;
constexpr u32 Player_UpdateJoystickCountByIndex = 0x800365BC;
constexpr u32 pl_8003FC44 = 0x8003FC44;
constexpr u32 pl_8003EA08 = 0x8003EA08;
constexpr u32 pl_800402D0 = 0x800402D0;
constexpr u32 pl_80040460 = 0x80040460;
constexpr u32 mpLineGetNext = 0x8004DB78;
constexpr u32 mpLineGetPrev = 0x8004DC04;
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 Fighter_UnkInitReset_80067C98 = 0x80067C98;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftPartSetRotZ = 0x80075CB4;
constexpr u32 ftCamera_80076064 = 0x80076064;
constexpr u32 ftColl_8007B760 = 0x8007B760;
constexpr u32 ftColl_8007B7FC = 0x8007B7FC;
constexpr u32 ftCommon_CalcGroundAccel_Deaccel = 0x8007C930;
constexpr u32 ftCommon_CalcGroundAccel_DashRun = 0x8007C98C;
constexpr u32 ftCommon_CalcGroundAccel_AccelToVel = 0x8007CA80;
constexpr u32 ftCommon_CalcGroundAccel_AccelToLStickX = 0x8007CADC;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement_NoFriction = 0x8007CC1C;
constexpr u32 ftCommon_ClampGroundVel = 0x8007CC78;
constexpr u32 ftCommon_ApplyGroundedKnockbackFriction = 0x8007CCA0;
constexpr u32 ftCommon_SetGroundedKnockbackIfLanded = 0x8007CCE8;
constexpr u32 ftCommon_PadrowKnockbackDeaccel = 0x8007CD6C;
constexpr u32 ftCommon_PadrowGetKnockbackDeaccelX = 0x8007CDA4;
constexpr u32 ftCommon_PadrowGetKnockbackDeaccelY = 0x8007CDF8;
constexpr u32 ftCommon_ApplyShieldKnockbackFriction = 0x8007CE4C;
constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_CalcSelfAccel_DeaccelAir = 0x8007CEF4;
constexpr u32 ftCommon_CalcSelfAccel_DeaccelQuickAir = 0x8007CF58;
constexpr u32 ftCommon_CalcSelfAccel_DeaccelQuick = 0x8007D050;
constexpr u32 ftCommon_CalcSelfAccel_AccelToVelClamped = 0x8007D140;
constexpr u32 ftCommon_CalcSelfAccel_AccelToVelClampedFrom = 0x8007D174;
constexpr u32 ftCommon_CalcSelfAccel_Drift = 0x8007D268;
constexpr u32 ftCommon_CalcSelfAccel_DriftFrom = 0x8007D28C;
constexpr u32 ftCommon_CalcSelfAccel_AccelToVel = 0x8007D2E8;
constexpr u32 ftCommon_CalcSelfAccel_DriftSimple = 0x8007D344;
constexpr u32 ftCommon_CalcSelfAccel_DriftSimple_NoFriction = 0x8007D3A8;
constexpr u32 ftCommon_ClampSelfVelX = 0x8007D440;
constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_FallBasic = 0x8007D4B8;
constexpr u32 ftCommon_FallFast = 0x8007D4E4;
constexpr u32 ftCommon_ClampFallSpeed = 0x8007D4F4;
constexpr u32 ftCommon_Ascend = 0x8007D508;
constexpr u32 ftCommon_CheckFallFast = 0x8007D528;
constexpr u32 ftCommon_UnlockECB = 0x8007D5BC;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D60C = 0x8007D60C;
constexpr u32 ftCommon_UseAllJumps = 0x8007D698;
constexpr u32 ftCommon_8007D6A4 = 0x8007D6A4;
constexpr u32 ftCommon_8007D780 = 0x8007D780;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007D92C = 0x8007D92C;
constexpr u32 ftCo_GetLStickAngle = 0x8007D964;
constexpr u32 ftCo_GetCStickAngle = 0x8007D99C;
constexpr u32 ftCommon_8007D9D4 = 0x8007D9D4;
constexpr u32 ftCommon_UpdateFacing = 0x8007D9FC;
constexpr u32 ftCommon_8007DA24 = 0x8007DA24;
constexpr u32 ftCommon_CalcHitlag = 0x8007DA74;
constexpr u32 ftCommon_8007DB24 = 0x8007DB24;
constexpr u32 ftCommon_8007DB58 = 0x8007DB58;
constexpr u32 ftCommon_InitGrab = 0x8007DBCC;
constexpr u32 ftCommon_GrabMash = 0x8007DC08;
constexpr u32 ftCommon_8007DD7C = 0x8007DD7C;
constexpr u32 ftCommon_8007DFD0 = 0x8007DFD0;
constexpr u32 ftCommon_8007E0E4 = 0x8007E0E4;
constexpr u32 ftCommon_8007E2A4 = 0x8007E2A4;
constexpr u32 ftCommon_8007E2D0 = 0x8007E2D0;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007E358 = 0x8007E358;
constexpr u32 ftCommon_8007E3EC = 0x8007E3EC;
constexpr u32 ftCommon_8007E5AC = 0x8007E5AC;
constexpr u32 ftCommon_SetAccessory = 0x8007E620;
constexpr u32 ftCommon_8007E690 = 0x8007E690;
constexpr u32 ftCommon_8007E6DC = 0x8007E6DC;
constexpr u32 ftCommon_8007E79C = 0x8007E79C;
constexpr u32 ftCommon_8007E7E4 = 0x8007E7E4;
constexpr u32 ftCommon_8007E82C = 0x8007E82C;
constexpr u32 ftCommon_8007E83C = 0x8007E83C;
constexpr u32 ftGetParasolStatus = 0x8007E994;
constexpr u32 ftCommon_8007EA90 = 0x8007EA90;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ftCommon_8007EC30 = 0x8007EC30;
constexpr u32 ftCommon_8007ECD4 = 0x8007ECD4;
constexpr u32 ftCommon_8007ED2C = 0x8007ED2C;
constexpr u32 ftCommon_8007ED50 = 0x8007ED50;
constexpr u32 ftCommon_8007EE0C = 0x8007EE0C;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftCommon_8007EEC8 = 0x8007EEC8;
constexpr u32 ftCommon_8007EF5C = 0x8007EF5C;
constexpr u32 ftCommon_8007EFC0 = 0x8007EFC0;
constexpr u32 ftCommon_8007EFC8 = 0x8007EFC8;
constexpr u32 ftCommon_8007F578 = 0x8007F578;
constexpr u32 ftCommon_8007F5CC = 0x8007F5CC;
constexpr u32 ftCommon_GetModelScale = 0x8007F694;
constexpr u32 ftCommon_8007F6A4 = 0x8007F6A4;
constexpr u32 ftCommon_8007F76C = 0x8007F76C;
constexpr u32 ftCommon_8007F7B4 = 0x8007F7B4;
constexpr u32 ftCommon_8007F804 = 0x8007F804;
constexpr u32 ftCommon_8007F824 = 0x8007F824;
constexpr u32 ftCommon_8007F86C = 0x8007F86C;
constexpr u32 ftCommon_8007F8B4 = 0x8007F8B4;
constexpr u32 ftCommon_8007F8E8 = 0x8007F8E8;
constexpr u32 ftCommon_8007F948 = 0x8007F948;
constexpr u32 ftCommon_8007F9B4 = 0x8007F9B4;
constexpr u32 ftCommon_8007FA00 = 0x8007FA00;
constexpr u32 ftCommon_8007FA58 = 0x8007FA58;
constexpr u32 ftCommon_8007FC7C = 0x8007FC7C;
constexpr u32 ftCommon_8007FDA0 = 0x8007FDA0;
constexpr u32 ftCommon_8007FE84 = 0x8007FE84;
constexpr u32 ftCommon_8007FF74 = 0x8007FF74;
constexpr u32 ftCommon_8007FFD8 = 0x8007FFD8;
constexpr u32 ftCommon_80080144 = 0x80080144;
constexpr u32 ftCommon_80080174 = 0x80080174;
constexpr u32 ftCommon_8008021C = 0x8008021C;
constexpr u32 ftCommon_8008031C = 0x8008031C;
constexpr u32 ftCommon_80080460 = 0x80080460;
constexpr u32 ftCommon_80080474 = 0x80080474;
constexpr u32 ftCommon_80080484 = 0x80080484;
constexpr u32 ftCommon_800804A0 = 0x800804A0;
constexpr u32 ftCommon_800804EC = 0x800804EC;
constexpr u32 ftCommon_800804FC = 0x800804FC;
constexpr u32 ft_80081C88 = 0x80081C88;
constexpr u32 ft_800849EC = 0x800849EC;
constexpr u32 ft_80084A18 = 0x80084A18;
constexpr u32 ft_GetGroundFrictionMultiplier = 0x80084A40;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftLib_GetCameraBonePos = 0x800866DC;
constexpr u32 ftLib_SetScale = 0x800866A4;
constexpr u32 ftLib_IsSamePlayer = 0x80086FD4;
constexpr u32 ft_80088770 = 0x80088770;
constexpr u32 ft_800887CC = 0x800887CC;
constexpr u32 ft_800880D8 = 0x800880D8;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_80090690 = 0x80090690;
constexpr u32 ftpickupitem_80094818 = 0x80094818;
constexpr u32 ftCo_800BFD04 = 0x800BFD04;
constexpr u32 ftCo_800C0200 = 0x800C0200;
constexpr u32 ftCo_800C0358 = 0x800C0358;
constexpr u32 ftCo_Damage_CalcAngle = 0x8008D7F0;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 ftCo_800C5240 = 0x800C5240;
constexpr u32 ftCo_800C5500 = 0x800C5500;
constexpr u32 ftCo_800C8348 = 0x800C8348;
constexpr u32 ftCo_800C8540 = 0x800C8540;
constexpr u32 ftCo_800C88D4 = 0x800C88D4;
constexpr u32 ftCo_800C8A64 = 0x800C8A64;
constexpr u32 ftCo_800D105C = 0x800D105C;
constexpr u32 ftCo_800DEEE8 = 0x800DEEE8;
constexpr u32 gm_8016B0B4 = 0x8016B0B4;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 Item_8026ABD8 = 0x8026ABD8;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 it_8026B54C = 0x8026B54C;
constexpr u32 it_8026B9A8 = 0x8026B9A8;
constexpr u32 itGetMotionId = 0x8026B7A4;
constexpr u32 it_8026BCF4 = 0x8026BCF4;
constexpr u32 it_8026BD0C = 0x8026BD0C;
constexpr u32 it_8028B08C = 0x8028B08C;
constexpr u32 it_80294E78 = 0x80294E78;
constexpr u32 it_80294EB0 = 0x80294EB0;
constexpr u32 it_802950D4 = 0x802950D4;
constexpr u32 it_8029A748 = 0x8029A748;
constexpr u32 it_8029A89C = 0x8029A89C;
constexpr u32 it_8029A8F4 = 0x8029A8F4;
constexpr u32 it_802BDA40 = 0x802BDA40;
constexpr u32 it_80284FC4 = 0x80284FC4;
constexpr u32 it_80285024 = 0x80285024;
constexpr u32 it_802E5F8C = 0x802E5F8C;
constexpr u32 un_80322314 = 0x80322314;
constexpr u32 un_803224DC = 0x803224DC;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_PadRumbleRemoveId = 0x80378280;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 ftCo_803B74A0 = 0x803B74A0;
// The parasol tables go in pairs: 1 and 2 serve the common parasol, 3 and 4 the fighter's own.
// Tables 1 and 3 hold function pointers, 2 and 4 the word with which the motion's length is asked
// for.
constexpr u32 parasol_table_1 = 0x803C0DF4;
constexpr u32 parasol_table_2 = 0x803C0E10;
constexpr u32 parasol_table_3 = 0x803C0E2C;
constexpr u32 parasol_table_4 = 0x803C0E48;
// The hook tables from here to ftData_OnKnockbackExit are indexed by fighter kind, one word per
// kind. They lie 0x84 bytes apart, which is room for 33 kinds, 0 to 32.
constexpr u32 ftData_OnItemInvisible = 0x803C1910;
constexpr u32 ftData_OnItemVisible = 0x803C1994;
constexpr u32 ftData_OnItemDropExt = 0x803C1A18;
constexpr u32 ftData_OnItemPickup = 0x803C1A9C;
constexpr u32 ftData_OnItemDrop = 0x803C1B20;
constexpr u32 ftData_UnkMotionStates1 = 0x803C1BA4;
constexpr u32 ftData_UnkMotionStates2 = 0x803C1C28;
constexpr u32 ftData_OnKnockbackEnter = 0x803C1CAC;
constexpr u32 ftData_OnKnockbackExit = 0x803C1D30;
// A guest variable holding a pointer to two words: the address of the table of shake offsets and
// the number of its rows.
constexpr u32 Fighter_GrabMashShake = 0x804D652C;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

// Kind attributes read here, by their offsets in the fighter record (the
// attribute block starts at +0x110).
namespace attr {
constexpr u32 ground_speed_cap = 0x144;
constexpr u32 jump_count = 0x168;
// The last byte of the big-endian word at 0x168, so the jump count can be copied into the
// byte-sized kJumpsUsed.
constexpr u32 jump_count_low_byte = 0x16B;
constexpr u32 gravity = 0x16C;
constexpr u32 terminal_fall_speed = 0x170;
constexpr u32 air_drift_per_stick = 0x174;
constexpr u32 air_drift_base = 0x178;
constexpr u32 air_drift_max = 0x17C;
constexpr u32 air_friction = 0x180;
constexpr u32 fast_fall_speed = 0x184;
constexpr u32 air_speed_cap = 0x188;
// Two 12-byte vectors and a scale passed to the worn item, followed by the offset and scale used
// for the attached one.
constexpr u32 worn_placement_b = 0x224;
constexpr u32 worn_placement_a = 0x230;
constexpr u32 worn_scale = 0x23C;
constexpr u32 attached_offset = 0x240;
constexpr u32 attached_scale = 0x24C;
}  // namespace attr

// ftCommonData fields read here beyond those of its record.
namespace common {
constexpr u32 fast_fall_stick = 0x88;
constexpr u32 fast_fall_window = 0x8C;
constexpr u32 rumble10_factor = 0xEC;
constexpr u32 rumble10_offset = 0xF0;
constexpr u32 rumble5_factor = 0x138;
constexpr u32 rumble5_offset = 0x13C;
constexpr u32 landing_knockback_max = 0x164;
constexpr u32 quick_air_deaccel = 0x1FC;
constexpr u32 mash_stick = 0x308;
constexpr u32 push_step = 0x450;
constexpr u32 push_depth_step = 0x454;
constexpr u32 push_depth_limit = 0x458;
constexpr u32 second_depth_step = 0x45C;
constexpr u32 second_depth_limit = 0x460;
constexpr u32 tally_magnitude = 0x5C0;
// The count is the attached item's life, which mashing lowers; the size follows from its amount,
// which ftCommon_8007FC7C raises. The two are limited separately.
constexpr u32 attached_count_max = 0x700;
constexpr u32 attached_count_per_amount = 0x704;
constexpr u32 attached_size_base = 0x708;
constexpr u32 attached_size_max = 0x70C;
constexpr u32 attached_size_per_amount = 0x710;
constexpr u32 stick_threshold = 0x7B8;
constexpr u32 trigger_threshold = 0x7BC;
constexpr u32 stick_frame_limit = 0x7C0;
}  // namespace common

constexpr u32 kEcbFlags = fighter::coll_data + coll_data::ecb_flags;
constexpr u32 kEcbLocked = 0x10;
// Vectors are three f32 in a row, so +4 is y and +8 is z.
constexpr u32 kSelfAccelY = fighter::self_vel_delta + 4;
constexpr u32 kSelfVelY = fighter::self_vel + 4;
constexpr u32 kFloorNormalY = fighter::coll_floor_normal + 4;
constexpr u32 kShieldKbVelZ = fighter::shield_kb_vel + 8;
constexpr u32 kPosZ = fighter::cur_pos + 8;
// Jumps spent since the last landing; land sets it back to 0.
constexpr u32 kJumpsUsed = fighter::x1968;
constexpr u32 kWallJumpByte = fighter::x1969;
constexpr u32 kAnimForward = fighter::anim_motion_a + 8;  // the animation's forward translation this frame
constexpr FlagBit kFastFalling = fighter::state_flag_g;
constexpr FlagBit kAnimMotion{0x0594, 0x80};
constexpr FlagBit kJumpReport{0x2227, 0x80};
constexpr FlagBit kShakeEnabled{0x2224, 0x02};
constexpr FlagBit kShakeRowApplied{0x2224, 0x04};
// The double subtracted in the integer-to-float idiom for signed words.
constexpr u32 kIntToFloatBias = 0x804D8340;
constexpr u32 kAirborneCondition = 0x803C0DB0;
constexpr u32 kSecondAccessoryFormat = 0x803C0DD0;
// The classifier an entity must carry before holds_sword asks for its item kind.
constexpr u32 kItemClassifier = 6;
constexpr u32 kHeldItemBone = 0x10;  // beside the worn-item bone
constexpr FlagBit kTimedState{0x221D, 0x02};
constexpr u32 kItemBone = 0x12;  // in the block the kind data's word +0x08 points to
constexpr u32 kWornItemSound = 279;
constexpr u32 kAttachedItemSound = 287;
constexpr u32 kStoredModelScale = 0x8C;  // in the kind's stored attribute block
// The common parasol has kind 13 and the fighter's own has 103; the motions of the two are
// numbered differently, hence separate tables.
constexpr u32 kParasolKind = 13;
constexpr u32 kOwnParasolKind = 103;
constexpr u32 kNoParasolCondition = 0x803C0E64;
// Address of an f32. When the argument of ftCommon_8007E83C equals it, the item's motion runs at
// the stored pulse value without being stretched.
constexpr u32 kParasolPlainRate = 0x804D8330;
constexpr u32 kSwordKind = 12;
// Stands in last_attacker_slot for a fighter without a known attacker.
constexpr u32 kNoSlot = 6;
constexpr f64 kPi = 3.141592653589793;
// The scheduler's list table: the first fighter entity at +0x20.
constexpr u32 kFighterList = 0x20;

// Guest strings of the unit's assertions and reports.
constexpr u32 kSourceFile = 0x803C0D58;
constexpr u32 kPadrowCondition = 0x803C0D64;
constexpr u32 kBadFloorFormat = 0x803C0D80;
constexpr u32 kBadFloorCondition = 0x804D3A70;
constexpr u32 kPadrowKind = 32;

// Reads a float argument or a float result, depending on what last wrote the register. Take
// arguments before the first guest call, which may overwrite them.
f64 arg(Cpu& cpu, u32 n) { return cpu.regs.fpr[n].ps0; }
f64 field(Cpu& cpu, u32 fp, u32 offset) { return f32_at(cpu, fp + offset); }
void put(Cpu& cpu, u32 fp, u32 offset, f64 value) { store_f32(cpu, fp + offset, value); }
u32 fighter_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
// The first fighter entity of the scheduler's lists.
u32 first_fighter(Cpu& cpu) { return rt::read32(cpu, rt::read32(cpu, sda_address(cpu, at::TUL_GObjPLinkHead)) + kFighterList); }
// |x| as the guest forms it for a compare: -x below zero, x otherwise.
f64 magnitude(f64 x) { return x < 0.0 ? -x : x; }

// --- ground acceleration -------------------------------------------------

// Deceleration by d against the ground velocity, or exactly to rest when less
// is left.
f64 ground_deaccel(Cpu& cpu, u32 fp, f64 d) {
  auto& r = cpu.regs;
  // When a full step would overshoot, the exact opposite of the velocity is returned: 0.05 with a
  // d of 0.08 gives -0.05, which ends at 0. The sum is left to the code that applies the
  // acceleration.
  if (fcmp_less(r, magnitude(field(cpu, fp, fighter::ground_vel)), magnitude(d))) return -field(cpu, fp, fighter::ground_vel);
  return fcmp_greater(r, field(cpu, fp, fighter::ground_vel), 0.0) ? -d : d;
}

// Acceleration a from velocity u towards target t, never decelerating (by d)
// past the target and never beyond the speed cap at `cap_at` (read only when
// it is compared).
f64 accel_toward_capped(Cpu& cpu, f64 u, f64 a, f64 t, f64 d, u32 cap_at) {
  auto& r = cpu.regs;
  // Opposite signs mean the fighter is turning round; the whole acceleration is then used, without
  // a look at target or cap.
  if (fcmp_less(r, ppc::fmuls(u, a), 0.0)) return a;
  if (fcmp_greater(r, a, 0.0)) {
    // The target is not passed, so a stands as it is. The cap is not tested on this path.
    if (!fcmp_less(r, t, ppc::fadds(u, a))) return a;
    // Past the target the step becomes a braking by d that stops at the target. From u = 2.0 with
    // t = 1.0 and d = 0.05 the result is -0.05; from u = 1.0 with a = 0.2 and t = 1.1 it is 0.1.
    f64 e = -d;
    if (fcmp_greater(r, t, ppc::fadds(u, -d))) e = ppc::fsubs(t, u);
    const f64 cap = f32_at(cpu, cap_at);
    // If the corrected step still ends above the cap, it is cut or turned negative so that the
    // velocity becomes the cap itself.
    return fcmp_greater(r, ppc::fadds(u, e), cap) ? ppc::fsubs(cap, u) : e;
  }
  // Mirror image for leftward acceleration, with the cap taken as negative.
  if (!fcmp_greater(r, t, ppc::fadds(u, a))) return a;
  f64 e = d;
  if (fcmp_less(r, t, ppc::fadds(u, d))) e = ppc::fsubs(t, u);
  const f64 cap = f32_at(cpu, cap_at);
  return fcmp_less(r, ppc::fadds(u, e), -cap) ? ppc::fsubs(-cap, u) : e;
}

// Acceleration a from velocity v towards a non-zero target t, shortened to
// land on t; no friction, no cap.
f64 accel_toward(Cpu& cpu, f64 v, f64 a, f64 t) {
  auto& r = cpu.regs;
  if (fcmp_less(r, ppc::fmuls(v, a), 0.0)) return a;
  // Lands on the target in one step from either side: v = 1.0, a = 0.3, t = 1.2 gives 0.2, and v =
  // 2.0 with t = 1.0 gives -1.0, with no friction to soften the drop.
  if (fcmp_greater(r, a, 0.0)) return fcmp_less(r, t, ppc::fadds(v, a)) ? ppc::fsubs(t, v) : a;
  return fcmp_greater(r, t, ppc::fadds(v, a)) ? ppc::fsubs(t, v) : a;
}

// Brakes by f1. Like the other CalcGroundAccel functions it stores an acceleration in
// ground_vel_add_a and leaves the velocity untouched.
void ftCommon_CalcGroundAccel_Deaccel(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  put(cpu, fp, fighter::ground_vel_add_a, ground_deaccel(cpu, fp, arg(cpu, 1)));
}

// f1 is the acceleration, f2 the target velocity and f3 the deceleration. A target of exactly 0
// means braking; otherwise the fighter's ground speed cap applies.
void ftCommon_CalcGroundAccel_DashRun(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  const f64 a = arg(cpu, 1), t = arg(cpu, 2), d = arg(cpu, 3);
  const f64 result = fcmp_equal(cpu.regs, t, 0.0)
                         ? ground_deaccel(cpu, fp, d)
                         : accel_toward_capped(cpu, field(cpu, fp, fighter::ground_vel), a, t, d, fp + attr::ground_speed_cap);
  put(cpu, fp, fighter::ground_vel_add_a, result);
}

// A target of 0 stops the fighter at once by returning the negated velocity, with no gradual
// braking.
void ftCommon_CalcGroundAccel_AccelToVel(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  const f64 a = arg(cpu, 1), t = arg(cpu, 2);
  const f64 result = fcmp_equal(cpu.regs, t, 0.0) ? -field(cpu, fp, fighter::ground_vel)
                                                  : accel_toward(cpu, field(cpu, fp, fighter::ground_vel), a, t);
  put(cpu, fp, fighter::ground_vel_add_a, result);
}

// f1 is the smallest stick deflection that counts; f2 and f3 are the acceleration and the target
// velocity at full stick.
void ftCommon_CalcGroundAccel_AccelToLStickX(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  auto& r = cpu.regs;
  const f64 s = field(cpu, fp, fighter::lstick_x);
  f64 result;
  // A deflection equal to the threshold counts. Below it the fighter stops at once.
  if (fcmp_less_or_equal(r, arg(cpu, 1), magnitude(s))) {
    // Both values scale with the stick and take its sign: -0.5 with 0.1 and 2.0 gives an
    // acceleration of -0.05 towards -1.0.
    const f64 a = ppc::fmuls(s, arg(cpu, 2));
    const f64 t = ppc::fmuls(s, arg(cpu, 3));
    result = fcmp_equal(r, t, 0.0) ? -field(cpu, fp, fighter::ground_vel)
                                   : accel_toward(cpu, field(cpu, fp, fighter::ground_vel), a, t);
  } else {
    result = -field(cpu, fp, fighter::ground_vel);
  }
  put(cpu, fp, fighter::ground_vel_add_a, result);
}

// The ground acceleration and velocity, scalars along the floor, as self
// vectors along its surface direction (ny, -nx).
void ground_motion_along_floor(Cpu& cpu, u32 fp) {
  // On flat ground with normal (0, 1) the whole speed goes into x. With normal (-0.6, 0.8), a
  // floor rising to the right, a speed of 2 becomes (1.6, 1.2).
  put(cpu, fp, fighter::self_vel_delta, ppc::fmuls(field(cpu, fp, kFloorNormalY), field(cpu, fp, fighter::ground_vel_add_a)));
  put(cpu, fp, kSelfAccelY, ppc::fmuls(-field(cpu, fp, fighter::coll_floor_normal), field(cpu, fp, fighter::ground_vel_add_a)));
  put(cpu, fp, fighter::self_vel_delta + 8, 0.0);
  put(cpu, fp, fighter::self_vel, ppc::fmuls(field(cpu, fp, kFloorNormalY), field(cpu, fp, fighter::ground_vel)));
  put(cpu, fp, kSelfVelY, ppc::fmuls(-field(cpu, fp, fighter::coll_floor_normal), field(cpu, fp, fighter::ground_vel)));
  put(cpu, fp, fighter::self_vel + 8, 0.0);
}

// Turns the ground scalars into self movement after scaling the acceleration by the floor's
// friction multiplier. Call it after one of the CalcGroundAccel functions, whose result it reads.
void ftCommon_SetSelfMovementFromGroundedMovement(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  call_from<kBody, at::ft_GetGroundFrictionMultiplier>(cpu, {fp});
  const f64 k = arg(cpu, 1);
  // Only a multiplier below 1 acts, so a floor can weaken the acceleration but not strengthen it.
  // The scaled value is stored back before it is projected.
  if (fcmp_less(cpu.regs, k, 1.0))
    put(cpu, fp, fighter::ground_vel_add_a, ppc::fmuls(field(cpu, fp, fighter::ground_vel_add_a), k));
  ground_motion_along_floor(cpu, fp);
}

// The same projection with the acceleration taken as it stands, for callers that do not want the
// floor's multiplier.
void ftCommon_SetSelfMovementFromGroundedMovement_NoFriction(Cpu& cpu) {
  ground_motion_along_floor(cpu, fighter_of(cpu, cpu.regs.gpr[3]));
}

// Clamps the f32 at `offset` to [-m, m]; a NaN on either side leaves it.
void clamp_field(Cpu& cpu, u32 fp, u32 offset, f64 m) {
  if (fcmp_less(cpu.regs, field(cpu, fp, offset), -m)) put(cpu, fp, offset, -m);
  else if (fcmp_less(cpu.regs, m, field(cpu, fp, offset))) put(cpu, fp, offset, m);
}

void ftCommon_ClampGroundVel(Cpu& cpu) { clamp_field(cpu, cpu.regs.gpr[3], fighter::ground_vel, arg(cpu, 1)); }

// --- knockback decay -----------------------------------------------------

// Moves a speed field towards 0 by f, stopping at +0.0.
void speed_friction(Cpu& cpu, u32 fp, u32 offset, f64 f) {
  auto& r = cpu.regs;
  // The field is read back after the store, so the overshoot test sees the value rounded to f32. A
  // speed of 0.3 with f = 0.5 becomes -0.2 and then 0; a speed of 0 takes the lower branch and
  // ends at 0 again.
  if (fcmp_less(r, field(cpu, fp, offset), 0.0)) {
    put(cpu, fp, offset, ppc::fadds(field(cpu, fp, offset), f));
    if (fcmp_greater(r, field(cpu, fp, offset), 0.0)) put(cpu, fp, offset, 0.0);
  } else {
    put(cpu, fp, offset, ppc::fsubs(field(cpu, fp, offset), f));
    if (fcmp_less(r, field(cpu, fp, offset), 0.0)) put(cpu, fp, offset, 0.0);
  }
}

void ftCommon_ApplyGroundedKnockbackFriction(Cpu& cpu) {
  speed_friction(cpu, cpu.regs.gpr[3], fighter::ground_kb_vel, arg(cpu, 1));
}

// Hands the airborne knockback over to the ground once: it acts while the fighter is on the ground
// and ground_kb_vel is still 0, so a ground knockback in progress is not replaced.
void ftCommon_SetGroundedKnockbackIfLanded(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  auto& r = cpu.regs;
  if (rt::read32(cpu, fp + fighter::ground_or_air) != 0) return;
  if (!fcmp_equal(r, field(cpu, fp, fighter::ground_kb_vel), 0.0)) return;
  // Copies the x component as a raw word; the y component has no influence on the ground speed.
  rt::write32(cpu, fp + fighter::ground_kb_vel, rt::read32(cpu, fp + fighter::kb_vel));
  // Limits the speed to the common maximum in both directions before the vector is rebuilt from
  // it.
  if (fcmp_greater(r, field(cpu, fp, fighter::ground_kb_vel), ft_common_f32(cpu, common::landing_knockback_max)))
    put(cpu, fp, fighter::ground_kb_vel, ft_common_f32(cpu, common::landing_knockback_max));
  if (fcmp_less(r, field(cpu, fp, fighter::ground_kb_vel), -ft_common_f32(cpu, common::landing_knockback_max)))
    put(cpu, fp, fighter::ground_kb_vel, -ft_common_f32(cpu, common::landing_knockback_max));
  // The knockback vector is replaced by the limited speed along the floor, so vector and scalar
  // describe the same motion from here on.
  put(cpu, fp, fighter::kb_vel, ppc::fmuls(field(cpu, fp, kFloorNormalY), field(cpu, fp, fighter::ground_kb_vel)));
  put(cpu, fp, fighter::kb_vel + 4,
      ppc::fmuls(-field(cpu, fp, fighter::coll_floor_normal), field(cpu, fp, fighter::ground_kb_vel)));
}

void ftCommon_PadrowKnockbackDeaccel(Cpu& cpu) {
  auto& r = cpu.regs;
  const f64 x = arg(cpu, 1), d = arg(cpu, 2);
  if (fcmp_greater(r, x, 0.0)) {
    const f64 result = ppc::fsubs(x, d);
    set_fpr(r, 1, fcmp_less(r, result, 0.0) ? 0.0 : result);
  } else if (fcmp_less(r, x, 0.0)) {
    const f64 result = ppc::fadds(x, d);
    set_fpr(r, 1, fcmp_greater(r, result, 0.0) ? 0.0 : result);
  }  // a zero or NaN x comes back in f1 as it came
}

// Line is the number the assertion reports and Offset the place of the f32 in the kind's special
// attributes. The kind is checked first because that block is read with this one kind's layout.
template <u32 Line, u32 Offset>
void padrow_knockback_deaccel(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = cpu.regs.gpr[3];
  if (rt::read32(cpu, fp + fighter::kind) != kPadrowKind) call___assert(cpu, kSourceFile, Line, kPadrowCondition);
  set_fpr(cpu.regs, 1, f32_at(cpu, rt::read32(cpu, fp + fighter::special_attrs) + Offset));
}

void ftCommon_PadrowGetKnockbackDeaccelX(Cpu& cpu) { padrow_knockback_deaccel<299, 0>(cpu); }
void ftCommon_PadrowGetKnockbackDeaccelY(Cpu& cpu) { padrow_knockback_deaccel<308, 4>(cpu); }

// Decays the shield push along the ground; ftCommon_8007E2A4 later turns the scalar into a vector.
void ftCommon_ApplyShieldKnockbackFriction(Cpu& cpu) {
  speed_friction(cpu, cpu.regs.gpr[3], fighter::ground_shield_kb_vel, arg(cpu, 1));
}

// --- air acceleration ----------------------------------------------------

// The friction step on the self velocity x: f against it, or exactly to rest.
f64 air_friction_step(Cpu& cpu, u32 fp, f64 f) {
  auto& r = cpu.regs;
  const f64 v = field(cpu, fp, fighter::self_vel);
  // Equality also goes to rest, so a velocity as large as the friction ends at exactly 0: 0.02
  // against 0.02 gives -0.02.
  if (fcmp_less_or_equal(r, magnitude(v), magnitude(f))) return -v;
  return fcmp_greater(r, v, 0.0) ? -f : f;
}

// The horizontal functions of this section store their result here. It is an acceleration;
// self_vel stays as it was.
void store_self_accel_x(Cpu& cpu, u32 fp, f64 a) { put(cpu, fp, fighter::self_vel_delta, a); }

// Friction of f1 on the horizontal air speed.
void ftCommon_CalcSelfAccel_Deaccel(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  store_self_accel_x(cpu, fp, air_friction_step(cpu, fp, arg(cpu, 1)));
}

// The same with the kind's own air friction.
void ftCommon_CalcSelfAccel_DeaccelAir(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  store_self_accel_x(cpu, fp, air_friction_step(cpu, fp, field(cpu, fp, attr::air_friction)));
}

// Above the limit the common quick deceleration, otherwise the air friction.
void quick_deaccel(Cpu& cpu, u32 fp, f64 limit) {
  // Without the stronger deceleration a fighter far above the limit would slow down by its plain
  // air friction. A speed equal to the limit is not above it.
  const bool above = fcmp_greater(cpu.regs, magnitude(field(cpu, fp, fighter::self_vel)), limit);
  const f64 f = above ? ft_common_f32(cpu, common::quick_air_deaccel) : field(cpu, fp, attr::air_friction);
  store_self_accel_x(cpu, fp, air_friction_step(cpu, fp, f));
  // Tells the caller whether the speed was above the limit. The fighter pointer came in the same
  // register, so this is written last.
  cpu.regs.gpr[3] = above ? 1 : 0;
}

// Uses the kind's largest drift speed as the limit.
void ftCommon_CalcSelfAccel_DeaccelQuickAir(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  quick_deaccel(cpu, fp, field(cpu, fp, attr::air_drift_max));
}

void ftCommon_CalcSelfAccel_DeaccelQuick(Cpu& cpu) { quick_deaccel(cpu, cpu.regs.gpr[3], arg(cpu, 1)); }

// Loads f1 to f4 with start velocity, acceleration, target and friction, then calls through the
// guest address with a frame of the caller's size, so the stack is as deep as the named caller
// would make it.
void call_clamped_from(Cpu& cpu, u32 caller, u32 fp, f64 u, f64 c, f64 t, f64 r) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, caller));
  call_with_floats(cpu, at::ftCommon_CalcSelfAccel_AccelToVelClampedFrom, {fp}, {u, c, t, r});
}

// Inserts the current horizontal velocity as start value, so the caller's f1 to f3 move up to f2
// to f4.
void ftCommon_CalcSelfAccel_AccelToVelClamped(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  call_clamped_from(cpu, at::ftCommon_CalcSelfAccel_AccelToVelClamped, fp, field(cpu, fp, fighter::self_vel),
                    arg(cpu, 1), arg(cpu, 2), arg(cpu, 3));
}

// f1 is the start velocity, f2 the acceleration, f3 the target, f4 the friction. The result is
// held to the kind's air speed cap wherever accel_toward_capped tests it.
void ftCommon_CalcSelfAccel_AccelToVelClampedFrom(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  const f64 u = arg(cpu, 1), c = arg(cpu, 2), t = arg(cpu, 3), r = arg(cpu, 4);
  // For a target of 0 the friction step works on the fighter's stored velocity and ignores the
  // start velocity in f1.
  const f64 a = fcmp_equal(cpu.regs, t, 0.0) ? air_friction_step(cpu, fp, r)
                                              : accel_toward_capped(cpu, u, c, t, r, fp + attr::air_speed_cap);
  store_self_accel_x(cpu, fp, a);
}

// Drift from the current velocity; ftCommon_CalcSelfAccel_DriftFrom accepts another start value.
void ftCommon_CalcSelfAccel_Drift(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::ftCommon_CalcSelfAccel_Drift));
  call_with_floats(cpu, at::ftCommon_CalcSelfAccel_DriftFrom, {fp}, {field(cpu, fp, fighter::self_vel)});
}

void ftCommon_CalcSelfAccel_DriftFrom(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  const f64 u = arg(cpu, 1);
  const f64 s = field(cpu, fp, fighter::lstick_x);
  // The base takes the stick's direction. A stick at 0 picks the negative base, but the target is
  // then 0 too and the acceleration goes unused.
  const f64 base = fcmp_greater(cpu.regs, s, 0.0) ? field(cpu, fp, attr::air_drift_base) : -field(cpu, fp, attr::air_drift_base);
  // With stick 0.5, 0.06 per stick and base 0.02 the acceleration is 0.05; with a largest drift of
  // 0.8 the target is 0.4.
  const f64 c = ppc::fadds(ppc::fmuls(s, field(cpu, fp, attr::air_drift_per_stick)), base);
  const f64 t = ppc::fmuls(s, field(cpu, fp, attr::air_drift_max));
  call_clamped_from(cpu, at::ftCommon_CalcSelfAccel_DriftFrom, fp, u, c, t, field(cpu, fp, attr::air_friction));
}

// Uncapped and without friction: a target of 0 cancels the whole horizontal velocity.
void ftCommon_CalcSelfAccel_AccelToVel(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  const f64 c = arg(cpu, 1), t = arg(cpu, 2);
  const f64 a = fcmp_equal(cpu.regs, t, 0.0) ? -field(cpu, fp, fighter::self_vel)
                                              : accel_toward(cpu, field(cpu, fp, fighter::self_vel), c, t);
  store_self_accel_x(cpu, fp, a);
}

// f1 is the stick threshold, f2 the acceleration and f3 the target at full stick.
void ftCommon_CalcSelfAccel_DriftSimple(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  const f64 s = field(cpu, fp, fighter::lstick_x);
  // Both stay 0 below the threshold; the target of 0 then makes the called function apply air
  // friction.
  f64 c = 0.0, t = 0.0;
  if (fcmp_less_or_equal(cpu.regs, arg(cpu, 1), magnitude(s))) {
    c = ppc::fmuls(s, arg(cpu, 2));
    t = ppc::fmuls(s, arg(cpu, 3));
  }
  call_clamped_from(cpu, at::ftCommon_CalcSelfAccel_DriftSimple, fp, field(cpu, fp, fighter::self_vel), c, t,
                    field(cpu, fp, attr::air_friction));
}

// Takes the same arguments as ftCommon_CalcSelfAccel_DriftSimple, but stops the fighter at once
// below the threshold and applies neither friction nor the air speed cap.
void ftCommon_CalcSelfAccel_DriftSimple_NoFriction(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  auto& r = cpu.regs;
  const f64 s = field(cpu, fp, fighter::lstick_x);
  f64 a;
  if (!fcmp_less_or_equal(r, arg(cpu, 1), magnitude(s))) {
    a = -field(cpu, fp, fighter::self_vel);
  } else {
    const f64 c = ppc::fmuls(s, arg(cpu, 2));
    const f64 t = ppc::fmuls(s, arg(cpu, 3));
    a = fcmp_equal(r, t, 0.0) ? -field(cpu, fp, fighter::self_vel) : accel_toward(cpu, field(cpu, fp, fighter::self_vel), c, t);
  }
  store_self_accel_x(cpu, fp, a);
}

void ftCommon_ClampSelfVelX(Cpu& cpu) { clamp_field(cpu, cpu.regs.gpr[3], fighter::self_vel, arg(cpu, 1)); }

// Unlike the acceleration functions this one changes the velocity itself.
void ftCommon_ClampAirDrift(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  clamp_field(cpu, fp, fighter::self_vel, field(cpu, fp, attr::air_drift_max));
}

// --- fall ----------------------------------------------------------------

void fall(Cpu& cpu, u32 fp, f64 g, f64 terminal) {
  // Up is positive, so gravity is subtracted and the limit is negative: -1.6 with g = 0.1 and a
  // terminal speed of 1.65 ends at -1.65. A velocity already below the limit is raised to it.
  put(cpu, fp, kSelfVelY, ppc::fsubs(field(cpu, fp, kSelfVelY), g));
  if (fcmp_less(cpu.regs, field(cpu, fp, kSelfVelY), -terminal)) put(cpu, fp, kSelfVelY, -terminal);
}

void ftCommon_Fall(Cpu& cpu) { fall(cpu, cpu.regs.gpr[3], arg(cpu, 1), arg(cpu, 2)); }

// Uses the kind's gravity and terminal speed.
void ftCommon_FallBasic(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  fall(cpu, fp, field(cpu, fp, attr::gravity), field(cpu, fp, attr::terminal_fall_speed));
}

// Sets the fast fall speed in one step; gravity plays no part.
void ftCommon_FallFast(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  put(cpu, fp, kSelfVelY, -field(cpu, fp, attr::fast_fall_speed));
}

// An upper bound on the vertical velocity: with a bound of -0.5 a value of 0.2 becomes -0.5, while
// -1.0 stays.
void ftCommon_ClampFallSpeed(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  if (fcmp_less(cpu.regs, arg(cpu, 1), field(cpu, fp, kSelfVelY))) put(cpu, fp, kSelfVelY, arg(cpu, 1));
}

// Adds f1 to the vertical velocity and holds the sum at or below f2.
void ftCommon_Ascend(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  const f64 limit = arg(cpu, 2);
  put(cpu, fp, kSelfVelY, ppc::fadds(field(cpu, fp, kSelfVelY), arg(cpu, 1)));
  if (fcmp_less(cpu.regs, limit, field(cpu, fp, kSelfVelY))) put(cpu, fp, kSelfVelY, limit);
}

// Returns 1 in r3 when a fast fall starts. It sets the flag and plays the sound; the speed itself
// is for the caller to set.
void ftCommon_CheckFallFast(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::ftCommon_CheckFallFast));
  const u32 fp = cpu.regs.gpr[3];
  auto& r = cpu.regs;
  // Four conditions: not yet falling fast, moving down, stick at or beyond the downward threshold,
  // and the push younger than the window. A stick held down for longer does not start it.
  const bool starts = !flag(cpu, fp, kFastFalling) && fcmp_less(r, field(cpu, fp, kSelfVelY), 0.0) &&
                      fcmp_less_or_equal(r, field(cpu, fp, fighter::lstick_y), -ft_common_f32(cpu, common::fast_fall_stick)) &&
                      i32(rt::read8(cpu, fp + fighter::lstick_y_push_frames)) < i32(ft_common_word(cpu, common::fast_fall_window));
  if (!starts) {
    r.gpr[3] = 0;
    return;
  }
  set_flag(cpu, fp, kFastFalling, true);
  // Makes the current push count as old, so the same stick movement is not taken for a fresh one
  // by a window smaller than 254.
  rt::write8(cpu, fp + fighter::lstick_y_push_frames, 254);
  call_from<kBody, at::ft_PlaySFX>(cpu, {fp, 150, 127, 64});
  r.gpr[3] = 1;
}

void unlock_ecb(Cpu& cpu, u32 fp) {
  // Timer and lock bit belong together and are cleared together; the mask keeps the other flags of
  // the word.
  rt::write32(cpu, fp + fighter::ecb_lock_timer, 0);
  rt::write32(cpu, fp + kEcbFlags, rt::read32(cpu, fp + kEcbFlags) & ~kEcbLocked);
}

void ftCommon_UnlockECB(Cpu& cpu) { unlock_ecb(cpu, cpu.regs.gpr[3]); }

// --- ground and air switches ---------------------------------------------

void lock_ecb(Cpu& cpu, u32 fp, u32 frames) {
  // Counterpart of unlock_ecb: sets the bit and the number of frames it is to last.
  rt::write32(cpu, fp + fighter::ecb_lock_timer, frames);
  rt::write32(cpu, fp + kEcbFlags, rt::read32(cpu, fp + kEcbFlags) | kEcbLocked);
}

// Puts the fighter in the air with one jump used and the ECB locked for 10 frames. The ground
// speed is dropped and the depth position returns to 0, as depth offsets belong to fighters on the
// ground.
void ftCommon_8007D5D4(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::write32(cpu, fp + fighter::ground_or_air, 1);
  put(cpu, fp, fighter::ground_vel, 0.0);
  put(cpu, fp, kShieldKbVelZ, 0.0);
  put(cpu, fp, kPosZ, 0.0);
  put(cpu, fp, kSelfAccelY, 0.0);
  rt::write8(cpu, fp + kJumpsUsed, 1);
  lock_ecb(cpu, fp, 10);
}

// An air entry with fewer than two jumps used while the jump state asks for
// it counts for the player slot.
void report_jump(Cpu& cpu, u32 fp) {
  if (!flag(cpu, fp, kJumpReport) || rt::read8(cpu, fp + kJumpsUsed) >= 2) return;
  call_from<kBody, at::pl_8003FC44>(cpu, {rt::read8(cpu, fp + fighter::player_slot),
                                          flag(cpu, fp, fighter::is_sub_fighter) ? 1u : 0u});
}

// Puts the fighter in the air with its jumps used up and a shorter ECB lock of 5 frames. The depth
// position is left alone, unlike in ftCommon_8007D5D4.
void ftCommon_8007D60C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = cpu.regs.gpr[3];
  // Has to come before the jump count is overwritten: afterwards a kind with two or more jumps
  // would fail the test for fewer than two and go unreported.
  report_jump(cpu, fp);
  rt::write32(cpu, fp + fighter::ground_or_air, 1);
  put(cpu, fp, fighter::ground_vel, 0.0);
  put(cpu, fp, kSelfAccelY, 0.0);
  rt::write8(cpu, fp + kJumpsUsed, rt::read8(cpu, fp + attr::jump_count_low_byte));
  lock_ecb(cpu, fp, 5);
}

// Marks the jumps as spent without changing between ground and air.
void ftCommon_UseAllJumps(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::write8(cpu, fp + kJumpsUsed, rt::read8(cpu, fp + attr::jump_count_low_byte));
}

void land(Cpu& cpu, u32 fp) {
  // While the animation drives the movement, its forward translation times the facing replaces the
  // stored air speed, so the landing speed matches what is seen.
  if (flag(cpu, fp, kAnimMotion))
    put(cpu, fp, fighter::self_vel, ppc::fmuls(field(cpu, fp, kAnimForward), field(cpu, fp, fighter::facing_dir)));
  clamp_field(cpu, fp, fighter::ground_vel, field(cpu, fp, attr::ground_speed_cap));
  // State 0 is ground and 1 is air.
  rt::write32(cpu, fp + fighter::ground_or_air, 0);
  put(cpu, fp, fighter::ground_vel, field(cpu, fp, fighter::self_vel));
  // Landing gives back jumps and wall jump, ends the request for a jump report and releases the
  // ECB.
  rt::write8(cpu, fp + kJumpsUsed, 0);
  rt::write8(cpu, fp + kWallJumpByte, 0);
  set_flag(cpu, fp, kJumpReport, false);
  unlock_ecb(cpu, fp);
  // A result of 0 means the floor is not usable; the slot and motion state are reported before the
  // assertion.
  if (call_from<kBody, at::ft_80084A18>(cpu, {rt::read32(cpu, fp + fighter::gobj)}) != 0) return;
  call_from<kBody, at::OSReport>(cpu, {kBadFloorFormat, rt::read8(cpu, fp + fighter::player_slot),
                                       rt::read32(cpu, fp + fighter::motion_state_id)});
  call___assert(cpu, kSourceFile, 686, kBadFloorCondition);
}

void landing_events(Cpu& cpu, u32 fp) {
  // Does nothing for a fighter already on the ground, so repeated calls do not report a landing
  // twice.
  if (rt::read32(cpu, fp + fighter::ground_or_air) != 1) return;
  // f1 and f2 are loaded by hand because the call below lists only its word argument.
  set_fpr(cpu.regs, 1, field(cpu, fp, fighter::cur_pos));
  set_fpr(cpu.regs, 2, field(cpu, fp, fighter::crowd_knockback));
  // The stored knockback is used up once the call accepts it; on a 0 result it stays for a later
  // attempt.
  if (call_from<kBody, at::un_803224DC>(cpu, {rt::read32(cpu, fp + fighter::spawn_num)}) != 0)
    put(cpu, fp, fighter::crowd_knockback, 0.0);
  report_jump(cpu, fp);
}

// Lands without the events of ftCommon_8007D780.
void ftCommon_8007D6A4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  land(cpu, cpu.regs.gpr[3]);
}

void ftCommon_8007D780(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  landing_events(cpu, cpu.regs.gpr[3]);
}

// The events come first because they test the airborne state, the jump count and the report flag,
// and land resets these three.
void ftCommon_8007D7FC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = cpu.regs.gpr[3];
  landing_events(cpu, fp);
  land(cpu, fp);
}

// Sends the fighter to its neutral state: falling in the air, ft_8008A2BC on the ground.
void ftCommon_8007D92C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (rt::read32(cpu, fighter_of(cpu, gobj) + fighter::ground_or_air) == 1) call_from<kBody, at::ftCo_Fall_Enter>(cpu, {gobj});
  else call_from<kBody, at::ft_8008A2BC>(cpu, {gobj});
}

// --- stick angles, facing, hitlag and grab mash --------------------------

template <u32 Function, u32 Y, u32 X, bool Magnitude>
void stick_angle(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = cpu.regs.gpr[3];
  const f64 y = field(cpu, fp, Y);
  // With the magnitude of x the angle runs from -pi/2 to pi/2 and is the same for left and right:
  // (-1, 1) and (1, 1) both give pi/4. The result stays in f1 as atan2f leaves it.
  const f64 x = Magnitude ? magnitude(field(cpu, fp, X)) : field(cpu, fp, X);
  call_with_floats(cpu, at::atan2f, {}, {y, x});
}

void ftCo_GetLStickAngle(Cpu& cpu) { stick_angle<at::ftCo_GetLStickAngle, fighter::lstick_y, fighter::lstick_x, true>(cpu); }
void ftCo_GetCStickAngle(Cpu& cpu) { stick_angle<at::ftCo_GetCStickAngle, fighter::cstick_y, fighter::cstick_x, true>(cpu); }
// Keeps the sign of x, so the angle covers the full circle: (-1, 1) gives 3pi/4.
void ftCommon_8007D9D4(Cpu& cpu) { stick_angle<at::ftCommon_8007D9D4, fighter::lstick_y, fighter::lstick_x, false>(cpu); }

// A stick at rest counts as right, so this turns a left-facing fighter round when the stick is
// neutral.
void ftCommon_UpdateFacing(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  put(cpu, fp, fighter::facing_dir, fcmp_greater_or_equal(cpu.regs, field(cpu, fp, fighter::lstick_x), 0.0) ? 1.0 : -1.0);
}

void ftCommon_8007DA24(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  // Inside the dead zone, its edge included, the facing stays as it was.
  if (!fcmp_less(cpu.regs, ft_common_f32(cpu, ft_common_data::stick_dead_zone_x), magnitude(field(cpu, fp, fighter::lstick_x)))) return;
  put(cpu, fp, fighter::facing_dir, fcmp_less(cpu.regs, field(cpu, fp, fighter::lstick_x), 0.0) ? -1.0 : 1.0);
}

// The guest's integer-to-float idiom through the stack slot pair at r1+high.
f64 whole_from_slots(Cpu& cpu, u32 high, u32 value) {
  const u32 sp = cpu.regs.gpr[1];
  // For value 5 the low word is 0x80000005, which makes the double 2^52 + 2^31 + 5; subtracting
  // the bias leaves 5.0. Both words must be stored before the double is read.
  rt::write32(cpu, sp + high + 4, value ^ 0x80000000u);
  rt::write32(cpu, sp + high, 0x43300000);
  return ppc::fsubs(f64_at(cpu, sp + high), sda2_f64(cpu, kIntToFloatBias));
}

// fctiwz of h stored as its FPR image at r1+image; the integer's word back.
u32 truncated_to_slot(Cpu& cpu, u32 image, f64 h) {
  const u32 sp = cpu.regs.gpr[1];
  // fctiwz cuts towards zero and leaves the integer in the low half of the register image, hence
  // the read at +4.
  store_f64(cpu, sp + image, ppc::fctiwz(h));
  return rt::read32(cpu, sp + image + 4);
}

// r3 is the damage, r4 a motion id and f1 a multiplier; the frames come back in f1 as a whole
// number. The value is cut after each stage, so the order of the stages matters.
void ftCommon_CalcHitlag(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  auto& r = cpu.regs;
  const u32 d = r.gpr[3], k = r.gpr[4];
  const f64 m = r.fpr[1].ps0;
  f64 h = whole_from_slots(cpu, 56, d);
  // With a factor of 0.33 and an addend of 3, damage 10 gives 6.3 and is cut to 6; a multiplier of
  // 1.5 then makes 9.
  h = ppc::fmadds(h, ft_common_f32(cpu, ft_common_data::hitlag_damage_mult), ft_common_f32(cpu, ft_common_data::hitlag_damage_add));
  h = whole_from_slots(cpu, 40, truncated_to_slot(cpu, 48, h));
  h = ppc::fmuls(h, m);
  h = whole_from_slots(cpu, 24, truncated_to_slot(cpu, 32, h));
  // True for 39 and 40 only: the subtraction is unsigned, so smaller ids wrap to large values.
  // Continuing the example, a guard factor of 0.67 turns 9 into 6.
  if (k - 39 <= 1) {
    h = ppc::fmuls(h, ft_common_f32(cpu, ft_common_data::hitlag_guard_mult));
    // The guest reuses the slots crosswise here: the image at r1+24, the pair at r1+32.
    store_f64(cpu, r.gpr[1] + 24, ppc::fctiwz(h));
    rt::write32(cpu, r.gpr[1] + 36, rt::read32(cpu, r.gpr[1] + 28) ^ 0x80000000u);
    rt::write32(cpu, r.gpr[1] + 32, 0x43300000);
    h = ppc::fsubs(f64_at(cpu, r.gpr[1] + 32), sda2_f64(cpu, kIntToFloatBias));
  }
  set_fpr(r, 1, h);
}

// Starts a grab with f1 as the escape timer. The stick directions are cleared so that the first
// push in either axis counts as a change.
void ftCommon_InitGrab(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  put(cpu, fp, fighter::grab_mash_timer, arg(cpu, 1));
  rt::write8(cpu, fp + fighter::grab_mash_dir_y, 0);
  rt::write8(cpu, fp + fighter::grab_mash_dir_x, 0);
  // Bit 0 of r4 decides whether mashing shakes the fighter; without it the row fields keep their
  // former values, which are not read while shaking is off.
  set_flag(cpu, fp, kShakeEnabled, (cpu.regs.gpr[4] & 1) != 0);
  if (!flag(cpu, fp, kShakeEnabled)) return;
  rt::write8(cpu, fp + fighter::x1A52, 0);
  const u32 shake = rt::read32(cpu, sda_address(cpu, at::Fighter_GrabMashShake));
  // The number of rows is kept as a byte, so the row index in x1A52 can be wrapped against it.
  rt::write8(cpu, fp + fighter::x1A53, u8(rt::read32(cpu, shake + 4)));
}

// Records the stick's direction on one axis when it is pushed past q.
void mash_direction(Cpu& cpu, u32 fp, u32 stick, u32 direction) {
  // 0xFF marks the negative side and 1 the positive one. Between the thresholds the old mark
  // stays, so left, centre, left counts once, while left to right counts as a new push.
  if (fcmp_less(cpu.regs, field(cpu, fp, stick), -ft_common_f32(cpu, common::mash_stick))) rt::write8(cpu, fp + direction, 0xFF);
  if (fcmp_less(cpu.regs, ft_common_f32(cpu, common::mash_stick), field(cpu, fp, stick))) rt::write8(cpu, fp + direction, 1);
}

// Lowers the escape timer by f1 for a button press and again for a change of stick direction, so
// one call can take off twice the amount. r3 tells whether anything counted.
void ftCommon_GrabMash(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = cpu.regs.gpr[3];
  const f64 x = arg(cpu, 1);
  const bool pressed = (rt::read32(cpu, fp + fighter::buttons_pressed) & 0x80000F00u) != 0;
  if (pressed) put(cpu, fp, fighter::grab_mash_timer, ppc::fsubs(field(cpu, fp, fighter::grab_mash_timer), x));
  // The old directions have to be saved before mash_direction overwrites them; the comparison
  // below depends on it.
  const u8 ox = rt::read8(cpu, fp + fighter::grab_mash_dir_x), oy = rt::read8(cpu, fp + fighter::grab_mash_dir_y);
  mash_direction(cpu, fp, fighter::lstick_x, fighter::grab_mash_dir_x);
  mash_direction(cpu, fp, fighter::lstick_y, fighter::grab_mash_dir_y);
  bool mashed = true;
  if (rt::read8(cpu, fp + fighter::grab_mash_dir_x) != ox || rt::read8(cpu, fp + fighter::grab_mash_dir_y) != oy) {
    put(cpu, fp, fighter::grab_mash_timer, ppc::fsubs(field(cpu, fp, fighter::grab_mash_timer), x));
  } else if (!pressed) {
    mashed = false;
    // A frame without input switches the shake offset off.
    set_flag(cpu, fp, kShakeRowApplied, false);
  }
  if (mashed) {
    if (!flag(cpu, fp, kShakeEnabled)) {
      set_flag(cpu, fp, kShakeRowApplied, false);
    } else {
      set_flag(cpu, fp, kShakeRowApplied, true);
      // Steps to the next shake row and wraps at the count: with 4 rows the index runs 1, 2, 3, 0.
      rt::write8(cpu, fp + fighter::x1A52, u8(rt::read8(cpu, fp + fighter::x1A52) + 1));
      if (rt::read8(cpu, fp + fighter::x1A52) >= rt::read8(cpu, fp + fighter::x1A53)) rt::write8(cpu, fp + fighter::x1A52, 0);
    }
  }
  // Reported in each call, with 0 when nothing counted.
  call_from<kBody, at::pl_800402D0>(cpu, {rt::read8(cpu, fp + fighter::player_slot),
                                          flag(cpu, fp, fighter::is_sub_fighter) ? 1u : 0u, mashed ? 1u : 0u});
  cpu.regs.gpr[3] = mashed ? 1 : 0;
}

// --- state-exit cleanup --------------------------------------------------

void ftCommon_8007DB24(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  set_flag(cpu, fighter_of(cpu, gobj), fighter::state_effects_active, false);
  call_from<kBody, at::efLib_DestroyAll>(cpu, {gobj});
}

// Runs the fighter's two stored callbacks, each with the entity in r3, after the two sound-related
// calls on the record.
void ftCommon_8007DB58(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fighter_of(cpu, gobj);
  call_from<kBody, at::ft_80088770>(cpu, {fp});
  call_from<kBody, at::ft_800887CC>(cpu, {fp});
  // A zero callback is skipped. The second one is read after the first has run, so the first may
  // install or remove it.
  if (const u32 first = rt::read32(cpu, fp + fighter::x21DC); first != 0) {
    cpu.regs.gpr[3] = gobj;
    call_pointer_from<at::ftCommon_8007DB58, 0>(cpu, first);
  }
  if (const u32 second = rt::read32(cpu, fp + fighter::x21E0); second != 0) {
    cpu.regs.gpr[3] = gobj;
    call_pointer_from<at::ftCommon_8007DB58, 1>(cpu, second);
  }
}

// --- push-apart on the ground ------------------------------------------------------

// Whether two fighters stand on one floor line or on two lines joined end to end.
bool same_floor(Cpu& cpu, u32 fp, u32 other) {
  const u32 a = rt::read32(cpu, fp + fighter::coll_floor_line);
  const u32 b = rt::read32(cpu, other + fighter::coll_floor_line);
  if (a == b) return true;
  // The neighbours are asked for only when the lines differ, so fighters on the same line cost no
  // guest call.
  if (call_from<kBody, at::mpLineGetNext>(cpu, {a}) == b) return true;
  return call_from<kBody, at::mpLineGetPrev>(cpu, {a}) == b;
}

// The horizontal distance of the two body centres, and whether the bodies overlap.
struct Overlap {
  f64 dx;
  bool overlapping;
};
Overlap body_overlap(Cpu& cpu, u32 fp, u32 p, u32 other, u32 q) {
  // The centre lies in front of or behind the position, depending on facing. With x = 10, an
  // offset of 2 and facing -1 it is at 8.
  const f64 e1 = ppc::fmadds(field(cpu, fp, fighter::body_centre_offset), field(cpu, fp, fighter::facing_dir), f32_at(cpu, p));
  const f64 e2 = ppc::fmadds(field(cpu, other, fighter::facing_dir), field(cpu, other, fighter::body_centre_offset), f32_at(cpu, q));
  const f64 dx = ppc::fsubs(e1, e2);
  const f64 widths = ppc::fadds(field(cpu, fp, fighter::body_half_width), field(cpu, other, fighter::body_half_width));
  // Strict, so bodies that just touch do not overlap and are not pushed.
  return {dx, fcmp_greater(cpu.regs, widths, magnitude(dx))};
}

// The reference position of a fighter into a stack buffer.
void reference_position(Cpu& cpu, u32 fp, u32 buffer) { call_from<kBody, at::ftCommon_8007F8B4>(cpu, {fp, buffer}); }

// -k below zero, +k otherwise.
f64 step_by_sign(Cpu& cpu, f64 value, f64 k) { return fcmp_less(cpu.regs, value, 0.0) ? -k : k; }

// Adds a push away from each overlapping fighter to extra_vel_x and extra_vel_z. r4 points to this
// fighter's reference position, and the caller must have zeroed both fields, since the pushes
// accumulate.
void ftCommon_8007DD7C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::ftCommon_8007DD7C));
  auto& r = cpu.regs;
  const u32 gobj = r.gpr[3], p = r.gpr[4];
  const u32 q = frame.locals();
  const u32 fp = fighter_of(cpu, gobj);
  // Tells whether the walk has already passed this fighter. It settles ties between fighters at
  // the same spot.
  bool seen = false;
  for (u32 v = first_fighter(cpu); v != 0; v = rt::read32(cpu, v + tul_gobj::p_next)) {
    // Members of the same player do not push each other here; ftCommon_8007DFD0 treats that pair.
    if (v == gobj || call_from<kBody, at::ftLib_IsSamePlayer>(cpu, {v, gobj}) != 0) {
      seen = true;
      continue;
    }
    const u32 other = fighter_of(cpu, v);
    // Skips fighters that are asleep, in the air, held in a grab, secondary members of a pair, or
    // on an unconnected floor.
    if (flag(cpu, other, fighter::is_sleeping) || rt::read32(cpu, other + fighter::ground_or_air) != 0 ||
        rt::read32(cpu, other + fighter::grab_holder) != 0 || flag(cpu, other, fighter::is_sub_fighter) ||
        !same_floor(cpu, fp, other))
      continue;
    reference_position(cpu, other, q);
    const Overlap o = body_overlap(cpu, fp, p, other, q);
    if (!o.overlapping) continue;
    const f64 k = ft_common_f32(cpu, common::push_step);
    // dx is this centre minus the other, so a fighter on the left gets a negative push. At dx = 0
    // the list order decides: the earlier fighter has passed itself and gets -k, the later one +k,
    // and so they part.
    const f64 s = !fcmp_equal(r, o.dx, 0.0) ? step_by_sign(cpu, o.dx, k) : seen ? -k : k;
    put(cpu, fp, fighter::extra_vel_x, ppc::fadds(field(cpu, fp, fighter::extra_vel_x), s));
    const f64 k2 = ft_common_f32(cpu, common::push_depth_step);
    f64 s2;
    // In depth the existing z difference decides first, then the horizontal one, then the list
    // order.
    if (!fcmp_equal(r, ppc::fsubs(f32_at(cpu, p + 8), f32_at(cpu, q + 8)), 0.0))
      s2 = step_by_sign(cpu, ppc::fsubs(f32_at(cpu, p + 8), f32_at(cpu, q + 8)), k2);
    else if (!fcmp_equal(r, o.dx, 0.0))
      s2 = step_by_sign(cpu, o.dx, k2);
    else
      s2 = seen ? -k2 : k2;
    put(cpu, fp, fighter::extra_vel_z, ppc::fadds(field(cpu, fp, fighter::extra_vel_z), s2));
  }
}

// Push for the secondary fighter of a pair: it steps back in depth when it overlaps its main
// fighter, and then takes part in the common push.
void ftCommon_8007DFD0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::ftCommon_8007DFD0));
  const u32 gobj = cpu.regs.gpr[3], p = cpu.regs.gpr[4];
  const u32 q = frame.locals();
  const u32 fp = fighter_of(cpu, gobj);
  const u32 main = fighter_of(cpu, call_from<kBody, at::Player_GetEntity>(cpu, {rt::read8(cpu, fp + fighter::player_slot)}));
  if (!flag(cpu, main, fighter::is_sleeping) && rt::read32(cpu, main + fighter::ground_or_air) == 0 &&
      same_floor(cpu, fp, main)) {
    reference_position(cpu, main, q);
    if (body_overlap(cpu, fp, p, main, q).overlapping)
      put(cpu, fp, fighter::extra_vel_z,
          ppc::fsubs(field(cpu, fp, fighter::extra_vel_z), ft_common_f32(cpu, common::second_depth_step)));
  }
  call_from<kBody, at::ftCommon_8007DD7C>(cpu, {gobj, p});
}

// Recomputes the push velocities of a fighter on the ground. It starts from 0, collects the
// pushes, and otherwise leads the fighter back to depth 0 within the allowed depth range.
void ftCommon_8007E0E4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::ftCommon_8007E0E4));
  auto& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 fp = fighter_of(cpu, gobj);
  const u32 p = frame.locals();
  put(cpu, fp, fighter::extra_vel_z, 0.0);
  put(cpu, fp, fighter::extra_vel_x, 0.0);
  // The velocities are already 0 at this point, so a fighter in hitlag, in the air or without
  // collision keeps no push from an earlier frame.
  if (flag(cpu, fp, fighter::coll_interactions_off) || flag(cpu, fp, fighter::hitlag_active) ||
      rt::read32(cpu, fp + fighter::ground_or_air) != 0)
    return;
  // Main and secondary fighters have separate steps and limits for depth.
  const bool second = flag(cpu, fp, fighter::is_sub_fighter);
  const f64 ret = ft_common_f32(cpu, second ? common::second_depth_step : common::push_depth_step);
  const f64 limit = ft_common_f32(cpu, second ? common::second_depth_limit : common::push_depth_limit);
  reference_position(cpu, fp, p);
  if (!flag(cpu, fp, fighter::state_flag_l)) {
    if (!flag(cpu, fp, fighter::is_sub_fighter)) call_from<kBody, at::ftCommon_8007DD7C>(cpu, {gobj, p});
    else call_from<kBody, at::ftCommon_8007DFD0>(cpu, {gobj, p});
  }
  const u32 pz = p + 8;
  // Nobody pushed in depth, so the fighter drifts back to the plane by one step: from z = -0.5
  // with a positive step, from 0.5 with a negative one.
  if (fcmp_equal(r, field(cpu, fp, fighter::extra_vel_z), 0.0) && !fcmp_equal(r, f32_at(cpu, pz), 0.0))
    put(cpu, fp, fighter::extra_vel_z, fcmp_less(r, f32_at(cpu, pz), 0.0) ? ret : -ret);
  const f64 v = field(cpu, fp, fighter::extra_vel_z);
  // The step would reach or pass the plane, so it is shortened to end there: z = -0.2 with a
  // velocity of 0.3 gets 0.2. Without this the fighter would swing around 0.
  const bool crosses_up = fcmp_greater(r, v, 0.0) && fcmp_less(r, f32_at(cpu, pz), 0.0) &&
                          fcmp_greater_or_equal(r, ppc::fadds(f32_at(cpu, pz), v), 0.0);
  const bool crosses_down = !crosses_up && fcmp_less(r, v, 0.0) && fcmp_greater(r, f32_at(cpu, pz), 0.0) &&
                            fcmp_less_or_equal(r, ppc::fadds(f32_at(cpu, pz), v), 0.0);
  if (crosses_up || crosses_down) {
    put(cpu, fp, fighter::extra_vel_z, -f32_at(cpu, pz));
    store_f32(cpu, pz, 0.0);
  }
  // Shortens a step that would leave the depth range so that it ends on the limit: z = 2.8,
  // velocity 0.5 and limit 3.0 give about 0.2.
  if (fcmp_less(r, limit, ppc::fadds(f32_at(cpu, pz), field(cpu, fp, fighter::extra_vel_z))))
    put(cpu, fp, fighter::extra_vel_z, ppc::fsubs(limit, f32_at(cpu, pz)));
  if (fcmp_less(r, ppc::fadds(f32_at(cpu, pz), field(cpu, fp, fighter::extra_vel_z)), -limit))
    put(cpu, fp, fighter::extra_vel_z, ppc::fsubs(-limit, f32_at(cpu, pz)));
  // The secondary fighter gives way in depth alone; sideways pushes added by ftCommon_8007DD7C are
  // discarded.
  if (second) put(cpu, fp, fighter::extra_vel_x, 0.0);
}

// --- shield-knockback vector and catch setters ---------------------------------------

void ftCommon_8007E2A4(Cpu& cpu) {
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  put(cpu, fp, fighter::shield_kb_vel, ppc::fmuls(field(cpu, fp, kFloorNormalY), field(cpu, fp, fighter::ground_shield_kb_vel)));
  put(cpu, fp, fighter::shield_kb_vel + 4,
      ppc::fmuls(-field(cpu, fp, fighter::coll_floor_normal), field(cpu, fp, fighter::ground_shield_kb_vel)));
}

// Stores the mask and the three callbacks for being caught. The order differs from the fields: r6
// goes to cb_eaten and r7 to cb_grab_held_holder.
void ftCommon_8007E2D0(Cpu& cpu) {
  auto& r = cpu.regs;
  const u32 fp = r.gpr[3];
  set_flag(cpu, fp, fighter::state_flag_n, true);
  rt::write16(cpu, fp + fighter::catch_mask, u16(r.gpr[4]));
  rt::write32(cpu, fp + fighter::cb_grab_held, r.gpr[5]);
  rt::write32(cpu, fp + fighter::cb_grab_held_holder, r.gpr[7]);
  rt::write32(cpu, fp + fighter::cb_eaten, r.gpr[6]);
}

void ftCommon_8007E2F4(Cpu& cpu) { rt::write16(cpu, cpu.regs.gpr[3] + fighter::x1A6A, u16(cpu.regs.gpr[4])); }

// Every velocity field of the fighter +0.0, in the guest's order.
void zero_velocities(Cpu& cpu, u32 fp) {
  // Offsets of 20 f32 fields. ftCommon_8007EFC8 clears them on the incoming record and afterwards
  // copies selected ones from the outgoing record.
  static constexpr u32 kFields[] = {0xE4, 0xE8, 0x7C, 0x78, 0x74, 0xEC, 0x88, 0x84, 0x80, 0xF0,
                                    0x94, 0x90, 0x8C, 0xF4, 0xA0, 0x9C, 0x98, 0xDC, 0xD8, 0xD4};
  for (const u32 offset : kFields) put(cpu, fp, offset, 0.0);
}

void ftCommon_8007E2FC(Cpu& cpu) { zero_velocities(cpu, fighter_of(cpu, cpu.regs.gpr[3])); }

// --- bone translation, floor tilt and the accessory ------------------------

constexpr JointHeaderTexts kJointTexts{0x804D3A74, 0x804D3A7C, 0};
constexpr u32 kNullVector = 0x803C0DA4;

// The joint of the fighter's common bone 4, its parts-table address read first.
u32 bone4_joint(Cpu& cpu, u32 fp) {
  const u32 parts = rt::read32(cpu, fp + fighter::parts);
  const u32 i = call_from<kBody, at::ftParts_GetBoneIndex>(cpu, {fp, 4});
  // Table entries are 16 bytes long with the joint in the first word.
  return rt::read32(cpu, parts + 16 * i);
}

// The engine's inline test whether a joint's matrix is pending recomputation.
bool ftcommon_jobj_mtx_dirty(Cpu& cpu, u32 joint) {
  // The number is the line that the engine's own assertion reports.
  if (joint == 0) joint_step_assert<kBody, 0>(cpu, kJointTexts.file, 564, kJointTexts.null_joint);
  return jobj_mtx_dirty_flag(cpu, joint);
}

// Remembers the present translation of bone 4 as the starting point for ftCommon_8007E3EC, so it
// has to run before that function.
void ftCommon_8007E358(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  const u32 j = bone4_joint(cpu, fp);
  const u32 saved = fp + fighter::saved_bone_translation;
  check_joint_step<kBody, 0>(cpu, kJointTexts, j, 979, saved, 980, kNullVector);
  // The three words are all read before the first is written.
  const u32 x = rt::read32(cpu, j + tul_jobj::translate), y = rt::read32(cpu, j + tul_jobj::translate + 4),
            z = rt::read32(cpu, j + tul_jobj::translate + 8);
  rt::write32(cpu, saved, x);
  rt::write32(cpu, saved + 4, y);
  rt::write32(cpu, saved + 8, z);
}

// Scales the movement of bone 4 by the fighter's height ratio: the step from the saved translation
// to the present one is shortened or stretched, and the result goes to both the saved copy and the
// joint.
void ftCommon_8007E3EC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 v = cpu.regs.gpr[1] + 8;
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  const u32 j = bone4_joint(cpu, fp);
  // A joint whose matrix is not pending has not been moved, so there is no step to scale.
  if (!ftcommon_jobj_mtx_dirty(cpu, j)) return;
  get_joint_vector3<kBody, 1>(cpu, kJointTexts, j, tul_jobj::translate, v, 979, 980, kNullVector);
  const u32 saved = fp + fighter::saved_bone_translation;
  // With a saved value of 2, a present value of 3 and a ratio of 0.5 the step is 1 and the new
  // value 2.5. The saved vector is overwritten with it, which makes it the base of the next step.
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, v + i, ppc::fsubs(f32_at(cpu, v + i), f32_at(cpu, saved + i)));
  for (u32 i = 0; i < 12; i += 4)
    store_f32(cpu, saved + i, ppc::fmadds(f32_at(cpu, v + i), field(cpu, fp, fighter::part2_height_ratio), f32_at(cpu, saved + i)));
  set_joint_vector3<kBody, 0, 3>(cpu, kJointTexts, j, tul_jobj::translate, saved, 916, 917, kNullVector);
}

// Tilts part 0 to the slope. For a floor normal of (-0.6, 0.8) atan2f gives about -0.64, and the
// rotation is +0.64 radians; flat ground gives 0.
void ftCommon_8007E5AC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = cpu.regs.gpr[3];
  call_with_floats(cpu, at::atan2f, {}, {field(cpu, fp, fighter::coll_floor_normal), field(cpu, fp, kFloorNormalY)});
  const f64 a = cpu.regs.fpr[1].ps0;
  // The floor normal has meaning only for a fighter on the ground, so an airborne one stops here.
  if (rt::read32(cpu, fp + fighter::ground_or_air) != 0) call___assert(cpu, kSourceFile, 1146, kAirborneCondition);
  call_with_floats(cpu, at::ftPartSetRotZ, {fp, 0}, {-a});
}

// Loads a joint tree as the fighter's accessory. There is a single slot, and a second accessory is
// reported and asserted.
void ftCommon_SetAccessory(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = cpu.regs.gpr[3], desc = cpu.regs.gpr[4];
  if (rt::read32(cpu, fp + fighter::x20A0) != 0) {
    call_from<kBody, at::OSReport>(cpu, {kSecondAccessoryFormat});
    call___assert(cpu, kSourceFile, 1158, kBadFloorCondition);
  }
  rt::write32(cpu, fp + fighter::x20A0, call_from<kBody, at::TUL_JObjLoadJoint>(cpu, {desc}));
}

// Attaches an animation to the accessory and sets it to frame 0; without an accessory nothing
// happens.
void ftCommon_8007E690(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = cpu.regs.gpr[3], anim = cpu.regs.gpr[4];
  if (rt::read32(cpu, fp + fighter::x20A0) == 0) return;
  call_from<kBody, at::TUL_JObjAddAnimAll>(cpu, {rt::read32(cpu, fp + fighter::x20A0), anim, 0, 0});
  call_with_floats(cpu, at::TUL_JObjReqAnimAll, {rt::read32(cpu, fp + fighter::x20A0)}, {0.0});
}

// --- held items --------------------------------------------------------------

// The fighter kind's entry of a per-kind hook table, called with (gobj, x)
// when it is set; it returns after the Caller's call through the pointer.
template <u32 Caller>
void kind_hook(Cpu& cpu, u32 table, u32 gobj, u32 fp, u32 x) {
  // An entry of 0 means that the kind has no hook. The index is the fighter kind with 4 bytes per
  // entry.
  if (rt::read32(cpu, table + 4 * rt::read32(cpu, fp + fighter::kind)) == 0) return;
  const u32 hook = rt::read32(cpu, table + 4 * rt::read32(cpu, fp + fighter::kind));
  set_args(cpu, {gobj, x});
  call_pointer_from<Caller>(cpu, hook);
}

// Lets go of an item. r4 is the item and r5 a word handed on to the kind's hook.
void ftCommon_8007E6DC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], item = cpu.regs.gpr[4], x = cpu.regs.gpr[5];
  const u32 fp = fighter_of(cpu, gobj);
  // An item in the second hand is simply forgotten; the hook and the report below concern the main
  // held item.
  const u32 second = rt::read32(cpu, fp + fighter::held_item_2);
  if (second != 0 && second == item) {
    rt::write32(cpu, fp + fighter::held_item_2, 0);
    return;
  }
  if (call_from<kBody, at::ftCo_800C5240>(cpu, {gobj}) != 0) call_from<kBody, at::ftCo_800C5500>(cpu, {gobj});
  kind_hook<at::ftCommon_8007E6DC>(cpu, at::ftData_OnItemDropExt, gobj, fp, x);
  const u32 sub = flag(cpu, fp, fighter::is_sub_fighter) ? 1 : 0;
  call_from<kBody, at::pl_8003EA08>(cpu, {rt::read8(cpu, fp + fighter::player_slot), sub});
  // Cleared last, so the kind's hook still finds the item in the record.
  rt::write32(cpu, fp + fighter::held_item, 0);
}

// Passes the entity and the word from r4 to the hook. The macro-like parameters fix the guest
// caller and the table.
template <u32 Function, u32 Table>
void item_hook(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  kind_hook<Function>(cpu, Table, gobj, fighter_of(cpu, gobj), cpu.regs.gpr[4]);
}

void ftCommon_8007E79C(Cpu& cpu) { item_hook<at::ftCommon_8007E79C, at::ftData_OnItemDrop>(cpu); }
void ftCommon_8007E7E4(Cpu& cpu) { item_hook<at::ftCommon_8007E7E4, at::ftData_OnItemPickup>(cpu); }
void ftCommon_8007E82C(Cpu& cpu) { rt::write32(cpu, fighter_of(cpu, cpu.regs.gpr[3]) + fighter::held_special_item, 0); }

// Whether the fighter holds the sword.
bool holds_sword(Cpu& cpu, u32 fp) {
  const u32 h = rt::read32(cpu, fp + fighter::held_item);
  // The classifier is tested first, because a held entity need not be an item and itGetKind is
  // meant for items.
  if (h == 0 || rt::read16(cpu, h + tul_gobj::classifier) != kItemClassifier) return false;
  return call_from<kBody, at::itGetKind>(cpu, {rt::read32(cpu, fp + fighter::held_item)}) == kSwordKind;
}

// Passes a target for index r4 to the held sword; without a sword nothing happens.
void ftCommon_8007EEC8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = cpu.regs.gpr[3], n = cpu.regs.gpr[4], t = cpu.regs.gpr[5];
  if (!holds_sword(cpu, fp)) return;
  // r5 is in units of 1/256: 128 becomes 0.5 and 256 becomes 1.0.
  const f64 target = ppc::fmuls(ppc::to_single(f64(i32(t))), ppc::to_single(ppc::fdiv(1.0, 256.0)));
  call_with_floats(cpu, at::it_80284FC4, {rt::read32(cpu, fp + fighter::held_item), n}, {target});
}

void ftCommon_8007EF5C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = cpu.regs.gpr[3], n = cpu.regs.gpr[4];
  if (!holds_sword(cpu, fp)) return;
  call_from<kBody, at::it_80285024>(cpu, {rt::read32(cpu, fp + fighter::held_item), n});
}

// --- parasol -----------------------------------------------------------------

// The parasol status of an item motion, by item kind; -1 outside the tables.
i32 parasol_status(Cpu& cpu, u32 fp) {
  // Indexed by motion minus 4: motion 7 gives status 0, and motion 4 gives 6.
  static constexpr i32 kCommon[] = {6, 4, 5, 0, 1, 2, 3};  // motions 4 to 10
  static constexpr i32 kOwn[] = {6, 4, 6};                 // motions 0 to 2
  if (rt::read32(cpu, fp + fighter::held_item) != 0 &&
      call_from<at::ftGetParasolStatus, at::itGetKind, 0>(cpu, {rt::read32(cpu, fp + fighter::held_item)}) ==
          kParasolKind) {
    const u32 m =
        call_from<at::ftGetParasolStatus, at::itGetMotionId, 0>(cpu, {rt::read32(cpu, fp + fighter::held_item)});
    // Unsigned, so motions 0 to 3 wrap and fail the test like those above 10. Control then falls
    // to the test for the other parasol, which ends in -1.
    if (m - 4 < 7) return kCommon[m - 4];
  }
  const u32 h = rt::read32(cpu, fp + fighter::held_item);
  if (h == 0) return -1;
  if (call_from<at::ftGetParasolStatus, at::itGetKind, 1>(cpu, {h}) != kOwnParasolKind) return -1;
  const u32 m =
      call_from<at::ftGetParasolStatus, at::itGetMotionId, 1>(cpu, {rt::read32(cpu, fp + fighter::held_item)});
  return m <= 2 ? kOwn[m] : -1;
}

// Returns the status in r3, with -1 when neither parasol is held or its motion has no status.
void ftGetParasolStatus(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = u32(parasol_status(cpu, fighter_of(cpu, cpu.regs.gpr[3])));
}

// Starts a motion of the held parasol. r4 is the status that indexes the tables, and f1 the number
// of frames the motion should take, or the plain rate.
void ftCommon_8007E83C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  auto& r = cpu.regs;
  const u32 gobj = r.gpr[3], i = r.gpr[4];
  const f64 v = r.fpr[1].ps0;
  const u32 fp = fighter_of(cpu, gobj);
  // Both later paths read the held item, so a fighter without a parasol must not get past this
  // point.
  if (i32(call_from<kBody, at::ftGetParasolStatus>(cpu, {gobj})) == -1)
    call___assert(cpu, kSourceFile, 1276, kNoParasolCondition);
  f64 speed;
  if (fcmp_equal(r, v, sda2_f32(cpu, kParasolPlainRate))) {
    speed = field(cpu, fp, fighter::pulse_value);
  } else {
    const u32 h = rt::read32(cpu, fp + fighter::held_item);
    const bool common_kind = call_from<at::ftCommon_8007E83C, at::itGetKind, 0>(cpu, {h}) == kParasolKind;
    const u32 n = common_kind ? call_from<kBody, at::it_8028B08C>(cpu, {h, rt::read32(cpu, at::parasol_table_2 + 4 * i)})
                              : call_from<kBody, at::it_802BDA40>(cpu, {h, rt::read32(cpu, at::parasol_table_4 + 4 * i)});
    const u32 sp = r.gpr[1];
    const f64 frames = ppc::fsubs(magic_double(cpu, sp + 24, n ^ 0x80000000u, WordOrder::high_first),
                                  sda2_f64(cpu, kIntToFloatBias));
    // Stretches the motion to the requested time: a motion of 30 frames wanted in 15 runs at twice
    // the pulse value. A length of 0 is not guarded against here.
    speed = ppc::fmuls(field(cpu, fp, fighter::pulse_value), ppc::fdivs(frames, v));
  }
  const u32 h = rt::read32(cpu, fp + fighter::held_item);
  const bool common_kind = call_from<at::ftCommon_8007E83C, at::itGetKind, 1>(cpu, {h}) == kParasolKind;
  // f1 and r3 are set after itGetKind, since that call uses the registers itself.
  set_fpr(r, 1, speed);
  r.gpr[3] = h;
  // One call through the pointer per kind, or one the two paths share.
  if (common_kind) call_pointer_from<at::ftCommon_8007E83C, 0>(cpu, rt::read32(cpu, at::parasol_table_1 + 4 * i));
  else call_pointer_from<at::ftCommon_8007E83C, 1>(cpu, rt::read32(cpu, at::parasol_table_3 + 4 * i));
}

// --- damage tally ----------------------------------------------------------

void ftCommon_8007EA90(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  auto& r = cpu.regs;
  const u32 fp = r.gpr[3], amount = r.gpr[4];
  const u32 v = r.gpr[1] + 8;
  // A 0 from gm_8016B0B4 means the tally does not apply, and nothing else is done.
  if (call_from<kBody, at::gm_8016B0B4>(cpu) == 0) return;
  const f64 k = field(cpu, fp, fighter::hit_knockback);
  f64 a, m;
  if (!fcmp_equal(r, k, 0.0)) {
    call_with_floats(cpu, at::ftCo_Damage_CalcAngle, {fp}, {k});
    a = r.fpr[1].ps0;
    if (fcmp_greater(r, field(cpu, fp, fighter::damage_direction), 0.0)) {
      // Mirrors the angle left to right. pi/4 becomes 3pi/4; above pi the 3pi keeps the result
      // positive, so 7pi/4 becomes 5pi/4.
      const f64 c = fcmp_greater(r, a, kPi) ? ppc::fmul(3.0, kPi) : kPi;
      a = ppc::to_single(ppc::fsub(c, a));
    }
    rt::write32(cpu, v, rt::read32(cpu, fp + fighter::damage_pos));
    rt::write32(cpu, v + 4, rt::read32(cpu, fp + fighter::damage_pos + 4));
    store_f32(cpu, v + 8, 0.0);
    m = k;
  } else {
    // Without knockback it goes straight up with the common magnitude, starting from the camera
    // bone instead of the point of the hit.
    a = ppc::to_single(ppc::fdiv(kPi, 2.0));
    m = ft_common_f32(cpu, common::tally_magnitude);
    call_from<kBody, at::ftLib_GetCameraBonePos>(cpu, {rt::read32(cpu, fp + fighter::gobj), v});
  }
  call_with_floats(cpu, at::it_802E5F8C, {rt::read32(cpu, fp + fighter::gobj), v, amount, 1}, {a, m});
  // Saved at once, because the calls below return in r3 as well.
  const u32 n = r.gpr[3];
  // With no attacker known nobody is credited.
  if (rt::read32(cpu, fp + fighter::last_attacker_slot) == kNoSlot) return;
  const u32 t = call_from<kBody, at::Player_GetUnk98>(cpu, {rt::read32(cpu, fp + fighter::last_attacker_slot)});
  call_from<kBody, at::Player_SetUnk98>(cpu, {rt::read32(cpu, fp + fighter::last_attacker_slot), t + n});
}

// --- controller rumble -----------------------------------------------------

// Whether the fighter's player slot lets its controller rumble.
bool rumble_gate(Cpu& cpu, u32 fp, u32 site = rt::kSoleSite) {
  // Asks with the slot and the main or secondary index. Starting and removing a rumble both pass
  // through this gate.
  return call_at_site(cpu, at::Player_8003544C, site,
                      {rt::read8(cpu, fp + fighter::player_slot), flag(cpu, fp, fighter::is_sub_fighter) ? 1u : 0u}) !=
         0;
}

// Pattern k queued under id k + 2 for d frames unless the slot or the
// fighter forbids it; run in the caller's frame. `site` numbers its calls
// among the caller's where the caller performs it more than once.
void ftcommon_rumble_body(Cpu& cpu, u32 fp, u32 k, u32 d, u32 site = rt::kSoleSite) {
  // The gate is called first, so the guest sees that call even for a fighter that is asleep or
  // without a controller. The id k + 2 is what a later removal must name.
  if (!rumble_gate(cpu, fp, site)) return;
  if (flag(cpu, fp, fighter::is_sleeping)) return;
  if (flag(cpu, fp, fighter::controller_off)) return;
  call_at_site(cpu, at::lb_80014574, site, {rt::read8(cpu, fp + fighter::pad_port), k + 2, k, d});
}

// r3 is the fighter, r4 the pattern and r5 the duration.
void ftCommon_8007EBAC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  ftcommon_rumble_body(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]);
}


// Offers the rumble to the fighters in the list; each one passes its own gate and sleep tests, and
// a refusal does not end the walk.
void ftCommon_8007EC30(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 k = cpu.regs.gpr[3], d = cpu.regs.gpr[4];
  for (u32 g = first_fighter(cpu); g != 0; g = rt::read32(cpu, g + tul_gobj::p_next))
    ftcommon_rumble_body(cpu, fighter_of(cpu, g), k, d);
}

// Removes what ftCommon_8007EBAC queued for the same pattern. Sleep and controller_off are not
// tested, so a rumble can be ended after either has begun.
void ftCommon_8007ECD4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = cpu.regs.gpr[3], k = cpu.regs.gpr[4];
  if (!rumble_gate(cpu, fp)) return;
  call_from<kBody, at::TUL_PadRumbleRemoveId>(cpu, {rt::read8(cpu, fp + fighter::pad_port), k + 2});
}

// Addresses the controller port directly, without the gate.
void ftCommon_8007ED2C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::lb_800145C0>(cpu, {rt::read8(cpu, cpu.regs.gpr[3] + fighter::pad_port)});
}

// A rumble of `kind` for n x factor + offset frames, when that is at least one.
void scaled_rumble(Cpu& cpu, u32 factor, u32 offset, u32 kind) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = cpu.regs.gpr[3];
  const i32 n = i32(cpu.regs.gpr[4]);
  const f64 a = ft_common_f32(cpu, factor);
  const f64 b = ft_common_f32(cpu, offset);
  // With n = 10, a factor of 0.5 and an offset of 2 the rumble lasts 7 frames. A result of 0.9 is
  // cut to 0 and starts nothing.
  const i32 t = ppc::truncate_to_i32(ppc::fmadds(ppc::to_single(f64(n)), a, b));
  if (t < 1) return;
  ftcommon_rumble_body(cpu, fp, kind, u32(t));
}

// Patterns 5 and 10 differ in their common factors, so the same amount can give two durations.
void ftCommon_8007ED50(Cpu& cpu) { scaled_rumble(cpu, common::rumble5_factor, common::rumble5_offset, 5); }
void ftCommon_8007EE0C(Cpu& cpu) { scaled_rumble(cpu, common::rumble10_factor, common::rumble10_offset, 10); }

// --- model scale, facing and position ------------------------------------------

void ftCommon_8007EFC0(Cpu& cpu) { rt::write16(cpu, cpu.regs.gpr[3] + fighter::state_countdown, u16(cpu.regs.gpr[4])); }

// The product of the fighter's present scale and its kind's model scale.
void ftCommon_GetModelScale(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  set_fpr(cpu.regs, 1, ppc::fmuls(field(cpu, fp, fighter::scale), field(cpu, fp, fighter::attr_model_scale)));
}

void ftCommon_8007F6A4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::ftCommon_8007F6A4));
  const u32 fp = cpu.regs.gpr[3], joint = cpu.regs.gpr[4];
  const u32 stored = rt::read32(cpu, rt::read32(cpu, fp + fighter::kind_data));
  const f64 s = ppc::fdivs(1.0, f32_at(cpu, stored + kStoredModelScale));
  const u32 v = cpu.regs.gpr[1] + 8;
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, v + i, s);
  set_joint_vector3<kBody, 0, 0>(cpu, kJointTexts, joint, tul_jobj::scale, v, 760, 0, 0);
}

// Keeps the size of the ground and air velocities and gives both the facing's sign, or the
// opposite one. Speed -3 with facing 1 becomes 3, or -3 when turned against.
void turn_velocities(Cpu& cpu, bool against) {
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  for (const u32 velocity : {fighter::ground_vel, fighter::self_vel}) {
    const f64 facing = field(cpu, fp, fighter::facing_dir);
    put(cpu, fp, velocity, ppc::fmuls(against ? -facing : facing, magnitude(field(cpu, fp, velocity))));
  }
}

void ftCommon_8007F76C(Cpu& cpu) { turn_velocities(cpu, false); }
void ftCommon_8007F7B4(Cpu& cpu) { turn_velocities(cpu, true); }

// Returns the address of the stage scale matrix, or 0 when the scale is exactly 1 and no matrix is
// needed.
void ftCommon_8007F804(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = fcmp_equal(cpu.regs, field(cpu, fp, fighter::stage_x_scale), 1.0) ? 0 : fp + fighter::stage_scale_mtx;
}

// The position plus the movement still pending, written to the buffer in r4. The push functions
// use this sum as their reference position.
void ftCommon_8007F8B4(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3], v = cpu.regs.gpr[4];
  for (u32 i = 0; i < 12; i += 4)
    store_f32(cpu, v + i, ppc::fadds(field(cpu, fp, fighter::cur_pos + i), field(cpu, fp, fighter::pending_pos_delta + i)));
}

// --- per-kind hooks --------------------------------------------------------------

// The kind's entry of a hook table, called with the fighter's entity when set;
// it returns after the Caller's call through the pointer.
template <u32 Caller, u32 K = rt::kSoleSite>
void kind_event_hook(Cpu& cpu, u32 table, u32 gobj, u32 fp) {
  // Like kind_hook, but the entity is the single argument.
  const u32 hook = rt::read32(cpu, table + 4 * rt::read32(cpu, fp + fighter::kind));
  if (hook == 0) return;
  cpu.regs.gpr[3] = gobj;
  call_pointer_from<Caller, K>(cpu, hook);
}

// Builds a port that does nothing besides running the kind's hook from one table.
template <u32 Function, u32 Table>
void event_hook(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, Function));
  const u32 gobj = cpu.regs.gpr[3];
  kind_event_hook<Function>(cpu, Table, gobj, fighter_of(cpu, gobj));
}

// Runs the kind's hook for hiding an item, but only while one is held; show_held_item is not
// changed.
void ftCommon_8007F578(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::ftCommon_8007F578));
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fighter_of(cpu, gobj);
  if (rt::read32(cpu, fp + fighter::held_item) == 0) return;
  kind_event_hook<at::ftCommon_8007F578>(cpu, at::ftData_OnItemInvisible, gobj, fp);
}

void ftCommon_8007F5CC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::ftCommon_8007F5CC));
  const u32 gobj = cpu.regs.gpr[3], shown = cpu.regs.gpr[4];
  const u32 fp = fighter_of(cpu, gobj);
  // The hook runs only on a real change, so asking twice for the same visibility is harmless. r4
  // is expected to be 0 or 1, as it is compared with the flag as a whole word.
  if (rt::read32(cpu, fp + fighter::held_item) != 0 && u32(flag(cpu, fp, fighter::show_held_item)) != shown)
  {
    // One call through the pointer per table, or one both paths share.
    if (shown != 0) kind_event_hook<at::ftCommon_8007F5CC, 0>(cpu, at::ftData_OnItemVisible, gobj, fp);
    else kind_event_hook<at::ftCommon_8007F5CC, 1>(cpu, at::ftData_OnItemInvisible, gobj, fp);
  }
  // Stored even without a held item, so an item picked up later finds the wanted visibility.
  set_flag(cpu, fp, fighter::show_held_item, (shown & 1) != 0);
}

void ftCommon_8007F824(Cpu& cpu) { event_hook<at::ftCommon_8007F824, at::ftData_OnKnockbackEnter>(cpu); }
void ftCommon_8007F86C(Cpu& cpu) { event_hook<at::ftCommon_8007F86C, at::ftData_OnKnockbackExit>(cpu); }

void ftCommon_8007F8E8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::ftCommon_8007F8E8));
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fighter_of(cpu, gobj);
  // Skipped only when both item slots are filled; one filled slot still lets the hook run.
  if (rt::read32(cpu, fp + fighter::attached_item_a) != 0 && rt::read32(cpu, fp + fighter::attached_item_b) != 0) return;
  kind_event_hook<at::ftCommon_8007F8E8>(cpu, at::ftData_UnkMotionStates2, gobj, fp);
}

// Takes the worn item off the record. The slot is cleared first, so the calls that follow see the
// fighter without it.
void ftCommon_8007F9B4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::ftCommon_8007F9B4));
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fighter_of(cpu, gobj);
  rt::write32(cpu, fp + fighter::attached_item_a, 0);
  call_from<kBody, at::ftCo_800D105C>(cpu, {gobj});
  call_with_floats(cpu, at::ft_80081C88, {gobj}, {field(cpu, fp, fighter::scale)});
}

// --- worn and attached items -----------------------------------------------------

// After an item is put on: the kind's item callback, unless both item slots
// are filled; in the caller's frame.
template <u32 Caller>
void ftcommon_kind_item_callback(Cpu& cpu, u32 gobj) {
  // The entity's record is looked up here instead of being passed in, since callers run guest
  // calls before this one.
  const u32 fp = fighter_of(cpu, gobj);
  if (rt::read32(cpu, fp + fighter::attached_item_a) != 0 && rt::read32(cpu, fp + fighter::attached_item_b) != 0) return;
  kind_event_hook<Caller>(cpu, at::ftData_UnkMotionStates1, gobj, fp);
}

u32 item_bone(Cpu& cpu, u32 fp) {
  const u32 kind_data = rt::read32(cpu, fp + fighter::kind_data);
  // The second word of the kind data points to a byte table of bones, so the place of a worn item
  // depends on the fighter kind.
  return rt::read8(cpu, rt::read32(cpu, kind_data + 8) + kItemBone);
}

// `site` 0 on the path of an item worn already, 1 on the path that puts the
// item on (each path has calls of its own, in that order).
u32 item_countdown(Cpu& cpu, u32 item, u32 site) {
  call_at_site(cpu, at::it_8026B54C, site, {item});
  // it_8026B54C returns its time in f1; the fraction is dropped.
  return u32(ppc::truncate_to_i32(cpu.regs.fpr[1].ps0));
}

void worn_item_feedback(Cpu& cpu, u32 fp, u32 site) {
  // Plays the sound of putting the item on and queues rumble pattern 16, both with the site number
  // of the path taken.
  call_at_site(cpu, at::ft_PlaySFX, site, {fp, kWornItemSound, 127, 64});
  ftcommon_rumble_body(cpu, fp, 16, 0, site);
}

// Puts item r4 on the fighter. If one is worn already, only its timer is renewed from the new
// item, which then goes to Item_8026A8EC and is not worn.
void ftCommon_8007FA58(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3], item = cpu.regs.gpr[4];
  u32 fp = fighter_of(cpu, gobj);
  if (rt::read32(cpu, fp + fighter::attached_item_a) != 0) {
    rt::write32(cpu, fp + fighter::attached_item_a_timer, item_countdown(cpu, item, 0));
    worn_item_feedback(cpu, fp, 0);
    call_from<kBody, at::Item_8026A8EC>(cpu, {item});
    return;
  }
  const u32 placement = cpu.regs.gpr[1] + 44;
  // The position vector is copied from guest data to the stack, because the following call wants
  // its address.
  rt::guest_memmove(cpu, placement, at::ftCo_803B74A0, 12);
  call_from<kBody, at::it_8026BD0C>(cpu, {item});
  call_with_floats(cpu, at::Item_8026ABD8, {item, placement}, {0.0});
  call_from<kBody, at::Item_8026AB54>(cpu, {item, gobj, item_bone(cpu, fp)});
  const u32 n = item_countdown(cpu, item, 1);
  // Looked up again after the guest calls above, so the stores do not rely on the earlier pointer.
  fp = fighter_of(cpu, gobj);
  // The slot must be filled before the kind's callback, which tests both slots.
  rt::write32(cpu, fp + fighter::attached_item_a, item);
  rt::write32(cpu, fp + fighter::attached_item_a_timer, n);
  ftcommon_kind_item_callback<at::ftCommon_8007FA58>(cpu, gobj);
  call_from<kBody, at::ftCo_800D105C>(cpu, {gobj});
  call_with_floats(cpu, at::ft_80081C88, {gobj}, {field(cpu, fp, fighter::scale)});
  worn_item_feedback(cpu, fp, 1);
  call_from<kBody, at::it_8026BCF4>(cpu, {item});
  // Placement and scale follow once the item hangs on its bone; the scale grows with the fighter.
  call_from<kBody, at::it_80294EB0>(cpu, {rt::read32(cpu, fp + fighter::attached_item_a), fp + attr::worn_placement_a, fp + attr::worn_placement_b});
  const u32 worn = rt::read32(cpu, fp + fighter::attached_item_a);
  call_with_floats(cpu, at::it_80294E78, {worn}, {ppc::fmuls(field(cpu, fp, fighter::scale), field(cpu, fp, attr::worn_scale))});
}

// The attached item's size from its accumulated amount n (already converted),
// clamped to the largest size.
template <class AmountOf>
f64 attached_size(Cpu& cpu, AmountOf amount_of) {
  // With a base of 1.0, 0.05 per amount and an amount of 10 the size is 1.5; a maximum of 1.4
  // would cut it to that. The amount is fetched between two reads of the common data, which fixes
  // the order of the guest's reads.
  const f64 per_amount = ft_common_f32(cpu, common::attached_size_per_amount);
  const f64 n = amount_of();
  const f64 s = ppc::fmadds(per_amount, n, ft_common_f32(cpu, common::attached_size_base));
  const f64 limit = ft_common_f32(cpu, common::attached_size_max);
  return fcmp_greater(cpu.regs, s, limit) ? limit : s;
}

// Adds f1 to the item attached to the fighter, or creates one if there is none, and then sets its
// size through ftCommon_8007FDA0.
void ftCommon_8007FC7C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const f64 a = arg(cpu, 1);
  const u32 fp = fighter_of(cpu, gobj);
  // The life gained for this amount, cut to a whole number: 2.5 at 30 per amount gives 75.
  const u32 j = u32(ppc::truncate_to_i32(ppc::fmuls(a, ft_common_f32(cpu, common::attached_count_per_amount))));
  if (rt::read32(cpu, fp + fighter::attached_item_b) != 0) {
    rt::write32(cpu, fp + fighter::attached_item_b_life, j + rt::read32(cpu, fp + fighter::attached_item_b_life));
    // Compared as signed words; the life is held at the common maximum after the sum is stored.
    if (i32(rt::read32(cpu, fp + fighter::attached_item_b_life)) > i32(ft_common_word(cpu, common::attached_count_max)))
      rt::write32(cpu, fp + fighter::attached_item_b_life, ft_common_word(cpu, common::attached_count_max));
    const f64 amount = ppc::to_single(f64(i32(rt::read32(cpu, fp + fighter::attached_item_b_amount))));
    // The sum is cut, not the addend: 10 plus 2.7 is stored as 12, so fractions are lost at each
    // call.
    rt::write32(cpu, fp + fighter::attached_item_b_amount, u32(ppc::truncate_to_i32(ppc::fadds(amount, a))));
    call_from<at::ftCommon_8007FC7C, at::ftCommon_8007FDA0, 0>(cpu, {gobj});
  } else {
    const u32 bone = item_bone(cpu, fp);
    call_with_floats(cpu, at::it_8029A748, {gobj, fp + fighter::cur_pos, bone}, {field(cpu, fp, fighter::facing_dir)});
    const u32 item = cpu.regs.gpr[3];
    // A failed creation leaves the slot empty; the sound below is played even so.
    if (item != 0) {
      call_with_floats(cpu, at::ftCommon_8007FE84, {gobj, item, j}, {a});
      call_from<at::ftCommon_8007FC7C, at::ftCommon_8007FDA0, 1>(cpu, {gobj});
    }
  }
  call_from<kBody, at::ft_PlaySFX>(cpu, {fp, kAttachedItemSound, 127, 64});
}

// Updates offset and scale of the attached item from its amount. The slot must be filled.
void ftCommon_8007FDA0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  const f64 s =
      attached_size(cpu, [&] { return ppc::to_single(f64(i32(rt::read32(cpu, fp + fighter::attached_item_b_amount)))); });
  // The item is scaled by s, so its offset is divided by s to stay at the same distance: an offset
  // of 4 at size 2 is stored as 2.
  const f64 inv = ppc::fdivs(1.0, s);
  const u32 v = cpu.regs.gpr[1] + 32;
  // Works on a stack copy, so the kind's attribute stays as it is for the next call.
  rt::guest_memmove(cpu, v, fp + attr::attached_offset, 12);
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, v + i, ppc::fmuls(f32_at(cpu, v + i), inv));
  call_from<kBody, at::it_8029A8F4>(cpu, {rt::read32(cpu, fp + fighter::attached_item_b), v});
  const u32 item = rt::read32(cpu, fp + fighter::attached_item_b);
  call_with_floats(cpu, at::it_8029A89C, {item},
                   {ppc::fmuls(field(cpu, fp, fighter::scale), ppc::fmuls(s, field(cpu, fp, attr::attached_scale)))});
}

// Enters item r4 in the slot with life r5 and amount f1, and starts its damage timer. The kind's
// callback comes last, when the record is complete.
void ftCommon_8007FE84(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], item = cpu.regs.gpr[4], n = cpu.regs.gpr[5];
  const f64 a = arg(cpu, 1);
  const u32 fp = fighter_of(cpu, gobj);
  rt::write32(cpu, fp + fighter::attached_item_b, item);
  rt::write32(cpu, fp + fighter::attached_item_b_life, n);
  rt::write32(cpu, fp + fighter::attached_item_b_dmg_timer, ft_common_word(cpu, ft_common_data::attached_item_b_period));
  rt::write32(cpu, fp + fighter::attached_item_b_amount, u32(ppc::truncate_to_i32(a)));
  // Direction 0 matches neither side, so the first push of the stick counts for ftCommon_8007FFD8.
  rt::write8(cpu, fp + fighter::attached_item_b_dir_y, 0);
  rt::write8(cpu, fp + fighter::attached_item_b_dir_x, 0);
  // Pattern 2 is queued under id 4; ftCommon_8007FF74 removes that id.
  ftcommon_rumble_body(cpu, fp, 2, 0);
  ftcommon_kind_item_callback<at::ftCommon_8007FE84>(cpu, gobj);
}

// Forgets the attached item, ends its rumble if the slot's gate allows it, and informs
// pl_80040460.
void ftCommon_8007FF74(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  rt::write32(cpu, fp + fighter::attached_item_b, 0);
  if (rumble_gate(cpu, fp))
    call_from<kBody, at::TUL_PadRumbleRemoveId>(cpu, {rt::read8(cpu, fp + fighter::pad_port), 4});
  call_from<kBody, at::pl_80040460>(cpu, {rt::read8(cpu, fp + fighter::player_slot),
                                          flag(cpu, fp, fighter::is_sub_fighter) ? 1u : 0u});
}

// Lowers the item's life and cuts the rest towards zero: 10 minus 2.5 leaves 7. The life can go
// below 0; the caller has to test for that.
void mash_off_step(Cpu& cpu, u32 fp, f64 step) {
  const f64 count = ppc::to_single(f64(i32(rt::read32(cpu, fp + fighter::attached_item_b_life))));
  rt::write32(cpu, fp + fighter::attached_item_b_life, u32(ppc::truncate_to_i32(ppc::fsubs(count, step))));
}

// The mashing of ftCommon_GrabMash applied to the attached item's life: a button press and a
// change of direction each take one step of f1, and r3 tells whether either happened.
void ftCommon_8007FFD8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = cpu.regs.gpr[3];
  const f64 step = arg(cpu, 1);
  bool counted = false;
  if ((rt::read32(cpu, fp + fighter::buttons_pressed) & 0x80000F00u) != 0) {
    mash_off_step(cpu, fp, step);
    counted = true;
  }
  const u8 ox = rt::read8(cpu, fp + fighter::attached_item_b_dir_x), oy = rt::read8(cpu, fp + fighter::attached_item_b_dir_y);
  mash_direction(cpu, fp, fighter::lstick_x, fighter::attached_item_b_dir_x);
  mash_direction(cpu, fp, fighter::lstick_y, fighter::attached_item_b_dir_y);
  if (rt::read8(cpu, fp + fighter::attached_item_b_dir_x) != ox || rt::read8(cpu, fp + fighter::attached_item_b_dir_y) != oy) {
    mash_off_step(cpu, fp, step);
    counted = true;
  }
  call_from<kBody, at::pl_800402D0>(cpu, {rt::read8(cpu, fp + fighter::player_slot),
                                          flag(cpu, fp, fighter::is_sub_fighter) ? 1u : 0u, counted ? 1u : 0u});
  cpu.regs.gpr[3] = counted ? 1 : 0;
}

// Applies the fighter's present scale again to the worn and the attached item, as needed after the
// scale has changed. The attached item's offset is not recomputed here.
void ftCommon_80080174(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  auto& r = cpu.regs;
  // r31 belongs to the caller by the PowerPC calling convention. It is saved here and must be
  // restored on the way out.
  save_gpr(cpu, 31, 44);
  const u32 fp = r.gpr[3];
  r.gpr[31] = fp;
  const u32 worn = rt::read32(cpu, fp + fighter::attached_item_a);
  if (worn != 0)
    call_with_floats(cpu, at::it_80294E78, {worn}, {ppc::fmuls(field(cpu, fp, fighter::scale), field(cpu, fp, attr::worn_scale))});
  // Read after the call for the worn item, so a change made by that call is seen.
  const u32 attached = rt::read32(cpu, fp + fighter::attached_item_b);
  if (attached != 0) {
    const u32 n = rt::read32(cpu, fp + fighter::attached_item_b_amount);
    const f64 amount = ppc::fsubs(magic_double(cpu, r.gpr[1] + 32, n ^ 0x80000000u, WordOrder::low_first),
                                  sda2_f64(cpu, kIntToFloatBias));
    const f64 s = attached_size(cpu, [&] { return amount; });
    call_with_floats(cpu, at::it_8029A89C, {attached},
                     {ppc::fmuls(field(cpu, fp, fighter::scale), ppc::fmuls(s, field(cpu, fp, attr::attached_scale)))});
  }
  restore_gpr(cpu, 31, 44);
}

// --- transformation swap -----------------------------------------------------------

// Copies from the outgoing record a to the incoming record b.
struct FormCopy {
  // Both records share one layout, so a single offset names source and destination. The outgoing
  // record is read and not changed by these helpers.
  Cpu& cpu;
  u32 a, b;
  void word(u32 offset) const { rt::write32(cpu, b + offset, rt::read32(cpu, a + offset)); }
  void half(u32 offset) const { rt::write16(cpu, b + offset, rt::read16(cpu, a + offset)); }
  void byte(u32 offset) const { rt::write8(cpu, b + offset, rt::read8(cpu, a + offset)); }
  // Copies in words of 4 bytes; the sizes passed below are multiples of 4.
  void block(u32 offset, u32 bytes) const { copy_words(cpu, b + offset, a + offset, bytes); }
  void bit(FlagBit f) const { set_flag(cpu, b, f, flag(cpu, a, f)); }
};

// The byte table of the kind data that holds the item bone indices.
u32 item_bone_table(Cpu& cpu, u32 fp) { return rt::read32(cpu, rt::read32(cpu, fp + fighter::kind_data) + 8); }

// Swaps a player's active form: r3 is the outgoing entity and r4 a guest function that finishes
// the change. The other entity is reset, receives position, movement, input, damage, timers and
// items, and is then passed to that function.
void ftCommon_8007EFC8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::ftCommon_8007EFC8));
  auto& r = cpu.regs;
  const u32 ga = r.gpr[3], function = r.gpr[4];
  const u32 a = fighter_of(cpu, ga);
  // The partner is entity 1 of the same slot.
  const u32 gb = call_from<kBody, at::Player_GetEntityAtIndex>(cpu, {rt::read8(cpu, a + fighter::player_slot), 1});
  const u32 b = fighter_of(cpu, gb);
  const auto index_bit = [&](u32 fp) { return flag(cpu, fp, fighter::is_sub_fighter) ? 1u : 0u; };
  // The player record is told the two indices as they were, so this call has to come before the
  // flags are exchanged.
  call_from<kBody, at::Player_SwapTransformedStates>(cpu, {rt::read8(cpu, a + fighter::player_slot), index_bit(a), index_bit(b)});
  // Both flags are read before either is written; otherwise the second write would copy the first
  // one back.
  const bool a_index = flag(cpu, a, fighter::is_sub_fighter), b_index = flag(cpu, b, fighter::is_sub_fighter);
  set_flag(cpu, a, fighter::is_sub_fighter, b_index);
  set_flag(cpu, b, fighter::is_sub_fighter, a_index);
  // The reset and the zeroed velocities must come before the copies, which they would otherwise
  // wipe out.
  call_from<kBody, at::Fighter_UnkInitReset_80067C98>(cpu, {b});
  zero_velocities(cpu, b);
  const FormCopy copy{cpu, a, b};
  copy.block(fighter::cur_pos, 12);
  copy.block(fighter::prev_pos, 12);
  copy.block(fighter::pos_delta, 12);
  copy.word(fighter::facing_dir);
  copy.word(fighter::percent);
  // The player record keeps a whole number: a percent of 45.8 is reported as 45. The index used is
  // the one after the exchange.
  call_from<kBody, at::Player_SetHPByIndex>(cpu, {rt::read8(cpu, b + fighter::player_slot), index_bit(b),
                                                  u32(ppc::truncate_to_i32(field(cpu, b, fighter::percent)))});
  copy.word(fighter::heal_timer);
  copy.block(fighter::self_vel, 12);
  copy.word(fighter::ground_or_air);
  for (const u32 offset : {0xECu, 0xF0u, 0xF4u, 0xF8u, 0xFCu}) copy.word(offset);
  // Twenty words of input state in one block. Together with the byte counters below, a stick push
  // or held button carries over and is not taken for a new one.
  copy.block(fighter::lstick_x, 80);
  for (const u32 offset : {0x670u, 0x671u, 0x672u, 0x673u, 0x674u, 0x675u, 0x679u, 0x67Au, 0x67Bu, 0x685u, 0x686u, 0x687u,
                           0x688u, 0x689u, 0x68Au, 0x68Bu, 0x67Cu, 0x67Du, 0x67Eu, 0x681u, 0x682u, 0x67Fu, 0x680u, 0x683u,
                           0x684u})
    copy.byte(offset);
  // The last attacker goes along, so a hit taken before the change is still credited to the same
  // player.
  copy.word(fighter::last_attacker_slot);
  copy.word(fighter::last_attacker_timer);
  copy.bit(fighter::last_attacker_is_sub);
  copy.word(fighter::last_hit_source_type);
  copy.word(fighter::last_hit_source_kind);
  copy.block(fighter::received_attack, 4);
  copy.half(fighter::received_attack_instance);
  copy.byte(fighter::x21FC);
  for (const u8 mask : {u8(0x01), u8(0x02), u8(0x08), u8(0x04)}) copy.bit({0x2221, mask});
  copy.word(fighter::item_state_timer);
  copy.word(fighter::low_percent_frames);
  // Without these two, changing form in the air would give the jumps back.
  copy.byte(kJumpsUsed);
  copy.byte(kWallJumpByte);
  copy.word(fighter::shield_health);
  copy.word(0x232C);
  copy.block(0x2330, 8);
  copy.block(0x2338, 8);
  copy.bit(fighter::controller_off);
  // A timed item effect is started on the incoming fighter with the frames that are left, and then
  // dealt with on the outgoing one.
  if (flag(cpu, a, kTimedState)) {
    call_from<kBody, at::ftColl_8007B7FC>(cpu, {b, rt::read32(cpu, a + fighter::item_effect_timer)});
    call_from<kBody, at::ftCo_800C0358>(cpu, {a, b, 107});
    call_from<kBody, at::ft_800880D8>(cpu, {a});
  } else {
    call_from<kBody, at::ftCo_800C0200>(cpu, {b, 9});
  }
  rt::write32(cpu, a + fighter::body_state, 2);
  // A timer of 0 starts nothing on the incoming fighter.
  if (rt::read32(cpu, a + fighter::body_state_2_timer) != 0)
    call_from<kBody, at::ftColl_8007B760>(cpu, {gb, rt::read32(cpu, a + fighter::body_state_2_timer)});
  copy.bit(fighter::growth_mushroom_active);
  copy.bit(fighter::shrink_mushroom_active);
  copy.word(fighter::mushroom_timer);
  // Uses the outgoing scale after the mushroom flags and their timer are copied, so a changed size
  // and its remaining time stay together.
  call_with_floats(cpu, at::ftLib_SetScale, {gb}, {field(cpu, a, fighter::scale)});
  // A running countdown is handed over with its two words first; the call on the outgoing entity
  // follows, since the words are read from that record.
  if (flag(cpu, a, fighter::dmg_countdown_a_active)) {
    call_from<kBody, at::ftCo_800C8348>(cpu, {gb, rt::read32(cpu, a + fighter::dmg_countdown_a_on),
                                              rt::read32(cpu, a + fighter::dmg_countdown_a)});
    call_from<kBody, at::ftCo_800C8540>(cpu, {ga});
  }
  if (flag(cpu, a, fighter::damage_immune)) {
    // The immunity time is passed on only while its final flash has not been done; the outgoing
    // fighter's immunity is handled either way.
    if (!flag(cpu, a, fighter::damage_immune_flash_done))
      call_from<kBody, at::ftCo_800C88D4>(cpu, {gb, rt::read32(cpu, a + fighter::damage_immune_timer), 0});
    call_from<kBody, at::ftCo_800C8A64>(cpu, {ga});
  }
  copy.bit(fighter::show_other_items);
  if (rt::read32(cpu, a + fighter::attached_item_a) != 0) {
    // The bone comes from the incoming kind's table, because the two forms have different
    // skeletons.
    const u32 bone = rt::read8(cpu, item_bone_table(cpu, b) + kItemBone);
    call_from<at::ftCommon_8007EFC8, at::it_8026B9A8, 0>(cpu, {rt::read32(cpu, a + fighter::attached_item_a), gb, bone});
    call_from<kBody, at::it_802950D4>(cpu, {rt::read32(cpu, a + fighter::attached_item_a), 0});
    // Fills the incoming slot with the item and the time it has left, and runs the kind's
    // callback.
    call_from<kBody, at::ftCommon_8007F948>(cpu, {gb, rt::read32(cpu, a + fighter::attached_item_a),
                                                  rt::read32(cpu, a + fighter::attached_item_a_timer)});
    call_from<kBody, at::ftCommon_8007FA00>(cpu, {ga});
  } else {
    rt::write32(cpu, b + fighter::attached_item_a, 0);
  }
  if (rt::read32(cpu, a + fighter::attached_item_b) != 0) {
    const u32 bone = rt::read8(cpu, item_bone_table(cpu, b) + kItemBone);
    call_from<at::ftCommon_8007EFC8, at::it_8026B9A8, 1>(cpu, {rt::read32(cpu, a + fighter::attached_item_b), gb, bone});
    // Takes over life and amount, while the damage timer starts a new period.
    call_with_floats(cpu, at::ftCommon_8007FE84,
                     {gb, rt::read32(cpu, a + fighter::attached_item_b), rt::read32(cpu, a + fighter::attached_item_b_life)},
                     {ppc::to_single(f64(i32(rt::read32(cpu, a + fighter::attached_item_b_amount))))});
    call_from<kBody, at::ftCommon_8007FDA0>(cpu, {ga});
  } else {
    // An explicit 0, so the incoming record does not keep an item of its own from before.
    rt::write32(cpu, b + fighter::attached_item_b, 0);
  }
  call_from<kBody, at::ftCo_800D105C>(cpu, {gb});
  call_from<kBody, at::ftCamera_80076064>(cpu, {b});
  call_from<kBody, at::ft_800849EC>(cpu, {a, b});
  call_with_floats(cpu, at::ft_80081C88, {gb}, {field(cpu, a, fighter::scale)});
  // The held item's pointer and visibility are copied before the pickup step, which works on the
  // incoming entity.
  if (rt::read32(cpu, a + fighter::held_item) != 0) {
    copy.word(fighter::held_item);
    copy.bit(fighter::show_held_item);
    call_from<kBody, at::ftpickupitem_80094818>(cpu, {gb, 1});
    // The held item hangs on another bone of the same byte table than a worn one.
    call_from<at::ftCommon_8007EFC8, at::it_8026B9A8, 2>(cpu, {rt::read32(cpu, a + fighter::held_item), gb,
                                            rt::read8(cpu, item_bone_table(cpu, b) + kHeldItemBone)});
  }
  call_from<kBody, at::un_80322314>(cpu);
  call_from<kBody, at::ftCo_800BFD04>(cpu, {ga});
  // The callback receives the incoming entity. Its address was taken from r4 at the start, as the
  // calls in between use that register.
  r.gpr[3] = gb;
  call_pointer_from<at::ftCommon_8007EFC8>(cpu, function);
}

// Enters an item that is already placed, with its time in r5. The slot is filled before the
// callback tests it.
void ftCommon_8007F948(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::ftCommon_8007F948));
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fighter_of(cpu, gobj);
  rt::write32(cpu, fp + fighter::attached_item_a, cpu.regs.gpr[4]);
  rt::write32(cpu, fp + fighter::attached_item_a_timer, cpu.regs.gpr[5]);
  ftcommon_kind_item_callback<at::ftCommon_8007F948>(cpu, gobj);
}

// Sends placement and scale of the fighter's kind to the worn item; the slot must be filled.
void ftCommon_8007FA00(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::ftCommon_8007FA00));
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  call_from<kBody, at::it_80294EB0>(cpu, {rt::read32(cpu, fp + fighter::attached_item_a), fp + attr::worn_placement_a, fp + attr::worn_placement_b});
  call_with_floats(cpu, at::it_80294E78, {rt::read32(cpu, fp + fighter::attached_item_a)},
                   {ppc::fmuls(field(cpu, fp, fighter::scale), field(cpu, fp, attr::worn_scale))});
}

// --- stick motion counts and the shake offset --------------------------------------

// |x| as the guest forms it here: negated when 0 > x.
bool fast_motion(Cpu& cpu, u32 fp, u32 axis, u32 threshold, u32 counter) {
  auto& r = cpu.regs;
  const f64 x = field(cpu, fp, axis);
  const f64 a = fcmp_greater(r, 0.0, x) ? -field(cpu, fp, axis) : field(cpu, fp, axis);
  // The deflection must reach the threshold and the push must be younger than the limit, so a
  // slowly moved or held stick is not counted.
  return fcmp_greater_or_equal(r, a, ft_common_f32(cpu, threshold)) &&
         fcmp_greater(r, ft_common_f32(cpu, common::stick_frame_limit), f64(rt::read8(cpu, fp + counter)));
}

// The K-th count call of ftCommon_8008031C: 0 for the stick, 1 for the third axis.
template <u32 K>
void count_joystick(Cpu& cpu, u32 fp) {
  // Counts for the player slot and the main or secondary index.
  call_from<at::ftCommon_8008031C, at::Player_UpdateJoystickCountByIndex, K>(
      cpu, {rt::read8(cpu, fp + fighter::player_slot), flag(cpu, fp, fighter::is_sub_fighter) ? 1u : 0u});
}

// Sums the shake offset from up to three sources: two calls that fill the stack pair when they
// return non-zero, and the row of the grab shake.
void ftCommon_8008021C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  const u32 pair = cpu.regs.gpr[1] + 16;
  // Starts from 0, so no offset of an earlier frame remains when no source is active.
  store_f32(cpu, fp + fighter::shake_offset_y, 0.0);
  store_f32(cpu, fp + fighter::shake_offset_x, 0.0);
  const auto add_pair = [&] {
    // The pair is x then y, and it is added, so sources acting together strengthen or cancel each
    // other.
    put(cpu, fp, fighter::shake_offset_x, ppc::fadds(field(cpu, fp, fighter::shake_offset_x), f32_at(cpu, pair)));
    put(cpu, fp, fighter::shake_offset_y, ppc::fadds(field(cpu, fp, fighter::shake_offset_y), f32_at(cpu, pair + 4)));
  };
  if (call_from<kBody, at::ftCo_80090690>(cpu, {fp, pair}) != 0) add_pair();
  if (flag(cpu, fp, kShakeRowApplied)) {
    const u32 table = rt::read32(cpu, rt::read32(cpu, sda_address(cpu, at::Fighter_GrabMashShake)));
    // A row is two f32, 8 bytes: row 3 begins 24 bytes into the table. The index is the one
    // ftCommon_GrabMash keeps below the row count.
    const u32 row = table + 8 * rt::read8(cpu, fp + fighter::x1A52);
    store_f32(cpu, pair, f32_at(cpu, row));
    store_f32(cpu, pair + 4, f32_at(cpu, row + 4));
    add_pair();
  }
  if (call_from<kBody, at::ftCo_800DEEE8>(cpu, {fp, pair}) != 0) add_pair();
}

// Counts quick movements of the stick and of the trigger, at most one of each per call.
void ftCommon_8008031C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = fighter_of(cpu, cpu.regs.gpr[3]);
  if (fast_motion(cpu, fp, fighter::lstick_x, common::stick_threshold, fighter::lstick_x_push_frames_c) ||
      fast_motion(cpu, fp, fighter::lstick_y, common::stick_threshold, fighter::lstick_y_push_frames_c)) {
    count_joystick<0>(cpu, fp);
    // Both axes are marked as old, even if one alone was fast, so a diagonal push is counted once
    // and not again by its other axis in the next frame.
    rt::write8(cpu, fp + fighter::lstick_y_push_frames_c, 254);
    rt::write8(cpu, fp + fighter::lstick_x_push_frames_c, 254);
  }
  if (fast_motion(cpu, fp, fighter::trigger, common::trigger_threshold, fighter::trigger_push_frames_c)) {
    count_joystick<1>(cpu, fp);
    rt::write8(cpu, fp + fighter::trigger_push_frames_c, 254);
  }
}

// --- small field helpers -------------------------------------------------

void ftCommon_80080144(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  // Unsigned, so it holds for kinds 10 and 11 only; kind 9 wraps to a large value.
  const bool kind = rt::read32(cpu, fp + fighter::kind) - 10 <= 1;
  cpu.regs.gpr[3] = kind && rt::read8(cpu, fp + fighter::costume_id) > 1 ? 1 : 0;
}

void ftCommon_80080460(Cpu& cpu) { set_flag(cpu, cpu.regs.gpr[3], fighter::slot_more_flag_bit1_spawn, true); }

// Copies the slot's flag into its spawn flag, and can thereby undo ftCommon_80080460.
void ftCommon_80080474(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  set_flag(cpu, fp, fighter::slot_more_flag_bit1_spawn, flag(cpu, fp, fighter::slot_more_flag_bit1));
}

// Replaces the value -1 by 0 and leaves other values alone.
void ftCommon_80080484(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  if (fcmp_equal(cpu.regs, field(cpu, fp, fighter::frame_counter_f), -1.0)) put(cpu, fp, fighter::frame_counter_f, 0.0);
}

void ftCommon_800804A0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = cpu.regs.gpr[3];
  // Saved before the call, which returns the multiplier in the same register f1.
  f64 v = arg(cpu, 1);
  call_from<kBody, at::ft_GetGroundFrictionMultiplier>(cpu, {fp});
  const f64 m = arg(cpu, 1);
  // As in ftCommon_SetSelfMovementFromGroundedMovement, the floor can weaken the value but not
  // strengthen it. The result goes to the second ground acceleration field, ground_vel_add_b.
  if (fcmp_less(cpu.regs, m, 1.0)) v = ppc::fmuls(v, m);
  put(cpu, fp, fighter::ground_vel_add_b, v);
}

void ftCommon_800804EC(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  set_fpr(cpu.regs, 1, ppc::fmuls(field(cpu, fp, fighter::x0040), field(cpu, fp, fighter::player_model_scale)));
}

// Forgets the last attacker once the fighter is on the ground: slot 6 means none, and the timer
// becomes -1. In the air the credit remains.
void ftCommon_800804FC(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  if (rt::read32(cpu, fp + fighter::ground_or_air) != 0) return;
  rt::write32(cpu, fp + fighter::last_attacker_slot, 6);
  rt::write32(cpu, fp + fighter::last_attacker_timer, 0xFFFFFFFF);
}

// One row per port: guest address, function, and the register that carries its result. The rows
// follow the addresses, not the order of the definitions above, so a new port goes in at its
// address.
constexpr game::Port kPorts[] = {
    {at::ftCommon_CalcGroundAccel_Deaccel, ftCommon_CalcGroundAccel_Deaccel, rt::return_kind::none},
    {at::ftCommon_CalcGroundAccel_DashRun, ftCommon_CalcGroundAccel_DashRun, rt::return_kind::none},
    {at::ftCommon_CalcGroundAccel_AccelToVel, ftCommon_CalcGroundAccel_AccelToVel, rt::return_kind::none},
    {at::ftCommon_CalcGroundAccel_AccelToLStickX, ftCommon_CalcGroundAccel_AccelToLStickX, rt::return_kind::none},
    {at::ftCommon_SetSelfMovementFromGroundedMovement, ftCommon_SetSelfMovementFromGroundedMovement,
     rt::return_kind::none},
    {at::ftCommon_SetSelfMovementFromGroundedMovement_NoFriction,
     ftCommon_SetSelfMovementFromGroundedMovement_NoFriction, rt::return_kind::none},
    {at::ftCommon_ClampGroundVel, ftCommon_ClampGroundVel, rt::return_kind::none},
    {at::ftCommon_ApplyGroundedKnockbackFriction, ftCommon_ApplyGroundedKnockbackFriction, rt::return_kind::none},
    {at::ftCommon_SetGroundedKnockbackIfLanded, ftCommon_SetGroundedKnockbackIfLanded, rt::return_kind::none},
    {at::ftCommon_PadrowKnockbackDeaccel, ftCommon_PadrowKnockbackDeaccel, rt::return_kind::f1},
    {at::ftCommon_PadrowGetKnockbackDeaccelX, ftCommon_PadrowGetKnockbackDeaccelX, rt::return_kind::f1},
    {at::ftCommon_PadrowGetKnockbackDeaccelY, ftCommon_PadrowGetKnockbackDeaccelY, rt::return_kind::f1},
    {at::ftCommon_ApplyShieldKnockbackFriction, ftCommon_ApplyShieldKnockbackFriction, rt::return_kind::none},
    {at::ftCommon_CalcSelfAccel_Deaccel, ftCommon_CalcSelfAccel_Deaccel, rt::return_kind::none},
    {at::ftCommon_CalcSelfAccel_DeaccelAir, ftCommon_CalcSelfAccel_DeaccelAir, rt::return_kind::none},
    {at::ftCommon_CalcSelfAccel_DeaccelQuickAir, ftCommon_CalcSelfAccel_DeaccelQuickAir, rt::return_kind::r3},
    {at::ftCommon_CalcSelfAccel_DeaccelQuick, ftCommon_CalcSelfAccel_DeaccelQuick, rt::return_kind::r3},
    {at::ftCommon_CalcSelfAccel_AccelToVelClamped, ftCommon_CalcSelfAccel_AccelToVelClamped, rt::return_kind::none},
    {at::ftCommon_CalcSelfAccel_AccelToVelClampedFrom, ftCommon_CalcSelfAccel_AccelToVelClampedFrom,
     rt::return_kind::none},
    {at::ftCommon_CalcSelfAccel_Drift, ftCommon_CalcSelfAccel_Drift, rt::return_kind::none},
    {at::ftCommon_CalcSelfAccel_DriftFrom, ftCommon_CalcSelfAccel_DriftFrom, rt::return_kind::none},
    {at::ftCommon_CalcSelfAccel_AccelToVel, ftCommon_CalcSelfAccel_AccelToVel, rt::return_kind::none},
    {at::ftCommon_CalcSelfAccel_DriftSimple, ftCommon_CalcSelfAccel_DriftSimple, rt::return_kind::none},
    {at::ftCommon_CalcSelfAccel_DriftSimple_NoFriction, ftCommon_CalcSelfAccel_DriftSimple_NoFriction,
     rt::return_kind::none},
    {at::ftCommon_ClampSelfVelX, ftCommon_ClampSelfVelX, rt::return_kind::none},
    {at::ftCommon_ClampAirDrift, ftCommon_ClampAirDrift, rt::return_kind::none},
    {at::ftCommon_Fall, ftCommon_Fall, rt::return_kind::none},
    {at::ftCommon_FallBasic, ftCommon_FallBasic, rt::return_kind::none},
    {at::ftCommon_FallFast, ftCommon_FallFast, rt::return_kind::none},
    {at::ftCommon_ClampFallSpeed, ftCommon_ClampFallSpeed, rt::return_kind::none},
    {at::ftCommon_Ascend, ftCommon_Ascend, rt::return_kind::none},
    {at::ftCommon_CheckFallFast, ftCommon_CheckFallFast, rt::return_kind::r3},
    {at::ftCommon_UnlockECB, ftCommon_UnlockECB, rt::return_kind::none},
    {at::ftCommon_8007D5D4, ftCommon_8007D5D4, rt::return_kind::none},
    {at::ftCommon_8007D60C, ftCommon_8007D60C, rt::return_kind::none},
    {at::ftCommon_UseAllJumps, ftCommon_UseAllJumps, rt::return_kind::none},
    {at::ftCommon_8007D6A4, ftCommon_8007D6A4, rt::return_kind::none},
    {at::ftCommon_8007D780, ftCommon_8007D780, rt::return_kind::none},
    {at::ftCommon_8007D7FC, ftCommon_8007D7FC, rt::return_kind::none},
    {at::ftCommon_8007D92C, ftCommon_8007D92C, rt::return_kind::none},
    {at::ftCo_GetLStickAngle, ftCo_GetLStickAngle, rt::return_kind::f1},
    {at::ftCo_GetCStickAngle, ftCo_GetCStickAngle, rt::return_kind::f1},
    {at::ftCommon_8007D9D4, ftCommon_8007D9D4, rt::return_kind::f1},
    {at::ftCommon_UpdateFacing, ftCommon_UpdateFacing, rt::return_kind::none},
    {at::ftCommon_8007DA24, ftCommon_8007DA24, rt::return_kind::none},
    {at::ftCommon_CalcHitlag, ftCommon_CalcHitlag, rt::return_kind::f1},
    {at::ftCommon_8007DB24, ftCommon_8007DB24, rt::return_kind::none},
    {at::ftCommon_8007DB58, ftCommon_8007DB58, rt::return_kind::none},
    {at::ftCommon_InitGrab, ftCommon_InitGrab, rt::return_kind::none},
    {at::ftCommon_GrabMash, ftCommon_GrabMash, rt::return_kind::r3},
    {at::ftCommon_8007DD7C, ftCommon_8007DD7C, rt::return_kind::none},
    {at::ftCommon_8007DFD0, ftCommon_8007DFD0, rt::return_kind::none},
    {at::ftCommon_8007E0E4, ftCommon_8007E0E4, rt::return_kind::none},
    {at::ftCommon_8007E2A4, ftCommon_8007E2A4, rt::return_kind::r3},
    {at::ftCommon_8007E2D0, ftCommon_8007E2D0, rt::return_kind::none},
    {at::ftCommon_8007E2F4, ftCommon_8007E2F4, rt::return_kind::none},
    {at::ftCommon_8007E2FC, ftCommon_8007E2FC, rt::return_kind::none},
    {at::ftCommon_8007E358, ftCommon_8007E358, rt::return_kind::none},
    {at::ftCommon_8007E3EC, ftCommon_8007E3EC, rt::return_kind::none},
    {at::ftCommon_8007E5AC, ftCommon_8007E5AC, rt::return_kind::none},
    {at::ftCommon_SetAccessory, ftCommon_SetAccessory, rt::return_kind::none},
    {at::ftCommon_8007E690, ftCommon_8007E690, rt::return_kind::none},
    {at::ftCommon_8007E6DC, ftCommon_8007E6DC, rt::return_kind::none},
    {at::ftCommon_8007E79C, ftCommon_8007E79C, rt::return_kind::none},
    {at::ftCommon_8007E7E4, ftCommon_8007E7E4, rt::return_kind::none},
    {at::ftCommon_8007E82C, ftCommon_8007E82C, rt::return_kind::none},
    {at::ftCommon_8007E83C, ftCommon_8007E83C, rt::return_kind::none},
    {at::ftGetParasolStatus, ftGetParasolStatus, rt::return_kind::r3},
    {at::ftCommon_8007EA90, ftCommon_8007EA90, rt::return_kind::none},
    {at::ftCommon_8007EBAC, ftCommon_8007EBAC, rt::return_kind::none},
    {at::ftCommon_8007EC30, ftCommon_8007EC30, rt::return_kind::none},
    {at::ftCommon_8007ECD4, ftCommon_8007ECD4, rt::return_kind::none},
    {at::ftCommon_8007ED2C, ftCommon_8007ED2C, rt::return_kind::none},
    {at::ftCommon_8007ED50, ftCommon_8007ED50, rt::return_kind::none},
    {at::ftCommon_8007EE0C, ftCommon_8007EE0C, rt::return_kind::none},
    {at::ftCommon_8007EEC8, ftCommon_8007EEC8, rt::return_kind::none},
    {at::ftCommon_8007EF5C, ftCommon_8007EF5C, rt::return_kind::none},
    {at::ftCommon_8007EFC0, ftCommon_8007EFC0, rt::return_kind::none},
    {at::ftCommon_8007EFC8, ftCommon_8007EFC8, rt::return_kind::none},
    {at::ftCommon_8007F578, ftCommon_8007F578, rt::return_kind::none},
    {at::ftCommon_8007F5CC, ftCommon_8007F5CC, rt::return_kind::none},
    {at::ftCommon_GetModelScale, ftCommon_GetModelScale, rt::return_kind::f1},
    {at::ftCommon_8007F6A4, ftCommon_8007F6A4, rt::return_kind::none},
    {at::ftCommon_8007F76C, ftCommon_8007F76C, rt::return_kind::none},
    {at::ftCommon_8007F7B4, ftCommon_8007F7B4, rt::return_kind::none},
    {at::ftCommon_8007F804, ftCommon_8007F804, rt::return_kind::r3},
    {at::ftCommon_8007F824, ftCommon_8007F824, rt::return_kind::none},
    {at::ftCommon_8007F86C, ftCommon_8007F86C, rt::return_kind::none},
    {at::ftCommon_8007F8B4, ftCommon_8007F8B4, rt::return_kind::none},
    {at::ftCommon_8007F8E8, ftCommon_8007F8E8, rt::return_kind::none},
    {at::ftCommon_8007F948, ftCommon_8007F948, rt::return_kind::none},
    {at::ftCommon_8007F9B4, ftCommon_8007F9B4, rt::return_kind::none},
    {at::ftCommon_8007FA00, ftCommon_8007FA00, rt::return_kind::none},
    {at::ftCommon_8007FA58, ftCommon_8007FA58, rt::return_kind::none},
    {at::ftCommon_8007FC7C, ftCommon_8007FC7C, rt::return_kind::none},
    {at::ftCommon_8007FDA0, ftCommon_8007FDA0, rt::return_kind::none},
    {at::ftCommon_8007FE84, ftCommon_8007FE84, rt::return_kind::none},
    {at::ftCommon_8007FF74, ftCommon_8007FF74, rt::return_kind::none},
    {at::ftCommon_8007FFD8, ftCommon_8007FFD8, rt::return_kind::r3},
    {at::ftCommon_80080144, ftCommon_80080144, rt::return_kind::r3},
    {at::ftCommon_80080174, ftCommon_80080174, rt::return_kind::none},
    {at::ftCommon_8008021C, ftCommon_8008021C, rt::return_kind::none},
    {at::ftCommon_8008031C, ftCommon_8008031C, rt::return_kind::none},
    {at::ftCommon_80080460, ftCommon_80080460, rt::return_kind::none},
    {at::ftCommon_80080474, ftCommon_80080474, rt::return_kind::none},
    {at::ftCommon_80080484, ftCommon_80080484, rt::return_kind::none},
    {at::ftCommon_800804A0, ftCommon_800804A0, rt::return_kind::none},
    {at::ftCommon_800804EC, ftCommon_800804EC, rt::return_kind::f1},
    {at::ftCommon_800804FC, ftCommon_800804FC, rt::return_kind::none},
};
// Stops the build when a row is out of order.
static_assert(game::ascending(kPorts));

}  // namespace

// Entry point of the unit: makes the ports known to the runtime under their guest addresses. The
// rest of the file has internal linkage and is reached through this table.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftcommon
