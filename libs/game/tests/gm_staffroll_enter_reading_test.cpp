// The staff roll's scene entry and exit read against a hand-made archive:
// every call with its arguments and call site in order, the statics and
// render-link masks in their order, the US texture swap, the entry tree's
// reparenting, the music pick, and an exit that touches nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "planted_call_sites.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_staffroll_enter_reading_test {
namespace gm_staffroll_enter_reading {
namespace {

using planted_call_sites::kUnread;
using planted_call_sites::Want;

constexpr u32 kOnEnter = 0x801AC6D8, kOnExit = 0x801ACC90;
constexpr u32 kSceneRender = 0x801AA854, kCameraProc = 0x801AA7F8, kOverlayRender = 0x801AAA28,
              kLightProc = 0x801AAABC, kFogProc = 0x801AC67C, kModelProc = 0x801AAB18, kEntryProc = 0x801AAB74,
              kRoll = 0x801AB200;
constexpr u32 kEfInit = 0x8005B4B8, kEfLoad = 0x8006737C, kAlloc = 0x8037F1E4, kTextData = 0x803A62A0,
              kCanvas = 0x803A611C, kBankSet = 0x80026F2C, kBanks = 0x8002702C, kBanksLoad = 0x80027168,
              kArchive = 0x80016DBC, kCreate = 0x803901F0, kCObjLoad = 0x8036A590, kAttach = 0x80390A70,
              kLinkMax = 0x8039075C, kCObjAdd = 0x803678CC, kCObjReq = 0x80367B08, kProc = 0x8038FD54,
              kShl2i = 0x80322D30, kLights = 0x80011AC4, kLink = 0x8039069C, kLObjReq = 0x803656F8,
              kFogLoad = 0x8037DC38, kFogAnimDesc = 0x8037DE7C, kFogReq = 0x8037DED0, kLoadJoint = 0x80370E44,
              kAddAnims = 0x8016895C, kReqAnimAll = 0x8036F8BC, kSettingUS = 0x8000ADD4, kFindJoints = 0x80011E24,
              kReparent = 0x803718F4, kBanksWait = 0x80027648, kRandi = 0x80380580, kMusicTable = 0x801BEFB0,
              kMusicTrack = 0x8002305C, kPlayMusic = 0x80023F28, kFlashInit = 0x800209F4, kMemzero = 0x8000C160;
constexpr u32 kLObjCallback = 0x80391044, kJObjCallback = 0x80391070, kFogCallback = 0x803910B4;

// Statics.
constexpr u32 kInfoPtr = 0x804D67F8, kSortPtr = 0x804D67FC, kCursorX = 0x804D6804, kCursorY = 0x804D6808,
              kResult = 0x804D680C, kColumn = 0x804D6810, kCounter = 0x804D6814, kPaused = 0x804D6818,
              kSteps = 0x804D681C, kHold = 0x804D6820, kMeter = 0x804D6824, kTarget = 0x804D6828,
              kRootJoint = 0x804D682C, kSceneCamera = 0x804D6830, kOverlayCamera = 0x804D6834, kFogStatic = 0x804D6838,
              kHandle = 0x804D683C, kSceneStatic = 0x804D6840, kEntryListStatic = 0x804D6844, kFast = 0x804D6848,
              kCue = 0x804D684C, kPanel = 0x80480D58;
constexpr u32 kCameraKind = 0xB3, kLightKind = 0xA7, kFogKind = 0xC5, kJointKind = 0x9C;

// The archive as the fixture lays it out.
constexpr u32 kScene = 0x80800000, kModelList = 0x80800100, kCameraSet = 0x80800200, kLightList = 0x80800300,
              kFogRecord = 0x80800400, kFogDesc = 0x80800500, kFogAnimList = 0x80800600, kFogAnimRecord = 0x80800700,
              kFogAnim = 0x80800800, kCameraDesc = 0x80800900, kCameraAnimList = 0x80800A00,
              kCameraAnim = 0x80800B00, kEntryList = 0x80810000;
constexpr u32 kInfo = 0x80900000, kSort = 0x80910000, kSceneCam = 0x80C00000, kOverlayCam = 0x80C01000,
              kLight = 0x80C02000, kFog = 0x80C03000, kArchiveHandle = 0x80F0A000;
constexpr u32 kJ103 = 0x80C10000, kJ20 = 0x80C11000, kOverlayA = 0x80C12000, kOverlayB = 0x80C13000;

// Each helper gives objects of one sort an address range of their own, so a wrong pointer in an
// argument shows which object it came from.
u32 model_set(u32 i) { return 0x80801000 + 0x100 * i; }
u32 entry_set(u32 k) { return 0x80811000 + 0x100 * k; }
u32 gobj(u32 n) { return 0x80A00000 + 0x100 * n; }
u32 joint(u32 n) { return 0x80B00000 + 0x400 * n; }
u32 child(u32 parent, u32 i) { return parent + 0x100 * (i + 1); }
u32 proc(u32 n) { return 0x80D00000 + 0x20 * n; }
// Sets 1 to 9 get 1, 2, 3, 0, 1, 2, 3, 0 and 1 children, so the reparenting loop is run with none,
// one and several.
u32 children_of_entry_set(u32 k) { return k % 4; }  // 0 to 3 children each

// The entry's guest code, one bl per site in the order of its steps (the
// entry sets' loop and its reparenting loop once).
const std::vector<u32> kSites = {
    kEfInit,   kEfLoad,     kAlloc,      kAlloc,      kTextData,  kCanvas,     kBankSet,  kBanks,
    kBanksLoad, kArchive,   kCreate,     kCObjLoad,   kAttach,    kLinkMax,    kCObjAdd,  kCObjReq,
    kProc,     kCreate,     kCObjLoad,   kAttach,     kLinkMax,   kShl2i,      kCreate,   kLights,
    kAttach,   kLink,       kLObjReq,    kProc,       kCreate,    kFogLoad,    kAttach,   kLink,
    kFogAnimDesc, kFogReq,  kProc,       kCreate,     kLoadJoint, kAttach,     kLink,     kAddAnims,
    kReqAnimAll, kSettingUS, kFindJoints, kProc,      kCreate,    kLoadJoint,  kAttach,   kLink,
    kAddAnims, kReqAnimAll, kLoadJoint,  kAddAnims,   kReqAnimAll, kReparent,  kProc,     kCreate,
    kLoadJoint, kAttach,    kLink,       kAddAnims,   kFindJoints, kReqAnimAll, kReqAnimAll, kProc,
    kBanksWait, kRandi,     kMusicTable, kMusicTrack, kPlayMusic, kFlashInit,  kMemzero};

// Gives the index in kSites of the n-th call to target, counted from 0. The counter goes down on a
// match alone, because && skips it otherwise: site(kAlloc, 1) passes the first kAlloc at index 2
// and returns 3.
u32 site(u32 target, u32 n) {
  for (u32 i = 0; i < kSites.size(); ++i)
    if (kSites[i] == target && n-- == 0) return i;
  throw std::logic_error("no such site");
}

struct StaffRollEnterReading : ::testing::Test {
  testing::PortFixture f;
  u32 gobjs = 0, joints = 0, procs = 0, allocs = 0;
  u32 us = 0, random = 3;
  bool statics_untouched_at_memzero = false;

