// The form every playback variant shares: the site checks, the calls and
// exits of injected code with their pseudo addresses, and the stops.
#include <gtest/gtest.h>

#include "game/patched/variant.h"
#include "game/testing/port_fixture.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "rt/call.h"
#include "testing/fatal_text.h"

namespace korv::game::patched_scheme {
namespace {

using korv::testing::fatal_text_of;
using patched::Variant;
using patched_fixture::branch;

constexpr u32 kEntry = 0x80400000;
constexpr u32 kCaller = 0x80001800;
// The second number of each site is the length of its injected code in words: 8 words from
// 0x80300000 end at 0x80300020, which the exit cases below already count as outside.
constexpr patched::VariantForm kForm{"fn_80400000", kEntry, 0x100, {{{0x80400010, 8}, {0x80400020, 4}}}, 2};

struct PatchedScheme : ::testing::Test {
  testing::PortFixture fx;
  rt::Cpu& cpu = fx.cpu();
  // The two low bits of LR are no part of a return address; they are set here so that the tests
  // show them being dropped.
  PatchedScheme() { cpu.regs.lr = kCaller | 3; }
};

TEST_F(PatchedScheme, SitesFollowTheirLiveWord) {
  Variant v(cpu, kForm);
  EXPECT_EQ(v.entry_return(), kCaller);
  EXPECT_EQ(v.pc, kEntry);
  rt::write32(cpu, 0x80400010, 0x7C7D1B78);
  // The second argument is the site's own word. Finding it in memory means that there is no
  // insert, and the base stays 0.
  EXPECT_FALSE(v.inserted(0, 0x7C7D1B78));
  EXPECT_EQ(v.base(0), 0u);
  rt::write32(cpu, 0x80400010, branch(0x80400010, 0x80300000));
  ASSERT_TRUE(v.inserted(0, 0x7C7D1B78));
  // Injected code is numbered by site, not by its real place: site 0 begins at 0xE0000000 and site
  // 1 at 0xE0100000, whatever the branches point to. base() and real() lead back to guest
  // addresses.
  EXPECT_EQ(v.pc, 0xE0000000);
  EXPECT_EQ(v.base(0), 0x80300000u);
  rt::write32(cpu, 0x80400020, branch(0x80400020, 0x80500000));
  ASSERT_TRUE(v.inserted(1, 0x60000000));
  EXPECT_EQ(v.pc, 0xE0100000);
  EXPECT_EQ(v.real(1, 8), 0x80500008u);

  // Besides the own word only a plain b is accepted. The word 0x60000000 passes as the own word of
  // site 1 but stops at site 0, and the link or absolute bit turns the good branch 0x4beffff0 into
  // an unknown word.
  const struct {
    u32 word;
    const char* text;
  } unknown[] = {
      {0x60000000, "fn_80400000: unknown word 0x60000000 at 0x80400010"},
      {branch(0x80400010, 0x80300000) | 1, "fn_80400000: unknown word 0x4beffff1 at 0x80400010"},  // bl
      {branch(0x80400010, 0x80300000) | 2, "fn_80400000: unknown word 0x4beffff2 at 0x80400010"},  // ba
      {0, "fn_80400000: unknown word 0x00000000 at 0x80400010"},
  };
  for (const auto& c : unknown) {
    rt::write32(cpu, 0x80400010, c.word);
    EXPECT_EQ(fatal_text_of([&] { v.inserted(0, 0x7C7D1B78); }), c.text);
  }
  rt::write32(cpu, 0x80400040, 0x388023EC);
  // Here the choice is between two known words: false for the first, true for the second, and a
  // stop for a third.
  EXPECT_FALSE(v.written(0x80400040, 0x388023EC, 0x38802600));
  rt::write32(cpu, 0x80400040, 0x38802600);
  EXPECT_TRUE(v.written(0x80400040, 0x388023EC, 0x38802600));
  rt::write32(cpu, 0x80400040, 0x38802601);
  EXPECT_EQ(fatal_text_of([&] { v.written(0x80400040, 0x388023EC, 0x38802600); }),
            "fn_80400000: unknown word 0x38802601 at 0x80400040");
}

TEST_F(PatchedScheme, ExitsFromInjectedCode) {
  rt::write32(cpu, 0x80400010, branch(0x80400010, 0x80300000));
  struct Case {
    const char* what;
    u32 target;
    bool returns;
    u32 pc;
  };
  // A target within the function or within injected code already found becomes the new pc; another
  // target leaves the variant. The function ends at 0x80400000 + 0x100, so 0x804000FC is its last
  // word.
  const Case cases[] = {
      {"the caller", kCaller | 2, true, 0},
      {"the own code", 0x80400044, false, 0x80400044},
      {"the own code's last word", 0x804000FC, false, 0x804000FC},
      {"the first injected code", 0x80300008, false, 0xE0000008},
      {"past the first injected code", 0x80300020, true, 0},
      {"the second code, whose base is not known", 0x80500000, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Variant v(cpu, kForm);
    ASSERT_TRUE(v.inserted(0, 0));
    // A jump left pending by an earlier case would otherwise be taken for this one's.
    cpu.pending_jump = 0;
    EXPECT_EQ(v.exit_to(c.target), c.returns);
    if (!c.returns) {
      EXPECT_EQ(v.pc, c.pc);
    }
    // Leaving for an address without a function is the caller's pending jump.
    if (c.returns && (c.target & ~3u) != kCaller) {
      u32 jump = 0;
      ASSERT_TRUE(rt::take_pending_jump(cpu, jump));
      EXPECT_EQ(jump, c.target);
    }
  }
}

TEST_F(PatchedScheme, CallsFromInjectedCodeReturnToRealAddresses) {
  u32 seen_lr = 0;
  fx.stub(0x80350000, [&](rt::Cpu& c) { seen_lr = c.regs.lr; });
  rt::write32(cpu, 0x80400010, branch(0x80400010, 0x80300000));
  Variant v(cpu, kForm);
  ASSERT_TRUE(v.inserted(0, 0));
  // The callee must see a real return address, 0x80300000 + 0x1C, while the variant itself goes on
  // at the pseudo address with the same offset.
  v.call(0x80350000, 0, 0x1C);
  EXPECT_EQ(seen_lr, 0x8030001Cu);
  EXPECT_EQ(v.pc, 0xE000001C);

  // The first offset is where the call returns to and goes into LR as a real address; the second
  // is where it goes and becomes the pseudo pc.
  v.local_call(0, 0x10, 0x18);
  EXPECT_EQ(cpu.regs.lr, 0x80300010u);
  EXPECT_EQ(v.pc, 0xE0000018);
  // blrl to the word behind a local bl (data kept in the code): a local move.
  EXPECT_TRUE(v.blrl(0, 0x14));
  EXPECT_EQ(v.pc, 0xE0000010);
  EXPECT_EQ(cpu.regs.lr, 0x80300014u);
  // blrl to a guest function: called with LR behind the blrl.
  cpu.regs.lr = 0x80350000;
  // The stub lies outside the injected code, so this blrl makes a real call and answers false.
  EXPECT_FALSE(v.blrl(0, 0x14));
  EXPECT_EQ(seen_lr, 0x80300014u);
  EXPECT_EQ(fatal_text_of([&] { v.ran_off_block(0xE0000010); }), "fn_80400000: ran off a block at 0xe0000010");
  v.pc = 0xE0000004;
  EXPECT_EQ(fatal_text_of([&] { v.no_block(); }),
            "internal error: entered unreachable code: fn_80400000: no block at 0xe0000004");
}

TEST_F(PatchedScheme, OwnReturnGoesOnAsATailCallWhenLRMoved) {
  u32 tail_calls = 0;
  fx.stub(0x80350000, [&](rt::Cpu&) { ++tail_calls; });
  Variant v(cpu, kForm);
  cpu.regs.lr = kCaller | 1;
  v.own_return();
  EXPECT_EQ(tail_calls, 0u);
  // An LR that no longer names the caller is run as a function before the return.
  cpu.regs.lr = 0x80350000;
  v.own_return();
  EXPECT_EQ(tail_calls, 1u);
}

}  // namespace
}  // namespace korv::game::patched_scheme
