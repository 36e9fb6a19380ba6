// The trophy fall's scene build on the port fixture: OnEnter's first stores,
// sprite cameras' mask words, objects and their call sites, the trophy model's
// hip link and the scene model's pose from the trophy's parameters (single
// steps in the guest's order, both dirty-marking forms, the setters' asserts,
// short joint trees); the asset loader's trophy set kind and archive calls;
// the fighter set-up with its rescale; the register saves these three write;
// and OnFrame's wait and START test.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_trophy_fall_scene_setup {
namespace {

namespace at {
// Guest entry points. They serve as stub keys and planted call targets, and some are also the
// function pointers expected in registers, such as the procs handed to TUL_GObj_SetupProc.
constexpr u32 lb_8000BA0C = 0x8000BA0C;
constexpr u32 lb_8000C1C0 = 0x8000C1C0;
constexpr u32 lb_8000C290 = 0x8000C290;
constexpr u32 lb_8000FCDC = 0x8000FCDC;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_800121FC = 0x800121FC;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbAudioAx_80023694 = 0x80023694;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 lbAudioAx_80027648 = 0x80027648;
constexpr u32 Camera_Init = 0x80028B9C;
constexpr u32 Player_SetPlayerCharacter = 0x800323A0;
constexpr u32 Player_SetSlottype = 0x8003254C;
constexpr u32 Player_80032768 = 0x80032768;
constexpr u32 Player_80032BB0 = 0x80032BB0;
constexpr u32 Player_SetScale = 0x80032C38;
constexpr u32 Player_SetFacingDirection = 0x80033094;
constexpr u32 Player_SetCostumeId = 0x80033208;
constexpr u32 Player_SetPadPort = 0x800334CC;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 Player_80036CF0 = 0x80036CF0;
constexpr u32 Player_80036E20 = 0x80036E20;
constexpr u32 Player_80036EA0 = 0x80036EA0;
constexpr u32 Player_80036F34 = 0x80036F34;
constexpr u32 mpColl_80041C78 = 0x80041C78;
constexpr u32 efLib_Init = 0x8005B4B8;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 ftDemo_ObjAllocInit = 0x800BEB28;
constexpr u32 TUL_JObjSetMtxDirty = 0x800C6AFC;
constexpr u32 gm_801604DC = 0x801604DC;
constexpr u32 gm_80160564 = 0x80160564;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 gm_GetCurrentSceneEnterData = 0x801A4B90;
constexpr u32 gm_801A659C = 0x801A659C;
constexpr u32 fn_801A6664 = 0x801A6664;
constexpr u32 fn_801A6844 = 0x801A6844;
constexpr u32 fn_801A6868 = 0x801A6868;
constexpr u32 gm_801A68D8 = 0x801A68D8;
constexpr u32 fn_801A6A48 = 0x801A6A48;
constexpr u32 gm_801A6C54 = 0x801A6C54;
constexpr u32 gm_801A6DC0 = 0x801A6DC0;
constexpr u32 gm_801A6EE4 = 0x801A6EE4;
constexpr u32 gm_Scene_ToyFall_OnEnter = 0x801A7070;
constexpr u32 gm_Scene_ToyFall_OnFrame = 0x801A79D4;
constexpr u32 gm_801BEFB0 = 0x801BEFB0;
constexpr u32 gm_801BEFD0 = 0x801BEFD0;
constexpr u32 gm_801BF010 = 0x801BF010;
constexpr u32 gm_801BF050 = 0x801BF050;
constexpr u32 Ground_801C0378 = 0x801C0378;
constexpr u32 Stage_802251E8 = 0x802251E8;
constexpr u32 Stage_8022524C = 0x8022524C;
constexpr u32 Item_80266FA8 = 0x80266FA8;
constexpr u32 Item_80266FCC = 0x80266FCC;
constexpr u32 Toy_803060BC = 0x803060BC;
constexpr u32 Toy_803102D0 = 0x803102D0;
constexpr u32 Toy_803124BC = 0x803124BC;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjGXLink_8039084C = 0x8039084C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_SObjLib_803A49E0 = 0x803A49E0;
constexpr u32 TUL_SObjLib_803A54EC = 0x803A54EC;
constexpr u32 TUL_SObjLib_803A55DC = 0x803A55DC;
}  // namespace at

// A single byte: OnEnter stores 30 here and OnFrame counts it down. The three bytes after it must
// stay untouched.
constexpr u32 kWait = 0x804D6740;
// One f32 per character kind, so kind 5 reads 0x803DB2EC + 20.
constexpr u32 kScaleTable = 0x803DB2EC;
// kScaleNumerator is read for more than the rescale: the fighter set-up also passes it as the
// facing direction.
constexpr u32 kRotationFactor = 0x804DAA08, kScaleNumerator = 0x804DAA0C, kPartScale = 0x804DAA14;

// Thrown by the __assert stub to leave the guest call at the point of the report, so nothing after
// a failed check runs. The values come from r4 and r5.
struct AssertReached : std::runtime_error {
  u32 line, message;
  AssertReached(u32 l, u32 m) : std::runtime_error("assert"), line(l), message(m) {}
};

// Keeps call order and repeats, so comparing it with a planted order checks the whole sequence.
std::vector<u32> targets_of(const testing::PortFixture& f) {
  std::vector<u32> out;
  for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
  return out;
}

// Return offsets expected for the calls to one target. The planted calls occupy one word each, so
// call i sits at 4 * i and returns to 4 * i + 4: entry 9 of an order returns to offset 40.
std::vector<u32> sites_of(const std::vector<u32>& order, u32 target) {
  std::vector<u32> out;
  for (u32 i = 0; i < order.size(); ++i)
    if (order[i] == target) out.push_back(4 * i + 4);
  return out;
}

// Gives the sequence expected when a planted callee is not reached, such as __assert on a run
// whose joints are all valid.
std::vector<u32> without(const std::vector<u32>& order, u32 target) {
  std::vector<u32> out;
  for (const u32 t : order)
    if (t != target) out.push_back(t);
  return out;
}

// Comparing bits instead of values tells -0.0 from 0.0 and lets NaN match itself.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Shared base of the scene, loader and fighter fixtures. A derived SetUp calls this one first to
// register the unit, then plants the call order of its function, and only then replaces individual
// stubs with ones that answer.
struct TrophyFallSetup : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override { f.register_unit("vantor/gm/gmregtyfall"); }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  // Stubs each target before planting the calls. Because this installs the plain stub for all of
  // them, stubs with answers have to be set afterwards.
  void plant(u32 function, const std::vector<u32>& order) {
    for (const u32 t : order) f.stub(t);
    plant_calls(f, function, order);
  }
  // gm_801BEFB0 answers these in turn (the last one from then on), counted
  // from the next call.
  void kinds(std::vector<u32> answers) {
    // The position lives in the lambda, so installing the stub again restarts the sequence. With
    // {3, 4, 5} a fourth call would answer 5 again. The list must not be empty, since there would
    // be no last answer to repeat.
    f.stub(at::gm_801BEFB0, [answers, n = size_t(0)](rt::Cpu& cpu) mutable {
      cpu.regs.gpr[3] = answers[std::min(n, answers.size() - 1)];
      ++n;
    });
  }
  // Callee-saved registers the guest saves in its frame, with values.
  void seed_saved_registers() {
    // The value names its register twice, so r27 holds 0x27271B1B, and a save in the wrong slot
    // shows which register landed there.
    for (u32 r = 27; r < 32; ++r) f.cpu().regs.gpr[r] = 0x27270000 + (r << 8) + r;
    f.cpu().regs.fpr[31] = {1.375, -2.5};
  }
  // What the prologue left: LR at the caller's r1 + 4, then each saved
  // register at its offset in the new frame; the registers themselves are
  // as they were.
  void expect_saves(u32 sp, u32 frame, std::vector<std::pair<u32, u32>> gprs, int fpr_offset) {
    EXPECT_EQ(rt::read32(f.cpu(), sp + 4), testing::kReturnAddress);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
    for (const auto& [r, offset] : gprs) {
      EXPECT_EQ(rt::read32(f.cpu(), sp - frame + offset), 0x27270000 + (r << 8) + r) << "r" << r;
      EXPECT_EQ(f.cpu().regs.gpr[r], 0x27270000 + (r << 8) + r) << "r" << r;
    }
    if (fpr_offset >= 0) {
      // Only the first half of the pair is compared, as the save slot is one double wide.
      EXPECT_EQ(rt::read64(f.cpu(), sp - frame + u32(fpr_offset)), std::bit_cast<u64>(1.375));
      EXPECT_EQ(f.cpu().regs.fpr[31].ps0, 1.375);
    }
  }
};

