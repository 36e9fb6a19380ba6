// The push-apart of grounded fighters: small worlds of two or three fighters
// on the port fixture (who pushes whom, the floor test, the second fighter's
// pass, the pull-back to depth 0, the clamp) and in lockstep against guest
// code written from its steps, in both floating-point modes, with stand-in
// callees that log their arguments (their return addresses are checked on
// the port fixture, against the call sites of the same guest code).
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub26d_push_apart();
const korv::testing::GuestCode& guest_code_sub26d_same_player_stand_in();
const korv::testing::GuestCode& guest_code_sub26d_player_entity_stand_in();
const korv::testing::GuestCode& guest_code_sub26d_line_links_stand_in();

namespace korv::game::sub26_tests {
namespace {

constexpr u32 ftCommon_8007DD7C = 0x8007DD7C;
constexpr u32 ftCommon_8007DFD0 = 0x8007DFD0;
constexpr u32 ftCommon_8007E0E4 = 0x8007E0E4;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 mpLineGetNext = 0x8004DB78;
constexpr u32 mpLineGetPrev = 0x8004DC04;
constexpr u32 ftLib_IsSamePlayer = 0x80086FD4;

constexpr u32 kLinks = 0x80560000;
constexpr u32 kCommon = 0x80580000;
constexpr u32 kLog = 0x80570000;
constexpr u32 kEntities = 0x80571000;
constexpr u32 kNextLines = 0x80572000;
constexpr u32 kPrevLines = 0x80572100;
constexpr u32 kPosition = 0x80574000;  // a reference position for the passes called alone

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// Five different values, so a step or limit taken from the wrong field changes the result.
constexpr f32 kPush = 0.5f, kDepthPush = 0.25f, kDepthLimit = 2.5f, kSecondStep = 0.125f, kSecondLimit = 1.5f;

// Fighters lie 0x4000 apart, more than the highest offset used here, so an address below
// fighter_at(1) belongs to fighter 0 as far as these tests are concerned. Sixteen would fit before
// the objects begin at 0x80540000.
u32 fighter_at(u32 i) { return 0x80500000 + 0x4000 * i; }
u32 gobj_at(u32 i) { return 0x80540000 + 0x100 * i; }

struct Body {
  u8 slot = 0;
  f32 x = 0, z = 0;
  f32 facing = 1.0f, centre = 0.0f, half_width = 1.0f;
  u32 line = 3;
  u32 air = 0;
  u8 flags2219 = 0, flags221D = 0, flags221F = 0;
  u32 caught = 0;
};

// Fighter i of the list order `order` (indexes into bodies); fighter 0 is the
// one whose driver runs. Lines: next of 3 is `next3`, previous of 3 `prev3`.
struct World {
  // Body 0 is the one under test. Its place in order matters, since the list position breaks the
  // tie when two centres coincide.
  std::vector<Body> bodies;
  std::vector<u32> order;
  u32 next3 = 4, prev3 = 2;
  u32 main_of_slot0 = 0;  // the body that is slot 0's main fighter
};

void set_f32(rt::Cpu& cpu, u32 addr, f32 x) { rt::write32(cpu, addr, std::bit_cast<u32>(x)); }

// Writes a whole world into guest memory. It can be called again on the same memory: the fields of
// the bodies are set anew, and fighters left from a larger world are no longer linked into the
// list.
void build(rt::Cpu& cpu, const World& w) {
  rt::write32(cpu, 0x804D782C, kLinks);
  rt::write32(cpu, 0x804D6554, kCommon);
  set_f32(cpu, kCommon + 0x450, kPush);
  set_f32(cpu, kCommon + 0x454, kDepthPush);
  set_f32(cpu, kCommon + 0x458, kDepthLimit);
  set_f32(cpu, kCommon + 0x45C, kSecondStep);
  set_f32(cpu, kCommon + 0x460, kSecondLimit);
  for (u32 i = 0; i < w.bodies.size(); ++i) {
    const Body& b = w.bodies[i];
    const u32 fp = fighter_at(i);
    rt::write32(cpu, gobj_at(i) + 0x2C, fp);
    rt::write8(cpu, fp + 0xC, b.slot);
    set_f32(cpu, fp + 0x2C, b.facing);
    set_f32(cpu, fp + 0xB0, b.x);
    set_f32(cpu, fp + 0xB4, 7.0f);
    set_f32(cpu, fp + 0xB8, b.z);
    set_f32(cpu, fp + 0xD4, 0.0f);
    set_f32(cpu, fp + 0xD8, 0.5f);
    set_f32(cpu, fp + 0xDC, 0.0f);
    rt::write32(cpu, fp + 0xE0, b.air);
    // Nonzero on purpose; with 0 here a driver that forgot to clear them would go unnoticed.
    set_f32(cpu, fp + 0xF8, 9.0f);  // last frame's pushes, cleared first
    set_f32(cpu, fp + 0xFC, 9.0f);
    set_f32(cpu, fp + 0x2C4, b.centre);
    set_f32(cpu, fp + 0x2C8, b.half_width);
    rt::write32(cpu, fp + 0x83C, b.line);
    rt::write32(cpu, fp + 0x1A58, b.caught);
    rt::write8(cpu, fp + 0x2219, b.flags2219);
    rt::write8(cpu, fp + 0x221D, b.flags221D);
    rt::write8(cpu, fp + 0x221F, b.flags221F);
  }
  // Builds a singly linked list with its head at kLinks + 0x20 and next pointers at +0x8. The
  // order {1, 0, 2} gives head to object 1, then 0, then 2, and the line below ends it with 0.
  for (u32 k = 0; k < w.order.size(); ++k)
    rt::write32(cpu, k == 0 ? kLinks + 0x20 : gobj_at(w.order[k - 1]) + 0x8, gobj_at(w.order[k]));
  if (!w.order.empty()) rt::write32(cpu, gobj_at(w.order.back()) + 0x8, 0);
  // All six slots name the same object, so the answer does not depend on the slot asked for.
  for (u32 slot = 0; slot < 6; ++slot) rt::write32(cpu, kEntities + 4 * slot, gobj_at(w.main_of_slot0));
  for (u32 line = 0; line < 16; ++line) {
    rt::write32(cpu, kNextLines + 4 * line, line + 100);
    rt::write32(cpu, kPrevLines + 4 * line, line + 200);
  }
  rt::write32(cpu, kNextLines + 12, w.next3);
  rt::write32(cpu, kPrevLines + 12, w.prev3);
}

Body alone_at(f32 z) {
  Body b;
  b.z = z;
  return b;
}
Body other(u8 slot, f32 x, f32 z = 0.0f) {
  Body b;
  b.slot = slot;
  b.x = x;
  b.z = z;
  return b;
}

struct DriverCase {
  const char* what;
  World world;
  // Compared as bit patterns, so 0 means positive zero and a result of -0 would fail.
  u32 push_x, push_z;  // the driver's fighter's velocities afterwards
};

const DriverCase kDriverCases[] = {
    {"alone at depth 0", {{alone_at(0.0f)}, {0}}, 0, 0},
    {"airborne", {{Body{.air = 1}, other(1, 0.0f)}, {0, 1}}, 0, 0},
    {"no push, bit 0x40", {{Body{.flags2219 = 0x40}, other(1, 0.0f)}, {0, 1}}, 0, 0},
    {"no push, bit 0x04", {{Body{.flags2219 = 0x04}, other(1, 0.0f)}, {0, 1}}, 0, 0},
    {"centres coincide, first in the list", {{Body{}, other(1, 0.0f)}, {0, 1}}, bits(-kPush), bits(-kDepthPush)},
    {"centres coincide, second in the list", {{Body{}, other(1, 0.0f)}, {1, 0}}, bits(kPush), bits(kDepthPush)},
    {"on the left", {{Body{.x = -0.5f}, other(1, 0.5f)}, {1, 0}}, bits(-kPush), bits(-kDepthPush)},
    {"on the right", {{Body{.x = 0.5f}, other(1, -0.5f)}, {0, 1}}, bits(kPush), bits(kDepthPush)},
    {"in front: the depth follows z",
     {{Body{.x = 0.5f, .z = 1.0f}, other(1, -0.5f, 1.25f)}, {0, 1}},
     bits(kPush),
     bits(-kDepthPush)},
    {"widths exactly touching", {{Body{.x = -1.0f}, other(1, 1.0f)}, {0, 1}}, 0, 0},
    {"centre offsets along the facing overlap",
     {{Body{.x = -1.5f, .facing = 1.0f, .centre = 0.75f}, Body{.slot = 1, .x = 1.5f, .facing = -1.0f, .centre = 0.75f}},
      {0, 1}},
     bits(-kPush),
     bits(-kDepthPush)},
    {"lines not joined", {{Body{}, Body{.slot = 1, .line = 5}}, {0, 1}}, 0, 0},
    {"the next line", {{Body{}, Body{.slot = 1, .line = 5}}, {0, 1}, 5, 2}, bits(-kPush), bits(-kDepthPush)},
    {"the previous line", {{Body{}, Body{.slot = 1, .line = 5}}, {0, 1}, 4, 5}, bits(-kPush), bits(-kDepthPush)},
    {"partner never pushes", {{Body{}, Body{.slot = 1, .flags221F = 0x10}}, {0, 1}}, 0, 0},
    {"partner airborne", {{Body{}, Body{.slot = 1, .air = 1}}, {0, 1}}, 0, 0},
    {"partner caught", {{Body{}, Body{.slot = 1, .caught = 0x80549000}}, {0, 1}}, 0, 0},
    {"partner is a second fighter", {{Body{}, Body{.slot = 1, .flags221F = 0x08}}, {0, 1}}, 0, 0},
    {"partner of the same player", {{Body{}, Body{.slot = 0}}, {1, 0}}, 0, 0},
    {"two partners", {{Body{}, other(1, 0.25f), other(2, -0.25f)}, {1, 0, 2}}, bits(0.0f), bits(0.0f)},
    {"pulled back from +0.1", {{alone_at(0.1f)}, {0}}, 0, bits(-0.1f)},
    {"pulled back from -0.1", {{alone_at(-0.1f)}, {0}}, 0, bits(0.1f)},
    {"pulled back from +2.0", {{alone_at(2.0f)}, {0}}, 0, bits(-kDepthPush)},
    {"clamped at the limit", {{Body{.z = 2.4f}, other(1, 0.0f, 2.0f)}, {0, 1}}, bits(-kPush), bits(2.5f - 2.4f)},
    {"beyond the limit", {{alone_at(3.0f)}, {0}}, 0, bits(-0.5f)},
    {"no pair pass, still pulled back", {{Body{.z = 0.1f, .flags221D = 0x04}, other(1, 0.0f)}, {0, 1}}, 0, bits(-0.1f)},
    {"second fighter against its main",
     {{Body{.flags221F = 0x08}, other(0, 0.0f)}, {1, 0}, 4, 2, 1},
     0,
     bits(-kSecondStep)},
    {"second fighter, main airborne: others still push in depth",
     {{Body{.flags221F = 0x08}, Body{.air = 1}, other(1, 0.5f)}, {1, 0, 2}, 4, 2, 1},
     0,
     bits(-kDepthPush)},
    {"second fighter, limit of its own",
     {{Body{.z = 1.7f, .flags221F = 0x08}, other(0, 0.0f, 1.7f)}, {1, 0}, 4, 2, 1},
     0,
     bits(1.5f - 1.7f)},
};

class Sub26dPushApart : public ::testing::Test {
 protected:
  Sub26dPushApart() {
    f.register_unit("vantor/ft/ftcommon");
    // The guest code holds the call sites the ports resolve.
    const korv::testing::GuestCode& code = guest_code_sub26d_push_apart();
    f.set_bytes(code.base, std::vector<u8>(code.bytes.begin(), code.bytes.end()));
    // Answers 1 for the same object or for two fighters with equal slot bytes at +0xC, and 0 if
    // either object is null. The null test comes first because the comparison reads through both
    // pointers.
    f.stub(ftLib_IsSamePlayer, [](rt::Cpu& cpu) {
      const u32 a = cpu.regs.gpr[3], b = cpu.regs.gpr[4];
      cpu.regs.gpr[3] = a && b &&
                        (a == b || rt::read8(cpu, rt::read32(cpu, a + 0x2C) + 0xC) ==
                                       rt::read8(cpu, rt::read32(cpu, b + 0x2C) + 0xC));
    });
    f.stub(Player_GetEntity, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, kEntities + 4 * cpu.regs.gpr[3]); });
    f.stub(mpLineGetNext, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, kNextLines + 4 * cpu.regs.gpr[3]); });
    f.stub(mpLineGetPrev, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, kPrevLines + 4 * cpu.regs.gpr[3]); });
  }
  // Looks up a label of the guest code; the tests use labels placed just after a call as the
  // expected return addresses.
  u32 symbol(const char* name) const { return guest_code_sub26d_push_apart().symbol(name); }
  testing::PortFixture f;
};

