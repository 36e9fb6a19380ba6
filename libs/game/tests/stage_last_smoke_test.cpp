// The final stage on the port fixture: the set-up, the platform object's
// first phase and per-frame gate, the advance rule, the sway object, the
// colour fades and palettes, and the demo set-up.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_last_smoke_test {
namespace stage_last_smoke_test {
namespace {

// The unit's functions.
constexpr u32 kOnDemoInit = 0x8021A620, kOnInit = 0x8021A740, kCreate = 0x8021A7F4, kPlatformInit = 0x8021A9C4,
              kPlatformProc = 0x8021AAB0, kSwayInit = 0x8021AC30, kSwayProc = 0x8021ADD0, kDriver = 0x8021B2E8,
              kNextPhase = 0x8021B5C4, kFadeStart = 0x8021C40C, kFadeStep = 0x8021C500, kLight = 0x8021C6AC;

// Callees.
constexpr u32 kWorldPos = 0x8000B1CC, kNormalize = 0x8000D2EC, kSub = 0x8000D4C4, kEuler = 0x8000DFF4,
              kWind = 0x800115F4, kBackground = 0x80030740, kQuake = 0x80030E44, kCamFar = 0x800311CC,
              kCamNear = 0x800311DC, kHp = 0x8016ECE8, kStartQueue = 0x801C10B8, kMarkFog = 0x801C1E00,
              kFogSet = 0x801C205C, kFogGet = 0x801C2090, kMapGObj = 0x801C2BA4, kInitColl = 0x801C2ED0,
              kUpdateColl = 0x801C2FE0, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kJoint = 0x801C3FA4,
              kParam = 0x801C49F8, kRemove = 0x801C4A08, kHold = 0x801C7980, kRewind = 0x801C7A94, kPlay = 0x801C7FF8,
              kBlend = 0x801C8098, kFirstAnim = 0x801C8138, kAnimState = 0x801C8318, kAnimDone = 0x801C83D0,
              kAnimFlag = 0x801C84A4, kMaterialClass = 0x801C94D8, kMaterialAnim = 0x801C9604,
              kMaterialStart = 0x801C9698, kMaterialDone = 0x801C96E8, kTrail = 0x801C96F8, kTrailEnd = 0x801C9834,
              kMapLight = 0x801C9854, kStageGObj = 0x801C14D0, kSelection = 0x80225194, kOsReport = 0x803456A8,
              kDirty = 0x803732E8, kRandf = 0x80380528, kRandi = 0x80380580, kAssert = 0x80388220,
              kSetupProc = 0x8038FD54, kGxLink = 0x8039069C, kLink = 0x803909D8;
// The nine map colour slot setters in slot order.
constexpr u32 kSetters[] = {0x801C052C, 0x801C05D4, 0x801C0544, 0x801C058C, 0x801C05EC,
                            0x801C05A4, 0x801C055C, 0x801C05BC, 0x801C0574};

// The fixture writes kParams into kParamGlobal, and the kParam stub gives the same address, so
// guest code finds one parameter block either way. kRecords is the base of six part records of
// eight bytes.
constexpr u32 kParamGlobal = 0x804D6AD0, kParams = 0x80640000, kStageFlags = 0x8049E754, kRecords = 0x803E8010;

// Objects lie 0x1000 bytes apart, with the record at +0x400 and the root joint at +0x800 inside
// that span. For n = 7 this gives 0x80607000, 0x80607400 and 0x80607800, so neighbouring objects
// do not overlap.
constexpr u32 obj(u32 n) { return 0x80600000 + 0x1000 * n; }
constexpr u32 rec(u32 n) { return obj(n) + 0x400; }
constexpr u32 root(u32 n) { return obj(n) + 0x800; }
constexpr u32 kJoint5 = 0x80680000, kGenerator = 0x80690000, kPlacement = 0x80691000;

// Goes from raw bits to f32 and then widens. The widening is exact, so EXPECT_EQ on the result
// compares the guest's single bit for bit, apart from the sign of zero and NaN.
f64 as_f32(u32 bits) {
  f32 v;
  std::memcpy(&v, &bits, 4);
  return v;
}
u32 bits_of(f32 v) {
  u32 b;
  std::memcpy(&b, &v, 4);
  return b;
}

// The creation function's calls in guest code, for its call sites.
void plant_creation_calls(testing::PortFixture& f) {
  // The order of this list is the order of the call sites from kCreate on, one instruction word
  // apart. Zero marks the call that has no fixed target and goes through the link register.
  const u32 targets[] = {kStageGObj, kOsReport, kGxLink, 0, kSetupProc};
  for (u32 k = 0; k < 5; ++k) {
    const u32 pc = kCreate + 4 * k;
    // A direct call holds the distance from its own address, cut to 26 bits with the low two
    // clear. For the first site 0x801C14D0 - 0x8021A7F4 is -0x59324, which masks to 0x03FA6CDC and
    // gives the word 0x4BFA6CDD.
    f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
  }
}

// The stubs capture this object and read its members when they are called, so a test can change an
// answer between two guest calls without stubbing again.
struct LastSmoke : ::testing::Test {
  testing::PortFixture f;
  // Answers for the random stubs, taken from the front. A drained queue answers 0, so a test that
  // cares about the number of draws has to count the calls as well.
  std::deque<u32> int_draws;
  std::deque<f64> unit_draws;
  // Indexed by map number, with null meaning that the object does not exist. The lookup uses at(),
  // so an index of 16 or more throws instead of reading past the end.
  std::vector<u32> map_gobjs = std::vector<u32>(16, 0);
  std::vector<std::vector<u8>> slot_colours;
  // By default objects can be created and both animation kinds report that they are done. A test
  // of a waiting phase has to clear the matching answer itself.
  u32 stage_gobjs = 1, selection = 0, anim_done = 1, material_done = 1, anim_flag = 0, anim_state = 0;
  f64 hp = 1.0;
  std::vector<u8> fog = {0, 30, 0, 9};

