// The CPU attack unit's main paths on the port fixture: the exclusions by
// kind block, the item attack choice, the attack-phase steps, the attack
// decision, the threat scan, the upward attack test, the guided-object
// steering and the shared command scripts, with their callees as stand-ins
// at call sites planted in the guest code.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/cpu_command_sequences.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "testing/fatal_text.h"

namespace korv::game::cpu_attack_choice_smoke {
namespace {

namespace f = fighter;
namespace c = fighter_cpu;

constexpr u32 kFp = 0x80610000;
constexpr u32 kTarget = 0x80614000;
constexpr u32 kOwnGObj = 0x80618000;

constexpr u32 ftCo_800B5AB0 = 0x800B5AB0;
constexpr u32 ftCo_800B658C = 0x800B658C;
constexpr u32 ftCo_800B732C = 0x800B732C;
constexpr u32 ftCo_800B77E8 = 0x800B77E8;
constexpr u32 ftCo_800B8A9C = 0x800B8A9C;
constexpr u32 ftCo_800B9020 = 0x800B9020;
constexpr u32 ftCo_800B9504 = 0x800B9504;
constexpr u32 ftCo_800BB104 = 0x800BB104;
constexpr u32 ftCo_800BB220 = 0x800BB220;
constexpr u32 ftCo_800BB768 = 0x800BB768;
constexpr u32 ftCo_800BB9B4 = 0x800BB9B4;
constexpr u32 ftCo_800BA9A0 = 0x800BA9A0;

constexpr u32 lbColl_8000ACFC = 0x8000ACFC;
constexpr u32 lbColl_80006094 = 0x80006094;
constexpr u32 lb_8000D008 = 0x8000D008;
constexpr u32 mpCheckCeiling = 0x8004F8A4;
constexpr u32 mpCheckAll = 0x80052508;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 ftCo_800A0098 = 0x800A0098;
constexpr u32 ftCo_800A0C8C = 0x800A0C8C;
constexpr u32 ftCo_800A0FB0 = 0x800A0FB0;
constexpr u32 ftCo_800A1AB4 = 0x800A1AB4;
constexpr u32 ftCo_800A1C44 = 0x800A1C44;
constexpr u32 ftCo_800A1CA8 = 0x800A1CA8;
constexpr u32 ftCo_800A2C08 = 0x800A2C08;
constexpr u32 ftCo_800A3134 = 0x800A3134;
constexpr u32 ftCo_800A3200 = 0x800A3200;
constexpr u32 ftCo_IsAlly = 0x800A3844;
constexpr u32 ftCo_800A4E8C = 0x800A4E8C;
constexpr u32 ftCo_800A5980 = 0x800A5980;
constexpr u32 ftCo_800A59E4 = 0x800A59E4;
constexpr u32 ftCo_800B463C = 0x800B463C;
constexpr u32 ftCo_800B46B8 = 0x800B46B8;
constexpr u32 ftCo_800B4880 = 0x800B4880;
constexpr u32 ftCo_800B4AB0 = 0x800B4AB0;
constexpr u32 ftCo_800B52AC = 0x800B52AC;
constexpr u32 ftCo_800B630C = 0x800B630C;
constexpr u32 ftCo_800B63D8 = 0x800B63D8;
constexpr u32 ftCo_800B885C = 0x800B885C;
constexpr u32 ftCo_800B89CC = 0x800B89CC;
constexpr u32 ftCo_800B920C = 0x800B920C;
constexpr u32 ftCo_800B92D4 = 0x800B92D4;
constexpr u32 ftCo_800B9340 = 0x800B9340;
constexpr u32 ftCo_800B9CBC = 0x800B9CBC;
constexpr u32 ftCo_800B9F6C = 0x800B9F6C;
constexpr u32 ftCo_800BA2E8 = 0x800BA2E8;
constexpr u32 it_8026C1B4 = 0x8026C1B4;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 assert_fn = 0x80388220;

// Indexed by fighter kind, four bytes an entry, each holding the guest address of a block inside
// ftCo_800B77E8.
constexpr u32 kKindTable = 0x803C613C;
constexpr u32 kItemKindTable = 0x803C61BC;
// Holds a pointer to the attack data, not the data itself, so decision_data has to fill in both.
constexpr u32 kAttackDataPointer = 0x804D64FC;
constexpr u32 kProcessLists = 0x804D782C;
// The constructor stores 2^52 + 2^31 here, the bias PowerPC code subtracts when it converts a
// signed 32-bit integer to a double.
constexpr u32 kIntBias = 0x804D8A10;

// Encodes a PowerPC branch with link. The unsigned subtraction wraps for a backward branch and the
// mask keeps the 26-bit word-aligned offset: from 0x800B77E8 to 0x800A1C44 the difference is
// 0xFFFEA45C and the instruction 0x4BFEA45D.
u32 bl(u32 from, u32 to) { return 0x48000001u | ((to - from) & 0x03FFFFFCu); }

// Public, as the set-up helpers of several cases reach into it.
class CpuAttackSmoke : public ::testing::Test {
 public:
  CpuAttackSmoke() {
    fx.register_unit("vantor/ft/ftcpuattack");
    // The single-byte and the pair writer append to the same list, so `pushed` is the script in
    // the order it was written, with pairs flattened. Arguments are cut to their low byte, as a
    // script byte would be.
    stand_in(ftCo_800B463C, [this](rt::Cpu& cpu) { pushed.push_back(cpu.regs.gpr[4] & 0xFF); });
    stand_in(ftCo_800B46B8, [this](rt::Cpu& cpu) {
      pushed.push_back(cpu.regs.gpr[4] & 0xFF);
      pushed.push_back(cpu.regs.gpr[5] & 0xFF);
    });
    fx.set_f64(kIntBias, 4503601774854144.0);
    fx.set_u32(kFp + f::gobj, kOwnGObj);
  }

