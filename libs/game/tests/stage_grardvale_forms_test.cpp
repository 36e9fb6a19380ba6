// The arena's field forms on the port fixture: the form manager's on-init
// and process, the forms' on-inits, processes and on-destroys, and the
// state machine that swaps the forms (waiting, loading, announcing,
// sinking, rising, settling), its load step, its load check and its debris.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_grardvale_forms_test {
namespace {

constexpr u32 kVecAdd = 0x8000D46C, kVecDiff = 0x8000D4F8, kLb115F4 = 0x800115F4, kFileLoad = 0x80016580;
constexpr u32 kPreloaded = 0x80017EBC, kQuake = 0x80030E44, kMp5667C = 0x8005667C, kMp57528 = 0x80057528;
constexpr u32 kMp575B0 = 0x800575B0, kJointAdd = 0x80057638, kJointRemove = 0x80057BC0, kMp58560 = 0x80058560;
constexpr u32 kSinglePlayer = 0x8018841C, kScale = 0x801C0498, kStartCb = 0x801C10B8, kMapGObj = 0x801C2BA4;
constexpr u32 kInitColl = 0x801C2ED0, kUpdateColl = 0x801C2FE0, kRestoreJoints = 0x801C3214, kJointN = 0x801C3FA4;
constexpr u32 kRemove = 0x801C4A08, kSound = 0x801C53EC, kRegisterFile = 0x801C6478, kRelease = 0x801C65B0;
constexpr u32 kAnimRate = 0x801C7A04, kAnim = 0x801C8138, kEffectAt = 0x801C96F8, kEffectOn = 0x801C9808;
constexpr u32 kEffectKill = 0x801C9834, kEffectStop = 0x801C9874, kEffectsBelow = 0x801C9908, kStageId = 0x80225194;
constexpr u32 kJSetAll = 0x80371D9C, kDirty = 0x803732E8, kAlloc = 0x8037F1E4, kRandf = 0x80380528;
constexpr u32 kRandi = 0x80380580, kAssert = 0x80388220;

constexpr u32 kCreate = 0x801D10F8, kManagerInit = 0x801D13E0, kManagerProc = 0x801D1520, kForm5 = 0x801D1570;
constexpr u32 kForm5Gone = 0x801D1624, kForm4 = 0x801D1648, kForm4Gone = 0x801D16FC, kForm6 = 0x801D1720;
constexpr u32 kForm6Gone = 0x801D1808, kForm3 = 0x801D1840, kForm3Gone = 0x801D19F8, kForm9 = 0x801D1A38;
constexpr u32 kForm9Proc = 0x801D1B48, kForm9Gone = 0x801D1D84, kParts78 = 0x801D1DE4, kEnter = 0x801D2528;
constexpr u32 kLoaded = 0x801D4220, kFinishLoad = 0x801D42B8, kUserDataOf = 0x801D4354, kDebris = 0x801D435C;
constexpr u32 kMachine = 0x801D4548, kRelease2 = 0x801D13C8;

// kParamGlobal holds a pointer to the parameters, not the parameters themselves. kDebrisTable has
// 16-byte entries, a point followed by a segment length at +0xC; segment i runs from point i to
// point i + 1, so nine segments need ten points.
constexpr u32 kParamGlobal = 0x804D6978, kParamBlock = 0x80640000, kDebrisTable = 0x803E1630;
constexpr u32 kScreen = 0x80600000, kManager = 0x80610000, kOld = 0x80620000, kNew = 0x80630000;
constexpr u32 kBox = 0x806A0000, kSp = testing::kStackTop;
constexpr u32 kSdaBase = 0x804DF000;  // r13 for the fixture's small-data texts

// The distances 0x100 and 0x400 belong to this test's layout. gobj() stores the resulting
// addresses at +0x2C and +0x28 and the ported code follows those pointers, which is why a test can
// give a second object the same record.
constexpr u32 rec(u32 gobj) { return gobj + 0x100; }
constexpr u32 joint(u32 gobj) { return gobj + 0x400; }
constexpr u32 kM = rec(kManager);

struct ArenaFormsAssertStop {};

f32 single(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }
// Encodes the PowerPC instruction addi rD, rA, imm. The mask keeps a negative immediate inside its
// 16 bits: addi(5, 13, -0x2000) gives 0x38ADE000, which is r5 = r13 - 0x2000.
constexpr u32 addi(u32 d, u32 a, i32 imm) { return 0x38000000u | d << 21 | a << 16 | (u32(imm) & 0xFFFF); }

struct ArenaForms : ::testing::Test {
  testing::PortFixture f;
  rt::Cpu& cpu = f.cpu();
  // Answers for the two random callees, taken from the front. An empty queue answers zero, so a
  // test that does not care about a draw can leave it out.
  std::deque<u32> randi;
  std::deque<f32> randf;
  f64 scale = 1.25;
  u32 single_player = 0, stage = 0;

  // index lands at +0x14 of the record. The form on-inits pass it on to their callees, so it has
  // to match the form that is being started.
  void gobj(u32 g, u32 index) {
    f.set_u32(g + 0x28, joint(g));
    f.set_u32(g + 0x2C, rec(g));
    f.set_u32(rec(g) + 0x14, index);
  }
  // Calling this again for the same address replaces the earlier answer, which tests use to
  // override what the constructor set.
  void ret(u32 addr, u32 value) {
    f.stub(addr, [value](rt::Cpu& c) { c.regs.gpr[3] = value; });
  }
  // Plants `words` at `at`: a word below 0x10000000 is taken as the target
  // of a bl placed there... except raw instruction words given with raw().
  void plant(u32 at, std::initializer_list<u32> callees_or_words) {
    // The choice is made on the top byte: a word of the form 0x80xxxxxx is a callee and becomes a
    // bl, and anything else, such as an addi, is stored as it is.
    for (const u32 w : callees_or_words) {
      // A bl holds the distance from its own address, so the same callee encodes differently in
      // each slot and needs the current value of `at`.
      f.set_u32(at, (w >> 24) == 0x80 ? bl_word(at, w) : w);
      at += 4;
    }
    // A blr closes the planted code.
    f.set_u32(at, 0x4E800020);
  }