// OnEnter with every callee a stub planted in the order of its steps.
struct TrophyFallEnter : TrophyFallSetup {
  static constexpr u32 kData = 0x80700000, kTrophy = 0x80710000, kScene = 0x80720000, kPart = 0x80720100;
  static constexpr u32 kHip = 0x80730000;
  std::vector<u32> order;
  // Address the next created GObj will get; run resets it so that gobj(k) holds for each run.
  u32 next = 0x80740000;
  std::vector<f64> params = {1.5, -2.25, 3.0e-5, 3.0, 10.0, 45.0};  // parameters 0 .. 5
  void SetUp() override {
    TrophyFallSetup::SetUp();
    // Short names for the setter steps: A is the assert, D the dirty mark made through a call, S
    // the inline mark's callee, T a parameter fetch.
    const u32 A = at::__assert, D = at::TUL_JObjSetMtxDirty, S = at::TUL_JObjSetMtxDirtySub, T = at::Toy_803060BC;
    // Repeated entries stand for separate call sites, in step order. The assert sites, counted
    // from 0, are 0 to 2 for the trophy's scale, 3 to 5 for the part's translation, 6 and 7 for
    // its rotation, 8 to 10 for its scale and 11 to 13 for the scene root's scale. The seven D
    // entries are the part's three translations, one rotation and three scales.
    order = {at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C, at::lbAudioAx_80027168, at::lbAudioAx_80027648,
             at::gm_801A6EE4,
             at::GObj_Create, at::lb_80011AC4, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,
             at::gm_801A6C54, at::gm_801A6DC0,
             at::GObj_Create, at::TUL_SObjLib_803A55DC, at::TUL_GObjGXLink_8039084C, at::GObj_SetupGXLinkMax,
             at::GObj_Create, at::TUL_SObjLib_803A55DC, at::TUL_GObjGXLink_8039084C, at::GObj_SetupGXLinkMax,
             at::lb_800121FC, at::lb_800121FC,
             at::GObj_Create, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,
             at::GObj_Create, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,
             at::GObj_Create, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,
             at::gm_801A68D8, at::gm_GetCurrentSceneEnterData,
             at::GObj_Create, at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,
             at::gm_801BEFB0, A, S, A, S, A, S, at::TUL_GObj_SetupProc,
             at::Player_80036EA0, at::lb_8000C1C0, at::lb_8000C290, at::gm_GetCurrentSceneEnterData,
             at::GObj_Create, at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,
             at::gm_801BEFB0, at::gm_801A659C,
             T, A, D, T, A, D, T, A, D, T, A, A, D, T, T, A, D, A, D, A, D,
             at::gm_801BEFB0, A, S, A, S, A, S, at::TUL_GObj_SetupProc,
             at::lb_8000C1C0, at::lb_8000C290, at::lbAudioAx_800237A8};
    plant(at::gm_Scene_ToyFall_OnEnter, order);
    f.stub(at::__assert, [](rt::Cpu& cpu) { throw AssertReached(cpu.regs.gpr[4], cpu.regs.gpr[5]); });
    f.set_u32(0x804D6748, kData);
    f.set_u32(kData + 8, 0x80700100);
    // These three kind bytes have their top bit set, so the attach calls show whether they were
    // zero-extended: 0x8A must arrive as 0x8A, not 0xFFFFFF8A.
    f.set_u8(0x804D784A, 0x8A);  // light kind
    f.set_u8(0x804D7849, 0x89);  // joint kind
    f.set_u8(0x804D7960, 0x9F);  // sprite kind
    // The trophy model: six levels of first children, one sibling below.
    for (u32 level = 0; level < 5; ++level) f.set_u32(kTrophy + 0x100 * level + 0x10, kTrophy + 0x100 * (level + 1));
    f.set_u32(kTrophy + 0x500 + 0x08, 0x80710800);
    f.set_u32(kScene + 0x10, kPart);
    // The scene model's description is four loads away: the global, then three pointers in a row.
    // The addresses differ, so stopping a step early or late hands over the wrong one.
    f.set_u32(0x804D67AC, 0x80750000);
    f.set_u32(0x80750000, 0x80750100);
    f.set_u32(0x80750100, 0x80750200);
    f.set_u32(0x80750200, 0x80750300);  // the scene model's joint description
    f.set_u32(0x804D6798, 0x80750400);  // the trophy model's
    // The description in r3 decides which tree comes back, so swapped loads would also swap the
    // attached models.
    f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 0x80750400 ? kTrophy : kScene; });
    f.stub(at::GObj_Create, [this](rt::Cpu& cpu) {
      // Fills both mask words with ones, so the zero high word found later must have been stored
      // by OnEnter and was not simply left from fresh memory.
      for (u32 o = 0x20; o < 0x28; o += 4) rt::write32(cpu, next + o, 0xFFFFFFFF);
      cpu.regs.gpr[3] = next;
      next += 0x100;
    });
    // The attached trees, as the object attach would leave them.
    f.stub(at::TUL_GObjObject_80390A70, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3] + 0x28, cpu.regs.gpr[5]); });
    // Kinds are answered as 3, 4, 5. The first scales the trophy by 1.25, the second goes to
    // gm_801A659C, and the third scales the scene model by 0.8.
    f.set_f32(kScaleTable + 4 * 3, 1.25f);
    f.set_f32(kScaleTable + 4 * 5, 0.8f);
    // A value wider than a halfword, which shows that the whole word is passed on to the parameter
    // fetches.
    f.stub(at::gm_801A659C, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xFFFF8123; });
    f.stub(at::Toy_803060BC, [this](rt::Cpu& cpu) {
      const f64 p = params[cpu.regs.gpr[4]];
      cpu.regs.fpr[1] = {p, p};
      // Overwrites the index register, so the caller has to load the parameter number again before
      // the next fetch.
      cpu.regs.gpr[4] = 0xDEAD0004;
    });
    f.stub(at::Player_80036EA0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kHip; });
    f.set_f32(kRotationFactor, 0.017453292f);
    f.set_f32(kScaleNumerator, 2.5f);
    for (const u32 j : {kTrophy, kScene, kPart}) f.set_u32(j + 0x14, 0);
  }
  // Call this instead of f.call directly: it clears the recorded calls, restarts the GObj
  // addresses and rearms the three kinds. Without that, gobj(k) and the [0] look-ups would refer
  // to an earlier run.
  mem::WriteLog run() {
    f.clear_calls();
    next = 0x80740000;
    kinds({3, 4, 5});
    return f.call(at::gm_Scene_ToyFall_OnEnter);
  }
  // GObj k of the ones OnEnter creates, in order.
  static constexpr u32 gobj(u32 k) { return 0x80740000 + 0x100 * k; }
};