  // One stand-in per callee: it answers r3 as `answer` set it, then runs
  // its effect.
  void stand_in(u32 addr, std::function<void(rt::Cpu&)> effect = nullptr) {
    // A later call with an effect replaces the earlier one, while a call without an effect keeps
    // it. That lets answer() and plant() be used before or after an effect is set.
    if (effect) effects[addr] = std::move(effect);
    if (!stood_in.insert(addr).second) return;
    // The stub looks up the answer and the effect when it is called, not when it is installed, so
    // a test can change either between two runs. The answer goes into r3 first, which leaves the
    // effect free to overwrite it.
    fx.stub(addr, [this, addr](rt::Cpu& cpu) {
      if (const auto a = answers.find(addr); a != answers.end()) cpu.regs.gpr[3] = a->second;
      if (const auto e = effects.find(addr); e != effects.end()) e->second(cpu);
    });
  }
  void answer(u32 addr, u32 value) {
    answers[addr] = value;
    stand_in(addr);
  }
  void answer_float(u32 addr, f64 value) {
    // Sets f1 through the effect slot and leaves r3 to answer(). It therefore replaces an effect
    // already set for the same address.
    stand_in(addr, [value](rt::Cpu& cpu) { cpu.regs.fpr[1] = {value, value}; });
  }
  // The calls of `function` from its start, one bl each in the order given,
  // then a blr; each callee gets a stand-in.
  void plant(u32 function, const std::vector<u32>& callees) {
    u32 at = function;
    for (const u32 callee : callees) {
      fx.set_u32(at, bl(at, callee));
      at += 4;
      stand_in(callee);
    }
    fx.set_u32(at, 0x4E800020);
  }
  // Loads r3 to r5 and returns r3. Float arguments are not touched, so a test that needs f1 must
  // set it before calling run.
  u32 run(u32 addr, u32 r3 = kFp, u32 r4 = 0, u32 r5 = 0) {
    fx.cpu().regs.gpr[3] = r3;
    fx.cpu().regs.gpr[4] = r4;
    fx.cpu().regs.gpr[5] = r5;
    fx.call(addr);
    return fx.cpu().regs.gpr[3];
  }
  u32 word(u32 addr) { return rt::read32(fx.cpu(), addr); }
  u8 byte(u32 addr) { return rt::read8(fx.cpu(), addr); }
  // Reads the list back from guest memory, trusting the count byte for its length, so the count
  // and the entries are checked together.
  std::vector<u32> excluded() {
    std::vector<u32> out;
    for (u32 i = 0; i < byte(kFp + c::excluded_attack_count); ++i) out.push_back(word(kFp + c::excluded_attacks + 4 * i));
    return out;
  }
  void set_pos(u32 fighter, f32 x, f32 y) {
    fx.set_f32(fighter + f::cur_pos, x);
    fx.set_f32(fighter + f::cur_pos + 4, y);
  }