  StaffRollEnterReading() {
    f.register_unit("vantor/gm/gmstaffroll");
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = gobj(gobjs++); });
    // The first allocation becomes the line records and later ones the sort slots, so the count
    // must be 0 when the entry starts.
    f.stub(kAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = allocs++ == 0 ? kInfo : kSort; });
    // The two cameras are told apart by the descriptor passed in, not by call order, so a
    // descriptor mixed up between them shows in the pointers stored later.
    f.stub(kCObjLoad, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x803DD0F0 ? kOverlayCam : kSceneCam; });
    f.stub(kProc, [this](rt::Cpu& c) { c.regs.gpr[3] = proc(procs++); });
    f.stub(kLights, [](rt::Cpu& c) { c.regs.gpr[3] = kLight; });
    f.stub(kFogLoad, [](rt::Cpu& c) { c.regs.gpr[3] = kFog; });
    // The loader fills the two statics itself, as the entry reads the scene and the entry list
    // through them from here on. It has to replace the 0x5A5A5A5A put there by the constructor.
    f.stub(kArchive, [](rt::Cpu& c) {
      rt::write32(c, kSceneStatic, kScene);
      rt::write32(c, kEntryListStatic, kEntryList);
      c.regs.gpr[3] = kArchiveHandle;
    });
    // The shift's result as the words it answers, so that a folded mask shows.
    f.stub(kShl2i, [](rt::Cpu& c) {
      // A real shift of 1 by 11 gives 0x800 with a high word of 0. The 0xAB00 returned here has to
      // turn up in the overlay camera's mask.
      c.regs.gpr[3] = 0x0000AB00;
      c.regs.gpr[4] = 0x00000800;
    });
    f.stub(kLoadJoint, [this](rt::Cpu& c) {
      // Load 0 is the scene model, load 1 the entry tree's root from set 0, and load 11 the
      // overlay model. These three get no children.
      const u32 n = joints++;
      const u32 j = joint(n);
      // Joints 2 to 10 are the trees of entry sets 1 to 9.
      const u32 kids = n >= 2 && n <= 10 ? children_of_entry_set(n - 1) : 0;
      rt::write32(c, j + 0x10, kids ? child(j, 0) : 0);
      // The children are chained through + 8 and the last one ends with 0, which is what stops the
      // reparenting loop.
      for (u32 i = 0; i < kids; ++i) rt::write32(c, child(j, i) + 0x08, i + 1 < kids ? child(j, i + 1) : 0);
      c.regs.gpr[3] = j;
    });
    // Moves the child out of its tree: its parent then starts at its sibling.
    f.stub(kReparent, [](rt::Cpu& c) {
      // Masking with ~0x3FF yields the parent: child 1 of joint(4) is 0x80B01200 and its parent
      // 0x80B01000. The parent's first child then becomes the moved one's sibling, so a loop that
      // takes the first child until none is left comes to an end. It also means the sibling must
      // not be looked for in the old tree after the move.
      const u32 moved = c.regs.gpr[3];
      rt::write32(c, (moved & ~0x3FFu) + 0x10, rt::read32(c, moved + 0x08));
    });
    f.stub(kFindJoints, [](rt::Cpu& c) {
      // The first joint index tells the two look-ups apart: 103 comes from the scene model, 2 from
      // the overlay. Both write two pointers to the caller's buffer, one word apart.
      const bool us_swap = c.regs.gpr[5] == 103;
      rt::write32(c, c.regs.gpr[4], us_swap ? kJ103 : kOverlayA);
      rt::write32(c, c.regs.gpr[4] + 4, us_swap ? kJ20 : kOverlayB);
    });
    f.stub(kSettingUS, [this](rt::Cpu& c) { c.regs.gpr[3] = us; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = random; });
    f.stub(kMusicTable, [](rt::Cpu& c) { c.regs.gpr[3] = 0x2A; });
    f.stub(kMusicTrack, [](rt::Cpu& c) { c.regs.gpr[3] = 0x77; });
    f.stub(kMemzero, [this](rt::Cpu& c) {
      // Samples the statics in the middle of the entry. At this moment both cursor words must
      // already be 0, while the panel and the step count still hold the fill value, which places
      // the clearing between those two groups of stores.
      statics_untouched_at_memzero = rt::read32(c, kCursorY) == 0 && rt::read32(c, kCursorX) == 0 &&
                                     rt::read32(c, kPanel) == 0x5A5A5A5A && rt::read32(c, kSteps) == 0x5A5A5A5A;
    });
    // These need no answer, but their calls are still recorded and compared.
    for (const u32 s : {kEfInit, kEfLoad, kTextData, kCanvas, kBankSet, kBanks, kBanksLoad, kAttach, kLinkMax,
                        kCObjAdd, kCObjReq, kLink, kLObjReq, kFogAnimDesc, kFogReq, kAddAnims, kReqAnimAll,
                        kBanksWait, kPlayMusic, kFlashInit})
      f.stub(s);
    // The four object kinds are bytes next to each other, 0x804D7848 to 0x804D784B. They get four
    // different values so that attaching with a neighbour's kind is noticed.
    f.set_u8(0x804D784B, kCameraKind);
    f.set_u8(0x804D784A, kLightKind);
    f.set_u8(0x804D7848, kFogKind);
    f.set_u8(0x804D7849, kJointKind);
    lay_out_archive();
    for (u32 a = kInfoPtr; a < 0x804D6850; a += 4) f.set_u32(a, 0x5A5A5A5A);
    for (u32 i = 0; i < 6; ++i) f.set_u32(kPanel + 4 * i, 0x5A5A5A5A);
    // The order of kSites fixes the site numbers, and the tests get theirs from the same table
    // through site().
    plant_calls(f, kOnEnter, kSites);
  }

  void lay_out_archive() {
    f.set_u32(kScene + 0, kModelList);
    f.set_u32(kScene + 4, kCameraSet);
    f.set_u32(kScene + 8, kLightList);
    f.set_u32(kScene + 12, kFogRecord);
    // Set 1 is the scene model and set 0 the overlay. Their first words differ by 0x10, so the
    // loads can be told apart by argument.
    for (u32 i = 0; i < 2; ++i) {
      f.set_u32(kModelList + 4 * i, model_set(i));
      f.set_u32(model_set(i), 0x80820000 + 0x10 * i);
    }
    // The camera's animation is reached through a list whose first word points to it. The fog
    // needs one step more: its list leads to a record, and the record's first word to the
    // animation.
    f.set_u32(kCameraSet + 0, kCameraDesc);
    f.set_u32(kCameraSet + 4, kCameraAnimList);
    f.set_u32(kCameraAnimList, kCameraAnim);
    f.set_u32(kFogRecord + 0, kFogDesc);
    f.set_u32(kFogRecord + 4, kFogAnimList);
    f.set_u32(kFogAnimList, kFogAnimRecord);
    f.set_u32(kFogAnimRecord, kFogAnim);
    // Set 0 supplies the root of the entry tree; sets 1 to 9 are loaded in a loop and emptied into
    // it.
    for (u32 k = 0; k < 10; ++k) {
      f.set_u32(kEntryList + 4 * k, entry_set(k));
      f.set_u32(entry_set(k), 0x80830000 + 0x10 * k);
    }
    // The texture paths of joints 103 and 20 of the scene model.
    for (const u32 j : {kJ103, kJ20}) {
      f.set_u32(j + 0x18, j + 0x100);          // first display object
      f.set_u32(j + 0x100 + 0x08, j + 0x200);  // its material
      f.set_u32(j + 0x200 + 0x08, j + 0x300);  // the material's first texture
    }
    // The image words at + 88 differ, so a copy from joint 20 to joint 103 can be seen, as can one
    // in the wrong direction.
    f.set_u32(kJ103 + 0x300 + 88, 0x0BAD0103);
    f.set_u32(kJ20 + 0x300 + 88, 0x1A2B3C4D);
  }

  // Needed before a second entry in one test. Otherwise the allocation count would already be past
  // 0 and the line records would get the sort slots' address, and the joint numbers would no
  // longer match the entry sets.
  void reset_counts() {
    f.clear_calls();
    gobjs = joints = procs = allocs = 0;
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
};

