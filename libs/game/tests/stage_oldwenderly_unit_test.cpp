// The old wenderly stage unit on the port fixture: the set-up's bits, its
// creation order and the pause word's clearing after the bounds, the
// creator's report and entries, the model on-inits' flag and pass bits, map
// object 4's removal, the strict height test, and the small shared
// callbacks.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "rt/hooks.h"

namespace korv::game::stage_oldwenderly_unit_test {
namespace stage_oldwenderly_unit_test {
namespace {

// Guest addresses the tests fill by hand. The constructor links kGround and kJoint to kGObj, which
// serves as the map object when an on-init or process is called without the creator.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoint = 0x80620000, kParams = 0x80640000,
              kVector = 0x80630000;
constexpr u32 kObjects = 0x80700000;
constexpr u32 kParamGlobal = 0x804D6A98, kPaused = 0x804D6A9C, kStageFlags = 0x8049E754, kCallbacks = 0x803E6688;
constexpr u32 kReportFormat = 0x803E677C, kFileName = 0x803E67A0;
// Pointers to put in a callback entry. The creator calls only the on-init itself, so that is the
// one the constructor stubs; the process and callback 3 are passed on or stored as plain words.
constexpr u32 kOnInitStub = 0x80500000, kProcessStub = 0x80500100, kCallback3Stub = 0x80500200;

// Callees.
constexpr u32 kWorldPos = 0x8000B1CC, kListStep = 0x800115F4, kStageGObj = 0x801C14D0, kInitColl = 0x801C2ED0,
              kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kParam = 0x801C49F8, kRemove = 0x801C4A08,
              kAnim = 0x801C8138, kAnimEnded = 0x801C83D0, kMaterial = 0x801C8858, kOsReport = 0x803456A8,
              kHideAll = 0x80371D9C, kSetupProc = 0x8038FD54, kGxLink = 0x8039069C, kDisplay = 0x801C5DB0,
              kYelk = 0x801CAE04;

// Functions of the unit.
constexpr u32 kSetUp = 0x802107E0, kStart = 0x80210888, kCreate = 0x802108B4, kObject0Init = 0x8021099C,
              kObject2Init = 0x80210B04, kObject3Init = 0x80210B58, kObject3Proc = 0x80210BC0,
              kObject4Init = 0x80210BE4, kObject4Proc = 0x80210C34, kObject6Init = 0x80211110, kHeight = 0x80211CA8;

// Gives the object stub a separate record per index: object(3) is 0x80703000 and its Ground record
// 0x80703400.
constexpr u32 object(u32 n) { return kObjects + 0x1000 * n; }
constexpr u32 ground_of(u32 n) { return object(n) + 0x400; }

// Guest code for a port's call sites: a bl to each target in turn from the
// function's second word on; 0 plants a call through a pointer.
void plant_calls(testing::PortFixture& f, u32 function, std::initializer_list<u32> targets) {
  // The first word is left free, so call k sits at function + 4 + 4k and returns to function + 8 +
  // 4k. The return addresses expected below depend on this.
  u32 pc = function + 4;
  for (const u32 t : targets) {
    // The bl word keeps the low 26 bits of the signed distance, so a callee at a lower address
    // works too: from 0x802107E4 to 0x801C49F8 the distance is -0x4BDEC and the word 0x4BFB4215.
    f.set_u32(pc, t == 0 ? 0x4E800021 : 0x48000001 | ((t - pc) & 0x03FFFFFC));
    pc += 4;
  }
}

std::string byte_store(u32 addr, u8 v) {
  char text[24];
  std::snprintf(text, sizeof text, "%08X: %02X", addr, v);
  return text;
}

// The stubs capture this and read creates and ended when they run, so a test changes an answer by
// setting the field, without stubbing again.
struct OldWenderlyUnit : ::testing::Test {
  testing::PortFixture f;
  bool creates = true;
  u32 ended = 0;