  // Belongs to one test, as gtest builds a new fixture object for each, so stubs and guest memory
  // don't carry over between cases.
  testing::PortFixture fx;
  std::vector<u32> pushed;
  std::map<u32, u32> answers;
  std::map<u32, std::function<void(rt::Cpu&)>> effects;
  std::set<u32> stood_in;
};

// Exclusions.

void plant_exclusions(CpuAttackSmoke& t) {
  // One call of ftCo_800A1C44 is followed by ten pairs, so the probe of pair i returns at 12 + 8 *
  // i.
  std::vector<u32> calls{ftCo_800A1C44};
  for (u32 i = 0; i < 10; ++i) {
    calls.push_back(mpCheckAll);
    calls.push_back(ftCo_800A0FB0);
  }
  t.plant(ftCo_800B77E8, calls);
}

TEST_F(CpuAttackSmoke, TwoCheckBlockFillsTheListAndDropsTheRest) {
  plant_exclusions(*this);
  // Sends kind 2 to the block at this address; the table entry has to be the start of a block the
  // port knows.
  fx.set_u32(kKindTable + 4 * 2, 0x800B7B2C);
  fx.set_u32(kFp + f::kind, 2);
  fx.set_u32(kFp + c::cpu_type, 7);
  for (u32 i = 0; i < 5; ++i) fx.set_u32(kFp + c::excluded_attacks + 4 * i, i + 1);
  // Five entries are already there, so three more bring the list to eight. The test expects
  // exactly 52, 38 and 27 to be added and the first five to keep their places.
  fx.set_u8(kFp + c::excluded_attack_count, 5);
  set_pos(kFp, 100.0f, 5.0f);
  // Facing left turns the offsets 7 and 9 into x = 100 - 7 = 93 and 100 - 9 = 91. The probe runs
  // vertically at that x, from 5 + 10 = 15 down to 5 - 20 = -15.
  fx.set_f32(kFp + f::facing_dir, -1.0f);
  fx.set_f32(0x804D8AB0, 7.0f);
  fx.set_f32(0x804D8AB4, 9.0f);
  fx.set_f64(0x804D8A68, 10.0);
  fx.set_f64(0x804D8A70, 20.0);
  fx.set_f32(0x804D89D8, 0.25f);
  answer(ftCo_800A0FB0, 0);
  run(ftCo_800B77E8);
  EXPECT_EQ(excluded(), (std::vector<u32>{1, 2, 3, 4, 5, 52, 38, 27}));
  EXPECT_TRUE(fx.calls_to(ftCo_800A1C44).empty());
  EXPECT_TRUE(fx.calls_to(mpCheckAll).empty());  // no target
  const auto probes = fx.calls_to(ftCo_800A0FB0);
  ASSERT_EQ(probes.size(), 2u);
  const f64 px[] = {93.0, 91.0};
  // Offsets of the two probes' result areas in the caller's frame. The second pointer of each
  // probe lies 0x18 beyond the first.
  const u32 scratch[] = {0x10C, 0xE8};
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(probes[i].farg(1), px[i]);
    EXPECT_EQ(probes[i].farg(3), px[i]);
    EXPECT_EQ(probes[i].farg(2), 15.0);
    EXPECT_EQ(probes[i].farg(4), -15.0);
    EXPECT_EQ(probes[i].farg(5), 0.25);
    EXPECT_EQ(probes[i].arg(3), probes[i].sp + scratch[i]);
    EXPECT_EQ(probes[i].arg(4), probes[i].sp + scratch[i] + 0x18);
    EXPECT_EQ(probes[i].arg(9), 0xFFFFFFFFu);
  }
  // These offsets are the probes of the third and fourth planted pairs: 12 + 8 * 2 = 0x1C and 12 +
  // 8 * 3 = 0x24.
  EXPECT_EQ(return_offsets(fx, ftCo_800B77E8, ftCo_800A0FB0), (std::vector<u32>{0x1C, 0x24}));
}

TEST_F(CpuAttackSmoke, ScaleBlockExcludesByStateVariantAndSize) {
  plant_exclusions(*this);
  fx.set_u32(kKindTable + 4 * 3, 0x800B8734);
  fx.set_u32(kFp + f::kind, 3);
  fx.set_u32(kFp + c::target_fighter, kTarget);
  fx.set_u32(kFp + f::ground_or_air, 1);
  fx.set_f32(kFp + f::scale, 1.0f);
  // The target is twice the fighter's size, which gives the block's size comparison something to
  // act on. No probe may be made on this path.
  fx.set_f32(kTarget + f::scale, 2.0f);
  answer(ftCo_800A1C44, 0);
  run(ftCo_800B77E8);
  EXPECT_EQ(excluded(), (std::vector<u32>{38, 18, 17}));
  EXPECT_TRUE(fx.calls_to(ftCo_800A0FB0).empty());
}

TEST_F(CpuAttackSmoke, KindTableEntryInsideTheFunctionButNoBlockStops) {
  plant_exclusions(*this);
  // The address is 0x18 bytes into ftCo_800B77E8 but starts no block. The port must stop with a
  // message that names it rather than carry on with some other block.
  fx.set_u32(kKindTable + 4 * 4, 0x800B7800);
  fx.set_u32(kFp + f::kind, 4);
  answer(ftCo_800A1C44, 0);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { run(ftCo_800B77E8); }),
            "internal error: entered unreachable code: ftCo_800B77E8: no block at 0x800b7800");
}

// Item attack choice.

constexpr u32 kItem = 0x80640000;
constexpr u32 kItemAttrs = 0x80641000;
constexpr u32 kCandidates = 0x80630000;

// Describes an item and a candidate list for a fighter of level 5. Each candidate takes 36 bytes:
// the code at 0, a range of -10 to 10 on two axes from 8, and the level it needs at 32.
void item_choice_data(CpuAttackSmoke& t) {
  auto& fx = t.fx;
  fx.set_f32(0x804D89D8, 0.0f);
  fx.set_f64(0x804D89E0, 0.5);
  fx.set_f32(0x804D89F0, 0.0001f);
  fx.set_f32(0x804D89F4, -0.0001f);
  fx.set_f32(0x804D89F8, 1.0f);
  fx.set_f64(0x804D8A00, 3.0);
  fx.set_f64(0x804D8A08, 1.0);
  fx.set_f32(kFp + f::facing_dir, 1.0f);
  fx.set_f32(kFp + f::scale, 1.0f);
  fx.set_u32(kFp + c::level, 5);
  fx.set_u32(kItem + 0xCC, kItemAttrs);
  for (u32 i = 0; i < 4; ++i) fx.set_f32(kItem + 0xC1C + 4 * i, 1.0f);
  // Two candidates and the end record; the second needs level 9.
  const u32 codes[] = {5, 6};
  // At level 5 the first candidate qualifies and the second does not, so code 6 must not come out
  // of the choice.
  const u32 levels[] = {0, 9};
  for (u32 n = 0; n < 2; ++n) {
    const u32 e = kCandidates + 36 * n;
    fx.set_u32(e, codes[n]);
    fx.set_u32(e + 4, 3);
    fx.set_f32(e + 8, -10.0f);
    fx.set_f32(e + 12, 10.0f);
    fx.set_f32(e + 16, -10.0f);
    fx.set_f32(e + 20, 10.0f);
    fx.set_f32(e + 24, 1.0f);
    fx.set_u32(e + 28, 1);
    fx.set_u32(e + 32, levels[n]);
  }
  // A zero code ends the list. It sits at 2 * 36 = 72, right after the two records.
  fx.set_u32(kCandidates + 72, 0);
  t.plant(ftCo_800B5AB0, {TUL_Randf, assert_fn});
  t.answer_float(TUL_Randf, 0.5);
}