TEST_F(StaffRollEnterReading, MakesEveryCallInOrderWithItsArgumentsFromItsOwnSite) {
  // A US answer with just its top bit set must count as true, so this run includes the look-up of
  // joints 103 and 20. A random value of 0 selects music column 1.
  us = 0x80000000;
  random = 0;
  f.call(kOnEnter);
  // The entry's frame is 64 bytes, so its stack pointer is the fixture's top less 64. Both
  // look-ups use the same two words at + 28; the second overwrites the results of the first.
  const u32 r1 = testing::kStackTop - 64;
  const u32 root = joint(1);
  // The two allocations fit 198 entries: 198 * 12 = 2376 bytes of line records and 198 * 60 =
  // 11880 bytes of sort slots. The clearing at the end covers the first block alone.
  std::vector<Want> want = {
      {kEfInit, {}, {}, site(kEfInit, 0)},
      {kEfLoad, {0}, {}, site(kEfLoad, 0)},
      {kAlloc, {2376}, {}, site(kAlloc, 0)},
      {kAlloc, {11880}, {}, site(kAlloc, 1)},
      {kTextData, {0, 0x803DD248, 0x803DD258}, {}, site(kTextData, 0)},
      {kCanvas, {0, 0xFFFFFFFF, 9, 13, 0, 18, 0, 19}, {}, site(kCanvas, 0)},
      {kBankSet, {28}, {}, site(kBankSet, 0)},
      {kBanks, {16, kUnread, 0x00040000, 0}, {}, site(kBanks, 0)},
      {kBanksLoad, {}, {}, site(kBanksLoad, 0)},
      {kArchive, {0x803DD268, kSceneStatic, 0x803DD278, kEntryListStatic, 0x803DD298, 0}, {}, site(kArchive, 0),
       true},
      // The scene camera.
      {kCreate, {17, 19, 0}, {}, site(kCreate, 0)},
      {kCObjLoad, {kCameraDesc}, {}, site(kCObjLoad, 0)},
      {kAttach, {gobj(0), kCameraKind, kSceneCam}, {}, site(kAttach, 0)},
      {kLinkMax, {gobj(0), kSceneRender, 5}, {}, site(kLinkMax, 0)},
      {kCObjAdd, {kSceneCam, kCameraAnim}, {}, site(kCObjAdd, 0)},
      {kCObjReq, {kSceneCam}, {0.0}, site(kCObjReq, 0)},
      {kProc, {gobj(0), kCameraProc, 0}, {}, site(kProc, 0)},
      // The overlay camera.
      {kCreate, {19, 20, 0}, {}, site(kCreate, 1)},
      {kCObjLoad, {0x803DD0F0}, {}, site(kCObjLoad, 1)},
      {kAttach, {gobj(1), kCameraKind, kOverlayCam}, {}, site(kAttach, 1)},
      {kLinkMax, {gobj(1), kOverlayRender, 8}, {}, site(kLinkMax, 1)},
      {kShl2i, {0, 1, 11}, {}, site(kShl2i, 0)},
      // The light.
      {kCreate, {11, 3, 0}, {}, site(kCreate, 2)},
      {kLights, {kLightList}, {}, site(kLights, 0)},
      {kAttach, {gobj(2), kLightKind, kLight}, {}, site(kAttach, 2)},
      {kLink, {gobj(2), kLObjCallback, 0, 0}, {}, site(kLink, 0)},
      {kLObjReq, {kLight}, {0.0}, site(kLObjReq, 0)},
      {kProc, {gobj(2), kLightProc, 0}, {}, site(kProc, 1)},
      // The fog.
      {kCreate, {10, 3, 0}, {}, site(kCreate, 3)},
      {kFogLoad, {kFogDesc}, {}, site(kFogLoad, 0)},
      {kAttach, {gobj(3), kFogKind, kFog}, {}, site(kAttach, 3)},
      {kLink, {gobj(3), kFogCallback, 3, 0}, {}, site(kLink, 1)},
      {kFogAnimDesc, {kFog, kFogAnim}, {}, site(kFogAnimDesc, 0)},
      {kFogReq, {kFog}, {0.0}, site(kFogReq, 0)},
      {kProc, {gobj(3), kFogProc, 0}, {}, site(kProc, 2)},
      // The scene model, with the US texture.
      {kCreate, {3, 5, 0}, {}, site(kCreate, 4)},
      {kLoadJoint, {0x80820010}, {}, site(kLoadJoint, 0)},
      {kAttach, {gobj(4), kJointKind, joint(0)}, {}, site(kAttach, 4)},
      {kLink, {gobj(4), kJObjCallback, 3, 0}, {}, site(kLink, 2)},
      {kAddAnims, {joint(0), model_set(1), 0}, {}, site(kAddAnims, 0)},
      {kReqAnimAll, {joint(0)}, {0.0}, site(kReqAnimAll, 0)},
      {kSettingUS, {}, {}, site(kSettingUS, 0)},
      {kFindJoints, {joint(0), r1 + 28, 103, 20, 0xFFFFFFFF}, {}, site(kFindJoints, 0), true},
      {kProc, {gobj(4), kModelProc, 0}, {}, site(kProc, 3)},
      // The entry tree.
      {kCreate, {14, 15, 0}, {}, site(kCreate, 5)},
      {kLoadJoint, {0x80830000}, {}, site(kLoadJoint, 1)},
      {kAttach, {gobj(5), kJointKind, root}, {}, site(kAttach, 5)},
      {kLink, {gobj(5), 0, 9, 0}, {}, site(kLink, 3)},
      {kAddAnims, {root, entry_set(0), 0}, {}, site(kAddAnims, 1)},
      {kReqAnimAll, {root}, {0.0}, site(kReqAnimAll, 1)},
  };
  // One piece of code serves all nine passes, so the site numbers stay the same while the
  // arguments move on. For k = 3 the load takes 0x80830030 and returns joint(4), whose three
  // children then go to the root in sibling order.
  for (u32 k = 1; k < 10; ++k) {
    const u32 x = joint(1 + k);
    want.push_back({kLoadJoint, {0x80830000 + 0x10 * k}, {}, site(kLoadJoint, 2)});
    want.push_back({kAddAnims, {x, entry_set(k), 0}, {}, site(kAddAnims, 2)});
    want.push_back({kReqAnimAll, {x}, {0.0}, site(kReqAnimAll, 2)});
    // Sets 4 and 8 have no children and add no reparenting call here.
    for (u32 i = 0; i < children_of_entry_set(k); ++i)
      want.push_back({kReparent, {child(x, i), root}, {}, site(kReparent, 0)});
  }
  const std::vector<Want> rest = {
      {kProc, {gobj(5), kEntryProc, 1}, {}, site(kProc, 4)},
      // The overlay model.
      {kCreate, {14, 15, 0}, {}, site(kCreate, 6)},
      {kLoadJoint, {0x80820000}, {}, site(kLoadJoint, 3)},
      {kAttach, {gobj(6), kJointKind, joint(11)}, {}, site(kAttach, 6)},
      {kLink, {gobj(6), kJObjCallback, 11, 0}, {}, site(kLink, 4)},
      {kAddAnims, {joint(11), model_set(0), 0}, {}, site(kAddAnims, 3)},
      {kFindJoints, {joint(11), r1 + 28, 2, 20, 0xFFFFFFFF}, {}, site(kFindJoints, 1), true},
      {kReqAnimAll, {kOverlayA}, {0.0}, site(kReqAnimAll, 3)},
      {kReqAnimAll, {kOverlayB}, {0.0}, site(kReqAnimAll, 4)},
      {kProc, {gobj(6), kRoll, 13}, {}, site(kProc, 5)},
      // The music.
      {kBanksWait, {}, {}, site(kBanksWait, 0)},
      {kRandi, {5}, {}, site(kRandi, 0)},
      {kMusicTable, {}, {}, site(kMusicTable, 0)},
      {kMusicTrack, {0x2A, 1}, {}, site(kMusicTrack, 0)},
      {kPlayMusic, {0x77}, {}, site(kPlayMusic, 0)},
      {kFlashInit, {}, {}, site(kFlashInit, 0)},
      {kMemzero, {kInfo, 2376}, {}, site(kMemzero, 0)},
  };
  // The list is joined before the comparison because the order across the loop counts too: the
  // overlay model is loaded after the ninth set, as joint(11).
  want.insert(want.end(), rest.begin(), rest.end());
  planted_call_sites::expect_calls(f, kOnEnter, want);
  // Checks the 64-byte frame that the r1 above was worked out from.
  planted_call_sites::expect_frame(f, 64);
  // Every child of the entry sets' trees moved; the sets' roots are empty.
  for (u32 k = 1; k < 10; ++k) EXPECT_EQ(word(joint(1 + k) + 0x10), 0u) << k;
}

