// The olvastra stage on the port fixture: its set-up and map-object creation,
// the simple on-inits, the side choice over weights, the collision vertices
// that follow the model, the CPU player's query, the item drop, the animated
// group and the water splash.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_olvastra_objects_test {
namespace stage_olvastra_objects_test {
namespace {

// Guest memory blocks that the tests fill by hand. Fields are written as base plus offset, so
// moving a block means keeping it clear of its neighbours: the joints take 0x100 bytes each from
// kJoints upward.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kFighter = 0x806A0000, kGen = 0x806B0000, kXform = 0x806B1000;
constexpr u32 kParamGlobal = 0x804D69E0, kStageFlags = 0x8049E754, kStageId = 0x8049E750, kTable = 0x803E3E84;
constexpr u32 kVertexTable = 0x803E4048, kDropOffset = 0x803B81C8, kDropTemplate = 0x803B81D4;

// Functions called by the code under test. Stubs replace them, and their recorded calls are what
// the tests check. kDisplay is the exception: it is only compared as an argument handed to
// kGxLink.
constexpr u32 kLocal = 0x8000B1CC, kTreeFlag = 0x8000B134, kVtx = 0x800566F8, kGetPos = 0x80086644,
              kPrevPos = 0x80086684, kFighterScale = 0x80086B80, kFighterFlag = 0x80087838, kMapGObj = 0x801C2BA4,
              kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kFrame = 0x801C3F20, kPart = 0x801C3FA4,
              kSound = 0x801C53EC, kHoldAnim = 0x801C77FC, kRate = 0x801C7A04, kAnim = 0x801C8138,
              kEffectAt = 0x801C96F8, kBottom = 0x80224B80, kDrop = 0x80268B18, kAllowed = 0x8026D324,
              kRandf = 0x80380528, kRandi = 0x80380580, kAssert = 0x80388220, kParam = 0x801C49F8,
              kStageGObj = 0x801C14D0, kGxLink = 0x8039069C, kSetupProc = 0x8038FD54, kOsReport = 0x803456A8,
              kGenerator = 0x801CAE04, kDisplay = 0x801C5DB0;
// Entry points of the code under test, run by guest address through f.call.
constexpr u32 kSetUp = 0x801F4240, kCreate = 0x801F4300, kPlain = 0x801F4404, kPass1 = 0x801F4440, kPass3 = 0x801F44B0,
              kMemberInit = 0x801F598C, kLeaderInit = 0x801F5A00, kLeader = 0x801F5AF8, kSide = 0x801F62F8,
              kItemDrop = 0x801F63F4, kFollow = 0x801F660C, kQuery = 0x801F66A4, kDevice = 0x801F6708,
              kSplash = 0x801F67A4;
constexpr u32 kUnitFile = 0x803E3FC4;

// The low half of kJoints is zero, so the low 16 bits of a joint address carry its number:
// joint(3) is 0x80620300, and 0x300 / 256 gives 3.0. The kLocal stub uses this to return an x that
// tells which joint was asked for, so kJoints must stay aligned this way.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
constexpr u32 bits(f32 x) { return std::bit_cast<u32>(x); }

// Thrown by the assert stub to unwind out of the guest call. A stub that returned would let the
// function carry on past the failed check.
struct AssertStop {};

// The creation function's calls in guest code, for its call sites.
void plant_creation_calls(testing::PortFixture& f) {
  // The zero marks the call made through a register, which has no fixed target to encode.
  const u32 targets[] = {kStageGObj, kOsReport, kGxLink, 0, kSetupProc};
  for (u32 k = 0; k < 5; ++k) {
    const u32 pc = kCreate + 4 * k;
    // 0x4E800021 is the PowerPC blrl. The others are bl instructions: opcode and link bit in
    // 0x48000001, plus the signed distance from the call site. For k = 0 the distance is
    // 0x801C14D0 - 0x801F4300 = -0x32E30, which masks to 0x03FCD1D0 and gives 0x4BFCD1D1.
    f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
  }
}

// Base fixture: one map object with its ground record and root joint, the parameter block, and a
// stub for what the unit calls. Tests change the outcome through draws and randf, or by stubbing
// an address again.
struct OlvastraStage : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> draws;
  f32 randf = 0.25f;

