// Acting on a slot's fighters through the slot: input, sleep and respawn,
// positions, facing and scale, the forwarders to the fighter library and the
// statistics addresses.
#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "sub23_player_fixture.h"

namespace korv::game::sub23_tests {
namespace {

// Runs player functions by address on an emulated PowerPC CPU and checks what they leave in slot
// memory, in registers and in the log of stubbed calls. A typical case takes a Sub23Player, plants
// the function's callees in order, stubs the one of interest, writes the slot's index bytes and
// entity words, runs the function and compares the log. Planting order matters: a call planted at
// index n is expected to log a return address of fn + 4n + 4. The log grows across runs on one
// player, so table-driven cases build a new player each time.
struct Sub23SlotControl : ::testing::Test, Sub23Player {};

constexpr u32 Player_80031790 = 0x80031790;
constexpr u32 Player_80031848 = 0x80031848;
constexpr u32 Player_80031900 = 0x80031900;
constexpr u32 Player_80031DA8 = 0x80031DA8;
constexpr u32 Player_80032070 = 0x80032070;
constexpr u32 Player_8003219C = 0x8003219C;
constexpr u32 Player_8003221C = 0x8003221C;
constexpr u32 Player_GetPlayerState = 0x800322C0;
constexpr u32 Player_LoadPlayerCoords = 0x800326CC;
constexpr u32 Player_80032768 = 0x80032768;
constexpr u32 Player_80032828 = 0x80032828;
constexpr u32 Player_800328D4 = 0x800328D4;
constexpr u32 Player_80032A04 = 0x80032A04;
constexpr u32 Player_SetPlayerAndEntityFacingDirection = 0x80032AF8;
constexpr u32 Player_80032BB0 = 0x80032BB0;
constexpr u32 Player_SetScale = 0x80032C38;
constexpr u32 Player_80036EA0 = 0x80036EA0;
constexpr u32 ftLib_DisableInput = 0x800867E8;
constexpr u32 ftLib_EnableInput = 0x8008688C;
constexpr u32 ftLib_IsSleeping = 0x8008701C;
constexpr u32 ftLib_IsRebirth = 0x800873CC;
constexpr u32 ftCo_800D4FF4 = 0x800D4FF4;
constexpr u32 ifStatus_802F6E1C = 0x802F6E1C;
constexpr u32 ftLib_80087140 = 0x80087140;
constexpr u32 ftLib_SetPos = 0x80086664;
constexpr u32 ftDemo_SetFacingDirection = 0x800BEC74;
constexpr u32 ftLib_SetScale = 0x800866A4;
constexpr u32 ftLib_800869F8 = 0x800869F8;
constexpr u32 ftLib_GetHipJObj = 0x800865F0;
constexpr u32 ftPv_SpecialN_800EED50 = 0x800EED50;
// Two distinct entity words, so that r3 in a logged call tells which of a slot's two fighters was
// passed.
constexpr u32 kG0 = 0x80610000, kG1 = 0x80620000;

// Reduces a call log to the first integer argument of each call, in call order. Comparing the
// result with a list therefore checks the number of calls, their targets and their order at once.
std::vector<u32> r3s(const std::vector<testing::StubCall>& calls) {
  std::vector<u32> out;
  for (const auto& c : calls) out.push_back(c.arg(3));
  return out;
}

// Slot types 0 and 1 have their fighters told, types 2 and 3 are left alone. Both switches share
// one table because they differ just in the callee.
TEST_F(Sub23SlotControl, InputSwitchesActOnHumanAndComputerSlotsOnly) {
  struct Switch {
    u32 fn, callee;
  };
  struct Case {
    u32 type;
    u8 i0, i1;
    u32 g0, g1;
    // Entity words expected in r3, in call order; empty means that the callee must not be reached.
    std::vector<u32> told;
  };
  // The order of the calls follows the index bytes, not the entity array: bytes 1, 0 give kG1
  // before kG0. The third row has a zero entity word first, which is skipped without stopping the
  // second one.
  const Case cases[] = {{0, 0, 1, kG0, kG1, {kG0, kG1}},
                        {1, 1, 0, kG0, kG1, {kG1, kG0}},
                        {1, 0, 1, 0, kG1, {kG1}},
                        {2, 0, 1, kG0, kG1, {}},
                        {3, 0, 1, kG0, kG1, {}}};
  for (const Switch sw : {Switch{Player_80031790, ftLib_DisableInput}, Switch{Player_80031848, ftLib_EnableInput}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:08X} type {} {} {}", sw.fn, c.type, c.i0, c.g0));
      Sub23Player g;
      // The kind goes with where the answer is read: 1 for functions whose run result is ignored
      // here, 2 for an answer in r3, 6 for an answer in f1.
      EXPECT_EQ(g.kind_of(sw.fn), 1);
      g.plant(sw.fn, {OSReport, __assert, sw.callee});
      g.f.stub(sw.callee);
      g.f.set_u32(slot_at(2) + 0x08, c.type);
      g.set_entities(2, c.i0, c.i1, c.g0, c.g1);
      g.run(sw.fn, {2});
      const auto calls = g.f.calls_to(sw.callee);
      EXPECT_EQ(r3s(calls), c.told);
      // The callee is third in the planted list, index 2, so the return address is 4 * 2 + 4 = 12
      // bytes past the entry.
      for (const auto& call : calls) EXPECT_EQ(call.lr, sw.fn + 12);
    }
    Sub23Player g;
    g.plant(sw.fn, {OSReport, __assert});
    // Slot 6 is the first number past the valid 0 to 5, which makes this the boundary case of the
    // slot check.
    g.expect_bad_slot(sw.fn, 6, {}, 0, 24);
  }
  // All slots at once, without a check.
  EXPECT_EQ(kind_of(Player_80031900), 1);
  plant(Player_80031900, {ftLib_EnableInput});
  plant(Player_80031848, {OSReport, __assert, ftLib_EnableInput});
  f.stub(ftLib_EnableInput);
  for (u32 slot = 0; slot < 6; ++slot) {
    // slot % 4 gives the types 0, 1, 2, 3, 0, 1, so slots 2 and 3 must be missing from the list
    // expected below. The entity word carries the slot number in its fourth hex digit from the
    // right, and the second word is zero so each slot yields at most one call.
    f.set_u32(slot_at(slot) + 0x08, slot % 4);
    set_entities(slot, 0, 1, 0x80600000 + 0x1000 * slot, 0);
  }
  run(Player_80031900, {});
  EXPECT_EQ(r3s(f.calls_to(ftLib_EnableInput)), (std::vector<u32>{0x80600000, 0x80601000, 0x80604000, 0x80605000}));
}

// The first function hands back the sleep answer unchanged; the second turns it into a yes or no
// and asks only when the slot's state is 2.
TEST_F(Sub23SlotControl, SleepAndInPlay) {
  EXPECT_EQ(kind_of(Player_8003219C), 2);
  EXPECT_EQ(kind_of(Player_8003221C), 2);
  plant(Player_8003219C, {OSReport, __assert, ftLib_IsSleeping});
  plant(Player_8003221C, {Player_GetPlayerState, OSReport, __assert, ftLib_IsSleeping});
  plant(Player_GetPlayerState, {OSReport, __assert});
  u32 asleep = 0;
  // Captures by reference, so the value that asleep holds when the function runs is the one
  // returned.
  f.stub(ftLib_IsSleeping, [&](rt::Cpu& c) { c.regs.gpr[3] = asleep; });
  const u32 s = slot_at(4);
  set_entities(4, 1, 0, kG0, kG1);
  asleep = 0x55;
  // 0x55 rather than 1 shows that the callee's word comes back as it is, not reduced to a truth
  // value.
  EXPECT_EQ(run(Player_8003219C, {4}), 0x55u);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].arg(3), kG1);
  EXPECT_EQ(f.calls()[0].lr, Player_8003219C + 12);
  // Index byte 0 now selects entity 0, whose word is zero; the call is still made, unlike in the
  // input switches.
  set_entities(4, 0, 1, 0, kG1);
  run(Player_8003219C, {4});
  EXPECT_EQ(f.calls().back().arg(3), 0u) << "the word is passed unchecked";

  struct Case {
    u32 state, asleep, answer;
    bool asks;
  };
  // States 0 and 1 answer 0 without a call. In state 2 the answer is the inverse of the sleep
  // word, and 0x100 must count as asleep although its low byte is zero, so the test has to cover
  // the whole word.
  for (const Case c : {Case{0, 0, 0, false}, Case{1, 0, 0, false}, Case{2, 0, 1, true}, Case{2, 1, 0, true},
                       Case{2, 0x100, 0, true}}) {
    SCOPED_TRACE(fmt::format("state {} asleep {}", c.state, c.asleep));
    Sub23Player g;
    g.plant(Player_8003221C, {Player_GetPlayerState, OSReport, __assert, ftLib_IsSleeping});
    g.plant(Player_GetPlayerState, {OSReport, __assert});
    const u32 a = c.asleep;
    g.f.stub(ftLib_IsSleeping, [a](rt::Cpu& cpu) { cpu.regs.gpr[3] = a; });
    g.f.set_u32(s, c.state);
    g.set_entities(4, 1, 0, kG0, kG1);
    EXPECT_EQ(g.run(Player_8003221C, {4}), c.answer);
    const auto calls = g.f.calls_to(ftLib_IsSleeping);
    ASSERT_EQ(calls.size(), c.asks ? 1u : 0u);
    if (c.asks) {
      EXPECT_EQ(calls[0].arg(3), kG1);
      // The state getter is planted first here, which moves the sleep query to index 3 and its
      // return address to 4 * 3 + 4 = 16.
      EXPECT_EQ(calls[0].lr, Player_8003221C + 16);
    }
  }
  Sub23Player g;
  g.plant(Player_8003219C, {OSReport, __assert});
  g.expect_bad_slot(Player_8003219C, 6, {}, 0, 24);
}

