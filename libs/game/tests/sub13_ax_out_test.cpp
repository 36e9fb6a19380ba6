// The voice mixer's start-up and audio-frame output: AXInit's order, the
// output blocks and the DSP task set up, one frame's calls, times, mails and
// output block, the AI/DSP hand-shake in each state, the late start's tick
// count, and the profile slots; on the port fixture with the other units of
// the voice library as stand-ins.
#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

#include "game/testing/callee_saved.h"
#include "rt/access.h"
#include "rt/call.h"
#include "sub13_audio.h"

namespace korv::game::sub13 {
namespace {

constexpr u32 kOutFrame = 0x804D7538, kDspReady = 0x804D753C, kOsTime = 0x804D7540, kUserCallback = 0x804D7548;
constexpr u32 kInitFlag = 0x804D754C, kDoneFlag = 0x804D7550;
constexpr u32 kProfile = 0x804D7590, kMaxProfiles = 0x804D7594, kCurrentProfile = 0x804D7598,
              kProfileInitialized = 0x804D759C;
// These lie end to end: two 640-byte output halves from 804AC180, the 640-byte surround block, the
// 56-byte profile and the task. A store past the end of one lands in the next.
constexpr u32 kOutBuffer = 0x804AC180, kOutSBuffer = 0x804AC680, kLocalProfile = 0x804AC900, kTask = 0x804AC938;
constexpr u32 kSlaveLength = 0x804D5C68;
constexpr u32 kUser = 0x80612000;  // the user frame callback stand-in
constexpr u32 kSlots = 0x80640000;

struct Out : Audio {
  Out() : Audio({"vessark/ax/AX", "vessark/ax/AXOut", "vessark/ax/AXProf"}) {
    stub(os::DCFlushRange, "DCFlushRange", 2);
    stub(ai::RegisterDMACallback, "AIRegisterDMACallback", 1);
    stub(ai::InitDMA, "AIInitDMA", 2);
    stub(ai::StartDMA, "AIStartDMA", 0);
    stub(ax::NextFrame, "__AXNextFrame", 2);
    stub(ax::SyncPBs, "__AXSyncPBs", 1);
    stub(ax::PrintStudio, "__AXPrintStudio", 0);
    stub_r3(ax::GetCommandListAddress, "__AXGetCommandListAddress", 0, 0x804ABE80);
    stub(dsp::SendMailToDSP, "DSPSendMailToDSP", 1);
    // A nonzero answer means the mail is still pending and the caller must ask again. The first
    // wait takes two polls (1, 0) and the second three (1, 1, 0), which shows that both loop.
    stub_r3_seq(dsp::CheckMailToDSP, "DSPCheckMailToDSP", 0, {1, 0, 1, 1, 0});
    stub(ax::ServiceCallbackStack, "__AXServiceCallbackStack", 0);
    stub(ax::ProcessAux, "__AXProcessAux", 0);
    stub_r3(ax::GetNumVoices, "__AXGetNumVoices", 0, 7);
    stub(dsp::AssertTask, "DSPAssertTask", 1);
    stub(kUser, "User", 0);
    time_from(0x0000000500000010, 0x111);
    const u32 ctr = kThroughPointer;
    // Each entry lists the calls in a routine's body in order, and sites() numbers them per
    // callee: the six OSGetTime calls of OutNewFrame are 0 to 5 whatever stands between them. ctr
    // marks the call through the user callback pointer.
    plant({{ax::OutInit,
            {os::DCFlushRange, os::DCFlushRange, ax::OutInitDSP, ai::RegisterDMACallback, ax::NextFrame, ai::InitDMA,
             ai::StartDMA}},
           {ax::OutInitDSP, {dsp::CheckInit, dsp::Init, dsp::AddTask}},
           {ax::OutNewFrame,
            {os::OSGetTime,
             ax::SyncPBs,
             ax::PrintStudio,
             ax::GetCommandListAddress,
             dsp::SendMailToDSP,
             dsp::CheckMailToDSP,
             dsp::SendMailToDSP,
             dsp::CheckMailToDSP,
             ax::ServiceCallbackStack,
             os::OSGetTime,
             ax::ProcessAux,
             os::OSGetTime,
             os::OSGetTime,
             ctr,
             os::OSGetTime,
             ax::NextFrame,
             ai::InitDMA,
             os::OSGetTime,
             ax::GetNumVoices,
             ax::GetCurrentProfile}},
           {ax::OutAiCallback, {os::OSGetTime, ax::OutNewFrame, dsp::AssertTask}},
           {ax::DSPResumeCallback, {os::OSGetTime, ax::OutNewFrame}}});
  }
  // OSGetTime answering first, first + step, ...
  void time_from(u64 first, u64 step) {
    // Behind a shared_ptr the counter outlives this call, and the lambda can advance it although
    // its captures are const.
    auto next = std::make_shared<u64>(first);
    stub(os::OSGetTime, "OSGetTime", 0, [next, step](rt::Cpu& c) {
      // A 64-bit result comes back in two registers, high word in r3 and low word in r4.
      c.regs.gpr[3] = u32(*next >> 32);
      c.regs.gpr[4] = u32(*next);
      *next += step;
    });
  }
};

// OutInit has to come last: it already builds a command list and starts the DMA, which rest on the
// voice, studio, aux and list state the other parts set up.
TEST(AXInit, InitialisesThePartsInOrder) {
  Out o;
  for (const auto& [addr, name] : {std::pair{ax::AllocInit, "__AXAllocInit"},
                                   {ax::VPBInit, "__AXVPBInit"},
                                   {ax::SPBInit, "__AXSPBInit"},
                                   {ax::AuxInit, "__AXAuxInit"},
                                   {ax::ClInit, "__AXClInit"},
                                   {ax::OutInit, "__AXOutInit"}})
    o.stub(addr, name, 0);
  EXPECT_TRUE(o.call(ax::Init).empty());
  EXPECT_EQ(o.trace(), (Lines{"__AXAllocInit()", "__AXVPBInit()", "__AXSPBInit()", "__AXAuxInit()", "__AXClInit()",
                              "__AXOutInit()"}));
}

TEST(AXOutInit, ClearsTheBlocksStartsTheTaskThenTheFirstListAndTheDMA) {
  Out o;
  o.stub(ax::OutInitDSP, "__AXOutInitDSP", 0);
  // One loop seeds both buffers: the first 320 words end at 804AC180 + 0x500 = 804AC680, where the
  // surround block's 160 begin.
  for (u32 i = 0; i < 480; ++i) o.set_u32(kOutBuffer + 4 * i, 0xA5A5A5A5);
  o.set_u32(kOutFrame, 1);
  o.set_u32(kDspReady, 2);
  o.set_u32(kUserCallback, kUser);
  Lines expected{w32(kOutFrame, 0)};
  for (u32 i = 0; i < 320; ++i) expected.push_back(w32(kOutBuffer + 4 * i, 0));
  for (u32 i = 0; i < 160; ++i) expected.push_back(w32(kOutSBuffer + 4 * i, 0));
  expected.push_back(w32(kDspReady, 1));
  expected.push_back(w32(kUserCallback, 0));
  EXPECT_EQ(o.call(ax::OutInit), expected);
  // The DMA starts on the first half while the first list mixes into the second, at 804AC180 +
  // 0x280 = 804AC400.
  EXPECT_EQ(o.trace(), (Lines{"DCFlushRange(804AC180, 500)", "DCFlushRange(804AC680, 280)", "__AXOutInitDSP()",
                              "AIRegisterDMACallback(803598AC)", "__AXNextFrame(804AC680, 804AC400)",
                              "AIInitDMA(804AC180, 280)", "AIStartDMA()"}));
  EXPECT_EQ(o.sites(ax::OutInit, os::DCFlushRange), (std::vector<u32>{0, 1})) << "the output buffer's, then the surround's";
}

// Both flags are cleared before the task is added, and the start callback then raises kInitFlag,
// on which OutInitDSP waits. A clear after the add could wipe a start already signalled, and the
// wait would not end.
TEST(AXOutInitDSP, FillsTheTaskAddsItAndWaitsForItsStart) {
  for (const u32 initialised : {0u, 1u}) {
    SCOPED_TRACE(initialised ? "the DSP already started" : "the DSP started here");
    Out o;
    o.set_u16(kSlaveLength, 0x19E0);
    o.set_u32(kInitFlag, 5);
    o.set_u32(kDoneFlag, 5);
    // 20 words are 0x50 bytes, from the task up to 804AC988, the address it gets at +0x18; the
    // pattern shows which fields are left alone.
    for (u32 i = 0; i < 20; ++i) o.set_u32(kTask + 4 * i, 0xEEEEEEEE);
    o.stub_r3(dsp::CheckInit, "DSPCheckInit", 0, initialised);
    o.stub(dsp::Init, "DSPInit", 0);
    // The replaced DSPAddTask runs the task's initialisation callback at once.
    o.stub(dsp::AddTask, "DSPAddTask", 1, [](rt::Cpu& c) {
      const rt::Regs saved = c.regs;
      // r3 is the task pointer, and +0x28 holds the start callback OutInitDSP has just stored, so
      // a wrong store there would leave the flag unset.
      testing::call_keeping_callee_saved(c, rt::read32(c, c.regs.gpr[3] + 0x28), testing::kReturnAddress);
      c.regs = saved;
    });
    Lines stores = o.call(ax::OutInitDSP);
    // The length's two bytes go to +0x12 and +0x13 right after the zero
    // halfword at +0x10: as one halfword or as two bytes.
    const auto length = std::find(stores.begin(), stores.end(), w16(kTask + 0x10, 0));
    // Stops the test here, since length + 1 below would step past the end of the list.
    ASSERT_NE(length, stores.end());
    if (length + 1 != stores.end() && *(length + 1) == w16(kTask + 0x12, 0x19E0)) {
      // With the length taken out, both ways of storing it leave the same list for the one
      // comparison below.
      stores.erase(length + 1);
    } else {
      ASSERT_GE(stores.end() - length, 3);
      EXPECT_EQ((Lines{*(length + 1), *(length + 2)}), (Lines{w8(kTask + 0x12, 0x19), w8(kTask + 0x13, 0xE0)}));
      stores.erase(length + 1, length + 3);
    }
    // The fields go in by rising offset from +0x0C to +0x34, then +0x04. The last store, kInitFlag
    // going to 1, is the callback's, made inside DSPAddTask.
    EXPECT_EQ(stores, (Lines{w32(kTask + 0x0C, 0x80403240), w16(kTask + 0x10, 0), w32(kTask + 0x14, 0),
                             w32(kTask + 0x18, 0x804AC988), w32(kTask + 0x1C, 0x2000), w32(kTask + 0x20, 0),
                             w16(kTask + 0x24, 0x10), w16(kTask + 0x26, 0x30), w32(kTask + 0x28, 0x80359914),
                             w32(kTask + 0x2C, 0x80359920), w32(kTask + 0x30, 0x80359978), w32(kTask + 0x34, 0),
                             w32(kTask + 0x04, 0), w32(kInitFlag, 0), w32(kDoneFlag, 0), w32(kInitFlag, 1)}));
    EXPECT_EQ(o.word(kTask + 0x10), 0x19E0u);
    Lines trace{"DSPCheckInit()"};
    if (!initialised) trace.push_back("DSPInit()");
    trace.push_back("DSPAddTask(804AC938)");
    EXPECT_EQ(o.trace(), trace);
    EXPECT_EQ(o.word(kTask + 0x00), 0xEEEEEEEEu) << "state, flags and the list words are left";
    EXPECT_EQ(o.word(kTask + 0x38), 0xEEEEEEEEu);
  }
}

TEST(AXDSPCallbacks, InitAndDoneSetTheirFlags) {
  Out o;
  EXPECT_EQ(o.call(ax::DSPInitCallback, {kTask}), (Lines{w32(kInitFlag, 1)}));
  EXPECT_EQ(o.call(ax::DSPDoneCallback, {kTask}), (Lines{w32(kDoneFlag, 1)}));
  EXPECT_EQ(o.call(ax::RegisterCallback, {kUser}), (Lines{w32(kUserCallback, kUser)}));
  EXPECT_TRUE(o.trace().empty());
}

// The DMA must not play the half being mixed. With kOutFrame 0 the new list mixes into 804AC180,
// the index flips to 1 and the DMA gets 804AC400; with 1 the two addresses change places.
TEST(AXOutNewFrame, RunsOneFrameAndPointsTheDMAAtTheMixedBlock) {
  struct Case {
    u32 frame, user, late;
  };
  // A branch through a pointer ignores the low two address bits, so kUser | 2 still reaches kUser.
  // The late count 250 is 0xFA in the trace.
  for (const Case& c : {Case{0, kUser | 2, 0}, Case{1, 0, 250}}) {
    SCOPED_TRACE(fmt::format("frame {}, user callback {:#x}", c.frame, c.user));
    Out o;
    o.set_u32(kOutFrame, c.frame);
    o.set_u32(kUserCallback, c.user);
    const u64 t = 0x0000000500000010;
    const Lines stores = o.call(ax::OutNewFrame, {c.late});
    // The profile gets the frame's start at +0x00, the times around the aux work at +0x08 and
    // +0x10, those around the user callback at +0x18 and +0x20, the end at +0x28 and the voice
    // count at +0x30. The half index is stored raised, then masked: from 1 that is 2, then 0.
    EXPECT_EQ(
        stores,
        (Lines{w64(kLocalProfile, t), w64(kLocalProfile + 0x08, t + 0x111), w64(kLocalProfile + 0x10, t + 0x222),
               w64(kLocalProfile + 0x18, t + 0x333), w64(kLocalProfile + 0x20, t + 0x444), w32(kOutFrame, c.frame + 1),
               w32(kOutFrame, (c.frame + 1) & 1), w64(kLocalProfile + 0x28, t + 0x555), w32(kLocalProfile + 0x30, 7)}));
    // Voices and studio block are brought up to date before the list's address is mailed, because
    // the list makes the DSP read both.
    Lines trace{"OSGetTime()",
                fmt::format("__AXSyncPBs({:X})", c.late),
                "__AXPrintStudio()",
                "__AXGetCommandListAddress()",
                "DSPSendMailToDSP(BABE0180)",
                "DSPCheckMailToDSP()",
                "DSPCheckMailToDSP()",
                "DSPSendMailToDSP(804ABE80)",
                "DSPCheckMailToDSP()",
                "DSPCheckMailToDSP()",
                "DSPCheckMailToDSP()",
                "__AXServiceCallbackStack()",
                "OSGetTime()",
                "__AXProcessAux()",
                "OSGetTime()",
                "OSGetTime()"};
    if (c.user) trace.push_back("User()");
    for (const std::string& s :
         {std::string("OSGetTime()"), fmt::format("__AXNextFrame(804AC680, {:X})", kOutBuffer + 640 * c.frame),
          fmt::format("AIInitDMA({:X}, 280)", kOutBuffer + 640 * ((c.frame + 1) & 1)), std::string("OSGetTime()"),
          std::string("__AXGetNumVoices()")})
      trace.push_back(s);
    // GetCurrentProfile runs for real and leaves no line; without a profile array it answers 0 and
    // the frame copies nothing.
    EXPECT_EQ(o.trace(), trace);
    EXPECT_EQ(o.sites(ax::OutNewFrame, os::OSGetTime), (std::vector<u32>{0, 1, 2, 3, 4, 5}))
        << "the frame's start, the aux pair, the user pair, the frame's end";
    EXPECT_EQ(o.sites(ax::OutNewFrame, dsp::SendMailToDSP), (std::vector<u32>{0, 1})) << "the header, then the list";
    EXPECT_EQ(o.sites(ax::OutNewFrame, dsp::CheckMailToDSP), (std::vector<u32>{0, 0, 1, 1, 1}))
        << "each wait after its own send";
  }
}

TEST(AXOutNewFrame, CopiesTheProfileByteByByteIntoTheSlotHandedOut) {
  Out o;
  // The pattern runs from 0xC0 to 0xF7. Times and voice count overwrite the first 0x34 bytes, so
  // the last four must arrive in the slot as 0xF4 to 0xF7.
  for (u32 i = 0; i < 56; ++i) o.set_u8(kLocalProfile + i, u8(0xC0 + i));
  o.set_u32(kProfileInitialized, 1);
  o.set_u32(kProfile, kSlots);
  o.set_u32(kMaxProfiles, 3);
  o.set_u32(kCurrentProfile, 1);
  const Lines stores = o.call(ax::OutNewFrame, {0});
  Lines tail;
  for (u32 i = 0; i < 56; ++i) {
    u8 v = u8(0xC0 + i);
    if (i < 0x34) v = o.byte(kLocalProfile + i);  // the times and the count just written
    tail.push_back(w8(kSlots + 56 + i, v));
  }
  // The copy is the frame's last work, so its 56 byte stores are the tail; a shorter list would
  // put the iterator below before the beginning.
  ASSERT_GE(stores.size(), 56u);
  EXPECT_EQ(Lines(stores.end() - 56, stores.end()), tail);
  EXPECT_EQ(o.word(kCurrentProfile), 2u);
}

TEST(AXOutAiCallback, RunsTheFrameWhenTheDSPIsIdleElseMarksItLate) {
  struct Case {
    u32 state;
    Lines stores, trace;
  };
  const u64 t = 0x0000000500000010;
  // Idle (1) goes to busy and starts a frame with no ticks lost. Busy (0) records the time, goes
  // to late and asserts the task. Late (2) asserts again but keeps the first time, so the wait
  // counts from the first missed request.
  const Case cases[] = {
      {1, {w32(kDspReady, 0)}, {"__AXOutNewFrame(0)"}},
      {0, {w64(kOsTime, t), w32(kDspReady, 2)}, {"OSGetTime()", "DSPAssertTask(804AC938)"}},
      {2, {w32(kDspReady, 2)}, {"DSPAssertTask(804AC938)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("state {}", c.state));
    Out o;
    o.stub(ax::OutNewFrame, "__AXOutNewFrame", 1);
    o.set_u32(kDspReady, c.state);
    // Leaves junk in the first argument register, so the 0 that OutNewFrame receives must be set
    // by the callback itself.
    o.cpu().regs.gpr[3] = 0x3333;
    EXPECT_EQ(o.call(ax::OutAiCallback), c.stores);
    EXPECT_EQ(o.trace(), c.trace);
  }
}

TEST(AXDSPResumeCallback, StartsALateFrameWithTheTicksWaitedOverFour) {
  struct Case {
    u32 state;
    u64 os_time, now;
    Lines stores, trace;
  };
  // 0x7D0 - 0x3E8 is 1000 ticks, and 1000 / 4 = 250 = 0xFA. The second case has the same distance
  // across a carry into the high word, so the subtraction must be 64-bit; 3 ticks round down to 0.
  // Unless a request is late, the DSP just becomes idle.
  const Case cases[] = {
      {2, 0x00000005000003E8, 0x00000005000007D0, {w32(kDspReady, 0)}, {"OSGetTime()", "__AXOutNewFrame(FA)"}},
      {2, 0x00000005FFFFFF00, 0x00000006000002E8, {w32(kDspReady, 0)}, {"OSGetTime()", "__AXOutNewFrame(FA)"}},
      {2, 0x0000000500000000, 0x0000000500000003, {w32(kDspReady, 0)}, {"OSGetTime()", "__AXOutNewFrame(0)"}},
      {1, 0, 0, {w32(kDspReady, 1)}, {}},
      {0, 0, 0, {w32(kDspReady, 1)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("state {}, waited from {:#x} to {:#x}", c.state, c.os_time, c.now));
    Out o;
    o.stub(ax::OutNewFrame, "__AXOutNewFrame", 1);
    o.time_from(c.now, 0);
    o.set_u64(kOsTime, c.os_time);
    o.set_u32(kDspReady, c.state);
    EXPECT_EQ(o.call(ax::DSPResumeCallback, {kTask}), c.stores);
    EXPECT_EQ(o.trace(), c.trace);
  }
}

// The state runs 1, 0, 1, 0, 2, 2, 0: the last resume starts the late frame at once, so the DSP
// ends up busy and not idle.
TEST(AXDSPHandShake, AlternatesIdleBusyIdleAndRecordsTheLateRequest) {
  Out o;
  o.stub(ax::OutNewFrame, "__AXOutNewFrame", 1);
  o.set_u32(kDspReady, 1);
  o.call(ax::OutAiCallback);      // idle: the frame runs, the DSP is busy
  o.call(ax::DSPResumeCallback);  // the DSP done: idle again
  o.call(ax::OutAiCallback);
  o.call(ax::OutAiCallback);  // the DSP still busy: late
  o.call(ax::OutAiCallback);  // still late: the time is not taken again
  o.call(ax::DSPResumeCallback);
  EXPECT_EQ(o.word(kDspReady), 0u);
  EXPECT_EQ(o.trace(), (Lines{"__AXOutNewFrame(0)", "__AXOutNewFrame(0)", "OSGetTime()", "DSPAssertTask(804AC938)",
                              "DSPAssertTask(804AC938)", "OSGetTime()", "__AXOutNewFrame(44)"}))
      << "0x111 ticks from the late request to the resume: 0x44 = 0x111 >> 2";
}

TEST(AXGetCurrentProfile, HandsOutTheSlotsInTurn) {
  struct Case {
    const char* what;
    u32 initialized, max, start;
    std::vector<u32> slots;  // the results of successive calls
  };
  const Case cases[] = {
      {"no array", 0, 3, 0, {0, 0}},
      {"three slots", 1, 3, 0, {kSlots, kSlots + 56, kSlots + 112, kSlots, kSlots + 56}},
      {"no slot count: the index grows", 1, 0, 0, {kSlots, kSlots + 56, kSlots + 112, kSlots + 168}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Out o;
    o.set_u32(kProfileInitialized, c.initialized);
    o.set_u32(kProfile, kSlots);
    o.set_u32(kMaxProfiles, c.max);
    o.set_u32(kCurrentProfile, c.start);
    std::vector<u32> got;
    u32 index = c.start;
    for (std::size_t i = 0; i < c.slots.size(); ++i) {
      const Lines stores = o.call(ax::GetCurrentProfile);
      got.push_back(o.r(3));
      if (!c.initialized) {
        EXPECT_TRUE(stores.empty());
        // There is no index to follow without an array, but the returned 0 is already recorded
        // above.
        continue;
      }
      // A slot count of 0 skips the modulo, which would divide by zero. With three slots and index
      // 2 the stores are 3, then 0.
      const u32 next = c.max ? (index + 1) % c.max : index + 1;
      EXPECT_EQ(stores, (Lines{w32(kCurrentProfile, index + 1), w32(kCurrentProfile, next)}))
          << "the count, then the count modulo the slots";
      index = next;
    }
    EXPECT_EQ(got, c.slots);
  }
}

}  // namespace
}  // namespace korv::game::sub13