  OlvastraStage() {
    f.register_unit("vantor/gr/grolvastra");
    for (const u32 s : {kTreeFlag, kVtx, kCamLimits, kBlast, kSound, kHoldAnim, kRate, kAnim, kDrop, kAssert, kGxLink,
                        kSetupProc, kOsReport, kGenerator})
      f.stub(s);
    // Hands out the queued draws in order, then 0 once the queue is empty. The requested range in
    // r3 is ignored, so a test must check that argument itself and queue values that fit it.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    // Both halves of the register pair get the value, so it reads the same whichever half is used.
    f.stub(kRandf, [this](rt::Cpu& c) { c.regs.fpr[1] = {randf, randf}; });
    // Turns the requested joint number into the matching joint address. The mask drops the sign
    // extension of a 16-bit number.
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4] & 0xFFFF); });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    // No object by default, so set-up can be run without any entry being initialised; tests of
    // creation stub this again.
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // Writes the result vector through r5: x is the joint number, y is -2.5 and z is 9.0. Several
    // tests rely on these values, such as the drop height and the height in the shadow check.
    f.stub(kLocal, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], bits(f32(c.regs.gpr[3] & 0xFFFF) / 256.0f));
      rt::write32(c, c.regs.gpr[5] + 4, bits(-2.5f));
      rt::write32(c, c.regs.gpr[5] + 8, bits(9.0f));
    });
    plant_creation_calls(f);
    // The object points to its ground record at +0x2C and its root joint at +0x28. The record's
    // index at +0x14 is 7, which is why 7 keeps appearing as the expected animation argument.
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, joint(0));
    f.set_u32(kGround + 0x14, 7);
    f.set_u32(kParamGlobal, kParams);
  }
  void stop_at_asserts() {
    f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
  }
  // Places the arguments in r3, r4 and so on. Registers without an argument keep their old values,
  // and float arguments have to be put in the fpr registers by the caller.
  void run(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  // The recorded call targets in call order, for checks that span several functions.
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

TEST_F(OlvastraStage, SetUpFlagsOrderAndTail) {
  // Three starting values show that bit 0x08 is cleared, 0x04 is set and the rest is kept: 0xFF
  // becomes 0xF7, while 0x08 and 0x00 both become 0x04.
  for (const u8 flags : {u8(0xFF), u8(0x08), u8(0x00)}) {
    f.clear_calls();
    f.set_u8(kStageFlags, flags);
    run(kSetUp);
    EXPECT_EQ(byte(kStageFlags), u8((flags & ~0x08) | 0x04));
  }
  // The calls are cleared at the top of each pass, so from here on only the last set-up is
  // examined.
  std::vector<u32> order;
  for (const auto& c : f.calls_to(kStageGObj)) order.push_back(c.arg(3));
  EXPECT_EQ(order, (std::vector<u32>{0, 3, 4, 2, 1, 9, 10}));
  const auto t = targets();
  EXPECT_EQ(std::vector<u32>(t.end() - 2, t.end()), (std::vector<u32>{kCamLimits, kBlast}));
  // Creation failed for each entry because the stub returned 0. The first report therefore carries
  // 0, the first index in the order above.
  const auto report = f.calls_to(kOsReport).at(0);
  EXPECT_EQ(report.arg(3), 0x803E3FA0u);
  EXPECT_EQ(report.arg(4), kUnitFile);
  EXPECT_EQ(report.arg(5), 247u);
  EXPECT_EQ(report.arg(6), 0u);
}

TEST_F(OlvastraStage, CreationFromEntriesAndPriorities) {
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  // Acts as the entry's first callback and stores the object it was given at +0x40, so the test
  // can see that it ran and with what argument.
  f.stub(0x80700000, [](rt::Cpu& c) { rt::write32(c, kGround + 0x40, c.regs.gpr[3]); });
  for (const u32 i : {8u, 9u, 10u}) {
    // The two low bits are set on purpose: a branch through the link register ignores them, so
    // 0x80700002 must still reach the stub at 0x80700000. Entries are 20 bytes apart.
    f.set_u32(kTable + 20 * i + 0x00, 0x80700002);
    f.set_u32(kTable + 20 * i + 0x08, 0x80710000 + i);
    f.set_u32(kTable + 20 * i + 0x0C, 0x80720000 + i);
  }
  for (const u32 i : {8u, 9u, 10u}) {
    f.clear_calls();
    // Non-zero values make the clearing of both words visible, and +0x40 is reset so that a match
    // below cannot be left over from the previous entry.
    f.set_u32(kGround + 0x08, 1);
    f.set_u32(kGround + 0x0C, 1);
    f.set_u32(kGround + 0x40, 0);
    run(kCreate, {i});
    EXPECT_EQ(r3(), kGObj);
    EXPECT_EQ(word(kGround + 0x08), 0u);
    EXPECT_EQ(word(kGround + 0x0C), 0u);
    EXPECT_EQ(word(kGround + 0x1C), 0x80720000 + i);
    EXPECT_EQ(word(kGround + 0x40), kGObj);
    const auto link = f.calls_to(kGxLink).at(0);
    EXPECT_EQ(link.arg(4), kDisplay);
    EXPECT_EQ(link.arg(5), 3u);
    EXPECT_EQ(link.arg(6), 0u);
    const auto proc = f.calls_to(kSetupProc).at(0);
    EXPECT_EQ(proc.arg(3), kGObj);
    EXPECT_EQ(proc.arg(4), 0x80710000 + i);
    // The priority depends on the index: 5 for entry 10, 4 for entries 8 and 9.
    EXPECT_EQ(proc.arg(5), i == 10 ? 5u : 4u) << i;
  }
  // An empty entry: created, linked, nothing more.
  f.clear_calls();
  // A marker value: with nothing at +0x0C of the entry, the word already in the record must
  // survive.
  f.set_u32(kGround + 0x1C, 0x44);
  run(kCreate, {6});
  EXPECT_EQ(r3(), kGObj);
  EXPECT_EQ(word(kGround + 0x1C), 0x44u);
  EXPECT_TRUE(f.calls_to(kSetupProc).empty());
  EXPECT_TRUE(f.calls_to(0x80700000).empty());
}

TEST_F(OlvastraStage, SimpleOnInitsByKind) {
  // hold and rate are the expected numbers of calls, 0 or 1. pass is the value expected in the top
  // three bits of the byte at +0x11.
  struct Case {
    u32 fn;
    u32 hold, rate;
    u8 pass;  // 0xFF: untouched
  };
  const Case cases[] = {{kPlain, 0, 0, 0xFF}, {kPass1, 1, 0, 1}, {kPass3, 1, 0, 3}, {kMemberInit, 0, 1, 2}};
  for (const Case& k : cases) {
    // Starting from all ones and all zeros proves both that the field is replaced and that the low
    // five bits are kept. For pass 1, 0xFF becomes 0x3F and 0x00 becomes 0x20.
    for (const u8 b : {u8(0xFF), u8(0x00)}) {
      f.clear_calls();
      f.set_u8(kGround + 0x11, b);
      run(k.fn, {kGObj});
      const auto a = f.calls_to(kAnim).at(0);
      EXPECT_EQ(a.arg(3), kGObj);
      EXPECT_EQ(a.arg(4), 7u);
      EXPECT_EQ(a.arg(5), 0u);
      // The animation must be set before the hold or rate call is made.
      EXPECT_EQ(f.calls().front().target, kAnim);
      EXPECT_EQ(byte(kGround + 0x11), k.pass == 0xFF ? b : u8((b & 0x1F) | (k.pass << 5))) << std::hex << k.fn;
      ASSERT_EQ(f.calls_to(kHoldAnim).size(), k.hold);
      if (k.hold) {
        EXPECT_EQ(f.calls_to(kHoldAnim)[0].arg(3), kGObj);
        EXPECT_EQ(f.calls_to(kHoldAnim)[0].arg(4), 0u);
        EXPECT_EQ(f.calls_to(kHoldAnim)[0].arg(5), 7u);
      }
      ASSERT_EQ(f.calls_to(kRate).size(), k.rate);
      if (k.rate) {
        EXPECT_EQ(f.calls_to(kRate)[0].arg(4), 0u);
        EXPECT_EQ(f.calls_to(kRate)[0].arg(5), 7u);
        EXPECT_EQ(f.calls_to(kRate)[0].farg(1), 0.0);
      }
    }
  }
}

TEST_F(OlvastraStage, SideChoiceOverWeights) {
  // The weights are listed in memory order, which is not side order: side 2 lies at +0x72, before
  // side 1 at +0x74.
  struct Case {
    const char* name;
    u16 w0, w2, w1, w3;  // +0x70, +0x72, +0x74, +0x76
    u32 prev;
    std::vector<u32> draws;
    u32 total;
    u32 answer;
  };
  // The answers fit a walk over sides 1, 2, 0, 3 that subtracts each weight until the draw is
  // below one. In the second case 5 is not below side 1's 5, leaving 0, which is below side 2's 3.
  // In the last case 0xFFFF counts as -1: the total is 2 + 0 - 1 + 3 = 4, and a draw of 0 becomes
  // 1, which is below side 0's 2.
  const Case cases[] = {
      {"rolls past the previous side", 0, 0, 5, 5, 1, {3, 7}, 10, 3},
      {"exactly the side-1 weight, side 2 next", 4, 3, 5, 0, 3, {5}, 12, 2},
      {"exactly the side-1 weight, side 0 next", 4, 0, 5, 0, 3, {5}, 9, 0},
      {"side 3 last", 1, 1, 1, 1, 0, {3}, 4, 3},
      {"signed weight", 2, 0, 0xFFFF, 3, 1, {0}, 4, 0},
  };
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_u16(kParams + 0x70, k.w0);
    f.set_u16(kParams + 0x72, k.w2);
    f.set_u16(kParams + 0x74, k.w1);
    f.set_u16(kParams + 0x76, k.w3);
    draws = k.draws;
    run(kSide, {k.prev});
    EXPECT_EQ(r3(), k.answer) << k.name;
    const auto r = f.calls_to(kRandi);
    // A draw that lands on the previous side costs one more roll. In the first case 3 falls on
    // side 1, the previous one, so 7 is drawn and gives side 3.
    EXPECT_EQ(r.size(), k.draws.size()) << k.name;
    // The previous side's weight stays in the total; it is rejected after the draw, not left out
    // before it.
    for (const auto& c : r) EXPECT_EQ(c.arg(3), k.total) << k.name;
    EXPECT_TRUE(f.calls_to(kAssert).empty()) << k.name;
  }
}