// One path through the respawn function: the inputs that choose it and the exact sequence of calls
// it must make.
struct RespawnCase {
  const char* what;
  // flag is the function's second argument; rebirth is what the stubbed ftLib_IsRebirth returns.
  u32 flag, rebirth;
  // flags is the byte at slot + 0xAC, where 0x20 leads to the partner being considered. sub_sleeps
  // is the third byte of the character's mapping entry; when it is nonzero the partner is passed
  // over without a sleep query.
  u8 flags, sub_sleeps;
  // Answer of the stubbed ftLib_IsSleeping; nonzero makes the partner respawn as well.
  u32 other_asleep;
  std::vector<std::pair<u32, u32>> calls;  // target, r3
  std::vector<u32> sites;                  // word index of each call's bl
};

// A nonzero flag asks whether the current fighter is in rebirth and, if so, acts on the other one
// alone. A zero flag acts on the current fighter, then perhaps on a sleeping partner, and ends by
// passing the slot number to ifStatus_802F6E1C.
TEST_F(Sub23SlotControl, RespawnByFlag) {
  const u32 fn = Player_80032070;
  // current = entity 1 (kG1), other = entity 0 (kG0)
  const RespawnCase cases[] = {
      {"rebirth no", 1, 0, 0x20, 0, 1, {{ftLib_IsRebirth, kG1}}, {2}},
      {"rebirth yes", 0x100, 1, 0x20, 0, 1, {{ftLib_IsRebirth, kG1}, {ftCo_800D4FF4, kG0}}, {2, 3}},
      {"single", 0, 0, 0x00, 0, 1, {{ftCo_800D4FF4, kG1}, {ifStatus_802F6E1C, 3}}, {4, 7}},
      {"partner asleep",
       0,
       0,
       0x20,
       0,
       1,
       {{ftCo_800D4FF4, kG1}, {ftLib_IsSleeping, kG0}, {ftCo_800D4FF4, kG0}, {ifStatus_802F6E1C, 3}},
       {4, 5, 6, 7}},
      {"partner awake",
       0,
       0,
       0x20,
       0,
       0,
       {{ftCo_800D4FF4, kG1}, {ftLib_IsSleeping, kG0}, {ifStatus_802F6E1C, 3}},
       {4, 5, 7}},
      {"alternate form", 0, 0, 0x20, 1, 1, {{ftCo_800D4FF4, kG1}, {ifStatus_802F6E1C, 3}}, {4, 7}},
  };
  for (const RespawnCase& c : cases) {
    SCOPED_TRACE(c.what);
    Sub23Player g;
    EXPECT_EQ(g.kind_of(fn), 1);
    // ftCo_800D4FF4 appears three times because the function calls it from three places, at
    // indices 3, 4 and 6. The sites column tells them apart, which target and r3 alone could not
    // always do.
    g.plant(fn, {OSReport, __assert, ftLib_IsRebirth, ftCo_800D4FF4, ftCo_800D4FF4, ftLib_IsSleeping, ftCo_800D4FF4,
                 ifStatus_802F6E1C});
    const u32 rebirth = c.rebirth, other_asleep = c.other_asleep;
    g.f.stub(ftLib_IsRebirth, [rebirth](rt::Cpu& cpu) { cpu.regs.gpr[3] = rebirth; });
    g.f.stub(ftLib_IsSleeping, [other_asleep](rt::Cpu& cpu) { cpu.regs.gpr[3] = other_asleep; });
    g.f.stub(ftCo_800D4FF4);
    g.f.stub(ifStatus_802F6E1C);
    const u32 s = slot_at(3);
    g.f.set_u32(s + 0x04, 12);
    // Mapping entries are three bytes long: character 12, stored at slot + 0x04 above, starts at
    // 12 * 3 = 36. The first two bytes are filler that differs from the third.
    g.f.set_bytes(kMapping + 36, {0x01, 0x02, c.sub_sleeps});
    g.f.set_u8(s + 0xAC, c.flags);
    g.set_entities(3, 1, 0, kG0, kG1);
    g.run(fn, {3, c.flag});
    const auto& calls = g.f.calls();
    // Must be fatal, since the loop below indexes the expected lists by the position in the log.
    ASSERT_EQ(calls.size(), c.calls.size());
    for (u32 i = 0; i < calls.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(calls[i].target, c.calls[i].first);
      EXPECT_EQ(calls[i].arg(3), c.calls[i].second);
      // For example, site 7 gives fn + 4 * 7 + 4 = fn + 32.
      EXPECT_EQ(calls[i].lr, fn + 4 * c.sites[i] + 4);
    }
  }
  Sub23Player g;
  g.plant(fn, {OSReport, __assert});
  g.expect_bad_slot(fn, 6, {0}, 0, 32);
}

