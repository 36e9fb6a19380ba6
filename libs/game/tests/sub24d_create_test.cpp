// Fighter creation from a spawn descriptor: every step's call with its
// arguments and return address, the fields creation fills (costume model,
// joint measurements, animation frame counts, camera box), the first action
// state chosen from kind, descriptor and slot, and the two guest stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <tuple>
#include <vector>

#include "ppc/fp_single.h"
#include "sub24d_fighter.h"
#include "testing/fatal_text.h"

namespace korv::game::sub24 {
namespace {

constexpr u32 kCreate = 0x80068E98, kStageScale = 0x80068E64;
constexpr u32 kGObjCreate = 0x803901F0, kGXLink = 0x8039069C, kObjAlloc = 0x8037ABC8, kInitUserData = 0x80390B68,
              kData572C = 0x8008572C, kInitLoad = 0x80068914, kLoadSync = 0x8006737C, kData5820 = 0x80085820,
              kSetClass = 0x80074148, kLoadJoint = 0x80370E44, kClearClass = 0x80074170, kParts3758 = 0x80073758,
              kAttach = 0x80390A70, kData5B10 = 0x80085B10, kParts4E58 = 0x80074E58, kSetupParts = 0x800743E0,
              kAnim0308 = 0x80070308, kCo884C = 0x800C884C, kParts49CC = 0x800749CC, kAnim077C = 0x8007077C,
              kCoCF84 = 0x8009CF84, kAnimFE48 = 0x8006FE48, kBoneIndex = 0x8007500C, kWorldPos = 0x8000B1CC,
              kCoF578 = 0x8009F578, kAnimOf = 0x80085E50, kFrames = 0x8001E8F8, kColl = 0x8007B320,
              kCameraBox = 0x80029020, kShadow = 0x8000ED54, kSetupProc = 0x8038FD54, kSpawn = 0x80068354,
              kBossA = 0x8014FE10, kBossB = 0x80155FCC, kSkipEntry = 0x800BFD04, kFlagsBit3 = 0x800357C8,
              kEntry = 0x800C61B0, kFall = 0x8007D92C, kDisableInput = 0x800867E8;
// Guest tables read by creation. The first three are indexed by fighter kind with steps of 1, 8
// and 4 bytes; the last two are a single byte and a structure whose word at +0x88 is the stage
// number.
constexpr u32 kByteTable = 0x803C26FC, kCostumeLists = 0x803C0EC0, kOnLoadTable = 0x803C1154,
              kJObjKind = 0x804D7849, kStageInfo = 0x8049E6C8;
// Made-up guest objects, each on its own 0x1000 step so that field offsets cannot run into the
// next one. The load callback's address is apart from them because it is called, not read.
constexpr u32 kDesc = 0x80870000, kDatAttrs = 0x80871000, kCostumes = 0x80872000, kModelDesc = 0x80873000,
              kJoint = 0x80874000, kParts = 0x80875000, kJoint1 = 0x80876000, kJoint2 = 0x80877000,
              kAnims = 0x80878000, kBox = 0x80879000, kOnLoad = 0x80123400;
constexpr u32 kKind = 11, kCostume = 3;
constexpr u8 kEffectByte = 0x5D;

struct Proc {
  u32 callback, priority;
};
// In registration order. Priorities rise but have gaps, so the index cannot stand in for them:
// entry 5 has priority 6.
constexpr Proc kProcs[] = {{0x8006A1BC, 0}, {0x8006A360, 1},  {0x8006ABA0, 2},  {0x8006AD10, 3},  {0x8006B82C, 4},
                           {0x8006C27C, 6}, {0x8006C5F4, 7},  {0x8006C624, 8},  {0x8006C80C, 9},  {0x8006CA5C, 12},
                           {0x8006CB94, 13}, {0x8006D1EC, 14}, {0x8006D9AC, 16}, {0x8006D9EC, 18}, {0x8006DA4C, 22}};
// In the order creation asks for them, with 35 first; the load callback test depends on 35 being
// separate from the other four.
constexpr u32 kAnimNumbers[] = {35, 7, 8, 9, 37};

// Where the kind's load callback leaves its mark: the record kind and flags
// it sets, chosen per case.
struct OnLoadEffect {
  u32 kind = kKind;
  bool boss = false, padrow = false;
};

struct Create : FighterFixture {
  OnLoadEffect on_load;
  // The answer of the slot query. Any non-zero word asks for the entry state.
  u32 flags_bit3 = 0;
  // Tells the two allocations apart: the first returns the fighter record, later ones the
  // attribute block. Swapping the allocations in creation would therefore swap the two addresses.
  u32 allocs = 0;