TEST_F(StaffRollEnterReading, StoresTheObjectsMasksAndStaticsInOrder) {
  // With US on, the texture swap adds its store to the list, between the root joint and the
  // cursor.
  us = 1;
  const mem::WriteLog log = f.call(kOnEnter);
  // The log also holds stores that do not matter here, such as those to the stack, so it is cut
  // down to these addresses. Both words of each camera's link mask are watched.
  std::vector<u32> watched = {kInfoPtr,  kSortPtr,   kHandle,     kSceneCamera, kOverlayCamera, kFogStatic,
                              kRootJoint, kCursorX,  kCursorY,    kResult,      kColumn,        kCounter,
                              kPaused,    kSteps,    kHold,       kMeter,       kTarget,        kFast,
                              kCue,       gobj(0) + 0x20, gobj(0) + 0x24, gobj(1) + 0x20, gobj(1) + 0x24,
                              kJ103 + 0x300 + 88};
  for (u32 i = 0; i < 6; ++i) watched.push_back(kPanel + 4 * i);
  std::vector<std::string> stores;
  // A store's text starts with its address in eight hex digits, which is parsed back to a number
  // for the search.
  for (const std::string& s : testing::store_texts(log))
    if (std::find(watched.begin(), watched.end(), std::stoul(s.substr(0, 8), nullptr, 16)) != watched.end())
      stores.push_back(s);
  const auto w = [](u32 a, u32 v) { return fmt::format("{:08X}: {:08X}", a, v); };
  std::vector<std::string> want = {
      w(kInfoPtr, kInfo),           w(kSortPtr, kSort),         w(kHandle, kArchiveHandle),
      w(kSceneCamera, kSceneCam),   w(gobj(0) + 0x20, 0),       w(gobj(0) + 0x24, 0x189),
      w(kOverlayCamera, kOverlayCam), w(gobj(1) + 0x20, 0x0000AB00), w(gobj(1) + 0x24, 0x800),
      w(kFogStatic, kFog),          w(kRootJoint, joint(0)),    w(kJ103 + 0x300 + 88, 0x1A2B3C4D),
      w(kCursorY, 0),               w(kCursorX, 0)};
  for (u32 i = 0; i < 6; ++i) want.push_back(w(kPanel + 4 * i, 0));
  for (const u32 a : {kResult, kColumn, kCounter, kPaused}) want.push_back(w(a, 0));
  // The step count starts at 1, the one static in this closing group that is not cleared. The
  // target is cleared before the meter, although its address is the higher one.
  for (const std::string& s : {w(kSteps, 1), w(kHold, 0), w(kTarget, 0), w(kMeter, 0), w(kFast, 0), w(kCue, 0)})
    want.push_back(s);
  // The vectors are compared whole, so a store that is missing, doubled or out of order fails.
  EXPECT_EQ(stores, want);
  EXPECT_TRUE(statics_untouched_at_memzero);
}