constexpr u32 kBuf = 0x80500000;

// Gives each byte of the slot's two 12-byte vectors, at 0x10 and 0x1C, a value equal to its own
// offset in the slot, and fills the buffer from 0xC0 up. A copy from the wrong place or of the
// wrong length then shows in the bytes.
void fill_vectors(Sub23Player& p, u32 slot) {
  for (u32 i = 0; i < 24; ++i) p.f.set_u8(slot_at(slot) + 0x10 + i, u8(0x10 + i));
  for (u32 i = 0; i < 12; ++i) p.f.set_u8(kBuf + i, u8(0xC0 + i));
}

// Reads guest memory one byte at a time, so the comparison does not depend on byte order or on how
// floats are converted.
std::vector<u8> bytes_at(rt::Cpu& cpu, u32 addr, u32 n) {
  std::vector<u8> out;
  for (u32 i = 0; i < n; ++i) out.push_back(rt::read8(cpu, addr + i));
  return out;
}

// With index bytes 1, 0 the active fighter's position is the second vector, at 0x1C. Swapping the
// bytes in this way catches code that uses the fighter number directly as the vector number.
TEST_F(Sub23SlotControl, PositionsGoThroughTheIndexBytes) {
  const std::vector<u8> buf = {0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB};
  std::vector<u8> v0, v1;
  for (u32 i = 0; i < 12; ++i) {
    v0.push_back(u8(0x10 + i));
    v1.push_back(u8(0x1C + i));
  }
  const u32 s = slot_at(1);
  {
    Sub23Player g;
    EXPECT_EQ(g.kind_of(Player_LoadPlayerCoords), 1);
    g.plant(Player_LoadPlayerCoords, {OSReport, __assert});
    fill_vectors(g, 1);
    g.set_entities(1, 1, 0, 0, 0);
    g.run(Player_LoadPlayerCoords, {1, kBuf});
    EXPECT_EQ(bytes_at(g.cpu(), kBuf, 12), v1);
    g.expect_bad_slot(Player_LoadPlayerCoords, 6, {kBuf}, 0, 32);
  }
  {
    Sub23Player g;
    g.plant(Player_80032768, {OSReport, __assert});
    fill_vectors(g, 1);
    g.set_entities(1, 1, 0, 0, 0);
    g.run(Player_80032768, {1, kBuf});
    EXPECT_EQ(bytes_at(g.cpu(), s + 0x10, 12), buf);
    EXPECT_EQ(bytes_at(g.cpu(), s + 0x1C, 12), buf);
    g.expect_bad_slot(Player_80032768, 6, {kBuf}, 0, 40);
  }
  // which picks an index byte, not a vector: 0 reads byte 1 and writes the vector at 0x1C, 1 reads
  // byte 0 and writes the one at 0x10. The other vector must keep its old bytes.
  for (const u32 which : {0u, 1u}) {
    Sub23Player g;
    g.plant(Player_80032828, {OSReport, __assert});
    fill_vectors(g, 1);
    g.set_entities(1, 1, 0, 0, 0);
    g.run(Player_80032828, {1, which, kBuf});
    EXPECT_EQ(bytes_at(g.cpu(), s + 0x10, 12), which == 1 ? buf : v0) << which;
    EXPECT_EQ(bytes_at(g.cpu(), s + 0x1C, 12), which == 0 ? buf : v1) << which;
  }
  {
    Sub23Player g;
    g.plant(Player_800328D4, {OSReport, __assert, OSReport, __assert, ftLib_80087140});
    g.f.stub(ftLib_80087140);
    fill_vectors(g, 1);
    // Entity 0 is zero, so a single call is expected, yet both vectors must still be written: the
    // copy does not depend on a fighter being present.
    g.set_entities(1, 1, 0, 0, kG1);
    g.run(Player_800328D4, {1, kBuf});
    EXPECT_EQ(bytes_at(g.cpu(), s + 0x10, 12), buf);
    EXPECT_EQ(bytes_at(g.cpu(), s + 0x1C, 12), buf);
    const auto calls = g.f.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), kG1);
    // A second OSReport and __assert pair is planted before the callee, which puts it at index 4:
    // 4 * 4 + 4 = 20.
    EXPECT_EQ(calls[0].lr, Player_800328D4 + 20);
    g.expect_bad_slot(Player_800328D4, 6, {kBuf}, 0, 56);
  }
  {
    Sub23Player g;
    EXPECT_EQ(g.kind_of(Player_80032A04), 1);
    g.plant(Player_80032A04, {OSReport, __assert, ftLib_SetPos});
    // Holds both vectors as they stand at the moment of each ftLib_SetPos call, because checking
    // memory after the run could not show whether the copy came first.
    std::vector<std::vector<u8>> vectors_when;
    g.f.stub(ftLib_SetPos, [&](rt::Cpu& cpu) { vectors_when.push_back(bytes_at(cpu, s + 0x10, 24)); });
    fill_vectors(g, 1);
    // The zero word belongs to entity 1, which comes first by the index bytes. The one call is
    // therefore made on the second pass, when both copies are done.
    g.set_entities(1, 1, 0, kG0, 0);
    g.run(Player_80032A04, {1, kBuf});
    EXPECT_EQ(bytes_at(g.cpu(), s + 0x10, 12), buf);
    EXPECT_EQ(bytes_at(g.cpu(), s + 0x1C, 12), buf);
    const auto calls = g.f.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), kG0);
    EXPECT_EQ(calls[0].arg(4), kBuf);
    EXPECT_EQ(calls[0].lr, Player_80032A04 + 12);
    // position 1 (entity 0) is copied just before its own call
    std::vector<u8> both = buf;
    both.insert(both.end(), buf.begin(), buf.end());
    ASSERT_EQ(vectors_when.size(), 1u);
    EXPECT_EQ(vectors_when[0], both);
    g.expect_bad_slot(Player_80032A04, 6, {kBuf}, 0, 32);
  }
}