  Create() {
    // One entry per call instruction in code order, including those on branches that a given run
    // does not take. Site n returns at 4 * (n + 1) bytes into the function: the first allocation
    // is site 2 and returns at offset 12. Adding or removing an entry shifts all later return
    // addresses.
    plant_sites(kCreate, {kGObjCreate, kGXLink,     kObjAlloc,   kObjAlloc,   kInitUserData, kData572C,  kInitLoad,
                          kLoadSync,   kData5820,   kSetClass,   kLoadJoint,  kClearClass,   kParts3758, kAttach,
                          kData5B10,   kParts4E58,  kSetupParts, kAnim0308,   kCo884C,       kParts49CC, kAnim077C,
                          kCoCF84,     kAnimFE48,   kBoneIndex,  kAssert,     kAssert,       kWorldPos,  kBoneIndex,
                          kWorldPos,   kCoF578,     kPointerCall, kAnimOf,    kFrames,       kAnimOf,    kFrames,
                          kAnimOf,     kFrames,     kAnimOf,     kFrames,     kAnimOf,       kFrames,    kColl,
                          kCameraBox,  kShadow,     kSetupProc,  kSetupProc,  kSetupProc,    kSetupProc, kSetupProc,
                          kSetupProc,  kSetupProc,  kSetupProc,  kSetupProc,  kSetupProc,    kSetupProc, kSetupProc,
                          kSetupProc,  kSetupProc,  kSetupProc,  kSpawn,      kBossA,        kBossB,     kSkipEntry,
                          kFlagsBit3,  kEntry,      kOSReport,   kAssert,     kFall,         kDisableInput});

    stub_all({kGXLink, kInitUserData, kData572C, kLoadSync, kData5820, kSetClass, kClearClass, kParts3758, kData5B10,
              kParts4E58, kSetupParts, kAnim0308, kCo884C, kParts49CC, kAnim077C, kCoCF84, kAnimFE48, kCoF578, kColl,
              kShadow, kSetupProc, kSpawn, kBossA, kBossB, kSkipEntry, kEntry, kOSReport, kFall, kDisableInput});
    stub_assert_stop(f);
    f.stub(kGObjCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kObjAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = allocs++ == 0 ? kFighter : kDatAttrs; });
    // The load copies the descriptor's kind and slot and picks the costume.
    f.stub(kInitLoad, [this](rt::Cpu& c) {
      set_word(fighter::kind, rt::read32(c, c.regs.gpr[4]));
      set_byte(fighter::player_slot, rt::read8(c, c.regs.gpr[4] + 4));
      set_byte(fighter::costume_id, kCostume);
    });
    f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kJoint; });
    // Stores the attached object at GObj + 0x28, where the fixture first puts kRoot, so a later
    // step that uses this word sees the joint only if it reads it after the attach.
    f.stub(kAttach, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });
    // Bone 2 sits at index 5, bone 1 at index 4.
    f.stub(kBoneIndex, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] + 3; });
    // Copies three floats from joint + 0x80 to the caller's buffer, so each joint can be given its
    // own world position.
    f.stub(kWorldPos, [](rt::Cpu& c) {
      for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[5] + i, rt::read32(c, c.regs.gpr[3] + 0x80 + i));
    });
    // Stands for the kind's own callback, which may rewrite the kind and the flags in the middle
    // of creation. It always writes the kind, so a test that changes only the descriptor gets kind
    // 11 back here.
    f.stub(kOnLoad, [this](rt::Cpu&) {
      set_word(fighter::kind, on_load.kind);
      set_flag(fighter::boss_kind, on_load.boss);
      set_flag(fighter::padrow_kb_decel, on_load.padrow);
    });
    f.stub(kAnimOf, [](rt::Cpu& c) { c.regs.gpr[3] = kAnims + 0x10 * c.regs.gpr[4]; });
    // A double no single holds.
    f.stub(kFrames, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = (c.regs.gpr[3] - kAnims) / 16.0 + 0.1; });
    f.stub(kCameraBox, [](rt::Cpu& c) { c.regs.gpr[3] = kBox; });
    f.stub(kFlagsBit3, [this](rt::Cpu& c) { c.regs.gpr[3] = flags_bit3; });

    f.set_u32(kDesc, kKind);
    f.set_u8(kDesc + 4, 2);
    f.set_u8(kDesc + 6, 0);
    f.set_u8(kByteTable + kKind, kEffectByte);
    f.set_u8(kByteTable + 28, 0x77);
    f.set_u8(kByteTable + 27, 0x76);
    // Kinds 27 and 28 share these tables with kind 11, so that the tests which turn the fighter
    // into one of them still find a costume list and a callback.
    for (const u32 k : {kKind, 27u, 28u}) {
      f.set_u32(kCostumeLists + 8 * k, kCostumes);
      f.set_u32(kOnLoadTable + 4 * k, kOnLoad | 3);  // low bits ignored
    }
    f.set_u32(kCostumes + 24 * kCostume, kModelDesc);
    // The costume before the chosen one holds a value that cannot be mistaken for the model, so an
    // index that is one too low shows.
    f.set_u32(kCostumes + 24 * (kCostume - 1), 0xDEAD0000);
    f.set_u8(kJObjKind, 0x2B);
    f.set_u32(kStageInfo + 0x88, 3);
    f.set_f32(kCommon + 0x7E4, 0.8125f);
    set_word(fighter::parts, kParts);
    // Part entries are 16 bytes apart and the joint is the first word. The bone query adds 3, so
    // bone 2 uses entry 5 and bone 1 entry 4.
    f.set_u32(kParts + 16 * 5, kJoint2);
    f.set_u32(kParts + 16 * 4, kJoint1);
    // Bone 2's local translation; the world positions the query gives.
    f.set_f32(kJoint2 + 0x38, 2.5f);
    f.set_f32(kJoint2 + 0x3C, 17.3f);
    f.set_f32(kJoint2 + 0x40, -4.0f);
    for (const auto& [j, x, y, z] : {std::tuple{kJoint2, 1.25f, 30.5f, -2.0f}, {kJoint1, -3.5f, 12.0f, 0.75f}}) {
      f.set_f32(j + 0x80, x);
      f.set_f32(j + 0x84, y);
      f.set_f32(j + 0x88, z);
    }
    // A pattern that creation never writes, so a skipped store of the scale shows.
    set_word(fighter::stage_x_scale, 0xCAFEF00D);
    f.set_u32(kGObj + 0x28, kRoot);  // replaced by the attach
  }
  // Changes one flag and keeps the other bits of its byte, since several flags may share it.
  void set_flag(FlagBit b, bool on) {
    const u8 v = byte(b.offset);
    set_byte(b.offset, on ? u8(v | b.mask) : u8(v & ~b.mask));
  }
  mem::WriteLog run() {
    cpu().regs.gpr[3] = kDesc;
    return f.call(kCreate);
  }
  // Return address of the n-th planted site.
  static u32 at(u32 n) { return site(kCreate, n); }
};

