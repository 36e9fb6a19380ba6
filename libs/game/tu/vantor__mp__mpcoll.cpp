// Object-versus-stage collision: the collision record every fighter and item
// carries, its ECB, the per-frame step around the surface resolvers, and the
// queries and squeezes on the surfaces it touches.
#include <initializer_list>
#include <utility>

#include "game/port.h"
#include "game/records/coll_data.h"
#include "game/records/coll_line.h"
#include "game/records/gobj.h"
#include "game/shared/bl_or_last_at.h"
#include "game/shared/float_argument.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_stops.h"
#include "rt/bytes.h"
#include "rt/guest_args.h"

namespace korv::game::tu::u_vantor_mp_mpcoll {
namespace {

namespace at {
// Each address serves as an identity in several ways: a template argument that names the call
// target, a pointer placed in a register (the drivers pass the resolver's address to the stepper
// in r3), and the key of the port table at the end. Changing one constant changes all these uses
// together.
constexpr u32 mpColl_80041C78 = 0x80041C78;
constexpr u32 mpCollPrev = 0x80041C8C;
constexpr u32 mpCollCheckBounding = 0x80041DD0;
constexpr u32 mpColl_80041EE4 = 0x80041EE4;
constexpr u32 mpColl_SetECBSource_JObj = 0x80042078;
constexpr u32 mpColl_SetECBSource_Fixed = 0x8004220C;
constexpr u32 mpColl_SetLedgeSnap = 0x80042374;
constexpr u32 mpColl_80042384 = 0x80042384;
constexpr u32 mpColl_LoadECB_JObj = 0x800424DC;
constexpr u32 mpColl_LoadECB_Fixed = 0x8004293C;
constexpr u32 mpColl_80042C58 = 0x80042C58;
constexpr u32 mpColl_LoadECB = 0x80042D24;
constexpr u32 mpCollInterpolateECB = 0x80042DB0;
constexpr u32 mpColl_80043268 = 0x80043268;
constexpr u32 mpCollEnd = 0x80043324;
constexpr u32 mpColl_80043558 = 0x80043558;
constexpr u32 mpColl_80043670 = 0x80043670;
constexpr u32 mpColl_80043680 = 0x80043680;
constexpr u32 mpCollSetFacingDir = 0x800436D8;
constexpr u32 mpColl_800436E4 = 0x800436E4;
constexpr u32 mpColl_80043754 = 0x80043754;
constexpr u32 mpColl_800439FC = 0x800439FC;
constexpr u32 mpColl_80043ADC = 0x80043ADC;
constexpr u32 mpColl_80043BBC = 0x80043BBC;
constexpr u32 mpColl_80043C6C = 0x80043C6C;
constexpr u32 mpColl_80043E90 = 0x80043E90;
constexpr u32 mpColl_80043F40 = 0x80043F40;
constexpr u32 mpColl_80044164 = 0x80044164;
constexpr u32 mpColl_800443C4 = 0x800443C4;
constexpr u32 mpColl_80044628_Floor = 0x80044628;
constexpr u32 mpColl_80044838_Floor = 0x80044838;
constexpr u32 mpColl_80044948_Floor = 0x80044948;
constexpr u32 mpColl_80044AD8_Ceiling = 0x80044AD8;
constexpr u32 mpColl_80044C74_Ceiling = 0x80044C74;
constexpr u32 mpColl_80044E10_RightWall = 0x80044E10;
constexpr u32 mpColl_800454A4_RightWall = 0x800454A4;
constexpr u32 mpColl_80045B74_LeftWall = 0x80045B74;
constexpr u32 mpColl_80046224_LeftWall = 0x80046224;
constexpr u32 mpColl_80046904 = 0x80046904;
constexpr u32 mpColl_80046F78 = 0x80046F78;
constexpr u32 mpColl_800471F8 = 0x800471F8;
constexpr u32 mpColl_8004730C = 0x8004730C;
constexpr u32 mpColl_800473CC = 0x800473CC;
constexpr u32 mpColl_800474E0 = 0x800474E0;
constexpr u32 mpColl_800475F4 = 0x800475F4;
constexpr u32 mpColl_800476B4 = 0x800476B4;
constexpr u32 mpColl_800477E0 = 0x800477E0;
constexpr u32 mpColl_800478F4 = 0x800478F4;
constexpr u32 mpColl_80047A08 = 0x80047A08;
constexpr u32 mpColl_80047AC8 = 0x80047AC8;
constexpr u32 mpColl_80047BF4 = 0x80047BF4;
constexpr u32 mpColl_80047D20 = 0x80047D20;
constexpr u32 mpColl_80047E14 = 0x80047E14;
constexpr u32 mpColl_80047F40 = 0x80047F40;
constexpr u32 mpColl_8004806C = 0x8004806C;
constexpr u32 mpColl_80048160 = 0x80048160;
constexpr u32 mpColl_80048274 = 0x80048274;
constexpr u32 mpColl_80048388 = 0x80048388;
constexpr u32 mpColl_80048464 = 0x80048464;
constexpr u32 mpColl_80048578 = 0x80048578;
constexpr u32 mpColl_80048654 = 0x80048654;
constexpr u32 mpColl_80048768 = 0x80048768;
constexpr u32 mpColl_80048844 = 0x80048844;
constexpr u32 mpColl_800488F4 = 0x800488F4;
constexpr u32 mpColl_80048AB0_RightWall = 0x80048AB0;
constexpr u32 mpColl_800491C8_RightWall = 0x800491C8;
constexpr u32 mpColl_80049778_LeftWall = 0x80049778;
constexpr u32 mpColl_80049EAC_LeftWall = 0x80049EAC;
constexpr u32 mpColl_8004A45C_Floor = 0x8004A45C;
constexpr u32 mpColl_8004A678_Floor = 0x8004A678;
constexpr u32 mpColl_8004A908_Floor = 0x8004A908;
constexpr u32 mpColl_8004AB80 = 0x8004AB80;
constexpr u32 mpColl_8004ACE4 = 0x8004ACE4;
constexpr u32 mpColl_8004B108 = 0x8004B108;
constexpr u32 mpColl_8004B21C = 0x8004B21C;
constexpr u32 mpColl_8004B2DC = 0x8004B2DC;
constexpr u32 mpColl_8004B3F0 = 0x8004B3F0;
constexpr u32 mpColl_8004B4B0 = 0x8004B4B0;
constexpr u32 mpColl_8004B5C4 = 0x8004B5C4;
constexpr u32 mpColl_8004B6D8 = 0x8004B6D8;
constexpr u32 mpColl_8004B894_RightWall = 0x8004B894;
constexpr u32 mpColl_8004BDD4_LeftWall = 0x8004BDD4;
constexpr u32 mpColl_8004C328_Ceiling = 0x8004C328;
constexpr u32 mpColl_8004C534 = 0x8004C534;
constexpr u32 mpColl_8004C750 = 0x8004C750;
constexpr u32 mpCollSqueezeHorizontal = 0x8004C864;
constexpr u32 mpCollSqueezeVertical = 0x8004C91C;
constexpr u32 mpColl_8004CA6C = 0x8004CA6C;
constexpr u32 mpCollGetSpeedCeiling = 0x8004CAA0;
constexpr u32 mpCollGetSpeedLeftWall = 0x8004CAE8;
constexpr u32 mpCollGetSpeedRightWall = 0x8004CB30;
constexpr u32 mpCollGetSpeedFloor = 0x8004CB78;
constexpr u32 mpColl_IsOnPlatform = 0x8004CBC0;
constexpr u32 mpUpdateFloorSkip = 0x8004CBE8;
constexpr u32 mpClearFloorSkip = 0x8004CBF4;
constexpr u32 mpCopyCollData = 0x8004CC00;
constexpr u32 mpColl_8004D024 = 0x8004D024;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbVector_Add = 0x8000D46C;
constexpr u32 lbVector_Diff = 0x8000D4F8;
constexpr u32 mpLineGetNext = 0x8004DB78;
constexpr u32 mpLineGetPrev = 0x8004DC04;
constexpr u32 mpLib_8004DD90_Floor = 0x8004DD90;
constexpr u32 mpLib_8004E090_Ceiling = 0x8004E090;
constexpr u32 mpLib_8004E398_LeftWall = 0x8004E398;
constexpr u32 mpLib_8004E684_RightWall = 0x8004E684;
constexpr u32 mpCheckFloor = 0x8004F008;
constexpr u32 mpCheckFloorRemap = 0x8004F400;
constexpr u32 mpCheckCeiling = 0x8004F8A4;
constexpr u32 mpCheckCeilingRemap = 0x8004FC2C;
constexpr u32 mpCheckLeftWall = 0x800501CC;
constexpr u32 mpCheckLeftWallRemap = 0x8005057C;
constexpr u32 mpCheckRightWall = 0x800509B8;
constexpr u32 mpCheckRightWallRemap = 0x80050D68;
constexpr u32 mpLib_800511A4_RightWall = 0x800511A4;
constexpr u32 mpLib_800515A0_LeftWall = 0x800515A0;
constexpr u32 mpLib_80051BA8_Floor = 0x80051BA8;
constexpr u32 mpCheckMultiple = 0x80051EC8;
constexpr u32 mpCheckAllRemap = 0x800524DC;
constexpr u32 mpCheckAll = 0x80052508;
constexpr u32 mpLineNextNonFloor = 0x80052534;
constexpr u32 mpLinePrevNonFloor = 0x80052700;
constexpr u32 mpLinePrevNonCeiling = 0x800528CC;
constexpr u32 mpLineNextNonCeiling = 0x80052A98;
constexpr u32 mpLineNextNonLeftWall = 0x80052C64;
constexpr u32 mpLinePrevNonLeftWall = 0x80052E30;
constexpr u32 mpLinePrevNonRightWall = 0x80052FFC;
constexpr u32 mpLineNextNonRightWall = 0x800531C8;
constexpr u32 mpLib_80053394_Floor = 0x80053394;
constexpr u32 mpLib_80053448_Floor = 0x80053448;
constexpr u32 mpLib_800534FC_Floor = 0x800534FC;
constexpr u32 mpLib_800536CC_Floor = 0x800536CC;
constexpr u32 mpLib_8005389C_Ceiling = 0x8005389C;
constexpr u32 mpLib_80053950_Ceiling = 0x80053950;
constexpr u32 mpLib_80053A04_Ceiling = 0x80053A04;
constexpr u32 mpLib_80053BD4_Ceiling = 0x80053BD4;
constexpr u32 mpFloorGetRight = 0x80053FF4;
constexpr u32 mpFloorGetLeft = 0x80054158;
constexpr u32 mpCeilingGetRight = 0x800542BC;
constexpr u32 mpCeilingGetLeft = 0x80054420;
constexpr u32 mpLeftWallGetTop = 0x80054584;
constexpr u32 mpLeftWallGetBottom = 0x800546E8;
constexpr u32 mpRightWallGetTop = 0x8005484C;
constexpr u32 mpRightWallGetBottom = 0x800549B0;
constexpr u32 mpLineGetV1Pos = 0x80054B14;
constexpr u32 mpLineGetV0Pos = 0x80054BC0;
constexpr u32 mpLineGetKind = 0x80054C6C;
constexpr u32 mpLineGetFlags = 0x80054CEC;
constexpr u32 mpLineGetNormal = 0x80054DFC;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
constexpr u32 mpLinesConnected = 0x80054F68;
constexpr u32 mpJointFromLine = 0x80056B6C;
constexpr u32 mpLib_800569EC = 0x800569EC;
constexpr u32 mpGetSpeed = 0x800567C0;
constexpr u32 mpJointGetCb1 = 0x800580FC;
constexpr u32 mpJointGetCb2 = 0x800581BC;
constexpr u32 mpCheckedBounding = 0x800588C8;
constexpr u32 mpBoundingCheck = 0x800588D0;
constexpr u32 mpUncheckBounding = 0x80058AA0;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 ftLib_GetPlayerIndex = 0x80086BE0;
constexpr u32 ftLib_IsSubFighter = 0x800874BC;
constexpr u32 grDynamicAttr_801CA284 = 0x801CA284;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
constexpr u32 DbLevel = 0x804D4A08;
// This word and the next form a pair: a filter callback and the argument it gets. mpCollPrev
// zeroes both at the start of a step, the drivers with a callback fill them afterwards, and
// mpColl_80046904 hands them to the floor test only when option bit 2 is set.
constexpr u32 mpColl_804D64A0 = 0x804D64A0;
constexpr u32 mpColl_804D64A4 = 0x804D64A4;
constexpr u32 mpColl_804D64A8 = 0x804D64A8;
// The stage's update stamp, which this unit only reads. A record whose update_stamp differs from
// it makes its queries in the remapping form; the stepper copies the stamp into the record after
// every substep.
constexpr u32 mpColl_804D64AC = 0x804D64AC;
constexpr u32 mpColl_804D6488 = 0x804D6488;  // right-wall candidates
constexpr u32 mpColl_804D648C = 0x804D648C;  // left-wall candidates
// Together with the line id, the flags and the normal at kBestNormal, this word carries the best
// limit found so far by a wall push-out. They are globals, so two push-outs cannot be interleaved.
constexpr u32 mpColl_804D6490_max_x = 0x804D6490;
constexpr u32 mpColl_804D6494_line_id = 0x804D6494;
constexpr u32 mpColl_804D6498_flags = 0x804D6498;
constexpr u32 mpColl_IsEcbTiny = 0x804D649C;
constexpr u32 mpColl_tiny_size = 0x804D7FD8;     // single: below it an ECB side is tiny; the step length
constexpr u32 mpColl_ledge_height = 0x804D7F98;  // single: scales the ledge reach's height
constexpr u32 mpColl_ledge_rise = 0x804D7FC8;    // single: raises the second clearance segment
constexpr u32 mpColl_sign_fold = 0x804D7FA4;     // single: a difference below it is negated; the resolvers' K
constexpr u32 mpColl_fraction_numerator = 0x804D7FA8;
constexpr u32 mpColl_int_bias = 0x804D7FF0;             // double of the integer-to-float idiom
constexpr u32 mpColl_probe_size = 0x804D7FB0;           // single: the point probe's box extents
constexpr u32 mpColl_probe_drop = 0x804D8010;           // single: the point probe's start above the point
constexpr u32 mpColl_ledge_reach = 0x804D7FF8;          // single: farthest ledge point from the floor end
constexpr u32 mpColl_left_end_threshold = 0x804D8000;   // double
constexpr u32 mpColl_right_end_threshold = 0x804D8008;  // double
// Guest texts of the unit's reports and asserts.
constexpr u32 mpColl_prev_fighter_format = 0x803BD270;
constexpr u32 mpColl_file_name = 0x803BD2A8;
constexpr u32 mpColl_prev_object_format = 0x803BD2B4;
constexpr u32 mpColl_item_kind_format = 0x803BD2E8;
constexpr u32 mpColl_end_fighter_format = 0x803BD308;
constexpr u32 mpColl_end_object_format = 0x803BD348;
constexpr u32 mpColl_angle_source_format = 0x803BD384;
constexpr u32 mpColl_floor_end_format = 0x803BD3AC;
constexpr u32 mpColl_ceiling_end_format = 0x803BD3C8;
constexpr u32 mpColl_list_expression = 0x803BD2F4;
constexpr u32 mpColl_bounds_expression = 0x804D3948;
constexpr u32 mpColl_nan_format = 0x804D394C;
// The stage bounds of the end-of-step position check.
constexpr u32 mpColl_bound_upper = 0x804D7F90;
constexpr u32 mpColl_bound_lower = 0x804D7F94;
}  // namespace at

namespace cd = coll_data;
namespace pt = coll_data::ecb_point;
namespace ct = coll_data::contact;

// Read as a signed word this is -1. It marks an empty contact, a missing neighbour line and an
// absent joint, and ledge_found also passes it as the direction toward -x.
constexpr u32 kNone = 0xFFFFFFFF;
constexpr u32 kItemClass = 9;  // obj_kind of an item's engine object
// Used on both axes by the check at the start of a step. The check at the end of a step compares
// with the two bounds held in guest data instead.
constexpr f64 kPositionBound = 45000.0;
constexpr f64 kTurn = 6.283185307179586;
constexpr f64 kMargin = 0.0010000000474974513;  // the single nearest 0.001
constexpr f64 kTinySize = 6.0;                  // the structured drivers' tiny-box size

// One bit field of state_bits or init_bits.
bool bit(Cpu& cpu, u32 byte, u32 offset) { return rt::read_bits(cpu, byte, 0, offset, 1, false) != 0; }
void set_bit(Cpu& cpu, u32 byte, u32 offset, u32 value) { rt::write_bits(cpu, byte, 0, offset, 1, value); }

// The move tolerates overlap, so a source equal to the destination leaves the vector as it was.
void copy_vec3(Cpu& cpu, u32 dest, u32 src) { rt::guest_memmove(cpu, dest, src, 12); }
void copy_ecb(Cpu& cpu, u32 dest, u32 src) { rt::guest_memmove(cpu, dest, src, pt::kSize); }
// lfs then stfs: the word itself.
void copy_single(Cpu& cpu, u32 dest, u32 src) { store_f32(cpu, dest, f32_at(cpu, src)); }
void copy_word(Cpu& cpu, u32 dest, u32 src) { rt::write32(cpu, dest, rt::read32(cpu, src)); }
// A read, an OR and a write back: bits already raised stay raised. Resolvers accumulate contact
// bits this way until a driver moves the word aside at the next step.
void set_flags(Cpu& cpu, u32 addr, u32 bits) { rt::write32(cpu, addr, rt::read32(cpu, addr) | bits); }
f64 single(f64 x) { return ppc::to_single(x); }

// Stores the value as stfs does, reads the word back and classifies it as the
// guest's float classification: 1 NaN, 2 infinite, 3 zero, 4 normal, 5 subnormal.
u32 f32_store_classify(Cpu& cpu, f64 value, u32 addr) {
  // The value is stored before it is classified, so the class is that of the single that memory
  // now holds, not of the wider double. The slot keeps the stored word afterwards.
  store_f32(cpu, addr, value);
  const u32 w = rt::read32(cpu, addr);
  const u32 exponent = w & 0x7F800000;
  const u32 mantissa = w & 0x007FFFFF;
  // An exponent field of all ones means NaN with a mantissa and infinity without one.
  // mpCollInterpolateECB relies on the NaN result being exactly 1; for example the word 0x7FC00000
  // gives 1 and 0x7F800000 gives 2.
  if (exponent == 0x7F800000) return mantissa != 0 ? 1 : 2;
  if (exponent == 0) return mantissa != 0 ? 5 : 3;
  return 4;
}

// x < value (or x > value) replaces the single at addr; a NaN never does.
void store_min_single(Cpu& cpu, u32 addr, f64 x) {
  if (fcmp_less(cpu.regs, x, f32_at(cpu, addr))) store_f32(cpu, addr, x);
}
void store_max_single(Cpu& cpu, u32 addr, f64 x) {
  if (fcmp_greater(cpu.regs, x, f32_at(cpu, addr))) store_f32(cpu, addr, x);
}

// A guest call of a straight-line port to a target known at run time.
u32 call_at(Cpu& cpu, u32 target, std::initializer_list<u32> args) {
  // The words go to the argument registers first, because the call reads them from there; the
  // count passed on is the length of the list, and the answer is whatever the target leaves in r3.
  set_args(cpu, args);
  call_through(cpu, target, u32(args.size()));
  return cpu.regs.gpr[3];
}

// Floating-point arguments of a guest call: first halves of f1 upward.
void set_float_args(Cpu& cpu, std::initializer_list<f64> floats) {
  // Counting starts at 1 because f1 is the first floating-point argument register. Only the first
  // half of each pair is written, so the second half keeps its earlier content.
  u32 n = 1;
  for (const f64 f : floats) cpu.regs.fpr[n++].ps0 = f;
}
// By the PowerPC calling convention a variadic callee looks at this condition bit to learn whether
// floating-point registers carry arguments. The reports that print positions set it, and the
// reports without floats clear it.
void set_float_args_flag(Cpu& cpu) { cpu.regs.cr |= rt::cr_bit(6); }

// fctiwz of the record's joint value, the integer word the callbacks get.
u32 notify_integer(Cpu& cpu, u32 c) { return u32(ppc::bits_of(ppc::fctiwz(f32_at(cpu, c + cd::joint_notify_value)))); }

// The texts and source lines of a bad-position report.
struct PositionReport {
  // One set exists for the check at the start of a step and one for the check at its end. The
  // fighter and the object report use different formats and line numbers, while the assert that
  // follows either of them has a line of its own.
  u32 fighter_format;
  u32 fighter_line;
  u32 object_format;
  u32 object_line;
  u32 assert_line;
};
constexpr PositionReport kPrevReport{at::mpColl_prev_fighter_format, 203, at::mpColl_prev_object_format, 212, 228};
constexpr PositionReport kEndReport{at::mpColl_end_fighter_format, 1350, at::mpColl_end_object_format, 1358, 1374};

// A position out of the stage bounds: reported for a fighter by player slot
// and sub-fighter flag, for another object by its classifier (and an item's
// kind), then the guest assert that ends the run.
template <u32 Caller>
void report_position(Cpu& cpu, u32 c, const PositionReport& report, std::initializer_list<f64> floats) {
  // Straight-line ports instantiate this with kBody and block-dispatched ports with their own
  // address. The owner is first asked whether it is a fighter; only when it is not are its
  // classifier and link class read directly from the object.
  const u32 owner = rt::read32(cpu, c + cd::owner);
  if (call_args<Caller, at::ftLib_IsFighter>(cpu, owner) != 0) {
    const u32 sub = call_args<Caller, at::ftLib_IsSubFighter>(cpu, owner);
    // Only the low byte of the returned index is printed, so anything above bit 7 is dropped.
    const u32 slot = call_args<Caller, at::ftLib_GetPlayerIndex>(cpu, owner) & 0xFF;
    // The floats are loaded after the three queries and not before, because f1 and the registers
    // after it are argument registers that those calls may overwrite.
    set_float_args(cpu, floats);
    set_float_args_flag(cpu);
    call_args<Caller, at::OSReport, 0>(cpu, report.fighter_format, at::mpColl_file_name, report.fighter_line, slot,
                                       sub);
  } else {
    set_float_args(cpu, floats);
    set_float_args_flag(cpu);
    call_args<Caller, at::OSReport, 1>(cpu, report.object_format, at::mpColl_file_name, report.object_line,
                                       rt::read16(cpu, owner + tul_gobj::classifier));
    // An item gets a second report with its kind. That call passes no floats, so the variadic flag
    // left set by the report above has to be cleared first.
    if (rt::read8(cpu, owner + tul_gobj::p_link) == kItemClass) {
      const u32 kind = call_args<Caller, at::itGetKind>(cpu, owner);
      clear_float_args_flag(cpu);
      call_args<Caller, at::OSReport, 2>(cpu, at::mpColl_item_kind_format, kind);
    }
  }
  // Both branches end here. The assert uses its own line number from the table, not the one
  // printed in the report.
  call_args<Caller, at::__assert>(cpu, at::mpColl_file_name, report.assert_line, at::mpColl_bounds_expression);
}

// Empties the floor filter pair and the word after it. mpCollPrev clears only the pair, so the
// third word is reset nowhere else in this unit.
void mpColl_80041C78(Cpu& cpu) {
  rt::write32(cpu, at::mpColl_804D64A0, 0);
  rt::write32(cpu, at::mpColl_804D64A4, 0);
  rt::write32(cpu, at::mpColl_804D64A8, 0);
}

void mpCollPrev(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 c = cpu.regs.gpr[3];
  // Clearing the pair here keeps a filter installed by an earlier step from reaching this one. It
  // also fixes the order for the drivers: they must write their callback after this call, or it
  // would be lost.
  rt::write32(cpu, at::mpColl_804D64A0, 0);
  rt::write32(cpu, at::mpColl_804D64A4, 0);
  // The level is compared as a signed number, and below 3 the position is not examined at all.
  if (i32(rt::read32(cpu, at::DbLevel)) >= 3) {
    rt::Regs& r = cpu.regs;
    // All four comparisons are strict, so a coordinate of exactly 45000 counts as outside. A NaN
    // fails the first comparison it meets and is reported too.
    const bool inside = fcmp_less(r, f32_at(cpu, c + cd::position), kPositionBound) &&
                        fcmp_greater(r, f32_at(cpu, c + cd::position), -kPositionBound) &&
                        fcmp_less(r, f32_at(cpu, c + cd::position + 4), kPositionBound) &&
                        fcmp_greater(r, f32_at(cpu, c + cd::position + 4), -kPositionBound);
    if (!inside)
      report_position<kBody>(cpu, c, kPrevReport, {f32_at(cpu, c + cd::position), f32_at(cpu, c + cd::position + 4)});
  }
  // The snapshot is taken before the stepper moves the record, so it holds the position the step
  // was entered with.
  copy_vec3(cpu, c + cd::step_start_position, c + cd::position);
}

// Computes one rectangle that covers the box now at the position and the previous box at the
// substep's origin, then opens the bounding check with it. The stepper calls this after moving the
// record and before running the resolver, and closes the check after the resolver returns.
void mpCollCheckBounding(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 c = cpu.regs.gpr[3];
  const u32 mode = cpu.regs.gpr[4];
  // Four singles in the frame: smallest x, smallest y, largest x, largest y, in the order the
  // bounding call takes them.
  const u32 b = cpu.regs.gpr[1] + 8;
  const u32 cur = c + cd::ecb;
  const u32 prev = c + cd::ecb_before_interp;
  const f64 px = f32_at(cpu, c + cd::position);
  const f64 py = f32_at(cpu, c + cd::position + 4);
  const f64 ox = f32_at(cpu, c + cd::substep_origin);
  const f64 oy = f32_at(cpu, c + cd::substep_origin + 4);
  // Each side starts from the current box and is then widened by the previous one. With a left
  // point at -4, a position x of 10 gives 6 and an origin x of 2 gives -2, so the smallest x
  // becomes -2.
  store_f32(cpu, b, ppc::fadds(f32_at(cpu, cur + pt::left + pt::x), px));
  store_min_single(cpu, b, ppc::fadds(f32_at(cpu, prev + pt::left + pt::x), ox));
  store_f32(cpu, b + 8, ppc::fadds(f32_at(cpu, cur + pt::right + pt::x), px));
  store_max_single(cpu, b + 8, ppc::fadds(f32_at(cpu, prev + pt::right + pt::x), ox));
  store_f32(cpu, b + 4, ppc::fadds(f32_at(cpu, cur + pt::bottom + pt::y), py));
  store_min_single(cpu, b + 4, ppc::fadds(f32_at(cpu, prev + pt::bottom + pt::y), oy));
  store_f32(cpu, b + 12, ppc::fadds(f32_at(cpu, cur + pt::top + pt::y), py));
  store_max_single(cpu, b + 12, ppc::fadds(f32_at(cpu, prev + pt::top + pt::y), oy));
  // The same option bit makes mpColl_80046904 search for ledges, so the rectangle must also cover
  // where that search looks. The three snap values are a sideways reach, a height above the
  // position and a full height: 10, 12 and 8 widen both sides by 10 and include heights 8 to 16
  // above both positions.
  if (mode & 0x4) {
    const u32 snap = c + cd::ledge_snap;
    const f64 h = ppc::fmuls(0.5, f32_at(cpu, snap + 8));
    store_f32(cpu, b + 8, ppc::fadds(f32_at(cpu, b + 8), f32_at(cpu, snap)));
    store_f32(cpu, b, ppc::fsubs(f32_at(cpu, b), f32_at(cpu, snap)));
    const f64 low = ppc::fsubs(f32_at(cpu, snap + 4), h);
    store_min_single(cpu, b + 4, ppc::fadds(py, low));
    store_min_single(cpu, b + 4, ppc::fadds(oy, low));
    const f64 high = ppc::fadds(f32_at(cpu, snap + 4), h);
    store_max_single(cpu, b + 12, ppc::fadds(py, high));
    store_max_single(cpu, b + 12, ppc::fadds(oy, high));
  }
  // The check stays open when this function returns. Whoever calls it has to call
  // mpUncheckBounding once the queries are done, as mpColl_80043754 does.
  set_float_args(cpu, {f32_at(cpu, b), f32_at(cpu, b + 4), f32_at(cpu, b + 8), f32_at(cpu, b + 12)});
  call_from<kBody, at::mpBoundingCheck>(cpu);
}

// A contact with no line: line id, flags, normal (0, ny, 0).
void clear_contact(Cpu& cpu, u32 contact, f64 ny) {
  // All four contacts go through here, so an empty wall contact has a vertical normal as well. The
  // line id, and not the normal, tells whether a contact exists.
  rt::write32(cpu, contact + ct::line_id, kNone);
  rt::write32(cpu, contact + ct::flags, 0);
  store_f32(cpu, contact + ct::normal, 0.0);
  store_f32(cpu, contact + ct::normal + 4, ny);
  store_f32(cpu, contact + ct::normal + 8, 0.0);
}

// Brings a record to its empty state: no owner, no contacts, all boxes zero. The source kind and
// its parameters are zeroed too, so a source has to be set before an ECB can be loaded in a
// meaningful way.
void mpColl_80041EE4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 c = cpu.regs.gpr[3];
  rt::write32(cpu, c + cd::owner, 0);
  // While this bit is set the two source setters write the default box. The loaders clear it once
  // they have filled a target, after which setting a source again leaves the working box alone.
  set_bit(cpu, c + cd::state_bits, cd::ecb_unset_bit, 1);
  set_bit(cpu, c + cd::state_bits, cd::saved_ecb_pending_bit, 0);
  set_bit(cpu, c + cd::state_bits, cd::owner_marker_bit, 0);
  set_bit(cpu, c + cd::init_bits, cd::initialised_bit, 1);
  rt::write_bits(cpu, c + cd::state_bits, 0, cd::owner_class_bit, 4, 0);
  rt::write32(cpu, c + cd::env_flags, 0);
  rt::write32(cpu, c + cd::ecb_flags, 0);
  // The three snapshots take whatever position the record holds at this moment. A caller that
  // places the record afterwards has to set them itself, as the point probe does with the last
  // position.
  copy_vec3(cpu, c + cd::substep_origin, c + cd::position);
  copy_vec3(cpu, c + cd::last_position, c + cd::position);
  copy_vec3(cpu, c + cd::step_start_position, c + cd::position);
  rt::write32(cpu, c + cd::floor_skip_line, kNone);
  rt::write32(cpu, c + cd::ledge_line_right, kNone);
  rt::write32(cpu, c + cd::ledge_line_left, kNone);
  clear_contact(cpu, c + cd::floor, 1.0);
  clear_contact(cpu, c + cd::ceiling, -1.0);
  clear_contact(cpu, c + cd::right_wall, 1.0);
  clear_contact(cpu, c + cd::left_wall, -1.0);
  // Starting with the current stamp makes the first substep use the plain queries, unless the
  // stage is updated in between.
  rt::write32(cpu, c + cd::update_stamp, rt::read32(cpu, at::mpColl_804D64AC));
  store_f32(cpu, c + cd::joint_notify_value, 0.0);
  rt::write32(cpu, c + cd::query_joint_a, kNone);
  rt::write32(cpu, c + cd::query_joint_b, kNone);
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, c + cd::ledge_snap + 4 * i, 0.0);
  // The block starting at ecb_source runs to the end of the source parameters, so it is longer
  // than a box and has its length computed from the two offsets.
  for (const auto& [field, length] :
       {std::pair{cd::ecb, pt::kSize}, std::pair{cd::ecb_before_interp, pt::kSize}, std::pair{cd::ecb_last, pt::kSize},
        std::pair{cd::ecb_source, cd::source_params_end - cd::ecb_source}, std::pair{cd::ecb_target, pt::kSize},
        std::pair{cd::ecb_saved, pt::kSize}})
    call_args<kBody, at::memzero>(cpu, c + field, length);
}

