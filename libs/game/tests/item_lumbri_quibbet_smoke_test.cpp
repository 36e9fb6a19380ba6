// The two performing creatures on the port fixture: the set-up with its
// release sound, the looped first act, the weighted choice of the next act
// among four or five states, and the shared shapes both units register.
#include <gtest/gtest.h>

#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_lumbri_quibbet_smoke_test {
namespace item_lumbri_quibbet_smoke_test {
namespace {

namespace it = item;

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80630000, kAttrs = 0x80640000;
// kAnimEntry is a value to recognise: it is put in the item and must arrive as the second argument
// of the animation restart.
constexpr u32 kCommon = 0x80650000, kOther = 0x806B0000, kAnimEntry = 0x80655550;

constexpr u32 kRestartAnim = 0x80268D34, kEnterState = 0x80268E5C, kSound = 0x8026AE84, kForget = 0x8026B894;
constexpr u32 kGroundStep = 0x8026D62C, kAirStep = 0x8026E15C, kGravity = 0x80272860, kAnimRunning = 0x80272C6C;
constexpr u32 kStop = 0x80273454, kAirborne = 0x802762BC, kReleaseStart = 0x80279CDC, kGrowIn = 0x80279FF8;
constexpr u32 kFallStep = 0x8027A09C, kLanding = 0x8027A118, kRandi = 0x80380580;

// One unit's functions, in address order.
struct Unit {
  const char* name;
  u32 spawned, empty, evt_unk, anim1, phys1, coll1, choice, last_anim, last_phys, last_coll, enter0, anim0, phys0,
      coll0;
  // sound is the id expected in r4 of the sound call. weights is how many weights the unit reads,
  // and as the states count from 2, its last state is 2 + weights: 5 for the first unit and 6 for
  // the second.
  u32 sound, weights;
};
constexpr Unit kLumbri{"vantor/it/kinds/itlumbri",
                       0x802D3260,
                       0x802D32D8,
                       0x802D32DC,
                       0x802D32FC,
                       0x802D3370,
                       0x802D33AC,
                       0x802D33F8,
                       0x802D34A4,
                       0x802D3508,
                       0x802D3544,
                       0x802D3590,
                       0x802D3600,
                       0x802D3624,
                       0x802D3688,
                       10026,
                       3};
constexpr Unit kQuibbet{"vantor/it/kinds/itquibbet",
                        0x802D36B0,
                        0x802D3728,
                        0x802D372C,
                        0x802D374C,
                        0x802D37C0,
                        0x802D37FC,
                        0x802D3848,
                        0x802D390C,
                        0x802D3970,
                        0x802D39AC,
                        0x802D39F8,
                        0x802D3A68,
                        0x802D3A8C,
                        0x802D3AF0,
                        10028,
                        4};

// Puts one item with its attributes in guest memory and stubs the callees, so a test sees a
// function's work as its list of calls, the item's fields and r3. A test changes the item or the
// two answers below, calls run, and then reads the calls of that run alone.
struct Performers : ::testing::Test {
  Performers() {
    item_smoke::set_up_item(f, kGObj, kItem, 0, kKindData, kAttrs);
    f.set_u32(kItem + it::attrs, kCommon);
    f.set_u32(kItem + it::anim_entry, kAnimEntry);
    f.set_f32(kAttrs + 0x00, 0.5f);
    f.set_u32(kAttrs + 0x04, 2);
    // The set-up copies this count to the item's counter at 0xE34, so the first act plays twice.
    f.set_u32(kAttrs + 0x08, 100);
    for (u32 n = 0; n < 4; ++n) f.set_u32(kAttrs + 0x0C + 4 * n, 10);
    // The lambda reads the member when it is called, so a test can change the answer between runs
    // without stubbing again. The draw works the same way.
    f.stub(kAnimRunning, [this](rt::Cpu& c) { c.regs.gpr[3] = anim_running; });
    // Reports the fall as ended in every run, which sends phys0 down the path that stops the item
    // and changes its state.
    f.stub(kFallStep, [this](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = drawn; });
    for (const u32 callee : {kRestartAnim, kEnterState, kSound, kForget, kGroundStep, kAirStep, kGravity, kStop,
                             kAirborne, kReleaseStart, kGrowIn, kLanding})
      f.stub(callee);
    f.register_unit(kLumbri.name);
    f.register_unit(kQuibbet.name);
  }
  // Drops the earlier calls first, so at(0) in the tests means the first call of the latest run.
  // It takes no second argument; a function that needs r4 has it set beforehand.
  u32 run(u32 function) {
    f.clear_calls();
    return item_smoke::run(f, function, kGObj);
  }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }

  testing::PortFixture f;
  u32 anim_running = 0, drawn = 0;
};

TEST_F(Performers, SetupLoopAndChoice) {
  for (const Unit& u : {kLumbri, kQuibbet}) {
    SCOPED_TRACE(u.name);
    // Any non-zero value would do; it lets the zeroes expected after the set-up prove a write.
    for (const u32 var : {it::xDAC, it::xDB0, it::xDB4}) f.set_u32(kItem + var, 7);
    run(u.spawned);
    // Comparing the whole list checks the order and also that no other stubbed function was
    // called.
    EXPECT_EQ(targets(), (std::vector<u32>{kReleaseStart, kAirborne, kEnterState, kSound}));
    EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), u.sound);
    for (const u32 var : {it::xDAC, it::xDB0, it::xDB4}) EXPECT_EQ(w(kItem + var), 0u);
    EXPECT_EQ(w(kItem + 0xE34), 2u);
    EXPECT_EQ(w(kItem + it::hit_pause_enter_cb), 0u);
    // The first end restarts the act, the second chooses.
    run(u.anim1);
    // The counter goes from 2 to 1, which is still above zero, so the act restarts. The next end
    // takes it to 0 and leads to the choice.
    EXPECT_EQ(targets(), (std::vector<u32>{kAnimRunning, kRestartAnim}));
    EXPECT_EQ(f.calls_to(kRestartAnim).at(0).arg(4), kAnimEntry);
    drawn = 25;
    run(u.anim1);
    EXPECT_EQ(targets(), (std::vector<u32>{kAnimRunning, kRandi, kEnterState}));
    EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 100u);
    // The sums are 10, 20 and 30, and 30 is the first above 25. That is the third weight, and the
    // states start at 2, hence 4.
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 4u);  // 25 lies in the third weight
    // A draw past every weight gives the last state; one on a sum goes on.
    drawn = 99;
    run(u.choice);
    // The weights add up to 30 or 40 while the range is 100, so the last state takes whatever the
    // weights leave over.
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 2 + u.weights);
    drawn = 10;
    run(u.choice);
    // 10 is not below the first sum of 10, so the search moves on to 20 and gives the second
    // state, 3.
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 3u);
  }
}

TEST_F(Performers, SharedShapes) {
  for (const Unit& u : {kLumbri, kQuibbet}) {
    SCOPED_TRACE(u.name);
    // Has to be set again for each unit, because the loop body ends with the mode at 0. Mode 1
    // leads to the air step and mode 0 to the ground step.
    f.set_u32(kItem + it::coll_mode, 1);
    for (const u32 phys : {u.phys1, u.last_phys}) {
      run(phys);
      EXPECT_EQ(targets(), std::vector<u32>{kGravity});
    }
    for (const u32 coll : {u.coll1, u.last_coll}) {
      EXPECT_EQ(run(coll), 0u);
      // The collision step receives the unit's own empty function as its callback.
      EXPECT_EQ(f.calls_to(kAirStep).at(0).arg(4), u.empty);
    }
    f.set_u32(kItem + it::coll_mode, 0);
    run(u.coll1);
    EXPECT_EQ(f.calls_to(kGroundStep).at(0).arg(4), u.empty);
    f.set_u32(kItem + it::xDAC, 1);
    // A result of 1 asks for the item's removal; it comes from the non-zero word set just above
    // with the animation ended.
    EXPECT_EQ(run(u.last_anim), 1u);
    run(u.enter0);
    EXPECT_EQ(targets(), (std::vector<u32>{kAirborne, kEnterState}));
    run(u.anim0);
    EXPECT_EQ(targets(), std::vector<u32>{kGrowIn});
    run(u.phys0);
    EXPECT_EQ(targets(), (std::vector<u32>{kFallStep, kStop, kEnterState}));
    run(u.coll0);
    EXPECT_EQ(f.calls_to(kLanding).at(0).arg(4), u.empty);
    // evt_unk takes a second object in r4 and must hand it on unchanged as the second argument.
    f.cpu().regs.gpr[4] = kOther;
    run(u.evt_unk);
    EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOther);
    run(u.empty);
    // run cleared the list before the call, so an empty list speaks for this function alone.
    EXPECT_TRUE(f.calls().empty());
  }
}

}  // namespace
}  // namespace item_lumbri_quibbet_smoke_test
}  // namespace korv::game::item_lumbri_quibbet_smoke_test