  OldWenderlyUnit() {
    f.register_unit("vantor/gr/groldwenderly");
    for (const u32 s : {kListStep, kCamLimits, kBlast, kRemove, kOsReport, kGxLink, kYelk, kHideAll, kMaterial})
      f.stub(s);
    // Callees that clobber r3 as real ones may.
    for (const u32 s : {kSetupProc, kOnInitStub, kInitColl, kAnim})
      f.stub(s, [](rt::Cpu& c) { c.regs.gpr[3] = 0xDEADBEEF; });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(kAnimEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = ended; });
    f.stub(kStageGObj, [this](rt::Cpu& c) {
      const u32 n = c.regs.gpr[3];
      if (!creates) {
        c.regs.gpr[3] = 0;
        return;
      }
      // The creator reaches the Ground record through + 0x2C, so the link has to be there when the
      // stub returns. The rest of the record stays as the test filled it.
      rt::write32(c, object(n) + 0x2C, ground_of(n));
      rt::write32(c, ground_of(n) + 0x14, n);
      c.regs.gpr[3] = object(n);
    });
    // The order is that of the creator's steps, with 0 standing for the on-init called through its
    // table pointer, between the display link and the process set-up.
    plant_calls(f, kCreate, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, kJoint);
    // With the top bit set, the animation call is seen to get the index as a whole word.
    f.set_u32(kGround + 0x14, 0x80000006);
  }
  mem::WriteLog call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  // Holds one entry per call in call order, so comparing the whole vector also checks how many
  // calls were made; an empty one means none.
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
  std::vector<u32> call_order() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // The stores of a log to the Ground record's two flag bytes.
  std::vector<std::string> flag_stores(const mem::WriteLog& log) {
    std::vector<std::string> out;
    // The two prefixes spell kGround + 0x10 and + 0x11 by hand and must follow if kGround moves.
    for (const auto& text : testing::store_texts(log))
      if (text.rfind("80610010", 0) == 0 || text.rfind("80610011", 0) == 0) out.push_back(text);
    return out;
  }
};

// The set-up runs with the ported creator and stubbed callees, so the creations are seen twice: by
// index at the object stub and by return address at a hook on the creator.
TEST_F(OldWenderlyUnit, SetUpMarksTheStageCreatesEightAndClearsThePauseLast) {
  struct Case {
    u8 before, after;
  };
  // The set-up's calls in step order: the parameter block, the eight objects, the limits.
  plant_calls(f, kSetUp, {kParam, kCreate, kCreate, kCreate, kCreate, kCreate, kCreate, kCreate, kCreate, kCamLimits,
                          kBlast});
  std::vector<testing::StubCall> creations;
  rt::add_hook(f.cpu(), kCreate,
               rt::make_hook([&creations](rt::Cpu& c) { creations.push_back(testing::StubCall::of(c, kCreate)); }));
  // Bit 0x08 is cleared and bit 0x04 set, the rest kept: 0xFF loses 0x08 and gives 0xF7, 0x08
  // gives 0x04, and 0xF3 gains 0x04 and gives 0xF7.
  const Case cases[] = {{0xFF, 0xF7}, {0x08, 0x04}, {0x00, 0x04}, {0xF3, 0xF7}};
  for (const Case& c : cases) {
    f.set_u8(kStageFlags, c.before);
    f.set_u32(kPaused, 0x80000000);
    f.set_u32(kParamGlobal, 0);
    f.clear_calls();
    creations.clear();
    const auto log = call(kSetUp);
    EXPECT_EQ(rt::read8(f.cpu(), kStageFlags), c.after) << int(c.before);
    EXPECT_EQ(word(kParamGlobal), kParams);
    EXPECT_EQ(word(kPaused), 0u);
    EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{0, 3, 7, 5, 4, 6, 1, 8}));
    // Each object from its own site, in the order of the indices.
    ASSERT_EQ(creations.size(), 8u);
    // The parameter call takes the first planted site, so creation n sits at + 8 + 4n and returns
    // to + 12 + 4n: 12 for the first, 40 for the eighth.
    for (u32 n = 0; n < creations.size(); ++n) EXPECT_EQ(creations[n].lr - kSetUp, 12 + 4 * n) << n;
    const auto order = call_order();
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order.front(), kParam);
    EXPECT_EQ(order[order.size() - 2], kCamLimits);
    EXPECT_EQ(order.back(), kBlast);
    // No store follows the pause word's, so whatever the set-up writes is in place before the word
    // is cleared.
    EXPECT_EQ(testing::store_texts(log).back(), "804D6A9C: 00000000");
  }
}

// With no object to be had, each creation ends in a report whose r6 is the index, and the set-up
// still makes its remaining calls and clears the pause word.
TEST_F(OldWenderlyUnit, SetUpGoesOnWhenObjectsAreMissing) {
  creates = false;
  call(kSetUp);
  EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{0, 3, 7, 5, 4, 6, 1, 8}));
  EXPECT_EQ(args_of(kOsReport, 6), (std::vector<u32>{0, 3, 7, 5, 4, 6, 1, 8}));
  EXPECT_EQ(f.calls_to(kBlast).size(), 1u);
  EXPECT_EQ(word(kPaused), 0u);
}

