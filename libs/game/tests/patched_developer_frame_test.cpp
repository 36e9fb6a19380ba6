// The developer tools' per-frame work under
// Playback/Core/FastForward/PreventDevelopControlsInFFW, in lockstep with its
// guest code: with the game's load the tools run from level 3; with the code
// they also pause on a fast-forwarded frame and the one after it, the code
// keeping the last status in its own word.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "rt/call.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_developer_frame();

namespace korv::game::patched_developer_frame {
namespace {

constexpr u32 kFrame = 0x80225754, kSite = 0x8022576C;
constexpr u32 kPlayback = 0x80780000, kBuffer = 0x80781000, kStates = 0x8049FA00, kPads = 0x804C1FAC;
constexpr u32 kChecks = 0x80790000;  // calls of the sound check, in guest memory

void none(rt::Cpu& c) { c.regs.gpr[3] = 0; }
void sound(rt::Cpu& c) { rt::write32(c, kChecks, rt::read32(c, kChecks) + 1); }
void nothing(rt::Cpu&) {}

struct PatchedDeveloperFrame : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 code() { return guest_code_patched_developer_frame().symbol("prevent_develop_controls"); }
  PatchedDeveloperFrame() {
    bench.load(guest_code_patched_developer_frame());
    for (const u32 a : {0x8022873Cu, 0x80227484u, 0x80229240u, 0x802264C4u, 0x80226730u, 0x8022666Cu, 0x80226BD4u,
                        0x802269C0u, 0x80226E0Cu, 0x802291A0u, 0x802287D8u})
      bench.register_port(a, nothing, rt::return_kind::none);
    bench.register_port(0x80228620, sound, rt::return_kind::none);
    bench.register_port(0x800860E8, none, rt::return_kind::r3);
    bench.register_port(0x80086140, none, rt::return_kind::r3);
    const patched::PatchedFunction& row = patched_fixture::row("db_RunEveryFrame");
    bench.register_port(row.guest_address, row.host, rt::return_kind::none);
    bench.add_inline_code(code(), code() + 64);
    rt::write32(cpu(), 0x804D6660, kPlayback);
    rt::write32(cpu(), kPlayback, kBuffer);
    for (u32 p = 0; p < 4; ++p) {
      rt::write32(cpu(), kPads + 68 * p, 0x10B | p << 8);  // up, left and right with A
      rt::write32(cpu(), kPads + 68 * p + 12, 0x0C);       // up and down stay
      rt::write32(cpu(), kPads + 68 * p + 0x28, 0x3F000000);
    }
  }
  // One frame at `level` with the fetch status `status`: whether the tools ran.
  bool frame(i32 level, u8 status) {
    rt::write32(cpu(), 0x804D4A08, u32(level));
    rt::write8(cpu(), kBuffer, status);
    rt::write32(cpu(), kChecks, 0);
    testing::expect_clean_check(bench, checked, "frame", kFrame, {});
    return rt::read32(cpu(), kChecks) != 0;
  }
};

TEST_F(PatchedDeveloperFrame, TheGamesLoad) {
  EXPECT_FALSE(frame(2, 3));
  EXPECT_TRUE(frame(4, 3));
  EXPECT_EQ(rt::read32(cpu(), kStates), 0x100u) << "up, left and right taken out";
  EXPECT_EQ(rt::read32(cpu(), kStates + 0x10), 0x0Cu) << "up and down stay";
  EXPECT_EQ(rt::read32(cpu(), kStates + 20 * 3), 0x300u);
}

TEST_F(PatchedDeveloperFrame, NoToolsOnAFastForwardedFrameAndTheOneAfter) {
  patched_fixture::place_insert(cpu(), kSite, code(), 16);
  EXPECT_FALSE(frame(2, 1));
  EXPECT_EQ(rt::read8(cpu(), code() + 4), 1) << "the status kept below level 3 too";
  EXPECT_TRUE(frame(4, 1));
  EXPECT_FALSE(frame(4, 3));
  EXPECT_FALSE(frame(4, 1)) << "the frame after a fast-forwarded one";
  EXPECT_TRUE(frame(4, 1));
  EXPECT_EQ(rt::read8(cpu(), code() + 5), 0) << "the rest of the storage word stays";
  rt::write32(cpu(), kSite, 0);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { rt::call_guest(cpu(), kFrame, testing::kReturnAddress); }),
            "db_RunEveryFrame: unknown word 0x00000000 at 0x8022576c");
}

}  // namespace
}  // namespace korv::game::patched_developer_frame
