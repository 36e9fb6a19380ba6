// Character select tokens placed without a drag, call by call: the random
// pick's draws, the entry of the panel's port (the partner slot on a
// one-slot screen), the costume search only for a changed icon, the copy of
// the position only when asked, the token raised before the last slot's
// cursor, the icon flash and the name call; the stored character's icon
// found by kind (none for a negative kind), its costume kept or reset by the
// kind under the token and made unique, and the name silenced by a leave
// request.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::css_token_placement {
namespace {

// Runs two placement routines on a fixture whose callees are stubs that write their arguments to a
// log. A test builds a Placement, overrides the seeded memory, scripts the stubs' answers and
// calls run once; it then compares the whole log, which fixes the order of calls, and reads back
// the bytes and floats the routine stored. The expected log is put together from small builders
// for the icon flash and the announcement, so a change in either sequence is made in one place.
constexpr u32 kRandomPick = 0x8025FB50, kStoredPick = 0x8025FDEC;
constexpr u32 kFindJoint = 0x80011E24, kNameSound = 0x80023870, kAnnounce = 0x80168C5C, kDuplicate = 0x8025DAA0,
              kForeachAnim = 0x80364C08, kRandi = 0x80380580, kRaise = 0x803909D8, kReqAnim = 0x8036410C;
constexpr u32 kSelect = 0x804D6CB0, kMenuRoot = 0x804D6CC0, kSlots = 0x804D6CF5, kLeave = 0x804D6CF6,
              kHuman = 0x804D6CF0, kPartner = 0x804D6CF1, kTokens = 0x804A0BD0, kCursors = 0x804A0BC0;
constexpr u32 kRecord = 0x80500000, kMenu = 0x80600000;

u32 port_state(u32 p) { return 0x803F0DFC + 36 * p; }
u32 icon(u32 k) { return 0x803F0B24 + 28 * k; }
u32 entry(u32 q) { return kRecord + 0x70 + 36 * q; }
u32 token(u32 p) { return 0x80501000 + 0x40 * p; }
u32 token_gobj(u32 p) { return 0x80502000 + 0x10 * p; }
u32 cursor_gobj(u32 n) { return 0x80503000 + 0x10 * n; }
// The x and y formulas give each icon its own position, so a token placed by the wrong icon shows.
// Icon 7 gives 70.5 and 14.25.
f32 icon_x(u32 k) { return f32(k) * 10.0f + 0.5f; }
f32 icon_y(u32 k) { return f32(k) * 2.0f + 0.25f; }
// Reinterprets the stored bits without converting them, so the comparisons below are exact and
// have no tolerance.
f32 single(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

struct Placement {
  testing::PortFixture f;
  std::vector<std::string> log;
  std::vector<u32> draws, duplicates;  // answers in turn, then 0
  // Takes answers from the front. An exhausted list gives 0, which a costume check reads as "not
  // taken", so a search ends without a scripted answer.
  static u32 next(std::vector<u32>& answers) {
    if (answers.empty()) return 0;
    const u32 a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
  // Seeds a complete four-slot screen with no port in play. Tests change single fields afterwards,
  // so their overrides must follow construction.
  Placement() {
    f.register_unit("vantor/mn/mncharsel");
    f.stub(kRandi, [this](rt::Cpu& c) {
      log.push_back(fmt::format("randi {}", c.regs.gpr[3]));
      c.regs.gpr[3] = next(draws);
    });
    f.stub(kRaise,
           [this](rt::Cpu& c) { log.push_back(fmt::format("raise {:#x} {:#x}", c.regs.gpr[3], c.regs.gpr[4])); });
    // The output pointer is logged relative to r1, which pins the routine's stack slot. Bit 25 of
    // the register is CR bit 6, which PowerPC variadic calls set when floating-point arguments are
    // passed.
    f.stub(kFindJoint, [this](rt::Cpu& c) {
      log.push_back(fmt::format("find {:#x} {} @{} {} cr{}", c.regs.gpr[3], c.regs.gpr[5],
                                c.regs.gpr[4] - c.regs.gpr[1], i32(c.regs.gpr[6]), (c.regs.cr >> 25) & 1));
      // The made-up joint address carries the index, so the later animation call proves which
      // joint was found: index 67 gives 0x80604300.
      rt::write32(c, c.regs.gpr[4], kMenu + 0x100 * c.regs.gpr[5]);
    });
    f.stub(kForeachAnim, [this](rt::Cpu& c) {
      log.push_back(fmt::format("anim {:#x} {} {:#x} {:#x} {} {} cr{}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5],
                                c.regs.gpr[6], c.regs.gpr[7], c.regs.fpr[1].ps0, (c.regs.cr >> 25) & 1));
    });
    f.stub(kNameSound, [this](rt::Cpu& c) {
      log.push_back(fmt::format("sound {:#x} {:#x} {} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5], c.regs.gpr[6]));
    });
    f.stub(kAnnounce, [this](rt::Cpu& c) { log.push_back(fmt::format("name {}", c.regs.gpr[3])); });
    // Logs the costume stored at the moment of the call, so the log shows each costume tried and
    // proves that it was written before the check.
    f.stub(kDuplicate, [this](rt::Cpu& c) {
      log.push_back(
          fmt::format("duplicate {} costume {}", c.regs.gpr[3], rt::read8(c, port_state(c.regs.gpr[3] & 0xFF) + 0x0D)));
      c.regs.gpr[3] = next(duplicates);
    });
    f.set_u32(kSelect, kRecord);
    f.set_u32(kMenuRoot, kMenu);
    f.set_u8(kRecord + 2, 11);
    f.set_u8(kSlots, 4);
    for (u32 k = 0; k < 26; ++k) {
      // The kind is the index plus one, so mixing the two up fails. The four-slot joints 60 to 85
      // and one-slot joints 90 to 115 do not overlap, so the flash shows which was used.
      f.set_bytes(icon(k), {0, u8(k + 1), 1, 0, u8(60 + k), u8(90 + k)});
      f.set_u32(icon(k) + 8, 0x1000 + k);
      f.set_f32(icon(k) + 0x0C, icon_x(k));
      f.set_f32(icon(k) + 0x14, icon_y(k));
    }
    for (u32 p = 0; p < 4; ++p) {
      f.set_u32(kTokens + 4 * p, token(p));
      f.set_u32(token(p), token_gobj(p));
      // The 0xEE and the -7.0 below are markers: a field that still holds one was not written.
      f.set_u8(token(p) + 5, 0xEE);
      for (u32 o = 0x08; o < 0x18; o += 4) f.set_f32(token(p) + o, -7.0f);
      f.set_u32(kCursors + 4 * p, 0x80504000 + 0x20 * p);
      f.set_u32(0x80504000 + 0x20 * p, cursor_gobj(p));
      // Slot type, type seen, costume, icon, icon seen: out of play, no icon.
      f.set_bytes(port_state(p) + 0x0B, {3, 3, 0xC5, 25, 25});
    }
  }
  // Gives r14 to r31 distinct values and checks that they and the stack pointer survive, as the
  // calling convention demands. The result stays in r3 for the caller.
  void run(u32 fn, u32 r3, u32 r4 = 0) {
    for (u32 r = 14; r < 32; ++r) f.cpu().regs.gpr[r] = 0x5A000000 + r;
    const u32 r1 = f.cpu().regs.gpr[1];
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[1], r1);
    for (u32 r = 14; r < 32; ++r) EXPECT_EQ(f.cpu().regs.gpr[r], 0x5A000000 + r) << "r" << r;
  }
};

// The flash of icon k through `slot` with joint index `index`.
std::vector<std::string> flash(u32 index, u32 slot) {
  // The slot is the stack offset seen by the find stub: 24 for the random pick and 16 for the
  // stored one. Only the animation call passes a float, hence cr0 and then cr1.
  return {fmt::format("find {:#x} {} @{} -1 cr0", kMenu, index, slot),
          fmt::format("anim {:#x} 6 0x400 {:#x} 1 10 cr1", kMenu + 0x100 * index, kReqAnim)};
}
// For icon 7 this expects sound 0x1007 with a last argument of 145, then name 8, the icon's kind.
std::vector<std::string> announce(u32 k) {
  return {fmt::format("sound {:#x} 0x7f 64 {}", 0x1000 + k, k + 138), fmt::format("name {}", k + 1)};
}
// Keeps the parts in order; an empty part adds nothing, which is how a silenced name is expressed.
std::vector<std::string> joined(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(CssTokenPlacement, RandomPickOnTheSameIconKeepsTheCostumeAndThePositionCopy) {
  Placement t;
  // Icon 3 is locked, so the first draw is rejected and a second one is needed.
  t.f.set_u8(icon(3) + 2, 0);
  t.f.set_bytes(port_state(2) + 0x0D, {0xC5, 7, 7});
  t.draws = {3, 7};
  // Only the low byte of 0x302 selects the port, here 2. The zero in r4 asks for no position copy.
  t.run(kRandomPick, 0x302, 0);
  EXPECT_EQ(t.log, joined({{"randi 25", "randi 25", fmt::format("raise {:#x} {:#x}", token_gobj(2), cursor_gobj(3))},
                           flash(67, 24),
                           announce(7)}));
  rt::Cpu& c = t.f.cpu();
  EXPECT_EQ(rt::read8(c, entry(2)), 8u);
  EXPECT_EQ(rt::read8(c, port_state(2) + 0x0D), 0xC5u);
  EXPECT_EQ(rt::read8(c, port_state(2) + 0x0E), 7u);
  EXPECT_EQ(rt::read8(c, token(2) + 5), 0u);
  EXPECT_EQ(single(c, token(2) + 0x08), 3.4f + icon_x(7));
  EXPECT_EQ(single(c, token(2) + 0x0C), -3.0f + icon_y(7));
  EXPECT_EQ(single(c, token(2) + 0x10), -7.0f);
  EXPECT_EQ(single(c, token(2) + 0x14), -7.0f);
  EXPECT_EQ(rt::read8(c, icon(7) + 3), 12u);
}

TEST(CssTokenPlacement, RandomPickOnTheOneSlotPartnerPanelSearchesANewCostume) {
  Placement t;
  // One slot changes three things: the raise uses cursor 0, the flash uses the one-slot joint 90 +
  // 4 = 94, and port 1 stores its kind in the partner's entry 2 instead of entry 1.
  t.f.set_u8(kSlots, 1);
  t.f.set_u8(kHuman, 0);
  t.f.set_u8(kPartner, 2);
  t.f.set_bytes(port_state(0) + 0x0B, {0, 0, 0, 4, 4});  // port 0 shows icon 4 in costume 0
  t.f.set_bytes(port_state(1) + 0x0B, {0, 0, 0xC5, 9, 9});
  t.draws = {4};
  t.run(kRandomPick, 1, 1);
  EXPECT_EQ(t.log, joined({{"randi 25", fmt::format("raise {:#x} {:#x}", token_gobj(1), cursor_gobj(0))},
                           flash(94, 24),
                           announce(4)}));
  rt::Cpu& c = t.f.cpu();
  EXPECT_EQ(rt::read8(c, entry(2)), 5u);
  EXPECT_EQ(rt::read8(c, entry(1)), 0u);
  // Costume 0 is in use by port 0 on the same icon, so the search settles on 1. No duplicate call
  // appears in the log.
  EXPECT_EQ(rt::read8(c, port_state(1) + 0x0D), 1u);
  EXPECT_EQ(rt::read8(c, port_state(1) + 0x0F), 9u);  // left for the panel refresh
  EXPECT_EQ(single(c, token(1) + 0x10), single(c, token(1) + 0x08));
  EXPECT_EQ(single(c, token(1) + 0x14), single(c, token(1) + 0x0C));
}

TEST(CssTokenPlacement, StoredPickWithoutACharacterAnswersOneAndTouchesNothing) {
  Placement t;
  // Kind 33 ends the routine early with 1, unlike a negative kind, which goes on with icon 25.
  t.f.set_u8(entry(1), 33);
  t.run(kStoredPick, 0x101);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 1u);
  EXPECT_TRUE(t.log.empty());
  EXPECT_EQ(rt::read8(t.f.cpu(), token(1) + 5), 0xEEu);
  EXPECT_EQ(rt::read8(t.f.cpu(), port_state(1) + 0x0D), 0xC5u);
}

TEST(CssTokenPlacement, StoredPickFindsTheIconByKindAndMakesTheCostumeUnique) {
  // Kind 7 belongs to icon 6. Costume 3 survives only if the icon under the token has that kind
  // too; icon 8 has kind 9, so the search starts from 0. A taken costume also restarts at 0: 3, 0,
  // then 1.
  struct Case {
    const char* what;
    u8 kind, icon_before, leave;
    std::vector<u32> duplicates;
    u32 icon;
    std::vector<std::string> dedup;
    u8 costume;
  };
  const Case cases[] = {
      {"same kind, unique", 7, 6, 0, {}, 6, {"duplicate 0 costume 3"}, 3},
      {"same kind, taken twice",
       7,
       6,
       4,
       {1, 1},
       6,
       {"duplicate 0 costume 3", "duplicate 0 costume 0", "duplicate 0 costume 1"},
       1},
      {"other kind under the token", 7, 8, 3, {}, 6, {"duplicate 0 costume 0"}, 0},
      {"negative kind", 0x80, 6, 0, {}, 25, {"duplicate 0 costume 0"}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Placement t;
    t.f.set_u8(entry(0), k.kind);
    t.f.set_bytes(port_state(0) + 0x0B, {0, 0, 3, k.icon_before, 0x77});
    t.f.set_u8(kLeave, k.leave);
    t.duplicates = k.duplicates;
    t.run(kStoredPick, 0);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
    // Leave requests 3 and 4 drop the sound and the name, but the flash and the costume search
    // still run.
    const bool silent = k.leave == 3 || k.leave == 4;
    EXPECT_EQ(t.log, joined({{fmt::format("raise {:#x} {:#x}", token_gobj(0), cursor_gobj(3))},
                             flash(60 + k.icon, 16),
                             k.dedup,
                             silent ? std::vector<std::string>{} : announce(k.icon)}));
    rt::Cpu& c = t.f.cpu();
    EXPECT_EQ(rt::read8(c, port_state(0) + 0x0D), k.costume);
    EXPECT_EQ(rt::read8(c, port_state(0) + 0x0E), k.icon);
    // The seen icon is updated here as well, replacing the 0x77 marker, whereas the random pick
    // leaves it alone.
    EXPECT_EQ(rt::read8(c, port_state(0) + 0x0F), k.icon);
    EXPECT_EQ(rt::read8(c, token(0) + 5), 0u);
    EXPECT_EQ(single(c, token(0) + 0x08), 3.4f + icon_x(k.icon));
    EXPECT_EQ(single(c, token(0) + 0x0C), -3.0f + icon_y(k.icon));
    EXPECT_EQ(single(c, token(0) + 0x10), -7.0f);
    EXPECT_EQ(rt::read8(c, icon(k.icon) + 3), 12u);
  }
}

}  // namespace
}  // namespace korv::game::css_token_placement
