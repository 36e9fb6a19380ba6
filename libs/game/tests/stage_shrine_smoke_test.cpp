// The shrine stage on the port fixture: the set-up with its wind source, the
// map objects' on-inits and process, and the small entries.
#include <gtest/gtest.h>

#include <bit>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_shrine_smoke_test {
namespace stage_shrine_smoke_test {
namespace {

// Runs the shrine unit's functions with their callees stubbed, then checks the recorded calls, the
// stored fields and the returned r3. The fixture links one GObj to a Ground record and a root
// joint, and plants the creation function's call sites in guest memory. Its stage GObj stub
// answers 0, so creation takes its report path unless a test stubs in a real object. Recorded
// calls add up within a test, so later counts include earlier calls.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kRoot = 0x80620000, kParams = 0x80640000;
constexpr u32 kPoint = 0x80650000;
constexpr u32 kParamGlobal = 0x804D6A18, kStageFlags = 0x8049E754, kTable = 0x803E50E8;
constexpr u32 kCreate = 0x80201D20;

// Callees.
constexpr u32 kWorldPos = 0x8000B1CC, kWindStep = 0x800115F4, kWind = 0x80011A50, kDefer = 0x801C10B8,
              kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4,
              kAnim = 0x801C8138, kParam = 0x801C49F8, kStageGObj = 0x801C14D0, kGxLink = 0x8039069C,
              kSetupProc = 0x8038FD54, kOsReport = 0x803456A8, kEnemies = 0x801CAE04;

// Writes the branch instructions of the creation function in the order it makes its calls. A
// target of 0 stands for the call through the link register (blrl), which runs the entry's own
// callback.
void plant_creation_calls(testing::PortFixture& f) {
  const u32 targets[] = {kStageGObj, kOsReport, kGxLink, 0, kSetupProc};
  for (u32 k = 0; k < 5; ++k) {
    const u32 pc = kCreate + 4 * k;
    // A bl holds a signed, word-aligned distance from its own address. For k = 0, 0x801C14D0 -
    // 0x80201D20 = -0x40850, masked to 0x03FBF7B0, which gives 0x4BFBF7B1.
    f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
  }
}

struct ShrineSmoke : ::testing::Test {
  testing::PortFixture f;

  ShrineSmoke() {
    f.register_unit("vantor/gr/grshrine");
    for (const u32 s : {kWindStep, kWind, kDefer, kInitColl, kUpdateColl, kCamLimits, kBlast, kAnim, kGxLink,
                        kSetupProc, kOsReport, kEnemies})
      f.stub(s);
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    plant_creation_calls(f);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, kRoot);
  }
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    // Arguments fill r3 upwards; registers without an argument keep what the previous call left.
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
};

TEST_F(ShrineSmoke, StageInitCreatesThreeObjectsAndOneWindSource) {
  f.set_u8(kStageFlags, 0x5A);
  std::vector<u32> direction;
  f.stub(kWind, [&direction](rt::Cpu& c) {
    // Copied while the call is running, because the vector r3 points to may not outlive it.
    for (u32 i = 0; i < 3; ++i) direction.push_back(rt::read32(c, c.regs.gpr[3] + 4 * i));
  });
  call(0x80201C64);
  EXPECT_EQ(word(kParamGlobal), kParams);
  EXPECT_EQ(byte(kStageFlags), 0x5A);
  std::vector<u32> made;
  // r6 of the report carries the object's index.
  for (const auto& c : f.calls_to(kOsReport)) made.push_back(c.arg(6));
  EXPECT_EQ(made, (std::vector<u32>{0, 1, 2}));
  EXPECT_EQ(f.calls_to(kOsReport).at(0).arg(3), 0x803E5164u);
  EXPECT_EQ(f.calls_to(kOsReport).at(0).arg(4), 0x803E5188u);
  EXPECT_EQ(f.calls_to(kOsReport).at(0).arg(5), 205u);
  EXPECT_EQ(direction, (std::vector<u32>{0x3F000000, 0, 0}));
  const auto wind = f.calls_to(kWind).at(0);
  EXPECT_EQ(wind.arg(4), 0xFFFFFFFFu);
  // The third value is about 1.0472, pi / 3 as a single and then widened, because that is what the
  // register holds.
  const f64 floats[] = {0.5, 0.0, std::bit_cast<f32>(0x3F860A92u), -10000.0, 10000.0, 10000.0, -10000.0};
  for (u32 i = 0; i < 7; ++i) EXPECT_EQ(wind.farg(i + 1), floats[i]) << i;
}

TEST_F(ShrineSmoke, CreationFillsTheObjectFromItsEntry) {
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
  f.stub(0x80700000);
  // Entries are 20 bytes long, so index 2 lies at offset 40. Its first word is the callback run on
  // the new GObj, and the word at +8 is passed on to kSetupProc.
  f.set_u32(kTable + 40 + 0x00, 0x80700001);  // low bits of the pointer ignored
  f.set_u32(kTable + 40 + 0x08, 0x80710000);
  call(kCreate, {2});
  EXPECT_EQ(r3(), kGObj);
  EXPECT_EQ(word(kGround + 0x1C), 0u);
  EXPECT_EQ(f.calls_to(0x80700000).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kSetupProc).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kSetupProc).at(0).arg(4), 0x80710000u);
  EXPECT_EQ(f.calls_to(kSetupProc).at(0).arg(5), 4u);
}