  ArenaForms() {
    f.register_unit("vantor/gr/grardvale");
    cpu.regs.gpr[13] = kSdaBase;
    gobj(kScreen, 1);
    gobj(kManager, 2);
    gobj(kOld, 5);
    gobj(kNew, 9);
    f.set_u32(rec(kScreen) + 0xF4, kBox);
    f.set_u32(kParamGlobal, kParamBlock);
    // Gives the seven parameter words distinct values, 10, 14, 18 and so on up to 34, so that
    // reading a wrong offset shows. Tests overwrite the ones they depend on.
    for (u32 off = 0; off < 0x1C; off += 4) f.set_u32(kParamBlock + off, 10 + off);
    f.set_u32(kM + 0xE4, kOld);
    f.set_u32(kM + 0xE8, kNew);
    // The word at 0xCC is the load buffer. The address of the word at 0xC8 goes to the file load,
    // and its value later goes to the registration beside the buffer.
    f.set_u32(kM + 0xCC, 0x80700000);
    f.set_u32(kM + 0xC8, 0x1234);
    // Index 1 finds the screen; whatever other index is asked for finds the manager.
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 1 ? kScreen : kManager; });
    f.stub(kScale, [this](rt::Cpu& c) { c.regs.fpr[1] = {scale, scale}; });
    f.stub(kSinglePlayer, [this](rt::Cpu& c) { c.regs.gpr[3] = single_player; });
    f.stub(kStageId, [this](rt::Cpu& c) { c.regs.gpr[3] = stage; });
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = randi.empty() ? 0 : randi.front();
      if (!randi.empty()) randi.pop_front();
    });
    f.stub(kRandf, [this](rt::Cpu& c) {
      const f64 v = randf.empty() ? 0.0 : randf.front();
      if (!randf.empty()) randf.pop_front();
      c.regs.fpr[1] = {v, v};
    });
    // Turns the joint number in r4 into a distinct non-null address, so an expected pointer tells
    // which joint was asked for: joint 7 gives 0x807501C0.
    f.stub(kJointN, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80750000 + 0x40 * c.regs.gpr[4]; });
    ret(kEffectAt, 0x80740000);
    ret(kRegisterFile, 0x80770000);
    ret(kPreloaded, 0);
    ret(kAlloc, 0x80780000);
    // These callees need no answer, just a log entry. kAssert is among them, so by default a
    // failed assertion shows up as a logged call and does not stop the run.
    for (const u32 c :
         {kVecAdd,      kVecDiff, kLb115F4,  kFileLoad,   kQuake,      kMp5667C,       kMp57528, kMp575B0, kJointAdd,
          kJointRemove, kMp58560, kStartCb,  kInitColl,   kUpdateColl, kRestoreJoints, kRemove,  kSound,   kRelease,
          kAnimRate,    kAnim,    kEffectOn, kEffectKill, kEffectStop, kEffectsBelow,  kJSetAll, kDirty,   kAssert})
      f.stub(c);
    // Position matters in these lists, because return_offsets reports where each call would return
    // to. The two kMp575B0 entries here are words 6 and 7, so their return offsets are 7 * 4 = 28
    // and 8 * 4 = 32. Inserting or moving a word shifts the offsets behind it.
    plant(kManagerInit, {kInitColl, kAnim, kPreloaded, kAlloc, kCreate, kRandi, kMp575B0, kMp575B0, kStartCb});
    plant(kManagerProc, {kMachine, kLb115F4, kUpdateColl});
    for (const u32 form : {kForm5, kForm4}) plant(form, {kInitColl, kRestoreJoints, kJointAdd, kAnim});
    plant(kForm3, {kInitColl, kRestoreJoints, kJointAdd, kJointAdd, kAnim, kJointN, kEffectOn});
    // The addi gives the frame slot of the effect position, r1 + 0x10; form 9 uses r1 + 0x14.
    // Tests compare r5 with the logged stack pointer plus that offset.
    plant(kForm6, {kInitColl, kRestoreJoints, kJointAdd, kAnim, addi(5, 1, 0x10), kEffectAt});
    plant(kForm9, {kInitColl, kRestoreJoints, kJointAdd, kAnim, kCreate, kCreate, kJointRemove, addi(5, 1, 0x14),
                   kEffectAt, kJointN, kJSetAll});
    plant(kForm9Proc, {kAssert, kAssert, kAssert, kDirty, kJointAdd, kJointRemove, kUpdateColl, kMp5667C});
    plant(kForm5Gone, {kJointRemove});
    plant(kForm4Gone, {kJointRemove});
    plant(kForm6Gone, {kEffectKill, kJointRemove});
    plant(kForm3Gone, {kJointN, kEffectsBelow, kJointRemove, kJointRemove});
    plant(kForm9Gone, {kEffectStop, kRemove, kRemove, kJointRemove});
    plant(kParts78, {kAnim});
    // A callee listed more than once has that many call sites. The addi words between them carry
    // text operands: the one with -0x1FF0 supplies the text of the assertion on an unknown form.
    plant(kMachine, {kScale,      kSinglePlayer, kStageId,
                     kMapGObj,    kRandi,        addi(5, 13, -0x2000),
                     kAssert,     kRelease,      kMapGObj,
                     kAssert,     kAssert,       kFileLoad,
                     kFinishLoad, kMapGObj,      addi(5, 13, -0x1FF0),
                     kAssert,     kEnter,        kSound,
                     kSound,      kAssert,       kDirty,
                     kAnimRate,   kCreate,       kMp57528,
                     kMp57528,    kDebris,       kQuake,
                     kRemove,     kMp58560,      kRandi,
                     kRelease,    kMp575B0,      kMp575B0});
    plant(kFinishLoad,
          {kMapGObj, addi(5, 13, -0x1FE0), kAssert, kUserDataOf, addi(5, 13, -0x1FD0), kAssert, kRegisterFile});
    // One frame vector at r1 + 0x18 takes the difference of two points and is then an input of the
    // addition.
    plant(kDebris, {kRandf, addi(5, 1, 0x18), kVecDiff, kVecAdd, kScale, kEffectAt});
  }

  // Arguments fill the registers from r3 upwards. Registers not named keep what an earlier run
  // left in them, and the call log grows until clear_calls.
  mem::WriteLog run(u32 function, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) cpu.regs.gpr[n++] = a;
    return f.call(function);
  }
  // Reads one argument register from each logged call to target, in call order, so a single
  // comparison checks the number of calls, their order and their values.
  std::vector<u32> args_of(u32 target, u32 reg = 3) const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
  // The whole log as callee addresses, for checks on the order between different callees and on
  // calls that must not happen.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // The state is a halfword at 0xDC and the timer a word at 0xD8 of the manager's record.
  void state(u16 s, i32 timer) {
    f.set_u16(kM + 0xDC, s);
    f.set_u32(kM + 0xD8, u32(timer));
  }
  u16 state() { return rt::read16(cpu, kM + 0xDC); }
  // Read as signed, because the wait counts down past zero and -1 is a meaningful value.
  i32 timer() { return i32(rt::read32(cpu, kM + 0xD8)); }
};

