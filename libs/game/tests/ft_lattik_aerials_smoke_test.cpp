// Lattik's neutral, back and up aerials and their landings on the port
// fixture: the three props' members, the aerial decision, the entries and
// callbacks, and the landing with and without the script's request.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_lattik_aerials_smoke {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

// One row per prop: five guest functions of its own, then what the tests need to check them.
// `word` is the offset in the fighter where the prop's pointer is held, `part` the index of its
// joint in the part table, and `first_state` the first of the four states for which `check`
// answers 0.
struct Prop {
  u32 setup, on_land, detach, destroy, check;
  u32 word, part, spawn, removal, landing_item, first_state;
};
// Row i belongs with kItemEnter[i], kItemExit[i] and kAerials[i], because the tests walk them with
// one index; a row moved here has to move there too.
constexpr Prop kProps[] = {
    {0x8014AFC0, 0x8014B074, 0x8014B0F0, 0x8014B12C, 0x8014B18C, 0x2258, 1, 0x802C6C38, 0x802C6D6C, 0x802C6E50, 347},
    {0x8014B1B4, 0x8014B268, 0x8014B2E4, 0x8014B320, 0x8014B380, 0x225C, 17, 0x802C6F40, 0x802C7074, 0x802C7158, 348},
    {0x8014B3A8, 0x8014B45C, 0x8014B4D8, 0x8014B514, 0x8014B624, 0x2260, 21, 0x802C720C, 0x802C7340, 0x802C7424, 349},
};
constexpr u32 kEnterHitlag = 0x8014B574, kExitHitlag = 0x8014B5CC, kDecide = 0x8014B64C;
constexpr u32 kItemEnter[] = {0x802C6DB8, 0x802C70C0, 0x802C738C};
constexpr u32 kItemExit[] = {0x802C6DD8, 0x802C70E0, 0x802C73AC};

// `common_iasa` is the function this aerial's iasa callback is expected to call, and `lag` is the
// offset in the fighter of the float handed to the landing. The first row has an offset of its
// own, while the other two share 0x200.
struct Aerial {
  u32 enter, anim, iasa, phys, coll, landing, init, landing_anim, landing_iasa, landing_phys, landing_coll;
  u32 common_iasa, lag, state;
};
constexpr Aerial kAerials[] = {
    {0x8014B6E4, 0x8014B720, 0x8014B740, 0x8014B760, 0x8014B780, 0x8014B7A8, 0x8014BAF8, 0x8014BB24, 0x8014BB70,
     0x8014BB74, 0x8014BB94, 0x8008D08C, 0x1F8, 347},
    {0x8014B840, 0x8014B87C, 0x8014B89C, 0x8014B8BC, 0x8014B8DC, 0x8014B904, 0x8014BBE0, 0x8014BC0C, 0x8014BC58,
     0x8014BC5C, 0x8014BC7C, 0x8008D29C, 0x200, 348},
    {0x8014B99C, 0x8014B9D8, 0x8014B9F8, 0x8014BA18, 0x8014BA38, 0x8014BA60, 0x8014BCC8, 0x8014BCF4, 0x8014BD40,
     0x8014BD44, 0x8014BD64, 0x8008D3A4, 0x200, 349},
};

constexpr u32 kOnDamage = 0x8014A4CC, kJointPosition = 0x8000B1CC, kMsid = 0x8008CE68, kFromMsid = 0x8008CFAC;
constexpr u32 kAirAnim = 0x8008D010, kDrift = 0x80084DB0, kLandCheck = 0x80082C74, kLandWithLag = 0x8008D708;
constexpr u32 kPlainLanding = 0x800D5BF8, kLandingAnim = 0x800D5D3C, kLandingPhys = 0x800D5F18;
constexpr u32 kLandingColl = 0x800D5F38;

constexpr u32 kParts = 0x80644000, kProp0 = 0x80A10000;

struct LattikAerials : ft_state_test::FighterStateFixture {
  LattikAerials() {
    f.register_unit("vantor/ft/kinds/ftLattik/ftlattikattackair");
    f.set_u32(kFighter + 0x5E8, kParts);
    // Part entries are 16 bytes apart with the joint pointer first, so part 17 is read at kParts +
    // 0x110 and gives 0x80645011. The joint differs per prop, which shows that each setup picks
    // its own part.
    for (const Prop& p : kProps) f.set_u32(kParts + 16 * p.part, 0x80645000 + p.part);
    set_field(0x2C, -1.0f);
    plant(kEnterHitlag, {kItemEnter[0], kItemEnter[1], kItemEnter[2]});
    plant(kExitHitlag, {kItemExit[0], kItemExit[1], kItemExit[2]});
  }
};

