// The pause camera checks and the debug text records on the port fixture.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_camera_text_smoke_test {
namespace gm_camera_text_smoke {
namespace {

constexpr u32 kPauseCamera = 0x80165108;
constexpr u32 kCamera760 = 0x80165190;
constexpr u32 kDebugText = 0x801652D8;
constexpr u32 kCreateText = 0x80165388;

constexpr u32 kSlotType = 0x8003241C;
constexpr u32 kEntity = 0x80034110;
constexpr u32 kSetUpPause = 0x8002F73C;
constexpr u32 kCameraF760 = 0x8002F760;
constexpr u32 kSprintf = 0x80323CF4;
constexpr u32 kSceneValue = 0x801A4BB8;
constexpr u32 kTextGObj = 0x80398310;
constexpr u32 kAddProvider = 0x80392528;

// The stubs capture this and read slot_type and entity when called, so a test can change the
// answers between runs without stubbing again.
struct CameraText : ::testing::Test {
  testing::PortFixture f;
  u32 slot_type = 0;
  u32 entity = 0x80700000;
  CameraText() {
    f.register_unit("vantor/gm/gm_1601");
    f.stub(kSlotType, [this](rt::Cpu& c) { c.regs.gpr[3] = slot_type; });
    f.stub(kEntity, [this](rt::Cpu& c) { c.regs.gpr[3] = entity; });
    for (u32 a : {kSetUpPause, kCameraF760, kSprintf, kAddProvider}) f.stub(a);
    f.stub(kSceneValue, [](rt::Cpu& c) { c.regs.gpr[3] = 0x55; });
    for (u32 fn : {kPauseCamera, kCamera760}) {
      // Call sites in the order they stand in the routine, one word apart. A bl is relative, so
      // each word is encoded for its own address; the second slot type query, for instance, sits
      // at +8 and returns to +12.
      const std::vector<u32> sites = {kSetUpPause, kSlotType, kSlotType, kEntity, fn == kPauseCamera ? kSetUpPause : kCameraF760};
      for (u32 i = 0; i < sites.size(); ++i) f.set_u32(fn + 4 * i, bl_word(fn + 4 * i, sites[i]));
    }
    f.set_u32(kDebugText, bl_word(kDebugText, kSprintf));
    f.set_u32(kDebugText + 4, bl_word(kDebugText + 4, kSceneValue));
    f.set_u32(kDebugText + 8, bl_word(kDebugText + 8, kSprintf));
    f.set_u32(kCreateText, bl_word(kCreateText, kTextGObj));
    f.set_u32(kCreateText + 4, bl_word(kCreateText + 4, kAddProvider));
  }
  // Arguments go into r3 upwards; registers past the last argument keep whatever the previous run
  // left.
  void run(u32 addr, std::vector<u32> args) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(addr);
  }
};

TEST_F(CameraText, PauseCameraChecksTheSlot) {
  // Slot -1 must end after a single stubbed call carrying 11 and 5 in r3 and r4, with no further
  // queries.
  run(kPauseCamera, {0xFFFFFFFF, 7});
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].arg(3), 11u);
  EXPECT_EQ(f.calls()[0].arg(4), 5u);

  // Type 0 passes on the first query, type 1 needs the second, and type 2 fails both. A zero
  // entity blocks the camera even for type 0.
  struct Case {
    u32 type, entity;
    size_t type_calls;
    bool camera;
  } cases[] = {{0, 1, 1, true}, {1, 1, 2, true}, {2, 1, 2, false}, {0, 0, 1, false}};
  for (u32 fn : {kPauseCamera, kCamera760}) {
    for (const Case& c : cases) {
      slot_type = c.type;
      entity = c.entity;
      // Calls accumulate, so they are dropped before each case. The return offset check after the
      // loops therefore sees just the last case, whose one type query at +4 returns to +8.
      f.clear_calls();
      // Both arguments are wider or differently signed than what is passed on: 0x102 is cut to its
      // low byte, 2, and the byte 0xFF is sign-extended to 0xFFFFFFFF.
      run(fn, {0x102, 0xFF});
      EXPECT_EQ(f.calls_to(kSlotType).size(), c.type_calls);
      const auto camera = f.calls_to(fn == kPauseCamera ? kSetUpPause : kCameraF760);
      ASSERT_EQ(camera.size(), c.camera ? 1u : 0u) << c.type;
      if (c.camera) {
        EXPECT_EQ(camera[0].arg(3), 2u);
        EXPECT_EQ(camera[0].arg(4), 0xFFFFFFFFu);
      }
    }
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80165190u, 0x8003241Cu), (std::vector<u32>{8}));
}

TEST_F(CameraText, DebugTextRecordsEndAfterTheSecond) {
  f.set_u32(0x804C1D80 + 0x1F0, 1234);
  // The second pass runs over records that are already linked and must leave the same two-entry
  // list.
  for (int pass = 0; pass < 2; ++pass) {
    f.clear_calls();
    run(kDebugText, {});
    // The result is the first record. Its next pointer leads 0x88 bytes on to 0x8046B400, whose
    // own next is zero, and each record's text starts at +8.
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x8046B378u);
    const auto lines = f.calls_to(kSprintf);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::vector<u32>(lines[0].r.begin(), lines[0].r.begin() + 3),
              (std::vector<u32>{0x8046B380, 0x803D5590, 1234}));
    EXPECT_EQ(std::vector<u32>(lines[1].r.begin(), lines[1].r.begin() + 3),
              (std::vector<u32>{0x8046B408, 0x803D559C, 0x55}));
    // A variadic PowerPC call flags in the condition register whether floating-point arguments are
    // passed; these are integers, so the flag must be clear.
    EXPECT_FALSE(lines[0].float_args());
    EXPECT_EQ(rt::read32(f.cpu(), 0x8046B378), 0x8046B400u);
    EXPECT_EQ(rt::read32(f.cpu(), 0x8046B37C), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), 0x8046B400), 0u);
  }
}

TEST_F(CameraText, TextObjectRegistersItsProviderOnlyWhenMade) {
  u32 made = 0;
  // Captures made by reference, so the later assignment switches the same stub from failure to
  // success.
  f.stub(kTextGObj, [&](rt::Cpu& c) { c.regs.gpr[3] = made; });
  // The first argument is cut to a halfword, 0x2345, and the others to unsigned bytes; 0x80 stays
  // 0x80 and is not sign-extended.
  run(kCreateText, {0x12345, 0x1FF, 0x203, 0x80});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kAddProvider).empty());
  const auto call = f.calls_to(kTextGObj)[0];
  EXPECT_EQ(std::vector<u32>(call.r.begin(), call.r.begin() + 4), (std::vector<u32>{0x2345, 0xFF, 0x03, 0x80}));
  made = 0x80710000;
  run(kCreateText, {1, 2, 3, 4});
  EXPECT_EQ(f.cpu().regs.gpr[3], made);
  // The calls were not cleared after the failed attempt, so a count of one covers both runs.
  ASSERT_EQ(f.calls_to(kAddProvider).size(), 1u);
  EXPECT_EQ(f.calls_to(kAddProvider)[0].arg(3), kDebugText);
}

}  // namespace
}  // namespace gm_camera_text_smoke
}  // namespace korv::game::gm_camera_text_smoke_test
