// The guest stack frames of the Quoggle's and its stone's functions: every
// call a function makes leaves from its own frame, of the size its guest
// code opens, and the function gives r1 back.
#include <gtest/gtest.h>

#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_quoggle_frames_test {
namespace item_quoggle_frames_test {
namespace {

// Fixed guest addresses keep the records well apart, so a store through one pointer cannot land in
// another record.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kStats = 0x80638000, kCommon = 0x80640000, kRoot = 0x80650000, kJointTable = 0x80680000;
constexpr u32 kMotion = 0x80690000, kMouth = 0x806A0000, kWalkerData = 0x80670000, kVector = 0x806B0000;

// The names k5270, k542C, k5474 and k56D0 are the last four hex digits of their addresses.
constexpr u32 kWorldPos = 0x8000B1CC, kQuake = 0x80030E44, kSetFacing = 0x800436D8, kNearest = 0x8008627C,
              kGetPos = 0x80086644, kCameraBone = 0x800866DC, kCreate = 0x80268B18, kEnter = 0x80268E5C,
              kSound = 0x8026AE84, kStartFacing = 0x8026B684, kForget = 0x8026B894, kSecondPos = 0x8026BB88,
              kGroundOnly = 0x8026D5CC, kGroundOrFall = 0x8026D62C, kAirColl = 0x8026DA08, kAirLand = 0x8026DA70,
              kAirStep = 0x8026DAA8, kAirHit = 0x8026DFB0, kLand = 0x8026E414, kFallGravity = 0x80272860,
              kAnimRuns = 0x80272C6C, kReflect = 0x80273030, kShieldBounce = 0x80273078, k5270 = 0x80275270,
              k542C = 0x8027542C, k5474 = 0x80275474, k56D0 = 0x802756D0, kOnGround = 0x802762B0,
              kAirborne = 0x802762BC, kCeiling = 0x802763E0, kTurnOff = 0x8027781C, kBaseStart = 0x8027B730,
              kKnockBack = 0x8027B798, kDefeatMotion = 0x8027B964, kLaunch = 0x8027BA54, kAlign = 0x8027C0A8,
              kUpright = 0x8027C56C, kZero = 0x8027C794, kBounces = 0x8027C79C, kThrownContact = 0x8027C824,
              kAlongFloor = 0x8027C8D0, kCry = 0x8027C9D8, kHalt = 0x8027CAD8, kBaseThrown = 0x8027CB3C,
              kBaseDropped = 0x8027CBA4, kExtraDamage = 0x8027CBFC, kRelease = 0x8027CE44, kMtxDirty = 0x803732E8,
              kRandf = 0x80380528;
// A callee that lies outside 0x802Exxxx has to be in this list, because run_table stubs other
// callees by their upper halfword.
constexpr u32 kServices[] = {
    kWorldPos, kQuake,        kSetFacing,   kNearest,     kGetPos,        kCameraBone,   kCreate,
    kEnter,    kSound,        kStartFacing, kForget,      kSecondPos,     kGroundOnly,   kGroundOrFall,
    kAirColl,  kAirLand,      kAirStep,     kAirHit,      kLand,          kFallGravity,  kAnimRuns,
    kReflect,  kShieldBounce, k5270,        k542C,        k5474,          k56D0,         kOnGround,
    kAirborne, kCeiling,      kTurnOff,     kBaseStart,   kKnockBack,     kDefeatMotion, kLaunch,
    kAlign,    kUpright,      kZero,        kBounces,     kThrownContact, kAlongFloor,   kCry,
    kHalt,     kBaseThrown,   kBaseDropped, kExtraDamage, kRelease,       kMtxDirty,     kRandf};

// One guest function, with the number of bytes by which r1 must have dropped whenever it makes a
// call.
struct Case {
  u32 fn, frame;
  std::vector<u32> code;  // its callees in code order, planted as bl
  // The second argument; it matters to the rows whose function takes an address there, and the
  // others leave it 0.
  u32 r4 = 0;
};

// The answers make every function reach at least one call.
void lay(testing::PortFixture& f) {
  item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
  f.set_u32(kItem + item::attrs, kCommon);
  // The first word of kAttrs points to kStats, whose own first word is 10, so the damage routine
  // has a real number to compare with.
  f.set_u32(kAttrs, kStats);
  f.set_u32(kStats, 10);
  f.set_u32(kItem + item::joint_table, kJointTable);
  f.set_u32(kJointTable + 4, kMotion);
  f.set_u32(kJointTable + 0x38, kMouth);
  f.set_u32(0x804D6D40, kWalkerData);
  // 0x802E51C4 and 0x802E5514 have just kAirborne to call, and the smoke test reaches that call
  // with an upward velocity.
  f.set_f32(kItem + item::vel + 4, 1.0f);
  f.set_f32(kItem + item::facing, 1.0f);
}

// Runs each case on a fresh fixture, so memory, stubs and logged calls do not carry over from the
// row before.
void run_table(const char* unit, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.fn);
    testing::PortFixture f;
    f.register_unit(unit);
    // The nonzero answer leads a function past its null tests: with kNearest answering an object,
    // 0x802E52E0 goes on to kGetPos. It also steers some functions away from later calls, so a row
    // may list callees that its run does not reach.
    for (const u32 s : kServices) f.stub(s, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kGObj; });
    // Callees in 0x802Exxxx are the item units' own functions. They are stubbed too, since running
    // them would log calls from deeper frames and fail the stack check. 0x802E4DB4 >> 16 gives
    // 0x802E and matches; 0x80268E5C gives 0x8026 and does not.
    for (const u32 callee : c.code)
      if ((callee >> 16) == 0x802E) f.stub(callee, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    lay(f);
    // A bl encodes its distance from its own address, so the word depends on the site as well as
    // the callee. For 0x802E4C08, kHalt is planted at 0x802E4C08 and kEnter at 0x802E4C0C.
    for (u32 k = 0; k < c.code.size(); ++k) f.set_u32(c.fn + 4 * k, bl_word(c.fn + 4 * k, c.code[k]));
    f.clear_calls();
    // 0x802E595C takes a joint in r3 and the Item in r4, where the other functions start from the
    // object.
    f.cpu().regs.gpr[3] = c.fn == 0x802E595C ? kMotion : kGObj;
    f.cpu().regs.gpr[4] = c.r4;
    f.cpu().regs.gpr[5] = 1;
    f.call(c.fn);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    // With an empty log the loop below would pass without checking anything. A failure here
    // returns from run_table, so the remaining rows do not run.
    ASSERT_FALSE(f.calls().empty());
    for (const testing::StubCall& call : f.calls()) {
      // The guest stack grows downwards: a function with a 32-byte frame must show kStackTop - 32
      // at each call.
      EXPECT_EQ(call.sp, testing::kStackTop - c.frame) << std::hex << call.target;
    }
  }
}