TEST_F(ArenaForms, ManagerInitCreatesTheNormalFormAndHoldsItself) {
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kOld; });
  // These starting values are the opposite of what the on-init must leave, so a field it fails to
  // write cannot pass by chance.
  f.set_u8(kM + 0xC4, 0x7F);
  f.set_u8(kM + 0x11, 0xFF);
  f.set_u32(kM + 0xD4, 0xFFFFFFFF);
  f.set_u32(kM + 0xE8, 0xFFFFFFFF);
  // The larger bound may come first. The draw gets the difference, 30 - 20 = 10, and is added to
  // the smaller bound: 20 + 7 = 27.
  f.set_u32(kParamBlock + 0x00, 30);
  f.set_u32(kParamBlock + 0x04, 20);
  randi = {7};
  run(kManagerInit, {kManager});
  EXPECT_EQ(args_of(kInitColl), (std::vector<u32>{joint(kManager)}));
  EXPECT_EQ(args_of(kInitColl, 4), (std::vector<u32>{2}));
  EXPECT_EQ(args_of(kAnim, 4), (std::vector<u32>{2}));
  EXPECT_EQ(args_of(kPreloaded), (std::vector<u32>{2005}));
  EXPECT_EQ(args_of(kAlloc), (std::vector<u32>{0x50000}));
  EXPECT_EQ(rt::read32(cpu, kM + 0xCC), 0x80780000u);
  EXPECT_EQ(rt::read8(cpu, kM + 0xC4), 0xBFu);  // load bit cleared, then held
  EXPECT_EQ(rt::read32(cpu, kM + 0xD0), 0u);
  EXPECT_EQ(rt::read32(cpu, kM + 0xD4), 0u);
  EXPECT_EQ(rt::read16(cpu, kM + 0xDC), 0u);
  EXPECT_EQ(rt::read16(cpu, kM + 0xDE), 5u);
  // 0xFFFF in both history fields stands for no earlier form, a value that matches none of the
  // forms that can be drawn.
  EXPECT_EQ(rt::read16(cpu, kM + 0xE0), 0xFFFFu);
  EXPECT_EQ(rt::read16(cpu, kM + 0xE2), 0xFFFFu);
  EXPECT_EQ(args_of(kCreate), (std::vector<u32>{5}));
  EXPECT_EQ(rt::read32(cpu, kM + 0xE4), kOld);
  EXPECT_EQ(rt::read32(cpu, kM + 0xE8), 0u);
  EXPECT_EQ(args_of(kRandi), (std::vector<u32>{10}));
  EXPECT_EQ(rt::read32(cpu, kM + 0xD8), 27u);
  // The top two bits of this byte are cleared and the rest kept: 0xFF becomes 0x3F.
  EXPECT_EQ(rt::read8(cpu, kM + 0x11), 0x3Fu);
  EXPECT_EQ(args_of(kMp575B0), (std::vector<u32>{85, 111}));
  EXPECT_EQ(return_offsets(f, kManagerInit, kMp575B0), (std::vector<u32>{28, 32}));
  EXPECT_EQ(args_of(kStartCb, 4), (std::vector<u32>{kRelease2}));
  // A preloaded area is the buffer.
  ret(kPreloaded, 0x80790000);
  f.clear_calls();
  run(kManagerInit, {kManager});
  EXPECT_EQ(rt::read32(cpu, kM + 0xCC), 0x80790000u);
  EXPECT_TRUE(f.calls_to(kAlloc).empty());
}

TEST_F(ArenaForms, ManagerProcessRunsTheMachineOnlyWhenReleased) {
  f.stub(kMachine);
  f.set_u8(kM + 0xC4, 0x80);
  run(kManagerProc, {kManager});
  EXPECT_EQ(targets(), (std::vector<u32>{kLb115F4, kUpdateColl}));
  EXPECT_EQ(f.calls_to(kUpdateColl)[0].arg(3), kManager);
  // The complement of the hold bit 0x80: the other seven bits are set and still do not hold the
  // machine back.
  f.set_u8(kM + 0xC4, 0x7F);
  f.clear_calls();
  run(kManagerProc, {kManager});
  EXPECT_EQ(targets(), (std::vector<u32>{kMachine, kLb115F4, kUpdateColl}));
  EXPECT_EQ(f.calls_to(kMachine)[0].arg(3), kManager);
}

TEST_F(ArenaForms, FormInitsAddTheirJointsAndClearTheirRequests) {
  struct Row {
    u32 init, index;
    std::vector<u32> joints;
  };
  // The joint number differs from the form number: form 5 adds joint 4, form 4 joint 3, form 6
  // joint 5, and form 3 adds two joints, 1 and 2.
  for (const Row& r : {Row{kForm5, 5, {4}}, Row{kForm4, 4, {3}}, Row{kForm3, 3, {1, 2}}, Row{kForm6, 6, {5}}}) {
    gobj(kOld, r.index);
    // The on-init must clear the two request bits and leave the other six, 0xFF to 0x3F, while the
    // byte at 0x10 gains 0x04.
    f.set_u8(rec(kOld) + 0xC4, 0xFF);
    f.set_u8(rec(kOld) + 0x10, 0x00);
    f.clear_calls();
    run(r.init, {kOld});
    EXPECT_EQ(args_of(kInitColl), (std::vector<u32>{joint(kOld)})) << r.index;
    EXPECT_EQ(args_of(kInitColl, 4), (std::vector<u32>{r.index}));
    EXPECT_EQ(args_of(kRestoreJoints), (std::vector<u32>{r.index}));
    EXPECT_EQ(args_of(kJointAdd), r.joints);
    EXPECT_EQ(args_of(kAnim), (std::vector<u32>{kOld}));
    EXPECT_EQ(args_of(kAnim, 4), (std::vector<u32>{r.index}));
    EXPECT_EQ(args_of(kAnim, 5), (std::vector<u32>{0}));
    EXPECT_EQ(rt::read8(cpu, rec(kOld) + 0xC4), 0x3Fu);
    EXPECT_EQ(rt::read8(cpu, rec(kOld) + 0x10), 0x04u);
  }
}

TEST_F(ArenaForms, FormThreeLightsItsSevenJointsThatExist) {
  // Joint 23 is answered with null. The search still goes on to 24 and 25, giving seven lookups
  // but six effects, and the effect numbers stay tied to their joints instead of moving up.
  f.stub(kJointN, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 23 ? 0 : 0x80750000 + 0x40 * c.regs.gpr[4]; });
  gobj(kOld, 3);
  run(kForm3, {kOld});
  EXPECT_EQ(args_of(kJointN, 4), (std::vector<u32>{19, 20, 21, 22, 23, 24, 25}));
  const std::vector<u32> joints = {19, 20, 21, 22, 24, 25};
  EXPECT_EQ(args_of(kEffectOn), (std::vector<u32>{30015, 30025, 30025, 30015, 30025, 30015}));
  std::vector<u32> at;
  for (const u32 j : joints) at.push_back(0x80750000 + 0x40 * j);
  EXPECT_EQ(args_of(kEffectOn, 5), at);
  for (const auto& c : f.calls_to(kEffectOn)) EXPECT_EQ(c.arg(4), 30u);
  EXPECT_EQ(return_offsets(f, kForm3, kJointAdd), (std::vector<u32>{12, 16}));
}