// The box of an object no ECB was loaded for yet, as eight singles.
constexpr f64 kDefaultEcb[8] = {0.0, 8.0, 0.0, 0.0, 4.0, 4.0, -4.0, 4.0};

// Read as x, y pairs the values give (0, 8), (0, 0), (4, 4) and (-4, 4): a diamond 8 wide and 8
// high that stands on the position.
void store_default_ecb(Cpu& cpu, u32 c) {
  for (u32 i = 0; i < 8; ++i) store_f32(cpu, c + cd::ecb + 4 * i, kDefaultEcb[i]);
}
// With all the other boxes equal to the working one, a first interpolation has no change to make,
// and the sweep from the previous box sees movement of the position only.
void spread_default_ecb(Cpu& cpu, u32 c) {
  for (const u32 field : {cd::ecb_before_interp, cd::ecb_last, cd::ecb_saved, cd::ecb_target})
    copy_ecb(cpu, c + field, c + cd::ecb);
}

// Makes joints the source of the box: the words given here are read by mpColl_LoadECB_JObj at each
// load. The joints themselves are not looked at yet; only their references, the height offset for
// the side points and two minimum sizes are stored.
void mpColl_SetECBSource_JObj(Cpu& cpu) {
  rt::GuestArgs args;
  // Registers r3 to r10 are all taken by earlier arguments, so the next one lies on the caller's
  // stack. It has to be located from the caller's r1, before this function's own frame is entered
  // and r1 moves.
  args.next_gpr = 11;
  args.caller_sp = cpu.regs.gpr[1];
  const u32 last_joint = u32(rt::next_stack_arg(args, cpu, 1, 1));
  const f64 offset = cpu.regs.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  rt::write32(cpu, c + cd::owner, r.gpr[4]);
  rt::write32(cpu, c + cd::ecb_source, cd::ecb_source_joints);
  // The six words from r5 to r10 fill offsets 0 to 20, and the stack argument goes to 24. The
  // loader measures the words at offsets 4 to 24, so the one from r5 at offset 0 is not among the
  // measured joints.
  for (u32 i = 0; i < 6; ++i) rt::write32(cpu, c + cd::source_params + 4 * i, r.gpr[5 + i]);
  rt::write32(cpu, c + cd::source_params + 24, last_joint);
  // Offset 28 is added to the height of both side points by the loader; 32 and 36 hold the
  // smallest height and the smallest width, both set to 10.
  store_f32(cpu, c + cd::source_params + 28, float_argument(offset));
  store_f32(cpu, c + cd::source_params + 32, 10.0);
  store_f32(cpu, c + cd::source_params + 36, 10.0);
  if (bit(cpu, c + cd::state_bits, cd::ecb_unset_bit)) {
    store_default_ecb(cpu, c);
    copy_ecb(cpu, c + cd::ecb, c + cd::ecb);
    spread_default_ecb(cpu, c);
  }
  // The halfword 0xFFFF is -1 when read as signed, so choosing a source makes the record face -x
  // until mpCollSetFacingDir is called.
  rt::write16(cpu, c + cd::facing, 0xFFFF);
  store_f32(cpu, c + cd::joint_notify_value, 0.0);
}

// Makes four fixed distances the source. They share the parameter area with the joint references,
// so the source kind written here decides how that area is read: first the height above the
// position, then the depth below it, then the two side distances, which swap with the facing.
void mpColl_SetECBSource_Fixed(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  rt::write32(cpu, c + cd::owner, r.gpr[4]);
  rt::write32(cpu, c + cd::ecb_source, cd::ecb_source_fixed);
  for (u32 i = 0; i < 4; ++i) store_f32(cpu, c + cd::source_params + 4 * i, float_argument(r.fpr[1 + i].ps0));
  // A new fixed source starts unrotated. mpColl_800436E4 can give it an angle afterwards, and
  // calling this setter again discards that angle.
  store_f32(cpu, c + cd::ecb_angle, 0.0);
  if (bit(cpu, c + cd::state_bits, cd::ecb_unset_bit)) {
    store_default_ecb(cpu, c);
    spread_default_ecb(cpu, c);
  }
  rt::write16(cpu, c + cd::facing, 0xFFFF);
}

// The three singles are the sideways reach, the height of the search band's centre and the band's
// size. Both the bounding rectangle and the ledge searches read them; after initialisation all
// three are zero.
void mpColl_SetLedgeSnap(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, r.gpr[3] + cd::ledge_snap + 4 * i, float_argument(r.fpr[1 + i].ps0));
}

// The height midway between the target's top and bottom.
f64 target_middle(Cpu& cpu, u32 t) {
  return ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, t + pt::top + pt::y), f32_at(cpu, t + pt::bottom + pt::y)));
}

// Repairs the target box after a load so that it has a usable shape: at least 1 high, at least 1
// to each side of the position, with the side points between top and bottom. The bottom point is
// never written here, so a locked bottom restored by the caller survives.
void mpColl_80042384(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 t = r.gpr[3] + cd::ecb_target;
  const u32 top = t + pt::top + pt::y;
  const u32 bottom = t + pt::bottom + pt::y;
  const u32 right_y = t + pt::right + pt::y;
  const u32 left_y = t + pt::left + pt::y;
  const auto height = [&] { return ppc::fsubs(f32_at(cpu, top), f32_at(cpu, bottom)); };
  const f64 d = height();
  // The height is judged by its size without its sign, so a top slightly below the bottom counts
  // as low as well. With top 0.4 and bottom 0 the height is 0.4: the top rises to 1.4 and both
  // side points go to 0.7.
  const bool low = fcmp_less(r, d, 0.0) ? fcmp_less(r, ppc::fneg(height()), 1.0) : fcmp_less(r, d, 1.0);
  if (low) {
    store_f32(cpu, top, ppc::fadds(f32_at(cpu, top), 1.0));
    const f64 m = target_middle(cpu, t);
    store_f32(cpu, left_y, m);
    store_f32(cpu, right_y, m);
  }
  // The top is also held at 1 or more above the position, whatever the bottom is. This moves the
  // top without moving the side points, so the range test further down has to come after it.
  if (fcmp_greater(r, 1.0, f32_at(cpu, top))) store_f32(cpu, top, 1.0);
  if (fcmp_less(r, -1.0, f32_at(cpu, t + pt::left + pt::x))) store_f32(cpu, t + pt::left + pt::x, -1.0);
  if (fcmp_greater(r, 1.0, f32_at(cpu, t + pt::right + pt::x))) store_f32(cpu, t + pt::right + pt::x, 1.0);
  // The limit of 1 does not look at the bottom, which may still be higher. With top 0 and bottom 5
  // the top first becomes 1 and is then set here to 6.
  if (fcmp_less(r, f32_at(cpu, top), f32_at(cpu, bottom))) store_f32(cpu, top, ppc::fadds(1.0, f32_at(cpu, bottom)));
  // Only the right point's height is tested, but both side points are moved. For top 6 and bottom
  // 5 a right point at 2.5 lies outside, and both go to 5.5.
  if (fcmp_greater(r, f32_at(cpu, right_y), f32_at(cpu, top)) ||
      fcmp_less(r, f32_at(cpu, right_y), f32_at(cpu, bottom))) {
    const f64 m = target_middle(cpu, t);
    store_f32(cpu, left_y, m);
    store_f32(cpu, right_y, m);
  }
  // A side point closer than the margin to the top or bottom goes to the middle.
  for (const u32 side : {right_y, left_y}) {
    // The slopes in spanning_limits divide by the height between a side point and the top or the
    // bottom, so a target whose points nearly coincide would give enormous slopes. The right point
    // is handled first, then the left one on its own.
    if (fcmp_less(r, ppc::fsubs(f32_at(cpu, top), f32_at(cpu, side)), kMargin) ||
        fcmp_less(r, ppc::fsubs(f32_at(cpu, side), f32_at(cpu, bottom)), kMargin))
      store_f32(cpu, side, target_middle(cpu, t));
  }
}

// ---- ECB loads ----------------------------------------------------------------

// A reset request zeroes the working box first; then the box is saved.
void reset_and_save_ecb(Cpu& cpu, u32 c) {
  // The request is used up here: the flag is cleared together with the zeroing, so one request
  // affects one load. Because the copy comes last, ecb_last also receives the zero box, and the
  // following interpolation grows the box from a point.
  if (rt::read32(cpu, c + cd::ecb_flags) & cd::ecb_reset) {
    for (u32 i = 0; i < 8; ++i) store_f32(cpu, c + cd::ecb + 4 * i, 0.0);
    rt::write32(cpu, c + cd::ecb_flags, rt::read32(cpu, c + cd::ecb_flags) & ~cd::ecb_reset);
  }
  copy_ecb(cpu, c + cd::ecb_last, c + cd::ecb);
}

// A range update in the work box: below the minimum, else above the maximum.
void widen_min_first(Cpu& cpu, u32 min, u32 max, f64 v) {
  // The second test is skipped once the first has fired. That is sound as long as the minimum is
  // not above the maximum, which is why the first joint seeds both ends with the same value. A NaN
  // changes neither end.
  if (fcmp_less(cpu.regs, v, f32_at(cpu, min)))
    store_f32(cpu, min, v);
  else if (fcmp_greater(cpu.regs, v, f32_at(cpu, max)))
    store_f32(cpu, max, v);
}
// The same, the maximum tested first.
void widen_max_first(Cpu& cpu, u32 min, u32 max, f64 v) {
  // With both ends starting at 0, as in mpColl_LoadECB_Fixed, a value can extend one end at most,
  // so testing the maximum first gives the same range as testing the minimum first.
  if (fcmp_greater(cpu.regs, v, f32_at(cpu, max)))
    store_f32(cpu, max, v);
  else if (fcmp_less(cpu.regs, v, f32_at(cpu, min)))
    store_f32(cpu, min, v);
}

// |b - a| as the guest forms it: the difference, recomputed and negated when below 0.
f64 span(Cpu& cpu, u32 low, u32 high) {
  const f64 d = ppc::fsubs(f32_at(cpu, high), f32_at(cpu, low));
  return fcmp_greater(cpu.regs, 0.0, d) ? ppc::fneg(ppc::fsubs(f32_at(cpu, high), f32_at(cpu, low))) : d;
}
// A minimum size from the source, at least 4.0.
f64 minimum_size(Cpu& cpu, u32 addr) {
  // A stored size below 4 is replaced by 4. The joint setter stores 10, so 10 is what the loader
  // finds unless the parameters are changed.
  const f64 m = f32_at(cpu, addr);
  return fcmp_greater(cpu.regs, 4.0, m) ? 4.0 : m;
}

// Load options of the joint-measured ECB.
constexpr u32 kBottomAtPosition = 0x01;
// The drivers pass these bits combined. 6 means no margin, 5 adds the bottom at the position, 10
// is narrow with a margin, 9 is narrow with the bottom at the position, and 0x12 is short with a
// margin. Bit 0x02, present in 6, 10 and 0x12, is not tested by this loader.
constexpr u32 kNoMargin = 0x04;
constexpr u32 kNarrow = 0x08;
constexpr u32 kShort = 0x10;
constexpr u32 kMeasuredJoints = 6;

// Measures six joints relative to the position, adjusts the extent by the options and writes a new
// target box. The working box is only saved, or zeroed on request; it reaches the target later,
// through mpCollInterpolateECB.
void mpColl_LoadECB_JObj(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  // Only the low byte of r4 counts as options.
  const u32 options = r.gpr[4] & 0xFF;
  const u32 sp = r.gpr[1];
  const u32 min_x = sp + 8, min_y = sp + 12, max_x = sp + 16, max_y = sp + 20;
  const u32 world = sp + 24;
  reset_and_save_ecb(cpu, c);
  const f64 px = f32_at(cpu, c + cd::position);
  const f64 py = f32_at(cpu, c + cd::position + 4);
  for (u32 j = 0; j < kMeasuredJoints; ++j) {
    // The joint's point is written to the frame at `world` and read back from there; only its x
    // and y are used.
    call_args<kBody, at::lb_8000B1CC>(cpu, rt::read32(cpu, c + cd::source_params + 4 + 4 * j), 0, world);
    const f64 dx = ppc::fsubs(f32_at(cpu, world), px);
    const f64 dy = ppc::fsubs(f32_at(cpu, world + 4), py);
    // The first joint sets both ends of each range, so later joints can only widen it. Without
    // this seed the ranges would start from whatever the frame held.
    if (j == 0) {
      store_f32(cpu, max_x, dx);
      store_f32(cpu, min_x, dx);
      store_f32(cpu, max_y, dy);
      store_f32(cpu, min_y, dy);
    } else {
      widen_min_first(cpu, min_x, max_x, dx);
      widen_min_first(cpu, min_y, max_y, dy);
    }
  }
  // The margin is applied before the size tests, so it counts toward the minimum width and height.
  if (!(options & kNoMargin)) {
    store_f32(cpu, min_x, ppc::fsubs(f32_at(cpu, min_x), 2.0));
    store_f32(cpu, max_x, ppc::fadds(f32_at(cpu, max_x), 2.0));
    store_f32(cpu, min_y, ppc::fsubs(f32_at(cpu, min_y), 2.0));
    store_f32(cpu, max_y, ppc::fadds(f32_at(cpu, max_y), 2.0));
  }
  const f64 width_min = minimum_size(cpu, c + cd::source_params + 36);
  const f64 w = span(cpu, min_x, max_x);
  // A width under the minimum is not enlarged; the box is centred on the position instead, with
  // its width kept. A range of 1 to 5 is 4 wide, and with a minimum of 10 it becomes -2 to 2.
  if (fcmp_greater(r, width_min, w)) {
    store_f32(cpu, max_x, ppc::fmuls(0.5, w));
    store_f32(cpu, min_x, ppc::fneg(f32_at(cpu, max_x)));
  }
  const f64 height_min = minimum_size(cpu, c + cd::source_params + 32);
  const f64 h = span(cpu, min_y, max_y);
  if (fcmp_greater(r, height_min, h)) {
    const f64 half = ppc::fmuls(0.5, h);
    const f64 mid = ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, max_y), f32_at(cpu, min_y)));
    store_f32(cpu, max_y, ppc::fadds(mid, half));
    store_f32(cpu, min_y, ppc::fsubs(mid, half));
  }
  // Without the narrow option each side reaches at least 2 from the position: a range of -1 to 5
  // becomes -2 to 5. With it the measured width is thrown away and the box is exactly 2 wide.
  if (!(options & kNarrow)) {
    const f64 hi = f32_at(cpu, max_x);
    store_f32(cpu, max_x, fcmp_greater(r, 2.0, hi) ? 2.0 : hi);
    const f64 lo = f32_at(cpu, min_x);
    store_f32(cpu, min_x, fcmp_greater(r, lo, -2.0) ? -2.0 : lo);
  } else {
    store_f32(cpu, min_x, -1.0);
    store_f32(cpu, max_x, 1.0);
  }
  // The bottom ends at or above the position in either case. With the option it is exactly at the
  // position; without it a bottom below the position is raised to 0, and a higher one stays.
  if (options & kBottomAtPosition) {
    store_f32(cpu, min_y, 0.0);
    if (options & kShort) store_f32(cpu, max_y, 2.0);
  } else {
    if (fcmp_greater(r, 0.0, f32_at(cpu, min_y))) store_f32(cpu, min_y, 0.0);
    if (options & kShort) {
      // A short box is 2 high around the measured middle. If that would reach below the position
      // it is placed at 0 to 2: a range of 0.5 to 1 has its middle at 0.75, so the bottom would be
      // -0.25 and the box becomes 0 to 2.
      const f64 mid = ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, min_y), f32_at(cpu, max_y)));
      store_f32(cpu, min_y, ppc::fsubs(mid, 1.0));
      store_f32(cpu, max_y, ppc::fadds(1.0, mid));
      if (fcmp_greater(r, 0.0, f32_at(cpu, min_y))) {
        store_f32(cpu, min_y, 0.0);
        store_f32(cpu, max_y, 2.0);
      }
    }
  }
  const u32 t = c + cd::ecb_target;
  // Both side points sit halfway up, shifted by the offset given with the source. A large offset
  // can put them outside the box; mpColl_80042384, which the drivers call next, brings them back.
  const auto side_y = [&] {
    return ppc::fadds(f32_at(cpu, c + cd::source_params + 28),
                      ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, min_y), f32_at(cpu, max_y))));
  };
  store_f32(cpu, t + pt::top + pt::x, 0.0);
  copy_single(cpu, t + pt::top + pt::y, max_y);
  store_f32(cpu, t + pt::bottom + pt::x, 0.0);
  copy_single(cpu, t + pt::bottom + pt::y, min_y);
  copy_single(cpu, t + pt::right + pt::x, max_x);
  store_f32(cpu, t + pt::right + pt::y, side_y());
  copy_single(cpu, t + pt::left + pt::x, min_x);
  store_f32(cpu, t + pt::left + pt::y, side_y());
  // From here on the record has a loaded target, and choosing a source again no longer installs
  // the default box.
  set_bit(cpu, c + cd::state_bits, cd::ecb_unset_bit, 0);
}

// The single at addr, +0.0 when below 0.0 (-0.0 and NaN stay).
void f32_clamp_nonnegative(Cpu& cpu, u32 addr) {
  if (fcmp_less(cpu.regs, f32_at(cpu, addr), 0.0)) store_f32(cpu, addr, 0.0);
}
// The single at addr, -0.0 when above 0.0.
void f32_clamp_nonpositive(Cpu& cpu, u32 addr) {
  if (fcmp_greater(cpu.regs, f32_at(cpu, addr), 0.0)) rt::write32(cpu, addr, 0x80000000);
}

// A size below 3.0 becomes -1.5 .. 1.5.
void minimum_extent(Cpu& cpu, u32 high, u32 low) {
  // A difference of exactly 3 is kept, and a NaN is kept too. With 2 and -0.5 the difference is
  // 2.5, so the pair becomes 1.5 and -1.5, centred on the position whatever it was before.
  if (!fcmp_greater(cpu.regs, 3.0, ppc::fsubs(f32_at(cpu, high), f32_at(cpu, low)))) return;
  store_f32(cpu, high, 1.5);
  store_f32(cpu, low, ppc::fneg(f32_at(cpu, high)));
}

// Builds the target from the four stored distances, mirrored by facing and turned by the angle
// when there is one. Unlike the joint loader it takes no options, and its side points sit exactly
// halfway between top and bottom.
void mpColl_LoadECB_Fixed(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  const u32 sp = r.gpr[1];
  const u32 top = sp + 8, bottom = sp + 12, right = sp + 16, left = sp + 20;
  const u32 src = c + cd::source_params;
  const f64 a = f32_at(cpu, cd::ecb_angle + c);
  reset_and_save_ecb(cpu, c);
  // Distances below and to the left are stored as positive numbers and negated here, so the rest
  // of the function works with coordinates relative to the position.
  store_f32(cpu, bottom, ppc::fneg(f32_at(cpu, src + 4)));
  copy_single(cpu, top, src);
  // Only a facing of exactly 1 puts the third distance on the right. Facing -1 and facing 0 both
  // take the other branch, which swaps the two sides.
  if (rt::read16(cpu, c + cd::facing) == 1) {
    copy_single(cpu, right, src + 8);
    store_f32(cpu, left, ppc::fneg(f32_at(cpu, src + 12)));
  } else {
    copy_single(cpu, right, src + 12);
    store_f32(cpu, left, ppc::fneg(f32_at(cpu, src + 8)));
  }
  if (!fcmp_equal(r, a, 0.0)) {
    // The angle is loaded into f1 a second time for the cosine, because the sine came back in that
    // same register.
    r.fpr[1].ps0 = a;
    call_through(cpu, at::sinf, 0);
    const f64 s = r.fpr[1].ps0;
    r.fpr[1].ps0 = a;
    call_through(cpu, at::cosf, 0);
    const f64 co = r.fpr[1].ps0;
    // The four old values are taken out before the fields are zeroed, since the turned box is
    // accumulated in the same four words.
    const f64 t = f32_at(cpu, top), b = f32_at(cpu, bottom), rx = f32_at(cpu, right), lx = f32_at(cpu, left);
    const f64 m = ppc::fmuls(0.5, ppc::fadds(rx, lx));
    // Starting every side at 0 means the turned extent always contains the position itself, even
    // when all turned points lie on one side of it.
    for (const u32 field : {left, bottom, right, top}) store_f32(cpu, field, 0.0);
    const auto widen = [&](f64 x, f64 y) {
      widen_max_first(cpu, left, right, x);
      widen_max_first(cpu, bottom, top, y);
    };
    // A point straight above or below the position at height t turns to (-t sin, t cos). A top of
    // 10 at a quarter turn lands at about (-10, 0), so it extends the left side and leaves the top
    // alone.
    widen(ppc::fmuls(ppc::fneg(t), s), ppc::fmuls(t, co));
    widen(ppc::fmuls(ppc::fneg(b), s), ppc::fmuls(b, co));
    for (const f64 side : {rx, lx})
      widen(ppc::fmsubs(side, co, ppc::fmuls(m, s)), ppc::fmadds(side, s, ppc::fmuls(m, co)));
  }
  // These limits also act on an unturned box, where a negative stored distance would put a side
  // across the position. They come before the minimum size so that the size is measured on the
  // corrected values.
  f32_clamp_nonnegative(cpu, top);
  f32_clamp_nonpositive(cpu, bottom);
  f32_clamp_nonnegative(cpu, right);
  f32_clamp_nonpositive(cpu, left);
  minimum_extent(cpu, top, bottom);
  minimum_extent(cpu, right, left);
  const u32 tg = c + cd::ecb_target;
  store_f32(cpu, tg + pt::top + pt::x, 0.0);
  copy_single(cpu, tg + pt::top + pt::y, top);
  store_f32(cpu, tg + pt::bottom + pt::x, 0.0);
  copy_single(cpu, tg + pt::bottom + pt::y, bottom);
  const f64 mid = ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, top), f32_at(cpu, bottom)));
  copy_single(cpu, tg + pt::right + pt::x, right);
  store_f32(cpu, tg + pt::right + pt::y, mid);
  copy_single(cpu, tg + pt::left + pt::x, left);
  store_f32(cpu, tg + pt::left + pt::y, mid);
  set_bit(cpu, c + cd::state_bits, cd::ecb_unset_bit, 0);
}

// Takes a finished box from memory at r4 and stores it as the target. The words there are top y,
// bottom y, left x and y, right x and y; top and bottom always get x = 0. The side heights are
// taken as given.
void mpColl_80042C58(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  const u32 s = cpu.regs.gpr[4];
  reset_and_save_ecb(cpu, c);
  const u32 t = c + cd::ecb_target;
  store_f32(cpu, t + pt::top + pt::x, 0.0);
  copy_single(cpu, t + pt::top + pt::y, s + 0x00);
  store_f32(cpu, t + pt::bottom + pt::x, 0.0);
  copy_single(cpu, t + pt::bottom + pt::y, s + 0x04);
  copy_single(cpu, t + pt::right + pt::x, s + 0x10);
  copy_single(cpu, t + pt::right + pt::y, s + 0x14);
  copy_single(cpu, t + pt::left + pt::x, s + 0x08);
  copy_single(cpu, t + pt::left + pt::y, s + 0x0C);
  set_bit(cpu, c + cd::state_bits, cd::ecb_unset_bit, 0);
}

// Loads the box from the source and keeps the target's bottom point when it is locked. Calls go
// through the block-dispatched form, so the values that must outlive them are kept in r31, f30 and
// f31, whose old contents are saved first and restored at the end.
void mpColl_LoadECB(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 40);
  save_fpr(cpu, 31, 32);
  save_fpr(cpu, 30, 24);
  save_gpr(cpu, 31, 20);
  r.gpr[31] = r.gpr[3];
  const u32 c = r.gpr[31];
  const u32 bottom = c + cd::ecb_target + pt::bottom;
  // The lock is looked at before the load because both loaders overwrite the target's bottom. The
  // saved copy is the only trace of the old point afterwards.
  const bool kept = (rt::read32(cpu, c + cd::ecb_flags) & cd::ecb_bottom_locked) != 0;
  if (kept) {
    r.fpr[31] = {f32_at(cpu, bottom + pt::x), f32_at(cpu, bottom + pt::x)};
    r.fpr[30] = {f32_at(cpu, bottom + pt::y), f32_at(cpu, bottom + pt::y)};
  }
  if (rt::read32(cpu, c + cd::ecb_source) == cd::ecb_source_joints) {
    r.gpr[4] = 6;
    call_guest_at_bl<at::mpColl_LoadECB, at::mpColl_LoadECB_JObj>(cpu);
  } else {
    call_guest_at_bl<at::mpColl_LoadECB, at::mpColl_LoadECB_Fixed>(cpu);
  }
  // The flag word is read again, since the loaders modify it when they handle a reset. If the lock
  // were found only now, f30 and f31 would hold no saved point, which is what the unset-register
  // check is for.
  if (rt::read32(cpu, c + cd::ecb_flags) & cd::ecb_bottom_locked) {
    if (!kept) rt::check_unset_register(cpu);
    store_f32(cpu, bottom + pt::x, r.fpr[31].ps0);
    store_f32(cpu, bottom + pt::y, r.fpr[30].ps0);
  }
  r.gpr[3] = c;
  // The shape repair comes after the bottom is put back, so the top and the side points are fitted
  // to the bottom that will really be used.
  call_guest_at_bl<at::mpColl_LoadECB, at::mpColl_80042384>(cpu);
  restore_fpr(cpu, 31, 32);
  restore_fpr(cpu, 30, 24);
  restore_gpr(cpu, 31, 20);
  leave_frame(cpu, 40);
  leave_block_port(cpu, entry_lr);
}

// cur + t (target - cur) for x then y of one point, fused and rounded once.
void ecb_lerp_point(Cpu& cpu, f64 t, u32 dest, u32 src) {
  for (const u32 axis : {pt::x, pt::y}) {
    // Moving from 2 toward 6 with t = 0.5 gives 4. At t = 0 the value stays, and at t = 1 it
    // reaches the target up to rounding.
    const f64 d = f32_at(cpu, dest + axis);
    const f64 diff = ppc::fsubs(f32_at(cpu, src + axis), d);
    store_f32(cpu, dest + axis, ppc::fmadds(t, diff, d));
  }
}

// Advances the working box by the fraction in f1 toward the target and checks the result for NaN.
// The stepper calls it once per substep, before the position is moved, with a fraction that grows
// as fewer substeps remain.
void mpCollInterpolateECB(Cpu& cpu) {
  const f64 t = cpu.regs.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 c = cpu.regs.gpr[3];
  const u32 cur = c + cd::ecb;
  // The previous box has to be taken first: it must be the box the last substep ended with,
  // squeezed or not, because the sweeps start from its points. Only then may the unsqueezed box
  // replace the working one.
  copy_ecb(cpu, c + cd::ecb_before_interp, cur);
  if (bit(cpu, c + cd::state_bits, cd::saved_ecb_pending_bit)) {
    copy_ecb(cpu, cur, c + cd::ecb_saved);
    // Clearing the bit ends the squeezed state. A squeeze in the coming resolver can then save the
    // box afresh and set the bit again.
    set_bit(cpu, c + cd::state_bits, cd::saved_ecb_pending_bit, 0);
  }
  // Top, bottom, left, right is also the order in which the eight coordinates are examined below:
  // index 5, for example, is the second coordinate of the third point, the left point's y.
  constexpr u32 kOrder[4] = {pt::top, pt::bottom, pt::left, pt::right};
  for (const u32 p : kOrder) ecb_lerp_point(cpu, t, cur + p, c + cd::ecb_target + p);
  const u32 slots = cpu.regs.gpr[1] + 8;
  bool nan = false;
  // The scan stops at the first NaN. Infinities pass, since only class 1 is looked for; each value
  // also leaves its copy in an 8-byte frame slot.
  for (u32 k = 0; k < 8 && !nan; ++k) {
    const u32 field = cur + kOrder[k / 2] + 4 * (k % 2);
    nan = f32_store_classify(cpu, f32_at(cpu, field), slots + 8 * k) == 1;
  }
  if (nan) {
    clear_float_args_flag(cpu);
    call_args<kBody, at::OSReport>(cpu, at::mpColl_nan_format);
    call_args<kBody, at::__assert>(cpu, at::mpColl_file_name, 1193, at::mpColl_bounds_expression);
  }
}

// Stack slots of the joint-callback calls of the block-dispatched ports: the
// callback word, its argument word and the fctiwz image of the joint value.
struct CallbackSlots {
  // Offsets from r1. The integer slot holds a whole 8-byte image, and the callback receives the
  // word at its offset plus 4, where the converted integer lies.
  u32 callback;
  u32 argument;
  u32 integer;
};

// A stage-joint callback fetched through Getter into the frame slots and, when
// set, called with the record, the joint value's integer, a contact code and
// the frame's vertical movement in f1 (kept in f31 across the calls).
template <u32 Caller, u32 Getter>
void notify_joint(Cpu& cpu, u32 c, u32 joint, u32 code, const CallbackSlots& slots) {
  rt::Regs& r = cpu.regs;
  const u32 sp = r.gpr[1];
  // The argument word is zeroed before the getter runs, so it is 0 when the getter leaves it
  // alone.
  rt::write32(cpu, sp + slots.argument, 0);
  call_args<Caller, Getter>(cpu, joint, sp + slots.callback, sp + slots.argument);
  const u32 callback = rt::read32(cpu, sp + slots.callback);
  if (callback == 0) return;
  rt::write64(cpu, sp + slots.integer, ppc::bits_of(ppc::fctiwz(f32_at(cpu, c + cd::joint_notify_value))));
  set_args(cpu, {rt::read32(cpu, sp + slots.argument), joint, c, rt::read32(cpu, sp + slots.integer + 4), code});
  // The vertical movement must already be in f31 when this function is entered. It is copied to f1
  // only now because the getter's call may have overwritten f1.
  r.fpr[1].ps0 = r.fpr[31].ps0;
  call_pointer_from<Caller>(cpu, callback);
}

// The two callers have frames of different layout, hence different offsets. Each set must stay
// clear of the registers its own caller saves in the same frame.
constexpr CallbackSlots kFloorJointSlots{16, 20, 24};
constexpr CallbackSlots kEndJointSlots{20, 16, 40};

// Vertical movement of the frame: position y - last position y.
f64 frame_rise(Cpu& cpu, u32 c) {
  // Positive when the object ended the step higher than it began it. The joint callbacks receive
  // this value as their floating-point argument.
  return ppc::fsubs(f32_at(cpu, c + cd::position + 4), f32_at(cpu, c + cd::last_position + 4));
}

