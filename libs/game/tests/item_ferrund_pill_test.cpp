// Ferrund's pill on the port fixture: the thrown pill's spawn and events
// with the bounce sound on the record; the appeal pills' spawns (their
// states, stores in order, follow callback and picked-up event), the follow
// callback's turn by the facing, the state 2 animation's display word and
// release, the held pill's scale and the owner's removal.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "guest_branch.h"
#include "item_spawn_desc_capture.h"
#include "projectile_smoke_fixture.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_ferrund_pill_test {
namespace item_ferrund_pill_test {
namespace {

using item_spawn_desc_capture::kBoxCentre;
using item_spawn_desc_capture::kCreate;
using item_spawn_desc_capture::SpawnCapture;
using item_spawn_desc_capture::stores_among;
using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;
using testing::kStackTop;

// Entry addresses of the pill functions that the tests run. The addresses from kGetPos to
// kMarkDirty further down are stubbed by the fixture, so a test sees those as recorded calls with
// their arguments.
constexpr u32 kSpawn = 0x802C0510, kFollow = 0x802C061C, kAppealSpawn = 0x802C0850, kHeldSpawn = 0x802C09C4;
constexpr u32 kPhys0 = 0x802C0C68, kRemove = 0x802C0DBC, kAnim2 = 0x802C0E48, kPhys2 = 0x802C1114;
constexpr u32 kColl2 = 0x802C1148, kPickedUp = 0x802C11E0, kAnim6 = 0x802C1234, kPhys6 = 0x802C1340;
constexpr u32 kColl6 = 0x802C1360, kDmgDealt = 0x802C1384, kReflected = 0x802C13CC, kEvtUnk = 0x802C1570;
// These four events share one expectation, two marks, the bounce sound and an answer of 1, so a
// single loop covers them.
constexpr u32 kVanishing[] = {0x802C1400, 0x802C145C, 0x802C14B8, 0x802C1514};

constexpr u32 kGetPos = 0x80086644, kModelScale = 0x800869D4, kHeldCheck = 0x800BF228, kKeeps = 0x80149844;
constexpr u32 kForgetPill = 0x801498A0, kDisplay = 0x801498EC, kDb = 0x80225DD8, kEnterState = 0x80268E5C;
constexpr u32 kRemoveItem = 0x8026A8EC, kGiveToOwner = 0x8026AB54, kSound = 0x8026AE84, kUngrabbable = 0x8026B3A8;
constexpr u32 kForget = 0x8026B894, kFall = 0x80272860, kReverse = 0x80273030, kAnimFrom = 0x80273670;
constexpr u32 kSpin = 0x80274658, kModel = 0x80274740, kCamera = 0x802750F8, kSetLife = 0x80275158;
constexpr u32 kHitboxes = 0x802756D0, kCos = 0x80326240, kSin = 0x803263D4, kSetFlags = 0x80371D00;
constexpr u32 kClearFlags = 0x80371F00, kMarkDirty = 0x803732E8;
constexpr u32 kChild = 0x806A0000, kOwnerRoot = 0x806B0000;
// kAppealOwner is separate from the item core's owner word at 0x518. The state 2 animation goes on
// only while both name the same owner, so tests of that state have to set both.
constexpr u32 kFacing = kItem + 0xDD4, kAppealOwner = kItem + 0xDD8;

// The words and floats lists of the base hold a stub's answers, used up one per call, and a stub
// without an entry answers 0. A test therefore sets them just before the run that needs them.
struct Pill : Projectile {
  Pill() : Projectile({"vantor/it/kinds/itferrundpill"}) {
    stub_all({kGetPos,     kModelScale, kHeldCheck,   kKeeps,      kForgetPill,  kDisplay, kDb,
              kEnterState, kRemoveItem, kGiveToOwner, kSound,      kUngrabbable, kForget,  kFall,
              kReverse,    kAnimFrom,   kSpin,        kModel,      kCamera,      kSetLife, kHitboxes,
              kCos,        kSin,        kSetFlags,    kClearFlags, kMarkDirty});
    // The change clears the state hooks as the real one does: a hook stored
    // before it is lost.
    f.stub(kEnterState, state_change_stand_ins::change_item_state);
    // kBoxCentre and kCreate are missing from the stub list above because the capture handles
    // them. A test picks the created object through spawned.made, where 0 is a failed creation.
    spawned.install(f);
    // The state 2 animation puts its display flag on the root's child rather than on the root, so
    // a child joint must exist.
    f.set_u32(kRoot + 0x10, kChild);
  }
  // The record is in call order, so comparing the whole list checks the sequence and also that no
  // other stubbed call happened. A function that runs unstubbed is absent from it, but the stubbed
  // calls it makes are present.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Plants `callees` as the guest code of `fn`, in the order of its steps.
  void plant(u32 fn, const std::vector<u32>& callees) { plant_calls(f, fn, callees); }
  // arg takes a register number: arg(3) is the first argument, so arg(4) is the state asked for.
  std::vector<u32> states() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls_to(kEnterState)) out.push_back(c.arg(4));
    return out;
  }
  // Puts the spawn arguments straight into the registers and clears the record first, so that what
  // a test reads belongs to this call. Selector and joint matter to the held spawn. Both halves of
  // f1 carry the facing -1, and the returned log lets a test check the order of memory writes.
  mem::WriteLog spawn(u32 function, u32 variant, u32 selector = 0, u32 joint = 0) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kOwner;
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = variant;
    f.cpu().regs.gpr[6] = 49;
    f.cpu().regs.gpr[7] = selector;
    f.cpu().regs.gpr[8] = joint;
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    return f.call(function);
  }
  SpawnCapture spawned;
};

