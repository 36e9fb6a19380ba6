// The Morrowen's functions in lockstep against guest code written from their
// steps, in both floating-point modes: every registered function over
// fixtures that vary the state, its counters, the damage total, the held
// fighter, the facing and the attribute block (halfwords and bytes at and
// above 0x80), with the callees answering each value in turn; then the box
// stages of the collapse and the getting up at each boundary (one call site
// per stage), the lunge's timer at its limits, the damage reaction over
// totals, draws and floors, and the floor-ahead test over normals.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

const korv::testing::GuestCode& guest_code_item_morrowen();

namespace korv::game::item_morrowen_lockstep_test {
namespace item_morrowen_lockstep_test {
namespace {

using projectile_lockstep::kAttrs;
using projectile_lockstep::kCommonAttrs;
using projectile_lockstep::kDescCopy;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kLog;
using projectile_lockstep::stand_in;
using rt::return_kind::none;
using rt::return_kind::r3;

// These blocks hang together by pointers written in Bench: kAttrs + 0 points to kStats, 0x804D6D40
// points to kTuning, and kFighter + 0x2C points to 0x80B18000. kJoint is what kJointSlot answers,
// so the flags that lay writes at kJoint + 0x14 belong to the joint a function gets back.
constexpr u32 kStats = 0x80A34000, kTuning = 0x80A35000, kFighter = 0x80B10000, kJoint = 0x80B20000;
// What the position, floor and joint stand-ins write, and their call counter.
constexpr u32 kFighterPos = 0x80B30000, kFloorOut = 0x80B31000, kJointOut = 0x80B32000, kCounter = 0x80B33000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// A slot names a queue of answers, and callees ported with the same slot draw from the same queue:
// ten callees share kStepSlot. give fills neither kStateSlot nor kOtherSlot, so a callee whose
// result matters needs another slot.
enum Slot : u32 {
  kStateSlot = 1,
  kAnimSlot,
  kStepSlot,
  kWallSlot,
  kRandiSlot,
  kRandfSlot,
  kNearestSlot,
  kCaptureMotionSlot,
  kFloorSlot,
  kAngleSlot,
  kLaunchSlot,
  kDamageSlot,
  kCreateSlot,
  kJointSlot,
  kFacingSlot,
  kAheadSlot,
  kBehindSlot,
  kAttackSlot,
  kWallValueSlot,
  kOtherSlot,
};

// it_80275D5C: the four box values as handed over, kept in compared memory.
void box_apply(rt::Cpu& c) {
  // The index is taken before this call is logged and picks a 16-byte record: with n = 2 the four
  // words go to kDescCopy + 32 through + 44. Copying what r4 points to lets a wrong box value show
  // even when the pointer itself agrees.
  const u32 n = rt::read32(c, kLog);
  testing::log_guest_registers(c, kLog, 0x80275D5C, 2, 0, 4);
  for (u32 i = 0; i < 4; ++i) rt::write32(c, kDescCopy + 16 * n + 4 * i, rt::read32(c, c.regs.gpr[4] + 4 * i));
}
// ftLib_GetPos: the fighter's position.
void fighter_pos(rt::Cpu& c) {
  // The position is copied as three raw words, so a NaN or a negative zero from the fixture
  // arrives bit for bit.
  testing::log_guest_registers(c, kLog, 0x80086644, 2, 0);
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[4] + i, rt::read32(c, kFighterPos + i));
}
// mpLib_80056C54: the n-th call writes point n and normal n where asked.
void floor_query(rt::Cpu& c) {
  // The counter picks a 24-byte record, point first and normal 12 bytes on: call 0 reads kFloorOut
  // and + 12, call 1 reads + 24 and + 36. lay fills these two records only, so a function that
  // queried a third time would need a third one laid. r6 and r8 may be null when the caller wants
  // no point or no normal.
  testing::log_guest_registers(c, kLog, 0x80056C54, 6, 2);
  const u32 n = rt::read32(c, kCounter);
  rt::write32(c, kCounter, n + 1);
  for (u32 i = 0; i < 12; i += 4) {
    if (c.regs.gpr[6] != 0) rt::write32(c, c.regs.gpr[6] + i, rt::read32(c, kFloorOut + 24 * n + i));
    if (c.regs.gpr[8] != 0) rt::write32(c, c.regs.gpr[8] + i, rt::read32(c, kFloorOut + 24 * n + 12 + i));
  }
  projectile_lockstep::answer(c, projectile_lockstep::next_answer(c, kFloorSlot));
}
// lb_8000B1CC: logs the offset point and writes a world position.
void joint_point(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x8000B1CC, 3, 0, 4);
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[5] + i, rt::read32(c, kJointOut + i));
}

// The unit's own functions that others of it call.
constexpr u32 kInternal[] = {0x802EAC8C, 0x802EA804, 0x802E9738, 0x802E93C8, 0x802E9494, 0x802EA334,
                             0x802EA2A0, 0x802E9308, 0x802E9038, 0x802E9BA0, 0x802E9D50, 0x802E98E0,
                             0x802E9A00, 0x802EA478, 0x802EA674, 0x802EA6F4, 0x802EA988};

