// The push-on stage's light rig on the port fixture: the settings given to
// the chain's lights, the two appended lights, the on-init, and the process's
// distances, sort, switching, direction sum, aim light and mirror light, each
// checked in the process's own frame against a reference worked out from the
// steps with the guest's float operations.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "game/shared/square_root.h"
#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "ppc/fp_arith.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_pushon_lights_test {
namespace stage_pushon_lights_test {
namespace {

// Calls the rig's on-init, its process and three helpers one at a time and compares their calls,
// stack contents and stored words with expected values. The fixture's stubs replace the light
// library and the vector functions: points and interests come from host maps, while flags, colours
// and chain links stay in guest memory. set_lights fills the maps and the ground's light table,
// run_process makes the call, and measure works out the distances and sorted order that the
// expectations build on. Vectors passed to the setters are copied during the call, because they
// lie in stack frames that are gone afterwards.
constexpr u32 kRigOnInit = 0x802187A8, kRigProc = 0x80218888, kAddAim = 0x80218ED4, kAddMirror = 0x80218FC0,
              kConfigure = 0x802190D0;
constexpr u32 kConfigs = 0x803E7BAC, kLinkHead = 0x804D7824, kAimDesc = 0x803E7B74, kMirrorDesc = 0x803E7B90,
              kAimStart = 0x803B8458, kMirrorStart = 0x803B8464, kSumStart = 0x803B844C;
constexpr u32 kP1 = 0x801C57A4, kGetPos = 0x80086644, kScale = 0x801C0498, kAssert = 0x80388220,
              kLGetFlags = 0x8036539C, kLSetFlags = 0x803653B4, kLClearFlags = 0x803653CC, kLGetPos = 0x80366D70,
              kLGetInterest = 0x80366E38, kLSetPos = 0x80366CE8, kLSetInterest = 0x80366DB0, kLGetColor = 0x80366CB0,
              kLSetColor = 0x80366CA4, kLSetAttn = 0x80366CD0, kLoadDesc = 0x803672DC, kVecSub = 0x8000D4C4,
              kVecAdd = 0x8000D46C, kVecNormalize = 0x8000D2EC;
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kLightGObj = 0x80700000, kLinkArray = 0x80701000,
              kAim = 0x80720000, kMirror = 0x80720100, kFighter = 0x80650000;
// Size of the process's stack frame: during its calls r1 is this far below the caller's value. The
// tests use it to find the process's local vectors from outside.
constexpr u32 kFrame = 0x190;

// The records are 0x100 apart, so the low bit of an address is 0 and free to serve as a mark in
// the sort test. A record has its flags at +8, the next light at +0xC and its colour at +0x10.
constexpr u32 light(u32 i) { return 0x80710000 + 0x100 * i; }
f32 as_f32(u32 w) { return std::bit_cast<f32>(w); }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 s32f(f64 v) { return f32(v); }

struct Vec {
  f32 x, y, z;
  bool operator==(const Vec&) const = default;
};
Vec vec_at(rt::Cpu& c, u32 a) { return {as_f32(rt::read32(c, a)), as_f32(rt::read32(c, a + 4)), as_f32(rt::read32(c, a + 8))}; }
void put_vec(rt::Cpu& c, u32 a, Vec v) {
  rt::write32(c, a, bits(v.x));
  rt::write32(c, a + 4, bits(v.y));
  rt::write32(c, a + 8, bits(v.z));
}
// What the normalising stand-in below makes of a vector.
Vec normalised(Vec v) {
  // The squares are summed in double and each quotient is rounded to single once. A zero or NaN
  // length returns the vector as it came, so no division by zero takes place.
  const f64 length = std::sqrt(f64(v.x) * v.x + f64(v.y) * v.y + f64(v.z) * v.z);
  if (!(length > 0.0)) return v;
  return {f32(v.x / length), f32(v.y / length), f32(v.z / length)};
}
// Compares bit patterns instead of values: 0.0 and -0.0 count as different, and a NaN matches a
// NaN with the same bits.
void expect_same(Vec got, Vec want, const char* what) {
  EXPECT_EQ(bits(got.x), bits(want.x)) << what << " x " << got.x << " " << want.x;
  EXPECT_EQ(bits(got.y), bits(want.y)) << what << " y " << got.y << " " << want.y;
  EXPECT_EQ(bits(got.z), bits(want.z)) << what << " z " << got.z << " " << want.z;
}

struct Light {
  u16 flags;
  f32 x, y;
  bool has_point = true;
  u32 colour = 0x80402010;
  bool has_interest = true;
};

// A vector as it was at the moment of a call, with the stack pointer of that call, so that a test
// can check both the contents and the offset within the frame.
struct Seen {
  u32 sp = 0;
  Vec v;
};

// Holds the port fixture together with the host-side state its stubs read and record. The stubs
// capture this, so a test can change scale, player or the maps after construction and the next
// call sees the new values.
struct PushOnLights : ::testing::Test {
  testing::PortFixture f;
  f32 scale = 1.0f;
  std::map<u32, Vec> points, interests;
  Vec player{0, 0, 0};
  std::vector<Seen> adds, set_positions, set_interests;
  std::vector<u32> mirror_colours;
  PushOnLights() {
    f.register_unit("vantor/gr/grpushon");
    f.stub(kAssert);
    // The assert stub has no handler, so a failed assertion is recorded as a call and the routine
    // carries on.
    f.stub(kLSetAttn);
    f.stub(kScale, [this](rt::Cpu& c) { c.regs.fpr[1] = {f64(scale), f64(scale)}; });
    f.stub(kP1, [](rt::Cpu& c) { c.regs.gpr[3] = kFighter; });
    f.stub(kGetPos, [this](rt::Cpu& c) { put_vec(c, c.regs.gpr[4], player); });
    f.stub(kLGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read16(c, c.regs.gpr[3] + 8); });
    f.stub(kLSetFlags, [](rt::Cpu& c) {
      rt::write16(c, c.regs.gpr[3] + 8, u16(rt::read16(c, c.regs.gpr[3] + 8) | c.regs.gpr[4]));
    });
    f.stub(kLClearFlags, [](rt::Cpu& c) {
      rt::write16(c, c.regs.gpr[3] + 8, u16(rt::read16(c, c.regs.gpr[3] + 8) & ~c.regs.gpr[4]));
    });
    f.stub(kLGetPos, [this](rt::Cpu& c) { answer_point(c, points); });
    f.stub(kLGetInterest, [this](rt::Cpu& c) { answer_point(c, interests); });
    f.stub(kLSetPos, [this](rt::Cpu& c) { set_positions.push_back({c.regs.gpr[1], vec_at(c, c.regs.gpr[4])}); });
    f.stub(kLSetInterest, [this](rt::Cpu& c) { set_interests.push_back({c.regs.gpr[1], vec_at(c, c.regs.gpr[4])}); });
    f.stub(kLGetColor, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], rt::read32(c, c.regs.gpr[3] + 0x10)); });
    // Records the colour for the mirror light and leaves the record at +0x10 alone, so the lights'
    // planted colours survive a run.
    f.stub(kLSetColor, [this](rt::Cpu& c) {
      if (c.regs.gpr[3] == kMirror) mirror_colours.push_back(rt::read32(c, c.regs.gpr[4]));
    });
    // Each descriptor has one fixed light as its answer: kAimDesc gives kAim and any other address
    // gives kMirror.
    f.stub(kLoadDesc, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == kAimDesc ? kAim : kMirror; });
    f.stub(kVecSub, [](rt::Cpu& c) { vector_op(c, false); });
    f.stub(kVecAdd, [this](rt::Cpu& c) {
      // The addend is noted before the sum is stored, so it is the value the guest passed even if
      // both operands were the same vector.
      adds.push_back({c.regs.gpr[1], vec_at(c, c.regs.gpr[4])});
      vector_op(c, true);
    });
    f.stub(kVecNormalize, [](rt::Cpu& c) { put_vec(c, c.regs.gpr[3], normalised(vec_at(c, c.regs.gpr[3]))); });
    plant_calls(f, kRigOnInit, {kConfigure, kLGetFlags, kAddAim, kAddMirror, kRigProc});
    plant_calls(f, kConfigure, {kScale, kAssert, kLSetColor, kLSetPos, kLSetAttn});
    plant_calls(f, kAddAim, {kLoadDesc, kLSetPos, kLSetFlags});
    plant_calls(f, kAddMirror, {kLoadDesc, kLSetPos});
    // The list has one entry per call site, in order, which is why targets repeat. kLGetPos stands
    // four times: twice for the distances, once for the direction sum and once for the mirror
    // light. The order matters to the test that reads return offsets.
    plant_calls(f, kRigProc,
                {kP1,        kGetPos,       kLGetPos,   kLGetPos,      kLSetFlags, kLClearFlags,  kLGetPos,
                 kVecSub,    kVecNormalize, kVecAdd,    kVecNormalize, kVecAdd,    kLSetPos,      kLSetInterest,
                 kLSetFlags, kLGetColor,    kLSetColor, kLGetPos,      kLSetPos,   kLGetInterest, kLSetInterest});
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0xC4, kLightGObj);
    f.set_u32(kGround + 0x16C, kAim);
    f.set_u32(kGround + 0x170, kMirror);
    // The on-init finds the light object through this array, at +0x10 from where the head points.
    f.set_u32(kLinkHead, kLinkArray);
    f.set_u32(kLinkArray + 0x10, kLightGObj);
    put_vec(f.cpu(), kSumStart, {0, 0, 0});
  }
  // Answers 0 for a light missing from the table and then leaves the caller's vector untouched.
  // What the caller sees in that case is what it put there itself.
  static void answer_point(rt::Cpu& c, const std::map<u32, Vec>& table) {
    // The lookup has to come first, since r3 carries the light on entry and the answer on return.
    const auto it = table.find(c.regs.gpr[3]);
    c.regs.gpr[3] = it == table.end() ? 0 : 0x80000000;  // found: any nonzero answer
    if (it != table.end()) put_vec(c, c.regs.gpr[4], it->second);
  }
  static void vector_op(rt::Cpu& c, bool add) {
    // Both operands are read in full before the result is stored over the first.
    const Vec a = vec_at(c, c.regs.gpr[3]), b = vec_at(c, c.regs.gpr[4]);
    if (add)
      put_vec(c, c.regs.gpr[3], {s32f(ppc::fadds(a.x, b.x)), s32f(ppc::fadds(a.y, b.y)), s32f(ppc::fadds(a.z, b.z))});
    else
      put_vec(c, c.regs.gpr[3], {s32f(ppc::fsubs(a.x, b.x)), s32f(ppc::fsubs(a.y, b.y)), s32f(ppc::fsubs(a.z, b.z))});
  }
  u32& r(u32 n) { return f.cpu().regs.gpr[n]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  // Empties the recorded calls and vectors between cases. Player, scale, replaced stubs and guest
  // memory stay as they are, so a case must set those it depends on.
  void clear() {
    f.clear_calls();
    adds.clear();
    set_positions.clear();
    set_interests.clear();
    mirror_colours.clear();
  }
  // The recorded lights of the process.
  void set_lights(const std::vector<Light>& lights) {
    // The maps are emptied first, so that a light without a point in this case does not answer
    // with the point of an earlier one.
    points.clear();
    interests.clear();
    f.set_u32(kGround + 0x168, u32(lights.size()));
    for (u32 i = 0; i < lights.size(); ++i) {
      const Light& l = lights[i];
      f.set_u32(kGround + 0xC8 + 4 * i, light(i));
      f.set_u16(light(i) + 8, l.flags);
      f.set_u32(light(i) + 0x10, l.colour);
      if (l.has_point) points[light(i)] = {l.x, l.y, 7.0f};
      if (l.has_interest) interests[light(i)] = {l.x + 1.0f, -4.0f, 2.5f};
    }
  }
  // Distances and the sorted order, as the steps give them.
  struct Measure {
    std::vector<f32> dist;
    std::vector<u32> order;
  };
  // Reference for the process's measuring and sorting. Kinds 1 and 2 take the distance in x and y,
  // kind 3 the distance in x alone, and kind 0 starts at -100. Values below 10 are then raised to
  // 10. From the origin, a kind-1 light at (30, 40) measures 50, a kind-3 light at (-75, 900)
  // measures 75 and a kind-0 light ends at 10.
  Measure measure(const std::vector<Light>& lights) const {
    Measure m;
    for (const Light& l : lights) {
      f64 d = 0;
      const u32 kind = l.flags & 3;
      if (kind == 1 || kind == 2) {
        // Each operation rounds to single by itself, as the guest's instructions do. One
        // expression in double could differ in the last bit, and the test compares bits.
        const f64 dx = ppc::fsubs(player.x, l.x), dy = ppc::fsubs(player.y, l.y);
        d = guest_sqrtf(ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy)));
      } else if (kind == 3) {
        d = ppc::fsubs(player.x, l.x);
        if (d < 0.0) d = -d;
      } else {
        d = -100.0;
      }
      f32 s = f32(d);
      // The comparison is false for a NaN, so an unmeasurable distance stays NaN instead of
      // becoming 10.
      if (10.0f > s) s = 10.0f;
      m.dist.push_back(s);
    }
    const u32 n = u32(lights.size());
    for (u32 i = 0; i < n; ++i) m.order.push_back(i);
    // A selection sort that swaps, so equal distances need not keep their order. In the case with
    // ties, lights 4 and 5 at 10 are swapped to the front, and the lights at 20 end up as 2, 3, 0,
    // 1, 6.
    for (u32 j = 0; j < n; ++j) {
      f32 min = std::numeric_limits<f32>::max();
      // k starts at 0, not at j. When no distance from j on is below the largest float, position j
      // swaps with position 0: four lights at infinity or NaN end in the order 3, 0, 1, 2. A
      // version starting at j would leave them as 0, 1, 2, 3.
      u32 k = 0;
      for (u32 i = j; i < n; ++i)
        if (min > m.dist[m.order[i]]) {
          k = i;
          min = m.dist[m.order[i]];
        }
      std::swap(m.order[j], m.order[k]);
    }
    return m;
  }
  mem::WriteLog run_process() {
    // r3 is set for each run, because the stubs use it for their answers.
    r(3) = kGObj;
    return f.call(kRigProc);
  }
};