TEST_F(Pill, ThrownSpawnStartsTheVariantFrame) {
  spawned.made = kGObj;
  f.set_f32(kAttrs + 0x8, 99.0f);
  // As a signed word 0xFFFFFFFD is -3, and the start frame expected below is -3.0. An unsigned
  // conversion would give 4294967293 instead.
  spawn(kSpawn, 0xFFFFFFFD);
  // The spawn opens a frame of 0x88 bytes and builds the description 0x1C into it, which puts it
  // 0x6C below the stack top.
  EXPECT_EQ(spawned.at, kStackTop - 0x88 + 0x1C);
  EXPECT_EQ(spawned.word(0x08), 49u);
  // The launch is not stubbed in this fixture, so its cosine, sine and lifetime calls show up
  // between the creation and the spawn's own later steps.
  EXPECT_EQ(targets(), (std::vector<u32>{kBoxCentre, kCreate, kCos, kSin, kSetLife, kEnterState, kUngrabbable,
                                         kAnimFrom, kDb, kCamera, kUngrabbable}));
  const testing::StubCall anim = f.calls_to(kAnimFrom).at(0);
  EXPECT_EQ(anim.arg(4), 0u);
  EXPECT_EQ(anim.farg(1), -3.0);
  EXPECT_EQ(f.calls_to(kDb).at(0).arg(4), kOwner);
  // When creation fails the spawn has to stop right after kCreate, since every later step works on
  // the new item.
  spawned.made = 0;
  spawn(kSpawn, 1);
  EXPECT_EQ(targets(), (std::vector<u32>{kBoxCentre, kCreate}));
}

TEST_F(Pill, EventsSoundOnTheRecord) {
  for (const u32 event : kVanishing) {
    // Each planted call takes one 4-byte word, so the call at index i returns to offset 4 * (i +
    // 1). The two marks at index 0 and 1 thus return to 4 and 8, which tells them apart although
    // they have the same target.
    plant(event, {kUngrabbable, kUngrabbable, kSound});
    EXPECT_EQ(run(event), 1u);
    EXPECT_EQ(targets(), (std::vector<u32>{kUngrabbable, kUngrabbable, kSound}));
    EXPECT_EQ(testing::return_offsets(f, event, kUngrabbable), (std::vector<u32>{4, 8}));
    const testing::StubCall sound = f.calls_to(kSound).at(0);
    // The sound takes the item record, not the game object that the event was called with.
    EXPECT_EQ(sound.arg(3), kItem);
    EXPECT_EQ(sound.arg(4), 90030u);
    EXPECT_EQ(sound.arg(5), 127u);
    EXPECT_EQ(sound.arg(6), 64u);
  }
  EXPECT_EQ(run(kDmgDealt), 1u);
  EXPECT_EQ(targets(), (std::vector<u32>{kUngrabbable, kSound}));
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), kItem);
  // The reflection hands back 0 here, unlike the hit events above, which answer 1.
  words[kReverse] = {0};
  EXPECT_EQ(run(kReflected), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kUngrabbable, kReverse}));
  // An arbitrary address that no other object uses, so finding it in r4 of kForget shows that the
  // event passed its second argument on unchanged.
  run(kEvtUnk, 0x80755550);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), 0x80755550u);
  run(kPhys0);
  EXPECT_EQ(targets(), (std::vector<u32>{kUngrabbable, kFall, kSpin}));
}