TEST_F(LattikAerials, EachPropSpawnsRetargetsAndGoes) {
  for (u32 i = 0; i < 3; ++i) {
    const Prop& p = kProps[i];
    const u32 prop = kProp0 + 0x100 * i;
    // on_land is also in the second list, so it runs for real: order() below shows the calls made
    // inside it and not the call to it.
    plant(p.setup, {kJointPosition, p.spawn, p.on_land}, {p.on_land});
    plant(p.on_land, {kExitHitlag, p.landing_item}, {kExitHitlag});
    plant(p.detach, {kExitHitlag}, {kExitHitlag});
    plant(p.destroy, {p.removal, kExitHitlag}, {kExitHitlag});
    f.clear_calls();
    for (const u32 w : {0x21E4u, 0x21DCu, 0x21D4u}) f.set_u32(kFighter + w, 0x80999999);
    run(p.setup);  // nothing made
    EXPECT_EQ(word(0x21E4), 0x80999999u);
    answer(p.spawn, prop);
    run(p.setup);
    // Index 1 is the second run; the first run's call is still at index 0 because nothing clears
    // the list in between.
    EXPECT_EQ(f.calls_to(kJointPosition).at(1).arg(3), 0x80645000 + p.part);
    EXPECT_EQ(f.calls_to(p.spawn).at(1).arg(5), p.part);
    EXPECT_EQ(f.calls_to(p.spawn).at(1).farg(1), -1.0);
    EXPECT_EQ(word(p.word), prop);
    EXPECT_EQ(word(0x21E4), kOnDamage);
    EXPECT_EQ(word(0x21DC), kOnDamage);
    EXPECT_EQ(word(0x21D4), kEnterHitlag);
    EXPECT_EQ(word(0x21D8), kExitHitlag);
    // Landing in state 350 sends each prop into its landing item state.
    f.clear_calls();
    f.set_u32(kFighter + 0x10, 350);
    f.set_u32(kFighter + 0x21BC, p.setup);
    run(p.setup);
    // Only this prop's exit is expected. The hitlag functions skip empty words, and the passes
    // before this one left theirs at zero.
    EXPECT_EQ(order(), (std::vector<u32>{kItemExit[i], p.landing_item}));
    EXPECT_EQ(word(0x21BC), 0u);
    f.clear_calls();
    f.set_u32(kFighter + 0x10, 351);
    run(p.on_land);
    EXPECT_EQ(order(), (std::vector<u32>{kItemExit[i]}));
    f.clear_calls();
    run(kEnterHitlag);
    run(p.destroy);
    // The removal comes before the hitlag exit, and that exit still reaches the prop, so the word
    // must be cleared after both calls. Clearing it first would drop kItemExit from this list.
    EXPECT_EQ(order(), (std::vector<u32>{kItemEnter[i], p.removal, kItemExit[i]}));
    EXPECT_EQ(word(p.word), 0u);
    EXPECT_EQ(word(0x21E4), 0u);
    f.set_u32(kFighter + p.word, prop);
    run(p.detach);
    EXPECT_EQ(word(p.word), 0u);
    // One state is tried below the range and one above it. For the first prop that is 346 to 351,
    // with 0 expected for 347 to 350 and 1 at both ends. The last state of each range is that
    // aerial's own landing, 350 + i.
    for (u32 state = p.first_state - 1; state <= p.first_state + 4; ++state) {
      f.set_u32(kFighter + 0x10, state);
      run(p.check);
      EXPECT_EQ(f.cpu().regs.gpr[3], state >= p.first_state && state <= p.first_state + 3 ? 0u : 1u) << state;
    }
  }
}