// Setting the facing writes slot + 0x40 twice even when there are no fighters, while setting the
// scale writes slot + 0x5C once. The log of stores is needed because the final memory would look
// the same either way.
TEST_F(Sub23SlotControl, FacingIsStoredOncePerFighterPositionAndScaleOnce) {
  ppc::set_fp_mode(ppc::kConsoleSemantics);
  const f64 third = 1.0 / 3.0;
  // One third is inexact, so the single and the double differ. Comparing with this value checks
  // that the fighter receives the rounded single, not the double passed in.
  const f64 rounded = f64(f32(third));
  struct Case {
    u32 g0, g1;
    std::vector<u32> told;
  };
  const Case cases[] = {{kG0, kG1, {kG0, kG1}}, {0, 0, {}}, {kG0, 0, {kG0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:x} {:x}", c.g0, c.g1));
    {
      Sub23Player g;
      const u32 fn = Player_SetPlayerAndEntityFacingDirection;
      EXPECT_EQ(g.kind_of(fn), 1);
      g.plant(fn, {OSReport, __assert, ftDemo_SetFacingDirection});
      g.f.stub(ftDemo_SetFacingDirection);
      g.set_entities(5, 0, 1, c.g0, c.g1);
      g.run_f(fn, third, {5});
      // Keeps the stores whose text starts with the address of the facing word; 3EAAAAAB is one
      // third as a single.
      std::vector<std::string> stores;
      for (const auto& t : testing::store_texts(g.log))
        if (t.rfind(fmt::format("{:08X}", slot_at(5) + 0x40), 0) == 0) stores.push_back(t);
      const std::string store = fmt::format("{:08X}: 3EAAAAAB", slot_at(5) + 0x40);
      EXPECT_EQ(stores, (std::vector<std::string>{store, store}));
      const auto calls = g.f.calls();
      EXPECT_EQ(r3s(calls), c.told);
      for (const auto& call : calls) {
        EXPECT_EQ(call.farg(1), rounded);
        EXPECT_EQ(call.lr, fn + 12);
      }
    }
    {
      Sub23Player g;
      EXPECT_EQ(g.kind_of(Player_SetScale), 1);
      g.plant(Player_SetScale, {OSReport, __assert, ftLib_SetScale});
      g.f.stub(ftLib_SetScale);
      g.set_entities(5, 0, 1, c.g0, c.g1);
      g.run_f(Player_SetScale, third, {5});
      // Matching the first five of eight hex digits keeps stores in the whole 4 KiB block where
      // the slot starts, so a stray write near the scale would fail the test too.
      std::vector<std::string> stores;
      for (const auto& t : testing::store_texts(g.log))
        if (t.rfind(fmt::format("{:08X}", slot_at(5)).substr(0, 5), 0) == 0) stores.push_back(t);
      EXPECT_EQ(stores, (std::vector<std::string>{fmt::format("{:08X}: 3EAAAAAB", slot_at(5) + 0x5C)}));
      const auto calls = g.f.calls();
      EXPECT_EQ(r3s(calls), c.told);
      for (const auto& call : calls) {
        EXPECT_EQ(call.farg(1), rounded);
        EXPECT_EQ(call.lr, Player_SetScale + 12);
      }
    }
  }
  Sub23Player g;
  g.plant(Player_SetScale, {OSReport, __assert});
  g.expect_bad_slot(Player_SetScale, 6, {}, 0, 32);
  Sub23Player h;
  h.plant(Player_SetPlayerAndEntityFacingDirection, {OSReport, __assert});
  h.expect_bad_slot(Player_SetPlayerAndEntityFacingDirection, 6, {}, 0, 32);
}

// Divides the value from ftLib_800869F8 by the scale word at slot + 0x5C, the one that
// Player_SetScale stores.
TEST_F(Sub23SlotControl, RelativeScaleIsASingleQuotient) {
  ppc::set_fp_mode(ppc::kConsoleSemantics);
  EXPECT_EQ(kind_of(Player_80032BB0), 6);
  struct Case {
    f32 fighter, scale;
    u32 bits;
  };
  // Besides 1 / 3 and 2 / 0.5 = 4, the rows fix division by zero: infinity with the sign of the
  // dividend, and the quiet NaN 7FC00000 for 0 / 0.
  const Case cases[] = {{1.0f, 3.0f, 0x3EAAAAAB},
                        {2.0f, 0.5f, 0x40800000},
                        {1.0f, 0.0f, 0x7F800000},
                        {-1.0f, 0.0f, 0xFF800000},
                        {0.0f, 0.0f, 0x7FC00000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} / {}", c.fighter, c.scale));
    Sub23Player g;
    g.plant(Player_80032BB0, {OSReport, __assert, ftLib_800869F8});
    const f64 v = c.fighter;
    g.f.stub(ftLib_800869F8, [v](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = v; });
    g.set_entities(2, 1, 0, kG0, kG1);
    g.f.set_f32(slot_at(2) + 0x5C, c.scale);
    g.cpu().regs.fpr[1].ps1 = -3.0;
    g.run(Player_80032BB0, {2});
    EXPECT_EQ(ppc::stfs_bits(g.cpu().regs.fpr[1].ps0), c.bits);
    // NaN never compares equal to itself, so that row rests on the bits alone. For the others the
    // register must hold exactly the single's value, with no extra precision left.
    if (c.bits != 0x7FC00000) {
      EXPECT_EQ(g.cpu().regs.fpr[1].ps0, ppc::single_to_double(c.bits));
    }
    ASSERT_EQ(g.f.calls().size(), 1u);
    EXPECT_EQ(g.f.calls()[0].arg(3), kG1);
    EXPECT_EQ(g.f.calls()[0].lr, Player_80032BB0 + 12);
  }
  Sub23Player g;
  g.plant(Player_80032BB0, {OSReport, __assert});
  g.expect_bad_slot(Player_80032BB0, 6, {}, 0, 24);
}

TEST_F(Sub23SlotControl, HipJointAndTheSpecialForwarder) {
  EXPECT_EQ(kind_of(Player_80036EA0), 2);
  plant(Player_80036EA0, {OSReport, __assert, ftLib_GetHipJObj});
  // Returns its argument plus 0x44, so the expected answer proves both that the right entity went
  // in and that the result came back.
  f.stub(ftLib_GetHipJObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x44; });
  set_entities(0, 1, 0, kG0, kG1);
  EXPECT_EQ(run(Player_80036EA0, {0}), kG1 + 0x44);
  EXPECT_EQ(f.calls()[0].lr, Player_80036EA0 + 12);
  set_entities(0, 1, 0, kG0, 0);
  EXPECT_EQ(run(Player_80036EA0, {0}), 0u);
  // Still the one call from the run before: a zero entity answers 0 without reaching the callee.
  EXPECT_EQ(f.calls().size(), 1u);
  expect_bad_slot(Player_80036EA0, 6, {}, 0, 24);

  Sub23Player g;
  EXPECT_EQ(g.kind_of(Player_80031DA8), 1);
  g.plant(Player_80031DA8, {ftPv_SpecialN_800EED50});
  g.f.stub(ftPv_SpecialN_800EED50);
  const u32 sp = g.cpu().regs.gpr[1];
  // The argument is no valid slot number; it has to reach the callee unchanged, with no slot check
  // on the way.
  g.run(Player_80031DA8, {0xFEEDFACE});
  ASSERT_EQ(g.f.calls().size(), 1u);
  EXPECT_EQ(g.f.calls()[0].arg(3), 0xFEEDFACEu);
  EXPECT_EQ(g.f.calls()[0].lr, Player_80031DA8 + 4);
  // At the time of the call the function has an 8-byte stack frame open below the starting stack
  // pointer.
  EXPECT_EQ(g.f.calls()[0].sp, sp - 8);
}

