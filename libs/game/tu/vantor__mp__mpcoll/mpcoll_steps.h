/*
 * Gives the stage-collision code a common way to work on a guest machine's registers and memory.
 * Guest functions are named by address; a call loads words from r3 and floats from f1 upward, runs
 * the address and takes its answer from r3. The collision record travels as a guest address, with
 * the cd, pt and ct aliases supplying offsets into it, so its state stays in guest memory. Small
 * helpers copy, compare and flag guest words in place, and a report template combines them for
 * positions out of bounds.
 */
#pragma once
// What the stage-collision files share: the guest addresses, the record
// aliases, the small helpers, and the ports and steps one file calls in another.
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

namespace at {
// A name here is a plain number, while the same name outside this namespace is the C++ port. Steps
// of the unit call each other through these numbers, and templates also take them to identify the
// calling function.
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
// The grounded resolver calls this with the x left by the right walls in f1 and by the left walls
// in f2, after both sides pushed back in the same pass.
constexpr u32 mpCollSqueezeHorizontal = 0x8004C864;
// Takes the ceiling's y in f1 and the floor's y in f2. The grounded resolver passes 0 in r4 if the
// object counts as grounded and 1 if it does not.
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
// Used in place of mpCheckFloor when stage_moved is true for the record. The new-floor test gives
// both the same arguments, so they must stay interchangeable in layout.
constexpr u32 mpCheckFloorRemap = 0x8004F400;
constexpr u32 mpCheckCeiling = 0x8004F8A4;
constexpr u32 mpCheckCeilingRemap = 0x8004FC2C;
constexpr u32 mpCheckLeftWall = 0x800501CC;
constexpr u32 mpCheckLeftWallRemap = 0x8005057C;
constexpr u32 mpCheckRightWall = 0x800509B8;
constexpr u32 mpCheckRightWallRemap = 0x80050D68;
constexpr u32 mpLib_800511A4_RightWall = 0x800511A4;
constexpr u32 mpLib_800515A0_LeftWall = 0x800515A0;
// Returns a floor line id or kNone. The ledge search hands it the address of the record's
// contact_point and reads the candidate point from there afterwards.
constexpr u32 mpLib_80051BA8_Floor = 0x80051BA8;
// Takes a mask of line kinds, so one query can cover ceilings and a wall kind together. The ledge
// search passes 6 or 10.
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
// Takes a line id and an address for the end point. The caller has to leave room for three
// singles, because the point is later copied as 12 bytes.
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
// The kinds are separate bits: a floor or ceiling is tested by equality, and a neighbouring wall
// by masking the result.
constexpr u32 mpLineGetKind = 0x80054C6C;
constexpr u32 mpLineGetFlags = 0x80054CEC;
constexpr u32 mpLineGetNormal = 0x80054DFC;
// The callers shown ask this about a line before they ask its kind, and treat 0 as a line not to
// be used.
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
// Takes two line ids; 0 means they are not joined. The new-floor test relies on this so that
// walking onto the next piece of the same floor is not taken for a landing.
constexpr u32 mpLinesConnected = 0x80054F68;
constexpr u32 mpJointFromLine = 0x80056B6C;
constexpr u32 mpLib_800569EC = 0x800569EC;
constexpr u32 mpGetSpeed = 0x800567C0;
constexpr u32 mpJointGetCb1 = 0x800580FC;
constexpr u32 mpJointGetCb2 = 0x800581BC;
// Asked before mpBoundingCheck. A caller that gets 0 sets up bounding itself and must end with
// mpUncheckBounding; one that gets nonzero leaves both calls out.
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
// Takes a variable number of arguments, so each call must first settle condition bit 6, which
// tells it whether floating-point values were passed in registers.
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
constexpr u32 DbLevel = 0x804D4A08;
constexpr u32 mpColl_804D64A0 = 0x804D64A0;
constexpr u32 mpColl_804D64A4 = 0x804D64A4;
constexpr u32 mpColl_804D64A8 = 0x804D64A8;
constexpr u32 mpColl_804D64AC = 0x804D64AC;
constexpr u32 mpColl_804D6488 = 0x804D6488;  // right-wall candidates
constexpr u32 mpColl_804D648C = 0x804D648C;  // left-wall candidates
constexpr u32 mpColl_804D6490_max_x = 0x804D6490;
constexpr u32 mpColl_804D6494_line_id = 0x804D6494;
constexpr u32 mpColl_804D6498_flags = 0x804D6498;
constexpr u32 mpColl_IsEcbTiny = 0x804D649C;
constexpr u32 mpColl_tiny_size = 0x804D7FD8;     // single: below it an ECB side is tiny; the step length
// Like the other tuning values here, this is an address. The ledge search reads the single behind
// it on each run, so the figure comes from guest memory and not from this header.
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

// The line id that stands for no line. It is the all-ones word, which read as signed is -1, and
// the ledge search also passes it as the direction toward -x.
constexpr u32 kNone = 0xFFFFFFFF;
constexpr u32 kItemClass = 9;  // obj_kind of an item's engine object
constexpr f64 kPositionBound = 45000.0;
// Two pi at double precision, one full turn in radians. Rounded to a single it would be about
// 6.2831855.
constexpr f64 kTurn = 6.283185307179586;
// Written out in full so that arithmetic in doubles sees the value a guest single holds; a literal
// 0.001 would differ in its low bits.
constexpr f64 kMargin = 0.0010000000474974513;  // the single nearest 0.001
constexpr f64 kTinySize = 6.0;                  // the structured drivers' tiny-box size

// One bit field of state_bits or init_bits.
inline bool bit(Cpu& cpu, u32 byte, u32 offset) { return rt::read_bits(cpu, byte, 0, offset, 1, false) != 0; }
// The second parameter is the guest address of the byte, not its content. The field is one bit
// wide, so the value should be 0 or 1.
inline void set_bit(Cpu& cpu, u32 byte, u32 offset, u32 value) { rt::write_bits(cpu, byte, 0, offset, 1, value); }

// Twelve bytes are three singles, so z is overwritten too, even where the caller only worked out x
// and y.
inline void copy_vec3(Cpu& cpu, u32 dest, u32 src) { rt::guest_memmove(cpu, dest, src, 12); }
// Copies all the points of a box at once, with the size taken from the record layout.
inline void copy_ecb(Cpu& cpu, u32 dest, u32 src) { rt::guest_memmove(cpu, dest, src, pt::kSize); }
// lfs then stfs: the word itself.
inline void copy_single(Cpu& cpu, u32 dest, u32 src) { store_f32(cpu, dest, f32_at(cpu, src)); }
// Moves the bits as an integer without passing through a float register, which suits line ids and
// flags.
inline void copy_word(Cpu& cpu, u32 dest, u32 src) { rt::write32(cpu, dest, rt::read32(cpu, src)); }
// Reads, ors and writes back, so bits can be raised here but not lowered: 0x2000 with 0x8000 added
// becomes 0xA000.
inline void set_flags(Cpu& cpu, u32 addr, u32 bits) { rt::write32(cpu, addr, rt::read32(cpu, addr) | bits); }
// Rounds to single precision yet returns a double, because the register halves hold doubles.
inline f64 single(f64 x) { return ppc::to_single(x); }

// Stores the value as stfs does, reads the word back and classifies it as the
// guest's float classification: 1 NaN, 2 infinite, 3 zero, 4 normal, 5 subnormal.
inline u32 f32_store_classify(Cpu& cpu, f64 value, u32 addr) {
  // The value is stored first because the class depends on its single form, not on the double
  // passed in. The word at the address is overwritten and keeps the result.
  store_f32(cpu, addr, value);
  const u32 w = rt::read32(cpu, addr);
  const u32 exponent = w & 0x7F800000;
  const u32 mantissa = w & 0x007FFFFF;
  // An exponent of all ones is infinity with an empty mantissa and NaN otherwise: 0x7F800000 gives
  // 2 and 0x7FC00000 gives 1.
  if (exponent == 0x7F800000) return mantissa != 0 ? 1 : 2;
  // The sign bit is in neither mask, so 0x80000000, negative zero, gives 3 just as 0 does.
  // 0x00000001 gives 5.
  if (exponent == 0) return mantissa != 0 ? 5 : 3;
  return 4;
}

// x < value (or x > value) replaces the single at addr; a NaN never does.
inline void store_min_single(Cpu& cpu, u32 addr, f64 x) {
  // An equal value leaves memory untouched. With 2.0 stored, 1.5 replaces it and 2.0 does not, so
  // the first of several equal candidates stays.
  if (fcmp_less(cpu.regs, x, f32_at(cpu, addr))) store_f32(cpu, addr, x);
}
inline void store_max_single(Cpu& cpu, u32 addr, f64 x) {
  // The mirror case: with 2.0 stored, 2.5 replaces it, and 2.0 or less does not.
  if (fcmp_greater(cpu.regs, x, f32_at(cpu, addr))) store_f32(cpu, addr, x);
}

// A guest call of a straight-line port to a target known at run time.
inline u32 call_at(Cpu& cpu, u32 target, std::initializer_list<u32> args) {
  // Arguments are loaded first because the call reads them from the registers, and the count
  // passed on must match the list. Where one target is called from several places, call_at_site is
  // used to number them.
  set_args(cpu, args);
  call_through(cpu, target, u32(args.size()));
  return cpu.regs.gpr[3];
}

// Floating-point arguments of a guest call: first halves of f1 upward.
inline void set_float_args(Cpu& cpu, std::initializer_list<f64> floats) {
  // Counting starts at f1, the first floating-point argument register; f0 carries none. Only the
  // first half of each register is set, and the second keeps what it had.
  u32 n = 1;
  for (const f64 f : floats) cpu.regs.fpr[n++].ps0 = f;
}
// By the PowerPC calling convention, condition bit 6 tells a function with variable arguments that
// floats were passed in registers. If it is left clear, the callee may not pick them up.
inline void set_float_args_flag(Cpu& cpu) { cpu.regs.cr |= rt::cr_bit(6); }

// fctiwz of the record's joint value, the integer word the callbacks get.
inline u32 notify_integer(Cpu& cpu, u32 c) {
  // The conversion rounds toward zero and leaves its integer in the low half of the 64-bit
  // register image, which the cast keeps: 2.75 gives 2, and -2.75 gives 0xFFFFFFFE.
  return u32(ppc::bits_of(ppc::fctiwz(f32_at(cpu, c + cd::joint_notify_value))));
}

// The texts and source lines of a bad-position report.
struct PositionReport {
  // The formats are guest addresses of text, and the line numbers are plain values handed on to
  // the report and the assert.
  u32 fighter_format;
  u32 fighter_line;
  u32 object_format;
  u32 object_line;
  u32 assert_line;
};
// In field order, 203 goes out with the fighter text, 212 with the object text and 228 with the
// assert.
constexpr PositionReport kPrevReport{at::mpColl_prev_fighter_format, 203, at::mpColl_prev_object_format, 212, 228};
constexpr PositionReport kEndReport{at::mpColl_end_fighter_format, 1350, at::mpColl_end_object_format, 1358, 1374};

// A position out of the stage bounds: reported for a fighter by player slot
// and sub-fighter flag, for another object by its classifier (and an item's
// kind), then the guest assert that ends the run.
template <u32 Caller>
void report_position(Cpu& cpu, u32 c, const PositionReport& report, std::initializer_list<f64> floats) {
  const u32 owner = rt::read32(cpu, c + cd::owner);
  // Decides which set of queries may be made: player slot and sub-fighter flag are asked only of a
  // fighter, and an item's kind only of an object in the item class.
  if (call_args<Caller, at::ftLib_IsFighter>(cpu, owner) != 0) {
    const u32 sub = call_args<Caller, at::ftLib_IsSubFighter>(cpu, owner);
    // Only the low byte of the returned word is kept as the slot. Both queries come before the
    // floats are loaded, since a guest call is free to overwrite f1 upward.
    const u32 slot = call_args<Caller, at::ftLib_GetPlayerIndex>(cpu, owner) & 0xFF;
    set_float_args(cpu, floats);
    set_float_args_flag(cpu);
    // The trailing number tells apart the three report calls made for one caller: 0 for a fighter,
    // 1 for another object, 2 for an item's kind.
    call_args<Caller, at::OSReport, 0>(cpu, report.fighter_format, at::mpColl_file_name, report.fighter_line, slot,
                                       sub);
  } else {
    set_float_args(cpu, floats);
    set_float_args_flag(cpu);
    call_args<Caller, at::OSReport, 1>(cpu, report.object_format, at::mpColl_file_name, report.object_line,
                                       rt::read16(cpu, owner + tul_gobj::classifier));
    if (rt::read8(cpu, owner + tul_gobj::p_link) == kItemClass) {
      const u32 kind = call_args<Caller, at::itGetKind>(cpu, owner);
      // This report passes no floats, and the bit was raised for the one before it, so it has to
      // be cleared before the next variable-argument call.
      clear_float_args_flag(cpu);
      call_args<Caller, at::OSReport, 2>(cpu, at::mpColl_item_kind_format, kind);
    }
  }
  // Reached by both branches, and last, so that the details are printed before the run ends.
  call_args<Caller, at::__assert>(cpu, at::mpColl_file_name, report.assert_line, at::mpColl_bounds_expression);
}

// The grounded resolver raises this in env_flags whenever it returns 1. It does not lower the bit
// when it returns 0.
constexpr u32 kEnvFloor = 0x8000;

constexpr u32 kEnvCeiling = 0x2000;

// The low six bits of env_flags. The grounded resolver clears them when the first left push of a
// pass returns 0.
constexpr u32 kLeftWallContacts = 0x0000003F;

// The next six bits up. The two masks do not overlap and together make 0xFFF, so clearing one side
// keeps what is known of the other.
constexpr u32 kRightWallContacts = 0x00000FC0;

// record.cpp
void mpColl_80041C78(Cpu& cpu);
void mpCollPrev(Cpu& cpu);
void mpCollCheckBounding(Cpu& cpu);
void mpColl_80041EE4(Cpu& cpu);
void mpColl_SetECBSource_JObj(Cpu& cpu);
void mpColl_SetECBSource_Fixed(Cpu& cpu);
void mpColl_SetLedgeSnap(Cpu& cpu);
void mpColl_80042384(Cpu& cpu);
// ecb.cpp
void mpColl_LoadECB_JObj(Cpu& cpu);
void mpColl_LoadECB_Fixed(Cpu& cpu);
void mpColl_80042C58(Cpu& cpu);
void mpColl_LoadECB(Cpu& cpu);
void mpCollInterpolateECB(Cpu& cpu);
void mpColl_80043268(Cpu& cpu);
void mpCollEnd(Cpu& cpu);
void mpColl_80043558(Cpu& cpu);
void mpColl_80043670(Cpu& cpu);
void mpColl_80043680(Cpu& cpu);
void mpCollSetFacingDir(Cpu& cpu);
void mpColl_800436E4(Cpu& cpu);
void mpColl_80043754(Cpu& cpu);
// corners.cpp
u32 segment_query(Cpu& cpu, u32 target, f64 x0, f64 y0, f64 x1, f64 y1, std::initializer_list<u32> words,
                  u32 site = rt::kSoleSite);
// Unlike the ports around it, this is an ordinary C++ helper called directly. Its result and that
// of query_joint_b go side by side into the stage queries, a before b.
u32 query_joint_a(Cpu& cpu, u32 c);
u32 query_joint_b(Cpu& cpu, u32 c);
void mpColl_800439FC(Cpu& cpu);
void mpColl_80043ADC(Cpu& cpu);
void mpColl_80043BBC(Cpu& cpu);
void mpColl_80043C6C(Cpu& cpu);
void mpColl_80043E90(Cpu& cpu);
void mpColl_80043F40(Cpu& cpu);
// ledges.cpp
void mpColl_80044164(Cpu& cpu);
// Takes the record in r3 and in r4 an address for the floor line found, or 0 if it is not wanted.
// Returns 1 on success.
void mpColl_800443C4(Cpu& cpu);
// floor_ceiling.cpp
bool stage_moved(Cpu& cpu, u32 c);
void mpColl_80044628_Floor(Cpu& cpu);
void mpColl_80044838_Floor(Cpu& cpu);
void mpColl_80044948_Floor(Cpu& cpu);
void mpColl_80044AD8_Ceiling(Cpu& cpu);
void mpColl_80044C74_Ceiling(Cpu& cpu);
// wall_push_out.cpp
void record_limit(Cpu& cpu, f64 value, u32 line, u32 flags, u32 normal);
void mpColl_80044E10_RightWall(Cpu& cpu);
void mpColl_800454A4_RightWall(Cpu& cpu);
void mpColl_80045B74_LeftWall(Cpu& cpu);
void mpColl_80046224_LeftWall(Cpu& cpu);
// surface_driver.cpp
void env_clear(Cpu& cpu, u32 c, u32 bits);
void mpColl_80046904(Cpu& cpu);
// point_path.cpp
void mpColl_80046F78(Cpu& cpu);
// situation_drivers.cpp
void hand_over_contacts(Cpu& cpu, u32 c);
void tiny_test(Cpu& cpu, u32 c);
u32 run_pass(Cpu& cpu, u32 c, u32 resolver, u32 flags, u32 end);
// Adds a callback and its argument to the form above; the leading parameters are the same and in
// the same order.
u32 run_pass(Cpu& cpu, u32 c, u32 resolver, u32 flags, u32 end, u32 callback, u32 argument);
void mpColl_800471F8(Cpu& cpu);
void mpColl_8004730C(Cpu& cpu);
void mpColl_800473CC(Cpu& cpu);
void mpColl_800474E0(Cpu& cpu);
void mpColl_800475F4(Cpu& cpu);
void mpColl_800476B4(Cpu& cpu);
void mpColl_800477E0(Cpu& cpu);
void mpColl_800478F4(Cpu& cpu);
void mpColl_80047A08(Cpu& cpu);
void mpColl_80047AC8(Cpu& cpu);
void mpColl_80047BF4(Cpu& cpu);
void mpColl_80047D20(Cpu& cpu);
void mpColl_80047E14(Cpu& cpu);
void mpColl_80047F40(Cpu& cpu);
void mpColl_8004806C(Cpu& cpu);
void mpColl_80048160(Cpu& cpu);
void mpColl_80048274(Cpu& cpu);
void mpColl_80048388(Cpu& cpu);
void mpColl_80048464(Cpu& cpu);
void mpColl_80048578(Cpu& cpu);
void mpColl_80048654(Cpu& cpu);
void mpColl_80048768(Cpu& cpu);
void mpColl_80048844(Cpu& cpu);
// grounded.cpp
void mpColl_800488F4(Cpu& cpu);
void mpColl_80048AB0_RightWall(Cpu& cpu);
void mpColl_800491C8_RightWall(Cpu& cpu);
void mpColl_80049778_LeftWall(Cpu& cpu);
void mpColl_80049EAC_LeftWall(Cpu& cpu);
void mpColl_8004A45C_Floor(Cpu& cpu);
void mpColl_8004A678_Floor(Cpu& cpu);
// Takes the record in r3 and the line stood on, or kNone, in r4. Returns 1 and rewrites the floor
// contact only if a different, unconnected floor was crossed.
void mpColl_8004A908_Floor(Cpu& cpu);
void mpColl_8004AB80(Cpu& cpu);
// Takes the record in r3 and flags in r4, of which only bits 0 and 1 are read; they choose how a
// floor's end holds the object. Returns 1 if it ends the substep grounded.
void mpColl_8004ACE4(Cpu& cpu);
void mpColl_8004B108(Cpu& cpu);
void mpColl_8004B21C(Cpu& cpu);
void mpColl_8004B2DC(Cpu& cpu);
void mpColl_8004B3F0(Cpu& cpu);
void mpColl_8004B4B0(Cpu& cpu);
void mpColl_8004B5C4(Cpu& cpu);
// Returns 1 while the object stays on its ceiling line or is stopped at that line's end, and 0
// once it has come off.
void mpColl_8004B6D8(Cpu& cpu);
// ceiling_walls.cpp
void mpColl_8004B894_RightWall(Cpu& cpu);
void mpColl_8004BDD4_LeftWall(Cpu& cpu);
void mpColl_8004C328_Ceiling(Cpu& cpu);
void mpColl_8004C534(Cpu& cpu);
void mpColl_8004C750(Cpu& cpu);
void mpCollSqueezeHorizontal(Cpu& cpu);
void mpCollSqueezeVertical(Cpu& cpu);
void mpColl_8004CA6C(Cpu& cpu);
void mpCollGetSpeedCeiling(Cpu& cpu);
void mpCollGetSpeedLeftWall(Cpu& cpu);
void mpCollGetSpeedRightWall(Cpu& cpu);
void mpCollGetSpeedFloor(Cpu& cpu);
void mpColl_IsOnPlatform(Cpu& cpu);
void mpUpdateFloorSkip(Cpu& cpu);
void mpClearFloorSkip(Cpu& cpu);
void mpCopyCollData(Cpu& cpu);
// point_probe.cpp
void mpColl_8004D024(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_mp_mpcoll
