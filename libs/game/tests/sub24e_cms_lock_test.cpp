// The fighter's action-state change in lockstep with guest code written from
// its steps, in both floating-point modes: the release of the old state under
// each keep bit, the ground and air resets, both state tables, the animation
// start from the start or mid-way with each blend rule, the pulse, the part
// snap, the speed seeding, the script starts, the no-animation reset, the
// callback slots and the assertions. The stand-ins leave their argument
// registers and return address in guest memory, so that a wrong argument or
// return address shows as a store mismatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <string>
#include <vector>

#include "base/fatal.h"
#include "game/records/fighter.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "rt/lockstep_state.h"
#include "rt/mismatch.h"
#include "testing/fatal_text.h"
#include "testing/guest_code.h"

// Both pieces of guest code are loaded into the bench by the fixture's constructor, before any
// check is made.
const korv::testing::GuestCode& guest_code_sub24e_cms_lock();
const korv::testing::GuestCode& guest_code_sub24e_cms_lock_elsewhere();

namespace korv::game::sub24e_cms_lock_test {
namespace {

constexpr u32 kChange = 0x800693AC;
namespace callee {
// Each address here also needs an entry in the constructor's stand_ins list, which is what puts
// its calls into the trace. kLeaveState is the one reached through a slot of the record,
// cb_leave_state.
constexpr u32 kAssert = 0x80388220, kMtxDirty = 0x803732E8, kQueueFlush = 0x80067624, kAttackOff = 0x8007AFF8,
              kHammer = 0x8007C114, kHurtA = 0x8007B62C, kHurtB = 0x8007B0C0, kHurtC = 0x8007B4E0,
              kPartsOff = 0x80074A8C, kAnimOff = 0x80070654, kParasol = 0x8007E994, kParasolSet = 0x8007E83C,
              kAnimA = 0x80070F28, kAnimB = 0x80070E74, kRumbleStop = 0x8007ECD4, kCollA = 0x8007B6EC,
              kCollB = 0x8007B760, kE2F4 = 0x8007E2F4, kFloorSkip = 0x8004CBF4, kDEEA8 = 0x800DEEA8,
              kShowHeld = 0x8007F578, kC0134 = 0x800C0134, kEffectsOff = 0x8007DB24, kRemoveAll = 0x80371590,
              kSlotNotice = 0x8003FE1C, kSlotGround = 0x80040330, kF884 = 0x80088884, kF8E0 = 0x800888E0,
              kF7CC = 0x800887CC, kRotX = 0x8007592C, kRotY = 0x80075AF0, kRotZ = 0x80075CB4, kAttackId = 0x800890D0,
              kMoveInfo = 0x800895E0, kColourAnim = 0x800C8B2C, kSlotMove = 0x80037C60, kBlendSetUp = 0x8009E7B4,
              kAnimLoad = 0x80085CD8, kSourceColl = 0x8007B8CC, kAnimStart = 0x8006EBE8, kAnimStep = 0x8006E9B4,
              kSetRotation = 0x8007584C, kScriptResume = 0x8007349C, kScriptFrame = 0x80073354,
              kScriptPrep = 0x800C0408, kScriptStart = 0x80073240, kAnimStop = 0x80070758, kClampGroundVel = 0x8007CC78,
              kLeaveState = 0x80123400;
}  // namespace callee

// The GObj leads to the joint at +0x28 and to the record at +0x2C. The blocks lie far apart, so a
// store at a wrong offset does not land in a neighbour unnoticed.
constexpr u32 kFighter = 0x80800000, kGObj = 0x80810000, kRoot = 0x80820000, kCommon = 0x80830000;
constexpr u32 kSource = 0x80840000, kSourceGObj = 0x80850000;
constexpr u32 kCommonTable = 0x80860000, kKindTable = 0x80870000, kAnimEntries = 0x80880000, kBlendEntries = 0x80890000,
              kParts = 0x808A0000, kJointA = 0x808B0000, kJointB = 0x808C0000, kAnimJoint2 = 0x808E0000,
              kSourceAnimEntries = 0x808F0000, kSourceBlendEntries = 0x808F8000;
constexpr u32 kCommonDataPtr = 0x804D6554;
// Guest code that marks kAnswers + 0x40 and stops at the guest assertion.
constexpr u32 kElsewhere = 0x80123600;
// These are addresses, not values: the guest code loads its constants from there. A start or blend
// argument counts as "none" or "unset" when it equals what the constructor planted at the address.
constexpr u32 kNone = 0x804D8254, kUnit = 0x804D8250, kUnset = 0x804D8258, kRotYFactor = 0x804D8270, kBias = 0x804D8278;
// Unusual constants, so that a folded 0.0, 1.0 or -1.0 shows.
constexpr f32 kNoneValue = 0.25f, kUnitValue = 1.75f, kUnsetValue = -3.5f;

// Where the stand-ins leave what they were called with: a count, then one
// record per call (target, LR, r1, the callee's integer arguments from r3,
// its float arguments from f1 as doubles); registers a callee does not take
// are not its caller's to fix.
constexpr u32 kTrace = 0x80900000, kRecord = 64;
// The stand-ins' answers: the parasol status, whether the animation load
// drops the animation, and what the leave callback saw.
constexpr u32 kAnswers = 0x80910000;
enum : u32 {
  kParasolAnswer = 0x0,
  kDropAnimation = 0x4,
  kMeddle = 0x8,
  kRedirect = 0xC,
  kSeenCbAnim = 0x10,
  kSeenAnimId = 0x14,
  kSeenState = 0x18
};

// Appends one record to the trace. Integers lie from +12 and doubles from +32, which leaves room
// for five integers and four doubles in the 64 bytes; more would run into the next field. With two
// integers and one float, the words used are +12, +16 and the pair at +32.
void log_call(rt::Cpu& c, u32 target, u32 ints, u32 floats) {
  const u32 n = rt::read32(c, kTrace);
  const u32 at = kTrace + 0x10 + kRecord * n;
  rt::write32(c, at, target);
  rt::write32(c, at + 4, c.regs.lr);
  rt::write32(c, at + 8, c.regs.gpr[1]);
  for (u32 i = 0; i < ints; ++i) rt::write32(c, at + 12 + 4 * i, c.regs.gpr[3 + i]);
  // The register is stored as its full 64 bits, so an argument that was rounded to single too
  // early, or a NaN with another payload, differs from the expected one.
  for (u32 i = 0; i < floats; ++i) rt::write64(c, at + 32 + 8 * i, std::bit_cast<u64>(c.regs.fpr[1 + i].ps0));
  rt::write32(c, kTrace, n + 1);
}

// A callee leaves the volatile registers as it likes: no value may be read
// back from them after a call.
void clobber(rt::Cpu& c, bool result_in_r3) {
  // All the junk is derived from the call count and the register number. Two runs that make the
  // same calls get the same junk, so the clobbering adds no mismatch of its own.
  const u32 n = rt::read32(c, kTrace);
  // r1 is the stack pointer and r2 a fixed base register, which a callee must not change. r3 is
  // spared only where it carries the result.
  for (u32 r = 0; r <= 12; ++r)
    if (r != 1 && r != 2 && (r != 3 || !result_in_r3)) c.regs.gpr[r] = 0xBAD00000u | (n << 8) | r;
  // Steps of 16 per call leave room for the fourteen registers, so no value repeats: f3 after the
  // second call becomes -1000 - 32 - 3 = -1035.
  for (u32 f = 0; f <= 13; ++f) c.regs.fpr[f].ps0 = c.regs.fpr[f].ps1 = -1000.0 - 16.0 * n - f;
  c.regs.ctr = 0xC7C70000u | n;
  c.regs.cr = 0x24842000u ^ n;
}

// Writes the bit pattern, so NaN payloads and the sign of zero survive.
void put_f32(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, std::bit_cast<u32>(v)); }

// Clears first and sets afterwards, so a bit named in both masks ends up set.
void change_byte(rt::Cpu& c, u32 addr, u8 clear, u8 set) { rt::write8(c, addr, (rt::read8(c, addr) & ~clear) | set); }

// With kMeddle on, some callees change the flags that the change tests after
// them, so that a test made on a byte read before the call shows.
void meddle(rt::Cpu& c, u32 target) {
  // The answer is read from guest memory at every call, so a setup switches the meddling on by
  // writing one word.
  if (!rt::read32(c, kAnswers + kMeddle)) return;
  const u32 fp = kFighter;
  // Each case changes one flag byte or word of the fighter under test. The bits are those that
  // held_everything or the planted tables leave in the opposite state, so the change has something
  // to undo.
  switch (target) {
    case callee::kAttackOff: change_byte(c, fp + 0x2219, 0x08, 0); break;
    case callee::kHurtA: change_byte(c, fp + 0x221A, 0x04, 0); break;
    case callee::kCollB: change_byte(c, fp + 0x2221, 0, 0x01); break;
    case callee::kSlotNotice: change_byte(c, fp + 0x2227, 0, 0x01); break;
    case callee::kColourAnim: change_byte(c, fp + 0x2071, 0x02, 0); break;
    case callee::kAnimStep: change_byte(c, fp + fighter::anim_flags, 0x80, 0); break;
    case callee::kE2F4: rt::write32(c, fp + fighter::item_guard_word, 0); break;
    case callee::kDEEA8: change_byte(c, fp + 0x221E, 0, 0x10); break;
    case callee::kScriptFrame: rt::write32(c, fp + fighter::anim_id, 0xFFFFFFFFu); break;
    default: break;
  }
}

template <u32 Target, u32 Ints, u32 Floats = 0>
void stand_in(rt::Cpu& c) {
  log_call(c, Target, Ints, Floats);
  meddle(c, Target);
  clobber(c, false);
}
void parasol(rt::Cpu& c) {
  log_call(c, callee::kParasol, 1, 0);
  clobber(c, true);
  // Written after the clobbering, so that the planted answer is what the caller finds in r3.
  // 0xFFFFFFFF stands for no parasol.
  c.regs.gpr[3] = rt::read32(c, kAnswers + kParasolAnswer);
}
// Takes the move word over into the record, as the colour checks then read it.
void move_info(rt::Cpu& c) {
  log_call(c, callee::kMoveInfo, 2, 0);
  // Has to happen before the clobbering, while r3 still holds the record and r4 the move word.
  rt::write32(c, c.regs.gpr[3] + fighter::move_info, c.regs.gpr[4]);
  clobber(c, false);
}
// Each animation step leaves new motion speeds, which the seeding reads.
void anim_step(rt::Cpu& c) {
  log_call(c, callee::kAnimStep, 1, 0);
  // This callee is given the GObj, so the record is fetched through +0x2C.
  const u32 fp = rt::read32(c, c.regs.gpr[3] + 0x2C);
  // The count makes the speeds differ from step to step: if the step is the 20th call of the
  // trace, the two become 22.5 and -21.25. Code that seeds from the speeds of an earlier step, or
  // from before it, therefore stores a different number.
  const f32 n = f32(rt::read32(c, kTrace));
  put_f32(c, fp + 0x6AC, 2.5f + n);
  put_f32(c, fp + 0x6E0, -1.25f - n);
  meddle(c, callee::kAnimStep);
  clobber(c, false);
}
void anim_load(rt::Cpu& c) {
  log_call(c, callee::kAnimLoad, 3, 0);
  // r3 is the fighter record here. Dropping the animation means an id of -1, which the change can
  // only notice by reading the field again after the load.
  if (rt::read32(c, kAnswers + kDropAnimation)) rt::write32(c, c.regs.gpr[3] + fighter::anim_id, 0xFFFFFFFFu);
  clobber(c, false);
}
// The rotation is read from the caller's frame: what lies there is logged too.
void set_rotation(rt::Cpu& c) {
  log_call(c, callee::kSetRotation, 2, 0);
  // log_call has already raised the count, so the record just written is the one before it. The
  // four words go to its float area, which is unused because this callee was logged with no
  // floats.
  const u32 at = kTrace + 0x10 + kRecord * (rt::read32(c, kTrace) - 1);
  for (u32 i = 0; i < 4; ++i) rt::write32(c, at + 32 + 4 * i, rt::read32(c, c.regs.gpr[4] + 4 * i));
  clobber(c, false);
}
// Runs in the middle of the change and copies three fields as they are at that moment, which lets
// a test pin down what had been written before the callback. For the redirect, the word at r1 is
// the back chain to the caller's frame, and the saved return address lies four bytes into that
// frame.
void leave_state(rt::Cpu& c) {
  log_call(c, callee::kLeaveState, 1, 0);
  const u32 fp = rt::read32(c, c.regs.gpr[3] + 0x2C);
  rt::write32(c, kAnswers + kSeenCbAnim, rt::read32(c, fp + fighter::cb_anim));
  rt::write32(c, kAnswers + kSeenAnimId, rt::read32(c, fp + fighter::anim_id));
  rt::write32(c, kAnswers + kSeenState, rt::read32(c, fp + fighter::motion_state_id));
  // A state that leaves elsewhere rewrites its changer's saved return address.
  if (const u32 to = rt::read32(c, kAnswers + kRedirect)) rt::write32(c, rt::read32(c, c.regs.gpr[1]) + 4, to);
  clobber(c, false);
}
// The guest assertion reports and stops the game.
void assertion(rt::Cpu& c) {
  // The arguments are logged first, since the stop leaves this function by an exception and
  // nothing after it would run.
  log_call(c, callee::kAssert, 3, 0);
  vozaz("guest assertion");
}

// One case: the arguments of the change, the memory it needs, and the callees that must or must
// not appear in the trace. The two lists come on top of the lockstep comparison, to show that the
// case took the path its name says.
struct Call {
  std::string what;
  // 343 lies two past the common table's 341 entries and so selects entry 2 of the kind table, the
  // one that the constructor gives an animation. Source 0 means no other fighter.
  u32 id = 343, keep = 0, source = 0;
  // A start of 4.0 differs from kNoneValue, so a case runs mid-way unless it sets start. The blend
  // of 5.0 matches neither special constant and so counts as the caller's own.
  f64 start = 4.0, rate = 1.5, blend = 5.0;
  std::function<void(rt::Cpu&)> setup = [](rt::Cpu&) {};
  std::vector<u32> must_call = {};
  std::vector<u32> must_not_call = {};
};

// The parameter is the floating-point mode, and every test runs once in each. The constructor
// plants guest memory once per test, not once per case.
class ChangeMotionStateLock : public ::testing::TestWithParam<u8> {
 protected:
  ChangeMotionStateLock() {
    // Set before any code is loaded or run, so that everything in the test sees the same mode.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_sub24e_cms_lock());
    bench.load(guest_code_sub24e_cms_lock_elsewhere());
    bench.register_unit("vantor/ft/fighter");
    using namespace callee;
    // The template arguments give how many integer and float arguments are logged. They must fit
    // the callee: too few would hide a wrong argument, and too many would log registers that the
    // caller is free to leave as they are.
    const std::pair<u32, rt::HostFn> stand_ins[] = {{kMtxDirty, stand_in<kMtxDirty, 1>},
                                                    {kQueueFlush, stand_in<kQueueFlush, 2>},
                                                    {kAttackOff, stand_in<kAttackOff, 1>},
                                                    {kHammer, stand_in<kHammer, 1>},
                                                    {kHurtA, stand_in<kHurtA, 2>},
                                                    {kHurtB, stand_in<kHurtB, 2>},
                                                    {kHurtC, stand_in<kHurtC, 1>},
                                                    {kPartsOff, stand_in<kPartsOff, 1>},
                                                    {kAnimOff, stand_in<kAnimOff, 1>},
                                                    {kParasolSet, stand_in<kParasolSet, 2, 1>},
                                                    {kAnimA, stand_in<kAnimA, 1>},
                                                    {kAnimB, stand_in<kAnimB, 1>},
                                                    {kRumbleStop, stand_in<kRumbleStop, 2>},
                                                    {kCollA, stand_in<kCollA, 1>},
                                                    {kCollB, stand_in<kCollB, 2>},
                                                    {kE2F4, stand_in<kE2F4, 2>},
                                                    {kFloorSkip, stand_in<kFloorSkip, 1>},
                                                    {kDEEA8, stand_in<kDEEA8, 1>},
                                                    {kShowHeld, stand_in<kShowHeld, 1>},
                                                    {kC0134, stand_in<kC0134, 1>},
                                                    {kEffectsOff, stand_in<kEffectsOff, 1>},
                                                    {kRemoveAll, stand_in<kRemoveAll, 1>},
                                                    {kSlotNotice, stand_in<kSlotNotice, 2>},
                                                    {kSlotGround, stand_in<kSlotGround, 2, 1>},
                                                    {kF884, stand_in<kF884, 1>},
                                                    {kF8E0, stand_in<kF8E0, 1>},
                                                    {kF7CC, stand_in<kF7CC, 1>},
                                                    {kRotX, stand_in<kRotX, 2, 1>},
                                                    {kRotY, stand_in<kRotY, 2, 1>},
                                                    {kRotZ, stand_in<kRotZ, 2, 1>},
                                                    {kAttackId, stand_in<kAttackId, 2>},
                                                    {kColourAnim, stand_in<kColourAnim, 3>},
                                                    {kSlotMove, stand_in<kSlotMove, 2>},
                                                    {kBlendSetUp, stand_in<kBlendSetUp, 2>},
                                                    {kSourceColl, stand_in<kSourceColl, 2>},
                                                    {kAnimStart, stand_in<kAnimStart, 1, 3>},
                                                    {kScriptResume, stand_in<kScriptResume, 1>},
                                                    {kScriptFrame, stand_in<kScriptFrame, 1>},
                                                    {kScriptPrep, stand_in<kScriptPrep, 1>},
                                                    {kScriptStart, stand_in<kScriptStart, 1>},
                                                    {kAnimStop, stand_in<kAnimStop, 1>},
                                                    {kClampGroundVel, stand_in<kClampGroundVel, 1, 1>},
                                                    {kParasol, parasol},
                                                    {kMoveInfo, move_info},
                                                    {kAnimStep, anim_step},
                                                    {kSetRotation, set_rotation},
                                                    {kAnimLoad, anim_load},
                                                    {kLeaveState, leave_state},
                                                    {kAssert, assertion}};
    for (const auto& [addr, fn] : stand_ins)
      bench.register_port(addr, fn, addr == kParasol ? rt::return_kind::r3 : rt::return_kind::none);
    rt::Cpu& c = cpu();
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kSourceGObj + 0x2C, kSource);
    rt::write32(c, kCommonDataPtr, kCommon);
    put_f32(c, kNone, kNoneValue);
    put_f32(c, kUnit, kUnitValue);
    put_f32(c, kUnset, kUnsetValue);
    // Pi / 180, which turns degrees into radians.
    rt::write64(c, kRotYFactor, std::bit_cast<u64>(0.017453292519943295));
    // This is 2^52 as a double, the usual bias for turning an unsigned 32-bit integer into a
    // floating-point number on this processor: the integer is put into the low word and the bias
    // is subtracted.
    rt::write64(c, kBias, 0x4330000000000000ull);
    rt::write32(c, kCommon + 0x134, 0x11223344);
    rt::write32(c, kCommon + 0x4CC, 0xAAAA5555);
    rt::write32(c, kCommon + 0x814, 30);
    // Ids below 341 index the common table and the rest the kind table, counted from 341.
    word(fighter::common_state_count, 341);
    word(fighter::common_state_table, kCommonTable);
    word(fighter::kind_state_table, kKindTable);
    word(fighter::kind_data_0c, kAnimEntries);
    word(fighter::kind_data_10, kBlendEntries);
    word(fighter::kind, 9);
    rt::write8(c, kFighter + fighter::player_slot, 2);
    field(fighter::facing_dir, -1.0f);
    for (u32 i = 0; i < 3; ++i) field(fighter::cur_pos + 4 * i, 1.0f + f32(i));
    word(fighter::move_info, 0x0BADF00D);
    field(fighter::x2140, 7.0f);
    field(fighter::attr_ground_vel_limit, 9.0f);
    word(fighter::anim_jobj_2, kAnimJoint2);
    // An id that no planted entry uses, so a read of the old id is easy to tell from the new one.
    word(fighter::anim_id, 44);
    // All ones is the idle timer, the state in which the change may start it.
    word(fighter::last_attacker_timer, 0xFFFFFFFFu);
    word(fighter::cb_anim, 0x80555550);
    // The old animation's motion values and their origins.
    for (u32 i = 0; i < 0x50; i += 4) field(0x68C + i, 10.0f + f32(i));
    // Kind state 343 = kind table entry 2: animation 3, a move word whose
    // second byte asks for both colour animations, attack byte, flags 0xC0.
    entry(kKindTable + 2 * 32, 3, 0xC0, 0x80100010);
    // Animation entries are 24 bytes, so entry 3 starts at 72. Its word at +0x10 holds the motion
    // flags, here with both 0x80000000 (motion a) and 0x04000000 (motion b).
    rt::write32(c, kAnimEntries + 3 * 24 + 0x0C, 0x80990000);
    rt::write32(c, kAnimEntries + 3 * 24 + 0x10, 0x84000000);
    // Blend entries are two bytes each, and the first byte of entry 3 is the default blend.
    rt::write8(c, kBlendEntries + 3 * 2, 7);
    // The animation source's own tables for the same animation.
    word_at(kSource + fighter::kind_data_0c, kSourceAnimEntries);
    word_at(kSource + fighter::kind_data_10, kSourceBlendEntries);
    // Pointer, motion flags and blend all differ from the fighter's own tables, so reading the
    // wrong table shows. A blend of 200 is above 127 and would turn negative if the byte were
    // taken as signed.
    rt::write32(c, kSourceAnimEntries + 3 * 24 + 0x0C, 0x80AA0000);
    rt::write32(c, kSourceAnimEntries + 3 * 24 + 0x10, 0x04000000);
    rt::write8(c, kSourceBlendEntries + 3 * 2, 200);
    // States without animation: common 5, 14 to 18, 340, the one below the
    // table (id -1), and the kind table's first (id 341).
    for (const u32 e :
         {kCommonTable + 5 * 32, kCommonTable + 14 * 32, kCommonTable + 15 * 32, kCommonTable + 16 * 32,
          kCommonTable + 17 * 32, kCommonTable + 18 * 32, kCommonTable + 340 * 32, kCommonTable - 32, kKindTable})
      entry(e, 0xFFFFFFFFu, 0x40, e & 0xFFFFF0);
    // Model part 1 for the snap: main joint A, joint B.
    word(fighter::parts, kParts);
    // Part entries are 16 bytes, with joint A at +0 and joint B at +4. Entry 1 therefore starts at
    // kParts + 16.
    rt::write32(c, kParts + 16, kJointA);
    rt::write32(c, kParts + 20, kJointB);
    // The four words at +0x1C and the three at +0x38 all differ, so a copy that swaps or skips one
    // is seen.
    for (u32 i = 0; i < 4; ++i) rt::write32(c, kJointB + 0x1C + 4 * i, 0x3F000000 + i);
    for (u32 i = 0; i < 3; ++i) rt::write32(c, kJointB + 0x38 + 4 * i, 0x40000000 + i);
    rt::write32(c, kTrace, 0);
  }
  // The mode is not part of the bench, so it has to be put back or it would carry over into the
  // next test.
  ~ChangeMotionStateLock() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }

  rt::Cpu& cpu() { return bench.cpu(); }
  void word_at(u32 addr, u32 v) { rt::write32(cpu(), addr, v); }
  void word(u32 offset, u32 v) { word_at(kFighter + offset, v); }
  void field(u32 offset, f32 v) { put_f32(cpu(), kFighter + offset, v); }
  // Fills one 32-byte state entry: animation id, move word, two bytes and five callbacks. The low
  // half of the move word is the entry's own address, so the record shows which entry was used:
  // kKindTable + 64 gives 0x12060040. The callbacks are 0x10 apart, which makes a mix-up of slots
  // visible.
  void entry(u32 at, u32 anim, u8 flags, u32 callbacks) {
    word_at(at, anim);
    word_at(at + 4, 0x12060000 | (at & 0xFFFF));
    rt::write8(cpu(), at + 8, 0x2A);
    rt::write8(cpu(), at + 9, flags);
    for (u32 i = 0; i < 5; ++i) word_at(at + 0x0C + 4 * i, callbacks + 0x10 * i);
  }
  // The callees the interpreted run called, in order.
  std::vector<u32> called() {
    std::vector<u32> out;
    for (u32 i = 0; i < rt::read32(cpu(), kTrace); ++i) out.push_back(rt::read32(cpu(), kTrace + 0x10 + kRecord * i));
    return out;
  }
  // Puts the arguments where the calling convention wants them: r3 to r6 for the integers, f1 to
  // f3 for the floats. Both halves of the paired registers get the same value, so neither holds
  // something left over. It also empties the trace, so it must come right before the check.
  void arguments(const Call& k) {
    rt::Cpu& c = cpu();
    c.regs.gpr[3] = kGObj;
    c.regs.gpr[4] = k.id;
    c.regs.gpr[5] = k.keep;
    c.regs.gpr[6] = k.source;
    c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = k.start;
    c.regs.fpr[2].ps0 = c.regs.fpr[2].ps1 = k.rate;
    c.regs.fpr[3].ps0 = c.regs.fpr[3].ps1 = k.blend;
    rt::write32(c, kTrace, 0);
  }
  // Runs one case and reports everything that differs. Cases in a test share guest memory: each
  // starts from what the constructor, the earlier setups and the earlier runs left behind, so a
  // setup has to write every value its case depends on.
  void expect_clean(const Call& k) {
    SCOPED_TRACE(k.what);
    k.setup(cpu());
    arguments(k);
    testing::CheckResult r;
    try {
      r = bench.check(kChange);
    } catch (...) {
      // A fatal error in the run becomes a test failure with its text. It ends only this case, and
      // the remaining ones still run.
      FAIL() << rt::describe_vozaz(std::current_exception());
    }
    // The count must go up by exactly one per case. A call that ran without being compared would
    // otherwise pass with an empty list of mismatches.
    EXPECT_EQ(r.checks, ++checks);
    EXPECT_EQ(r.uninitialized, 0u);
    for (const std::string& m : r.mismatches) ADD_FAILURE() << m;
    const std::vector<u32> seen = called();
    // The callee lists ask only whether a target appears at all, not how often or where. Order and
    // number are left to the comparison of the trace in memory.
    const auto made = [&](u32 t) { return std::find(seen.begin(), seen.end(), t) != seen.end(); };
    for (const u32 t : k.must_call) EXPECT_TRUE(made(t)) << "not called: " << std::hex << t;
    for (const u32 t : k.must_not_call) EXPECT_FALSE(made(t)) << "called: " << std::hex << t;
  }
  // A check that ends in the guest assertion: its verdict is read from the
  // lockstep layer's kept reports, as the check does not return.
  void expect_stop_alike() {
    rt::LockstepState& state = rt::lockstep_state(cpu());
    // Reports are kept from one check to the next, so only those added from this point on belong
    // to this stop.
    const std::size_t kept_before = state.kept_reports.size();
    EXPECT_EQ(korv::testing::fatal_text_of([&] { bench.check(kChange); }), "guest assertion");
    EXPECT_EQ(state.stats[kChange].checks, ++checks);
    EXPECT_EQ(state.stats[kChange].uninitialized, 0u);
    for (std::size_t i = kept_before; i < state.kept_reports.size(); ++i)
      for (const rt::Mismatch& mismatch : state.kept_reports[i].mismatches)
        ADD_FAILURE() << rt::mismatch_debug(mismatch);
  }
  void run_all(const std::vector<Call>& calls) {
    for (const Call& k : calls) expect_clean(k);
  }

  testing::LockstepBench bench;
  // Counted up by both expect functions, so cases that return and cases that stop can be mixed in
  // one test.
  u64 checks = 0;
};

