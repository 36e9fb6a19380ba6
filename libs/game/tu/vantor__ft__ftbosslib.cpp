// The library both boss kinds share: finding a boss by kind and asking after
// its state, the moves and aims of the boss states, and the services the
// single-player controllers call around the boss fight.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/records/fighter_kind_data.h"
#include "game/records/gobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/square_root.h"
#include "rt/bytes.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_ftbosslib {
namespace {

namespace at {
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbVector_Diff = 0x8000D4F8;
constexpr u32 Camera_8002E818 = 0x8002E818;
constexpr u32 Camera_8002EA64 = 0x8002EA64;
constexpr u32 Camera_8002F0E4 = 0x8002F0E4;
constexpr u32 Camera_SetModeToStandard = 0x8002F474;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_LoadPlayerCoords = 0x800326CC;
constexpr u32 Player_80036790 = 0x80036790;
constexpr u32 mpFloorGetRight = 0x80053FF4;
constexpr u32 mpFloorGetLeft = 0x80054158;
constexpr u32 ftLib_FindNearestOpponent = 0x8008627C;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftLib_80086A4C = 0x80086A4C;
constexpr u32 ftLib_GetMotionId = 0x80086C0C;
constexpr u32 ftLib_GetKind = 0x800872A4;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 it_8026C3FC = 0x8026C3FC;
constexpr u32 it_8026C42C = 0x8026C42C;
constexpr u32 ftBossLib_8015BD20 = 0x8015BD20;
constexpr u32 ftBossLib_8015BD24 = 0x8015BD24;
constexpr u32 ftBossLib_ReportGObjSlotType = 0x8015BDB4;
constexpr u32 ftBossLib_8015BE40 = 0x8015BE40;
constexpr u32 ftBossLib_8015BF74 = 0x8015BF74;
constexpr u32 ftBossLib_8015C010 = 0x8015C010;
constexpr u32 ftBossLib_8015C09C = 0x8015C09C;
constexpr u32 ftBossLib_8015C190 = 0x8015C190;
constexpr u32 ftBossLib_8015C208 = 0x8015C208;
constexpr u32 ftBossLib_8015C244 = 0x8015C244;
constexpr u32 ftBossLib_IsVastrumEntry = 0x8015C270;
constexpr u32 ftBossLib_8015C2A8 = 0x8015C2A8;
constexpr u32 ftBossLib_8015C2E0 = 0x8015C2E0;
constexpr u32 ftBossLib_8015C31C = 0x8015C31C;
constexpr u32 ftBossLib_8015C358 = 0x8015C358;
constexpr u32 ftBossLib_8015C3A0 = 0x8015C3A0;
constexpr u32 ftBossLib_GetFighterGObj = 0x8015C3E8;
constexpr u32 ftBossLib_GetMotionId = 0x8015C44C;
constexpr u32 ftBossLib_8015C4C4 = 0x8015C4C4;
constexpr u32 ftBossLib_8015C530 = 0x8015C530;
constexpr u32 ftBossLib_8015C5F8 = 0x8015C5F8;
constexpr u32 ftBossLib_8015C6BC = 0x8015C6BC;
constexpr u32 ftBossLib_8015C74C = 0x8015C74C;
constexpr u32 ftBossLib_8015C7EC = 0x8015C7EC;
constexpr u32 ftBossLib_8015C88C = 0x8015C88C;
constexpr u32 ftBossLib_8015C92C = 0x8015C92C;
constexpr u32 ftBossLib_8015C9CC = 0x8015C9CC;
constexpr u32 ftBossLib_8015CA6C = 0x8015CA6C;
constexpr u32 ftBossLib_8015CB7C = 0x8015CB7C;
constexpr u32 ftBossLib_8015CB9C = 0x8015CB9C;
constexpr u32 ftBossLib_8015CC14 = 0x8015CC14;
}  // namespace at

// The two boss kinds, as ftLib_GetKind returns them. Every search in this unit compares against
// one of these or against a kind passed in r3.
constexpr u32 kVastrum = 27;
constexpr u32 kSkarrum = 28;
constexpr u32 kFighterListHead = 0x20;  // in the table of per-class list heads

// Texts of the game executable that the slot-type check reports with.
constexpr u32 kSlotTypeFormat = 0x803D49C0;
constexpr u32 kSourceFile = 0x803D49D8;
constexpr u32 kSlotTypeCondition = 0x803D49E4;
// Line number passed to __assert together with the file and condition texts.
constexpr u32 kSlotTypeLine = 103;
constexpr JointHeaderTexts kJointTexts{0x804D3ED0, 0x804D3ED8, 0};
constexpr u32 kRotationSourceText = 0x803B75E8;

// The first fighter of `kind` in the fighters' list, one ftLib_GetKind per
// fighter visited (site K of the caller's calls of it), or 0.
template <u32 K = rt::kSoleSite>
u32 first_fighter_of_kind(Cpu& cpu, u32 kind) {
  // Two reads are needed: the global holds a pointer to the table of list heads, and the fighters'
  // head lies 0x20 bytes into that table. An empty list gives 0 and the loop is skipped.
  u32 g = rt::read32(cpu, rt::read32(cpu, at::TUL_GObjPLinkHead) + kFighterListHead);
  while (g != 0) {
    // The first match ends the walk, so with two fighters of the same kind only the one nearer the
    // head is ever found.
    if (call_from<kBody, at::ftLib_GetKind, K>(cpu, {g}) == kind) return g;
    g = rt::read32(cpu, g + tul_gobj::p_next);
  }
  return 0;
}

// Follows fighter to kind_data to special_attributes. Neither pointer is tested here, so callers
// must pass a real fighter; the result itself may be 0, which timing_count checks for.
u32 kind_attributes(Cpu& cpu, u32 fp) {
  return rt::read32(cpu, rt::read32(cpu, fp + fighter::kind_data) + fighter_kind_data::special_attributes);
}

// (r5 / r3 plus a random whole number from r7 to r6 - 1) / f1 into the f32 at r4.
void ftBossLib_8015BD24(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // The result address, divisor and lower bound are taken out of their registers before TUL_Randi
  // is called, since a call may overwrite them.
  const u32 result = cpu.regs.gpr[4];
  const f64 divisor = cpu.regs.fpr[1].ps0;
  const u32 low = cpu.regs.gpr[7];
  // Whole-number division, so a remainder is lost before the random part is added. With r5 = 100,
  // r3 = 10, r7 = 5, r6 = 15 and f1 = 2.0, the quotient is 10; a draw of 3 gives 10 + 5 + 3 = 18,
  // stored as 9.0.
  const u32 quotient = ppc::divw(cpu.regs.gpr[5], cpu.regs.gpr[3]);
  const u32 drawn = call_from<kBody, at::TUL_Randi>(cpu, {cpu.regs.gpr[6] - low});
  const u32 whole = quotient + low + drawn;
  const f64 value = ppc::to_single(int_to_float<at::ftBossLib_8015BD24>(cpu, 0, whole, true));
  store_f32(cpu, result, ppc::fdivs(value, divisor));
}

// Only slot types 0, 1 and 4 may drive a boss.
void ftBossLib_ReportGObjSlotType(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 slot = rt::read8(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + fighter::player_slot);
  const u32 type = call_from<kBody, at::Player_GetPlayerSlotType>(cpu, {slot});
  // 0x13 is binary 10011, with bits 0, 1 and 4 set. Type 3 shifts it to 2, whose low bit is 0, so
  // it is reported. The test against 4 comes first and also keeps the shift count in range for
  // larger types.
  if (type <= 4 && ((0x13u >> type) & 1) != 0) return;
  // OSReport takes a variable argument list, and the PowerPC calling convention uses a condition
  // bit to tell such a function whether floats were passed. None are here.
  clear_float_args_flag(cpu);
  call_from<kBody, at::OSReport>(cpu, {kSlotTypeFormat});
  call_from<kBody, at::__assert>(cpu, {kSourceFile, kSlotTypeLine, kSlotTypeCondition});
}

// The velocity toward the target point: the whole remaining x and y inside
// the snap radius (the distance then reads 0.0), else the share f2 of it.
void ftBossLib_8015BE40(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // r5 and the two floats are saved now because lbVector_Diff below may change the argument
  // registers.
  const u32 distance_out = cpu.regs.gpr[5];
  const f64 snap_radius = cpu.regs.fpr[1].ps0;
  const f64 factor = cpu.regs.fpr[2].ps0;
  // Scratch vector of three f32 inside the 88-byte frame entered above.
  const u32 v = cpu.regs.gpr[1] + 0x2C;
  call_from<kBody, at::lbVector_Diff>(cpu, {cpu.regs.gpr[4], fp + fighter::cur_pos, v});
  const f64 x = f32_at(cpu, v), y = f32_at(cpu, v + 4), z = f32_at(cpu, v + 8);
  // The z difference counts toward the distance although no z velocity is stored at the end. Each
  // step rounds to single precision, so regrouping the sum could change the last bits of the
  // result.
  const f64 squared = ppc::fadds(ppc::fmuls(z, z), ppc::fadds(ppc::fmuls(x, x), ppc::fmuls(y, y)));
  const f64 d = guest_sqrtf(squared);
  // The comparison is strict: a distance exactly equal to the snap radius still takes the
  // proportional branch.
  if (fcmp_greater(cpu.regs, snap_radius, d)) {
    store_f32(cpu, distance_out, 0.0);
  } else {
    store_f32(cpu, distance_out, d);
    call_from<kBody, at::lbVector_Normalize>(cpu, {v});
    // After normalizing, v has length 1, so scaling by d * factor gives that share of the original
    // difference. For a difference of (30, 40, 0) and a factor of 0.1, d is 50, k is 5 and the
    // velocity becomes (3, 4).
    const f64 k = ppc::fmuls(d, factor);
    store_f32(cpu, v, ppc::fmuls(f32_at(cpu, v), k));
    store_f32(cpu, v + 4, ppc::fmuls(f32_at(cpu, v + 4), k));
    store_f32(cpu, v + 8, ppc::fmuls(f32_at(cpu, v + 8), k));
  }
  // Both branches meet here. In the snap case v is still the raw difference, so one step of this
  // velocity covers the whole remaining x and y.
  store_f32(cpu, fp + fighter::self_vel, f32_at(cpu, v));
  store_f32(cpu, fp + fighter::self_vel + 4, f32_at(cpu, v + 4));
}

// The x distance to the nearest opponent, bounded by the step f1.
f64 bounded_chase_step(Cpu& cpu, u32 gobj, u32 fp, f64 step) {
  // This helper enters no frame of its own: t lies in the frame of its caller, which must leave 12
  // bytes free at r1 + 0x14. Both callers enter 48 bytes for this.
  const u32 t = cpu.regs.gpr[1] + 0x14;
  call_from<kBody, at::ftBossLib_8015C208>(cpu, {gobj, t});
  // Only x is compared. With the fighter at 10 and a step of 5, an opponent at 12 gives 2, and one
  // at -30 gives -40, cut to -5. Without an opponent the helper copies the fighter's own position,
  // so the result is 0.
  const f64 dx = ppc::fsubs(f32_at(cpu, t), f32_at(cpu, fp + fighter::cur_pos));
  // A distance equal to the step passes through unchanged, which is the same value the clamp would
  // give.
  if (!fcmp_greater(cpu.regs, ppc::fabs(dx), step)) return dx;
  return fcmp_greater(cpu.regs, dx, 0.0) ? step : ppc::fneg(step);
}

// Adds the bounded step to the x velocity already stored, so speed from earlier in the frame is
// kept. ftBossLib_8015C010 replaces the velocity instead.
void ftBossLib_8015BF74(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  // f1 must be read before the opponent search, whose calls may overwrite float registers.
  const f64 step = cpu.regs.fpr[1].ps0;
  const u32 fp = gobj_user_data(cpu, gobj);
  const f64 a = bounded_chase_step(cpu, gobj, fp, step);
  store_f32(cpu, fp + fighter::self_vel, ppc::fadds(f32_at(cpu, fp + fighter::self_vel), a));
}

// Sets the x velocity to the bounded step and drops whatever was there, unlike ftBossLib_8015BF74.
void ftBossLib_8015C010(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const f64 step = cpu.regs.fpr[1].ps0;
  const u32 fp = gobj_user_data(cpu, gobj);
  store_f32(cpu, fp + fighter::self_vel, bounded_chase_step(cpu, gobj, fp, step));
}

// The facing f1, and the root joint turned sideways to match (+-pi/2 about y).
void ftBossLib_8015C09C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 joint = gobj_object(cpu, gobj);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Four-word rotation built in the frame. All of it is zeroed first, so that only the y
  // component, written below, is nonzero.
  const u32 rotation = cpu.regs.gpr[1] + 0x18;
  for (u32 i = 0; i < 16; i += 4) rt::write32(cpu, rotation + i, 0);
  store_f32(cpu, rotation, 0.0);
  store_f32(cpu, fp + fighter::facing_dir, cpu.regs.fpr[1].ps0);
  const f64 quarter_turn = ppc::fdiv(3.141592653589793, 2.0);
  // The facing is read back from the fighter after being stored, so the angle uses its
  // single-precision value. A facing of 1.0 gives about 1.5708 and -1.0 gives about -1.5708.
  store_f32(cpu, rotation + 4, ppc::frsp(ppc::fmul(quarter_turn, f32_at(cpu, fp + fighter::facing_dir))));
  jobj_set_rotation<kBody, 0, 0>(cpu, kJointTexts, joint, rotation, kRotationSourceText);
}