TEST_F(PushOnLights, DistancesAndTheirSort) {
  struct Case {
    const char* what;
    std::vector<Light> lights;
    Vec player;
  };
  const f32 inf = std::numeric_limits<f32>::infinity(), nan = std::numeric_limits<f32>::quiet_NaN();
  const std::vector<Case> cases = {
      {"three kinds", {{0, 0, 0}, {1, 30, 40}, {2, -20, 0}, {3, -75, 900}, {6, 3, 4}, {7, 2, 0}}, {0, 0, 0}},
      {"player off the origin", {{2, 105, 50}, {2, -5, 10}, {3, 5, 0}, {1, 0.1f, 0.2f}, {6, 99, -3}}, {5, 10, 3}},
      {"ties", {{3, 20, 0}, {3, -20, 0}, {2, 0, 20}, {3, 20, 5}, {0, 0, 0}, {4, 1, 1}, {3, -20, 1}}, {0, 0, 0}},
      {"far and unmeasurable", {{0, 0, 0}, {3, 50, 0}, {3, inf, 0}, {3, nan, 0}, {3, 60, 0}}, {0, 0, 0}},
      {"all far", {{3, inf, 0}, {3, -inf, 0}, {3, nan, 0}, {3, inf, 0}}, {0, 0, 0}},
      {"seven lights", {{6, 70, 0}, {6, 60, 0}, {6, 50, 0}, {6, 40, 0}, {6, 30, 0}, {6, 20, 0}, {6, 11, 0}}, {0, 0, 0}},
      {"three lights", {{1, 0, 10.5f}, {2, 0, 10.25f}, {3, 9.5f, 0}}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    clear();
    player = c.player;
    set_lights(c.lights);
    const Measure want = measure(c.lights);
    std::vector<f32> dist;
    std::vector<u32> order;
    // Replaces the fixture's stub to look into the process's frame while it still exists. The
    // distances lie at +0x60 and the order at +0xB0, which is 80 bytes or 20 lights further on.
    // The vectors are cleared first because the process calls this for both the aim and the mirror
    // light.
    f.stub(kLSetInterest, [&](rt::Cpu& cpu) {
      dist.clear();
      order.clear();
      for (u32 i = 0; i < c.lights.size(); ++i) {
        dist.push_back(as_f32(rt::read32(cpu, cpu.regs.gpr[1] + 0x60 + 4 * i)));
        order.push_back(rt::read32(cpu, cpu.regs.gpr[1] + 0xB0 + 4 * i));
      }
    });
    run_process();
    ASSERT_EQ(dist.size(), want.dist.size()) << c.what;
    for (u32 i = 0; i < dist.size(); ++i) EXPECT_EQ(bits(dist[i]), bits(want.dist[i])) << c.what << " " << i;
    EXPECT_EQ(order, want.order) << c.what;
    // The five nearest on, the rest off, in sorted order.
    std::vector<u32> switched, want_switched;
    for (const auto& call : f.calls())
      if ((call.target == kLSetFlags || call.target == kLClearFlags) && call.arg(3) != kAim) {
        EXPECT_EQ(call.arg(4), 0x20u);
        // The address and the kind of call are packed into one word: the low bit is 1 when 0x20
        // was set, which switches the light off.
        switched.push_back(call.arg(3) | (call.target == kLSetFlags ? 1 : 0));
      }
    // Positions 0 to 4 stay on. With seven lights from 70 down to 11 the order is 6, 5, 4, 3, 2,
    // 1, 0, so lights 1 and 0, at 60 and 70, are switched off.
    for (u32 k = 0; k < want.order.size(); ++k) want_switched.push_back(light(want.order[k]) | (k > 4 ? 1 : 0));
    EXPECT_EQ(switched, want_switched) << c.what;
  }
}

TEST_F(PushOnLights, DistancesAskForTheRightPoints) {
  set_lights({{1, 3, 4}, {3, 5, 0}, {2, 6, 8}, {0, 0, 0}});
  run_process();
  // The first distance site serves kinds 1 and 2 (vector at +0x54), the second kind 3 (+0x48).
  const auto asked = f.calls_to(kLGetPos);
  ASSERT_GE(asked.size(), 3u);
  EXPECT_EQ(asked[0].arg(3), light(0));
  EXPECT_EQ(asked[0].arg(4), asked[0].sp + 0x54);
  EXPECT_EQ(asked[1].arg(3), light(1));
  EXPECT_EQ(asked[1].arg(4), asked[1].sp + 0x48);
  EXPECT_EQ(asked[2].arg(3), light(2));
  EXPECT_EQ(asked[2].arg(4), asked[2].sp + 0x54);
  // The offsets tell apart two call sites with the same target. kLGetPos is the third and fourth
  // entry of the planted list, and at 4 bytes a call these return to 12 and 16.
  const auto offsets = return_offsets(f, kRigProc, kLGetPos);
  ASSERT_GE(offsets.size(), 3u);
  EXPECT_EQ(offsets[0], 12u);
  EXPECT_EQ(offsets[1], 16u);
  EXPECT_EQ(offsets[2], 12u);
  EXPECT_EQ(asked[0].sp, f.cpu().regs.gpr[1] - kFrame);
}

TEST_F(PushOnLights, WithoutPlayerOneTheRigMeasuresFromTheOrigin) {
  f.stub(kP1, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  set_lights({{3, 30, 0}, {3, -40, 0}, {3, 12, 0}});
  // Address the player vector will have inside the process's frame. It is filled with other values
  // first, so zeros found there must come from the process.
  const u32 p = f.cpu().regs.gpr[1] - kFrame + 0x10C;
  put_vec(f.cpu(), p, {1, 2, 3});
  const auto log = run_process();
  EXPECT_TRUE(f.calls_to(kGetPos).empty());
  std::vector<u32> stores;
  for (const auto& w : log)
    if (w.addr >= p && w.addr < p + 12) stores.push_back(w.addr - p);
  ASSERT_GE(stores.size(), 3u);
  // The stores run from z down to x. The first three are compared, which leaves room for later
  // writes to the same place.
  EXPECT_EQ(std::vector<u32>(stores.begin(), stores.begin() + 3), (std::vector<u32>{8, 4, 0}));
  ASSERT_EQ(set_interests.size(), 2u);
  expect_same(set_interests[0].v, {0, 0, 0}, "aim interest");
}

TEST_F(PushOnLights, WithoutALightObjectOnlyThePlayerIsAskedFor) {
  // With 0 here the process returns after asking for the player. No light is measured or switched,
  // although the table holds three.
  f.set_u32(kGround + 0xC4, 0);
  set_lights({{3, 30, 0}, {3, -40, 0}, {3, 12, 0}});
  run_process();
  std::vector<u32> t;
  for (const auto& c : f.calls()) t.push_back(c.target);
  EXPECT_EQ(t, (std::vector<u32>{kP1, kGetPos}));
}

TEST_F(PushOnLights, DirectionSumAndAimLight) {
  struct Case {
    const char* what;
    std::vector<Light> lights;
    Vec player, start;
  };
  // The lights are chosen around the height limits: below the player, level with it, between 0 and
  // 100 above, and 100 or more above. A start other than zero shows that the sum begins from the
  // stored vector.
  const std::vector<Case> cases = {
      {"above, beside and below", {{3, 5, 0}, {3, 10, 300}, {1, 40, 50}, {2, -30, -20}, {3, 60, 99.9f}}, {0, 0, 0},
       {0, 0, 0}},
      {"player high up", {{2, 1, 1}, {2, 50, 130}, {2, -80, 260}, {3, 200, 0}}, {3, 150, -1}, {0.5f, 0, 0.25f}},
      {"a light without a point", {{0, 0, 0}, {0, 20, 200, false}, {3, 30, 100}, {3, 40, 50}}, {0, 0, 0}, {0, 0, 0}},
      {"everything below: a short sum", {{0, 0, 0}, {3, 20, -5}, {3, 30, -60}}, {0, 0, 0}, {0.001f, 0, -0.002f}},
      {"exactly 100 above", {{3, 0, 50}, {3, 50, 100}, {3, 60, 100.0f}}, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    clear();
    player = c.player;
    put_vec(f.cpu(), kSumStart, c.start);
    set_lights(c.lights);
    run_process();
    const Measure m = measure(c.lights);
    // Each light from sorted position 1 that has a point adds its weighted direction.
    const f64 r = m.dist[m.order[1]];
    Vec a = c.start;
    std::vector<Vec> want_adds;
    for (u32 n = 1; n < c.lights.size(); ++n) {
      const Light& l = c.lights[m.order[n]];
      if (!l.has_point) continue;
      f64 w = ppc::fdivs(r, m.dist[m.order[n]]);
      // The 7 is the z that set_lights gives to each point.
      const Vec v = {s32f(ppc::fsubs(l.x, player.x)), s32f(ppc::fsubs(l.y, player.y)), s32f(ppc::fsubs(7.0f, player.z))};
      // Height scales the weight: nothing below the player, y / 100 up to 100, and the full weight
      // from there on. A light 50 above counts half, one exactly 100 above counts in full.
      if (v.y < 100.0f) w = v.y < 0.0f ? 0.0 : ppc::fmuls(w, ppc::fdivs(v.y, 100.0));
      // The direction is normalised before the weight is applied, so distance acts through the
      // weight alone.
      const Vec u = normalised(v);
      const Vec scaled = {s32f(ppc::fmuls(u.x, w)), s32f(ppc::fmuls(u.y, w)), s32f(ppc::fmuls(u.z, w))};
      want_adds.push_back(scaled);
      a = {s32f(ppc::fadds(a.x, scaled.x)), s32f(ppc::fadds(a.y, scaled.y)), s32f(ppc::fadds(a.z, scaled.z))};
    }
    // The extra call is the last step, which adds the player's position to the finished direction.
    ASSERT_EQ(adds.size(), want_adds.size() + 1) << c.what;
    for (u32 k = 0; k < want_adds.size(); ++k) {
      expect_same(adds[k].v, want_adds[k], c.what);
      // The sum is built up in place at +0x3C, while each scaled direction passes through the same
      // scratch vector at +0x100.
      EXPECT_EQ(f.calls_to(kVecAdd)[k].arg(3), adds[k].sp + 0x3C);
      EXPECT_EQ(f.calls_to(kVecAdd)[k].arg(4), adds[k].sp + 0x100);
    }
    // z squared is added to the rounded sum of the x and y squares. The grouping is kept because
    // another one could round differently.
    const f64 len = guest_sqrtf(
        ppc::fadds(ppc::fmuls(a.z, a.z), ppc::fadds(ppc::fmuls(a.x, a.x), ppc::fmuls(a.y, a.y))));
    // A sum shorter than 0.01 gives no usable direction, so y becomes 100 and the light comes from
    // above. In the case with everything below, the start (0.001, 0, -0.002) remains, about 0.0022
    // long, and takes this path.
    if (len < f64(0.01f)) a.y = 100.0f;
    const Vec u = normalised(a);
    // The aim light sits 20 units from the player along the sum's direction and has the player as
    // its interest.
    const Vec aim = {s32f(ppc::fadds(ppc::fmuls(u.x, 20.0), player.x)), s32f(ppc::fadds(ppc::fmuls(u.y, 20.0), player.y)),
                     s32f(ppc::fadds(ppc::fmuls(u.z, 20.0), player.z))};
    const auto positions = f.calls_to(kLSetPos);
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[0].arg(3), kAim);
    EXPECT_EQ(positions[0].arg(4), positions[0].sp + 0x3C);
    expect_same(set_positions[0].v, aim, c.what);
    const auto interests_set = f.calls_to(kLSetInterest);
    EXPECT_EQ(interests_set[0].arg(3), kAim);
    EXPECT_EQ(interests_set[0].arg(4), interests_set[0].sp + 0x10C);
    expect_same(set_interests[0].v, player, c.what);
    const auto flags = f.calls_to(kLSetFlags);
    EXPECT_EQ(flags.back().arg(3), kAim);
    EXPECT_EQ(flags.back().arg(4), 0x400u);
    const auto subs = f.calls_to(kVecSub);
    for (const auto& s : subs) {
      EXPECT_EQ(s.arg(3), s.sp + 0x100);
      EXPECT_EQ(s.arg(4), s.sp + 0x10C);
    }
  }
}

TEST_F(PushOnLights, MirrorColourFadesWhenTheThirdIsNear) {
  struct Case {
    f32 second, third;
    u32 colour;
  };
  // Kind-3 lights measure |x| exactly; the first light is kind 0 (10).
  const Case cases[] = {{20, 40, 0x80402010}, {20, 70, 0xFFFEFD7F}, {20, 69.5f, 0xFFFEFD7F}, {20, 20, 0xFFFFFFFF},
                        {33.3f, 41.7f, 0x01FF807F}, {20, 21, 0x64C8FA05}};
  for (const Case& c : cases) {
    clear();
    set_lights({{0, 0, 0}, {3, c.second, 0, true, c.colour}, {3, c.third, 0, true, 0x11111111}});
    run_process();
    const f64 d1 = c.second, d2 = c.third;
    // The fade depends on the gap between the second and third distance. From 50 on the colour is
    // copied unchanged; below that red, green and blue are multiplied by gap / 50 and truncated,
    // and alpha is kept. Distances 20 and 40 give 0.4, so 0x80, 0x40, 0x20 become 51, 25, 12.
    const f64 g = ppc::fsubs(d2, d1);
    u8 want[4] = {u8(c.colour >> 24), u8(c.colour >> 16), u8(c.colour >> 8), u8(c.colour)};
    if (ppc::fsubs(d2, d1) < 50.0) {
      const f64 k = ppc::fdivs(g, 50.0);
      for (u32 i = 0; i < 3; ++i) want[i] = u8(i32(ppc::fmuls(f64(want[i]), k)));
    }
    const u32 want_word = u32(want[0]) << 24 | u32(want[1]) << 16 | u32(want[2]) << 8 | want[3];
    ASSERT_EQ(mirror_colours.size(), 1u);
    EXPECT_EQ(mirror_colours[0], want_word) << c.second << " " << c.third;
    const auto got = f.calls_to(kLGetColor);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].arg(3), light(1));
    EXPECT_EQ(got[0].arg(4), got[0].sp + 0x38);
    // The colour goes through an aligned area under the frame.
    const auto set = f.calls_to(kLSetColor);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].arg(3), kMirror);
    EXPECT_EQ(set[0].arg(4), set[0].sp + 8);
    EXPECT_EQ(set[0].sp % 16, 0u);
    const u32 frame = got[0].sp;
    // Rounding down to 16 makes the drop depend on the frame: a frame address ending in 0 puts the
    // area 16 bytes below it, one ending in 8 puts it 24 below.
    EXPECT_EQ(set[0].sp, (frame - 12) & ~15u);
    // The final colour also stays in two words of the frame itself, and both must hold the faded
    // value.
    EXPECT_EQ(word(frame + 0x08), want_word);
    EXPECT_EQ(word(frame + 0x0C), want_word);
  }
}