  LastSmoke() {
    f.register_unit("vantor/gr/grlast");
    // These callees have no handler of their own. kAssert is among them, so tests that must not
    // trip an assertion check that its call list is empty.
    for (const u32 s : {kWorldPos,  kNormalize,     kSub,          kEuler,         kWind,     kBackground, kQuake,
                        kCamFar,    kCamNear,       kStartQueue,   kMarkFog,       kFogSet,   kInitColl,   kUpdateColl,
                        kCamLimits, kBlast,         kRemove,       kHold,          kRewind,   kPlay,       kBlend,
                        kFirstAnim, kMaterialClass, kMaterialAnim, kMaterialStart, kTrailEnd, kMapLight,   kOsReport,
                        kDirty,     kAssert,        kSetupProc,    kGxLink,        kLink})
      f.stub(s);
    // The argument is a pointer to four bytes, which are copied during the call because the caller
    // may reuse that memory. The nine setters share one list, so it shows the order of the calls
    // and not which setter was used.
    for (const u32 s : kSetters)
      f.stub(s, [this](rt::Cpu& c) {
        std::vector<u8> bytes;
        for (u32 i = 0; i < 4; ++i) bytes.push_back(rt::read8(c, c.regs.gpr[3] + i));
        slot_colours.push_back(bytes);
      });
    // The bound passed in r3 is ignored and overwritten by the queued value. A test that cares
    // about the range has to check the recorded argument.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = int_draws.empty() ? 0 : int_draws.front();
      if (!int_draws.empty()) int_draws.pop_front();
    });
    f.stub(kRandf, [this](rt::Cpu& c) {
      const f64 v = unit_draws.empty() ? 0.0 : unit_draws.front();
      if (!unit_draws.empty()) unit_draws.pop_front();
      // Both halves of the register pair get the value, so the result is the same whichever half
      // the caller reads.
      c.regs.fpr[1] = {v, v};
    });
    f.stub(kHp, [this](rt::Cpu& c) { c.regs.fpr[1] = {hp, hp}; });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    // r3 holds the map index on entry and the object on return, so index 4 gives obj(4). With
    // stage_gobjs at zero each creation fails with null.
    f.stub(kStageGObj, [this](rt::Cpu& c) { c.regs.gpr[3] = stage_gobjs ? obj(c.regs.gpr[3]) : 0; });
    f.stub(kMapGObj, [this](rt::Cpu& c) { c.regs.gpr[3] = map_gobjs.at(c.regs.gpr[3]); });
    f.stub(kSelection, [this](rt::Cpu& c) { c.regs.gpr[3] = selection; });
    f.stub(kAnimDone, [this](rt::Cpu& c) { c.regs.gpr[3] = anim_done; });
    f.stub(kMaterialDone, [this](rt::Cpu& c) { c.regs.gpr[3] = material_done; });
    f.stub(kAnimFlag, [this](rt::Cpu& c) { c.regs.gpr[3] = anim_flag; });
    f.stub(kAnimState, [this](rt::Cpu& c) { c.regs.gpr[3] = anim_state; });
    f.stub(kJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kJoint5; });
    f.stub(kTrail, [](rt::Cpu& c) { c.regs.gpr[3] = kGenerator; });
    // The four bytes go to the address in r3, so they have to be written before r3 is replaced by
    // the answer 1.
    f.stub(kFogGet, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 4; ++i) rt::write8(c, c.regs.gpr[3] + i, fog[i]);
      c.regs.gpr[3] = 1;
    });
    plant_creation_calls(f);
    // Ties the three blocks of each object together: root at +0x28 and record at +0x2C of the
    // object, and the map index at +0x14 of the record.
    for (u32 n = 0; n < 10; ++n) {
      f.set_u32(obj(n) + 0x2C, rec(n));
      f.set_u32(obj(n) + 0x28, root(n));
      f.set_u32(rec(n) + 0x14, n);
      f.set_u32(root(n) + 0x14, 0x40);  // already dirty: no marking
    }
    // Joint 5 gets the same flag as the roots, so writing its scale causes no dirty call either.
    f.set_u32(kJoint5 + 0x14, 0x40);
    // Part records: map index, main joint, side joint (-1 none), side animation.
    const i16 records[6][4] = {{4, 10, 2, 20}, {5, 11, -1, 21}, {6, 12, -1, 22},
                               {7, 13, 5, 23}, {8, 14, -1, 24}, {9, 15, -1, 25}};
    // Entries are 16 bits wide at a stride of eight bytes, so the side joint of part 3 is at
    // kRecords + 8 * 3 + 4. The cast stores -1 as 0xFFFF.
    for (u32 i = 0; i < 6; ++i)
      for (u32 k = 0; k < 4; ++k) f.set_u16(kRecords + 8 * i + 2 * k, u16(records[i][k]));
    f.set_u32(kParamGlobal, kParams);
    // Maps 4 to 9 are the six parts and exist from the start. Entries 0 to 3 stay null until a
    // test fills them.
    for (u32 n = 4; n < 10; ++n) map_gobjs[n] = obj(n);
  }
  // Integer arguments fill r3 upwards. Floating-point registers are left alone, so a test sets
  // fpr[1] before the call when the function takes a float.
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f64 single(u32 a) { return as_f32(word(a)); }
  // Collects one argument over the calls to a target, in call order. n is the register number, so
  // 3 is the first integer argument and 4 the second.
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
  // bg_flags of the platform object: bits counted from the top.
  u32 state() { return (word(rec(3) + 0xC4) >> 14) & 0xFFFF; }
  // Bit 0 is the top bit. Bit 18 is therefore mask 1 << 13, the due flag, and bit 19 is mask 1 <<
  // 12, the fade's idle flag; the phase number fills bits 2 to 17 between them and the two gate
  // bits.
  bool bit(u32 n) { return (word(rec(3) + 0xC4) >> (31 - n)) & 1; }
  // Replaces the whole word, which also clears the waiting and halted bits at the top. The
  // per-frame process will then run the driver.
  void set_platform(u32 state, bool due, bool idle) {
    f.set_u32(rec(3) + 0xC4, (state << 14) | (due ? 1u << 13 : 0) | (idle ? 1u << 12 : 0));
  }
};

