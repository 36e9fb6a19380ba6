// Items rolling down slopes: the pull of the floor (cleared on flat ground,
// downhill along the floor, watched for direction changes and for a floor
// that turned on the same line), the start of the roll, one frame of rolling
// with friction, speed limit and stop, and the spin from the rolling speed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/tests/item_core35.h"
#include "item_fp_oracles.h"
#include "ppc/fp.h"

namespace korv::game::item_core35::rolling {
namespace {

using item_smoke::plant;

// Checks the rolling routines one at a time against expected values worked out in the tests, with
// their callees replaced by stubs in a Rig. A test builds a Rig, plants the routine's call sites
// where it needs them, overwrites the fields its case varies and calls run, which passes the
// object in r3. It then reads back the item's fields, the logged calls with their arguments, and
// in places the order of the stores. The slope pull leaves an acceleration on the item, the start
// turns rolling on, and each rolling frame adds that acceleration to the speed before spinning and
// moving the item.
constexpr u32 kPull = 0x80277040, kStart = 0x80277544, kRoll = 0x8027737C, kSpin = 0x802775F0;
constexpr u32 kAngleXY = 0x8000D790, kAngle = 0x8000D620, kCross = 0x8000D530, kNormalizeXY = 0x8000D3B0;
constexpr u32 kVecAdd = 0x80342D54, kContactNormal = 0x80276408, kTurnModel = 0x80274A64;
constexpr u32 kAttrs = 0x80A81000, kCommon = 0x80A86000, kDisplacement = 0x80A9C000;
constexpr u32 kFloorBits = 0x18000;

using item_fp::expect_vec;
using item_fp::sqrtf4;
using item_fp::V;

// Rounds each product to single precision before adding, as separate multiply and add instructions
// do. A fused multiply-add skips one rounding and can differ in the last bit, which would then
// carry into the root compared bit for bit.
f32 squared_xy(f32 x, f32 y) { return f32(ppc::fadds(ppc::fmuls(x, x), ppc::fmuls(y, y))); }

// Takes the hexadecimal address before the colon of each logged store and keeps the log's order,
// so a test can ask which of two fields was written last.
std::vector<u32> store_addresses(const mem::WriteLog& log) {
  std::vector<u32> out;
  for (const std::string& s : testing::store_texts(log)) out.push_back(u32(std::stoul(s.substr(0, s.find(':')), nullptr, 16)));
  return out;
}

// The stubs capture this and read theta, phi and c2 when they are called, so a test may change
// those after construction. For the same reason a Rig must stay where it was built: a moved or
// copied one would leave stubs pointing at the old object.
struct Rig {
  testing::PortFixture f;
  f32 theta = 0.5f, phi = 0.0f;
  V c2{0.6f, -0.8f, 0.0f};
  V u_seen{}, n_seen{}, d_seen{};

