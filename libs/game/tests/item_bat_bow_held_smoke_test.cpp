// The two held items on the port fixture: the bat made in the hand for the
// forward attack or the common states, shown, scaled and let go; the bow made
// on a bone at the holder's scale, following the phases of its holder's
// special and ending with it.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_bat_bow_held_smoke_test {
namespace item_bat_bow_held_smoke_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

// Runs the two ported units on guest memory with their callees stubbed, then checks returned
// registers, item fields and recorded calls. Answers for the callees go into words and floats
// before a call, while item fields written by one step stay in place for the next, so the steps
// inside a test depend on their order. Calls made through run start from an empty call record;
// those made through f.call need clear_calls first.
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kStateHook = 0x802694CC, kKeepFrame = 0x80268DD4;
constexpr u32 kRemove = 0x8026A8EC, kHang = 0x8026AB54, kSetLife = 0x80275158, kForget = 0x8026B894;
constexpr u32 kMarkDirty = 0x803732E8;

namespace bat {
constexpr u32 kAttack = 0x802AD478, kCommon = 0x802AD590, kRelease = 0x802AD6B8, kPickedUp = 0x802AD6F0;
constexpr u32 kAnim0 = 0x802AD768, kPhys0 = 0x802AD8D0, kColl0 = 0x802AD8D4, kAnim1 = 0x802AD8DC;
constexpr u32 kPhys1 = 0x802AD9F0, kColl1 = 0x802AD9F4, kEvtUnk = 0x802AD9FC;
constexpr u32 kFacing = 0x800865C0, kPosOf = 0x80086644, kInCommonState = 0x800BF228;
constexpr u32 kCheckRemove = 0x80114CC0, kSetNull = 0x80114D34, kHide = 0x80371D9C, kShow = 0x80371F9C;
}  // namespace bat

namespace bow {
constexpr u32 kCreateBow = 0x802AF1A4, kDestroyed = 0x802AF298, kRemoveBow = 0x802AF304, kFollow = 0x802AF32C;
constexpr u32 kPickedUp = 0x802AF434, kAnim5 = 0x802AF64C, kPhys5 = 0x802AF844, kColl5 = 0x802AF848;
constexpr u32 kAnim6 = 0x802AF90C, kPhys6 = 0x802AF914, kColl6 = 0x802AF918, kEvtUnk = 0x802AF920;
constexpr u32 kModelScale = 0x800869D4, kPhase = 0x800ECBC4, kUnset = 0x800ECC6C, kActive = 0x800ECCCC;
constexpr u32 kCopyPhase = 0x800FB394, kCopyUnset = 0x800FB444, kCopyActive = 0x800FB470;
// Word tables in guest memory. The phase selects the entry, so phase 2 reads byte offset 2 * 4 = 8
// in both.
constexpr u32 kAlready = 0x803F6F08, kContinues = 0x803F6F24;
}  // namespace bow

constexpr u32 kHolderRoot = 0x806A0000, kChild = 0x806B0000;

struct HeldSmoke : Projectile {
  HeldSmoke() : Projectile({"vantor/it/kinds/itbriskobat", "vantor/it/kinds/ithestorbow"}) {
    stub_all({kCreate,           kEnterState,   kStateHook,      kKeepFrame,      kRemove,          kHang,
              kSetLife,          kForget,       kMarkDirty,      bat::kFacing,    bat::kPosOf,      bat::kInCommonState,
              bat::kCheckRemove, bat::kSetNull, bat::kHide,      bat::kShow,      bow::kModelScale, bow::kPhase,
              bow::kUnset,       bow::kActive,  bow::kCopyPhase, bow::kCopyUnset, bow::kCopyActive});
    // The bat's hide call is expected on the child linked at 0x10 of its root, not on the root
    // itself.
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kOwner + 0x28, kHolderRoot);
  }
};