TEST_F(Sub26dPushApart, DriverRebuildsBothVelocities) {
  for (const DriverCase& c : kDriverCases) {
    SCOPED_TRACE(c.what);
    build(f.cpu(), c.world);
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = gobj_at(0);
    const auto stores = fighter_stores(f.call(ftCommon_8007E0E4));
    // A fatal check, because the next two read the first two stores by index.
    ASSERT_GE(stores.size(), 2u);
    // Cleared first, depth then sideways.
    EXPECT_EQ(stores[0], store(fighter_at(0) + 0xFC, 0));
    EXPECT_EQ(stores[1], store(fighter_at(0) + 0xF8, 0));
    // The final values are read from memory, as the passes may store to these fields several times
    // after the clearing.
    EXPECT_EQ(rt::read32(f.cpu(), fighter_at(0) + 0xF8), c.push_x);
    EXPECT_EQ(rt::read32(f.cpu(), fighter_at(0) + 0xFC), c.push_z);
    // Only the driver's fighter changes.
    for (const std::string& s : stores) EXPECT_LT(std::stoul(s.substr(0, 8), nullptr, 16), fighter_at(1)) << s;
    const Body& self = c.world.bodies[0];
    // 0x44 joins the two no-push bits, 0x40 and 0x04. For these and for an airborne fighter the
    // driver stops right after the clearing, without any call.
    if (self.air || (self.flags2219 & 0x44)) {
      EXPECT_EQ(stores.size(), 2u);
      EXPECT_EQ(f.calls().size(), before);
    }
    // Each callee returns to its call site in the guest code.
    for (size_t i = before; i < f.calls().size(); ++i) {
      const testing::StubCall& call = f.calls()[i];
      SCOPED_TRACE(fmt::format("call of {:#x} r3 {:#x}", call.target, call.arg(3)));
      if (call.target == ftLib_IsSamePlayer) {
        // The other fighter is in r3 and the driver's own in r4.
        EXPECT_EQ(call.arg(4), gobj_at(0));
        EXPECT_EQ(call.lr, symbol("pair_after_same_player"));
      } else if (call.target == Player_GetEntity) {
        EXPECT_EQ(call.arg(3), self.slot);
        EXPECT_EQ(call.lr, symbol("second_after_entity"));
      } else if (call.target == mpLineGetNext) {
        EXPECT_EQ(call.arg(3), self.line);
        // Both the pair pass and the second fighter's pass ask for line links, each from its own
        // call site, so either return address is valid.
        EXPECT_TRUE(call.lr == symbol("pair_after_next") || call.lr == symbol("second_after_next"));
      } else if (call.target == mpLineGetPrev) {
        EXPECT_EQ(call.arg(3), self.line);
        EXPECT_TRUE(call.lr == symbol("pair_after_prev") || call.lr == symbol("second_after_prev"));
      }
    }
  }
}