// Position x kept between the ends of floor line 0; the x velocity stops at an end.
void ftBossLib_8015C190(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // One scratch vector serves both ends: the call for the left end overwrites the right end, so
  // each comparison must directly follow its own call.
  const u32 end = cpu.regs.gpr[1] + 0x10;
  call_from<kBody, at::mpFloorGetRight>(cpu, {0, end});
  // Standing exactly on the end is allowed and keeps the velocity. With the right end at 68, an x
  // of 80 becomes 68 and the x velocity 0, while y is not touched.
  if (fcmp_greater(cpu.regs, f32_at(cpu, fp + fighter::cur_pos), f32_at(cpu, end))) {
    // Copied as a raw word, so the stored x has exactly the bits of the floor end.
    rt::write32(cpu, fp + fighter::cur_pos, rt::read32(cpu, end));
    store_f32(cpu, fp + fighter::self_vel, 0.0);
  }
  call_from<kBody, at::mpFloorGetLeft>(cpu, {0, end});
  // This reads the position again, so it tests the x already limited by the right end.
  if (fcmp_less(cpu.regs, f32_at(cpu, fp + fighter::cur_pos), f32_at(cpu, end))) {
    rt::write32(cpu, fp + fighter::cur_pos, rt::read32(cpu, end));
    store_f32(cpu, fp + fighter::self_vel, 0.0);
  }
}