  Rig() {
    f.register_unit("vantor/it/itmaplib");
    link_item(f);
    f.set_u32(kItem + 0xCC, kAttrs);
    f.set_u32(0x804D6D28, kCommon);
    f.set_f32(kAttrs + 0x50, 2.0f);
    f.set_f32(kAttrs + 0x54, 0.5f);
    f.set_u32(kCommon + 0x38, 3);
    f.set_f32(kCommon + 0xC0, 0.125f);
    f.set_f32(kCommon + 0xC4, 0.25f);
    f.set_f32(kCommon + 0xC8, 4.0f);
    f.set_f32(kCommon + 0xCC, 0.0625f);
    f.set_u32(kItem + 0x4AC, kFloorBits);
    set_vec(kItem + 0x4CC, {0.5f, 0.75f, 0.0f});
    // Points roughly against the default downhill direction (0.6, -0.8), so a run with these
    // defaults counts one direction change, from 1 to 2, still below the limit of 3. The z of 9 is
    // there to show that the pull leaves it alone.
    set_vec(kItem + 0x88, {-1.25f, 1.5f, 9.0f});
    f.set_u32(kItem + 0xC2C, 0x44);
    f.set_u32(kItem + 0xC30, 0x45);
    f.set_u32(kItem + 0xD58, 1);
    // The vectors are copied at the time of the call because they live in the routine's stack
    // frame, which may be reused before the test looks at them.
    f.stub(kAngleXY, [this](rt::Cpu& c) {
      n_seen = vec(c.regs.gpr[3]);
      u_seen = vec(c.regs.gpr[4]);
      c.regs.fpr[1].ps0 = theta;
    });
    // The slope pull crosses twice. The call is already logged when the stub runs, so a count of 1
    // means the first cross, which gets an axis along z; the second gets c2, the downhill
    // direction that is then scaled by the pull.
    f.stub(kCross, [this](rt::Cpu& c) {
      if (f.calls_to(kCross).size() == 1) {
        d_seen = vec(c.regs.gpr[4]);
        write_vec(c, c.regs.gpr[5], {0.0f, 0.0f, 1.0f});
      } else {
        write_vec(c, c.regs.gpr[5], c2);
      }
    });
    f.stub(kContactNormal, [](rt::Cpu& c) { write_vec(c, c.regs.gpr[5], {-0.5f, 0.25f, 0.0f}); });
    f.stub(kAngle, [this](rt::Cpu& c) { c.regs.fpr[1].ps0 = phi; });
    // Reads both operands before writing, since rolling passes the velocity as an operand and as
    // the output.
    f.stub(kVecAdd, [](rt::Cpu& c) {
      const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], out = c.regs.gpr[5];
      const V va = vec(c, a), vb = vec(c, b);
      write_vec(c, out, {va.x + vb.x, va.y + vb.y, va.z + vb.z});
    });
    // Leaves z untouched and divides both components by the length of the original pair.
    f.stub(kNormalizeXY, [](rt::Cpu& c) {
      const u32 a = c.regs.gpr[3];
      const f32 x = single_at(c, a), y = single_at(c, a + 4), len = std::sqrt(x * x + y * y);
      rt::write32(c, a, bits(x / len));
      rt::write32(c, a + 4, bits(y / len));
    });
    f.stub(kTurnModel);
  }
  rt::Cpu& cpu() { return f.cpu(); }
  static V vec(rt::Cpu& c, u32 at) { return {single_at(c, at), single_at(c, at + 4), single_at(c, at + 8)}; }
  V vec(u32 at) { return vec(cpu(), at); }
  static void write_vec(rt::Cpu& c, u32 at, V v) {
    rt::write32(c, at, bits(v.x));
    rt::write32(c, at + 4, bits(v.y));
    rt::write32(c, at + 8, bits(v.z));
  }
  void set_vec(u32 at, V v) {
    f.set_f32(at, v.x);
    f.set_f32(at + 4, v.y);
    f.set_f32(at + 8, v.z);
  }
  mem::WriteLog run(u32 fn, u32 r4 = 0) {
    cpu().regs.gpr[3] = kGObj;
    cpu().regs.gpr[4] = r4;
    return f.call(fn);
  }
};

// The acceleration cleared (its last stores: y first, then x), and r3 = 0.
void expect_cleared(Rig& r, const mem::WriteLog& log) {
  EXPECT_EQ(r.cpu().regs.gpr[3], 0u);
  std::vector<u32> acc;
  for (const u32 at : store_addresses(log))
    if (at == kItem + 0x88 || at == kItem + 0x8C) acc.push_back(at);
  // Has to stop the helper here: with fewer than two stores, the unsigned size() - 2 below would
  // wrap round and index far outside the vector.
  ASSERT_GE(acc.size(), 2u);
  EXPECT_EQ((std::vector<u32>{acc[acc.size() - 2], acc.back()}), (std::vector<u32>{kItem + 0x8C, kItem + 0x88}));
  EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x88), 0u);
  EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x8C), 0u);
}

