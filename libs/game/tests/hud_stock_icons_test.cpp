// The stock display's frame update on the port fixture: the stock icons by
// count, with the loss effect at the icon's world position and the loss
// animation running up to 10, the frames of a receiver still waiting, the
// number mode from six stocks with its clamp at 99, and the flying icons of
// a hand-over from launch to arrival; then the display process's dispatch
// by mode.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::hud_stock_icons {
namespace {

namespace at {
// Guest addresses, called or matched as call targets. 802F8298 and 802F9410 are the two routines
// under test; the rest are stubbed, and the last test stubs 802F8298 too.
constexpr u32 lbVector_8000DE38 = 0x8000DE38;
constexpr u32 Player_GetStocks = 0x80033BD8;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 gm_80168BF8 = 0x80168BF8;
constexpr u32 ifStock_802F8298 = 0x802F8298;
constexpr u32 ifStock_802F89F8 = 0x802F89F8;
constexpr u32 fn_802F9410 = 0x802F9410;
constexpr u32 TUL_TObjReqAnimAll = 0x8035E800;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
}  // namespace at

constexpr u32 P = 1, kGObj = 0x80550000, kHud = 0x804A1378;
// Display records are 84 bytes apart, indexed by player. The receiver is player 4's record, the
// one the fixture names as flying icon 0's target.
constexpr u32 kDisplay = 0x804A157C + 84 * P, kReceiver = 0x804A157C + 84 * 4;
// The HUD's own records start 8 bytes in and are 80 bytes apart: the joint table begins at +4 and
// the stored stock count is the last word, at +0x4C.
constexpr u32 kJoints = kHud + 8 + 80 * P + 4, kStocks = kHud + 8 + 80 * P + 0x4C;
// Base of the update's 136-byte stack frame. The vectors it passes by address are expected at
// fixed offsets from here, +24 for flying icons and +36 for lost ones.
constexpr u32 kFrame = testing::kStackTop - 136;

// The 0x200 spacing leaves room for the objects the fixture nests inside each joint's block, the
// furthest at +0x180.
constexpr u32 jnt(u32 i) { return 0x80600000 + 0x200 * i; }
f32 get(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// One effect request. The position is copied while the call is running, because it lies in the
// caller's stack frame and may be overwritten before the test looks at it.
struct Spawn {
  u32 id, owner, at;
  std::array<f32, 3> pos;
};

// Builds one player's display in guest memory and stubs what the update calls. Memory persists
// between updates, so a test can step an animation frame by frame; stubs read `stocks` at call
// time, so it can be changed between updates.
struct HudStockIcons : ::testing::Test {
  testing::PortFixture f;
  u32 stocks = 3;
  std::vector<Spawn> spawns;
  HudStockIcons() {
    f.register_unit("vantor/if/ifstock");
    for (const u32 a : {at::TUL_TObjReqAnimAll, at::TUL_AObjSetRate, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll,
                        at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlagsAll, at::TUL_JObjSetMtxDirtySub, at::__assert,
                        at::ifStock_802F89F8})
      f.stub(a);
    f.stub(at::Player_GetStocks, [this](rt::Cpu& c) { c.regs.gpr[3] = stocks; });
    f.stub(at::gm_80168BF8, [](rt::Cpu& c) { c.regs.fpr[1] = {3.0, 3.0}; });
    f.stub(at::efSync_Spawn, [this](rt::Cpu& c) {
      const u32 a = c.regs.gpr[5];
      spawns.push_back({c.regs.gpr[3], c.regs.gpr[4], a, {get(c, a), get(c, a + 4), get(c, a + 8)}});
    });
    // The path's point at parameter f1: start + f1 (1, 2, 4) as singles.
    f.stub(at::lbVector_8000DE38, [](rt::Cpu& c) {
      // The unequal slopes make a mixed-up axis visible: at parameter 0.5 the three offsets are
      // 0.5, 1 and 2.
      const f32 t = f32(c.regs.fpr[1].ps0);
      for (u32 a = 0; a < 3; ++a)
        rt::write32(c, c.regs.gpr[4] + 4 * a, std::bit_cast<u32>(get(c, c.regs.gpr[3] + 4 * a) + t * f32(1u << a)));
    });
    // Order and counts here fix the return offsets checked below. Each planted call takes 4 bytes,
    // so two Player_GetStocks calls fill 0 to 7 and the first TUL_JObjSetFlagsAll call sits at 8
    // and returns to 12. Reordering or resizing an entry shifts the expected offsets of those
    // after it.
    plant_call_counts(f, at::ifStock_802F8298,
                      {{at::Player_GetStocks, 2},
                       {at::TUL_JObjSetFlagsAll, 6},
                       {at::TUL_JObjClearFlagsAll, 6},
                       {at::TUL_JObjReqAnimAll, 8},
                       {at::efSync_Spawn, 4},
                       {at::gm_80168BF8, 4},
                       {at::TUL_TObjReqAnimAll, 4},
                       {at::TUL_AObjSetRate, 4},
                       {at::lbVector_8000DE38, 2},
                       {at::__assert, 8},
                       {at::TUL_JObjSetMtxDirtySub, 4},
                       {at::TUL_JObjAnimAll, 2}});
    plant_call_counts(f, at::fn_802F9410,
                      {{at::ifStock_802F89F8, 2},
                       {at::ifStock_802F8298, 2},
                       {at::TUL_JObjReqAnimAll, 2},
                       {at::gm_80168BF8, 2},
                       {at::TUL_TObjReqAnimAll, 2},
                       {at::TUL_AObjSetRate, 2},
                       {at::TUL_JObjAnimAll, 2}});
    // The object leads to the root joint at +0x28 and to its display record at +0x2C; the routines
    // under test get only the object's address.
    f.set_u32(kGObj + 0x28, jnt(0));
    f.set_u32(kGObj + 0x2C, kDisplay);
    f.set_u8(kDisplay + 0, P);
    f.set_u8(kDisplay + 2, 1);
    f.set_u8(kDisplay + 3, 4);  // flying icon 0 goes to player 4
    // Table index and joint number agree: 0 is the root, 1 to 5 the stock icons, 6 and 7 the
    // flying icons, 14 to 16 the number display.
    for (u32 i = 0; i < 17; ++i) {
      const u32 j = jnt(i);
      f.set_u32(kJoints + 4 * i, j);
      f.set_u32(j + 0x14, 0x02000000);
      // The chain from a joint to its texture at +0xC0 and that texture's animation at +0x180.
      // Each link must be set, as the calls on the texture and its animation are checked against
      // these addresses.
      f.set_u32(j + 0x18, j + 0x40);
      f.set_u32(j + 0x40 + 8, j + 0x80);
      f.set_u32(j + 0x80 + 8, j + 0xC0);
      f.set_u32(j + 0xC0 + 0x64, j + 0x180);
      // Translations differ by joint, so an expected position identifies its icon. Joint 0 gives
      // the root (-30, 20, 0), which converts between icon and world positions.
      f.set_f32(j + 0x38, 1.25f * f32(i) - 30.0f);
      f.set_f32(j + 0x3C, 0.5f * f32(i) + 20.0f);
      f.set_f32(j + 0x40, f32(i));
    }
  }
  // Bytes 0 to 4 are the stock icons' loss frames, bytes 5 and 6 the flying icons' frames, where 0
  // means idle. They sit at +5 to +11, just before the path at +0x0C.
  void frames(std::array<u8, 7> fr) {
    for (u32 k = 0; k < 7; ++k) f.set_u8(kDisplay + 5 + k, fr[k]);
  }
  std::array<u8, 7> frames_now() {
    std::array<u8, 7> out{};
    for (u32 k = 0; k < 7; ++k) out[k] = rt::read8(f.cpu(), kDisplay + 5 + k);
    return out;
  }
  // Runs one frame. The call log and spawns are emptied first, so later checks see this frame
  // alone.
  void update() {
    f.clear_calls();
    spawns.clear();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(at::ifStock_802F8298);
  }
  std::vector<std::pair<u32, f64>> requests() const {
    std::vector<std::pair<u32, f64>> out;
    for (const auto& c : f.calls_to(at::TUL_JObjReqAnimAll)) out.emplace_back(c.arg(3), c.farg(1));
    return out;
  }
  // The first argument of each call to the target, in call order. For the two flag routines it
  // also checks that the flag passed is 0x10.
  std::vector<u32> joints_of(u32 target) const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) {
      out.push_back(c.arg(3));
      if (target == at::TUL_JObjSetFlagsAll || target == at::TUL_JObjClearFlagsAll) {
        EXPECT_EQ(c.arg(4), 0x10u) << "the hidden flag";
      }
    }
    return out;
  }
};