// The nearest opponent's position into the vector at r4. With no opponent
// there is no fighter to read: the boss's own position stands in, so that
// a chase toward it stays put.
void ftBossLib_8015C208(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Both arguments are kept in locals because the opponent search takes its own arguments in r3
  // and r4.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  const u32 position = gobj_user_data(cpu, gobj) + fighter::cur_pos;
  const u32 opponent = call_from<kBody, at::ftBossLib_8015C244>(cpu, {gobj, position});
  if (opponent == 0) {
    // Twelve bytes are the three f32 of the vector.
    rt::guest_memmove(cpu, out, position, 12);
    return;
  }
  call_from<kBody, at::ftLib_GetPos>(cpu, {opponent, out});
}

// The nearest opponent of the GObj r3 to the position at r4.
void ftBossLib_8015C244(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The arguments change places: the position goes first and the GObj second. The answer simply
  // stays in r3, which is why the port is registered with an r3 result.
  call_from<kBody, at::ftLib_FindNearestOpponent>(cpu, {cpu.regs.gpr[4], cpu.regs.gpr[3]});
}

// Gives 0 when no fighter of the kind exists. Since the tests below look for states 343 and above,
// they all answer no when the boss is absent.
u32 boss_motion(Cpu& cpu, u32 kind) { return call_from<kBody, at::ftBossLib_GetMotionId>(cpu, {kind}); }