// The list is in call-site order, counted from zero, and the site() checks depend on it: the two
// crosses are sites 1 and 2.
void plant_pull(testing::PortFixture& f) { plant(f, kPull, {kAngleXY, kCross, kCross, kContactNormal, kAngle}); }

TEST(ItemSlopePull, NoPullOrFlatGroundClearsTheAcceleration) {
  struct Case {
    const char* what;
    f32 pull, theta;
    bool asks;
  };
  // The flat limit is 0.125, so 0.124 of either sign counts as flat, and so does a NaN angle. The
  // asks column separates the two exits: a negligible pull leaves before the angle is requested,
  // flat ground after it.
  const Case cases[] = {{"a pull of nearly nothing", -0.000009f, 0.5f, false},
                        {"a zero pull", 0.0f, 0.5f, false},
                        {"flat ground", 2.0f, 0.124f, true},
                        {"flat ground the other way", 2.0f, -0.124f, true},
                        {"a NaN angle", 2.0f, kNaN, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rig r;
    plant_pull(r.f);
    r.f.set_f32(kAttrs + 0x50, k.pull);
    r.theta = k.theta;
    const mem::WriteLog log = r.run(kPull);
    expect_cleared(r, log);
    EXPECT_EQ(r.f.calls_to(kAngleXY).size(), k.asks ? 1u : 0u);
    EXPECT_TRUE(r.f.calls_to(kCross).empty());
    // The previous acceleration is kept before the angle is asked for.
    if (k.asks) {
      expect_vec(r.vec(kItem + 0x94), {-1.25f, 1.5f, 9.0f});
    } else {
      EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x94), 0u);
    }
  }
}

TEST(ItemSlopePull, TheAccelerationRunsDownTheFloor) {
  Rig r;
  plant_pull(r.f);
  // The magnitude 0.5 passes the flat limit of 0.125, and the negative sign makes the routine
  // cross the normal with (0, -1, 0), as d_seen shows below. Using the up vector for both signs
  // would send the item uphill on one of the two slopes.
  r.theta = -0.5f;
  r.run(kPull);
  EXPECT_EQ(r.cpu().regs.gpr[3], 1u);
  const auto angle = r.f.calls_to(kAngleXY);
  ASSERT_EQ(angle.size(), 1u);
  const u32 fr = angle[0].sp;
  EXPECT_EQ(angle[0].arg(3), fr + 0x5C);
  EXPECT_EQ(angle[0].arg(4), fr + 0x20);
  expect_vec(r.n_seen, {0.5f, 0.75f, 0.0f});
  expect_vec(r.u_seen, {0.0f, 1.0f, 0.0f});
  const auto cross = r.f.calls_to(kCross);
  ASSERT_EQ(cross.size(), 2u);
  // The first result, at +0x44, becomes the first operand of the second cross, and the floor
  // normal at +0x5C is used in both. Swapping the operands of either one would reverse the
  // resulting direction.
  EXPECT_EQ((std::vector<u32>{cross[0].arg(3), cross[0].arg(4), cross[0].arg(5)}),
            (std::vector<u32>{fr + 0x5C, fr + 0x50, fr + 0x44}));
  EXPECT_EQ((std::vector<u32>{cross[1].arg(3), cross[1].arg(4), cross[1].arg(5)}),
            (std::vector<u32>{fr + 0x44, fr + 0x5C, fr + 0x38}));
  EXPECT_EQ(cross[0].lr, site(kPull, 1));
  EXPECT_EQ(cross[1].lr, site(kPull, 2));
  expect_vec(r.d_seen, {0.0f, -1.0f, 0.0f});
  EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x88), bits(0.6f * 2.0f));
  EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x8C), bits(-0.8f * 2.0f));
  // The pull scales x and y alone; z keeps the 9 it had before the call.
  EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x90), bits(9.0f));
  const auto normal = r.f.calls_to(kContactNormal);
  ASSERT_EQ(normal.size(), 1u);
  EXPECT_EQ(normal[0].arg(3), kGObj);
  EXPECT_EQ(normal[0].arg(4), kItem + 0x378);
  EXPECT_EQ(normal[0].arg(5), fr + 0x08);
  const auto phi = r.f.calls_to(kAngle);
  ASSERT_EQ(phi.size(), 1u);
  EXPECT_EQ(phi[0].arg(3), fr + 0x08);
  EXPECT_EQ(phi[0].arg(4), kItem + 0xAC);
}

