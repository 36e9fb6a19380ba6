// The fighter parts table on the port fixture: bone look-ups and remaps, the
// extra-part bits, allocation, filling from both joint trees, run-time
// attachment, DObj collection, texture look-up, part rotations and the model
// variant slots.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/ft_skeleton_guest_code.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::ft_skeleton_parts_test {
namespace {

using skeleton_test::heap_stores;

// Checks guest routines that build and use a fighter's table of parts, by setting guest memory,
// calling an address and reading back memory and the call log. PartsRig lays out the fighter, its
// kind's maps and the stubs; the derived classes add a joint tree or a variant record. The table
// is filled from a walk of the joints, then looked up by bone number for attachment, rotation and
// display. Several tests run more than one call on the same machine, so they note the length of
// the log beforehand and judge just the new calls.
constexpr char kUnit[] = "vantor/ft/ftparts";

constexpr u32 kAllocate = 0x80074E58;   // ftParts_80074E58
constexpr u32 kSetupParts = 0x800743E0;  // ftParts_SetupParts
constexpr u32 kSecondTree = 0x8007462C;  // ftParts_8007462C
constexpr u32 kLoadSecond = 0x8007482C;  // ftParts_8007482C
constexpr u32 kExtraBit = 0x8007506C;    // ftParts_8007506C
constexpr u32 kBoneIndex = 0x8007500C;   // ftParts_GetBoneIndex
constexpr u32 kRemap = 0x80075028;       // ftPartsRemap
constexpr u32 kAttachExtra = 0x800753D4;  // ftParts_800753D4
constexpr u32 kLink = 0x80075304;        // ftParts_80075304
constexpr u32 kDetachExtra = 0x800755E8;  // ftParts_800755E8
constexpr u32 kCollect = 0x80075650;     // ftParts_80075650
constexpr u32 kTexture = 0x80075240;     // ftParts_80075240
constexpr u32 kSetRotX = 0x8007592C, kSetRotY = 0x80075AF0, kSetRotZ = 0x80075CB4;
constexpr u32 kGetRotX = 0x80075E78, kGetRotZ = 0x80075F48;
constexpr u32 kSetRotation = 0x8007584C;  // ftParts_JObjSetRotation
constexpr u32 kVariantsSetUp = 0x800749CC;  // ftParts_800749CC
constexpr u32 kVariantsBuild = 0x8007487C;  // ftParts_8007487C
constexpr u32 kVariantsReset = 0x80074ACC;  // ftParts_80074ACC
constexpr u32 kVariantsDefaults = 0x80074A8C;  // ftParts_80074A8C
constexpr u32 kVariantPick = 0x80074B0C;    // ftParts_80074B0C
constexpr u32 kSlotShow = 0x80074CA0;       // ftParts_80074CA0
constexpr u32 kSlotHide = 0x80074D7C;       // ftParts_80074D7C
constexpr u32 kSlotShowCurrent = 0x80074B6C;  // ftParts_80074B6C
constexpr u32 kSlotPass = 0x800750C8;       // ftParts_800750C8

constexpr u32 kObjAlloc = 0x8037ABC8;     // TUL_ObjAlloc
constexpr u32 kGetFlags = 0x80371CE8;     // TUL_JObjGetFlags
constexpr u32 kGetDObj = 0x80371BEC;      // TUL_JObjGetDObj
constexpr u32 kChangeClass = 0x80382400;  // tulChangeClass
constexpr u32 kDefaultClass = 0x80370B90;  // TUL_JObjSetDefaultClass
constexpr u32 kLoadJoint = 0x80370E44;    // TUL_JObjLoadJoint
constexpr u32 kRemove = 0x80371370;       // TUL_JObjRemove
constexpr u32 kGetTObj = 0x80363C38;      // TUL_MObjGetTObj
constexpr u32 kTObjNext = 0x80361174;     // TUL_TObjGetNext
constexpr u32 kDObjSet = 0x8035DDB8;      // TUL_DObjSetFlags
constexpr u32 kDObjClear = 0x8035DDD0;    // TUL_DObjClearFlags
constexpr u32 kNextInTree = 0x8006DE00;   // ftAnim_GetNextJointInTree
constexpr u32 kClearFlags = 0x80371F00;   // TUL_JObjClearFlags
constexpr u32 kDirty = 0x803732E8;        // TUL_JObjSetMtxDirtySub
constexpr u32 kReport = 0x803456A8;       // OSReport
constexpr u32 kAssert = 0x80388220;       // __assert
constexpr u32 kMObjClass = 0x803C6980;    // ftMObj
constexpr u32 kIntpClass = 0x803C0948;    // ftIntpJObj

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
// The kind's word at index 3 leads to kInfo, whose words are the bone-to-part bytes, the
// part-to-bone bytes and the bone count.
constexpr u32 kKinds = 0x80511000;  // ftPartsTable's per-kind pointers
constexpr u32 kInfo = 0x80511100;
constexpr u32 kPartIds = 0x80511200;
constexpr u32 kBoneMap = 0x80511300;
constexpr u32 kExtraKinds = 0x80511400;
constexpr u32 kExtraList = 0x80511500;
constexpr u32 kExtraEntries = 0x80511600;
constexpr u32 kParts = 0x80512000;
constexpr u32 kDObjList = 0x80513000;
constexpr u32 kJoints = 0x80520000;
constexpr u32 kDObjs = 0x80530000;
constexpr u32 kKind = 3;

// Joints lie 0x100 bytes apart and DObjs 0x40 apart, which leaves room for a DObj's material at
// +0x30 without touching the next one.
constexpr u32 J(u32 n) { return kJoints + 0x100 * n; }
constexpr u32 D(u32 n) { return kDObjs + 0x40 * n; }
// An entry takes 16 bytes: the main joint at +0, the second tree's joint at +4, flag bits at +8,
// the depth at +0xC and a DObj index in the upper seven bits of +0xD.
constexpr u32 entry(u32 bone) { return kParts + 16 * bone; }



struct PartsRig {
  PartsRig() {
    f.register_unit(kUnit);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x4, kKind);
    // The player slot. The reports are expected to pass it on, so 2 reappears in their second
    // argument.
    f.set_u8(kFighter + 0xC, 2);
    f.set_u32(0x804D6544, kKinds);
    f.set_u32(kKinds + 4 * kKind, kInfo);
    f.set_u32(kInfo + 0x0, kPartIds);
    f.set_u32(kInfo + 0x4, kBoneMap);
    // The kind's word in this table stays null until extra_bones fills it, so a test has no extra
    // parts unless it asks for them.
    f.set_u32(0x804D6540, kExtraKinds);
    // Stands for what the allocation routine would have stored, so that filling and look-up can be
    // tested without running it first.
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kFighter + 0x5F0, kDObjList);
    // The engine's joint accessors as this fixture lays joints out.
    f.stub(kGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x14); });
    // Lists hang off the joint at +0x18, so a test gives a joint its DObjs by writing that word.
    f.stub(kGetDObj, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x18); });
    for (u32 a : {kChangeClass, kDefaultClass, kRemove, kDObjSet, kDObjClear, kClearFlags, kDirty, kReport, kAssert})
      f.stub(a);
    using skeleton_test::kPointerCall;
    using skeleton_test::plant_calls;
    const u32 A = kAssert, R = kReport, BI = kBoneIndex;
    // An entry's place sets its return address, 4 * (place + 1) past the start of the routine. The
    // two allocations are entries 0 and 1 and so return to +4 and +8.
    plant_calls(f, kAllocate, {kObjAlloc, kObjAlloc, BI, BI, BI, BI, BI, BI, BI});
    plant_calls(f, kSetupParts, {R, A, R, A, kExtraBit, 0x80074194, kGetFlags});
    // The routine that fills one entry. Its report and assertion about a full list are entries 2
    // and 3, those about too many DObjs on one joint entries 5 and 6.
    plant_calls(f, 0x80074194, {kGetDObj, kGetFlags, R, A, kChangeClass, R, A});
    plant_calls(f, kLoadSecond, {kDefaultClass, kLoadJoint, kDefaultClass});
    plant_calls(f, kSecondTree, {R, A, kExtraBit, kGetFlags});
    plant_calls(f, kAttachExtra, {kNextInTree, kDefaultClass, kLoadJoint, kDefaultClass, kDefaultClass, kLoadJoint,
                                  kDefaultClass, kLink, kLink, 0x80074194});
    plant_calls(f, kDetachExtra, {kRemove, kRemove});
    plant_calls(f, kCollect, {kGetDObj, R, A, kChangeClass, kGetFlags});
    plant_calls(f, kTexture, {R, A, kGetTObj, kTObjNext});
    // The three setters share one list because their steps match; they differ in the field written
    // and in the line their check reports.
    for (u32 fn : {kSetRotX, kSetRotY, kSetRotZ}) plant_calls(f, fn, {kGetFlags, kGetFlags, R, A, A, A, kDirty});
    for (u32 fn : {kGetRotX, kGetRotZ}) plant_calls(f, fn, {kGetFlags, kGetFlags, R, A, A});
    plant_calls(f, kSetRotation, {A, A, kDirty, kClearFlags});
    plant_calls(f, kVariantsSetUp, {kVariantsBuild, kVariantsReset});
    plant_calls(f, kVariantsBuild, {R, A, kSlotHide, kSlotHide, kSlotHide, kSlotHide, kSlotHide});
    plant_calls(f, kVariantPick, {kSlotHide});
    plant_calls(f, kSlotShow, {kDObjClear});
    plant_calls(f, kSlotHide, {kDObjSet});
    plant_calls(f, kSlotShowCurrent, {kDObjSet, kDObjClear});
    // Three groups of show, hide and a call through a pointer. A pass over slot 2 goes through two
    // of the groups, since slot 3 follows it.
    plant_calls(f, kSlotPass, {kSlotShowCurrent, kSlotHide, kPointerCall, kSlotShowCurrent, kSlotHide, kPointerCall,
                               kSlotShowCurrent, kSlotHide, kPointerCall});
  }
  void bone_count(u32 n) { f.set_u32(kInfo + 0x8, n); }
  // Entries lie four bytes apart with the bone number in the first byte. The position in the list
  // matters, since it becomes the extra part's bit.
  void extra_bones(const std::vector<u8>& bones) {
    f.set_u32(kExtraKinds + 4 * kKind, kExtraList);
    f.set_u32(kExtraList + 0x0, kExtraEntries);
    f.set_u32(kExtraList + 0x4, u32(bones.size()));
    for (std::size_t k = 0; k < bones.size(); ++k) f.set_u8(kExtraEntries + 4 * u32(k), bones[k]);
  }
  u8 u8_at(u32 a) { return rt::read8(f.cpu(), a); }
  u32 u32_at(u32 a) { return rt::read32(f.cpu(), a); }
  // Pairs the first argument with the line number, in call order. The stubbed assertion returns,
  // so one guest call can add more than one pair.
  std::vector<std::pair<u32, u32>> asserts() const {
    std::vector<std::pair<u32, u32>> out;
    for (const auto& c : f.calls_to(kAssert)) out.emplace_back(c.arg(3), c.arg(4));
    return out;
  }
  testing::PortFixture f;
};

