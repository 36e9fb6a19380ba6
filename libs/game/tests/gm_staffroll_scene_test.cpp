// The staff roll scene on the port fixture: OnFrame ends the scene only past
// frame 4940; OnEnter's objects in order with their kinds, render links,
// masks and procs, the sound bank argument in r5:r6, the variadic archive and
// joint look-ups, the US texture swap, the entry tree gathered from ten model
// sets, the music pick, and the statics it leaves.
#include <algorithm>
#include <array>

#include "gm_staffroll_fixture.h"

namespace korv::game::gm_staffroll {
namespace {

// Guest addresses for the records OnEnter walks. The four words of kSceneDesc point to the model
// list, camera set, light list and fog record; kEntryList holds ten pointers to the sets that
// begin at kSets + 0x1000.
constexpr u32 kSceneDesc = 0x80A00000, kModelList = 0x80A00100, kCameraSet = 0x80A00200, kLightList = 0x80A00300,
              kFogRecord = 0x80A00400, kEntryList = 0x80A00500, kSets = 0x80A01000;

// The effects hand out addresses computed from two running counts, so a test can tell an object or
// tree by the order in which it was made. A test that enters the scene again must set both counts
// back to 0, or the expected addresses shift.
struct StaffRollScene : ::testing::Test, StaffRollFixture {
  u32 gobjs = 0, joints = 0;
  StaffRollScene() {
    // Creation n, from 0, returns kGObjs + 0x100 * n: the third object, the light, is kGObjs +
    // 0x200.
    effects[kCreate] = [this](rt::Cpu& c) { c.regs.gpr[3] = kGObjs + 0x100 * gobjs++; };
    effects[kLoadJoint] = [this](rt::Cpu& c) {
      // A tree whose root has two children unless the description says none.
      const u32 root = 0x80B00000 + 0x1000 * joints++;
      // The description's first word is taken as the address of the first child and stored at root
      // + 0x10; zero leaves the root childless.
      const u32 children = rt::read32(c, c.regs.gpr[3]);
      rt::write32(c, root + 0x10, children);
      c.regs.gpr[3] = root;
    };
    effects[kReparent] = [](rt::Cpu& c) {
      // The child leaves its tree: the next sibling becomes the first child.
      const u32 child = c.regs.gpr[3];
      // Offsets are 0x08 for next sibling, 0x0C for parent and 0x10 for first child. Without this
      // write, a caller that keeps taking the root's first child would get the same one forever.
      rt::write32(c, rt::read32(c, child + 0x0C) + 0x10, rt::read32(c, child + 0x08));
    };
    effects[kShl2i] = [](rt::Cpu& c) {
      // r3 is the high half, r4 the low half and r5 the count, masked to 63 because a C++ shift by
      // 64 or more is undefined. Shifting 1 by 50 gives r3 = 0x00040000 and r4 = 0.
      const u64 v = (u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]) << (c.regs.gpr[5] & 63);
      c.regs.gpr[3] = u32(v >> 32);
      c.regs.gpr[4] = u32(v);
    };
    effects[kArchive] = [](rt::Cpu& c) {
      // r4 and r6 are the places to fill, each following the address of a name in r3 and r5. The
      // value returned in r3 is later expected at 0x804D683C.
      rt::write32(c, c.regs.gpr[4], kSceneDesc);
      rt::write32(c, c.regs.gpr[6], kEntryList);
      c.regs.gpr[3] = 0x80A0FFF0;
    };
    answers[kAlloc] = {kInfo, kSort};
    answers[kCObjLoad] = {0x80C81000, 0x80C82000};
    answers[kLights] = {0x80C83000};
    answers[kFogLoad] = {0x80C84000};
    f.set_u32(kSceneDesc + 0, kModelList);
    f.set_u32(kSceneDesc + 4, kCameraSet);
    f.set_u32(kSceneDesc + 8, kLightList);
    f.set_u32(kSceneDesc + 12, kFogRecord);
    f.set_u32(kModelList + 0, kSets + 0x000);
    f.set_u32(kModelList + 4, kSets + 0x100);
    f.set_u32(kCameraSet + 0, 0x80A05000);
    f.set_u32(kCameraSet + 4, 0x80A05100);
    // The camera's animation sits one pointer below the set's second word, while the fog's sits
    // two below its record's: 0x80A06100, then 0x80A06200, then 0x80A06300.
    f.set_u32(0x80A05100, 0x80A05200);
    f.set_u32(kFogRecord + 0, 0x80A06000);
    f.set_u32(kFogRecord + 4, 0x80A06100);
    f.set_u32(0x80A06100, 0x80A06200);
    f.set_u32(0x80A06200, 0x80A06300);
    for (u32 k = 0; k < 10; ++k) {
      const u32 set = kSets + 0x1000 + 0x100 * k;
      f.set_u32(kEntryList + 4 * k, set);
      f.set_u32(set, set + 0x80);  // the joint description
    }
    f.set_u32(kSets + 0x000, 0x80A01080);
    f.set_u32(kSets + 0x100, 0x80A01180);
    // Four different bytes, so that an attach call shows which one it read: 0xB0 for the fog, 0xB1
    // for joint trees, 0xB2 for the light and 0xB3 for both cameras.
    for (u32 i = 0; i < 4; ++i) f.set_u8(0x804D7848 + i, u8(0xB0 + i));
  }
};

TEST_F(StaffRollScene, OnFrameEndsTheSceneOnlyPastFrame4940) {
  struct Case {
    u32 counter;
    bool ends;
  };
  // The counter is compared as signed: 0x80000000 and 0xFFFFFFFF are negative and do not end the
  // scene, while 0x7FFFFFFF does. Frame 4940 itself is still inside the roll.
  for (const Case c : {Case{4940, false}, Case{4941, true}, Case{0x7FFFFFFF, true}, Case{0x80000000, false},
                       Case{0xFFFFFFFF, false}}) {
    f.clear_calls();
    f.set_u32(kCounter, c.counter);
    f.call(kOnFrame);
    const std::vector<u32> ends = {kSoundsOff, kStopMusic, kEndScene};
    EXPECT_EQ(targets(), c.ends ? ends : std::vector<u32>{}) << std::hex << c.counter;
  }
}

TEST_F(StaffRollScene, OnEnterBuildsTheObjectsInOrderWithTheirLinksAndProcs) {
  f.call(kOnEnter);
  std::vector<std::array<u32, 3>> created;
  for (const auto& c : f.calls_to(kCreate)) created.push_back({c.arg(3), c.arg(4), c.arg(5)});
  const std::vector<std::array<u32, 3>> expected = {{17, 19, 0}, {19, 20, 0}, {11, 3, 0}, {10, 3, 0},
                                                    {3, 5, 0},   {14, 15, 0}, {14, 15, 0}};
  EXPECT_EQ(created, expected);

  std::vector<std::array<u32, 3>> attached;
  for (const auto& c : f.calls_to(kAttach)) attached.push_back({c.arg(3), c.arg(4), c.arg(5)});
  // Twelve trees are loaded: the scene model, the ten entry sets, then the overlay model. The last
  // therefore has its root at 0x80B00000 + 0x1000 * 11 = 0x80B0B000, and the entry object gets the
  // second, 0x80B01000.
  const std::vector<std::array<u32, 3>> expected_attached = {
      {kGObjs, 0xB3, 0x80C81000},         {kGObjs + 0x100, 0xB3, 0x80C82000}, {kGObjs + 0x200, 0xB2, 0x80C83000},
      {kGObjs + 0x300, 0xB0, 0x80C84000}, {kGObjs + 0x400, 0xB1, 0x80B00000}, {kGObjs + 0x500, 0xB1, 0x80B01000},
      {kGObjs + 0x600, 0xB1, 0x80B0B000}};
  EXPECT_EQ(attached, expected_attached);

  std::vector<std::array<u32, 3>> procs;
  for (const auto& c : f.calls_to(kSetupProc)) procs.push_back({c.arg(3), c.arg(4), c.arg(5)});
  // The second camera, kGObjs + 0x100, has no proc, so six entries stand for seven objects.
  const std::vector<std::array<u32, 3>> expected_procs = {
      {kGObjs, kCameraProc, 0},         {kGObjs + 0x200, kLightProc, 0}, {kGObjs + 0x300, kFogProc, 0},
      {kGObjs + 0x400, kModelProc, 0}, {kGObjs + 0x500, kEntryProc, 1}, {kGObjs + 0x600, kRoll, 13}};
  EXPECT_EQ(procs, expected_procs);

  std::vector<std::array<u32, 4>> links;
  for (const auto& c : f.calls_to(kGXLink)) links.push_back({c.arg(3), c.arg(4), c.arg(5), c.arg(6)});
  // The two cameras are missing here because they are linked through kGXLinkMax, checked next. The
  // entry object takes link 9 with no callback.
  const std::vector<std::array<u32, 4>> expected_links = {{kGObjs + 0x200, kLObjCallback, 0, 0},
                                                          {kGObjs + 0x300, kFogCallback, 3, 0},
                                                          {kGObjs + 0x400, kJObjCallback, 3, 0},
                                                          {kGObjs + 0x500, 0, 9, 0},
                                                          {kGObjs + 0x600, kJObjCallback, 11, 0}};
  EXPECT_EQ(links, expected_links);
  const auto max = f.calls_to(kGXLinkMax);
  ASSERT_EQ(max.size(), 2u);
  EXPECT_EQ(max[0].arg(4), kSceneRender);
  EXPECT_EQ(max[0].arg(5), 5u);
  EXPECT_EQ(max[1].arg(4), kOverlayRender);
  EXPECT_EQ(max[1].arg(5), 8u);
  // The masks are 64 bits wide. 0x189 has bits 0, 3, 7 and 8, which covers the light, fog and
  // scene model; 0x800 is bit 11, the roll's link. Link 9 is in neither.
  EXPECT_EQ(rt::read64(f.cpu(), kGObjs + 0x20), 0x189u);
  EXPECT_EQ(rt::read64(f.cpu(), kGObjs + 0x120), 0x800u);

  EXPECT_EQ(rt::read32(f.cpu(), kSceneCamera), 0x80C81000u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D6834), 0x80C82000u);
  EXPECT_EQ(rt::read32(f.cpu(), kFog), 0x80C84000u);
  EXPECT_EQ(rt::read32(f.cpu(), kSceneRoot), 0x80B00000u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D683C), 0x80A0FFF0u);
  EXPECT_EQ(f.calls_to(kCObjLoad)[0].arg(3), 0x80A05000u);
  EXPECT_EQ(f.calls_to(kCObjLoad)[1].arg(3), 0x803DD0F0u);
  EXPECT_EQ(f.calls_to(kCObjAddAnim)[0].arg(4), 0x80A05200u);
  EXPECT_EQ(f.calls_to(kLights)[0].arg(3), kLightList);
  EXPECT_EQ(f.calls_to(kFogLoad)[0].arg(3), 0x80A06000u);
  EXPECT_EQ(f.calls_to(kFogAnimDesc)[0].arg(4), 0x80A06300u);
  // The overlay model's joints 2 and 20 get their start frame, its root none.
  std::vector<u32> started;
  for (const auto& c : f.calls_to(kReqAnimAll)) started.push_back(c.arg(3));
  // One start for the scene model, ten for the entry sets and two for the overlay's joints make
  // 13, so indices 11 and 12 are the overlay's. Joint k lies at kJoints + 0x100 * k.
  EXPECT_EQ(started.size(), 13u);
  EXPECT_EQ(started[11], kJoints + 0x200);
  EXPECT_EQ(started[12], kJoints + 0x1400);
  for (const u32 a : {kCObjReqAnim, kLObjReqAnim, kFogReqAnim, kReqAnimAll})
    for (const auto& c : f.calls_to(a)) EXPECT_EQ(std::bit_cast<u64>(c.farg(1)), 0u) << std::hex << a;
}