// Tells the joint of a floor line that the object is on it. Takes the record, the line, a code
// selector and the movement in f1; the movement is parked in f31, where notify_joint expects it,
// and a line without a joint ends the work quietly.
void mpColl_80043268(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 64);
  save_fpr(cpu, 31, 56);
  save_gprs(cpu, 29, 44);
  r.fpr[31] = r.fpr[1];
  r.gpr[29] = r.gpr[3];
  r.gpr[30] = r.gpr[5];
  r.gpr[3] = r.gpr[4];
  call_guest_at_bl<at::mpColl_80043268, at::mpJointFromLine>(cpu);
  r.gpr[31] = r.gpr[3];
  if (r.gpr[31] != kNone)
    notify_joint<at::mpColl_80043268, at::mpJointGetCb1>(cpu, r.gpr[29], r.gpr[31], r.gpr[30] != 0 ? 1 : 2,
                                                         kFloorJointSlots);
  restore_fpr(cpu, 31, 56);
  restore_gprs(cpu, 29, 44);
  leave_frame(cpu, 64);
  leave_block_port(cpu, entry_lr);
}

// The stage bounds of the end of a step, read from guest data.
bool inside_end_bounds(Cpu& cpu, u32 c) {
  // Each bound is read again for each comparison, and all comparisons are strict. A NaN coordinate
  // counts as outside.
  rt::Regs& r = cpu.regs;
  const auto upper = [&] { return f32_at(cpu, at::mpColl_bound_upper); };
  const auto lower = [&] { return f32_at(cpu, at::mpColl_bound_lower); };
  return fcmp_less(r, f32_at(cpu, c + cd::position), upper()) &&
         fcmp_greater(r, f32_at(cpu, c + cd::position), lower()) &&
         fcmp_less(r, f32_at(cpu, c + cd::position + 4), upper()) &&
         fcmp_greater(r, f32_at(cpu, c + cd::position + 4), lower());
}

// Closes a step after the substeps: refreshes the floor's flags, notifies the joints of the floor
// and the ceiling and, at a high debug level, checks the final position. r4 is the result of the
// substeps and r5 the selector handed on to the floor notice.
void mpCollEnd(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 72);
  save_fpr(cpu, 31, 64);
  save_gprs(cpu, 28, 48);
  r.gpr[31] = r.gpr[3];
  r.gpr[30] = r.gpr[4];
  r.gpr[29] = r.gpr[5];
  const u32 c = r.gpr[31];
  const u32 floor_line = c + cd::floor + ct::line_id;
  if (rt::read32(cpu, floor_line) != kNone) {
    const u32 a =
        call_args<at::mpCollEnd, at::grDynamicAttr_801CA284>(cpu, c + cd::position, rt::read32(cpu, floor_line));
    if (a != 0) {
      // A nonzero attribute replaces only the low byte of the floor's flags. With flags 0x105 and
      // attribute 0x07 the result is 0x107, so the bit at 0x100 that the skip test uses survives.
      const u32 flags = c + cd::floor + ct::flags;
      rt::write32(cpu, flags, (rt::read32(cpu, flags) & ~0xFFu) | (a & 0xFF));
    }
  }
  const u32 env = rt::read32(cpu, c + cd::env_flags);
  // A nonzero result from the substeps is enough for a floor notice. The three contact bits cover
  // steps whose result was 0 although a surface was involved.
  if (r.gpr[30] != 0 || (env & cd::env_second_stage_floor) || (env & cd::env_second_floor) ||
      (env & cd::env_second_ceiling)) {
    r.fpr[1].ps0 = frame_rise(cpu, c);
    call_args<at::mpCollEnd, at::mpColl_80043268>(cpu, c, rt::read32(cpu, floor_line), r.gpr[29]);
  }
  // The flags are read again rather than reused, because the floor callback has just been given
  // the record and may have changed them.
  if (rt::read32(cpu, c + cd::env_flags) & cd::env_ceiling) {
    // The movement goes into f31 before the joint lookup, as notify_joint takes it from there. The
    // ceiling notice always carries code 0.
    r.fpr[31].ps0 = frame_rise(cpu, c);
    const u32 joint = call_args<at::mpCollEnd, at::mpJointFromLine>(cpu, rt::read32(cpu, c + cd::ceiling));
    r.gpr[28] = joint;
    if (joint != kNone) notify_joint<at::mpCollEnd, at::mpJointGetCb2>(cpu, c, joint, 0, kEndJointSlots);
  }
  if (i32(rt::read32(cpu, at::DbLevel)) >= 3 && !inside_end_bounds(cpu, c))
    report_position<at::mpCollEnd>(cpu, c, kEndReport,
                                   {f32_at(cpu, c + cd::last_position), f32_at(cpu, c + cd::last_position + 4),
                                    f32_at(cpu, c + cd::position), f32_at(cpu, c + cd::position + 4)});
  restore_fpr(cpu, 31, 64);
  restore_gprs(cpu, 28, 48);
  leave_frame(cpu, 72);
  leave_block_port(cpu, entry_lr);
}

// The callback of a line's joint, fetched through Getter into the frame slots
// and called with f1 = 0.0 (straight-line form). The ceiling's and the
// floor's notice have calls of their own, `Site` their number (0 and 1).
template <u32 Getter, u32 Site>
void notify_line_joint(Cpu& cpu, u32 c, u32 line, u32 code, u32 callback_slot, u32 argument_slot) {
  const u32 joint = call_args<kBody, at::mpJointFromLine, Site>(cpu, line);
  if (joint == kNone) return;
  const u32 sp = cpu.regs.gpr[1];
  rt::write32(cpu, sp + argument_slot, 0);
  call_args<kBody, Getter>(cpu, joint, sp + callback_slot, sp + argument_slot);
  const u32 callback = rt::read32(cpu, sp + callback_slot);
  if (callback == 0) return;
  // The integer is formed before the arguments are set, and f1 is forced to 0 afterwards: a notice
  // sent from here reports no vertical movement, unlike those at the end of a step.
  const u32 n = notify_integer(cpu, c);
  set_args(cpu, {rt::read32(cpu, sp + argument_slot), joint, c, n, code});
  cpu.regs.fpr[1].ps0 = 0.0;
  // The two low bits of the callback word are cleared because a PowerPC branch through a register
  // ignores them.
  call_through_pointer(cpu, callback & ~3u, 5, Site);
}

// Sends a notice for a given line outside the step logic. A ceiling uses code 0 and a floor code
// 2, the same as a floor notice with selector 0; lines of another kind are ignored.
void mpColl_80043558(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 c = cpu.regs.gpr[3];
  const u32 line = cpu.regs.gpr[4];
  const u32 kind = call_args<kBody, at::mpLineGetKind>(cpu, line);
  if (kind == coll_line::kindCeiling)
    notify_line_joint<at::mpJointGetCb2, 0>(cpu, c, line, 0, 12, 20);
  else if (kind == coll_line::kindFloor)
    notify_line_joint<at::mpJointGetCb1, 1>(cpu, c, line, 2, 8, 28);
}

// Only leaves a request. The next load zeroes the working box and clears the flag again.
void mpColl_80043670(Cpu& cpu) { set_flags(cpu, cpu.regs.gpr[3] + cd::ecb_flags, cd::ecb_reset); }

// Places the record at a given point without movement: position, substep origin and last position
// all become equal, so a following step starts from rest there. The box is asked to start from
// zero again at the next load.
void mpColl_80043680(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  copy_vec3(cpu, c + cd::position, cpu.regs.gpr[4]);
  copy_vec3(cpu, c + cd::substep_origin, c + cd::position);
  copy_vec3(cpu, c + cd::last_position, c + cd::substep_origin);
  set_flags(cpu, c + cd::ecb_flags, cd::ecb_reset);
}

// Keeps the low 16 bits of r4. The code here reads the value as signed and distinguishes 1, -1 and
// 0, where 0 makes the resolver search for ledges on both sides.
void mpCollSetFacingDir(Cpu& cpu) { rt::write16(cpu, cpu.regs.gpr[3] + cd::facing, u16(cpu.regs.gpr[4])); }

void mpColl_800436E4(Cpu& cpu) {
  f64 a = cpu.regs.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 c = cpu.regs.gpr[3];
  // An angle has a meaning only for a fixed source. With any other source the function reports it
  // and then does not return.
  if (rt::read32(cpu, c + cd::ecb_source) != cd::ecb_source_fixed) {
    clear_float_args_flag(cpu);
    call_args<kBody, at::OSReport>(cpu, at::mpColl_angle_source_format);
    stop_in_endless_loop(at::mpColl_800436E4);
  }
  rt::Regs& r = cpu.regs;
  // At most one full turn is removed, in double precision, and the result is rounded to a single.
  // 7.0 becomes about 0.717, while 20.0 becomes about 13.717 and is stored like that.
  if (fcmp_greater(r, a, kTurn))
    a = single(ppc::fsub(a, kTurn));
  else if (fcmp_less(r, a, -kTurn))
    a = single(ppc::fadd(a, kTurn));
  store_f32(cpu, c + cd::ecb_angle, a);
}

// The stepper's frame: the step vector and the integer-to-float slots.
constexpr u32 kStepperFrame = 136;
// The step vector's place in the stepper's frame: three singles, each first the whole movement and
// then, when there are several substeps, one substep's share.
constexpr u32 kStep = 44;
constexpr u32 kCountImage = 80;
constexpr u32 kConversionSlots[3] = {72, 64, 56};
constexpr u32 kMagicHigh = 0x43300000;

// A count as a single: the magic double (low word first) less the bias in f31.
f64 count_to_single(Cpu& cpu, u32 slot, u32 count) {
  // The image has 0x43300000 in its high word and the count with its top bit flipped in its low
  // word, so its value is the bias plus the count, and the subtraction leaves the count. For 3 the
  // low word is 0x80000003. f31 must hold the bias before this is called.
  const f64 magic = magic_double(cpu, cpu.regs.gpr[1] + slot, count ^ 0x80000000u, WordOrder::low_first);
  return ppc::fsubs(magic, cpu.regs.fpr[31].ps0);
}

// A difference, negated (sign flipped) when below the fold constant.
f64 folded(Cpu& cpu, f64 x) { return fcmp_less(cpu.regs, x, f32_at(cpu, at::mpColl_sign_fold)) ? ppc::fneg(x) : x; }
// The larger of a and b; on a tie or NaN b.
f64 larger(Cpu& cpu, f64 a, f64 b) { return fcmp_greater(cpu.regs, a, b) ? a : b; }
// How far one coordinate of the working box is from its target, without sign. The stepper uses it
// so that a quickly growing box is cut into substeps as well as a quickly moving one.
f64 field_change(Cpu& cpu, u32 c, u32 point) {
  return folded(cpu, ppc::fsubs(f32_at(cpu, c + cd::ecb_target + point), f32_at(cpu, c + cd::ecb + point)));
}

void copy_words3(Cpu& cpu, u32 dest, u32 src) {
  for (u32 i = 0; i < 3; ++i) copy_word(cpu, dest + 4 * i, src + 4 * i);
}

// Carries a record through one step in small pieces and runs the given resolver after each piece.
// r3 is the resolver's address, r4 the record and r5 the options, which reach both the bounding
// rectangle and the resolver. The result is that of the last substep that ran.
void mpColl_80043754(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, kStepperFrame);
  save_fpr(cpu, 31, 128);
  save_fpr(cpu, 30, 120);
  save_gprs(cpu, 25, 92);
  r.gpr[27] = r.gpr[3];
  r.gpr[28] = r.gpr[4];
  r.gpr[29] = r.gpr[5];
  const u32 c = r.gpr[28];
  const u32 d = r.gpr[1] + kStep;
  call_args<at::mpColl_80043754, at::lbVector_Diff>(cpu, c + cd::position, c + cd::last_position, d);
  const f64 ax = folded(cpu, f32_at(cpu, d));
  const f64 ay = folded(cpu, f32_at(cpu, d + 4));
  const f64 el = field_change(cpu, c, pt::left + pt::x);
  const f64 er = field_change(cpu, c, pt::right + pt::x);
  const f64 ex = fcmp_less(r, el, er) ? er : el;
  const f64 et = field_change(cpu, c, pt::top + pt::y);
  const f64 ey2 = field_change(cpu, c, pt::right + pt::y);
  const f64 ey = fcmp_less(r, et, ey2) ? ey2 : et;
  // The largest of six amounts: movement in x and y, the change of the left and right x, and the
  // change of the top and right y. The number of substeps follows from this one value.
  const f64 m = larger(cpu, larger(cpu, ax, ex), larger(cpu, ay, ey));
  r.gpr[26] = kMagicHigh;
  set_fpr(r, 31, f64_at(cpu, at::mpColl_int_bias));
  const f64 length = f32_at(cpu, at::mpColl_tiny_size);
  if (fcmp_greater(r, m, length)) {
    const u32 image = r.gpr[1] + kCountImage;
    // The quotient is cut to an integer and one is added, so each piece stays below the limit
    // length. With a length of 6, an amount of 15 gives 2.5, then 2, then 3 pieces of 5; exactly
    // 12 gives 3 pieces of 4.
    rt::write64(cpu, image, ppc::bits_of(ppc::fctiwz(ppc::fdivs(m, length))));
    r.gpr[30] = rt::read32(cpu, image + 4) + 1;
    f64 s[3];
    for (u32 k = 0; k < 3; ++k) s[k] = count_to_single(cpu, kConversionSlots[k], r.gpr[30]);
    for (u32 k = 0; k < 3; ++k) store_f32(cpu, d + 4 * k, ppc::fdivs(f32_at(cpu, d + 4 * k), s[k]));
  } else {
    r.gpr[30] = 1;
  }
  // The record goes back to where the step began and is advanced again piece by piece. Corrections
  // made by a resolver therefore carry over into the next substep instead of being overwritten by
  // the planned end position.
  copy_words3(cpu, c + cd::position, c + cd::last_position);
  r.gpr[31] = 0;
  // The resolvers raise this bit when the rest of the movement should not be carried out, and the
  // two squeezes lower it again. It has to be clear before the loop, or a bit left from an earlier
  // step would prevent all substeps.
  set_bit(cpu, c + cd::state_bits, cd::stop_substeps_bit, 0);
  set_fpr(r, 30, f32_at(cpu, at::mpColl_fraction_numerator));
  set_fpr(r, 31, f64_at(cpu, at::mpColl_int_bias));
  bool ran = false;
  while (i32(r.gpr[31]) < i32(r.gpr[30]) && !bit(cpu, c + cd::state_bits, cd::stop_substeps_bit)) {
    // The divisor is the number of substeps left, this one included. With a numerator of 1, three
    // substeps use 1/3, 1/2 and 1: each covers an equal part of the original distance, and the
    // last arrives at the target.
    const f64 left = count_to_single(cpu, kConversionSlots[2], r.gpr[30] - r.gpr[31]);
    set_fpr(r, 1, ppc::fdivs(r.fpr[30].ps0, left));
    r.gpr[3] = c;
    call_guest_at_bl<at::mpColl_80043754, at::mpCollInterpolateECB>(cpu);
    // The origin must be taken between the interpolation, which sets the previous box, and the
    // addition, which moves the position. Origin and previous box together describe where the
    // sweeps start.
    copy_words3(cpu, c + cd::substep_origin, c + cd::position);
    call_args<at::mpColl_80043754, at::lbVector_Add>(cpu, c + cd::position, d);
    // The rectangle opened here belongs to this substep only, so it is closed right after the
    // resolver. Its result is moved to r25 first, because the closing call may overwrite r3.
    call_args<at::mpColl_80043754, at::mpCollCheckBounding>(cpu, c, r.gpr[29]);
    set_args(cpu, {c, r.gpr[29]});
    r.gpr[12] = r.gpr[27];
    call_pointer_from<at::mpColl_80043754>(cpu, r.gpr[27]);
    r.gpr[25] = r.gpr[3];
    ran = true;
    call_guest_at_bl<at::mpColl_80043754, at::mpUncheckBounding>(cpu);
    // After the first substep the record agrees with the stage, so later substeps use the plain
    // queries unless the stamp changes meanwhile.
    rt::write32(cpu, c + cd::update_stamp, rt::read32(cpu, at::mpColl_804D64AC));
    ++r.gpr[31];
  }
  // The loop body is skipped entirely only when the count is not positive as a signed number. r25
  // would then still hold the caller's value, so the read is checked.
  if (!ran) rt::check_unset_register(cpu);
  r.gpr[3] = r.gpr[25];
  restore_fpr(cpu, 31, 128);
  restore_fpr(cpu, 30, 120);
  restore_gprs(cpu, 25, 92);
  leave_frame(cpu, kStepperFrame);
  leave_block_port(cpu, entry_lr);
}

// ---- Corner corrections beside floors and ceilings --------------------------

// One side of the corner functions: the side point of the ECB and the line
// queries of the wall on that side.
struct CornerSide {
  // A left wall stops the right side point and a right wall the left one, so each side pairs its
  // point with the opposite wall name. The flag left_wall selects the signs in the formulas below.
  u32 point;       // ECB side point
  u32 excluded;    // the floor's neighbour on that side that is no wall
  u32 wall_check;  // segment query of the wall kind
  u32 wall_walk;   // the wall chain's line at a height
  u32 wall_top;    // the top of the wall chain
  bool left_wall;  // the first member of each pair
};
constexpr CornerSide kRightPoint{
    pt::right, at::mpLinePrevNonFloor, at::mpCheckLeftWall, at::mpLib_8004E398_LeftWall, at::mpLeftWallGetTop, true};
constexpr CornerSide kLeftPoint{
    pt::left, at::mpLineNextNonFloor, at::mpCheckRightWall, at::mpLib_8004E684_RightWall, at::mpRightWallGetTop, false};

// The half width of the box on a side: S.x, negated when below 0 (-0.0 and
// NaN stay).
f64 half_width(Cpu& cpu, u32 sx) {
  return fcmp_less(cpu.regs, f32_at(cpu, sx), 0.0) ? ppc::fneg(f32_at(cpu, sx)) : f32_at(cpu, sx);
}

// A straight-line call of a segment query: f1..f4 the segment, r3.. the words;
// `site` numbers it among the caller's calls to the target.
u32 segment_query(Cpu& cpu, u32 target, f64 x0, f64 y0, f64 x1, f64 y1, std::initializer_list<u32> words,
                  u32 site = rt::kSoleSite) {
  // The target is known only at run time here, so the site number tells apart the caller's several
  // calls to the same query.
  set_float_args(cpu, {x0, y0, x1, y1});
  return call_at_site(cpu, target, site, words);
}

u32 query_joint_a(Cpu& cpu, u32 c) { return rt::read32(cpu, c + cd::query_joint_a); }
u32 query_joint_b(Cpu& cpu, u32 c) { return rt::read32(cpu, c + cd::query_joint_b); }

template <const CornerSide& Side>
void side_wall_test(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 c = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  const u32 word = cpu.regs.gpr[1] + 16;
  // Asks whether a wall cuts the box's lower edge on this side, from the bottom point to the side
  // point. The neighbour of the floor stood on is passed over, and the answer is 1 only for
  // another wall.
  const u32 excluded = call_args<kBody, Side.excluded>(cpu, rt::read32(cpu, c + cd::floor + ct::line_id));
  const f64 px = f32_at(cpu, c + cd::position);
  const f64 py = f32_at(cpu, c + cd::position + 4);
  const f64 bx = ppc::fadds(px, f32_at(cpu, c + cd::ecb + pt::bottom + pt::x));
  const f64 by = ppc::fadds(py, f32_at(cpu, c + cd::ecb + pt::bottom + pt::y));
  const f64 sx = ppc::fadds(px, f32_at(cpu, c + cd::ecb + Side.point + pt::x));
  const f64 sy = ppc::fadds(py, f32_at(cpu, c + cd::ecb + Side.point + pt::y));
  u32 result = 0;
  if (segment_query(cpu, Side.wall_check, bx, by, sx, sy,
                    {0, word, 0, 0, query_joint_a(cpu, c), query_joint_b(cpu, c)}) != 0 &&
      rt::read32(cpu, word) != excluded) {
    // The out word is written only on success, so a caller may read it only after a result of 1.
    rt::write32(cpu, out, rt::read32(cpu, word));
    result = 1;
  }
  cpu.regs.gpr[3] = result;
}

// The fused steps of the corner functions, mirrored by side: toward (+) or
// away from (-) the object's side.
f64 fused_toward(bool plus, f64 a, f64 c, f64 b) { return plus ? ppc::fmadds(a, c, b) : ppc::fnmsubs(a, c, b); }

// The refit of the corner functions: the height step of the contact's line
// chain at v, then position y and x.
template <u32 Walk>
void refit_position(Cpu& cpu, u32 c, u32 contact, u32 v, u32 step) {
  // The line query works out how far the point at v is from the surface, and refreshes the
  // contact's flags and normal. If the point is beyond the run it returns no line, and the
  // position stays as it was.
  if (call_args<kBody, Walk>(cpu, rt::read32(cpu, c + contact + ct::line_id), v, step, c + contact + ct::flags,
                             c + contact + ct::normal) == kNone)
    return;
  store_f32(cpu, c + cd::position + 4, ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, step)));
  copy_single(cpu, c + cd::position, v);
}

template <const CornerSide& Side>
void floor_corner(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 c = cpu.regs.gpr[3];
  const u32 wall = cpu.regs.gpr[4];
  const u32 refit = cpu.regs.gpr[5];
  const u32 sp = cpu.regs.gpr[1];
  const u32 word = sp + 28;
  const u32 v = sp + 32;
  const u32 step = sp + 48;
  const u32 s = c + cd::ecb + Side.point;
  // Moves an object sideways along its floor so that the wall found by side_wall_test no longer
  // cuts into the box. One branch treats a wall that exists at the side point's height, the other
  // a wall that ends below or above it.
  const f64 t = half_width(cpu, s + pt::x);
  store_f32(cpu, v, ppc::fadds(f32_at(cpu, c + cd::position), f32_at(cpu, s + pt::x)));
  store_f32(cpu, v + 4, ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, s + pt::y)));
  const u32 cp = c + cd::contact_point;
  if (call_args<kBody, Side.wall_walk>(cpu, wall, v, 0, 0, 0) != kNone) {
    const u32 normal = c + cd::floor + ct::normal;
    // The test segment starts half a width back from the side point, parallel to the floor, and
    // ends at the side point. On a flat floor with the normal (0, 1), a right point at x = 14 and
    // a half width of 4 give a start at x = 10, at the same height.
    const f64 qx = fused_toward(!Side.left_wall, f32_at(cpu, normal + 4), t, f32_at(cpu, v));
    const f64 qy = fused_toward(Side.left_wall, f32_at(cpu, normal), t, f32_at(cpu, v + 4));
    if (segment_query(cpu, Side.wall_check, qx, qy, f32_at(cpu, v), f32_at(cpu, v + 4),
                      {cp, word, 0, 0, query_joint_a(cpu, c), query_joint_b(cpu, c)}) == 0)
      return;
    const f64 x = f32_at(cpu, cp);
    // The wall met at x, less half a width, is the new x for the object: a wall at 12 with a half
    // width of 4 gives 8. If no wall is crossed, the function has already returned and nothing
    // moves.
    store_f32(cpu, v, Side.left_wall ? ppc::fsubs(x, t) : ppc::fadds(x, t));
  } else {
    call_args<kBody, Side.wall_top>(cpu, wall, v);
    // Here the wall has no line at the side point's height, so its top end is what touches the
    // sloping lower edge. The search starts 2 away from that end, on the object's side.
    const f64 top_x = f32_at(cpu, v);
    const f64 a = Side.left_wall ? ppc::fsubs(top_x, 2.0) : ppc::fadds(2.0, top_x);
    const f64 b = f32_at(cpu, v + 4);
    // The segment runs downward along the slope of the box's lower edge, twice its length. From a
    // wall top at (20, 5) with half width 4 and height 4 it goes from (18, 5) to (10, -3), so a
    // floor at height 1 is met at x = 14, which becomes the object's x.
    store_f32(cpu, v, fused_toward(!Side.left_wall, 2.0, t, a));
    const f64 h = ppc::fsubs(f32_at(cpu, s + pt::y), f32_at(cpu, c + cd::ecb + pt::bottom + pt::y));
    store_f32(cpu, v + 4, ppc::fnmsubs(2.0, h, b));
    // The ninth word argument travels on the stack. It belongs to the filter, which is passed as 0
    // in the eighth register, so no filter takes part in this query.
    rt::write32(cpu, sp + 8, 0);
    set_float_args(cpu, {a, b, f32_at(cpu, v), f32_at(cpu, v + 4), 0.0});
    set_args(cpu,
             {cp, 0, 0, 0, rt::read32(cpu, c + cd::floor_skip_line), query_joint_a(cpu, c), query_joint_b(cpu, c), 0});
    call_through(cpu, at::mpCheckFloor, 8);
    if (cpu.regs.gpr[3] == 0) return;
    copy_single(cpu, v, cp);
  }
  const f64 py = f32_at(cpu, c + cd::position + 4);
  // With refit set the position itself is brought to the floor, otherwise the bottom point. The
  // same choice was made when the object was put on the floor, so both corrections must receive
  // the same flag.
  store_f32(cpu, v + 4, refit != 0 ? py : ppc::fadds(py, f32_at(cpu, c + cd::ecb + pt::bottom + pt::y)));
  refit_position<at::mpLib_8004DD90_Floor>(cpu, c, cd::floor, v, step);
}

template <const CornerSide& Side>
void ceiling_corner(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 c = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 step = sp + 12;
  const u32 v = sp + 16;
  const u32 s = c + cd::ecb + Side.point;
  // The counterpart of the first branch of floor_corner for a ceiling: the segment runs parallel
  // to the ceiling toward the side point. There is no branch for a wall end; without a crossing
  // nothing changes.
  const f64 px = ppc::fadds(f32_at(cpu, c + cd::position), f32_at(cpu, s + pt::x));
  const f64 py = ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, s + pt::y));
  const f64 t = half_width(cpu, s + pt::x);
  const u32 normal = c + cd::ceiling + ct::normal;
  // A flat ceiling has the normal (0, -1), so the sign is opposite to the floor's to reach the
  // same side. A right point at x = 14 with a half width of 4 again starts the segment at x = 10.
  const f64 qx = fused_toward(Side.left_wall, f32_at(cpu, normal + 4), t, px);
  const f64 qy = fused_toward(!Side.left_wall, f32_at(cpu, normal), t, py);
  const u32 cp = c + cd::contact_point;
  if (segment_query(cpu, Side.wall_check, qx, qy, px, py,
                    {cp, 0, 0, 0, query_joint_a(cpu, c), query_joint_b(cpu, c)}) == 0)
    return;
  const f64 x = f32_at(cpu, cp);
  store_f32(cpu, v, Side.left_wall ? ppc::fsubs(x, t) : ppc::fadds(x, t));
  // The point that is fitted to the ceiling is the box's top, so the height is taken there and not
  // at the position.
  store_f32(cpu, v + 4, ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, c + cd::ecb + pt::top + pt::y)));
  refit_position<at::mpLib_8004E090_Ceiling>(cpu, c, cd::ceiling, v, step);
}

void mpColl_800439FC(Cpu& cpu) { ceiling_corner<kRightPoint>(cpu); }
void mpColl_80043ADC(Cpu& cpu) { ceiling_corner<kLeftPoint>(cpu); }
void mpColl_80043BBC(Cpu& cpu) { side_wall_test<kRightPoint>(cpu); }
void mpColl_80043C6C(Cpu& cpu) { floor_corner<kRightPoint>(cpu); }
void mpColl_80043E90(Cpu& cpu) { side_wall_test<kLeftPoint>(cpu); }
void mpColl_80043F40(Cpu& cpu) { floor_corner<kLeftPoint>(cpu); }

// ---- Ledge searches -----------------------------------------------------------

// One side of the ledge searches: toward +x (a floor's left end) or -x.
struct LedgeSide {
  // `fn` is the address of the function the call sites belong to, and `mask` limits the obstacle
  // query to certain line kinds. The search toward +x deals with a floor's left end, the one
  // toward -x with its right end.
  u32 fn;
  bool plus;
  u32 floor_end;  // mpFloorGetLeft / mpFloorGetRight
  u32 mask;       // ceilings and the walls facing the object
};
constexpr LedgeSide kLedgeRight{at::mpColl_80044164, true, at::mpFloorGetLeft, 6};
constexpr LedgeSide kLedgeLeft{at::mpColl_800443C4, false, at::mpFloorGetRight, 10};
constexpr u32 kLedgeFrame = 96;

// Whether a line crossed by the segment to Q belongs to another joint than
// the ledge's floor (K: the first or the second query).
template <const LedgeSide& Side, u32 K>
bool blocked(Cpu& cpu, u32 c, f64 x0, f64 y0, f64 qx, f64 qy) {
  // r29 must already hold the floor line of the ledge. Crossing a line of that floor's own joint
  // does not count, because the segment ends on the ledge itself.
  rt::Regs& r = cpu.regs;
  const u32 word = r.gpr[1] + 16;
  set_float_args(cpu, {x0, y0, qx, qy});
  set_args(cpu, {0, word, 0, 0, Side.mask, query_joint_a(cpu, c), query_joint_b(cpu, c)});
  call_guest_at_bl_or_last<Side.fn, at::mpCheckMultiple, K>(cpu);
  if (r.gpr[3] == 0) return false;
  // Each instantiation makes two joint lookups, so phase K owns the call sites 2K and 2K + 1.
  const u32 hit = call_args<Side.fn, at::mpJointFromLine, 2 * K>(cpu, rt::read32(cpu, word));
  return hit != call_args<Side.fn, at::mpJointFromLine, 2 * K + 1>(cpu, r.gpr[29]);
}

template <const LedgeSide& Side>
u32 ledge_found(Cpu& cpu, u32 c) {
  // Looks for a floor in the prepared area and then checks that its end can be used as a ledge.
  // The area comes in f28 to f31, the place for the answer in r28, and r29 receives the floor
  // line. The tests go from cheap comparisons to the two obstacle queries.
  rt::Regs& r = cpu.regs;
  const u32 cp = c + cd::contact_point;
  set_args(cpu, {cp, rt::read32(cpu, c + cd::floor_skip_line), query_joint_a(cpu, c), query_joint_b(cpu, c),
                 Side.plus ? 1u : kNone});
  r.fpr[1].ps0 = r.fpr[31].ps0;
  r.fpr[2].ps0 = r.fpr[30].ps0;
  r.fpr[3].ps0 = r.fpr[29].ps0;
  r.fpr[4].ps0 = r.fpr[28].ps0;
  call_guest_at_bl<Side.fn, at::mpLib_80051BA8_Floor>(cpu);
  r.gpr[29] = r.gpr[3];
  if (r.gpr[29] == kNone) return 0;
  const u32 end = r.gpr[1] + 20;
  call_args<Side.fn, Side.floor_end>(cpu, r.gpr[29], end);
  const f64 ex = f32_at(cpu, end);
  const f64 qx = f32_at(cpu, cp);
  // The distance from the floor's end to the point that was found. A find too far in from the end
  // is no ledge, even though the floor lies in the area.
  const f64 reach = Side.plus ? ppc::fsubs(qx, ex) : ppc::fsubs(ex, qx);
  if (!fcmp_less(r, reach, f32_at(cpu, at::mpColl_ledge_reach))) return 0;
  // The object's bottom point has to be still outside the floor's end in x and below it in y. An
  // object already over or above the floor is left to the floor tests.
  const f64 side = ppc::fadds(f32_at(cpu, c + cd::position), f32_at(cpu, c + cd::ecb + pt::bottom + pt::x));
  if (!(Side.plus ? fcmp_less(r, side, f32_at(cpu, end)) : fcmp_greater(r, side, f32_at(cpu, end)))) return 0;
  const f64 b = ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, c + cd::ecb + pt::bottom + pt::y));
  if (!fcmp_less(r, b, f32_at(cpu, end + 4))) return 0;
  // When the bottom point is higher than the found point no obstacle test is made. Otherwise both
  // the top point and a point raised a little above the bottom must have a clear line to the
  // ledge.
  if (!fcmp_greater(r, b, f32_at(cpu, cp + 4))) {
    const f64 tx = ppc::fadds(f32_at(cpu, c + cd::position), f32_at(cpu, c + cd::ecb + pt::top + pt::x));
    const f64 ty = ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, c + cd::ecb + pt::top + pt::y));
    if (blocked<Side, 0>(cpu, c, tx, ty, f32_at(cpu, cp), f32_at(cpu, cp + 4))) return 0;
    const f64 bx = ppc::fadds(f32_at(cpu, c + cd::position), f32_at(cpu, c + cd::ecb + pt::bottom + pt::x));
    const f64 by =
        ppc::fadds(f32_at(cpu, at::mpColl_ledge_rise),
                   ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, c + cd::ecb + pt::bottom + pt::y)));
    if (blocked<Side, 1>(cpu, c, bx, by, f32_at(cpu, cp), f32_at(cpu, cp + 4))) return 0;
  }
  // A zero address means the caller does not want the line. The word is written only for an
  // accepted ledge, so a failed search leaves the earlier line in the record.
  if (r.gpr[28] != 0) rt::write32(cpu, r.gpr[28], r.gpr[29]);
  return 1;
}