TEST_F(CpuAttackSmoke, ItemChoiceDrawsAmongTheCandidatesThatHit) {
  item_choice_data(*this);
  EXPECT_EQ(run(ftCo_800B5AB0, kFp, kItem, kCandidates), 5u);
  const auto draws = fx.calls_to(TUL_Randf);
  // A draw is made even with a single candidate left. The frame slot is read through the sp
  // recorded at that call.
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(word(draws[0].sp + 0x34), 5u);  // the candidate copied into the frame
}

TEST_F(CpuAttackSmoke, ItemChoiceWithoutCandidatesDrawsNothing) {
  item_choice_data(*this);
  // Excluding code 5 leaves nothing, since code 6 already fails on level. The result is 0 and no
  // random number is used up.
  fx.set_u32(kFp + c::excluded_attacks, 5);
  fx.set_u8(kFp + c::excluded_attack_count, 1);
  EXPECT_EQ(run(ftCo_800B5AB0, kFp, kItem, kCandidates), 0u);
  EXPECT_TRUE(fx.calls_to(TUL_Randf).empty());
  // A null candidate list also gives 0.
  EXPECT_EQ(run(ftCo_800B5AB0, kFp, kItem, 0), 0u);
}

// Attack-phase steps.

void plant_variant_a(CpuAttackSmoke& t) {
  // The order matters for the offsets checked below: the three calls of ftCo_800A0C8C return at
  // 0x04, 0x34 and 0x44, so the offset tells which way the phase ended.
  t.plant(ftCo_800B658C, {ftCo_800A0C8C, TUL_Randf, ftCo_800BA2E8, ftCo_800B920C, ftCo_800B92D4, ftCo_800B9340,
                          ftCo_800B463C, ftCo_800B46B8, ftCo_800B463C, ftCo_800B46B8, ftCo_800B9504, ftCo_800B630C,
                          ftCo_800A0C8C, ftCo_800A2C08, ftCo_800A0098, ftCo_800B8A9C, ftCo_800A0C8C, ftCo_800B63D8,
                          ftCo_800B4880});
}

TEST_F(CpuAttackSmoke, AttackPhaseWithoutTargetEndsThePhase) {
  plant_variant_a(*this);
  // With no target the mode goes from 2 to the resume mode 6, and the pending script 9 has to
  // survive. One call in all shows that nothing else was tried.
  fx.set_u32(kFp + c::resume_mode, 6);
  fx.set_u32(kFp + c::mode, 2);
  fx.set_u32(kFp + c::chosen_attack_script, 9);
  run(ftCo_800B658C);
  EXPECT_EQ(word(kFp + c::mode), 6u);
  EXPECT_EQ(word(kFp + c::chosen_attack_script), 9u);
  EXPECT_EQ(call_texts(fx).size(), 1u);
  EXPECT_EQ(return_offsets(fx, ftCo_800B658C, ftCo_800A0C8C), (std::vector<u32>{0x04}));
}

TEST_F(CpuAttackSmoke, AttackPhaseRTapThenStopDropsThePendingAttack) {
  plant_variant_a(*this);
  fx.set_u32(kFp + c::target_fighter, kTarget);
  fx.set_u32(kFp + f::kind, 13);
  fx.set_u32(kFp + f::motion_state_id, 344);
  fx.set_u32(kFp + c::chosen_attack_script, 9);
  // An answer of 1 stops the step after the R tap has been written. The pending script is cleared
  // without being copied, and the exit goes through the second ftCo_800A0C8C site, at 0x34.
  answer(ftCo_800B630C, 1);
  run(ftCo_800B658C);
  EXPECT_EQ(pushed, (std::vector<u32>{0x09, 0x8E, 0x01, 0x0A, 0x8E, 0x05}));
  EXPECT_EQ(word(kFp + c::chosen_attack_script), 0u);
  EXPECT_TRUE(fx.calls_to(ftCo_800B4880).empty());
  EXPECT_EQ(return_offsets(fx, ftCo_800B658C, ftCo_800A0C8C), (std::vector<u32>{0x34}));
}

TEST_F(CpuAttackSmoke, AttackPhaseQueuesThePendingScriptAfterAWait) {
  plant_variant_a(*this);
  fx.set_u32(kFp + c::target_fighter, kTarget);
  fx.set_u32(kFp + c::chosen_attack_script, 9);
  // An answer of 0 lets the step continue: ftCo_800B63D8 runs once, script 9 is handed to
  // ftCo_800B4880, and the pending field is cleared so that it is not queued again.
  answer(ftCo_800B630C, 0);
  run(ftCo_800B658C);
  const auto copies = fx.calls_to(ftCo_800B4880);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].arg(4), 9u);
  EXPECT_EQ(fx.calls_to(ftCo_800B63D8).size(), 1u);
  EXPECT_EQ(word(kFp + c::chosen_attack_script), 0u);
}