TEST_F(OlvastraStage, SideChoiceGivesUpAfter1002Rolls) {
  // All the weight sits on the previous side and the empty queue yields 0, so each roll picks the
  // side that is not wanted. The fallback answer is 0 even when 0 was the previous side.
  for (const u32 prev : {1u, 0u}) {
    f.clear_calls();
    f.set_u16(kParams + 0x70, prev == 0 ? 5 : 0);
    f.set_u16(kParams + 0x72, 0);
    f.set_u16(kParams + 0x74, prev == 1 ? 5 : 0);
    f.set_u16(kParams + 0x76, 0);
    draws.clear();
    run(kSide, {prev});
    EXPECT_EQ(r3(), 0u);
    EXPECT_EQ(f.calls_to(kRandi).size(), 1002u);
  }
}

TEST_F(OlvastraStage, SideChoiceAssertsWithNoWeight) {
  for (const u32 o : {0x70u, 0x72u, 0x74u, 0x76u}) f.set_u16(kParams + o, 0);
  stop_at_asserts();
  f.cpu().regs.gpr[3] = 2;
  EXPECT_THROW(f.call(kSide), AssertStop);
  // The check comes before the draw, so the random function is not asked for a range of 0.
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), kUnitFile);
  EXPECT_EQ(a.arg(4), 1277u);
  EXPECT_EQ(a.arg(5), 0x804D4708u);
}