TEST_F(TrophyFallEnter, ClearsItsGlobalsInOrderBeforeTheFirstCall) {
  // In the order OnEnter clears them. The wait byte and 0x804D6750 are stored before these, and
  // 0x804D6790 after them.
  const u32 words[] = {0x804D6754, 0x804D6758, 0x804D675C, 0x804D676C, 0x804D6770,
                       0x804D6774, 0x804D677C, 0x804D6780, 0x804D6784, 0x804D6794};
  for (const u32 w : words) f.set_u32(w, 0xAAAAAAAA);
  f.set_u32(0x804D6790, 0xAAAAAAAA);
  f.set_u32(0x804D6750, 0xAAAAAAAA);
  f.set_u32(kWait, 0xAAAAAAAA);
  size_t stores_before_first_call = 0;
  // 0x804D6790 is the last of the opening stores. Finding 7 there at the first call, together with
  // the order checked below, shows that all the others came before it too.
  f.stub(at::lbAudioAx_80026F2C, [&stores_before_first_call, this](rt::Cpu&) {
    stores_before_first_call = rt::read32(f.cpu(), 0x804D6790) == 7 ? 1 : 0;
  });
  const mem::WriteLog log = run();
  EXPECT_EQ(stores_before_first_call, 1u);
  std::vector<u32> unit;
  for (const mem::WriteLogEntry& w : log)
    if (w.addr >= kWait && w.addr <= 0x804D6794 && unit.size() < 13) unit.push_back(w.addr);
  std::vector<u32> expected = {kWait, 0x804D6750};
  expected.insert(expected.end(), std::begin(words), std::end(words));
  expected.push_back(0x804D6790);
  EXPECT_EQ(unit, expected);
  // Guest memory is big-endian, so the byte store changes the top byte to 0x1E and leaves the
  // other three at 0xAA.
  EXPECT_EQ(rt::read32(f.cpu(), kWait), 0x1EAAAAAAu);  // one byte
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D6750), 800u);
  // Three of the cleared words are left out because they hold sprite layers by the end of the run:
  // 0x804D6754, 0x804D676C and 0x804D677C.
  for (const u32 w : {0x804D6758u, 0x804D675Cu, 0x804D6770u, 0x804D6774u, 0x804D6780u, 0x804D6784u, 0x804D6794u})
    EXPECT_EQ(rt::read32(f.cpu(), w), 0u) << std::hex << w;
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D6790), 7u);
}