TEST_F(PushOnLights, MirrorCopiesTheSecondLight) {
  struct Case {
    bool point, interest;
    u16 flags;
  };
  const Case cases[] = {{true, true, 0x0004}, {false, true, 0xFFFC}, {true, false, 0x8000}, {false, false, 0x0024}};
  for (const Case& c : cases) {
    clear();
    // Two lights at 10: the second (kind 0, without a point where the case
    // says so) sorts to position 1 and is switched on before it is copied.
    set_lights({{3, 5, 0}, {u16(c.flags & ~3), 0, 0, c.point, 0x01020304, c.interest}, {3, 30, 0}});
    f.set_u16(kMirror + 8, 0x5555);
    const auto log = run_process();
    // The switch-on clears 0x20 before the mirror copies the flags. For 0x0024 the mirror thus
    // starts from 0x0004.
    const u16 on = u16(c.flags & ~3 & ~0x20);
    std::vector<u16> stores;
    // Keeps the halfword stores to the mirror's flags and joins their bytes high byte first, in
    // guest order.
    for (const auto& w : log)
      if (w.addr == kMirror + 8 && w.data.size() == 2) stores.push_back(u16(w.data[0] << 8 | w.data[1]));
    // The mirror's flags are stored three times: the copy, the copy without 4, and that with 8
    // added. A source of 0x0004 gives 4, 0, 8. Checking all three fixes the order of the steps as
    // well as the result.
    EXPECT_EQ(stores, (std::vector<u16>{on, u16(on & ~4), u16((on & ~4) | 8)})) << c.flags;
    ASSERT_EQ(set_positions.size(), 2u);
    ASSERT_EQ(set_interests.size(), 2u);
    EXPECT_EQ(f.calls_to(kLSetPos)[1].arg(3), kMirror);
    EXPECT_EQ(f.calls_to(kLSetPos)[1].arg(4), set_positions[1].sp + 0x2C);
    EXPECT_EQ(f.calls_to(kLSetInterest)[1].arg(3), kMirror);
    EXPECT_EQ(f.calls_to(kLSetInterest)[1].arg(4), set_interests[1].sp + 0x2C);
    expect_same(set_positions[1].v, c.point ? Vec{0, 0, 7.0f} : Vec{0, 0, 0}, "mirror position");
    // Position and interest pass through the same vector at +0x2C. Without an interest it must be
    // zero, not the position left from the step before, whose z of 7 would show.
    expect_same(set_interests[1].v, c.interest ? Vec{1.0f, -4.0f, 2.5f} : Vec{0, 0, 0}, "mirror interest");
    const auto asked = f.calls_to(kLGetInterest);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].arg(3), light(1));
    EXPECT_EQ(asked[0].arg(4), asked[0].sp + 0x2C);
    EXPECT_EQ(f.calls_to(kLGetColor).at(0).arg(3), light(1));
  }
}