constexpr u32 Player_80036058 = 0x80036058;
constexpr u32 Player_800360D8 = 0x800360D8;
constexpr u32 Player_GetActionStats = 0x800361D4;
constexpr u32 Player_GetStaleMoveTableIndexPtr = 0x80036244;
constexpr u32 Player_GetUnk6A8Ptr = 0x800362B4;
constexpr u32 Player_GetStaleMoveTableIndexPtr2 = 0x80036324;
constexpr u32 Player_80036394 = 0x80036394;
constexpr u32 Player_80036428 = 0x80036428;
constexpr u32 Player_800366DC = 0x800366DC;
constexpr u32 Player_80036790 = 0x80036790;
constexpr u32 Player_80036844 = 0x80036844;
constexpr u32 Player_800368F8 = 0x800368F8;
constexpr u32 Player_80036978 = 0x80036978;
constexpr u32 ftLib_80086F4C = 0x80086F4C;
constexpr u32 ftLib_GetNameTagHeight = 0x80086F80;
constexpr u32 ftLib_GetKind = 0x800872A4;
constexpr u32 ftLib_GetLastAttackerSlot = 0x80087300;
constexpr u32 ft_80087AC0 = 0x80087AC0;
constexpr u32 ftLib_80086A4C = 0x80086A4C;
constexpr u32 ft_80087BAC = 0x80087BAC;
constexpr u32 ftLib_IsCameraSubjectInBounds = 0x80086BB4;
constexpr u32 ftLib_GetCameraSubjectBonePos = 0x80086B90;