TEST_F(CpuAttackSmoke, VariantBCountsTheChoosersAttack) {
  plant(ftCo_800B9020, {ftCo_800A0C8C, ftCo_800B920C, ftCo_800B92D4, ftCo_800B9340, ftCo_800B9504, ftCo_800B630C,
                        ftCo_800B46B8, ftCo_800B46B8, ftCo_800A0C8C, ftCo_800B4880, ftCo_800B9CBC, ftCo_800A0C8C,
                        ftCo_800B4880, ftCo_800A0C8C});
  fx.set_u32(kFp + c::target_fighter, kTarget);
  fx.set_u32(kFp + c::attack_count, 4);
  answer(ftCo_800B630C, 0);
  answer(ftCo_800B9CBC, 1);
  // Plays the chooser's part by writing script 21 into the fighter, while the answer 1 set above
  // still goes into r3. Both are needed: one reports that something was chosen, the other says
  // what.
  stand_in(ftCo_800B9CBC, [](rt::Cpu& cpu) { rt::write32(cpu, kFp + c::chosen_attack_script, 21); });
  run(ftCo_800B9020);
  // Two sites call ftCo_800B4880, at 0x28 and 0x34. The second is the one after the chooser, and
  // the attack count goes from 4 to 5 on that path.
  EXPECT_EQ(return_offsets(fx, ftCo_800B9020, ftCo_800B4880), (std::vector<u32>{0x34}));
  EXPECT_EQ(fx.calls_to(ftCo_800B4880)[0].arg(4), 21u);
  EXPECT_EQ(word(kFp + c::attack_count), 5u);
  EXPECT_EQ(word(kFp + c::chosen_attack_script), 0u);
}

// Attack decision.

constexpr u32 kAttackData = 0x80650000;

void decision_data(CpuAttackSmoke& t) {
  auto& fx = t.fx;
  fx.set_u32(kAttackDataPointer, kAttackData);
  // Seven pointer fields each get a table of their own, whose slot for kind 2 holds 0x80660000
  // plus the field's offset. The list address passed to a chooser thus names the field it came
  // from: 0x80660018 means field 0x18.
  for (u32 field = 0x04; field <= 0x1C; field += 4) {
    const u32 table = kAttackData + 0x100 * field;
    fx.set_u32(kAttackData + field, table);
    fx.set_u32(table + 4 * 2, 0x80660000 + field);  // kind 2's list
  }
  // Six distinct floats, 1.5 to 6.5, so the value a chooser receives shows which slot was read;
  // 2.5 is the second, at 0x28.
  for (u32 n = 0; n < 6; ++n) fx.set_f32(kAttackData + 0x24 + 4 * n, 1.5f + f32(n));
  fx.set_u32(kFp + f::kind, 2);
  // This bit enables the decision; with the byte at 0 the function returns 0 before it changes a
  // field or makes a call.
  fx.set_u8(kFp + c::flags_f9, 0x20);
  fx.set_u32(kFp + c::target_fighter, kTarget);
  fx.set_f32(kFp + f::scale, 1.0f);
  fx.set_f32(kTarget + f::scale, 1.0f);
  // Each of these answers 0 by default, so a test has to set just the answers that steer it to its
  // own branch.
  for (const u32 callee : {ftCo_800A1C44, ftCo_800B885C, ftCo_800A1CA8, ftCo_800B77E8, ftCo_800A3134, ftCo_800A3200,
                           ftCo_800B9F6C, ftCo_800B5AB0})
    t.answer(callee, 0);
}

TEST_F(CpuAttackSmoke, DecisionWithoutTheAttackOptionTouchesNothing) {
  decision_data(*this);
  fx.set_u8(kFp + c::flags_f9, 0);
  fx.set_u8(kFp + c::excluded_attack_count, 3);
  fx.set_u32(kFp + c::chosen_attack_script, 7);
  EXPECT_EQ(run(ftCo_800B8A9C), 0u);
  EXPECT_EQ(byte(kFp + c::excluded_attack_count), 3u);
  EXPECT_EQ(word(kFp + c::chosen_attack_script), 7u);
  EXPECT_TRUE(fx.calls().empty());
}

TEST_F(CpuAttackSmoke, DecisionFallsThroughToTheGeneralTable) {
  decision_data(*this);
  answer(ftCo_800A0FB0, 1);  // floor below the target
  answer(ftCo_800B4AB0, 33);
  EXPECT_EQ(run(ftCo_800B8A9C), 1u);
  EXPECT_EQ(word(kFp + c::chosen_attack_script), 33u);
  const auto choices = fx.calls_to(ftCo_800B4AB0);
  ASSERT_EQ(choices.size(), 1u);
  // The return address pins the call site, because the same chooser is reached from more than one
  // place: the test over empty space passes it another list.
  EXPECT_EQ(choices[0].lr, 0x800B8FB0u);
  EXPECT_EQ(choices[0].arg(4), kTarget);
  EXPECT_EQ(choices[0].arg(5), 0x80660004u);
  EXPECT_EQ(byte(kFp + c::flags_f8), 0u);
}

