// The party ball's thrown and dropped states in lockstep against guest code
// written from their steps, in both floating-point modes: the thrown
// collision's floor, ceiling and wall tests in that order, with the upward
// speed dropped at the ceiling only while it is above zero, and the opening
// decision with its sound at the floor and at the wall; the dropped
// collision's hard landing (either way up, against the data's speed) and
// soft landing with its rest pose; and the dropped physics' gravity and
// tumble from the data. The ball is marked opened throughout, which these
// callbacks do not look at.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_party_ball_collisions();

namespace korv::game::item_party_ball_collisions_lockstep_test {
namespace item_party_ball_collisions_lockstep_test {
namespace {

constexpr u32 kPhys6 = 0x8028A9B4, kColl5 = 0x8028AA00, kColl6 = 0x8028AB64;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKind = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kCommonAttrs = 0x80A40000, kCommonData = 0x80A50000;
// What the stand-ins answer: the floor, ceiling and wall tests and the draw.
constexpr u32 kFloor = 0x80A60000, kCeiling = 0x80A60004, kWall = 0x80A60008, kDrawn = 0x80A6000C;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

using testing::logged_stand_in;

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
void nothing(rt::Cpu&) {}
template <u32 Answer>
void answers(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, Answer);
}
// The airborne step and the weighted draw take arguments the guest tables
// do not count: logged, then answered.
void air_step(rt::Cpu& c) {
  logged_stand_in<1, 1, false>(c);
  answers<kFloor>(c);
}
void draw(rt::Cpu& c) {
  logged_stand_in<2, 5, false>(c);
  answers<kDrawn>(c);
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_party_ball_collisions());
    bench.register_unit("vantor/it/kinds/itkusudama");
    using rt::return_kind::none;
    using rt::return_kind::r3;
    for (const u32 callee : {0x80272860u, 0x8026AE84u, 0x802762B0u, 0x8026B390u, 0x80268E5Cu})
      bench.register_port(callee, nothing, none);
    bench.register_port(0x80274658, answers<kWall>, r3);  // its result is not used
    bench.register_port(0x8026DA08, air_step, r3);
    bench.register_port(0x802763E0, answers<kCeiling>, r3);
    bench.register_port(0x80276308, answers<kWall>, r3);
    bench.register_port(0x8028A114, draw, r3);
    bench.register_port(0x8028A544, logged_stand_in<3, 1, false>, none);  // rise
    bench.register_port(0x8028AC74, logged_stand_in<4, 1, false>, none);  // vanish
    bench.register_port(0x80289910, logged_stand_in<5, 1, true>, none);   // rest pose
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKind);
    rt::write32(c, kKind + 4, kAttrs);
    rt::write32(c, kItem + 0xCC, kCommonAttrs);
    rt::write32(c, 0x804D6D28, kCommonData);
    for (u32 k = 0; k < 4; ++k) rt::write32(c, kAttrs + 4 * k, 13 + 4 * k);
    put(c, kAttrs + 0x2C, 3.5f);
    put(c, kItem + 0x40, -1.25f);
    put(c, kItem + 0x48, 0.75f);
    rt::write32(c, kItem + 0xDD4, 1);  // opened already: neither collision looks at it
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void answer(u32 floor, u32 ceiling, u32 wall, u32 drawn) {
    rt::write32(cpu(), kFloor, floor);
    rt::write32(cpu(), kCeiling, ceiling);
    rt::write32(cpu(), kWall, wall);
    rt::write32(cpu(), kDrawn, drawn);
    cpu().regs.cr = 0x2468ACE1;  // fields the caller keeps, so that a clobbered one shows
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(PartyBallCollisionsLockstep, ThrownCollision) {
  Bench b;
  struct Case {
    const char* what;
    u32 floor, ceiling, wall, drawn;
    f32 vy;
  };
  const Case cases[] = {
      {"floor, opens", 1, 0, 0, 1, -2.0f},
      {"floor, vanishes", 0x80000000, 0, 0, 0, -2.0f},
      {"floor and wall at once", 1, 2, 8, 1, 0.5f},
      {"ceiling moving up", 0, 2, 8, 1, 2.5f},
      {"ceiling moving down", 0, 2, 0, 1, -0.25f},
      {"ceiling at rest", 0, 2, 0, 1, 0.0f},
      {"ceiling, negative zero", 0, 2, 0, 1, -0.0f},
      {"ceiling, not a number", 0, 2, 0, 1, kNaN},
      {"ceiling, the smallest upward speed", 0, 2, 0, 1, std::numeric_limits<f32>::denorm_min()},
      {"wall, opens", 0, 0, 4, 7, 1.0f},
      {"wall, vanishes", 0, 0, 8, 0, 1.0f},
      {"nothing touched", 0, 0, 0, 1, 3.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.answer(k.floor, k.ceiling, k.wall, k.drawn);
    put(b.cpu(), kItem + 0x44, k.vy);
    b.cpu().regs.fpscr = 0;
    EXPECT_EQ(testing::expect_clean_check(b.bench, b.counts, k.what, kColl5, {kGObj}), 0u);
  });
}

TEST(PartyBallCollisionsLockstep, DroppedCollision) {
  Bench b;
  struct Case {
    const char* what;
    u32 floor, drawn;
    f32 vy, limit;
  };
  const Case cases[] = {
      {"still in the air", 0, 1, -9.0f, 3.5f},
      {"hard landing, opens", 1, 1, -3.75f, 3.5f},
      {"hard landing, vanishes", 1, 0, -3.75f, 3.5f},
      {"hard landing moving up", 2, 1, 3.5000002f, 3.5f},
      {"exactly the data's speed", 1, 1, -3.5f, 3.5f},
      {"soft landing", 1, 1, -1.0f, 3.5f},
      {"landing at rest, negative zero", 1, 1, -0.0f, 0.0f},
      {"speed not a number", 1, 1, kNaN, 3.5f},
      {"limit not a number", 1, 1, -8.0f, kNaN},
      {"negative limit", 1, 0, 0.0f, -1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.answer(k.floor, 0, 0, k.drawn);
    put(b.cpu(), kItem + 0x44, k.vy);
    put(b.cpu(), kAttrs + 0x2C, k.limit);
    b.cpu().regs.fpscr = 0;
    EXPECT_EQ(testing::expect_clean_check(b.bench, b.counts, k.what, kColl6, {kGObj}), 0u);
  });
}

TEST(PartyBallCollisionsLockstep, DroppedPhysics) {
  Bench b;
  struct Case {
    const char* what;
    f32 gravity, limit, spin;
  };
  const Case cases[] = {
      {"the data's values", 0.125f, 2.75f, 13.5f},
      {"negative values", -0.5f, -1.0f, -7.25f},
      {"not a number", kNaN, kNaN, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(b.cpu(), kCommonAttrs + 0x10, k.gravity);
    put(b.cpu(), kCommonAttrs + 0x14, k.limit);
    put(b.cpu(), kCommonData + 0x68, k.spin);
    b.cpu().regs.cr = 0x13579BDF;
    testing::expect_clean_check(b.bench, b.counts, k.what, kPhys6, {kGObj});
  });
}

}  // namespace
}  // namespace item_party_ball_collisions_lockstep_test
}  // namespace korv::game::item_party_ball_collisions_lockstep_test