class FtParts : public ::testing::Test, public PartsRig {};

// --- look-ups -----------------------------------------------------------

TEST_F(FtParts, ExtraPartBitIsThePositionInTheKindsList) {
  struct Case {
    const char* name;
    bool list;
    i32 count;
    u32 match_at;  // position holding the bone, or ~0u
    u32 bit;
  };
  // The bit is 1 shifted left by the position, so position 5 gives 0x20. The shift uses the low
  // six bits of its count: positions 32 to 63 push the bit out and give 0, while 64 counts as 0
  // again and gives 1. A negative count runs no comparison.
  const Case cases[] = {
      {"no list", false, 0, 0, 0},          {"count 0", true, 0, 0, 0},         {"negative count", true, -3, 0, 0},
      {"first", true, 4, 0, 1},             {"sixth", true, 8, 5, 0x20},        {"31st", true, 40, 31, 0x80000000},
      {"33rd", true, 40, 32, 0},            {"63rd", true, 70, 63, 0},          {"65th", true, 70, 64, 1},
      {"absent", true, 6, ~0u, 0},
  };
  for (const Case& c : cases) {
    PartsRig x;
    if (c.list) {
      x.f.set_u32(kExtraKinds + 4 * kKind, kExtraList);
      x.f.set_u32(kExtraList + 0x0, kExtraEntries);
      x.f.set_u32(kExtraList + 0x4, u32(c.count));
      // In the rows with count 0 and count -3 the bone does stand at position 0, so a loop that
      // ran even once would find it and return 1.
      for (u32 k = 0; k < 80; ++k) x.f.set_u8(kExtraEntries + 4 * k, k == c.match_at ? 0x97 : 0x10);
    }
    auto& r = x.f.cpu().regs;
    r.gpr[3] = kKind;
    r.gpr[4] = 0x97;
    x.f.call(kExtraBit);
    EXPECT_EQ(r.gpr[3], c.bit) << c.name;
  }
  // The comparison is with the whole register: a bone above 255 never matches.
  PartsRig x;
  x.extra_bones({0x97});
  x.f.cpu().regs.gpr[3] = kKind;
  // 0x197 has 0x97 as its low byte, so comparing bytes alone would give a false match.
  x.f.cpu().regs.gpr[4] = 0x197;
  x.f.call(kExtraBit);
  EXPECT_EQ(x.f.cpu().regs.gpr[3], 0u);
}

TEST_F(FtParts, BoneIndexAndRemapGoThroughTheKindsMaps) {
  // The byte must be widened without its sign: 0xC1 has to come back as 193.
  f.set_u8(kBoneMap + 53, 0xC1);
  auto& r = f.cpu().regs;
  r.gpr[3] = kFighter;
  r.gpr[4] = 53;
  f.call(kBoneIndex);
  EXPECT_EQ(r.gpr[3], 0xC1u);
  // Source kind 5 with 10 bones; bone 4 is common part 7, bone 6 no part.
  constexpr u32 kSrcInfo = 0x80511800, kSrcIds = 0x80511900;
  // Makes kind 5 the source, with its own bone-to-part bytes, while the rig's kind 3 is the
  // destination.
  f.set_u32(kKinds + 4 * 5, kSrcInfo);
  f.set_u32(kSrcInfo + 0x0, kSrcIds);
  f.set_u32(kSrcInfo + 0x8, 10);
  f.set_u8(kSrcIds + 4, 7);
  f.set_u8(kSrcIds + 6, 0xFF);
  f.set_u8(kSrcIds + 10, 7);  // beyond the count: never read
  f.set_u8(kBoneMap + 7, 0x21);
  struct Case {
    u32 bone, result;
  };
  // Bone 4 becomes part 7 in the source and then bone 0x21 in the destination. A bone without a
  // part, the bone equal to the count and one far beyond it give 0xFF.
  for (const Case c : {Case{4, 0x21}, Case{6, 0xFF}, Case{10, 0xFF}, Case{0xFFFFFFFF, 0xFF}}) {
    r.gpr[3] = kKind;
    r.gpr[4] = 5;
    r.gpr[5] = c.bone;
    f.call(kRemap);
    EXPECT_EQ(r.gpr[3], c.result) << c.bone;
  }
}

// --- allocation and filling ---------------------------------------------

TEST_F(FtParts, AllocationClearsEveryEntryAndMarksTheCommonParts) {
  bone_count(12);
  u32 next = kParts;
  // The first allocation returns the parts array and the second the DObj list, which fixes the
  // order of the two requests.
  f.stub(kObjAlloc, [&next](rt::Cpu& c) {
    c.regs.gpr[3] = next;
    next = kDObjList;
  });
  // Two entries beyond the twelve are filled as well, so that a clear running too far would show.
  for (u32 i = 0; i < 14; ++i) {
    f.set_u32(entry(i) + 0x8, 0xFFFFFFFF);
    f.set_u32(entry(i) + 0xC, 0xFFFFFFFF);
    f.set_u32(entry(i) + 0x0, 0xABCD0000 + i);
  }
  // Parts 1 to 4 and 52 lie on bones 3, 5, 7, 9 and 11, and part 53 on bone 2. Using a different
  // bone for each shows which parts received which flag.
  f.set_u8(kBoneMap + 1, 3);
  f.set_u8(kBoneMap + 2, 5);
  f.set_u8(kBoneMap + 3, 7);
  f.set_u8(kBoneMap + 4, 9);
  f.set_u8(kBoneMap + 52, 11);
  f.set_u8(kBoneMap + 53, 2);
  f.cpu().regs.gpr[3] = kFighter;
  f.call(kAllocate);
  const auto allocs = f.calls_to(kObjAlloc);
  ASSERT_EQ(allocs.size(), 2u);
  EXPECT_EQ(allocs[0].arg(3), 0x80459028u);
  EXPECT_EQ(allocs[1].arg(3), 0x80459054u);
  EXPECT_EQ(u32_at(kFighter + 0x5E8), kParts);
  EXPECT_EQ(u32_at(kFighter + 0x5F0), kDObjList);
  for (u32 i = 0; i < 12; ++i) {
    u8 a = 0;
    // Bit 0x10 is expected on bone 0 and on the bones of parts 1 to 4 and 52, bit 0x08 on those of
    // parts 1 and 53. Bone 3 belongs to part 1 and so carries both, 0x18.
    if (i == 0 || i == 3 || i == 5 || i == 7 || i == 9 || i == 11) a |= 0x10;
    if (i == 3 || i == 2) a |= 0x08;
    EXPECT_EQ(u8_at(entry(i) + 0x8), a) << i;
    EXPECT_EQ(u8_at(entry(i) + 0x9), 0) << i;
    EXPECT_EQ(u32_at(entry(i) + 0xC), 0u) << i;
    // The main-joint word keeps its old value: allocation clears the flags and the depth word but
    // leaves the joints for the later filling.
    EXPECT_EQ(u32_at(entry(i) + 0x0), 0xABCD0000 + i) << i;
  }
  EXPECT_EQ(u32_at(entry(12) + 0x8), 0xFFFFFFFFu);  // the count bounds the clear
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80074E58u, 0x8037ABC8u), (std::vector<u32>{4, 8}));
}

