// The final stage's platform object: its on-init (collision, animation, the
// background fields and the first phase, the start queued) and its per-frame
// gate of the background sequence, with the sequence's three functions as
// recording stand-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage_last_world.h"

// Inside the world's namespace, so that its names come first in a batch.
namespace korv::game::stage_last_world {
namespace stage_last_platform_test {
namespace {

using Texts = std::vector<std::string>;

struct LastPlatform : ::testing::Test {
  World w;
  std::vector<u32> flags_at_entry;  // bg_flags as the phase entry found them
  std::vector<u8> pass_at_entry;
  u32 next_answer = 0;
  u32 set_due_in_driver = 2;  // 0 or 1: the driver stand-in writes state_due

  LastPlatform() {
    w.f.stub(kEnter, [this](rt::Cpu& c) {
      flags_at_entry.push_back(rt::read32(c, rec(3) + 0xC4));
      pass_at_entry.push_back(rt::read8(c, rec(3) + 0x11));
    });
    w.f.stub(kDriver, [this](rt::Cpu& c) {
      if (set_due_in_driver > 1) return;
      const u32 a = rec(3) + 0xC4;
      rt::write32(c, a, (rt::read32(c, a) & ~kDue) | (set_due_in_driver ? kDue : 0));
    });
    w.f.stub(kNext, [this](rt::Cpu& c) { c.regs.gpr[3] = next_answer; });
    w.f.set_u32(rec(3) + 0x14, 0x80000003);  // an index the calls must pass whole
  }
};

TEST_F(LastPlatform, OnInitSetsUpCollisionAndFieldsEntersPhaseOneAndQueuesTheStart) {
  w.f.set_u32(rec(3) + 0xC4, 0x7FFFFFFF);
  w.f.set_u8(rec(3) + 0x11, 0xDF);
  w.f.set_u32(rec(3) + 0xC8, 0xCAFEF00D);
  for (u32 o = 0xCC; o <= 0xE0; o += 4) w.f.set_u32(rec(3) + o, 0xEEEEEEEE);
  const u32 sp0 = w.f.cpu().regs.gpr[1];
  w.f.cpu().regs.gpr[3] = obj(3);
  const mem::WriteLog stores = w.f.call(kPlatformInit);
  EXPECT_EQ(w.log(), (Texts{"Ground_InitMapColl(80603800, 80000003)", "grAnime_801C8138(80603000, 80000003, 0)",
                            "grLast_8021B920(80603000, 1)", "Ground_801C10B8(80603000, 8021A9AC)"}));
  EXPECT_EQ(w.f.calls().at(0).sp, sp0 - 0x28);
  // Waiting, phase 0, not due, idle; still halted when the phase is entered.
  EXPECT_EQ(flags_at_entry, (std::vector<u32>{0xC0001FFF}));
  EXPECT_EQ(pass_at_entry, (std::vector<u8>{0xDF}));
  EXPECT_EQ(w.word(rec(3) + 0xC4), 0x80001FFFu);
  EXPECT_EQ(w.byte(rec(3) + 0x11), 0x3F);
  for (u32 o = 0xCC; o <= 0xE0; o += 4) EXPECT_EQ(w.word(rec(3) + o), 0u) << std::hex << o;
  EXPECT_EQ(w.word(rec(3) + 0xC8), 0xCAFEF00Du);

  // Stores to the record in order: waiting, the six words, the phase bits,
  // then the draw pass and last the halted bit.
  std::vector<u32> offsets;
  for (const auto& s : stores)
    if (s.addr >= rec(3) && s.addr < rec(3) + 0x200) offsets.push_back(s.addr - rec(3));
  ASSERT_GE(offsets.size(), 10u);
  EXPECT_EQ(offsets.front(), 0xC4u);
  EXPECT_EQ(std::vector<u32>(offsets.begin() + 1, offsets.begin() + 7),
            (std::vector<u32>{0xCC, 0xD0, 0xD4, 0xD8, 0xDC, 0xE0}));
  for (auto it = offsets.begin() + 7; it != offsets.end() - 2; ++it)
    EXPECT_TRUE(*it >= 0xC4 && *it <= 0xC7) << std::hex << *it;
  EXPECT_EQ(offsets[offsets.size() - 2], 0x11u);
  EXPECT_EQ(offsets.back(), 0xC4u);
}

TEST_F(LastPlatform, OnInitKeepsTheFlagsOutsideItsFields) {
  const u32 cases[][2] = {{0x00000000, 0x80001000}, {0xFFFFFFFF, 0x80001FFF}, {0x3FFFC000, 0x80001000},
                          {0x40002FFF, 0x80001FFF}};
  for (const auto& c : cases) {
    w.f.set_u32(rec(3) + 0xC4, c[0]);
    w.call(kPlatformInit, {obj(3)});
    EXPECT_EQ(w.word(rec(3) + 0xC4), c[1]) << std::hex << c[0];
  }
}

TEST_F(LastPlatform, ProcRunsTheSequenceOnlyWhenStartedAndNotHalted) {
  struct Case {
    const char* what;
    u32 flags;
    u32 driver_due;  // 2: the driver leaves state_due
    u32 next;
    Texts calls;
  };
  const Texts tail = {"Ground_UpdateMapColl(80603000)", "lb_800115F4()"};
  auto with = [&](Texts head) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const Case cases[] = {
      {"waiting", kWaiting | kDue | phase_bits(4), 2, 5, tail},
      {"halted", kHalted | kDue | phase_bits(4), 2, 5, tail},
      {"both", kWaiting | kHalted | kDue, 2, 5, tail},
      {"running, not due", phase_bits(4), 2, 5, with({"grLast_8021B2E8(80603000)"})},
      {"due, no next phase", kDue | phase_bits(4), 2, 0,
       with({"grLast_8021B2E8(80603000)", "grLast_8021B5C4(80603000)"})},
      {"due, next phase", kDue | phase_bits(4), 2, 5,
       with({"grLast_8021B2E8(80603000)", "grLast_8021B5C4(80603000)", "grLast_8021B920(80603000, 5)"})},
      {"made due by the driver", phase_bits(1), 1, 0x8002,
       with({"grLast_8021B2E8(80603000)", "grLast_8021B5C4(80603000)", "grLast_8021B920(80603000, 8002)"})},
      {"no longer due after the driver", kDue | phase_bits(1), 0, 2, with({"grLast_8021B2E8(80603000)"})},
  };
  for (const Case& c : cases) {
    w.f.clear_calls();
    w.f.set_u32(rec(3) + 0xC4, c.flags | 0x00000FFF);
    set_due_in_driver = c.driver_due;
    next_answer = c.next;
    const u32 sp0 = w.f.cpu().regs.gpr[1];
    w.call(kPlatformProc, {obj(3)});
    EXPECT_EQ(w.log(), c.calls) << c.what;
    EXPECT_EQ(w.f.calls().back().sp, sp0 - 0x18) << c.what;
  }
}

}  // namespace
}  // namespace stage_last_platform_test
}  // namespace korv::game::stage_last_world