TEST_F(LastSmoke, OnInitMarksTheStageAndReportsEachObjectItCannotCreate) {
  stage_gobjs = 0;
  // The start value has bits of its own to show that they survive: 0x41 with 0x0C added is 0x4D.
  f.set_u8(kStageFlags, 0x41);
  call(kOnInit);
  EXPECT_EQ(word(kParamGlobal), kParams);
  EXPECT_EQ(byte(kStageFlags), 0x4D);
  EXPECT_EQ(args_of(kOsReport, 6), (std::vector<u32>{0, 1, 2, 3}));
  EXPECT_EQ(args_of(kOsReport, 3), (std::vector<u32>(4, 0x803E7FC4)));
  EXPECT_EQ(args_of(kOsReport, 4), (std::vector<u32>(4, 0x803E7EB0)));
  EXPECT_EQ(args_of(kOsReport, 5), (std::vector<u32>(4, 255)));
  // After a failed creation the function reports the index and leaves the object alone, so no draw
  // link is made on a null pointer.
  EXPECT_TRUE(f.calls_to(kGxLink).empty());
  EXPECT_EQ(f.calls_to(kCamNear).at(0).farg(1), 1.0);
  EXPECT_EQ(f.calls_to(kCamFar).at(0).farg(1), 30000.0);
  EXPECT_EQ(f.calls_to(kCamLimits).size(), 1u);
  EXPECT_EQ(f.calls_to(kBlast).size(), 1u);
}

