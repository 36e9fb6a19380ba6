// The sound driver's requests for sound effects: the start's bank and range
// checks, its record and handle, the serial's overflow; the handle check of
// the setters; pan and second volume before and after the key-on, the pitch
// offset's clamp, the aux sends with their gates and levels, the sends of a
// mix group and the check; on the port fixture.
#include <gtest/gtest.h>

#include <array>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub13_driver.h"

namespace korv::game::sub13 {
namespace {

using namespace drv;

// The bank globals and their arrays: three banks with first entries 5, 10
// and 25, 40 entries, entry e's script at kScripts0 + 16 e.
constexpr u32 kBankCount = 0x804D77B0, kFirstAt = 0x804D77B4, kEntryCount = 0x804D77B8, kScriptsAt = 0x804D77BC;
// The table of first entries begins 16 bytes into its area, which leaves room for the word before
// it that a negative bank reads.
constexpr u32 kFirst = 0x80600010, kScripts = 0x80600100, kScripts0 = 0x80650000;
constexpr u32 kGates = kFlags;  // bit 0 send A, bit 1 send B
constexpr u32 kNoNode = 0xFFFFFFFF;
constexpr u32 kReportText = 0x80408314, kSerialText = 0x804D6040, kStateText = 0x804081CC;

// The trace of a request that changes the voice's record with interrupts off and does not call the
// synthesizer.
const Lines kMasked{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"};

class Requests : public Driver {
 public:
  Requests() {
    set_u32(kBankCount, 3);
    set_u32(kFirstAt, kFirst);
    // With 6 here, bank -1 has a first entry above bank 0's 5, so one of its numbers can pass the
    // range check and another fail it.
    set_u32(kFirst - 4, 6);  // read by bank -1
    for (u32 b = 0; b < 3; ++b) set_u32(kFirst + 4 * b, std::array<u32, 3>{5, 10, 25}[b]);
    set_u32(kEntryCount, 40);
    set_u32(kScriptsAt, kScripts);
    // Eight more scripts than the 40 entries are filled in, so an entry just past the count would
    // find a likely address and has to be caught by the check itself.
    for (u32 e = 0; e < 48; ++e) set_u32(kScripts + 4 * e, kScripts0 + 16 * e);
    // Sixteen bytes serve send A and sixteen send B, and one more lies at the end, which group 16
    // reads for send B. Each value is 0x80 plus its index, so a voice's level tells which byte it
    // came from.
    for (u32 g = 0; g < 33; ++g) set_u8(kSendDefaults + g, u8(0x80 + g));
    set_u32(kSerial, 0x1234);
    free_list({7, 8, 9});
  }
  // The free list holding the voices given, in order.
  void free_list(std::vector<u32> indices) {
    set_u32(kFreeHead, indices.empty() ? 0 : voice(indices.front()));
    // Both directions are linked, with 0 at the ends, because taking the head off the list also
    // has to clear the next voice's previous link.
    for (std::size_t k = 0; k < indices.size(); ++k) {
      const u32 v = voice(indices[k]);
      set_u32(v + kPrev, k ? voice(indices[k - 1]) : 0);
      set_u32(v + kNext, k + 1 < indices.size() ? voice(indices[k + 1]) : 0);
      set_u32(v + kVFlags, 0);
    }
  }
  u32 start(u32 number, u32 volume2, u32 pan, u32 track, u32 group) {
    call(StartParam, {number, volume2, pan, track, group});
    return r(3);
  }
};

// ---- TUL_AudioSFXStartParam ------------------------------------------------------

TEST(TUL_AudioSFXStartParam, RefusesNumbersOutsideTheBanksAndBadTracksAndGroups) {
  struct Case {
    const char* what;
    u32 number, track, group;
    i32 entry;  // -1 refused
  };
  // A number is split by 10000 into bank and index, and the entry is the bank's first entry plus
  // the index. It must lie below the next bank's first entry, or the entry count for the last
  // bank: 10014 gives 10 + 14 = 24, below 25. Division truncates towards zero, so -3 is bank 0
  // with index -3 and gives 5 - 3 = 2, while -10003 is bank -1 and gives 6 - 3 = 3.
  const Case cases[] = {
      {"bank 0, index 0", 0, 0, 0, 5},
      {"bank 0, its last index", 4, 0, 0, 9},
      {"bank 0, the next bank's first entry", 5, 0, 0, -1},
      {"bank 1, its last index", 10014, 0, 0, 24},
      {"bank 1, the next bank's first entry", 10015, 0, 0, -1},
      {"the last bank, below the entry count", 20014, 0, 0, 39},
      {"the last bank, the entry count", 20015, 0, 0, -1},
      {"bank 3 = the bank count", 30000, 0, 0, -1},
      {"a negative index reaches an earlier entry", u32(-3), 0, 0, 2},
      {"bank -1 reads the word before the table", u32(-10003), 0, 0, 3},
      {"bank -1 beyond bank 0's first entry", u32(-10001), 0, 0, -1},
      {"track 255", 1, 255, 0, 6},
      {"track 256", 1, 256, 0, -1},
      {"track -1", 1, 0xFFFFFFFF, 0, -1},
      {"mix group 16", 1, 0, 16, 6},
      {"mix group 17", 1, 0, 17, -1},
      {"mix group -1", 1, 0, 0xFFFFFFFF, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Requests q;
    const Lines stores = q.call(StartParam, {c.number, 0, 0, c.track, c.group});
    // A refusal returns all ones, not 0, and leaves no trace: the checks run before interrupts are
    // switched off or a voice is taken.
    if (c.entry < 0) {
      EXPECT_EQ(q.r(3), 0xFFFFFFFFu);
      EXPECT_TRUE(stores.empty());
      EXPECT_TRUE(q.trace().empty());
      continue;
    }
    // Seven bits are enough for the index of 96 voices. Serial 0x1234 and voice 7 give 0x91A07.
    EXPECT_EQ(q.r(3), (0x1234u << 7) | 7);
    EXPECT_EQ(q.word(voice(7) + kScript), kScripts0 + 16 * u32(c.entry));
  }
}

TEST(TUL_AudioSFXStartParam, RefusesThePausedMixGroupsAndAnEmptyFreeList) {
  struct Case {
    const char* what;
    u32 paused, group;
    bool empty;
    bool refused;
  };
  for (const Case& c :
       {Case{"group 3 paused", 1u << 3, 3, false, true}, Case{"another group paused", 1u << 4, 3, false, false},
        Case{"group 16 paused", 1u << 16, 16, false, true}, Case{"no free voice", 0, 3, true, true}}) {
    SCOPED_TRACE(c.what);
    Requests q;
    q.set_u32(kPausedGroups, c.paused);
    if (c.empty) q.free_list({});
    const Lines stores = q.call(StartParam, {1, 0, 0, 0, c.group});
    EXPECT_EQ(q.r(3) == 0xFFFFFFFF, c.refused);
    if (!c.refused) continue;
    EXPECT_TRUE(stores.empty());
    // A refused start uses up no serial, so the next successful one still gets 0x1234.
    EXPECT_EQ(q.word(kSerial), 0x1234u);
  }
}

TEST(TUL_AudioSFXStartParam, FillsTheFreeListsHeadAndPutsItAtTheActiveListsHead) {
  Requests q;
  q.started(2, 9, 0x1040);  // already active
  q.set_u32(kActive, 1);
  q.clear_trace();
  // Volume and pan are given with bits above the byte, which must be cut off: 0x1C8 is stored as
  // 0xC8 and 0x2A7 as 0xA7. The number 10003 is index 3 of bank 1, so entry 13.
  EXPECT_EQ(q.start(10003, 0x1C8, 0x2A7, 200, 6), (0x1234u << 7) | 7);
  const u32 v = voice(7);
  EXPECT_EQ(q.trace(), (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)", "OSDisableInterrupts()",
                              "OSRestoreInterrupts(1)"}));
  // State 1 is in the top bits. The bits 0x10000 and 0x20000 are the ones that the volume and pan
  // setters also set, here for the values given with the start.
  EXPECT_EQ(q.word(v + kVFlags), 0x40030000u);
  EXPECT_EQ(q.word(v + kId), (0x1234u << 7) | 7);
  EXPECT_EQ(q.word(v + kSynth), kNoNode);
  EXPECT_EQ(q.word(v + kTime), 0xFFFFFFFFu);
  EXPECT_EQ(q.half(v + kRequest), 10003u);
  EXPECT_EQ(q.word(v + kScript), kScripts0 + 16 * 13);
  EXPECT_EQ(q.byte(v + kVolume), 255u);
  EXPECT_EQ(q.byte(v + kVolume2), 0xC8u);
  // The requested pan is kept apart from the voice's own pan, which begins in the middle at 128.
  EXPECT_EQ(q.byte(v + kPan), 128u);
  EXPECT_EQ(q.byte(v + kStartPan), 0xA7u);
  EXPECT_EQ(q.half(v + kPitch), 0u);
  EXPECT_EQ(q.half(v + kPitch2), 0u);
  EXPECT_EQ(q.byte(v + kMixA), 0x80u + 6);
  // Send B's defaults follow send A's sixteen, so group 6 reads byte 22 for it.
  EXPECT_EQ(q.byte(v + kMixB), 0x80u + 16 + 6);
  EXPECT_EQ(q.byte(v + kMixAScale), 255u);
  EXPECT_EQ(q.byte(v + kMixBScale), 255u);
  EXPECT_EQ(q.byte(v + kPriority), 5u);
  EXPECT_EQ(q.byte(v + kTrack), 200u);
  EXPECT_EQ(q.byte(v + kMixGroup), 6u);
  EXPECT_EQ(q.word(kSerial), 0x1235u);
  EXPECT_EQ(q.word(kActive), 2u);
  // The new voice goes to the head, and the voice that was there must point back to it.
  EXPECT_EQ(q.list(kActiveHead), (std::vector<u32>{v, voice(2)}));
  EXPECT_EQ(q.word(v + kPrev), 0u);
  EXPECT_EQ(q.word(voice(2) + kPrev), v);
  EXPECT_EQ(q.list(kFreeHead), (std::vector<u32>{voice(8), voice(9)}));
  EXPECT_EQ(q.word(voice(8) + kPrev), 0u);
}

TEST(TUL_AudioSFXStartParam, MixGroup16TakesItsSendsFromTheBytesAfterRowA) {
  Requests q;
  q.start(1, 0, 0, 0, 16);
  // Index 16 is also the byte that group 0 uses for send B, so the two share one default.
  EXPECT_EQ(q.byte(voice(7) + kMixA), 0x80u + 16);
  EXPECT_EQ(q.byte(voice(7) + kMixB), 0x80u + 32);
}

TEST(TUL_AudioSFXStartParam, ConsecutiveStartsGetConsecutiveSerialsAndOldHandlesGoStale) {
  Requests q;
  // A node left over from an earlier use. The start has to reset it, or the last pan below would
  // be forwarded instead of stored in the record.
  q.set_u32(voice(7) + kSynth, 0x1047);
  const u32 first = q.start(1, 0, 0, 0, 0), second = q.start(2, 0, 0, 0, 0);
  EXPECT_EQ(first, (0x1234u << 7) | 7);
  EXPECT_EQ(second, (0x1235u << 7) | 8);
  EXPECT_EQ(q.list(kActiveHead), (std::vector<u32>{voice(8), voice(7)}));
  EXPECT_EQ(q.word(kActive), 2u);
  // Voice 7 released and started again: the first handle names it no more.
  q.set_u32(kActiveHead, voice(8));
  // With the next link cut as well, voice 8 is alone on the active list and voice 7 can return to
  // the free list without being on both.
  q.set_u32(voice(8) + kNext, 0);
  q.free_list({7});
  const u32 third = q.start(3, 0, 0, 0, 0);
  EXPECT_EQ(third, (0x1236u << 7) | 7);
  // The voice now carries serial 0x1236, so the handle with 0x1234 no longer matches it although
  // the index is the same.
  q.call(SetPan, {first, 10});
  EXPECT_EQ(q.r(3), 0u);
  q.call(SetPan, {third, 10});
  EXPECT_EQ(q.r(3), 1u);
  EXPECT_EQ(q.byte(voice(7) + kStartPan), 10u);
}

TEST(TUL_AudioSFXStartParam, ReportsASerialOf2To25AndGoesOnWhenTheAssertionReturns) {
  Requests q;
  // A handle has 32 - 7 = 25 bits for the serial, so 2 to 25 is the first value that no longer
  // fits.
  q.set_u32(kSerial, 0x2000000);
  EXPECT_EQ(q.stop_of(StartParam, {1, 0, 0, 0, 0}), assert_text(kFile, 746, kSerialText));
  ASSERT_EQ(q.int_args(os::OSReport, 1), (std::vector<std::vector<u32>>{{kReportText}}));

  Requests r;
  // Here the assertion returns, so the start continues after reporting. Serial 0x2000001 loses its
  // top bit in the shift and gives the handle 0x87.
  r.stub(os::assert_, "__assert", 3);
  r.set_u32(kSerial, 0x2000001);
  EXPECT_EQ(r.start(1, 0, 0, 0, 0), (0x2000001u << 7) | 7) << "the serial's top bits are shifted out";
  EXPECT_EQ(r.word(kSerial), 0x2000002u);
  EXPECT_EQ(r.int_args(os::OSReport, 1), (std::vector<std::vector<u32>>{{kReportText}}));
  EXPECT_EQ(r.trace_of({"__assert"}), (Lines{on("__assert", kFile, 746, kSerialText)}));
}

TEST(TUL_AudioSFXStartParam, StopsWhenTheVoiceHeadsTheActiveListAlready) {
  Requests q;
  // If the voice taken from the free list is the active list's head already, linking it would make
  // it follow itself.
  q.set_u32(kActiveHead, voice(7));
  EXPECT_EQ(q.stop_of(StartParam, {1, 0, 0, 0, 0}), assert_text(kFile, 122, 0x80408168));
}

TEST(TUL_AudioSFXStartParam, KeepsTheCallersSavedRegisters) {
  Requests q;
  q.distinct_registers(0x5000, 0x6000);
  q.call(StartParam, {1, 0, 0, 0, 0});
  // The success is required first: a start that was refused early could leave the registers alone
  // without proving anything. Registers 14 to 31 and the stack pointer belong to the caller under
  // the PowerPC calling convention.
  ASSERT_EQ(q.r(3), (0x1234u << 7) | 7);
  for (u32 n = 14; n < 32; ++n) EXPECT_EQ(q.r(n), 0x5000 + n) << "r" << n;
  EXPECT_EQ(q.r(1), testing::kStackTop);
}

// ---- the handle check ------------------------------------------------------------

TEST(AXDriverHandles, EveryRequestRefusesABadHandleWithoutACall) {
  struct Fn {
    const char* name;
    u32 addr;
  };

  for (const Fn& f : {Fn{"SetPan", SetPan}, Fn{"SetVolumeEx", SetVolumeEx}, Fn{"SetPitchFid", SetPitchFid},
                      Fn{"SetMix", SetMix}, Fn{"Check", Check}}) {
    for (const BadHandle& h : bad_handles()) {
      SCOPED_TRACE(fmt::format("{}, {}", f.name, h.what));
      Requests q;
      // Both gates are open and the arguments name a valid send, so the handle is the only reason
      // SetMix can refuse.
      q.set_u32(kGates, 3);
      q.place(h);
      const Lines stores = q.call(f.addr, {h.handle, 1, 0x40});
      EXPECT_EQ(q.r(3), 0u);
      EXPECT_TRUE(stores.empty());
      EXPECT_TRUE(q.trace().empty());
    }
  }
}

// ---- pan and second volume -------------------------------------------------------

TEST(TUL_AudioSFXSetPanAndVolumeEx, StoreBeforeTheKeyOnAndForwardAfterIt) {
  struct Case {
    const char* what;
    u32 fn, field, bit;
    const char* forward;
  };
  const u32 id = (7 << 7) | 3;
  // Each bit tells that the matching value was set before the key-on. The fade call takes a
  // further argument, which must be 1.
  for (const Case& c : {Case{"pan", SetPan, kStartPan, 0x20000, "TUL_SynthSFXSetPan"},
                        Case{"second volume", SetVolumeEx, kVolume2, 0x10000, "TUL_SynthSFXSetVolumeFade"}}) {
    SCOPED_TRACE(c.what);
    Requests before;
    before.started(3, 7, kNoNode);
    before.set_u8(voice(3) + c.field, 0x11);
    before.clear_trace();
    // The value is cut to a byte, so 0x3C5 must be stored, and later forwarded, as 0xC5.
    before.call(c.fn, {id, 0x3C5});
    EXPECT_EQ(before.r(3), 1u);
    EXPECT_EQ(before.trace(), kMasked);
    EXPECT_EQ(before.byte(voice(3) + c.field), 0xC5u);
    EXPECT_EQ(before.word(voice(3) + kVFlags), 0x40000000u | c.bit);

    for (const u32 state : {0x40000000u, 0x80000000u}) {
      Requests after;
      after.started(3, 7, 0x1047);
      after.set_u32(voice(3) + kVFlags, state);
      // The old value stays in the record after a forwarded request, so reading the field back
      // does not give the value in effect.
      after.set_u8(voice(3) + c.field, 0x11);
      after.clear_trace();
      const Lines stores = after.call(c.fn, {id, 0x3C5});
      EXPECT_EQ(after.r(3), 1u);
      const std::string forward = c.fn == SetPan ? on(c.forward, 0x1047, 0xC5) : on(c.forward, 0x1047, 0xC5, 1);
      EXPECT_EQ(after.trace(), (Lines{kMasked[0], forward, kMasked[1]}));
      EXPECT_TRUE(stores.empty()) << "the record stays as it was";
    }
  }
}

TEST(TUL_AudioSFXSetPanAndVolumeEx, StopWithoutANodeInAStateOtherThan1) {
  // A voice without a node must still be waiting for its key-on, which is state 1; states 2 and 3
  // stop here.
  for (const u32 state : {0x80000000u, 0xC0000000u}) {
    Requests q;
    q.started(3, 7, kNoNode);
    q.set_u32(voice(3) + kVFlags, state);
    EXPECT_EQ(q.stop_of(SetPan, {(7 << 7) | 3, 1}), assert_text(kFile, 779, kStateText));
    EXPECT_EQ(q.stop_of(SetVolumeEx, {(7 << 7) | 3, 1}), assert_text(kFile, 845, kStateText));
  }
}

// ---- pitch offset ----------------------------------------------------------------

TEST(TUL_AudioSFXSetPitchFid, StoresTheSignedHalfwordClampedAndFlagsIt) {
  struct Case {
    u32 offset;
    i16 stored;
  };
  // The offset is first cut to a signed halfword and then held between -10800 and 2400. So 0x12345
  // becomes 0x2345 = 9029 and is clamped to 2400, 0x1F000 becomes -4096 and is kept, and 0x8000
  // becomes -32768 and is clamped to -10800.
  const Case cases[] = {{30000, 2400},         {u32(-30000), -10800}, {0x12345, 2400},  {2400, 2400},     {2399, 2399},
                        {u32(-10800), -10800}, {u32(-10801), -10800}, {0x1F000, -4096}, {0x8000, -10800}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("offset {:#x}", c.offset));
    for (const u32 handle : {kNoNode, 0x1047u}) {
      Requests q;
      q.started(3, 7, handle);
      // State 2 without a node would stop the pan and volume setters. The pitch offset is accepted
      // whatever the node, and adds just the bit 0x40.
      q.set_u32(voice(3) + kVFlags, 0x80000001);
      q.clear_trace();
      q.call(SetPitchFid, {(7 << 7) | 3, c.offset});
      EXPECT_EQ(q.r(3), 1u);
      EXPECT_EQ(i16(q.half(voice(3) + kPitch2)), c.stored);
      EXPECT_EQ(q.word(voice(3) + kVFlags), 0x80000041u);
      EXPECT_EQ(q.trace(), kMasked) << "the synthesizer is not called";
    }
  }
}

TEST(TUL_AudioSFXSetPitchFid, KeepsTheCallersSavedRegisters) {
  Requests q;
  q.started(3, 7, kNoNode);
  q.distinct_registers(0x5000, 0x6000);
  q.call(SetPitchFid, {(7 << 7) | 3, 100});
  ASSERT_EQ(q.r(3), 1u);
  for (u32 n = 14; n < 32; ++n) EXPECT_EQ(q.r(n), 0x5000 + n) << "r" << n;
  EXPECT_EQ(q.r(1), testing::kStackTop);
}

// ---- aux sends -------------------------------------------------------------------

TEST(TUL_AudioSFXSetMix, RefusesASendAboveBAndASendWhoseGateIsClosed) {
  struct Case {
    const char* what;
    u32 gates, send;
    bool done;
  };
  // Send 0 needs bit 0 and send 1 needs bit 1. The refusals for sends 2 and -1 have both gates
  // open, so the send number alone causes them.
  const Case cases[] = {
      {"A, gate A open", 1, 0, true},       {"B, gate B open", 2, 1, true}, {"A, only gate B open", 2, 0, false},
      {"B, only gate A open", 1, 1, false}, {"send 2", 3, 2, false},        {"send -1", 3, 0xFFFFFFFF, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Requests q;
    q.started(3, 7, kNoNode);
    q.set_u32(kGates, c.gates);
    q.clear_trace();
    const Lines stores = q.call(SetMix, {(7 << 7) | 3, c.send, 0x40});
    EXPECT_EQ(q.r(3), c.done ? 1u : 0u);
    if (c.done) continue;
    EXPECT_TRUE(stores.empty());
    EXPECT_TRUE(q.trace().empty());
  }
}

TEST(TUL_AudioSFXSetMix, StoresTheLevelAndFlagsItBeforeTheKeyOn) {
  for (const u32 send : {0u, 1u}) {
    SCOPED_TRACE(fmt::format("send {}", send));
    Requests q;
    q.started(3, 7, kNoNode);
    q.set_u32(kGates, 3);
    q.set_u8(voice(3) + kMixA, 0x11);
    q.set_u8(voice(3) + kMixB, 0x22);
    q.clear_trace();
    // The level is cut from 0x1F0 to 0xF0. Both sends set the same bit, 0x80000, so the bit does
    // not tell which of them changed.
    q.call(SetMix, {(7 << 7) | 3, send, 0x1F0});
    EXPECT_EQ(q.r(3), 1u);
    EXPECT_EQ(q.byte(voice(3) + kMixA), send == 0 ? 0xF0u : 0x11u);
    EXPECT_EQ(q.byte(voice(3) + kMixB), send == 1 ? 0xF0u : 0x22u);
    EXPECT_EQ(q.word(voice(3) + kVFlags), 0x40080000u);
    EXPECT_EQ(q.trace(), kMasked);
  }
  // In state 2 without a node the request stops, after the send and gate checks have passed.
  Requests q;
  q.started(3, 7, kNoNode);
  q.set_u32(kGates, 3);
  q.set_u32(voice(3) + kVFlags, 0x80000000);
  EXPECT_EQ(q.stop_of(SetMix, {(7 << 7) | 3, 0, 1}), assert_text(kFile, 939, kStateText));
}

TEST(TUL_AudioSFXSetMix, SendsTheThreeLevelsFromTheSquareRootsAfterTheKeyOn) {
  struct Case {
    u32 send, level;
    u8 mix_a, scale_a, mix_b, scale_b;
  };
  // The cases put each send at its full and its zero level, alone and against the other send. The
  // level 0x180 must be cut to 128 before it is multiplied.
  const Case cases[] = {
      {0, 255, 0, 255, 0, 255}, {1, 0, 255, 255, 0, 255},  {0, 0, 0, 255, 0, 255},     {1, 255, 0, 0, 0, 255},
      {0, 100, 0, 200, 30, 77}, {1, 0x180, 17, 3, 0, 250}, {0, 128, 9, 128, 128, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(
        fmt::format("send {} level {}, {}/{} and {}/{}", c.send, c.level, c.mix_a, c.scale_a, c.mix_b, c.scale_b));
    Requests q;
    q.started(3, 7, 0x1047);
    q.set_u32(kGates, 3);
    q.set_u8(voice(3) + kMixA, c.mix_a);
    q.set_u8(voice(3) + kMixAScale, c.scale_a);
    q.set_u8(voice(3) + kMixB, c.mix_b);
    q.set_u8(voice(3) + kMixBScale, c.scale_b);
    q.clear_trace();
    q.call(SetMix, {(7 << 7) | 3, c.send, c.level});
    EXPECT_EQ(q.r(3), 1u);
    // Only the chosen send takes the new level, but all three results are computed again, since a
    // change of one send also alters the main level.
    const u8 mix_a = c.send == 0 ? u8(c.level) : c.mix_a, mix_b = c.send == 1 ? u8(c.level) : c.mix_b;
    EXPECT_EQ(q.byte(voice(3) + kMixA), mix_a);
    EXPECT_EQ(q.byte(voice(3) + kMixB), mix_b);
    EXPECT_EQ(q.word(voice(3) + kVFlags), 0x40000000u) << "no start bit once keyed on";
    // Even 255 * 255 = 65025 divided by 65535 gives about 0.992, so 1 - a stays above 0 for the
    // square root. The division is done in double precision and then rounded to a float.
    const f32 a = f32(f64(mix_a * c.scale_a) / 65535.0), b = f32(f64(mix_b * c.scale_b) / 65535.0);
    const f32 sa = guest_sqrtf(a), na = guest_sqrtf(1.0f - a), sb = guest_sqrtf(b), nb = guest_sqrtf(1.0f - b);
    // Level 100 with scale 200 gives a = 0.305, and 30 with 77 gives b = 0.035; the main level is
    // then about 0.682 and send B about 0.157. The order of the products matters, because the
    // results are compared bit by bit below.
    const f32 main = na * (na * nb), send_b = sb * na;
    EXPECT_EQ(q.trace(), (Lines{kMasked[0], on("TUL_SynthSFXSetMix", 0x1047), kMasked[1]}));
    const auto got = q.float_args(syn::SetMix, 3);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(bits(got[0][0]), bits(main)) << got[0][0] << " vs " << main;
    EXPECT_EQ(bits(got[0][1]), bits(sa)) << got[0][1] << " vs " << sa;
    EXPECT_EQ(bits(got[0][2]), bits(send_b)) << got[0][2] << " vs " << send_b;
  }
}

// ---- sends of a mix group --------------------------------------------------------

TEST(TUL_AudioSFXSetMixGroup, SetsTheSendOfTheGroupsLiveVoicesAndTheGroupsDefault) {
  for (const u32 send : {0u, 1u}) {
    SCOPED_TRACE(fmt::format("send {}", send));
    Requests q;
    // The request for one voice is replaced, so this checks the walk, the handles and the cut
    // level 0xA9 without the gates.
    q.stub(SetMix, "TUL_AudioSFXSetMix", 3);
    struct Voice {
      u32 index, group, flags;
    };
    // Voice 3 has all its lower bits set but state 0, so it must be skipped although its group
    // matches. Voices 1, 4 and 5 cover the three live states.
    const Voice voices[] = {
        {1, 5, 0x40000000}, {2, 4, 0x40000000}, {3, 5, 0x3FFFFFFF}, {4, 5, 0xC0000000}, {5, 5, 0x80000000}};
    for (const Voice& v : voices) {
      q.started(v.index, 7, kNoNode);
      q.set_u8(voice(v.index) + kMixGroup, u8(v.group));
      q.set_u32(voice(v.index) + kVFlags, v.flags);
    }
    q.clear_trace();
    q.call(SetMixGroup, {5, send, 0x3A9});
    EXPECT_EQ(q.r(3), 1u);
    EXPECT_EQ(q.trace(), (Lines{kMasked[0], on("TUL_AudioSFXSetMix", (7 << 7) | 5, send, 0xA9),
                                on("TUL_AudioSFXSetMix", (7 << 7) | 4, send, 0xA9),
                                on("TUL_AudioSFXSetMix", (7 << 7) | 1, send, 0xA9), kMasked[1]}))
        << "the list from its head, the live voices of group 5";
    // One of the 33 defaults may change: byte 5 for send A, byte 21 for send B. Voices started
    // later in the group then begin with the new level.
    for (u32 g = 0; g < 33; ++g)
      EXPECT_EQ(q.byte(kSendDefaults + g), g == 5 + 16 * send ? 0xA9u : 0x80u + g) << "default " << g;
  }
}

TEST(TUL_AudioSFXSetMixGroup, GoesThroughTheSendsGatesAndIgnoresTheirRefusals) {
  Requests q;
  q.started(1, 7, kNoNode);
  q.set_u8(voice(1) + kMixGroup, 2);
  // Only send B's gate is open, so the same group request takes effect on the voice for send 1 and
  // is turned away for send 0.
  q.set_u32(kGates, 2);
  q.call(SetMixGroup, {2, 1, 0x33});
  EXPECT_EQ(q.r(3), 1u);
  EXPECT_EQ(q.byte(voice(1) + kMixB), 0x33u);
  EXPECT_EQ(q.word(voice(1) + kVFlags), 0x40080000u);
  q.call(SetMixGroup, {2, 0, 0x44});
  EXPECT_EQ(q.r(3), 1u) << "send A's gate is closed";
  EXPECT_EQ(q.byte(voice(1) + kMixA), 0u);
  // The default is written even though the voice's own request was refused, so a voice started
  // later still gets 0x44.
  EXPECT_EQ(q.byte(kSendDefaults + 2), 0x44u);
}

TEST(TUL_AudioSFXSetMixGroup, RefusesGroup16AndSend2) {
  for (const auto& [group, send] : {std::pair<u32, u32>{16, 0}, {0xFFFFFFFF, 0}, {3, 2}}) {
    SCOPED_TRACE(fmt::format("group {} send {}", group, send));
    Requests q;
    q.stub(SetMix, "TUL_AudioSFXSetMix", 3);
    q.started(1, 7, kNoNode);
    // The voice is put in the refused group, cut to a byte, so it would match if the walk took
    // place. For group 3 the send number 2 is the cause.
    q.set_u8(voice(1) + kMixGroup, u8(group));
    q.clear_trace();
    EXPECT_TRUE(q.call(SetMixGroup, {group, send, 1}).empty());
    EXPECT_EQ(q.r(3), 0u);
    EXPECT_TRUE(q.trace().empty());
  }
}

// ---- check -----------------------------------------------------------------------

TEST(TUL_AudioSFXCheck, AsksTheSynthesizerAboutTheVoicesNode) {
  struct Case {
    const char* what;
    u32 node, answer, result;
  };
  // A voice not keyed on yet is asked about with the all-ones node and counts as silent. An answer
  // of 0 counts as sounding, since only all ones means that the node is gone.
  for (const Case& c : {Case{"not keyed on yet", kNoNode, kNoNode, 0}, Case{"sounding", 0x1047, 0x1047, 1},
                        Case{"an answer of 0", 0x1047, 0, 1}, Case{"gone", 0x1047, kNoNode, 0}}) {
    SCOPED_TRACE(c.what);
    Requests q;
    q.started(3, 7, c.node);
    q.stub_r3(syn::Check, "TUL_SynthSFXCheck", 1, c.answer);
    q.clear_trace();
    q.call(Check, {(7 << 7) | 3});
    EXPECT_EQ(q.r(3), c.result);
    // The question goes out without the interrupt calls that surround the setters.
    EXPECT_EQ(q.trace(), (Lines{on("TUL_SynthSFXCheck", c.node)}));
  }
}

}  // namespace
}  // namespace korv::game::sub13