// What the stand-in frame query answers, as the record stores it (a store
// of the double, not a rounding).
f32 frames_of(u32 number) { return std::bit_cast<f32>(ppc::stfs_bits(number + 0.1)); }

TEST(FighterCreate, BuildsTheFighterStepByStep) {
  Create t;
  const mem::WriteLog log = t.run();
  EXPECT_EQ(t.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
  const auto& c = t.f.calls();
  std::vector<u32> want{kGObjCreate, kGXLink,     kObjAlloc,   kObjAlloc, kInitUserData, kData572C,  kInitLoad,
                        kLoadSync,   kData5820,   kSetClass,   kLoadJoint, kClearClass,  kParts3758, kAttach,
                        kData5B10,   kParts4E58,  kSetupParts, kAnim0308, kCo884C,       kParts49CC, kAnim077C,
                        kCoCF84,     kAnimFE48,   kBoneIndex,  kWorldPos, kBoneIndex,    kWorldPos,  kCoF578,
                        kOnLoad};
  for (u32 n = 0; n < 5; ++n) {
    want.push_back(kAnimOf);
    want.push_back(kFrames);
  }
  for (const u32 s : {kColl, kCameraBox, kShadow}) want.push_back(s);
  for (u32 n = 0; n < 15; ++n) want.push_back(kSetupProc);
  for (const u32 s : {kSpawn, kFlagsBit3, kFall, kDisableInput}) want.push_back(s);
  ASSERT_EQ(t.order(), want);

  // Arguments, call by call (calls without arguments are left out).
  struct Args {
    u32 call;
    std::vector<u32> regs;  // r3 onward
  };
  // Creation's frame is 72 bytes. The two world positions go into it at +8 and +20, twelve bytes
  // each and side by side.
  const u32 sp = testing::kStackTop - 72;
  const std::vector<Args> args{
      {0, {4, 8, 0}},
      {1, {kGObj, 0x80080E18, 5, 0}},
      {2, {0x80458FD0}},
      {3, {0x80458FFC}},
      {4, {kGObj, 4, 0x8006DABC, kFighter}},
      {5, {kKind}},
      {6, {kGObj, kDesc}},
      {7, {kEffectByte}},
      {8, {kKind, kCostume}},
      {10, {kModelDesc}},
      {12, {kJoint}},
      {13, {kGObj, 0x2B, kJoint}},
      {14, {kFighter}},
      {15, {kFighter}},
      {16, {kGObj}},
      {17, {kGObj}},
      {18, {kGObj}},
      {19, {kGObj}},
      {20, {kGObj}},
      {21, {kFighter}},
      {22, {kGObj}},
      {23, {kFighter, 2}},
      {24, {kJoint2, 0, sp + 8}},
      {25, {kFighter, 1}},
      {26, {kJoint1, 0, sp + 20}},
      {27, {kFighter}},
      {28, {kGObj}},
      {39, {kGObj}},
      {41, {kFighter + 0x20A4, kJoint}},
      {57, {kGObj}},
      {59, {kGObj}},
      {60, {kGObj}},
  };
  // The index is a call number, not a site number: call 24 is the first position query, which is
  // made from site 26.
  for (const Args& a : args) {
    SCOPED_TRACE(a.call);
    for (u32 i = 0; i < a.regs.size(); ++i) EXPECT_EQ(c[a.call].arg(3 + i), a.regs[i]) << "r" << 3 + i;
  }
  for (u32 n = 0; n < 5; ++n) {
    SCOPED_TRACE(kAnimNumbers[n]);
    EXPECT_EQ(c[29 + 2 * n].arg(3), kFighter);
    EXPECT_EQ(c[29 + 2 * n].arg(4), kAnimNumbers[n]);
    EXPECT_EQ(c[30 + 2 * n].arg(3), kAnims + 0x10 * kAnimNumbers[n]);
  }
  // Calls 42 to 56 are the registrations.
  for (u32 n = 0; n < 15; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(c[42 + n].arg(3), kGObj);
    EXPECT_EQ(c[42 + n].arg(4), kProcs[n].callback);
    EXPECT_EQ(c[42 + n].arg(5), kProcs[n].priority);
  }
  EXPECT_EQ(c[58].arg(3), 2u);  // the slot asked whether to enter

  // Return addresses: each call returns after its own site.
  // Calls 0 to 23 at sites 0 to 23; the two unused assert sites follow;
  // the spawn is at site 59, then the slot query, fall and input at 63, 67
  // and 68.
  std::vector<u32> site_of_call;
  for (u32 n = 0; n < 24; ++n) site_of_call.push_back(n);
  for (u32 n = 26; n < 60; ++n) site_of_call.push_back(n);
  for (const u32 n : {63u, 67u, 68u}) site_of_call.push_back(n);
  ASSERT_EQ(c.size(), site_of_call.size());
  for (u32 n = 0; n < c.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(c[n].lr, Create::at(site_of_call[n]));
    EXPECT_EQ(c[n].sp, sp);
  }

  // What creation fills in the record.
  EXPECT_EQ(t.word(fighter::dat_attrs), kDatAttrs);
  EXPECT_EQ(t.word(fighter::model_desc), kModelDesc);
  EXPECT_EQ(t.field(fighter::stage_x_scale), 1.0f);
  // The divisor's bits are 8.55 as a single. The ratio uses the joint's local y of 17.3, not its
  // world y of 30.5, and comes to about 2.02.
  EXPECT_EQ(t.field(fighter::part2_height_ratio), 17.3f / std::bit_cast<f32>(0x4108CCCDu));
  // Bone 1 minus bone 2, axis by axis: -4.75, -18.5 and 2.75. The opposite order would flip every
  // sign.
  EXPECT_EQ(t.field(fighter::part_offset_1_2), -3.5f - 1.25f);
  EXPECT_EQ(t.field(fighter::part_offset_1_2 + 4), 12.0f - 30.5f);
  EXPECT_EQ(t.field(fighter::part_offset_1_2 + 8), 0.75f - -2.0f);
  EXPECT_EQ(t.field(fighter::anim_frames_35), frames_of(35));
  EXPECT_EQ(t.field(fighter::anim_frames_7), frames_of(7));
  EXPECT_EQ(t.field(fighter::anim_frames_8), frames_of(8));
  EXPECT_EQ(t.field(fighter::anim_frames_9), frames_of(9));
  EXPECT_EQ(t.field(fighter::anim_frames_37), frames_of(37));
  EXPECT_EQ(t.word(fighter::camera_box), kBox);
  // The record stores creation makes itself, in step order (the stand-in
  // load's stores at +0x04, +0x0C and +0x619 come between).
  std::vector<u32> own;
  for (const u32 o : record_stores(log)) {
    if (o != fighter::kind && o != fighter::player_slot && o != fighter::costume_id && o != 0x2229 && o != 0x2228)
      own.push_back(o);
  }
  // The order is that of the steps, not of the addresses: animation 35 is asked for first, so
  // 0x2EC is stored ahead of 0x2DC.
  EXPECT_EQ(own, (std::vector<u32>{0x2D8, 0x108, 0x3C, 0x1A6C, 0x1A70, 0x1A74, 0x1A78, 0x2EC, 0x2DC, 0x2E0, 0x2E4,
                                   0x2E8, 0x890}));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(t.f, 0x80068E98u, 0x8000B1CCu), (std::vector<u32>{108, 116}));
  EXPECT_EQ(testing::return_offsets(t.f, 0x80068E98u, 0x8001E8F8u), (std::vector<u32>{132, 140, 148, 156, 164}));
  EXPECT_EQ(testing::return_offsets(t.f, 0x80068E98u, 0x80085E50u), (std::vector<u32>{128, 136, 144, 152, 160}));
  EXPECT_EQ(testing::return_offsets(t.f, 0x80068E98u, 0x8037ABC8u), (std::vector<u32>{12, 16}));
}