TEST_F(PushOnLights, ConfigureGivesTheChainItsSettings) {
  scale = 1.5f;
  // The first light keeps its settings; eleven lights follow it, of which nine are set.
  f.set_u32(kLightGObj + 0x28, light(0));
  // Light 3 has kind 1 where the others have kind 2, which is what sets off the one assertion
  // expected below. Its other bits are set to show that the flags are replaced as a whole.
  for (u32 i = 0; i < 12; ++i) {
    f.set_u32(light(i) + 0xC, i + 1 < 12 ? light(i + 1) : 0);
    f.set_u16(light(i) + 8, i == 3 ? 0xFFF1 : 0x0002);
  }
  // An entry takes 28 bytes: the colour, three floats of position, two floats for the attenuation
  // and a last word passed along with them.
  for (u32 i = 0; i < 9; ++i) {
    const u32 e = kConfigs + 28 * i;
    f.set_u32(e, 0xF0E0D000 + i);
    f.set_f32(e + 4, 0.1f * f32(i + 1));
    f.set_f32(e + 8, -3.0e38f);
    f.set_f32(e + 0xC, 1.0e-3f);
    f.set_f32(e + 0x10, 0.25f + f32(i));
    f.set_f32(e + 0x14, 8.5f + f32(i));
    f.set_u32(e + 0x18, 0x80000000 + i);
  }
  std::vector<u32> colours;
  std::vector<u16> flags_at_colour;
  // The replaced stub also notes the light's flags, which shows that they already hold 6 when the
  // colour is set.
  f.stub(kLSetColor, [&](rt::Cpu& c) {
    colours.push_back(rt::read32(c, c.regs.gpr[4]));
    flags_at_colour.push_back(rt::read16(c, c.regs.gpr[3] + 8));
    // The colour goes through an aligned area under the frame.
    EXPECT_EQ(c.regs.gpr[4], c.regs.gpr[1] + 8);
    EXPECT_EQ(c.regs.gpr[1] % 16, 0u);
  });
  r(3) = kLightGObj;
  f.call(kConfigure);
  EXPECT_EQ(f.calls_to(kScale).size(), 1u);
  EXPECT_EQ(f.calls().front().target, kScale);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);  // light 3's kind is 1
  EXPECT_EQ(asserts[0].arg(3), 0x803E7B68u);
  EXPECT_EQ(asserts[0].arg(4), 698u);
  EXPECT_EQ(asserts[0].arg(5), 0x803E7CA8u);
  const auto attn = f.calls_to(kLSetAttn);
  ASSERT_EQ(attn.size(), 9u);
  for (u32 i = 0; i < 9; ++i) {
    EXPECT_EQ(attn[i].arg(3), light(i + 1));
    EXPECT_EQ(attn[i].arg(4), 0x80000000 + i);
    // The scale applies to the float at +0x14 but not to the one at +0x10. For the first entry 8.5
    // becomes 12.75, while 0.25 is passed as it is.
    EXPECT_EQ(attn[i].farg(1), ppc::fmuls(1.5, f64(8.5f + f32(i))));
    EXPECT_EQ(attn[i].farg(2), f64(0.25f + f32(i)));
    EXPECT_EQ(colours[i], 0xF0E0D000 + i);
    EXPECT_EQ(flags_at_colour[i], 6u);
    EXPECT_EQ(rt::read16(f.cpu(), light(i + 1) + 8), 6u);
    // The positions are scaled too. -3.0e38 times 1.5 is beyond the range of a single, so the
    // expected y is minus infinity.
    const Vec want = {s32f(ppc::fmuls(0.1f * f32(i + 1), 1.5)), s32f(ppc::fmuls(-3.0e38f, 1.5)),
                      s32f(ppc::fmuls(1.0e-3f, 1.5))};
    expect_same(set_positions[i].v, want, "light position");
    EXPECT_EQ(f.calls_to(kLSetPos)[i].arg(4), set_positions[i].sp + 0x14);
    EXPECT_EQ(f.cpu().regs.gpr[1] - set_positions[i].sp, 64u);
  }
  // The first light and those after the ninth entry keep the 2 they started with.
  EXPECT_EQ(rt::read16(f.cpu(), light(0) + 8), 2u);
  EXPECT_EQ(rt::read16(f.cpu(), light(10) + 8), 2u);
  EXPECT_EQ(rt::read16(f.cpu(), light(11) + 8), 2u);
  // Per light: the colour, the position, the attenuation.
  std::vector<u32> order;
  for (const auto& c : f.calls())
    if (c.arg(3) == light(1)) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{kLSetColor, kLSetPos, kLSetAttn}));
}

