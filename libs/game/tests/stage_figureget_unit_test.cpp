// The figure-get stage unit on the port fixture: the set-up's stage bits
// and creation order (map object 1's on-init inside it), the creator's
// report, its null entry and its low-bit on-init pointer, and the small
// shared callbacks the unit registers.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "rt/hooks.h"

namespace korv::game::stage_figureget_unit_test {
namespace stage_figureget_unit_test {
namespace {

// Each map object takes 0x1000 bytes from kObjects on, with its ground record 0x400 inside it.
constexpr u32 kGround = 0x80610000, kParams = 0x80640000, kObjects = 0x80700000;
// kCallbacks is a table of 20-byte entries indexed by map object, so entry 1 starts at +20. Its
// words at +0, +8 and +12 are the on-init, the process and callback 3.
constexpr u32 kParamGlobal = 0x804D6AC0, kStageFlags = 0x8049E754, kCallbacks = 0x803E7D00;
constexpr u32 kReportFormat = 0x803E7D68, kFileName = 0x803E7D8C;
constexpr u32 kOnInitStub = 0x80500000, kProcessStub = 0x80500100, kCallback3Stub = 0x80500200;

// Callees.
constexpr u32 kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kStageGObj = 0x801C14D0, kParam = 0x801C49F8,
              kAnim = 0x801C8138, kOsReport = 0x803456A8, kSetupProc = 0x8038FD54, kGxLink = 0x8039069C,
              kDisplay = 0x801C5DB0, kYelk = 0x801CAE04;

// Functions of the unit.
constexpr u32 kDemoInit = 0x80219530, kInit = 0x80219534, kLoad = 0x8021959C, kStart = 0x802195A0,
              kCreate = 0x802195CC, kObject0Init = 0x802196B4;

constexpr u32 object(u32 n) { return kObjects + 0x1000 * n; }
constexpr u32 ground_of(u32 n) { return object(n) + 0x400; }

// Guest code for a port's call sites: a bl to each target in turn from the
// function's second word on; 0 plants a call through a pointer.
void plant_calls(testing::PortFixture& f, u32 function, std::initializer_list<u32> targets) {
  u32 pc = function + 4;
  for (const u32 t : targets) {
    // 0x4E800021 is blrl, which jumps to the address in the link register and so has no distance
    // to encode. The other word is a bl with its distance taken from its own address.
    f.set_u32(pc, t == 0 ? 0x4E800021 : 0x48000001 | ((t - pc) & 0x03FFFFFC));
    pc += 4;
  }
}

// The creator is part of the unit and runs for real, so its calls show up through the stubs
// beneath it.
struct FigureGetUnit : ::testing::Test {
  testing::PortFixture f;
  // Cleared by a test to make the object maker return null.
  bool creates = true;