// Each step reads the archive's records through the two statics anew: a
// scene or entry list replaced under them is followed from the next step on.
TEST_F(StaffRollEnterReading, EachStepReadsTheArchiveThroughItsStatics) {
  constexpr u32 kOtherScene = 0x80880000, kOtherModels = 0x80880100, kOtherFog = 0x80880200,
                kOtherEntries = 0x80890000;
  // The second scene needs only its model list and its fog record: the camera set and the light
  // list are read before the scene is moved.
  f.set_u32(kOtherScene + 0, kOtherModels);
  f.set_u32(kOtherScene + 12, kOtherFog);
  f.set_u32(kOtherFog + 0, 0x80880300);
  // The animation list is shared with the first fog record, so the steps after the fog's loading
  // still find valid data.
  f.set_u32(kOtherFog + 4, kFogAnimList);
  for (u32 i = 0; i < 2; ++i) {
    f.set_u32(kOtherModels + 4 * i, 0x80881000 + 0x100 * i);
    f.set_u32(0x80881000 + 0x100 * i, 0x80882000 + 0x10 * i);
  }
  for (u32 k = 0; k < 10; ++k) {
    f.set_u32(kOtherEntries + 4 * k, 0x80891000 + 0x100 * k);
    f.set_u32(0x80891000 + 0x100 * k, 0x80892000 + 0x10 * k);
  }
  // The light loader moves the scene, the fog loader the entry list.
  f.stub(kLights, [](rt::Cpu& c) {
    rt::write32(c, kSceneStatic, kOtherScene);
    c.regs.gpr[3] = kLight;
  });
  // The entry list moves one step later, well before the first entry set is loaded.
  f.stub(kFogLoad, [](rt::Cpu& c) {
    rt::write32(c, kEntryListStatic, kOtherEntries);
    c.regs.gpr[3] = kFog;
  });
  f.call(kOnEnter);
  // 0x80880300 is the first word of the second fog record. The old descriptor here would mean that
  // the scene pointer was kept from before the light's step.
  EXPECT_EQ(f.calls_to(kFogLoad).at(0).arg(3), 0x80880300u);
  std::vector<u32> loads;
  for (const testing::StubCall& c : f.calls_to(kLoadJoint)) loads.push_back(c.arg(3));
  // Expected are model set 1 of the new scene, the ten sets of the new entry list, and last its
  // model set 0. The overlay at the end shows that the scene static is followed right to the last
  // load.
  std::vector<u32> want = {0x80882010};
  for (u32 k = 0; k < 10; ++k) want.push_back(0x80892000 + 0x10 * k);
  want.push_back(0x80882000);
  EXPECT_EQ(loads, want);
}