// Answers 1 only while Vastrum is in state 343.
void ftBossLib_IsVastrumEntry(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = boss_motion(cpu, kVastrum) == 343 ? 1 : 0;
}

// Answers 1 only while Skarrum is in state 387.
void ftBossLib_8015C2A8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = boss_motion(cpu, kSkarrum) == 387 ? 1 : 0;
}

// Vastrum hit: its states 344 and 345.
void ftBossLib_8015C2E0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Clearing the lowest bit folds 344 and 345 into 344, so one comparison covers both. The
  // neighbours stay out: 343 becomes 342 and 346 stays 346.
  cpu.regs.gpr[3] = (boss_motion(cpu, kVastrum) & ~1u) == 344 ? 1 : 0;
}

// Skarrum hit: its states 385 and 386.
void ftBossLib_8015C31C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Unsigned subtraction makes one comparison do for both bounds. States 385 and 386 give 0 and 1,
  // while 384, or the 0 of a missing boss, wraps to a huge number and fails.
  cpu.regs.gpr[3] = boss_motion(cpu, kSkarrum) - 385 < 2 ? 1 : 0;
}

// One body for both bosses, instantiated below for each kind. An absent boss counts as not asleep.
template <u32 Kind>
void boss_asleep(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = call_from<kBody, at::ftBossLib_GetFighterGObj>(cpu, {Kind});
  // The order of the test matters: the fighter data is only fetched once the GObj is known to
  // exist.
  cpu.regs.gpr[3] = gobj != 0 && flag(cpu, gobj_user_data(cpu, gobj), fighter::is_sleeping) ? 1 : 0;
}
constexpr rt::HostFn ftBossLib_8015C358 = boss_asleep<kVastrum>;
constexpr rt::HostFn ftBossLib_8015C3A0 = boss_asleep<kSkarrum>;