TEST(FighterCreate, TheStageXScaleIsTheCommonValueOnStage27Only) {
  // 27 is 0x1B, so 0x1B00 shows that the whole stage word is compared and not one of its bytes.
  for (const u32 stage : {27u, 26u, 28u, 0u, 0x1B00u}) {
    SCOPED_TRACE(stage);
    {
      Create t;
      t.f.set_u32(kStageInfo + 0x88, stage);
      t.run();
      EXPECT_EQ(t.word(fighter::stage_x_scale), std::bit_cast<u32>(stage == 27 ? 0.8125f : 1.0f));
    }
    // The same rule in the function called on its own, which takes the GObj and stores to the
    // record without a frame.
    FighterFixture s;
    s.f.set_u32(kStageInfo + 0x88, stage);
    // Negative zero equals zero as a float, so the result is compared as bits. That proves the
    // common value is copied as it is, sign included.
    s.f.set_f32(kCommon + 0x7E4, -0.0f);
    s.set_word(fighter::stage_x_scale, 0xCAFEF00D);
    s.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = s.f.call(kStageScale);
    EXPECT_EQ(s.word(fighter::stage_x_scale), std::bit_cast<u32>(stage == 27 ? -0.0f : 1.0f));
    ASSERT_EQ(log.size(), 1u);  // no frame: one store, the field
    EXPECT_EQ(log[0].addr, kFighter + fighter::stage_x_scale);
    EXPECT_EQ(s.cpu().regs.gpr[1], testing::kStackTop);
    EXPECT_TRUE(s.f.calls().empty());
  }
}