TEST_F(PushOnLights, ConfigureWithoutLightsAfterTheFirst) {
  // An empty chain and a chain of one light behave alike: the scale is still asked for, then
  // nothing is set.
  for (const u32 first : {0u, light(0)}) {
    clear();
    f.set_u32(kLightGObj + 0x28, first);
    f.set_u32(light(0) + 0xC, 0);
    r(3) = kLightGObj;
    f.call(kConfigure);
    std::vector<u32> t;
    for (const auto& c : f.calls()) t.push_back(c.target);
    EXPECT_EQ(t, (std::vector<u32>{kScale})) << first;
  }
}

TEST_F(PushOnLights, AppendedLightsGoAtTheEndOfTheChain) {
  struct Case {
    u32 fn, desc, start;
    bool switched_off;
  };
  // Both helpers append the same way; they differ in descriptor, start position and in the aim
  // light being switched off with 0x20 at once.
  for (const Case& c : {Case{kAddAim, kAimDesc, kAimStart, true}, Case{kAddMirror, kMirrorDesc, kMirrorStart, false}}) {
    clear();
    f.set_u32(kLightGObj + 0x28, light(0));
    f.set_u32(light(0) + 0xC, light(1));
    f.set_u32(light(1) + 0xC, light(2));
    f.set_u32(light(2) + 0xC, 0);
    put_vec(f.cpu(), c.start, {1.5f, -2.5f, 1.0e20f});
    const u32 made = c.fn == kAddAim ? kAim : kMirror;
    f.set_u16(made + 8, 0x0002);
    f.set_u32(made + 0xC, 0);
    r(3) = kLightGObj;
    f.call(c.fn);
    EXPECT_EQ(r(3), made);
    // The new light hangs on the last of the three, and the link before it is unchanged, so the
    // chain was walked to its end.
    EXPECT_EQ(word(light(2) + 0xC), made);
    EXPECT_EQ(word(light(1) + 0xC), light(2));
    const auto load = f.calls_to(kLoadDesc);
    ASSERT_EQ(load.size(), 1u);
    EXPECT_EQ(load[0].arg(3), c.desc);
    ASSERT_EQ(set_positions.size(), 1u);
    EXPECT_EQ(f.calls_to(kLSetPos)[0].arg(3), made);
    EXPECT_EQ(f.calls_to(kLSetPos)[0].arg(4), set_positions[0].sp + 0x14);
    EXPECT_EQ(f.cpu().regs.gpr[1] - set_positions[0].sp, 40u);
    expect_same(set_positions[0].v, {1.5f, -2.5f, 1.0e20f}, "appended position");
    const auto off = f.calls_to(kLSetFlags);
    ASSERT_EQ(off.size(), c.switched_off ? 1u : 0u);
    if (c.switched_off) {
      EXPECT_EQ(off[0].arg(3), kAim);
      EXPECT_EQ(off[0].arg(4), 0x20u);
    }
  }
}

