// Fennow's rolling charge in lockstep against guest code written from its
// steps, in both floating-point modes: the air gravity's attributes at each
// of its four addresses, the spin sound's wrap, its direction rule and its
// three sound sites, the pose restore over the joint flags and the pending
// facing, the state set-up's truncations, both entries by the facing copy,
// the still physics of the start and the charge, the ground turn's spin
// (squash, reversed spin, roll timer and dust period, block by block), both
// starts' animation ends, the air start's landing, the air turn's spin,
// braking and landing, the ground turn's braking, resumption and
// collision, the rebound's backward spin, both end animations, the ground
// roll's spin with its end test, its turn input, its speed caps and power,
// its collision with the wall impact on either side, the air roll's spin
// with its end test and the part-0 joint's rotation, speed,
// power and collision (walls, bounce, landing with its dust, ledge), the charge per frame up to
// and at its maximum (the colour flash once, the fused spin step), the
// release speed, the hit hook over the states, the rolling hit capsule's
// speed and damage, the rebound's physics and landing, the end entry over
// its three arguments, the ground end's friction, the end states'
// collisions and the reversal's sign flips.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "puvel_lockstep_stand_ins.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

// Runs single guest routines on a fixture whose memory holds one fighter, its attributes and its
// joint, and has expect_clean_check judge each run. The constructor picks the floating-point mode,
// loads the guest code, puts recording or answering host functions at the addresses of the
// routines it calls, and seeds the constants it reads. A test then writes the inputs of one case
// and calls check, which empties the call log first, so the log belongs to that run alone. Inputs
// a test leaves alone keep the constructor's values or those of an earlier case, so the order of
// writes within a loop matters.
const korv::testing::GuestCode& guest_code_ft_fennow_rolling_charge_lockstep();