TEST(ItemSlopePull, TheTurnTheHistoryAndTheDirectionChanges) {
  struct Case {
    const char* what;
    f32 pull, phi;
    u32 line;          // +0xC30 (the recorded contact line is 0x44)
    V previous;        // +0x88 before the call
    u32 changes;       // +0xD58 before
    u32 result, mode;  // r3 and +0xD5C after
    u32 changes_after;
    bool cleared;
  };
  // A turn needs a magnitude of at least 0.25 on the same line; it sets mode 2 and leaves the
  // count at 1 even though the direction differs. Otherwise the previous acceleration is divided
  // by the pull and compared with (0.6, -0.8). (-1.2, -1.6) over 2 is (-0.6, -0.8), so a sign
  // change in x alone counts. (-1.2, 1.6) over -2 is (0.6, -0.8), the same direction, whereas over
  // 2 it is a change. Zeros of either sign count as no history.
  const Case cases[] = {
      {"the floor turned on the same line", 2.0f, 0.25f, 0x44, {1.0f, 1.0f, 0.0f}, 1, 1, 2, 1, false},
      {"the floor turned the other way on the same line", 2.0f, -0.3f, 0x44, {1.0f, 1.0f, 0.0f}, 1, 1, 2, 1, false},
      {"turned on another line", 2.0f, 0.3f, 0x45, {0.0f, -0.0f, 0.0f}, 1, 1, 7, 1, false},
      {"no previous acceleration", 2.0f, 0.1f, 0x44, {-0.0f, 0.0f, 0.0f}, 1, 1, 7, 1, false},
      {"the same direction", 2.0f, kNaN, 0x44, {1.2f, -1.6f, 0.0f}, 1, 1, 7, 1, false},
      {"a changed direction is counted", 2.0f, 0.1f, 0x44, {-1.2f, -1.6f, 0.0f}, 1, 1, 7, 2, false},
      {"the last change allowed cuts the roll", 2.0f, 0.1f, 0x44, {1.2f, 1.6f, 0.0f}, 2, 0, 7, 0, true},
      // An uphill pull divides the previous acceleration by a negative pull.
      {"an uphill pull, same direction", -2.0f, 0.1f, 0x44, {-1.2f, 1.6f, 0.0f}, 1, 1, 7, 1, false},
      {"a pull of 2 with that history changes", 2.0f, 0.1f, 0x44, {-1.2f, 1.6f, 0.0f}, 1, 1, 7, 2, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rig r;
    plant_pull(r.f);
    r.f.set_f32(kAttrs + 0x50, k.pull);
    r.phi = k.phi;
    r.f.set_u32(kItem + 0xC30, k.line);
    r.set_vec(kItem + 0x88, k.previous);
    r.f.set_u32(kItem + 0xD58, k.changes);
    // No branch stores 7, so finding it afterwards shows that the mode was left alone.
    r.f.set_u32(kItem + 0xD5C, 7);
    const mem::WriteLog log = r.run(kPull);
    EXPECT_EQ(r.cpu().regs.gpr[3], k.result);
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xD5C), k.mode);
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xD58), k.changes_after);
    // The copy at +0x94 is made before the outcome is known, so it holds the old acceleration even
    // in the case where the current one is cleared.
    expect_vec(r.vec(kItem + 0x94), k.previous);
    if (k.cleared) {
      expect_cleared(r, log);
    } else {
      EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x88), bits(0.6f * k.pull));
      EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x8C), bits(-0.8f * k.pull));
    }
  }
}