TEST_F(Pill, AppealSpawnEntersStatesOneThenTwoAndStoresInOrder) {
  // Planted in the order of the steps, the lifetime start as its own function.
  plant(kAppealSpawn, {kBoxCentre, kCreate, 0x802C0DF8, kAnimFrom, kUngrabbable, kEnterState, kModel, kHitboxes,
                       kUngrabbable, kDb, kCamera, kUngrabbable});
  // The lifetime start is planted but not stubbed. It runs inside the spawn, and its four calls
  // take its place in the target list below.
  plant(0x802C0DF8, {kSetLife, kEnterState, kUngrabbable, kUngrabbable});
  spawned.made = kGObj;
  // Opposite fill patterns make single-bit changes visible: 0xFF must become 0xBF, with just bit
  // 0x40 cleared, and 0x00 must become 0x10, with just that bit set.
  f.set_u8(kItem + 0xDCB, 0xFF);
  f.set_u8(kItem + 0xDCA, 0x00);
  const mem::WriteLog log = spawn(kAppealSpawn, 4);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(spawned.at, kStackTop - 0x98 + 0x20);
  EXPECT_EQ(states(), (std::vector<u32>{1, 2}));
  // The appeal pill's life is the fixed 1200, while the held pill takes its life from the
  // attribute at 0x8.
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 1200.0);
  EXPECT_EQ(f.calls_to(kAnimFrom).at(0).arg(4), 1u);
  EXPECT_EQ(f.calls_to(kAnimFrom).at(0).farg(1), 4.0);
  EXPECT_EQ(targets(),
            (std::vector<u32>{kBoxCentre, kCreate, kSetLife, kEnterState, kUngrabbable, kUngrabbable, kAnimFrom,
                              kUngrabbable, kEnterState, kModel, kHitboxes, kUngrabbable, kDb, kCamera, kUngrabbable}));
  // The spawn's own three marks, each from its own site.
  std::vector<u32> marks;
  // The spawn has twelve planted calls, so its last return offset is 48. The lifetime start lies
  // 1448 bytes further on, where its two marks return to 1460 and 1464 and are filtered out.
  for (const u32 o : testing::return_offsets(f, kAppealSpawn, kUngrabbable))
    if (o <= 48) marks.push_back(o);
  EXPECT_EQ(marks, (std::vector<u32>{20, 36, 48}));
  // The two state changes clear the follow-up hook before the pill names it.
  EXPECT_EQ(stores_among(log, kItem, {0xDB8, 0xDB4, 0xDB0, 0xDAC, 0xDCB, 0xD20, 0xDCA, 0x518, 0xDD8, 0xDD4}),
            (std::vector<u32>{0xD20, 0xD20, 0xDB8, 0xDB4, 0xDB0, 0xDAC, 0xDCB, 0xD20, 0xDCA, 0x518, 0xDD8, 0xDD4}));
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB), 0xBF);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), 0x10);
  // The hook survives only because it is stored after the second state change; stored earlier, it
  // would have been cleared.
  EXPECT_EQ(word(kItem + 0xD20), kFollow);
  EXPECT_EQ(word(kItem + 0x518), kOwner);
  EXPECT_EQ(word(kAppealOwner), kOwner);
  EXPECT_EQ(get(kFacing), -1.0f);
}