// A model of five bones: j0 { j1 [flag 0x1000] { j9 }, j2 { j3 } }, bone 2 an
// extra part. DObjs: two on j0, none on j1, one without material on j2, one
// on j3.
class FtPartsWalk : public ::testing::Test, public PartsRig {
 public:
  FtPartsWalk() {
    bone_count(5);
    // Bone 2 is in second place in the list, so its extra-part bit is 2. The walk has to leave a
    // gap in the table there.
    extra_bones({0x40, 2});
    f.set_u32(kGObj + 0x28, J(0));
    // A 0 for child or sibling means none, which is free to use because joint 0 is the root. A
    // parent of 0 does mean joint 0, except for the root itself.
    link(0, 0, 1, 0);
    link(1, 0, 9, 2);
    link(9, 1, 0, 0);
    link(2, 0, 3, 0);
    link(3, 2, 0, 0);
    f.set_u32(J(0) + 0x14, 0x80 | 0x100 | 0x10000 | 0x40000 | 0x100000 | 0x80000);
    // Bit 0x1000 keeps the walk out of this joint's children, so j9 gets no bone number and the
    // next joint follows directly.
    f.set_u32(J(1) + 0x14, 0x1000);
    f.set_u32(J(2) + 0x14, 0x80000 | 0x40);
    f.set_u32(J(3) + 0x14, 0x20000 | 0x100);
    dobjs(0, {D(0), D(1)}, true);
    dobjs(2, {D(2)}, false);
    dobjs(3, {D(3)}, true);
    for (u32 i = 0; i < 8; ++i) {
      // Gives bone 0 the common-part flag that allocation would have left, to show that filling
      // the entry keeps it.
      f.set_u16(entry(i) + 0x8, i == 0 ? 0x1000 : 0x0000);
      f.set_u8(entry(i) + 0xD, 0x01);  // not the unit's bit
      // A filler in both joint words makes a missing write visible, also for the gap, where the
      // main joint has to become 0.
      f.set_u32(entry(i) + 0x0, 0xEEEE0000);
      f.set_u32(entry(i) + 0x4, 0xEEEE0000);
    }
  }
  // Writes the parent at +0xC, the first child at +0x10 and the next sibling at +0x8.
  void link(u32 n, u32 parent, u32 child, u32 next) {
    f.set_u32(J(n) + 0xC, parent ? J(parent) : (n == 0 ? 0 : J(0)));
    f.set_u32(J(n) + 0x10, child ? J(child) : 0);
    f.set_u32(J(n) + 0x8, next ? J(next) : 0);
  }
  // Chains the DObjs through +0x4. Without a material the word at +0x8 stays null, and the DObj
  // must be listed without a change of class.
  void dobjs(u32 n, const std::vector<u32>& ds, bool material) {
    f.set_u32(J(n) + 0x18, ds.empty() ? 0 : ds[0]);
    for (std::size_t k = 0; k < ds.size(); ++k) {
      f.set_u32(ds[k] + 0x4, k + 1 < ds.size() ? ds[k + 1] : 0);
      f.set_u32(ds[k] + 0x8, material ? ds[k] + 0x30 : 0);
    }
  }
};

TEST_F(FtPartsWalk, SetupFillsEachBoneFromTheJointTheWalkStandsOn) {
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kSetupParts);
  struct Row {
    u32 joint;
    u16 flags;  // +0x8 halfword
    u8 depth, index;
  };
  // The four joints reached take bones 0, 1, 3 and 4, with the gap at 2. The index is the running
  // DObj count less one after each joint: j0 has two and gets 1, j1 has none and stays at 1, j2
  // gets 2 and j3 gets 3. Bit 0x4000 marks a filled main joint and 0x0002 a joint with DObjs.
  const Row rows[] = {
      {J(0), 0x1000 | 0x4000 | 0x0100 | 0x00F8 | 0x0002, 0, 1},
      {J(1), 0x4000, 1, 1},
      {0, 0x0000, 0, 0},
      {J(2), 0x4000 | 0x0008 | 0x0002, 1, 2},
      {J(3), 0x4000 | 0x0080 | 0x0002, 2, 3},
  };
  for (u32 i = 0; i < 5; ++i) {
    const Row& w = rows[i];
    EXPECT_EQ(u32_at(entry(i)), w.joint) << i;
    if (!w.joint) continue;
    EXPECT_EQ(rt::read16(f.cpu(), entry(i) + 0x8), w.flags) << i;
    EXPECT_EQ(u8_at(entry(i) + 0xC), w.depth) << i;
    // The index sits above the lowest bit, which was set beforehand and must stay: index 3 is read
    // back as 7.
    EXPECT_EQ(u8_at(entry(i) + 0xD), u8(w.index << 1 | 1)) << i;
  }
  EXPECT_EQ(u32_at(kFighter + 0x5EC), 4u);
  for (u32 k = 0; k < 4; ++k) {
    EXPECT_EQ(u32_at(kDObjList + 4 * k), D(k)) << k;
  }
  std::vector<u32> classed;
  for (const auto& c : f.calls_to(kChangeClass)) {
    classed.push_back(c.arg(3));
    EXPECT_EQ(c.arg(4), kMObjClass);
  }
  // D(2) has no material and is missing here, although it does stand in the list.
  EXPECT_EQ(classed, (std::vector<u32>{D(0) + 0x30, D(1) + 0x30, D(3) + 0x30}));
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  for (const auto& c : f.calls_to(kGetFlags)) {
    // A flag query on j9 would mean that the walk had gone below the joint marked 0x1000.
    EXPECT_NE(c.arg(3), J(9));
  }
}

TEST_F(FtPartsWalk, SetupReportsAWalkThatEndsAtAnotherCountAndAnOversizedKind) {
  struct Case {
    u32 count;
    std::vector<std::pair<u32, u32>> asserts;
    std::vector<u32> formats;
  };
  // The walk ends at bone 5, four joints and one gap. Against a count of 6 just the final check
  // fires; 141 also trips the size check at the start, and the stubbed assertion lets the walk go
  // on to fail the final check too.
  const Case cases[] = {
      {6, {{0x803C0A08, 546}}, {0x803C0AB8}},
      {141, {{0x803C0A08, 503}, {0x803C0A08, 546}}, {0x803C0A94, 0x803C0AB8}},
  };
  for (const Case& c : cases) {
    PartsRig& x = *this;
    x.f.set_u32(kInfo + 0x8, c.count);
    // The log keeps the calls of the row before, so only what follows this point belongs to the
    // present row.
    const std::size_t before = x.f.calls_to(kAssert).size();
    x.f.cpu().regs.gpr[3] = kGObj;
    x.f.call(kSetupParts);
    auto all = x.asserts();
    std::vector<std::pair<u32, u32>> got(all.begin() + std::ptrdiff_t(before), all.end());
    EXPECT_EQ(got, c.asserts) << c.count;
    const auto reports = x.f.calls_to(kReport);
    std::vector<u32> formats;
    for (std::size_t k = reports.size() - c.formats.size(); k < reports.size(); ++k) {
      formats.push_back(reports[k].arg(3));
      EXPECT_EQ(reports[k].arg(4), 2u);  // the player slot
    }
    EXPECT_EQ(formats, c.formats);
    for (const auto& a : x.f.calls_to(kAssert)) {
      EXPECT_EQ(a.arg(5), 0x804D3A58u);
    }
  }
}

TEST_F(FtPartsWalk, SecondTreeIsIndexedLikeTheFirst) {
  // The second tree has the first's shape at other addresses: reuse it with
  // the root moved by the offset of a copy.
  constexpr u32 kDelta = 0x8000;
  for (u32 n : {0u, 1u, 9u, 2u, 3u})
    for (u32 off : {0x8u, 0xCu, 0x10u, 0x14u}) {
      const u32 v = u32_at(J(n) + off);
      // Links are moved by the same distance as the joints, null links stay null, and the flag
      // word is copied as it is.
      f.set_u32(J(n) + kDelta + off, (off == 0x14 || v == 0) ? v : v + kDelta);
    }
  f.set_u32(kFighter + 0x8AC, J(0) + kDelta);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kSecondTree);
  // The extra bone leaves its gap at 2 here as well, so that one bone number finds the matching
  // joint in both trees.
  const u32 expected[] = {J(0) + kDelta, J(1) + kDelta, 0, J(2) + kDelta, J(3) + kDelta};
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(u32_at(entry(i) + 0x4), expected[i]) << i;
  }
  EXPECT_EQ(u32_at(entry(0)), 0xEEEE0000u);  // the main joints stay
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  // Four is one less than the bone at which the walk ends, so the closing check of this second
  // walk fires with its own line, 593.
  bone_count(4);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kSecondTree);
  EXPECT_EQ(asserts(), (std::vector<std::pair<u32, u32>>{{0x803C0A08, 593}}));
  EXPECT_EQ(f.calls_to(kReport).back().arg(3), 0x803C0AB8u);
}