TEST_F(HeldSmoke, BatCreatorsHandTheBatToTheFighter) {
  // One answer for each of the two creations. The last call has no owner and must return 0 before
  // it asks for an item.
  words[kCreate] = {kGObj, kGObj};
  auto& r = f.cpu().regs;
  r.gpr[3] = kOwner, r.gpr[4] = kPos, r.gpr[5] = 9;
  r.fpr[1] = {1.0, 1.0};
  const u32 sp = r.gpr[1];
  // The descriptor lies 0x20 into the creator's 0x80-byte frame. Filling its byte 0x44 with ones
  // shows that just the top bit is cleared: 0xFF becomes 0x7F, and the rest keeps what the stack
  // held.
  f.set_u8(sp - 0x80 + 0x20 + 0x44, 0xFF);
  f.call(bat::kAttack);
  EXPECT_EQ(r.gpr[3], kGObj);
  EXPECT_EQ(rt::read8(f.cpu(), sp - 0x80 + 0x20 + 0x44), 0x7F);  // no spawn mark
  EXPECT_EQ(word(sp - 0x80 + 0x20 + 0x08), 101u);
  EXPECT_EQ(word(kItem + 0xDD4), kOwner);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 1200.0);
  EXPECT_EQ(f.calls_to(kHang).at(0).arg(5), 9u);
  f.clear_calls();
  r.gpr[3] = kOwner, r.gpr[4] = 5;
  f.call(bat::kCommon);
  EXPECT_EQ(r.gpr[3], kGObj);
  // The word at 0xDAC is the state that kPickedUp enters later, so the common-state creator must
  // leave 1 here.
  EXPECT_EQ(word(kItem + 0xDAC), 1u);
  EXPECT_EQ(f.calls_to(bat::kPosOf).at(0).arg(4), sp - 0x80 + 0x18);
  EXPECT_EQ(f.calls_to(kHang).at(0).arg(5), 5u);
  EXPECT_TRUE(f.calls_to(kSetLife).empty());
  f.clear_calls();
  r.gpr[3] = 0;
  f.call(bat::kAttack);
  EXPECT_EQ(r.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kCreate).empty());
}

TEST_F(HeldSmoke, BatStatesShowScaleAndLetGo) {
  f.set_u32(kItem + 0xDAC, 1);
  run(bat::kPickedUp);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  f.set_u32(kItem + 0xDD4, kOwner);
  f.set_u32(kItem + 0x518, kOwner);
  words[bat::kCheckRemove] = {0};
  EXPECT_EQ(run(bat::kAnim0), 0u);
  EXPECT_EQ(f.calls_to(bat::kHide).at(0).arg(3), kChild);
  // A nonzero answer ends the bat: the callback returns 1, tells the holder, and clears both
  // fields that refer to it.
  words[bat::kCheckRemove] = {1};
  EXPECT_EQ(run(bat::kAnim0), 1u);
  EXPECT_EQ(f.calls_to(bat::kSetNull).at(0).arg(3), kOwner);
  EXPECT_EQ(word(kItem + 0xDD4), 0u);
  EXPECT_EQ(word(kItem + 0x518), 0u);
  // The step above cleared this field, and kAnim1 needs the holder again to read its scale.
  f.set_u32(kItem + 0xDD4, kOwner);
  // The holder's scale is set at 0x30 alone, yet 0x2C and 0x34 of the bat's root must both receive
  // it, so one component feeds the others.
  f.set_f32(kHolderRoot + 0x30, 1.25f);
  words[bat::kInCommonState] = {1};
  EXPECT_EQ(run(bat::kAnim1), 0u);
  EXPECT_EQ(get(kRoot + 0x2C), 1.25f);
  EXPECT_EQ(get(kRoot + 0x34), 1.25f);
  // Without a root on the holder, kAnim1 must stop at its assertion. The stop arrives as an
  // AssertStop exception, so a normal return counts as a failure.
  f.set_u32(kOwner + 0x28, 0);
  words[bat::kInCommonState] = {1};
  try {
    run(bat::kAnim1);
    ADD_FAILURE() << "no assert";
  } catch (const AssertStop& stop) {
    EXPECT_EQ(stop.line, 888u);
  }
  run(bat::kPhys0);
  run(bat::kPhys1);
  EXPECT_EQ(run(bat::kColl0), 0u);
  EXPECT_EQ(run(bat::kColl1), 0u);
  run(bat::kEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).size(), 1u);
  run(bat::kRelease);
  EXPECT_EQ(f.calls_to(kRemove).at(0).arg(3), kGObj);
}