template <const LedgeSide& Side>
void ledge_search_port(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, kLedgeFrame);
  for (u32 n = 31; n >= 28; --n) save_fpr(cpu, n, 88 - 8 * (31 - n));
  save_gprs(cpu, 27, 44);
  r.gpr[27] = r.gpr[3];
  r.gpr[28] = r.gpr[4];
  const u32 c = r.gpr[27];
  const f64 sx = f32_at(cpu, c + cd::substep_origin);
  const f64 px = f32_at(cpu, c + cd::position);
  // Tells whether the object moved toward the searched side in this substep. It only decides which
  // of the two x values is the near one and which the far one, so the area covers the whole
  // movement in either case.
  const bool toward = Side.plus ? fcmp_less(r, sx, px) : fcmp_greater(r, sx, px);
  const f64 h = ppc::fmuls(f32_at(cpu, at::mpColl_ledge_height), f32_at(cpu, c + cd::ledge_snap + 8));
  const f64 reach = f32_at(cpu, c + cd::ledge_snap);
  const f64 rise = f32_at(cpu, c + cd::ledge_snap + 4);
  if constexpr (Side.plus) {
    const f64 e = f32_at(cpu, c + cd::ecb + pt::right + pt::x);
    set_fpr(r, 31, toward ? sx : px);
    // The far edge is the farther x plus the box's side plus the reach. From 0 to 2 with a right
    // point at 4 and a reach of 10, the area runs from 0 to 16.
    set_fpr(r, 29, ppc::fadds(reach, ppc::fadds(toward ? px : sx, e)));
  } else {
    const f64 n = ppc::fneg(reach);
    const f64 e = f32_at(cpu, c + cd::ecb + pt::left + pt::x);
    set_fpr(r, 29, toward ? sx : px);
    // Mirrored: f29 takes the larger x and f31 the smaller one extended to the left. f31 is thus
    // the left edge for both directions, as the bounding call needs it.
    set_fpr(r, 31, ppc::fadds(n, ppc::fadds(toward ? px : sx, e)));
  }
  const f64 sy = f32_at(cpu, c + cd::substep_origin + 4);
  const f64 py = f32_at(cpu, c + cd::position + 4);
  const bool up = fcmp_less(r, sy, py);
  // The band spans the lower and the higher of the two heights, each raised by the snap height,
  // then widened by h on both sides.
  const f64 lo = ppc::fadds(up ? sy : py, rise);
  const f64 hi = ppc::fadds(up ? py : sy, rise);
  set_fpr(r, 30, ppc::fsubs(lo, h));
  set_fpr(r, 28, ppc::fadds(h, hi));
  // Called from the resolver the bounding check is normally open already and is left alone. Only
  // when none is open does the search open one for itself, and only then may it close it.
  r.gpr[30] = call_args<Side.fn, at::mpCheckedBounding>(cpu);
  if (r.gpr[30] == 0) {
    set_float_args(cpu, {r.fpr[31].ps0, r.fpr[30].ps0, r.fpr[29].ps0, r.fpr[28].ps0});
    call_guest_at_bl<Side.fn, at::mpBoundingCheck>(cpu);
  }
  // The answer waits in r31 while the bounding check is closed, since that call may change r3.
  r.gpr[31] = ledge_found<Side>(cpu, c);
  if (r.gpr[30] == 0) call_guest_at_bl<Side.fn, at::mpUncheckBounding>(cpu);
  r.gpr[3] = r.gpr[31];
  for (u32 n = 31; n >= 28; --n) restore_fpr(cpu, n, 88 - 8 * (31 - n));
  restore_gprs(cpu, 27, 44);
  leave_frame(cpu, kLedgeFrame);
  leave_block_port(cpu, entry_lr);
}

void mpColl_80044164(Cpu& cpu) { ledge_search_port<kLedgeRight>(cpu); }
void mpColl_800443C4(Cpu& cpu) { ledge_search_port<kLedgeLeft>(cpu); }

// ---- Floor and ceiling contacts ---------------------------------------------------

constexpr u32 kEnvFloor = 0x8000;
// The swept bit is added only when the path of the point crossed the surface. A floor or ceiling
// reached through a neighbouring wall gets the plain bit alone.
constexpr u32 kEnvFloorSwept = 0x10000;
constexpr u32 kEnvCeiling = 0x2000;
constexpr u32 kEnvCeilingSwept = 0x4000;
constexpr u32 kSkippable = 0x100;  // a floor's flag: it honours floor_skip_line

// ECB point p swept from the previous substep to this one: A at a, B at b.
void sweep_point(Cpu& cpu, u32 c, u32 p, u32 a, u32 b) {
  // Start and end each combine a position with the box that belonged to it: the origin with the
  // previous box, the position with the current one. Mixing them would report a crossing that did
  // not happen, or miss one.
  store_f32(cpu, a, ppc::fadds(f32_at(cpu, c + cd::substep_origin), f32_at(cpu, c + cd::ecb_before_interp + p)));
  store_f32(cpu, a + 4,
            ppc::fadds(f32_at(cpu, c + cd::substep_origin + 4), f32_at(cpu, c + cd::ecb_before_interp + p + 4)));
  store_f32(cpu, b, ppc::fadds(f32_at(cpu, c + cd::position), f32_at(cpu, c + cd::ecb + p)));
  store_f32(cpu, b + 4, ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, c + cd::ecb + p + 4)));
}

// Whether the stage moved since the record's last substep: then the
// remapping variant of a query.
bool stage_moved(Cpu& cpu, u32 c) {
  return rt::read32(cpu, c + cd::update_stamp) != rt::read32(cpu, at::mpColl_804D64AC);
}

// A floor line the skip line rules out.
bool skipped_floor(Cpu& cpu, u32 c) {
  // Both conditions are needed: an ordinary floor is not ruled out by the skip line, and a floor
  // with the flag is ruled out only when it is exactly that line.
  return (rt::read32(cpu, c + cd::floor + ct::flags) & kSkippable) != 0 &&
         rt::read32(cpu, c + cd::floor + ct::line_id) == rt::read32(cpu, c + cd::floor_skip_line);
}

// The corner candidate through a touched wall: the first walk its bit
// allows that gives a line, else none; then it must be enabled and of the
// wanted kind.
template <u32 LeftWalk, u32 RightWalk>
u32 corner_candidate(Cpu& cpu, u32 c, u32 bits, u32 kind) {
  // Bit 1 stands for a touched left wall and bit 2 for a right one. The right walk is tried only
  // when the left one gave no line; a line from the left wall that turns out disabled or of
  // another kind ends the search without trying the right.
  u32 line = kNone;
  if (bits & 1) line = call_args<kBody, LeftWalk>(cpu, rt::read32(cpu, c + cd::left_wall + ct::line_id));
  if (line == kNone) {
    if (!(bits & 2)) return kNone;
    line = call_args<kBody, RightWalk>(cpu, rt::read32(cpu, c + cd::right_wall + ct::line_id));
    if (line == kNone) return kNone;
  }
  if (call_args<kBody, at::mpLib_80054ED8>(cpu, line) == 0) return kNone;
  if (call_args<kBody, at::mpLineGetKind>(cpu, line) != kind) return kNone;
  return line;
}

void mpColl_80044628_Floor(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  const u32 filter = r.gpr[4];
  const u32 filter_arg = r.gpr[5];
  const u32 bits = r.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 0x58);
  const u32 sp = r.gpr[1];
  const u32 a = sp + 0x0C, b = sp + 0x2C, dy = sp + 0x38;
  // Looks for a floor in two ways: a crossing of the bottom point's path, then, failing that, the
  // floor that continues from a wall touched earlier in the pass. It only records the contact;
  // mpColl_80044838_Floor or the edge resolution moves the object.
  sweep_point(cpu, c, pt::bottom, a, b);
  const u32 query = stage_moved(cpu, c) ? at::mpCheckFloorRemap : at::mpCheckFloor;
  set_float_args(cpu, {f32_at(cpu, a), f32_at(cpu, a + 4), f32_at(cpu, b), f32_at(cpu, b + 4), 0.0});
  // The filter itself is the eighth register argument, and its own argument goes through the
  // stack.
  rt::write32(cpu, sp + 8, filter_arg);
  set_args(cpu,
           {c + cd::contact_point, c + cd::floor + ct::line_id, c + cd::floor + ct::flags, c + cd::floor + ct::normal,
            rt::read32(cpu, c + cd::floor_skip_line), query_joint_a(cpu, c), query_joint_b(cpu, c), filter});
  call_through(cpu, query, 8);
  u32 result = 0;
  // The query writes line, flags and normal straight into the contact, so the skip test can read
  // them from the record. A hit on the skipped line falls through to the corner search rather than
  // ending the test.
  if (r.gpr[3] != 0 && !skipped_floor(cpu, c)) {
    set_flags(cpu, c + cd::env_flags, kEnvFloor);
    set_flags(cpu, c + cd::env_flags, kEnvFloorSwept);
    result = 1;
  } else if (const u32 line = corner_candidate<at::mpLinePrevNonLeftWall, at::mpLineNextNonRightWall>(
                 cpu, c, bits, coll_line::kindFloor);
             line != kNone) {
    const u32 id = call_args<kBody, at::mpLib_8004DD90_Floor>(cpu, line, b, dy, c + cd::floor + ct::flags,
                                                              c + cd::floor + ct::normal);
    // A positive step means the bottom point lies below that floor and would have to be raised. At
    // or above the floor there is no contact.
    if (id != kNone && f32_at(cpu, dy) > 0.0) {
      // The line has to be in the record before the tests, as both the skip test and the filter's
      // argument take it from there.
      rt::write32(cpu, c + cd::floor + ct::line_id, id);
      bool accepted = !skipped_floor(cpu, c);
      if (accepted && filter != 0) {
        set_args(cpu, {filter_arg, rt::read32(cpu, c + cd::floor + ct::line_id)});
        call_through_pointer(cpu, filter & ~3u, 2);
        accepted = r.gpr[3] != 0;
      }
      if (accepted) {
        set_flags(cpu, c + cd::env_flags, kEnvFloor);
        result = 1;
      }
    }
  }
  r.gpr[3] = result;
}

// Places the object on its floor line: raised or lowered when the line exists under the point,
// otherwise with its bottom on the nearer end. r4 chooses the point that is fitted, the position
// itself when nonzero and the box's bottom when zero. The result is 1 in all cases.
void mpColl_80044838_Floor(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  const u32 plain = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 0x38);
  const u32 sp = r.gpr[1];
  const u32 end = sp + 0x10, dy = sp + 0x1C, p = sp + 0x20;
  const u32 line = c + cd::floor + ct::line_id;
  const u32 bottom = c + cd::ecb + pt::bottom;
  if (plain != 0) {
    copy_single(cpu, p, c + cd::position);
    copy_single(cpu, p + 4, c + cd::position + 4);
  } else {
    store_f32(cpu, p, ppc::fadds(f32_at(cpu, c + cd::position), f32_at(cpu, bottom + pt::x)));
    store_f32(cpu, p + 4, ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, bottom + pt::y)));
  }
  const u32 flags = c + cd::floor + ct::flags, normal = c + cd::floor + ct::normal;
  const u32 id = call_args<kBody, at::mpLib_8004DD90_Floor, 0>(cpu, rt::read32(cpu, line), p, dy, flags, normal);
  if (id != kNone) {
    rt::write32(cpu, line, id);
    store_f32(cpu, c + cd::position + 4, ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, dy)));
  } else {
    call_args<kBody, at::mpFloorGetLeft>(cpu, rt::read32(cpu, line), end);
    // The left end is fetched first and kept if the point lies to its left. Otherwise the right
    // end overwrites it in the same frame words.
    if (fcmp_greater_or_equal(r, f32_at(cpu, p), f32_at(cpu, end)))
      call_args<kBody, at::mpFloorGetRight>(cpu, rt::read32(cpu, line), end);
    store_f32(cpu, c + cd::position, ppc::fsubs(f32_at(cpu, end), f32_at(cpu, bottom + pt::x)));
    store_f32(cpu, c + cd::position + 4, ppc::fsubs(f32_at(cpu, end + 4), f32_at(cpu, bottom + pt::y)));
    // The position is settled by now; this query only fetches the line, flags and normal that
    // apply at the end point, so no step address is passed.
    const u32 again = call_args<kBody, at::mpLib_8004DD90_Floor, 1>(cpu, rt::read32(cpu, line), end, 0, flags, normal);
    if (again != kNone) rt::write32(cpu, line, again);
  }
  r.gpr[3] = 1;
}

// What differs between the floor and the ceiling edge resolution.
struct EdgeSurface {
  // A floor is bounded by its left and right ends, and beyond each end a wall may follow. The
  // neighbour functions are crossed between floor and ceiling because the two kinds run through
  // the line chain in opposite directions.
  u32 contact;
  u32 line_query;
  u32 get_left;
  u32 get_right;
  u32 left_neighbour;
  u32 right_neighbour;
  bool ceiling;
  u32 frame;
  bool check_enabled;  // the neighbour must also be enabled
  u32 report_format;
  u32 report_line;
};
constexpr EdgeSurface kFloorEdge{cd::floor,
                                 at::mpLib_8004DD90_Floor,
                                 at::mpFloorGetLeft,
                                 at::mpFloorGetRight,
                                 at::mpLinePrevNonFloor,
                                 at::mpLineNextNonFloor,
                                 false,
                                 0x30,
                                 false,
                                 at::mpColl_floor_end_format,
                                 2488};
constexpr EdgeSurface kCeilingEdge{cd::ceiling,
                                   at::mpLib_8004E090_Ceiling,
                                   at::mpCeilingGetLeft,
                                   at::mpCeilingGetRight,
                                   at::mpLineNextNonCeiling,
                                   at::mpLinePrevNonCeiling,
                                   true,
                                   0x38,
                                   true,
                                   at::mpColl_ceiling_end_format,
                                   2620};
constexpr EdgeSurface kSecondCeilingEdge{cd::ceiling,
                                         at::mpLib_8004E090_Ceiling,
                                         at::mpCeilingGetLeft,
                                         at::mpCeilingGetRight,
                                         at::mpLineNextNonCeiling,
                                         at::mpLinePrevNonCeiling,
                                         true,
                                         0x30,
                                         false,
                                         at::mpColl_ceiling_end_format,
                                         5745};

// Keeps the object on its floor (ceiling) run; past a run end, at the corner
// with a wall of the wanted kind, else the run ends there.
template <const EdgeSurface& E>
u32 edge_resolution(Cpu& cpu) {
  // Fits the object to its line when there is one at the point, and otherwise looks at what
  // follows the run's end. Used for floors while the object must stay on them and for ceilings
  // after a hit.
  rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, E.frame);
  const u32 sp = r.gpr[1];
  const u32 end = sp + 0x0C, dy = sp + 0x18, q = sp + 0x1C;
  const u32 line = c + E.contact + ct::line_id;
  const u32 flags = c + E.contact + ct::flags, normal = c + E.contact + ct::normal;
  const u32 point = c + cd::ecb + (E.ceiling ? pt::top : pt::bottom);
  // For a floor the box's bottom is fitted only when it is at or below the position. A bottom
  // above the position would let the position sink under the floor, so the position is used
  // instead.
  if (E.ceiling || fcmp_less_or_equal(r, f32_at(cpu, point + pt::y), 0.0)) {
    store_f32(cpu, q, ppc::fadds(f32_at(cpu, c + cd::position), f32_at(cpu, point + pt::x)));
    store_f32(cpu, q + 4, ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, point + pt::y)));
  } else {
    copy_single(cpu, q, c + cd::position);
    copy_single(cpu, q + 4, c + cd::position + 4);
  }
  const u32 id = call_args<kBody, E.line_query, 0>(cpu, rt::read32(cpu, line), q, dy, flags, normal);
  if (id != kNone) {
    rt::write32(cpu, line, id);
    store_f32(cpu, c + cd::position + 4, ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, dy)));
    return 1;
  }
  call_args<kBody, E.get_left>(cpu, rt::read32(cpu, line), end);
  // A point exactly at the left end counts as past it for a ceiling but not for a floor.
  const bool left = E.ceiling ? fcmp_less_or_equal(r, f32_at(cpu, q), f32_at(cpu, end))
                              : fcmp_less(r, f32_at(cpu, q), f32_at(cpu, end));
  u32 neighbour;
  u32 wanted;
  if (left) {
    neighbour = call_args<kBody, E.left_neighbour>(cpu, rt::read32(cpu, line));
    // Past the left end the wall must be a right wall, which stops movement toward -x; past the
    // right end it must be a left wall.
    wanted = coll_line::kindRightWall;
  } else {
    call_args<kBody, E.get_right>(cpu, rt::read32(cpu, line), end);
    neighbour = call_args<kBody, E.right_neighbour>(cpu, rt::read32(cpu, line));
    wanted = coll_line::kindLeftWall;
  }
  bool accepted = neighbour != kNone;
  if (accepted && E.check_enabled) accepted = call_args<kBody, at::mpLib_80054ED8>(cpu, neighbour) != 0;
  if (accepted) accepted = call_args<kBody, at::mpLineGetKind>(cpu, neighbour) == wanted;
  // The height is set to the end's height before it is known whether a wall follows. When the
  // answer is no, y has changed and x has not.
  store_f32(cpu, c + cd::position + 4, ppc::fsubs(f32_at(cpu, end + 4), f32_at(cpu, point + pt::y)));
  // Without a wall the floor version answers 0, so the caller knows that the run is over. The
  // ceiling version answers 1 either way, and its callers treat the ceiling as met.
  if (!accepted) return E.ceiling ? 1 : 0;
  copy_single(cpu, c + cd::position, end);
  const u32 again = call_args<kBody, E.line_query, 1>(cpu, rt::read32(cpu, line), end, 0, flags, normal);
  if (again != kNone) {
    rt::write32(cpu, line, again);
  } else {
    // A line that has no surface at its own end is reported but not fatal: the old line id stays,
    // and the answer is still 1.
    clear_float_args_flag(cpu);
    if constexpr (E.ceiling)
      call_args<kBody, at::OSReport, 0>(cpu, E.report_format, at::mpColl_file_name, E.report_line);
    else
      call_args<kBody, at::OSReport, 1>(cpu, E.report_format, at::mpColl_file_name, E.report_line, rt::read32(cpu, line));
  }
  return 1;
}

void mpColl_80044948_Floor(Cpu& cpu) { cpu.regs.gpr[3] = edge_resolution<kFloorEdge>(cpu); }

void mpColl_80044AD8_Ceiling(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  const u32 bits = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 0x40);
  const u32 sp = r.gpr[1];
  // The ceiling's version of the floor test, with the top point and without skip line or filter.
  // The walks from a touched wall lead the other way along the chain, to the ceiling above it.
  const u32 a = sp + 0x08, b = sp + 0x1C, dy = sp + 0x28;
  sweep_point(cpu, c, pt::top, a, b);
  const u32 query = stage_moved(cpu, c) ? at::mpCheckCeilingRemap : at::mpCheckCeiling;
  set_float_args(cpu, {f32_at(cpu, a), f32_at(cpu, a + 4), f32_at(cpu, b), f32_at(cpu, b + 4)});
  set_args(cpu, {c + cd::contact_point, c + cd::ceiling + ct::line_id, c + cd::ceiling + ct::flags,
                 c + cd::ceiling + ct::normal, query_joint_a(cpu, c), query_joint_b(cpu, c)});
  call_through(cpu, query, 6);
  u32 result = 0;
  if (r.gpr[3] != 0) {
    set_flags(cpu, c + cd::env_flags, kEnvCeiling);
    set_flags(cpu, c + cd::env_flags, kEnvCeilingSwept);
    result = 1;
  } else if (const u32 line = corner_candidate<at::mpLineNextNonLeftWall, at::mpLinePrevNonRightWall>(
                 cpu, c, bits, coll_line::kindCeiling);
             line != kNone) {
    const u32 id = call_args<kBody, at::mpLib_8004E090_Ceiling>(cpu, line, b, dy, c + cd::ceiling + ct::flags,
                                                                c + cd::ceiling + ct::normal);
    // A negative step means the top point is above the ceiling and has to come down. The line is
    // stored only after this test has passed.
    if (id != kNone && f32_at(cpu, dy) < 0.0) {
      rt::write32(cpu, c + cd::ceiling + ct::line_id, id);
      set_flags(cpu, c + cd::env_flags, kEnvCeiling);
      result = 1;
    }
  }
  r.gpr[3] = result;
}

void mpColl_80044C74_Ceiling(Cpu& cpu) {
  // The answer of the edge resolution is dropped on purpose of its contract: the port reports 1 in
  // every case.
  edge_resolution<kCeilingEdge>(cpu);
  cpu.regs.gpr[3] = 1;
}

// ---- Wall candidate detection ---------------------------------------------------

constexpr u32 kWallLists = 0x80458810;  // mpColl_80458810: right list, left list, best normal
constexpr u32 kUnitData = 0x803BD270;   // the unit's data, kept in r29
// Nine words of four bytes are 0x24, which is the distance from the right list to the left one and
// from the left one to the stored normal. A longer list would run into its neighbour.
constexpr u32 kWallListCapacity = 9;

// A test's call: where the stage-moved and the plain query return, and the
// first block of its candidate-add step.
struct DetectCall {
  // Only the first-stage detectors use these numbers; the second-stage tables leave them empty and
  // count call sites instead. The add step's own calls return at fixed distances from `add`.
  u32 remap_return;
  u32 plain_return;
  u32 add;
};

// One side of the wall detection. The second-stage form (beside a floor)
// also ignores the floor's adjoining walls in the probes of its bottom
// point, keeps other registers and finds its call sites in its guest code.
struct DetectSide {
  // Everything that differs between the four detectors is in this table: the point, the queries,
  // the list to fill, the bits to raise and the register and frame layout. The loop structure in
  // wall_detection is shared, so a change there reaches all four.
  u32 fn;
  u32 side;  // ECB side point
  u32 check;
  u32 check_remap;
  u32 edge_move;
  u32 list;
  u32 count;
  u32 first_flag;
  u32 result_flag;
  u32 assert_line;
  u32 frame;
  u32 slot;
  u32 gprs;
  u32 first_gpr;
  u32 fprs;  // f26's slot
  bool left_wall;
  bool second_stage;
  u32 adjoining_wall;  // second stage: the wall beside a floor line
  u32 floor_walk;      // second stage: the floor line whose wall is the second one
  DetectCall calls[7];
};
constexpr DetectSide kDetectLeft{at::mpColl_80045B74_LeftWall,
                                 pt::right,
                                 at::mpCheckLeftWall,
                                 at::mpCheckLeftWallRemap,
                                 at::mpLib_800515A0_LeftWall,
                                 kWallLists + 0x24,
                                 at::mpColl_804D648C,
                                 0x20,
                                 0x1,
                                 345,
                                 0x60,
                                 0x14,
                                 0x18,
                                 26,
                                 0x30,
                                 true,
                                 false,
                                 0,
                                 0,
                                 {{0x80045C20, 0x80045C48, 0x80045C50},
                                  {0x80045D2C, 0x80045D4C, 0x80045D54},
                                  {0x80045E24, 0x80045E44, 0x80045E4C},
                                  {0, 0x80045F04, 0x80045F0C},
                                  {0, 0x80045FDC, 0x80045FE4},
                                  {0, 0x8004609C, 0x800460A4},
                                  {0, 0x80046164, 0x8004616C}}};
constexpr DetectSide kDetectRight{at::mpColl_80044E10_RightWall,
                                  pt::left,
                                  at::mpCheckRightWall,
                                  at::mpCheckRightWallRemap,
                                  at::mpLib_800511A4_RightWall,
                                  kWallLists,
                                  at::mpColl_804D6488,
                                  0x800,
                                  0x40,
                                  330,
                                  0x70,
                                  0x20,
                                  0x28,
                                  26,
                                  0x40,
                                  false,
                                  false,
                                  0,
                                  0,
                                  {{0x80044EBC, 0x80044EE4, 0x80044EEC},
                                   {0x80044FC4, 0x80044FE4, 0x80044FEC},
                                   {0x800450B8, 0x800450D8, 0x800450E0},
                                   {0, 0x80045194, 0x8004519C},
                                   {0, 0x80045268, 0x80045270},
                                   {0, 0x80045324, 0x8004532C},
                                   {0, 0x800453E8, 0x800453F0}}};
constexpr DetectSide kSecondDetectRight{at::mpColl_80048AB0_RightWall,
                                        pt::left,
                                        at::mpCheckRightWall,
                                        at::mpCheckRightWallRemap,
                                        at::mpLib_800511A4_RightWall,
                                        kWallLists,
                                        at::mpColl_804D6488,
                                        0x800,
                                        0x40,
                                        330,
                                        104,
                                        12,
                                        20,
                                        23,
                                        56,
                                        false,
                                        true,
                                        at::mpLib_80053394_Floor,
                                        at::mpLib_800536CC_Floor,
                                        {}};
constexpr DetectSide kSecondDetectLeft{at::mpColl_80049778_LeftWall,
                                       pt::right,
                                       at::mpCheckLeftWall,
                                       at::mpCheckLeftWallRemap,
                                       at::mpLib_800515A0_LeftWall,
                                       kWallLists + 0x24,
                                       at::mpColl_804D648C,
                                       0x20,
                                       0x1,
                                       345,
                                       104,
                                       12,
                                       20,
                                       23,
                                       56,
                                       true,
                                       true,
                                       at::mpLib_80053448_Floor,
                                       at::mpLib_800534FC_Floor,
                                       {}};

// A call of probe `test` (0 to 6): at the block the table gives, or, in the
// second-stage form, at the k-th call site of the target (`site`).
template <const DetectSide& D, u32 Target, u32 N>
void detect_call(Cpu& cpu, u32 given_return, u32 site) {
  // N is the number of calls to the same target in the function's code, and `site` picks one of
  // them. The first-stage form ignores both and uses the return address from its table.
  if constexpr (D.second_stage)
    call_guest_at_bl_or_last_at<D.fn, Target, N>(cpu, site);
  else
    rt::call_guest(cpu, Target, given_return);
}

// The registers of a candidate-add step: the list index, the line, the
// cursor; the result register.
struct AddRegs {
  u32 index, line;
};
template <const DetectSide& D>
AddRegs add_regs(u32 test) {
  // Test 0 keeps the index and the line in other registers than the later tests, and the second
  // stage varies them once more.
  if (!D.second_stage) return test == 0 ? AddRegs{28, 27} : AddRegs{27, 28};
  if (test == 0) return {26, 25};
  if (test == 2 || test == 5 || test == 6) return {25, 26};
  return {25, 23};
}

// A box point: C(k) of the current substep or P(k) of the previous one.
struct BoxPoint {
  f64 x, y;
};
// k is the offset of a point within a box, so the y of the same point is four bytes further on.
BoxPoint current_point(Cpu& cpu, u32 c, u32 k) {
  return {ppc::fadds(f32_at(cpu, c + cd::position), f32_at(cpu, c + cd::ecb + k)),
          ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, c + cd::ecb + k + 4))};
}
BoxPoint previous_point(Cpu& cpu, u32 c, u32 k) {
  return {ppc::fadds(f32_at(cpu, c + cd::substep_origin), f32_at(cpu, c + cd::ecb_before_interp + k)),
          ppc::fadds(f32_at(cpu, c + cd::substep_origin + 4), f32_at(cpu, c + cd::ecb_before_interp + k + 4))};
}

// Adds the line found by test `test` to the side's list unless it or a line
// joined to it is there; the result becomes 1 (test 0 also sets its flag).
template <const DetectSide& D>
void add_candidate(Cpu& cpu, u32 test, u32 line) {
  // Several probes often meet the same wall run, so a line is compared with each entry and also
  // tested for being connected to it. One entry per run is enough, because the push-out walks
  // along the run by itself.
  rt::Regs& r = cpu.regs;
  const u32 b = D.calls[test].add;
  const AddRegs regs = add_regs<D>(test);
  const u32 cursor = D.second_stage ? 24 : 26;
  const u32 result = D.second_stage ? 26 : 28;
  r.gpr[regs.line] = line;
  r.gpr[regs.index] = 0;
  r.gpr[cursor] = D.list;
  bool listed = false;
  while (i32(r.gpr[regs.index]) < i32(rt::read32(cpu, D.count))) {
    const u32 e = rt::read32(cpu, r.gpr[cursor]);
    if (e == line) {
      listed = true;
      break;
    }
    set_args(cpu, {e, line});
    detect_call<D, at::mpLinesConnected, 7>(cpu, b + 0x24, test);
    if (r.gpr[3] != 0) {
      listed = true;
      break;
    }
    r.gpr[cursor] += 4;
    ++r.gpr[regs.index];
  }
  if (!listed) {
    const u32 index = r.gpr[regs.index];
    // The index equals the count when the whole list was passed. An index of 9 has no slot left,
    // and the assert is called before the write.
    if (!(i32(index) < i32(kWallListCapacity))) {
      set_args(cpu, {at::mpColl_file_name, D.assert_line, at::mpColl_list_expression});
      detect_call<D, at::__assert, 7>(cpu, b + 0x58, test);
    }
    rt::write32(cpu, D.list + 4 * index, line);
    rt::write32(cpu, D.count, rt::read32(cpu, D.count) + 1);
  }
  // r31 has to hold the record at this point. The flag says that the side point itself crossed a
  // wall, which the other probes do not tell.
  if (test == 0) set_flags(cpu, r.gpr[31] + cd::env_flags, D.first_flag);
  // Set also when the line was already listed: the side has met a wall either way.
  r.gpr[result] = 1;
}