TEST_F(ArenaForms, FormsSixAndNineCopyTheirEffectPositionsOntoTheFrame) {
  // The two source positions get different byte patterns, 0x80 up and 0xC0 up, so a copy from the
  // wrong one is seen at once.
  for (u32 k = 0; k < 12; ++k) {
    f.set_u8(0x803B7F68 + k, u8(0x80 + k));
    f.set_u8(0x803B7F74 + k, u8(0xC0 + k));
  }
  std::vector<u8> copied;
  // The bytes are read during the call, because the slot lies in the caller's stack frame and need
  // not survive its return. The answer contains the effect number, so the handle stored at 0xC8
  // shows which effect it belongs to.
  f.stub(kEffectAt, [&copied](rt::Cpu& c) {
    copied.clear();
    for (u32 k = 0; k < 12; ++k) copied.push_back(rt::read8(c, c.regs.gpr[5] + k));
    c.regs.gpr[3] = 0x80740000 + c.regs.gpr[3];
  });
  gobj(kOld, 6);
  run(kForm6, {kOld});
  auto effect = f.calls_to(kEffectAt)[0];
  EXPECT_EQ(effect.arg(3), 30022u);
  EXPECT_EQ(effect.arg(4), 30u);
  EXPECT_EQ(effect.arg(5), effect.sp + 0x10);
  for (u32 k = 0; k < 12; ++k) EXPECT_EQ(copied[k], 0x80 + k);
  EXPECT_EQ(rt::read32(cpu, rec(kOld) + 0xC8), 0x80740000u + 30022);

  // Creation is answered in order, so the object made for 7 must end up at 0xCC and the one made
  // for 8 at 0xD0.
  std::deque<u32> parts = {0x80640100, 0x80640200};
  f.stub(kCreate, [&parts](rt::Cpu& c) {
    c.regs.gpr[3] = parts.front();
    parts.pop_front();
  });
  gobj(kNew, 9);
  // Both request bits start set and must be gone afterwards, while 0x80 in the byte at 0x10 must
  // survive the addition of 0x04.
  f.set_u8(rec(kNew) + 0xC4, 0xC0);
  f.set_u8(rec(kNew) + 0x10, 0x80);
  f.clear_calls();
  run(kForm9, {kNew});
  EXPECT_EQ(targets(), (std::vector<u32>{kInitColl, kRestoreJoints, kJointAdd, kAnim, kCreate, kCreate, kJointRemove,
                                         kEffectAt, kJointN, kJSetAll}));
  EXPECT_EQ(args_of(kJointAdd), (std::vector<u32>{7}));
  EXPECT_EQ(args_of(kCreate), (std::vector<u32>{7, 8}));
  EXPECT_EQ(return_offsets(f, kForm9, kCreate), (std::vector<u32>{20, 24}));
  EXPECT_EQ(args_of(kJointRemove), (std::vector<u32>{0}));
  EXPECT_EQ(rt::read32(cpu, rec(kNew) + 0xCC), 0x80640100u);
  EXPECT_EQ(rt::read32(cpu, rec(kNew) + 0xD0), 0x80640200u);
  effect = f.calls_to(kEffectAt)[0];
  EXPECT_EQ(effect.arg(3), 30020u);
  EXPECT_EQ(effect.arg(5), effect.sp + 0x14);
  for (u32 k = 0; k < 12; ++k) EXPECT_EQ(copied[k], 0xC0 + k);
  EXPECT_EQ(rt::read32(cpu, rec(kNew) + 0xC8), 0x80740000u + 30020);
  EXPECT_EQ(args_of(kJointN, 4), (std::vector<u32>{7}));
  EXPECT_EQ(rt::read32(cpu, rec(kNew) + 0xD4), 0x80750000u + 0x40 * 7);
  EXPECT_EQ(args_of(kJSetAll), (std::vector<u32>{joint(kNew)}));
  EXPECT_EQ(args_of(kJSetAll, 4), (std::vector<u32>{8}));
  EXPECT_EQ(rt::read8(cpu, rec(kNew) + 0xC4), 0x00u);
  EXPECT_EQ(rt::read8(cpu, rec(kNew) + 0x10), 0x84u);
}

TEST_F(ArenaForms, FormNineTurnsItsJointAndCarriesItsPartsScale) {
  const u32 part7 = 0x80680000, part8 = 0x80690000, rotating = 0x806B0000;
  for (const u32 p : {part7, part8}) f.set_u32(p + 0x28, joint(p));
  f.set_u32(rec(kNew) + 0xCC, part7);
  f.set_u32(rec(kNew) + 0xD0, part8);
  f.set_u32(rec(kNew) + 0xD4, rotating);
  f.set_f32(joint(kNew) + 0x30, 0.3f);
  f.set_f32(rotating + 0x24, 1.0f);
  // Dirty marking: part 7 plain, part 8 already dirty, the rotating joint
  // kept clean by its own flag.
  f.set_u32(joint(part7) + 0x14, 0x00800040);
  f.set_u32(joint(part8) + 0x14, 0x00000040);
  f.set_u32(rotating + 0x14, 0x02000000);
  // Both requests are pending. Joint 0 is added first, then removed, and both bits are cleared
  // while 0x05 stays.
  f.set_u8(rec(kNew) + 0xC4, 0xC5);
  run(kForm9Proc, {kNew});
  EXPECT_EQ(single(cpu, joint(part7) + 0x30), 0.3f);
  EXPECT_EQ(single(cpu, joint(part8) + 0x30), 0.3f);
  // About -0.0087. It is computed in single precision from the two factors, so the exact
  // comparison uses the same rounded step.
  const f32 step = -0.5f * 0.017453292f;
  EXPECT_EQ(single(cpu, rotating + 0x24), 1.0f + step);
  EXPECT_EQ(args_of(kDirty), (std::vector<u32>{joint(part7)}));
  EXPECT_EQ(rt::read8(cpu, rec(kNew) + 0xC4), 0x05u);
  EXPECT_EQ(targets(), (std::vector<u32>{kDirty, kJointAdd, kJointRemove, kUpdateColl, kMp5667C}));
  EXPECT_EQ(args_of(kJointAdd), (std::vector<u32>{0}));
  EXPECT_EQ(args_of(kJointRemove), (std::vector<u32>{0}));
  EXPECT_EQ(args_of(kUpdateColl), (std::vector<u32>{kNew}));
  EXPECT_EQ(args_of(kMp5667C), (std::vector<u32>{0}));
  // The turn accumulates without wrapping; no part, no request.
  f.set_u32(rec(kNew) + 0xCC, 0);
  f.set_u32(rec(kNew) + 0xD0, 0);
  f.set_u32(rotating + 0x14, 0);
  f.set_f32(rotating + 0x24, 6.2831855f);
  f.clear_calls();
  run(kForm9Proc, {kNew});
  EXPECT_EQ(single(cpu, rotating + 0x24), 6.2831855f + step);
  EXPECT_EQ(targets(), (std::vector<u32>{kDirty, kUpdateColl, kMp5667C}));
}

TEST_F(ArenaForms, FormNineAssertsOnAMissingJoint) {
  f.stub(kAssert, [](rt::Cpu&) { throw ArenaFormsAssertStop{}; });
  struct Row {
    u32 root, part, rotating, line;
  };
  const u32 part = 0x80680000;
  // A part that exists but has no joint of its own, which is a different failure from a missing
  // part.
  f.set_u32(part + 0x28, 0);
  // One pointer is null in each row: the form's root joint, the part's joint, then the rotating
  // joint. The assertion's line number tells which check caught it.
  for (const Row& r :
       {Row{0, 0, 0x806B0000, 888}, Row{joint(kNew), part, 0x806B0000, 791}, Row{joint(kNew), 0, 0, 1053}}) {
    f.set_u32(kNew + 0x28, r.root);
    f.set_u32(rec(kNew) + 0xCC, r.part);
    f.set_u32(rec(kNew) + 0xD0, 0);
    f.set_u32(rec(kNew) + 0xD4, r.rotating);
    f.clear_calls();
    cpu.regs.gpr[3] = kNew;
    EXPECT_THROW(f.call(kForm9Proc), ArenaFormsAssertStop);
    const auto a = f.calls_to(kAssert);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].arg(3), 0x804D45F0u);
    EXPECT_EQ(a[0].arg(4), r.line);
    EXPECT_EQ(a[0].arg(5), 0x804D45F8u);
  }
}

