// The bracket presentation proc checked from its contract: which call site
// each state's calls come from, the zoom steps' single-precision arithmetic,
// the shake table copy in the frame, the final place's signed halfwords, the
// result set-up of unused slots, the hand-off's store order, and a bracket
// with no pending match or no winner.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "tournament_lib_fixture.h"

namespace korv::game::tou_lib_check_presentation_test {
namespace {

namespace at = tournament_lib_testing::at;
using tournament_lib_testing::Lib;
using tournament_lib_testing::node_at;
using tournament_lib_testing::slot_at;
using tournament_lib_testing::store;

constexpr u32 kNode = 4, kNext = 13, kNextSlot = 2;
constexpr u32 kPlateObjects = 0x80670000, kPlateJoints = 0x80680000;
constexpr u32 kFrame = testing::kStackTop - 208;

u32 joint(u32 j) { return kPlateJoints + 0x100 * j; }
f32 fsingle(f64 v) { return f32(v); }

struct Proc : Lib {
  Proc() {
    f.stub(at::mn_8022F410, [](rt::Cpu& c) {
      const u32 v = c.regs.gpr[3], t = c.regs.gpr[4];
      const f32 value = std::bit_cast<f32>(rt::read32(c, v)), target = std::bit_cast<f32>(rt::read32(c, t));
      const f32 step = f32(c.regs.fpr[1].ps0);
      c.regs.gpr[3] = value == target ? 0 : value < target ? 1 : u32(-1);
      if (value == target) return;
      const f32 next = value < target ? std::min(value + step, target) : std::max(value - step, target);
      rt::write32(c, v, std::bit_cast<u32>(next));
    });
    f.stub(at::mn_8022F470, [](rt::Cpu& c) {
      const u32 v = c.regs.gpr[3], t = c.regs.gpr[4];
      const i32 value = i32(rt::read32(c, v)), target = i32(rt::read32(c, t)), step = i32(c.regs.gpr[5]);
      c.regs.gpr[3] = value == target ? 0 : value < target ? 1 : u32(-1);
      if (value == target) return;
      const i32 next = value < target ? std::min(value + step, target) : std::max(value - step, target);
      rt::write32(c, v, u32(next));
    });
    // The camera steps are the unit's own functions, checked apart.
    f.stub(at::fn_80190520);
    f.stub(at::fn_801904D0);
    set_u8(node_at(kNode) + 0x01, 1);
    set_u8(node_at(kNode) + 0x05, kNext);
    set_u8(node_at(kNode) + 0x06, kNextSlot);
    box(101, 37, 57, 15);
    for (u32 j = 0; j < 4; ++j) {
      const u32 sl = slot_at(kNode, j);
      set_u32(sl + 0x00, kPlateObjects + 0x40 * j);
      set_u32(kPlateObjects + 0x40 * j + 0x28, joint(j));
      set_u32(joint(j) + 0x14, 0);
      set_u8(sl + 0x04, 1);
    }
  }
  void box(i32 x, i32 y, i32 w, i32 h) {
    set_u32(node_at(kNode) + 0x0C, u32(x));
    set_u32(node_at(kNode) + 0x10, u32(y));
    set_u32(node_at(kNode) + 0x14, u32(w));
    set_u32(node_at(kNode) + 0x18, u32(h));
  }
  void state(u32 s) { set_u32(at::tour, s); }
  u32 state() { return u32_at(at::tour); }
  i32 timer() { return i32(u32_at(at::timer)); }
  i32 field(u32 j, u32 off) { return i32(u32_at(slot_at(kNode, j) + off)); }
  void set_field(u32 j, u32 off, i32 v) { set_u32(slot_at(kNode, j) + off, u32(v)); }
  f32 cam(u32 k) { return f32_at(at::camera_move + 4 * k); }
  // The call sites of callee, as indexes of its planted sites, in call order.
  std::vector<u32> sites(u32 callee) {
    std::vector<u32> out;
    for (const auto& c : calls_to(callee)) {
      u32 k = 0;
      while (site(at::fn_8018B090, callee, k) != 0 && site(at::fn_8018B090, callee, k) != c.lr) ++k;
      out.push_back(site(at::fn_8018B090, callee, k) == 0 ? 99 : k);
    }
    return out;
  }
};

TEST(TouLibCheckProc, EachStepCallsFromItsOwnSite) {
  const struct {
    u32 state;
    u8 flip, variant, b33;
    i32 timer;
    std::vector<u32> f410, f470, aim, home, mark;
  } cases[] = {
      {21, 0, 1, 0, 0, {}, {}, {}, {}, {1, 0, 0, 0}},              // slot 0 down, the others up
      {22, 0, 0, 0, 0, {0, 1, 2, 3, 4, 5}, {0, 0, 0, 0}, {0}, {}, {2, 2, 2, 2}},
      {24, 0, 2, 0, 0, {}, {}, {}, {}, {4, 4, 3, 3}},
      {32, 0, 0, 0, 0, {}, {}, {1}, {}, {}},
      {37, 0, 0, 0, 5, {6, 7, 8}, {}, {2}, {}, {}},
      {37, 0, 0, 0, 120, {}, {}, {}, {1}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("state {}", c.state));
    Proc p;
    p.state(c.state);
    p.set_u8(node_at(kNode) + 0x02, c.flip);
    p.set_u8(node_at(kNode) + 0x04, c.variant);
    p.set_u32(at::timer, u32(c.timer));
    for (u32 j = 0; j < 4; ++j) p.set_field(j, 0x14, 40 + i32(j));  // targets the plates move to
    p.run(at::fn_8018B090, {0x80123450});
    EXPECT_EQ(p.sites(at::mn_8022F410), c.f410);
    EXPECT_EQ(p.sites(at::mn_8022F470), c.f470);
    EXPECT_EQ(p.sites(at::fn_80190520), c.aim);
    EXPECT_EQ(p.sites(at::fn_801904D0), c.home);
    EXPECT_EQ(p.sites(at::TUL_JObjSetMtxDirtySub), c.mark);
  }
}

TEST(TouLibCheckProc, ResultSlidesCallFromTheirSites) {
  Proc p;
  p.state(33);
  p.set_u8(node_at(kNode) + 0x04, 0);
  for (u32 j = 0; j < 4; ++j) {
    p.set_u8(slot_at(kNode, j) + 0x20, j == 2 ? 0 : 1);
    p.set_field(j, 0x1C, 10);
    p.set_field(j, 0x14, 30);
    p.set_field(j, 0x18, 0);
    p.set_field(j, 0x10, 8);
  }
  p.set_u8(slot_at(kNode, 3) + 0x04, 0);
  p.run(at::fn_8018B090, {0});
  EXPECT_EQ(p.sites(at::mn_8022F470), (std::vector<u32>{1, 1, 2}));
  EXPECT_EQ(p.sites(at::TUL_JObjSetMtxDirtySub), (std::vector<u32>{5, 5, 6}));
  EXPECT_EQ(p.u32_at(at::winner_slot), 2u);

  p.state(34);
  p.set_u8(at::tour + 0x33, 5);
  p.set_u32(at::winner_slot, 1);
  p.run(at::fn_8018B090, {0});
  EXPECT_EQ(p.sites(at::mn_8022F470), (std::vector<u32>{3}));
  EXPECT_EQ(p.sites(at::TUL_JObjSetMtxDirtySub), (std::vector<u32>{7}));
  EXPECT_EQ(p.calls_to(at::TUL_JObjSetMtxDirtySub)[0].arg(3), joint(1));

  p.state(35);
  p.run(at::fn_8018B090, {0});
  EXPECT_EQ(p.sites(at::mn_8022F470), (std::vector<u32>{4}));
  EXPECT_EQ(p.sites(at::TUL_JObjSetMtxDirtySub), (std::vector<u32>{8}));
}

// The zoom in starts from the screen's middle toward the box's middle, with
// a step of 1 + |d / 30| per axis in single precision, and takes its first
// two steps at once.
TEST(TouLibCheckProc, ZoomInSetUpStepsAndFirstMoves) {
  Proc p;
  p.state(22);
  p.box(101, -37, 57, -15);  // middle (129, -44): the halves truncate toward zero
  p.set_u32(at::timer, 77);
  p.run(at::fn_8018B090, {0});
  const f32 k = std::bit_cast<f32>(0x3D08882Fu);  // 0.033333
  const f32 targets[3] = {129.0f, 44.0f, -150.0f}, starts[3] = {320.0f, -240.0f, 0.0f};
  for (u32 a = 0; a < 3; ++a) {
    SCOPED_TRACE(a);
    const f32 step = 1.0f + std::fabs(k * (targets[a] - starts[a]));
    EXPECT_EQ(p.cam(3 + a), targets[a]);
    EXPECT_EQ(p.cam(6 + a), step);
    f32 pos = starts[a];
    for (int n = 0; n < 2; ++n)
      pos = pos < targets[a] ? std::min(pos + step, targets[a]) : std::max(pos - step, targets[a]);
    EXPECT_EQ(p.cam(a), pos);
  }
  EXPECT_EQ(p.timer(), 1);
  EXPECT_EQ(p.state(), 22u);
  const auto steps = p.calls_to(at::mn_8022F470);
  ASSERT_EQ(steps.size(), 4u);
  for (const auto& c : steps) EXPECT_EQ(c.arg(5), 0u);
  const auto aim = p.calls_to(at::fn_80190520);
  ASSERT_EQ(aim.size(), 1u);
  EXPECT_EQ(fsingle(aim[0].farg(1)), p.cam(0));
  EXPECT_EQ(fsingle(aim[0].farg(3)), p.cam(2));
}

TEST(TouLibCheckProc, ZoomOutSetUpStepsHaveNoOffset) {
  Proc p;
  p.state(36);
  p.box(-61, 203, 30, 9);  // middle (-46, 207)
  p.fill(at::camera_move, 36, 0x3C);
  p.run(at::fn_8018B090, {0});
  const f32 k = std::bit_cast<f32>(0x3D23D70Au);  // 0.04
  const f32 starts[3] = {-46.0f, -207.0f, -150.0f}, targets[3] = {320.0f, -240.0f, 0.0f};
  for (u32 a = 0; a < 3; ++a) {
    SCOPED_TRACE(a);
    EXPECT_EQ(p.cam(a), starts[a]);
    EXPECT_EQ(p.cam(3 + a), targets[a]);
    EXPECT_EQ(p.cam(6 + a), std::fabs(k * (targets[a] - starts[a])));
  }
  EXPECT_EQ(p.state(), 37u);
  EXPECT_TRUE(p.calls_to(at::mn_8022F410).empty());
  // The camera move is written field by field in its order.
  const auto stores = p.stores_in(at::camera_move, 36);
  ASSERT_EQ(stores.size(), 9u);
  for (u32 k2 = 0; k2 < 9; ++k2) EXPECT_EQ(stores[k2].substr(0, 8), fmt::format("{:08X}", at::camera_move + 4 * k2));
}

// The shake copies its table into the frame and reads entry t mod 10 of the
// copy, with t after its increment; plates moving up get 0.1·o − target_y.
TEST(TouLibCheckProc, ShakeReadsItsCopyOfTheTable) {
  Proc p;
  p.state(24);
  p.set_u8(node_at(kNode) + 0x04, 1);  // slot 0 down, 1..3 up
  const i32 table[10] = {3, -5, 17, -29, 41, -53, 67, -79, 83, -97};
  for (u32 k = 0; k < 10; ++k) p.set_u32(at::shake_table + 4 * k, u32(table[k]));
  for (u32 j = 0; j < 4; ++j) p.set_field(j, 0x14, 111 + 4 * i32(j));
  p.set_u8(slot_at(kNode, 2) + 0x04, 0);
  const f32 tenth = std::bit_cast<f32>(0x3DCCCCCDu);
  for (const i32 t : {8, 9, 19}) {
    SCOPED_TRACE(t);
    p.set_u32(at::timer, u32(t));
    for (u32 j = 0; j < 4; ++j) p.set_f32(joint(j) + 0x3C, -1.0f);
    p.run(at::fn_8018B090, {0});
    EXPECT_EQ(p.timer(), t + 1);
    const f32 o = f32(table[(t + 1) % 10]);
    EXPECT_EQ(p.f32_at(joint(0) + 0x3C), fsingle(-std::fma(f64(tenth), f64(o), 111.0)));
    EXPECT_EQ(p.f32_at(joint(1) + 0x3C), fsingle(std::fma(f64(tenth), f64(o), -115.0)));
    EXPECT_EQ(p.f32_at(joint(2) + 0x3C), -1.0f);  // unused slot
    EXPECT_EQ(p.f32_at(joint(3) + 0x3C), fsingle(std::fma(f64(tenth), f64(o), -123.0)));
    for (u32 k = 0; k < 10; ++k) EXPECT_EQ(i32(p.u32_at(kFrame + 84 + 4 * k)), table[k]);
  }
}

TEST(TouLibCheckProc, ResultSetUpTouchesUnusedSlotsToo) {
  Proc p;
  p.state(32);
  p.box(100, 20, 61, 40);  // middle x 130
  const u8 lost[4] = {2, 0, 0x81, 0};
  for (u32 j = 0; j < 4; ++j) {
    p.set_u8(slot_at(kNode, j) + 0x04, j < 2 ? 1 : 0);
    p.set_u8(slot_at(kNode, j) + 0x20, lost[j]);
    p.set_field(j, 0x0C, 500 + i32(j));
    p.set_field(j, 0x14, -600 - i32(j));
    p.set_field(j, 0x10, 700 + i32(j));
  }
  p.run(at::fn_8018B090, {0});
  for (u32 j = 0; j < 4; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(p.field(j, 0x0C), lost[j] ? -600 - i32(j) : 500 + i32(j));
    EXPECT_EQ(p.field(j, 0x14), lost[j] ? 500 + i32(j) : -600 - i32(j));
    EXPECT_EQ(p.field(j, 0x10), lost[j] ? 700 + i32(j) : 130);
  }
  EXPECT_EQ(p.state(), 33u);
  const auto aim = p.calls_to(at::fn_80190520);
  ASSERT_EQ(aim.size(), 1u);
  EXPECT_EQ(aim[0].farg(1), 130.0);
  EXPECT_EQ(aim[0].farg(2), -40.0);
  EXPECT_EQ(aim[0].farg(3), -150.0);
}

// The final places are signed halfwords; the target is written only once all
// four slots are done.
TEST(TouLibCheckProc, FinalPlaceIsSignExtendedOnceAllSlotsAreDone) {
  Proc p;
  p.state(33);
  p.set_u32(at::tour + 0x0C, 3);
  p.set_u16(at::final_places + 12, 0xFF38);
  p.set_u16(at::final_places + 14, 0x8001);
  for (u32 j = 0; j < 4; ++j) {
    p.set_u8(slot_at(kNode, j) + 0x20, j == 1 ? 0 : 3);
    p.set_field(j, 0x1C, 10);
    p.set_field(j, 0x14, 15);  // lost 3 moves 5 a call
    p.set_field(j, 0x18, 38);
    p.set_field(j, 0x10, 42);
  }
  p.run(at::fn_8018B090, {0});
  EXPECT_EQ(p.state(), 33u);  // the winner still has two to go
  EXPECT_EQ(p.field(1, 0x10), 42);
  for (const u32 j : {0u, 2u, 3u}) EXPECT_EQ(p.field(j, 0x1C), 15);
  const auto steps = p.calls_to(at::mn_8022F470);
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].arg(5), 5u);
  EXPECT_EQ(steps[1].arg(5), 2u);
  EXPECT_EQ(steps[1].arg(3), slot_at(kNode, 1) + 0x18);
  EXPECT_EQ(p.f32_at(joint(1) + 0x38), 40.0f);
  EXPECT_EQ(p.f32_at(joint(0) + 0x3C), -15.0f);
  p.run(at::fn_8018B090, {0});
  EXPECT_EQ(p.state(), 34u);
  EXPECT_EQ(p.field(1, 0x10), -200);
  EXPECT_EQ(p.field(1, 0x14), -32767);
}

