// Animation states: the pool, creation and loading from a descriptor, the
// state-bit and frame setters, the per-frame advance with its wrap through
// the unit's remainder, and the counters behind the end callbacks; the
// advance and the remainder also in lockstep with guest code written from
// their steps, over edge frames in both floating-point modes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "msl_math_fixture.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub6_fixture.h"
#include "sub9_anim.h"
#include "sub9_lockstep.h"

// Runs the guest-address functions of the animation-state unit on an emulated CPU and checks what
// they leave in guest memory and which calls they make to other units. Tests lay a seven-word
// state into memory, set r3 to r5 and f1, call one function, then compare the state, the counters
// and the recorded calls. The callees are stubs, and a stub may change the state in the middle of
// a call to show which fields are read again afterwards. The two lockstep tests at the end instead
// run the advance and the remainder beside the guest code declared here. There the call log and
// the state are set up afresh before a run, because a run changes both.
const korv::testing::GuestCode& guest_code_sub9_aobj();

namespace korv::game::sub9 {
namespace {

using namespace aobj;
using Calls = std::vector<std::vector<u32>>;

// A state runs as long as STOPPED is clear; there is no separate running bit. LOOPING and
// NO_UPDATE together form 0x30000000, the part that SetFlags, ClearFlags and a descriptor can
// change.
constexpr u32 STOPPED = 0x40000000, LOOPING = 0x20000000, NO_UPDATE = 0x10000000, REQUESTED = 0x08000000;
constexpr u32 END_REACHED = 0x04000000;
constexpr u32 St = kData;  // a state
constexpr u32 kTracks = 0x80690000, kObject = 0x80691000, kCallback = 0x80692000;
// Both values are exact in binary and differ from the 0 and 1 that most states here use, so a
// result shows which constant was read. The first has two roles: the rewind frame LoadDesc gives a
// new state, and the f1 the tracks get when the frame was set instead of advanced.
constexpr f32 kRewindRateValue = 0.75f, kInitialRateValue = 1.375f;
const f32 kNaN = single(0x7FC0BEEF), kInf = std::numeric_limits<f32>::infinity();

// Mirrors the guest layout in order: flags at 0, current at 4, rewind at 8, end at 12, rate at 16,
// fobj at 20, object at 24. That is 28 bytes, the element size the pool is created with.
// Reordering the fields breaks put_state, state() and the brace lists of the tests.
struct State {
  u32 flags = 0;
  f32 current = 0, rewind = 0, end = 0, rate = 1;
  u32 fobj = kTracks, object = kObject;
};

// Floats go in as bit patterns, so a NaN payload or a negative zero reaches guest memory
// unchanged.
void put_state(rt::Cpu& cpu, u32 at, const State& s) {
  put_words(cpu, at, {s.flags, bits(s.current), bits(s.rewind), bits(s.end), bits(s.rate), s.fobj, s.object});
}

struct States : Anim {
  States() : Anim({"tulcore/baselib/aobj"}) {
    // The functions load these constants from guest memory, so they must be there before the first
    // call.
    wf(kRewindRate, kRewindRateValue);
    wf(kInitialRate, kInitialRateValue);
    // These calls are recorded and have no further effect by default. A test that needs a result
    // or a side effect stubs the same address again with a body.
    for (const u32 f : {fobj::ReqAnimAll, fobj::StopAnimAll, fobj::InterpretAnimAll, fobj::RemoveAll, fobj::LoadDesc,
                        ext::TUL_JObjUnref, ext::TUL_JObjLoadJoint, ext::TUL_IDGetDataFromTable})
      stub(f);
  }
  // The seven words are returned positionally and must stay in the field order of State.
  State state(u32 at = St) {
    const std::vector<u32> w = get_words(cpu(), at, 7);
    return {w[0], single(w[1]), single(w[2]), single(w[3]), single(w[4]), w[5], w[6]};
  }
  // The track-chain calls since the mark: target, r3, r4, r5 and f1.
  struct TrackCall {
    u32 target, r3, r4, r5;
    // The defaulted comparison uses == on f1, so a NaN here would never match. The NaN cases of
    // the table therefore put the NaN in a frame and keep the rate a number.
    f64 f1;
    bool operator==(const TrackCall&) const = default;
  };
  // Filters the whole call record down to the three track functions and keeps their order, so a
  // test can compare one sequence across different targets.
  std::vector<TrackCall> track_calls() {
    std::vector<TrackCall> out;
    const std::vector<testing::StubCall>& calls = all_calls();
    for (std::size_t i = track_mark; i < calls.size(); ++i) {
      const testing::StubCall& c = calls[i];
      // ReqAnimAll takes just the tracks and a frame. Whatever r4 and r5 still hold is replaced by
      // 0, so leftovers cannot make a comparison fail.
      if (c.target == fobj::ReqAnimAll) out.push_back({c.target, c.arg(3), 0, 0, c.farg(1)});
      if (c.target == fobj::StopAnimAll || c.target == fobj::InterpretAnimAll)
        out.push_back({c.target, c.arg(3), c.arg(4), c.arg(5), c.farg(1)});
    }
    return out;
  }
  // The mark is taken after the state is written and before the call, so track_calls() covers this
  // interpretation alone even when a fixture is used twice.
  void interpret(const State& s) {
    put_state(cpu(), St, s);
    track_mark = all_calls().size();
    call(InterpretAnim, {St, kObject, kCallback});
  }
  // An index into all_calls(), which is not cleared; a test that calls InterpretAnim directly has
  // to move it by hand.
  std::size_t track_mark = 0;
};

using TC = States::TrackCall;
// In the expected calls below, f1 of a stop is the state's own rate, even when the tracks were
// just interpreted with another one. In req() it is the new frame, and in tracks() it is the rate
// handed on.
TC stop(f64 f1) { return {fobj::StopAnimAll, kTracks, kObject, kCallback, f1}; }
TC req(f64 f1) { return {fobj::ReqAnimAll, kTracks, 0, 0, f1}; }
TC tracks(f64 f1, u32 callback = kCallback) { return {fobj::InterpretAnimAll, kTracks, kObject, callback, f1}; }

TEST(TUL_AObjPool, InitGetAllocAndFree) {
  States s;
  s.call(InitAllocData);
  EXPECT_EQ(s.calls_to(ext::TUL_ObjAllocInit, 3), (Calls{{kPool, 28, 4}}));
  EXPECT_EQ(s.call(GetAllocData), kPool);
  const u32 a = s.call(Alloc);
  EXPECT_EQ(a, s.allocated().at(0));
  EXPECT_EQ(s.calls_to(ext::TUL_ObjAlloc, 1), (Calls{{kPool}}));
  EXPECT_EQ(s.calls_to(ext::memset, 3), (Calls{{a, 0, 28}}));
  const State fresh = s.state(a);
  EXPECT_EQ(fresh.flags, STOPPED);
  EXPECT_EQ(bits(fresh.rate), bits(kInitialRateValue)) << "the rate constant of the game's data";
  // The bit patterns are combined with OR, so the result is 0 only if all five words are 0; a
  // negative zero would show up as well.
  EXPECT_EQ(bits(fresh.current) | bits(fresh.rewind) | bits(fresh.end) | fresh.fobj | fresh.object, 0u);
  // A null state must not reach the pool's free function.
  s.call(Free, {0});
  EXPECT_TRUE(s.freed().empty());
  s.call(Free, {a});
  EXPECT_EQ(s.freed(), (Calls{{kPool, a}}));
  // With no room left in the pool the allocation yields nothing, and Alloc has to stop in its
  // assertion before it clears memory.
  s.pool_room(0);
  EXPECT_EQ(s.stop_of(Alloc), sub8::assert_text(kFile, 489, kAllocText));
  // The allocation, the assertion and the clearing each return to their own site.
  EXPECT_EQ(testing::return_offsets(s.fixture(), Alloc, ext::TUL_ObjAlloc), (std::vector<u32>{4, 4}));
  EXPECT_EQ(testing::return_offsets(s.fixture(), Alloc, ext::assert_), (std::vector<u32>{8}));
  // Alloc ran twice, yet there is one clearing: the second run ended at the assertion. That is
  // also why the list for the allocation has two entries and this one has a single entry.
  EXPECT_EQ(testing::return_offsets(s.fixture(), Alloc, ext::memset), (std::vector<u32>{12}));
}

TEST(TUL_AObjFlags, OnlyTheLoopAndNoUpdateBitsChange) {
  States s;
  EXPECT_EQ(s.call(GetFlags, {0}), 0u);
  // The value holds STOPPED, REQUESTED and two bits outside the named set, all of which must
  // survive the setters.
  s.w32(St, 0x4A000001);
  EXPECT_EQ(s.call(GetFlags, {St}), 0x4A000001u);
  s.call(SetFlags, {St, 0xFFFFFFFF});
  // 0x4A000001 | 0x30000000 is 0x7A000001: of the 32 bits asked for, two are taken. Clearing with
  // the same argument removes those two and gives 0x4A000001 back.
  EXPECT_EQ(s.r32(St), 0x7A000001u);
  s.call(ClearFlags, {St, 0xFFFFFFFF});
  EXPECT_EQ(s.r32(St), 0x4A000001u);
  s.call(SetFlags, {St, 0x10000000});
  EXPECT_EQ(s.r32(St), 0x5A000001u);
  // The function may still save registers in its own frame, so stack stores are filtered out
  // before the list is expected to be empty.
  EXPECT_TRUE(sub8::off_stack(s.stores(SetFlags, {0, 0xFFFFFFFF})).empty());
  EXPECT_TRUE(sub8::off_stack(s.stores(ClearFlags, {0, 0xFFFFFFFF})).empty());
}

TEST(TUL_AObjSetters, FramesAndRateAreStoredAsSingles) {
  struct Case {
    u32 fn, offset;
  };
  const f64 nan_double = std::bit_cast<f64>(0x7FF8000012345678ull);
  for (const Case c : {Case{SetRate, 16}, Case{SetRewindFrame, 8}, Case{SetEndFrame, 12}}) {
    SCOPED_TRACE(fmt::format("{:08X}", c.fn));
    States s;
    put_state(s.cpu(), St, {});
    // 0.1 has to be rounded, 1e300 does not fit a single, and the NaN carries a payload that must
    // come through in the store's own conversion.
    for (const f64 x : {0.1, -3.5, 1e300, nan_double, -0.0}) {
      s.callf(c.fn, {St}, x);
      // The expected word is built in two steps, rounding to single and then the store conversion.
      // A NaN skips the rounding step. Bits are compared because a NaN equals nothing and -0.0
      // equals 0.0.
      EXPECT_EQ(s.r32(St + c.offset), ppc::stfs_bits(std::isnan(x) ? x : ppc::to_single(x))) << x;
    }
    // Loads f1 with a valid number so that the null state is the sole reason for not storing.
    s.set_f(1, 2.0);
    EXPECT_TRUE(sub8::off_stack(s.stores(c.fn, {0})).empty());
  }
}

TEST(TUL_AObjReqAnim, StartsTheStateAndRequestsItsTracks) {
  for (const u32 fobj : {kTracks, 0u}) {
    SCOPED_TRACE(fobj);
    States s;
    // STOPPED must go and REQUESTED must come; LOOPING, END_REACHED and the low bits 0x3 have to
    // pass through untouched.
    put_state(s.cpu(), St, {STOPPED | LOOPING | END_REACHED | 0x3, 7, 0, 10, 1, fobj, kObject});
    State seen;
    // Takes a copy of the state at the moment of the track call. Reading it after ReqAnim returned
    // could not tell whether the flags and the frame were stored before or after that call.
    s.stub(fobj::ReqAnimAll, [&](rt::Cpu&) { seen = s.state(); });
    s.callf(ReqAnim, {St}, 0.1);
    const std::vector<testing::StubCall> req = s.calls_of(fobj::ReqAnimAll);
    ASSERT_EQ(req.size(), 1u) << "also without tracks";
    EXPECT_EQ(req[0].arg(3), fobj);
    EXPECT_EQ(req[0].farg(1), f64(0.1f)) << "the frame as a single";
    EXPECT_EQ(seen.flags, LOOPING | REQUESTED | END_REACHED | 0x3) << "stored before the call";
    EXPECT_EQ(seen.current, 0.1f);
  }
  // A NaN frame is passed on as it came.
  States s;
  put_state(s.cpu(), St, {});
  // Built at run time: the compiler quiets a signalling NaN that a constant std::bit_cast
  // makes when it converts the constant between f64 and double.
  const f64 nan_double = ppc::double_of(0xFFF0000000000001ull);
  s.callf(ReqAnim, {St}, nan_double);
  EXPECT_EQ(std::bit_cast<u64>(s.calls_of(fobj::ReqAnimAll).at(0).farg(1)), 0xFFF0000000000001ull);
  EXPECT_EQ(s.r32(St + 4), ppc::stfs_bits(nan_double));
}

TEST(TUL_AObjSetCurrentFrame, OnlyARunningStateIsRequested) {
  States s;
  // Setting a frame must not restart a stopped state, so here neither the frame 7 nor the flags
  // may be written.
  put_state(s.cpu(), St, {STOPPED | LOOPING, 7, 0, 10});
  s.set_f(1, 3.0);
  EXPECT_TRUE(sub8::off_stack(s.stores(SetCurrentFrame, {St})).empty());
  EXPECT_TRUE(s.calls_of(fobj::ReqAnimAll).empty());
  // With STOPPED clear the effect is that of ReqAnim: the frame is stored, REQUESTED is added and
  // the tracks are requested at 3. END_REACHED stays until the next interpretation.
  put_state(s.cpu(), St, {LOOPING | END_REACHED, 7, 0, 10});
  s.callf(SetCurrentFrame, {St}, 3.0);
  EXPECT_EQ(s.state().flags, LOOPING | END_REACHED | REQUESTED);
  EXPECT_EQ(s.state().current, 3.0f);
  ASSERT_EQ(s.calls_of(fobj::ReqAnimAll).size(), 1u);
  EXPECT_EQ(s.calls_of(fobj::ReqAnimAll)[0].farg(1), 3.0);
  s.set_f(1, 3.0);
  EXPECT_TRUE(sub8::off_stack(s.stores(SetCurrentFrame, {0})).empty());
}

TEST(TUL_AObjStopAnim, StopsTheTracksWithTheRateThenTheState) {
  States s;
  put_state(s.cpu(), St, {LOOPING, 7, 0, 10, 2.5f, 0, kObject});
  u32 flags_at_call = 0;
  // Reads the flags while the tracks are being stopped; STOPPED must not be set yet at that point.
  s.stub(fobj::StopAnimAll, [&](rt::Cpu& c) { flags_at_call = rt::read32(c, St); });
  // Object and callback differ from kObject in the state, which shows that the arguments are
  // passed on and not the stored object.
  s.call(StopAnim, {St, 0x80111111, 0x80222222});
  const std::vector<testing::StubCall> calls = s.calls_of(fobj::StopAnimAll);
  ASSERT_EQ(calls.size(), 1u) << "also without tracks";
  EXPECT_EQ((std::vector<u32>{calls[0].arg(3), calls[0].arg(4), calls[0].arg(5)}),
            (std::vector<u32>{0, 0x80111111, 0x80222222}));
  EXPECT_EQ(calls[0].farg(1), 2.5);
  EXPECT_EQ(flags_at_call, LOOPING);
  EXPECT_EQ(s.state().flags, LOOPING | STOPPED);
}

TEST(TUL_AObjSetFObjAndRemove, FreeWhatTheStateOwns) {
  States s;
  s.mark();
  put_state(s.cpu(), St, {0, 0, 0, 0, 1, kTracks, kObject});
  // The state owns its track chain, so the old chain is removed when another takes its place. With
  // no old chain the remove call is left out.
  s.call(SetFObj, {St, 0x80655550});
  EXPECT_EQ(s.calls_to(fobj::RemoveAll, 1), (Calls{{kTracks}}));
  EXPECT_EQ(s.state().fobj, 0x80655550u);
  put_state(s.cpu(), St, {0, 0, 0, 0, 1, 0, kObject});
  s.call(SetFObj, {St, 0x80655560});
  // The count is still 1 because the mark was not moved since the first SetFObj, so the call from
  // before is included.
  EXPECT_EQ(s.calls_to(fobj::RemoveAll, 1).size(), 1u) << "nothing to free";
  EXPECT_EQ(s.state().fobj, 0x80655560u);
  EXPECT_TRUE(sub8::off_stack(s.stores(SetFObj, {0, 5})).empty());

  put_state(s.cpu(), St, {0, 0, 0, 0, 1, kTracks, kObject});
  s.mark();
  s.call(Remove, {St});
  // The state goes back to the pool last: its track and object pointers are needed for the two
  // releases before.
  EXPECT_EQ(s.order({fobj::RemoveAll, ext::TUL_JObjUnref, ext::TUL_ObjFree}),
            (std::vector<u32>{fobj::RemoveAll, ext::TUL_JObjUnref, ext::TUL_ObjFree}));
  EXPECT_EQ(s.calls_to(ext::TUL_JObjUnref, 1), (Calls{{kObject}}));
  EXPECT_EQ(s.freed(), (Calls{{kPool, St}}));
  // The words can still be read here after the free, and both pointers must have been cleared.
  EXPECT_EQ(s.state().fobj, 0u);
  EXPECT_EQ(s.state().object, 0u);
  put_state(s.cpu(), St, {0, 0, 0, 0, 1, 0, 0});
  s.mark();
  s.call(Remove, {St});
  // Null pointers skip their release calls, but the state itself is still freed.
  EXPECT_EQ(s.order({fobj::RemoveAll, ext::TUL_JObjUnref, ext::TUL_ObjFree}), (std::vector<u32>{ext::TUL_ObjFree}));
  s.mark();
  s.call(Remove, {0});
  EXPECT_TRUE(s.order({fobj::RemoveAll, ext::TUL_JObjUnref, ext::TUL_ObjFree}).empty());
}

TEST(TUL_AObjLoadDesc, BuildsAStoppedStateFromTheDescriptor) {
  constexpr u32 Desc = 0x806A0000, kTrackDesc = 0x806A1000, kTrackList = 0x806A2000, kJoint = 0x806A3000;
  struct Case {
    std::string name;
    // An id of 0 means no object and no look-up. Otherwise the id is looked up in the table, and
    // `found` is the look-up's answer.
    u32 flags, id, found;
    u32 object;  // the state's object afterwards
  };
  // The id has two readings. A table hit gives an existing joint, which is shared and gets one
  // more reference; a miss makes LoadDesc treat the id as a joint descriptor and load a new joint
  // from it.
  const std::vector<Case> cases{
      {"no object", 0xFFFFFFFF, 0, 0, 0},
      {"a joint of the table", 0x20000000, 0x1234, kJoint, kJoint},
      {"a joint descriptor", 0x10000000, 0x806A4000, 0, 0x806A5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    States s;
    // A descriptor is four words: flags, end frame, track descriptor and id.
    put_words(s.cpu(), Desc, {c.flags, bits(42.5f), kTrackDesc, c.id});
    // The halfword at offset 4 of a joint is its reference count. It is set in every case so that
    // the cases without a table hit can show it unchanged at 7.
    s.w16(kJoint + 4, 7);
    s.stub(fobj::LoadDesc, [](rt::Cpu& cc) { cc.regs.gpr[3] = kTrackList; });
    s.answer(ext::TUL_IDGetDataFromTable, c.found);
    s.answer(ext::TUL_JObjLoadJoint, 0x806A5000);
    const u32 st = s.call(LoadDesc, {Desc});
    ASSERT_EQ(st, s.allocated().at(0));
    const State got = s.state(st);
    // Of the descriptor's flags just the loop and no-update bits come through: 0xFFFFFFFF gives
    // 0x30000000, and with STOPPED from Alloc the state holds 0x70000000. A loaded state waits for
    // a request before it runs.
    EXPECT_EQ(got.flags, STOPPED | (c.flags & 0x30000000));
    EXPECT_EQ(bits(got.rewind), bits(kRewindRateValue));
    EXPECT_EQ(got.end, 42.5f);
    EXPECT_EQ(bits(got.rate), bits(kInitialRateValue));
    EXPECT_EQ(got.fobj, kTrackList);
    EXPECT_EQ(got.object, c.object);
    EXPECT_EQ(s.calls_to(fobj::LoadDesc, 1), (Calls{{kTrackDesc}}));
    EXPECT_EQ(s.calls_to(ext::TUL_IDGetDataFromTable, 3), c.id ? (Calls{{0, c.id, 0}}) : Calls{});
    EXPECT_EQ(s.calls_to(ext::TUL_JObjLoadJoint, 1), c.object == 0x806A5000 ? (Calls{{c.id}}) : Calls{});
    EXPECT_EQ(s.r16(kJoint + 4), c.found ? 8 : 7) << "one reference taken";
    // A new state has null track and object pointers, so filling them in must not release
    // anything.
    EXPECT_TRUE(s.calls_to(fobj::RemoveAll, 1).empty());
    EXPECT_TRUE(s.calls_to(ext::TUL_JObjUnref, 1).empty());
  }
  // The two frame setters are guest calls.
  States s;
  put_words(s.cpu(), Desc, {0, bits(42.5f), kTrackDesc, 0});
  // With the setters stubbed, their arguments are recorded; stores made directly by LoadDesc would
  // leave these records empty.
  s.stub(SetRewindFrame);
  s.stub(SetEndFrame);
  const u32 st = s.call(LoadDesc, {Desc});
  EXPECT_EQ(s.calls_of(SetRewindFrame).at(0).arg(3), st);
  EXPECT_EQ(s.calls_of(SetRewindFrame).at(0).farg(1), f64(kRewindRateValue));
  EXPECT_EQ(s.calls_of(SetEndFrame).at(0).arg(3), st);
  EXPECT_EQ(s.calls_of(SetEndFrame).at(0).farg(1), 42.5);
  EXPECT_EQ(s.call(LoadDesc, {0}), 0u);
  EXPECT_EQ(s.allocated().size(), 1u) << "nothing for a null descriptor";
  // A reference count that reaches 0xFFFF.
  put_words(s.cpu(), Desc, {0, 0, kTrackDesc, 0x55});
  // One below the limit: taking the reference makes it 0xFFFF, which the assertion refuses.
  s.w16(kJoint + 4, 0xFFFE);
  s.answer(ext::TUL_IDGetDataFromTable, kJoint);
  EXPECT_EQ(s.stop_of(LoadDesc, {Desc}), sub8::assert_text(kObjFile, 93, kRefText));
  // The count is written back before it is tested, so the refused value remains in memory.
  EXPECT_EQ(s.r16(kJoint + 4), 0xFFFF);
}

// Each interpretation first settles the frame. A requested state keeps its frame and loses
// REQUESTED; otherwise the rate is added. A looping state at or past its end sets END_REACHED and
// wraps, or holds if the rewind frame leaves no span; below the end the bit is cleared. Then the
// tracks are interpreted, and a state without LOOPING that reached its end is stopped. One of the
// two counters goes up by one.
TEST(TUL_AObjInterpretAnim, AdvancesWrapsHoldsAndStops) {
  struct Case {
    std::string name;
    State in;
    f32 current;  // afterwards
    u32 flags;    // afterwards
    std::vector<TC> calls;
    u32 stopped, running;  // counter increments
  };
  const f64 kR = kRewindRateValue;
  // Trace of the first case: 9.5 + 1 = 10.5 is past 10, so the tracks are stopped with rate 1, the
  // frame becomes 0 + fmodf(10.5, 10) = 0.5, the tracks are requested at 0.5 and interpreted with
  // the 0.75 constant. A one-shot differs: its frame stays at 10.5, and the stop comes after the
  // tracks were interpreted, so they still see the last frame.
  const std::vector<Case> cases{
      {"looping past the end wraps through the remainder",
       {LOOPING, 9.5f, 0, 10, 1},
       0.5f,
       LOOPING | END_REACHED,
       {stop(1), req(0.5), tracks(kR)},
       0,
       1},
      {"looping exactly onto the end wraps to the rewind frame",
       {LOOPING, 9, 0, 10, 1},
       0.0f,
       LOOPING | END_REACHED,
       {stop(1), req(0), tracks(kR)},
       0,
       1},
      {"looping with the rewind frame at the end holds",
       {LOOPING, 9.5f, 10, 10, 1},
       10.0f,
       LOOPING | END_REACHED,
       {tracks(kR)},
       0,
       1},
      {"looping short of the end clears the end bit",
       {LOOPING | END_REACHED, 2, 0, 10, 1.5f},
       3.5f,
       LOOPING,
       {tracks(1.5)},
       0,
       1},
      {"a one-shot past its end stops unclamped",
       {0, 9.5f, 0, 10, 1},
       10.5f,
       STOPPED,
       {tracks(1), stop(1)},
       1,
       0},
      {"the first interpretation after a request keeps the frame",
       {REQUESTED, 3, 0, 10, 2},
       3.0f,
       0,
       {tracks(kR)},
       0,
       1},
      {"a request at the end frame stops at once",
       {REQUESTED, 3, 0, 3, 2},
       3.0f,
       STOPPED,
       {tracks(kR), stop(2)},
       1,
       0},
      {"no update: the tracks get no callback",
       {NO_UPDATE, 1, 0, 10, 1},
       2.0f,
       NO_UPDATE,
       {tracks(1, 0)},
       0,
       1},
      {"a NaN frame never reaches the end",
       {0, kNaN, 0, 10, 1},
       kNaN,
       0,
       {tracks(1)},
       0,
       1},
      {"a NaN end never wraps",
       {LOOPING | END_REACHED, 50, 0, kNaN, 1},
       51.0f,
       LOOPING,
       {tracks(1)},
       0,
       1},
      {"negative rates run backwards",
       {0, 5, 0, 10, -1},
       4.0f,
       0,
       {tracks(-1)},
       0,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    States s;
    // Starting values other than 0 tell an increment from a plain store of 1; the running counter
    // at its maximum must wrap to 0.
    s.w32(kStoppedCount, 40);
    s.w32(kRunningCount, 0xFFFFFFFF);
    s.interpret(c.in);
    const State got = s.state();
    // A NaN is unequal to itself, so the ordinary comparison could not pass.
    if (std::isnan(c.current))
      EXPECT_TRUE(std::isnan(got.current));
    else
      EXPECT_EQ(got.current, c.current);
    EXPECT_EQ(got.flags, c.flags);
    EXPECT_EQ(s.track_calls(), c.calls);
    EXPECT_EQ(s.r32(kStoppedCount), 40 + c.stopped);
    EXPECT_EQ(s.r32(kRunningCount), 0xFFFFFFFF + c.running) << "32-bit wrapping";
  }
}

TEST(TUL_AObjInterpretAnim, StoppedAndNullStatesDoNothing) {
  States s;
  // STOPPED outweighs REQUESTED: a pending request on a stopped state is neither used up nor
  // carried out.
  put_state(s.cpu(), St, {STOPPED | LOOPING | REQUESTED, 9.5f, 0, 10, 1});
  EXPECT_TRUE(sub8::off_stack(s.stores(InterpretAnim, {St, kObject, kCallback})).empty());
  EXPECT_TRUE(sub8::off_stack(s.stores(InterpretAnim, {0, kObject, kCallback})).empty());
  EXPECT_TRUE(s.all_calls().empty());
}

TEST(TUL_AObjInterpretAnim, ReadsTheStateAgainAfterEachCall) {
  // The track functions and the callback may change the state: the tests
  // after them see the change.
  States s;
  // The advance gives 5 + 1 = 6, short of the end at 10. The stop follows only if the test after
  // the tracks uses the 20 written here instead of a kept copy of 6.
  s.stub(fobj::InterpretAnimAll, [](rt::Cpu& c) { rt::write32(c, St + 4, bits(20.0f)); });
  s.interpret({0, 5, 0, 10, 1});
  EXPECT_EQ(s.state().flags, STOPPED) << "the frame the tracks left reaches the end";
  EXPECT_EQ(s.track_calls().back(), stop(1));
  // The rewind frame is read again after the tracks were stopped.
  States t;
  // The rewind frame turns from 0 to 2 while the tracks are stopped. A value read before that call
  // would give a frame of 0.5 instead of 2.5.
  t.stub(fobj::StopAnimAll, [](rt::Cpu& c) { rt::write32(c, St + 8, bits(2.0f)); });
  t.interpret({LOOPING, 9.5f, 0, 10, 1});
  EXPECT_EQ(t.state().current, 2.0f + 0.5f) << "2 + fmodf(10.5 - 2, 10 - 2)";
  // A callback that loops the state keeps it running.
  States u;
  // The frame 10.5 is past the end, and without this store the state would be stopped as a
  // one-shot.
  u.stub(fobj::InterpretAnimAll, [](rt::Cpu& c) { rt::write32(c, St, LOOPING); });
  u.interpret({0, 9.5f, 0, 10, 1});
  EXPECT_EQ(u.state().flags, LOOPING);
  EXPECT_EQ(u.r32(kRunningCount), 1u);
}

// The end callbacks depend on these counters, so a state may be counted as stopped in the one
// interpretation that stops it and not again later.
TEST(TUL_AObjInterpretAnim, TheNextInterpretationOfAStoppedStateCountsNothing) {
  States s;
  s.interpret({0, 9.5f, 0, 10, 1});
  EXPECT_EQ(s.r32(kStoppedCount), 1u);
  // Moves the mark by hand, since this second call does not go through interpret().
  s.track_mark = s.all_calls().size();
  s.call(InterpretAnim, {St, kObject, kCallback});
  EXPECT_EQ(s.r32(kStoppedCount), 1u);
  EXPECT_TRUE(s.track_calls().empty());
  EXPECT_EQ(s.state().current, 10.5f);
}

// If |x| is below |y| the argument comes back unchanged and no conversion runs. Otherwise the
// quotient is cut to a 64-bit integer and its multiple of y is subtracted: -7 / 2 = -3.5 becomes
// -3, and -7 + 6 = -1. The result thus takes the sign of x, not of y.
TEST(fmodf, RemainderThroughTheRuntimeConversions) {
  struct Case {
    f32 x, y;
    f32 want;
    bool converts;
  };
  for (const Case c : {Case{3, 5, 3, false}, Case{-0.0f, 1, -0.0f, false}, Case{7.5f, 2.5f, 0, true},
                       Case{10.5f, 10, 0.5f, true}, Case{-7, 2, -1, true}, Case{5, -5, 0, true}}) {
    SCOPED_TRACE(fmt::format("fmodf({}, {})", c.x, c.y));
    States s;
    // f30 and f31 belong to the caller; fmodf uses them and must restore them, as the checks at
    // the end of the loop show.
    s.cpu().regs.fpr[30] = {30.5, 31.5};
    s.cpu().regs.fpr[31] = {-31.25, 7.0};
    s.set_f(1, c.x);
    s.set_f(2, c.y);
    s.call(fmodf, {});
    const f64 r = s.cpu().regs.fpr[1].ps0;
    EXPECT_EQ(r, f64(c.want));
    // 0.0 == -0.0 holds, so the sign needs its own check. It is limited to arguments returned as
    // they are, such as -0.0.
    if (c.want == 0 && !c.converts) {
      EXPECT_EQ(std::signbit(r), std::signbit(c.x));
    }
    EXPECT_EQ(s.calls_of(ext::cvt_dbl_usll).size(), c.converts ? 1u : 0u);
    if (c.converts) {
      // The quotient is rounded to single before it is converted, which can change the integer for
      // large quotients.
      EXPECT_EQ(s.calls_of(ext::cvt_dbl_usll)[0].farg(1), f64(f32(c.x / c.y)));
      const testing::StubCall to_float = s.calls_of(ext::cvt_sll_flt).at(0);
      // The integer travels in two registers, high word in r3 and low word in r4.
      EXPECT_EQ(i64((u64(to_float.arg(3)) << 32) | to_float.arg(4)), i64(c.x / c.y));
    }
    EXPECT_EQ(s.cpu().regs.fpr[30].ps0, 30.5);
    EXPECT_EQ(s.cpu().regs.fpr[31].ps0, -31.25);
    EXPECT_EQ(s.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST(fmodf, SavesItsTwoRegistersAsDoubles) {
  States s;
  // Neither 0.1 nor -1e300 can be held by a single, so a save in single precision would show as a
  // different stored value.
  s.cpu().regs.fpr[30] = {0.1, 0};
  s.cpu().regs.fpr[31] = {-1e300, 0};
  s.set_f(1, 7.0);
  s.set_f(2, 2.0);
  const std::vector<std::string> stores = s.stores(fmodf, {});
  const auto has = [&](u32 addr, u64 v) {
    return std::find(stores.begin(), stores.end(), fmt::format("{:08X}: {:016X}", addr, v)) != stores.end();
  };
  // The frame is 40 bytes, with f31 at offset 32 and f30 at offset 24.
  EXPECT_TRUE(has(testing::kStackTop - 40 + 32, std::bit_cast<u64>(-1e300)));
  EXPECT_TRUE(has(testing::kStackTop - 40 + 24, std::bit_cast<u64>(0.1)));
}

TEST(TUL_AObjEndCallbacks, RunOnlyWhenSomethingStoppedAndNothingRan) {
  constexpr u32 E1 = 0x806B0000, E2 = 0x806B0010, F1 = 0x806B1000, F2 = 0x806B1100;
  struct Case {
    u32 stopped, running, list;
    std::vector<u32> called;
  };
  // Any stopped count above 0 will do, but a single running state holds all callbacks back. Case
  // {1, 0, 0} has the right counters and an empty list.
  for (const Case& c : {Case{1, 0, E1, {F1, F2}}, Case{5, 0, E1, {F1, F2}}, Case{0, 0, E1, {}}, Case{1, 1, E1, {}},
                       Case{0, 3, E1, {}}, Case{1, 0, 0, {}}}) {
    SCOPED_TRACE(fmt::format("stopped {} running {} list {:08X}", c.stopped, c.running, c.list));
    States s;
    // A list entry is two words: the next entry, then the function to call.
    put_words(s.cpu(), E1, {E2, F1});
    put_words(s.cpu(), E2, {0, F2});
    s.w32(kEndCallbacks, c.list);
    s.w32(kStoppedCount, c.stopped);
    s.w32(kRunningCount, c.running);
    s.stub(F1);
    s.stub(F2);
    s.mark();
    s.call(InvokeCallBacks);
    EXPECT_EQ(s.order({F1, F2}), c.called);
  }
  // The next entry is read after the callback ran.
  States s;
  put_words(s.cpu(), E1, {E2, F1});
  put_words(s.cpu(), E2, {0, F2});
  s.w32(kEndCallbacks, E1);
  s.w32(kStoppedCount, 1);
  // The first callback cuts its own link to E2. A walk that had fetched the next entry beforehand
  // would still call F2.
  s.stub(F1, [](rt::Cpu& c) { rt::write32(c, E1, 0); });
  s.stub(F2);
  s.mark();
  s.call(InvokeCallBacks);
  EXPECT_EQ(s.order({F1, F2}), (std::vector<u32>{F1}));
  // Resetting the counters and forgetting the list.
  s.call(InitEndCallBack);
  EXPECT_EQ(s.r32(kStoppedCount) | s.r32(kRunningCount), 0u);
  s.mark();
  s.call(InvokeCallBacks);
  // The stopped count is 0 after the reset, which by itself is enough to hold the callbacks back.
  EXPECT_TRUE(s.order({F1, F2}).empty()) << "right after the reset";
  s.call(ForgetMemory);
  EXPECT_EQ(s.r32(kEndCallbacks), 0u);
}

TEST(TUL_AObjFrames, TheBlockDispatchedFunctionsSaveWhereTheGuestDoes) {
  struct Case {
    u32 fn, frame;
    std::vector<std::pair<u32, u32>> saved;  // register, offset in the frame
    std::vector<u32> args;
  };
  const std::vector<Case> cases{
      {Alloc, 16, {{31, 12}}, {}},
      {InvokeCallBacks, 24, {{31, 20}}, {}},
      {InterpretAnim, 40, {{31, 36}, {30, 32}, {29, 28}}, {0, kObject, kCallback}},
      {LoadDesc, 32, {{31, 28}, {30, 24}, {29, 20}}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:08X}", c.fn));
    States s;
    // A different value per register, such as 0x2900001D for r29, shows which register was saved
    // to which slot.
    for (u32 i = 29; i < 32; ++i) s.cpu().regs.gpr[i] = 0x29000000 + i;
    for (u32 i = 0; i < c.args.size(); ++i) s.cpu().regs.gpr[3 + i] = c.args[i];
    const std::vector<std::string> stores = testing::store_texts(s.fixture().call(c.fn));
    const u32 sp = testing::kStackTop - c.frame;
    // The return address goes into the caller's frame at 4 above the old stack pointer, and the
    // first word of the new frame links back to the old stack pointer.
    std::vector<std::string> want{fmt::format("{:08X}: {:08X}", testing::kStackTop + 4, testing::kReturnAddress),
                                  fmt::format("{:08X}: {:08X}", sp, testing::kStackTop)};
    for (const auto& [r, off] : c.saved) want.push_back(fmt::format("{:08X}: {:08X}", sp + off, 0x29000000 + r));
    for (const std::string& w : want) EXPECT_NE(std::find(stores.begin(), stores.end(), w), stores.end()) << w;
    for (u32 i = 29; i < 32; ++i) EXPECT_EQ(s.cpu().regs.gpr[i], 0x29000000 + i) << "r" << i;
    EXPECT_EQ(s.cpu().regs.gpr[1], testing::kStackTop);
    EXPECT_EQ(s.cpu().regs.lr, testing::kReturnAddress);
  }
}

// Lockstep of the advance and the remainder.

class AObjBench : public LoggedBench {
 public:
  // The template arguments of logged_callee give the number of integer arguments to log and
  // whether f1 is logged too. Logging the callees lets a run be compared by its calls as well as
  // by its stores.
  AObjBench() {
    bench_.load(guest_code_sub9_aobj());
    bench_.register_unit("tulcore/baselib/aobj");
    bench_.register_port(fobj::ReqAnimAll, logged_callee<fobj::ReqAnimAll, 1, true>, rt::return_kind::none);
    bench_.register_port(fobj::StopAnimAll, logged_callee<fobj::StopAnimAll, 3, true>, rt::return_kind::none);
    bench_.register_port(fobj::InterpretAnimAll, logged_callee<fobj::InterpretAnimAll, 3, true>,
                         rt::return_kind::none);
    // The two conversions need a working host version, because the remainder computes with their
    // results; the track functions merely have to be logged.
    bench_.register_port(ext::cvt_dbl_usll, logged_callee<ext::cvt_dbl_usll, 0, true, host_cvt_dbl_usll>,
                         rt::return_kind::r3_r4);
    bench_.register_port(ext::cvt_sll_flt, logged_callee<ext::cvt_sll_flt, 2, false, host_cvt_sll_flt>,
                         rt::return_kind::f1);
    put_floats(cpu(), kRewindRate, {kRewindRateValue, kInitialRateValue});
  }
};

TEST(AObjLockstep, TheAdvanceOverEdgeFrames) {
  // The smallest-scale frames stay subnormal when added, and big + big exceeds the range of a
  // single.
  const f32 sub = single(0x00000005), big = 3e38f;
  const std::vector<std::array<f32, 4>> frames{
      // current, rewind, end, rate
      {9.5f, 0, 10, 1},       {9, 0, 10, 1},           {9.5f, 10, 10, 1},       {9.5f, 12, 10, 1},
      {0, 0, 0, 0},           {-0.0f, 0, 0, -0.0f},    {5, 0, 10, -7},          {-3, -10, -2, 0.5f},
      {kNaN, 0, 10, 1},       {1, kNaN, 10, 1},        {1, 0, kNaN, 1},         {1, 0, 10, kNaN},
      {kInf, 0, 10, 1},       {1, 0, kInf, 1},         {1, -kInf, 10, 20},      {1, 0, 10, kInf},
      {sub, 0, sub, sub},     {sub, -sub, 0, sub},     {big, 0, 1, big},        {1e9f, 0.5f, 3, 1},
      {100, 0, 0.1f, 0.3f},   {-5, 0, 10, -1},         {10, 10, 10, 0},         {2.5f, 1.25f, 2.5f, 0},
      {single(0x7F800001), 0, 10, 1}, {0.1f, 0.2f, 0.3f, 0.7f}, {1e-30f, 0, 1e-30f, 1e-30f}, {64, 3, 63.5f, 1}};
  // The sets pair bits that interact: a request with and without a loop, a loop with an end bit
  // already set, and a stopped state for the early exit.
  const u32 flag_sets[] = {0,        LOOPING,     LOOPING | NO_UPDATE, REQUESTED, REQUESTED | LOOPING,
                           LOOPING | END_REACHED, STOPPED, NO_UPDATE | END_REACHED};
  for (const u8 mode : msl_tests::kBothModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    const msl_tests::FpModeScope scope(mode);
    AObjBench b;
    for (const auto& f : frames)
      for (const u32 flags : flag_sets)
        for (const u32 fobj : {kTracks, 0u}) {
          // The log lives in guest memory and keeps growing, so its count goes back to 0 before
          // each run.
          put_words(b.cpu(), kCallLog, {0});
          put_state(b.cpu(), St, {flags, f[0], f[1], f[2], f[3], fobj, kObject});
          b.cpu().regs.gpr[3] = St;
          b.cpu().regs.gpr[4] = kObject;
          b.cpu().regs.gpr[5] = kCallback;
          expect_clean(b.bench(), InterpretAnim,
                       fmt::format("flags {:08X} frames {:08X} {:08X} {:08X} {:08X} fobj {:08X}", flags, bits(f[0]),
                                   bits(f[1]), bits(f[2]), bits(f[3]), fobj));
        }
    b.cpu().regs.gpr[3] = 0;
    expect_clean(b.bench(), InterpretAnim, "null state");
  }
}

TEST(AObjLockstep, TheRemainderOverSpecialValues) {
  std::vector<u32> values = sub6_tests::special_singles();
  for (const f32 v : {10.5f, 10.0f, 2.5f, 7.5f, -7.0f, 1e10f, 3e-5f, 0.3f}) values.push_back(bits(v));
  for (const u8 mode : msl_tests::kBothModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    const msl_tests::FpModeScope scope(mode);
    AObjBench b;
    for (const u32 x : values)
      for (const u32 y : values) {
        put_words(b.cpu(), kCallLog, {0});
        // The bits are widened by the emulator's own conversion; a host cast could quiet a
        // signalling NaN before fmodf sees it.
        set_f(b.cpu(), 1, ppc::single_to_double(x));
        set_f(b.cpu(), 2, ppc::single_to_double(y));
        expect_clean(b.bench(), fmodf, fmt::format("fmodf({:08X}, {:08X})", x, y));
      }
  }
}

}  // namespace
}  // namespace korv::game::sub9
