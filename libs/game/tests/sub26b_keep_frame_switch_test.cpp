// The keep-frame ground/air switches that special moves make in place: the
// switch first, then the state change at the frame read after it, with the
// flag word of each helper, and nothing else written.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <vector>

#include "game/shared/keep_frame_switch.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::sub26_tests {
namespace {

// Calls the C++ keep-frame helpers directly, with both ground/air switches and
// Fighter_ChangeMotionState replaced by stubs whose calls are recorded. A stubbed switch also
// changes the frame in guest memory, from 12.5 to 17.75, so a helper that read the frame too early
// would hand on the old value. Each table row wraps one helper in a common signature and names the
// switch and the flag word it has to use.
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kState = 0x15B;
constexpr u32 kCallerFlags = 0x00200311;

TEST(Sub26KeepFrameSwitch, SwitchThenChangeStateAtTheFrameReadAfterIt) {
  using Helper = std::function<void(rt::Cpu&)>;
  struct Case {
    const char* name;
    Helper helper;
    u32 switch_fn, flags;
  };
  // Adapts the helpers that take the flag word from their caller. Those wrapped by fixed are given
  // none, so the flags in their rows have to come from the helper itself.
  const auto with_flags = [](auto fn) { return [fn](rt::Cpu& c) { fn(c, kGObj, kFighter, kState, kCallerFlags); }; };
  const auto fixed = [](auto fn) { return [fn](rt::Cpu& c) { fn(c, kGObj, kFighter, kState); }; };
  const Case cases[] = {
      {"air, caller's flags", with_flags(ft_enter_air_keep_frame), ftCommon_8007D5D4, kCallerFlags},
      {"ground, caller's flags", with_flags(ft_enter_ground_keep_frame), ftCommon_8007D7FC, kCallerFlags},
      {"air c4c5080", fixed(ft_enter_air_keep_frame_c4c5080), ftCommon_8007D5D4, 0x0C4C5080},
      {"ground c4c5080", fixed(ft_enter_ground_keep_frame_c4c5080), ftCommon_8007D7FC, 0x0C4C5080},
      {"air c4c508c", fixed(ft_enter_air_keep_frame_c4c508c), ftCommon_8007D5D4, 0x0C4C508C},
      {"ground c4c508c", fixed(ft_enter_ground_keep_frame_c4c508c), ftCommon_8007D7FC, 0x0C4C508C},
      {"air c4c508e", fixed(ft_enter_air_keep_frame_c4c508e), ftCommon_8007D5D4, 0x0C4C508E},
      {"ground c4c508e", fixed(ft_enter_ground_keep_frame_c4c508e), ftCommon_8007D7FC, 0x0C4C508E},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A new fixture for each row, so that calls() starts empty and the indices 0 and 1 below are
    // this helper's own calls.
    testing::PortFixture f;
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_f32(kFighter + 0x894, 12.5f);
    // The switch moves the frame: the state change must see the value after it.
    for (const u32 sw : {ftCommon_8007D5D4, ftCommon_8007D7FC})
      f.stub(sw, [](rt::Cpu& c) { rt::write32(c, kFighter + 0x894, std::bit_cast<u32>(17.75f)); });
    f.stub(Fighter_ChangeMotionState);
    rt::Cpu& cpu = f.cpu();
    // Puts junk in the argument registers, so that the 1.0, the +0.0 and the zero checked below
    // must have been set by the helper and are not left over.
    for (u32 n = 1; n <= 8; ++n) cpu.regs.fpr[n].ps0 = -3.0;
    cpu.regs.gpr[6] = 0xDEAD;
    // Logging starts after the setup, which keeps the setup's writes out of the compared stores.
    mem::begin_write_log(cpu.memory);
    k.helper(cpu);
    const auto stores = fighter_stores(mem::end_write_log(cpu.memory));
    EXPECT_EQ(stores, (std::vector<std::string>{store(kFighter + 0x894, bits(17.75f))}));  // the stand-in's own
    ASSERT_EQ(f.calls().size(), 2u);
    EXPECT_EQ(f.calls()[0].target, k.switch_fn);
    EXPECT_EQ(f.calls()[0].arg(3), kFighter);
    const auto& change = f.calls()[1];
    EXPECT_EQ(change.target, Fighter_ChangeMotionState);
    EXPECT_EQ(change.arg(3), kGObj);
    EXPECT_EQ(change.arg(4), kState);
    EXPECT_EQ(change.arg(5), k.flags);
    EXPECT_EQ(change.arg(6), 0u);
    EXPECT_EQ(change.farg(1), 17.75);
    EXPECT_EQ(change.farg(2), 1.0);
    EXPECT_EQ(std::bit_cast<u64>(change.farg(3)), 0u);  // +0.0
  }
}

}  // namespace
}  // namespace korv::game::sub26_tests