TEST(TouLibCheckProc, HandOffStoresInOrder) {
  Proc p;
  p.state(38);
  p.set_u32(at::timer, 120);
  for (u32 j = 0; j < 4; ++j) p.set_u8(slot_at(kNode, j) + 0x20, j == 2 ? 0 : 1);
  const u32 w = slot_at(kNode, 2);
  p.set_u8(w + 0x21, 0x91), p.set_u8(w + 0x22, 0x01), p.set_u8(w + 0x23, 0x93);
  p.set_u8(w + 0x24, 0x94), p.set_u8(w + 0x25, 0x95), p.set_u8(w + 0x26, 0x96);
  p.set_u16(w + 0x28, 0x8765);
  const u32 n = slot_at(kNext, kNextSlot);
  p.fill(n, 44, 0x20);
  p.run(at::fn_8018B090, {0});
  EXPECT_EQ(p.stores_off_stack(),
            (std::vector<std::string>{store(node_at(kNode) + 1, "00"), store(n + 0x04, "01"), store(n + 0x24, "94"),
                                      store(n + 0x25, "95"), store(n + 0x26, "96"), store(n + 0x21, "91"),
                                      store(n + 0x22, "01"), store(n + 0x23, "93"), store(w + 0x04, "00"),
                                      store(w + 0x22, "03"), store(at::tour, "00000027")}));
  EXPECT_EQ(p.u16_at(n + 0x28), u16(u8(0x20 + 7 * 0x28) << 8 | u8(0x20 + 7 * 0x29)));  // the name id stays
}