TEST_F(ArenaForms, FormsGoWithTheirEffectsAndJoints) {
  f.set_u32(rec(kOld) + 0xC8, 0x806C0000);
  f.set_u32(rec(kOld) + 0xCC, 0x806D0000);
  f.set_u32(rec(kOld) + 0xD0, 0x806E0000);
  // Each on-destroy removes the joints that the matching on-init added: 4 for form 5, 3 for form
  // 4, and below 5 for form 6, 1 and 2 for form 3, 7 for form 9.
  run(kForm5Gone, {kOld});
  run(kForm4Gone, {kOld});
  EXPECT_EQ(args_of(kJointRemove), (std::vector<u32>{4, 3}));
  f.clear_calls();
  run(kForm6Gone, {kOld});
  EXPECT_EQ(args_of(kEffectKill), (std::vector<u32>{0x806C0000}));
  EXPECT_EQ(args_of(kJointRemove), (std::vector<u32>{5}));
  f.clear_calls();
  run(kForm3Gone, {kOld});
  EXPECT_EQ(args_of(kJointN, 4), (std::vector<u32>{18}));
  EXPECT_EQ(args_of(kEffectsBelow), (std::vector<u32>{0x80750000 + 0x40 * 18}));
  EXPECT_EQ(args_of(kJointRemove), (std::vector<u32>{1, 2}));
  EXPECT_EQ(return_offsets(f, kForm3Gone, kJointRemove), (std::vector<u32>{12, 16}));
  f.clear_calls();
  run(kForm9Gone, {kOld});
  EXPECT_EQ(targets(), (std::vector<u32>{kEffectStop, kRemove, kRemove, kJointRemove}));
  EXPECT_EQ(args_of(kEffectStop), (std::vector<u32>{0x806C0000}));
  EXPECT_EQ(args_of(kRemove), (std::vector<u32>{0x806D0000, 0x806E0000}));
  EXPECT_EQ(return_offsets(f, kForm9Gone, kRemove), (std::vector<u32>{8, 12}));
  EXPECT_EQ(args_of(kJointRemove), (std::vector<u32>{7}));
  // Without effects, parts or joint 18.
  for (const u32 off : {0xC8u, 0xCCu, 0xD0u}) f.set_u32(rec(kOld) + off, 0);
  ret(kJointN, 0);
  f.clear_calls();
  for (const u32 gone : {kForm6Gone, kForm3Gone, kForm9Gone}) run(gone, {kOld});
  // The null handles skip their calls but the joints are still removed: once for form 6, twice for
  // form 3 after its lookup of joint 18, and once for form 9.
  EXPECT_EQ(targets(), (std::vector<u32>{kJointRemove, kJointN, kJointRemove, kJointRemove, kJointRemove}));
  // Parts 7 and 8 start their own animation.
  gobj(kOld, 0x87);
  f.clear_calls();
  run(kParts78, {kOld});
  EXPECT_EQ(args_of(kAnim), (std::vector<u32>{kOld}));
  EXPECT_EQ(args_of(kAnim, 4), (std::vector<u32>{0x87}));
  EXPECT_EQ(args_of(kAnim, 5), (std::vector<u32>{0}));
}

TEST_F(ArenaForms, MachineStandsStillInSinglePlayerAndClearsTheSubjectOnStage240) {
  single_player = 1;
  // With state 0 and timer -1 the machine would leave the wait on this frame, so a timer still at
  // -1 proves that it returned early.
  state(0, -1);
  run(kMachine, {kManager});
  EXPECT_EQ(targets(), (std::vector<u32>{kScale, kSinglePlayer}));
  EXPECT_EQ(timer(), -1);
  single_player = 0;
  stage = 240;
  f.set_u32(kBox + 8, 0x11);
  f.clear_calls();
  run(kMachine, {kManager});
  EXPECT_EQ(rt::read32(cpu, kBox + 8), 0u);
  EXPECT_EQ(timer(), -1);
  EXPECT_EQ(args_of(kMapGObj), (std::vector<u32>{1}));
  // No subject: nothing written.
  f.set_u32(rec(kScreen) + 0xF4, 0);
  run(kMachine, {kManager});
  EXPECT_EQ(timer(), -1);
}

TEST_F(ArenaForms, WaitingCountsDownAndLeavesOnTheFrameAfterZero) {
  // The test is made on the value before the decrement: timer 0 becomes -1 and the state stays,
  // and the next run, which starts from -1, leaves it.
  state(0, 0);
  run(kMachine, {kManager});
  EXPECT_EQ(timer(), -1);
  EXPECT_EQ(state(), 0u);
  // From a transformed form the next is the normal one, without a load.
  f.set_u16(kM + 0xDE, 9);
  f.set_u16(kM + 0xE0, 5);
  f.set_u16(kM + 0xE2, 0xFFFF);
  run(kMachine, {kManager});
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(rt::read16(cpu, kM + 0xDE), 5u);
  EXPECT_EQ(rt::read16(cpu, kM + 0xE0), 9u);
  EXPECT_EQ(rt::read16(cpu, kM + 0xE2), 5u);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  EXPECT_TRUE(f.calls_to(kFileLoad).empty());
  EXPECT_TRUE(f.calls_to(kRelease).empty());
}

// draws is the full sequence of random answers up to the accepted one, next the form it leads to,
// and slot that form's entry in the file table.
struct ArenaNextForm {
  u16 before_previous;
  std::vector<u32> draws;
  u16 next;
  u32 slot;
};

TEST_F(ArenaForms, FromTheNormalFormAnotherFormIsDrawnAndItsFileLoaded) {
  // Draws 0 to 3 stand for forms 3, 4, 6 and 9, and a draw that gives the form held at 0xE2 before
  // the shift is repeated. In the third row 1 gives form 4 twice and is refused, then 3 gives form
  // 9. The file slots have another order, with form 9 in slot 2 and form 6 in slot 3.
  const ArenaNextForm cases[] = {
      {0xFFFF, {0}, 3, 0}, {5, {1}, 4, 1}, {4, {1, 1, 3}, 9, 2}, {9, {3, 2}, 6, 3}, {3, {0, 0, 1}, 4, 1}};
  for (u32 k = 0; k < 4; ++k) f.set_u32(0x803E1620 + 4 * k, 0x803E1700 + 0x10 * k);
  for (const ArenaNextForm& c : cases) {
    state(0, -1);
    f.set_u16(kM + 0xDE, 5);
    // 7 is no form that a draw can give, so a refused draw in these rows is due to 0xE2 and not to
    // this field.
    f.set_u16(kM + 0xE0, 7);
    f.set_u16(kM + 0xE2, c.before_previous);
    f.set_u32(kM + 0xD0, 0x806F0000);
    // An unrelated bit that must survive when the load bit 0x40 is set, giving 0x41.
    f.set_u8(kM + 0xC4, 0x01);
    randi.assign(c.draws.begin(), c.draws.end());
    f.clear_calls();
    run(kMachine, {kManager});
    EXPECT_EQ(args_of(kRandi), std::vector<u32>(c.draws.size(), 4)) << c.next;
    EXPECT_EQ(rt::read16(cpu, kM + 0xDE), c.next);
    EXPECT_EQ(rt::read16(cpu, kM + 0xE0), 5u);
    EXPECT_EQ(rt::read16(cpu, kM + 0xE2), 7u);
    EXPECT_EQ(state(), 1u);
    EXPECT_EQ(args_of(kRelease), (std::vector<u32>{0x806F0000}));
    EXPECT_EQ(rt::read32(cpu, kM + 0xD0), 0u);
    EXPECT_EQ(rt::read8(cpu, kM + 0xC4), 0x41u);
    const auto load = f.calls_to(kFileLoad);
    ASSERT_EQ(load.size(), 1u);
    EXPECT_EQ(load[0].arg(3), 0x803E1700 + 0x10 * c.slot);
    EXPECT_EQ(load[0].arg(4), 0x80700000u);
    EXPECT_EQ(load[0].arg(5), kM + 0xC8);
    EXPECT_EQ(load[0].arg(6), kLoaded);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
    // The three calls must stand side by side in this order: the earlier registration is released
    // before a new file is loaded into the buffer.
    const std::vector<u32> before_load = {kRelease, kMapGObj, kFileLoad};
    const auto all = targets();
    EXPECT_TRUE(std::search(all.begin(), all.end(), before_load.begin(), before_load.end()) != all.end());
  }
}