// The old state held nothing.
void held_nothing(rt::Cpu& c) {
  // Covers the flag bytes 0x2218 to 0x2228; 0x2229 is outside the loop.
  for (u32 b = 0x2218; b < 0x2229; ++b) rt::write8(c, kFighter + b, 0);
  for (const u32 w : {fighter::x1988, fighter::item_guard_word, fighter::x20A0, fighter::cb_leave_state})
    rt::write32(c, kFighter + w, 0);
  // Without a parasol there is nothing to set, so kParasolSet stays uncalled.
  rt::write32(c, kAnswers + kParasolAnswer, 0xFFFFFFFFu);
}

// The old state held everything; keep flags 0 release it all.
void held_everything(rt::Cpu& c) {
  // The bytes from here on carry further bits next to those the release tests, so clearing a whole
  // byte instead of single bits would differ from the guest code.
  rt::write8(c, kFighter + 0x2219, 0x10 | 0x08 | 0x80);
  rt::write32(c, kFighter + fighter::x1988, 1);
  rt::write8(c, kFighter + 0x221A, 0x04 | 0x02 | 0x08 | 0x01);
  rt::write8(c, kFighter + 0x221D, 0x20 | 0xC5);
  rt::write8(c, kFighter + 0x221E, 0x01 | 0xE6);
  rt::write8(c, kFighter + 0x2221, 0x40 | 0x08 | 0x04);
  rt::write32(c, kFighter + fighter::item_guard_word, 5);
  rt::write8(c, kFighter + 0x2220, 0x08 | 0x11);
  rt::write8(c, kFighter + 0x221C, 0x02 | 0x19);
  rt::write8(c, kFighter + 0x221F, 0x08 | 0x50);
  rt::write8(c, kFighter + 0x2222, 0x31);
  rt::write8(c, kFighter + 0x2223, 0x88);
  rt::write8(c, kFighter + 0x2224, 0x4C);
  rt::write8(c, kFighter + 0x2225, 0x68);
  rt::write8(c, kFighter + 0x2226, 0x08);
  rt::write8(c, kFighter + 0x2227, 0x6C);
  rt::write8(c, kFighter + 0x2228, 0x02);
  rt::write8(c, kFighter + 0x2218, 0x12);
  rt::write32(c, kFighter + fighter::x20A0, 0x80AB0000);
  rt::write32(c, kFighter + fighter::cb_leave_state, callee::kLeaveState | 1);
  rt::write32(c, kFighter + fighter::anim_ready, 1);
  // 0x80000000 is the old motion a. The low half, 0x0040, names model part 1, so the part snap is
  // reached as well.
  rt::write32(c, kFighter + fighter::anim_flags, 0x80000040);
  // Neither -1 (no parasol) nor 6 (left alone), so the status has to be set.
  rt::write32(c, kAnswers + kParasolAnswer, 3);
  // Every slot gets a value made from its own offset. A slot that should be cleared, kept or
  // replaced can then be told from its neighbours.
  for (u32 slot = fighter::cb_accessory; slot <= 0x21F8; slot += 4) rt::write32(c, kFighter + slot, 0x80400000 | slot);
  // Written after the loop, so that the leave slot holds the callback whatever the loop put there.
  // The low bit is set because a jump through the count register ignores it: the callback must
  // still be reached at its even address.
  rt::write32(c, kFighter + fighter::cb_leave_state, callee::kLeaveState | 1);
}