  FigureGetUnit() {
    f.register_unit("vantor/gr/grfigureget");
    for (const u32 s : {kCamLimits, kBlast, kAnim, kOsReport, kGxLink, kYelk}) f.stub(s);
    // Callees that clobber r3 as real ones may.
    for (const u32 s : {kSetupProc, kOnInitStub})
      f.stub(s, [](rt::Cpu& c) { c.regs.gpr[3] = 0xDEADBEEF; });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    // Builds just enough of an object for the creator to go on: the pointer to its ground record
    // at +0x2C and its index in the record at +0x14.
    f.stub(kStageGObj, [this](rt::Cpu& c) {
      const u32 n = c.regs.gpr[3];
      if (!creates) {
        c.regs.gpr[3] = 0;
        return;
      }
      rt::write32(c, object(n) + 0x2C, ground_of(n));
      rt::write32(c, ground_of(n) + 0x14, n);
      c.regs.gpr[3] = object(n);
    });
    // The 0 stands for the on-init, called through the table's pointer. It comes before
    // kSetupProc, the order the creator must follow.
    plant_calls(f, kCreate, {kStageGObj, kOsReport, kGxLink, 0, kSetupProc});
  }
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  std::vector<u32> call_order() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

TEST_F(FigureGetUnit, SetUpMarksTheStageAndCreatesZeroThenOneBeforeTheBounds) {
  struct Case {
    u8 before, after;
  };
  // Bit 0x08 is cleared, bit 0x04 is set and the others are kept: 0xFF gives 0xF7 and 0x08 gives
  // 0x04.
  const Case cases[] = {{0xFF, 0xF7}, {0x08, 0x04}, {0x00, 0x04}, {0xF3, 0xF7}};
  // Map object 1's on-init is a stand-in: it must run inside the set-up.
  f.set_u32(kCallbacks + 20 * 1, kOnInitStub);
  // The set-up's calls in step order; the creator watched as it begins.
  plant_calls(f, kInit, {kParam, kCreate, kCreate, kCamLimits, kBlast});
  std::vector<testing::StubCall> creations;
  // The creator is not a stub, so it is absent from the recorded calls. The hook notes its link
  // register on entry, which tells the two call sites apart.
  rt::add_hook(f.cpu(), kCreate,
               rt::make_hook([&creations](rt::Cpu& c) { creations.push_back(testing::StubCall::of(c, kCreate)); }));
  for (const Case& c : cases) {
    f.set_u8(kStageFlags, c.before);
    // Cleared on each pass, so that the address found afterwards must have been stored by this
    // call.
    f.set_u32(kParamGlobal, 0);
    f.clear_calls();
    creations.clear();
    call(kInit);
    // Object 0 from the first site, object 1 from the second.
    ASSERT_EQ(creations.size(), 2u);
    // The parameter call is planted at +4 and the two creations at +8 and +12, so they return to
    // +12 and +16.
    EXPECT_EQ(creations[0].lr - kInit, 12u);
    EXPECT_EQ(creations[1].lr - kInit, 16u);
    EXPECT_EQ(rt::read8(f.cpu(), kStageFlags), c.after) << int(c.before);
    EXPECT_EQ(word(kParamGlobal), kParams);
    // Object 1's on-init stands before the two bounds calls, which shows that it runs inside the
    // creation. Object 0's entry holds no on-init here, so nothing comes between the two
    // creations.
    EXPECT_EQ(call_order(), (std::vector<u32>{kParam, kStageGObj, kGxLink, kStageGObj, kGxLink, kOnInitStub,
                                              kCamLimits, kBlast}));
  }
  EXPECT_EQ(f.calls_to(kStageGObj).at(0).arg(3), 0u);
  EXPECT_EQ(f.calls_to(kStageGObj).at(1).arg(3), 1u);
}

TEST_F(FigureGetUnit, SetUpGoesOnWhenNoObjectIsCreated) {
  creates = false;
  // Each missing object is reported and then passed over; the second creation and the bounds still
  // follow.
  call(kInit);
  EXPECT_EQ(call_order(), (std::vector<u32>{kParam, kStageGObj, kOsReport, kStageGObj, kOsReport, kCamLimits, kBlast}));
}

TEST_F(FigureGetUnit, CreatorReportsAMissingObject) {
  creates = false;
  // An on-init is present in the entry, so its absence from the calls is due to the missing object
  // and not to an empty table.
  f.set_u32(kCallbacks + 20 * 1, kOnInitStub);
  call(kCreate, {1});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  const auto report = f.calls_to(kOsReport);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), kReportFormat);
  EXPECT_EQ(report[0].arg(4), kFileName);
  EXPECT_EQ(report[0].arg(5), 187u);
  EXPECT_EQ(report[0].arg(6), 1u);
  EXPECT_TRUE(f.calls_to(kGxLink).empty());
  EXPECT_TRUE(f.calls_to(kOnInitStub).empty());
}

TEST_F(FigureGetUnit, CreatorInstallsWhatTheEntryHolds) {
  struct Case {
    const char* what;
    u32 on_init, callback1, process, callback3;
  };
  // A call through the link register ignores the low two bits of the address, so kOnInitStub with
  // 1 or 3 added still reaches kOnInitStub. Callback 1 is set in one row to show that it changes
  // nothing.
  const Case cases[] = {
      {"all null", 0, 0, 0, 0},
      {"callback 1 only (never read)", 0, 0x80500300, 0, 0},
      {"on-init with both low bits", kOnInitStub | 3, 0, 0, 0},
      {"on-init with the low bit", kOnInitStub | 1, 0, kProcessStub, kCallback3Stub},
      {"process and callback 3", 0, 0, kProcessStub, kCallback3Stub},
  };
  for (const Case& c : cases) {
    const u32 entry = kCallbacks + 20 * 1;
    f.set_u32(entry + 0, c.on_init);
    f.set_u32(entry + 4, c.callback1);
    f.set_u32(entry + 8, c.process);
    f.set_u32(entry + 12, c.callback3);
    // The fills separate a store from no store: the two words at +0x08 and +0x0C must become 0,
    // while +0x1C keeps 0x55555555 when callback 3 is null.
    f.set_u32(ground_of(1) + 0x08, 0xAAAAAAAA);
    f.set_u32(ground_of(1) + 0x0C, 0xAAAAAAAA);
    f.set_u32(ground_of(1) + 0x1C, 0x55555555);
    f.clear_calls();
    call(kCreate, {1});
    // The on-init and process stubs leave 0xDEADBEEF in r3, so the creator must keep the object
    // across those calls to return it.
    EXPECT_EQ(f.cpu().regs.gpr[3], object(1)) << c.what;
    EXPECT_EQ(word(ground_of(1) + 0x08), 0u) << c.what;
    EXPECT_EQ(word(ground_of(1) + 0x0C), 0u) << c.what;
    EXPECT_EQ(word(ground_of(1) + 0x1C), c.callback3 ? c.callback3 : 0x55555555u) << c.what;
    const auto link = f.calls_to(kGxLink);
    ASSERT_EQ(link.size(), 1u) << c.what;
    EXPECT_EQ(link[0].arg(3), object(1));
    EXPECT_EQ(link[0].arg(4), kDisplay);
    EXPECT_EQ(link[0].arg(5), 3u);
    EXPECT_EQ(link[0].arg(6), 0u);
    const auto init = f.calls_to(kOnInitStub);
    ASSERT_EQ(init.size(), c.on_init ? 1u : 0u) << c.what;
    if (c.on_init) {
      EXPECT_EQ(init[0].arg(3), object(1)) << c.what;
    }
    const auto proc = f.calls_to(kSetupProc);
    ASSERT_EQ(proc.size(), c.process ? 1u : 0u) << c.what;
    if (c.process) {
      EXPECT_EQ(proc[0].arg(3), object(1)) << c.what;
      EXPECT_EQ(proc[0].arg(4), c.process) << c.what;
      EXPECT_EQ(proc[0].arg(5), 4u) << c.what;
    }
    // The display link is made in each row; the on-init, when there is one, runs before the
    // process is set up.
    std::vector<u32> order = {kStageGObj, kGxLink};
    if (c.on_init) order.push_back(kOnInitStub);
    if (c.process) order.push_back(kSetupProc);
    EXPECT_EQ(call_order(), order) << c.what;
  }
}

TEST_F(FigureGetUnit, SmallCallbacks) {
  // Map object 0's on-init: its animation 0 by the index in its record.
  f.set_u32(object(0) + 0x2C, ground_of(0));
  // The high bit shows that the index is passed on as a whole word.
  f.set_u32(ground_of(0) + 0x14, 0x80000005);
  call(kObject0Init, {object(0)});
  const auto anim = f.calls_to(kAnim);
  ASSERT_EQ(anim.size(), 1u);
  EXPECT_EQ(anim[0].arg(3), object(0));
  EXPECT_EQ(anim[0].arg(4), 0x80000005u);
  EXPECT_EQ(anim[0].arg(5), 0u);

  f.clear_calls();
  call(kStart);
  ASSERT_EQ(f.calls_to(kYelk).size(), 1u);
  EXPECT_EQ(f.calls_to(kYelk)[0].arg(3), 0u);

  // Returns-0 and returns-1 callbacks, and the empty ones.
  struct Case {
    u32 addr, r3;
  };
  // r3 is filled beforehand with a value that is neither 0 nor 1, so each result must have been
  // written by the callback.
  const Case results[] = {{0x802195C4, 0}, {0x802196E0, 0}, {0x80219890, 0}, {0x80219C88, 0}, {0x80219C90, 1}};
  for (const Case& c : results) {
    f.cpu().regs.gpr[3] = 0x12345678;
    call(c.addr);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.r3) << std::hex << c.addr;
  }
  // Cleared here so that the last check covers just the empty callbacks: they make no calls and no
  // stores, and leave r3 as it was.
  f.clear_calls();
  for (const u32 addr : {kDemoInit, kLoad, 0x802196E8u, 0x802196ECu, 0x80219B0Cu}) {
    f.cpu().regs.gpr[3] = object(0);
    const auto log = f.call(addr);
    EXPECT_TRUE(log.empty()) << std::hex << addr;
    EXPECT_EQ(f.cpu().regs.gpr[3], object(0)) << std::hex << addr;
  }
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace stage_figureget_unit_test
}  // namespace korv::game::stage_figureget_unit_test