TEST_F(OlvastraStage, VerticesFollowTheirJoints) {
  // Each pair is a vertex number followed by a joint number. 0x8001 has its top bit set to show
  // that vertex numbers are sign-extended, giving 0xFFFF8001, and the joints are out of order so
  // that an index mix-up shows.
  const u16 table[7][2] = {{0x8001, 3}, {2, 0x0010}, {7, 1}, {0, 2}, {0x7FFF, 40}, {5, 6}, {6, 5}};
  for (u32 i = 0; i < 7; ++i) {
    f.set_u16(kVertexTable + 4 * i, table[i][0]);
    f.set_u16(kVertexTable + 4 * i + 2, table[i][1]);
  }
  // An eighth entry that must not be used: the loop covers seven pairs, which makes 7 * 3 = 21
  // calls.
  f.set_u32(kVertexTable + 28, 0xFFFFFFFF);
  const u32 sp = f.cpu().regs.gpr[1];
  run(kFollow, {kGObj});
  const auto calls = f.calls();
  ASSERT_EQ(calls.size(), 21u);
  for (u32 i = 0; i < 7; ++i) {
    EXPECT_EQ(calls[3 * i].target, kPart);
    EXPECT_EQ(calls[3 * i].arg(3), kGObj);
    EXPECT_EQ(calls[3 * i].arg(4), u32(i32(i16(table[i][1]))));
    EXPECT_EQ(calls[3 * i + 1].target, kLocal);
    EXPECT_EQ(calls[3 * i + 1].arg(3), joint(table[i][1]));
    EXPECT_EQ(calls[3 * i + 1].arg(4), 0u);
    // The vector lives in the callee's own 48-byte stack frame at +0x0C, hence the stack pointer
    // saved before the call. Changing the frame layout breaks this check.
    EXPECT_EQ(calls[3 * i + 1].arg(5), sp - 48 + 0x0C);
    EXPECT_EQ(calls[3 * i + 2].target, kVtx);
    EXPECT_EQ(calls[3 * i + 2].arg(3), u32(i32(i16(table[i][0])))) << i;
    // For the pair {2, 0x0010} the joint is 16, its address ends in 0x1000, and x comes out as
    // 16.0. x and y are passed on as floats.
    EXPECT_EQ(calls[3 * i + 2].farg(1), f64(f32(joint(table[i][1]) & 0xFFFF) / 256.0f));
    EXPECT_EQ(calls[3 * i + 2].farg(2), -2.5);
  }
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  f.clear_calls();
  // A missing joint has to reach the assert; the throw keeps the function from going on with a
  // null joint.
  f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  stop_at_asserts();
  EXPECT_THROW(run(kFollow, {kGObj}), AssertStop);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), kUnitFile);
  EXPECT_EQ(a.arg(4), 1398u);
  EXPECT_EQ(a.arg(5), 0x804D4700u);
}

TEST_F(OlvastraStage, CpuQuery) {
  struct Case {
    u32 stage, gobj, ground;
    u8 state;
    u32 answer;
  };
  // The answer is 1 only on stage 6 with both the object and its record present and a non-zero
  // state byte. 0x106 shows that the whole stage word is compared and not just its low byte; 0x80
  // shows that a state with only the top bit set still counts.
  const Case cases[] = {{6, kGObj, kGround, 2, 1}, {6, kGObj, kGround, 0x80, 1},  {6, kGObj, kGround, 0, 0},
                        {7, kGObj, kGround, 2, 0}, {0x106, kGObj, kGround, 2, 0}, {6, 0, kGround, 2, 0},
                        {6, kGObj, 0, 2, 0}};
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_u32(kStageId, k.stage);
    f.stub(kMapGObj, [&k](rt::Cpu& c) { c.regs.gpr[3] = k.gobj; });
    f.set_u32(kGObj + 0x2C, k.ground);
    f.set_u8(kGround + 0xC4, k.state);
    // Neither 0 nor 1, so the answer must have been written by the function.
    f.cpu().regs.gpr[3] = 0x55;
    f.call(kQuery);
    EXPECT_EQ(r3(), k.answer) << k.stage << " " << k.gobj << " " << k.ground << " " << int(k.state);
    if (k.stage == 6) {
      EXPECT_EQ(f.calls_to(kMapGObj).at(0).arg(3), 1u);
    }
  }
}