// Target goes into the log, which keeps functions that share kOtherSlot apart. Ints and Floats say
// how many argument registers are logged, so they must cover the function's real parameters or a
// wrong argument would pass unnoticed.
template <u32 Target, u32 Slot, u32 Ints = 1, u32 Floats = 0>
void internal(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  projectile_lockstep::answer(c, projectile_lockstep::next_answer(c, Slot));
}

// The constants written at the end of the constructor are not written again by give, lay_attrs or
// lay, so the cases rely on them still being in place after reset.
struct Bench : projectile_lockstep::Bench {
  explicit Bench(bool own) : projectile_lockstep::Bench(guest_code_item_morrowen(), {"vantor/it/kinds/itmorrowen"}) {
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x80272C6C, stand_in<0x80272C6C, kAnimSlot, 1>, r3);
    for (const auto& [addr, fn] : std::initializer_list<std::pair<u32, rt::HostFn>>{
             {0x8026D62C, stand_in<0x8026D62C, kStepSlot, 2>},
             {0x8026D8A4, stand_in<0x8026D8A4, kStepSlot, 2>},
             {0x8026E414, stand_in<0x8026E414, kStepSlot, 2>},
             {0x8026D6F4, stand_in<0x8026D6F4, kStepSlot, 2>},
             {0x8026D82C, stand_in<0x8026D82C, kStepSlot, 1>},
             {0x8026DB40, stand_in<0x8026DB40, kStepSlot, 1>},
             {0x8026DFB0, stand_in<0x8026DFB0, kStepSlot, 1>},
             {0x8027C794, stand_in<0x8027C794, kStepSlot, 1>},
             {0x8027C824, stand_in<0x8027C824, kStepSlot, 2>},
             {0x8027C79C, stand_in<0x8027C79C, kStepSlot, 1>},
             {0x80276308, stand_in<0x80276308, kWallSlot, 1>},
             {0x80380580, stand_in<0x80380580, kRandiSlot, 1>},
             {0x80380528, stand_in<0x80380528, kRandfSlot, 0>},
             {0x8008627C, stand_in<0x8008627C, kNearestSlot, 2, 0, 3>},
             {0x8027CA7C, stand_in<0x8027CA7C, kCaptureMotionSlot, 1>},
             {0x80022C30, stand_in<0x80022C30, kAngleSlot, 0, 2>},
             {0x8027B798, stand_in<0x8027B798, kLaunchSlot, 2>},
             {0x8027CBFC, stand_in<0x8027CBFC, kDamageSlot, 1>},
             {0x8027B5B0, stand_in<0x8027B5B0, kCreateSlot, 5, 0, 4>},
             {0x80272CC0, stand_in<0x80272CC0, kJointSlot, 2>},
             {0x80086630, stand_in<0x80086630, kJointSlot, 2>},
             {0x8026B684, stand_in<0x8026B684, kFacingSlot, 1, 0, 3>},
         })
      port(addr, fn, r3);
    // No test queues answers for these callees; what counts is that they are called in the same
    // order with the same arguments. The last four entries are the handlers above, which also read
    // or write memory through their pointer arguments.
    for (const auto& [addr, fn] : std::initializer_list<std::pair<u32, rt::HostFn>>{
             {0x8027B730, stand_in<0x8027B730, kOtherSlot, 1>},
             {0x8027C56C, stand_in<0x8027C56C, kOtherSlot, 1, 1>},
             {0x800436D8, stand_in<0x800436D8, kOtherSlot, 2>},
             {0x8027542C, stand_in<0x8027542C, kOtherSlot, 1>},
             {0x80275270, stand_in<0x80275270, kOtherSlot, 1>},
             {0x80271590, stand_in<0x80271590, kOtherSlot, 3>},
             {0x800C7800, stand_in<0x800C7800, kOtherSlot, 1>},
             {0x8027C9D8, stand_in<0x8027C9D8, kOtherSlot, 1>},
             {0x802756D0, stand_in<0x802756D0, kOtherSlot, 1>},
             {0x8027CE44, stand_in<0x8027CE44, kOtherSlot, 1>},
             {0x80030E44, stand_in<0x80030E44, kOtherSlot, 2, 0, 4>},
             {0x8027CAD8, stand_in<0x8027CAD8, kOtherSlot, 1>},
             {0x8027C0F0, stand_in<0x8027C0F0, kOtherSlot, 2, 2>},
             {0x802756E0, stand_in<0x802756E0, kOtherSlot, 1>},
             {0x80272860, stand_in<0x80272860, kOtherSlot, 1, 2>},
             {0x802762BC, stand_in<0x802762BC, kOtherSlot, 1>},
             {0x802762B0, stand_in<0x802762B0, kOtherSlot, 1>},
             {0x8027781C, stand_in<0x8027781C, kOtherSlot, 1>},
             {0x8027C8D0, stand_in<0x8027C8D0, kOtherSlot, 2, 1, 3>},
             {0x8027C0A8, stand_in<0x8027C0A8, kOtherSlot, 1, 2>},
             {0x80388220, stand_in<0x80388220, kOtherSlot, 3>},
             {0x803732E8, stand_in<0x803732E8, kOtherSlot, 1>},
             {0x8027CBA4, stand_in<0x8027CBA4, kOtherSlot, 1>},
             {0x8027CB3C, stand_in<0x8027CB3C, kOtherSlot, 1>},
             {0x8027B964, stand_in<0x8027B964, kOtherSlot, 2>},
             {0x8027BA54, stand_in<0x8027BA54, kOtherSlot, 2>},
             {0x8027C8B0, stand_in<0x8027C8B0, kOtherSlot, 1>},
             {0x80370928, stand_in<0x80370928, kOtherSlot, 1>},
             {0x8026BD54, stand_in<0x8026BD54, kOtherSlot, 1>},
             {0x80275258, stand_in<0x80275258, kOtherSlot, 1>},
             {0x80274ECC, stand_in<0x80274ECC, kOtherSlot, 2>},
             {0x8026AE84, stand_in<0x8026AE84, kOtherSlot, 4>},
             {0x8026D564, stand_in<0x8026D564, kOtherSlot, 1>},
             {0x80274FDC, stand_in<0x80274FDC, kOtherSlot, 4>},
             {0x80275070, stand_in<0x80275070, kOtherSlot, 2>},
             {0x802759DC, stand_in<0x802759DC, kOtherSlot, 2>},
             {0x8026BD3C, stand_in<0x8026BD3C, kOtherSlot, 1>},
             {0x80275D5C, box_apply},
             {0x80086644, fighter_pos},
             {0x80056C54, floor_query},
             {0x8000B1CC, joint_point},
         })
      port(addr, fn, none);
    if (own) {
      port(0x802EAC8C, internal<0x802EAC8C, kOtherSlot>, none);
      // One float is logged beside the object because this function takes the distance ahead in
      // f1.
      port(0x802EA804, internal<0x802EA804, kAheadSlot, 1, 1>, r3);
      port(0x802EA674, internal<0x802EA674, kBehindSlot>, r3);
      port(0x802EA6F4, internal<0x802EA6F4, kAttackSlot>, r3);
      port(0x802EA988, internal<0x802EA988, kWallValueSlot, 1, 2>, r3);
      for (const auto& [addr, fn] : std::initializer_list<std::pair<u32, rt::HostFn>>{
               {0x802E9738, internal<0x802E9738, kOtherSlot>},
               {0x802E93C8, internal<0x802E93C8, kOtherSlot>},
               {0x802E9494, internal<0x802E9494, kOtherSlot>},
               {0x802EA334, internal<0x802EA334, kOtherSlot>},
               {0x802EA2A0, internal<0x802EA2A0, kOtherSlot>},
               {0x802E9308, internal<0x802E9308, kOtherSlot>},
               {0x802E9038, internal<0x802E9038, kOtherSlot>},
               {0x802E9BA0, internal<0x802E9BA0, kOtherSlot>},
               {0x802E9D50, internal<0x802E9D50, kOtherSlot>},
               {0x802E98E0, internal<0x802E98E0, kOtherSlot>},
               {0x802E9A00, internal<0x802E9A00, kOtherSlot>},
               {0x802EA478, internal<0x802EA478, kOtherSlot, 3>},
           })
        port(addr, fn, none);
    }
    rt::Cpu& c = cpu();
    // This part of the pool is addressed from r2, so its place follows the register instead of
    // being a fixed address. The singles lie four bytes apart: the seventh, -12.0, lands at k +
    // 0x18 and is the same depth that lay stores for a held fighter.
    const u32 k = c.regs.gpr[2] + 0x7100;
    const f32 singles[] = {2.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.9f, -12.0f};
    for (u32 i = 0; i < std::size(singles); ++i) put(k + 4 * i, singles[i]);
    // The unit's pool: distance ahead, knock-back factor, conversion, K0-K3.
    put(0x804DD854, 6.5f);
    put(0x804DD858, 0.75f);
    // The value is 2^52 + 2^31. PowerPC code converts a signed word by flipping its sign bit,
    // putting it below the high word 0x43300000 and subtracting this constant: 4 becomes
    // 0x4330000080000004, and the difference is 4.0. With another value here, converted integers
    // would come out wrong.
    rt::write64(c, 0x804DD860, 0x4330000080000000);
    put(0x804DD86C, 0.0f);
    put(0x804DD88C, 0.25f);
    put(0x804DD898, 57.29578f);
    put(0x804DD89C, 10.0f);
    word(0x804D6D40, kTuning);
    put(kTuning + 8, 0.4f);
    word(kAttrs + 0x00, kStats);
    put(kCommonAttrs + 0x10, 0.1f);
    put(kCommonAttrs + 0x14, 2.75f);
    // Objects keep their data pointer at +0x2C, as the hold tests set up for the item's own
    // object. The fighter object gets one too, so that following it does not lead to address zero.
    word(kFighter + 0x2C, 0x80B18000);
  }
};