TEST_F(LastSmoke, PlatformOnInitEntersTheFirstPhaseAndQueuesItsStart) {
  // The top three bits of this byte become 1 and the low five are kept, hence 0x1F turns into
  // 0x3F.
  f.set_u8(rec(3) + 0x11, 0x1F);
  f.set_u32(rec(3) + 0xC4, 0x40000000);  // halted from before
  call(kPlatformInit, {obj(3)});
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(word(rec(3) + 0xCC + 4 * i), obj(4 + i)) << i;
  // The sixth part, map 9, is not created here. Its slot is set to null, which later phase entries
  // depend on.
  EXPECT_EQ(word(rec(3) + 0xE0), 0u);
  EXPECT_EQ(word(rec(3) + 0xC4), 0x80005000u);  // waiting, phase 1, fade idle
  EXPECT_EQ(byte(rec(3) + 0x11), 0x3F);
  EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{4, 5, 6, 7, 8}));
  EXPECT_EQ(args_of(kLink, 4), (std::vector<u32>(5, obj(3))));
  // Side animations of parts 0 and 3, the plain phase animation of 1, 2 and 4.
  EXPECT_EQ(args_of(kPlay, 3), (std::vector<u32>{obj(4), obj(5), obj(6), obj(7), obj(8)}));
  // A part with a side joint plays its side animation there, as parts 0 and 3 do on joints 2 and
  // 5. The others have -1 in that place and play animation 0 on their main joint.
  EXPECT_EQ(args_of(kPlay, 4), (std::vector<u32>{2, 11, 12, 5, 14}));
  EXPECT_EQ(args_of(kPlay, 6), (std::vector<u32>{20, 0, 0, 23, 0}));
  // The first two blends are the main joints of parts 0 and 3, the parts whose side joints were
  // played above. The third is an extra one on joint 16 of part 0.
  EXPECT_EQ(args_of(kBlend, 3), (std::vector<u32>{obj(4), obj(7), obj(4)}));
  EXPECT_EQ(args_of(kBlend, 4), (std::vector<u32>{10, 13, 16}));
  EXPECT_EQ(args_of(kHold, 4), (std::vector<u32>{10, 13}));
  EXPECT_EQ(f.calls_to(kBlend).at(2).farg(2), 1.0);
  EXPECT_EQ(slot_colours, (std::vector<std::vector<u8>>(9, {12, 6, 40, 255})));
  EXPECT_EQ(args_of(kStartQueue, 4), (std::vector<u32>{0x8021A9AC}));
  EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(3), root(3));
  EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(4), 3u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

// The selection lookup serves as the sign that the driver ran. Either top bit is enough to stop
// it, while the collision update and the wind go on in all four cases.
TEST_F(LastSmoke, ProcRunsTheBackgroundOnlyWhenStartedAndNotHalted) {
  struct Case {
    u32 flags;
    bool runs;
  };
  for (const Case c : {Case{0x80000000, false}, Case{0x40000000, false}, Case{0xC0000000, false}, Case{0, true}}) {
    f.clear_calls();
    f.set_u32(rec(3) + 0xC4, c.flags | (12u << 14));
    call(kPlatformProc, {obj(3)});
    EXPECT_EQ(f.calls_to(kSelection).empty(), !c.runs) << c.flags;
    EXPECT_EQ(args_of(kUpdateColl, 3), (std::vector<u32>{obj(3)})) << c.flags;
    EXPECT_EQ(f.calls_to(kWind).size(), 1u) << c.flags;
  }
}

// The count is compared before it is raised. The first call reads 1800, stays in phase 1 and
// stores 1801; the second reads 1801, ends the phase and enters phase 2 with the count back at
// zero.
TEST_F(LastSmoke, ATimedPhaseEndsOnTheFrameThatReads1801AndTheNextIsEnteredAtOnce) {
  for (u32 i = 0; i < 5; ++i) f.set_u32(rec(3) + 0xCC + 4 * i, obj(4 + i));
  set_platform(1, false, true);
  f.set_f32(rec(3) + 0xC8, 1800.0f);
  call(kPlatformProc, {obj(3)});
  EXPECT_EQ(state(), 1u);
  EXPECT_EQ(single(rec(3) + 0xC8), 1801.0);
  call(kPlatformProc, {obj(3)});
  EXPECT_EQ(state(), 2u);
  EXPECT_TRUE(bit(18));
  EXPECT_EQ(single(rec(3) + 0xC8), 0.0);
  EXPECT_EQ(args_of(kBlend, 6), (std::vector<u32>{1, 1}));  // parts 0 and 3 take animation 1
  EXPECT_EQ(args_of(kMapLight, 3), (std::vector<u32>{root(4)}));
}

