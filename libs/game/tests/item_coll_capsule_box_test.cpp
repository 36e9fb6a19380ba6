// The item collision unit's capsule refresh and box orientation on the port
// fixture, with the guest code of their lockstep tests in memory for their
// call sites: what each callee is handed and from which site, the order of
// the stores, the states that touch nothing, the mirror, the spin axis and
// its assertion, the angle brought into range, the points handed to the turn
// and the re-fit with its ties and unordered components.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/bl_scan.h"
#include "testing/fatal_text.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_hitbox_step();
const korv::testing::GuestCode& guest_code_item_box_turn();

namespace korv::game::item_coll_capsule_box_test {
namespace {
namespace item_coll_capsule_box {

constexpr u32 kRefresh = 0x8027129C, kPlace = 0x8000B1CC;
constexpr u32 kTurnBox = 0x80271830, kBox = 0x80271A58;
constexpr u32 kSpinJoint = 0x802746F8, kRotate = 0x8000D8F4, kAssert = 0x80388220;
constexpr u32 kFacing = 0x804DC6E0, kLow = 0x804DC6C8, kHigh = 0x804DC6F8, kUnitAxis = 0x803B8560;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kJoint = 0x80A20000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Comparing bit patterns tells -0.0 from 0.0 and lets a NaN match itself, which comparing floats
// would not do.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
// Capsule records lie 0x13C bytes apart from +0x5D4 in the item, so capsule 2 is at kItem + 0x84C.
constexpr u32 capsule(u32 i) { return kItem + 0x5D4 + 0x13C * i; }

// Return addresses of the guest's `bl`s to target in the code loaded, in
// address order.
std::vector<u32> returns_of(const rt::Cpu& c, const korv::testing::GuestCode& code, u32 target) {
  std::vector<u32> out;
  const u32 end = code.base + u32(code.bytes.size());
  // The scan is asked for call k until the count it reports no longer exceeds k. With two calls, k
  // = 0 and k = 1 are kept and k = 2 ends the loop, so a target without calls gives an empty list.
  for (u32 k = 0;; ++k) {
    const rt::BlScan scan = rt::scan_bl(c, code.base, end, target, k);
    if (scan.count <= k) return out;
    out.push_back(scan.return_address);
  }
}

// Offsets from the item of the stores into the item, in order.
std::vector<u32> item_stores(const mem::WriteLog& log) {
  std::vector<u32> out;
  // The window of 0x1000 bytes leaves out stores to the stack, so the tests can compare the order
  // of item stores without the saves of the function's own frame.
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= kItem && e.addr < kItem + 0x1000) out.push_back(e.addr - kItem);
  return out;
}

void load(testing::PortFixture& f, const korv::testing::GuestCode& code) {
  // The guest bytes have to be in memory because returns_of scans them there for the call sites
  // that the tests compare with each callee's link register.
  f.set_bytes(code.base, std::vector<u8>(code.bytes.begin(), code.bytes.end()));
  f.register_unit("vantor/it/itcoll");
}

// The capsule refresh.

struct Refresh {
  testing::PortFixture f;
  std::vector<std::array<u32, 3>> previous_at_call;  // the previous position as the refresh saw it
  u32 index, sp = 0;
  // The parameter hides the member of the same name, so the stub below has to read this->index. It
  // runs long after the constructor has returned and its parameter is gone.
  explicit Refresh(u32 index, u32 state, u8 flags) : index(index) {
    load(f, guest_code_item_hitbox_step());
    // The stub records the previous position before it writes the new one, which lets the test
    // tell whether the copy was made before or after the call. It then stores 0x7000, 0x7004 and
    // 0x7008 where r5 points.
    f.stub(kPlace, [this](rt::Cpu& c) {
      const u32 h = capsule(this->index);
      previous_at_call.push_back({rt::read32(c, h + 0x58), rt::read32(c, h + 0x5C), rt::read32(c, h + 0x60)});
      for (u32 o = 0; o < 12; o += 4) rt::write32(c, c.regs.gpr[5] + o, 0x7000 + o);
    });
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u8(kItem + 0xDAA, flags);
    // All four capsules get values of their own, so a refresh that picks the wrong record shows
    // up. Capsule 2 has its current position at 0x4C20 and up, its previous one at 0x5820 and up,
    // and the joint kJoint + 0x80.
    for (u32 i = 0; i < 4; ++i) {
      const u32 h = capsule(i);
      f.set_u32(h, i == index ? state : 3);
      f.set_u32(h + 0x48, kJoint + 0x40 * i);
      for (u32 o = 0; o < 12; o += 4) {
        f.set_u32(h + 0x10 + o, 0x1000 + o);
        f.set_u32(h + 0x4C + o, 0x4C00 + 0x10 * i + o);
        f.set_u32(h + 0x58 + o, 0x5800 + 0x10 * i + o);
      }
    }
  }
  mem::WriteLog run() {
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = kGObj;
    c.regs.gpr[4] = index;
    // r30 and r31 must survive a call under the PowerPC calling convention; these marks let the
    // tests see that they are restored.
    c.regs.gpr[30] = 0x3030;
    c.regs.gpr[31] = 0x3131;
    sp = c.regs.gpr[1];
    return f.call(kRefresh);
  }
};

TEST(ItemCapsuleRefresh, EachStateStepsWithItsCallAndStores) {
  constexpr u32 kPlacedFromThree = 0x80271320, kPlacedFromOne = 0x80271334;
  struct Case {
    u32 state, after;
  };
  // State 1 steps to 2 and 2 to 3, while 3 stays as it is. States 2 and 3 share one call site,
  // whereas state 1 has its own.
  for (const Case k : {Case{1, 2}, Case{2, 3}, Case{3, 3}}) {
    for (u32 index = 0; index < 4; ++index) {
      SCOPED_TRACE(fmt::format("state {} capsule {}", k.state, index));
      Refresh r(index, k.state, 0xDF);
      const mem::WriteLog log = r.run();
      rt::Cpu& c = r.f.cpu();
      const u32 h = capsule(index), at = h - kItem;
      ASSERT_EQ(r.f.calls().size(), 1u);
      const testing::StubCall& call = r.f.calls()[0];
      EXPECT_EQ(call.target, kPlace);
      EXPECT_EQ(call.arg(3), kJoint + 0x40 * index);
      EXPECT_EQ(call.arg(4), h + 0x10);
      EXPECT_EQ(call.arg(5), h + 0x4C);
      EXPECT_EQ(call.lr, k.state == 1 ? kPlacedFromOne : kPlacedFromThree);
      const std::vector<u32> copy{at + 0x58, at + 0x5C, at + 0x60};
      const std::vector<u32> placed{at + 0x4C, at + 0x50, at + 0x54};
      std::vector<u32> want;
      // From state 2 the new state is written before anything else, while from state 1 it follows
      // both positions and comes just before the flag byte. State 3 writes no state at all.
      if (k.state == 2) want.push_back(at);
      if (k.state == 1) {
        want.insert(want.end(), placed.begin(), placed.end());
        want.insert(want.end(), copy.begin(), copy.end());
        want.push_back(at);
        want.push_back(0xDAA);
      } else {
        want.insert(want.end(), copy.begin(), copy.end());
        want.insert(want.end(), placed.begin(), placed.end());
      }
      EXPECT_EQ(item_stores(log), want);
      EXPECT_EQ(rt::read32(c, h), k.after);
      // The previous position: the old current one before the call from
      // states 2 and 3; the new one after it from state 1.
      const u32 prev = k.state == 1 ? 0x7000 : 0x4C00 + 0x10 * index;
      // What the stub saw differs from the final value in state 1: the copy follows the call
      // there, so the planted 0x5800 values were still in place.
      const u32 seen = k.state == 1 ? 0x5800 + 0x10 * index : prev;
      EXPECT_EQ(r.previous_at_call.at(0), (std::array<u32, 3>{seen, seen + 4, seen + 8}));
      for (u32 o = 0; o < 12; o += 4) {
        EXPECT_EQ(rt::read32(c, h + 0x4C + o), 0x7000 + o);
        EXPECT_EQ(rt::read32(c, h + 0x58 + o), prev + o);
      }
      // The start value 0xDF has every bit but 0x20 set, so 0xFF shows that this one bit was added
      // and the others kept.
      EXPECT_EQ(rt::read8(c, kItem + 0xDAA), k.state == 1 ? 0xFFu : 0xDFu);
      if (k.state == 1) {
        EXPECT_EQ(c.regs.gpr[3], 1u);
      }
      EXPECT_EQ(c.regs.gpr[0], testing::kReturnAddress);
      EXPECT_EQ(c.regs.gpr[30], 0x3030u);
      EXPECT_EQ(c.regs.gpr[31], 0x3131u);
      EXPECT_EQ(c.regs.gpr[1], r.sp);
    }
  }
}

TEST(ItemCapsuleRefresh, TheFirstPositionSetsOnlyItsFlagBit) {
  // The three starts cover the bit clear, already set, and clear among set neighbours: 0x00 gives
  // 0x20, 0x20 stays, and 0xDF gives 0xFF.
  for (const u8 flags : {u8(0x00), u8(0x20), u8(0xDF)}) {
    SCOPED_TRACE(flags);
    Refresh r(2, 1, flags);
    r.run();
    EXPECT_EQ(rt::read8(r.f.cpu(), kItem + 0xDAA), u8(flags | 0x20));
  }
}

TEST(ItemCapsuleRefresh, OtherStatesTouchNothing) {
  // The values next to the handled range are joined by ones with the top bit set, which a signed
  // comparison sees as negative and an unsigned one as huge. Both readings have to end in doing
  // nothing.
  for (const u32 state : {0u, 4u, 5u, 7u, 0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu}) {
    for (u32 index = 0; index < 4; ++index) {
      SCOPED_TRACE(fmt::format("state {:#x} capsule {}", state, index));
      Refresh r(index, state, 0x5B);
      const mem::WriteLog log = r.run();
      const u32 sp = r.sp;
      EXPECT_TRUE(r.f.calls().empty());
      EXPECT_TRUE(item_stores(log).empty());
      // The stores allowed are those in the 32-byte frame below the old stack pointer and in the
      // two words from it upwards, where the PowerPC convention keeps the caller's saved link at
      // +4.
      for (const mem::WriteLogEntry& e : log) EXPECT_TRUE(e.addr >= sp - 32 && e.addr < sp + 8) << e.addr;
      EXPECT_EQ(r.f.cpu().regs.gpr[3], kGObj);
      EXPECT_EQ(r.f.cpu().regs.gpr[1], sp);
    }
  }
}

// The box orientation.

struct Box {
  testing::PortFixture f;
  const korv::testing::GuestCode& code = guest_code_item_box_turn();
  Box() {
    load(f, code);
    // Mirroring depends on the item's facing being equal to this constant, which is why the facing
    // cases below use -1, 1 and NaN.
    f.set_f32(kFacing, -1.0f);
    f.set_f32(kLow, -0.5f);  // unusual bounds, so that folded ones show
    // The upper bound is planted as a double while the lower one is a single, so the widths of
    // these two writes have to stay different.
    f.set_f64(kHigh, 7.25);
    f.set_f32(kUnitAxis, 0.125f);
    f.set_f32(kUnitAxis + 4, 0.25f);
    f.set_f32(kUnitAxis + 8, 0.875f);
    f.set_u32(kGObj + 0x2C, kItem);
    // The three angles are 0.5, 1.5 and 2.5, so the value passed to the turn tells which component
    // was read.
    for (u32 o = 0; o < 3; ++o) f.set_f32(kJoint + 0x1C + 4 * o, 0.5f + f32(o));
    const std::array<f32, 4> base{4.0f, -1.0f, 1.0f, 3.0f};
    for (u32 i = 0; i < 4; ++i) f.set_f32(kItem + 0xBDC + 4 * i, base[i]);
    // The destination starts at 99 on each side, a value absent from the base box, so a side that
    // was not copied is noticed.
    for (u32 i = 0; i < 4; ++i) f.set_f32(kItem + 0xBEC + 4 * i, 99.0f);
  }
  f32 side(u32 i) { return single_at(f.cpu(), kItem + 0xBEC + 4 * i); }
};

TEST(ItemBox, CopiedMirroredAndTurnedByTheSpinAxis) {
  struct Case {
    f32 facing;
    u8 flags;  // byte +0xDCB
    u16 axis;  // bits 0x0180 of the halfword +0xDCA
    bool mirrored;
    u32 angle_at;
  };
  // Mirroring needs both the facing of -1 and bit 0x40. Flags 0xBF have every other bit and do not
  // mirror, and a NaN facing equals nothing, so it leaves the box as copied.
  for (const Case k :
       {Case{-1.0f, 0x40, 0, true, 0x24}, Case{-1.0f, 0xBF, 1, false, 0x1C}, Case{1.0f, 0xFF, 2, false, 0x20},
        Case{kNaN, 0x40, 3, false, 0x20}, Case{-1.0f, 0xC0, 3, true, 0x20}, Case{-1.0f, 0x7F, 1, true, 0x1C}}) {
    SCOPED_TRACE(fmt::format("facing {} flags {:#x} axis {}", k.facing, k.flags, k.axis));
    Box b;
    b.f.stub(kSpinJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kJoint; });
    b.f.stub(kTurnBox);
    b.f.stub(kAssert);
    b.f.set_f32(kItem + 0x2C, k.facing);
    // The halfword and the flag byte overlap: the low bit of the axis is also bit 0x80 of the byte
    // at +0xDCB. Axis 3 with flags 0x40 is stored as 0xFFC0, with 0xFE00 filling the bits around
    // the field.
    b.f.set_u16(kItem + 0xDCA, u16((k.axis << 7) | (0xFE7F & 0xFF00) | k.flags));
    rt::Cpu& c = b.f.cpu();
    c.regs.gpr[3] = kGObj;
    const u32 sp = c.regs.gpr[1];
    const mem::WriteLog log = b.f.call(kBox);
    // Two calls in all also means that the stubbed assertion was not reached, since a joint was
    // found.
    ASSERT_EQ(b.f.calls().size(), 2u);
    const testing::StubCall& joint = b.f.calls()[0];
    EXPECT_EQ(joint.target, kSpinJoint);
    EXPECT_EQ(joint.arg(3), kGObj);
    EXPECT_EQ(joint.lr, returns_of(c, b.code, kSpinJoint).at(0));
    const testing::StubCall& turn = b.f.calls()[1];
    EXPECT_EQ(turn.target, kTurnBox);
    EXPECT_EQ(turn.arg(3), kItem);
    EXPECT_EQ(turn.farg(1), f64(single_at(c, kJoint + k.angle_at)));
    EXPECT_EQ(turn.lr, returns_of(c, b.code, kTurnBox).at(0));
    std::vector<u32> order{0xBEC, 0xBF0, 0xBF4, 0xBF8};
    // A mirrored box has its last two sides stored a second time, after the plain copy. They are
    // swapped as well as negated, which keeps the smaller one first: 1 and 3 become -3 and -1.
    if (k.mirrored) order.insert(order.end(), {0xBF4, 0xBF8});
    EXPECT_EQ(item_stores(log), order);
    EXPECT_EQ(b.side(0), 4.0f);
    EXPECT_EQ(b.side(1), -1.0f);
    EXPECT_EQ(b.side(2), k.mirrored ? -3.0f : 1.0f);
    EXPECT_EQ(b.side(3), k.mirrored ? -1.0f : 3.0f);
    EXPECT_EQ(c.regs.gpr[1], sp);
  }
}

TEST(ItemBox, AMissingSpinJointAssertsByAxis) {
  for (const auto& [axis, line] : std::vector<std::pair<u16, u32>>{{0, 745}, {1, 715}, {2, 730}, {3, 730}}) {
    SCOPED_TRACE(axis);
    Box b;
    b.f.stub(kSpinJoint, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    b.f.stub(kTurnBox);
    b.f.stub(kAssert, [](rt::Cpu& c) {
      // Ending the call here with the three arguments in its text lets the test compare them all
      // at once, and stops the function before it could go on without a joint.
      vozaz(fmt::format("assert {:#x} {} {:#x}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
    });
    b.f.set_u16(kItem + 0xDCA, u16(axis << 7));
    b.f.cpu().regs.gpr[3] = kGObj;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { b.f.call(kBox); }),
              fmt::format("assert 0x804d5174 {} 0x804d517c", line));
    EXPECT_TRUE(b.f.calls_to(kTurnBox).empty());
    const auto asserted = b.f.calls_to(kAssert);
    ASSERT_EQ(asserted.size(), 1u);
  }
}

// The turn: what the vector turn is handed, and the re-fit of what it gives
// back.
struct Turn : Box {
  struct Seen {
    std::array<f32, 3> point, axis;
  };
  std::vector<Seen> seen;
  // Entry i is what the stub gives back on its call i. Left at zero, it turns each point into the
  // origin, which is enough for tests that look at the arguments alone.
  std::array<std::array<f32, 3>, 4> turned{};
  Turn() {
    f.stub(kRotate, [this](rt::Cpu& c) {
      const u32 v = c.regs.gpr[3], a = c.regs.gpr[4];
      seen.push_back({{single_at(c, v), single_at(c, v + 4), single_at(c, v + 8)},
                      {single_at(c, a), single_at(c, a + 4), single_at(c, a + 8)}});
      // The point is recorded before it is overwritten, because the turn works in place on the
      // vector r3 points to. A fifth call would make at() throw instead of reading past the table.
      const std::array<f32, 3>& out = turned.at(seen.size() - 1);
      for (u32 i = 0; i < 3; ++i) rt::write32(c, v + 4 * i, bits(out[i]));
    });
    for (u32 i = 0; i < 4; ++i) f.set_f32(kItem + 0xBEC + 4 * i, std::array<f32, 4>{4.0f, -1.0f, -2.0f, 3.0f}[i]);
  }
  mem::WriteLog run(f64 angle) {
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = kItem;
    c.regs.gpr[31] = 0x3131;
    c.regs.fpr[1].ps0 = angle;
    // The register f31 also belongs to the caller, so this mark has to be there again after the
    // call.
    c.regs.fpr[31].ps0 = 123.0;
    sp = c.regs.gpr[1];
    return f.call(kTurnBox);
  }
  u32 sp = 0;
};

TEST(ItemBoxTurn, FourPointsTurnedInOrderFromTheirSites) {
  Turn t;
  t.run(0.5);
  // The function's frame is 136 bytes, so the addresses of its locals can be worked out from the
  // stack pointer held before the call.
  const u32 frame = t.sp - 136;
  const std::vector<u32> sites = returns_of(t.f.cpu(), t.code, kRotate);
  ASSERT_EQ(t.f.calls().size(), 4u);
  ASSERT_EQ(sites.size(), 4u);
  // Each point takes three singles, 12 bytes, and the slots go downwards from the first point to
  // the last.
  const std::array<u32, 4> slots{104, 92, 80, 68};
  // Each side of the box becomes one point: the first two carry a side in y and the last two carry
  // one in x. The other coordinates come from the constant at kLow, hence -0.5 here.
  const std::array<std::array<f32, 3>, 4> points{
      {{-0.5f, 4.0f, -0.5f}, {-0.5f, -1.0f, -0.5f}, {-2.0f, -0.5f, -0.5f}, {3.0f, -0.5f, -0.5f}}};
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const testing::StubCall& call = t.f.calls()[i];
    EXPECT_EQ(call.arg(3), frame + slots[i]);
    EXPECT_EQ(call.arg(4), frame + 32);
    EXPECT_EQ(call.farg(1), 0.5);
    EXPECT_EQ(call.lr, sites[i]);
    EXPECT_EQ(t.seen[i].point, points[i]);
    EXPECT_EQ(t.seen[i].axis, (std::array<f32, 3>{0.125f, 0.25f, 0.875f}));
  }
  EXPECT_EQ(t.f.cpu().regs.gpr[1], t.sp);
  EXPECT_EQ(t.f.cpu().regs.gpr[31], 0x3131u);
  EXPECT_EQ(t.f.cpu().regs.fpr[31].ps0, 123.0);
}

TEST(ItemBoxTurn, TheAngleIsBroughtIntoRange) {
  struct Case {
    f64 angle, turned_by;
  };
  // Bounds -0.5 and 7.25: raised and lowered by 7.25; the bounds themselves stay.
  for (const Case k : {Case{0.5, 0.5}, Case{-20.0, 1.75}, Case{30.0, 1.0}, Case{7.25, 7.25}, Case{-0.5, -0.5},
                       Case{-0.75, 6.5}, Case{7.5, 0.25}}) {
    SCOPED_TRACE(k.angle);
    Turn t;
    t.run(k.angle);
    ASSERT_EQ(t.f.calls().size(), 4u);
    for (const testing::StubCall& call : t.f.calls()) EXPECT_EQ(call.farg(1), k.turned_by);
  }
  // A NaN compares false with both bounds, so neither loop may run on it; it has to reach all four
  // turns as a NaN, and the test has to end.
  Turn nan;
  nan.run(std::numeric_limits<f64>::quiet_NaN());
  ASSERT_EQ(nan.f.calls().size(), 4u);
  for (const testing::StubCall& call : nan.f.calls()) EXPECT_TRUE(call.farg(1) != call.farg(1));
}

TEST(ItemBoxTurn, TheRefitOfTheTurnedPoints) {
  using P = std::array<std::array<f32, 3>, 4>;
  struct Case {
    const char* what;
    P turned;
    std::array<u32, 4> top_bottom_left_right;
  };
  // In the plain case y runs through 4, -6, 0.5 and 9 and x through 3, -1, 7 and 2, so the
  // greatest and least y are 9 and -6 and the least and greatest x are -1 and 7.
  const Case cases[] = {
      {"plain", P{{{3, 4, 0}, {-1, -6, 0}, {7, 0.5f, 0}, {2, 9, 0}}}, {bits(9), bits(-6), bits(-1), bits(7)}},
      // Equal components take the later point's: -0.0 last.
      {"ties",
       P{{{0.0f, 2, 0}, {0.0f, 2, 0}, {0.0f, 2, 0}, {-0.0f, 2, 0}}},
       {bits(2), bits(2), bits(-0.0f), bits(-0.0f)}},
      // An unordered running value gives way to the next point.
      {"nan first", P{{{kNaN, kNaN, 0}, {1, 1, 0}, {5, 5, 0}, {2, 2, 0}}}, {bits(5), bits(1), bits(1), bits(5)}},
      {"nan last",
       P{{{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {kNaN, kNaN, 0}}},
       {bits(kNaN), bits(kNaN), bits(kNaN), bits(kNaN)}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Turn t;
    t.turned = k.turned;
    const mem::WriteLog log = t.run(0.5);
    // The sides are stored as right, top, left and bottom, which is not their order in memory.
    EXPECT_EQ(item_stores(log), (std::vector<u32>{0xBF8, 0xBEC, 0xBF4, 0xBF0}));
    for (u32 i = 0; i < 4; ++i)
      EXPECT_EQ(rt::read32(t.f.cpu(), kItem + 0xBEC + 4 * i), k.top_bottom_left_right[i]) << i;
  }
}

// A callee that rewrites the saved LR, as a guest long jump does: the
// function leaves by a tail call to it, low bits cleared.
TEST(ItemCollLongJump, AChangedSavedLinkIsLeftByATailCall) {
  constexpr u32 kElsewhere = 0x80C00000;
  struct Case {
    u32 fn, callee, frame;
    bool box;
  };
  for (const Case k :
       {Case{kRefresh, kPlace, 32, false}, Case{kBox, kSpinJoint, 48, true}, Case{kTurnBox, kRotate, 136, true}}) {
    SCOPED_TRACE(fmt::format("{:#x}", k.fn));
    testing::PortFixture f;
    load(f, k.box ? guest_code_item_box_turn() : guest_code_item_hitbox_step());
    f.set_u32(kGObj + 0x2C, kItem);
    // State 3 makes the refresh call its callee; a state outside 1 to 3 would return without a
    // call, and the saved link would stay untouched.
    f.set_u32(capsule(1), 3);
    const u32 frame = k.frame;
    f.stub(k.callee, [frame](rt::Cpu& c) {
      // At the call, r1 is the function's own frame, so its saved link lies at the frame size plus
      // 4. The low bits are set on purpose: 0x80C00003 has to lead to kElsewhere at 0x80C00000.
      rt::write32(c, c.regs.gpr[1] + frame + 4, kElsewhere | 3);
      // The box orientation takes this reply as its spin joint, and a null one would send it to
      // the assertion instead.
      c.regs.gpr[3] = kJoint;
    });
    if (k.fn == kBox) f.stub(kTurnBox);
    f.stub(kElsewhere);
    // The turn takes the item itself, while the other two take the object and find the item
    // through its word at +0x2C.
    f.cpu().regs.gpr[3] = k.fn == kTurnBox ? kItem : kGObj;
    f.cpu().regs.gpr[4] = 1;
    f.call(k.fn);
    const auto out = f.calls_to(kElsewhere);
    EXPECT_EQ(out.size(), 1u);
  }
}

}  // namespace item_coll_capsule_box
}  // namespace
}  // namespace korv::game::item_coll_capsule_box_test