TEST_F(StaffRollEnterReading, OnlyTheUsSettingLooksUpTheTwoJointsAndSwapsTheImage) {
  struct Case {
    u32 us;
    u32 image;  // at joint 103's first texture afterwards
  };
  // 0x80000000 shows that the setting is tested as a whole word against 0, not by its low bits or
  // for being equal to 1.
  for (const Case& c : {Case{0, 0x0BAD0103}, Case{1, 0x1A2B3C4D}, Case{0x80000000, 0x1A2B3C4D}}) {
    reset_counts();
    // The image is put back because a US run overwrites it. Without this the third case would find
    // the swapped value already there and pass without any swap.
    f.set_u32(kJ103 + 0x300 + 88, 0x0BAD0103);
    us = c.us;
    f.call(kOnEnter);
    const std::vector<testing::StubCall> finds = f.calls_to(kFindJoints);
    // The overlay's look-up is made in every case; the scene model's only for US.
    ASSERT_EQ(finds.size(), c.us ? 2u : 1u) << c.us;
    // The overlay's look-up is the last one in every case and starts with joint 2, not 103.
    EXPECT_EQ(finds.back().arg(5), 2u);
    EXPECT_EQ(word(kJ103 + 0x300 + 88), c.image) << c.us;
  }
}

TEST_F(StaffRollEnterReading, TheRandomPickChoosesTheMusicColumn) {
  // Just the value 0 leads to column 1. The values 1 and 4 must both give 0, so a result taken
  // from the lowest bit or handed on unchanged would fail.
  for (const u32 v : {0u, 1u, 4u}) {
    reset_counts();
    random = v;
    f.call(kOnEnter);
    const std::vector<testing::StubCall> picks = f.calls_to(kMusicTrack);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].arg(3), 0x2Au);
    EXPECT_EQ(picks[0].arg(4), v == 0 ? 1u : 0u) << v;
  }
}