// The attribute block: plain values, then values whose sign shows.
struct Attrs {
  const char* what;
  // hit_points and walk_speed are stored in the separate block at kStats; the remaining fields go
  // into kAttrs itself.
  u32 hit_points, bounce_wait;
  f32 walk_speed, flinch, fall_keep, reach, lunge;
  // The second set gives these the top bit, so the kind of widening shows: 0xFFF6 is -10 when
  // sign-extended and 65526 when zero-extended, and 0x8003 is -32765 or 32771.
  u16 walk_time, hold_scale, cooldown;
  // A byte of 0x83 is 131 unsigned and -125 signed, so a wrong extension changes the value.
  u8 chance;
};
// Entry 0 is also the base of the counter, damage, floor and box tests. The damage totals are
// chosen around its 10 hit points and 0.5 flinch, so changing either moves those cases off their
// limits.
const Attrs kAttrSets[] = {
    {"plain attributes", 10, 12, 0.75f, 0.5f, 0.25f, 20.0f, 2.5f, 30, 4, 90, 3},
    {"negative halfwords", 40, 0xFFFFFFF6, -1.25f, 0.3f, 1.5f, 3.0f, -0.5f, 0xFFF6, 0x8003, 0xFFFF, 0x83},
};

// Writes must keep the guest's widths. The halfwords at 0x18, 0x1A and 0x1C and the byte at 0x1E
// are packed together, so a 32-bit store at 0x18 would run over the next halfword.
void lay_attrs(Bench& b, const Attrs& a) {
  b.word(kStats, a.hit_points);
  b.put(kStats + 4, a.walk_speed);
  b.word(kAttrs + 0x04, a.bounce_wait);
  b.put(kAttrs + 0x08, a.flinch);
  b.put(kAttrs + 0x0C, a.fall_keep);
  b.put(kAttrs + 0x10, a.reach);
  b.put(kAttrs + 0x14, a.lunge);
  rt::write16(b.cpu(), kAttrs + 0x18, a.walk_time);
  rt::write16(b.cpu(), kAttrs + 0x1A, a.hold_scale);
  rt::write16(b.cpu(), kAttrs + 0x1C, a.cooldown);
  rt::write8(b.cpu(), kAttrs + 0x1E, a.chance);
}