TEST_F(OldWenderlyUnit, CreatorReportsAMissingObject) {
  creates = false;
  // An on-init is entered for index 8 so that its missing call means something: the creator
  // returns 0 before the link and the callbacks.
  f.set_u32(kCallbacks + 20 * 8, kOnInitStub);
  call(kCreate, {8});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  const auto report = f.calls_to(kOsReport);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), kReportFormat);
  EXPECT_EQ(report[0].arg(4), kFileName);
  EXPECT_EQ(report[0].arg(5), 217u);
  EXPECT_EQ(report[0].arg(6), 8u);
  EXPECT_TRUE(f.calls_to(kGxLink).empty());
  EXPECT_TRUE(f.calls_to(kOnInitStub).empty());
}

TEST_F(OldWenderlyUnit, CreatorInstallsWhatTheEntryHolds) {
  struct Case {
    const char* what;
    u32 index, on_init, callback1, process, callback3;
  };
  // The low two bits of the on-init make no difference, since a PowerPC branch through a register
  // drops them; kOnInitStub | 3 still reaches the stub. callback1 is set in the first case, yet no
  // call comes of it.
  const Case cases[] = {
      {"all null", 2, 0, 0x80500300, 0, 0},
      {"on-init with both low bits", 8, kOnInitStub | 3, 0, 0, 0},
      {"on-init with bit 1, process, callback 3", 5, kOnInitStub | 2, 0, kProcessStub, kCallback3Stub},
      {"process only", 0, 0, 0, kProcessStub, 0},
      {"callback 3 only", 7, 0, 0, 0, kCallback3Stub},
  };
  for (const Case& c : cases) {
    const u32 entry = kCallbacks + 20 * c.index;
    f.set_u32(entry + 0, c.on_init);
    f.set_u32(entry + 4, c.callback1);
    f.set_u32(entry + 8, c.process);
    f.set_u32(entry + 12, c.callback3);
    const u32 gp = ground_of(c.index);
    // Fill words: the creator must zero + 0x08 and + 0x0C, while + 0x1C keeps 0x55555555 unless
    // the entry has a callback 3 to put there.
    f.set_u32(gp + 0x08, 0xAAAAAAAA);
    f.set_u32(gp + 0x0C, 0xAAAAAAAA);
    f.set_u32(gp + 0x1C, 0x55555555);
    f.clear_calls();
    call(kCreate, {c.index});
    // The on-init and process stubs leave 0xDEADBEEF in r3, so the creator has to hold the object
    // elsewhere over those calls and put it back.
    EXPECT_EQ(f.cpu().regs.gpr[3], object(c.index)) << c.what;
    EXPECT_EQ(word(gp + 0x08), 0u) << c.what;
    EXPECT_EQ(word(gp + 0x0C), 0u) << c.what;
    EXPECT_EQ(word(gp + 0x1C), c.callback3 ? c.callback3 : 0x55555555u) << c.what;
    const auto link = f.calls_to(kGxLink).at(0);
    EXPECT_EQ(link.arg(3), object(c.index));
    EXPECT_EQ(link.arg(4), kDisplay);
    EXPECT_EQ(link.arg(5), 3u);
    EXPECT_EQ(link.arg(6), 0u);
    EXPECT_EQ(args_of(kOnInitStub, 3), c.on_init ? std::vector<u32>{object(c.index)} : std::vector<u32>{})
        << c.what;
    EXPECT_EQ(args_of(kSetupProc, 3), c.process ? std::vector<u32>{object(c.index)} : std::vector<u32>{})
        << c.what;
    EXPECT_EQ(args_of(kSetupProc, 4), c.process ? std::vector<u32>{c.process} : std::vector<u32>{}) << c.what;
    EXPECT_EQ(args_of(kSetupProc, 5), c.process ? std::vector<u32>{4} : std::vector<u32>{}) << c.what;
    std::vector<u32> order = {kStageGObj, kGxLink};
    if (c.on_init) order.push_back(kOnInitStub);
    if (c.process) order.push_back(kSetupProc);
    EXPECT_EQ(call_order(), order) << c.what;
  }
}