TEST(ItemRollStart, TheModeThePullAndTheSpeed) {
  struct Case {
    const char* what;
    u32 mode, pulls;
    V v, v2;
    u32 result;
  };
  // The start compares the squared speed in x and y with 0.0625. 0.125 + 0.125 is 0.25, whose
  // square is exactly 0.0625 and is enough; 0.125 + 0.12 gives about 0.0600 and is not, although
  // its length of 0.245 is above 0.0625. The z of 5 does not count.
  const Case cases[] = {
      {"no rolling mode", 0, 1, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0},
      {"the slope does not pull", 1, 0, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0},
      {"fast enough", 1, 1, {0.125f, 0.0f, 5.0f}, {0.125f, 0.0f, 0.0f}, 1},
      {"just too slow", 1, 1, {0.125f, 0.0f, 5.0f}, {0.12f, 0.0f, 0.0f}, 0},
      {"mode 2 starts at zero speed", 2, 1, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rig r;
    plant(r.f, kStart, {kPull, kVecAdd});
    r.f.stub(kPull, [&k](rt::Cpu& c) { c.regs.gpr[3] = k.pulls; });
    r.f.set_u32(kItem + 0xD5C, k.mode);
    r.set_vec(kItem + 0x40, k.v);
    r.set_vec(kItem + 0x70, k.v2);
    r.f.set_u8(kItem + 0xDCB, 0xA4);
    r.run(kStart);
    EXPECT_EQ(r.cpu().regs.gpr[3], k.result);
    EXPECT_EQ(rt::read8(r.cpu(), kItem + 0xDCB), k.result ? 0xA5 : 0xA4);
    // A successful start turns mode 2 into mode 1, so the start from zero speed holds once per
    // turned floor. A refused start keeps the mode.
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xD5C), k.result ? 1u : k.mode);
    // The mode is tested before the slope is asked, which matters because the pull routine itself
    // stores the acceleration, its history and the change count.
    EXPECT_EQ(r.f.calls_to(kPull).size(), k.mode ? 1u : 0u);
    const auto add = r.f.calls_to(kVecAdd);
    ASSERT_EQ(add.size(), k.mode && k.pulls ? 1u : 0u);
    if (!add.empty()) {
      EXPECT_EQ(add[0].arg(3), kItem + 0x40);
      EXPECT_EQ(add[0].arg(4), kItem + 0x70);
      // The sum goes to the routine's frame, so testing the speed leaves both stored velocities as
      // they were.
      EXPECT_EQ(add[0].arg(5), add[0].sp + 0x10);
    }
  }
}

TEST(ItemRoll, NothingWithoutTheBitOrTheMode) {
  // 0xFE has the other bits of the byte set but not 0x01, so the first pair fails on the rolling
  // bit and the second on the mode.
  for (const auto& [dcb, mode] : {std::pair<u8, u32>{0xFE, 1}, std::pair<u8, u32>{0x01, 0}}) {
    Rig r;
    r.f.set_u8(kItem + 0xDCB, dcb);
    r.f.set_u32(kItem + 0xD5C, mode);
    r.set_vec(kItem + 0x7C, {1.0f, 2.0f, 3.0f});
    r.run(kRoll, kDisplacement);
    EXPECT_TRUE(r.f.calls().empty());
    expect_vec(r.vec(kItem + 0x7C), {1.0f, 2.0f, 3.0f});
  }
}