// Search by the kind in r3; the answer is 0 when the list has no such fighter, and callers have to
// check for it.
void ftBossLib_GetFighterGObj(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  cpu.regs.gpr[3] = first_fighter_of_kind(cpu, cpu.regs.gpr[3]);
}

void ftBossLib_GetMotionId(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = first_fighter_of_kind(cpu, cpu.regs.gpr[3]);
  // A result of 0 can mean either a missing fighter or motion state 0. Callers who must tell them
  // apart need ftBossLib_GetFighterGObj.
  cpu.regs.gpr[3] = gobj == 0 ? 0 : call_from<kBody, at::ftLib_GetMotionId>(cpu, {gobj});
}

// The action Skarrum has chosen next.
void ftBossLib_8015C4C4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = first_fighter_of_kind(cpu, kSkarrum);
  // The result 0 also stands for a missing Skarrum. The field read belongs to the boss part of the
  // fighter record, so it is only read from a fighter found by that kind.
  cpu.regs.gpr[3] = gobj == 0 ? 0 : rt::read32(cpu, gobj_user_data(cpu, gobj) + boss_fighter::next_action);
}

// Vastrum's stamina for an index: 0 to 4 have their own, any other the sixth.
void ftBossLib_8015C530(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // The index arrives in r3, which the search below uses for its own calls, so it is saved first.
  const u32 index = cpu.regs.gpr[3];
  const u32 gobj = first_fighter_of_kind(cpu, kVastrum);
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 attributes = kind_attributes(cpu, gobj_user_data(cpu, gobj));
  // The table holds words, so index 2 reads 8 bytes in. The index is unsigned: a caller's -1 is
  // larger than 4 and falls to the sixth entry, as 5 or 100 do.
  cpu.regs.gpr[3] = rt::read32(cpu, attributes + vastrum_attributes::stamina + 4 * (index <= 4 ? index : 5));
}

// One of four voices at random.
void ftBossLib_8015C5F8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The fighter data is fetched before the draw, since the random number comes back in r3.
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 r = call_from<kBody, at::TUL_Randi>(cpu, {4});
  if (r > 3) return;
  // The draw selects one of four consecutive sound numbers, 320026 to 320029.
  call_from<kBody, at::ft_PlaySFX>(cpu, {fp, 320026 + r, 127, 64});
}