TEST_F(OldWenderlyUnit, ModelOnInitsSetTheirFlagAndPassBits) {
  struct Case {
    const char* what;
    u32 init;
    u8 flags, pass;             // before
    u8 flags_after, pass_after;
    std::vector<u32> calls;
  };
  // The pass is the top three bits of the second byte, and the low five are kept. Object 3 gets
  // pass 1, so 0xFF becomes 0x1F | 0x20 = 0x3F; objects 4 and 6 get pass 2, so it becomes 0x1F |
  // 0x40 = 0x5F. Object 2 sets 0x04 in the first byte and object 6 clears 0x20 there.
  const Case cases[] = {
      {"object 2, flag clear", kObject2Init, 0x00, 0xFF, 0x04, 0xFF, {kAnim}},
      {"object 2, others set", kObject2Init, 0xFB, 0x00, 0xFF, 0x00, {kAnim}},
      {"object 3, pass from 7", kObject3Init, 0xFF, 0xFF, 0xFF, 0x3F, {kInitColl, kAnim}},
      {"object 3, pass from 0", kObject3Init, 0x00, 0x00, 0x00, 0x20, {kInitColl, kAnim}},
      {"object 4, pass from 7", kObject4Init, 0xFF, 0xFF, 0xFF, 0x5F, {kHideAll}},
      {"object 4, pass from 0", kObject4Init, 0x00, 0x00, 0x00, 0x40, {kHideAll}},
      {"object 6, flag set", kObject6Init, 0xFF, 0xFF, 0xDF, 0x5F, {kAnim, kMaterial}},
      {"object 6, flag clear", kObject6Init, 0x00, 0x1F, 0x00, 0x5F, {kAnim, kMaterial}},
  };
  for (const Case& c : cases) {
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u8(kGround + 0x10, c.flags);
    f.set_u8(kGround + 0x11, c.pass);
    f.clear_calls();
    call(c.init, {kGObj});
    EXPECT_EQ(rt::read8(f.cpu(), kGround + 0x10), c.flags_after) << c.what;
    EXPECT_EQ(rt::read8(f.cpu(), kGround + 0x11), c.pass_after) << c.what;
    EXPECT_EQ(call_order(), c.calls) << c.what;
    for (const auto& a : f.calls_to(kAnim)) {
      EXPECT_EQ(a.arg(3), kGObj) << c.what;
      EXPECT_EQ(a.arg(4), 0x80000006u) << c.what;
      EXPECT_EQ(a.arg(5), 0u) << c.what;
    }
  }
}

TEST_F(OldWenderlyUnit, ModelOnInitsHandTheirCalleesTheJointAndIndex) {
  call(kObject3Init, {kGObj});
  EXPECT_EQ(args_of(kInitColl, 3), (std::vector<u32>{kJoint}));
  EXPECT_EQ(args_of(kInitColl, 4), (std::vector<u32>{0x80000006}));
  f.clear_calls();
  call(kObject4Init, {kGObj});
  EXPECT_EQ(args_of(kHideAll, 3), (std::vector<u32>{kJoint}));
  EXPECT_EQ(args_of(kHideAll, 4), (std::vector<u32>{0x10}));
  // Object 6 reads its joint tree before the animation call may replace it.
  f.clear_calls();
  // This stub swaps the object's joint word during the call, so a late read would hand the
  // material call kJoint + 0x1000.
  f.stub(kAnim, [](rt::Cpu& c) { rt::write32(c, kGObj + 0x28, kJoint + 0x1000); });
  f.set_u8(kGround + 0x10, 0xFF);
  const auto log = call(kObject6Init, {kGObj});
  EXPECT_EQ(args_of(kMaterial, 3), (std::vector<u32>{kJoint}));
  EXPECT_EQ(args_of(kMaterial, 4), (std::vector<u32>{0x28000000}));
  // The flag is cleared before the pass is set.
  const auto stores = flag_stores(log);
  ASSERT_EQ(stores.size(), 2u);
  EXPECT_EQ(stores[0], byte_store(kGround + 0x10, 0xDF));
  EXPECT_EQ(stores[1].substr(0, 8), "80610011");
}

TEST_F(OldWenderlyUnit, ObjectFourIsRemovedOnFramesItsAnimationHasEnded) {
  // Any nonzero word removes the object: 0x100 would be missed by a look at the low byte and
  // 0x80000000 by a test for a positive number.
  for (const auto& [answer, removed] : {std::pair<u32, bool>{0, false}, {1, true}, {0x100, true}, {0x80000000, true}}) {
    ended = answer;
    f.clear_calls();
    call(kObject4Proc, {kGObj});
    const auto asked = f.calls_to(kAnimEnded).at(0);
    EXPECT_EQ(asked.arg(3), kGObj);
    EXPECT_EQ(asked.arg(4), 0u);
    EXPECT_EQ(asked.arg(5), 7u);
    EXPECT_EQ(args_of(kRemove, 3), removed ? std::vector<u32>{kGObj} : std::vector<u32>{}) << std::hex << answer;
  }
}