TEST(ItemRoll, OneFrameOfRolling) {
  struct Case {
    const char* what;
    V velocity, acceleration;
    bool limited, stops;
  };
  // Friction is 0.5. The first case gives (2, 1), length 2.24, below the limit of 4. The second
  // gives (5, 6), length 7.81, and is cut to about (2.56, 3.07). The third gives (0.15, 0), whose
  // square 0.0225 is below the stop value of 0.0625.
  const Case cases[] = {
      {"friction only", {3.0f, 1.0f, 0.5f}, {1.0f, 1.0f, 0.25f}, false, false},
      {"above the limit", {9.0f, 13.0f, 0.0f}, {1.0f, -1.0f, 0.0f}, true, false},
      {"too slow stops", {0.2f, 0.1f, 0.0f}, {0.1f, -0.1f, 0.0f}, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rig r;
    plant(r.f, kRoll, {kVecAdd, kNormalizeXY, kSpin, kTurnModel, kVecAdd});
    r.f.stub(kSpin);
    r.f.set_u8(kItem + 0xDCB, 0x11);
    r.f.set_u32(kItem + 0xD5C, 1);
    r.set_vec(kItem + 0x7C, k.velocity);
    r.set_vec(kItem + 0x88, k.acceleration);
    r.set_vec(kDisplacement, {100.0f, 200.0f, 300.0f});
    const mem::WriteLog log = r.run(kRoll, kDisplacement);
    // The acceleration is added first and friction applied to the sum, so this frame's pull is
    // damped too. z takes the acceleration but no friction.
    f32 x = (k.velocity.x + k.acceleration.x) * 0.5f, y = (k.velocity.y + k.acceleration.y) * 0.5f;
    const f32 z = k.velocity.z + k.acceleration.z;
    const f64 sq = squared_xy(x, y);
    // A zero square is used as it is: the root is built on a reciprocal estimate, which is
    // infinite at zero.
    const f32 s = f32(sq > 0 ? sqrtf4(sq) : sq);
    EXPECT_EQ(k.limited, s > 4.0f);
    const auto norm = r.f.calls_to(kNormalizeXY);
    ASSERT_EQ(norm.size(), k.limited ? 1u : 0u);
    if (k.limited) {
      EXPECT_EQ(norm[0].arg(3), kItem + 0x7C);
      const f32 len = std::sqrt(x * x + y * y);
      x = x / len * 4.0f;
      y = y / len * 4.0f;
    }
    // The root is kept in the frame's single slot.
    if (sq > 0) {
      // r1 is back at the caller's value after the return, so the routine's frame of 56 bytes
      // starts that far below it. The read works because nothing has run since to overwrite the
      // slot.
      EXPECT_EQ(rt::read32(r.cpu(), r.cpu().regs.gpr[1] - 56 + 0x18), bits(s));
    }
    const auto add = r.f.calls_to(kVecAdd);
    EXPECT_EQ(add.at(0).arg(3), kItem + 0x88);
    EXPECT_EQ(add.at(0).arg(4), kItem + 0x7C);
    EXPECT_EQ(add.at(0).arg(5), kItem + 0x7C);
    if (k.stops) {
      EXPECT_EQ(rt::read8(r.cpu(), kItem + 0xDCB), 0x10);
      EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x7C), 0u);
      EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x80), 0u);
      std::vector<u32> zeroed;
      for (const u32 at : store_addresses(log))
        if (at == kItem + 0x7C || at == kItem + 0x80) zeroed.push_back(at);
      // The stop clears y and then x, the same order in which the slope pull clears the
      // acceleration.
      EXPECT_EQ(zeroed.back(), kItem + 0x7C);
      EXPECT_EQ(zeroed[zeroed.size() - 2], kItem + 0x80);
      EXPECT_EQ(add.size(), 1u);
      EXPECT_TRUE(r.f.calls_to(kSpin).empty());
      expect_vec(r.vec(kDisplacement), {100.0f, 200.0f, 300.0f});
      continue;
    }
    EXPECT_EQ(rt::read8(r.cpu(), kItem + 0xDCB), 0x11);
    expect_vec(r.vec(kItem + 0x7C), {x, y, z});
    const auto spin = r.f.calls_to(kSpin);
    ASSERT_EQ(spin.size(), 1u);
    EXPECT_EQ(spin[0].arg(3), kGObj);
    EXPECT_EQ(spin[0].arg(4), kItem + 0x7C);
    EXPECT_EQ(r.f.calls_to(kTurnModel).at(0).arg(3), kGObj);
    ASSERT_EQ(add.size(), 2u);
    EXPECT_EQ(add[1].arg(3), kItem + 0x7C);
    EXPECT_EQ(add[1].arg(4), kDisplacement);
    EXPECT_EQ(add[1].arg(5), add[1].sp + 0x1C);
    // Site 4 is the last entry in the planted list, which places this addition after the spin and
    // the model turn.
    EXPECT_EQ(add[1].lr, site(kRoll, 4));
    // The displacement gets the speed after friction and limiting, with z included. The sum is
    // formed in the frame first and then copied out.
    expect_vec(r.vec(kDisplacement), {x + 100.0f, y + 200.0f, z + 300.0f});
  }
}