TEST_F(Pill, HeldSpawnBySelector) {
  struct Case {
    u32 selector;
    std::vector<u32> states;
    bool given;
  };
  // The selector is added to state 4, giving 4, 5 or 6, and the state is entered twice in each
  // case. Only selector 2 hands the pill to the owner, at the joint passed in r8.
  const Case cases[] = {{0, {4, 4}, false}, {1, {5, 5}, false}, {2, {6, 6}, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.selector);
    spawned.made = kGObj;
    // A value unlike the appeal pill's 1200, so the lifetime check below proves that it was read
    // from the attributes.
    f.set_f32(kAttrs + 0x8, 77.0f);
    spawn(kHeldSpawn, 2, k.selector, 0x31);
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
    EXPECT_EQ(spawned.at, kStackTop - 0xA8 + 0x28);
    EXPECT_EQ(states(), k.states);
    EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 77.0);
    EXPECT_TRUE(f.calls_to(kDb).empty());
    EXPECT_EQ(f.calls_to(kGiveToOwner).size(), k.given ? 1u : 0u);
    if (k.given) {
      EXPECT_EQ(f.calls_to(kGiveToOwner).at(0).arg(4), kOwner);
      EXPECT_EQ(f.calls_to(kGiveToOwner).at(0).arg(5), 0x31u);
    }
    EXPECT_EQ(targets().back(), kUngrabbable);
    EXPECT_EQ(word(kItem + 0xD20), kFollow);
  }
  // Selector 2 would normally hand the pill over, so this shows that a failed creation skips that
  // step too and returns 0 to the caller.
  spawned.made = 0;
  spawn(kHeldSpawn, 0, 2, 1);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kBoxCentre, kCreate}));
}

TEST_F(Pill, LifetimeStartMarksTheItemTwiceFromItsTwoSites) {
  constexpr u32 kStartLife = 0x802C0DF8;
  plant(kStartLife, {kSetLife, kEnterState, kUngrabbable, kUngrabbable});
  run(kStartLife);
  EXPECT_EQ(targets(), (std::vector<u32>{kSetLife, kEnterState, kUngrabbable, kUngrabbable}));
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 1200.0);
  EXPECT_EQ(states(), (std::vector<u32>{1}));
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  EXPECT_EQ(testing::return_offsets(f, kStartLife, kUngrabbable), (std::vector<u32>{12, 16}));
}

// Picking the pill up enters state 6 once, the same state that the held spawn reaches with
// selector 2.
TEST_F(Pill, PickedUpEntersStateSix) {
  f.set_f32(kAttrs + 0x8, 12.0f);
  run(kPickedUp);
  EXPECT_EQ(targets(), (std::vector<u32>{kSetLife, kEnterState, kUngrabbable}));
  EXPECT_EQ(states(), (std::vector<u32>{6}));
}

TEST_F(Pill, FollowTurnsByTheFacing) {
  f.set_u32(kAppealOwner, kOwner);
  // The stub writes the owner's position through the pointer in r4, as the float bits of 2, 3 and
  // 4.
  f.stub(kGetPos, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], 0x40000000);
    rt::write32(c, c.regs.gpr[4] + 4, 0x40400000);
    rt::write32(c, c.regs.gpr[4] + 8, 0x40800000);
  });
  for (const auto& [facing, turn] :
       std::vector<std::pair<f32, f32>>{{1.0f, 1.5707963705062866f}, {-1.0f, -1.5707963705062866f}}) {
    f.set_f32(kFacing, facing);
    // A leftover value that the callback must overwrite. The check below compares the raw word
    // with 0, so a negative zero would fail as well.
    f.set_f32(kRoot + 0x24, 9.0f);
    run(kFollow);
    EXPECT_EQ(f.calls_to(kGetPos).at(0).arg(3), kOwner);
    EXPECT_EQ(f.calls_to(kGetPos).at(0).arg(4), kStackTop - 0x38 + 0x10);
    EXPECT_EQ(get(kItem + 0x4C), 2.0f);
    EXPECT_EQ(get(kItem + 0x54), 4.0f);
    EXPECT_EQ(get(kRoot + 0x38), 2.0f);
    EXPECT_EQ(get(kRoot + 0x40), 4.0f);
    EXPECT_EQ(get(kRoot + 0x20), turn);
    EXPECT_EQ(word(kRoot + 0x24), 0u);
    EXPECT_EQ(targets().back(), kUngrabbable);
  }
  // Without an owner the callback must not ask for a position; the mark is all that remains.
  f.set_u32(kAppealOwner, 0);
  run(kFollow);
  EXPECT_EQ(targets(), (std::vector<u32>{kUngrabbable}));
}