TEST_F(StaffRollScene, OnEnterLoadsTextBanksAndArchiveWithTheirArguments) {
  // In the PowerPC convention a condition register bit tells a variadic callee whether
  // floating-point arguments were passed. Setting the whole register first means float_args can be
  // false only if the code clears that bit before the call.
  f.cpu().regs.cr = 0xFFFFFFFF;
  f.cpu().regs.gpr[4] = 0x5A5A5A5A;
  f.call(kOnEnter);
  const auto allocs = f.calls_to(kAlloc);
  ASSERT_EQ(allocs.size(), 2u);
  EXPECT_EQ(allocs[0].arg(3), 2376u);
  EXPECT_EQ(allocs[1].arg(3), 11880u);
  EXPECT_EQ(rt::read32(f.cpu(), kInfoPtr), kInfo);
  EXPECT_EQ(rt::read32(f.cpu(), kSortPtr), kSort);
  const auto text = f.calls_to(kTextData)[0];
  EXPECT_EQ((std::array<u32, 3>{text.arg(3), text.arg(4), text.arg(5)}),
            (std::array<u32, 3>{0, 0x803DD248, 0x803DD258}));
  const auto canvas = f.calls_to(kCanvas)[0];
  EXPECT_EQ((std::array<u32, 8>{canvas.arg(3), canvas.arg(4), canvas.arg(5), canvas.arg(6), canvas.arg(7),
                                 canvas.arg(8), canvas.arg(9), canvas.arg(10)}),
            (std::array<u32, 8>{0, 0xFFFFFFFF, 9, 13, 0, 18, 0, 19}));
  // A 64-bit argument starts at an odd-numbered register, so after r3 it skips r4 and fills r5:r6.
  // The pair 0x00040000:0 is bit 50 alone.
  const auto banks = f.calls_to(kBanks)[0];
  EXPECT_EQ(banks.arg(3), 16u);
  EXPECT_EQ(banks.arg(5), 0x00040000u);
  EXPECT_EQ(banks.arg(6), 0u);
  EXPECT_EQ(f.calls_to(kBankSet)[0].arg(3), 28u);
  const auto archive = f.calls_to(kArchive)[0];
  // After the first address come pairs of destination and name, and the closing 0 in r8 ends the
  // variadic list.
  EXPECT_EQ((std::array<u32, 6>{archive.arg(3), archive.arg(4), archive.arg(5), archive.arg(6), archive.arg(7),
                                 archive.arg(8)}),
            (std::array<u32, 6>{0x803DD268, 0x804D6840, 0x803DD278, 0x804D6844, 0x803DD298, 0}));
  EXPECT_FALSE(archive.float_args());
  for (const auto& c : f.calls_to(kFindJoints)) EXPECT_FALSE(c.float_args());
  EXPECT_EQ(f.calls_to(kEfLoad)[0].arg(3), 0u);
}