TEST_F(ArenaForms, LoadStepAssertsWithoutTheManager) {
  f.stub(kAssert, [](rt::Cpu&) { throw ArenaFormsAssertStop{}; });
  // The first pass finds no manager object, the second finds one whose record pointer is null;
  // each has its own line and text.
  for (const bool object : {false, true}) {
    f.stub(kMapGObj, [object](rt::Cpu& c) { c.regs.gpr[3] = object ? kManager : 0; });
    f.set_u32(kManager + 0x2C, object ? 0 : kM);
    // Written in each pass, because the throw leaves the machine half way through and the form
    // history has already moved on.
    f.set_u32(kM + 0xD8, 0xFFFFFFFF);
    f.set_u16(kM + 0xDC, 0);
    f.set_u16(kM + 0xDE, 5);
    f.set_u16(kM + 0xE2, 0xFFFF);
    // The machine reads its own record through the GObj it is given.
    cpu.regs.gpr[3] = 0x80610800;
    f.set_u32(0x80610800 + 0x2C, kM);
    randi = {0};
    f.clear_calls();
    EXPECT_THROW(f.call(kMachine), ArenaFormsAssertStop);
    const auto a = f.calls_to(kAssert);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].arg(3), 0x803E138Cu);
    EXPECT_EQ(a[0].arg(4), object ? 2459u : 2458u);
    EXPECT_EQ(a[0].arg(5), object ? 0x804D4614u : 0x803E15E4u);
  }
}

TEST_F(ArenaForms, LoadingWaitsForTheFileThenRegistersIt) {
  state(1, 0);
  f.set_u8(kM + 0xC4, 0x40);
  run(kMachine, {kManager});
  EXPECT_EQ(state(), 1u);
  EXPECT_TRUE(f.calls_to(kRegisterFile).empty());
  // The load bit 0x40 is clear and the others are set, so the wait must test that bit alone.
  f.set_u8(kM + 0xC4, 0xBF);
  run(kMachine, {kManager});
  EXPECT_EQ(state(), 2u);
  const auto reg = f.calls_to(kRegisterFile);
  ASSERT_EQ(reg.size(), 1u);
  EXPECT_EQ(reg[0].arg(3), 0x80700000u);
  EXPECT_EQ(reg[0].arg(4), 0x1234u);
  EXPECT_EQ(rt::read32(cpu, kM + 0xD0), 0x80770000u);
  // The check on its own answers in r3.
  f.set_u8(kM + 0xC4, 0x40);
  run(kFinishLoad);
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
  f.set_u8(kM + 0xC4, 0x00);
  run(kFinishLoad);
  EXPECT_EQ(cpu.regs.gpr[3], 1u);
  run(kUserDataOf, {kScreen});
  EXPECT_EQ(cpu.regs.gpr[3], rec(kScreen));
}

TEST_F(ArenaForms, LoadCheckAssertsWithTheTextsItsCodeNames) {
  f.stub(kAssert, [](rt::Cpu&) { throw ArenaFormsAssertStop{}; });
  for (const bool object : {false, true}) {
    f.stub(kMapGObj, [object](rt::Cpu& c) { c.regs.gpr[3] = object ? kManager : 0; });
    f.set_u32(kManager + 0x2C, 0);
    f.clear_calls();
    EXPECT_THROW(f.call(kFinishLoad), ArenaFormsAssertStop);
    const auto a = f.calls_to(kAssert);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].arg(3), 0x803E138Cu);
    EXPECT_EQ(a[0].arg(4), object ? 2425u : 2424u);
    // The text address comes from the planted addi words: r13 - 0x1FE0 = 0x804DD020 for a missing
    // object and r13 - 0x1FD0 = 0x804DD030 for a missing record.
    EXPECT_EQ(a[0].arg(5), kSdaBase + (object ? -0x1FD0 : -0x1FE0));
  }
}

TEST_F(ArenaForms, AnnouncingShowsTheFormsPictureOnTheScreen) {
  f.stub(kEnter);
  // Pairs of form and picture mode. They are not the same number throughout: form 5 uses mode 2
  // and form 9 uses mode 5.
  const std::pair<u16, u32> forms[] = {{3, 3}, {4, 4}, {5, 2}, {6, 6}, {9, 5}};
  for (const auto& [form, mode] : forms) {
    // 77 makes the reset to zero visible; the next state counts up from there.
    state(2, 77);
    f.set_u16(kM + 0xDE, form);
    f.clear_calls();
    run(kMachine, {kManager});
    EXPECT_EQ(state(), 3u);
    EXPECT_EQ(timer(), 0);
    const auto enter = f.calls_to(kEnter);
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].arg(3), kScreen);
    EXPECT_EQ(enter[0].arg(4), mode) << form;
    EXPECT_EQ(enter[0].arg(5), 0u);
  }
  // An unknown form: the assertion with the text its code names, then mode 0.
  state(2, 77);
  f.set_u16(kM + 0xDE, 0x8007);
  f.clear_calls();
  run(kMachine, {kManager});
  const auto a = f.calls_to(kAssert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), 0x803E138Cu);
  EXPECT_EQ(a[0].arg(4), 2663u);
  EXPECT_EQ(a[0].arg(5), kSdaBase - 0x1FF0);
  EXPECT_EQ(f.calls_to(kEnter)[0].arg(4), 0u);
  // No screen: nobody is told, the state still advances.
  f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  state(2, 77);
  f.set_u16(kM + 0xDE, 3);
  f.clear_calls();
  run(kMachine, {kManager});
  EXPECT_TRUE(f.calls_to(kEnter).empty());
  EXPECT_EQ(state(), 3u);
}