struct Fixture {
  const char* what;
  // Counters are kept as raw words so that negative values can be given by their bits: 0xFFFFFFF6
  // is -10. A nonzero held also decides the part and the depth that lay writes.
  u32 state, timer, steps, cooldown, reactions, damage, held, airborne, joint_flags, contacts;
  f32 facing, saved_facing, vel_x, vel_y, v70, pos_x, fighter_x, fighter_y;
};
// Entry 0 is the base case that the counter, damage and floor tests modify. The others add
// extremes: NaN and -0.0 tell apart comparisons that agree on ordinary numbers, and 0x80000000
// shows wrapping, since one less is 0x7FFFFFFF.
const Fixture kFixtures[] = {
    {"walking, nobody held", 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f, -1.0f, 2.0f, 0.15f, -0.5f, 1.0f, 4.0f, 3.0f},
    {"lying, holding, in the air", 8, 10, 81, 5, 2, 9, kFighter, 1, 0x02000000, 0x0FC0, -1.0f, 1.0f, -3.0f, 1.0f, 0.5f,
     4.0f, 4.0f, 5.0f},
    {"thrown, counters negative", 14, 0xFFFFFFF6, 0xFFFFFFFF, 0xFFFFFFFF, 1, 0x7FFFFFF0, kFighter, 0, 0x00800040,
     0x003F, 0.0f, 0.0f, 0.5f, 0.2f, 0.0f, -2.0f, -22.0f, -5.0f},
    {"collapsing, NaN facing", 7, 1, 26, 1, 3, 11, 0, 2, 0x40, 0x0FFF, kNaN, kNaN, kNaN, -0.0f, kNaN, kNaN, 1.0f, kNaN},
    {"lying bounce, lowest counters", 12, 0x80000000, 0x80000000, 0x80000000, 0x80000000, 0x80000000, kFighter, 1, 0,
     0x1000, -0.0f, 1.0f, 1e30f, 0.06f, 1.0f, 20.0f, 0.0f, 0.0f},
};