TEST_F(FtParts, FillingOneEntryReportsFullListsAndCountsItsDObjs) {
  // 130 DObjs on one joint, the running counter at 100: the list-full check
  // fires from the 24th DObj on, the per-joint check once after the loop.
  constexpr u32 kCounter = 0x80514000;
  // The count comes in through a pointer and carries on from earlier joints, so the limit applies
  // to the whole fighter and not to one joint.
  f.set_u32(kCounter, 100);
  f.set_u32(J(0) + 0x18, D(0));
  for (u32 k = 0; k < 130; ++k) {
    f.set_u32(D(k) + 0x4, k + 1 < 130 ? D(k + 1) : 0);
    f.set_u32(D(k) + 0x8, 0);
  }
  f.set_u32(J(0) + 0x14, 0);
  auto& r = f.cpu().regs;
  r.gpr[3] = kFighter;
  r.gpr[4] = entry(7);
  r.gpr[5] = J(0);
  r.gpr[6] = kCounter;
  // Just the low byte of this argument becomes the depth, so 0x1305 must be stored as 5.
  r.gpr[7] = 0x1305;
  f.call(0x80074194);
  EXPECT_EQ(u32_at(kCounter), 230u);
  EXPECT_EQ(u8_at(entry(7) + 0xC), 0x05);
  // The last index is 100 + 130 - 1 = 229. The field has seven bits, so 229 & 0x7F = 101 is kept
  // and stored as 202.
  EXPECT_EQ(u8_at(entry(7) + 0xD), u8((229 & 0x7F) << 1));
  u32 full = 0, per_joint = 0;
  for (const auto& a : asserts()) {
    if (a.second == 466) ++full;
    if (a.second == 480) ++per_joint;
  }
  // The check fires once the counter has reached 124. For a start of 100 that covers places 24 to
  // 129 in this joint's chain, 106 times.
  EXPECT_EQ(full, 130u - 24u);
  EXPECT_EQ(per_joint, 1u);
  // The list-full report and assertion from the loop's sites, the per-joint
  // ones from the sites after it.
  for (const auto& a : f.calls_to(kAssert)) EXPECT_EQ(a.lr, 0x80074194u + (a.arg(4) == 466 ? 16u : 28u));
  for (const auto& rep : f.calls_to(kReport)) {
    EXPECT_EQ(rep.lr, 0x80074194u + (rep.arg(3) == 0x803C0A40 ? 12u : 24u));
    EXPECT_EQ(rep.arg(4), u32(u8_at(kFighter + 0xC)));  // the player slot
  }
  EXPECT_EQ(f.calls_to(kReport).size(), 130u - 24u + 1u);
  // The stubbed assertion returns, so the store still happens and the last DObj lands at index
  // 229.
  EXPECT_EQ(u32_at(kDObjList + 4 * 229), D(129));
  EXPECT_TRUE(f.calls_to(kChangeClass).empty());
}

TEST_F(FtParts, EntryOfAJointWithoutDObjsAtAZeroCounter) {
  constexpr u32 kCounter = 0x80514000;
  f.set_u32(kCounter, 0);
  f.set_u32(J(0) + 0x18, 0);
  f.set_u32(J(0) + 0x14, 0);
  // Starting with all bits except 0x4000 shows both directions. That bit is set, which gives
  // 0xFFFF, and the copied joint bits 0x01F8 and the DObj bit 0x0002 are cleared, which leaves
  // 0xFE05.
  f.set_u16(entry(1) + 0x8, 0xBFFF);
  f.set_u8(entry(1) + 0xD, 0xFF);
  auto& r = f.cpu().regs;
  r.gpr[3] = kFighter;
  r.gpr[4] = entry(1);
  r.gpr[5] = J(0);
  r.gpr[6] = kCounter;
  r.gpr[7] = 0;
  f.call(0x80074194);
  // Joint bits copied as 0, flag B 0x02 cleared, untouched bits kept.
  EXPECT_EQ(rt::read16(f.cpu(), entry(1) + 0x8), 0xFE05);
  // With a counter of 0 the index is stored as 0 and not as -1, and the lowest bit of the old 0xFF
  // is kept.
  EXPECT_EQ(u8_at(entry(1) + 0xD), 0x01);
}

TEST_F(FtParts, SecondTreeLoaderLoadsUnderTheInterpolatedClass) {
  f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = J(5); });
  f.cpu().regs.gpr[3] = 0x80515000;
  f.call(kLoadSecond);
  EXPECT_EQ(f.cpu().regs.gpr[3], J(5));
  std::vector<std::pair<u32, u32>> trace;
  for (const auto& c : f.calls()) trace.emplace_back(c.target, c.arg(3));
  // The default class is changed just around the load and put back with 0. In any other order the
  // joint would load under the wrong class, or later loads would keep the special one.
  EXPECT_EQ(trace, (std::vector<std::pair<u32, u32>>{{kDefaultClass, kIntpClass}, {kLoadJoint, 0x80515000}, {kDefaultClass, 0}}));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8007482Cu, 0x80370B90u), (std::vector<u32>{4, 12}));
}

// --- run-time attachment ------------------------------------------------

TEST_F(FtParts, LinkModesHangTheNewJointUnderOrBesideTheAnchor) {
  constexpr u32 a = 0x80540000, b = 0x80541000, oldc = 0x80542000, oldn = 0x80543000, par = 0x80544000;
  struct Case {
    u32 mode;
    u32 a8, aC, a10, b8, bC, b10, old_parent;
  };
  // Each row gives the links expected afterwards. Mode 0 puts the new joint between the anchor and
  // its old child, mode 1 makes it the first child with the old one as sibling, mode 2 places it
  // beside the anchor with the old sibling as its child, and mode 3 inserts it among the siblings.
  // Mode 4 changes nothing.
  const Case cases[] = {
      {0, oldn, par, b, 0x11, a, oldc, b},
      {1, oldn, par, b, oldc, a, 0x33, 0x99},
      {2, b, par, oldc, 0x11, par, oldn, 0x99},
      {3, b, par, oldc, oldn, par, 0x33, 0x99},
      {4, oldn, par, oldc, 0x11, 0x22, 0x33, 0x99},
      {0x100, oldn, par, b, 0x11, a, oldc, b},  // the low byte is the mode
  };
  for (const Case& c : cases) {
    PartsRig x;
    x.f.set_u32(a + 0x8, oldn);
    x.f.set_u32(a + 0xC, par);
    x.f.set_u32(a + 0x10, oldc);
    x.f.set_u32(b + 0x8, 0x11);
    x.f.set_u32(b + 0xC, 0x22);
    x.f.set_u32(b + 0x10, 0x33);
    // Gives the old child a recognisable parent. Mode 0 alone replaces it, because the old child
    // then hangs below the new joint.
    x.f.set_u32(oldc + 0xC, 0x99);
    auto& r = x.f.cpu().regs;
    r.gpr[3] = c.mode;
    r.gpr[4] = a;
    r.gpr[5] = b;
    x.f.call(kLink);
    EXPECT_EQ(x.u32_at(a + 0x8), c.a8) << c.mode;
    EXPECT_EQ(x.u32_at(a + 0xC), c.aC) << c.mode;
    EXPECT_EQ(x.u32_at(a + 0x10), c.a10) << c.mode;
    EXPECT_EQ(x.u32_at(b + 0x8), c.b8) << c.mode;
    EXPECT_EQ(x.u32_at(b + 0xC), c.bC) << c.mode;
    EXPECT_EQ(x.u32_at(b + 0x10), c.b10) << c.mode;
    EXPECT_EQ(x.u32_at(oldc + 0xC), c.old_parent) << c.mode;
  }
  // Mode 0 under an anchor without children writes no parent.
  PartsRig x;
  // The old child is null here, so writing its parent would store to address 0xC. The log must
  // show three stores and no more.
  x.f.set_u32(a + 0x10, 0);
  auto& r = x.f.cpu().regs;
  r.gpr[3] = 0;
  r.gpr[4] = a;
  r.gpr[5] = b;
  const auto log = x.f.call(kLink);
  EXPECT_EQ(heap_stores(log),
            (std::vector<std::string>{"80541010: 00000000", "8054100C: 80540000", "80540010: 80541000"}));
}