TEST_F(Pill, AppealAnimationShowsByTheDisplayWordAndReleases) {
  struct Case {
    const char* what;
    u32 display, owner, holder, keeps, result;
    bool forgets;
  };
  // Both tests are for exactly 1. Display word 0x80000001 has its low bit set and still hides the
  // pill, and an answer of 2 from kKeeps does not release it. A missing or differing owner ends
  // the pill whatever kKeeps would say.
  const Case cases[] = {
      {"shown and kept", 1, kOwner, kOwner, 0, 0, false},
      {"hidden by 0", 0, kOwner, kOwner, 0, 0, false},
      {"hidden by 2", 2, kOwner, kOwner, 0, 0, false},
      {"hidden by a high word", 0x80000001, kOwner, kOwner, 0, 0, false},
      {"no owner", 1, 0, kOwner, 0, 1, false},
      {"the owner lets go", 1, kOwner, kOwner, 1, 1, true},
      {"an answer of 2 keeps", 1, kOwner, kOwner, 2, 0, false},
      {"another item-core owner", 1, kOwner, kOwner + 4, 0, 1, false},
  };
  plant(kAnim2, {kHitboxes, kUngrabbable, kUngrabbable, kClearFlags, kSetFlags, kKeeps, kDisplay, kModelScale,
                 kMarkDirty, kForgetPill});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0xDAC, k.display);
    f.set_u32(kAppealOwner, k.owner);
    f.set_u32(kItem + 0x518, k.holder);
    f.set_u32(kItem + 0xD20, kFollow);
    // Set afresh for each case, because a case that ends early leaves its answer unused and the
    // next one must not inherit it.
    words[kKeeps] = {k.keeps};
    words[kDisplay] = {0x55};
    floats[kModelScale] = {1.25f};
    EXPECT_EQ(run(kAnim2), k.result);
    // Each of the two marks from its own site.
    EXPECT_EQ(testing::return_offsets(f, kAnim2, kUngrabbable), (std::vector<u32>{8, 12}));
    // The flag is set or cleared in the releasing cases too, so the display step does not depend
    // on the outcome of the owner check.
    EXPECT_EQ(f.calls_to(k.display == 1 ? kClearFlags : kSetFlags).size(), 1u);
    EXPECT_EQ(f.calls_to(k.display == 1 ? kClearFlags : kSetFlags).at(0).arg(3), kChild);
    EXPECT_EQ(f.calls_to(k.display == 1 ? kClearFlags : kSetFlags).at(0).arg(4), 0x10u);
    // The owner is told only when it let go itself. With no owner, or with another one in the item
    // core, the pill just drops its link.
    EXPECT_EQ(f.calls_to(kForgetPill).size(), k.forgets ? 1u : 0u);
    if (k.result == 1) {
      EXPECT_EQ(word(kAppealOwner), 0u);
      EXPECT_EQ(word(kItem + 0xD20), 0u);
      EXPECT_TRUE(f.calls_to(kModelScale).empty());
    } else {
      // The word stored here comes from this run's kDisplay and decides the visibility in the next
      // run.
      EXPECT_EQ(word(kItem + 0xDAC), 0x55u);
      EXPECT_EQ(f.calls_to(kDisplay).at(0).arg(3), kOwner);
      EXPECT_EQ(get(kRoot + 0x2C), 1.25f);
      EXPECT_EQ(get(kRoot + 0x34), 1.25f);
    }
  }
}