TEST(FighterCreate, TheLoadCallbackDecidesWhichFrameCountsAreRecorded) {
  struct Case {
    const char* what;
    bool has_callback, boss, padrow;
    std::vector<u32> numbers;
  };
  // The boss flag wins over the deceleration flag: with both set nothing is asked, not even 35. A
  // missing callback skips only the call itself, and the five counts are still recorded.
  const Case cases[] = {
      {"no load callback", false, false, false, {35, 7, 8, 9, 37}},
      {"plain kind", true, false, false, {35, 7, 8, 9, 37}},
      {"knockback deceleration kind", true, false, true, {35}},
      {"boss kind", true, true, false, {}},
      {"boss kind with deceleration", true, true, true, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Create t;
    if (!k.has_callback) t.f.set_u32(kOnLoadTable + 4 * kKind, 0);
    t.on_load.boss = k.boss;
    t.on_load.padrow = k.padrow;
    // A NaN pattern that no frame count can equal marks the fields, so a field that was left alone
    // can be told from one that was written.
    for (const u32 o : {0x2DCu, 0x2E0u, 0x2E4u, 0x2E8u, 0x2ECu}) t.set_word(o, 0x7FC01234);
    // A boss kind that is not 27 or 28 stops; the slot's entry state avoids it.
    t.flags_bit3 = 1;
    t.run();
    EXPECT_EQ(t.f.calls_to(kOnLoad).size(), k.has_callback ? 1u : 0u);
    std::vector<u32> asked;
    for (const auto& c : t.f.calls_to(kAnimOf)) asked.push_back(c.arg(4));
    EXPECT_EQ(asked, k.numbers);
    EXPECT_EQ(t.f.calls_to(kFrames).size(), k.numbers.size());
    const std::pair<u32, u32> fields[] = {{35, 0x2EC}, {7, 0x2DC}, {8, 0x2E0}, {9, 0x2E4}, {37, 0x2E8}};
    for (const auto& [number, offset] : fields) {
      const bool written = std::find(k.numbers.begin(), k.numbers.end(), number) != k.numbers.end();
      EXPECT_EQ(t.word(offset), written ? std::bit_cast<u32>(frames_of(number)) : 0x7FC01234u) << number;
    }
  }
}

TEST(FighterCreate, TheFirstActionStateFollowsKindDescriptorAndSlot) {
  struct Case {
    const char* what;
    u32 kind;
    bool skip, boss;
    u32 bit3;
    std::vector<u32> tail;  // the calls after the spawn
  };
  // The rows give the order of the tests: kind 27 or 28 first, then the descriptor's skip bit,
  // then the slot's answer, and fall last. The slot is not even asked once an earlier test has
  // decided. Disabling input closes every path.
  const Case cases[] = {
      {"kind 27 with every flag", 27, true, true, 1, {kBossA, kDisableInput}},
      {"kind 27", 27, false, false, 0, {kBossA, kDisableInput}},
      {"kind 28 with every flag", 28, true, true, 1, {kBossB, kDisableInput}},
      {"skipped entry although the slot asks for it", kKind, true, false, 1, {kSkipEntry, kDisableInput}},
      {"skipped entry of a boss-flagged kind", kKind, true, true, 0, {kSkipEntry, kDisableInput}},
      {"the slot asks for the entry", kKind, false, false, 1, {kFlagsBit3, kEntry, kDisableInput}},
      {"the slot's answer is any non-zero word", kKind, false, true, 0x100, {kFlagsBit3, kEntry, kDisableInput}},
      {"fall", kKind, false, false, 0, {kFlagsBit3, kFall, kDisableInput}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Create t;
    t.f.set_u32(kDesc, k.kind);
    // Needed together with the descriptor's kind, because the load callback writes the kind again
    // and would otherwise restore 11.
    t.on_load.kind = k.kind;
    // 0xBF has all the bits but 0x40, so a test of the wrong bit would skip the entry.
    t.f.set_u8(kDesc + 6, k.skip ? 0x40 : 0xBF);  // only 0x40 is the skip bit
    t.on_load.boss = k.boss;
    t.flags_bit3 = k.bit3;
    t.run();
    std::vector<u32> order = t.order();
    const auto spawn = std::find(order.begin(), order.end(), kSpawn);
    ASSERT_NE(spawn, order.end());
    EXPECT_EQ(std::vector<u32>(spawn + 1, order.end()), k.tail);
    for (const auto& c : t.f.calls()) {
      // These calls are given the GObj. The slot query is left out because it takes the slot
      // number.
      if (c.target == kSpawn || c.target == kBossA || c.target == kBossB || c.target == kSkipEntry ||
          c.target == kEntry || c.target == kFall || c.target == kDisableInput) {
        EXPECT_EQ(c.arg(3), kGObj) << std::hex << c.target;
      }
    }
    EXPECT_EQ(t.cpu().regs.gpr[3], kGObj);
  }
}

TEST(FighterCreate, TheKindIsReadAgainAfterTheLoadCallback) {
  // The descriptor says kind 11; the kind's load callback turns the record
  // into kind 28, whose first state is its own.
  Create t;
  t.on_load.kind = 28;
  t.flags_bit3 = 1;
  t.run();
  EXPECT_EQ(t.f.calls_to(kBossB).size(), 1u);
  EXPECT_TRUE(t.f.calls_to(kEntry).empty());
  // The steps before the callback still saw the descriptor's kind 11, so one creation can work
  // with two kinds.
  EXPECT_EQ(t.f.calls_to(kData572C)[0].arg(3), kKind);
}

TEST(FighterCreate, ThePartTableIsReadBeforeEachBoneQuery) {
  // The first query hands the record another part table: bone 2 still comes
  // from the table read before it, bone 1 from the one read afresh.
  constexpr u32 kOtherParts = 0x8087A000, kOtherJoint = 0x8087B000;
  Create t;
  t.f.stub(kBoneIndex, [&t](rt::Cpu& c) {
    c.regs.gpr[3] = c.regs.gpr[4] + 3;
    t.set_word(fighter::parts, kOtherParts);
  });
  // Both entries of the new table hold the same joint, so a bone 2 taken from the wrong table
  // would be seen at once.
  t.f.set_u32(kOtherParts + 16 * 5, kOtherJoint);
  t.f.set_u32(kOtherParts + 16 * 4, kOtherJoint);
  t.run();
  const auto world = t.f.calls_to(kWorldPos);
  ASSERT_EQ(world.size(), 2u);
  EXPECT_EQ(world[0].arg(3), kJoint2);
  EXPECT_EQ(world[1].arg(3), kOtherJoint);
  for (const auto& w : world) EXPECT_EQ(w.arg(4), 0u) << "no offset";
  EXPECT_EQ(t.field(fighter::part2_height_ratio), 17.3f / std::bit_cast<f32>(0x4108CCCDu));
}

TEST(FighterCreate, StopsOnAMissingBoneJointAndOnAStrayBossFlag) {
  {
    Create t;
    // Entry 5 is bone 2, the first joint needed. The stop comes before its position is asked for.
    t.f.set_u32(kParts + 16 * 5, 0);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { t.run(); }), assert_text(0x804D3A00, 979, 0x804D3A08));
    EXPECT_EQ(t.f.calls_to(kAssert)[0].lr, Create::at(24));
    EXPECT_TRUE(t.f.calls_to(kWorldPos).empty());
  }
  {
    Create t;
    // The kind stays 11, the skip bit is clear and the slot answers 0, so no branch takes the
    // flagged kind. Creation reports and then asserts where an unflagged kind would start to fall.
    t.on_load.boss = true;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { t.run(); }), assert_text(0x803C057C, 1065, 0x804D3A10));
    const auto reports = t.f.calls_to(kOSReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].arg(3), 0x803C0588u);
    EXPECT_EQ(reports[0].lr, Create::at(65));
    EXPECT_EQ(t.f.calls_to(kAssert)[0].lr, Create::at(66));
    // The stop is final: neither the fall nor the input step after it runs.
    EXPECT_TRUE(t.f.calls_to(kDisableInput).empty());
    EXPECT_TRUE(t.f.calls_to(kFall).empty());
  }
}

}  // namespace
}  // namespace korv::game::sub24