TEST_F(TrophyFallEnter, BuildsItsObjectsInOrderFromTheirOwnSites) {
  // The image maker asserts a descriptor without an image: word 0 is cleared first.
  std::vector<u32> word0_at_make;
  // Records word 0 at the moment of the call, since the value after the run could not show whether
  // clearing came first. Both descriptors start as 0xBBBBBBBB, so two recorded zeros must be
  // OnEnter's own stores.
  f.stub(at::lb_800121FC, [&word0_at_make](rt::Cpu& cpu) {
    word0_at_make.push_back(rt::read32(cpu, cpu.regs.gpr[3]));
    rt::write32(cpu, cpu.regs.gpr[3], 0x807F0000);
  });
  f.set_u32(0x804809D0, 0xBBBBBBBB);
  f.set_u32(0x804809D0 + 24, 0xBBBBBBBB);
  const mem::WriteLog log = run();
  EXPECT_EQ(word0_at_make, (std::vector<u32>{0, 0}));
  EXPECT_EQ(targets_of(f), without(order, at::__assert));
  for (const u32 t : {at::GObj_Create, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::GObj_SetupGXLinkMax,
                      at::TUL_SObjLib_803A55DC, at::TUL_GObjGXLink_8039084C, at::lb_800121FC, at::TUL_JObjLoadJoint,
                      at::gm_801BEFB0, at::gm_GetCurrentSceneEnterData, at::lb_8000C1C0, at::lb_8000C290,
                      at::Toy_803060BC, at::TUL_JObjSetMtxDirty, at::TUL_JObjSetMtxDirtySub, at::TUL_GObj_SetupProc})
    EXPECT_EQ(testing::return_offsets(f, at::gm_Scene_ToyFall_OnEnter, t), sites_of(order, t)) << std::hex << t;

  EXPECT_EQ(f.calls_to(at::lbAudioAx_80026F2C)[0].arg(3), 28u);
  const testing::StubCall banks = f.calls_to(at::lbAudioAx_8002702C)[0];
  EXPECT_EQ(banks.arg(3), 28u);
  EXPECT_EQ(banks.arg(5), 0x00100000u);
  EXPECT_EQ(banks.arg(6), 0u);

  const std::vector<testing::StubCall> creates = f.calls_to(at::GObj_Create);
  ASSERT_EQ(creates.size(), 8u);
  // The row number is also the k of gobj(k): 0 is the light, 1 and 2 the sprite cameras, 3 to 5
  // the sprite layers, 6 the trophy and 7 the scene model.
  const u32 expected_creates[8][3] = {{11, 3, 0},  {19, 20, 0}, {19, 20, 0}, {14, 13, 0},
                                      {14, 24, 0}, {14, 24, 0}, {14, 15, 0}, {14, 15, 0}};
  for (u32 i = 0; i < 8; ++i)
    for (u32 a = 0; a < 3; ++a) EXPECT_EQ(creates[i].arg(3 + a), expected_creates[i][a]) << i;
  EXPECT_EQ(f.calls_to(at::lb_80011AC4)[0].arg(3), 0x80700100u);

  // The sprite cameras: 640 x 480 sprite views, the low mask word stored first.
  const std::vector<testing::StubCall> views = f.calls_to(at::TUL_SObjLib_803A55DC);
  const std::vector<testing::StubCall> gx = f.calls_to(at::TUL_GObjGXLink_8039084C);
  const std::vector<testing::StubCall> maxes = f.calls_to(at::GObj_SetupGXLinkMax);
  const u32 link_of[2] = {12, 9};
  const u32 render_of[2] = {at::fn_801A6A48, at::TUL_SObjLib_803A54EC};
  // The set bits match the layers' links expected further down: 0x40000 is bit 18, the link of
  // gobj(4) and gobj(5), and 0x200 is bit 9, the link of gobj(3).
  const u64 mask_of[2] = {0x40000, 0x200};
  for (u32 i = 0; i < 2; ++i) {
    const u32 g = gobj(1 + i);
    EXPECT_EQ(views[i].arg(3), g);
    EXPECT_EQ(views[i].arg(4), 640u);
    EXPECT_EQ(views[i].arg(5), 480u);
    EXPECT_EQ(views[i].arg(6), link_of[i]);
    EXPECT_EQ(gx[i].arg(3), g);
    EXPECT_EQ(maxes[i].arg(3), g);
    EXPECT_EQ(maxes[i].arg(4), render_of[i]);
    EXPECT_EQ(maxes[i].arg(5), link_of[i]);
    EXPECT_EQ(rt::read64(f.cpu(), g + 0x20), mask_of[i]);
    // The port's two word stores of the mask: low word, then high word.
    size_t low = log.size(), high = log.size();
    // Finds the last matching store of each half. The low word is at + 0x24, where zero and
    // all-ones writes are passed over so that the fill from the create stub is not taken for the
    // mask. An index equal to log.size() means no match was found. A high word never stored would
    // still be all ones, which the 64-bit read above catches.
    for (size_t k = 0; k < log.size(); ++k) {
      const std::vector<u8>& d = log[k].data;
      const bool zero_word = d == std::vector<u8>{0, 0, 0, 0};
      if (log[k].addr == g + 0x24 && d.size() == 4 && !zero_word && d != std::vector<u8>{0xFF, 0xFF, 0xFF, 0xFF})
        low = k;
      if (log[k].addr == g + 0x20 && zero_word) high = k;
    }
    EXPECT_LT(low, log.size()) << i;
    EXPECT_LT(low, high) << i;
  }
  // The screen capture images: word 0 cleared, then made.
  const std::vector<testing::StubCall> images = f.calls_to(at::lb_800121FC);
  for (u32 i = 0; i < 2; ++i) {
    const u32 args[5] = {0x804809D0 + 24 * i, 490, 480, 5, 0};
    for (u32 a = 0; a < 5; ++a) EXPECT_EQ(images[i].arg(3 + a), args[a]) << i;
  }
  // The three sprite layers, the trophy and the scene model.
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D677C), gobj(3));
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D676C), gobj(4));
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D6754), gobj(5));
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D6768), gobj(6));
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D6778), gobj(7));
  const std::vector<testing::StubCall> attach = f.calls_to(at::TUL_GObjObject_80390A70);
  ASSERT_EQ(attach.size(), 6u);
  const u32 expected_attach[6][3] = {{gobj(0), 0x8A, 0}, {gobj(3), 0x9F, 0},      {gobj(4), 0x9F, 0},
                                     {gobj(5), 0x9F, 0}, {gobj(6), 0x89, kTrophy}, {gobj(7), 0x89, kScene}};
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(attach[i].arg(3), expected_attach[i][0]) << i;
    EXPECT_EQ(attach[i].arg(4), expected_attach[i][1]) << i;
    // The light's tree is not compared, because lb_80011AC4 is a plain stub without a planted
    // answer.
    if (i != 0) {
      EXPECT_EQ(attach[i].arg(5), expected_attach[i][2]) << i;
    }
  }
  const std::vector<testing::StubCall> links = f.calls_to(at::GObj_SetupGXLink);
  ASSERT_EQ(links.size(), 6u);
  const u32 expected_links[6][4] = {{gobj(0), 0x80391044, 0, 0},  {gobj(3), at::TUL_SObjLib_803A49E0, 9, 0},
                                    {gobj(4), at::TUL_SObjLib_803A49E0, 18, 0}, {gobj(5), at::TUL_SObjLib_803A49E0, 18, 0},
                                    {gobj(6), 0x80391070, 11, 0}, {gobj(7), 0x80391070, 11, 0}};
  for (u32 i = 0; i < 6; ++i)
    for (u32 a = 0; a < 4; ++a) EXPECT_EQ(links[i].arg(3 + a), expected_links[i][a]) << i << " r" << 3 + a;
  const std::vector<testing::StubCall> loads = f.calls_to(at::TUL_JObjLoadJoint);
  EXPECT_EQ(loads[0].arg(3), 0x80750400u);
  EXPECT_EQ(loads[1].arg(3), 0x80750300u);
  const std::vector<testing::StubCall> procs = f.calls_to(at::TUL_GObj_SetupProc);
  EXPECT_EQ(procs[0].arg(3), gobj(6));
  EXPECT_EQ(procs[0].arg(4), at::fn_801A6664);
  EXPECT_EQ(procs[0].arg(5), 23u);
  EXPECT_EQ(procs[1].arg(3), gobj(7));
  EXPECT_EQ(procs[1].arg(4), at::fn_801A6844);
  EXPECT_EQ(procs[1].arg(5), 23u);

  // The hip link and the scene model's link, each walk made for its own call.
  EXPECT_EQ(f.calls_to(at::Player_80036EA0)[0].arg(3), 0u);
  const std::vector<testing::StubCall> follow = f.calls_to(at::lb_8000C1C0);
  const std::vector<testing::StubCall> place = f.calls_to(at::lb_8000C290);
  // Both calls get the fifth joint of the trophy, four child steps down, with the hip as the
  // target. In the second pair the scene root takes the first place and the trophy's deeper
  // sibling becomes the target.
  EXPECT_EQ(follow[0].arg(3), kTrophy + 0x400);
  EXPECT_EQ(follow[0].arg(4), kHip);
  EXPECT_EQ(place[0].arg(3), kTrophy + 0x400);
  EXPECT_EQ(place[0].arg(4), kHip);
  EXPECT_EQ(follow[1].arg(3), kScene);
  EXPECT_EQ(follow[1].arg(4), 0x80710800u);
  EXPECT_EQ(place[1].arg(3), kScene);
  EXPECT_EQ(place[1].arg(4), 0x80710800u);
  const testing::StubCall sound = f.calls_to(at::lbAudioAx_800237A8)[0];
  EXPECT_EQ(sound.arg(3), 520000u);
  EXPECT_EQ(sound.arg(4), 127u);
  EXPECT_EQ(sound.arg(5), 64u);
}