TEST_F(FtParts, AttachingAnExtraPartLoadsOneJointTwiceAndFillsItsEntry) {
  // Descriptor tree: the walk takes two steps, to the descriptor at kDesc2.
  constexpr u32 kTree = 0x80550000, kDesc2 = 0x80550100, kDescriptor = 0x80556000;
  // Moves the pointer forward in place by 0x80 for each step. Two steps from kDesc2 - 0x100
  // therefore end at kDesc2.
  f.stub(kNextInTree, [](rt::Cpu& c) {
    const u32 cur = rt::read32(c, c.regs.gpr[3]);
    rt::write32(c, c.regs.gpr[3], cur + 0x80);
  });
  // Each word has its own pattern, so the copy can be recognised: word 4, at +0x10, must arrive as
  // 0x05050505, while words 2 and 3 are zeroed.
  for (u32 w = 0; w < 16; ++w) f.set_u32(kDesc2 + 4 * w, 0x01010101 * (w + 1));
  u32 loads = 0;
  f.stub(kLoadJoint, [&loads](rt::Cpu& c) {
    // The copy on the stack, with its child and sibling words zeroed.
    EXPECT_EQ(rt::read32(c, c.regs.gpr[3] + 0x8), 0u);
    EXPECT_EQ(rt::read32(c, c.regs.gpr[3] + 0xC), 0u);
    EXPECT_EQ(rt::read32(c, c.regs.gpr[3] + 0x10), 0x05050505u);
    // The first load stands for the main joint and the second for the other tree's, so a swap of
    // the two would show in the links.
    c.regs.gpr[3] = loads++ ? J(21) : J(20);
  });
  f.set_u32(J(20) + 0x14, 0x80);
  f.set_u32(J(20) + 0x18, 0);
  // Anchor bone 4: joints J(4) / J(14), depth 3.
  f.set_u32(entry(4) + 0x0, J(4));
  // The anchor needs a joint in each tree, because the new part is linked once below each of them.
  f.set_u32(entry(4) + 0x4, J(14));
  f.set_u8(entry(4) + 0xC, 3);
  f.set_u32(J(4) + 0x10, 0);
  f.set_u32(J(14) + 0x10, 0);
  f.set_u16(entry(6) + 0x8, 0x0000);
  // The four descriptor bytes are the new part's bone, the anchor's bone, the link mode and the
  // number of steps to take in the descriptor tree.
  f.set_u8(kDescriptor + 0, 6);
  f.set_u8(kDescriptor + 1, 4);
  f.set_u8(kDescriptor + 2, 1);
  f.set_u8(kDescriptor + 3, 2);
  (void)kTree;
  auto& r = f.cpu().regs;
  r.gpr[3] = kFighter;
  r.gpr[4] = kDescriptor;
  r.gpr[5] = kDesc2 - 0x100;
  f.call(kAttachExtra);
  EXPECT_EQ(f.calls_to(kNextInTree).size(), 2u);
  ASSERT_EQ(f.calls_to(kLoadJoint).size(), 2u);
  EXPECT_EQ(u32_at(J(4) + 0x10), J(20));
  EXPECT_EQ(u32_at(J(20) + 0xC), J(4));
  EXPECT_EQ(u32_at(J(14) + 0x10), J(21));
  EXPECT_EQ(u32_at(entry(6) + 0x0), J(20));
  EXPECT_EQ(u32_at(entry(6) + 0x4), J(21));
  EXPECT_EQ(u8_at(entry(6) + 0xC), 4);  // below the anchor in mode 1
  // Bits 0x40 and 0x20 say that the main and the second joint are present, and 0x01 comes from the
  // loaded joint's flag 0x80.
  EXPECT_EQ(u8_at(entry(6) + 0x8), 0x40 | 0x20 | 0x01);
  std::vector<u32> classes;
  for (const auto& c : f.calls_to(kDefaultClass)) classes.push_back(c.arg(3));
  // The special class is set and dropped around each of the two loads, and does not stay set
  // between them.
  EXPECT_EQ(classes, (std::vector<u32>{kIntpClass, 0, kIntpClass, 0}));
  EXPECT_EQ(f.calls_to(kLoadJoint)[0].arg(3), f.calls_to(kLoadJoint)[1].arg(3));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x800753D4u, 0x80370B90u), (std::vector<u32>{8, 16, 20, 28}));
  EXPECT_EQ(testing::return_offsets(f, 0x800753D4u, 0x80370E44u), (std::vector<u32>{12, 24}));
  // Once more with the link as a stand-in: the main joint's link from the
  // first site, the second joint's from the second.
  f.stub(kLink);
  // The calls of the first pass must go, since the checks below expect exactly two links. The load
  // counter starts again for the same reason.
  f.clear_calls();
  loads = 0;
  r.gpr[3] = kFighter;
  r.gpr[4] = kDescriptor;
  r.gpr[5] = kDesc2 - 0x100;
  f.call(kAttachExtra);
  const auto links = f.calls_to(kLink);
  ASSERT_EQ(links.size(), 2u);
  const u32 anchors[] = {J(4), J(14)}, joints[] = {J(20), J(21)};
  for (u32 k = 0; k < 2; ++k) {
    EXPECT_EQ(links[k].arg(3) & 0xFF, 1u) << k;
    EXPECT_EQ(links[k].arg(4), anchors[k]) << k;
    EXPECT_EQ(links[k].arg(5), joints[k]) << k;
  }
  EXPECT_EQ(testing::return_offsets(f, 0x800753D4u, kLink), (std::vector<u32>{32, 36}));
}

TEST_F(FtParts, DetachingAnExtraPartRemovesBothJoints) {
  f.set_u32(entry(6) + 0x0, J(20));
  f.set_u32(entry(6) + 0x4, J(21));
  // Starting from 0x7F, detaching must drop the two joint bits 0x40 and 0x20 and leave 0x1F.
  f.set_u8(entry(6) + 0x8, 0x7F);
  f.set_u8(0x80556000, 6);
  auto& r = f.cpu().regs;
  r.gpr[3] = kFighter;
  r.gpr[4] = 0x80556000;
  f.call(kDetachExtra);
  std::vector<u32> removed;
  for (const auto& c : f.calls_to(kRemove)) removed.push_back(c.arg(3));
  EXPECT_EQ(removed, (std::vector<u32>{J(20), J(21)}));
  EXPECT_EQ(u32_at(entry(6) + 0x0), 0u);
  EXPECT_EQ(u32_at(entry(6) + 0x4), 0u);
  EXPECT_EQ(u8_at(entry(6) + 0x8), 0x1F);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x800755E8u, 0x80371370u), (std::vector<u32>{4, 8}));
}

// --- DObj lists and textures --------------------------------------------

TEST_F(FtParts, CollectingATreesDObjsAssertsBeforeThe33rdAndWritesItAnyway) {
  constexpr u32 kRec = 0x80557000, kArray = 0x80558000;
  // The record's first word, where the DObj count belongs, keeps this filler: collecting writes
  // the array and leaves the count alone.
  f.set_u32(kRec + 0x0, 0x5555);
  f.set_u32(kRec + 0x4, kArray);
  // Root j0 with a sibling j1 (walked too); j0 has 20 DObjs, j1 13.
  f.set_u32(J(0) + 0x8, J(1));
  f.set_u32(J(1) + 0xC, 0);
  f.set_u32(J(0) + 0x18, D(0));
  f.set_u32(J(1) + 0x18, D(20));
  for (u32 k = 0; k < 33; ++k) {
    // Ends the first joint's chain after 20 DObjs and the second's after 13, which makes 33 in the
    // walk, one more than the check allows.
    f.set_u32(D(k) + 0x4, (k + 1 == 20 || k + 1 == 33) ? 0 : D(k + 1));
    // Just the DObj past the limit has a material. Its change of class shows that the work goes on
    // after the assertion returns.
    f.set_u32(D(k) + 0x8, k == 32 ? D(k) + 0x30 : 0);
  }
  auto& r = f.cpu().regs;
  // An arbitrary first argument, to show that the result rests on the joint and the record alone.
  r.gpr[3] = 0x12345678;
  r.gpr[4] = J(0);
  r.gpr[5] = kRec;
  f.call(kCollect);
  for (u32 k = 0; k < 33; ++k) {
    EXPECT_EQ(u32_at(kArray + 4 * k), D(k)) << k;
  }
  EXPECT_EQ(asserts(), (std::vector<std::pair<u32, u32>>{{0x803C0A08, 1063}}));
  EXPECT_EQ(f.calls_to(kReport)[0].arg(3), 0x803C0B14u);
  EXPECT_EQ(u32_at(kRec), 0x5555u);
  ASSERT_EQ(f.calls_to(kChangeClass).size(), 1u);
  EXPECT_EQ(f.calls_to(kChangeClass)[0].arg(3), D(32) + 0x30);
  EXPECT_EQ(f.calls_to(kChangeClass)[0].arg(4), 0x803C6980u) << "the fighter material class";
}