// Adds a drop table, a descriptor template and a chance of 0.5. The default draw of 0.25 passes
// that chance, and the bottom at -100 is well below the drop point, so a plain call drops an item.
struct OlvastraItemDrop : OlvastraStage {
  std::vector<u8> descriptor;
  OlvastraItemDrop() {
    f.stub(kBottom, [](rt::Cpu& c) { c.regs.fpr[1] = {-100.0, -100.0}; });
    f.stub(kAllowed, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 4 ? 0 : 1; });
    // Copies the 76 bytes during the call, because the descriptor is in the caller's stack frame
    // and is only dependable while that frame is live.
    f.stub(kDrop, [this](rt::Cpu& c) {
      descriptor.clear();
      for (u32 k = 0; k < 76; ++k) descriptor.push_back(rt::read8(c, c.regs.gpr[3] + k));
    });
    // Each byte differs from the others (0xA0 to 0xEB), so a byte that still comes from the
    // template can be recognised by its offset.
    for (u32 k = 0; k < 76; ++k) f.set_u8(kDropTemplate + k, u8(0xA0 + k));
    f.set_f32(kDropOffset, 1.5f);
    f.set_f32(kDropOffset + 4, 2.5f);
    f.set_f32(kDropOffset + 8, 3.5f);
    f.set_f32(kParams + 0x78, 0.5f);
    // The ten slots start as kind -1 with a weight of 0xFFFF. An unused slot that was counted by
    // mistake would change the total of 7.
    for (u32 i = 0; i < 10; ++i) {
      f.set_u16(kParams + 0x7C + 4 * i, 0xFFFF);
      f.set_u16(kParams + 0x7E + 4 * i, 0xFFFF);
    }
    // Kinds 3, -1, 5, 4 (not allowed), 0x8012 with weights 2, 9, 4, 7, 1.
    const u16 kinds[] = {3, 0xFFFF, 5, 4, 0x8012};
    const u16 weights[] = {2, 9, 4, 7, 1};
    for (u32 i = 0; i < 5; ++i) {
      f.set_u16(kParams + 0x7C + 4 * i, kinds[i]);
      f.set_u16(kParams + 0x7E + 4 * i, weights[i]);
    }
    // The drop point: y from the stub is -2.5.
  }
};

TEST_F(OlvastraItemDrop, WeightedKindsAndTheDescriptor) {
  struct Case {
    u32 x;
    u32 kind;
    u32 allowed_calls;
  };
  // Allowed candidates: 3 (2), 5 (4), 0x8012 (1); sum 7.
  const Case cases[] = {{0, 3, 4 + 1}, {1, 3, 4 + 1}, {2, 5, 4 + 2}, {5, 5, 4 + 2}, {6, 0xFFFF8012, 4 + 4}};
  for (const Case& k : cases) {
    f.clear_calls();
    draws = {k.x};
    const u32 sp = f.cpu().regs.gpr[1];
    run(kItemDrop, {kGObj});
    EXPECT_EQ(r3(), 1u);
    EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 7u);
    EXPECT_EQ(f.calls_to(kAllowed).size(), k.allowed_calls) << k.x;
    const auto l = f.calls_to(kLocal).at(0);
    EXPECT_EQ(l.arg(3), joint(2));
    EXPECT_EQ(l.arg(4), sp - 136 + 0x6C);
    EXPECT_EQ(l.arg(5), sp - 136 + 0x60);
    // The template offset is copied to the frame and used as the local point on joint 2.
    EXPECT_EQ(word(sp - 136 + 0x6C), bits(1.5f));
    EXPECT_EQ(word(sp - 136 + 0x74), bits(3.5f));
    ASSERT_EQ(f.calls_to(kDrop).size(), 1u);
    EXPECT_EQ(f.calls_to(kDrop)[0].arg(3), sp - 136 + 0x10);
    ASSERT_EQ(descriptor.size(), 76u);
    // Reads a big-endian word out of the copied bytes.
    auto at = [this](u32 o) {
      return u32(descriptor[o]) << 24 | u32(descriptor[o + 1]) << 16 | u32(descriptor[o + 2]) << 8 | descriptor[o + 3];
    };
    EXPECT_EQ(at(0x08), k.kind) << k.x;
    // The stub returned z = 9.0, yet 0 is expected: the drop is put on the z = 0 plane. x is 0x200
    // / 256 = 2.0.
    const u32 pos[] = {bits(f32(joint(2) & 0xFFFF) / 256.0f), bits(-2.5f), 0};
    for (u32 j = 0; j < 3; ++j) {
      EXPECT_EQ(at(0x14 + 4 * j), pos[j]);
      EXPECT_EQ(at(0x20 + 4 * j), pos[j]);
    }
    // Spot checks around the written fields. 0x2C is the first byte after the second vector, which
    // ends at 0x20 + 12.
    for (const u32 o : {0x00u, 0x04u, 0x0Cu, 0x10u, 0x2Cu, 0x48u}) EXPECT_EQ(descriptor[o], u8(0xA0 + o)) << o;
  }
}

TEST_F(OlvastraItemDrop, NoDropBranches) {
  // At the blast-zone bottom: 0 and no draw.
  f.stub(kBottom, [](rt::Cpu& c) { c.regs.fpr[1] = {-2.5, -2.5}; });
  run(kItemDrop, {kGObj});
  EXPECT_EQ(r3(), 0u);
  EXPECT_TRUE(f.calls_to(kRandf).empty());
  // Just below it: the attempt is made.
  f.clear_calls();
  f.stub(kBottom, [](rt::Cpu& c) { c.regs.fpr[1] = {-2.5000002, -2.5000002}; });
  randf = 0.75f;
  run(kItemDrop, {kGObj});
  // The answer 1 means that an attempt was made, not that an item appeared: 0.75 is above the
  // chance of 0.5, so neither a kind is drawn nor an item dropped.
  EXPECT_EQ(r3(), 1u);
  EXPECT_EQ(f.calls_to(kRandf).size(), 1u);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  EXPECT_TRUE(f.calls_to(kDrop).empty());
  // A chance equal to the draw drops.
  f.clear_calls();
  randf = 0.5f;
  run(kItemDrop, {kGObj});
  EXPECT_EQ(f.calls_to(kDrop).size(), 1u);
  // No allowed kind: answer 1 without a draw.
  f.clear_calls();
  f.stub(kAllowed, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  run(kItemDrop, {kGObj});
  EXPECT_EQ(r3(), 1u);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  EXPECT_TRUE(f.calls_to(kDrop).empty());
  // No joint 2: 0 at once.
  f.clear_calls();
  f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  run(kItemDrop, {kGObj});
  EXPECT_EQ(r3(), 0u);
  EXPECT_TRUE(f.calls_to(kLocal).empty());
  EXPECT_EQ(f.calls_to(kPart).at(0).arg(4), 2u);
}

// Objects 5 to 8 become members 0 to 3, each with its own record holding its index. Creating
// object 6 fails on purpose, so the code must cope with an empty slot. The pause limits are 3 and
// -2, the latter stored as 0xFFFE.
struct OlvastraGroup : OlvastraStage {
  static constexpr u32 kMembers = 0x80800000;
  static constexpr u32 member(u32 i) { return kMembers + 0x1000 * i; }
  OlvastraGroup() {
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 6 ? 0 : member(c.regs.gpr[3] - 5); });
    for (u32 i = 0; i < 4; ++i) {
      f.set_u32(member(i) + 0x2C, member(i) + 0x100);
      f.set_u32(member(i) + 0x100 + 0x14, 5 + i);
    }
    f.set_u16(kParams + 0x00, 3);
    f.set_u16(kParams + 0x02, 0xFFFE);
    f.stub(kTreeFlag, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  }
};