TEST_F(TrophyFallEnter, PosesTheSceneModelFromTheTrophysParametersInSingleSteps) {
  const struct {
    const char* what;
    std::vector<f64> params;
    f32 factor, numerator;
  } cases[] = {
      {"quotient first", {1.5, -2.25, 3.0e-5, 3.0, 10.0, 45.0}, 0.017453292f, 1.0f},
      {"odd literals", {-0.0, 16777217.0, -1.0e-30, 0.7, 1.1, -33.3}, 0.017453292f, 2.5f},
      {"large values", {3.0e38, -3.0e38, 1.0, 1.0e-20, 1.0e20, 3.0e38}, 3.0e-3f, 7.0f},
  };
  for (const auto& c : cases) {
    params.clear();
    // Rounded to single and widened again, so the stub returns doubles that are exactly singles
    // and the expected values start from the same inputs.
    for (const f64 p : c.params) params.push_back(f64(f32(p)));
    f.set_f32(kRotationFactor, c.factor);
    f.set_f32(kScaleNumerator, c.numerator);
    run();
    const f32 p[6] = {f32(params[0]), f32(params[1]), f32(params[2]), f32(params[3]), f32(params[4]), f32(params[5])};
    EXPECT_EQ(rt::read32(f.cpu(), kPart + 0x38), bits(-p[0])) << c.what;
    EXPECT_EQ(rt::read32(f.cpu(), kPart + 0x3C), bits(-p[1])) << c.what;
    EXPECT_EQ(rt::read32(f.cpu(), kPart + 0x40), bits(-p[2])) << c.what;
    // The product is rounded to single first and then negated. For 0.017453292 and 45 the stored
    // rotation is about -0.785398.
    EXPECT_EQ(rt::read32(f.cpu(), kPart + 0x20), bits(-(c.factor * p[5]))) << c.what;
    const f32 scale = p[4] * (c.numerator / p[3]);
    for (u32 axis = 0; axis < 3; ++axis)
      EXPECT_EQ(rt::read32(f.cpu(), kPart + 0x2C + 4 * axis), bits(scale)) << c.what << " axis " << axis;
    std::vector<u32> fetched;
    for (const testing::StubCall& t : f.calls_to(at::Toy_803060BC)) {
      EXPECT_EQ(t.arg(3), 0xFFFF8123u) << c.what;
      fetched.push_back(t.arg(4));
    }
    // Parameter 5, the rotation, is fetched before the two scale parameters. The divisor 3 then
    // precedes the multiplier 4.
    EXPECT_EQ(fetched, (std::vector<u32>{0, 1, 2, 5, 3, 4})) << c.what;
    // Each model's uniform scale comes from its own look-up of the kind.
    for (u32 axis = 0; axis < 3; ++axis) {
      EXPECT_EQ(f32_at(kTrophy + 0x2C + 4 * axis), 1.25f) << c.what;
      EXPECT_EQ(f32_at(kScene + 0x2C + 4 * axis), 0.8f) << c.what;
    }
    EXPECT_EQ(f.calls_to(at::gm_801A659C)[0].arg(3), 4u) << c.what;
  }
}

TEST_F(TrophyFallEnter, EachJointsFlagsChooseItsDirtyMarks) {
  // The engine's inline mark sets the dirty bit, which the next setter sees.
  f.stub(at::TUL_JObjSetMtxDirtySub, [](rt::Cpu& cpu) {
    const u32 j = cpu.regs.gpr[3];
    rt::write32(cpu, j + 0x14, rt::read32(cpu, j + 0x14) | 0x40);
  });
  const struct {
    const char* what;
    u32 trophy, scene, part;
    std::vector<u32> inline_marks;
    u32 call_marks;
  } cases[] = {
      {"all clean", 0, 0, 0, {kTrophy, kScene}, 7},
      {"independent", 0x02000000, 0x02000040, 0x02000000, {}, 0},
      {"already dirty", 0x40, 0x00000040, 0x40, {}, 7},
      {"user matrices", 0x00800000, 0x00800040, 0x00800040, {kTrophy, kTrophy, kTrophy, kScene, kScene, kScene}, 7},
  };
  for (const auto& c : cases) {
    // Written before each run because the stub above leaves 0x40 set in the trophy and scene
    // flags.
    f.set_u32(kTrophy + 0x14, c.trophy);
    f.set_u32(kScene + 0x14, c.scene);
    f.set_u32(kPart + 0x14, c.part);
    run();
    std::vector<u32> marks;
    for (const testing::StubCall& m : f.calls_to(at::TUL_JObjSetMtxDirtySub)) marks.push_back(m.arg(3));
    EXPECT_EQ(marks, c.inline_marks) << c.what;
    const std::vector<testing::StubCall> calls = f.calls_to(at::TUL_JObjSetMtxDirty);
    EXPECT_EQ(calls.size(), c.call_marks) << c.what;
    for (const testing::StubCall& m : calls) EXPECT_EQ(m.arg(3), kPart) << c.what;
  }
}

TEST_F(TrophyFallEnter, SettersReportAZeroJointOrAQuaternionRotation) {
  const std::vector<u32> assert_sites = sites_of(order, at::__assert);
  const struct {
    const char* what;
    u32 trophy, part, part_flags;
    u32 line, message, site;
    bool translated;
  } cases[] = {
      {"no trophy joint", 0, kPart, 0, 776, 0x804D4284, 0, false},
      {"scene root without a child", kTrophy, 0, 0, 932, 0x804D4284, 3, false},
      {"quaternion rotation", kTrophy, kPart, 0x00020000, 661, 0x803DB370, 7, true},
  };
  for (const auto& c : cases) {
    f.stub(at::TUL_JObjLoadJoint,
           [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 0x80750400 ? c.trophy : kScene; });
    f.set_u32(kScene + 0x10, c.part);
    f.set_u32(kPart + 0x14, c.part_flags);
    // A marker in the part's first translation word. It survives when the assert comes before the
    // translation and is replaced by -1.5 when it comes after.
    f.set_u32(kPart + 0x38, 0x12345678);
    try {
      run();
      // Reached only if OnEnter returned normally, which means that the expected assert did not
      // fire.
      ADD_FAILURE() << c.what << ": no assert";
    } catch (const AssertReached& a) {
      EXPECT_EQ(a.line, c.line) << c.what;
      EXPECT_EQ(a.message, c.message) << c.what;
    }
    const std::vector<testing::StubCall> reports = f.calls_to(at::__assert);
    ASSERT_EQ(reports.size(), 1u) << c.what;
    EXPECT_EQ(reports[0].arg(3), 0x804D427Cu) << c.what;
    EXPECT_EQ(testing::return_offsets(f, at::gm_Scene_ToyFall_OnEnter, at::__assert),
              std::vector<u32>{assert_sites[c.site]})
        << c.what;
    EXPECT_EQ(rt::read32(f.cpu(), kPart + 0x38), c.translated ? bits(-1.5f) : 0x12345678u) << c.what;
  }
}