// The second stage's adjoining walls of the floor stood on, in r27 and r28.
template <const DetectSide& D>
void adjoining_walls(Cpu& cpu, u32 c, u32 slot) {
  rt::Regs& r = cpu.regs;
  const u32 floor_line = c + cd::floor + ct::line_id;
  set_args(cpu, {rt::read32(cpu, floor_line)});
  call_guest_at_bl<D.fn, at::mpLib_80054ED8>(cpu);
  // A disabled floor line has no walls to ignore. Both registers then hold the none value, which
  // no line found by a probe should match.
  if (r.gpr[3] == 0) {
    r.gpr[27] = kNone;
    r.gpr[28] = kNone;
    return;
  }
  set_args(cpu, {rt::read32(cpu, floor_line)});
  call_guest_at_bl_or_last<D.fn, D.adjoining_wall, 0>(cpu);
  r.gpr[27] = r.gpr[3];
  set_args(cpu, {rt::read32(cpu, floor_line)});
  call_guest_at_bl<D.fn, D.floor_walk>(cpu);
  // The second wall belongs to the floor line reached by the walk. Its id passes through the
  // probe's slot, which is free at this time because no probe has run yet.
  rt::write32(cpu, slot, r.gpr[3]);
  if (r.gpr[3] == kNone) {
    r.gpr[28] = kNone;
    return;
  }
  set_args(cpu, {rt::read32(cpu, slot)});
  call_guest_at_bl_or_last<D.fn, D.adjoining_wall, 1>(cpu);
  r.gpr[28] = r.gpr[3];
}

template <const DetectSide& D>
void wall_detection(Cpu& cpu) {
  // Runs up to seven probes for walls on one side and collects the runs they meet. Probes 0 to 2
  // sweep the side, bottom and top points, 3 and 5 test the lower and upper edge as they stand,
  // and 4 and 6 test those edges as they move. The push-out then works from the list.
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, D.frame);
  for (u32 n = 31; n >= 26; --n) save_fpr(cpu, n, D.fprs + 8 * (n - 26));
  save_gprs(cpu, D.first_gpr, D.gprs);
  r.gpr[31] = r.gpr[3];
  r.gpr[30] = kWallLists;
  r.gpr[29] = kUnitData;
  const u32 c = r.gpr[31];
  const u32 slot = r.gpr[1] + D.slot;
  const u32 result = D.second_stage ? 26 : 28;
  r.gpr[result] = 0;
  // Each detection starts an empty list. The matching push-out must run before the next detection
  // of the same side, or it would see other walls.
  rt::write32(cpu, D.count, 0);
  if constexpr (D.second_stage) adjoining_walls<D>(cpu, c, slot);
  const BoxPoint s = current_point(cpu, c, D.side);
  // The side point is used by most of the later probes, so it is kept in f31 and f30 across their
  // calls.
  set_fpr(r, 31, s.x);
  set_fpr(r, 30, s.y);
  // Probes 2, 4 and 5 of the second stage pass over the floor's own walls.
  const auto ignored = [&](u32 test, u32 line) {
    // Numbers here start at 0, so 1, 3 and 4 are the bottom sweep, the lower edge and the moving
    // lower edge. A wall that joins the floor touches the bottom point all the time and would
    // otherwise be met in each substep on the ground.
    return D.second_stage && (test == 1 || test == 3 || test == 4) && (line == r.gpr[27] || line == r.gpr[28]);
  };
  const auto found = [&](u32 test) {
    if (r.gpr[3] == 0) return;
    const u32 line = rt::read32(cpu, slot);
    if (!ignored(test, line)) add_candidate<D>(cpu, test, line);
  };
  u32 plain_site = 0;
  const auto segment = [&](u32 test, BoxPoint a, BoxPoint b, bool stamp_chosen) {
    set_float_args(cpu, {a.x, a.y, b.x, b.y});
    set_args(cpu, {0, slot, 0, 0, query_joint_a(cpu, c), query_joint_b(cpu, c)});
    // Only the three sweeps start from an earlier position, so only they can need the remapping
    // query. The edge probes lie wholly in the present.
    if (stamp_chosen && stage_moved(cpu, c))
      detect_call<D, D.check_remap, 3>(cpu, D.calls[test].remap_return, test);
    else
      detect_call<D, D.check, 5>(cpu, D.calls[test].plain_return, plain_site);
    // The count goes up even when the remapping query was used, because the sites of the plain
    // query are numbered by test.
    ++plain_site;
    found(test);
  };
  u32 edge_site = 0;
  const auto edge_move = [&](u32 test, BoxPoint p0, BoxPoint p1, BoxPoint c0, BoxPoint c1) {
    set_float_args(cpu, {p0.x, p0.y, p1.x, p1.y, c0.x, c0.y, c1.x, c1.y});
    set_args(cpu, {slot, query_joint_a(cpu, c), query_joint_b(cpu, c)});
    detect_call<D, D.edge_move, 2>(cpu, D.calls[test].plain_return, edge_site++);
    found(test);
  };
  const auto tiny = [&] { return rt::read32(cpu, sda_address(cpu, at::mpColl_IsEcbTiny)) != 0; };
  const auto side_now = [&] { return BoxPoint{r.fpr[31].ps0, r.fpr[30].ps0}; };
  segment(0, previous_point(cpu, c, D.side), side_now(), true);
  segment(1, previous_point(cpu, c, pt::bottom), current_point(cpu, c, pt::bottom), true);
  segment(2, previous_point(cpu, c, pt::top), current_point(cpu, c, pt::top), true);
  const BoxPoint bottom = current_point(cpu, c, pt::bottom);
  set_fpr(r, 27, bottom.x);
  set_fpr(r, 26, bottom.y);
  segment(3, bottom, side_now(), false);
  bool side_before_set = false;
  // A tiny box skips both moving-edge probes and relies on the sweeps and the standing edges.
  if (!tiny()) {
    const BoxPoint ps = previous_point(cpu, c, D.side);
    set_fpr(r, 29, ps.x);
    set_fpr(r, 28, ps.y);
    side_before_set = true;
    const BoxPoint pb = previous_point(cpu, c, pt::bottom);
    const BoxPoint cb{r.fpr[27].ps0, r.fpr[26].ps0};
    // The two ends are passed in opposite order on the two sides, so that the edge is described
    // with the same orientation relative to its wall.
    if (D.left_wall)
      edge_move(4, ps, pb, side_now(), cb);
    else
      edge_move(4, pb, ps, cb, side_now());
  }
  const BoxPoint top = current_point(cpu, c, pt::top);
  set_fpr(r, 27, top.x);
  set_fpr(r, 26, top.y);
  segment(5, top, side_now(), false);
  if (!tiny()) {
    // The tiny flag is read again after several calls. If it was set the first time and is clear
    // now, f29 and f28 were never loaded with the previous side point, which the check catches.
    if (!side_before_set) rt::check_unset_register(cpu);
    const BoxPoint ps{r.fpr[29].ps0, r.fpr[28].ps0};
    const BoxPoint pt_top = previous_point(cpu, c, pt::top);
    const BoxPoint ct_top{r.fpr[27].ps0, r.fpr[26].ps0};
    if (D.left_wall)
      edge_move(6, pt_top, ps, ct_top, side_now());
    else
      edge_move(6, ps, pt_top, side_now(), ct_top);
  }
  // The result bit covers all probes, while the flag raised in test 0 marks the side point's own
  // sweep. mpColl_80046904 clears both again if the wall ends up pushing nothing.
  if (r.gpr[result] != 0) set_flags(cpu, c + cd::env_flags, D.result_flag);
  r.gpr[3] = r.gpr[result];
  for (u32 n = 31; n >= 26; --n) restore_fpr(cpu, n, D.fprs + 8 * (n - 26));
  restore_gprs(cpu, D.first_gpr, D.gprs);
  leave_frame(cpu, D.frame);
  leave_block_port(cpu, entry_lr);
}

// ---- Wall push-out ----------------------------------------------------------------

// One side of the wall push-out. The second-stage form has its own frame,
// no ceiling corner, and edge slopes from the side point's x alone.
struct PushSide {
  // For a left wall the allowed x lies below the limit, so the smallest limit wins and the search
  // begins at the largest single. For a right wall it is the other way round, with the start at
  // the most negative one.
  bool left_wall;
  u32 frame;
  u32 best_start;  // the largest single, signed away from every limit
  u32 list;
  u32 count;
  u32 get_top;
  u32 get_bottom;
  u32 point_query;
  u32 side;        // ECB side point
  u32 beyond_run;  // the line past the wall run
  u32 back_from_ceiling;
  u32 kind;  // the wall's kind
  u32 down_step, down_vertex, up_step, up_vertex;
  u32 contact;
  bool second_stage;
  u32 point, dist, flags, normal;  // frame locals
};
constexpr PushSide kPushLeft{true,
                             0xD8,
                             0x7F7FFFFF,
                             kWallLists + 0x24,
                             at::mpColl_804D648C,
                             at::mpLeftWallGetTop,
                             at::mpLeftWallGetBottom,
                             at::mpLib_8004E398_LeftWall,
                             pt::right,
                             at::mpLineNextNonLeftWall,
                             at::mpLinePrevNonCeiling,
                             coll_line::kindLeftWall,
                             at::mpLineGetPrev,
                             at::mpLineGetV0Pos,
                             at::mpLineGetNext,
                             at::mpLineGetV1Pos,
                             cd::left_wall,
                             false,
                             0x78,
                             0x68,
                             0x84,
                             0x6C};
constexpr PushSide kPushRight{false,
                              0xD0,
                              0xFF7FFFFF,
                              kWallLists,
                              at::mpColl_804D6488,
                              at::mpRightWallGetTop,
                              at::mpRightWallGetBottom,
                              at::mpLib_8004E684_RightWall,
                              pt::left,
                              at::mpLinePrevNonRightWall,
                              at::mpLineNextNonCeiling,
                              coll_line::kindRightWall,
                              at::mpLineGetNext,
                              at::mpLineGetV1Pos,
                              at::mpLineGetPrev,
                              at::mpLineGetV0Pos,
                              cd::right_wall,
                              false,
                              0x78,
                              0x68,
                              0x84,
                              0x6C};
constexpr PushSide kSecondPushRight{false,
                                    168,
                                    0xFF7FFFFF,
                                    kWallLists,
                                    at::mpColl_804D6488,
                                    at::mpRightWallGetTop,
                                    at::mpRightWallGetBottom,
                                    at::mpLib_8004E684_RightWall,
                                    pt::left,
                                    0,
                                    0,
                                    coll_line::kindRightWall,
                                    at::mpLineGetNext,
                                    at::mpLineGetV1Pos,
                                    at::mpLineGetPrev,
                                    at::mpLineGetV0Pos,
                                    cd::right_wall,
                                    true,
                                    0x4C,
                                    0x3C,
                                    0x58,
                                    0x40};
constexpr PushSide kSecondPushLeft{true,
                                   168,
                                   0x7F7FFFFF,
                                   kWallLists + 0x24,
                                   at::mpColl_804D648C,
                                   at::mpLeftWallGetTop,
                                   at::mpLeftWallGetBottom,
                                   at::mpLib_8004E398_LeftWall,
                                   pt::right,
                                   0,
                                   0,
                                   coll_line::kindLeftWall,
                                   at::mpLineGetPrev,
                                   at::mpLineGetV0Pos,
                                   at::mpLineGetNext,
                                   at::mpLineGetV1Pos,
                                   cd::left_wall,
                                   true,
                                   0x4C,
                                   0x3C,
                                   0x58,
                                   0x40};
constexpr u32 kBestNormal = kWallLists + 0x48;

template <const PushSide& P>
bool better(Cpu& cpu, f64 value) {
  // The comparison is strict, so of two equal limits the first one found keeps its line and
  // normal. All limits are x values for the position, not for the wall.
  const f64 best = f32_at(cpu, at::mpColl_804D6490_max_x);
  return P.left_wall ? fcmp_less(cpu.regs, value, best) : fcmp_greater(cpu.regs, value, best);
}

void record_limit(Cpu& cpu, f64 value, u32 line, u32 flags, u32 normal) {
  // Value, line, flags and normal have to change together, since the push-out copies them into the
  // contact as one set.
  store_f32(cpu, at::mpColl_804D6490_max_x, value);
  rt::write32(cpu, at::mpColl_804D6494_line_id, line);
  rt::write32(cpu, at::mpColl_804D6498_flags, flags);
  copy_vec3(cpu, kBestNormal, normal);
}

// The limits of one candidate wall line whose run spans the box's height.
template <const PushSide& P>
void spanning_limits(Cpu& cpu, u32 c, u32 line, u32 sp) {
  // Gathers limits from one wall run that overlaps the box in height. It tests the three box
  // points against the wall, then the corner under a ceiling (first stage only), then each vertex
  // of the run against the box's sloping edges.
  const u32 point = sp + P.point, dist = sp + P.dist, flags = sp + P.flags, normal = sp + P.normal;
  const u32 corner_normal = sp + 0x50, corner_top = sp + 0x5C;
  const auto px = [&] { return f32_at(cpu, c + cd::position); };
  const auto py = [&] { return f32_at(cpu, c + cd::position + 4); };
  const auto ecb = [&](u32 p, u32 axis) { return f32_at(cpu, c + cd::ecb + p + axis); };
  // The point query's first site is the run ends' (end_limit), the next three the probes'.
  u32 probe_site = 1;
  // The top comes last on purpose of what follows: after the loop the frame's point still holds
  // the top point, and the corner test below compares its height with the wall's top.
  for (const u32 p : {pt::bottom, P.side, pt::top}) {
    store_f32(cpu, point, ppc::fadds(px(), ecb(p, pt::x)));
    store_f32(cpu, point + 4, ppc::fadds(py(), ecb(p, pt::y)));
    const u32 r = call_at_site(cpu, P.point_query, probe_site++, {line, point, dist, flags, normal});
    if (r == kNone) continue;
    // The query gives the distance from the box point to the wall, so adding it to the position's
    // x gives the x at which that point would just touch.
    const f64 limit = ppc::fadds(px(), f32_at(cpu, dist));
    if (better<P>(cpu, limit)) record_limit(cpu, limit, r, rt::read32(cpu, flags), normal);
  }
  const u32 n = P.second_stage ? kNone : call_at(cpu, P.beyond_run, {line});
  if (n != kNone && call_args<kBody, at::mpLib_80054ED8, 0>(cpu, n) != 0 &&
      (call_args<kBody, at::mpLineGetKind, 0>(cpu, n) & coll_line::kindCeiling) != 0) {
    call_at_site(cpu, P.get_top, 1, {line, corner_top});
    // The corner matters only when the box's top reaches above the wall's own top, where the point
    // query finds no line of this wall.
    if (fcmp_greater(cpu.regs, f32_at(cpu, point + 4), f32_at(cpu, corner_top + 4))) {
      const u32 p = call_at(cpu, P.back_from_ceiling, {n});
      // The left side tests the ceiling line again, the right side the line back from it.
      const u32 tested = P.left_wall ? n : p;
      if (p != kNone && call_args<kBody, at::mpLib_80054ED8, 1>(cpu, tested) != 0 &&
          (call_args<kBody, at::mpLineGetKind, 1>(cpu, tested) & P.kind) != 0) {
        call_args<kBody, at::mpLineGetNormal, 0>(cpu, p, corner_normal);
        const f64 nx = f32_at(cpu, corner_normal), ny = f32_at(cpu, corner_normal + 4);
        const f64 wx = f32_at(cpu, corner_top), wy = f32_at(cpu, corner_top + 4);
        // The line behind the ceiling is extended to the height of the box's top. With a vertical
        // line at x = 10, normal (-1, 0), and a top point at 9.8, the offset is 10 - 9.8 - 0.5 =
        // -0.3, so the object ends 0.5 short of the line.
        const f64 rise = ppc::fsubs(f32_at(cpu, point + 4), wy);
        f64 offset;
        if (P.left_wall) {
          const f64 xw = ppc::fmadds(ny, ppc::fdivs(rise, ppc::fneg(nx)), wx);
          offset = ppc::fsubs(ppc::fsubs(xw, f32_at(cpu, point)), 0.5);
        } else {
          const f64 xw = ppc::fmadds(ppc::fneg(ny), ppc::fdivs(rise, nx), wx);
          offset = ppc::fadds(0.5, ppc::fsubs(xw, f32_at(cpu, point)));
        }
        store_f32(cpu, dist, offset);
        const f64 limit = ppc::fadds(px(), f32_at(cpu, dist));
        if (better<P>(cpu, limit)) {
          const u32 f = call_args<kBody, at::mpLineGetFlags, 0>(cpu, p);
          record_limit(cpu, limit, p, f, corner_normal);
        }
      }
    }
  }
  const f64 tx = ecb(pt::top, pt::x), ty = ecb(pt::top, pt::y);
  const f64 bx = ecb(pt::bottom, pt::x), by = ecb(pt::bottom, pt::y);
  const f64 sx = ecb(P.side, pt::x), sy = ecb(P.side, pt::y);
  // The first-stage left side measures the edges from the end points; the others from x = 0.
  const bool differences = P.left_wall && !P.second_stage;
  // The slopes are sideways distance per unit of height along the lower and the upper edge. They
  // let the walks below find the edge's x at any height between the box's points.
  const f64 sb = ppc::fdivs(differences ? ppc::fsubs(sx, bx) : sx, ppc::fsubs(sy, by));
  const f64 st = ppc::fdivs(differences ? ppc::fsubs(sx, tx) : sx, ppc::fsubs(sy, ty));
  const f64 ht = ppc::fadds(py(), ty), hs = ppc::fadds(py(), sy), hb = ppc::fadds(py(), by);
  rt::Regs& r = cpu.regs;
  // The run's vertices touching the box's sloping edges, down then up; each
  // walk has its own kind, flags and normal calls, after the corner's.
  const auto walk = [&](u32 step, u32 vertex, bool down) {
    const u32 kind_site = (P.second_stage ? 0 : 2) + (down ? 0 : 1);
    const u32 record_site = (P.second_stage ? 0 : 1) + (down ? 0 : 1);
    // Both walks start with the candidate itself and leave at the first line of another kind, at a
    // missing neighbour, or when a vertex has passed the box's far end.
    for (u32 l = line; l != kNone; l = call_at(cpu, step, {l})) {
      if ((call_at_site(cpu, at::mpLineGetKind, kind_site, {l}) & 0xF) != P.kind) return;
      call_at(cpu, vertex, {l, point});
      const f64 vx = f32_at(cpu, point), vy = f32_at(cpu, point + 4);
      f64 off;
      if (fcmp_less_or_equal(r, hb, vy) && fcmp_greater_or_equal(r, hs, vy)) {
        // With bottom (0, 0), side (4, 4) and the position's y at 0, a vertex at (10, 2) meets the
        // edge where it is 2 wide. The limit is 10 - 2 = 8, the position at which the edge just
        // touches the vertex.
        off = ppc::fmadds(sb, ppc::fsubs(vy, hb), bx);
      } else if (fcmp_less_or_equal(r, hs, vy) && fcmp_greater_or_equal(r, ht, vy)) {
        off = ppc::fmadds(st, ppc::fsubs(vy, ht), tx);
      } else {
        // Going down, a vertex below the bottom ends the walk, and going up one above the top
        // does. On the other side of the box the walk goes on, as the run may still enter the
        // box's height.
        if (down ? fcmp_greater(r, hb, vy) : fcmp_less(r, ht, vy)) return;
        continue;
      }
      store_f32(cpu, dist, off);
      store_f32(cpu, dist, ppc::fsubs(vx, f32_at(cpu, dist)));
      if (better<P>(cpu, f32_at(cpu, dist))) {
        // Flags and normal are fetched only for a vertex that improves the limit.
        rt::write32(cpu, flags, call_at_site(cpu, at::mpLineGetFlags, record_site, {l}));
        call_at_site(cpu, at::mpLineGetNormal, record_site, {l, normal});
        record_limit(cpu, f32_at(cpu, dist), l, rt::read32(cpu, flags), normal);
      }
    }
  };
  walk(P.down_step, P.down_vertex, true);
  walk(P.up_step, P.up_vertex, false);
}

// An end of the wall run beyond the box: its x is the limit.
template <const PushSide& P>
void end_limit(Cpu& cpu, u32 line, u32 sp) {
  const u32 point = sp + P.point, flags = sp + P.flags, normal = sp + P.normal;
  // The comparison comes before the query, so an end that would not improve the limit costs
  // nothing. If the query finds no line at the end, the limit is not recorded either.
  if (!better<P>(cpu, f32_at(cpu, point))) return;
  const u32 r = call_args<kBody, P.point_query, 0>(cpu, line, point, 0, flags, normal);
  if (r == kNone) return;
  record_limit(cpu, f32_at(cpu, point), r, rt::read32(cpu, flags), normal);
}

template <const PushSide& P>
void wall_push_out(Cpu& cpu) {
  // Turns the collected wall runs into one x limit and moves the object there if it is beyond it.
  // The detector for the same side must have run just before, since the list and the count are all
  // this function knows about the walls.
  rt::Frame frame = rt::frame_enter(cpu, P.frame);
  const u32 c = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 point = sp + P.point, flags = sp + P.flags, normal = sp + P.normal;
  // The start value is written as a bit pattern: the largest finite single, positive for left
  // walls and negative for right ones. The first finite limit inside that range is better than it.
  rt::write32(cpu, at::mpColl_804D6490_max_x, P.best_start);
  for (u32 i = 0; i32(i) < i32(rt::read32(cpu, P.count)); ++i) {
    const u32 line = rt::read32(cpu, P.list + 4 * i);
    const auto py = [&] { return f32_at(cpu, c + cd::position + 4); };
    call_args<kBody, P.get_top, 0>(cpu, line, point);
    // A run that ends below the box's bottom touches nothing at its height, so only its top end
    // counts, and one that begins above the box's top counts by its bottom end. Everything between
    // is treated as overlapping.
    if (fcmp_less(cpu.regs, f32_at(cpu, point + 4), ppc::fadds(py(), f32_at(cpu, c + cd::ecb + pt::bottom + 4)))) {
      end_limit<P>(cpu, line, sp);
      continue;
    }
    call_args<kBody, P.get_bottom>(cpu, line, point);
    if (fcmp_greater(cpu.regs, f32_at(cpu, point + 4), ppc::fadds(py(), f32_at(cpu, c + cd::ecb + pt::top + 4)))) {
      end_limit<P>(cpu, line, sp);  // same guest site: the wall above runs the wall below's end steps
      continue;
    }
    spanning_limits<P>(cpu, c, line, sp);
  }
  // With no limit recorded the three globals may still describe an earlier wall. They are harmless
  // then, because the start value fails the comparison below and nothing is copied into the
  // contact.
  const u32 id = rt::read32(cpu, at::mpColl_804D6494_line_id);
  rt::write32(cpu, flags, rt::read32(cpu, at::mpColl_804D6498_flags));
  copy_vec3(cpu, normal, kBestNormal);
  const f64 px = f32_at(cpu, c + cd::position);
  const f64 best = f32_at(cpu, at::mpColl_804D6490_max_x);
  // The object is only pushed away, never drawn toward a wall. With a left-wall limit of 8 a
  // position of 9 moves to 8, while a position of 7 gives the answer 0 and leaves the contact as
  // it was.
  if (!(P.left_wall ? fcmp_greater(cpu.regs, px, best) : fcmp_less(cpu.regs, px, best))) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  copy_single(cpu, c + cd::position, at::mpColl_804D6490_max_x);
  rt::write32(cpu, c + P.contact + ct::line_id, id);
  rt::write32(cpu, c + P.contact + ct::flags, rt::read32(cpu, flags));
  copy_vec3(cpu, c + P.contact + ct::normal, normal);
  cpu.regs.gpr[3] = 1;
}

void mpColl_80044E10_RightWall(Cpu& cpu) { wall_detection<kDetectRight>(cpu); }
void mpColl_800454A4_RightWall(Cpu& cpu) { wall_push_out<kPushRight>(cpu); }
void mpColl_80045B74_LeftWall(Cpu& cpu) { wall_detection<kDetectLeft>(cpu); }
void mpColl_80046224_LeftWall(Cpu& cpu) { wall_push_out<kPushLeft>(cpu); }

// ---- Surface resolution driver ---------------------------------------------

constexpr u32 kResolverFrame = 120;
// These bits record which surfaces moved the object in one pass. The loop in mpColl_80046904
// compares them between passes and uses the pairs to see when the object is caught between two
// opposite surfaces.
constexpr u32 kPassCeiling = 1;
constexpr u32 kPassFloor = 2;
constexpr u32 kPassRightWall = 4;
constexpr u32 kPassLeftWall = 8;
// Six bits belong to each side. They include the two bits raised by that side's detector: 0x20 and
// 0x1 for left walls, 0x800 and 0x40 for right walls.
constexpr u32 kLeftWallContacts = 0x0000003F;
constexpr u32 kRightWallContacts = 0x00000FC0;
constexpr u32 kLedgeAhead = 0x01000000;
constexpr u32 kLedgeBehind = 0x02000000;

// The walls at the ends of the ECB top: a wall line crossing the segment
// from the top point to a side point, other than the ceiling's own
// neighbour, gets the corner correction. Phase K is the first (0) or the
// second (1) ceiling phase, with its own two local words.
template <u32 K>
void ceiling_corners(Cpu& cpu, u32 c) {
  constexpr u32 kFn = at::mpColl_80046904;
  rt::Regs& r = cpu.regs;
  const u32 sp = r.gpr[1];
  const u32 left_word = sp + (K == 0 ? 28 : 20);
  const u32 right_word = sp + (K == 0 ? 24 : 16);
  // The position is read anew for each segment. The correction on the right side may have moved
  // the object, and the test on the left has to start from the new place.
  const auto segment = [&](u32 side) {
    const f64 x = f32_at(cpu, c + cd::position);
    const f64 y = f32_at(cpu, c + cd::position + 4);
    set_fpr(r, 1, ppc::fadds(x, f32_at(cpu, c + cd::ecb + pt::top + pt::x)));
    set_fpr(r, 2, ppc::fadds(y, f32_at(cpu, c + cd::ecb + pt::top + pt::y)));
    set_fpr(r, 3, ppc::fadds(x, f32_at(cpu, c + cd::ecb + side + pt::x)));
    set_fpr(r, 4, ppc::fadds(y, f32_at(cpu, c + cd::ecb + side + pt::y)));
  };
  const auto query = [&](u32 word) {
    set_args(cpu, {0, word, 0, 0, rt::read32(cpu, c + cd::query_joint_a), rt::read32(cpu, c + cd::query_joint_b)});
  };
  const u32 next = call_args<kFn, at::mpLineNextNonCeiling, K>(cpu, rt::read32(cpu, c + cd::ceiling));
  segment(pt::right);
  query(left_word);
  call_guest_at_bl_or_last<kFn, at::mpCheckLeftWall, K>(cpu);
  // The ceiling's own neighbour is excluded because it meets the box at the corner anyway;
  // correcting against it would push the object away from a wall it may touch.
  if (r.gpr[3] != 0 && rt::read32(cpu, left_word) != next) call_args<kFn, at::mpColl_800439FC, K>(cpu, c);
  const u32 prev = call_args<kFn, at::mpLinePrevNonCeiling, K>(cpu, rt::read32(cpu, c + cd::ceiling));
  segment(pt::left);
  query(right_word);
  call_guest_at_bl_or_last<kFn, at::mpCheckRightWall, K>(cpu);
  if (r.gpr[3] != 0 && rt::read32(cpu, right_word) != prev) call_args<kFn, at::mpColl_80043ADC, K>(cpu, c);
}

// A ceiling phase: the ceiling met, the object is moved under it and the
// corners are corrected; f29 = the y reached.
template <u32 K>
void ceiling_phase(Cpu& cpu, u32 c) {
  rt::Regs& r = cpu.regs;
  // r23 carries the walls pushed against so far, so the ceiling test can also follow the line
  // chain from those walls.
  if (call_args<at::mpColl_80046904, at::mpColl_80044AD8_Ceiling, K>(cpu, c, r.gpr[23]) == 0) return;
  call_args<at::mpColl_80046904, at::mpColl_80044C74_Ceiling, K>(cpu, c);
  ceiling_corners<K>(cpu, c);
  r.gpr[30] |= kPassCeiling;
  // The height is taken after all corrections. If a floor is met in the same pass, it becomes the
  // ceiling side of the vertical squeeze.
  set_fpr(r, 29, f32_at(cpu, c + cd::position + 4));
}

// The side walls beside the floor: phase K is the keep-floor (0) or the
// landing (1) branch, each with its local word.
template <u32 K>
void floor_corners(Cpu& cpu, u32 c, u32 refit) {
  constexpr u32 kFn = at::mpColl_80046904;
  const u32 word = cpu.regs.gpr[1] + (K == 0 ? 36 : 32);
  // Both sides share one local word, which works because each test is followed at once by its
  // correction. The second test already sees the object where the first correction left it.
  if (call_args<kFn, at::mpColl_80043BBC, K>(cpu, c, word) != 0)
    call_args<kFn, at::mpColl_80043C6C, K>(cpu, c, rt::read32(cpu, word), refit);
  if (call_args<kFn, at::mpColl_80043E90, K>(cpu, c, word) != 0)
    call_args<kFn, at::mpColl_80043F40, K>(cpu, c, rt::read32(cpu, word), refit);
}

// One round of the wall phase (K: the first or the repeated one); f29 and
// f30 = the x reached after the left and the right wall.
template <u32 K>
void wall_phase(Cpu& cpu, u32 c) {
  constexpr u32 kFn = at::mpColl_80046904;
  rt::Regs& r = cpu.regs;
  // The left wall is handled before the right one. A detection without a push still records the x
  // reached, but only a push sets the pass bits that can lead to a squeeze.
  if (call_args<kFn, at::mpColl_80045B74_LeftWall, K>(cpu, c) != 0) {
    if (call_args<kFn, at::mpColl_80046224_LeftWall, K>(cpu, c) != 0) {
      r.gpr[23] |= 1;
      r.gpr[30] |= kPassLeftWall;
    }
    set_fpr(r, 29, f32_at(cpu, c + cd::position));
  }
  if (call_args<kFn, at::mpColl_80044E10_RightWall, K>(cpu, c) != 0) {
    if (call_args<kFn, at::mpColl_800454A4_RightWall, K>(cpu, c) != 0) {
      r.gpr[23] |= 2;
      r.gpr[30] |= kPassRightWall;
    }
    set_fpr(r, 30, f32_at(cpu, c + cd::position));
  }
}

void env_clear(Cpu& cpu, u32 c, u32 bits) {
  rt::write32(cpu, c + cd::env_flags, rt::read32(cpu, c + cd::env_flags) & ~bits);
}

// A ledge search through Search into the record's ledge word; found, the
// env bit is set (the guest writes the word twice).
template <u32 Search>
void ledge_search(Cpu& cpu, u32 c, u32 word, u32 bit_found) {
  // The search gets the address of the word in the record and fills it itself; nothing is flagged
  // when it finds no ledge.
  if (call_args<at::mpColl_80046904, Search>(cpu, c, c + word) == 0) return;
  set_flags(cpu, c + cd::env_flags, bit_found);
  set_flags(cpu, c + cd::env_flags, bit_found);
}