TEST_F(LattikAerials, DecisionRoutesTheFiveAerials) {
  plant(kDecide, {kMsid, kAerials[0].enter, kFromMsid, kAerials[1].enter, kAerials[2].enter, kFromMsid});
  for (const u32 id : {65u, 66u, 67u, 68u, 69u, 70u}) {
    answer(kMsid, id);
    run(kDecide);
  }
  EXPECT_EQ(f.calls_to(kMsid).at(0).arg(3), kFighter);
  // The calls are not cleared between ids, so each entry must be reached once over the whole run
  // and the two common calls come in id order, 66 then 69. Id 70 adds nothing.
  EXPECT_EQ(f.calls_to(kAerials[0].enter).size(), 1u);
  EXPECT_EQ(f.calls_to(kAerials[1].enter).size(), 1u);
  EXPECT_EQ(f.calls_to(kAerials[2].enter).size(), 1u);
  const auto common = f.calls_to(kFromMsid);
  ASSERT_EQ(common.size(), 2u);
  EXPECT_EQ(common[0].arg(4), 66u);
  EXPECT_EQ(common[1].arg(4), 69u);
}

TEST_F(LattikAerials, StatesAndLandings) {
  for (u32 i = 0; i < 3; ++i) {
    const Aerial& a = kAerials[i];
    const Prop& p = kProps[i];
    plant(a.enter, {kFromMsid});
    plant(a.anim, {kAirAnim});
    plant(a.iasa, {a.common_iasa});
    plant(a.phys, {kDrift});
    plant(a.coll, {kLandCheck});
    plant(a.landing, {kItemExit[0], kItemExit[1], kItemExit[2], a.init, kPlainLanding, kOnDamage}, {a.init});
    plant(a.init, {kLandWithLag});
    plant(a.landing_anim, {kLandingAnim, kOnDamage});
    plant(a.landing_phys, {kLandingPhys});
    plant(a.landing_coll, {kLandingColl, kOnDamage});
    f.clear_calls();
    run(a.enter);
    EXPECT_EQ(f.calls_to(kFromMsid).at(0).arg(4), a.state);
    EXPECT_EQ(word(0x21BC), p.setup);
    for (const u32 fn : {a.anim, a.iasa, a.phys, a.coll, a.landing_iasa, a.landing_phys}) run(fn);
    // Six callbacks run but five calls are expected, since landing_iasa makes none. The 1 skips
    // the kFromMsid call that enter made.
    EXPECT_EQ(targets_since(1), (std::vector<u32>{kAirAnim, a.common_iasa, kDrift, kLandCheck, kLandingPhys}));
    EXPECT_EQ(f.calls_to(kLandCheck).at(0).arg(4), a.landing);
    // With the script's request: the kind's landing, the prop kept.
    f.clear_calls();
    for (u32 w = 0x2258; w <= 0x2260; w += 4) f.set_u32(kFighter + w, kProp0);
    f.set_u32(kFighter + 0x2200, 1);
    f.set_f32(kFighter + a.lag, 9.0f);
    run(a.landing);
    EXPECT_EQ(order(), (std::vector<u32>{kItemExit[0], kItemExit[1], kItemExit[2], kLandWithLag}));
    EXPECT_EQ(word(0x21BC), p.on_land);
    EXPECT_EQ(f.calls_to(kLandWithLag).at(0).arg(4), 350 + i);
    EXPECT_EQ(f.calls_to(kLandWithLag).at(0).farg(1), 9.0);
    // Without it: the plain landing and every prop let go of.
    f.clear_calls();
    for (u32 w = 0x2258; w <= 0x2260; w += 4) f.set_u32(kFighter + w, 0);
    f.set_u32(kFighter + 0x2200, 0);
    run(a.landing);
    EXPECT_EQ(order(), (std::vector<u32>{kPlainLanding, kOnDamage}));
    f.clear_calls();
    f.set_u32(kFighter + 0x10, 350 + i);
    run(a.landing_anim);
    run(a.landing_coll);
    // State 14 is not the landing state of any row, so both callbacks add kOnDamage after their
    // common call; in 350 + i they make the common call alone.
    f.set_u32(kFighter + 0x10, 14);
    run(a.landing_anim);
    run(a.landing_coll);
    EXPECT_EQ(order(),
              (std::vector<u32>{kLandingAnim, kLandingColl, kLandingAnim, kOnDamage, kLandingColl, kOnDamage}));
  }
}

}  // namespace
}  // namespace korv::game::ft_lattik_aerials_smoke