TEST_F(TrophyFallEnter, ShortTreesHandZeroJointsToTheLinks) {
  // A trophy model two levels deep: both walks end at 0.
  f.set_u32(kTrophy + 0x100 + 0x10, 0);
  run();
  const std::vector<testing::StubCall> follow = f.calls_to(at::lb_8000C1C0);
  const std::vector<testing::StubCall> place = f.calls_to(at::lb_8000C290);
  EXPECT_EQ(follow[0].arg(3), 0u);
  EXPECT_EQ(follow[0].arg(4), kHip);
  EXPECT_EQ(place[0].arg(3), 0u);
  EXPECT_EQ(follow[1].arg(3), kScene);
  EXPECT_EQ(follow[1].arg(4), 0u);
  EXPECT_EQ(place[1].arg(4), 0u);
  // Five levels and no sibling at the fifth.
  f.set_u32(kTrophy + 0x100 + 0x10, kTrophy + 0x200);
  f.set_u32(kTrophy + 0x500 + 0x08, 0);
  run();
  EXPECT_EQ(f.calls_to(at::lb_8000C1C0)[0].arg(3), kTrophy + 0x400);
  EXPECT_EQ(f.calls_to(at::lb_8000C1C0)[1].arg(4), 0u);
}

TEST_F(TrophyFallEnter, SavesTheGuestsRegistersAndKeepsThem) {
  seed_saved_registers();
  const u32 sp = f.cpu().regs.gpr[1];
  run();
  // All five integer registers and f31 lie at the top of the 160-byte frame: r27 at sp - 28, r31
  // at sp - 12 and f31 at sp - 8.
  expect_saves(sp, 160, {{27, 132}, {28, 136}, {29, 140}, {30, 144}, {31, 148}}, 152);
}

// Drives the asset loader with a chosen mode and set number and records the full argument list of
// each archive load. Stub answers differ per load, so a result stored in the wrong global shows
// up.
struct TrophyFallLoader : TrophyFallSetup {
  // gm_801BF050, entry 4, is called only for mode 26; its site stays planted in the other modes,
  // so the later return offsets do not move.
  const std::vector<u32> order = {
      at::gm_GetCurrentSceneEnterData, at::Toy_803124BC,         at::Toy_803102D0,         at::gm_GetCurrentGameMode,
      at::gm_801BF050,                 at::gm_801BEFB0,          at::gm_80160564,          at::gm_801BEFB0,
      at::gm_801604DC,                 at::lbArchive_LoadSymbols, at::lbArchive_LoadSymbols, at::lbArchive_LoadSymbols,
      at::lbArchive_LoadSymbols};
  u32 mode = 0, named = 0;
  std::vector<std::vector<u32>> loads;
  void SetUp() override {
    TrophyFallSetup::SetUp();
    plant(at::gm_801A6EE4, order);
    f.stub(at::gm_GetCurrentGameMode, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = mode; });
    f.stub(at::gm_801BF050, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = named; });
    f.stub(at::gm_80160564, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80760024; });
    f.stub(at::gm_801604DC, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80760004; });
    f.stub(at::lbArchive_LoadSymbols, [this](rt::Cpu& cpu) {
      // Entries 0 to 7 are r3 to r10. Entries 8 and 9 are the two stack words at r1 + 8 and r1 +
      // 12, where the calling convention places arguments beyond the eighth.
      std::vector<u32> args(cpu.regs.gpr.begin() + 3, cpu.regs.gpr.begin() + 11);
      args.push_back(rt::read32(cpu, cpu.regs.gpr[1] + 8));
      args.push_back(rt::read32(cpu, cpu.regs.gpr[1] + 12));
      // PowerPC numbers bits from the top, so CR bit 6 is a shift by 31 - 6 = 25. A variadic call
      // clears it when no floating-point arguments are passed.
      args.push_back((cpu.regs.cr >> 25) & 1);
      loads.push_back(args);
      // The answer carries the load's number: the second load returns 0x80770200 and the fourth
      // 0x80770400.
      cpu.regs.gpr[3] = 0x80770000 + 0x100 * u32(loads.size());
    });
  }
  void run() {
    f.clear_calls();
    loads.clear();
    kinds({0x11, 0x12});
    // Starts with all CR bits set, so bit 6 can only read as 0 if the loader cleared it before the
    // call.
    f.cpu().regs.cr = 0xFFFFFFFF;
    f.call(at::gm_801A6EE4);
  }
};

TEST_F(TrophyFallLoader, ChoosesTheTrophySetAndItsFileByTheModesLowByte) {
  const struct {
    const char* what;
    // The mode counts by its low byte: 21 gives set 3, 22 gives set 4, 26 takes the set from
    // gm_801BF050, and anything else gives 5. So 0x3014 is 20 and 0x11A is 26. The set itself is
    // compared as a full word: 3 or 21 picks the first file, 4 or 22 the second, and the rest the
    // third. 0xFFFFFF03 therefore falls through to the third although its low byte is 3.
    u32 mode, named, set, file;
  } cases[] = {
      {"21", 21, 0, 3, 0x803DB3FC},          {"22", 22, 0, 4, 0x803DB40C},
      {"20 in a wider word", 0x3014, 0, 5, 0x803DB41C}, {"23", 23, 0, 5, 0x803DB41C},
      {"0", 0, 0, 5, 0x803DB41C},            {"27", 27, 0, 5, 0x803DB41C},
      {"255", 0xFF, 0, 5, 0x803DB41C},       {"21 in a wider word", 0xFFFFFF15, 0, 3, 0x803DB3FC},
      {"26 naming 21", 26, 21, 21, 0x803DB3FC}, {"26 naming 3", 0x11A, 3, 3, 0x803DB3FC},
      {"26 naming 22", 26, 22, 22, 0x803DB40C}, {"26 naming 4", 26, 4, 4, 0x803DB40C},
      {"26 naming 5", 26, 5, 5, 0x803DB41C},    {"26 naming a wide 3", 26, 0xFFFFFF03, 0xFFFFFF03, 0x803DB41C},
  };
  for (const auto& c : cases) {
    mode = c.mode;
    named = c.named;
    run();
    std::vector<u32> expected = order;
    // Drops the gm_801BF050 entry, which is expected for mode 26 alone.
    if ((c.mode & 0xFF) != 26) expected.erase(expected.begin() + 4);
    EXPECT_EQ(targets_of(f), expected) << c.what;
    const testing::StubCall symbol = f.calls_to(at::gm_80160564)[0];
    const testing::StubCall file = f.calls_to(at::gm_801604DC)[0];
    // The first kind answered goes to the symbol look-up and the second to the file look-up, so
    // one shared look-up would fail here.
    EXPECT_EQ(symbol.arg(3), 0x11u) << c.what;
    EXPECT_EQ(symbol.arg(4), c.set) << c.what;
    EXPECT_EQ(file.arg(3), 0x12u) << c.what;
    EXPECT_EQ(file.arg(4), c.set) << c.what;
    ASSERT_EQ(loads.size(), 4u) << c.what;
    EXPECT_EQ(loads[3][0], c.file) << c.what;
    EXPECT_EQ(loads[3][1], 0u) << c.what;
    EXPECT_EQ(rt::read32(f.cpu(), 0x804D679C), 0x80770400u) << c.what;
  }
}