TEST_F(StaffRollScene, TheUsSettingGivesJoint103TheImageOfJoint20) {
  // Joint k's first texture at kJoints + 0x100 k + 0x80 through its display
  // object and material.
  for (const u32 k : {103u, 20u}) {
    // The chain for joint 20 runs from kJoints + 0x1400 to 0x1440, 0x1460 and the texture at
    // 0x1480; the image address is the word 88 bytes into the texture.
    const u32 j = kJoints + 0x100 * k;
    f.set_u32(j + 0x18, j + 0x40);
    f.set_u32(j + 0x40 + 8, j + 0x60);
    f.set_u32(j + 0x60 + 8, j + 0x80);
  }
  f.set_u32(kJoints + 0x100 * 20 + 0x80 + 88, 0x80AB0020);
  f.set_u32(kJoints + 0x100 * 103 + 0x80 + 88, 0x80AB0103);
  // The setting is tried off first because the swap overwrites joint 103's image, which the first
  // pass must find unchanged.
  for (const u32 us : {0u, 1u}) {
    f.clear_calls();
    answers[kAlloc] = {kInfo, kSort};
    answers[kSettingUS] = {us};
    gobjs = joints = 0;
    f.call(kOnEnter);
    const auto finds = f.calls_to(kFindJoints);
    // The swap adds one look-up ahead of the one made in either case. It searches the scene model
    // for joints 103 and 20, with 0xFFFFFFFF closing the list.
    ASSERT_EQ(finds.size(), us ? 2u : 1u);
    if (us) {
      EXPECT_EQ(finds[0].arg(3), 0x80B00000u);
      EXPECT_EQ(finds[0].arg(5), 103u);
      EXPECT_EQ(finds[0].arg(6), 20u);
      EXPECT_EQ(finds[0].arg(7), 0xFFFFFFFFu);
    }
    EXPECT_EQ(rt::read32(f.cpu(), kJoints + 0x100 * 103 + 0x80 + 88), us ? 0x80AB0020u : 0x80AB0103u);
  }
}

