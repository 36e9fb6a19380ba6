// The fighter camera subject's calls on the port fixture: each call of the
// stage getters, the camera joint and the assert from its own site, in the
// order of the steps, with the arguments the steps give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub25c_scene.h"
#include "testing/fatal_text.h"

namespace korv::game::sub25c_tests {
namespace {

// Checks which calls the camera functions make, from which place and with which arguments, by
// replacing the callees with stubs that append a line to a list. Branch instructions are planted
// from the function's address on, one word per expected call site, so the link register seen in a
// stub tells which site made the call. The first test compares the whole list with the expected
// one and, for the pinned variant, the two floats it stores. The second runs with zero pointers
// and compares the text of the fatal stop.
constexpr u32 kBounds = 0x80224A80, kZoom = 0x80224B08, kBlast = 0x80224B68, kStageOffset = 0x80224BF8;
constexpr u32 kJoint = 0x800866DC, kUpdate = 0x800761C8;
constexpr u32 kBox = 0x80490000, kBlock = 0x80471000;

// One run of a function. The sites list also holds calls that the case does not reach, since each
// site's position gives it its number.
struct Case {
  const char* what;
  u32 function;
  std::vector<u32> sites;  // the function's call sites in order
  f32 facing;
  f32 blast;
  std::vector<std::string> calls;  // "@site callee"
};

TEST(Sub25cCamera, CallsFromTheirSites) {
  const std::string joint = fmt::format("joint {:#x} {:#x}", kGObj, kBox + 0x1C);
  // Reset and update have two zoom sites, one for each branch: a facing of 1 uses site 0, while -1
  // and 0.5 use site 1. The assert at site 3 is expected only when blast equals the offset's y of
  // 4.
  const std::vector<Case> cases = {
      {"reset, facing 1", 0x80076064, {kZoom, kZoom}, 1.0f, 0, {"@0 zoom after +0x40"}},
      {"reset, mirrored", 0x80076064, {kZoom, kZoom}, -1.0f, 0, {"@1 zoom"}},
      {"update, facing 1", kUpdate, {kZoom, kZoom, kJoint}, 1.0f, 0, {"@0 zoom after +0x40", "@2 " + joint}},
      {"update, mirrored", kUpdate, {kZoom, kZoom, kJoint}, 0.5f, 0, {"@1 zoom", "@2 " + joint}},
      {"focus refresh", 0x800762F4, {kJoint}, 1.0f, 0, {"@0 " + joint}},
      {"top of the stage",
       0x80076320,
       {kUpdate, kStageOffset, kBlast, kAssert, kBlast, kBounds, kBlast},
       1.0f,
       9.0f,
       {fmt::format("@0 update {:#x}", kGObj), "@1 offset s+0x10", "@2 blast", "@4 blast", "@5 bounds", "@6 blast"}},
      {"top of the stage, zero difference",
       0x80076320,
       {kUpdate, kStageOffset, kBlast, kAssert, kBlast, kBounds, kBlast},
       1.0f,
       4.0f,
       {fmt::format("@0 update {:#x}", kGObj), "@1 offset s+0x10", "@2 blast", "@3 assert 0x803c0c08 137 0x803c0c14",
        "@4 blast", "@5 bounds", "@6 blast"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftcamera");
    u32 at = k.function;
    for (const u32 t : k.sites) {
      engine_smoke::plant_bl_calls(f, at, {t});
      at += 4;
    }
    std::vector<std::string> seen;
    // A call returns to the word after its branch, so the third site leaves function + 12 in lr
    // and gives (12 - 4) / 4 = 2.
    auto site = [&](const rt::Cpu& c) { return fmt::format("@{}", i32(c.regs.lr - k.function - 4) / 4); };
    // Whether the +0x40 target was stored before the zoom was asked for.
    f.stub(kZoom, [&](rt::Cpu& c) {
      // This works because the scene puts the 0x5A5A5A5A marker at +0x40 before the call; any
      // other value there means the function has already stored its target.
      seen.push_back(site(c) + (rt::read32(c, kBox + 0x40) == 0x5A5A5A5A ? " zoom" : " zoom after +0x40"));
      c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = 1.5;
    });
    f.stub(kJoint, [&](rt::Cpu& c) {
      seen.push_back(site(c) + fmt::format(" joint {:#x} {:#x}", c.regs.gpr[3], c.regs.gpr[4]));
    });
    // When update is the function under test it must run for real. For the pinned variant it is
    // replaced, so the box keeps the x of 3.0 set below.
    if (k.function != kUpdate)
      f.stub(kUpdate, [&](rt::Cpu& c) { seen.push_back(site(c) + fmt::format(" update {:#x}", c.regs.gpr[3])); });
    f.stub(kStageOffset, [&](rt::Cpu& c) {
      // The output buffer lies in the caller's stack frame, so its address is logged relative to
      // r1 and the expected text does not depend on where the stack is.
      seen.push_back(site(c) + fmt::format(" offset s+{:#x}", c.regs.gpr[3] - c.regs.gpr[1]));
      // Only y is written, as the expected results use no other part of the offset.
      rt::write32(c, c.regs.gpr[3] + 4, f32_bits(4.0f));
    });
    f.stub(kBlast, [&](rt::Cpu& c) {
      seen.push_back(site(c) + " blast");
      c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = f64(k.blast);
    });
    f.stub(kBounds, [&](rt::Cpu& c) {
      seen.push_back(site(c) + " bounds");
      c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = 6.0;
    });
    f.stub(kAssert, [&](rt::Cpu& c) {
      seen.push_back(site(c) + fmt::format(" assert {:#x} {} {:#x}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
    });
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x890, kBox);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x3C, kBlock);
    f.set_f32(kFighter + 0x2C, k.facing);
    f.set_f32(kFighter + 0x38, 1.0f);
    f.set_f32(kBox + 0x10, 3.0f);
    f.set_u32(kBox + 0x40, 0x5A5A5A5A);
    f.cpu().regs.gpr[3] = k.function == 0x80076064 ? kFighter : kGObj;
    f.call(k.function);
    EXPECT_EQ(seen, k.calls);
    if (k.function == 0x80076320) {
      // x scaled by the bounds over the blast line, both from the offset's y.
      const f32 a = k.blast - 4.0f, c = 6.0f - 4.0f;
      // With blast 9 this is 3 * 2 / 5 = 1.2. With blast 4 the divisor is 0 and the result is
      // infinity, because the stubbed assert returns and the function carries on. Multiplying
      // before dividing matters for the rounding.
      EXPECT_EQ(rt::read32(f.cpu(), kBox + 0x10), f32_bits((3.0f * c) / a));
      EXPECT_EQ(rt::read32(f.cpu(), kBox + 0x14), f32_bits(k.blast));
    }
  }
}

// No pointer is checked: a zero box or extent block stops at the first access
// above address 0.
TEST(Sub25cCamera, ZeroPointersStopAtTheFirstAccess) {
  struct Case {
    const char* what;
    u32 function, box, block;
    std::string text;
  };
  // The address in each text shows which access comes first: reset begins on the box at +0x8,
  // update at +0x40, and the extent block is read from its start.
  const std::vector<Case> cases = {
      {"reset without a box", 0x80076064, 0, kBlock, "unmapped write of 4 bytes at 0x00000008"},
      {"reset without an extent block", 0x80076064, kBox, 0, "unmapped read of 4 bytes at 0x00000000"},
      {"update without a box", kUpdate, 0, kBlock, "unmapped write of 4 bytes at 0x00000040"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftcamera");
    // The joint call needs no site here, because update stops at its first box write, before it
    // gets that far.
    engine_smoke::plant_bl_calls(f, k.function, {kZoom, kZoom});
    f.stub(kZoom);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x890, k.box);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x3C, k.block);
    f.set_f32(kFighter + 0x2C, 1.0f);
    f.cpu().regs.gpr[3] = k.function == 0x80076064 ? kFighter : kGObj;
    // Only the start of the message is compared, so anything after the address may vary.
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(k.function); }).substr(0, k.text.size()), k.text);
  }
}

}  // namespace
}  // namespace korv::game::sub25c_tests