TEST_F(ArenaForms, DelayEndsAfterItsFramesWithTheRemovalRequestAndSounds) {
  // The timer must exceed the parameter: at 5 it only counts on to 6, and the run that starts at 6
  // ends the delay.
  f.set_u32(kParamBlock + 0x10, 5);
  state(3, 5);
  run(kMachine, {kManager});
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(timer(), 6);
  EXPECT_TRUE(f.calls_to(kSound).empty());
  // The request is bit 0x40 of the old form's own byte, added without disturbing the rest: 0x81
  // becomes 0xC1.
  f.set_u8(rec(kOld) + 0xC4, 0x81);
  run(kMachine, {kManager});
  EXPECT_EQ(state(), 4u);
  EXPECT_EQ(timer(), 0);
  EXPECT_EQ(rt::read8(cpu, rec(kOld) + 0xC4), 0xC1u);
  EXPECT_EQ(args_of(kSound), (std::vector<u32>{480000, 480001}));
}

TEST_F(ArenaForms, SinkingShrinksTheOldFormByTheFusedStep) {
  f.stub(kDebris);
  f.set_u32(kParamBlock + 0x14, 7);
  f.set_u32(kParamBlock + 0x18, 3);
  // The scale has 0.95 to lose, from 1 down to 0.05, over the 7 frames in the parameter at 0x14,
  // so about 0.136 a frame before the stage scale.
  const f32 q = 0.95f / 7.0f;
  const f32 sy = 0.9f;
  // Above the lowest scale: one fused step, at a stage scale where a
  // separate multiply and subtract would round apart.
  f32 s = 1.25f;
  // Walks through neighbouring floats above 1.25 until the two ways of rounding differ. The
  // volatile product forces the separate rounding, which a compiler could otherwise merge into a
  // fused operation, and the ASSERT keeps the test from going on without such a value.
  bool apart = false;
  for (u32 k = 0; k < 4096 && !apart; ++k) {
    s = std::nextafter(s, 2.0f);
    volatile f32 product = s * q;
    apart = -std::fma(s, q, -sy) != sy - product;
  }
  ASSERT_TRUE(apart);
  scale = s;
  // The limit for stopping includes the stage scale, about 0.0625 here. The step from 0.9 ends
  // near 0.73, well above it, so the timer does not move yet.
  const f32 low = 0.05f * s;
  state(4, 0);
  f.set_f32(joint(kOld) + 0x30, sy);
  run(kMachine, {kManager});
  const f32 v = -std::fma(s, q, -sy);
  ASSERT_GT(v, low);
  EXPECT_EQ(single(cpu, joint(kOld) + 0x30), v);
  EXPECT_EQ(timer(), 0);
  EXPECT_EQ(args_of(kDebris), (std::vector<u32>{kManager}));
  EXPECT_EQ(args_of(kQuake), (std::vector<u32>{1}));
  EXPECT_EQ(args_of(kQuake, 4), (std::vector<u32>{0}));
  EXPECT_EQ(args_of(kDirty), (std::vector<u32>{joint(kOld)}));
  // At the lowest: exactly 0.05 and the count.
  f.set_f32(joint(kOld) + 0x30, 0.2f);
  state(4, 3);
  f.clear_calls();
  run(kMachine, {kManager});
  EXPECT_EQ(single(cpu, joint(kOld) + 0x30), 0.05f);
  EXPECT_EQ(timer(), 4);
  EXPECT_EQ(state(), 4u);
  EXPECT_TRUE(f.calls_to(kCreate).empty());
}

TEST_F(ArenaForms, SinkingCreatesTheNewFormLowAndSmall) {
  f.stub(kDebris);
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kNew; });
  f.set_u32(kParamBlock + 0x14, 7);
  f.set_u32(kParamBlock + 0x18, 3);
  f.set_u16(kM + 0xDE, 9);
  f.set_u32(kM + 0xE8, 0);
  f.set_f32(joint(kOld) + 0x30, 0.01f);
  // 4 is greater than the 3 in the parameter at 0x18, so this is the run that ends the hold and
  // creates the new form; the previous test showed that 3 still waits.
  state(4, 4);
  run(kMachine, {kManager});
  const f32 s = f32(scale);
  EXPECT_EQ(single(cpu, joint(kOld) + 0x30), 0.05f);
  const auto rate = f.calls_to(kAnimRate);
  ASSERT_EQ(rate.size(), 1u);
  EXPECT_EQ(rate[0].arg(3), kOld);
  EXPECT_EQ(rate[0].arg(4), 0u);
  EXPECT_EQ(rate[0].arg(5), 7u);
  EXPECT_EQ(rate[0].farg(1), 0.0);
  EXPECT_EQ(args_of(kCreate), (std::vector<u32>{9}));
  // The new form does get the stage scale, 0.05 * 1.25 = 0.0625, while its starting height is -10
  // without it.
  EXPECT_EQ(single(cpu, joint(kNew) + 0x30), 0.05f * s);
  EXPECT_EQ(single(cpu, joint(kNew) + 0x3C), -10.0f);
  EXPECT_EQ(rt::read32(cpu, kM + 0xE8), kNew);
  EXPECT_EQ(timer(), 0);
  EXPECT_EQ(state(), 5u);
  EXPECT_EQ(args_of(kMp57528), (std::vector<u32>{85, 111}));
  EXPECT_EQ(targets().back(), kQuake);
}

// timer is the value before the run, and frames goes to the parameter at 0x14; the rest is
// expected afterwards.
struct ArenaRise {
  i32 timer;
  u32 frames;
  f32 new_scale, new_y, old_y;
  u16 state;
};

TEST_F(ArenaForms, RisingGrowsTheNewFormAndSinksTheOldOneInTurn) {
  f.stub(kDebris);
  const f32 s = f32(scale);
  // d is the timer after its increment and n the number of frames. For timer 2 of 8 this is (0.05
  // + 0.95 * 3 / 8) * 1.25 = 0.5078125. The order of operations is kept because the comparison is
  // exact.
  const auto grow = [s](f32 d, f32 n) { return (0.05f + (0.95f * d) / n) * s; };
  // The new form rises in the first half and the old one sinks in the second. With 8 frames, frame
  // 3 puts the new form at -12.5 * (1 - 3/4) = -3.125 and frame 6 puts the old one at -12.5 * (1 -
  // 2/4) = -6.25. An odd 9 leaves 5 frames to the second part, and a single frame belongs wholly
  // to it.
  const ArenaRise cases[] = {
      {2, 8, grow(3, 8), (-10.0f * s) * (1.0f - 3.0f / 4.0f), 0.0f, 5},
      {5, 8, grow(6, 8), 0.0f, (-10.0f * s) * (1.0f - 2.0f / 4.0f), 5},
      {6, 9, grow(7, 9), 0.0f, (-10.0f * s) * (1.0f - 2.0f / 5.0f), 5},
      {0, 1, grow(1, 1), 0.0f, (-10.0f * s) * (1.0f - 0.0f / 1.0f), 5},
  };
  for (const ArenaRise& c : cases) {
    f.set_u32(kParamBlock + 0x14, c.frames);
    f.set_u32(kM + 0xE4, kOld);
    f.set_u32(kM + 0xE8, kNew);
    // A height no formula here gives, so the zero expected in the first half has to be written.
    f.set_f32(joint(kOld) + 0x3C, 99.0f);
    state(5, c.timer);
    f.clear_calls();
    run(kMachine, {kManager});
    EXPECT_EQ(timer(), c.timer + 1);
    EXPECT_EQ(state(), c.state);
    EXPECT_EQ(single(cpu, joint(kNew) + 0x30), c.new_scale) << c.timer << " " << c.frames;
    EXPECT_EQ(single(cpu, joint(kNew) + 0x3C), c.new_y) << c.timer << " " << c.frames;
    EXPECT_EQ(single(cpu, joint(kOld) + 0x3C), c.old_y) << c.timer << " " << c.frames;
    EXPECT_EQ(args_of(kDebris), (std::vector<u32>{kManager}));
  }
  // The frame after the last: full scale, old form removed, new one current.
  f.set_u32(kParamBlock + 0x14, 8);
  // The timer equals the frame count, so the increment passes it. Scale and height are then set
  // outright, not computed from a fraction.
  state(5, 8);
  f.clear_calls();
  run(kMachine, {kManager});
  EXPECT_EQ(state(), 6u);
  EXPECT_EQ(single(cpu, joint(kNew) + 0x30), s);
  EXPECT_EQ(single(cpu, joint(kNew) + 0x3C), 0.0f);
  EXPECT_EQ(args_of(kRemove), (std::vector<u32>{kOld}));
  EXPECT_EQ(rt::read32(cpu, kM + 0xE4), kNew);
  EXPECT_EQ(rt::read32(cpu, kM + 0xE8), 0u);
  EXPECT_EQ(targets().back(), kQuake);
}