namespace korv::game::ft_fennow_rolling_charge_lockstep_test {
namespace {

using puvel_lockstep::answers_r3;
using puvel_lockstep::logged;

// Guest addresses of the objects the constructor links together. The gaps must stay wider than the
// largest offset used: the fighter is written up to 0x2378 and the attributes up to 0xFC, so
// neither reaches the next object.
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000, kJoint = 0x80A48000;
// The value put in r2. The constants lie below it, at offsets such as -0x7000, because guest code
// reaches its constant pool through a signed 16-bit displacement from this register.
constexpr u32 kSda2 = 0x804DF9E0;
constexpr u32 kRestore = 0x8013D658, kSetUp = 0x8013DC64, kSpinSound = 0x8013DD54;
constexpr u32 kEnter = 0x8013DEA8, kAirEnter = 0x8013DF60, kLoopAnim = 0x8013E0F0, kFullAnim = 0x8013E2A0;
constexpr u32 kLoopIasa = 0x8013FF04, kStartPhys = 0x80140620, kLoopPhys = 0x80140650, kFullPhys = 0x80140680;
constexpr u32 kReverse = 0x8014222C, kHit = 0x8013D764, kHitbox = 0x8013D8E4, kHitPhys = 0x80140F40;
constexpr u32 kEndColl = 0x801416D0, kAirEndColl = 0x80142070, kEndEntry = 0x8013DA24;
constexpr u32 kAirFullAnim = 0x8013F034, kTurnEndHook = 0x8013D8B0;
constexpr u32 kAirLoopAnim = 0x8013EE84, kFullIasa = 0x80140064, kAirLoopIasa = 0x80140350;
constexpr u32 kAirFullIasa = 0x801404B0, kStartColl = 0x80140FA4, kLoopColl = 0x80141054, kFullColl = 0x80141154;
constexpr u32 kAirLoopColl = 0x801417E0, kAirFullColl = 0x801418E0;
constexpr u32 kEndPhys = 0x80140BAC, kHitColl = 0x801420D0, kTurnAnim = 0x8013E7E0;
constexpr u32 kSquashY = 0x803D05C8, kSquashZ = 0x803D05D8;
constexpr u32 kStartAnim = 0x8013E014, kAirStartAnim = 0x8013EDB0, kAirStartColl = 0x80141730;
constexpr u32 kAirTurnAnim = 0x8013F708, kAirTurnPhys = 0x80140DF8, kAirTurnColl = 0x80141FB8;
constexpr u32 kTurnPhys = 0x801408B8, kTurnColl = 0x801415F4, kHitAnim = 0x8013FCAC, kEndAnim = 0x8013EAD8;
constexpr u32 kAirEndAnim = 0x8013F9C0, kRollAnim = 0x8013E410, kRollIasa = 0x801401C4, kRollPhys = 0x801406B0;
constexpr u32 kAirRollAnim = 0x8013F1A4, kParts = 0x80A50000, kPart0 = 0x80A58000;
constexpr u32 kRollColl = 0x80141254, kAirRollPhys = 0x80140C78, kAirRollColl = 0x801419E0;
// Words that steer the answering host functions. A test stores an answer here before check, and
// the function registered with that address hands it to the guest code as its result. They lie
// apart from the fighter, so setting an answer never disturbs an input.
constexpr u32 kAnswers = 0x80A70000, kOnFloor = kAnswers, kLanded = kAnswers + 4, kBoxLanded = kAnswers + 8;
constexpr u32 kFramesLeft = kAnswers + 12, kSurface = kAnswers + 16, kFastPass = kAnswers + 20;
constexpr u32 kSlowPass = kAnswers + 24, kTouched = kAnswers + 28, kLedge = kAnswers + 32;
constexpr u32 kGravity[] = {0x80140BE8, 0x80140C18, 0x80140C48, 0x80140F10};
// Bit patterns for the awkward floats. kSNaN has the quiet bit clear, so arithmetic on it changes
// its bits. kNegNaN has the sign bit and a payload bit set, so a lost sign or payload shows.
// kDenormal becomes zero wherever denormals are flushed.
constexpr u32 kQNaN = 0x7FC00000, kSNaN = 0x7F800001, kNegNaN = 0xFFC00001, kDenormal = 0x00000003;

// Gives the exact pattern of a float, so that ordinary numbers, -0.0 and NaNs can share one u32
// table and be stored by an integer write.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The effects log their arguments and, in the next entry, the angle their
// last argument points at: the dust's r7, the wall impact's r6 (whose r5
// points at the position, logged too).
void effect_spawn(rt::Cpu& c) {
  // The effect number in r3 decides how many arguments there are and which register holds the
  // angle's address, so it has to be read before anything is logged.
  const bool wall = c.regs.gpr[3] == 1030;
  const u32 at = testing::log_guest_registers(c, puvel_lockstep::kLog, 0x8005FDDC, wall ? 4 : 5, 0, wall ? 5 : 0);
  // Follows the pointer now, while the caller's memory still holds the angle. The logged register
  // alone would give only an address, and a wrong angle at the right address would go unnoticed.
  rt::write32(c, at + testing::kWideCallLogEntry, rt::read32(c, c.regs.gpr[wall ? 6 : 7]));
  // Counts the extra entry just written. Without this the next logged call would take the same
  // slot and overwrite the angle.
  rt::write32(c, puvel_lockstep::kLog, rt::read32(c, puvel_lockstep::kLog) + 1);
}

// Fixture shared by all the tests. GoogleTest builds a new one for each test and parameter, so
// memory, log and registered functions don't carry over from one test to the next, only from one
// check to the next.
struct FennowRollingChargeLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  // Handed by reference to each expect_clean_check call, so whatever it gathers adds up over the
  // checks of one test and starts empty in the next.
  std::map<u32, u64> checked;
  FennowRollingChargeLockstep() {
    // The mode is set before the guest code is loaded and before the first check, so a whole test
    // runs in one mode.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_fennow_rolling_charge_lockstep());
    bench.register_unit("vantor/ft/kinds/ftFennow/ftfennowspecialn");
    // Routines whose results the tests don't steer. The template arguments give the address to log
    // and how many integer and floating-point arguments to record, so a call with a wrong argument
    // differs in the log. The state change is wrapped in changes_fighter_state, since code after
    // that call may depend on more than the record of it.
    const struct {
      u32 addr;
      rt::HostFn fn;
    } stand_ins[] = {
        {0x80088510, logged<0x80088510, 4>},
        {0x80088148, logged<0x80088148, 4>},
        {0x803732E8, logged<0x803732E8, 1>},
        {0x80075AF0, logged<0x80075AF0, 2, 1>},
        {0x8007592C, logged<0x8007592C, 2, 1>},
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>},
        {0x8006EBA4, logged<0x8006EBA4, 1>},
        {0x800BFFD0, logged<0x800BFFD0, 3>},
        {0x8007D494, logged<0x8007D494, 1, 2>},
        {0x80388220, logged<0x80388220, 3>},
        {0x8007AFF8, logged<0x8007AFF8, 1>},
        {0x8007D5D4, logged<0x8007D5D4, 1>},
        {0x8007D7FC, logged<0x8007D7FC, 1>},
        {0x800BFFAC, logged<0x800BFFAC, 1>},
        {0x8007ABD0, logged<0x8007ABD0, 3>},
        {0x8007D268, logged<0x8007D268, 1>},
        {0x8007C930, logged<0x8007C930, 1, 1>},
        {0x8007CB74, logged<0x8007CB74, 1>},
        {0x8008A2BC, logged<0x8008A2BC, 1>},
        {0x800D5CB0, logged<0x800D5CB0, 2, 1>},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, rt::return_kind::none);
    // From here on most routines return something the guest code branches on or computes with, so
    // the return register is named: r3 for integers, f1 for floats. The answer addresses let one
    // test drive both sides of such a branch.
    bench.register_port(0x80082708, answers_r3<0x80082708, 1, kOnFloor>, rt::return_kind::r3);
    bench.register_port(0x80081D0C, answers_r3<0x80081D0C, 1, kLanded>, rt::return_kind::r3);
    bench.register_port(0x800824A0, answers_r3<0x800824A0, 2, kBoxLanded>, rt::return_kind::r3);
    bench.register_port(0x80022C30, puvel_lockstep::arc_tangent, rt::return_kind::f1);
    bench.register_port(0x8006F238, answers_r3<0x8006F238, 1, kFramesLeft>, rt::return_kind::r3);
    bench.register_port(0x8006F190, logged<0x8006F190, 1, 1>, rt::return_kind::none);
    bench.register_port(0x800569EC, puvel_lockstep::answers_f1<0x800569EC, 1, kSurface>, rt::return_kind::f1);
    bench.register_port(0x80082888, answers_r3<0x80082888, 2, kFastPass>, rt::return_kind::r3);
    bench.register_port(0x80082978, answers_r3<0x80082978, 2, kSlowPass>, rt::return_kind::r3);
    bench.register_port(0x800CC730, logged<0x800CC730, 1>, rt::return_kind::none);
    bench.register_port(0x80096900, logged<0x80096900, 4, 2>, rt::return_kind::none);
    bench.register_port(0x8008A2BC, logged<0x8008A2BC, 1>, rt::return_kind::none);
    bench.register_port(0x8005FDDC, effect_spawn, rt::return_kind::none);
    bench.register_port(0x80030E44, logged<0x80030E44, 2, 0, 4>, rt::return_kind::none);
    bench.register_port(0x8007EBAC, logged<0x8007EBAC, 3>, rt::return_kind::none);
    bench.register_port(0x8008239C, answers_r3<0x8008239C, 3, kTouched>, rt::return_kind::r3);
    bench.register_port(0x80081298, answers_r3<0x80081298, 1, kLedge>, rt::return_kind::r3);
    bench.register_port(0x80081370, logged<0x80081370, 1>, rt::return_kind::none);
    bench.register_port(0x80089824, logged<0x80089824, 1>, rt::return_kind::none);
    bench.register_port(0x800892A0, logged<0x800892A0, 1>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    // Must be set before guest code runs, because its constant loads are relative to r2; with
    // another value they would read unrelated memory and not the pool written below.
    c.regs.gpr[2] = kSda2;
    set(kSda2 - 0x7000, 0.0f);
    set(kSda2 - 0x6FFC, 1.0f);
    set(kSda2 - 0x6FF8, -1.0f);
    // Written as a raw word, so the exact single-precision pattern reaches memory without
    // depending on how a decimal literal is rounded. The same holds for the other hexadecimal
    // words of the pool.
    rt::write32(c, kSda2 - 0x6FF4, 0x3FC90FDB);
    // Doubles take eight bytes, so this one fills -0x6FF0 to -0x6FE9 and the next begins at
    // -0x6FE8. Writing a single here would leave half of the constant unset.
    rt::write64(c, kSda2 - 0x6FF0, std::bit_cast<u64>(3.141592653589793));
    rt::write64(c, kSda2 - 0x6FE8, std::bit_cast<u64>(2.0));
    rt::write64(c, kSda2 - 0x6FD8, 0x4330000080000000);
    rt::write32(c, kSda2 - 0x6FCC, 0x3C8EFA35);
    rt::write32(c, kSda2 - 0x6FC4, 0x38D1B717);
    rt::write32(c, kSda2 - 0x6FC0, 0xBD4CCCCD);
    rt::write64(c, kSda2 - 0x6FB8, std::bit_cast<u64>(3.0));
    rt::write64(c, kSda2 - 0x6FB0, std::bit_cast<u64>(1.0));
    rt::write64(c, kSda2 - 0x6FA8, std::bit_cast<u64>(-1.0));
    set(kSda2 - 0x6FA0, 0.5f);
    // The ground turn's own pool words.
    rt::write64(c, kSda2 - 0x5D68, std::bit_cast<u64>(0.2));
    // A full turn as a double, which is slightly less than the nearest float, 6.2831855. Angles
    // compared with it are therefore sensitive to the last bit of a single.
    rt::write64(c, kSda2 - 0x5D88, std::bit_cast<u64>(6.283185307179586));
    set(kSda2 - 0x5D98, 0.0f);
    rt::write32(c, kSda2 - 0x5D94, 0x3FC90FDB);
    // The two tables adjoin: four floats from 0x803D05C8 end at 0x803D05D8, where the Z table
    // begins. An index of 4 into the Y table would read 1.2, the first Z value, which is why the
    // tests start the squash counter at 3, 4 and -1 as well.
    const f32 squash_y[] = {0.8f, 0.7f, 1.1f, 1.3f}, squash_z[] = {1.2f, 1.3f, 0.9f, 0.1f};
    for (u32 i = 0; i < 4; ++i) {
      set(kSquashY + 4 * i, squash_y[i]);
      set(kSquashZ + 4 * i, squash_z[i]);
    }
    // Links the objects both ways: the GObj points to the fighter and the joint, and the fighter's
    // first word points back to the GObj. Guest code can start from either end, so both directions
    // have to agree.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 4, 7);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    // Every attribute distinct, so that a read of the wrong one shows.
    for (u32 off = 0; off < 0x100; off += 4) set(kAttrs + off, 0.25f + f32(off) / 64.0f);
    // Fills the joint with a pattern before the known fields go in, so a read of a word that was
    // not seeded gives a conspicuous value instead of a plausible zero.
    for (u32 off = 0; off < 0x80; off += 4) rt::write32(c, kJoint + off, 0xA5A5A5A5);
    set(kJoint + 0x2C, 1.25f);
    set(kJoint + 0x30, 0.75f);
    set(kJoint + 0x34, 1.5f);
    // The fill pattern has bit 0x00800000 set, which is one of the flags the tests vary. Clearing
    // the word makes the joint start with no flag set.
    rt::write32(c, kJoint + 0x14, 0);
    field(0x2230, 1.1f);
    field(0x2234, 0.9f);
    field(0x2238, 1.7f);
    field(0x2C, 1.0f);
    field(0x2374, 1.0f);
    // 21.625 is exact in binary, so it survives a change between single and double unrounded and
    // is easy to recognise when it turns up as an argument.
    field(0x894, 21.625f);
    // Gives both halves of the first eight floating-point registers different contents, for
    // example 3.5 and -3.0 in the fourth. A register read before it is written, or a half mixed up
    // with the other, then yields a telling number.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Takes a host float. Inputs whose exact bits matter, such as a signalling NaN, should go
  // through word or attr instead, because those move plain integers and cannot change the pattern.
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void field(u32 off, f32 v) { set(kFighter + off, v); }
  void word(u32 off, u32 v) { rt::write32(cpu(), kFighter + off, v); }
  void attr(u32 off, u32 v) { rt::write32(cpu(), kAttrs + off, v); }
  // Runs one case. Only r3 and r4 are passed as arguments, so a routine that also takes r5 or f1
  // needs those registers set by the test just before the call.
  void check(const std::string& what, u32 fn, u32 r4 = 0) {
    // Zeroes the entry count and thereby discards the calls of the previous case; otherwise the
    // log would grow through the loops of a test.
    rt::write32(cpu(), puvel_lockstep::kLog, 0);
    // The exception bits in this register are sticky, so a NaN case would leave them set for the
    // following one. Zero also selects rounding to nearest.
    cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, what, fn, {kGObj, r4});
  }
};

TEST_P(FennowRollingChargeLockstep, AirGravityReadsTheAerialStatesGravityAndFallSpeed) {
  for (const u32 fn : kGravity) {
    for (const u32 gravity : {bits(0.095f), kQNaN, 0x80000000u}) {
      attr(0x00, gravity);
      attr(0x04, bits(-2.3f));
      attr(0x3C, bits(0.07f));
      attr(0x40, bits(1.9f));
      check(fmt::format("{:08X} gravity {:08X}", fn, gravity), fn);
    }
  }
}

TEST_P(FennowRollingChargeLockstep, SpinSoundWrapsTheAngleAndPlaysAtEachOfItsSites) {
  // The two values near 6.28 are adjacent floats on either side of a full turn, so one needs
  // wrapping and the other does not. 13.0 needs two turns taken off, leaving about 0.434, and
  // -13.0 needs three added, giving about 5.850.
  const u32 angles[] = {bits(-0.5f),     bits(13.0f),  bits(6.2831855f),
                        bits(6.283185f), bits(-13.0f), bits(1.0f),
                        bits(5.0f),      0x80000000,   kQNaN};
  const u32 previous[] = {0, 0x80000000, bits(3.0f), bits(1.0f), kQNaN};
  const u32 directions[] = {bits(1.0f), bits(-1.0f), kQNaN, bits(0.5f)};
  // The loops combine everything: 9 angles, 5 previous angles, 4 directions, 3 values of r4 and 3
  // of the airborne word make 1620 checks in each mode. One more value in any list multiplies
  // accordingly.
  for (const u32 angle : angles) {
    for (const u32 prev : previous) {
      for (const u32 direction : directions) {
        for (const u32 sense : {0u, 1u, 0x80000000u}) {
          // The third value has both its top and its lowest bit set, so it separates a comparison
          // with 1 from a test for nonzero or for the low bit.
          for (const u32 airborne : {0u, 1u, 0x80000001u}) {
            word(0x2354, angle);
            word(0x2378, prev);
            word(0x2374, direction);
            word(0xE0, airborne);
            check(fmt::format("angle {:08X} previous {:08X} direction {:08X} r4 {:X} airborne {:X}", angle, prev,
                              direction, sense, airborne),
                  kSpinSound, sense);
          }
        }
      }
    }
  }
}

TEST_P(FennowRollingChargeLockstep, PoseRestoreOverTheJointFlagsAndThePendingFacing) {
  // Tries the flag bits 0x02000000, 0x00800000 and 0x40 alone and in combination. The last value
  // has every bit but 0x40 set, so a condition that hangs on that bit is met with all the others
  // present.
  const u32 flags[] = {0, 0x02000000, 0x00800000, 0x40, 0x00800040, 0x02800040, 0xFFFFFFBF};
  // 0.0 and -0.0 compare equal though their words differ, so testing the pending facing as an
  // integer would treat them differently. A NaN compares unequal to zero and so counts as pending
  // in a floating-point test.
  const u32 pending[] = {0, 0x80000000, bits(-1.0f), bits(0.5f), kQNaN, kSNaN};
  const u32 facings[] = {bits(1.0f), bits(-1.0f), kNegNaN};
  for (const u32 flag : flags) {
    for (const u32 p : pending) {
      for (const u32 facing : facings) {
        rt::write32(cpu(), kJoint + 0x14, flag);
        word(0x2360, p);
        word(0x2C, facing);
        check(fmt::format("flags {:08X} pending {:08X} facing {:08X}", flag, p, facing), kRestore);
      }
    }
  }
}

TEST_P(FennowRollingChargeLockstep, StateSetUpCapturesTheScaleAndTruncatesTheCharge) {
  // Conversion to an integer cuts towards zero: 2.7 gives 2 and -2.7 gives -2. On PowerPC 1e10
  // saturates to 0x7FFFFFFF, while -1e10 and NaN give 0x80000000. A plain C++ cast is undefined
  // for those last three.
  const u32 starts[] = {bits(2.7f), bits(-2.7f), bits(3.0f), kQNaN, bits(1e10f), bits(-1e10f), 0x80000000};
  for (const u32 start : starts) {
    attr(0xA0, start);
    attr(0x34, 0x80000005u);
    // Marks the fifteen words from 0x2340 to 0x2378 before the set-up runs. A word it fails to
    // write keeps the mark, and one it should have left alone loses it.
    for (u32 off = 0x2340; off <= 0x2378; off += 4) word(off, 0x5A5A5A5A);
    check(fmt::format("start {:08X}", start), kSetUp);
  }
}

TEST_P(FennowRollingChargeLockstep, EntriesChooseTheStartByTheFacingCopy) {
  // 0.99999994 is the largest float below 1.0. It tells a comparison with exactly 1.0 apart from a
  // mere test of the sign, which 1.0 and -1.0 cannot do.
  const u32 facings[] = {bits(1.0f), bits(-1.0f), kQNaN, bits(0.99999994f), 0x80000000};
  for (const u32 fn : {kEnter, kAirEnter}) {
    for (const u32 facing : facings) {
      word(0x2C, facing);
      word(0x78, bits(4.5f));
      word(0x84, bits(-4.5f));
      // Nonzero contents make a clearing of these four words visible; had they started at zero, a
      // missing store would look the same as a correct one.
      for (u32 off = 0x2200; off <= 0x220C; off += 4) word(off, 0x80808080u);
      check(fmt::format("{:08X} facing {:08X}", fn, facing), fn);
    }
  }
}

TEST_P(FennowRollingChargeLockstep, StartAndChargePhysicsHoldStillWithTheFacingsSign) {
  // Zero times -1.0 is -0.0, whose word is 0x80000000, so the sign of the facing can remain in a
  // speed that is otherwise zero. With NaN the product is NaN and not zero, which a plain store of
  // zero would miss.
  const u32 facings[] = {bits(1.0f), bits(-1.0f), 0x80000000, kQNaN, kDenormal, bits(3e38f)};
  for (const u32 fn : {kStartPhys, kLoopPhys, kFullPhys}) {
    for (const u32 facing : facings) {
      word(0x2C, facing);
      // Puts 9.0 in both the air and the ground speeds, so it is visible which of them are
      // overwritten and which are left as they were.
      for (const u32 off : {0x74u, 0x78u, 0x80u, 0x84u, 0xE4u, 0xECu}) word(off, bits(9.0f));
      check(fmt::format("{:08X} facing {:08X}", fn, facing), fn);
    }
  }
}

TEST_P(FennowRollingChargeLockstep, ChargeGrowsToItsMaximumAndSpins) {
  // The spin per unit is 0 where the counter becomes huge: the angle's wrap
  // would not end.
  struct Case {
    // Counter and step are added as floats and the sum is truncated back. From 3 a step of 1.5
    // gives 4.5, stored as 4; from 4 a step of 0.5 also gives 4.5 and so 4 again, which is why
    // such a charge stands still.
    u32 counter, step, max, spin;
  } const cases[] = {
      {3, bits(1.5f), bits(10.0f), bits(7.5f)},            // grows, no maximum
      {9, bits(1.5f), bits(10.0f), bits(7.5f)},            // reaches the maximum
      {10, bits(0.5f), bits(10.0f), bits(7.5f)},           // a step below 1 at the maximum
      {4, bits(0.5f), bits(10.0f), bits(7.5f)},            // a step below 1 never grows
      {0xFFFFFFFE, bits(0.75f), bits(-1.0f), bits(7.5f)},  // negative counter, maximum below it
      {7, kQNaN, bits(10.0f), 0},                          // a NaN sum truncates to the smallest counter
      {7, bits(1.0f), kQNaN, bits(7.5f)},                  // an unordered maximum is not reached
      {0x7FFFFFF0, bits(1e10f), bits(3e9f), 0},            // saturating truncations
      {2, bits(1.0f), bits(3.0f), kQNaN},                  // a NaN spin
  };
  for (const u32 fn : {kLoopAnim, kFullAnim, kAirLoopAnim, kAirFullAnim}) {
    for (const Case& k : cases) {
      // Starts with the flash both pending and already done, so reaching the maximum is tried with
      // and without a flash left to give.
      for (const u32 flashed : {0u, 1u}) {
        for (const u32 direction : {bits(1.0f), bits(-1.0f)}) {
          word(0x236C, k.counter);
          attr(0xA8, k.step);
          attr(0xA4, k.max);
          attr(0xAC, k.spin);
          word(0x2370, flashed);
          word(0x2374, direction);
          // Only about 0.283 short of a full turn, so a forward spin of more than that has to
          // wrap, while a backward one does not.
          word(0x2354, bits(6.0f));
          word(0x2378, bits(5.5f));
          word(0x2360, bits(-1.0f));
          word(0xE0, 0);
          check(fmt::format("{:08X} counter {:X} step {:08X} max {:08X} flashed {} direction {:08X}", fn, k.counter,
                            k.step, k.max, flashed, direction),
                fn);
        }
      }
    }
  }
}

TEST_P(FennowRollingChargeLockstep, ReleaseStartsTheRollAtTheChargesSpeed) {
  struct Case {
    // The row notes fit a speed of (counter - start) * per along the direction. Counter 12, start
    // 3.0 and 0.5 per unit give 4.5; counter 3 gives 0 with a start of 3.0 but -0.125 with 3.25, a
    // small step the other way.
    u32 buttons, counter, start, per;
  } const cases[] = {
      {0x200, 12, bits(3.0f), bits(0.5f)},       // held: nothing
      {0xFFFFFFFF, 12, bits(3.0f), bits(0.5f)},  // held among others
      {0xFFFFFDFF, 12, bits(3.0f), bits(0.5f)},  // released
      {0, 3, bits(3.0f), bits(0.5f)},            // unchanged counter, integral start: zero
      {0, 3, bits(3.25f), bits(0.5f)},           // fractional start: a little against the direction
      {0, 0x80000000, bits(3.0f), bits(0.1f)},   // the smallest counter
      {0, 40, kQNaN, bits(0.5f)},                // a NaN start
      {0, 40, bits(1.0f), bits(3e38f)},          // overflow to infinity
  };
  for (const u32 fn : {kLoopIasa, kFullIasa, kAirLoopIasa, kAirFullIasa}) {
    for (const Case& k : cases) {
      for (const u32 direction : {bits(1.0f), bits(-1.0f)}) {
        word(0x65C, k.buttons);
        word(0x236C, k.counter);
        attr(0xA0, k.start);
        attr(0xC0, k.per);
        word(0x2374, direction);
        word(0x2354, bits(-0.25f));
        // The ground and air speeds begin at opposite values, so it shows which one the release
        // replaces and whether the other is kept.
        word(0xEC, bits(8.0f));
        word(0x80, bits(-8.0f));
        for (const u32 off : {0x21E4u, 0x21DCu, 0x21C0u, 0x21F8u}) word(off, 0);
        check(fmt::format("{:08X} buttons {:08X} counter {:X} start {:08X} per {:08X} direction {:08X}", fn, k.buttons,
                          k.counter, k.start, k.per, direction),
              fn);
      }
    }
  }
}

TEST_P(FennowRollingChargeLockstep, HitHookReboundsOnlyFromTheRollingStates) {
  // After the first four states come their direct neighbours, 349, 352, 357 and 360, so a range
  // test that is one too wide or narrow fails. The last value differs from 350 only in the top bit
  // and needs the full word compared.
  for (const u32 state : {350u, 351u, 358u, 359u, 349u, 352u, 357u, 360u, 362u, 350u + 0x80000000u}) {
    for (const u32 airborne : {0u, 1u, 0x80000000u}) {
      for (const u32 cost : {3u, 0x80000001u}) {
        word(0x10, state);
        word(0xE0, airborne);
        word(0x2340, 5);
        attr(0x38, cost);
        word(0x234C, 0x8765);
        // Nonzero here, where the release test starts the same four words at zero. Between the two
        // tests both a store of a new value and a clearing become visible.
        for (const u32 off : {0x21E4u, 0x21DCu, 0x21C0u, 0x21F8u}) word(off, 0x80001234u);
        field(0x80, 0.1f);
        field(0xEC, -0.3f);
        // Direction and facing disagree on purpose, so using one in place of the other flips a
        // sign.
        field(0x2374, -1.0f);
        field(0x2C, 1.0f);
        attr(0x88, bits(0.7f));
        // Arithmetic turns a signalling NaN into a quiet one, while a plain copy keeps its bits,
        // so the result shows whether this attribute was moved or computed with.
        attr(0x8C, kSNaN);
        check(fmt::format("state {:#x} airborne {:#x} cost {:#x}", state, airborne, cost), kHit);
      }
    }
  }
}

TEST_P(FennowRollingChargeLockstep, HitCapsuleFollowsTheSpeed) {
  struct Case {
    // The noted damages follow per * (base + |speed|), so base is added before the multiplication.
    // For the first row 2.0 * (1.0 + 7.5) gives 17; for the second 2.0 * (0.4 + 0.5) gives 1.8,
    // which truncates to 1.
    u32 speed, base, per;
  } const speeds[] = {
      {bits(-7.5f), bits(1.0f), bits(2.0f)},        // damage 17
      {bits(0.5f), bits(0.4f), bits(2.0f)},         // exactly at the minimum: stays on, 1.8 passed as 1
      {bits(0.49999997f), bits(1.0f), bits(2.0f)},  // just below the minimum
      {0x80000000, bits(1.0f), bits(2.0f)},         // negative zero
      {bits(-3.0f), bits(-5.0f), bits(1.0f)},       // a negative damage passed as 1
      {bits(1.0f), bits(0.45f), bits(2.0f)},        // 2.9 passed as 2
      {bits(1e30f), bits(1.0f), bits(1e10f)},       // saturates
      {kQNaN, bits(1.0f), bits(1.0f)},              // a NaN speed is not below the minimum
      {kNegNaN, bits(1.0f), bits(1.0f)},            // a negative NaN keeps its sign
      {bits(2.0f), kQNaN, bits(1.0f)},              // a NaN damage gives 0x80000000, passed as 1
  };
  for (const Case& s : speeds) {
    // Only the value 1 places the case's speed in the air field; 2 is treated like the ground,
    // which separates a comparison with 1 from a test for nonzero.
    for (const u32 airborne : {0u, 1u, 2u}) {
      for (const u32 hitbox : {0u, 1u, 0x80000000u}) {
        word(0xE0, airborne);
        // The field that should not be read holds 100.0 or -100.0. Either is far above the minimum
        // of 0.5, so picking the wrong field changes both the damage and the cases that fall below
        // the minimum.
        word(0x80, airborne == 1 ? s.speed : bits(100.0f));
        word(0xEC, airborne == 1 ? bits(-100.0f) : s.speed);
        word(0x914, hitbox);
        attr(0xCC, bits(0.5f));
        attr(0x80, s.base);
        attr(0x84, s.per);
        check(fmt::format("speed {:#x} damage {:#x} x {:#x} airborne {} hitbox {:#x}", s.speed, s.base, s.per, airborne,
                          hitbox),
              kHitbox);
      }
    }
  }
}

TEST_P(FennowRollingChargeLockstep, ReboundSteersOnlyAtItsFallSpeed) {
  // The second and third speeds are the floats next to -2.0 on either side. With a fall speed of
  // 2.0 only an exact match counts, so a tolerance or a less-than comparison would give them away.
  const u32 speeds[] = {bits(-2.0f), bits(-2.0000002f), bits(-1.9999999f), bits(3.0f), kQNaN};
  for (const u32 vy : speeds) {
    for (const u32 fall : {bits(2.0f), kQNaN}) {
      word(0x84, vy);
      attr(0x40, fall);
      attr(0x3C, bits(0.11f));
      attr(0x00, bits(0.33f));
      check(fmt::format("vy {:08X} fall {:08X}", vy, fall), kHitPhys);
    }
  }
}

TEST_P(FennowRollingChargeLockstep, StartAndChargeCollisionsSwitchToTheirTwins) {
  for (const u32 fn : {kStartColl, kLoopColl, kFullColl, kAirLoopColl, kAirFullColl}) {
    for (const u32 answer : {0u, 1u, 0x80000000u}) {
      for (const u32 direction : {bits(1.0f), bits(-1.0f), kQNaN}) {
        // Gives both floor questions the same answer, so the ground and air routines can share one
        // loop whichever of the two they ask.
        rt::write32(cpu(), kOnFloor, answer);
        rt::write32(cpu(), kLanded, answer);
        word(0x2374, direction);
        word(0x2354, bits(-0.75f));
        for (const u32 off : {0x21E4u, 0x21DCu, 0x21C0u, 0x21F8u}) word(off, 0);
        check(fmt::format("{:08X} answer {:#x} direction {:08X}", fn, answer, direction), fn);
      }
    }
  }
}

TEST_P(FennowRollingChargeLockstep, EndCollisionsHandTheFrameToTheEndEntry) {
  // The end entry as a stand-in, so that the collisions' arguments show.
  bench.register_port(kEndEntry, logged<kEndEntry, 3, 1>, rt::return_kind::none);
  for (const u32 answer : {0u, 1u, 0x80000000u}) {
    rt::write32(cpu(), kOnFloor, answer);
    rt::write32(cpu(), kLanded, answer);
    check(fmt::format("ground end, floor {:#x}", answer), kEndColl);
    check(fmt::format("air end, landed {:#x}", answer), kAirEndColl);
  }
}

TEST_P(FennowRollingChargeLockstep, EndEntryChoosesTheEndByTheRestoredFacing) {
  // f1 carries a double. 12.3 changes if it is rounded to single, and -1e300 does not fit a single
  // at all, so a narrowing on the way shows.
  const f64 frames[] = {0.0, 12.3, -1e300};
  for (const u32 air : {0u, 1u, 0x80000000u}) {
    for (const u32 flags : {0x00040012u, 0x0C4C5092u}) {
      for (const f64 frame : frames) {
        for (const u32 direction : {bits(1.0f), bits(-1.0f), kQNaN}) {
          for (const u32 pending : {0u, bits(-1.0f)}) {
            word(0x2374, direction);
            word(0x2C, bits(0.5f));
            word(0x2360, pending);
            // Each speed gets its own value, 121.5 at 0x78 for instance, so a copy between the
            // wrong fields can be traced to its source.
            for (const u32 off : {0x78u, 0x80u, 0x84u, 0xE4u, 0xECu}) field(off, 1.5f + f32(off));
            attr(0x90, bits(0.3f));
            attr(0x94, kNegNaN);
            // The joint flag varies together with the pending facing, so the restore is tried once
            // with nothing to do and once with both present.
            rt::write32(cpu(), kJoint + 0x14, pending == 0 ? 0 : 0x02000000);
            // Set again in the innermost loop because r5 and f1 are volatile registers: a previous
            // run may leave anything in them, and check does not fill them.
            cpu().regs.gpr[5] = flags;
            cpu().regs.fpr[1] = {frame, frame};
            check(fmt::format("air {:#x} flags {:08X} frame {} direction {:08X} pending {:08X}", air, flags, frame,
                              direction, pending),
                  kEndEntry, air);
          }
        }
      }
    }
  }
}

// There is nothing to vary here, as the hook gets only the GObj; what counts is the calls that it
// makes and their argument.
TEST_P(FennowRollingChargeLockstep, TurnEndHookCallsBothStepsWithTheGObj) { check("hook", kTurnEndHook); }

TEST_P(FennowRollingChargeLockstep, GroundEndSlowsWithTheFightersFriction) {
  // The friction comes from the fighter's own word at 0x128 and not from the attribute block that
  // most other tests write.
  for (const u32 friction : {bits(0.08f), kQNaN}) {
    word(0x128, friction);
    check(fmt::format("friction {:08X}", friction), kEndPhys);
  }
}

TEST_P(FennowRollingChargeLockstep, ReboundLandingStandsOrLandsWithLag) {
  for (const u32 landed : {0u, 1u, 0x80000000u}) {
    // Both zeros compare equal to 0.0, so both mean no lag even though -0.0 has a nonzero word.
    // NaN compares unequal and goes the same way as 2.5.
    for (const u32 lag : {0u, 0x80000000u, bits(2.5f), kQNaN}) {
      rt::write32(cpu(), kBoxLanded, landed);
      attr(0xD8, lag);
      word(0x2360, bits(-1.0f));
      check(fmt::format("landed {:#x} lag {:08X}", landed, lag), kHitColl);
    }
  }
}

TEST_P(FennowRollingChargeLockstep, GroundTurnSpinsBackAndRaisesDustByItsPeriod) {
  struct Case {
    // A period of 0 has no quotient, and 0x80000000 divided by -1 does not fit 32 bits. PowerPC
    // division does not trap on either, whereas in C++ both are undefined, so these rows hold the
    // port to a defined result.
    u32 squash, timer, counter, period;
  } const cases[] = {
      {0, 10, 0, 4},         {3, 10, 5, 4}, {4, 10, 8, 4}, {0xFFFFFFFF, 10, 3, 1},         {2, 1, 0, 4},
      {1, 0x80000000, 0, 4}, {0, 5, 0, 0},  {0, 5, 2, 0},  {0, 5, 0x80000000, 0xFFFFFFFF}, {0, 5, 7, 0xFFFFFFFD},
      {0x80000000, 5, 6, 3},
  };
  const u32 angles[] = {bits(0.5f), bits(-13.0f), bits(6.2831855f), kQNaN};
  for (const Case& k : cases) {
    for (const u32 angle : angles) {
      for (const u32 direction : {bits(1.0f), bits(-1.0f)}) {
        word(0x2348, k.squash);
        word(0x2340, k.timer);
        word(0x2364, k.counter);
        attr(0x70, k.period);
        attr(0x6C, bits(0.35f));
        word(0x2354, angle);
        word(0x2378, bits(1.0f));
        word(0x2374, direction);
        // A slanted floor normal, so the angle computed for the dust is not zero and the word
        // logged by effect_spawn carries information.
        field(0x844, -0.25f);
        field(0x848, 0.96f);
        // Only the row starting at squash 3 gets the joint flag 0x40; the others run with the
        // flags clear.
        rt::write32(cpu(), kJoint + 0x14, k.squash == 3 ? 0x40 : 0);
        check(fmt::format("squash {:X} timer {:X} counter {:X} period {:X} angle {:08X} direction {:08X}", k.squash,
                          k.timer, k.counter, k.period, angle, direction),
              kTurnAnim);
      }
    }
  }
}

TEST_P(FennowRollingChargeLockstep, StartsFreezeIntoTheChargeWhenTheirAnimationEnds) {
  for (const u32 fn : {kStartAnim, kAirStartAnim}) {
    for (const u32 left : {0u, 1u, 0x80000000u}) {
      for (const u32 facing : {bits(1.0f), bits(-1.0f), kQNaN}) {
        // An answer of 0 means the animation is over. 0x80000000 is nonzero but negative, so a
        // test for greater than zero would wrongly take it for the end.
        rt::write32(cpu(), kFramesLeft, left);
        word(0x2C, facing);
        word(0x2360, bits(-1.0f));
        for (const u32 off : {0x74u, 0x80u, 0xE4u, 0xECu, 0x894u}) field(off, 3.0f);
        check(fmt::format("{:08X} left {:#x} facing {:08X}", fn, left, facing), fn);
      }
    }
  }
}

TEST_P(FennowRollingChargeLockstep, AirStartAndAirTurnLandings) {
  for (const u32 fn : {kAirStartColl, kAirTurnColl}) {
    for (const u32 landed : {0u, 1u, 0x80000000u}) {
      for (const u32 direction : {bits(1.0f), bits(-1.0f), kQNaN}) {
        // The air start and the air turn share this loop, so both landing questions are given the
        // same answer.
        rt::write32(cpu(), kLanded, landed);
        rt::write32(cpu(), kBoxLanded, landed);
        word(0x2374, direction);
        field(0x80, -4.25f);
        field(0x84, 2.0f);
        field(0x88, 1.0f);
        check(fmt::format("{:08X} landed {:#x} direction {:08X}", fn, landed, direction), fn);
      }
    }
  }
}

TEST_P(FennowRollingChargeLockstep, AirTurnSpinsBackUntilTheRollTimeRunsOut) {
  struct Case {
    u32 squash, timer;
  } const cases[] = {{0, 10}, {3, 10}, {4, 2}, {0xFFFFFFFF, 1}, {2, 0}, {1, 0x80000000}};
  for (const Case& k : cases) {
    for (const u32 angle : {bits(0.5f), bits(-13.0f), kQNaN}) {
      for (const u32 direction : {bits(1.0f), bits(-1.0f)}) {
        word(0x2348, k.squash);
        word(0x2340, k.timer);
        // An increment would turn the largest positive value into 0x80000000, so a dust counter
        // touched during the air turn cannot go unnoticed.
        word(0x2364, 0x7FFFFFFF);
        attr(0x6C, bits(0.35f));
        attr(0xBC, bits(1.75f));
        word(0x2354, angle);
        word(0x2378, bits(1.0f));
        word(0x2374, direction);
        check(fmt::format("squash {:X} timer {:X} angle {:08X} direction {:08X}", k.squash, k.timer, angle, direction),
              kAirTurnAnim);
      }
    }
  }
}

TEST_P(FennowRollingChargeLockstep, AirTurnBrakesToItsSmallestSpeed) {
  // 0.45 is the sum of the two attributes, 0.25 and 0.2, so braking by one lands on the other up
  // to rounding, right at the limit. 0.3 would fall below it, and -5.0 stays far away on the
  // negative side.
  const u32 speeds[] = {0, 0x80000000, bits(0.3f), bits(-0.3f), bits(0.45f), bits(-5.0f), kQNaN, kNegNaN};
  for (const u32 vx : speeds) {
    word(0x80, vx);
    attr(0x58, bits(0.25f));
    attr(0x5C, bits(0.2f));
    check(fmt::format("vx {:08X}", vx), kAirTurnPhys);
  }
}

TEST_P(FennowRollingChargeLockstep, GroundTurnBrakesAndResumesTheRoll) {
  struct Case {
    // The start is the speed the turn began with, and the row notes measure the reversal against
    // it: from 6.0, -0.5 is not far enough and -3.0 is, while -2.8 gets there only through the
    // braking of the same frame.
    u32 start, speed, normal;
  } const cases[] = {
      {bits(6.0f), bits(2.0f), bits(0.1f)},    // still going the old way
      {bits(6.0f), bits(-0.5f), bits(-0.1f)},  // reversed, not far enough
      {bits(6.0f), bits(-3.0f), 0},            // reversed far enough (flat floor)
      {bits(-6.0f), bits(3.0f), 0x80000000},   // the other way
      {0, bits(0.01f), bits(0.2f)},            // a start of 0.0: any positive speed
      {0x80000000, bits(-1.0f), bits(0.2f)},   // -0.0 takes the second branch too
      {kQNaN, bits(1.0f), kQNaN},              // NaNs
      {bits(6.0f), bits(-2.8f), bits(0.3f)},   // braking itself crosses the threshold
  };
  for (const Case& k : cases) {
    for (const u32 pending : {0u, bits(-1.0f), kQNaN}) {
      word(0x2350, k.start);
      word(0xEC, k.speed);
      word(0x844, k.normal);
      word(0x840, 0x80000007u);
      // The answer is the pattern of a float, because the routine that reads this word returns it
      // in f1.
      rt::write32(cpu(), kSurface, bits(0.9f));
      field(0x235C, -0.3f);
      attr(0xC4, bits(1.25f));
      attr(0xC8, bits(0.5f));
      attr(0xD0, bits(0.5f));
      word(0x2360, pending);
      word(0x2354, bits(7.0f));
      word(0x21EC, 0);
      check(fmt::format("start {:08X} speed {:08X} normal {:08X} pending {:08X}", k.start, k.speed, k.normal, pending),
            kTurnPhys);
    }
  }
}

TEST_P(FennowRollingChargeLockstep, GroundTurnCollisionPicksThePassBySpeed) {
  // 1.5 and -1.5 sit exactly on the limit, so they settle whether it belongs to the fast or the
  // slow pass, and the negative values show that the magnitude counts. NaN fails every ordering
  // comparison.
  for (const u32 speed : {bits(2.0f), bits(-2.0f), bits(1.5f), bits(-1.5f), bits(0.5f), kQNaN}) {
    for (const u32 answer : {0u, 1u}) {
      word(0xEC, speed);
      attr(0x74, bits(1.5f));
      rt::write32(cpu(), kFastPass, answer);
      rt::write32(cpu(), kSlowPass, answer);
      check(fmt::format("speed {:08X} answer {}", speed, answer), kTurnColl);
    }
  }
}

TEST_P(FennowRollingChargeLockstep, ReboundAndEndAnimationsSquashAndRestore) {
  for (const u32 squash : {0u, 3u, 4u, 0xFFFFFFFFu}) {
    for (const u32 left : {0u, 1u}) {
      for (const u32 lag : {0u, 0x80000000u, bits(3.5f)}) {
        word(0x2348, squash);
        rt::write32(cpu(), kFramesLeft, left);
        attr(0xD8, lag);
        attr(0x6C, bits(0.6f));
        attr(0xBC, bits(-1.25f));
        word(0x2354, bits(0.125f));
        word(0x2360, bits(-1.0f));
        word(0x2374, bits(-1.0f));
        for (const u32 fn : {kHitAnim, kEndAnim, kAirEndAnim}) {
          // Set again for each of the three routines, because a run moves the counter on and the
          // next routine would otherwise start from a different step than the message says.
          word(0x2348, squash);
          check(fmt::format("{:08X} squash {:X} left {} lag {:08X}", fn, squash, left, lag), fn);
        }
      }
    }
  }
}

TEST_P(FennowRollingChargeLockstep, GroundRollSpinsAndEndsWhenTheSpinCrossesPi) {
  struct Case {
    // 3.0 lies just below pi and 3.3 just above, so a forward and a backward spin each meet it
    // from their own side. The timer decides whether the crossing is looked at: with 5 left the
    // same angle does not end the roll.
    u32 timer, angle, direction, power;
  } const cases[] = {
      {5, bits(3.0f), bits(1.0f), 20},           // time left: no end
      {1, bits(3.0f), bits(1.0f), 20},           // crosses pi forwards
      {1, bits(3.3f), bits(-1.0f), 20},          // crosses pi backwards
      {0, bits(1.0f), bits(1.0f), 20},           // outside (pi/2, 3 pi/2)
      {0xFFFFFFF0, bits(3.0f), bits(1.0f), 0},   // a zero spin takes the other test
      {1, bits(3.14f), bits(1.0f), 0x80000000},  // a huge negative power
      {1, kQNaN, bits(1.0f), 20},                // NaN angle
  };
  for (const Case& k : cases) {
    for (const u32 squash : {2u, 0xFFFFFFFFu}) {
      for (const u32 toggle : {0u, 5u}) {
        word(0x2340, k.timer);
        word(0x2354, k.angle);
        word(0x2378, k.angle);
        word(0x2374, k.direction);
        word(0x236C, k.power);
        // The power 0x80000000 times 0.05 would be about -1.07e8, far too large an angle to bring
        // back by single turns, so that row spins by nothing per unit.
        attr(0x98, k.power == 0x80000000 ? 0 : bits(0.05f));
        word(0x2348, squash);
        // Tries the counter at 0 and at 5 against an attribute of 5, that is, well before its
        // limit and right at it.
        word(0x234C, toggle);
        attr(0x9C, 5);
        word(0x914, 1);
        word(0x918, 0x80000003u);
        word(0xE0, 0);
        field(0xEC, 3.0f);
        check(fmt::format("timer {:X} angle {:08X} direction {:08X} power {:X} squash {:X} toggle {}", k.timer, k.angle,
                          k.direction, k.power, squash, toggle),
              kRollAnim);
      }
    }
  }
}

TEST_P(FennowRollingChargeLockstep, GroundRollTurnsOnAStickAgainstIt) {
  // -0.50000006 is the next float beyond the limit of 0.5, so together with -0.5 it shows whether
  // the limit itself already turns. A direction of 0.5 is neither of the usual two and exposes a
  // comparison with exactly 1.0.
  const u32 sticks[] = {bits(-0.8f), bits(0.8f), bits(-0.5f), bits(0.5f), bits(-0.50000006f), kQNaN, 0x80000000};
  for (const u32 stick : sticks) {
    for (const u32 direction : {bits(1.0f), bits(-1.0f), bits(0.5f)}) {
      word(0x620, stick);
      attr(0x68, bits(0.5f));
      word(0x2374, direction);
      field(0xEC, -2.75f);
      word(0x2364, 9);
      word(0x2354, bits(-0.5f));
      check(fmt::format("stick {:08X} direction {:08X}", stick, direction), kRollIasa);
    }
  }
}

TEST_P(FennowRollingChargeLockstep, GroundRollSpeedFollowsThePowerTheSlopeAndTheCaps) {
  struct Case {
    // The second and third rows swap which cap is the smaller, so leaving out either of them fails
    // one row. An unordered comparison with the NaN cap is false, so that cap leaves the speed
    // alone.
    u32 power, normal, cap1, cap2;
  } const cases[] = {
      {30, bits(0.2f), bits(100.0f), bits(100.0f)},  // uncapped, uphill sign
      {30, bits(-0.2f), bits(2.0f), bits(3.0f)},     // the first cap holds
      {30, 0, bits(3.0f), bits(2.0f)},               // the second cap holds
      {12, 0x80000000, bits(1.0f), bits(1.0f)},      // below the floor: a speed, then the end
      {10, bits(0.1f), kQNaN, bits(1.0f)},           // a NaN cap does nothing
      {0x80000000, bits(0.1f), bits(5.0f), bits(5.0f)},
  };
  for (const Case& k : cases) {
    for (const u32 direction : {bits(1.0f), bits(-1.0f)}) {
      word(0x236C, k.power);
      word(0x844, k.normal);
      attr(0x4C, k.cap1);
      attr(0x50, k.cap2);
      // The limit is fractional while the power is an integer, so 12 lies below it and 13 above,
      // and rounding the limit to either whole number would move the border.
      attr(0xB8, bits(12.5f));
      attr(0xC0, bits(0.25f));
      attr(0xC8, bits(0.5f));
      attr(0xB4, bits(0.75f));
      word(0x2374, direction);
      check(fmt::format("power {:X} normal {:08X} caps {:08X} {:08X} direction {:08X}", k.power, k.normal, k.cap1,
                        k.cap2, direction),
            kRollPhys);
    }
  }
}

TEST_P(FennowRollingChargeLockstep, GroundRollCollisionReboundsFromWallsAndLeavesTheGround) {
  struct Case {
    // The direction chooses which contact bits are looked at. 0x01 is a wall only while going
    // right, 0x40 and 0x800 only while going left, and 0x3F holds no left bit at all. NaN is not
    // greater than zero and so takes the left side.
    u32 direction, contact, floor;
  } const cases[] = {
      {bits(1.0f), 0x01, 1},        // right wall
      {bits(1.0f), 0x40, 1},        // a left contact while going right: no wall
      {bits(-1.0f), 0x800, 1},      // left wall
      {kQNaN, 0x40, 0},             // a NaN direction tests the left; the ground lost too
      {bits(-1.0f), 0x3F, 0},       // no left contact, ground lost
      {bits(1.0f), 0xFFFFFFFF, 0},  // wall and ground lost in one frame
  };
  for (const Case& k : cases) {
    for (const u32 power : {40u, 0xFFFFFFF0u}) {
      word(0x2374, k.direction);
      word(0x824, k.contact);
      rt::write32(cpu(), kFastPass, k.floor);
      word(0x236C, power);
      attr(0xD4, bits(0.6f));
      attr(0x54, bits(0.02f));
      field(0xB0, 10.0f);
      field(0xB4, 20.0f);
      field(0xB8, 0.0f);
      field(0x858, -0.6f);
      field(0x85C, 0.8f);
      // The two sides have different offsets, -2.5 and 3.5 against -4.0 and 1.5. The position
      // logged with the wall effect therefore tells which pair was used around the point at 10,
      // 20.
      field(0x7A4, -2.5f);
      field(0x7AC, 3.5f);
      field(0x798, -4.0f);
      field(0x7A0, 1.5f);
      field(0x2358, 5.0f);
      // The standing start is paired with the negative power and the speed of 5.0 with the power
      // of 40, so the rebound is also tried without any speed to turn round.
      field(0xEC, power == 40 ? 5.0f : 0.0f);
      field(0x80, -1.0f);
      word(0x2354, bits(6.5f));
      check(fmt::format("direction {:08X} contact {:X} floor {} power {:X}", k.direction, k.contact, k.floor, power),
            kRollColl);
    }
  }
}

TEST_P(FennowRollingChargeLockstep, AirRollSpeedFollowsThePowerAndHoldsItsMinimum) {
  struct Case {
    u32 power, floor;
  } const cases[] = {
      {30, bits(12.5f)}, {13, bits(12.5f)}, {12, bits(12.5f)}, {11, bits(11.0f)}, {30, kQNaN}, {0x80000000, bits(0.0f)},
  };
  for (const Case& k : cases) {
    for (const u32 direction : {bits(1.0f), bits(-1.0f)}) {
      word(0x236C, k.power);
      attr(0xB8, k.floor);
      attr(0xC0, bits(0.25f));
      attr(0xB4, bits(0.75f));
      attr(0x58, bits(0.125f));
      attr(0x5C, bits(0.5f));
      word(0x2374, direction);
      check(fmt::format("power {:X} floor {:08X} direction {:08X}", k.power, k.floor, direction), kAirRollPhys);
    }
  }
}

TEST_P(FennowRollingChargeLockstep, AirRollCollisionWallsBouncesLandingsAndLedges) {
  struct Case {
    u32 direction, contact, touched, vy, stick, ledge;
  } const cases[] = {
      {bits(1.0f), 0x01, 0, bits(-1.0f), 0, 0},             // right wall, no floor, no ledge
      {bits(-1.0f), 0x40, 0, bits(-1.0f), 0, 1},            // left wall, ledge caught
      {kQNaN, 0x01, 0, 0, 0, 0},                            // NaN direction: the left bits
      {bits(1.0f), 0, 1, bits(-10.0f), bits(0.9f), 0},      // bounce, stick to the same side
      {bits(1.0f), 0, 1, bits(-10.0f), bits(-0.9f), 0},     // bounce, stick against
      {bits(-1.0f), 0, 1, bits(-10.0f), bits(0.5f), 0},     // bounce, stick at the threshold
      {bits(1.0f), 0, 1, bits(-1.0f), 0, 0},                // lands
      {bits(-1.0f), 0x800, 0x80000000, bits(-1.0f), 0, 1},  // wall then landing; no ledge
      {bits(1.0f), 0, 1, 0x80000000, 0, 0},                 // -0.0 lands
      {bits(1.0f), 0, 1, bits(-4.0f), 0, 0},                // exactly the bounce speed bounces
  };
  for (const Case& k : cases) {
    word(0x2374, k.direction);
    word(0x824, k.contact);
    rt::write32(cpu(), kTouched, k.touched);
    rt::write32(cpu(), kLedge, k.ledge);
    word(0x84, k.vy);
    word(0x620, k.stick);
    word(0x236C, 40);
    attr(0xD4, bits(0.6f));
    // Together with the 2.0 below this puts the bounce limit at 4.0, since 4.0 * 0.5 is 2.0. A
    // fall of 10.0 gives 5.0 and bounces, and one of 1.0 gives 0.5 and lands.
    attr(0x78, bits(0.5f));
    attr(0x7C, bits(2.0f));
    attr(0x68, bits(0.5f));
    attr(0x44, bits(0.03f));
    field(0xB0, 10.0f);
    field(0xB4, 20.0f);
    field(0x858, -0.6f);
    field(0x85C, 0.8f);
    // Differs from the wall normal set above, so the angle logged for the landing dust cannot be
    // mistaken for that of the wall impact.
    field(0x844, 0.25f);
    field(0x848, 0.97f);
    field(0x7A4, -2.5f);
    field(0x7AC, 3.5f);
    field(0x798, -4.0f);
    field(0x7A0, 1.5f);
    field(0x2358, 5.0f);
    field(0x80, -1.0f);
    field(0x2C, -1.0f);
    word(0x2360, bits(1.0f));
    // Lies beyond the four table entries, so it shows whether an outcome starts the squash afresh
    // or leaves it as it was.
    word(0x2348, 7);
    word(0x2354, bits(6.5f));
    check(fmt::format("direction {:08X} contact {:X} touched {:X} vy {:08X} stick {:08X} ledge {}", k.direction,
                      k.contact, k.touched, k.vy, k.stick, k.ledge),
          kAirRollColl);
  }
}

TEST_P(FennowRollingChargeLockstep, AirRollSpinsAndEndsWhenTheSpinCrossesPi) {
  struct Case {
    u32 timer, angle, direction, power;
  } const cases[] = {
      {5, bits(3.0f), bits(1.0f), 20}, {1, bits(3.0f), bits(1.0f), 20},         {1, bits(3.3f), bits(-1.0f), 20},
      {0, bits(1.0f), bits(1.0f), 20}, {0xFFFFFFF0, bits(3.0f), bits(1.0f), 0}, {1, kQNaN, bits(1.0f), 20},
  };
  // Only this test needs the part list: the fighter points to the list, whose first word points to
  // the part's own joint, which is not the one under the GObj. Without both links the routine
  // would follow an unset pointer.
  rt::write32(cpu(), kFighter + 0x5E8, kParts);
  rt::write32(cpu(), kParts, kPart0);
  for (const Case& k : cases) {
    for (const u32 flags : {0u, 0x40u, 0x00800040u, 0x02000000u, 0x00020000u}) {
      word(0x2340, k.timer);
      word(0x2354, k.angle);
      word(0x2378, k.angle);
      word(0x2374, k.direction);
      word(0x236C, k.power);
      attr(0x98, bits(0.05f));
      attr(0xBC, bits(1.5f));
      word(0x2348, 1);
      word(0x234C, 3);
      attr(0x9C, 4);
      word(0x914, 1);
      word(0x918, 0);
      rt::write32(cpu(), kPart0 + 0x14, flags);
      // Marks the word that the rotation goes to, so a skipped store is visible under each
      // combination of flags.
      rt::write32(cpu(), kPart0 + 0x20, 0x5A5A5A5A);
      check(fmt::format("timer {:X} angle {:08X} direction {:08X} power {:X} flags {:08X}", k.timer, k.angle,
                        k.direction, k.power, flags),
            kAirRollAnim);
    }
  }
}

TEST_P(FennowRollingChargeLockstep, ReversalFlipsTheSignsOfNaNsZerosAndDenormals) {
  // Negation flips the sign bit alone: 0 becomes 0x80000000 and 0x7F800001 becomes 0xFF800001.
  // Subtracting from zero would leave 0 positive, and multiplying by -1.0 would make the
  // signalling NaN quiet, so these values separate the three.
  const u32 values[] = {bits(2.5f), 0, 0x80000000, kQNaN, kSNaN, kNegNaN, kDenormal, 0xFF800000};
  for (const u32 v : values) {
    for (const u32 off : {0x80u, 0xECu, 0xE4u, 0x2350u, 0x2354u, 0x2358u, 0x235Cu, 0x2360u, 0x2374u, 0x2378u})
      word(off, v);
    for (const u32 facing : {bits(1.0f), bits(-1.0f), kQNaN}) {
      word(0x2C, facing);
      check(fmt::format("values {:08X} facing {:08X}", v, facing), kReverse);
    }
  }
}

// Runs each test above twice, once with each argument to set_fp_mode, so a result that holds in
// only one mode fails under its own name.
INSTANTIATE_TEST_SUITE_P(FpModes, FennowRollingChargeLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_fennow_rolling_charge_lockstep_test
