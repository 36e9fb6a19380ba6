// The shrine route's light update around player 1: distances by light kind,
// the selection sort and its tie rule, which lights stay on, the follow
// light's place and the specular light's colour fade and flags.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_shrine_route_light_update_test {
namespace stage_shrine_route_light_update_test {
namespace {

// Calls the light update on a port fixture whose stubs play the player, the lights and the vector
// functions, then checks what it did. set_lights builds the rig's list in guest memory, run makes
// the call, and the tests read the results from three places: the calls and vectors the stubs
// recorded, the flags in the light records, and the update's own locals, which are still in stack
// memory after it returns. Tests change the player, the colour or the list before running.
constexpr u32 kGObj = 0x80600000, kGp = 0x80610000, kLights = 0x80630000, kFighter = 0x80660000,
              kLightGObj = 0x80670000, kFollow = 0x80680000, kSpecular = 0x80690000;
constexpr u32 kDirInit = 0x803B8360;
constexpr u32 kGetP1 = 0x801C57A4, kGetPos = 0x80086644, kLightPos = 0x80366D70, kSetFlags = 0x803653B4,
              kClearFlags = 0x803653CC, kVecSub = 0x8000D4C4, kVecAdd = 0x8000D46C, kNormalize = 0x8000D2EC,
              kSetPos = 0x80366CE8, kSetInterest = 0x80366DB0, kGetInterest = 0x80366E38, kGetColour = 0x80366CB0,
              kSetColour = 0x80366CA4;
constexpr u32 kUpdate = 0x8020A21C;
// The update's frame is taken to be 400 bytes below the stack top. The kFrame offsets in these
// tests rest on that size and on where the locals lie in it, so a change to either moves them
// together.
constexpr u32 kFrame = testing::kStackTop - 400;

constexpr u32 light(u32 n) { return kLights + 0x100 * n; }
u32 bits(f32 x) { return std::bit_cast<u32>(x); }
f32 single(u32 b) { return std::bit_cast<f32>(b); }
f32 read_f32(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void write_f32(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

struct Light {
  u16 flags;
  f32 x, y;
};

struct LightUpdate : ::testing::Test {
  testing::PortFixture f;
  // The stubs read these members through this at the time of the call, so a test can change them
  // right up to run. A p1 of 0 means no player.
  u32 p1 = kFighter;
  f32 px = 100.0f, py = 50.0f;
  u32 colour = 0xFF80017F;
  std::vector<std::pair<u32, std::vector<u32>>> positions, interests;  // light, x y z
  std::vector<u32> colours, colour_copies;

  LightUpdate() {
    f.register_unit("vantor/gr/grshrineroute");
    f.stub(kGetP1, [this](rt::Cpu& c) { c.regs.gpr[3] = p1; });
    f.stub(kGetPos, [this](rt::Cpu& c) {
      write_f32(c, c.regs.gpr[4], px);
      write_f32(c, c.regs.gpr[4] + 4, py);
      write_f32(c, c.regs.gpr[4] + 8, 0.0f);
    });
    // A light's position lives at +0x40 of its record here, z far off.
    f.stub(kLightPos, [](rt::Cpu& c) {
      const u32 l = c.regs.gpr[3];
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, rt::read32(c, l + 0x40 + 4 * k));
      c.regs.gpr[3] = 0x80000000;  // found: any nonzero answer
    });
    f.stub(kGetInterest, [](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) write_f32(c, c.regs.gpr[4] + 4 * k, 1.0f + f32(k));
      c.regs.gpr[3] = 2;
    });
    f.stub(kSetFlags, [](rt::Cpu& c) {
      rt::write16(c, c.regs.gpr[3] + 8, u16(rt::read16(c, c.regs.gpr[3] + 8) | c.regs.gpr[4]));
    });
    f.stub(kClearFlags, [](rt::Cpu& c) {
      rt::write16(c, c.regs.gpr[3] + 8, u16(rt::read16(c, c.regs.gpr[3] + 8) & ~c.regs.gpr[4]));
    });
    // One stub body serves both functions. It captures sign by copy because the stub outlives the
    // loop variable.
    for (const auto& [target, sign] : {std::pair{kVecSub, -1.0f}, std::pair{kVecAdd, 1.0f}}) {
      f.stub(target, [sign](rt::Cpu& c) {
        for (u32 k = 0; k < 3; ++k) {
          const u32 a = c.regs.gpr[3] + 4 * k, b = c.regs.gpr[4] + 4 * k;
          write_f32(c, a, read_f32(c, a) + sign * read_f32(c, b));
        }
      });
    }
    f.stub(kNormalize, [](rt::Cpu& c) {
      const u32 v = c.regs.gpr[3];
      const f32 x = read_f32(c, v), y = read_f32(c, v + 4), z = read_f32(c, v + 8);
      const f32 len = std::sqrt(x * x + y * y + z * z);
      // A zero vector stays as it is, which avoids dividing by a length of 0.
      if (len == 0.0f) return;
      write_f32(c, v, x / len);
      write_f32(c, v + 4, y / len);
      write_f32(c, v + 8, z / len);
    });
    // Reads the three words during the call. The update passes position and interest through one
    // local, so a pointer kept for later would show only the last vector.
    const auto vector_of = [](rt::Cpu& c) {
      return std::pair{c.regs.gpr[3], std::vector<u32>{rt::read32(c, c.regs.gpr[4]), rt::read32(c, c.regs.gpr[4] + 4),
                                                       rt::read32(c, c.regs.gpr[4] + 8)}};
    };
    f.stub(kSetPos, [this, vector_of](rt::Cpu& c) { positions.push_back(vector_of(c)); });
    f.stub(kSetInterest, [this, vector_of](rt::Cpu& c) { interests.push_back(vector_of(c)); });
    f.stub(kGetColour, [this](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], colour); });
    // Keeps the pointer along with the colour, so a test can check where the copy handed over was
    // stored.
    f.stub(kSetColour, [this](rt::Cpu& c) {
      colours.push_back(rt::read32(c, c.regs.gpr[4]));
      colour_copies.push_back(c.regs.gpr[4]);
    });
    f.set_u32(kGObj + 0x2C, kGp);
    f.set_u32(kGp + 0xC4, kLightGObj);
    f.set_u32(kGp + 0x16C, kFollow);
    f.set_u32(kGp + 0x170, kSpecular);
    // Type 2 with the off flag 0x20 set, so the follow light starts switched off.
    f.set_u16(kFollow + 8, 0x0022);
  }
  void set_lights(const std::vector<Light>& lights) {
    for (u32 n = 0; n < lights.size(); ++n) {
      // The list is addressed by position: entry n at +0xC8 + 4n points to light(n), and the count
      // at +0x168 says where it ends.
      f.set_u32(kGp + 0xC8 + 4 * n, light(n));
      f.set_u16(light(n) + 8, lights[n].flags);
      f.set_f32(light(n) + 0x40, lights[n].x);
      f.set_f32(light(n) + 0x44, lights[n].y);
      f.set_f32(light(n) + 0x48, 1.0e6f);  // z never counts
    }
    f.set_u32(kGp + 0x168, u32(lights.size()));
  }
  void run() {
    // Set before each call, since r3 is also the register in which functions return their answers.
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kUpdate);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  // The sorted order: element j is the list index of the light in place j.
  std::vector<u32> order(u32 n) {
    std::vector<u32> out;
    for (u32 j = 0; j < n; ++j) out.push_back(word(kFrame + 0xB0 + 4 * j));
    return out;
  }
  // Distances by list index, not by sorted place. The order array begins at +0xB0, so at most 20
  // of them fit from +0x60.
  std::vector<f32> dist(u32 n) {
    std::vector<f32> out;
    for (u32 i = 0; i < n; ++i) out.push_back(single(word(kFrame + 0x60 + 4 * i)));
    return out;
  }
  // The switching calls in order: +L for on (flag cleared), -L for off.
  std::vector<std::pair<bool, u32>> switching() {
    std::vector<std::pair<bool, u32>> out;
    for (const auto& c : f.calls()) {
      // The update also sets 0x400 on the follow light, so calls with another mask are left out.
      if ((c.target != kSetFlags && c.target != kClearFlags) || c.arg(4) != 0x20) continue;
      out.push_back({c.target == kClearFlags, c.arg(3)});
    }
    return out;
  }
};