TEST_F(HeldSmoke, BowIsMadeAtTheHoldersScale) {
  words[kCreate] = {kGObj};
  f.set_u32(kItem + 0x518, kOwner);
  // The scale is asked for once at creation and kept in 0xDD4, from where kPickedUp puts it on the
  // bow's root.
  floats[bow::kModelScale] = {1.5f};
  auto& r = f.cpu().regs;
  r.gpr[3] = kOwner, r.gpr[4] = kPos, r.gpr[5] = 3, r.gpr[6] = 76;
  f.call(bow::kCreateBow);
  EXPECT_EQ(r.gpr[3], kGObj);
  EXPECT_EQ(get(kItem + 0xDD4), 1.5f);
  EXPECT_EQ(word(kItem + 0xDD8), kOwner);
  EXPECT_EQ(f.calls_to(kHang).at(0).arg(5), 3u);
}

TEST_F(HeldSmoke, BowFollowsTheHoldersPhase) {
  f.set_u32(kItem + 0x10, 76);
  f.set_u32(kItem + 0x518, kOwner);
  f.set_u32(kItem + 0xDD8, kOwner);
  f.set_f32(kItem + 0xDD4, 2.0f);
  f.set_u32(kItem + 0x24, 1);
  // The bow is in state 1 and its holder reports phase 2. Entry 2 of the first table holds 0,
  // which is not state 1, so the bow enters state 2. Entry 2 of the second holds 1, which matches,
  // so the animation goes on from frame 7.0.
  f.set_u32(bow::kAlready + 8, 0);
  f.set_u32(bow::kContinues + 8, 1);
  f.set_f32(kItem + 0x5CC, 7.0f);
  words[bow::kPhase] = {2};
  run(bow::kFollow);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 2u);
  EXPECT_EQ(f.calls_to(kKeepFrame).at(0).farg(1), 7.0);
  // A kind the special does not know asks no one: its holder counts as gone.
  f.set_u32(kItem + 0x10, 200);
  run(bow::kFollow);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 6u);
  EXPECT_TRUE(f.calls_to(bow::kPhase).empty());
  f.set_u32(kItem + 0x10, 76);
  words[bow::kPhase] = {3};
  run(bow::kPickedUp);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 3u);
  EXPECT_EQ(get(kRoot + 0x30), 2.0f);
  // State 2 at the end frame: the bow ends and tells its holder.
  f.set_u32(kItem + 0x24, 2);
  // 7.0 matches the frame still stored in 0x5CC, while 100.0 lies beyond it.
  f.set_f32(0x804DCF40, 7.0f);
  f.set_f32(0x804DCF44, 100.0f);
  EXPECT_EQ(run(bow::kAnim5), 1u);
  EXPECT_EQ(f.calls_to(bow::kUnset).at(0).arg(3), kOwner);
  f.set_u32(kItem + 0x24, 0);
  // Phase 0 now finds state 0 in the first table, so no change of state is due and the callback
  // returns 0.
  f.set_u32(bow::kAlready, 0);
  words[bow::kPhase] = {0};
  words[bow::kActive] = {0};
  EXPECT_EQ(run(bow::kAnim5), 0u);
  EXPECT_EQ(f.calls_to(bow::kActive).size(), 1u);
  // The bow remembers its first holder in 0xDD8. Once 0x518 differs from it, the callback returns
  // 1.
  f.set_u32(kItem + 0x518, kGObj);  // another holder now
  EXPECT_EQ(run(bow::kAnim5), 1u);
  EXPECT_EQ(run(bow::kColl5), 0u);
  // State 6 is the one entered when the holder is gone; its animation and its collision callback
  // both answer 1.
  EXPECT_EQ(run(bow::kAnim6), 1u);
  EXPECT_EQ(run(bow::kColl6), 1u);
  run(bow::kPhys5);
  run(bow::kPhys6);
  run(bow::kEvtUnk, kOwner);
  f.set_u32(kItem + 0x10, 143);
  run(bow::kDestroyed);
  // Kind 143 reports through the second set of holder functions, where kind 76 used kUnset. 0x518
  // has held kGObj since the change of holder above, so kOwner is not expected.
  EXPECT_EQ(f.calls_to(bow::kCopyUnset).at(0).arg(3), kGObj);
  f.clear_calls();
  // A null GObj must cause no removal. The call goes through f.call because run would hand over
  // the item.
  f.cpu().regs.gpr[3] = 0;
  f.call(bow::kRemoveBow);
  EXPECT_TRUE(f.calls_to(kRemove).empty());
  run(bow::kRemoveBow);
  EXPECT_EQ(f.calls_to(kRemove).at(0).arg(3), kGObj);
}

}  // namespace
}  // namespace item_bat_bow_held_smoke_test
}  // namespace korv::game::item_bat_bow_held_smoke_test