TEST_F(OlvastraGroup, LeaderOnInitCreatesItsMembers) {
  f.set_u8(kGround + 0x11, 0xFF);
  draws = {4};
  run(kLeaderInit, {kGObj});
  const auto a = f.calls_to(kAnim).at(0);
  EXPECT_EQ(a.arg(3), kGObj);
  EXPECT_EQ(a.arg(4), 7u);
  const auto r = f.calls_to(kRate).at(0);
  EXPECT_EQ(r.arg(3), kGObj);
  EXPECT_EQ(r.arg(4), 0u);
  EXPECT_EQ(r.arg(5), 7u);
  EXPECT_EQ(r.farg(1), 0.0);
  std::vector<u32> made;
  for (const auto& c : f.calls_to(kStageGObj)) made.push_back(c.arg(3));
  EXPECT_EQ(made, (std::vector<u32>{5, 6, 7, 8}));
  EXPECT_EQ(word(kGround + 0xC4), member(0));
  // The failed member keeps its slot as 0; the later members do not move up.
  EXPECT_EQ(word(kGround + 0xC8), 0u);
  EXPECT_EQ(word(kGround + 0xCC), member(2));
  EXPECT_EQ(word(kGround + 0xD0), member(3));
  // The range is 3 - (-2) = 5, and the lower limit is added to the draw afterwards.
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 5u);
  EXPECT_EQ(half(kGround + 0xD4), 2);  // -2 + 4
  // The low five bits are kept and the top three become 2: 0x1F | 0x40.
  EXPECT_EQ(byte(kGround + 0x11), 0x5F);
}

TEST_F(OlvastraGroup, PauseCountsDownAndARunStarts) {
  for (u32 i = 0; i < 4; ++i) f.set_u32(kGround + 0xC4 + 4 * i, i == 1 ? 0 : member(i));
  f.set_u32(member(2) + 0x2C, 0);  // no record: stopped, never restarted
  f.set_u16(kGround + 0xD4, 3);
  f.set_u8(kGround + 0xD6, 0xF5);
  run(kLeader, {kGObj});
  EXPECT_EQ(half(kGround + 0xD4), 2);
  EXPECT_TRUE(f.calls_to(kAnim).empty());
  EXPECT_EQ(byte(kGround + 0xD6), 0xF5);
  // Going from 1 to 0 starts the run in the same call. The calls were not cleared, which is fine
  // because the first run made no animation call.
  f.set_u16(kGround + 0xD4, 1);
  run(kLeader, {kGObj});
  EXPECT_EQ(half(kGround + 0xD4), 0);
  const auto anims = f.calls_to(kAnim);
  const auto rates = f.calls_to(kRate);
  ASSERT_EQ(anims.size(), 3u);
  ASSERT_EQ(rates.size(), 3u);
  const u32 who[] = {kGObj, member(0), member(3)};
  // Each object restarts with the index from its own record, not with the leader's 7.
  const u32 index[] = {7, 5, 8};
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(anims[k].arg(3), who[k]);
    EXPECT_EQ(anims[k].arg(4), index[k]);
    EXPECT_EQ(anims[k].arg(5), 0u);
    EXPECT_EQ(rates[k].arg(3), who[k]);
    EXPECT_EQ(rates[k].farg(1), 1.0);
  }
  // The upper four bits are cleared for the new run and the lower four are left alone.
  EXPECT_EQ(byte(kGround + 0xD6), 0x05);
}

