// Screen quakes: requests fill every free slot of the table and restart
// their kind's countdown, the per-frame update rolls the table, ages the
// countdowns and frees the kind-1 stage object, and the setters.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::sub37_tests {
namespace {

using testing::PortFixture;

// Drives the quake routines of the camera unit against a zeroed table in guest memory. A request
// writes its position and kind into the free slots, restarts the countdown of its kind and asks
// for a stage object; an update then copies the slots to the previous table, clears their kinds
// and counts down. Both work on the state at kCamera, so the tests call them in sequence on one
// fixture and read the memory between calls. The stage and free functions are stubs whose logged
// calls show when the kind-1 object is made and released.
constexpr u32 kCamera = 0x80452C68;
constexpr u32 kTimers = kCamera + 0x8C;
constexpr u32 kQuakeGObj = kCamera + 0xA0;
// Sixteen slots of 16 bytes: three position words, then the kind, where 0 means free. The table
// ends at +0x1B0, exactly where the previous one starts.
constexpr u32 kRequests = kCamera + 0xB0;
constexpr u32 kPrevious = kCamera + 0x1B0;
// One word serves for all three coordinates when a request comes without a position.
constexpr u32 kNoPosition = 0x804D7E14;

constexpr u32 kRequest = 0x80030E44;
constexpr u32 kUpdate = 0x8002A28C;
constexpr u32 kSetOffset = 0x8002A278;
constexpr u32 kSetScale = 0x80030E34;
constexpr u32 kStop = 0x80031044;
constexpr u32 kStageQuake = 0x801C9CEC;
constexpr u32 kGObjFree = 0x80390228;

constexpr u32 kStageObject = 0x80ABC000;
constexpr u32 kPosition = 0x80500000;

u32 word(PortFixture& f, u32 addr) { return rt::read32(f.cpu(), addr); }

std::unique_ptr<PortFixture> quake_fixture() {
  auto f = std::make_unique<PortFixture>();
  f->register_unit("vantor/cm/camera");
  // From kTimers this clears 0x224 bytes, up to +0x2B0, which is the end of the previous table;
  // the object word, offset, scale and both tables lie inside it.
  for (u32 i = 0; i < 0x224; i += 4) f->set_u32(kTimers + i, 0);
  f->set_f32(kCamera + 0xAC, 1.0f);
  f->set_u32(kNoPosition, 0xC2C80123);
  // Guest memory is big-endian, so these bytes read as the words 0x41112233, 0xC1445566 and
  // 0x7F800001.
  f->set_bytes(kPosition, {0x41, 0x11, 0x22, 0x33, 0xC1, 0x44, 0x55, 0x66, 0x7F, 0x80, 0x00, 0x01});
  f->stub(kStageQuake, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kStageObject; });
  f->stub(kGObjFree);
  return f;
}

void request(PortFixture& f, i32 kind, u32 position) {
  f.cpu().regs.gpr[3] = u32(kind);
  f.cpu().regs.gpr[4] = position;
  f.call(kRequest);
}

void update(PortFixture& f) {
  f.cpu().regs.gpr[3] = 0x80500100;
  f.call(kUpdate);
}