TEST_F(ShrineSmoke, MapObjectOnInitsAndProcess) {
  f.set_u32(kGround + 0x14, 2);
  f.set_u8(kGround + 0x10, 0x80);
  f.set_u8(kGround + 0x11, 0x3F);
  call(0x80201E9C, {kGObj});
  EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(4), 2u);
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(4), 2u);
  EXPECT_EQ(f.calls_to(kDefer).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kDefer).at(0).arg(4), 0x80201E98u);
  EXPECT_EQ(f.calls_to(kUpdateColl).at(0).arg(3), kGObj);
  // The on-init sets bit 0x04 and keeps 0x80.
  EXPECT_EQ(byte(kGround + 0x10), 0x84);
  EXPECT_EQ(byte(kGround + 0x11), 0x3F);
  f.set_u32(kGround + 0x08, 6);
  call(0x80201E44, {kGObj});
  // From 0x3F, bit 0x20 is cleared and 0x40 is set.
  EXPECT_EQ(byte(kGround + 0x11), 0x5F);
  EXPECT_EQ(word(kGround + 0x08), 6u);
  call(0x80201E08, {kGObj});
  // One animation call from each of the three on-inits so far.
  EXPECT_EQ(f.calls_to(kAnim).size(), 3u);
  call(0x80201F1C, {kGObj});
  EXPECT_EQ(f.calls_to(kUpdateColl).size(), 2u);
  EXPECT_EQ(f.calls_to(kWindStep).size(), 1u);
}

TEST_F(ShrineSmoke, SmallEntries) {
  for (const u32 a : {0x80201D18u, 0x80201E34u, 0x80201E88u, 0x80201F14u, 0x80201F44u}) {
    // r3 goes in as 9, so the 0 has to come from the function itself.
    call(a, {9});
    EXPECT_EQ(r3(), 0u);
  }
  call(0x80201CF4);
  EXPECT_EQ(f.calls_to(kEnemies).at(0).arg(3), 0u);
  f.stub(kWorldPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5] + 4, 0x40000000); });  // y = 2
  // The point must be strictly above y = 2: 3.0 gives 1, 2.0 gives 0, and so does NaN, which fails
  // every ordered comparison.
  for (const auto& [py, above] : {std::pair{0x40400000u, 1u}, std::pair{0x40000000u, 0u}, std::pair{0x7FC00000u, 0u}}) {
    f.set_u32(kPoint + 4, py);
    call(0x80201F4C, {kPoint, 0, kRoot});
    EXPECT_EQ(r3(), above);
  }
}

}  // namespace
}  // namespace stage_shrine_smoke_test
}  // namespace korv::game::stage_shrine_smoke_test