TEST_F(OlvastraGroup, RunSetsItsMarksAndStopsAtTheEnd) {
  for (u32 i = 0; i < 4; ++i) f.set_u32(kGround + 0xC4 + 4 * i, i == 1 ? 0 : member(i));
  f.set_u32(member(2) + 0x2C, 0);
  struct Case {
    f32 frame;
    u8 marks_after;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // With no pause left, only the frame above zero sets the upper four bits. Zero, a negative frame
  // and NaN leave 0x03 as it was, so the test must be a "greater than" that fails on NaN.
  const Case cases[] = {{0.0f, 0x03}, {0.5f, 0xF3}, {nan, 0x03}, {-1.0f, 0x03}};
  for (const Case& k : cases) {
    f.clear_calls();
    f.stub(kFrame, [&k](rt::Cpu& c) { c.regs.fpr[1] = {k.frame, k.frame}; });
    f.set_u16(kGround + 0xD4, 0);
    f.set_u8(kGround + 0xD6, 0x03);
    run(kLeader, {kGObj});
    EXPECT_EQ(byte(kGround + 0xD6), k.marks_after) << k.frame;
    EXPECT_EQ(f.calls_to(kFrame).at(0).arg(3), joint(0));
    EXPECT_TRUE(f.calls_to(kRate).empty());
    EXPECT_EQ(half(kGround + 0xD4), 0);
  }
  // The animation's end: all stopped, a new pause drawn.
  f.clear_calls();
  f.stub(kTreeFlag, [](rt::Cpu& c) { c.regs.gpr[3] = 0x100; });
  // 0x8000 is negative as a signed halfword, so it must be treated as no pause rather than as a
  // long one to count down.
  f.set_u16(kGround + 0xD4, 0x8000);
  draws = {1};
  run(kLeader, {kGObj});
  EXPECT_EQ(f.calls_to(kTreeFlag).at(0).arg(3), joint(0));
  const auto rates = f.calls_to(kRate);
  ASSERT_EQ(rates.size(), 4u);
  // Member 2 has no record but is stopped all the same; only the empty slot is skipped. The third
  // argument is the leader's index 7 for all four.
  const u32 who[] = {kGObj, member(0), member(2), member(3)};
  for (u32 k = 0; k < 4; ++k) {
    EXPECT_EQ(rates[k].arg(3), who[k]);
    EXPECT_EQ(rates[k].arg(4), 0u);
    EXPECT_EQ(rates[k].arg(5), 7u);
    EXPECT_EQ(rates[k].farg(1), 0.0);
  }
  EXPECT_EQ(half(kGround + 0xD4), u16(-2 + 1));
  EXPECT_TRUE(f.calls_to(kAnim).empty());
}

// The fighter's current position is kept at +0x10 and the previous one at +0x20, and two stubs
// copy them out. The effect stub saves the point it was given and returns a generator whose scale
// is 1, 3 and 0.1, unequal so that swapped axes would show.
struct OlvastraSplash : OlvastraStage {
  std::vector<u32> placed;
  f32 scale = 25.0f;
  u32 flag = 0;
  OlvastraSplash() {
    f.stub(kGetPos, [](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, rt::read32(c, kFighter + 0x10 + 4 * k));
    });
    f.stub(kPrevPos, [](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, rt::read32(c, kFighter + 0x20 + 4 * k));
    });
    f.stub(kFighterFlag, [this](rt::Cpu& c) { c.regs.gpr[3] = flag; });
    f.stub(kFighterScale, [this](rt::Cpu& c) { c.regs.fpr[1] = {scale, scale}; });
    f.stub(kEffectAt, [this](rt::Cpu& c) {
      placed.clear();
      for (u32 k = 0; k < 3; ++k) placed.push_back(rt::read32(c, c.regs.gpr[5] + 4 * k));
      c.regs.gpr[3] = kGen;
    });
    f.set_u32(kGen + 0x54, kXform);
    f.set_f32(kXform + 0x24, 1.0f);
    f.set_f32(kXform + 0x28, 3.0f);
    f.set_f32(kXform + 0x2C, 0.1f);
  }
  void positions(f32 y, f32 prev_y) {
    f.set_f32(kFighter + 0x10, 12.0f);
    f.set_f32(kFighter + 0x14, y);
    f.set_f32(kFighter + 0x18, -7.0f);
    f.set_f32(kFighter + 0x20, 11.0f);
    f.set_f32(kFighter + 0x24, prev_y);
    f.set_f32(kFighter + 0x28, -6.0f);
  }
};