TEST_F(StaffRollScene, TheEntryTreeTakesTheChildrenOfSetsOneToNineInOrder) {
  // Sets 1 and 4 carry two children each, the others none.
  for (const u32 k : {1u, 4u}) {
    const u32 desc = kSets + 0x1000 + 0x100 * k + 0x80;
    const u32 first = 0x80B80000 + 0x1000 * k;
    f.set_u32(desc, first);
    f.set_u32(first + 0x08, first + 0x100);
    f.set_u32(first + 0x100 + 0x08, 0);
  }
  // This replaces the fixture's loader because the reparent effect finds the old parent through
  // child + 0x0C. Each child on the sibling chain must therefore point back to its root before any
  // is moved.
  effects[kLoadJoint] = [this](rt::Cpu& c) {
    const u32 root = 0x80B00000 + 0x1000 * joints++;
    const u32 first = rt::read32(c, c.regs.gpr[3]);
    rt::write32(c, root + 0x10, first);
    for (u32 child = first; child != 0; child = rt::read32(c, child + 0x08)) rt::write32(c, child + 0x0C, root);
    c.regs.gpr[3] = root;
  };
  f.call(kOnEnter);
  std::vector<std::pair<u32, u32>> moved;
  for (const auto& c : f.calls_to(kReparent)) moved.push_back({c.arg(3), c.arg(4)});
  // Set 0 is the second tree loaded, and its root receives the children of the other sets.
  const u32 entry_root = 0x80B01000;
  const std::vector<std::pair<u32, u32>> expected = {{0x80B81000, entry_root},
                                                     {0x80B81100, entry_root},
                                                     {0x80B84000, entry_root},
                                                     {0x80B84100, entry_root}};
  EXPECT_EQ(moved, expected);
  // Each set's tree gets its animations and start frame before its children go.
  const auto adds = f.calls_to(kAddAnims);
  // Index 0 is the scene model and index 11 the overlay, which leaves 1 to 10 for the entry sets
  // in list order.
  ASSERT_EQ(adds.size(), 12u);
  for (u32 k = 0; k < 10; ++k) EXPECT_EQ(adds[1 + k].arg(4), kSets + 0x1000 + 0x100 * k);
}