void lay(Bench& b, const Fixture& x) {
  b.word(kItem + 0x24, x.state);
  b.word(kItem + 0xE1C, x.timer);
  b.word(kItem + 0xE18, x.steps);
  b.word(kItem + 0xE20, x.cooldown);
  b.word(kItem + 0xE24, x.reactions);
  b.word(kItem + 0xC9C, x.damage);
  b.word(kItem + 0xE0C, x.held);
  // The part and the depth follow from held so that the three words agree: all zero with nobody
  // held, otherwise part 0x85 and depth -12.0.
  b.word(kItem + 0xE14, x.held == 0 ? 0 : 0x85);
  b.put(kItem + 0xE10, x.held == 0 ? 0.0f : -12.0f);
  b.word(kItem + 0xC0, x.airborne);
  b.word(kJoint + 0x14, x.joint_flags);
  b.word(kItem + 0x378 + 0x134, x.contacts);
  b.word(kItem + 0x4C4, 0x8000002B);
  b.put(kItem + 0x2C, x.facing);
  b.put(kItem + 0x30, x.saved_facing);
  b.put_vec(kItem + 0x40, x.vel_x, x.vel_y, 0.625f);
  b.put(kItem + 0x70, x.v70);
  b.put_vec(kItem + 0x4C, x.pos_x, 1.5f, -0.75f);
  b.put_vec(kItem + 0x378 + 4, 7.0f, 8.0f, 9.0f);
  b.put_vec(kItem + 0xC1C, 1.5f, -2.5f, 3.25f);
  b.put(kItem + 0xC28, 8.0f);
  b.put_vec(kItem + 0xE50, 2.25f, 0.7f, -1.1f);
  b.put(kItem + 0xE5C, 6.5f);
  rt::write8(b.cpu(), kItem + 0xDCA, 0xA5);
  // The mixed bits show whether a function touches only its own. In the hold tests, letting go on
  // the floor sets 0x20 in this byte; from 0x9A that gives 0xBA, and a store of the whole byte
  // would lose the rest.
  rt::write8(b.cpu(), kItem + 0xDCB, 0x9A);
  b.word(kItem + 0xDEC, 0x44);
  b.put_vec(kFighterPos, x.fighter_x, x.fighter_y, 0.5f);
  // The floor here, then ahead: points and normals.
  b.put_vec(kFloorOut, 0.0f, 0.0f, 0.0f);
  b.put_vec(kFloorOut + 12, 0.1f, 0.995f, 0.0f);
  // The second floor point lies 6.5 ahead of the item, the same distance as in the pool: with
  // pos_x at 1.0 it is at 7.5. A NaN pos_x makes this point NaN as well.
  b.put_vec(kFloorOut + 24, x.pos_x + 6.5f, 1.6f, -0.75f);
  b.put_vec(kFloorOut + 36, -0.2f, 0.98f, 0.001f);
  b.put_vec(kJointOut, 3.5f, -4.5f, 12.25f);
  // The first floor query of a case must start at record 0; a count left from an earlier case
  // would shift the points and normals.
  b.word(kCounter, 0);
}

struct Answers {
  const char* what;
  u32 anim, step, wall, randi, nearest, capture_motion, floor, launch, create, joint, ahead, behind, attack, value;
  // These go through float_answers, apart from the integer answers above. The two angles are taken
  // in call order.
  f32 randf, damage, facing, angle1, angle2;
};
// The third set uses 0x80000000 and 0xFFFFFFFF as true results. Both are nonzero but negative when
// signed, so code testing for 1 or for a positive value parts from code testing for nonzero.
const Answers kAnswers[] = {
    {"ended, nothing found", 0, 0, 0, 0, 0, 0, 0, 0, 0, kJoint, 0, 0, 0, 0, 0.1f, 3.0f, -1.0f, 0.1f, 0.1f},
    {"running, all found", 1, 0x0F, 8, 1, kFighter, 0, 7, 1, kGObj, kJoint, 1, 1, 1, 4, 0.9f, 1.5f, 1.0f, 0.05f, 0.3f},
    {"ended, odd answers", 0,          0xFFFFFFFF, 4, 0xFFFFFFFF, kFighter, 1,    0x80000000, 0xFFFFFFFF, kGObj, kJoint,
     0x80000000,           0xFFFFFFFF, 0xFFFFFFFF, 8, 0.4f,       -2.5f,    0.0f, kNaN,       -3.0f},
};

// The step, floor, joint, random float and angle slots get two answers, for functions that call
// twice. A test wanting other answers must set them after this call, because it fills the same
// slots.
void give(Bench& b, const Answers& a) {
  b.answers(kAnimSlot, {a.anim});
  b.answers(kStepSlot, {a.step, a.step});
  b.answers(kWallSlot, {a.wall});
  b.answers(kRandiSlot, {a.randi});
  b.answers(kNearestSlot, {a.nearest});
  b.answers(kCaptureMotionSlot, {a.capture_motion});
  b.answers(kFloorSlot, {a.floor, a.floor});
  b.answers(kLaunchSlot, {a.launch});
  b.answers(kCreateSlot, {a.create});
  b.answers(kJointSlot, {a.joint, a.joint});
  b.answers(kAheadSlot, {a.ahead});
  b.answers(kBehindSlot, {a.behind});
  b.answers(kAttackSlot, {a.attack});
  b.answers(kWallValueSlot, {a.value});
  b.float_answers(kRandfSlot, {a.randf, a.randf});
  b.float_answers(kDamageSlot, {a.damage});
  b.float_answers(kFacingSlot, {a.facing});
  // In the second set the angles differ by 0.25 radians, about 14.3 degrees with the pool's
  // 57.29578 and so past its 10.0; in the first set they are equal.
  b.float_answers(kAngleSlot, {a.angle1, a.angle2});
}