TEST_P(ChangeMotionStateLock, ReleaseOfTheOldStateUnderTheKeepFlags) {
  using namespace callee;
  // 0 in ground_or_air means on the ground and 1 in the air.
  const auto ground = [](rt::Cpu& c) {
    held_everything(c);
    rt::write32(c, kFighter + fighter::ground_or_air, 0);
  };
  const auto air = [](rt::Cpu& c) {
    held_everything(c);
    rt::write32(c, kFighter + fighter::ground_or_air, 1);
  };
  expect_clean({.what = "everything released on the ground",
                .setup = ground,
                .must_call = {kAttackOff, kHammer,     kHurtA,       kHurtB,      kHurtC,      kPartsOff,
                              kAnimOff,   kParasolSet, kCollA,       kCollB,      kC0134,      kEffectsOff,
                              kRemoveAll, kSlotNotice, kSlotGround,  kF884,       kColourAnim, kLeaveState,
                              kSlotMove,  kAnimStart,  kSetRotation, kScriptFrame}});
  // The leave callback ran after the new id went in, before the new
  // animation id and slots did.
  EXPECT_EQ(rt::read32(cpu(), kAnswers + kSeenAnimId), 44u);
  // The callback still finds the old slot and the old animation id, but already the new state.
  // Moving its call across any of those three stores would change one of these readings.
  EXPECT_EQ(rt::read32(cpu(), kAnswers + kSeenCbAnim), 0x80555550u);
  EXPECT_EQ(rt::read32(cpu(), kAnswers + kSeenState), 343u);
  // With all the keep bits set, the bit for "no animation" is set too, so the animation is stopped
  // instead of started. kHurtC and kSlotNotice run regardless of the bits. The two alternating
  // patterns then try the bits in mixed company.
  run_all({
      {.what = "everything kept on the ground",
       .keep = 0xFFFFFFFFu,
       .setup = ground,
       .must_call = {kHurtC, kShowHeld, kSlotNotice, kAnimStop},
       .must_not_call = {kAttackOff, kHurtA, kPartsOff, kAnimOff, kParasol, kCollA, kC0134, kEffectsOff, kF884,
                         kSlotMove, kAnimStart}},
      {.what = "everything kept in the air", .keep = 0xFFFFFFFFu, .setup = air, .must_not_call = {kSlotGround}},
      {.what = "everything released in the air", .setup = air, .must_not_call = {kSlotNotice, kSlotGround}},
      {.what = "keep bits one at a time, odd", .keep = 0x55555555u, .setup = ground},
      {.what = "keep bits one at a time, even", .keep = 0xAAAAAAAAu, .setup = ground},
      {.what = "nothing held",
       .setup = held_nothing,
       .must_call = {kParasol},
       .must_not_call = {kAttackOff, kHammer, kHurtA, kHurtB, kHurtC, kPartsOff, kAnimOff, kParasolSet, kCollA,
                         kEffectsOff, kRemoveAll, kSlotNotice, kLeaveState}},
  });
}

