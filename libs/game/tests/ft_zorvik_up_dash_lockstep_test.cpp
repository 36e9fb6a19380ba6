// Zorvik's up special dash states in lockstep against guest code written
// from their steps: the leg count over its edges and kind 23, the trail's
// spread from two random draws, the ground leg's collision (tilt on floors
// and slopes, the ground scale over the joint's flag bits, walls, leaving
// the floor with and without a wall), the air leg's collision (landing
// angle against the tolerance at its edge, the pass-through platform below
// and above the air-frame count, the ledge, ceiling and both walls, several
// contacts on one frame) and the air-to-ground switch; the unit's own
// callees are stand-ins; floating-point cases in both modes.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_zorvik_up_dash_lockstep();

namespace korv::game::ft_zorvik_up_dash_lockstep_test {
namespace {

using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::kLog;
using fighter_kind_lockstep::logged;
using fighter_kind_lockstep::slot;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kLegAnim = 0x80126144, kAirLegAnim = 0x801262B4, kLegColl = 0x80126614, kAirLegColl = 0x801267C8;
constexpr u32 kToGround = 0x80126AA4, kToAir = 0x80126A2C, kBodyStep = 0x8012642C;
constexpr u32 kLegEnd = 0x801274AC, kAirLegEnd = 0x80127534;
constexpr u32 kParts = 0x80A40000, kJoint = 0x80A60000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The bone's position from answer slots 12 to 14.
void bone_position(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x8000B1CC, 3, 0);
  // The caller passes the destination in r5. The three words are copied as raw bits, so the stored
  // position matches the slots exactly.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, slot(c, 12 + i));
}

// Answer slot 15, then slot 16 on the next draw.
void random(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x80380528, 0, 0);
  const f64 v = fighter_kind_lockstep::from_bits(slot(c, 15));
  c.regs.fpr[1] = {v, v};
  // Slot 15 is overwritten after it has been read, so the second draw differs from the first and a
  // swapped order of draws shows. A third draw in the same run would repeat slot 16.
  rt::write32(c, fighter_kind_lockstep::kAnswers + 4 * 15, slot(c, 16));
}

// The reply comes from slot 9, because slot 8 already serves the float result of 0x80022C30 in
// this bench. The two log calls cover the vector arguments in registers 3 and 4, and both halves
// of the result register get the same value.
void angle(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x8000D790, 2, 0, 3);
  testing::log_guest_registers(c, kLog, 0x8000D790, 0, 0, 4);
  const f64 v = fighter_kind_lockstep::from_bits(slot(c, 9));
  c.regs.fpr[1] = {v, v};
}

// Logs the call and its one argument, and changes nothing else. The address is a template
// parameter so that each replaced function leaves its own mark in the log.
template <u32 Addr>
void own(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Addr, 1, 0);
}

enum class Callees { ported, stand_ins };