// A decided node whose four slots all lost has nobody to hand on: the match
// is still over and nothing outside the node's slots is read as a slot.
TEST(TouLibCheckProc, HandOffWithoutAWinnerStillEndsTheMatch) {
  Proc p;
  p.state(38);
  p.set_u32(at::timer, 120);
  for (u32 j = 0; j < 4; ++j) p.set_u8(slot_at(kNode, j) + 0x20, 1);
  const u32 n = slot_at(kNext, kNextSlot);
  p.run(at::fn_8018B090, {0});
  for (const auto& s : p.stores_off_stack()) {
    const u32 a = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    EXPECT_FALSE(a >= n && a < n + 44) << s;
    EXPECT_FALSE(a >= node_at(kNode + 1) && a < node_at(64)) << s;
  }
  EXPECT_EQ(p.u8_at(node_at(kNode) + 1), 0);
  EXPECT_EQ(p.state(), 39u);
}

// With no pending match the proc has no node to work on in any state.
TEST(TouLibCheckProc, NoPendingMatchTouchesNothing) {
  for (u32 state = 20; state <= 39; ++state) {
    SCOPED_TRACE(state);
    Proc p;
    p.set_u8(node_at(kNode) + 0x01, 0);
    p.fill(at::tour + 4, 0x30, 0x05);  // node 64's bytes would be these
    p.state(state);
    p.set_u32(at::timer, 200);
    p.run(at::fn_8018B090, {0});
    EXPECT_TRUE(p.stores_off_stack().empty());
    EXPECT_TRUE(p.f.calls().empty());
  }
}

}  // namespace
}  // namespace korv::game::tou_lib_check_presentation_test