// Fixes the order of the floor test: equal lines need no query, then the next line is asked for,
// and the previous one only if the next did not match.
TEST_F(Sub26dPushApart, FloorTestAsksTheLinksOnlyWhenNeeded) {
  struct Case {
    const char* what;
    u32 other_line, next3, prev3;
    std::vector<u32> calls;
  };
  const Case cases[] = {
      {"same line", 3, 4, 2, {ftLib_IsSamePlayer}},
      {"joined after", 5, 5, 2, {ftLib_IsSamePlayer, mpLineGetNext}},
      {"joined before", 5, 4, 5, {ftLib_IsSamePlayer, mpLineGetNext, mpLineGetPrev}},
      {"not joined", 5, 4, 2, {ftLib_IsSamePlayer, mpLineGetNext, mpLineGetPrev}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list holds fighter 0 as well, yet only one same-player query is expected, so a fighter
    // must skip itself before asking.
    World w{{Body{}, Body{.slot = 1, .line = c.other_line}}, {1, 0}, c.next3, c.prev3};
    build(f.cpu(), w);
    // The pass takes its reference position through r4, so called alone it needs one prepared
    // here.
    for (u32 i = 0; i < 3; ++i) set_f32(f.cpu(), kPosition + 4 * i, 0.0f);
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = gobj_at(0);
    f.cpu().regs.gpr[4] = kPosition;
    f.call(ftCommon_8007DD7C);
    std::vector<u32> targets;
    for (size_t i = before; i < f.calls().size(); ++i) targets.push_back(f.calls()[i].target);
    EXPECT_EQ(targets, c.calls);
    EXPECT_EQ(f.calls()[before].arg(3), gobj_at(1));  // the other fighter first
    EXPECT_EQ(f.calls()[before].arg(4), gobj_at(0));
  }
}

// The lockstep bench: the three functions as guest code, their callees as
// logging stand-ins, the position helper as the unit's own port.
void load_world(game::testing::LockstepBench& b, const World& w) {
  b.load(guest_code_sub26d_push_apart());
  b.load(guest_code_sub26d_same_player_stand_in());
  b.load(guest_code_sub26d_player_entity_stand_in());
  b.load(guest_code_sub26d_line_links_stand_in());
  b.register_unit("vantor/ft/ftcommon");
  // The driver's reference position is "a 12-byte buffer on the guest
  // stack", at no place its steps fix.
  b.leave_stack_arguments_open(ftCommon_8007E0E4);
  build(b.cpu(), w);
  rt::write32(b.cpu(), kLog, 0);
}

// The driver's worlds again, plus inputs whose outcome depends on floating-point details. These
// need no expected values, because the guest code supplies them.
std::vector<World> lockstep_worlds() {
  std::vector<World> out;
  for (const DriverCase& c : kDriverCases) out.push_back(c.world);
  // Bits the port fixture does not look at: signed zeros, NaNs, denormals,
  // infinities.
  out.push_back({{Body{.x = -0.0f}, other(1, 0.0f)}, {0, 1}});
  out.push_back({{Body{.x = kNaN}, other(1, 0.0f)}, {0, 1}});
  out.push_back({{Body{.z = kNaN}, other(1, 0.0f)}, {0, 1}});
  out.push_back({{alone_at(kNaN)}, {0}});
  out.push_back({{alone_at(-0.0f)}, {0}});
  out.push_back({{alone_at(1.0e-40f)}, {0}});
  out.push_back({{Body{.z = 1.0e-40f}, other(1, 1.0e-40f, 0.0f)}, {0, 1}});
  out.push_back({{Body{.half_width = kNaN}, other(1, 0.0f)}, {0, 1}});
  // Position plus offset is 6e38, beyond the f32 range, so the centre overflows to infinity.
  out.push_back({{Body{.x = 3.0e38f, .centre = 3.0e38f}, other(1, -3.0e38f)}, {0, 1}});
  out.push_back({{Body{.z = std::numeric_limits<f32>::infinity()}, other(1, 0.0f)}, {0, 1}});
  // Three fighters with values that have no exact binary form, so a different order of additions
  // or a missed rounding can show in the last bit.
  out.push_back(
      {{Body{.x = 0.1f, .z = 0.3f, .facing = -1.0f, .centre = 0.2f}, other(1, -0.3f, 0.7f), other(2, 0.35f, 0.3f)},
       {2, 0, 1}});
  return out;
}

std::string joined(const std::vector<std::string>& texts) { return fmt::format("{}", fmt::join(texts, "\n")); }

TEST(Sub26dPushApartLockstep, EveryWorldMatchesTheGuestCode) {
  const std::vector<World> worlds = lockstep_worlds();
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (size_t n = 0; n < worlds.size(); ++n) {
      // The driver takes only the object in r3. The two passes also take a reference position in
      // r4, which is set for all three.
      for (const u32 function : {ftCommon_8007E0E4, ftCommon_8007DD7C, ftCommon_8007DFD0}) {
        SCOPED_TRACE(fmt::format("mode {} world {} function {:#x}", int(mode), n, function));
        game::testing::LockstepBench b;
        load_world(b, worlds[n]);
        // The passes called alone: the reference position of fighter 0.
        rt::write32(b.cpu(), kPosition, rt::read32(b.cpu(), fighter_at(0) + 0xB0));
        // 7.5 is the 7.0 that build stores at +0xB4 plus the 0.5 at +0xD8. The offsets beside it
        // are 0, so the other two coordinates are copied as raw words, which also keeps NaNs
        // unchanged.
        set_f32(b.cpu(), kPosition + 4, 7.5f);
        rt::write32(b.cpu(), kPosition + 8, rt::read32(b.cpu(), fighter_at(0) + 0xB8));
        b.cpu().regs.gpr[3] = gobj_at(0);
        b.cpu().regs.gpr[4] = kPosition;
        const auto r = b.check(function);
        EXPECT_GT(r.checks, 0u);
        EXPECT_EQ(r.uninitialized, 0u);
        EXPECT_TRUE(r.mismatches.empty()) << joined(r.mismatches);
      }
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

// The bench must see a fault: the pair pass's sideways step read from the
// depth step's field.
TEST(Sub26dPushApartLockstep, ABrokenStepLoadShows) {
  game::testing::LockstepBench b;
  // World 4 has coinciding centres with fighter 0 first in the list, so the sideways step is
  // certain to be used.
  load_world(b, kDriverCases[4].world);
  rt::write32(b.cpu(), kPosition, 0);
  rt::write32(b.cpu(), kPosition + 8, 0);
  u32 at = ftCommon_8007DD7C;
  while (rt::read32(b.cpu(), at) != 0xC1250450u) at += 4;  // lfs f9,0x450(r5)
  // The load now fetches 0.25 from +0x454 instead of 0.5 from +0x450, which makes the guest's
  // sideways push -0.25 where the port gives -0.5.
  rt::write32(b.cpu(), at, 0xC1250454u);
  b.cpu().regs.gpr[3] = gobj_at(0);
  b.cpu().regs.gpr[4] = kPosition;
  EXPECT_FALSE(b.check(ftCommon_8007DD7C).mismatches.empty());
}

}  // namespace
}  // namespace korv::game::sub26_tests