TEST_F(CpuAttackSmoke, DecisionTakesTheHeldItemsValueThroughTheJumpTable) {
  decision_data(*this);
  constexpr u32 kHeld = 0x80670000;
  constexpr u32 kHeldItem = 0x80671000;
  fx.set_u32(kFp + f::held_item, kHeld);
  // The held object is reached in two steps, its data pointer at 0x2C and then the kind at 0x10.
  fx.set_u32(kHeld + 0x2C, kHeldItem);
  fx.set_u32(kHeldItem + 0x10, 12);
  // Item kind 12 is expected to use the second entry of the table, which fits an index of the kind
  // less 11.
  fx.set_u32(kItemKindTable + 4, 0x800B8DE0);
  answer(ftCo_800A59E4, 1);
  answer(ftCo_800B52AC, 44);
  EXPECT_EQ(run(ftCo_800B8A9C), 1u);
  const auto choices = fx.calls_to(ftCo_800B52AC);
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices[0].farg(1), 2.5);
  EXPECT_EQ(choices[0].arg(5), 0x80660018u);
  EXPECT_EQ(choices[0].lr, 0x800B8E54u);
  EXPECT_EQ(word(kFp + c::chosen_attack_script), 44u);
}

TEST_F(CpuAttackSmoke, DecisionOverEmptySpaceMarksTheOffstagePick) {
  decision_data(*this);
  answer(ftCo_800A0FB0, 0);
  answer(ftCo_800B4AB0, 12);
  // Starts with the top bit set to show that the pick sets the low bit and keeps the rest: 0x80
  // becomes 0x81. The list comes from field 0x1C here, where the case with a floor used field
  // 0x04.
  fx.set_u8(kFp + c::flags_f8, 0x80);
  EXPECT_EQ(run(ftCo_800B8A9C), 1u);
  EXPECT_EQ(byte(kFp + c::flags_f8), 0x81u);
  EXPECT_EQ(fx.calls_to(ftCo_800B4AB0)[0].arg(5), 0x8066001Cu);
  EXPECT_EQ(fx.calls_to(ftCo_800A0FB0)[0].lr, 0x800B8F30u);
}

// Threat scan.

TEST_F(CpuAttackSmoke, ThreatScanRecordsTheFirstThreateningFighter) {
  constexpr u32 kHeads = 0x80680000;
  constexpr u32 kOtherGObj = 0x80681000;
  constexpr u32 kOther = 0x80682000;
  plant(ftCo_800BB9B4, {ftCo_800A1C44, ftCo_IsAlly, ftCo_800BB104, ftCo_800BB768, it_8026C1B4, ftCo_800BB220});
  fx.set_u32(kProcessLists, kHeads);
  // The fighter list starts at 0x20 in the heads, and its first entry is the scanning fighter
  // itself. It must be passed over, so the single threat test is made on the next object.
  fx.set_u32(kHeads + 0x20, kOwnGObj);
  fx.set_u32(kOwnGObj + 0x8, kOtherGObj);
  fx.set_u32(kOtherGObj + 0x2C, kOther);
  // Bits 5 and 6 start clear and the others set. The answer 5 masked to two bits is 1, so the byte
  // becomes 0x9F | 0x20 = 0xBF and the scan returns 1.
  fx.set_u8(kFp + c::flags_f8, 0x9F);
  // Half of the body height 8 is 4. It is passed as the radius and also raises the centre from y =
  // 2 to 6.
  fx.set_f32(0x804D8A4C, 0.5f);
  fx.set_f32(kFp + c::body_height, 8.0f);
  set_pos(kFp, 1.0f, 2.0f);
  answer(ftCo_800A1C44, 0);
  answer(ftCo_IsAlly, 0);
  answer(ftCo_800BB104, 0);
  answer(ftCo_800BB768, 5);  // only the low two bits count
  EXPECT_EQ(run(ftCo_800BB9B4), 1u);
  EXPECT_EQ(byte(kFp + c::flags_f8), 0xBFu);
  EXPECT_EQ(word(kFp + c::threat_fighter), kOther);
  EXPECT_EQ(word(kFp + c::threat_item), 0u);
  const auto tests = fx.calls_to(ftCo_800BB104);
  ASSERT_EQ(tests.size(), 1u);
  EXPECT_EQ(tests[0].arg(4), kOther);
  EXPECT_EQ(tests[0].farg(1), 4.0);
  EXPECT_EQ(rt::read32(fx.cpu(), tests[0].arg(5) + 4), 0x40C00000u);  // centre y 2 + 4
  // A fighter has been found, so the scan must end before it reaches the items.
  EXPECT_TRUE(fx.calls_to(it_8026C1B4).empty());
}