TEST_F(Pill, HeldPillTakesTheOwnersScaleInItsStates) {
  f.set_u32(kOwner + 0x28, kOwnerRoot);
  f.set_f32(kOwnerRoot + 0x30, 0.75f);
  f.set_u32(kAppealOwner, kOwner);
  // Only an answer of exactly 1 copies the scale, read from the owner's root at 0x30. With 0 or 2
  // the leftover 9.0 must stay.
  for (const u32 held : {0u, 2u, 1u}) {
    f.set_f32(kRoot + 0x2C, 9.0f);
    words[kHeldCheck] = {held};
    EXPECT_EQ(run(kAnim6), 0u);
    EXPECT_EQ(get(kRoot + 0x2C), held == 1 ? 0.75f : 9.0f) << held;
  }
  f.set_u32(kAppealOwner, 0);
  run(kAnim6);
  EXPECT_TRUE(f.calls_to(kHeldCheck).empty());
  run(kPhys2);
  EXPECT_EQ(targets(), (std::vector<u32>{kHitboxes, kUngrabbable}));
  EXPECT_EQ(run(kColl2), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kHitboxes, kUngrabbable}));
  run(kPhys6);
  EXPECT_EQ(targets(), (std::vector<u32>{kUngrabbable}));
  EXPECT_EQ(run(kColl6), 0u);
}

// The joint checks of the scale steps stop the call, each from its own site:
// the appeal pill's root scale (760, the first of two), the held pill's read
// of the owner's scale (888, the first of three) and its own root scale (760,
// the second); the vector checks never fire.
TEST_F(Pill, MissingJointsStopTheScaleStepsFromTheirOwnSites) {
  constexpr u32 kAssert = 0x80388220;
  // The planted order fixes the return offsets: the asserts of the appeal pill at index 8 and 9
  // return to 36 and 40, those of the held pill at index 2, 3 and 4 to 12, 16 and 20.
  plant(kAnim2, {kHitboxes, kUngrabbable, kUngrabbable, kClearFlags, kSetFlags, kKeeps, kDisplay, kModelScale, kAssert,
                 kAssert, kMarkDirty, kForgetPill});
  plant(kAnim6, {kUngrabbable, kHeldCheck, kAssert, kAssert, kAssert, kMarkDirty});
  struct Case {
    const char* what;
    u32 fn, owner_root, root, line, return_offset;
  } const cases[] = {
      {"appeal pill without a root", kAnim2, kOwnerRoot, 0, 760, 36},
      {"held pill, owner without a root", kAnim6, 0, kRoot, 888, 12},
      {"held pill without a root", kAnim6, kOwnerRoot, 0, 760, 16},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kOwner + 0x28, k.owner_root);
    f.set_f32(kOwnerRoot + 0x30, 0.75f);
    f.set_u32(kGObj + 0x28, k.root);
    // These values carry the run as far as the scale step: matching owners and a kKeeps answer of
    // 0 prevent the release, and a held answer of 1 selects the scale copy.
    f.set_u32(kItem + 0xDAC, 1);
    f.set_u32(kAppealOwner, kOwner);
    f.set_u32(kItem + 0x518, kOwner);
    words[kKeeps] = {0};
    words[kHeldCheck] = {1};
    floats[kModelScale] = {1.25f};
    // The stub has to throw. If it returned, the guest code would carry on with the missing joint
    // instead of stopping at the check.
    f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    EXPECT_THROW(run(k.fn), std::runtime_error);
    const std::vector<testing::StubCall> stops = f.calls_to(kAssert);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].arg(3), 0x804D5530u);
    EXPECT_EQ(stops[0].arg(4), k.line);
    EXPECT_EQ(stops[0].arg(5), 0x804D5538u);
    EXPECT_EQ(stops[0].lr, k.fn + k.return_offset);
    EXPECT_TRUE(f.calls_to(kMarkDirty).empty());
    EXPECT_TRUE(f.calls_to(kForgetPill).empty());
  }
}

TEST_F(Pill, OwnersRemoval) {
  // Neither a null object nor an address that this test sets nothing up for may lead to a stubbed
  // call.
  for (const u32 gobj : {0u, 0x80710000u}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = gobj;
    f.call(kRemove);
    EXPECT_TRUE(f.calls().empty());
  }
  // The link is cleared and the item removed without a call to kForgetPill, as it is the owner
  // that is going away.
  f.set_u32(kAppealOwner, kOwner);
  run(kRemove);
  EXPECT_EQ(word(kAppealOwner), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kRemoveItem}));
}

}  // namespace
}  // namespace item_ferrund_pill_test
}  // namespace korv::game::item_ferrund_pill_test