// `settled` goes into the display's byte +2, which is 0 while a receiver still waits for its
// flying icon. `stored` is the count the update writes back, which can differ from the count it
// was given.
struct IconCase {
  const char* what;
  u32 stocks;
  u8 settled;
  std::array<u8, 7> before, after;
  std::vector<u32> lost;  // icons given the loss effect, in order
  u32 stored;
};

TEST_F(HudStockIcons, StockIconsByCount) {
  // A lost icon at frame 0 moves to 1 and spawns the effect in that same update; a frame already
  // above 0 counts up without one, so 5 becomes 6 and 10 stays. Icons within the count return to
  // 0. A count of -3 is stored as 1, so icons 1 to 4 are lost together.
  const IconCase cases[] = {
      {"3 of 5: two losses at once", 3, 1, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 1, 0, 0}, {3, 4}, 3},
      {"loss animation runs up and holds at 10", 3, 1, {0, 0, 0, 5, 10, 0, 0}, {0, 0, 0, 6, 10, 0, 0}, {}, 3},
      {"frame 9 reaches 10", 4, 1, {0, 0, 0, 0, 9, 0, 0}, {0, 0, 0, 0, 10, 0, 0}, {}, 4},
      {"a stock gained back shows at once", 5, 1, {0, 0, 0, 10, 7, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {}, 5},
      {"a waiting receiver shows frame 10, no loss effect",
       2,
       0,
       {0, 0, 0, 0, 0, 0, 0},
       {10, 10, 10, 10, 10, 0, 0},
       {},
       2},
      {"no stock", 0, 1, {10, 10, 10, 10, 0, 0, 0}, {10, 10, 10, 10, 1, 0, 0}, {4}, 0},
      {"a negative count shows one icon", u32(-3), 1, {0, 0, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 0, 0}, {1, 2, 3, 4}, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    stocks = k.stocks;
    f.set_u8(kDisplay + 2, k.settled);
    frames(k.before);
    update();
    EXPECT_EQ(rt::read32(f.cpu(), kStocks), k.stored);
    EXPECT_EQ(frames_now(), k.after);
    const u32 n = std::min<u32>(k.stored, 5);
    std::vector<u32> shown;
    for (u32 u = 0; u < n; ++u) shown.push_back(jnt(1 + u));
    // Only icons within the count have the hidden flag cleared. Lost icons get no flag call, just
    // the frame request checked below.
    EXPECT_EQ(joints_of(at::TUL_JObjClearFlagsAll), shown);
    // Joint 14 hidden first, then the idle flying icons 6 and 7.
    EXPECT_EQ(joints_of(at::TUL_JObjSetFlagsAll), (std::vector<u32>{jnt(14), jnt(6), jnt(7)}));
    const auto req = requests();
    ASSERT_EQ(req.size(), 5u);
    // The requested frame is the one after this update's step, not the one the icon started with.
    for (u32 u = 0; u < 5; ++u) EXPECT_EQ(req[u], std::make_pair(jnt(1 + u), f64(k.after[u]))) << u;
    ASSERT_EQ(spawns.size(), k.lost.size());
    for (u32 n2 = 0; n2 < k.lost.size(); ++n2) {
      const u32 i = 1 + k.lost[n2];
      EXPECT_EQ(spawns[n2].id, 1140u);
      EXPECT_EQ(spawns[n2].owner, kGObj);
      EXPECT_EQ(spawns[n2].at, kFrame + 36);
      // World position is the icon's translation plus the root's. For lost icon 3 that is joint 4:
      // (-25, 22, 4) + (-30, 20, 0) = (-55, 42, 4).
      EXPECT_EQ(spawns[n2].pos, (std::array<f32, 3>{(1.25f * f32(i) - 30.0f) + (-30.0f),
                                                    (0.5f * f32(i) + 20.0f) + 20.0f, f32(i) + 0.0f}));
    }
    // The position travels by address, so the call carries no floating-point arguments.
    for (const auto& c : f.calls_to(at::efSync_Spawn)) EXPECT_FALSE(c.float_args());
    // The character texture of every icon and both flying icons.
    EXPECT_EQ(f.calls_to(at::TUL_TObjReqAnimAll).size(), 7u);
    for (const auto& c : f.calls_to(at::gm_80168BF8)) EXPECT_EQ(c.arg(3), P);
    EXPECT_EQ(joints_of(at::TUL_JObjAnimAll), std::vector<u32>{jnt(0)});
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F8298u, 0x8005FDDCu), (std::vector<u32>{92, 92, 92, 92}));
  // Five returns from the stock icons' site, then two from the flying icons' site. The next two
  // checks follow the same pattern.
  EXPECT_EQ(testing::return_offsets(f, 0x802F8298u, 0x80168BF8u),
            (std::vector<u32>{108, 108, 108, 108, 108, 116, 116}));
  EXPECT_EQ(testing::return_offsets(f, 0x802F8298u, 0x8035E800u),
            (std::vector<u32>{124, 124, 124, 124, 124, 132, 132}));
  EXPECT_EQ(testing::return_offsets(f, 0x802F8298u, 0x8036530Cu),
            (std::vector<u32>{140, 140, 140, 140, 140, 148, 148}));
  EXPECT_EQ(testing::return_offsets(f, 0x802F8298u, 0x80371D9Cu), (std::vector<u32>{12, 20, 20}));
  EXPECT_EQ(testing::return_offsets(f, 0x802F8298u, 0x80371F9Cu), (std::vector<u32>{36}));
}