TEST_F(TrophyFallLoader, LoadsTheTrophyModelAndBothSceneFiles) {
  mode = 21;
  run();
  ASSERT_EQ(loads.size(), 4u);
  // The four loads in the order of their steps, each from its own site; the two
  // look-ups of the selected kind likewise.
  EXPECT_EQ(testing::return_offsets(f, at::gm_801A6EE4, at::lbArchive_LoadSymbols), (std::vector<u32>{40, 44, 48, 52}));
  EXPECT_EQ(testing::return_offsets(f, at::gm_801A6EE4, at::gm_801BEFB0), (std::vector<u32>{24, 32}));
  // file name, out-pointer, symbol, end; the common file's last two words on the stack.
  EXPECT_EQ(std::vector<u32>(loads[0].begin(), loads[0].begin() + 4),
            (std::vector<u32>{0x80760004, 0x804D6798, 0x80760024, 0}));
  EXPECT_EQ(std::vector<u32>(loads[1].begin(), loads[1].begin() + 10),
            (std::vector<u32>{0x803DB398, 0x804D6748, 0x803DB3A4, 0x804D67A8, 0x803DB3B4, 0x804D67A4, 0x803DB3C4,
                              0x804D67A0, 0x803DB3D4, 0}));
  EXPECT_EQ(std::vector<u32>(loads[2].begin(), loads[2].begin() + 4),
            (std::vector<u32>{0x803DB3E0, 0x804D67AC, 0x803DB3F0, 0}));
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(loads[i][10], 0u) << "CR bit 6 of load " << i;
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D6744), 0x80770200u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D679C), 0x80770400u);
}

TEST_F(TrophyFallLoader, SavesTheGuestsRegistersAndKeepsThem) {
  seed_saved_registers();
  mode = 22;
  const u32 sp = f.cpu().regs.gpr[1];
  run();
  // There is no floating-point save in this function, hence the -1. r29 to r31 fill the last
  // twelve bytes of the 40-byte frame.
  expect_saves(sp, 40, {{29, 28}, {30, 32}, {31, 36}}, -1);
}

// Plants the fighter set-up's 32 calls and makes the callees leave junk behind. Tests vary
// partner, current_scale and the planted constants, then call run.
struct TrophyFallFighter : TrophyFallSetup {
  const std::vector<u32> order = {
      at::gm_GetCurrentSceneEnterData, at::Camera_Init,          at::lb_8000FCDC,          at::mpColl_80041C78,
      at::Ground_801C0378,             at::Stage_802251E8,       at::Item_80266FA8,        at::Item_80266FCC,
      at::Stage_8022524C,              at::efLib_Init,           at::efAsync_LoadSync,     at::ftDemo_ObjAllocInit,
      at::gm_801BEFB0,                 at::Player_80036E20,      at::Player_80036CF0,      at::gm_801BEFB0,
      at::Player_SetPlayerCharacter,   at::gm_801BEFD0,          at::Player_SetCostumeId,  at::Player_SetPadPort,
      at::Player_SetSlottype,          at::Player_SetFacingDirection, at::Player_80032768, at::Player_80036F34,
      at::Player_GetEntity,            at::lb_8000BA0C,          at::TUL_GObj_SetupProc,   at::Player_GetEntityAtIndex,
      at::lb_8000BA0C,                 at::Player_80032BB0,      at::gm_801BEFB0,          at::Player_SetScale};
  u32 partner = 0x80780100;
  f64 current_scale = f64(0.7f);
  void SetUp() override {
    TrophyFallSetup::SetUp();
    plant(at::gm_801A68D8, order);
    for (const u32 t : order)
      if (t != at::gm_801BEFB0)
        f.stub(t, [](rt::Cpu& cpu) {
          // Junk in r3, r4 and f1 after each of these calls. Code that expects an argument to
          // survive a call, instead of loading it again, then passes a visibly wrong value.
          cpu.regs.gpr[3] = 0xDEAD0003;
          cpu.regs.gpr[4] = 0xDEAD0004;
          cpu.regs.fpr[1] = {-9.0, -9.0};
        });
    f.stub(at::gm_801BEFD0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x83; });
    f.stub(at::Player_GetEntity, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80780000; });
    f.stub(at::Player_GetEntityAtIndex, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = partner; });
    f.stub(at::Player_80032BB0, [this](rt::Cpu& cpu) { cpu.regs.fpr[1] = {current_scale, current_scale}; });
    f.set_u32(0x80780000 + 0x28, 0x80790000);
    f.set_u32(0x80780100 + 0x28, 0x80790100);
    f.set_u32(0x804D6744, 0x807A0000);
    f.set_f32(kScaleNumerator, 1.5f);
    f.set_f32(kPartScale, 0.375f);
    f.set_f32(kScaleTable + 4 * 7, 1.1f);
    // Decoys for the first two kinds. A rescale that reused an earlier look-up would multiply by
    // 99 or 98 instead of 1.1.
    f.set_f32(kScaleTable + 4 * 5, 99.0f);
    f.set_f32(kScaleTable + 4 * 6, 98.0f);
  }
  void run() {
    f.clear_calls();
    kinds({0x05, 0x06, 0x07});
    f.call(at::gm_801A68D8);
  }
};