TEST(StaffRollExitReading, TheExitReturnsAtOnceTouchingNothing) {
  testing::PortFixture f;
  f.register_unit("vantor/gm/gmstaffroll");
  rt::Cpu& cpu = f.cpu();
  // r1, r2 and r13 are left alone: in the PowerPC convention they hold the stack pointer and the
  // bases of the small data areas. The others get different values, r3 for instance 0x81000333, so
  // an exchange of two registers shows as well.
  for (u32 r = 0; r < 32; ++r)
    if (r != 1 && r != 2 && r != 13) cpu.regs.gpr[r] = 0x81000000 + 0x111 * r;
  // The two halves of the paired single differ, so losing or copying over either one is noticed.
  cpu.regs.fpr[1] = {1.25, -3.5};
  // A copy taken after the registers are filled and before the call; a reference would follow the
  // changes and compare equal to itself.
  const rt::Regs before = cpu.regs;
  const mem::WriteLog log = f.call(kOnExit);
  // The whole log has to be empty here, so even a store to the stack would fail.
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(f.calls().empty());
  for (u32 r = 0; r < 32; ++r) EXPECT_EQ(cpu.regs.gpr[r], before.gpr[r]) << r;
  EXPECT_EQ(cpu.regs.fpr[1].ps0, 1.25);
  EXPECT_EQ(cpu.regs.fpr[1].ps1, -3.5);
  // The condition register is compared too, so a compare instruction that changes it would be
  // noticed even though it stores nothing.
  EXPECT_EQ(cpu.regs.cr, before.cr);
}

}  // namespace
}  // namespace gm_staffroll_enter_reading
}  // namespace korv::game::gm_staffroll_enter_reading_test