// Arguments beyond r3: the fighter and part for the seize, the facing for
// the stage creation, mode and variant for the box, the offsets for the
// wall value.
void arguments(Bench& b, u32 fn, std::initializer_list<u32>& args) {
  // The lists must be static: an initializer_list does not own its elements, and assigning it to
  // args copies only the reference to them. With plain locals, args would dangle once this
  // function returns.
  static const std::initializer_list<u32> seize = {kGObj, kFighter, 0x85};
  static const std::initializer_list<u32> create = {0x80B40000, 0xFFFFFFFF};
  static const std::initializer_list<u32> box = {kGObj, 3, 4};
  if (fn == 0x802EAAEC) args = seize;
  if (fn == 0x802EA9FC) args = create;
  if (fn == 0x802EA478) args = box;
  // Both halves of the paired-single register get the same value. They are loaded for all
  // functions, as those without float parameters do not depend on them. The floor-ahead function
  // therefore runs here with a distance of 1.75, while its own test uses 6.5.
  b.cpu().regs.fpr[1] = {1.75, 1.75};
  b.cpu().regs.fpr[2] = {-0.5, -0.5};
}

// A function gets 3 answer sets times 2 attribute sets times 5 fixtures, so 30 cases for a
// floating-point mode. Everything is laid afresh for each, because the function under test changes
// the item.
void over_fixtures(Bench& b, std::initializer_list<u32> functions) {
  for (const u32 fn : functions) {
    SCOPED_TRACE(::testing::Message() << std::hex << fn);
    both_fp_modes::for_cases_in_both_fp_modes(kAnswers, [&](const Answers& a) {
      for (const Attrs& attrs : kAttrSets) {
        SCOPED_TRACE(attrs.what);
        for (const Fixture& x : kFixtures) {
          SCOPED_TRACE(x.what);
          b.reset();
          // FPSCR holds the rounding mode and sticky exception bits, which would otherwise carry
          // over from the previous case.
          b.cpu().regs.fpscr = 0;
          give(b, a);
          lay_attrs(b, attrs);
          lay(b, x);
          // The list starts again as the object alone for each case; arguments replaces it for
          // three functions and leaves it for the rest.
          std::initializer_list<u32> args = {kGObj};
          arguments(b, fn, args);
          b.check("morrowen function", fn, args);
        }
      }
    });
  }
}

constexpr u32 kCallers[] = {
    0x802E8BCC, 0x802E8CD8, 0x802E8F24, 0x802E8F7C, 0x802E8F84, 0x802E8FFC, 0x802E90E8, 0x802E91AC, 0x802E92A0,
    0x802E9354, 0x802E935C, 0x802E938C, 0x802E959C, 0x802E9624, 0x802E9674, 0x802E969C, 0x802E9780, 0x802E9850,
    0x802E98A4, 0x802E9948, 0x802E9950, 0x802E99C4, 0x802E9A38, 0x802E9B60, 0x802E9B64, 0x802E9BE4, 0x802E9D10,
    0x802E9D14, 0x802E9D94, 0x802E9D9C, 0x802E9DE8, 0x802E9F28, 0x802EA004, 0x802EA008, 0x802EA010, 0x802EA0A0,
    0x802EA0A4, 0x802EA0E0, 0x802EA108, 0x802EA150, 0x802EA154, 0x802EA1B4, 0x802EA204, 0x802EA24C, 0x802EA27C,
    0x802EA308, 0x802EA310, 0x802EA314, 0x802EA394, 0x802EA39C, 0x802EA3B8, 0x802EA3D8, 0x802EA3E0, 0x802EA3FC,
    0x802EA41C, 0x802EA9FC, 0x802EAAEC, 0x802EADD8, 0x802EAE80, 0x802EAF28};

TEST(MorrowenLockstep, FunctionsOverTheFixtures) {
  Bench b(true);
  for (const u32 fn : kCallers) over_fixtures(b, {fn});
}

// With the inner functions left in place, one that calls another runs both, so a mismatch reported
// here may come from the callee.
TEST(MorrowenLockstep, FunctionsTheOthersCallOverTheFixtures) {
  Bench b(false);
  for (const u32 fn : kInternal) over_fixtures(b, {fn});
}