TEST_F(OldWenderlyUnit, HeightTestIsStrictAndKeepsTheVector) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 y, joint_y;
    u32 above;
  };
  // Equal heights give 0, -0.0 and 0.0 included, and so does a NaN on either side. nextafter gives
  // the smallest f32 above 4, which is already enough for 1.
  const Case cases[] = {{5.0f, 4.0f, 1},   {4.0f, 4.0f, 0},     {3.0f, 4.0f, 0},   {-0.0f, 0.0f, 0},
                        {nan, 4.0f, 0},    {4.0f, nan, 0},      {-1.0f, -2.0f, 1}, {std::nextafter(4.0f, 5.0f), 4.0f, 1},
                        {1e30f, -1e30f, 1}};
  for (const Case& c : cases) {
    f.set_f32(kVector + 0, 1000.0f);  // x and z are not compared
    f.set_f32(kVector + 4, c.y);
    f.set_f32(kVector + 8, -1000.0f);
    // The stub is made anew per case as it holds its own copy of c. Its x lies below the vector's
    // and its z above, so a comparison of the wrong axis would give the same answer throughout and
    // fail some cases.
    f.stub(kWorldPos, [c](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[5] + 0, std::bit_cast<u32>(-5000.0f));
      rt::write32(cpu, cpu.regs.gpr[5] + 4, std::bit_cast<u32>(c.joint_y));
      rt::write32(cpu, cpu.regs.gpr[5] + 8, std::bit_cast<u32>(5000.0f));
      cpu.regs.gpr[3] = 0xDEADBEEF;
    });
    f.clear_calls();
    // r4 is junk the function is not to use; the position call below must get 0 there.
    call(kHeight, {kVector, 0xBAD0BAD0, kJoint});
    EXPECT_EQ(f.cpu().regs.gpr[3], c.above) << c.y << " " << c.joint_y;
    const auto pos = f.calls_to(kWorldPos).at(0);
    EXPECT_EQ(pos.arg(3), kJoint);
    EXPECT_EQ(pos.arg(4), 0u);
    // The joint's position goes to the function's own frame, not over the caller's vector.
    EXPECT_EQ(pos.arg(5), pos.sp + 0x14);
  }
}

TEST_F(OldWenderlyUnit, SmallCallbacks) {
  call(kStart);
  EXPECT_EQ(args_of(kYelk, 3), (std::vector<u32>{0}));

  f.set_u32(object(0) + 0x2C, ground_of(0));
  f.set_u32(ground_of(0) + 0x14, 0x80000000);
  f.clear_calls();
  call(kObject0Init, {object(0)});
  EXPECT_EQ(args_of(kAnim, 3), (std::vector<u32>{object(0)}));
  EXPECT_EQ(args_of(kAnim, 4), (std::vector<u32>{0x80000000}));
  EXPECT_EQ(args_of(kAnim, 5), (std::vector<u32>{0}));

  f.clear_calls();
  call(kObject3Proc, {kGObj});
  EXPECT_EQ(args_of(kListStep, 3), (std::vector<u32>{kGObj}));

  struct Case {
    u32 addr, r3;
  };
  const Case results[] = {{0x802108AC, 0}, {0x802109C8, 0}, {0x80210A1C, 0}, {0x80210B48, 0},
                          {0x80210BB8, 0}, {0x80210C2C, 0}, {0x80210D08, 0}, {0x8021118C, 0},
                          {0x80211284, 0}, {0x80211C14, 0}, {0x80211CA0, 0}};
  for (const Case& c : results) {
    // Loaded first so that a function that merely leaves r3 alone doesn't pass for one that
    // returns 0.
    f.cpu().regs.gpr[3] = 0x12345678;
    call(c.addr);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.r3) << std::hex << c.addr;
  }
  f.clear_calls();
  // These functions must do nothing: no store, r3 unchanged and, checked once after the loop, no
  // call.
  for (const u32 addr : {0x802107DCu, 0x80210884u, 0x802109D0u, 0x802109D4u, 0x80210B00u, 0x80210B50u, 0x80210B54u,
                         0x80210BE0u, 0x80210C78u, 0x8021110Cu, 0x80211194u, 0x80211198u, 0x80211C0Cu, 0x80211C10u,
                         0x80211C9Cu}) {
    f.cpu().regs.gpr[3] = kGObj;
    const auto log = f.call(addr);
    EXPECT_TRUE(log.empty()) << std::hex << addr;
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj) << std::hex << addr;
  }
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace stage_oldwenderly_unit_test
}  // namespace korv::game::stage_oldwenderly_unit_test