TEST_F(ArenaForms, SettlingAddsTheNewFormsJointsAndDrawsTheNextWait) {
  // The first two words bound the wait in the normal form, the next two the wait in a transformed
  // one.
  f.set_u32(kParamBlock + 0x00, 40);
  f.set_u32(kParamBlock + 0x04, 40);
  f.set_u32(kParamBlock + 0x08, 60);
  f.set_u32(kParamBlock + 0x0C, 50);
  // Back to the normal form: the equal bounds draw nothing, and the buffer's
  // own address goes to the release.
  f.set_u16(kM + 0xDE, 5);
  // The current form receives the add request, bit 0x80: 0x41 becomes 0xC1.
  f.set_u8(rec(kOld) + 0xC4, 0x41);
  state(6, 9);
  run(kMachine, {kManager});
  EXPECT_EQ(rt::read8(cpu, rec(kOld) + 0xC4), 0xC1u);
  EXPECT_EQ(timer(), 40);
  EXPECT_EQ(state(), 0u);
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  EXPECT_EQ(args_of(kRelease), (std::vector<u32>{0x80700000}));
  EXPECT_EQ(args_of(kMp575B0), (std::vector<u32>{85, 111}));
  EXPECT_EQ(f.calls_to(kMp58560).size(), 1u);
  // A transformed form: the other bounds, the smaller first.
  f.set_u16(kM + 0xDE, 6);
  randi = {4};
  state(6, 9);
  f.clear_calls();
  run(kMachine, {kManager});
  EXPECT_EQ(args_of(kRandi), (std::vector<u32>{10}));
  // The difference 60 - 50 = 10 goes to the draw, and the smaller bound plus the draw is 50 + 4 =
  // 54.
  EXPECT_EQ(timer(), 54);
  EXPECT_TRUE(f.calls_to(kRelease).empty());
  EXPECT_TRUE(f.calls_to(kMp575B0).empty());
  // An unknown state does nothing.
  state(7, 9);
  f.clear_calls();
  run(kMachine, {kManager});
  EXPECT_EQ(targets(), (std::vector<u32>{kScale, kSinglePlayer, kStageId}));
  EXPECT_EQ(timer(), 9);
}

TEST_F(ArenaForms, DebrisFallsAlongTheSegmentsByLength) {
  // The lengths add up to 45, and since no two are equal, a wrong segment gives a wrong fraction.
  const f32 lengths[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (u32 i = 0; i < 9; ++i) f.set_f32(kDebrisTable + 16 * i + 0xC, lengths[i]);
  f.set_u32(kM + 0xD4, 0x80000000);  // -0.0 counts as not yet computed
  // The difference is the same for whichever two points are given, so the points are checked by
  // address and the values seen depend on the fraction and the scale alone.
  f.stub(kVecDiff, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(2.0f));
    rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(4.0f));
    rt::write32(c, c.regs.gpr[5] + 8, std::bit_cast<u32>(-8.0f));
  });
  struct Seen {
    f32 x, y, z;
  };
  std::vector<Seen> seen;
  // The vector is copied during the call, since each piece of debris reuses the frame slot.
  // kVecAdd just logs, so the values seen hold the scaled difference without the starting point.
  f.stub(kEffectAt, [&seen](rt::Cpu& c) {
    const u32 v = c.regs.gpr[5];
    seen.push_back({single(c, v), single(c, v + 4), single(c, v + 8)});
  });
  // One run makes five pieces. 0.5 * 45 = 22.5, less the first six lengths (21), leaves 1.5 in
  // segment 6. 0.3 * 45 = 13.5, less 10, leaves 3.5 of the 5 in segment 4. A draw of 1.0 leaves 9
  // of 9 and stays in the last segment.
  randf = {0.0f, 0.5f, 0.999f, 0.3f, 1.0f};
  run(kDebris, {kManager});
  EXPECT_EQ(single(cpu, kM + 0xD4), 45.0f);
  const auto diffs = f.calls_to(kVecDiff);
  ASSERT_EQ(diffs.size(), 5u);
  const u32 segments[5] = {0, 6, 8, 4, 8};
  const f32 total = 45.0f;
  for (u32 k = 0; k < 5; ++k) {
    const u32 i = segments[k];
    EXPECT_EQ(diffs[k].arg(3), kDebrisTable + 16 * (i + 1)) << k;
    EXPECT_EQ(diffs[k].arg(4), kDebrisTable + 16 * i) << k;
    EXPECT_EQ(diffs[k].arg(5), diffs[k].sp + 0x18);
    const f32 draws[5] = {0.0f, 0.5f, 0.999f, 0.3f, 1.0f};
    f32 b = total * draws[k];
    // The lengths are taken off one by one in single precision, because subtracting their sum
    // could round differently.
    for (u32 j = 0; j < i; ++j) b = b - lengths[j];
    const f32 frac = b / lengths[i];
    const f32 s = f32(scale);
    EXPECT_EQ(seen[k].x, (2.0f * frac) * s) << k;
    EXPECT_EQ(seen[k].y, (4.0f * frac) * s) << k;
    EXPECT_EQ(seen[k].z, (-8.0f * frac) * s) << k;
  }
  const auto adds = f.calls_to(kVecAdd);
  ASSERT_EQ(adds.size(), 5u);
  EXPECT_EQ(adds[1].arg(3), diffs[1].sp + 0x18);
  EXPECT_EQ(adds[1].arg(4), kDebrisTable + 16 * 6);
  for (const auto& e : f.calls_to(kEffectAt)) {
    EXPECT_EQ(e.arg(3), 30024u);
    EXPECT_EQ(e.arg(4), 30u);
  }
  // A total already known is kept.
  f.set_f32(kM + 0xD4, 10.0f);
  randf = {0.05f};
  f.clear_calls();
  run(kDebris, {kManager});
  EXPECT_EQ(single(cpu, kM + 0xD4), 10.0f);
  EXPECT_EQ(f.calls_to(kVecDiff)[0].arg(4), kDebrisTable);
}

}  // namespace
}  // namespace korv::game::stage_grardvale_forms_test