void mpColl_80046904(Cpu& cpu) {
  constexpr u32 kFn = at::mpColl_80046904;
  // The full resolver for a box moving freely: walls, ceiling, floor, squeezes and at last the
  // ledge search. Option bit 1 keeps the object on a floor it meets, bit 2 applies the stored
  // floor filter, and bit 4 allows ledges. It returns 1 when the object has landed.
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, kResolverFrame);
  save_fpr(cpu, 31, 112);
  save_fpr(cpu, 30, 104);
  save_fpr(cpu, 29, 96);
  save_gprs(cpu, 21, 52);
  r.gpr[26] = r.gpr[3];
  r.gpr[27] = r.gpr[4];
  r.gpr[24] = r.gpr[4] & 1;
  r.gpr[25] = r.gpr[4] & 2;
  // r22 is the landed flag, r23 the walls pushed against, r28 the surfaces of all passes and r30
  // those of the current pass. The first three are not reset between passes.
  r.gpr[22] = 0;
  r.gpr[23] = 0;
  r.gpr[28] = 0;
  r.gpr[30] = 0;
  const u32 c = r.gpr[26];
  const auto k = [&] { return f32_at(cpu, at::mpColl_sign_fold); };
  set_fpr(r, 31, k());
  // Passes until two in a row touch the same surfaces and the squeezed state
  // stays as it was.
  for (;;) {
    set_fpr(r, 30, k());
    // The previous pass is kept in r29. Since r30 begins at 0, a box that touches nothing is done
    // after one pass, while one that touches a surface needs at least a second pass to confirm it.
    r.gpr[29] = r.gpr[30];
    r.gpr[31] = bit(cpu, c + cd::state_bits, cd::saved_ecb_pending_bit) ? 1 : 0;
    r.fpr[29] = r.fpr[30];
    r.gpr[30] = 0;
    // Two rounds, because a push from the right wall can move the object back into a left wall
    // that was already handled.
    wall_phase<0>(cpu, c);
    wall_phase<1>(cpu, c);
    // Pushed by both sides in one pass means the gap is narrower than the box. f30 is the x after
    // the right wall and f29 the x after the left one; the squeeze narrows the box to the space
    // between them.
    if ((r.gpr[30] & (kPassLeftWall | kPassRightWall)) == (kPassLeftWall | kPassRightWall)) {
      r.gpr[3] = c;
      r.gpr[4] = 1;
      r.fpr[1].ps0 = r.fpr[30].ps0;
      r.fpr[2].ps0 = r.fpr[29].ps0;
      call_guest_at_bl<kFn, at::mpCollSqueezeHorizontal>(cpu);
    }
    // The same two registers now change their meaning from x to y: f29 will hold the height under
    // the ceiling and f30 the height on the floor.
    set_fpr(r, 29, k());
    r.fpr[30] = r.fpr[29];
    ceiling_phase<0>(cpu, c);
    // Without option 2 the pair is passed as zeros, even if a driver has filled it.
    const u32 filter = r.gpr[25] != 0 ? rt::read32(cpu, at::mpColl_804D64A0) : 0;
    const u32 filter_arg = r.gpr[25] != 0 ? rt::read32(cpu, at::mpColl_804D64A4) : 0;
    if (call_args<kFn, at::mpColl_80044628_Floor>(cpu, c, filter, filter_arg, r.gpr[23]) != 0) {
      if (r.gpr[24] != 0) {
        // Keeping to the floor does not count as landing: r22 stays 0 and the substeps go on. The
        // corners are corrected only if the edge resolution could hold the object on the run.
        if (call_args<kFn, at::mpColl_80044948_Floor>(cpu, c) != 0) floor_corners<0>(cpu, c, 0);
      } else {
        // When the box's bottom is above the position and no ceiling was met in this pass, the
        // position itself is put on the floor rather than the bottom point.
        r.gpr[21] = fcmp_greater(r, f32_at(cpu, c + cd::ecb + pt::bottom + pt::y), r.fpr[31].ps0) ? 1 : 0;
        const u32 refit = (r.gpr[21] == 1 && (r.gpr[30] & kPassCeiling) == 0) ? 1 : 0;
        call_args<kFn, at::mpColl_80044838_Floor>(cpu, c, refit);
        floor_corners<1>(cpu, c, refit);
        // Landing ends the remaining substeps, unless a squeeze further down lowers the bit again.
        rt::write8(cpu, c + cd::state_bits, rt::read8(cpu, c + cd::state_bits) | 0x04);
        r.gpr[22] = 1;
      }
      set_fpr(r, 30, f32_at(cpu, c + cd::position + 4));
      r.gpr[30] |= kPassFloor;
      // Being raised onto a floor can push the top into a ceiling, so the ceiling is tested a
      // second time.
      ceiling_phase<1>(cpu, c);
    }
    if ((r.gpr[30] & (kPassCeiling | kPassFloor)) == (kPassCeiling | kPassFloor)) {
      r.gpr[3] = c;
      // After a landing the floor's height is kept and only the top gives way; otherwise the box
      // is centred between floor and ceiling.
      r.gpr[4] = r.gpr[22] == 1 ? 0 : 1;
      r.fpr[1].ps0 = r.fpr[29].ps0;
      r.fpr[2].ps0 = r.fpr[30].ps0;
      call_guest_at_bl<kFn, at::mpCollSqueezeVertical>(cpu);
    }
    r.gpr[28] |= r.gpr[30];
    const u32 pending = bit(cpu, c + cd::state_bits, cd::saved_ecb_pending_bit) ? 1 : 0;
    // Both conditions are needed. A squeeze changes the box without changing the surface bits, and
    // the smaller box has to be tested once more before the result can be trusted to be stable.
    if (pending == r.gpr[31] && r.gpr[30] == r.gpr[29]) break;
  }
  const u32 env = rt::read32(cpu, c + cd::env_flags);
  // A ledge is searched only while the object moves down in this substep, has not landed, and
  // carries neither of the two second-stage contact bits.
  if (r.gpr[22] != 1 && (r.gpr[27] & 4) != 0 && (env & cd::env_second_floor) == 0 &&
      (env & cd::env_second_ceiling) == 0 &&
      fcmp_less(r, f32_at(cpu, c + cd::position + 4), f32_at(cpu, c + cd::substep_origin + 4))) {
    const i16 facing = i16(rt::read16(cpu, c + cd::facing));
    // Facing 0 takes both searches. The one toward +x deals with a floor's left end and stores
    // into ledge_line_left, the other into ledge_line_right.
    if (facing == 1 || facing == 0) ledge_search<at::mpColl_80044164>(cpu, c, cd::ledge_line_left, kLedgeAhead);
    const i16 again = i16(rt::read16(cpu, c + cd::facing));
    if (again == -1 || again == 0) ledge_search<at::mpColl_800443C4>(cpu, c, cd::ledge_line_right, kLedgeBehind);
  }
  // The detectors raise their bits as soon as a wall is met, pushed or not. Here the bits of a
  // side that pushed in no pass are taken back.
  if ((r.gpr[28] & kPassLeftWall) == 0) env_clear(cpu, c, kLeftWallContacts);
  if ((r.gpr[28] & kPassRightWall) == 0) env_clear(cpu, c, kRightWallContacts);
  r.gpr[3] = r.gpr[22];
  restore_fpr(cpu, 31, 112);
  restore_fpr(cpu, 30, 104);
  restore_fpr(cpu, 29, 96);
  restore_gprs(cpu, 21, 52);
  leave_frame(cpu, kResolverFrame);
  leave_block_port(cpu, entry_lr);
}

// ---- Point-path resolver ----------------------------------------------------------

// A line kind the point path can catch: its surface query and the return
// address after it, the contact, the axis its offset moves and the env bit.
struct PathCatch {
  // The table ties each line kind to its surface query. Floors and ceilings move the object in y,
  // left and right walls in x.
  u32 kind;
  u32 query;
  u32 query_return;
  u32 contact;
  bool vertical;
  u32 env_bit;
};
constexpr PathCatch kPathCatches[] = {
    {coll_line::kindFloor, at::mpLib_8004DD90_Floor, 0x80047028, cd::floor, true, kEnvFloor},
    {coll_line::kindCeiling, at::mpLib_8004E090_Ceiling, 0x80047098, cd::ceiling, true, kEnvCeiling},
    {coll_line::kindLeftWall, at::mpLib_8004E398_LeftWall, 0x80047108, cd::left_wall, false, 0x1},
    {coll_line::kindRightWall, at::mpLib_8004E684_RightWall, 0x80047178, cd::right_wall, false, 0x40},
};

void mpColl_80046F78(Cpu& cpu) {
  // Resolves a single point instead of a box: the path from the substep's origin to the position
  // is tested against all lines, and on a hit the object is put on that surface. No walls are
  // searched beside it and nothing is squeezed.
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 0x20);
  save_gpr(cpu, 31, 0x1C);
  r.gpr[31] = r.gpr[3];
  const u32 c = r.gpr[31];
  const u32 sp = r.gpr[1];
  const u32 line_slot = sp + 0x14, offset = sp + 0x10;
  const u32 hit = c + cd::contact_point;
  r.gpr[0] = rt::read32(cpu, sda_address(cpu, at::mpColl_804D64AC));
  r.gpr[3] = rt::read32(cpu, c + cd::update_stamp);
  // The stamp is compared as in stage_moved, with the values left in r3 and r0.
  const bool moved = r.gpr[3] != r.gpr[0];
  set_fpr(r, 1, f32_at(cpu, c + cd::substep_origin));
  set_fpr(r, 2, f32_at(cpu, c + cd::substep_origin + 4));
  set_fpr(r, 3, f32_at(cpu, c + cd::position));
  set_fpr(r, 4, f32_at(cpu, c + cd::position + 4));
  set_args(cpu, {hit, line_slot, 0, 0, query_joint_a(cpu, c), query_joint_b(cpu, c)});
  if (moved)
    rt::call_guest(cpu, at::mpCheckAllRemap, 0x80046FC8);
  else
    rt::call_guest(cpu, at::mpCheckAll, 0x80046FF8);
  if (r.gpr[3] != 0) {
    r.gpr[3] = rt::read32(cpu, line_slot);
    rt::call_guest(cpu, at::mpLineGetKind, 0x80047008);
    const PathCatch* caught = nullptr;
    for (const PathCatch& k : kPathCatches)
      if (r.gpr[3] == k.kind) caught = &k;
    // A line has to be of exactly one of the four kinds. Anything else stops at the assert.
    if (caught == nullptr) {
      set_args(cpu, {at::mpColl_file_name, 3685, sda_address(cpu, at::mpColl_bounds_expression)});
      rt::call_guest(cpu, at::__assert, 0x800471DC);
    } else {
      // The crossing is refined by the surface query at the hit point, which also fills the
      // contact's flags and normal. The contact's line id is written only after the query has
      // returned a line.
      set_args(cpu, {rt::read32(cpu, line_slot), hit, offset, c + caught->contact + ct::flags,
                     c + caught->contact + ct::normal});
      rt::call_guest(cpu, caught->query, caught->query_return);
      rt::write32(cpu, line_slot, r.gpr[3]);
      r.gpr[0] = rt::read32(cpu, line_slot);
      if (r.gpr[0] == kNone) {
        r.gpr[3] = 0;
      } else {
        rt::write32(cpu, c + caught->contact + ct::line_id, r.gpr[0]);
        r.gpr[3] = 1;
        // The offset applies to one axis only; the other two coordinates are taken from the hit. A
        // floor hit at (5, 3, 0) with offset 0.25 places the object at (5, 3.25, 0).
        const u32 moved_axis = caught->vertical ? 4 : 0;
        for (u32 axis = 0; axis < 12; axis += 4) {
          if (axis != moved_axis) {
            set_fpr(r, 0, f32_at(cpu, hit + axis));
            store_f32(cpu, c + cd::position + axis, r.fpr[0].ps0);
            continue;
          }
          set_fpr(r, 1, f32_at(cpu, hit + axis));
          set_fpr(r, 0, f32_at(cpu, offset));
          store_f32(cpu, c + cd::position + axis, ppc::fadds(r.fpr[1].ps0, r.fpr[0].ps0));
        }
        r.gpr[0] = rt::read32(cpu, c + cd::env_flags) | caught->env_bit;
        rt::write32(cpu, c + cd::env_flags, r.gpr[0]);
      }
    }
  }
  restore_gpr(cpu, 31, 0x1C);
  leave_frame(cpu, 0x20);
  leave_block_port(cpu, entry_lr);
}

// ---- Situation drivers ------------------------------------------------------

// The contact flags of the last step move aside: r3 = old word, r0 = 0.
void hand_over_contacts(Cpu& cpu, u32 c) {
  rt::Regs& r = cpu.regs;
  // The old flags must be moved before the substeps run, because the resolvers only add bits to
  // the current word. Afterwards the two words describe the last step and this one.
  r.gpr[3] = rt::read32(cpu, c + cd::env_flags);
  r.gpr[0] = 0;
  rt::write32(cpu, c + cd::env_flags_last, r.gpr[3]);
  rt::write32(cpu, c + cd::env_flags, 0);
}

// The working box is tiny when top - bottom and right y - left y are both
// below the guest's size constant (f0, f1, f2, CR0 and r0 as the guest
// leaves them); the answer goes to the global through r13.
void tiny_test(Cpu& cpu, u32 c) {
  // The working box still belongs to the previous step here: the loaders changed only the target.
  // The answer therefore holds for the whole coming step, however much the box grows during it.
  const f64 k = f32_at(cpu, sda2_address(cpu, at::mpColl_tiny_size));
  const u32 flag = sda_address(cpu, at::mpColl_IsEcbTiny);
  rt::Regs& r = cpu.regs;
  const auto difference = [&](u32 a, u32 b) {
    set_fpr(r, 1, f32_at(cpu, c + a));
    set_fpr(r, 0, f32_at(cpu, c + b));
    set_fpr(r, 0, ppc::fsubs(r.fpr[1].ps0, r.fpr[0].ps0));
    return fcmp_less(r, r.fpr[0].ps0, r.fpr[2].ps0);
  };
  set_fpr(r, 2, k);
  // The second difference is formed only if the first is below the constant, so the registers left
  // behind depend on which test decided.
  const bool tiny = difference(cd::ecb + pt::top + pt::y, cd::ecb + pt::bottom + pt::y) &&
                    difference(cd::ecb + pt::right + pt::y, cd::ecb + pt::left + pt::y);
  r.gpr[0] = tiny ? 1 : 0;
  rt::write32(cpu, flag, r.gpr[0]);
}

// The return address of a driver's call: the block offset in the 276-byte
// form every member without a floor callback shares, else the bl's own.
template <u32 Fn, u32 Target, u32 Offset, bool Callback>
u32 driver_return(Cpu& cpu) {
  if constexpr (Callback)
    return return_after_bl<Fn, Target>(cpu);
  else
    return Fn + Offset;
}

// A block-dispatched driver that loads the ECB from its source, keeping the
// target's bottom point when it is locked, then runs the substeps with
// Resolver and closes the step. With a floor callback (r4, r5) it hands the
// callback to the floor resolver through the two step globals.
template <u32 Fn, u32 J, u32 Flags, u32 Resolver, u32 End, bool Callback>
void source_driver(Cpu& cpu) {
  // One complete collision step: start, load the box, repair it, hand over the contact flags, run
  // the substeps, finish. J gives the joint loader's options, Flags goes to the resolver and End
  // to mpCollEnd. The return value is the resolver's last answer.
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  constexpr u32 kFrame = Callback ? 56 : 40;
  constexpr u32 kRecordReg = Callback ? 29 : 30;
  enter_frame(cpu, kFrame);
  save_fpr(cpu, 31, kFrame - 8);
  save_fpr(cpu, 30, kFrame - 16);
  save_gpr(cpu, 31, kFrame - 20);
  save_gpr(cpu, 30, kFrame - 24);
  if constexpr (Callback) {
    save_gpr(cpu, 29, kFrame - 28);
    // The callback and its argument go into saved registers at once, because r4 and r5 are lost in
    // the calls before they are needed.
    r.gpr[30] = r.gpr[4];
    r.gpr[31] = r.gpr[5];
  }
  r.gpr[kRecordReg] = r.gpr[3];
  const u32 c = r.gpr[3];
  rt::call_guest(cpu, at::mpCollPrev, driver_return<Fn, at::mpCollPrev, 0x24, Callback>(cpu));
  const auto locked = [&] {
    r.gpr[0] = rt::read32(cpu, c + cd::ecb_flags) & cd::ecb_bottom_locked;
    ppc::record(r, r.gpr[0]);
    return r.gpr[0] != 0;
  };
  const u32 bottom = c + cd::ecb_target + pt::bottom;
  // Same handling as in mpColl_LoadECB: the bottom is saved before the load and put back after it,
  // while the lock itself is read again in between.
  const bool kept = locked();
  if (kept) {
    set_fpr(r, 30, f32_at(cpu, bottom + pt::x));
    set_fpr(r, 31, f32_at(cpu, bottom + pt::y));
  }
  r.gpr[0] = rt::read32(cpu, c + cd::ecb_source);
  ppc::cmpw(r, 0, r.gpr[0], 1);
  r.gpr[3] = c;
  if (r.gpr[0] == cd::ecb_source_joints) {
    r.gpr[4] = J;
    rt::call_guest(cpu, at::mpColl_LoadECB_JObj, driver_return<Fn, at::mpColl_LoadECB_JObj, 0x50, Callback>(cpu));
  } else {
    rt::call_guest(cpu, at::mpColl_LoadECB_Fixed, driver_return<Fn, at::mpColl_LoadECB_Fixed, 0x5C, Callback>(cpu));
  }
  if (locked()) {
    if (!kept) rt::check_unset_register(cpu);
    store_f32(cpu, bottom + pt::x, r.fpr[30].ps0);
    store_f32(cpu, bottom + pt::y, r.fpr[31].ps0);
  }
  r.gpr[3] = c;
  rt::call_guest(cpu, at::mpColl_80042384, driver_return<Fn, at::mpColl_80042384, 0x78, Callback>(cpu));
  hand_over_contacts(cpu, c);
  tiny_test(cpu, c);
  if constexpr (Callback) {
    // This has to come after mpCollPrev, which zeroes both words, and before the stepper, whose
    // resolver reads them.
    rt::write32(cpu, sda_address(cpu, at::mpColl_804D64A0), r.gpr[30]);
    rt::write32(cpu, sda_address(cpu, at::mpColl_804D64A4), r.gpr[31]);
  }
  // The stepper receives the resolver as an address in r3 and calls it through that pointer for
  // each substep.
  r.gpr[3] = Resolver;
  r.gpr[4] = c;
  r.gpr[5] = Flags;
  rt::call_guest(cpu, at::mpColl_80043754, driver_return<Fn, at::mpColl_80043754, 0xDC, Callback>(cpu));
  r.gpr[31] = r.gpr[3];
  r.gpr[3] = c;
  // The result serves twice: mpCollEnd uses it to decide about the floor notice, and it is kept in
  // r31 to be returned.
  r.gpr[4] = r.gpr[31];
  r.gpr[5] = End;
  rt::call_guest(cpu, at::mpCollEnd, driver_return<Fn, at::mpCollEnd, 0xF0, Callback>(cpu));
  r.gpr[3] = r.gpr[31];
  restore_fpr(cpu, 31, kFrame - 8);
  restore_fpr(cpu, 30, kFrame - 16);
  restore_gpr(cpu, 31, kFrame - 20);
  restore_gpr(cpu, 30, kFrame - 24);
  if constexpr (Callback) restore_gpr(cpu, 29, kFrame - 28);
  leave_frame(cpu, kFrame);
  leave_block_port(cpu, entry_lr);
}

// How a structured driver builds the target ECB.
enum class EcbStep { kSource, kGivenBox };
// The joint loader's options of the structured source drivers.
constexpr u32 kPlainJointOptions = 0x12;

// The second half of a structured driver's step: contacts handed over, the
// tiny test, the floor callback (when given) in the step globals, the
// substeps and the step's end; the substeps' result.
// The contact hand-over and tiny test in host values: no scratch register
// of the guest is written.
void hand_over_and_test(Cpu& cpu, u32 c) {
  const u32 env = rt::read32(cpu, c + cd::env_flags);
  rt::write32(cpu, c + cd::env_flags_last, env);
  rt::write32(cpu, c + cd::env_flags, 0);
  // Works on host values with a fixed size, while tiny_test reads the size from guest data and
  // leaves its values in the registers. As there, the side points' difference is looked at only if
  // the height is below the limit.
  const auto small = [&](u32 a, u32 b) { return ppc::fsubs(f32_at(cpu, c + a), f32_at(cpu, c + b)) < kTinySize; };
  const bool tiny = small(cd::ecb + pt::top + pt::y, cd::ecb + pt::bottom + pt::y) &&
                    small(cd::ecb + pt::right + pt::y, cd::ecb + pt::left + pt::y);
  rt::write32(cpu, at::mpColl_IsEcbTiny, tiny ? 1 : 0);
}

u32 run_pass(Cpu& cpu, u32 c, u32 resolver, u32 flags, u32 end) {
  // The flags are handed over after the box was loaded and before the substeps, in the same order
  // as in source_driver.
  hand_over_and_test(cpu, c);
  const u32 result = call_args<kBody, at::mpColl_80043754>(cpu, resolver, c, flags);
  call_args<kBody, at::mpCollEnd>(cpu, c, result, end);
  return result;
}
u32 run_pass(Cpu& cpu, u32 c, u32 resolver, u32 flags, u32 end, u32 callback, u32 argument) {
  hand_over_and_test(cpu, c);
  // The form with a callback writes the filter pair here, after the caller's mpCollPrev has
  // emptied it.
  rt::write32(cpu, at::mpColl_804D64A0, callback);
  rt::write32(cpu, at::mpColl_804D64A4, argument);
  const u32 result = call_args<kBody, at::mpColl_80043754>(cpu, resolver, c, flags);
  call_args<kBody, at::mpCollEnd>(cpu, c, result, end);
  return result;
}

// A structured driver: the same sequence without the locked bottom, the
// box either from the source or given at r4.
template <EcbStep Step, u32 Flags, u32 Resolver, u32 End, bool Callback>
void plain_driver(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  // r4 is either the address of a given box or the floor callback, depending on the instantiation;
  // none of the drivers below needs both. The arguments are read before the first call can
  // overwrite them.
  const u32 box_or_callback = r.gpr[4];
  const u32 argument = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, Callback ? 40 : 24);
  call_args<kBody, at::mpCollPrev>(cpu, c);
  if constexpr (Step == EcbStep::kGivenBox) {
    // A given box goes straight to the target without the shape repair, so its proportions are
    // used just as they were supplied.
    call_args<kBody, at::mpColl_80042C58>(cpu, c, box_or_callback);
  } else {
    if (rt::read32(cpu, c + cd::ecb_source) == cd::ecb_source_joints)
      call_args<kBody, at::mpColl_LoadECB_JObj>(cpu, c, kPlainJointOptions);
    else
      call_args<kBody, at::mpColl_LoadECB_Fixed>(cpu, c);
    call_args<kBody, at::mpColl_80042384>(cpu, c);
  }
  if constexpr (Callback)
    cpu.regs.gpr[3] = run_pass(cpu, c, Resolver, Flags, End, box_or_callback, argument);
  else
    cpu.regs.gpr[3] = run_pass(cpu, c, Resolver, Flags, End);
}

constexpr u32 kSurfaces = at::mpColl_80046904;
constexpr u32 kGrounded = at::mpColl_8004ACE4;
constexpr u32 kCeilingSide = at::mpColl_8004C534;
constexpr EcbStep kSource = EcbStep::kSource;
constexpr EcbStep kGivenBox = EcbStep::kGivenBox;

// The numbers after the address are the joint loader's options, the resolver's options and the
// resolver. For kSurfaces, 1 stays on floors, 2 applies the callback and 4 looks for ledges, so 3
// and 6 combine them; each driver with bit 2 is also one that takes a callback.
void mpColl_800471F8(Cpu& cpu) { source_driver<at::mpColl_800471F8, 6, 0, kSurfaces, 1, false>(cpu); }
void mpColl_8004730C(Cpu& cpu) { plain_driver<kGivenBox, 0, kSurfaces, 1, false>(cpu); }
void mpColl_800473CC(Cpu& cpu) { source_driver<at::mpColl_800473CC, 6, 4, kSurfaces, 1, false>(cpu); }
void mpColl_800474E0(Cpu& cpu) { source_driver<at::mpColl_800474E0, 5, 4, kSurfaces, 1, false>(cpu); }
void mpColl_800475F4(Cpu& cpu) { plain_driver<kGivenBox, 4, kSurfaces, 1, false>(cpu); }
void mpColl_800476B4(Cpu& cpu) { source_driver<at::mpColl_800476B4, 6, 3, kSurfaces, 1, true>(cpu); }
void mpColl_800477E0(Cpu& cpu) { source_driver<at::mpColl_800477E0, 6, 1, kSurfaces, 1, false>(cpu); }
void mpColl_800478F4(Cpu& cpu) { source_driver<at::mpColl_800478F4, 5, 1, kSurfaces, 1, false>(cpu); }
void mpColl_80047A08(Cpu& cpu) { plain_driver<kGivenBox, 1, kSurfaces, 1, false>(cpu); }
void mpColl_80047AC8(Cpu& cpu) { source_driver<at::mpColl_80047AC8, 6, 2, kSurfaces, 1, true>(cpu); }
void mpColl_80047BF4(Cpu& cpu) { source_driver<at::mpColl_80047BF4, 10, 2, kSurfaces, 1, true>(cpu); }
void mpColl_80047D20(Cpu& cpu) { plain_driver<kSource, 2, kSurfaces, 1, true>(cpu); }
void mpColl_80047E14(Cpu& cpu) { source_driver<at::mpColl_80047E14, 6, 6, kSurfaces, 1, true>(cpu); }
void mpColl_80047F40(Cpu& cpu) { source_driver<at::mpColl_80047F40, 10, 6, kSurfaces, 1, true>(cpu); }
void mpColl_8004806C(Cpu& cpu) { plain_driver<kSource, 6, kSurfaces, 1, true>(cpu); }
void mpColl_80048160(Cpu& cpu) { source_driver<at::mpColl_80048160, 10, 0, kSurfaces, 1, false>(cpu); }
void mpColl_80048274(Cpu& cpu) { source_driver<at::mpColl_80048274, 10, 1, kSurfaces, 1, false>(cpu); }
void mpColl_80048388(Cpu& cpu) { plain_driver<kSource, 1, kSurfaces, 1, false>(cpu); }
void mpColl_80048464(Cpu& cpu) { source_driver<at::mpColl_80048464, 10, 4, kSurfaces, 1, false>(cpu); }
void mpColl_80048578(Cpu& cpu) { plain_driver<kSource, 4, kSurfaces, 1, false>(cpu); }
void mpColl_80048654(Cpu& cpu) { source_driver<at::mpColl_80048654, 5, 0, kSurfaces, 1, false>(cpu); }
void mpColl_80048768(Cpu& cpu) { plain_driver<kSource, 0, kSurfaces, 1, false>(cpu); }

// The driver of objects that meet the stage with their position alone: no
// ECB rebuild, the point-path resolver.
void mpColl_80048844(Cpu& cpu) {
  // The target box is left as it was, and the stepper still interpolates toward it, so the box's
  // remaining change counts toward the number of substeps.
  const u32 c = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_args<kBody, at::mpCollPrev>(cpu, c);
  cpu.regs.gpr[3] = run_pass(cpu, c, at::mpColl_80046F78, 0, 1);
}
// ---- Second-stage floor and ceiling following ----------------------------------------

constexpr u32 kEnvPassedLeftEnd = 0x10000000;
constexpr u32 kEnvPassedRightEnd = 0x20000000;

// Keeps the object on its floor (ceiling) line; past a run end with an
// enabled wall beyond it, the position becomes the end point, else the
// end-of-run bit is raised.
template <const EdgeSurface& E>
u32 surface_follow(Cpu& cpu) {
  // Keeps an object on the surface it is already on, without searching for a new one. It answers 1
  // when the line, or a connected one, still carries the object or when a wall closes the end, and
  // 0 when the surface is lost.
  rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 0x50);
  const u32 sp = r.gpr[1];
  const u32 end = sp + 0x14, dy = sp + 0x20, q = sp + 0x30;
  const u32 line = rt::read32(cpu, c + E.contact + ct::line_id);
  const u32 point = c + cd::ecb + (E.ceiling ? pt::top : pt::bottom);
  store_f32(cpu, q, ppc::fadds(f32_at(cpu, c + cd::position), f32_at(cpu, point + pt::x)));
  store_f32(cpu, q + 4, ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, point + pt::y)));
  // The stored line may have been disabled since the last substep, or be none at all; its kind is
  // checked too before it is used.
  if (call_args<kBody, at::mpLib_80054ED8, 0>(cpu, line) == 0) return 0;
  if (call_args<kBody, at::mpLineGetKind, 0>(cpu, line) != (E.ceiling ? coll_line::kindCeiling : coll_line::kindFloor))
    return 0;
  const u32 id =
      call_args<kBody, E.line_query>(cpu, line, q, dy, c + E.contact + ct::flags, c + E.contact + ct::normal);
  if (id != kNone) {
    // The object follows the slope in y only. The line id can change here, as the query may move
    // on to a neighbouring line.
    store_f32(cpu, c + cd::position + 4, ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, dy)));
    rt::write32(cpu, c + E.contact + ct::line_id, id);
    return 1;
  }
  // `site` numbers the side's line checks among the function's: the left
  // side's come after those of the current line, the right side's last.
  const auto accept = [&](u32 neighbour_fn, u32 kind_bit, u32 env_bit, u32 site) -> u32 {
    // At an end with a wall the object stops at the end point. Without one a bit tells which end
    // was passed, and the answer 0 lets the caller decide between holding on and leaving the
    // surface.
    const u32 n = call_at(cpu, neighbour_fn, {line});
    if (n != kNone && call_at_site(cpu, at::mpLib_80054ED8, site, {n}) != 0 &&
        (call_at_site(cpu, at::mpLineGetKind, site, {n}) & kind_bit) != 0) {
      copy_vec3(cpu, c + cd::position, end);
      return 1;
    }
    set_flags(cpu, c + cd::env_flags, env_bit);
    return 0;
  };
  call_args<kBody, E.get_left>(cpu, line, end);
  if (fcmp_less(r, f32_at(cpu, c + cd::position), f32_at(cpu, end)))
    return accept(E.left_neighbour, coll_line::kindRightWall, kEnvPassedLeftEnd, 1);
  call_args<kBody, E.get_right>(cpu, line, end);
  if (fcmp_greater(r, f32_at(cpu, c + cd::position), f32_at(cpu, end)))
    return accept(E.right_neighbour, coll_line::kindLeftWall, kEnvPassedRightEnd, 2);
  return 0;
}

void mpColl_800488F4(Cpu& cpu) { cpu.regs.gpr[3] = surface_follow<kFloorEdge>(cpu); }

// ---- Floor and ceiling end clamps -------------------------------------------------------

// One member of the end clamps.
struct EndClamp {
  // The registers differ per member because the callees see them. The gated floor member keeps the
  // record in r31, the other two keep it in r28.
  u32 fn;
  bool ceiling;
  bool gated;  // the facing, wall-contact and owner-value gates and the height correction
  u32 get_left, get_right, line_query;
  u32 contact;
  u32 rec, line_reg, hold_reg, found_reg;  // the registers of the record, line, hold flag, found line
};
constexpr EndClamp kFloorClamp{at::mpColl_8004A45C_Floor,
                               false,
                               false,
                               at::mpFloorGetLeft,
                               at::mpFloorGetRight,
                               at::mpLib_8004DD90_Floor,
                               cd::floor,
                               28,
                               29,
                               30,
                               31};