// Each keep bit alone, against a fighter that holds everything, on the ground.
TEST_P(ChangeMotionStateLock, EachKeepBitAlone) {
  // No callee lists here: the lockstep comparison alone judges. The shift is done on an unsigned
  // 1, so bit 31 is well defined.
  for (u32 bit = 0; bit < 32; ++bit) {
    const std::string what = "keep bit " + std::to_string(bit);
    expect_clean({.what = what, .keep = 1u << bit, .setup = [](rt::Cpu& c) {
                    held_everything(c);
                    rt::write32(c, kFighter + fighter::ground_or_air, 0);
                  }});
  }
}

// Each flag is tested on the byte as it is when the test is made.
TEST_P(ChangeMotionStateLock, FlagsReadAfterTheCallsThatChangeThem) {
  using namespace callee;
  const auto meddling = [](u32 ground) {
    return [ground](rt::Cpu& c) {
      held_everything(c);
      rt::write32(c, kFighter + fighter::ground_or_air, ground);
      rt::write32(c, kFighter + fighter::anim_ready, 1);
      rt::write32(c, kAnswers + kMeddle, 1);
    };
  };
  // kAttackOff clears 0x08 in byte 0x2219 and kHurtA clears 0x04 in 0x221A. Both bits were set at
  // the start, so kHammer and kHurtB would run if the bytes had been read once and reused. kDEEA8
  // likewise sets the bit that makes kShowHeld unnecessary.
  run_all({{.what = "meddling callees on the ground",
            .setup = meddling(0),
            .must_call = {kAttackOff, kHurtA, kCollB, kSlotNotice, kColourAnim},
            .must_not_call = {kHammer, kHurtB}},
           {.what = "meddling callees, keeping the held item",
            .keep = 0x00040000,
            .setup = meddling(0),
            .must_not_call = {kShowHeld}},
           {.what = "meddling callees from the start", .start = kNoneValue, .setup = meddling(1)}});
  // The switch must still be on at the end, or the last cases would have run without any meddling.
  EXPECT_EQ(rt::read32(cpu(), kAnswers + kMeddle), 1u);
}