TEST_F(FtParts, TexturesAreNumberedAcrossTheListsDObjs) {
  constexpr u32 kRec = 0x80557000, kArray = 0x80558000;
  // Four places in the list, though one is null and one has no material. Both have to be passed
  // over without using up a number.
  f.set_u32(kRec + 0x0, 4);
  f.set_u32(kRec + 0x4, kArray);
  // DObj 0: two textures; 1: none (0); 2: no material; 3: one texture.
  f.set_u32(kArray + 0, D(0));
  f.set_u32(kArray + 4, 0);
  f.set_u32(kArray + 8, D(2));
  f.set_u32(kArray + 12, D(3));
  f.set_u32(D(0) + 0x8, 0x80559000);
  f.set_u32(D(2) + 0x8, 0);
  f.set_u32(D(3) + 0x8, 0x80559100);
  f.stub(kGetTObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x80559000 ? 0x8055A000 : 0x8055A200; });
  f.stub(kTObjNext, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x8055A000 ? 0x8055A100 : 0; });
  auto& r = f.cpu().regs;
  // D(0) supplies textures 0 and 1, so the single texture of D(3) is number 2, although D(3) is
  // fourth in the list.
  for (const auto& [n, t] : {std::pair{0u, 0x8055A000u}, std::pair{1u, 0x8055A100u}, std::pair{2u, 0x8055A200u}}) {
    r.gpr[3] = kRec;
    r.gpr[4] = n;
    f.call(kTexture);
    EXPECT_EQ(r.gpr[3], t) << n;
  }
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  r.gpr[3] = kRec;
  // Three textures are numbered 0 to 2, so asking for 3 runs off the end of the list and must be
  // reported.
  r.gpr[4] = 3;
  f.call(kTexture);
  EXPECT_EQ(asserts(), (std::vector<std::pair<u32, u32>>{{0x803C0A08, 948}}));
  EXPECT_EQ(f.calls_to(kReport)[0].arg(3), 0x803C0B00u);
}

// --- part rotations -----------------------------------------------------

TEST_F(FtParts, RotationSettersWriteTheRoundedAngleAndMarkTheMatrix) {
  struct Row {
    u32 fn, field, line;
  };
  const Row rows[] = {{kSetRotX, 0x1C, 1120}, {kSetRotY, 0x20, 1139}, {kSetRotZ, 0x24, 1158}};
  struct Case {
    u32 main_flags, second_flags;
    bool second_written, dirty, reported;
  };
  // The matrix is marked when bit 0x40 is clear, or when it is set together with 0x00800000; bit
  // 0x02000000 prevents the marking. Bit 0x20000 on the main joint sends the write to the second
  // tree's joint, and finding it there too is reported without stopping the write.
  const Case cases[] = {
      {0x00000000, 0, false, true, false},
      {0x00000040, 0, false, false, false},           // already dirty
      {0x00800040, 0, false, true, false},            // 0x800000 set: not dirty
      {0x02000000, 0, false, false, false},           // never marked
      {0x00020000, 0x00000000, true, true, false},    // second tree
      {0x00020000, 0x00020000, true, true, true},     // both flagged: reported, written
  };
  // One third has no exact single-precision value, so the stored word depends on how the value is
  // rounded.
  const f64 angle = 1.0 / 3.0;
  for (const Row& w : rows)
    for (const Case& c : cases) {
      PartsRig x;
      x.f.set_u32(entry(5) + 0x0, J(1));
      x.f.set_u32(entry(5) + 0x4, J(2));
      x.f.set_u32(J(1) + 0x14, c.main_flags);
      x.f.set_u32(J(2) + 0x14, c.second_flags);
      auto& r = x.f.cpu().regs;
      r.gpr[3] = kFighter;
      r.gpr[4] = 5;
      r.fpr[1].ps0 = angle;
      x.f.call(w.fn);
      const u32 target = c.second_written ? J(2) : J(1), other = c.second_written ? J(1) : J(2);
      const std::string label = std::to_string(w.line) + " " + std::to_string(c.main_flags);
      EXPECT_EQ(x.u32_at(target + w.field), ppc::stfs_bits(angle)) << label;  // the store's own conversion
      // The joint that was not chosen must stay untouched, so the write goes to one tree and not
      // to both.
      EXPECT_EQ(x.u32_at(other + w.field), 0u) << label;
      for (u32 off : {0x1Cu, 0x20u, 0x24u})
        if (off != w.field) {
          EXPECT_EQ(x.u32_at(target + off), 0u) << label;
        }
      const auto dirty = x.f.calls_to(kDirty);
      ASSERT_EQ(dirty.size(), c.dirty ? 1u : 0u) << label;
      if (c.dirty) {
        EXPECT_EQ(dirty[0].arg(3), target);
      }
      if (c.reported) {
        ASSERT_GE(x.f.calls_to(kAssert).size(), 1u) << label;
        EXPECT_EQ(x.f.calls_to(kAssert)[0].arg(3), 0x803C0A08u);
        EXPECT_EQ(x.f.calls_to(kAssert)[0].arg(4), w.line);
        EXPECT_EQ(x.f.calls_to(kAssert)[0].arg(5), 0x804D3A58u);
      } else {
        EXPECT_TRUE(x.f.calls_to(kAssert).empty()) << label;
      }
    }
}

TEST_F(FtParts, RotationGettersReadXAndTheSecondWordAsZ) {
  f.set_u32(entry(5) + 0x0, J(1));
  f.set_u32(entry(5) + 0x4, J(2));
  f.set_f32(J(1) + 0x1C, 0.25f);
  f.set_f32(J(1) + 0x20, -0.5f);
  // A value that must not come back: the Z getter is expected to return the word at +0x20, here
  // -0.5.
  f.set_f32(J(1) + 0x24, 9.0f);
  f.set_f32(J(2) + 0x1C, 2.25f);
  f.set_f32(J(2) + 0x20, -2.5f);
  auto& r = f.cpu().regs;
  struct Case {
    u32 fn, flags;
    f64 value;
  };
  for (const Case c : {Case{kGetRotX, 0, 0.25}, Case{kGetRotZ, 0, -0.5}, Case{kGetRotX, 0x20000, 2.25},
                       Case{kGetRotZ, 0x20000, -2.5}}) {
    // The flag on the main joint alone decides which tree is read, so 0x20000 changes the answer
    // from 0.25 to 2.25.
    f.set_u32(J(1) + 0x14, c.flags);
    r.gpr[3] = kFighter;
    r.gpr[4] = 5;
    f.call(c.fn);
    EXPECT_EQ(r.fpr[1].ps0, c.value) << std::hex << c.fn << " " << c.flags;
  }
}

TEST_F(FtParts, SetRotationCopiesFourWordsMarksAndClearsTheSecondTreeFlag) {
  constexpr u32 kQuat = 0x8055B000;
  // The words differ in their lowest bits, so a copy to the wrong place or in the wrong order
  // would show.
  for (u32 w = 0; w < 4; ++w) f.set_u32(kQuat + 4 * w, 0x3F000000 + w);
  f.set_u32(J(1) + 0x14, 0x20000);
  auto& r = f.cpu().regs;
  r.gpr[3] = J(1);
  r.gpr[4] = kQuat;
  f.call(kSetRotation);
  for (u32 w = 0; w < 4; ++w) {
    EXPECT_EQ(u32_at(J(1) + 0x1C + 4 * w), 0x3F000000 + w);
  }
  std::vector<std::pair<u32, u32>> trace;
  for (const auto& c : f.calls()) trace.emplace_back(c.target, c.arg(3));
  EXPECT_EQ(trace, (std::vector<std::pair<u32, u32>>{{kDirty, J(1)}, {kClearFlags, J(1)}}));
  // Clearing 0x20000 hands control back to this joint, so a later setter writes here again and not
  // to the second tree.
  EXPECT_EQ(f.calls_to(kClearFlags)[0].arg(4), 0x20000u);
}

// --- model variants -----------------------------------------------------