constexpr EndClamp kGatedFloorClamp{at::mpColl_8004A678_Floor,
                                    false,
                                    true,
                                    at::mpFloorGetLeft,
                                    at::mpFloorGetRight,
                                    at::mpLib_8004DD90_Floor,
                                    cd::floor,
                                    31,
                                    28,
                                    29,
                                    30};
constexpr EndClamp kCeilingClamp{at::mpColl_8004C328_Ceiling,
                                 true,
                                 false,
                                 at::mpCeilingGetLeft,
                                 at::mpCeilingGetRight,
                                 at::mpLib_8004E090_Ceiling,
                                 cd::ceiling,
                                 28,
                                 29,
                                 30,
                                 31};
// The ungated clamps record which end holds the object. The gated one raises a single bit of its
// own for either end.
constexpr u32 kEnvHeldLeft = 0x00200000;
constexpr u32 kEnvHeldRight = 0x00100000;
constexpr u32 kEnvHeldGated = 0x00800000;

template <const EndClamp& E, u32 Target, u32 K = 0>
u32 clamp_call(Cpu& cpu, std::initializer_list<u32> args) {
  set_args(cpu, args);
  call_guest_at_bl_or_last<E.fn, Target, K>(cpu);
  return cpu.regs.gpr[3];
}

// At end `left` (the left or the right end of the run): the line at the
// end, the gated member's height correction, and the wall test from just
// inside the end to where the side point would stand; true when no wall.
template <const EndClamp& E, bool Left>
bool clear_at_end(Cpu& cpu, u32 c, u32 sp) {
  // Decides whether the object may stand at the end of a run. The frame words at 28, 40 and 44
  // receive the normal, the height offset and the flags there, which end_clamp copies into the
  // contact if the object is held.
  rt::Regs& r = cpu.regs;
  const u32 end = sp + 16;
  r.gpr[E.found_reg] = clamp_call < E, E.line_query,
  Left ? 0 : 1 > (cpu, {r.gpr[E.line_reg], end, sp + 40, sp + 44, sp + 28});
  // Only the gated member corrects the end's height by the query's offset, and only if a line was
  // found.
  if (E.gated && r.gpr[E.found_reg] != kNone)
    store_f32(cpu, end + 4, ppc::fadds(f32_at(cpu, end + 4), f32_at(cpu, sp + 40)));
  const f64 probe = f32_at(cpu, sda2_address(cpu, at::mpColl_fraction_numerator));
  const f64 ex = f32_at(cpu, end), ey = f32_at(cpu, end + 4);
  const u32 side = c + cd::ecb + (Left ? pt::right : pt::left);
  const u32 anchor = c + cd::ecb + (E.ceiling ? pt::top : pt::bottom);
  // The segment ends where the side point would be if the box's anchor stood on the end: end plus
  // side minus anchor. For a left end at x = 10, a right point at 4 and a bottom at 0, that is x =
  // 14.
  set_fpr(r, 6, ppc::fadds(ex, f32_at(cpu, side + pt::x)));
  // The start is moved a little into the run and away from the surface, so that the segment does
  // not begin on the end vertex itself and meet the surface's own lines.
  set_fpr(r, 1, Left ? ppc::fadds(probe, ex) : ppc::fsubs(ex, probe));
  set_fpr(r, 2, E.ceiling ? ppc::fsubs(ey, probe) : ppc::fadds(probe, ey));
  set_fpr(r, 4, ppc::fadds(ey, f32_at(cpu, side + pt::y)));
  set_fpr(r, 5, f32_at(cpu, anchor + pt::x));
  set_fpr(r, 3, ppc::fsubs(r.fpr[6].ps0, r.fpr[5].ps0));
  set_fpr(r, 0, f32_at(cpu, anchor + pt::y));
  set_fpr(r, 4, ppc::fsubs(r.fpr[4].ps0, r.fpr[0].ps0));
  // At a left end the body extends over the run to the right, so its right point is tested against
  // left walls; at a right end it is the reverse.
  const u32 wall = Left ? at::mpCheckLeftWall : at::mpCheckRightWall;
  return clamp_call<E, wall>(cpu, {0, 0, 0, 0, query_joint_a(cpu, c), query_joint_b(cpu, c)}) == 0;
}

template <const EndClamp& E>
void end_clamp(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 64);
  save_gpr(cpu, 31, 60);
  save_gpr(cpu, 30, 56);
  save_gpr(cpu, 29, 52);
  save_gpr(cpu, 28, 48);
  // Holds an object at the end of its floor or ceiling instead of letting it pass. r3 is the
  // record and r4 the line. The object moves only if it is at or beyond an end, the gates allow it
  // and no wall stands in the way.
  r.gpr[E.hold_reg] = 0;
  r.gpr[E.line_reg] = r.gpr[4];
  r.gpr[E.rec] = r.gpr[3];
  const u32 c = r.gpr[E.rec];
  const u32 sp = r.gpr[1];
  const u32 end = sp + 16;
  const auto env = [&](u32 bit) {
    r.gpr[0] = rt::read32(cpu, c + cd::env_flags) | bit;
    rt::write32(cpu, c + cd::env_flags, r.gpr[0]);
  };
  const auto gate = [&](u32 contacts, i16 facing, u32 threshold, bool greater) {
    if (!E.gated) return true;
    // For the gated member three things must hold: no contact on the wall side given, facing
    // outward over the end, and an owner value beyond the threshold. At the left end that is
    // facing -1 and a value above its threshold, at the right end facing 1 and a value below.
    r.gpr[0] = rt::read32(cpu, c + cd::env_flags) & contacts;
    ppc::record(r, r.gpr[0]);
    if (r.gpr[0] != 0) return false;
    if (i16(rt::read16(cpu, c + cd::facing)) != facing) return false;
    const f64 v = f32_at(cpu, c + cd::owner_input);
    const f64 t = f64_at(cpu, sda2_address(cpu, threshold));
    return greater ? fcmp_greater(r, v, t) : fcmp_less(r, v, t);
  };
  u32 result = 0;
  const u32 line = r.gpr[E.line_reg];
  const u32 kind = E.ceiling ? coll_line::kindCeiling : coll_line::kindFloor;
  if (clamp_call<E, at::mpLib_80054ED8>(cpu, {line}) != 0 && clamp_call<E, at::mpLineGetKind>(cpu, {line}) == kind) {
    clamp_call<E, E.get_left>(cpu, {line, end});
    // A position exactly on the end counts as reached. If the left end applies the right end is
    // not examined, even when a gate or a wall then prevents the hold.
    if (fcmp_less_or_equal(r, f32_at(cpu, c + cd::position), f32_at(cpu, end))) {
      if (gate(kLeftWallContacts, -1, at::mpColl_left_end_threshold, true) && clear_at_end<E, true>(cpu, c, sp)) {
        if (!E.gated) env(kEnvHeldLeft);
        r.gpr[E.hold_reg] = 1;
      }
    } else {
      clamp_call<E, E.get_right>(cpu, {line, end});
      if (fcmp_greater_or_equal(r, f32_at(cpu, c + cd::position), f32_at(cpu, end)) &&
          gate(kRightWallContacts, 1, at::mpColl_right_end_threshold, false) && clear_at_end<E, false>(cpu, c, sp)) {
        if (!E.gated) env(kEnvHeldRight);
        r.gpr[E.hold_reg] = 1;
      }
    }
    if (r.gpr[E.hold_reg] != 0) {
      if (E.ceiling) {
        // On a ceiling the position itself is set to the end point. On a floor the box's bottom
        // point is put there, so the bottom's offset is subtracted.
        copy_vec3(cpu, c + cd::position, end);
      } else {
        store_f32(cpu, c + cd::position, ppc::fsubs(f32_at(cpu, end), f32_at(cpu, c + cd::ecb + pt::bottom + pt::x)));
        store_f32(cpu, c + cd::position + 4,
                  ppc::fsubs(f32_at(cpu, end + 4), f32_at(cpu, c + cd::ecb + pt::bottom + pt::y)));
        copy_single(cpu, c + cd::position + 8, end + 8);
      }
      // The contact receives the line, flags and normal found at the end, gathered by clear_at_end
      // before the position was changed.
      rt::write32(cpu, c + E.contact + ct::line_id, r.gpr[E.found_reg]);
      copy_word(cpu, c + E.contact + ct::flags, sp + 44);
      copy_vec3(cpu, c + E.contact + ct::normal, sp + 28);
      if (E.gated) env(kEnvHeldGated);
      result = 1;
    }
  }
  r.gpr[3] = result;
  restore_gpr(cpu, 31, 60);
  restore_gpr(cpu, 30, 56);
  restore_gpr(cpu, 29, 52);
  restore_gpr(cpu, 28, 48);
  leave_frame(cpu, 64);
  leave_block_port(cpu, entry_lr);
}

void mpColl_80048AB0_RightWall(Cpu& cpu) { wall_detection<kSecondDetectRight>(cpu); }
void mpColl_800491C8_RightWall(Cpu& cpu) { wall_push_out<kSecondPushRight>(cpu); }
void mpColl_80049778_LeftWall(Cpu& cpu) { wall_detection<kSecondDetectLeft>(cpu); }
void mpColl_80049EAC_LeftWall(Cpu& cpu) { wall_push_out<kSecondPushLeft>(cpu); }

void mpColl_8004A45C_Floor(Cpu& cpu) { end_clamp<kFloorClamp>(cpu); }
void mpColl_8004A678_Floor(Cpu& cpu) { end_clamp<kGatedFloorClamp>(cpu); }

// ---- New-floor test ------------------------------------------------------------------

// A floor line crossed by the segment other than the line stood on or one
// joined to it: its id, flags and normal in the frame. Each sweep has calls
// of its own, `sweep` its number (the bottom 0, the mid-height 1).
bool new_floor_sweep(Cpu& cpu, u32 c, u32 standing, f64 ax, f64 ay, f64 bx, f64 by, u32 sweep) {
  // Out words for line, flags and normal lie in the frame and not in the contact, so a rejected
  // floor leaves the contact of the current one untouched.
  const u32 sp = cpu.regs.gpr[1];
  const u32 query = stage_moved(cpu, c) ? at::mpCheckFloorRemap : at::mpCheckFloor;
  set_float_args(cpu, {ax, ay, bx, by, 0.0});
  rt::write32(cpu, sp + 8, 0);
  set_args(cpu, {0, sp + 40, sp + 36, sp + 24, rt::read32(cpu, c + cd::floor_skip_line), query_joint_a(cpu, c),
                 query_joint_b(cpu, c), 0});
  call_through(cpu, query, 8, sweep);
  if (cpu.regs.gpr[3] == 0) return false;
  const u32 line = rt::read32(cpu, sp + 40);
  // The line stood on is no new floor, and neither is one connected to it, since following the
  // surface already covers those. With no line stood on, any line that was crossed is accepted.
  if (line == kNone || line == standing) return false;
  return standing == kNone || call_at_site(cpu, at::mpLinesConnected, sweep, {line, standing}) == 0;
}

void mpColl_8004A908_Floor(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  const u32 standing = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 sp = cpu.regs.gpr[1];
  // Tests whether the object crossed a different floor while following its own. r4 is the line to
  // disregard. It changes only the floor contact; the caller places the object on the new line.
  const f64 ax = ppc::fadds(f32_at(cpu, c + cd::substep_origin), f32_at(cpu, c + cd::ecb_before_interp + pt::bottom));
  const f64 ay =
      ppc::fadds(f32_at(cpu, c + cd::substep_origin + 4), f32_at(cpu, c + cd::ecb_before_interp + pt::bottom + 4));
  const f64 bx = ppc::fadds(f32_at(cpu, c + cd::position), f32_at(cpu, c + cd::ecb + pt::bottom));
  const f64 by = ppc::fadds(f32_at(cpu, c + cd::position + 4), f32_at(cpu, c + cd::ecb + pt::bottom + 4));
  bool found = new_floor_sweep(cpu, c, standing, ax, ay, bx, by, 0);
  if (!found) {
    // The second sweep starts at half the height of the previous box and ends at the same bottom
    // point, so it also finds a floor that already lay above the old bottom. With an origin at y =
    // 10 and a box from 0 to 8, it starts at 14.
    const f64 s = ppc::fadds(f32_at(cpu, c + cd::ecb_before_interp + pt::top + 4),
                             f32_at(cpu, c + cd::ecb_before_interp + pt::bottom + 4));
    const f64 my = ppc::fmadds(0.5, s, f32_at(cpu, c + cd::substep_origin + 4));
    found = new_floor_sweep(cpu, c, standing, ax, my, bx, by, 1);
  }
  if (found) {
    // After a successful sweep the frame holds the values of the sweep that succeeded, because the
    // second one runs only if the first has failed.
    copy_word(cpu, c + cd::floor + ct::line_id, sp + 40);
    copy_word(cpu, c + cd::floor + ct::flags, sp + 36);
    copy_vec3(cpu, c + cd::floor + ct::normal, sp + 24);
  }
  cpu.regs.gpr[3] = found ? 1 : 0;
}

// ---- Grounded substep resolution ------------------------------------------------------

void set_stop_substeps(Cpu& cpu, u32 c) {
  // Works on the whole byte, so the other state bits in it have to be read and written back
  // unchanged.
  rt::write8(cpu, c + cd::state_bits, (rt::read8(cpu, c + cd::state_bits) & 0xFB) | 0x04);
}
void clear_stop_substeps(Cpu& cpu, u32 c) {
  rt::write8(cpu, c + cd::state_bits, rt::read8(cpu, c + cd::state_bits) & 0xFB);
}
// Bit 0x02 of the byte says that the box is squeezed. The resolver loop compares it before and
// after a pass to see whether a squeeze happened or not.
u32 pending_bit(Cpu& cpu, u32 c) { return (rt::read8(cpu, c + cd::state_bits) >> 1) & 1; }

// A call of the grounded resolver returning to `ret`, r3 = the record.
u32 grounded_call(Cpu& cpu, u32 target, u32 ret, std::initializer_list<u32> args) {
  set_args(cpu, args);
  rt::call_guest(cpu, target, ret);
  return cpu.regs.gpr[3];
}

// The return addresses of one pair of side-wall corner calls.
struct CornerCalls {
  u32 left_test, left_fix, right_test, right_fix;
};
constexpr CornerCalls kPassCorners{0x8004AE9C, 0x8004AEB4, 0x8004AEC0, 0x8004AED8};
constexpr CornerCalls kAfterCorners{0x8004B07C, 0x8004B094, 0x8004B0A0, 0x8004B0B8};

// The side walls beside the floor, through the out word at `word`.
void grounded_corners(Cpu& cpu, u32 c, u32 word, const CornerCalls& k) {
  // The refit argument is 0, so on the ground the box's bottom point is what the corner correction
  // puts on the floor.
  if (grounded_call(cpu, at::mpColl_80043BBC, k.left_test, {c, word}) != 0)
    grounded_call(cpu, at::mpColl_80043C6C, k.left_fix, {c, rt::read32(cpu, word), 0});
  if (grounded_call(cpu, at::mpColl_80043E90, k.right_test, {c, word}) != 0)
    grounded_call(cpu, at::mpColl_80043F40, k.right_fix, {c, rt::read32(cpu, word), 0});
}

// One wall sweep: detection, push-out, the x reached in f30 (left) or f31.
struct WallSweep {
  // The four entries run in order: left, right, then both again. The first round sets the result
  // and may clear contact bits; the second one can only add to the result.
  u32 detect, push, detect_return, push_return;
  u32 result_reg, mask_bit, contacts, x_reg;
  bool first;
};
constexpr WallSweep kGroundedSweeps[4] = {
    {at::mpColl_80049778_LeftWall, at::mpColl_80049EAC_LeftWall, 0x8004AD30, 0x8004AD40, 26, 1, kLeftWallContacts, 30,
     true},
    {at::mpColl_80048AB0_RightWall, at::mpColl_800491C8_RightWall, 0x8004AD78, 0x8004AD88, 25, 2, kRightWallContacts,
     31, true},
    {at::mpColl_80049778_LeftWall, at::mpColl_80049EAC_LeftWall, 0x8004ADC0, 0x8004ADD0, 26, 1, kLeftWallContacts, 30,
     false},
    {at::mpColl_80048AB0_RightWall, at::mpColl_800491C8_RightWall, 0x8004ADF8, 0x8004AE08, 25, 2, kRightWallContacts,
     31, false},
};

void mpColl_8004AB80(Cpu& cpu) {
  // The answer is ignored and 1 returned, so in the resolver below a ceiling that was detected
  // always counts as met.
  edge_resolution<kSecondCeilingEdge>(cpu);
  cpu.regs.gpr[3] = 1;
}

void mpColl_8004ACE4(Cpu& cpu) {
  // The resolver for objects on the ground: walls first, then ceiling, then following the floor,
  // and a decision about what happens where the floor ends. Option bit 1 selects the gated end
  // clamp and bit 2 the plain one. It returns 1 while the object is on a floor, and then also
  // raises the floor bit.
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 0x60);
  for (u32 n = 31; n >= 28; --n) save_fpr(cpu, n, 0x40 + 8 * (n - 28));
  save_gprs(cpu, 22, 0x18);
  r.gpr[24] = r.gpr[3];
  r.gpr[30] = r.gpr[4] & 2;
  r.gpr[31] = r.gpr[4] & 1;
  // r28 collects the walls pushed against and r29 is the grounded result. Both live through all
  // passes, while r25 and r26 are used twice in each pass, first for right and left wall, later
  // for floor and ceiling.
  r.gpr[28] = 0;
  r.gpr[29] = 0;
  const u32 c = r.gpr[24];
  const u32 sp = r.gpr[1];
  const auto position_to = [&](u32 reg, u32 axis) { set_fpr(r, reg, f32_at(cpu, c + cd::position + axis)); };
  do {
    r.gpr[27] = pending_bit(cpu, c);
    r.gpr[25] = 0;
    r.gpr[26] = 0;
    for (const WallSweep& w : kGroundedSweeps) {
      if (grounded_call(cpu, w.detect, w.detect_return, {c}) == 0) continue;
      const u32 pushed = grounded_call(cpu, w.push, w.push_return, {c});
      r.gpr[w.result_reg] = w.first ? pushed : (pushed | r.gpr[w.result_reg]);
      // A wall that was met but did not push loses its contact bits in the first round only, so
      // the second round cannot erase bits that belong to a push.
      if (r.gpr[w.result_reg] != 0)
        r.gpr[28] |= w.mask_bit;
      else if (w.first)
        env_clear(cpu, c, w.contacts);
      position_to(w.x_reg, 0);
      // Meeting a wall is enough to end the remaining substeps, even without a push.
      set_stop_substeps(cpu, c);
    }
    if (r.gpr[26] != 0 && r.gpr[25] != 0) {
      // f31 is the x after the right wall and f30 the x after the left one, in the order the
      // squeeze expects.
      r.fpr[1].ps0 = r.fpr[31].ps0;
      r.fpr[2].ps0 = r.fpr[30].ps0;
      grounded_call(cpu, at::mpCollSqueezeHorizontal, 0x8004AE4C, {c, 0});
    }
    r.gpr[25] = 0;
    r.gpr[26] = 0;
    if (grounded_call(cpu, at::mpColl_80044AD8_Ceiling, 0x8004AE60, {c, r.gpr[28]}) != 0 &&
        grounded_call(cpu, at::mpColl_8004AB80, 0x8004AE70, {c}) != 0) {
      r.gpr[26] = 1;
      position_to(29, 4);
    }
    // The floor is followed after the walls have settled x, because the height depends on x. The
    // corner corrections and the second ceiling test come after it, since following a slope upward
    // can bring new contacts.
    if (grounded_call(cpu, at::mpColl_800488F4, 0x8004AE88, {c}) != 0) {
      grounded_corners(cpu, c, sp + 0x14, kPassCorners);
      position_to(28, 4);
      r.gpr[29] = 1;
      r.gpr[25] = 1;
      if (grounded_call(cpu, at::mpColl_80044AD8_Ceiling, 0x8004AEF0, {c, r.gpr[28]}) != 0 &&
          grounded_call(cpu, at::mpColl_8004AB80, 0x8004AF00, {c}) != 0) {
        position_to(29, 4);
        r.gpr[26] = 1;
      }
    } else {
      r.gpr[22] = rt::read32(cpu, c + cd::floor + ct::line_id);
      r.gpr[23] = 0;
      // If the stored line is disabled or no floor any more, the object neither holds on nor falls
      // through the branch below; the grounded result stays as it was.
      if (grounded_call(cpu, at::mpLib_80054ED8, 0x8004AF24, {r.gpr[22]}) != 0 &&
          grounded_call(cpu, at::mpLineGetKind, 0x8004AF34, {r.gpr[22]}) == coll_line::kindFloor) {
        if (r.gpr[31] != 0 || r.gpr[30] != 0) {
          // When both options are given the gated clamp takes precedence and the plain one is not
          // tried.
          const bool keep = r.gpr[31] != 0;
          const u32 held = keep ? grounded_call(cpu, at::mpColl_8004A678_Floor, 0x8004AF50, {c, r.gpr[22]})
                                : grounded_call(cpu, at::mpColl_8004A45C_Floor, 0x8004AF94, {c, r.gpr[22]});
          if (held != 0) {
            set_stop_substeps(cpu, c);
            // Holding on through the gated clamp does not count as being grounded, while the plain
            // clamp does. The height is recorded in both cases, so a ceiling can still lead to a
            // squeeze.
            r.gpr[29] = keep ? 0 : 1;
            r.gpr[25] = 1;
            position_to(28, 4);
          } else {
            r.gpr[23] = 1;
          }
        } else {
          r.gpr[23] = 1;
        }
        if (r.gpr[23] != 0) {
          r.gpr[23] = rt::read32(cpu, c + cd::floor_skip_line);
          // The object leaves its floor and is resolved as a free box. The old floor is made the
          // skip line for this call so that a floor which honours it does not catch the object at
          // once; the caller's own skip line is put back afterwards.
          rt::write32(cpu, c + cd::floor_skip_line, r.gpr[22]);
          // A nonzero answer means that the free resolver landed on another floor, so the object
          // is on the ground again within the same substep.
          if (grounded_call(cpu, at::mpColl_80046904, 0x8004AFE4, {c, 0}) != 0) r.gpr[29] = 1;
          rt::write32(cpu, c + cd::floor_skip_line, r.gpr[23]);
          set_stop_substeps(cpu, c);
        }
      }
    }
    if (r.gpr[25] != 0 && r.gpr[26] != 0) {
      r.fpr[1].ps0 = r.fpr[29].ps0;
      r.fpr[2].ps0 = r.fpr[28].ps0;
      // Grounded, the box keeps the floor's height and only its top is lowered; otherwise it is
      // centred between the two surfaces.
      grounded_call(cpu, at::mpCollSqueezeVertical, 0x8004B038, {c, r.gpr[29] != 0 ? 0u : 1u});
    }
    r.gpr[0] = pending_bit(cpu, c);
  } while (r.gpr[0] != r.gpr[27]);
  // Only after the passes have settled is a different floor looked for, so that it is judged from
  // the final position. On success the object is put on it, its corners are corrected, and the
  // stop bit is lowered so that the remaining substeps go on along the new floor.
  if (grounded_call(cpu, at::mpColl_8004A908_Floor, 0x8004B054, {c, rt::read32(cpu, c + cd::floor + ct::line_id)}) !=
      0) {
    if (grounded_call(cpu, at::mpColl_80044838_Floor, 0x8004B068, {c, 0}) != 0)
      grounded_corners(cpu, c, sp + 0x10, kAfterCorners);
    clear_stop_substeps(cpu, c);
    r.gpr[29] = 1;
  }
  if (r.gpr[29] != 0) set_flags(cpu, c + cd::env_flags, kEnvFloor);
  r.gpr[3] = r.gpr[29];
  restore_gprs(cpu, 22, 0x18);
  for (u32 n = 31; n >= 28; --n) restore_fpr(cpu, n, 0x40 + 8 * (n - 28));
  leave_frame(cpu, 0x60);
  leave_block_port(cpu, entry_lr);
}

// All drivers of the grounded resolver pass 0 as the last number, so a floor notice from mpCollEnd
// carries code 2 instead of 1. Joint options 5 and 9 both fix the box's bottom at the position.
void mpColl_8004B108(Cpu& cpu) { source_driver<at::mpColl_8004B108, 5, 0, kGrounded, 0, false>(cpu); }
void mpColl_8004B21C(Cpu& cpu) { plain_driver<kGivenBox, 0, kGrounded, 0, false>(cpu); }
void mpColl_8004B2DC(Cpu& cpu) { source_driver<at::mpColl_8004B2DC, 5, 2, kGrounded, 0, false>(cpu); }
void mpColl_8004B3F0(Cpu& cpu) { plain_driver<kGivenBox, 2, kGrounded, 0, false>(cpu); }
void mpColl_8004B4B0(Cpu& cpu) { source_driver<at::mpColl_8004B4B0, 5, 1, kGrounded, 0, false>(cpu); }
void mpColl_8004B5C4(Cpu& cpu) { source_driver<at::mpColl_8004B5C4, 9, 1, kGrounded, 0, false>(cpu); }
// Follows a ceiling as mpColl_800488F4 follows a floor, with the box's top as the fitted point.
// The right and left neighbour functions swap, as they do in the ceiling edge table.
void mpColl_8004B6D8(Cpu& cpu) { cpu.regs.gpr[3] = surface_follow<kCeilingEdge>(cpu); }
// ---- Wall detection beside a touched ceiling ---------------------------------------

// One side of the detectors beside a ceiling.
struct CeilingSideWalls {
  // A shorter table than DetectSide, because these detectors are plain calls without register
  // layouts. Lists, counts and flags are the same words the other detectors use, so the
  // second-stage push-outs work on their result.
  u32 side;  // ECB side point
  u32 check, check_remap;
  u32 list, count;
  u32 assert_line;
  u32 corner, joined;  // the wall at the ceiling's end; the joined ceiling
  u32 first_flag, result_flag;
};
constexpr CeilingSideWalls kCeilingRight{
    pt::left, at::mpCheckRightWall,       at::mpCheckRightWallRemap,  kWallLists, at::mpColl_804D6488,
    330,      at::mpLib_8005389C_Ceiling, at::mpLib_80053BD4_Ceiling, 0x800,      0x40};
constexpr CeilingSideWalls kCeilingLeft{pt::right,
                                        at::mpCheckLeftWall,
                                        at::mpCheckLeftWallRemap,
                                        kWallLists + 0x24,
                                        at::mpColl_804D648C,
                                        345,
                                        at::mpLib_80053950_Ceiling,
                                        at::mpLib_80053A04_Ceiling,
                                        0x20,
                                        0x1};

// Offers a met wall to the side's list (straight-line form); each offer of
// the caller has calls of its own, `site` its number among them.
void offer_wall(Cpu& cpu, const CeilingSideWalls& w, u32 line, u32 site) {
  // After the loop the index equals the count and is the free slot. A line already listed, or
  // connected to a listed one, returns early without changing the list.
  u32 i = 0;
  for (; i32(i) < i32(rt::read32(cpu, w.count)); ++i) {
    const u32 e = rt::read32(cpu, w.list + 4 * i);
    if (e == line || call_at_site(cpu, at::mpLinesConnected, site, {rt::read32(cpu, w.list + 4 * i), line}) != 0)
      return;
  }
  if (!(i32(i) < i32(kWallListCapacity)))
    call_at_site(cpu, at::__assert, site, {at::mpColl_file_name, w.assert_line, at::mpColl_list_expression});
  rt::write32(cpu, w.list + 4 * i, line);
  rt::write32(cpu, w.count, rt::read32(cpu, w.count) + 1);
}

u32 walls_beside_ceiling(Cpu& cpu, const CeilingSideWalls& w) {
  const u32 c = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 slot = cpu.regs.gpr[1] + 0xC;
  // Finds walls for an object that follows a ceiling. It makes three sweeps and tests the two
  // standing edges but not the moving ones, and it empties the side's list first, as each detector
  // does.
  rt::write32(cpu, w.count, 0);
  u32 first = kNone, second = kNone;
  if (call_args<kBody, at::mpLib_80054ED8>(cpu, rt::read32(cpu, c + cd::ceiling)) != 0) {
    // Two walls meet the ceiling as a matter of course: the one at its own end and the one at the
    // end of the ceiling joined to it. A disabled ceiling leaves both as none, so then no wall is
    // passed over.
    first = call_at_site(cpu, w.corner, 0, {rt::read32(cpu, c + cd::ceiling)});
    rt::write32(cpu, slot, call_at(cpu, w.joined, {rt::read32(cpu, c + cd::ceiling)}));
    if (rt::read32(cpu, slot) != kNone) second = call_at_site(cpu, w.corner, 1, {rt::read32(cpu, slot)});
  }
  // The three sweeps are the first three calls of either query, the two edge
  // probes the last two of the plain one.
  const auto query = [&](u32 target, u32 site, BoxPoint a, BoxPoint b) {
    return segment_query(cpu, target, a.x, a.y, b.x, b.y,
                         {0, slot, 0, 0, query_joint_a(cpu, c), query_joint_b(cpu, c)}, site);
  };
  const auto sweep = [&](u32 site, BoxPoint a, BoxPoint b) {
    // The choice between the remapping and the plain query is made for each sweep; the site number
    // is the same for either.
    return query(stage_moved(cpu, c) ? w.check_remap : w.check, site, a, b);
  };
  // Used for the two probes that start at the top point, which is where such a wall touches the
  // box. The side and bottom probes accept every wall.
  const auto corner = [&] { return rt::read32(cpu, slot) == first || rt::read32(cpu, slot) == second; };
  const BoxPoint side = current_point(cpu, c, w.side);
  bool hit = false;
  if (sweep(0, previous_point(cpu, c, w.side), side) != 0) {
    offer_wall(cpu, w, rt::read32(cpu, slot), 0);
    hit = true;
    // Raised for the side point's own sweep only; the result flag at the end stands for any of the
    // five probes.
    set_flags(cpu, c + cd::env_flags, w.first_flag);
  }
  if (sweep(1, previous_point(cpu, c, pt::bottom), current_point(cpu, c, pt::bottom)) != 0) {
    hit = true;
    offer_wall(cpu, w, rt::read32(cpu, slot), 1);
  }
  if (sweep(2, previous_point(cpu, c, pt::top), current_point(cpu, c, pt::top)) != 0 && !corner()) {
    hit = true;
    offer_wall(cpu, w, rt::read32(cpu, slot), 2);
  }
  if (query(w.check, 3, current_point(cpu, c, pt::bottom), side) != 0) {
    hit = true;
    offer_wall(cpu, w, rt::read32(cpu, slot), 3);
  }
  if (query(w.check, 4, current_point(cpu, c, pt::top), side) != 0 && !corner()) {
    offer_wall(cpu, w, rt::read32(cpu, slot), 4);
    hit = true;
  }
  // Without a hit no flag is touched, so bits from an earlier pass or resolver stay as they are.
  if (!hit) return 0;
  set_flags(cpu, c + cd::env_flags, w.result_flag);
  return 1;
}