// One lockstep case per value of a counter, over both answer sets that
// end or keep the animation.
void over_counter(Bench& b, u32 fn, u32 field, std::initializer_list<u32> values) {
  for (const u32 v : values) {
    SCOPED_TRACE(::testing::Message() << std::hex << fn << " at " << std::dec << i32(v));
    both_fp_modes::for_cases_in_both_fp_modes(kAnswers, [&](const Answers& a) {
      b.reset();
      b.cpu().regs.fpscr = 0;
      give(b, a);
      lay_attrs(b, kAttrSets[0]);
      lay(b, kFixtures[0]);
      // This must follow lay, which writes the step count and the timer itself and would put the
      // fixture's zero back.
      b.word(kItem + field, v);
      b.check("counter", fn, {kGObj});
    });
  }
}

// The counts come in neighbouring pairs, such as 26 and 27 or 41 and 42, so a comparison off by
// one changes the outcome for one of them. At the ends, 0x7FFFFFFF plus one wraps to 0x80000000,
// which is negative and tests that the comparisons are signed.
TEST(MorrowenLockstep, BoxStagesAtEachBoundary) {
  Bench b(true);
  over_counter(b, 0x802E9780, 0xE18, {0x80000000, 0, 26, 27, 41, 42, 65, 66, 80, 81, 0x7FFFFFFF});
  over_counter(b, 0x802E9A38, 0xE18, {0x80000000, 45, 46, 86, 87, 129, 130, 169, 170, 260, 261, 0x7FFFFFFF});
}

TEST(MorrowenLockstep, LungeTimerAtItsLimits) {
  Bench b(true);
  over_counter(b, 0x802E9D9C, 0xE1C, {0, 36, 37, 38, 113, 114, 0x7FFFFFFF, 0x80000000});
  // Around zero a countdown shows which test it uses: 1 drops to 0, 0 drops to -1 and 0xFFFFFFFF
  // to -2, so a check for exactly zero and one for zero or less give different results.
  over_counter(b, 0x802E8F84, 0xE1C, {0, 1, 10, 0xFFFFFFFF});
  over_counter(b, 0x802E91AC, 0xE1C, {0, 1, 2, 0xFFFFFFFF});
  over_counter(b, 0x802E9BE4, 0xE1C, {0, 1, 140, 0xFFFFFFFF});
  over_counter(b, 0x802E959C, 0xE1C, {0, 1, 2, 0xFFFFFFFF});
  over_counter(b, 0x802E9624, 0xE1C, {0, 1, 2, 0xFFFFFFFF});
  over_counter(b, 0x802E9950, 0xE1C, {0, 1, 0xFFFFFFFF});
}