// A variant record at kRec with two sets; slot 0's list: set 0 has variants
// {DObj 1, 2} and {DObj 3}; set 1 has {DObj 0}.
class FtPartsVariants : public ::testing::Test, public PartsRig {
 public:
  // The record lies inside the fighter: the number of sets at +0, a shown flag for each slot from
  // +4 and a list pointer for each slot from +0xC.
  static constexpr u32 kRec = kFighter + 0x5AC;
  static constexpr u32 kSlotList = 0x80560000;
  // A pair of count and array pointer. Its second word is the fighter's +0x5F0, where the DObj
  // list is kept.
  static constexpr u32 kList = kFighter + 0x5EC;
  FtPartsVariants() {
    f.set_u32(kRec + 0x0, 2);
    f.set_u32(kRec + 0xC, kSlotList);
    // Each level is an array of pairs, a count and a pointer. The slot list has one pair for each
    // set, the set one for each variant, and the variant leads to bytes that index the DObj list.
    f.set_u32(kSlotList + 0x0, 2);
    f.set_u32(kSlotList + 0x4, 0x80560100);
    f.set_u32(kSlotList + 0x8, 1);
    f.set_u32(kSlotList + 0xC, 0x80560200);
    f.set_u32(0x80560100, 2);
    f.set_u32(0x80560104, 0x80560300);
    f.set_u32(0x80560108, 1);
    f.set_u32(0x8056010C, 0x80560310);
    f.set_u32(0x80560200, 1);
    f.set_u32(0x80560204, 0x80560320);
    f.set_bytes(0x80560300, {1, 2});
    f.set_bytes(0x80560310, {3});
    f.set_bytes(0x80560320, {0});
    f.set_u32(kList + 0x4, kDObjList);
    for (u32 k = 0; k < 4; ++k) f.set_u32(kDObjList + 4 * k, D(k));
  }
  // (set or clear, DObj) of every flag call, in order.
  std::vector<std::pair<char, u32>> flag_calls() const {
    std::vector<std::pair<char, u32>> out;
    for (const auto& c : f.calls()) {
      if (c.target == kDObjSet) out.emplace_back('s', c.arg(3));
      if (c.target == kDObjClear) out.emplace_back('c', c.arg(3));
    }
    return out;
  }
};

TEST_F(FtPartsVariants, ShowAndHideFlagEveryDObjOfTheSlotOnceItsFlagAllows) {
  struct Case {
    u32 fn;
    u8 flag_before, flag_after;
    bool acts;
  };
  // The shown flag guards both routines: hide acts when it is 1 and show when it is 0, and each
  // leaves the opposite value. A repeated call therefore changes nothing.
  for (const Case c : {Case{kSlotHide, 1, 0, true}, Case{kSlotHide, 0, 0, false}, Case{kSlotShow, 0, 1, true},
                       Case{kSlotShow, 1, 1, false}}) {
    FtPartsVariants& x = *this;
    x.f.set_u8(kRec + 0x4, c.flag_before);
    const std::size_t before = x.flag_calls().size();
    auto& r = x.f.cpu().regs;
    r.gpr[3] = kRec;
    r.gpr[4] = 0;
    r.gpr[5] = kList;
    x.f.call(c.fn);
    const auto all = x.flag_calls();
    std::vector<std::pair<char, u32>> got(all.begin() + std::ptrdiff_t(before), all.end());
    const char k = c.fn == kSlotHide ? 's' : 'c';
    // The order follows the lists: set 0 with its variants {1, 2} and {3}, then set 1 with {0}.
    const std::vector<std::pair<char, u32>> full{{k, D(1)}, {k, D(2)}, {k, D(3)}, {k, D(0)}};
    EXPECT_EQ(got, (c.acts ? full : std::vector<std::pair<char, u32>>{})) << std::hex << c.fn;
    EXPECT_EQ(u8_at(kRec + 0x4), c.flag_after);
  }
  for (const auto& c : f.calls())
    if (c.target == kDObjSet || c.target == kDObjClear) {
      EXPECT_EQ(c.arg(4), 1u);
    }
}

TEST_F(FtPartsVariants, ShowingCurrentVariantsHidesTheOthers) {
  struct Case {
    i8 cur0, cur1;
    std::vector<std::pair<char, u32>> calls;
  };
  // The current number belongs to a set, not to the slot. With 1 in set 0, variant 0 is hidden and
  // variant 1 shown, while -1 matches no variant and hides the whole set.
  const Case cases[] = {
      {1, 0, {{'s', D(1)}, {'s', D(2)}, {'c', D(3)}, {'c', D(0)}}},
      {-1, 0, {{'s', D(1)}, {'s', D(2)}, {'s', D(3)}, {'c', D(0)}}},
      {0, -1, {{'c', D(1)}, {'c', D(2)}, {'s', D(3)}, {'s', D(0)}}},
  };
  for (const Case& c : cases) {
    FtPartsVariants& x = *this;
    // Each pass leaves the flag at 1, which would turn the next one into no work at all.
    x.f.set_u8(kRec + 0x4, 0);
    x.f.set_u8(kFighter + 0x5F5, u8(c.cur0));
    // The current variants are the second bytes of the pairs that start at +0x5F4, so set 1 is
    // found at +0x5F7.
    x.f.set_u8(kFighter + 0x5F7, u8(c.cur1));
    const std::size_t before = x.flag_calls().size();
    auto& r = x.f.cpu().regs;
    r.gpr[3] = kFighter;
    r.gpr[4] = kRec;
    r.gpr[5] = 0;
    r.gpr[6] = kList;
    x.f.call(kSlotShowCurrent);
    const auto all = x.flag_calls();
    EXPECT_EQ((std::vector<std::pair<char, u32>>(all.begin() + std::ptrdiff_t(before), all.end())), c.calls);
    EXPECT_EQ(u8_at(kRec + 0x4), 1);
  }
  // Already shown: nothing. No sets: the flag stays 0.
  const std::size_t before = flag_calls().size();
  auto& r = f.cpu().regs;
  r.gpr[3] = kFighter;
  r.gpr[4] = kRec;
  r.gpr[5] = 0;
  r.gpr[6] = kList;
  f.call(kSlotShowCurrent);
  EXPECT_EQ(flag_calls().size(), before);
  f.set_u8(kRec + 0x4, 0);
  f.set_u32(kRec + 0x0, 0);
  r.gpr[3] = kFighter;
  r.gpr[4] = kRec;
  r.gpr[5] = 0;
  r.gpr[6] = kList;
  f.call(kSlotShowCurrent);
  EXPECT_EQ(u8_at(kRec + 0x4), 0);
  // The plain hide of a record without sets still clears the flag.
  f.set_u8(kRec + 0x4, 1);
  r.gpr[3] = kRec;
  r.gpr[4] = 0;
  r.gpr[5] = kList;
  f.call(kSlotHide);
  EXPECT_EQ(u8_at(kRec + 0x4), 0);
}

TEST_F(FtPartsVariants, BuildTakesCostumeListsWithEntryZeroAsFallbackAndHidesListedSlots) {
  constexpr u32 kDesc = 0x80561000, kCostumes = 0x80561100, kRec2 = 0x80562000, kL = 0x80563000, kL2 = 0x80563100;
  f.set_u32(kDesc + 0x0, 0);  // no sets: the hides only clear flags
  f.set_u32(kDesc + 0x4, kCostumes);
  // A costume takes 16 bytes, one list pointer for each of the first four slots, so costume 2
  // starts at +32. Its null words must be filled from costume 0, which gives B0, A1, B2, A3.
  const u32 entry0[4] = {0xA0, 0xA1, 0xA2, 0xA3};
  const u32 entry2[4] = {0xB0, 0, 0xB2, 0};
  for (u32 k = 0; k < 4; ++k) {
    f.set_u32(kCostumes + 4 * k, entry0[k]);
    f.set_u32(kCostumes + 32 + 4 * k, entry2[k]);
  }
  // The fifth slot, at 0xC + 4 * 4, has no costume entry, so the filler there has to be replaced
  // by 0.
  f.set_u32(kRec2 + 0x1C, 0xDEAD);
  f.stub(kSlotHide);
  auto& r = f.cpu().regs;
  r.gpr[3] = kDesc;
  r.gpr[4] = kRec2;
  r.gpr[5] = 2;
  r.gpr[6] = kL;
  r.gpr[7] = kL2;
  f.call(kVariantsBuild);
  const u32 expected[5] = {0xB0, 0xA1, 0xB2, 0xA3, 0};
  for (u32 k = 0; k < 5; ++k) {
    EXPECT_EQ(u32_at(kRec2 + 0xC + 4 * k), expected[k]) << k;
  }
  for (u32 k = 0; k < 5; ++k) {
    // The flags are set to 1 before the hides, since a hide does nothing on a flag of 0. They can
    // still be seen as 1 here because the hides are stubbed.
    EXPECT_EQ(u8_at(kRec2 + 0x4 + k), 1) << k;
  }
  std::vector<std::pair<u32, u32>> hides;
  for (const auto& c : f.calls_to(kSlotHide)) {
    EXPECT_EQ(c.arg(3), kRec2);
    hides.emplace_back(c.arg(4), c.arg(5));
  }
  // Slot 2 is hidden through the second DObj list, the other four through the first. Passing the
  // wrong list would flag the wrong DObjs.
  EXPECT_EQ(hides, (std::vector<std::pair<u32, u32>>{{0, kL}, {1, kL}, {2, kL2}, {3, kL}, {4, kL}}));
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  // Twelve sets trip the size check. The five hides still follow, since the stubbed assertion
  // returns.
  f.set_u32(kDesc + 0x0, 12);
  r.gpr[3] = kDesc;
  r.gpr[4] = kRec2;
  r.gpr[5] = 0;
  r.gpr[6] = kL;
  r.gpr[7] = kL2;
  f.call(kVariantsBuild);
  EXPECT_EQ(asserts(), (std::vector<std::pair<u32, u32>>{{0x803C0A08, 627}}));
  EXPECT_EQ(f.calls_to(kReport)[0].arg(3), 0x803C0AE0u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8007487Cu, 0x80074D7Cu),
            (std::vector<u32>{12, 16, 20, 24, 28, 12, 16, 20, 24, 28}));
}