void mpColl_8004B894_RightWall(Cpu& cpu) { cpu.regs.gpr[3] = walls_beside_ceiling(cpu, kCeilingRight); }
void mpColl_8004BDD4_LeftWall(Cpu& cpu) { cpu.regs.gpr[3] = walls_beside_ceiling(cpu, kCeilingLeft); }

void mpColl_8004C328_Ceiling(Cpu& cpu) { end_clamp<kCeilingClamp>(cpu); }
// ---- Wall and ceiling resolver ---------------------------------------------------------

// The step-stop bit as the guest sets it: the byte, r3 = 1 inserted at 0x04.
void insert_stop_substeps(Cpu& cpu, u32 c) {
  rt::Regs& r = cpu.regs;
  r.gpr[0] = rt::read8(cpu, c + cd::state_bits);
  r.gpr[3] = 1;
  r.gpr[0] |= 0x04;
  rt::write8(cpu, c + cd::state_bits, u8(r.gpr[0]));
}

// A corner check of the ceiling resolver: a wall other than the ceiling
// run's own corner line across the edge from the ECB top to a side point.
void ceiling_edge_check(Cpu& cpu, u32 c, u32 neighbour, u32 neighbour_return, u32 side, u32 word, u32 check,
                        u32 check_return, u32 push, u32 push_return) {
  // The position is read after the neighbour call, and the neighbour's id is kept in r30. The
  // caller's r30 is therefore overwritten, which is why mpColl_8004C534 sets its result only after
  // both checks.
  rt::Regs& r = cpu.regs;
  r.gpr[3] = rt::read32(cpu, c + cd::ceiling);
  rt::call_guest(cpu, neighbour, neighbour_return);
  const f64 px = f32_at(cpu, c + cd::position), py = f32_at(cpu, c + cd::position + 4);
  r.gpr[30] = r.gpr[3];
  set_fpr(r, 1, ppc::fadds(px, f32_at(cpu, c + cd::ecb + pt::top + pt::x)));
  set_fpr(r, 3, ppc::fadds(px, f32_at(cpu, c + cd::ecb + side + pt::x)));
  set_fpr(r, 2, ppc::fadds(py, f32_at(cpu, c + cd::ecb + pt::top + pt::y)));
  set_fpr(r, 0, f32_at(cpu, c + cd::ecb + side + pt::y));
  set_fpr(r, 4, ppc::fadds(py, r.fpr[0].ps0));
  set_args(cpu, {0, r.gpr[1] + word, 0, 0, query_joint_a(cpu, c), query_joint_b(cpu, c)});
  rt::call_guest(cpu, check, check_return);
  // The word at the frame offset is read only if the query found something; otherwise it may hold
  // nothing useful.
  r.gpr[0] = r.gpr[3] != 0 && rt::read32(cpu, r.gpr[1] + word) != r.gpr[30] ? 1 : 0;
  if (r.gpr[0] != 0) {
    r.gpr[3] = c;
    rt::call_guest(cpu, push, push_return);
  }
}

void mpColl_8004C534(Cpu& cpu) {
  // One pass, without a loop: left walls, right walls, then following the ceiling, then its
  // corners. When the ceiling is lost, the options decide whether the object may hold on at its
  // end. The answer is 1 while the ceiling is kept, which also raises the ceiling bit.
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 40);
  save_gpr(cpu, 31, 36);
  r.gpr[31] = r.gpr[3];
  save_gpr(cpu, 30, 32);
  r.gpr[30] = 0;
  save_gpr(cpu, 29, 28);
  r.gpr[29] = r.gpr[4];
  const u32 c = r.gpr[31];
  rt::call_guest(cpu, at::mpColl_8004BDD4_LeftWall, 0x8004C55C);
  if (r.gpr[3] != 0) {
    r.gpr[3] = c;
    rt::call_guest(cpu, at::mpColl_80049EAC_LeftWall, 0x8004C56C);
    // Meeting a wall stops the substeps whether or not the push-out moved the object; its answer
    // is not looked at.
    insert_stop_substeps(cpu, c);
  }
  r.gpr[3] = c;
  rt::call_guest(cpu, at::mpColl_8004B894_RightWall, 0x8004C584);
  if (r.gpr[3] != 0) {
    r.gpr[3] = c;
    rt::call_guest(cpu, at::mpColl_800491C8_RightWall, 0x8004C594);
    insert_stop_substeps(cpu, c);
  }
  r.gpr[3] = c;
  rt::call_guest(cpu, at::mpColl_8004B6D8, 0x8004C5AC);
  if (r.gpr[3] != 0) {
    ceiling_edge_check(cpu, c, at::mpLineNextNonCeiling, 0x8004C5BC, pt::right, 20, at::mpCheckLeftWall, 0x8004C604,
                       at::mpColl_800439FC, 0x8004C634);
    ceiling_edge_check(cpu, c, at::mpLinePrevNonCeiling, 0x8004C63C, pt::left, 16, at::mpCheckRightWall, 0x8004C684,
                       at::mpColl_80043ADC, 0x8004C6B4);
    // Set after the corner checks, since they use r30 for the neighbour line.
    r.gpr[30] = 1;
  } else {
    r.gpr[3] = rt::read32(cpu, c + cd::ceiling);
    rt::call_guest(cpu, at::mpLib_80054ED8, 0x8004C6C4);
    // A disabled ceiling line simply ends the pass with 0. For a live one, option bit 1 also gives
    // 0 without stopping the substeps; with bit 2 the end clamp is tried, and in the remaining
    // cases the substeps are stopped.
    if (r.gpr[3] != 0) {
      r.gpr[0] = r.gpr[29] & 1;
      ppc::record(r, r.gpr[0]);
      r.gpr[4] = rt::read32(cpu, c + cd::ceiling);
      if (r.gpr[0] == 0) {
        r.gpr[0] = r.gpr[29] & 2;
        ppc::record(r, r.gpr[0]);
        if (r.gpr[0] == 0) {
          insert_stop_substeps(cpu, c);
        } else {
          r.gpr[3] = c;
          rt::call_guest(cpu, at::mpColl_8004C328_Ceiling, 0x8004C6E8);
          if (r.gpr[3] != 0)
            r.gpr[30] = 1;
          else
            insert_stop_substeps(cpu, c);
        }
      }
    }
  }
  if (r.gpr[30] != 0) {
    r.gpr[0] = rt::read32(cpu, c + cd::env_flags) | kEnvCeiling;
    rt::write32(cpu, c + cd::env_flags, r.gpr[0]);
  }
  r.gpr[3] = r.gpr[30];
  restore_gpr(cpu, 31, 36);
  restore_gpr(cpu, 30, 32);
  restore_gpr(cpu, 29, 28);
  leave_frame(cpu, 40);
  leave_block_port(cpu, entry_lr);
}

// Joint options 5, resolver option 2: at the end of its run the ceiling clamp is tried before the
// object is released.
void mpColl_8004C750(Cpu& cpu) { source_driver<at::mpColl_8004C750, 5, 2, kCeilingSide, 0, false>(cpu); }

// Saves the unsqueezed box the first time and marks the box squeezed.
void save_unsqueezed(Cpu& cpu, u32 c) {
  // A second squeeze in the same substep must not save the already narrowed box, so the copy is
  // made only while the bit is clear. The next interpolation brings the saved box back.
  if (!bit(cpu, c + cd::state_bits, cd::saved_ecb_pending_bit)) copy_ecb(cpu, c + cd::ecb_saved, c + cd::ecb);
  set_bit(cpu, c + cd::state_bits, cd::saved_ecb_pending_bit, 1);
}

void mpCollSqueezeHorizontal(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  const f64 f1 = r.fpr[1].ps0;
  const f64 f2 = r.fpr[2].ps0;
  const u32 right_x = c + cd::ecb + pt::right + pt::x;
  const u32 left_x = c + cd::ecb + pt::left + pt::x;
  // f1 is the x forced by the right wall and f2 the x forced by the left one. With sides at -4 and
  // 4, f1 = 10 and f2 = 6, the free space runs from 6 to 10: reach is 0 and half is 2.
  const f64 reach = ppc::fadds(f32_at(cpu, right_x), ppc::fsubs(f2, f1));
  const f64 half = ppc::fmuls(0.5, ppc::fsubs(reach, f32_at(cpu, left_x)));
  save_unsqueezed(cpu, c);
  // Must come before the side is overwritten, as it uses the old right point. Continuing the
  // example, the position becomes 6 + 4 - 2 = 8 and the box runs from -2 to 2.
  store_f32(cpu, c + cd::position, ppc::fsubs(ppc::fadds(f2, f32_at(cpu, right_x)), half));
  store_f32(cpu, right_x, half);
  store_f32(cpu, left_x, ppc::fneg(half));
  // The target takes the squeezed width as well, so that later interpolations in this step head
  // for it and not for the full width.
  copy_single(cpu, c + cd::ecb_target + pt::right + pt::x, right_x);
  copy_single(cpu, c + cd::ecb_target + pt::left + pt::x, left_x);
  // A wall or landing handled earlier in the pass may have raised the stop bit. After a squeeze
  // the remaining substeps are to run.
  set_bit(cpu, c + cd::state_bits, cd::stop_substeps_bit, 0);
}

void mpCollSqueezeVertical(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 c = r.gpr[3];
  const bool centre = r.gpr[4] != 0;
  const f64 f1 = r.fpr[1].ps0;
  const f64 f2 = r.fpr[2].ps0;
  const u32 top = c + cd::ecb + pt::top + pt::y;
  const u32 bottom = c + cd::ecb + pt::bottom + pt::y;
  const u32 position_y = c + cd::position + 4;
  // f1 is the height forced by the ceiling and f2 the one forced by the floor. With a box from 0
  // to 10, f1 = 5 and f2 = 8, the ceiling lies at 15 and the floor at 8, so the room is 7.
  const f64 u = ppc::fadds(f32_at(cpu, top), ppc::fsubs(f1, f2));
  const f64 room = ppc::fsubs(u, f32_at(cpu, bottom));
  save_unsqueezed(cpu, c);
  // Under 3 the box is set on the floor with its bottom at 0, whatever r4 says. The top is the
  // smaller of the old height and the space above f2: with f1 = 6, f2 = 14 and a box from 0 to 10,
  // the top becomes 2.
  if (fcmp_less(r, room, 3.0)) {
    const f64 h = ppc::fsubs(f32_at(cpu, top), f32_at(cpu, bottom));
    const f64 s = ppc::fsubs(ppc::fadds(f32_at(cpu, top), f1), f2);
    store_f32(cpu, top, fcmp_less(r, h, s) ? h : s);
    store_f32(cpu, bottom, 0.0);
    store_f32(cpu, position_y, f2);
  } else if (centre) {
    // In the example above the position goes to 6.5, the top to 8.5 and the bottom to 1.5, so the
    // box again fills exactly the heights 8 to 15 while the position sits midway between f1 and
    // f2.
    store_f32(cpu, position_y, ppc::fmuls(0.5, ppc::fadds(f1, f2)));
    store_f32(cpu, top, ppc::fmuls(0.5, ppc::fadds(room, ppc::fadds(f32_at(cpu, top), f32_at(cpu, bottom)))));
    store_f32(cpu, bottom, ppc::fsubs(f32_at(cpu, top), room));
  } else {
    // The position stays on the floor's height and the bottom is kept; only the top comes down.
    // With f2 = 8 and a room of 7 the box runs from 8 to 15.
    store_f32(cpu, position_y, f2);
    store_f32(cpu, top, ppc::fadds(room, f32_at(cpu, bottom)));
  }
  // The side points have to follow, or they could end up above the lowered top. All four heights
  // are then copied to the target for the same reason as the widths in the horizontal squeeze.
  const f64 mid = ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, top), f32_at(cpu, bottom)));
  store_f32(cpu, c + cd::ecb + pt::right + pt::y, mid);
  store_f32(cpu, c + cd::ecb + pt::left + pt::y, mid);
  for (const u32 p : {pt::top, pt::bottom, pt::left, pt::right})
    copy_single(cpu, c + cd::ecb_target + p + pt::y, c + cd::ecb + p + pt::y);
  set_bit(cpu, c + cd::state_bits, cd::stop_substeps_bit, 0);
}

// The surface value of the floor stood on (its friction), 1.0 without one.
void mpColl_8004CA6C(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (rt::read32(cpu, c + cd::floor + ct::line_id) == kNone) {
    cpu.regs.fpr[1].ps0 = 1.0;
    return;
  }
  // The floor's flags go in and the value comes back in f1, where the called function leaves it;
  // the port table declares f1 as the result for this reason.
  call_args<kBody, at::mpLib_800569EC>(cpu, rt::read32(cpu, c + cd::floor + ct::flags));
}

// The speed of the surface of one contact at the ECB top point (z = 0).
template <u32 Contact>
void surface_speed(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 c = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  const u32 point = cpu.regs.gpr[1] + 0x10;
  // The line comes from the contact chosen by the template argument, and the speed is written to
  // the address given in r4. The line id is passed on as it is, also when the contact is empty.
  const u32 line = rt::read32(cpu, c + Contact + ct::line_id);
  copy_single(cpu, point, c + cd::ecb + pt::top + pt::x);
  copy_single(cpu, point + 4, c + cd::ecb + pt::top + pt::y);
  store_f32(cpu, point + 8, 0.0);
  call_args<kBody, at::mpGetSpeed>(cpu, line, point, out);
}

void mpCollGetSpeedCeiling(Cpu& cpu) { surface_speed<cd::ceiling>(cpu); }
void mpCollGetSpeedLeftWall(Cpu& cpu) { surface_speed<cd::left_wall>(cpu); }
void mpCollGetSpeedRightWall(Cpu& cpu) { surface_speed<cd::right_wall>(cpu); }
void mpCollGetSpeedFloor(Cpu& cpu) { surface_speed<cd::floor>(cpu); }

// The platform flag of the floor line's surface flags.
constexpr u32 kPlatform = 0x100;

void mpColl_IsOnPlatform(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 flags = call_args<kBody, at::mpLineGetFlags>(cpu, rt::read32(cpu, cpu.regs.gpr[3] + cd::floor));
  // The result is 0 or 0x100, not 0 or 1, so it should be tested for zero and not compared with 1.
  cpu.regs.gpr[3] = flags & kPlatform;
}

void mpUpdateFloorSkip(Cpu& cpu) {
  const u32 c = cpu.regs.gpr[3];
  // Makes the floor now stood on the one to pass through. The floor tests honour it only for lines
  // that carry the flag 0x100, and it stays in force until it is cleared or replaced.
  rt::write32(cpu, c + cd::floor_skip_line, rt::read32(cpu, c + cd::floor + ct::line_id));
}

void mpClearFloorSkip(Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3] + cd::floor_skip_line, kNone); }

void copy_bits(Cpu& cpu, u32 dest, u32 src, u32 offset, u32 count) {
  // Reads and writes the same bit range, so the neighbouring bits of the destination's byte stay.
  rt::write_bits(cpu, dest, 0, offset, count, rt::read_bits(cpu, src, 0, offset, count, false));
}
void copy_ecbs(Cpu& cpu, u32 dest, u32 src) {
  for (const u32 field : {cd::ecb_saved, cd::ecb_target, cd::ecb, cd::ecb_before_interp, cd::ecb_last})
    copy_ecb(cpu, dest + field, src + field);
}

// Copies a record's collision state; owner, source, ledge reach, the joint
// selector b, the start snapshot and the owner's own bits stay.
void mpCopyCollData(Cpu& cpu) {
  // r3 is the source and r4 the destination, the reverse of the copy helpers' order.
  const u32 src = cpu.regs.gpr[3];
  const u32 dest = cpu.regs.gpr[4];
  if (cpu.regs.gpr[5] == 1) copy_ecbs(cpu, dest, src);
  for (const u32 field : {cd::position, cd::substep_origin, cd::last_position})
    copy_vec3(cpu, dest + field, src + field);
  // The state byte is copied field by field and not as a whole, because the owner marker bit in
  // the destination must keep its value.
  copy_bits(cpu, dest + cd::state_bits, src + cd::state_bits, cd::ecb_unset_bit, 1);
  copy_bits(cpu, dest + cd::state_bits, src + cd::state_bits, cd::owner_class_bit, 4);
  copy_bits(cpu, dest + cd::state_bits, src + cd::state_bits, cd::stop_substeps_bit, 1);
  copy_bits(cpu, dest + cd::state_bits, src + cd::state_bits, cd::saved_ecb_pending_bit, 1);
  rt::write16(cpu, dest + cd::facing, rt::read16(cpu, src + cd::facing));
  for (const u32 field :
       {cd::update_stamp, cd::floor_skip_line, cd::ledge_line_left, cd::ledge_line_right, cd::query_joint_a})
    copy_word(cpu, dest + field, src + field);
  copy_single(cpu, dest + cd::owner_input, src + cd::owner_input);
  copy_ecbs(cpu, dest, src);
  for (const u32 field : {cd::ecb_flags, cd::env_flags, cd::env_flags_last, cd::extra_word})
    copy_word(cpu, dest + field, src + field);
  copy_vec3(cpu, dest + cd::contact_point, src + cd::contact_point);
  // Each contact is copied in three parts: line, flags and normal. Flags and normal are meaningful
  // only together with their line, so none of them may be left out.
  for (const u32 contact : {cd::floor, cd::left_wall, cd::right_wall, cd::ceiling}) {
    copy_word(cpu, dest + contact + ct::line_id, src + contact + ct::line_id);
    copy_word(cpu, dest + contact + ct::flags, src + contact + ct::flags);
    copy_vec3(cpu, dest + contact + ct::normal, src + contact + ct::normal);
  }
}

// ---- Point probe ------------------------------------------------------------------------

constexpr u32 kProbeFrame = 432;
// The temporary record lies in the function's own frame, from offset 12 up to below the saved
// registers at 424. It has no owner and is gone after the return.
constexpr u32 kProbeRecord = 12;

// One collision step of a bare point through a collision record in the
// frame; whether the step left the record's box squeezed.
void mpColl_8004D024(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, kProbeFrame);
  save_gpr(cpu, 31, 428);
  save_gpr(cpu, 30, 424);
  r.gpr[30] = r.gpr[3];
  const u32 point = r.gpr[30];
  const u32 c = r.gpr[1] + kProbeRecord;
  r.gpr[3] = c;
  rt::call_guest(cpu, at::mpColl_80041EE4, 0x8004D044);
  // Clears the four bits under the mask 0x78 and keeps the rest of the byte.
  r.gpr[0] = rt::read8(cpu, c + cd::state_bits) & 0x87;
  r.gpr[31] = 0;
  rt::write8(cpu, c + cd::state_bits, u8(r.gpr[0]));
  r.gpr[3] = c;
  r.gpr[4] = 0;
  // All four distances of the fixed source get the same size, so the probe's box extends equally
  // to every side of the point.
  set_fpr(r, 1, f32_at(cpu, sda2_address(cpu, at::mpColl_probe_size)));
  for (u32 n = 2; n <= 4; ++n) r.fpr[n].ps0 = r.fpr[1].ps0;
  rt::call_guest(cpu, at::mpColl_SetECBSource_Fixed, 0x8004D070);
  const f64 drop = f32_at(cpu, sda2_address(cpu, at::mpColl_probe_drop));
  // The step begins a little above the point and ends on it. The probe therefore always moves
  // straight down, and the stepper derives its movement from these two positions.
  copy_single(cpu, c + cd::last_position, point);
  store_f32(cpu, c + cd::last_position + 4, ppc::fadds(drop, f32_at(cpu, point + 4)));
  copy_single(cpu, c + cd::last_position + 8, point + 8);
  set_fpr(r, 1, drop);
  set_fpr(r, 0, f32_at(cpu, point + 8));
  r.gpr[4] = rt::read32(cpu, point);
  r.gpr[0] = rt::read32(cpu, point + 4);
  rt::write32(cpu, c + cd::position, r.gpr[4]);
  rt::write32(cpu, c + cd::position + 4, r.gpr[0]);
  r.gpr[0] = rt::read32(cpu, point + 8);
  rt::write32(cpu, c + cd::position + 8, r.gpr[0]);
  // The reset makes the probe's box grow from zero toward its size during the step, instead of
  // starting from the default box installed by the source setter.
  r.gpr[0] = rt::read32(cpu, c + cd::ecb_flags) | cd::ecb_reset;
  rt::write32(cpu, c + cd::ecb_flags, r.gpr[0]);
  r.gpr[3] = c;
  // From here the order is that of a source driver: start, load, hand over the flags, tiny test,
  // substeps, end. The resolver gets no options, so it lands normally, without a filter and
  // without ledges.
  rt::call_guest(cpu, at::mpCollPrev, 0x8004D0BC);
  r.gpr[3] = c;
  rt::call_guest(cpu, at::mpColl_LoadECB, 0x8004D0C4);
  hand_over_contacts(cpu, c);
  tiny_test(cpu, c);
  r.gpr[3] = at::mpColl_80046904;
  r.gpr[4] = c;
  r.gpr[5] = 0;
  rt::call_guest(cpu, at::mpColl_80043754, 0x8004D124);
  r.gpr[4] = r.gpr[3];
  r.gpr[3] = c;
  r.gpr[5] = 1;
  rt::call_guest(cpu, at::mpCollEnd, 0x8004D134);
  // The landed result is not used for the answer. A set bit 0x02 means that the box was still
  // squeezed after the last substep, so the space around the point was too small for it.
  r.gpr[0] = (rt::read8(cpu, c + cd::state_bits) >> 1) & 1;
  ppc::record(r, r.gpr[0]);
  r.gpr[3] = r.gpr[0] != 0 ? 1 : 0;
  restore_gpr(cpu, 31, 428);
  restore_gpr(cpu, 30, 424);
  leave_frame(cpu, kProbeFrame);
  leave_block_port(cpu, entry_lr);
}

// One row per port: its guest address, the function that carries it out, and the register in which
// callers find the result. A function that leaves a meaningful value in r3 or f1 must say so here.
constexpr Port kPorts[] = {
    {at::mpColl_80041C78, mpColl_80041C78, rt::return_kind::none},
    {at::mpCollPrev, mpCollPrev, rt::return_kind::none},
    {at::mpCollCheckBounding, mpCollCheckBounding, rt::return_kind::none},
    {at::mpColl_80041EE4, mpColl_80041EE4, rt::return_kind::none},
    {at::mpColl_SetECBSource_JObj, mpColl_SetECBSource_JObj, rt::return_kind::none},
    {at::mpColl_SetECBSource_Fixed, mpColl_SetECBSource_Fixed, rt::return_kind::none},
    {at::mpColl_SetLedgeSnap, mpColl_SetLedgeSnap, rt::return_kind::none},
    {at::mpColl_80042384, mpColl_80042384, rt::return_kind::none},
    {at::mpColl_LoadECB_JObj, mpColl_LoadECB_JObj, rt::return_kind::none},
    {at::mpColl_LoadECB_Fixed, mpColl_LoadECB_Fixed, rt::return_kind::none},
    {at::mpColl_80042C58, mpColl_80042C58, rt::return_kind::none},
    {at::mpColl_LoadECB, mpColl_LoadECB, rt::return_kind::none},
    {at::mpCollInterpolateECB, mpCollInterpolateECB, rt::return_kind::none},
    {at::mpColl_80043268, mpColl_80043268, rt::return_kind::none},
    {at::mpCollEnd, mpCollEnd, rt::return_kind::none},
    {at::mpColl_80043558, mpColl_80043558, rt::return_kind::none},
    {at::mpColl_80043670, mpColl_80043670, rt::return_kind::none},
    {at::mpColl_80043680, mpColl_80043680, rt::return_kind::none},
    {at::mpCollSetFacingDir, mpCollSetFacingDir, rt::return_kind::none},
    {at::mpColl_800436E4, mpColl_800436E4, rt::return_kind::none},
    {at::mpColl_80043754, mpColl_80043754, rt::return_kind::r3},
    {at::mpColl_800439FC, mpColl_800439FC, rt::return_kind::none},
    {at::mpColl_80043ADC, mpColl_80043ADC, rt::return_kind::none},
    {at::mpColl_80043BBC, mpColl_80043BBC, rt::return_kind::r3},
    {at::mpColl_80043C6C, mpColl_80043C6C, rt::return_kind::none},
    {at::mpColl_80043E90, mpColl_80043E90, rt::return_kind::r3},
    {at::mpColl_80043F40, mpColl_80043F40, rt::return_kind::none},
    {at::mpColl_80044164, mpColl_80044164, rt::return_kind::r3},
    {at::mpColl_800443C4, mpColl_800443C4, rt::return_kind::r3},
    {at::mpColl_80044628_Floor, mpColl_80044628_Floor, rt::return_kind::r3},
    {at::mpColl_80044838_Floor, mpColl_80044838_Floor, rt::return_kind::r3},
    {at::mpColl_80044948_Floor, mpColl_80044948_Floor, rt::return_kind::r3},
    {at::mpColl_80044AD8_Ceiling, mpColl_80044AD8_Ceiling, rt::return_kind::r3},
    {at::mpColl_80044C74_Ceiling, mpColl_80044C74_Ceiling, rt::return_kind::r3},
    {at::mpColl_80044E10_RightWall, mpColl_80044E10_RightWall, rt::return_kind::r3},
    {at::mpColl_800454A4_RightWall, mpColl_800454A4_RightWall, rt::return_kind::r3},
    {at::mpColl_80045B74_LeftWall, mpColl_80045B74_LeftWall, rt::return_kind::r3},
    {at::mpColl_80046224_LeftWall, mpColl_80046224_LeftWall, rt::return_kind::r3},
    {at::mpColl_80046904, mpColl_80046904, rt::return_kind::r3},
    {at::mpColl_80046F78, mpColl_80046F78, rt::return_kind::r3},
    {at::mpColl_800471F8, mpColl_800471F8, rt::return_kind::r3},
    {at::mpColl_8004730C, mpColl_8004730C, rt::return_kind::r3},
    {at::mpColl_800473CC, mpColl_800473CC, rt::return_kind::r3},
    {at::mpColl_800474E0, mpColl_800474E0, rt::return_kind::r3},
    {at::mpColl_800475F4, mpColl_800475F4, rt::return_kind::r3},
    {at::mpColl_800476B4, mpColl_800476B4, rt::return_kind::r3},
    {at::mpColl_800477E0, mpColl_800477E0, rt::return_kind::r3},
    {at::mpColl_800478F4, mpColl_800478F4, rt::return_kind::r3},
    {at::mpColl_80047A08, mpColl_80047A08, rt::return_kind::r3},
    {at::mpColl_80047AC8, mpColl_80047AC8, rt::return_kind::r3},
    {at::mpColl_80047BF4, mpColl_80047BF4, rt::return_kind::r3},
    {at::mpColl_80047D20, mpColl_80047D20, rt::return_kind::r3},
    {at::mpColl_80047E14, mpColl_80047E14, rt::return_kind::r3},
    {at::mpColl_80047F40, mpColl_80047F40, rt::return_kind::r3},
    {at::mpColl_8004806C, mpColl_8004806C, rt::return_kind::r3},
    {at::mpColl_80048160, mpColl_80048160, rt::return_kind::r3},
    {at::mpColl_80048274, mpColl_80048274, rt::return_kind::r3},
    {at::mpColl_80048388, mpColl_80048388, rt::return_kind::r3},
    {at::mpColl_80048464, mpColl_80048464, rt::return_kind::r3},
    {at::mpColl_80048578, mpColl_80048578, rt::return_kind::r3},
    {at::mpColl_80048654, mpColl_80048654, rt::return_kind::r3},
    {at::mpColl_80048768, mpColl_80048768, rt::return_kind::r3},
    {at::mpColl_80048844, mpColl_80048844, rt::return_kind::r3},
    {at::mpColl_800488F4, mpColl_800488F4, rt::return_kind::r3},
    {at::mpColl_80048AB0_RightWall, mpColl_80048AB0_RightWall, rt::return_kind::r3},
    {at::mpColl_800491C8_RightWall, mpColl_800491C8_RightWall, rt::return_kind::r3},
    {at::mpColl_80049778_LeftWall, mpColl_80049778_LeftWall, rt::return_kind::r3},
    {at::mpColl_80049EAC_LeftWall, mpColl_80049EAC_LeftWall, rt::return_kind::r3},
    {at::mpColl_8004A45C_Floor, mpColl_8004A45C_Floor, rt::return_kind::r3},
    {at::mpColl_8004A678_Floor, mpColl_8004A678_Floor, rt::return_kind::r3},
    {at::mpColl_8004A908_Floor, mpColl_8004A908_Floor, rt::return_kind::r3},
    {at::mpColl_8004AB80, mpColl_8004AB80, rt::return_kind::r3},
    {at::mpColl_8004ACE4, mpColl_8004ACE4, rt::return_kind::r3},
    {at::mpColl_8004B108, mpColl_8004B108, rt::return_kind::r3},
    {at::mpColl_8004B21C, mpColl_8004B21C, rt::return_kind::r3},
    {at::mpColl_8004B2DC, mpColl_8004B2DC, rt::return_kind::r3},
    {at::mpColl_8004B3F0, mpColl_8004B3F0, rt::return_kind::r3},
    {at::mpColl_8004B4B0, mpColl_8004B4B0, rt::return_kind::r3},
    {at::mpColl_8004B5C4, mpColl_8004B5C4, rt::return_kind::r3},
    {at::mpColl_8004B6D8, mpColl_8004B6D8, rt::return_kind::r3},
    {at::mpColl_8004B894_RightWall, mpColl_8004B894_RightWall, rt::return_kind::r3},
    {at::mpColl_8004BDD4_LeftWall, mpColl_8004BDD4_LeftWall, rt::return_kind::r3},
    {at::mpColl_8004C328_Ceiling, mpColl_8004C328_Ceiling, rt::return_kind::r3},
    {at::mpColl_8004C534, mpColl_8004C534, rt::return_kind::r3},
    {at::mpColl_8004C750, mpColl_8004C750, rt::return_kind::r3},
    {at::mpCollSqueezeHorizontal, mpCollSqueezeHorizontal, rt::return_kind::none},
    {at::mpCollSqueezeVertical, mpCollSqueezeVertical, rt::return_kind::none},
    {at::mpColl_8004CA6C, mpColl_8004CA6C, rt::return_kind::f1},
    {at::mpCollGetSpeedCeiling, mpCollGetSpeedCeiling, rt::return_kind::r3},
    {at::mpCollGetSpeedLeftWall, mpCollGetSpeedLeftWall, rt::return_kind::r3},
    {at::mpCollGetSpeedRightWall, mpCollGetSpeedRightWall, rt::return_kind::r3},
    {at::mpCollGetSpeedFloor, mpCollGetSpeedFloor, rt::return_kind::r3},
    {at::mpColl_IsOnPlatform, mpColl_IsOnPlatform, rt::return_kind::r3},
    {at::mpUpdateFloorSkip, mpUpdateFloorSkip, rt::return_kind::none},
    {at::mpClearFloorSkip, mpClearFloorSkip, rt::return_kind::none},
    {at::mpCopyCollData, mpCopyCollData, rt::return_kind::none},
    {at::mpColl_8004D024, mpColl_8004D024, rt::return_kind::r3},
};
// The rows must stay in ascending order of address, and a misplaced one stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mp_mpcoll