// Vastrum's attribute block, 0 when there is none to read.
void ftBossLib_8015C6BC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = first_fighter_of_kind(cpu, kVastrum);
  // Each missing link passes on a 0 instead of being followed. ftBossLib_8015CB9C relies on that 0
  // to choose its fallback camera offset.
  const u32 fp = gobj == 0 ? 0 : gobj_user_data(cpu, gobj);
  cpu.regs.gpr[3] = fp == 0 ? 0 : kind_attributes(cpu, fp);
}

// One of the controller's timing counts in Vastrum's attributes, -1 when
// Vastrum or its block is missing.
template <u32 Offset>
void timing_count(Cpu& cpu) {
  // The five functions below share this body and differ only in the word they read.
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = first_fighter_of_kind(cpu, kVastrum);
  const u32 fp = gobj == 0 ? 0 : gobj_user_data(cpu, gobj);
  const u32 attributes = fp == 0 ? 0 : kind_attributes(cpu, fp);
  // The all-ones word is -1 when read as signed, so a caller can tell a missing boss from a real
  // count of 0.
  cpu.regs.gpr[3] = attributes == 0 ? 0xFFFFFFFFu : rt::read32(cpu, attributes + Offset);
}
// Five consecutive words, 4 bytes apart. Inserting a field among them in the attribute record
// would shift what the later functions return.
constexpr rt::HostFn ftBossLib_8015C74C = timing_count<vastrum_attributes::timing_counts>;
constexpr rt::HostFn ftBossLib_8015C7EC = timing_count<vastrum_attributes::timing_counts + 4>;
constexpr rt::HostFn ftBossLib_8015C88C = timing_count<vastrum_attributes::timing_counts + 8>;
constexpr rt::HostFn ftBossLib_8015C92C = timing_count<vastrum_attributes::timing_counts + 12>;
constexpr rt::HostFn ftBossLib_8015C9CC = timing_count<vastrum_attributes::timing_counts + 16>;

// The value n for slot 0's fighters and both bosses, then every item flagged.
void ftBossLib_8015CA6C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // The whole number in r3 is converted once, before any call can overwrite r3, and the same f32
  // value then goes to all three receivers.
  const f64 value = ppc::to_single(int_to_float<at::ftBossLib_8015CA6C>(cpu, 0, cpu.regs.gpr[3], true));
  call_with_floats(cpu, at::Player_80036790, {0}, {value});
  const u32 vastrum = first_fighter_of_kind<0>(cpu, kVastrum);
  // A boss that is not in the fighters' list is skipped. The trailing 0 and 1 here and below, like
  // the numbers in the searches' template arguments, tell the two call sites of one function
  // apart.
  if (vastrum != 0) call_with_floats(cpu, at::ftLib_80086A4C, {vastrum}, {value}, 0);
  const u32 skarrum = first_fighter_of_kind<1>(cpu, kSkarrum);
  if (skarrum != 0) call_with_floats(cpu, at::ftLib_80086A4C, {skarrum}, {value}, 1);
  call_from<kBody, at::it_8026C3FC>(cpu);
}

// Passes straight on to the item function and takes no arguments of its own.
void ftBossLib_8015CB7C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::it_8026C42C>(cpu);
}

// The scripted camera on the slot's player: interest at the player, the eye
// Vastrum's z offset (-1.0 without Vastrum) in front, over 10 frames.
void ftBossLib_8015CB9C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Two separate vectors in the frame: p holds the player's position and q, 16 bytes lower, the
  // eye. They do not overlap, so q can be changed without moving the interest point.
  const u32 p = cpu.regs.gpr[1] + 0x18;
  const u32 q = cpu.regs.gpr[1] + 0x8;
  call_from<kBody, at::Player_LoadPlayerCoords>(cpu, {cpu.regs.gpr[3], p});
  call_from<kBody, at::Camera_8002E818>(cpu, {p});
  rt::guest_memmove(cpu, q, p, 12);
  const u32 attributes = call_from<kBody, at::ftBossLib_8015C6BC>(cpu);
  // The block may be missing because Vastrum is not present, so its address is tested before the
  // offset is read.
  const f64 offset = attributes != 0 ? f32_at(cpu, attributes + vastrum_attributes::camera_eye_z) : -1.0;
  // Only z differs between eye and interest. A player at z = 0 with an offset of 30 puts the eye
  // at z = 30, with the same x and y.
  store_f32(cpu, q + 8, ppc::fadds(f32_at(cpu, q + 8), offset));
  call_from<kBody, at::Camera_8002EA64>(cpu, {q});
  // Comes last, once both interest and eye have been handed over.
  call_from<kBody, at::Camera_8002F0E4>(cpu, {10});
}