TEST_F(FtPartsVariants, PickingAVariantHidesSlotZeroOnlyWhenItChanges) {
  f.stub(kSlotHide);
  f.set_u8(kFighter + 0x5F7, 1);
  f.set_u8(kFighter + 0x221D, 0x41);
  auto& r = f.cpu().regs;
  r.gpr[3] = kGObj;
  r.gpr[4] = 1;
  r.gpr[5] = 1;
  // Picking the variant that is already current must store nothing in the heap, not even the
  // changed bit.
  EXPECT_TRUE(heap_stores(f.call(kVariantPick)).empty());
  EXPECT_TRUE(f.calls_to(kSlotHide).empty());
  r.gpr[3] = kGObj;
  r.gpr[4] = 1;
  r.gpr[5] = 0xFFFFFFFF;
  f.call(kVariantPick);
  EXPECT_EQ(u8_at(kFighter + 0x5F7), 0xFF);
  EXPECT_EQ(u8_at(kFighter + 0x221D), 0x61);
  // Hiding clears the slot's shown flag. Without that, the next show would find the flag at 1 and
  // leave the old variant on screen.
  ASSERT_EQ(f.calls_to(kSlotHide).size(), 1u);
  const auto h = f.calls_to(kSlotHide)[0];
  EXPECT_EQ(h.arg(3), kRec);
  EXPECT_EQ(h.arg(4), 0u);
  EXPECT_EQ(h.arg(5), kList);
  // -1 again, as a register value: equal after sign extension.
  r.gpr[3] = kGObj;
  r.gpr[4] = 1;
  r.gpr[5] = 0xFFFFFFFF;
  f.call(kVariantPick);
  EXPECT_EQ(f.calls_to(kSlotHide).size(), 1u);
}

TEST_F(FtPartsVariants, ResetsCopyDefaultsOrNoneAndClearTheChangedBit) {
  // In each pair the default comes first and the current variant second, so 3 and 0xFE have to be
  // copied over 9 and 8.
  f.set_bytes(kFighter + 0x5F4, {3, 9, 0xFE, 8, 7, 7});  // two sets; the third pair is beyond the count
  f.set_u8(kFighter + 0x221D, 0x21);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kVariantsDefaults);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(u8_at(kFighter + 0x5F5), 3);
  EXPECT_EQ(u8_at(kFighter + 0x5F7), 0xFE);
  EXPECT_EQ(u8_at(kFighter + 0x5F9), 7);
  EXPECT_EQ(u8_at(kFighter + 0x221D), 0x01);
  f.set_u8(kFighter + 0x221D, 0x20);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kVariantsReset);
  // This reset writes -1 into the current bytes and leaves the defaults, so that no variant is
  // chosen in either set.
  EXPECT_EQ(u8_at(kFighter + 0x5F5), 0xFF);
  EXPECT_EQ(u8_at(kFighter + 0x5F7), 0xFF);
  EXPECT_EQ(u8_at(kFighter + 0x5F4), 3);
  EXPECT_EQ(u8_at(kFighter + 0x5F9), 7);
  EXPECT_EQ(u8_at(kFighter + 0x221D), 0x00);
}

TEST_F(FtPartsVariants, FighterSetUpBuildsFromTheKindDataAndClearsDefaults) {
  constexpr u32 kKindData = 0x80564000, kDesc = 0x80564100;
  f.set_u32(kFighter + 0x10C, kKindData);
  f.set_u32(kKindData + 0x8, kDesc);
  f.set_u8(kFighter + 0x619, 3);
  // The stubbed build leaves a count of 2 in the record, which bounds the clearing of the
  // defaults: the third pair keeps its 7.
  f.stub(kVariantsBuild, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 2); });
  f.stub(kVariantsReset);
  f.set_bytes(kFighter + 0x5F4, {3, 9, 4, 8, 7, 7});
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kVariantsSetUp);
  const auto b = f.calls_to(kVariantsBuild);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].arg(3), kDesc);
  EXPECT_EQ(b[0].arg(4), kRec);
  EXPECT_EQ(b[0].arg(5), 3u);
  EXPECT_EQ(b[0].arg(6), kFighter + 0x5EC);
  // The second list, at +0x203C, is the one that slot 2 uses.
  EXPECT_EQ(b[0].arg(7), kFighter + 0x203C);
  EXPECT_EQ(u8_at(kFighter + 0x5F4), 0xFF);
  EXPECT_EQ(u8_at(kFighter + 0x5F6), 0xFF);
  EXPECT_EQ(u8_at(kFighter + 0x5F8), 7);
  // The current bytes are left to the reset routine. That is a stub here, so the old 9 must still
  // be there.
  EXPECT_EQ(u8_at(kFighter + 0x5F5), 9);
  ASSERT_EQ(f.calls_to(kVariantsReset).size(), 1u);
  EXPECT_EQ(f.calls_to(kVariantsReset)[0].arg(3), kGObj);
}

TEST_F(FtPartsVariants, SlotPassOfSlotTwoAlsoPassesSlotThreeAndCallsTheKindHookTwice) {
  constexpr u32 kHook = 0x80565000;
  f.stub(kSlotShowCurrent);
  f.stub(kSlotHide);
  f.stub(kHook);
  // The hook is looked up by fighter kind. Its low bits are set so that the call has to drop them,
  // as a PowerPC branch through a register does.
  f.set_u32(0x803C2150 + 4 * kKind, kHook | 2);
  struct Case {
    u32 slot, show;
    std::vector<std::pair<u32, u32>> trace;  // (target, slot)
  };
  // Slot 2 brings slot 3 with it, and the hook follows each slot's own change. Any nonzero value
  // means show, as the row with 7 checks.
  const Case cases[] = {
      {2, 1, {{kSlotShowCurrent, 2}, {kHook, 2}, {kSlotShowCurrent, 3}, {kHook, 3}}},
      {2, 0, {{kSlotHide, 2}, {kHook, 2}, {kSlotHide, 3}, {kHook, 3}}},
      {0, 7, {{kSlotShowCurrent, 0}, {kHook, 0}}},
      {4, 0, {{kSlotHide, 4}, {kHook, 4}}},
  };
  for (const Case& c : cases) {
    FtPartsVariants& x = *this;
    const std::size_t before = x.f.calls().size();
    auto& r = x.f.cpu().regs;
    r.gpr[3] = kFighter;
    r.gpr[4] = c.slot;
    r.gpr[5] = c.show;
    x.f.call(kSlotPass);
    std::vector<std::pair<u32, u32>> trace;
    for (std::size_t n = before; n < x.f.calls().size(); ++n) {
      const auto& call = x.f.calls()[n];
      if (call.target == kHook) {
        EXPECT_EQ(call.arg(3), kFighter);
        EXPECT_EQ(call.arg(5), c.show);
        trace.emplace_back(kHook, call.arg(4));
      } else if (call.target == kSlotShowCurrent) {
        EXPECT_EQ(call.arg(3), kFighter);
        EXPECT_EQ(call.arg(4), kRec);
        // Slot 3 goes back to the first list, although it is passed together with slot 2.
        EXPECT_EQ(call.arg(6), call.arg(5) == 2 ? kFighter + 0x203C : kFighter + 0x5EC);
        trace.emplace_back(kSlotShowCurrent, call.arg(5));
      } else if (call.target == kSlotHide) {
        EXPECT_EQ(call.arg(3), kRec);
        EXPECT_EQ(call.arg(5), call.arg(4) == 2 ? kFighter + 0x203C : kFighter + 0x5EC);
        trace.emplace_back(kSlotHide, call.arg(4));
      }
    }
    EXPECT_EQ(trace, c.trace) << c.slot << " " << c.show;
  }
  // A kind without a hook.
  f.set_u32(0x803C2150 + 4 * kKind, 0);
  const std::size_t before = f.calls().size();
  auto& r = f.cpu().regs;
  r.gpr[3] = kFighter;
  r.gpr[4] = 2;
  r.gpr[5] = 0;
  f.call(kSlotPass);
  // A null hook must be skipped and not called, which leaves just the two hides, of slots 2 and 3.
  EXPECT_EQ(f.calls().size() - before, 2u);
}

}  // namespace
}  // namespace korv::game::ft_skeleton_parts_test