// Arguments as the caller's doubles, not singles: the rate goes on to the
// animation start unrounded and comes back rounded from the record.
TEST_P(ChangeMotionStateLock, DoubleArguments) {
  const auto ready = [](rt::Cpu& c) { rt::write32(c, kFighter + fighter::anim_ready, 1); };
  // 0.1 and 1.0 / 3.0 change when rounded to single, and 1e40 and 1e300 lie beyond a single's
  // range and round to infinity. In each case the rounded and unrounded values differ, so a
  // rounding in the wrong place shows.
  run_all({{.what = "mid-way", .start = 4.3, .rate = 0.1, .blend = 2.2, .setup = ready},
           {.what = "from the start", .start = kNoneValue, .rate = 1.0 / 3.0, .blend = 1e40, .setup = ready},
           {.what = "huge rate", .start = 1e-30, .rate = 1e300, .blend = kNoneValue, .setup = ready}});
}

// A leave callback that rewrites the saved return address: the change ends
// by going on at the new address, whose code marks memory and stops at the
// guest assertion.
TEST_P(ChangeMotionStateLock, ReturnToAChangedAddressGoesOnThere) {
  // The old state is emptied first, so that the leave callback is the only thing added to it.
  held_nothing(cpu());
  rt::write32(cpu(), kFighter + fighter::cb_leave_state, callee::kLeaveState);
  rt::write32(cpu(), kAnswers + kRedirect, kElsewhere);
  arguments({.what = "redirected return"});
  // The code at the new address ends in the guest assertion, so the run is judged as a stop and
  // not as a return.
  expect_stop_alike();
  // Proves that the code at kElsewhere ran, since the assertion text alone would be the same for a
  // stop inside the change.
  EXPECT_EQ(rt::read32(cpu(), kAnswers + 0x40), 1u);
}