// Functions that make no call, such as 0x802E5944, have no row, as they would fail the check for
// an empty log. A callee with two call sites is listed twice, as kEnter is for 0x802E4F18, so that
// each site gets its own bl.
TEST(QuoggleFrames, EveryCallLeavesFromTheFunctionsOwnFrame) {
  run_table("vantor/it/kinds/itquoggle",
            {
                {0x802E4A44, 32, {kBaseStart, kStartFacing, kSetFacing, kUpright, k542C, k5270, 0x802E4DB4}},
                {0x802E4B00,
                 48,
                 {kExtraDamage, 0x802E4E6C, kCry, k56D0, k5474, kRelease, kQuake, kRandf, 0x802E58A0, 0x802E57D4}},
                {0x802E4C08, 32, {kHalt, kEnter}},
                {0x802E4C68, 24, {kAnimRuns, kEnter}},
                {0x802E4CB0, 32, {0x802E52E0, 0x802E503C, 0x802E53C8, kAlongFloor, kAlign}},
                {0x802E4D78, 24, {kGroundOrFall, kZero}},
                {0x802E4DB4, 8, {kEnter}},
                {0x802E4E00, 8, {kFallGravity}},
                {0x802E4E30, 24, {kLand, kZero}},
                {0x802E4E6C, 24, {kKnockBack, kAirborne, kOnGround, kSetFacing, kEnter}},
                {0x802E4F18, 40, {kAnimRuns, kEnter, kHalt, kEnter}},
                {0x802E4FD8, 32, {kLand, kGroundOrFall, kZero}},
                {0x802E503C, 24, {0x802E5944, kAirborne, kEnter}},
                {0x802E50B0, 72, {0x802E595C, kWorldPos, 0x802E8ADC, kSound, kAnimRuns, kAirColl, kHalt, kEnter}},
                {0x802E51C4, 24, {kAirborne}},
                {0x802E521C, 40, {kAirLand, kCeiling, kGroundOnly, kEnter, kZero}},
                {0x802E52E0, 48, {kNearest, kGetPos}},
                {0x802E53C8, 24, {0x802E5944, kEnter}},
                {0x802E5428, 40, {0x802E595C, kSetFacing, kAnimRuns, kGroundOnly, kHalt, kEnter}},
                {0x802E5514, 8, {kAirborne}},
                {0x802E5554, 40, {kAirLand, kOnGround, kCeiling, kGroundOnly, kEnter, kZero}},
                {0x802E561C, 8, {kEnter}},
                {0x802E5644, 32, {kAnimRuns, kEnter}},
                {0x802E5690, 32, {kBaseDropped, kEnter}},
                {0x802E56E8, 24, {kBaseThrown, kEnter}},
                {0x802E5738, 24, {kAnimRuns, kEnter}},
                {0x802E5780, 8, {kFallGravity}},
                {0x802E57B0, 8, {kThrownContact}},
                {0x802E57D4, 24, {kAirborne, kDefeatMotion, kEnter}},
                {0x802E5834, 24, {kAnimRuns, kEnter}},
                {0x802E5880, 8, {kBounces}},
                {0x802E58A0, 24, {kAirborne, kLaunch, kAirborne, kEnter}},
                {0x802E5924, 8, {kZero}},
                {0x802E595C, 48, {kMtxDirty}, kItem},
                {0x802E5AA4, 8, {kForget}, 0x80700000},
            });
}