TEST(ItemRollSpin, TheSpinFromTheRollingSpeed) {
  struct Case {
    f32 vx, vy, facing;
    bool keeps_sign;  // bit 0x40 of +0xDCB
    f32 radius;
  };
  // For (3, 4) the speed is 5, and a radius of 2 gives 2.5 before the constant factor. A radius of
  // 0 gives infinity with speed and NaN without, and both are compared by their bits.
  const Case cases[] = {
      {3.0f, 4.0f, 1.0f, true, 2.0f},   {-3.0f, 4.0f, 1.0f, true, 2.0f},   {0.0f, 4.0f, -1.0f, false, 2.0f},
      {-3.0f, 4.0f, -1.0f, false, 2.0f}, {3.0f, 4.0f, 1.0f, false, 2.0f},  {0.7f, -0.3f, 1.0f, true, 1.3f},
      {3.0f, 4.0f, 1.0f, true, 0.0f},   {0.0f, 0.0f, 1.0f, true, 0.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.vx << " " << k.vy << " " << k.facing << " " << k.keeps_sign << " " << k.radius);
    Rig r;
    constexpr u32 kV = 0x80A9D000;
    r.set_vec(kV, {k.vx, k.vy, 0.0f});
    r.f.set_f32(kItem + 0x34, 1.0f);
    r.f.set_f32(kItem + 0x2C, k.facing);
    r.f.set_f32(kItem + 0xC20, k.radius);
    // 0xBF sets the bits around 0x40 and clears that one, so a routine testing the wrong bit would
    // take the wrong branch.
    r.f.set_u8(kItem + 0xDCB, k.keeps_sign ? 0x40 : 0xBF);
    r.run(kSpin, kV);
    const f64 sq = squared_xy(k.vx, k.vy);
    const f64 s = sq > 0 ? sqrtf4(sq) : sq;
    f64 spin = ppc::fmuls(f64(std::bit_cast<f32>(0x3F59999Au)), ppc::fdivs(s, k.radius));
    // Rolling against the facing flips the sign, and a zero x speed counts as not negative.
    // Without the 0x40 bit the result is also multiplied by minus the facing: (-3, 4) facing -1
    // stays positive, while (3, 4) facing 1 becomes negative.
    if ((k.vx < 0) != (k.facing < 0)) spin = -spin;
    if (!k.keeps_sign) spin = ppc::fmuls(spin, -f64(k.facing));
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xD3C), bits(f32(spin)));
  }
  // A zero of either sign at +0x34 means no spin is kept, and the word at +0xD3C must then be left
  // unwritten rather than set to zero.
  for (const f32 zero : {0.0f, -0.0f}) {
    Rig r;
    r.f.set_f32(kItem + 0x34, zero);
    r.f.set_u32(kItem + 0xD3C, 0x12345678);
    r.run(kSpin, 0x80A9D000);
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xD3C), 0x12345678u);
  }
}

}  // namespace
}  // namespace korv::game::item_core35::rolling