TEST_P(ChangeMotionStateLock, ParasolStatusAndHitstun) {
  using namespace callee;
  const auto parasol_is = [](u32 status) {
    return [status](rt::Cpu& c) { rt::write32(c, kAnswers + kParasolAnswer, status); };
  };
  // Only -1 and 6 leave the parasol alone, and -2 shows that other negative answers do not count
  // as "none". The hitstun pair differs in bit 0x02 of byte 0x221C (0xFF and 0xFD), the held item
  // pair in bit 0x10 of 0x221E (0x10 and 0xEF).
  run_all({
      {.what = "no parasol: asked once", .setup = parasol_is(0xFFFFFFFFu), .must_not_call = {kParasolSet}},
      {.what = "parasol at 6: left alone", .setup = parasol_is(6), .must_not_call = {kParasolSet}},
      {.what = "parasol elsewhere: set to 6", .setup = parasol_is(0xFFFFFFFEu), .must_call = {kParasolSet}},
      {.what = "in hitstun", .setup = [](rt::Cpu& c) { rt::write8(c, kFighter + 0x221C, 0xFF); }},
      {.what = "not in hitstun",
       .setup =
           [](rt::Cpu& c) {
             rt::write8(c, kFighter + 0x221C, 0xFD);
             rt::write16(c, kFighter + fighter::x2098, 0x1234);
           }},
      {.what = "held item shown, keep bit of the held item",
       .keep = 0x00040000,
       .setup = [](rt::Cpu& c) { rt::write8(c, kFighter + 0x221E, 0x10); },
       .must_not_call = {kShowHeld}},
      {.what = "held item hidden, keep bit of the held item",
       .keep = 0x00040000,
       .setup = [](rt::Cpu& c) { rt::write8(c, kFighter + 0x221E, 0xEF); },
       .must_call = {kShowHeld}},
  });
}