TEST_F(CpuAttackSmoke, FighterCapsuleSweptAheadTouchesTheBody) {
  constexpr u32 kOther = 0x80682000;
  constexpr u32 kCentre = 0x80690000;
  plant(ftCo_800BB104, {lbColl_8000ACFC, lbColl_80006094});
  fx.set_f32(0x804D8B58, 2.0f);
  // Capsules are 0x138 bytes apart. Filling in the second one shows that the loop steps over the
  // first, and the single contact test confirms it.
  const u32 capsule = kOther + f::hitboxes + 0x138;  // the second
  fx.set_u32(capsule, 2);
  fx.set_f32(capsule + 0x1C, 3.0f);
  fx.set_f32(capsule + 0x4C, 10.0f);
  fx.set_f32(capsule + 0x58, 4.0f);
  answer(lbColl_8000ACFC, 0);
  answer(lbColl_80006094, 1);
  // The body radius travels in f1, which run() does not set, and must arrive unchanged as the
  // second float of the contact test.
  fx.cpu().regs.fpr[1] = {6.0, 6.0};
  EXPECT_EQ(run(ftCo_800BB104, kFp, kOther, kCentre), 1u);
  const auto contacts = fx.calls_to(lbColl_80006094);
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(contacts[0].arg(3), capsule + 0x4C);
  EXPECT_EQ(rt::read32(fx.cpu(), contacts[0].arg(4)), 0x41B00000u);  // 2 * (10 - 4) + 10 = 22
  EXPECT_EQ(contacts[0].arg(5), kCentre);
  // The body is given as start and end of its own sweep, so it counts as standing still; in the
  // item test at level 9 the end is moved by the fighter's motion.
  EXPECT_EQ(contacts[0].arg(6), kCentre);
  EXPECT_EQ(contacts[0].farg(1), 3.0);
  EXPECT_EQ(contacts[0].farg(2), 6.0);
}

TEST_F(CpuAttackSmoke, ItemTestAtTopLevelLooksOneFrameAhead) {
  constexpr u32 kCentre = 0x80690000;
  plant(ftCo_800BB220, {ftLib_IsFighter, ftCo_IsAlly, ftCo_800A5980, TUL_Randf, TUL_Randf,
                        TUL_Randf, lbColl_8000ACFC, lbColl_80006094, lbColl_8000ACFC, lbColl_80006094, lbColl_8000ACFC,
                        lbColl_80006094});
  // At level 9 no random number is drawn, although three draw sites are planted.
  fx.set_u32(kFp + c::level, 9);
  fx.set_f32(kFp + f::pos_delta, 2.0f);
  fx.set_f32(kCentre, 1.0f);
  const u32 capsule = kItem + 0x5D4;
  fx.set_u32(capsule, 2);
  fx.set_u32(capsule + 0x30, 8);
  answer(ftLib_IsFighter, 0);
  answer(ftCo_800A5980, 0);
  answer(lbColl_8000ACFC, 0);
  answer(lbColl_80006094, 1);
  EXPECT_EQ(run(ftCo_800BB220, kFp, kItem, kCentre), 2u);
  EXPECT_TRUE(fx.calls_to(TUL_Randf).empty());
  const auto contacts = fx.calls_to(lbColl_80006094);
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_EQ(rt::read32(fx.cpu(), contacts[0].arg(6)), 0x40400000u);  // swept body x: 1 + 2
  // Of the three pairs of collision calls the last is used: the twelfth planted call returns at 4
  // * 12 = 0x30.
  EXPECT_EQ(return_offsets(fx, ftCo_800BB220, lbColl_80006094), (std::vector<u32>{0x30}));
}

TEST_F(CpuAttackSmoke, SpecialActionThreatAboveWithinReach) {
  plant(ftCo_800BB768, {ftCo_800A0FB0, ftCo_800A0FB0, ftCo_800A1AB4});
  fx.set_u32(kTarget + f::kind, 13);
  fx.set_u32(kTarget + f::motion_state_id, 353);
  // The reach limit is strict: a distance of 20 is a threat and one of exactly 30 is not.
  fx.set_f64(0x804D8A50, 30.0);
  set_pos(kFp, 0.0f, 10.0f);
  set_pos(kTarget, 0.0f, 0.0f);
  answer_float(ftCo_800A1AB4, 20.0);
  EXPECT_EQ(run(ftCo_800BB768, kFp, kTarget), 1u);
  answer_float(ftCo_800A1AB4, 30.0);
  EXPECT_EQ(run(ftCo_800BB768, kFp, kTarget), 0u);
  // With both at the same height the fighter is no longer above the target, so the result is 0
  // before the distance is asked for.
  set_pos(kFp, 0.0f, 0.0f);
  // Drops the calls of the first two runs, which did ask for the distance and would make the
  // emptiness check fail.
  fx.clear_calls();
  EXPECT_EQ(run(ftCo_800BB768, kFp, kTarget), 0u);
  EXPECT_TRUE(fx.calls_to(ftCo_800A1AB4).empty());
}

// Upward attack.

TEST_F(CpuAttackSmoke, UpwardAttackOnTheLedgeNeedsASteepAngle) {
  fx.set_u32(kFp + c::target_fighter, kTarget);
  set_pos(kFp, 0.0f, 0.0f);
  set_pos(kTarget, 3.0f, 10.0f);
  fx.set_f32(0x804D8A78, 1.0f);
  answer(ftCo_800A3200, 1);
  answer(mpCheckCeiling, 0);
  answer_float(ftCo_800A1AB4, 5.0);
  answer_float(lb_8000D008, 1.25);
  EXPECT_EQ(run(ftCo_800B732C), 1u);
  const auto angles = fx.calls_to(lb_8000D008);
  ASSERT_EQ(angles.size(), 1u);
  EXPECT_EQ(angles[0].farg(1), 10.0);
  EXPECT_EQ(angles[0].farg(2), 3.0);
  EXPECT_EQ(angles[0].lr, 0x800B7410u);
  EXPECT_EQ(fx.calls_to(mpCheckCeiling)[0].lr, 0x800B73C8u);
  answer_float(lb_8000D008, 0.5);
  EXPECT_EQ(run(ftCo_800B732C), 0u);
}

