// The opponent queue's slot functions on the port fixture: the reservation at
// match start with its limit, the reset with its store order, the
// finish callback through its forwarder, the removed entry's mark, the slot
// callback, the queue-opponent test and the count of opponents not beaten.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "gm_match_call_trace.h"
#include "stores_outside_stack.h"
#include "rt/access.h"

namespace korv::game::vs_flow_queue_slots {
namespace {

using gm_match_call_trace::Stand;
using gm_match_call_trace::Trace;

constexpr u32 kQueue = 0x8046B488;
constexpr u32 kReserve = 0x8016A09C, kReset = 0x8016A164, kFinish = 0x80169444, kRemoved = 0x80169550,
              kSlotCallback = 0x8016A488, kIsQueueKind = 0x801693BC, kNotBeaten = 0x801694A0;
constexpr u32 kSceneState = 0x8016AE44, kFreeForAll = 0x8016B138, kSlotType = 0x8003241C, kSetBit1 = 0x800356D0,
              kGetBit1 = 0x8003565C, kSetTeam = 0x800333E0, kSetSlottype = 0x8003254C, kUnsetBit1 = 0x8003574C,
              kPl1848 = 0x80031848, kGetCharacter = 0x80032330, kGetState = 0x800322C0;
constexpr u32 kOnFinish = 0x80500000, kBlrl = 0x4E800021;
// A controller image of the scene state's answer, away from the real one.
constexpr u32 R = 0x80660000;

// The last number is how many arguments the trace prints after the name: set_team appears as
// "set_team 1 4", scene_state without any.
const Stand kNames[] = {
    {kSceneState, "scene_state", 0}, {kFreeForAll, "free_for_all", 0}, {kSlotType, "slot_type", 1},
    {kSetBit1, "set_bit1", 1},       {kGetBit1, "get_bit1", 1},         {kSetTeam, "set_team", 2},
    {kSetSlottype, "set_slottype", 2}, {kUnsetBit1, "unset_bit1", 1},  {kPl1848, "pl_1848", 1},
    {kGetCharacter, "get_character", 1}, {kGetState, "get_state", 1},   {kOnFinish, "on_finish", 1},
};

struct Queue {
  testing::PortFixture f;
  std::map<u32, u32> slot_types, bit1, characters, states;
  u32 finish_answer = 0;
  Queue() {
    f.register_unit("vantor/gm/gm_16A2");
    plant_calls(f, kReserve, {kSceneState, kSlotType, kSetBit1, kGetBit1, kSetTeam});
    plant_calls(f, kReset, {kSceneState, kFreeForAll, kSetSlottype, kUnsetBit1});
    // The forwarder is two instructions: the branch to the callback, and the return behind it. The
    // callback thus returns to kFinish + 4, which the finish test checks.
    f.set_u32(kFinish, kBlrl);
    f.set_u32(kFinish + 4, 0x4E800020);
    plant_calls(f, kSlotCallback, {kSceneState, kPl1848});
    plant_calls(f, kIsQueueKind, {kGetBit1, kGetCharacter});
    plant_calls(f, kNotBeaten, {kSlotType, kGetBit1, kGetState});
    for (const Stand& n : kNames) f.stub(n.addr);
    // Answers for the slot in r3, or with the fallback if the map has no entry. By default a slot
    // is empty (type 3), unflagged, of character 33 and in state 0.
    auto answer = [](std::map<u32, u32>& m, u32 fallback) {
      return [&m, fallback](rt::Cpu& c) { c.regs.gpr[3] = m.count(c.regs.gpr[3]) ? m[c.regs.gpr[3]] : fallback; };
    };
    f.stub(kSceneState, [](rt::Cpu& c) { c.regs.gpr[3] = R; });
    f.stub(kSlotType, answer(slot_types, 3));
    f.stub(kGetBit1, answer(bit1, 0));
    f.stub(kGetCharacter, answer(characters, 33));
    f.stub(kGetState, answer(states, 0));
    f.stub(kOnFinish, [this](rt::Cpu& c) { c.regs.gpr[3] = finish_answer; });
  }
  // Loads the arguments into r3 upwards and returns the calls of this run alone as text. The
  // result register and memory can still be read afterwards.
  Trace run(u32 fn, std::vector<u32> args = {}) {
    f.clear_calls();
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(fn);
    return gm_match_call_trace::trace_of(f.calls(), kNames);
  }
  u8 u8_at(u32 a) { return rt::read8(f.cpu(), a); }
  u32 r3() { return f.cpu().regs.gpr[3]; }
};

TEST(VsFlowQueueSlots, ReservationUpToTheSignedLimit) {
  struct Case {
    u8 max_active;
    Trace calls;  // after the scene state query
  };
  // Empty slots 1, 3, 4 and 5; slot 5 already carries the flag from before.
  const Trace teams{"get_bit1 0", "get_bit1 1", "get_bit1 2", "get_bit1 3", "get_bit1 4", "get_bit1 5"};
  // The limit is tested on reaching an empty slot, after its type was asked. With 2, slots 1 and 3
  // are reserved and the scan stops at slot 4; with 0 it stops at slot 1. Taken slots are passed
  // over without using up the limit.
  const Case cases[] = {
      {2, {"slot_type 0", "slot_type 1", "set_bit1 1", "slot_type 2", "slot_type 3", "set_bit1 3", "slot_type 4"}},
      {0, {"slot_type 0", "slot_type 1"}},
      {5, {"slot_type 0", "slot_type 1", "set_bit1 1", "slot_type 2", "slot_type 3", "set_bit1 3", "slot_type 4",
           "set_bit1 4", "slot_type 5", "set_bit1 5"}},
      // The byte is unsigned: 0x80 is room for all.
      {0x80, {"slot_type 0", "slot_type 1", "set_bit1 1", "slot_type 2", "slot_type 3", "set_bit1 3", "slot_type 4",
              "set_bit1 4", "slot_type 5", "set_bit1 5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.max_active));
    Queue q;
    q.slot_types = {{0, 0}, {1, 3}, {2, 1}, {3, 3}, {4, 3}, {5, 3}};
    q.bit1 = {{5, 1}};
    // The flag set in the first pass must be visible to the second, which asks each slot for it
    // and gives team 4 to those that have it.
    q.f.stub(kSetBit1, [&q](rt::Cpu& cpu) { q.bit1[cpu.regs.gpr[3]] = 1; });
    q.f.set_u8(kQueue + 0x09, c.max_active);
    // The start value is finished set, active clear and the other six bits set, so both changes
    // and the kept bits show in the result.
    q.f.set_u8(kQueue + 0x10, 0x80 | 0x3F);
    Trace want{"scene_state"};
    want.insert(want.end(), c.calls.begin(), c.calls.end());
    for (u32 j = 0; j < 6; ++j) {
      want.push_back(fmt::format("get_bit1 {}", j));
      // Before the run the map holds slot 5 alone, so the slots reserved during the run are listed
      // by limit. Slot 5 gets its team even when the limit is 0, because its flag was there
      // already.
      if (q.bit1.count(j) || (c.max_active == 2 && (j == 1 || j == 3)) ||
          (c.max_active >= 5 && (j == 1 || j == 3 || j == 4)))
        want.push_back(fmt::format("set_team {} 4", j));
    }
    EXPECT_EQ(q.run(kReserve), want);
    EXPECT_EQ(q.u8_at(kQueue + 0x10), 0x40 | 0x3F);  // active, not finished, the rest kept
  }
}

TEST(VsFlowQueueSlots, ResetStoresInOrderAndFreesSlotsOneToFive) {
  Queue q;
  // All fields to be reset start non-zero, so that each store makes a visible change.
  q.f.set_u8(R + 7, 0x5A);
  q.f.set_u8(kQueue + 0x07, 9);
  q.f.set_u8(kQueue + 0x08, 9);
  q.f.set_u8(kQueue + 0x10, 0xFF);
  q.f.clear_calls();
  const auto log = q.f.call(kReset);
  // The two flag bits are cleared by separate stores: 0xFF loses 0x40 and becomes 0xBF, then loses
  // 0x80 and becomes 0x3F.
  EXPECT_EQ(stores_outside_stack(log), (std::vector<std::string>{"80660007: 00", "8046B490: 00", "8046B48F: 00", "8046B498: BF",
                                              "8046B498: 3F"}));
  Trace want{"scene_state", "free_for_all"};
  // Slot 0 is left out: only slots 1 to 5 are set to type 3 and lose their flag.
  for (u32 i = 1; i < 6; ++i) {
    want.push_back(fmt::format("set_slottype {} 3", i));
    want.push_back(fmt::format("unset_bit1 {}", i));
  }
  EXPECT_EQ(gm_match_call_trace::trace_of(q.f.calls(), kNames), want);
}

TEST(VsFlowQueueSlots, FinishCallbackThroughItsForwarder) {
  struct Case {
    u32 installed, answer;
    u32 result, kept;
    Trace calls;
  };
  const Case cases[] = {
      {0, 1, 0, 0, {}},
      {kOnFinish | 3, 1, 1, 0, {"on_finish 2C"}},
      {kOnFinish | 3, 0, 0, kOnFinish | 3, {"on_finish 2C"}},
      {kOnFinish, 2, 0, kOnFinish, {"on_finish 2C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.installed << " " << c.answer);
    Queue q;
    q.f.set_u32(kQueue + 0x1B8, c.installed);
    q.finish_answer = c.answer;
    EXPECT_EQ(q.run(kFinish, {0x2C}), c.calls);
    EXPECT_EQ(q.r3(), c.result);
    EXPECT_EQ(rt::read32(q.f.cpu(), kQueue + 0x1B8), c.kept);
    if (!c.calls.empty()) {
      EXPECT_EQ(q.f.calls_to(kOnFinish)[0].lr, kFinish + 4);
    }
  }
}

TEST(VsFlowQueueSlots, RemovedOpponentMarksItsEntry) {
  Queue q;
  // The slot's byte at +0x1A6 names the entry to mark: slot 2 holds 5, so entry 5 becomes 255.
  // Entry 2 keeps its 7, which shows that the slot number is not used as the index itself.
  q.f.set_u8(kQueue + 0x1A6 + 2, 5);
  q.f.set_u8(kQueue + 0x20 + 5, 1);
  q.f.set_u8(kQueue + 0x20 + 2, 7);
  q.run(kRemoved, {2});
  EXPECT_EQ(q.u8_at(kQueue + 0x20 + 5), 255u);
  EXPECT_EQ(q.u8_at(kQueue + 0x20 + 2), 7u);
}

TEST(VsFlowQueueSlots, SlotCallbackWhileTheClockRuns) {
  for (const u8 running : {u8(1), u8(0), u8(2)}) {
    SCOPED_TRACE(int(running));
    Queue q;
    q.f.set_u8(R + 5, running);
    q.f.set_u8(0x8046B6A0 + 5, 1);  // the real controller is not asked
    // The running byte must be exactly 1; 2 is treated like 0 and the inner callback is not made.
    EXPECT_EQ(q.run(kSlotCallback, {3}), running == 1 ? (Trace{"scene_state", "pl_1848 3"}) : Trace{"scene_state"});
  }
}

TEST(VsFlowQueueSlots, QueueKindAnswer) {
  struct Case {
    u32 bit1;
    u8 total;
    u32 character;
    u32 result;
    Trace calls;
  };
  // A flagged slot answers 1 at once if the total is above 1. Otherwise the character decides, and
  // only 27 and 28 give 1; 26 and 29 test both edges. 0x11B has the low byte 0x1B = 27 and so
  // passes.
  const Case cases[] = {
      {1, 2, 5, 1, {"get_bit1 2"}},
      {1, 1, 5, 0, {"get_bit1 2", "get_character 2"}},
      {0, 9, 27, 1, {"get_bit1 2", "get_character 2"}},
      {0, 9, 28, 1, {"get_bit1 2", "get_character 2"}},
      {0, 9, 0x11B, 1, {"get_bit1 2", "get_character 2"}},  // the low byte counts
      {0, 9, 29, 0, {"get_bit1 2", "get_character 2"}},
      {1, 0, 26, 0, {"get_bit1 2", "get_character 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bit1 << " " << int(c.total) << " " << c.character);
    Queue q;
    q.bit1 = {{2, c.bit1}};
    q.characters = {{2, c.character}};
    q.f.set_u8(kQueue + 0x08, c.total);
    EXPECT_EQ(q.run(kIsQueueKind, {2}), c.calls);
    EXPECT_EQ(q.r3(), c.result);
  }
}

TEST(VsFlowQueueSlots, OpponentsNotYetBeaten) {
  Queue q;
  q.f.set_u8(kQueue + 0x07, 4);
  // Counted: in the match, a queue slot, in state 2.
  q.slot_types = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 1}, {5, 1}};
  // Slots 0 and 5 fail on the flag, slot 2 on its state and slot 3 on its type, each on that one
  // condition alone. Slots 1 and 4 remain, and with the 4 still waiting in the queue the answer is
  // 6.
  q.bit1 = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 0}};
  q.states = {{0, 2}, {1, 2}, {2, 1}, {3, 2}, {4, 2}, {5, 2}};
  q.run(kNotBeaten);
  EXPECT_EQ(q.r3(), 6u);
}

}  // namespace
}  // namespace korv::game::vs_flow_queue_slots