TEST_P(ChangeMotionStateLock, RootJointMatrixRule) {
  using namespace callee;
  struct Flags {
    u32 value;
    bool dirty;
  };
  // 0x02800000 shows that 0x02000000 wins over 0x00800000. The last value has every bit except
  // 0x02000000 and 0x40, so none of the others may stop the marking.
  for (const Flags& f : {Flags{0, true}, Flags{0x02000000, false}, Flags{0x40, false}, Flags{0x00800040, true},
                         Flags{0x02800000, false}, Flags{0xFDFFFFBF, true}}) {
    const std::string what = "root joint flags " + std::to_string(f.value);
    Call k{.what = what, .setup = [v = f.value](rt::Cpu& c) {
             rt::write32(c, kRoot + 0x14, v);
             // Zero flags select part 0, which means no part snap. The snap handles joints of its
             // own, and a mark made there would be mistaken here for one on the root joint.
             rt::write32(c, kFighter + fighter::anim_flags, 0);
           }};
    (f.dirty ? k.must_call : k.must_not_call).push_back(kMtxDirty);
    expect_clean(k);
  }
}

TEST_P(ChangeMotionStateLock, StateTablesAndTheGroundResets) {
  using namespace callee;
  const auto on_ground = [](u32 kind) {
    return [kind](rt::Cpu& c) {
      rt::write32(c, kFighter + fighter::ground_or_air, 0);
      rt::write32(c, kFighter + fighter::kind, kind);
      put_f32(c, kFighter + fighter::x196C, 3.0f);
    };
  };
  const auto in_air = [](rt::Cpu& c) {
    rt::write32(c, kFighter + fighter::ground_or_air, 1);
    put_f32(c, kFighter + fighter::x196C, 3.0f);
  };
  std::vector<Call> calls;
  // 340 is the last entry of the common table and 341 the first of the kind table. 0xFFFFFFFF is
  // -1, which must compare as signed to stay below 341; it then reads the entry 32 bytes before
  // the common table.
  for (const u32 id : {5u, 13u, 14u, 15u, 16u, 17u, 18u, 340u, 341u, 0xFFFFFFFFu}) {
    const std::string state = "state " + std::to_string(i32(id));
    calls.push_back({.what = state + " on the ground, kind 9", .id = id, .setup = on_ground(9)});
    calls.push_back({.what = state + " in the air", .id = id, .setup = in_air});
  }
  // The same state and ground as in the loop with only the kind changed, so any difference between
  // kinds 8 and 9 is run on both sides of the comparison.
  calls.push_back({.what = "kind 8 on the ground", .id = 5, .setup = on_ground(8)});
  run_all(calls);
}

TEST_P(ChangeMotionStateLock, LastAttackerTimer) {
  struct Timer {
    const char* what;
    u32 ground, keep, timer, common;
  };
  // The timer starts only if it is idle (-1), the fighter is on the ground and keep bit 0x40 is
  // clear. The common value is read as signed and raised to at least 1: 30 stays 30, while 0 and
  // 0x80000000 give 1.
  for (const Timer& t : {Timer{"idle, on the ground: from the common data", 0, 0, 0xFFFFFFFFu, 30},
                         Timer{"common value 0 gives 1", 0, 0, 0xFFFFFFFFu, 0},
                         Timer{"negative common value gives 1", 0, 0, 0xFFFFFFFFu, 0x80000000u},
                         Timer{"running timer is left", 0, 0, 12, 30}, Timer{"in the air", 1, 0, 0xFFFFFFFFu, 30},
                         Timer{"keep bit", 0, 0x40, 0xFFFFFFFFu, 30}}) {
    expect_clean({.what = t.what, .keep = t.keep, .setup = [t](rt::Cpu& c) {
                    rt::write32(c, kFighter + fighter::ground_or_air, t.ground);
                    rt::write32(c, kFighter + fighter::last_attacker_timer, t.timer);
                    rt::write32(c, kCommon + 0x814, t.common);
                  }});
  }
}

// The animation start: from the start or mid-way, each blend rule, the pulse,
// the script starts, the animation source and the speed seeding.
TEST_P(ChangeMotionStateLock, AnimationStart) {
  using namespace callee;
  const auto ready = [](u32 ground) {
    return [ground](rt::Cpu& c) {
      rt::write32(c, kFighter + fighter::anim_ready, 1);
      rt::write32(c, kFighter + fighter::ground_or_air, ground);
    };
  };
  const auto not_ready = [](rt::Cpu& c) { rt::write32(c, kFighter + fighter::anim_ready, 0); };
  // A start equal to kNoneValue means from the start, and anything else is mid-way. NaN equals no
  // constant and so goes mid-way, while -0.0 equals 0.0 although the bits differ. A blend equal to
  // kNoneValue takes the table's default, kUnsetValue is a rule of its own, and other numbers are
  // the caller's.
  run_all({
      {.what = "from the start, default blend",
       .start = kNoneValue,
       .blend = kNoneValue,
       .setup = ready(1),
       .must_call = {kAnimStart, kScriptPrep, kScriptStart},
       .must_not_call = {kScriptFrame}},
      {.what = "from the start, unset blend", .start = kNoneValue, .blend = kUnsetValue, .setup = ready(1)},
      {.what = "from the start, caller's blend", .start = kNoneValue, .blend = 3.0f, .setup = ready(0)},
      {.what = "from the start, not ready", .start = kNoneValue, .setup = not_ready, .must_not_call = {kAnimStart}},
      {.what = "mid-way, default blend, on the ground",
       .start = 6.0f,
       .blend = kNoneValue,
       .setup = ready(0),
       .must_call = {kAnimStart, kScriptFrame}},
      {.what = "mid-way, unset blend", .start = 6.0f, .blend = kUnsetValue, .setup = ready(1)},
      {.what = "mid-way, caller's blend, speed kept", .keep = 0x20, .start = 6.0f, .setup = ready(0)},
      {.what = "mid-way, not ready", .start = 6.0f, .setup = not_ready, .must_not_call = {kAnimStart}},
      {.what = "script resumed", .keep = 0x4000, .start = 6.0f, .setup = ready(0), .must_call = {kScriptResume}},
      {.what = "pulse replaces the rate", .keep = 0x200000, .start = 6.0f, .setup = ready(0)},
      {.what = "pulse from the start", .keep = 0x200000, .start = kNoneValue, .setup = ready(0)},
      {.what = "the source fighter's tables",
       .source = kSourceGObj,
       .start = 6.0f,
       .blend = kNoneValue,
       .setup = ready(0),
       .must_call = {kSourceColl}},
      {.what = "the source fighter's tables from the start",
       .source = kSourceGObj,
       .start = kNoneValue,
       .blend = kNoneValue,
       .setup = ready(0)},
      {.what = "a rate of NaN", .start = 6.0f, .rate = std::bit_cast<f32>(0x7FC00001u), .setup = ready(0)},
      {.what = "a start frame of NaN", .start = std::bit_cast<f32>(0xFFC00002u), .setup = ready(0)},
      {.what = "a blend of NaN", .start = 6.0f, .blend = std::bit_cast<f32>(0x7FC00003u), .setup = ready(0)},
      {.what = "negative zero start frame against a zero constant",
       .start = -0.0f,
       .setup =
           [](rt::Cpu& c) {
             put_f32(c, kNone, 0.0f);
             rt::write32(c, kFighter + fighter::anim_ready, 1);
           }},
  });
}