// Guided object.

void guided_object(CpuAttackSmoke& t, f32 object_x) {
  auto& fx = t.fx;
  t.plant(ftCo_800B9504, {ftCo_800A0C8C, assert_fn, ftCo_800A4E8C, ftCo_800A0C8C, ftCo_800B463C, ftCo_800B46B8,
                          ftCo_800B46B8, ftCo_800B46B8, ftCo_800B463C, ftCo_800B46B8, ftCo_800B46B8, ftCo_800B463C});
  // The object's x is found through two pointers, from the fighter's field to the object and from
  // 0x28 there to the data with x at 0x38. With the opponent at x = 20, the tests put the object
  // at 30 or at 10.
  fx.set_u32(kFp + f::x222C, 0x80620000);
  fx.set_u32(0x80620000 + 0x28, 0x80621000);
  fx.set_f32(0x80621000 + 0x38, object_x);
  fx.set_f64(0x804D8AE8, 5.0);
  fx.set_f32(0x804D8A2C, 3.0f);
  t.set_pos(kTarget, 20.0f, 0.0f);
  t.answer(ftCo_800A4E8C, kTarget);
}

TEST_F(CpuAttackSmoke, GuidedObjectBeyondTheOpponentStops) {
  guided_object(*this, 30.0f);
  run(ftCo_800B9504);
  // One single byte, three pairs and a closing single byte, matching the first five planted writer
  // calls.
  EXPECT_EQ(pushed, (std::vector<u32>{0x04, 0x80, 0x00, 0x81, 0x00, 0x8E, 0x01, 0x7F}));
  EXPECT_EQ(fx.calls_to(ftCo_800A4E8C)[0].arg(4), fx.calls_to(ftCo_800A4E8C)[0].sp + 0x14);
}

TEST_F(CpuAttackSmoke, GuidedObjectShortOfTheOpponentSteersUp) {
  guided_object(*this, 10.0f);
  run(ftCo_800B9504);
  // One pair, 0x81 with operand 0x7F, followed by the single 0x7F that ends the script.
  EXPECT_EQ(pushed, (std::vector<u32>{0x81, 0x7F, 0x7F}));
}

TEST_F(CpuAttackSmoke, GuidedObjectWithoutOpponentEndsThePhase) {
  guided_object(*this, 10.0f);
  // Overrides the answer set by guided_object. The stored target has to be cleared and the mode
  // set to the resume mode, even though a target was there before the search.
  answer(ftCo_800A4E8C, 0);
  fx.set_u32(kFp + c::target_fighter, kTarget);
  fx.set_u32(kFp + c::resume_mode, 3);
  run(ftCo_800B9504);
  EXPECT_EQ(word(kFp + c::target_fighter), 0u);
  EXPECT_EQ(word(kFp + c::mode), 3u);
  EXPECT_EQ(return_offsets(fx, ftCo_800B9504, ftCo_800A0C8C), (std::vector<u32>{0x10}));
}

// Shared command scripts, from the sites of a caller's guest code.

TEST_F(CpuAttackSmoke, HeldRWaitsByLevelOnlyInItsState) {
  plant(ftCo_800BA9A0, {ftCo_800B46B8, ftCo_800B46B8, ftCo_800B463C, TUL_Randf, ftCo_800B46B8, ftCo_800B463C});
  answer_float(TUL_Randf, 0.75);
  // Counts the call sites used so far, so a second script from the same caller needs a new one to
  // begin at the first site again.
  cpu_command_sequences::CallSites sites;
  cpu_command_sequences::cpu_cmds_r_hold<ftCo_800BA9A0>(fx.cpu(), sites, kFp);
  EXPECT_EQ(pushed, (std::vector<u32>{0x80, 0x00, 0x81, 0x00, 0x09, 0x7F}));
  EXPECT_TRUE(fx.calls_to(TUL_Randf).empty());
  // The list keeps growing across scripts, so it is emptied before the second one is compared.
  pushed.clear();
  fx.set_u32(kFp + f::motion_state_id, 179);
  // Two levels below 9, so the wait is 7 * 2 = 14.
  fx.set_u32(kFp + c::level, 7);
  cpu_command_sequences::CallSites again;
  cpu_command_sequences::cpu_cmds_r_hold<ftCo_800BA9A0>(fx.cpu(), again, kFp);
  // n = trunc(4 * 0.75) + 4 = 7 frames per level below 9.
  EXPECT_EQ(pushed, (std::vector<u32>{0x80, 0x00, 0x81, 0x00, 0x09, 0x8E, 14, 0x7F}));
  EXPECT_EQ(again.push_pair, 3u);
  // The wait is the third pair, and its site is the fifth planted call, returning at 4 * 5 = 0x14.
  // The draw sits just before it.
  EXPECT_EQ(return_offsets(fx, ftCo_800BA9A0, ftCo_800B46B8).back(), 0x14u);
}

}  // namespace
}  // namespace korv::game::cpu_attack_choice_smoke