TEST_F(StaffRollScene, TheMusicColumnFollowsTheRandomPick) {
  for (const u32 pick : {0u, 1u, 4u}) {
    f.clear_calls();
    answers[kAlloc] = {kInfo, kSort};
    answers[kRandi] = {pick};
    answers[kMusicTable] = {0x80AC0000};
    answers[kMusicTrack] = {77};
    gobjs = joints = 0;
    f.call(kOnEnter);
    EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 5u);
    const auto track = f.calls_to(kMusicTrack)[0];
    EXPECT_EQ(track.arg(3), 0x80AC0000u);
    // Only a pick of 0 selects column 1; 1 and 4 both give column 0.
    EXPECT_EQ(track.arg(4), pick == 0 ? 1u : 0u) << pick;
    EXPECT_EQ(f.calls_to(kPlayMusic)[0].arg(3), 77u);
  }
}

TEST_F(StaffRollScene, OnEnterLeavesTheStaticsAtTheirStart) {
  // Filling the range with junk first shows that OnEnter writes the zeros itself and does not rely
  // on cleared memory. The speed is the exception among the statics checked: it starts at 1.
  for (u32 a = 0x804D6804; a < 0x804D6850; a += 4) f.set_u32(a, 0xA5A5A5A5);
  f.set_u32(kSceneCamera, kCamera);
  for (u32 i = 0; i < 6; ++i) f.set_u32(kPanel + 4 * i, 0x80E0F000);
  f.call(kOnEnter);
  for (const u32 a : {kCursorX, kCursorY, kResult, kColumn, kCounter, kPaused, kCoolDown, kMeter, kMeterTarget, kFast,
                      kCueIndex})
    EXPECT_EQ(rt::read32(f.cpu(), a), 0u) << std::hex << a;
  EXPECT_EQ(rt::read32(f.cpu(), kSpeed), 1u);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(rt::read32(f.cpu(), kPanel + 4 * i), 0u);
  // Only the 2376-byte kInfo block is cleared through this call; the kSort block is not.
  const auto zero = f.calls_to(kMemzero);
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_EQ(zero[0].arg(3), kInfo);
  EXPECT_EQ(zero[0].arg(4), 2376u);
  // The music starts after the banks are waited for and before the statics.
  const auto order = targets();
  // Gives the index of the first call to t, or order.size() when t was not called.
  const auto pos = [&](u32 t) { return std::find(order.begin(), order.end(), t) - order.begin(); };
  EXPECT_LT(pos(kBanksWait), pos(kRandi));
  EXPECT_LT(pos(kFlashInit), pos(kMemzero));
}

}  // namespace
}  // namespace korv::game::gm_staffroll