TEST_P(ChangeMotionStateLock, MotionFlagsOfTheNewAnimation) {
  struct Flags {
    const char* what;
    u32 flags;
    u32 ground;
    f32 start;
  };
  // Each motion flag is tried alone, with the other and with neither. The air and from-the-start
  // rows repeat the pair because both conditions bear on the speed seeding. The all-ones row
  // checks that unrelated bits are left out of account.
  for (const Flags& f :
       {Flags{"no motion", 0x00000000u, 0, 6.0f}, Flags{"motion a only", 0x80000000u, 0, 6.0f},
        Flags{"motion b only", 0x04000000u, 0, 6.0f}, Flags{"both", 0x84000000u, 0, 6.0f},
        Flags{"both, in the air", 0x84000000u, 1, 6.0f}, Flags{"both, from the start", 0x84000000u, 0, kNoneValue},
        Flags{"all bits", 0xFFFFFFFFu, 0, 6.0f}}) {
    expect_clean({.what = f.what, .start = f.start, .setup = [f](rt::Cpu& c) {
                    rt::write32(c, kAnimEntries + 3 * 24 + 0x10, f.flags);
                    rt::write32(c, kFighter + fighter::ground_or_air, f.ground);
                    rt::write32(c, kFighter + fighter::anim_ready, 1);
                  }});
  }
}

TEST_P(ChangeMotionStateLock, PartSnap) {
  using namespace callee;
  struct Snap {
    const char* what;
    u16 part_bits;
    u8 blend_byte;
    u32 joint_a_flags;
    bool snaps;
  };
  // The part number is the three bits under 0x01C0: 0x0040 >> 6 gives 1, and 0xFFFF gives 7 once
  // the other bits are masked off. Part 0 and a blend byte of 0 each prevent the snap.
  for (const Snap& s :
       {Snap{"part 1", 0x0040, 7, 0, true}, Snap{"part 0: no snap", 0x0000, 7, 0, false},
        Snap{"blend byte 0: no snap", 0x0040, 0, 0, false}, Snap{"part 7, other bits set", 0xFFFF, 7, 0, true},
        Snap{"joint A matrix not marked", 0x0040, 7, 0x02000000, true}}) {
    // The lower half of the flags word lies at +2, as guest memory is big-endian. The constructor
    // fills only part 1, so part 7 gets its joints here, at 7 * 16 = 112 bytes into the table.
    Call k{.what = s.what, .setup = [s](rt::Cpu& c) {
             rt::write16(c, kFighter + fighter::anim_flags + 2, s.part_bits);
             rt::write8(c, kBlendEntries + 3 * 2, s.blend_byte);
             rt::write32(c, kJointA + 0x14, s.joint_a_flags);
             rt::write32(c, kParts + 7 * 16, kJointA);
             rt::write32(c, kParts + 7 * 16 + 4, kJointB);
           }};
    (s.snaps ? k.must_call : k.must_not_call).push_back(kSetRotation);
    expect_clean(k);
  }
}

TEST_P(ChangeMotionStateLock, StatesWithoutAnimation) {
  using namespace callee;
  // State 5 has animation id -1. 0x7B000000 is the top byte without 0x80 and 0x04, so only those
  // two bits may lead to the clamp. In the last case the id becomes -1 during the load, after the
  // change has set out to start an animation, and the stop must still follow.
  run_all({
      {.what = "entry without animation, old motion a",
       .id = 5,
       .setup = [](rt::Cpu& c) { rt::write32(c, kFighter + fighter::anim_flags, 0x80000000u); },
       .must_call = {kAnimStop, kClampGroundVel}},
      {.what = "entry without animation, old motion b",
       .id = 5,
       .setup = [](rt::Cpu& c) { rt::write32(c, kFighter + fighter::anim_flags, 0x04000000u); },
       .must_call = {kClampGroundVel}},
      {.what = "entry without animation, no old motion",
       .id = 5,
       .setup = [](rt::Cpu& c) { rt::write32(c, kFighter + fighter::anim_flags, 0x7B000000u); },
       .must_not_call = {kClampGroundVel}},
      {.what = "keep bit: no animation",
       .keep = 0x20000000,
       .setup = [](rt::Cpu& c) { rt::write32(c, kFighter + fighter::anim_flags, 0x04000000u); },
       .must_call = {kBlendSetUp, kAnimStop},
       .must_not_call = {kAnimLoad}},
      {.what = "the animation load drops the animation",
       .setup =
           [](rt::Cpu& c) {
             rt::write32(c, kAnswers + kDropAnimation, 1);
             rt::write32(c, kFighter + fighter::anim_ready, 1);
           },
       .must_call = {kAnimStart, kAnimStop}},
  });
}

TEST_P(ChangeMotionStateLock, AssertionsStopBothAlike) {
  struct Missing {
    const char* what;
    u32 addr;
  };
  for (const Missing& m : {Missing{"no root joint", kGObj + 0x28}, Missing{"no part joint B", kParts + 20},
                           Missing{"no part joint A", kParts + 16}}) {
    SCOPED_TRACE(m.what);
    // Selects part 1, so the two rows with a missing part joint really get as far as looking for
    // it. It is written again for each row, as the run before may have changed the flags.
    rt::write16(cpu(), kFighter + fighter::anim_flags + 2, 0x0040);
    rt::write32(cpu(), m.addr, 0);
    arguments({.what = m.what});
    expect_stop_alike();
    // All three pointers are put back after each row. Otherwise the next one would stop at the
    // joint removed here and never reach its own.
    rt::write32(cpu(), kGObj + 0x28, kRoot);
    rt::write32(cpu(), kParts + 16, kJointA);
    rt::write32(cpu(), kParts + 20, kJointB);
  }
}

// Gives every TEST_P above two runs, one per floating-point mode; the constructor picks the mode
// up through GetParam().
INSTANTIATE_TEST_SUITE_P(FpModes, ChangeMotionStateLock,
                         ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::sub24e_cms_lock_test