TEST(QuoggleFrames, EveryCallOfTheStoneLeavesFromItsOwnFrame) {
  // 0x802E8ADC gets kVector in r4, the place where the Quoggle passes the spawn position. Its
  // callee 0x802E89D0 is stubbed in that row and has its own 80-byte frame checked in the row
  // above.
  run_table("vantor/it/kinds/itquogglestone", {
                                                  {0x802E878C, 24, {k5474, 0x802E883C}},
                                                  {0x802E87F8, 8, {kReflect}},
                                                  {0x802E881C, 8, {kShieldBounce}},
                                                  {0x802E883C, 8, {kEnter}},
                                                  {0x802E8864, 8, {kFallGravity}},
                                                  {0x802E889C, 32, {kAirStep, kTurnOff, kOnGround, 0x802E890C}},
                                                  {0x802E890C, 24, {kAirborne, kEnter, kSound}},
                                                  {0x802E8990, 8, {kAirHit}},
                                                  {0x802E89B0, 8, {kForget}, 0x80700000},
                                                  {0x802E89D0, 80, {kNearest, kCameraBone, kRandf}},
                                                  {0x802E8ADC, 152, {kSecondPos, kCreate, 0x802E89D0}, kVector},
                                              });
}

}  // namespace
}  // namespace item_quoggle_frames_test
}  // namespace korv::game::item_quoggle_frames_test