TEST(Sub37Quakes, RequestsStartTheirKindsCountdownAndTheStageObject) {
  struct Case {
    i32 kind;
    u32 position;
    u32 timer;
    bool makes_object;
  };
  // Kind 1 runs for 10 updates and kinds 2 to 4 for 22. Kind 0 makes no object, and its countdown
  // word receives the position argument itself, so the two last rows expect kPosition and 0.
  const Case cases[] = {
      {1, 0, 10, true}, {2, kPosition, 22, true}, {3, 0, 22, true}, {4, kPosition, 22, true},
      {0, kPosition, kPosition, false}, {0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("kind {}", c.kind));
    auto f = quake_fixture();
    // A value already in the countdown shows that the request overwrites it, neither adding to it
    // nor keeping the larger one.
    f->set_u32(kTimers + 4 * u32(c.kind), 0x12345);
    request(*f, c.kind, c.position);
    EXPECT_EQ(word(*f, kTimers + 4 * u32(c.kind)), c.timer);
    const auto made = f->calls_to(kStageQuake);
    ASSERT_EQ(made.size(), c.makes_object ? 1u : 0u);
    if (c.makes_object) {
      EXPECT_EQ(made[0].arg(3), u32(c.kind));
    }
    EXPECT_EQ(word(*f, kQuakeGObj), c.kind == 1 ? kStageObject : 0u) << "only kind 1 keeps its object";
    // r4, r0 and ctr are not results of the request; they are checked so that the registers it
    // leaves behind stay the same.
    EXPECT_EQ(f->cpu().regs.gpr[4], 12u);
    EXPECT_EQ(f->cpu().regs.gpr[0], testing::kReturnAddress) << "the epilogue reloads the saved LR into r0";
    EXPECT_EQ(f->cpu().regs.ctr, 0u);
  }
}

TEST(Sub37Quakes, AKindOneRequestKeepsTheObjectItAlreadyHas) {
  auto f = quake_fixture();
  // With an object already recorded, the request skips the stage call and leaves the pointer
  // alone, but still restarts the countdown at 10.
  f->set_u32(kQuakeGObj, 0x80DD0000);
  request(*f, 1, 0);
  EXPECT_TRUE(f->calls_to(kStageQuake).empty());
  EXPECT_EQ(word(*f, kQuakeGObj), 0x80DD0000u);
  EXPECT_EQ(word(*f, kTimers + 4), 10u);
}

TEST(Sub37Quakes, EveryFreeSlotTakesTheRequestAndTheUpdateRollsTheTable) {
  auto f = quake_fixture();
  // Slot 5 is taken already and must be left alone.
  f->set_bytes(kRequests + 5 * 16, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0, 9});
  // One request takes all fifteen free slots, so the kind 2 request after it finds none and its
  // position is lost. Its countdown starts all the same, as the check on kTimers + 8 shows.
  request(*f, 3, 0);
  EXPECT_EQ(f->cpu().regs.gpr[3], kCamera + 4 * 3) << "no slot took the copy path";
  request(*f, 2, kPosition);
  for (u32 i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    const u32 e = kRequests + 16 * i;
    if (i == 5) {
      EXPECT_EQ(word(*f, e + 12), 9u);
      EXPECT_EQ(word(*f, e), 0x01020304u);
      continue;
    }
    EXPECT_EQ(word(*f, e + 0), 0xC2C80123u);
    EXPECT_EQ(word(*f, e + 4), 0xC2C80123u);
    EXPECT_EQ(word(*f, e + 8), 0xC2C80123u);
    EXPECT_EQ(word(*f, e + 12), 3u);
  }
  EXPECT_EQ(word(*f, kTimers + 12), 22u);
  EXPECT_EQ(word(*f, kTimers + 8), 22u);

  update(*f);
  for (u32 i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    // The previous table receives whole slots, slot 5 included, while the request table loses just
    // its kind words. Old coordinates stay behind in free slots.
    EXPECT_EQ(word(*f, kPrevious + 16 * i + 12), i == 5 ? 9u : 3u);
    EXPECT_EQ(word(*f, kPrevious + 16 * i + 8), i == 5 ? 0x090A0B0Cu : 0xC2C80123u);
    EXPECT_EQ(word(*f, kRequests + 16 * i + 12), 0u);
    EXPECT_EQ(word(*f, kRequests + 16 * i), i == 5 ? 0x01020304u : 0xC2C80123u) << "only the kind is cleared";
  }
  EXPECT_EQ(word(*f, kTimers + 12), 21u);
  EXPECT_EQ(word(*f, kTimers + 8), 21u);

  // The update has freed every slot, so this request finds room again and overwrites the
  // coordinates left in slot 0.
  request(*f, 4, kPosition);
  EXPECT_EQ(word(*f, kRequests + 0), 0x41112233u);
  EXPECT_EQ(word(*f, kRequests + 4), 0xC1445566u);
  EXPECT_EQ(word(*f, kRequests + 8), 0x7F800001u) << "copied as words, a signalling NaN unchanged";
  EXPECT_EQ(word(*f, kRequests + 12), 4u);
  EXPECT_EQ(f->cpu().regs.gpr[3], 0x41112233u) << "the last x word copied";
}