// The comparison is strict: 0.69 ends phase 1, but exactly 0.7f does not. Phases 2 and 15 do not
// end this way even at zero.
TEST_F(LastSmoke, HpDrivenSelectionsEndPhasesBelowTheirThresholdOnly) {
  struct Case {
    u32 selection, phase;
    f64 hp;
    bool due;
  };
  const Case cases[] = {{0xB0, 1, 0.69, true}, {0xFB, 1, f64(0.7f), false}, {0xFB, 12, 0.1, true},
                        {0xB0, 2, 0.0, false}, {0xB0, 15, 0.0, false},      {0x20, 1, 0.0, false}};
  for (const Case& c : cases) {
    selection = c.selection;
    hp = c.hp;
    set_platform(c.phase, false, true);
    // A count of 5000 is far beyond the timed limit, so the cases that stay undue also show that
    // time does not end a phase under the hp-driven selections. Selection 0x20 gets zero, to keep
    // the timer from ending its phase.
    f.set_f32(rec(3) + 0xC8, 5000.0f * (c.selection == 0x20 ? 0.0f : 1.0f));
    call(kDriver, {obj(3)});
    EXPECT_EQ(bit(18), c.due) << c.selection << " " << c.phase;
  }
}

// The answer is the phase to enter, with 0 meaning stay. Phase 1 moves on without a condition,
// phase 2 waits for the animation, and phase 13 needs both the material and an idle fade; 17 leads
// back to 1.
TEST_F(LastSmoke, AdvanceRuleAnswersByPhase) {
  struct Case {
    u32 phase, done, material, flag;
    bool idle;
    f64 frame;
    u32 next;
  };
  const Case cases[] = {
      {1, 0, 0, 0, false, 0, 2},    {2, 1, 0, 0, false, 0, 3},     {2, 0, 0, 0, false, 0, 0},
      {9, 0, 0, 0, false, 100, 10}, {9, 0, 0, 0, false, 100.5, 0}, {10, 0, 0, 1, false, 0, 11},
      {13, 0, 1, 0, false, 0, 0},   {13, 0, 1, 0, true, 0, 14},    {17, 0, 1, 0, false, 0, 1},
      {18, 1, 1, 1, true, 0, 0},    {0, 1, 1, 1, true, 0, 0},
  };
  // The animation state is a guest address, and the rule for phase 9 reads the current frame at +4
  // of it. Frame 100 answers 10, and 100.5 answers 0.
  const u32 anim = 0x806A0000;
  anim_state = anim;
  for (const Case& c : cases) {
    anim_done = c.done;
    material_done = c.material;
    anim_flag = c.flag;
    f.set_f32(anim + 4, f32(c.frame));
    set_platform(c.phase, true, c.idle);
    call(kNextPhase, {obj(3)});
    EXPECT_EQ(r3(), c.next) << c.phase;
  }
}

// The remaining count is lowered before it divides the distance. A fade of 2 thus divides by 1 in
// its first step and is on the target at once; the second step writes again and sets the idle bit.
TEST_F(LastSmoke, AFadeLandsOnItsTargetAndThenEnds) {
  const u32 colour = 0x806B0000;
  f.set_bytes(colour, {200, 101, 0, 77});
  fog = {0, 50, 100, 7};
  // The length of the fade goes in the first float register, which call() does not touch.
  f.cpu().regs.fpr[1] = {2.0, 2.0};
  call(kFadeStart, {obj(3), colour});
  EXPECT_EQ(single(rec(3) + 0xE4), 200.0);
  // The fade takes its starting colour from the fog, so the second channel starts at 50 and moves
  // to the target's 101.
  EXPECT_EQ(single(rec(3) + 0xF8), 50.0);
  EXPECT_EQ(single(rec(3) + 0x104), 2.0);
  EXPECT_FALSE(bit(19));
  call(kFadeStep, {obj(3)});
  EXPECT_EQ(args_of(kBackground, 3), (std::vector<u32>{200}));
  EXPECT_EQ(args_of(kBackground, 4), (std::vector<u32>{101}));
  EXPECT_EQ(args_of(kBackground, 5), (std::vector<u32>{0}));
  EXPECT_FALSE(bit(19));
  call(kFadeStep, {obj(3)});
  EXPECT_TRUE(bit(19));
  EXPECT_EQ(args_of(kFogSet, 3).size(), 2u);
  call(kFadeStep, {obj(3)});
  EXPECT_EQ(args_of(kFogSet, 3).size(), 2u);  // idle: nothing written
}

// The count drops from 3 to 2 before the division, which is why the distance is halved. The result
// 29.99 is sent as 29, where rounding would give 30.
TEST_F(LastSmoke, FadeStepTruncatesTheChannels) {
  // A clear word leaves the idle bit off, so the step treats the fade as running.
  f.set_u32(rec(3) + 0xC4, 0);
  f.set_f32(rec(3) + 0x104, 3.0f);
  f.set_f32(rec(3) + 0xF4, 29.0f);
  f.set_f32(rec(3) + 0xE4, 30.98f);  // 29 + 1.98 / 2 = 29.99
  call(kFadeStep, {obj(3)});
  EXPECT_EQ(args_of(kBackground, 3), (std::vector<u32>{29}));
  EXPECT_EQ(single(rec(3) + 0x104), 2.0);
}

// The nine colours are compared in call order. Slots 0 and 2, 3 and 5, and 6 and 8 share a colour.
TEST_F(LastSmoke, LightPaletteGivesEachSlotItsColour) {
  call(kLight);
  const std::vector<u8> a = {140, 180, 190, 255}, b = {150, 180, 190, 255}, c = {110, 120, 140, 255},
                        d = {0, 0, 0, 255}, e = {115, 160, 145, 255}, g = {135, 165, 160, 255};
  EXPECT_EQ(slot_colours, (std::vector<std::vector<u8>>{a, b, a, c, d, c, e, g, e}));
}

TEST_F(LastSmoke, DemoOfTheFinalFightRemovesTheBackgroundAndHaltsThePlatform) {
  // Clears the default objects, so that the lookups for parts 4, 6, 7 and 8 find nothing and must
  // be skipped without a removal.
  map_gobjs = std::vector<u32>(16, 0);
  map_gobjs[1] = obj(1);
  map_gobjs[3] = obj(3);
  map_gobjs[5] = obj(5);
  map_gobjs[9] = obj(9);
  f.set_u32(rec(3) + 0xC4, 0x00005000);
  call(kOnDemoInit, {25});
  // Demo 25 is the neighbour that must do nothing, not even look up an object.
  EXPECT_TRUE(f.calls().empty());
  call(kOnDemoInit, {26});
  EXPECT_EQ(args_of(kMapGObj, 3), (std::vector<u32>{4, 5, 6, 7, 8, 9, 1, 3}));
  EXPECT_EQ(args_of(kRemove, 3), (std::vector<u32>{obj(5), obj(9)}));
  // The halted bit is added to the word, and the phase and the idle flag below it are kept.
  EXPECT_EQ(word(rec(3) + 0xC4), 0x40005000u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(LastSmoke, SwayOnInitDrawsFourTimesAndScalesJointFive) {
  // The float and integer queues are drawn in turn, x before y. The integer picks the sign: 0
  // makes the x value negative, 1 leaves the y value positive.
  unit_draws = {0.5, 0.25};
  int_draws = {0, 1};
  f.set_u32(0x803B8480, bits_of(2.0f));
  f.set_u32(0x803B8484, bits_of(3.0f));
  f.set_u32(0x803B8488, bits_of(4.0f));
  call(kSwayInit, {obj(7)});
  const f64 t = as_f32(0x389268A9), u = as_f32(0x379268A9);
  // The sum is formed in double and rounded to single once, then negated, to match the stored
  // value exactly.
  EXPECT_EQ(single(rec(7) + 0xD4), -f64(f32(t * 0.5 + u)));
  EXPECT_EQ(single(rec(7) + 0xD8), f64(f32(t * 0.25 + u)));
  EXPECT_EQ(word(kJoint5 + 0x2C), bits_of(2.0f));
  EXPECT_EQ(word(kJoint5 + 0x34), bits_of(4.0f));
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{2, 2}));
  EXPECT_EQ(byte(rec(7) + 0x11) >> 5, 2u);
  EXPECT_EQ(args_of(kMaterialClass, 3), (std::vector<u32>{root(7)}));
}

// The angle starts on its bound and the speed carries it over. The process puts it back on the
// bound, turns the speed round and draws a new acceleration pointing inwards.
TEST_F(LastSmoke, SwayAtItsBoundTurnsBackDrawsOnceAndFollowsTheTrail) {
  const f64 x_max = as_f32(0x3E860A92);
  f.set_f32(rec(7) + 0xC4, f32(x_max));
  f.set_f32(rec(7) + 0xCC, 0.0005f);
  f.set_f32(rec(7) + 0xDC, 0.5f);
  f.set_u32(rec(7) + 0xE0, kGenerator);
  f.set_u32(kGenerator + 0x54, kPlacement);
  f.stub(kWorldPos, [](rt::Cpu& c) {
    // The null local point marks the request for the joint's own position. The calls for the two
    // orientation points are left without an answer here.
    if (c.regs.gpr[4] == 0) rt::write32(c, c.regs.gpr[5], 0x41200000);  // x = 10.0
  });
  f.stub(kEuler, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 8, 0x3F000000); });
  unit_draws = {0.5};
  call(kSwayProc, {obj(7)});
  EXPECT_EQ(single(rec(7) + 0xC4), x_max);
  EXPECT_LT(single(rec(7) + 0xCC), 0.0);
  EXPECT_LT(single(rec(7) + 0xD4), 0.0);
  EXPECT_EQ(f.calls_to(kRandf).size(), 1u);
  // The joint's rotation is the angle times the weight at +0xDC, here one half. The stored angle
  // itself is not scaled.
  EXPECT_EQ(single(root(7) + 0x1C), f64(f32(x_max * 0.5)));
  EXPECT_EQ(word(kPlacement + 0x08), 0x41200000u);
  EXPECT_EQ(word(kPlacement + 0x1C), 0x3F000000u);
  EXPECT_EQ(f.calls_to(kSub).size(), 2u);
  EXPECT_EQ(f.calls_to(kNormalize).size(), 2u);
}

TEST_F(LastSmoke, DriftPhaseRedrawsColoursTooCloseToTheFogAndStartsALeg) {
  // An idle fade in phase 15 is what makes the driver pick a new colour and start the next leg.
  set_platform(15, false, true);
  fog = {0, 30, 0, 9};
  // (0, 30, 0) and (0, 30, 30) match the fog's red and green, (30, 30, 30) is barred; (30, 0, 0) holds.
  int_draws = {0, 1, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 5};
  call(kDriver, {obj(3)});
  // Four colours of three channels take twelve draws, where a draw of 1 stands for 30. The
  // thirteenth sets the leg's length: 5 is added to 60 and gives 65 frames.
  EXPECT_EQ(f.calls_to(kRandi).size(), 13u);
  EXPECT_EQ(f.calls_to(kRandi).back().arg(3), 60u);
  EXPECT_EQ(single(rec(3) + 0x104), 64.0);  // 65 frames, one stepped in the same frame
  EXPECT_EQ(single(rec(3) + 0xE4), 30.0);
  EXPECT_EQ(single(rec(3) + 0xE8), 0.0);
}

// The entries run in sequence on one platform record, so the parts created or removed by one are
// what the next one finds. Moving a block changes the results of those after it.
TEST_F(LastSmoke, PhaseEntriesCreateRemoveAndRestartTheBackground) {
  constexpr u32 kEnter = 0x8021B920;
  for (u32 i = 0; i < 5; ++i) f.set_u32(rec(3) + 0xCC + 4 * i, obj(4 + i));
  // Four distinct values stand for the material animations, so the checks below can tell which one
  // an entry picked: 0 for phase 13, 1 for 14, 2 for 16 and 3 for 17.
  for (u32 k = 0; k < 4; ++k) f.set_u32(kParams + 4 * k, 0x80700000 + k);
  // The colour that the entry of phase 10 fades to; its first byte comes back below as the target
  // 1.0.
  f.set_bytes(0x804DBBD4, {1, 2, 3, 4});
  f.set_u32(rec(7) + 0xE0, 0x806C0000);

  // Back to phase 1 with every part there: nothing created.
  set_platform(17, true, true);
  f.set_f32(rec(3) + 0xC8, 33.0f);
  call(kEnter, {obj(3), 1});
  EXPECT_EQ(state(), 1u);
  EXPECT_FALSE(bit(18));
  EXPECT_EQ(single(rec(3) + 0xC8), 0.0);
  EXPECT_TRUE(f.calls_to(kStageGObj).empty());
  EXPECT_EQ(args_of(kBlend, 4), (std::vector<u32>{16}));
  EXPECT_EQ(slot_colours.size(), 9u);

  f.clear_calls();
  call(kEnter, {obj(3), 9});
  // The trail's generator is kept in the record of map 7, and the new one replaces the value
  // planted above.
  EXPECT_EQ(word(rec(7) + 0xE0), kGenerator);
  EXPECT_EQ(args_of(kTrail, 3), (std::vector<u32>{0x7531}));
  EXPECT_EQ(args_of(kTrail, 4), (std::vector<u32>{0x1E}));
  EXPECT_EQ(args_of(kJoint, 4), (std::vector<u32>{5}));

  f.clear_calls();
  // clear_calls() does not reach this list, which belongs to the test class. Without this line,
  // at(0) would still be the first colour of the entry into phase 1.
  slot_colours.clear();
  call(kEnter, {obj(3), 10});
  EXPECT_TRUE(bit(18));
  EXPECT_FALSE(bit(19));
  EXPECT_EQ(single(rec(3) + 0xE4), 1.0);
  EXPECT_EQ(single(rec(3) + 0x104), 120.0);
  EXPECT_EQ(args_of(kTrailEnd, 3), (std::vector<u32>{kGenerator}));
  // The pointer is cleared along with ending the trail, so the sway process no longer places it.
  EXPECT_EQ(word(rec(7) + 0xE0), 0u);
  EXPECT_EQ(args_of(kRewind, 4), (std::vector<u32>{5}));
  EXPECT_EQ(slot_colours.at(0), (std::vector<u8>{140, 180, 190, 255}));

  f.clear_calls();
  call(kEnter, {obj(3), 13});
  EXPECT_EQ(args_of(kMaterialAnim, 3), (std::vector<u32>{obj(4), obj(5), obj(6), obj(7), obj(8)}));
  EXPECT_EQ(args_of(kMaterialAnim, 4), (std::vector<u32>(5, 0x80700000)));

  f.clear_calls();
  call(kEnter, {obj(3), 14});
  EXPECT_EQ(args_of(kRemove, 3), (std::vector<u32>{obj(4), obj(5), obj(6), obj(7), obj(8)}));
  // The slots must be nulled together with the removal, or later entries would work on removed
  // objects. Phase 17 creates the five parts again because it finds these slots empty.
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(word(rec(3) + 0xCC + 4 * i), 0u) << i;
  EXPECT_EQ(word(rec(3) + 0xE0), obj(9));
  EXPECT_EQ(args_of(kLink, 3), (std::vector<u32>{obj(9)}));
  EXPECT_EQ(args_of(kMaterialAnim, 4), (std::vector<u32>{0x80700001}));
  EXPECT_EQ(args_of(kMarkFog, 3), (std::vector<u32>{0}));
  EXPECT_EQ(single(rec(3) + 0x104), 60.0);

  f.clear_calls();
  call(kEnter, {obj(3), 16});
  EXPECT_EQ(args_of(kMaterialAnim, 3), (std::vector<u32>{obj(9)}));
  EXPECT_EQ(args_of(kMaterialAnim, 4), (std::vector<u32>{0x80700002}));

  f.clear_calls();
  call(kEnter, {obj(3), 17});
  EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{4, 5, 6, 7, 8}));
  EXPECT_EQ(args_of(kMaterialAnim, 4), (std::vector<u32>(5, 0x80700003)));
  EXPECT_EQ(args_of(kRemove, 3), (std::vector<u32>{obj(9)}));
  EXPECT_EQ(word(rec(3) + 0xE0), 0u);
  EXPECT_EQ(args_of(kMarkFog, 3), (std::vector<u32>{1}));
  EXPECT_TRUE(bit(18));

  // A phase outside the cycle: only the timer and the number.
  f.clear_calls();
  set_platform(5, true, true);
  f.set_f32(rec(3) + 0xC8, 7.0f);
  call(kEnter, {obj(3), 20});
  EXPECT_EQ(state(), 20u);
  // Nothing clears the due bit for this phase, so it keeps the value set just above.
  EXPECT_TRUE(bit(18));
  EXPECT_EQ(single(rec(3) + 0xC8), 0.0);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

}  // namespace
}  // namespace stage_last_smoke_test
}  // namespace korv::game::stage_last_smoke_test