// Puts the camera back into standard mode, the counterpart to the scripted camera of
// ftBossLib_8015CB9C.
void ftBossLib_8015CC14(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::Camera_SetModeToStandard>(cpu);
}

// Entries must stay in ascending address order. The first address is registered with an empty
// body, so calls to it do nothing. The return kind has to match how each function answers: those
// that leave a value in r3 are marked r3.
constexpr game::Port kPorts[] = {
    {at::ftBossLib_8015BD20, rt::empty_port, rt::return_kind::none},
    {at::ftBossLib_8015BD24, ftBossLib_8015BD24, rt::return_kind::none},
    {at::ftBossLib_ReportGObjSlotType, ftBossLib_ReportGObjSlotType, rt::return_kind::none},
    {at::ftBossLib_8015BE40, ftBossLib_8015BE40, rt::return_kind::none},
    {at::ftBossLib_8015BF74, ftBossLib_8015BF74, rt::return_kind::none},
    {at::ftBossLib_8015C010, ftBossLib_8015C010, rt::return_kind::none},
    {at::ftBossLib_8015C09C, ftBossLib_8015C09C, rt::return_kind::none},
    {at::ftBossLib_8015C190, ftBossLib_8015C190, rt::return_kind::none},
    {at::ftBossLib_8015C208, ftBossLib_8015C208, rt::return_kind::none},
    {at::ftBossLib_8015C244, ftBossLib_8015C244, rt::return_kind::r3},
    {at::ftBossLib_IsVastrumEntry, ftBossLib_IsVastrumEntry, rt::return_kind::r3},
    {at::ftBossLib_8015C2A8, ftBossLib_8015C2A8, rt::return_kind::r3},
    {at::ftBossLib_8015C2E0, ftBossLib_8015C2E0, rt::return_kind::r3},
    {at::ftBossLib_8015C31C, ftBossLib_8015C31C, rt::return_kind::r3},
    {at::ftBossLib_8015C358, ftBossLib_8015C358, rt::return_kind::r3},
    {at::ftBossLib_8015C3A0, ftBossLib_8015C3A0, rt::return_kind::r3},
    {at::ftBossLib_GetFighterGObj, ftBossLib_GetFighterGObj, rt::return_kind::r3},
    {at::ftBossLib_GetMotionId, ftBossLib_GetMotionId, rt::return_kind::r3},
    {at::ftBossLib_8015C4C4, ftBossLib_8015C4C4, rt::return_kind::r3},
    {at::ftBossLib_8015C530, ftBossLib_8015C530, rt::return_kind::r3},
    {at::ftBossLib_8015C5F8, ftBossLib_8015C5F8, rt::return_kind::none},
    {at::ftBossLib_8015C6BC, ftBossLib_8015C6BC, rt::return_kind::r3},
    {at::ftBossLib_8015C74C, ftBossLib_8015C74C, rt::return_kind::r3},
    {at::ftBossLib_8015C7EC, ftBossLib_8015C7EC, rt::return_kind::r3},
    {at::ftBossLib_8015C88C, ftBossLib_8015C88C, rt::return_kind::r3},
    {at::ftBossLib_8015C92C, ftBossLib_8015C92C, rt::return_kind::r3},
    {at::ftBossLib_8015C9CC, ftBossLib_8015C9CC, rt::return_kind::r3},
    {at::ftBossLib_8015CA6C, ftBossLib_8015CA6C, rt::return_kind::none},
    {at::ftBossLib_8015CB7C, ftBossLib_8015CB7C, rt::return_kind::none},
    {at::ftBossLib_8015CB9C, ftBossLib_8015CB9C, rt::return_kind::none},
    {at::ftBossLib_8015CC14, ftBossLib_8015CC14, rt::return_kind::none},
};
// Checks the table order at build time, so a misplaced entry cannot reach registration.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftbosslib
