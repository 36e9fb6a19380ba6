// Keyframe tracks as chains: the pool, freeing a chain from its end, the
// state nibble, loading a chain from descriptors (the start frame's
// conversion, the order of allocations and stores, two descriptors per
// guest call), restarting, stopping and interpreting a whole chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "ppc/fp_arith.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub9_anim.h"
#include "sub9_lockstep.h"
#include "sub9_tracks.h"

namespace korv::game::sub9 {
namespace {

using namespace fobj;
using Calls = std::vector<std::vector<u32>>;
// Stack expectations are written as distances below this value. A 48-byte frame shows as sp = kTop
// - 48, and the word at kTop + 4, above the callee's frame, is where LR is saved.
constexpr u32 kTop = testing::kStackTop;

// Fixture that puts track records in guest memory and reads back what the guest code called and
// stored. The call log keeps growing for the life of one fixture, so every table case builds a new
// one, and a test that reuses one must count from a remembered position.
struct Tracks : Anim {
  Tracks() : Anim({"tulcore/baselib/fobj"}) { write_track_constants(cpu()); }
  // n tracks at kData, 0x40 apart, chained in order.
  std::vector<u32> chain(u32 n) {
    std::vector<u32> out;
    // A record takes 0x30 bytes, so a spacing of 0x40 leaves a gap between neighbours.
    for (u32 i = 0; i < n; ++i) out.push_back(kData + 0x40 * i);
    for (u32 i = 0; i < n; ++i) {
      Track t;
      // A next of 0 ends the chain. With n = 0 nothing is written and the result is empty, so the
      // caller has to pass 0 as the head itself.
      t.next = i + 1 < n ? out[i + 1] : 0;
      put_track(cpu(), out[i], t);
    }
    return out;
  }
  // The sp of each call to addr.
  std::vector<u32> sps(u32 addr) {
    // Kept in call order. Since each nested frame lowers sp by a fixed amount, these values tell
    // how deep in the recursion a call was made.
    std::vector<u32> out;
    for (const testing::StubCall& c : calls_of(addr)) out.push_back(c.sp);
    return out;
  }
};

TEST(TUL_FObjPool, InitGetAllocAndFree) {
  Tracks s;
  s.call(InitAllocData);
  // The 0x30 here has to agree with the length Alloc clears below, as both describe one track
  // record.
  EXPECT_EQ(s.calls_to(ext::TUL_ObjAllocInit, 3), (Calls{{kPool, 0x30, 4}}));
  EXPECT_EQ(s.call(GetAllocData), kPool);
  const u32 t = s.call(Alloc);
  EXPECT_EQ(t, s.allocated().at(0));
  EXPECT_EQ(s.calls_to(ext::TUL_ObjAlloc, 1), (Calls{{kPool}}));
  EXPECT_EQ(s.calls_to(ext::memset, 3), (Calls{{t, 0, 0x30}}));
  EXPECT_EQ(get_track(s.cpu(), t), Track{}) << "zero-filled: state idle";
  // Free: r4 = the track, r3 = the pool, r5 left with the pool's high half;
  // LR saved above the caller's frame, an 8-byte frame.
  const std::vector<std::string> stores = s.stores(Free, {t});
  const std::vector<testing::StubCall> frees = s.calls_of(ext::TUL_ObjFree);
  ASSERT_EQ(frees.size(), 1u);
  EXPECT_EQ((std::vector<u32>{frees[0].arg(3), frees[0].arg(4), frees[0].arg(5)}),
            (std::vector<u32>{kPool, t, 0x804C0000}));
  EXPECT_EQ(frees[0].sp, kTop - 8);
  EXPECT_NE(std::find(stores.begin(), stores.end(), fmt::format("{:08X}: {:08X}", kTop + 4, testing::kReturnAddress)),
            stores.end());
  // The first word of a frame holds the caller's sp. The other tests look for this same back-chain
  // store to prove that a frame was opened.
  EXPECT_NE(std::find(stores.begin(), stores.end(), fmt::format("{:08X}: {:08X}", kTop - 8, kTop)), stores.end());
  EXPECT_EQ(s.cpu().regs.gpr[1], kTop);
  // With no room left the allocation fails, and Alloc ends in the assertion instead of returning.
  // This comes after the successful call, so the log now holds one call of each kind.
  s.pool_room(0);
  EXPECT_EQ(s.stop_of(Alloc), sub8::assert_text(kFile, 755, kAllocText));
  // The allocation, the assertion and the clearing each return to their own site.
  EXPECT_EQ(testing::return_offsets(s.fixture(), Alloc, ext::TUL_ObjAlloc), (std::vector<u32>{4, 4}));
  // One entry only: the first, successful Alloc passed over the assertion.
  EXPECT_EQ(testing::return_offsets(s.fixture(), Alloc, ext::assert_), (std::vector<u32>{8}));
  // Also one entry, since the failed Alloc stopped at the assertion and never reached the
  // clearing.
  EXPECT_EQ(testing::return_offsets(s.fixture(), Alloc, ext::memset), (std::vector<u32>{12}));
}

// Each level of RemoveAll opens a 32-byte frame, handles two tracks and recurses for the rest
// before freeing its own. TUL_ObjFree runs 16 bytes further down, so its depth is 32 * level + 16.
// With five tracks, the fifth is freed at level 3 (112), the fourth and third at level 2 (80), the
// second and first at level 1 (48).
TEST(TUL_FObjRemoveAll, FreesTheChainFromItsEndOneLevelPerTwoTracks) {
  struct Case {
    u32 n;
    std::vector<u32> free_sps;  // sp at each TUL_ObjFree, below the top
  };
  for (const Case& c :
       {Case{0, {}}, Case{1, {48}}, Case{2, {48, 48}}, Case{3, {80, 48, 48}}, Case{5, {112, 80, 80, 48, 48}}}) {
    SCOPED_TRACE(fmt::format("{} tracks", c.n));
    Tracks s;
    const std::vector<u32> chain = s.chain(c.n);
    const std::vector<std::string> stores = s.stores(RemoveAll, {c.n ? chain[0] : 0u});
    std::vector<u32> want;
    for (u32 i = c.n; i > 0; --i) want.push_back(chain[i - 1]);
    std::vector<u32> freed;
    // Element 0 is the pool, element 1 the record being freed.
    for (const auto& f : s.freed()) freed.push_back(f[1]);
    EXPECT_EQ(freed, want) << "last to first";
    std::vector<u32> sps;
    for (const u32 sp : s.sps(ext::TUL_ObjFree)) sps.push_back(kTop - sp);
    EXPECT_EQ(sps, c.free_sps);
    EXPECT_NE(std::find(stores.begin(), stores.end(), fmt::format("{:08X}: {:08X}", kTop - 32, kTop)), stores.end())
        << "the frame is opened also for an empty chain";
    // A second track whose next is 0 still makes the recursive call.
    EXPECT_EQ(
        std::find(stores.begin(), stores.end(), fmt::format("{:08X}: {:08X}", kTop - 64, kTop - 32)) != stores.end(),
        c.n >= 2);
    EXPECT_TRUE(sub8::off_stack(stores).empty()) << "the records themselves are not written";
  }
  Tracks s;
  // A null track must not reach TUL_ObjFree, and sp must still come back to where it was.
  s.call(Remove, {0});
  EXPECT_TRUE(s.freed().empty());
  EXPECT_EQ(s.cpu().regs.gpr[1], kTop);
}

TEST(TUL_FObjRemoveAll, FreesTheSecondTrackOfEachPairThenTheFirstFromSitesOfTheirOwn) {
  for (const u32 n : {2u, 3u}) {
    SCOPED_TRACE(fmt::format("{} tracks", n));
    Tracks s;
    // Stubbing Remove logs the calls made by RemoveAll itself, at every recursion level, without
    // freeing anything.
    s.stub(Remove);
    const std::vector<u32> chain = s.chain(n);
    s.call(RemoveAll, {chain[0]});
    EXPECT_EQ(s.calls_to(Remove, 1),
              n == 2 ? (Calls{{chain[1]}, {chain[0]}}) : (Calls{{chain[2]}, {chain[1]}, {chain[0]}}));
    EXPECT_EQ(s.sites(RemoveAll, Remove), n == 2 ? (std::vector<u32>{0, 1}) : (std::vector<u32>{1, 0, 1}))
        << "the pair's second track, then its first; a lone last track as a first";
  }
}

// SetState replaces the low four bits of the flags byte with the low four bits of the state and
// keeps the high four: 0xA5 with state 0x17 gives 0xA0 | 0x7 = 0xA7. A null track causes no store,
// yet r3 still carries the state. GetState returns the low nibble, or 0 for a null track.
TEST(TUL_FObjState, TheLowNibbleAndR3) {
  struct Case {
    u32 track;
    u8 flags;
    u32 state;
    u8 flags_after;
  };
  for (const Case c : {Case{kData, 0xA5, 0x17, 0xA7}, Case{kData, 0xF0, 0xFFFFFFFF, 0xFF}, Case{kData, 0x0F, 0, 0x00},
                       Case{0, 0, 0x123, 0}}) {
    SCOPED_TRACE(fmt::format("{:08X} flags {:02X} state {:X}", c.track, c.flags, c.state));
    Tracks s;
    s.w8(kData + 16, c.flags);
    const std::vector<std::string> stores = s.stores(SetState, {c.track, c.state});
    EXPECT_EQ(s.cpu().regs.gpr[3], c.state) << "r3 = r4 unmasked";
    if (c.track) {
      EXPECT_EQ(stores, (std::vector<std::string>{fmt::format("{:08X}: {:02X}", kData + 16, c.flags_after)}));
    } else {
      EXPECT_TRUE(stores.empty());
    }
    // SetState has just changed this byte, so the original flags go back in before GetState is
    // measured against them.
    s.w8(kData + 16, c.flags);
    EXPECT_EQ(s.call(GetState, {c.track}), c.track ? c.flags & 0x0Fu : 0u);
  }
}

TEST(TUL_FObjLoadDesc, FillsTheChainInDescriptorOrder) {
  constexpr u32 D = 0x806A0000;  // descriptors 0x20 apart
  // The start frame is truncated toward zero to a 32-bit integer, saturating, and only the low 16
  // bits are kept as signed. So 70000 becomes 70000 - 65536 = 4464, 65535.9 becomes 0xFFFF = -1,
  // and 3e9 saturates to 0x7FFFFFFF, whose low half is also -1. NaN and -3e9 both give 0x80000000,
  // whose low half is 0.
  const std::vector<std::pair<f32, i16>> frames{{-2.7f, -2}, {70000.0f, 4464}, {NAN, 0},   {-3e9f, 0},
                                                {3e9f, -1},  {65535.9f, -1},   {-0.5f, 0}, {32768.0f, -32768}};
  Tracks s;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const u32 d = D + 0x20 * u32(i);
    // Descriptor words in order: next, size, start frame as float bits. The packed word at +12 and
    // the stream address at +16 follow.
    put_words(s.cpu(), d, {i + 1 < frames.size() ? d + 0x20 : 0, 0x100 + u32(i), bits(frames[i].first)});
    // The top byte is the type and grows with i, then come the value format 0x0B and the slope
    // format 0x0C. The last byte, 0x0D, is expected in no field of the track.
    put_words(s.cpu(), d + 12, {0x0A0B0C0D + (u32(i) << 24), 0x80650000 + u32(i)});
  }
  const u32 first = s.call(LoadDesc, {D});
  ASSERT_EQ(s.allocated().size(), frames.size());
  EXPECT_EQ(first, s.allocated()[0]);
  u32 t = first;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(fmt::format("descriptor {} start {}", i, frames[i].first));
    EXPECT_EQ(t, s.allocated()[i]) << "allocated in descriptor order";
    // Fields not set below stay at their defaults, which match a zero-filled record, so the
    // comparison also proves that loading leaves them cleared.
    Track want;
    want.next = i + 1 < frames.size() ? s.allocated()[i + 1] : 0;
    want.stream = 0x80650000 + u32(i);
    want.size = 0x100 + u32(i);
    want.start_frame = frames[i].second;
    want.type = u8(0x0A + i);
    want.value_format = 0x0B;
    want.slope_format = 0x0C;
    EXPECT_EQ(get_track(s.cpu(), t), want);
    // The next pointer is the record's first word. Walking by it checks the links themselves and
    // not just the allocation list.
    t = rt::read32(s.cpu(), t);
  }
  EXPECT_EQ(s.call(LoadDesc, {0}), 0u);
  EXPECT_EQ(s.allocated().size(), frames.size()) << "nothing for a null descriptor";
}

TEST(TUL_FObjLoadDesc, AllocatesEachPairsFirstAndSecondRecordFromSitesOfTheirOwn) {
  constexpr u32 D = 0x806A0000;
  Tracks s;
  u32 next_record = kData;
  // Stands in for the allocator by returning records 0x40 apart in r3, so that only the calls made
  // directly by LoadDesc are counted.
  s.stub(Alloc, [&](rt::Cpu& c) {
    c.regs.gpr[3] = next_record;
    next_record += 0x40;
  });
  for (u32 i = 0; i < 3; ++i) put_words(s.cpu(), D + 0x20 * i, {i + 1 < 3 ? D + 0x20 * (i + 1) : 0, 16, 0});
  EXPECT_EQ(s.call(LoadDesc, {D}), kData);
  EXPECT_EQ(s.sites(LoadDesc, Alloc), (std::vector<u32>{0, 1, 0})) << "the pair's first, its second, the last alone";
}

// LoadDesc opens a 40-byte frame per pair, and TUL_ObjAlloc runs 16 bytes below it: 40 + 16 = 56
// at the first level, 80 + 16 = 96 at the second. Both records of a pair are allocated before the
// recursion. After an even count the recursion still happens with a null descriptor, opening a
// frame that allocates nothing.
TEST(TUL_FObjLoadDesc, TwoDescriptorsPerCallAndEachNextWrittenLast) {
  constexpr u32 D = 0x806A0000;
  struct Case {
    u32 n;
    std::vector<u32> alloc_sps;  // of TUL_ObjAlloc, below the top
    bool third_frame;            // a call for the descriptor after the last
  };
  for (const Case& c :
       {Case{1, {56}, false}, Case{2, {56, 56}, true}, Case{3, {56, 56, 96}, false}, Case{4, {56, 56, 96, 96}, true}}) {
    SCOPED_TRACE(fmt::format("{} descriptors", c.n));
    Tracks s;
    for (u32 i = 0; i < c.n; ++i) put_words(s.cpu(), D + 0x20 * i, {i + 1 < c.n ? D + 0x20 * (i + 1) : 0, 16, 0});
    const std::vector<std::string> stores = s.stores(LoadDesc, {D});
    std::vector<u32> sps;
    for (const u32 sp : s.sps(ext::TUL_ObjAlloc)) sps.push_back(kTop - sp);
    EXPECT_EQ(sps, c.alloc_sps);
    // One level per started pair, plus the empty one after an even count: 3 descriptors give 2
    // levels, 4 give 2 + 1 = 3.
    const u32 depth = (c.n + 1) / 2 + (c.third_frame ? 1 : 0);
    for (u32 k = 1; k <= 3; ++k)
      EXPECT_EQ(std::find(stores.begin(), stores.end(),
                          fmt::format("{:08X}: {:08X}", kTop - 40 * k, kTop - 40 * (k - 1))) != stores.end(),
                k <= depth)
          << "frame " << k;
    // Per record: after its memset, next first, then start frame, type,
    // formats, stream, size, flags; a record's next after every store of the
    // records behind it.
    const std::vector<u32>& recs = s.allocated();
    std::vector<std::pair<u32, u32>> writes;  // (record, offset), past each record's two fills
    // Counts the stores seen in each record. The two fills cover 0x30 bytes each, one store per
    // byte, so the first 0x60 stores are skipped and the field stores remain.
    std::map<u32, u32> fills;
    for (const std::string& st : sub8::off_stack(stores)) {
      const u32 a = u32(std::stoul(st.substr(0, 8), nullptr, 16));
      for (u32 i = 0; i < recs.size(); ++i)
        if (a >= recs[i] && a < recs[i] + 0x30 && fills[i]++ >= 2 * 0x30) writes.emplace_back(i, a - recs[i]);
    }
    for (u32 i = 0; i < recs.size(); ++i) {
      std::vector<u32> offsets;
      for (const auto& [r, off] : writes)
        if (r == i) offsets.push_back(off);
      EXPECT_EQ(offsets, (std::vector<u32>{0, 24, 19, 20, 21, 8, 12, 16})) << "record " << i;
    }
    for (u32 i = 0; i < recs.size(); ++i) {
      const auto next_at = std::find(writes.begin(), writes.end(), std::pair<u32, u32>{i, 0});
      // From the store of record i's next onward, no record with a higher index may be written.
      // The fields are therefore filled from the back: with three records the order is 2, 1, 0.
      for (auto w = next_at; w != writes.end(); ++w) EXPECT_LE(w->first, i) << "record " << i << "'s next is early";
    }
  }
}

TEST(TUL_FObjReqAnimAll, RestartsEveryTrackAtTheFrame) {
  Tracks s;
  const std::vector<u32> chain = s.chain(2);
  for (u32 i = 0; i < 2; ++i) {
    Track t = get_track(s.cpu(), chain[i]);
    t.cursor = 0x80651234;
    t.stream = 0x80650000 + i;
    t.flags = 0xE5;
    t.group_op = 4;
    t.segment_op = 6;
    t.group_left = 3;
    t.segment_frames = 9;
    // A negative start frame and the largest positive one check that the halfword is read as
    // signed: -4 + 10 = 6 and 32767 + 10 = 32777.
    t.start_frame = i ? 32767 : -4;
    t.time = 99;
    t.start_value = t.end_value = t.start_slope = t.end_slope = -1;
    t.type = 0x77;
    put_track(s.cpu(), chain[i], t);
  }
  s.set_f(1, 10.0);
  const std::vector<std::string> stores = s.stores(ReqAnimAll, {chain[0]});
  for (u32 i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Track t = get_track(s.cpu(), chain[i]);
    EXPECT_EQ(t.cursor, 0x80650000 + i);
    EXPECT_EQ(t.time, i ? 32777.0f : 6.0f);
    // 0xE5 loses bit 0x40, and its low nibble goes from 5 to 1, giving 0xA1.
    EXPECT_EQ(t.flags, 0xA1) << "new_segment and key_ready stay, key_pending goes, state first_key";
    EXPECT_EQ(t.group_op | t.segment_op | t.group_left | t.segment_frames, 0);
    for (const f32 v : {t.start_value, t.end_value, t.start_slope, t.end_slope}) EXPECT_EQ(bits(v), bits(kResetValue));
    EXPECT_EQ(t.type, 0x77);
  }
  // The conversion words of the last track, in the 24-byte frame.
  const auto has = [&](u32 a, u32 w) {
    return std::find(stores.begin(), stores.end(), fmt::format("{:08X}: {:08X}", a, w)) != stores.end();
  };
  EXPECT_TRUE(has(kTop - 24, kTop));
  // High word of the usual integer-to-double conversion. The low word is the integer with its sign
  // bit flipped, and subtracting 2^52 + 2^31 from the double gives the value back. For -4 the low
  // word is 0x7FFFFFFC.
  EXPECT_TRUE(has(kTop - 24 + 16, 0x43300000));
  EXPECT_TRUE(has(kTop - 24 + 20, 0xFFFFFFFCu ^ 0x80000000));
  // Both tracks use the same stack slot in turn. The store log keeps each write, so both values
  // can be found.
  EXPECT_TRUE(has(kTop - 24 + 20, 32767u ^ 0x80000000));
  // The frame is used as it came: a double frame is added once, in single.
  s.chain(1);
  // 0.1 is not exact in single precision, so rounding the frame before the addition could be told
  // apart from a single rounding of the sum.
  s.set_f(1, 0.1);
  s.call(ReqAnimAll, {kData});
  EXPECT_EQ(get_track(s.cpu(), kData).time, f32(ppc::fadds(0.0, 0.1)));
  // A null chain: the frame only.
  s.set_f(1, 1.0);
  EXPECT_EQ(s.stores(ReqAnimAll, {0}), (std::vector<std::string>{fmt::format("{:08X}: {:08X}", kTop - 24, kTop)}));
}

// StopAnim calls InterpretAnim once more only when segment_op is 6, then clears the state nibble
// in either case: 0xE3 becomes 0xE0. Called directly it rounds the rate to single first, while
// StopAnimAll hands each track the rate as it arrived.
TEST(TUL_FObjStopAnim, AOneShotSegmentGetsOneMoreStepThenTheTrackIsIdle) {
  constexpr u32 O = 0x806B0000, C = 0x806C0000;
  struct Case {
    u8 segment_op;
    bool interpreted;
  };
  for (const Case c : {Case{6, true}, Case{1, false}, Case{0, false}, Case{5, false}}) {
    SCOPED_TRACE(fmt::format("segment_op {}", c.segment_op));
    Tracks s;
    // The stub leaves the records alone, so the change from 0xE3 to 0xE0 can only come from the
    // stopping code.
    s.stub(InterpretAnim);
    const std::vector<u32> chain = s.chain(3);
    for (const u32 t : chain) {
      s.w8(t + 16, 0xE3);
      s.w8(t + 18, c.segment_op);
    }
    s.w8(chain[1] + 18, 2);  // the middle track never gets the step
    // One track.
    // A signalling NaN double, built at run time (a constant std::bit_cast would come out quiet).
    const f64 rate = ppc::double_of(0x7FF0000000000001ull);
    s.set_f(1, 0.1);
    s.call(StopAnim, {chain[0], O, C});
    std::vector<testing::StubCall> steps = s.calls_of(InterpretAnim);
    ASSERT_EQ(steps.size(), c.interpreted ? 1u : 0u);
    if (c.interpreted) {
      EXPECT_EQ((std::vector<u32>{steps[0].arg(3), steps[0].arg(4), steps[0].arg(5)}),
                (std::vector<u32>{chain[0], O, C}));
      EXPECT_EQ(steps[0].farg(1), f64(0.1f)) << "the rate as a single";
    }
    EXPECT_EQ(s.r8(chain[0] + 16), 0xE0);
    // The first call left the track idle, so its flags are set again to give the second call the
    // same start.
    s.w8(chain[0] + 16, 0xE3);
    s.set_f(1, rate);
    s.call(StopAnim, {chain[0], O, C});
    if (c.interpreted) {
      // Compared as bits, because a NaN never equals itself and a quieted one would differ only in
      // its bits.
      EXPECT_EQ(std::bit_cast<u64>(s.calls_of(InterpretAnim).back().farg(1)), std::bit_cast<u64>(rate))
          << "a NaN is passed unchanged";
    }
    // The chain: the rate as received.
    s.w8(chain[0] + 16, 0xE3);
    // Earlier StopAnim calls are still in the log, so the chain's steps are counted from here.
    const std::size_t before = s.calls_of(InterpretAnim).size();
    s.set_f(1, 0.1);
    s.call(StopAnimAll, {chain[0], O, C});
    steps = s.calls_of(InterpretAnim);
    ASSERT_EQ(steps.size() - before, c.interpreted ? 2u : 0u);
    if (c.interpreted) {
      EXPECT_EQ(steps[before].arg(3), chain[0]);
      EXPECT_EQ(steps[before + 1].arg(3), chain[2]);
      EXPECT_EQ(steps[before + 1].farg(1), 0.1) << "not rounded again";
    }
    // The middle track goes idle too, though it got no step.
    for (const u32 t : chain) EXPECT_EQ(s.r8(t + 16), 0xE0);
    s.call(StopAnim, {0, O, C});
    s.call(StopAnimAll, {0, O, C});
  }
}

TEST(TUL_FObjInterpretAnimAll, EveryTrackWithTheSameArguments) {
  constexpr u32 O = 0x806B0000, C = 0x806C0000;
  Tracks s;
  s.stub(InterpretAnim);
  const std::vector<u32> chain = s.chain(3);
  s.set_f(1, 0.1);
  // A different value in each register shows which one was saved in which slot: r29 holds
  // 0x2700001D.
  for (u32 i = 27; i < 32; ++i) s.cpu().regs.gpr[i] = 0x27000000 + i;
  s.cpu().regs.fpr[31] = {-2.5, 4.0};
  const std::vector<std::string> stores = s.stores(InterpretAnimAll, {chain[0], O, C});
  const std::vector<testing::StubCall> steps = s.calls_of(InterpretAnim);
  ASSERT_EQ(steps.size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ((std::vector<u32>{steps[i].arg(3), steps[i].arg(4), steps[i].arg(5)}),
              (std::vector<u32>{chain[i], O, C}));
    // The full double 0.1 must reach every step, the later ones included, and not the rounded
    // 0.1f.
    EXPECT_EQ(steps[i].farg(1), 0.1);
    EXPECT_EQ(steps[i].sp, kTop - 48);
  }
  // Saved: f31 as a double at sp+40, r31, r30, r29 at sp+36, 32, 28.
  const auto has = [&](u32 a, const std::string& bytes) {
    return std::find(stores.begin(), stores.end(), fmt::format("{:08X}: {}", a, bytes)) != stores.end();
  };
  // The frame is 48 bytes, so sp + 40 is kTop - 8. Likewise r31 at sp + 36 is kTop - 12.
  EXPECT_TRUE(has(kTop - 8, fmt::format("{:016X}", std::bit_cast<u64>(-2.5))));
  EXPECT_TRUE(has(kTop - 12, "2700001F"));
  EXPECT_TRUE(has(kTop - 16, "2700001E"));
  EXPECT_TRUE(has(kTop - 20, "2700001D"));
  EXPECT_TRUE(has(kTop + 4, fmt::format("{:08X}", testing::kReturnAddress)));
  for (u32 i = 29; i < 32; ++i) EXPECT_EQ(s.cpu().regs.gpr[i], 0x27000000 + i);
  EXPECT_EQ(s.cpu().regs.fpr[31].ps0, -2.5);
  s.call(InterpretAnimAll, {0, O, C});
  // Still the three steps from before: a null chain adds none.
  EXPECT_EQ(s.calls_of(InterpretAnim).size(), 3u);
}

}  // namespace
}  // namespace korv::game::sub9