// These getters are pure address arithmetic and call nothing for a valid slot. Two of them return
// the same address, at offset 0xBC.
TEST_F(Sub23SlotControl, StatisticsAddresses) {
  struct Case {
    u32 fn, offset;
  };
  const Case cases[] = {{Player_GetActionStats, 0xE8},
                        {Player_GetStaleMoveTableIndexPtr, 0xBC},
                        {Player_GetUnk6A8Ptr, 0x6A8},
                        {Player_GetStaleMoveTableIndexPtr2, 0xBC}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:08X}", c.fn));
    Sub23Player g;
    EXPECT_EQ(g.kind_of(c.fn), 2);
    // Slots are 3728 (0xE90) bytes apart. For slot 1 and offset 0xE8 this gives 0x80453080 + 0xE90
    // + 0xE8 = 0x80453FF8.
    for (u32 slot = 0; slot < 6; ++slot) EXPECT_EQ(g.run(c.fn, {slot}), 0x80453080 + 3728 * slot + c.offset);
    EXPECT_TRUE(g.f.calls().empty());
    g.plant(c.fn, {OSReport, __assert});
    g.expect_bad_slot(c.fn, 6, {}, 0, 32);
  }
}

// Each function resolves the entity through the first index byte and passes it on; what comes back
// in r3 is returned as it is, except for Player_80036978, which hands its buffer pointer on in r4
// instead.
TEST_F(Sub23SlotControl, ActiveFighterForwarders) {
  struct Case {
    u32 fn, callee;
    rt::ReturnKind kind;
  };
  const Case cases[] = {{Player_80036058, ftLib_80086F4C, 2},
                        {Player_800368F8, ftLib_IsCameraSubjectInBounds, 2},
                        {Player_80036978, ftLib_GetCameraSubjectBonePos, 1},
                        {Player_80036394, ftLib_GetKind, 2},
                        {Player_80036428, ftLib_GetLastAttackerSlot, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:08X}", c.fn));
    Sub23Player g;
    EXPECT_EQ(g.kind_of(c.fn), c.kind);
    g.plant(c.fn, {OSReport, __assert, c.callee});
    g.f.stub(c.callee, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x13572468; });
    g.set_entities(3, 1, 0, kG0, kG1);
    const u32 r3 = g.run(c.fn, {3, kBuf});
    ASSERT_EQ(g.f.calls().size(), 1u);
    EXPECT_EQ(g.f.calls()[0].arg(3), kG1);
    EXPECT_EQ(g.f.calls()[0].lr, c.fn + 12);
    if (c.fn == Player_80036978) {
      EXPECT_EQ(g.f.calls()[0].arg(4), kBuf);
    } else {
      EXPECT_EQ(r3, 0x13572468u);
    }
    g.expect_bad_slot(c.fn, 6, {kBuf}, 0, c.fn == Player_80036978 ? 32 : 24);
  }
  // No active fighter: a value that stands for none, and no call.
  for (const auto& [fn, none] : {std::pair{Player_80036394, 0xFFFFFFFFu}, std::pair{Player_80036428, 6u}}) {
    Sub23Player g;
    g.set_entities(3, 1, 0, kG0, 0);
    EXPECT_EQ(g.run(fn, {3}), none);
    EXPECT_TRUE(g.f.calls().empty());
  }
  // The name-tag height comes back in f1.
  Sub23Player g;
  EXPECT_EQ(g.kind_of(Player_800360D8), 6);
  g.plant(Player_800360D8, {OSReport, __assert, ftLib_GetNameTagHeight});
  g.f.stub(ftLib_GetNameTagHeight, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = 12.75; });
  // Index byte 0 selects kG0 here, where the cases above selected kG1 through byte 1.
  g.set_entities(3, 0, 1, kG0, kG1);
  g.run(Player_800360D8, {3});
  EXPECT_EQ(g.cpu().regs.fpr[1].ps0, 12.75);
  EXPECT_EQ(g.f.calls()[0].arg(3), kG0);
  EXPECT_EQ(g.f.calls()[0].lr, Player_800360D8 + 12);
}