TEST_F(LightUpdate, DistancesSortAndTheSixNearestStayOn) {
  set_lights({
      {0x0000, 0, 0},              // 0 ambient: 10
      {0x0002, 170, 50},           // 1 point: 70
      {0x0002, 40, 50},            // 2 point: 60
      {0x0002, 160, 50},           // 3 point: 60, found first by the sort
      {0x0001, 100, 100},          // 4 infinite: 50
      {0x0002, 124, 82},           // 5 point: 40 in the X-Y plane
      {0xFFFB, 130, 1050},         // 6 spot, measured along X only: 30
      {0x0002, 120, 50},           // 7 point: 20
      {0x0426, 103, 54},           // 8 point nearer than 10: 10, after the ambient light
  });
  run();
  // The kind is in the low two bits of the flags, so 0xFFFB is a spot light and 0x0426 a point
  // light. Light 5 is 24 and 32 away, which gives 40; light 8 is 3 and 4 away, and its 5 is raised
  // to 10.
  EXPECT_EQ(dist(9), (std::vector<f32>{10, 70, 60, 60, 50, 40, 30, 20, 10}));
  // Swaps put light 3 ahead of light 2. Bringing light 7 to place 2 sends light 2 to place 7, and
  // bringing light 6 to place 3 sends light 3 to place 6. The scan then meets light 3 first, and
  // an equal distance does not replace it.
  EXPECT_EQ(order(9), (std::vector<u32>{0, 8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(switching(), (std::vector<std::pair<bool, u32>>{{true, light(0)},
                                                             {true, light(8)},
                                                             {true, light(7)},
                                                             {true, light(6)},
                                                             {true, light(5)},
                                                             {true, light(4)},
                                                             {false, light(3)},
                                                             {false, light(2)},
                                                             {false, light(1)}}));
  // Spot lights are measured from one place in the frame, the others from another.
  const auto looks = f.calls_to(kLightPos);
  // Guards the indexing below. The ambient light needs no position, so the first look belongs to
  // light 1.
  ASSERT_GE(looks.size(), 8u);
  for (u32 i = 1; i < 9; ++i) {
    EXPECT_EQ(looks[i - 1].arg(3), light(i));
    EXPECT_EQ(looks[i - 1].arg(4), kFrame + (i == 6 ? 0x48u : 0x54u)) << i;
  }
  // The specular light copies light 8, the nearest after the ambient one:
  // faded by (20 - 10) / 50, alpha kept.
  EXPECT_EQ(colours, std::vector<u32>{0x3319007F});
  EXPECT_EQ(word(kFrame + 0x0C), 0x3319007Fu);
  EXPECT_EQ(word(kFrame + 0x38), 0x3319007Fu);
  ASSERT_EQ(f.calls_to(kSetColour).size(), 1u);
  EXPECT_EQ(f.calls_to(kSetColour)[0].arg(3), kSpecular);
  EXPECT_LT(colour_copies[0], kFrame);  // handed over by value, below the frame
  EXPECT_EQ(f.calls_to(kGetColour).at(0).arg(3), light(8));
  // In steps: 0x0426 without 0x20 is 0x0406, without 0x4 it is 0x0402, and with 0x8 it is 0x040A.
  EXPECT_EQ(half(kSpecular + 8), 0x040Au);  // 0x0426 switched on, diffuse off, specular on
}

TEST_F(LightUpdate, SpecularLightTakesPositionInterestAndFlagsOfTheNearest) {
  set_lights({{0x0000, 0, 0}, {0xFFFE, 120, 50}, {0x0002, 145, 50}});
  f.set_u16(kSpecular + 8, 0x1234);
  // Makes the call itself instead of using run, which drops the log that store_texts needs.
  const auto log = [&] {
    f.cpu().regs.gpr[3] = kGObj;
    return f.call(kUpdate);
  }();
  // Three 16-bit stores to the specular light's flags.
  u32 stores = 0;
  // Finding the prefix at position 0 means the text starts with this address, so stores elsewhere
  // are not counted.
  for (const auto& s : testing::store_texts(log))
    if (s.rfind(fmt::format("{:08X}:", kSpecular + 8), 0) == 0) ++stores;
  EXPECT_EQ(stores, 3u);
  // The old 0x1234 is gone. Light 1 was switched on before the copy, so 0x20 is already cleared,
  // and the result is 0xFFDA.
  EXPECT_EQ(half(kSpecular + 8), u16(((0xFFFE & ~0x20) & ~0x4) | 0x8));
  // Position of light 1 and interest of light 1 handed on, through one local.
  bool position = false, interest = false;
  // The flags matter because the loops check nothing when no call names the specular light;
  // without them the test would pass on silence.
  for (const auto& [l, v] : positions)
    if (l == kSpecular) {
      position = true;
      EXPECT_EQ(v, (std::vector<u32>{bits(120.0f), bits(50.0f), bits(1.0e6f)}));
    }
  for (const auto& [l, v] : interests)
    if (l == kSpecular) {
      interest = true;
      EXPECT_EQ(v, (std::vector<u32>{bits(1.0f), bits(2.0f), bits(3.0f)}));
    }
  EXPECT_TRUE(position);
  EXPECT_TRUE(interest);
  EXPECT_EQ(f.calls_to(kGetInterest).at(0).arg(3), light(1));
  EXPECT_EQ(f.calls_to(kGetInterest).at(0).arg(4), kFrame + 0x2C);
}

TEST_F(LightUpdate, ColourFadesWhenTheSecondNearestIsClose) {
  struct Case {
    f32 second;  // x of light 2; light 1 is at distance 20
    u32 colour_in, colour_out;
  };
  for (const Case& c : {Case{145, 0xFF80017F, 0x7F40007F},   // 25 apart: half
                        Case{170, 0xFF80017F, 0xFF80017F},   // 50 apart: unchanged
                        Case{169, 0xFF80017F, 0xF97D007F},   // 49 apart
                        Case{120, 0xFF80017F, 0x0000007F},   // equal: black, alpha kept
                        Case{80, 0xFFFFFF00, 0x00000000},    // equal the other side
                        Case{130, 0x0A0B0C0D, 0x0202020D}}) {  // 10 apart: a fifth
    // The fixture lives through the whole loop, so the records must be emptied for the size check
    // to count this case alone.
    f.clear_calls();
    colours.clear();
    colour = c.colour_in;
    // Light 2 shares the player's y, so its distance is simply the gap in x: 145 gives 45, which
    // is 25 more than light 1.
    set_lights({{0x0000, 0, 0}, {0x0002, 120, 50}, {0x0002, c.second, 50}});
    run();
    ASSERT_EQ(colours.size(), 1u);
    // Each byte is cut, not rounded. For 49 apart the factor is 0.98, so 0xFF gives 249.9 and then
    // 0xF9, and 0x80 gives 125.44 and then 0x7D.
    EXPECT_EQ(colours[0], c.colour_out) << c.second;
  }
}

TEST_F(LightUpdate, FollowLightGoesAboveThePlayerWhenNoLightIsAbove) {
  // With a zero starting direction, only the lights could pull the follow light to one side.
  for (u32 k = 0; k < 3; ++k) f.set_f32(kDirInit + 4 * k, 0.0f);
  set_lights({{0x0000, 0, 0}, {0x0002, 120, 30}, {0x0002, 100, 20}});
  run();
  bool placed = false;
  for (const auto& [l, v] : positions)
    if (l == kFollow) {
      placed = true;
      // Straight above the player by 20, from y 50 to 70. Its interest below is the player's own
      // position.
      EXPECT_EQ(v, (std::vector<u32>{bits(100.0f), bits(70.0f), bits(0.0f)}));
    }
  EXPECT_TRUE(placed);
  bool aimed = false;
  for (const auto& [l, v] : interests)
    if (l == kFollow) {
      aimed = true;
      EXPECT_EQ(v, (std::vector<u32>{bits(100.0f), bits(50.0f), bits(0.0f)}));
    }
  EXPECT_TRUE(aimed);
  bool flagged = false;
  for (const auto& c : f.calls_to(kSetFlags))
    if (c.arg(3) == kFollow && c.arg(4) == 0x400) flagged = true;
  EXPECT_TRUE(flagged);
  EXPECT_EQ(half(kFollow + 8) & 0x20, 0x20);  // never switched on here
}

TEST_F(LightUpdate, NoDistanceBelowTheLargestSingleSwapsWithPositionZero) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  set_lights({{0x0000, 0, 0}, {0x0002, nan, 50}, {0x0003, nan, 50}});
  run();
  // A comparison with NaN is false, so the scan finds nothing and its index stays 0. Place 1 then
  // swaps with place 0, giving 1, 0, 2, and place 2 does the same, giving 2, 0, 1.
  EXPECT_EQ(order(3), (std::vector<u32>{2, 0, 1}));
  // Three lights fit within the six kept on, so even those with NaN distances are switched on.
  EXPECT_EQ(switching(), (std::vector<std::pair<bool, u32>>{{true, light(2)}, {true, light(0)}, {true, light(1)}}));
}

TEST_F(LightUpdate, WithoutALightObjectOnlyThePlayerIsLookedAt) {
  f.set_u32(kGp + 0xC4, 0);
  set_lights({{0x0000, 0, 0}, {0x0002, 120, 50}, {0x0002, 145, 50}});
  p1 = 0;
  // Filled with ones first, so the zeros checked below must have been written by the update as the
  // position used without a player.
  for (const u32 off : {0x10Cu, 0x110u, 0x114u}) f.set_u32(kFrame + off, 0xFFFFFFFF);
  run();
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].target, kGetP1);
  for (const u32 off : {0x10Cu, 0x110u, 0x114u}) EXPECT_EQ(word(kFrame + off), 0u);
}

}  // namespace
}  // namespace stage_shrine_route_light_update_test
}  // namespace korv::game::stage_shrine_route_light_update_test