struct Dash : fighter_kind_lockstep::KindBench {
  // The unit's own callees are ported only where the checked function
  // calls none of them: their call sites lie in other guest code.
  explicit Dash(Callees callees = Callees::stand_ins)
      : KindBench(guest_code_ft_zorvik_up_dash_lockstep(), {"vantor/ft/kinds/ftZorvik/ftzorvikspecialhi"}) {
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, none);
    port(0x8006EBA4, logged<0x8006EBA4, 1, 0>, none);
    port(0x8007500C, logged<0x8007500C, 2, 0, 0>, r3);
    port(0x8000B1CC, bone_position, none);
    port(0x80380528, random, none);
    port(0x8005FDDC, logged<0x8005FDDC, 3, 0, 4, -1, 5>, r3);
    port(0x80022C30, logged<0x80022C30, 0, 2, -1, 8>, none);
    port(0x8007592C, logged<0x8007592C, 2, 1>, none);
    port(0x803732E8, logged<0x803732E8, 1, 0>, none);
    port(0x80082888, logged<0x80082888, 2, 0, 5>, r3);
    port(0x8007D60C, logged<0x8007D60C, 1, 0>, none);
    port(0x8007D7FC, logged<0x8007D7FC, 1, 0>, none);
    port(0x800822A4, logged<0x800822A4, 2, 0, 5>, r3);
    port(0x8009A134, logged<0x8009A134, 1, 0, 6>, r3);
    port(0x8000D790, angle, none);
    port(0x80081298, logged<0x80081298, 1, 0, 7>, r3);
    port(0x8007E2FC, logged<0x8007E2FC, 1, 0>, none);
    if (callees == Callees::stand_ins) {
      port(kLegEnd, own<kLegEnd>, none);
      port(kAirLegEnd, own<kAirLegEnd>, none);
      port(kToAir, own<kToAir>, none);
      port(kToGround, own<kToGround>, none);
    }
    constant(-0x6000, 0.0f);
    constant(-0x5FFC, 6.0f);
    constant(-0x5FF8, 3.0f);
    constant(-0x5FF4, 10.0f);
    constant(-0x5FF0, 5.0f);
    constant(-0x5FEC, 90.0f);
    put_word(fighter_kind_lockstep::kSda2 - 0x5FE8, 0x3C8EFA35);
    put_word(fighter_kind_lockstep::kSda2 - 0x5FE0, 0x43300000);
    put_word(fighter_kind_lockstep::kSda2 - 0x5FDC, 0x80000000);
    word(0x5E8, kParts);
    // The part table has 16-byte entries, and entry n points to the joint at kJoint + 0x100 * n.
    // Entry 3, for example, sits at kParts + 0x30 and points to kJoint + 0x300.
    for (u32 i = 0; i < 0x400; i += 16) put_word(kParts + i, kJoint + 0x100 * (i / 16));
    // Each joint word gets a different value, so a read or write at the wrong offset shows up in
    // the comparison.
    for (u32 i = 0; i < 0x3000; i += 4) put_word(kJoint + i, 0x3F000000 + i);
    // Attributes are filled with distinct floats first: offset 0x60 gets 0.125 * 96 - 7.3 = 4.7.
    // The writes to 0xA0 and 0x88 must come after this loop, or it would overwrite them.
    for (u32 i = 0x5C; i < 0xB0; i += 4) attr(i, 0.125f * f32(i) - 7.3f);
    // This attribute is an integer, so it is stored as a raw word and not through attr, which the
    // loop above uses for floats.
    put_word(fighter_kind_lockstep::kAttrs + 0xA0, 10);
    attr(0x88, 6.0f);
    word(0x4, 12);
    // Slot 0 is the part index, so joint work lands on the joint at kJoint + 0x300. Tests that set
    // that joint's flags depend on this 3.
    answer(0, 3);
    float_answer(8, 0.3f);
    float_answer(9, 1.0f);
    float_answer(12, 11.5f);
    float_answer(13, -4.25f);
    float_answer(14, 0.75f);
    float_answer(15, 0.3f);
    float_answer(16, 0.8f);
    answer(5, 1);
    answer(6, 0);
    answer(7, 0);
    field(0x2C, -1.0f);
    field(0x80, 3.0f);
    field(0x84, -2.0f);
    field(0xEC, 1.25f);
    field(0x844, 0.2f);
    field(0x848, 0.98f);
    field(0x894, 6.5f);
    word(0x2344, 4);
    word(0x2358, 5);
  }
};

// A named pair of floats. The trail test uses them as the two random draws, while the tilt test
// puts them to another use.
struct Draw {
  std::string what;
  f32 first, second;
};