// Both fighters are told in index-byte order, zero entity words are skipped, and the extra
// argument goes along with each call, in f1 or in r4.
TEST_F(Sub23SlotControl, BothFighterForwarders) {
  ppc::set_fp_mode(ppc::kConsoleSemantics);
  struct Fwd {
    u32 fn, callee;
    bool takes_float;
  };
  struct Case {
    u8 i0, i1;
    u32 g0, g1;
    std::vector<u32> told;
  };
  const Case cases[] = {{0, 1, kG0, kG1, {kG0, kG1}},
                        {1, 0, kG0, kG1, {kG1, kG0}},
                        {0, 1, kG0, 0, {kG0}},
                        {0, 1, 0, 0, {}},
                        {1, 1, kG0, kG1, {kG1, kG1}}};
  for (const Fwd w : {Fwd{Player_800366DC, ft_80087AC0, false}, Fwd{Player_80036790, ftLib_80086A4C, true},
                      Fwd{Player_80036844, ft_80087BAC, false}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:08X} {} {} {:x} {:x}", w.fn, c.i0, c.i1, c.g0, c.g1));
      Sub23Player g;
      EXPECT_EQ(g.kind_of(w.fn), 1);
      g.plant(w.fn, {OSReport, __assert, w.callee});
      g.f.stub(w.callee);
      g.set_entities(0, c.i0, c.i1, c.g0, c.g1);
      g.run_f(w.fn, 0.1, {0, 0xC0FFEE});
      const auto calls = g.f.calls();
      EXPECT_EQ(r3s(calls), c.told);
      for (const auto& call : calls) {
        if (w.takes_float) {
          // 0.1 goes in as a double and must arrive rounded to single precision.
          EXPECT_EQ(call.farg(1), f64(0.1f));
        } else {
          EXPECT_EQ(call.arg(4), 0xC0FFEEu);
        }
        EXPECT_EQ(call.lr, w.fn + 12);
      }
    }
    Sub23Player g;
    g.plant(w.fn, {OSReport, __assert});
    g.expect_bad_slot(w.fn, 6, {1}, 0, 32);
  }
}

}  // namespace
}  // namespace korv::game::sub23_tests