TEST_F(PushOnLights, NothingAppendedWithoutALightOrADescriptorLight) {
  struct Case {
    u32 object, first, loaded;
    bool asked;
  };
  // The three ways out: no object, an object without a first light, and a descriptor that yields
  // no light. The descriptor is loaded in the last one alone; all three return 0 and leave the
  // chain as it was.
  const Case cases[] = {{0, light(0), kAim, false}, {kLightGObj, 0, kAim, false}, {kLightGObj, light(0), 0, true}};
  for (const u32 fn : {kAddAim, kAddMirror})
    for (const Case& c : cases) {
      clear();
      f.set_u32(kLightGObj + 0x28, c.first);
      f.set_u32(light(0) + 0xC, 0);
      f.stub(kLoadDesc, [c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.loaded; });
      r(3) = c.object;
      f.call(fn);
      EXPECT_EQ(r(3), 0u);
      EXPECT_EQ(f.calls_to(kLoadDesc).size(), c.asked ? 1u : 0u);
      EXPECT_TRUE(f.calls_to(kLSetPos).empty());
      EXPECT_TRUE(f.calls_to(kLSetFlags).empty());
      EXPECT_EQ(word(light(0) + 0xC), 0u);
    }
}

TEST_F(PushOnLights, OnInitRecordsTheChainThenRunsTheProcess) {
  f.set_u32(kLightGObj + 0x28, light(0));
  const u16 flags[] = {0x0003, 0x8002, 0x0002, 0x0002};
  for (u32 i = 0; i < 4; ++i) {
    f.set_u32(light(i) + 0xC, i + 1 < 4 ? light(i + 1) : 0);
    f.set_u16(light(i) + 8, flags[i]);
    points[light(i)] = {f32(10 * i), 0, 0};
  }
  // The object word is emptied and the count filled with a stale value, so that the results below
  // must have been written by the on-init.
  f.set_u32(kGround + 0xC4, 0);
  f.set_u32(kGround + 0x168, 0x77);
  f.set_u32(kAim + 0xC, 0);
  f.set_u32(kMirror + 0xC, 0);
  r(3) = kGObj;
  f.call(kRigOnInit);
  EXPECT_EQ(word(kGround + 0xC4), kLightGObj);
  // The count is 4 although the chain ends up with six lights: aim and mirror are not in the table
  // and have words of their own at +0x16C and +0x170.
  EXPECT_EQ(word(kGround + 0x168), 4u);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(word(kGround + 0xC8 + 4 * i), light(i));
  // Recorded after the settings: the first light keeps its flags, the others are 6.
  EXPECT_EQ(word(kGround + 0x118), 3u);
  // The flags have a table of their own at +0x118, directly after room for 20 light pointers from
  // +0xC8.
  for (u32 i = 1; i < 4; ++i) EXPECT_EQ(word(kGround + 0x118 + 4 * i), 6u);
  EXPECT_EQ(word(kGround + 0x16C), kAim);
  EXPECT_EQ(word(kGround + 0x170), kMirror);
  // The aim light is appended before the mirror light, so the mirror hangs on the aim light and
  // not on the last light of the stage.
  EXPECT_EQ(word(light(3) + 0xC), kAim);
  EXPECT_EQ(word(kAim + 0xC), kMirror);
  // The player is asked for once, which shows that the process ran once at the end of the on-init.
  EXPECT_EQ(f.calls_to(kP1).size(), 1u);
  EXPECT_EQ(f.calls_to(kLSetAttn).at(0).arg(3), light(1));
}

}  // namespace
}  // namespace stage_pushon_lights_test
}  // namespace korv::game::stage_pushon_lights_test