TEST_F(HudStockIcons, NumberModeFromSixStocks) {
  struct Case {
    u32 stocks, stored;
    f64 first;
    bool second_shown;
    f64 second;
  };
  // The first digit goes to joint 16 and the second to joint 15, each as an animation frame: 57
  // requests 5 and 7, and 120 is clamped to 99 and requests 9 and 9. Below 10 the lone digit stays
  // on joint 16 and joint 15 is hidden.
  for (const Case k : {Case{6, 6, 6, false, 0}, Case{9, 9, 9, false, 0}, Case{10, 10, 1, true, 0},
                       Case{57, 57, 5, true, 7}, Case{120, 99, 9, true, 9}}) {
    SCOPED_TRACE(k.stocks);
    stocks = k.stocks;
    // Starting at 3 tells a reset from a step: the first icon must go to 0 and the others straight
    // to 10, where counting up would leave 4.
    frames({3, 3, 3, 3, 3, 0, 0});
    update();
    EXPECT_EQ(rt::read32(f.cpu(), kStocks), k.stored);
    EXPECT_EQ(joints_of(at::TUL_JObjClearFlagsAll), std::vector<u32>{jnt(14)});
    std::vector<std::pair<u32, f64>> want = {{jnt(16), k.first}};
    if (k.second_shown) want.emplace_back(jnt(15), k.second);
    for (u32 u = 0; u < 5; ++u) want.emplace_back(jnt(1 + u), u == 0 ? 0.0 : 10.0);
    EXPECT_EQ(requests(), want);
    std::vector<u32> hidden;
    if (!k.second_shown) hidden.push_back(jnt(15));
    hidden.push_back(jnt(6));
    hidden.push_back(jnt(7));
    EXPECT_EQ(joints_of(at::TUL_JObjSetFlagsAll), hidden);
    EXPECT_EQ(frames_now(), (std::array<u8, 7>{0, 10, 10, 10, 10, 0, 0}));
    EXPECT_TRUE(spawns.empty());
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F8298u, 0x8036F8BCu), (std::vector<u32>{68, 72, 76, 76, 76, 76, 76}));
}