TEST_F(TrophyFallFighter, SetsUpSlotZeroPlacesItAndGivesItTheDescent) {
  run();
  EXPECT_EQ(targets_of(f), order);
  EXPECT_EQ(f.calls_to(at::Camera_Init)[0].arg(3), 6u);
  EXPECT_EQ(f.calls_to(at::Ground_801C0378)[0].arg(3), 64u);
  EXPECT_EQ(f.calls_to(at::Stage_802251E8)[0].arg(3), 0u);
  EXPECT_EQ(f.calls_to(at::Stage_802251E8)[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(at::efAsync_LoadSync)[0].arg(3), 0u);
  const testing::StubCall data = f.calls_to(at::Player_80036E20)[0];
  // The three look-ups feed three different steps: kind 5 goes to this call, kind 6 to
  // Player_SetPlayerCharacter and kind 7 to the scale table.
  EXPECT_EQ(data.arg(3), 0x05u);
  EXPECT_EQ(data.arg(4), 0x807A0000u);
  EXPECT_EQ(data.arg(5), 2u);
  const struct {
    u32 target, r4;
  } slot_calls[] = {{at::Player_80036CF0, 0xFFFFFFFF},      {at::Player_SetPlayerCharacter, 0x06},
                    {at::Player_SetCostumeId, 0x83},        {at::Player_SetPadPort, 0},
                    {at::Player_SetSlottype, 2},            {at::Player_80032768, 0x803DB2C8},
                    {at::Player_80036F34, 7}};
  for (const auto& s : slot_calls) {
    const testing::StubCall c = f.calls_to(s.target)[0];
    EXPECT_EQ(c.arg(3), 0u) << std::hex << s.target;
    if (s.r4 != 0xFFFFFFFF) {
      EXPECT_EQ(c.arg(4), s.r4) << std::hex << s.target;
    }
  }
  const testing::StubCall facing = f.calls_to(at::Player_SetFacingDirection)[0];
  EXPECT_EQ(facing.arg(3), 0u);
  // 1.5 is the value planted at kScaleNumerator, which doubles as the facing direction. Changing
  // that constant changes both.
  EXPECT_EQ(facing.farg(1), 1.5);
  EXPECT_EQ(f.calls_to(at::Player_GetEntity)[0].arg(3), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D674C), 0x80780000u);
  const std::vector<testing::StubCall> parts = f.calls_to(at::lb_8000BA0C);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].arg(3), 0x80790000u);
  // The fighter's tree and the partner's get the same part scale from kPartScale.
  EXPECT_EQ(parts[0].farg(1), 0.375);
  EXPECT_EQ(parts[1].arg(3), 0x80790100u);
  EXPECT_EQ(parts[1].farg(1), 0.375);
  const testing::StubCall proc = f.calls_to(at::TUL_GObj_SetupProc)[0];
  EXPECT_EQ(proc.arg(3), 0x80780000u);
  EXPECT_EQ(proc.arg(4), at::fn_801A6868);
  EXPECT_EQ(proc.arg(5), 4u);
  const testing::StubCall lookup = f.calls_to(at::Player_GetEntityAtIndex)[0];
  EXPECT_EQ(lookup.arg(3), 0u);
  EXPECT_EQ(lookup.arg(4), 1u);
  EXPECT_EQ(f.calls_to(at::Player_80032BB0)[0].arg(3), 0u);
  EXPECT_EQ(testing::return_offsets(f, at::gm_801A68D8, at::lb_8000BA0C), sites_of(order, at::lb_8000BA0C));
  EXPECT_EQ(testing::return_offsets(f, at::gm_801A68D8, at::gm_801BEFB0), sites_of(order, at::gm_801BEFB0));
}

TEST_F(TrophyFallFighter, RescaleDividesFirstThenMultipliesByTheKindsEntry) {
  const struct {
    const char* what;
    f32 numerator, current, entry;
    u32 partner;
  } cases[] = {{"no partner", 1.5f, 0.7f, 1.1f, 0},
               {"thirds", 1.0f, 3.0f, 10.0f, 0x80780100},
               {"tiny current scale", 1.0f, 1.0e-30f, 1.0e-10f, 0},
               {"odd numerator", 0.9f, 1.3f, 2.7f, 0}};
  for (const auto& c : cases) {
    f.set_f32(kScaleNumerator, c.numerator);
    f.set_f32(kScaleTable + 4 * 7, c.entry);
    current_scale = f64(c.current);
    partner = c.partner;
    run();
    const testing::StubCall scale = f.calls_to(at::Player_SetScale)[0];
    EXPECT_EQ(scale.arg(3), 0u) << c.what;
    const f32 want = (c.numerator / c.current) * c.entry;
    EXPECT_EQ(bits(f32(scale.farg(1))), bits(want)) << c.what;
    // Compared as a double too, so a product that was never rounded to single fails even if it
    // rounds to the right bits.
    EXPECT_EQ(scale.farg(1), f64(want)) << c.what;
    // Without a partner the second part-scale call must be skipped.
    EXPECT_EQ(f.calls_to(at::lb_8000BA0C).size(), c.partner != 0 ? 2u : 1u) << c.what;
  }
}

TEST_F(TrophyFallFighter, SavesTheGuestsRegistersAndKeepsThem) {
  seed_saved_registers();
  const u32 sp = f.cpu().regs.gpr[1];
  run();
  // A 48-byte frame with r31 at sp - 12 and f31 at sp - 8.
  expect_saves(sp, 48, {{31, 36}}, 40);
}

TEST_F(TrophyFallSetup, OnFrameWaitsOnTheByteThenEndsOnStartInTheLowWord) {
  const std::vector<u32> order = {at::gm_801BF010, at::gm_GetButtonsTriggered, at::lbAudioAx_80023694,
                                  at::lbAudioAx_80024030, at::gm_801A4B60};
  plant(at::gm_Scene_ToyFall_OnFrame, order);
  u32 high = 0, low = 0;
  // Only the low byte may reach gm_GetButtonsTriggered, zero-extended: 0xFFFFFF83 becomes 0x83.
  f.stub(at::gm_801BF010, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xFFFFFF83; });
  // The answer is a register pair with the high word in r3 and the low word in r4. Both are
  // captured by reference, so a case sets them before its call.
  f.stub(at::gm_GetButtonsTriggered, [&](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = high;
    cpu.regs.gpr[4] = low;
  });
  // The wait is unsigned: 0x80 counts down to 0x7F instead of being taken as negative. A wait of 1
  // drops to 0 but START is not looked at until the next frame. 0x1000 counts only in the low
  // word, so the high-word case sets it there and fills the low word with 0xEFFF, which has that
  // bit clear.
  const struct {
    const char* what;
    u8 wait, wait_after;
    u32 high, low;
    bool ends;
  } cases[] = {
      {"waiting at 0x80", 0x80, 0x7F, 0, 0x1000, false}, {"last wait", 1, 0, 0, 0x1000, false},
      {"START", 0, 0, 0, 0x1000, true},                  {"all buttons", 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, true},
      {"START bit of the high word", 0, 0, 0x1000, 0xEFFF, false}, {"nothing", 0, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u8(kWait, c.wait);
    // A neighbour that would change if the countdown were done on a wider word.
    f.set_u8(kWait + 1, 0x5A);
    high = c.high;
    low = c.low;
    f.call(at::gm_Scene_ToyFall_OnFrame);
    EXPECT_EQ(rt::read8(f.cpu(), kWait), c.wait_after) << c.what;
    EXPECT_EQ(rt::read8(f.cpu(), kWait + 1), 0x5Au) << c.what;
    if (c.wait != 0) {
      EXPECT_TRUE(f.calls().empty()) << c.what;
      // While waiting no calls are made, so the [0] look-ups below would have nothing to read.
      continue;
    }
    EXPECT_EQ(f.calls_to(at::gm_GetButtonsTriggered)[0].arg(3), 0x83u) << c.what;
    if (c.ends) {
      EXPECT_EQ(targets_of(f), order) << c.what;
      EXPECT_EQ(f.calls_to(at::lbAudioAx_80024030)[0].arg(3), 1u) << c.what;
    } else {
      // Just the port look-up and the button read; the two audio calls and gm_801A4B60 must not
      // follow.
      EXPECT_EQ(f.calls().size(), 2u) << c.what;
    }
  }
}

}  // namespace
}  // namespace korv::game::gm_trophy_fall_scene_setup