// The damage reaction over totals around the hit points and the strong-hit
// limit, the reaction count, the draw and the floor ahead.
TEST(MorrowenLockstep, DamageReactionOverTotalsAndDraws) {
  // The stubbed inner functions are needed here: the floor-ahead result comes from the case's
  // ahead value, not from a real floor query.
  Bench b(true);
  struct Case {
    const char* what;
    // total is the damage stored before the hit is added.
    u32 state, total, reactions, randi, ahead;
    f32 hit, randf;
  };
  // With 10 hit points, 7 + 3 is exactly 10 and 8 + 3 is one past. The strong limit is half of
  // that, 10 * 0.5 = 5, so 2 + 3 lies on it and 3 + 3 is past it. Each limit has a case on it and
  // a case beyond, which fixes whether the comparison includes equality.
  const Case cases[] = {
      {"at the hit points", 2, 7, 0, 0, 1, 3.0f, 0.5f},
      {"one past the hit points, draw below", 2, 8, 0, 0, 1, 3.0f, 0.1f},
      {"one past, draw at the chance", 2, 8, 0, 0, 1, 3.0f, 0.4f},
      {"at the strong limit", 2, 2, 0, 0, 1, 3.0f, 0.5f},
      {"past the strong limit, floor ahead", 2, 3, 0, 0, 1, 3.0f, 0.5f},
      {"no floor, first reaction", 2, 3, 1, 0, 0, 3.0f, 0.5f},
      {"no floor, third reaction, draw 1", 2, 3, 2, 1, 0, 3.0f, 0.5f},
      {"no floor, third reaction, draw 0, low", 2, 3, 2, 0, 0, 3.0f, 0.3f},
      {"no floor, third reaction, draw 0, high", 2, 3, 5, 0, 0, 3.0f, 0.45f},
      {"fractional hit truncated", 2, 4, 0, 0, 0, 0.99f, 0.5f},
      {"negative hit", 2, 4, 0, 0, 0, -6.5f, 0.5f},
      {"huge hit saturates", 2, 4, 0, 0, 0, 3e9f, 0.5f},
      {"NaN hit", 2, 4, 0, 0, 0, kNaN, 0.5f},
      {"thrown", 14, 0, 0, 0, 1, 0.0f, 0.5f},
      {"lying", 8, 0, 0, 0, 1, 0.0f, 0.5f},
      {"bouncing while lying", 12, 0, 0, 0, 1, 9.0f, 0.5f},
      {"negative total", 2, 0xFFFFFF00, 0, 0, 1, 1.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    both_fp_modes::for_cases_in_both_fp_modes(kAnswers, [&](const Answers& a) {
      b.reset();
      b.cpu().regs.fpscr = 0;
      give(b, a);
      b.answers(kRandiSlot, {c.randi});
      b.answers(kAheadSlot, {c.ahead});
      // PowerPC's float-to-integer conversion truncates and saturates: 0.99 gives 0, -6.5 gives
      // -6, 3e9 gives 0x7FFFFFFF and NaN gives 0x80000000. A plain C++ cast is undefined for the
      // last two. Adding the stored 4 to 0x7FFFFFFF wraps to 0x80000003, a negative total.
      b.float_answers(kDamageSlot, {c.hit});
      b.float_answers(kRandfSlot, {c.randf});
      lay_attrs(b, kAttrSets[0]);
      lay(b, kFixtures[0]);
      b.word(kItem + 0x24, c.state);
      b.word(kItem + 0xC9C, c.total);
      b.word(kItem + 0xE24, c.reactions);
      b.check("damage", 0x802E8CD8, {kGObj});
    });
  }
}

// The floor-ahead test over normals whose angles and planes lie within,
// at and past the limits.
TEST(MorrowenLockstep, FloorAheadOverNormals) {
  Bench b(false);
  struct Case {
    const char* what;
    f32 a1, a2, nx2, ny2, px2, py2;
  };
  // Angles are in radians: 10 / 57.29578 is the 10 degree limit, and 1.8 against 1.5 is about 17.2
  // degrees. The normals are flat, so only height matters: against the item's y of 1.5, the points
  // at 1.7, 2.0 and 1.0 are steps of 0.2, 0.5 and -0.5, on either side of the pool's 0.25.
  const Case cases[] = {
      {"same floor", 1.5f, 1.5f, 0.0f, 1.0f, 7.5f, 1.5f},
      {"angles at the limit", 1.5f, 1.5f + 10.0f / 57.29578f, 0.0f, 1.0f, 7.5f, 1.5f},
      {"angles past the limit", 1.5f, 1.8f, 0.0f, 1.0f, 7.5f, 1.5f},
      {"angles past, the other way", 1.8f, 1.5f, 0.0f, 1.0f, 7.5f, 1.5f},
      {"plane step within", 1.5f, 1.5f, 0.0f, 1.0f, 7.5f, 1.7f},
      {"plane step past", 1.5f, 1.5f, 0.0f, 1.0f, 7.5f, 2.0f},
      {"plane step down past", 1.5f, 1.5f, 0.0f, 1.0f, 7.5f, 1.0f},
      {"NaN angle", kNaN, 1.5f, 0.0f, 1.0f, 7.5f, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    both_fp_modes::for_cases_in_both_fp_modes(kAnswers, [&](const Answers& a) {
      b.reset();
      b.cpu().regs.fpscr = 0;
      give(b, a);
      // The first query finds a floor, while the second answers 0, 7 or 0x80000000 from the answer
      // set, so a miss ahead is covered for each geometry.
      b.answers(kFloorSlot, {3, a.floor});
      b.float_answers(kAngleSlot, {c.a1, c.a2});
      lay_attrs(b, kAttrSets[0]);
      lay(b, kFixtures[0]);
      b.put_vec(kFloorOut + 12, 0.0f, 1.0f, 0.0f);
      b.put_vec(kFloorOut + 24, c.px2, c.py2, -0.75f);
      b.put_vec(kFloorOut + 36, c.nx2, c.ny2, 0.0f);
      // The distance agrees with the laid point: the item's x of 1.0 plus 6.5 is the 7.5 used as
      // px2 in the cases.
      b.cpu().regs.fpr[1] = {6.5, 6.5};
      b.check("floor ahead", 0x802EA804, {kGObj});
    });
  }
}

// The box of every mode and variant, and modes outside the table.
TEST(MorrowenLockstep, BoxOfEveryModeAndVariant) {
  Bench b(false);
  // 0xFFFFFFFF is -1 when signed, so it passes a signed upper bound but fails an unsigned one. No
  // answers are queued in this test; a callee that drew one would need give first.
  for (const u32 mode : {0u, 1u, 2u, 3u, 4u, 0xFFFFFFFFu})
    for (const u32 variant : {0u, 1u, 2u, 3u, 4u, 5u, 0x80000001u}) {
      // Variant 0x80000001 shows how an index is scaled: times four in 32 bits it wraps to 4, the
      // same offset as variant 1, whereas a comparison of the full word tells the two apart.
      SCOPED_TRACE(::testing::Message() << mode << ", " << variant);
      both_fp_modes::for_cases_in_both_fp_modes(kFixtures, [&](const Fixture& x) {
        b.reset();
        b.cpu().regs.fpscr = 0;
        lay_attrs(b, kAttrSets[0]);
        lay(b, x);
        b.check("box", 0x802EA478, {kGObj, mode, variant});
      });
    }
}

}  // namespace
}  // namespace item_morrowen_lockstep_test
}  // namespace korv::game::item_morrowen_lockstep_test