TEST(ZorvikUpDashLockstep, LegCountAndTrail) {
  const std::vector<Draw> draws = {
      {"middle", 0.5f, 0.5f}, {"edges", 0.0f, 0.99999994f}, {"thirds", 1.0f / 3.0f, 2.0f / 3.0f},
      {"NaN", kNaN, 0.25f},   {"tiny", 1e-30f, -1e-30f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(draws, [](const Draw& d) {
    // The counts sit on both sides of zero. 0x80000000 is the lowest signed word, so a signed and
    // an unsigned test for "above zero" disagree on it.
    for (const u32 count : {5u, 2u, 1u, 0u, 0x80000000u}) {
      // 0x80000017 is 23 with the top bit set, so a comparison that looked at the low bits alone
      // would wrongly take it for kind 23.
      for (const u32 kind : {12u, 23u, 0x80000017u}) {
        for (const u32 fn : {kLegAnim, kAirLegAnim}) {
          Dash b;
          b.word(0x2344, count);
          b.word(0x4, kind);
          b.float_answer(15, d.first);
          b.float_answer(16, d.second);
          // The byte starts with two bits set, because clearing a bit in a zero byte would look
          // the same as not touching it.
          rt::write8(b.cpu(), kFighter + 0x2219, 0x41);
          b.check(fmt::format("{} count {:X} kind {:X}", fn == kLegAnim ? "ground" : "air", count, kind), fn);
        }
      }
    }
  });
}

TEST(ZorvikUpDashLockstep, GroundLegCollision) {
  // 0xFFFFFFFF stands beside 1 so that a test for "equal to 1" or "above zero" is told apart from
  // a test for "not zero".
  for (const u32 floor : {0u, 1u, 0xFFFFFFFFu}) {
    // Single bits alternate with mixes. 0x18001 is 0x10000, 0x8000 and 1 together, which makes the
    // order in which contacts are tested matter.
    for (const u32 contact : {0u, 0x8000u, 0x10000u, 0x18001u, 0x10040u, 0x20u, 0x800u, 0x6000u}) {
      for (const u32 flags : {0u, 0x40u, 0x00800000u, 0x02000000u}) {
        Dash b;
        b.answer(5, floor);
        b.word(0x824, contact);
        // Offset 0x14 of joint 3, the joint that slot 0 selects, holds the flag word.
        b.put_word(kJoint + 0x300 + 0x14, flags);
        b.check(fmt::format("floor {:X} contact {:X} joint flags {:X}", floor, contact, flags), kLegColl);
        // The switch to the ground needs its own bench, since the default one replaces kToGround
        // with a log entry.
        Dash p(Callees::ported);
        p.word(0x824, contact);
        p.put_word(kJoint + 0x300 + 0x14, flags);
        p.check(fmt::format("to ground contact {:X} joint flags {:X}", contact, flags), kToGround);
      }
    }
  }
  // Here the pair is not random draws: first is the float reply in slot 8 and second is attribute
  // 0x68. Each row runs with both facings, through the collision step and through the ground
  // switch on its own.
  both_fp_modes::for_cases_in_both_fp_modes(
      std::vector<Draw>{{"flat", 0.0f, 0.3f}, {"slope", 0.7f, -1.9f}, {"NaN", kNaN, 0.0f}}, [](const Draw& d) {
        for (const f32 facing : {1.0f, -1.0f}) {
          Dash b;
          b.word(0x824, 0x8000);
          b.field(0x2C, facing);
          b.float_answer(8, d.first);
          b.attr(0x68, d.second);
          b.check(fmt::format("tilt facing {}", facing), kLegColl);
          Dash p(Callees::ported);
          p.word(0x824, 0x8000);
          p.field(0x2C, facing);
          p.float_answer(8, d.first);
          p.attr(0x68, d.second);
          p.check(fmt::format("to ground facing {}", facing), kToGround);
        }
      });
}

struct Landing {
  std::string what;
  u32 frames;
  f32 min_frames;
  u32 tolerance;
  f32 angle;
};

TEST(ZorvikUpDashLockstep, AirLegCollision) {
  // The tolerance is 90 + 10 degrees: 1.7453293 radians.
  const std::vector<Landing> landings = {
      {"steep", 10, 6.0f, 10, 2.5f},
      {"shallow", 10, 6.0f, 10, 1.0f},
      {"at the tolerance", 10, 6.0f, 10, 1.7453293f},
      {"just past", 10, 6.0f, 10, 1.7453294f},
      {"early", 2, 6.0f, 10, 2.5f},
      {"at the count", 5, 6.0f, 10, 2.5f},
      {"NaN count limit", 10, kNaN, 10, 2.5f},
      {"negative tolerance", 10, 6.0f, 0xFFFFFF9Cu, 0.0f},
      {"NaN angle", 10, 6.0f, 10, kNaN},
  };
  // The two angles around the tolerance, 1.7453293 and 1.7453294, are neighbouring floats, so a
  // single rounding difference in the degree conversion can change the branch taken.
  both_fp_modes::for_cases_in_both_fp_modes(landings, [](const Landing& c) {
    for (const u32 landed : {0u, 1u}) {
      for (const u32 platform : {0u, 1u}) {
        for (const f32 facing : {1.0f, -1.0f, kNaN}) {
          Dash b;
          b.answer(5, landed);
          b.answer(6, platform);
          b.word(0x2358, c.frames);
          b.attr(0x88, c.min_frames);
          b.put_word(fighter_kind_lockstep::kAttrs + 0xA0, c.tolerance);
          b.float_answer(9, c.angle);
          b.field(0x2C, facing);
          // 0x6041 sets four contact bits at once (0x4000, 0x2000, 0x40 and 1), so a frame without
          // a landing still has several contacts to put in order.
          b.word(0x824, 0x6041);
          b.check(fmt::format("landed {} platform {} facing {}", landed, platform, facing), kAirLegColl);
        }
      }
    }
  });
  // Landing is switched off through slot 5, which leaves the contact bits and the ledge answer to
  // decide the outcome. The angle of 2.0 radians lies past the default tolerance of about 1.745.
  for (const u32 contact : {0u, 0x2000u, 0x4000u, 0x1u, 0x20u, 0x40u, 0x800u, 0x6FFFu, 0xFFFFFFFFu}) {
    for (const u32 ledge : {0u, 1u}) {
      Dash b;
      b.answer(5, 0);
      b.answer(7, ledge);
      b.word(0x824, contact);
      b.float_answer(9, 2.0f);
      b.attr(0xA4, 0.75f);
      b.check(fmt::format("contact {:X} ledge {}", contact, ledge), kAirLegColl);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_zorvik_up_dash_lockstep_test