TEST_F(HudStockIcons, FlyingIconFromLaunchToArrival) {
  const u32 path = kDisplay + 0x0C;
  // Nine floats make three points: (-6, -3.5, -1), (1.5, 4, 6.5) and (9, 11.5, 14).
  for (u32 a = 0; a < 9; ++a) f.set_f32(path + 4 * a, 2.5f * f32(a) - 6.0f);
  stocks = 2;
  f.set_u8(kReceiver + 2, 0);
  // Two stocks with the other three icons already at 10 cause no loss effects, so every spawn seen
  // belongs to the flying icon, which starts at frame 1.
  frames({0, 0, 10, 10, 10, 1, 0});
  const f32 sx = -6.0f, sy = -3.5f, sz = -1.0f;  // the path's start
  for (u32 step = 1; step <= 12; ++step) {
    SCOPED_TRACE(step);
    update();
    const u8 now = rt::read8(f.cpu(), kDisplay + 5 + 5);
    if (step <= 10) {
      // The frame is used before it is advanced: step 1 draws frame 1 at parameter 0.1 and stores
      // 2, and step 10 draws the path's end at 1.0 and stores 11.
      EXPECT_EQ(now, step + 1);
      const auto along = f.calls_to(at::lbVector_8000DE38);
      ASSERT_EQ(along.size(), 1u);
      EXPECT_EQ(along[0].arg(3), path);
      EXPECT_EQ(along[0].arg(4), kFrame + 24);
      // The parameter is a product rounded to single and then widened, so a running sum or a
      // double product could differ in the last bits.
      const f32 t = 0.1f * f32(step);
      EXPECT_EQ(along[0].farg(1), f64(t));
      // The flying icon is placed at the point minus the root's translation.
      EXPECT_EQ(get(f.cpu(), jnt(6) + 0x38), (sx + t) - (-30.0f));
      EXPECT_EQ(get(f.cpu(), jnt(6) + 0x3C), (sy + 2 * t) - 20.0f);
      EXPECT_EQ(get(f.cpu(), jnt(6) + 0x40), (sz + 4 * t) - 0.0f);
      const u32 effect = step == 1 ? 1141 : step == 10 ? 1142 : 0;
      ASSERT_EQ(spawns.size(), effect ? 1u : 0u);
      if (effect) {
        EXPECT_EQ(spawns[0].id, effect);
        EXPECT_EQ(spawns[0].owner, kGObj);
        EXPECT_EQ(spawns[0].at, kFrame + 24);
        // The effects take x and y from the path's first or last point but z from the current
        // point. At step 10 that is (9, 11.5, 3), although the last point's z is 14.
        const f32 ex = step == 1 ? sx : 2.5f * 6 - 6.0f, ey = step == 1 ? sy : 2.5f * 7 - 6.0f;
        EXPECT_EQ(spawns[0].pos, (std::array<f32, 3>{ex, ey, (sz + 4 * t) - 0.0f}));
      }
      EXPECT_EQ(joints_of(at::TUL_JObjClearFlagsAll), (std::vector<u32>{jnt(1), jnt(2), jnt(6)}));
      EXPECT_EQ(rt::read8(f.cpu(), kReceiver + 2), 0u);
    } else if (step == 11) {
      // Frame 11 is the arrival: the frame returns to 0 and the receiver's byte +2 becomes 1,
      // ending its wait. No path point is computed and no effect spawned.
      EXPECT_EQ(now, 0u);
      EXPECT_EQ(rt::read8(f.cpu(), kReceiver + 2), 1u);
      EXPECT_TRUE(f.calls_to(at::lbVector_8000DE38).empty());
      EXPECT_TRUE(spawns.empty());
    } else {
      EXPECT_EQ(now, 0u);
      // One update later the icon is idle and hidden again, as joint 7 has been throughout.
      EXPECT_EQ(joints_of(at::TUL_JObjSetFlagsAll), (std::vector<u32>{jnt(14), jnt(6), jnt(7)}));
    }
  }
}