TEST_F(OlvastraSplash, DownwardCrossingsOfTheSurface) {
  struct Case {
    f32 y, prev;
    u32 flag;
    bool splash;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The surface is at y = -5. A splash needs the previous y strictly above it and the current y
  // strictly below, so -5.0 on either side gives none while -4.999 to -6 does. A non-zero flag or
  // a NaN also prevents it.
  const Case cases[] = {{-6.0f, 0.0f, 0, true},   {-6.0f, -5.0f, 0, false}, {-5.0f, 0.0f, 0, false},
                        {-6.0f, 0.0f, 1, false},  {nan, 0.0f, 0, false},    {-6.0f, nan, 0, false},
                        {-6.0f, -4.999f, 0, true}};
  for (const Case& k : cases) {
    f.clear_calls();
    positions(k.y, k.prev);
    flag = k.flag;
    const u32 sp = f.cpu().regs.gpr[1];
    run(kDevice, {0x80123456, kFighter, 0x80654321});
    EXPECT_EQ(r3(), 0u);
    const auto pos = f.calls_to(kGetPos).at(0);
    EXPECT_EQ(pos.arg(3), kFighter);
    EXPECT_EQ(pos.arg(4), sp - 56 + 0x24);
    const auto prev = f.calls_to(kPrevPos).at(0);
    EXPECT_EQ(prev.arg(3), kFighter);
    EXPECT_EQ(prev.arg(4), sp - 56 + 0x18);
    EXPECT_EQ(f.calls()[0].target, kGetPos);
    EXPECT_EQ(f.calls()[1].target, kPrevPos);
    EXPECT_EQ(f.calls_to(kFighterFlag).at(0).arg(3), kFighter);
    EXPECT_EQ(f.calls_to(kEffectAt).size(), k.splash ? 1u : 0u) << k.y << " " << k.prev;
    EXPECT_EQ(f.calls_to(kSound).size(), k.splash ? 1u : 0u);
    if (k.splash) {
      const auto e = f.calls_to(kEffectAt)[0];
      EXPECT_EQ(e.arg(3), 30007u);
      EXPECT_EQ(e.arg(4), 30u);
      EXPECT_EQ(e.arg(5), sp - 56 + 0x24);
      // x and z come from the current position (12, -7), not the previous one (11, -6), while y is
      // moved up from -6 to the surface.
      EXPECT_EQ(placed, (std::vector<u32>{bits(12.0f), bits(-5.0f), bits(-7.0f)}));
      EXPECT_EQ(f.calls_to(kSound)[0].arg(3), 360000u);
      EXPECT_EQ(f.calls_to(kFighterScale).at(0).arg(3), kFighter);
      EXPECT_EQ(f.calls().back().target, kSound);
    }
    // A splash multiplies the scale in place, so it is put back before the next case.
    f.set_f32(kXform + 0x24, 1.0f);
    f.set_f32(kXform + 0x28, 3.0f);
    f.set_f32(kXform + 0x2C, 0.1f);
  }
}

TEST_F(OlvastraSplash, EffectScaledByTheFighterValue) {
  positions(-6.0f, 0.0f);
  scale = 3.0f;  // 0.3 after the division
  run(kDevice, {0, kFighter, 0});
  // The same single-precision steps as in the guest code, since the comparisons below are exact.
  const f32 s = 3.0f / 10.0f;
  EXPECT_EQ(single(kXform + 0x24), 1.0f * s);
  EXPECT_EQ(single(kXform + 0x28), 3.0f * s);
  EXPECT_EQ(single(kXform + 0x2C), 0.1f * s);
  // No generator: the sound still plays, nothing is scaled.
  f.clear_calls();
  f.stub(kEffectAt, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_f32(0x80700000, 1.0f);
  // run fills integer registers only, so the float argument is set by hand.
  f.cpu().regs.fpr[1] = {2.0, 2.0};
  run(kSplash, {0x80700000});
  EXPECT_EQ(f.calls_to(kEffectAt).at(0).arg(5), 0x80700000u);
  // Called directly, kSplash makes no sound. The sound comes from kDevice, as the run below shows.
  EXPECT_TRUE(f.calls_to(kSound).empty());
  f.clear_calls();
  run(kDevice, {0, kFighter, 0});
  EXPECT_EQ(f.calls_to(kSound).size(), 1u);
}

TEST_F(OlvastraStage, TrivialCallbacksWriteNothing) {
  for (const u32 a : {0x801F42F8u, 0x801F4430u, 0x801F44A0u, 0x801F4510u, 0x801F4650u, 0x801F4994u, 0x801F55F8u,
                      0x801F59F0u, 0x801F5AF0u, 0x801F680Cu}) {
    // A non-zero r3 shows that the 0 checked below was set by the callback.
    f.cpu().regs.gpr[3] = 0x80600000;
    EXPECT_TRUE(f.call(a).empty()) << std::hex << a;
    EXPECT_EQ(r3(), 0u) << std::hex << a;
  }
  // For these callbacks no return value is checked, only that f.call gives back an empty result
  // and that nothing is called.
  for (const u32 a : {0x801F423Cu, 0x801F42D0u, 0x801F4438u, 0x801F443Cu, 0x801F44A8u, 0x801F44ACu, 0x801F4518u,
                      0x801F451Cu, 0x801F4690u, 0x801F545Cu, 0x801F5988u, 0x801F59F8u, 0x801F59FCu, 0x801F5D48u}) {
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_TRUE(f.call(a).empty()) << std::hex << a;
  }
  EXPECT_TRUE(f.calls().empty());
  // Not 0, so the zero argument seen by the generator function must be set on the way.
  f.cpu().regs.gpr[3] = 0x55;
  f.call(0x801F42D4);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls_to(kGenerator).at(0).arg(3), 0u);
}

TEST_F(OlvastraStage, ShadowCheckComparesTheHeights) {
  struct Case {
    f32 y;
    u32 answer;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The joint's y is -2.5 from the stub, and the answer is 1 only for a point strictly above it:
  // -2.25 passes, an equal height and NaN do not.
  const Case cases[] = {{-2.25f, 1}, {-2.5f, 0}, {-3.0f, 0}, {nan, 0}};
  for (const Case& k : cases) {
    f.clear_calls();
    // A huge x and an arbitrary second argument must not affect the answer, which depends on the
    // height alone.
    f.set_f32(0x80700000, 1.0e6f);
    f.set_f32(0x80700004, k.y);
    const u32 sp = f.cpu().regs.gpr[1];
    run(0x801F6814, {0x80700000, 0x12345678, joint(3)});
    EXPECT_EQ(r3(), k.answer) << k.y;
    const auto l = f.calls_to(kLocal).at(0);
    EXPECT_EQ(l.arg(3), joint(3));
    EXPECT_EQ(l.arg(4), 0u);
    EXPECT_EQ(l.arg(5), sp - 40 + 0x14);
  }
}

}  // namespace
}  // namespace stage_olvastra_objects_test
}  // namespace korv::game::stage_olvastra_objects_test