TEST(Sub37Quakes, TheKindOneObjectIsFreedWhenItsCountdownEndsWhileSomeCountdownRan) {
  auto f = quake_fixture();
  request(*f, 1, 0);
  ASSERT_EQ(word(*f, kQuakeGObj), kStageObject);
  // Starting from 10, nine updates leave 1. The tenth reaches 0 and frees the object within the
  // same call, then clears the pointer so that it is not freed twice.
  for (u32 frame = 0; frame < 9; ++frame) update(*f);
  EXPECT_EQ(word(*f, kTimers + 4), 1u);
  EXPECT_TRUE(f->calls_to(kGObjFree).empty());
  update(*f);
  EXPECT_EQ(word(*f, kTimers + 4), 0u);
  ASSERT_EQ(f->calls_to(kGObjFree).size(), 1u);
  EXPECT_EQ(f->calls_to(kGObjFree)[0].arg(3), kStageObject);
  EXPECT_EQ(word(*f, kQuakeGObj), 0u);
  update(*f);
  EXPECT_EQ(word(*f, kTimers + 4), 0u) << "no wrap below 0";
}

TEST(Sub37Quakes, AStoppedKindOneObjectWaitsForSomeCountdownToRun) {
  auto f = quake_fixture();
  request(*f, 1, 0);
  // Stopping zeroes the countdown without touching the object. The next update sees no countdown
  // running and so skips the release.
  f->cpu().regs.gpr[3] = 1;
  f->call(kStop);
  EXPECT_EQ(word(*f, kTimers + 4), 0u);
  update(*f);
  EXPECT_TRUE(f->calls_to(kGObjFree).empty()) << "no countdown was running";
  EXPECT_EQ(word(*f, kQuakeGObj), kStageObject);
  // The kind 2 request gives the update a countdown to run, and that is enough to release the
  // kind-1 object whose own countdown is already 0.
  request(*f, 2, 0);
  update(*f);
  ASSERT_EQ(f->calls_to(kGObjFree).size(), 1u);
  EXPECT_EQ(word(*f, kQuakeGObj), 0u);
}

TEST(Sub37Quakes, SettersStoreSingles) {
  auto f = quake_fixture();
  // Doubles that are not singles: the store takes stfs's bits, not a rounding.
  f->cpu().regs.fpr[1].ps0 = 0.1;
  // Below the smallest normal single, about 1.18e-38, so this value takes the denormal conversion
  // of stfs, while 0.1 takes the normal one.
  f->cpu().regs.fpr[2].ps0 = -3e-39;
  const auto log = f->call(kSetOffset);
  EXPECT_EQ(testing::store_texts(log),
            (std::vector<std::string>{fmt::format("{:08X}: {:08X}", kCamera + 0xA4, ppc::stfs_bits(0.1)),
                                      fmt::format("{:08X}: {:08X}", kCamera + 0xA8,
                                                  ppc::stfs_bits(-3e-39))}));
  f->cpu().regs.fpr[1].ps0 = 0.2;
  EXPECT_EQ(testing::store_texts(f->call(kSetScale)),
            (std::vector<std::string>{fmt::format("{:08X}: {:08X}", kCamera + 0xAC, ppc::stfs_bits(0.2))}));
  // r3 selects the kind, so 4 clears the word at kTimers + 16, and that is the one store the call
  // makes.
  f->cpu().regs.gpr[3] = 4;
  EXPECT_EQ(testing::store_texts(f->call(kStop)),
            (std::vector<std::string>{fmt::format("{:08X}: 00000000", kTimers + 16)}));
}

}  // namespace
}  // namespace korv::game::sub37_tests