TEST_F(HudStockIcons, DisplayProcessDispatchesByMode) {
  // Replaces the real frame update, so that mode 0 is seen as a single call and adds no animation
  // requests of its own.
  f.stub(at::ifStock_802F8298);
  // Modes 3 and 200 have no handler and must neither call an update nor request an animation.
  for (const u8 mode : {0, 1, 2, 3, 200}) {
    SCOPED_TRACE(int(mode));
    f.set_u8(kDisplay + 1, mode);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(at::fn_802F9410);
    EXPECT_EQ(f.calls_to(at::ifStock_802F8298).size(), mode == 0 ? 1u : 0u);
    EXPECT_EQ(f.calls_to(at::ifStock_802F89F8).size(), mode == 2 ? 1u : 0u);
    for (const auto& c : f.calls())
      if (c.target == at::ifStock_802F8298 || c.target == at::ifStock_802F89F8) {
        EXPECT_EQ(c.arg(3), kGObj);
      }
    // Mode 1 resets icon 1 with the character texture and animates the display.
    const auto req = requests();
    ASSERT_EQ(req.size(), mode == 1 ? 1u : 0u);
    if (mode == 1) {
      EXPECT_EQ(req[0], std::make_pair(jnt(1), 0.0));
      EXPECT_EQ(f.calls_to(at::gm_80168BF8)[0].arg(3), P);
      // The texture is reached through the fixture's chain, and its frame 3 is what the
      // gm_80168BF8 stub returned for this player.
      EXPECT_EQ(f.calls_to(at::TUL_TObjReqAnimAll)[0].arg(3), jnt(1) + 0xC0);
      EXPECT_EQ(f.calls_to(at::TUL_TObjReqAnimAll)[0].farg(1), 3.0);
      EXPECT_EQ(f.calls_to(at::TUL_AObjSetRate)[0].arg(3), jnt(1) + 0x180);
      EXPECT_EQ(f.calls_to(at::TUL_AObjSetRate)[0].farg(1), 0.0) << "the icon texture held";
      EXPECT_EQ(joints_of(at::TUL_JObjAnimAll), std::vector<u32>{jnt(0)});
    }
  }
}

}  // namespace
}  // namespace korv::game::hud_stock_icons
