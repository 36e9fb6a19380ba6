// The keyframe stream: group headers and value encodings, the per-frame
// state machine (step, linear, Hermite and one-shot segments, slope-only
// keys, empty and exhausted streams, the time floor, keys of no kind, the
// kind and state checks) and the interpolation and delivery of a value; the
// readers, the delivery and the state machine also in lockstep with guest
// code written from their steps, over streams, rates and constants in both
// floating-point modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include <fmt/format.h>

#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "msl_math_fixture.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_fused.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub6_fixture.h"
#include "sub9_anim.h"
#include "sub9_lockstep.h"
#include "sub9_tracks.h"

// Guest code for the lockstep tests at the end; FObjBench loads it and compares the port against
// it.
const korv::testing::GuestCode& guest_code_sub9_fobj();

namespace korv::game::sub9 {
namespace {

using namespace fobj;
constexpr u32 kTop = testing::kStackTop;
// T is the track record, kStream holds the key bytes, and kObj and kCb are the object and the
// callback handed to the interpreter.
constexpr u32 T = kData, kStream = 0x80660000, kObj = 0x806B0000, kCb = 0x806C0000;
// The cursor word inside the track. The readers take its address rather than the track's, and move
// it forward as they read.
constexpr u32 kCursor = T + 4;
constexpr u8 kType = 0x2A;
// A quiet NaN with a payload of its own, for comparisons that must cope with unordered operands.
const f32 kNaN = single(0x7FC0DEAD);

struct Delivery {
  u32 object, type;
  f32 value;
  // The address the value was passed at, which tells which stack frame and word it came from.
  u32 slot;
};

// Holds one track and its key bytes. start loads a stream and requests the animation, frame runs
// one interpretation at a given rate, and the stubs record what reaches the callback and the
// Hermite function.
struct Streams : Anim {
  Streams() : Anim({"tulcore/baselib/fobj"}) {
    write_track_constants(cpu());
    // The value lies in the caller's stack frame, so it is read during the call together with its
    // address.
    stub(kCb, [this](rt::Cpu& c) {
      deliveries.push_back({c.regs.gpr[3], c.regs.gpr[4], single(rt::read32(c, c.regs.gpr[5])), c.regs.gpr[5]});
    });
    // The six arguments are taken from f1 to f6 in order: the inverse of the length, the time, the
    // start and end values, and the start and end slopes.
    stub(ext::splGetHelmite, [this](rt::Cpu& c) {
      std::array<f64, 6> a{};
      for (u32 i = 0; i < 6; ++i) a[i] = c.regs.fpr[1 + i].ps0;
      hermites.push_back(a);
      c.regs.fpr[1] = {hermite_result, hermite_result};
    });
  }
  void start(const std::vector<u8>& bytes, u8 value_format, u8 slope_format = 0, i16 start_frame = 0,
             f64 frame = 0) {
    for (u32 i = 0; i < bytes.size(); ++i) w8(kStream + i, bytes[i]);
    Track t;
    t.stream = kStream;
    t.size = u32(bytes.size());
    t.value_format = value_format;
    t.slope_format = slope_format;
    t.type = kType;
    t.start_frame = start_frame;
    put_track(cpu(), T, t);
    // f1 carries the frame the request starts from. Together with start_frame it gives the initial
    // time, so a start_frame of -3 and frame 0 begin at -3.
    set_f(1, frame);
    call(ReqAnimAll, {T});
  }
  // One interpretation: the values delivered.
  std::vector<f32> frame(f64 rate = 1.0) {
    // Deliveries are per frame, whereas hermites keeps growing over the life of the fixture; tests
    // index it by the number of calls so far.
    deliveries.clear();
    set_f(1, rate);
    // The lambda runs first, as it produces the argument of call: it loads the registers and
    // returns the address to run.
    log = fixture().call([&] {
      cpu().regs.gpr[3] = T;
      cpu().regs.gpr[4] = kObj;
      cpu().regs.gpr[5] = kCb;
      return InterpretAnim;
    }());
    std::vector<f32> out;
    for (const Delivery& d : deliveries) {
      EXPECT_EQ(d.object, kObj);
      EXPECT_EQ(d.type, kType);
      out.push_back(d.value);
    }
    return out;
  }
  Track track() { return get_track(cpu(), T); }
  std::vector<Delivery> deliveries;
  std::vector<std::array<f64, 6>> hermites;
  // One third has no exact single, so the rounding on delivery can be seen.
  f64 hermite_result = 1.0 / 3.0;
  mem::WriteLog log;
};

using Values = std::vector<f32>;

TEST(parsePackInfo, KeyCountsFromTheHeaderBytes) {
  struct Case {
    std::vector<u8> bytes;
    u32 count, r4, r6;
  };
  // Bits 4 to 6 of the first byte give the low part of the count, later bytes add seven bits each
  // from shift 3 upwards, and 1 is added at the end. For 0x92 0x01 that is 1 + (1 << 3) + 1 = 10.
  // r4 is left with the last part added and r6 with the next shift. In the last case the sum
  // reaches 2^32, so the count wraps to 0.
  const std::vector<Case> cases{
      {{0x92, 0x01}, 10, 8, 10},
      {{0x05}, 1, 0, 3},
      {{0x70}, 8, 7, 3},
      {{0xF0, 0xFF, 0x01}, 2048, 1024, 17},
      // Continuation shifts 3, 10, ..., 31, then 38 to 59 add nothing and 66
      // shifts by 2.
      {{0x80, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x01}, 0x8102040D, 4, 73},
      {{0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, 0x80000000u + 0x7FFFFFF8u + 7 + 1, 0x7Fu << 31, 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:02X}", fmt::join(c.bytes, " ")));
    Streams s;
    for (u32 i = 0; i < c.bytes.size(); ++i) s.w8(kStream + i, c.bytes[i]);
    s.w32(kCursor, kStream);
    const std::vector<std::string> stores = s.stores(parsePackInfo, {kCursor});
    EXPECT_EQ(s.cpu().regs.gpr[3], c.count);
    EXPECT_EQ(s.cpu().regs.gpr[5], c.count);
    EXPECT_EQ(s.cpu().regs.gpr[4], c.r4);
    EXPECT_EQ(s.cpu().regs.gpr[6], c.r6);
    EXPECT_EQ(s.r32(kCursor), kStream + c.bytes.size());
    EXPECT_EQ(stores.size(), c.bytes.size()) << "the cursor rewritten before each byte";
    EXPECT_EQ(s.cpu().regs.gpr[1], kTop) << "no frame";
  }
}

TEST(parseFloat, TheValueEncodings) {
  struct Case {
    u32 format;
    std::vector<u8> bytes;
    f32 value;
    u32 read;
  };
  // The top three bits of the format choose the type and the low five the number of fraction bits.
  // Format 0x44 reads 0x10 0x00 as the unsigned halfword 16 and divides by 1 << 4, giving 1. A
  // float needs the whole low byte to be 0: 0x05 reads nothing and gives kResetValue, as do the
  // types from 0xA0 up.
  const std::vector<Case> cases{
      {0x00, {0x00, 0x00, 0x80, 0x3F}, 1.0f, 4},
      {0x100, {0x01, 0x00, 0xA0, 0x7F}, single(0x7FA00001), 4},  // only the low byte of r4; a signalling NaN kept
      {0x21, {0xFF, 0xFF}, -0.5f, 2},
      {0x20, {0x00, 0x80}, -32768.0f, 2},
      {0x44, {0x10, 0x00}, 1.0f, 2},
      {0x40, {0xFF, 0xFF}, 65535.0f, 2},
      {0x87, {0x80}, 1.0f, 1},
      {0x80, {0xFF}, 255.0f, 1},
      {0x61, {0xFF}, -0.5f, 1},
      {0x60, {0x80}, -128.0f, 1},
      {0x3F, {0x00, 0x40}, -16384.0f / 2147483648.0f, 2},  // 1 << 31 is negative
      {0x9F, {0x80}, -128.0f / 2147483648.0f, 1},
      {0x05, {0x12}, kResetValue, 0},
      {0xA0, {0x12}, kResetValue, 0},
      {0xC3, {0x12}, kResetValue, 0},
      {0xFF, {0x12}, kResetValue, 0},
      {0x120, {0xFE, 0xFF}, -2.0f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("format {:X}", c.format));
    Streams s;
    for (u32 i = 0; i < c.bytes.size(); ++i) s.w8(kStream + i, c.bytes[i]);
    s.w32(kCursor, kStream);
    // The 123 in the second half would survive a result written to the first half alone.
    s.cpu().regs.fpr[1] = {0, 123.0};
    const std::vector<std::string> stores = s.stores(parseFloat, {kCursor, c.format});
    EXPECT_EQ(ppc::stfs_bits(s.cpu().regs.fpr[1].ps0), bits(c.value));
    EXPECT_EQ(std::bit_cast<u64>(s.cpu().regs.fpr[1].ps1), std::bit_cast<u64>(s.cpu().regs.fpr[1].ps0))
        << "both halves";
    EXPECT_EQ(s.r32(kCursor), kStream + c.read);
    EXPECT_EQ(s.cpu().regs.gpr[1], kTop);
    // The stack words: the gathered float at sp+16, the conversion pair at
    // sp+24 (last the divisor's).
    const u32 sp = kTop - 32;
    // The conversion pair is written twice, for the value and then for the divisor, so the last
    // word at an offset belongs to the divisor.
    std::map<u32, u32> last;
    std::vector<u32> order;  // offsets and the cursor (as 0) in the order written
    for (const std::string& st : stores) {
      // A store is printed as eight hex digits of address, a colon, a space and the value, hence
      // the offsets 0 and 10.
      const u32 a = u32(std::stoul(st.substr(0, 8), nullptr, 16));
      if (a == kCursor) order.push_back(0);
      if (a >= sp + 16 && a < sp + 32) {
        order.push_back(a - sp);
        last[a - sp] = u32(std::stoul(st.substr(10), nullptr, 16));
      }
    }
    const u32 type = c.format & 0xE0, fraction = c.format & 0x1F;
    if ((c.format & 0xFF) == 0) {
      EXPECT_EQ(last.at(16), __builtin_bswap32(rt::read32(s.cpu(), kStream))) << "least significant byte first";
      // The cursor moves before each gathered byte is stored, four times over.
      EXPECT_EQ(order, (std::vector<u32>{0, 16, 0, 16, 0, 16, 0, 16}));
    } else if (type >= 0x20 && type <= 0x80 && c.read) {
      EXPECT_EQ(last.at(24), 0x43300000u);
      // The divisor is converted as a signed integer, which flips its top bit: one fraction bit
      // gives 0x80000002. With 31 fraction bits the word becomes 0, which stands for -2^31, and
      // the results change sign.
      EXPECT_EQ(last.at(28), (1u << fraction) ^ 0x80000000u);
      // An unsigned byte has its conversion pair written before the cursor moves; the other
      // integer types move the cursor first.
      EXPECT_EQ(order, type == 0x80 ? (std::vector<u32>{28, 24, 0, 28, 24}) : (std::vector<u32>{0, 28, 24, 28, 24}));
    } else {
      EXPECT_TRUE(order.empty());
    }
  }
}

TEST(FObjLaunchKeyData, APendingKeyStartsItsSegment) {
  Streams s;
  Track t;
  // 0x40 marks a pending key. Launching clears it and sets 0x80, so 0x4D becomes 0x8D with the low
  // bits kept; the segment takes over the group's kind, and the end value becomes the start value.
  t.flags = 0x4D;
  t.group_op = 6;
  t.segment_op = 1;
  t.start_value = 3;
  t.end_value = single(0x7F800001);  // copied as the single it is
  put_track(s.cpu(), T, t);
  s.call(LaunchKeyData, {T});
  Track want = t;
  want.flags = 0x8D;
  want.segment_op = 6;
  want.start_value = t.end_value;
  EXPECT_EQ(s.track(), want);
  t.flags = 0x8D;
  put_track(s.cpu(), T, t);
  EXPECT_TRUE(s.stores(LaunchKeyData, {T}).empty()) << "nothing pending";
}

TEST(TUL_FObjInterpretAnim, AStepTrackHoldsEachValueUntilItsSegmentEnds) {
  Streams s;
  // The header 0x21 means kind 1 and 2 + 1 = 3 keys, each a signed byte and a length: 10 for 4
  // frames, 20 for 3 and 30 for 2.
  s.start({0x21, 10, 4, 20, 3, 30, 2}, 0x60);
  EXPECT_EQ(s.frame(), (Values{10}));
  Track t = s.track();
  EXPECT_EQ(t.flags, 0x25) << "new_segment, state in_segment";
  EXPECT_EQ(t.group_op, 1);
  EXPECT_EQ(t.segment_op, 1);
  EXPECT_EQ(t.group_left, 1);
  EXPECT_EQ(t.segment_frames, 4);
  // The header, the first key with its length and the value of the second key have been read. The
  // length 3 stays unread until the second segment starts.
  EXPECT_EQ(t.cursor, kStream + 4);
  EXPECT_EQ(t.start_value, 10);
  EXPECT_EQ(t.end_value, 20);
  EXPECT_EQ(bits(t.start_slope), bits(kResetValue));
  EXPECT_EQ(t.time, 1);
  // The first value lasts while the time is below 4, so frames 1 to 3 give 10; frame 4 starts the
  // segment of 20 and frame 7 that of 30.
  const std::vector<Values> want{{10}, {10}, {20}, {20}, {20}, {30}, {30}, {30}};
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(s.frame(), want[i]) << "frame " << i + 2;
  // The stream ran out at frame 7: the last wait went back into the time;
  // afterwards each frame adds kReset, the last wait of a frame that used
  // no segment up.
  EXPECT_EQ(s.track().time, 5.0f + 2 * kResetValue);
  EXPECT_EQ(s.track().flags & 0x0F, 2);
}

TEST(TUL_FObjInterpretAnim, ASegmentEndsAtItsLengthBeforeAnyUpdate) {
  Streams s;
  s.start({0x21, 10, 10, 20, 10, 30, 1}, 0x60);
  EXPECT_EQ(s.frame(9.75), (Values{10}));
  EXPECT_EQ(s.track().time, 9.75f);
  // A step track would also give 20 at the end of its old segment, so the value alone proves
  // little. The time going back from 10 to 0 shows that the next segment has been started.
  EXPECT_EQ(s.frame(0.25), (Values{20})) << "time 10 of a segment of 10";
  EXPECT_EQ(s.track().time, 0.0f);
  EXPECT_EQ(s.track().segment_frames, 10);
}

TEST(TUL_FObjInterpretAnim, ALinearTrackExtendsItsLastLine) {
  Streams s;
  // Three keys of kind 2 with unsigned bytes: 0 for 4 frames, 8 for 2 and 4 for 3. The first slope
  // is (8 - 0) / 4 = 2.
  s.start({0x22, 0, 4, 8, 2, 4, 3}, 0x80);
  EXPECT_EQ(s.frame(), (Values{2}));
  EXPECT_EQ(s.track().flags & 0x20, 0) << "the slope is taken once per segment";
  EXPECT_EQ(s.track().start_slope, 2);
  EXPECT_EQ(s.frame(), (Values{4}));
  EXPECT_EQ(s.frame(), (Values{6}));
  // Frame 4 is time 0 of the second segment, so it gives the start value 8 while the slope already
  // becomes (4 - 8) / 2 = -2.
  EXPECT_EQ(s.frame(), (Values{8}));
  EXPECT_EQ(s.track().start_slope, -2);
  EXPECT_EQ(s.frame(), (Values{6}));
  // The stream ends: the last length (3) gives the line from 8 to 4 over 3
  // frames, and it goes on past 4.
  const f32 slope = f32(ppc::fdivs(-4.0, 3.0));
  EXPECT_EQ(s.frame(), (Values{f32(ppc::fmadds(slope, 2, 8))}));
  EXPECT_EQ(s.frame(), (Values{f32(ppc::fmadds(slope, 3 + kResetValue, 8))}));
  EXPECT_LT(s.deliveries.back().value, 4.0f);
}

TEST(TUL_FObjInterpretAnim, HermiteSegmentsAndASlopeOnlyKeyBetween) {
  // Kind 4: value and slope; values as float32, slopes as int16 halves.
  Streams s;
  // Two keys: 1.0 with slope 4 / 2 = 2 for 5 frames, then 3.0 with slope -4 / 2 = -2 for 7. At
  // time 1 the function gets 1/5 as the inverse of the length.
  s.start({0x14, 0x00, 0x00, 0x80, 0x3F, 0x04, 0x00, 5, 0x00, 0x00, 0x40, 0x40, 0xFC, 0xFF, 7}, 0x00, 0x21);
  EXPECT_EQ(s.frame(), (Values{single(0x3EAAAAAB)})) << "the Hermite value rounded to single";
  ASSERT_EQ(s.hermites.size(), 1u);
  EXPECT_EQ(s.hermites[0], (std::array<f64, 6>{f64(0.2f), 1, 1, 3, 2, -2}));
  // A NaN result is stored as it comes back.
  s.hermite_result = std::bit_cast<f64>(0x7FF8000000000ABCull);
  s.frame();
  EXPECT_TRUE(std::isnan(s.deliveries.at(0).value));
  // Kind 3 keys, then a kind-5 key: the segment after it is a kind-5 one,
  // with the slope shifted in.
  Streams k;
  k.hermite_result = 0.5;
  // After two keys of kind 3 comes 0x05, a key with a slope of 6 and neither value nor length, and
  // then a last key of kind 3 with value 5.
  k.start({0x13, 1, 4, 2, 4, 0x05, 6, 0x03, 5, 2}, 0x80, 0x80);
  k.frame();
  ASSERT_EQ(k.hermites.size(), 1u);
  EXPECT_EQ(k.hermites[0], (std::array<f64, 6>{0.25, 1, 1, 2, kResetValue, kResetValue}));
  k.frame();
  k.frame();
  k.frame();
  EXPECT_EQ(k.track().segment_op, 5);
  ASSERT_EQ(k.hermites.size(), 4u);
  // Frame 4 opens the segment from 2 to 5: time 0, length 4, and the 6 as its start slope. The end
  // slope is kResetValue, as a kind 3 key brings none.
  EXPECT_EQ(k.hermites[3], (std::array<f64, 6>{0.25, 0, 2, 5, 6, kResetValue}));
  EXPECT_EQ(k.track().group_op, 3);
}

TEST(TUL_FObjInterpretAnim, AOneShotKeyIsDeliveredOnce) {
  Streams s;
  // The header 0x16 gives two keys of kind 6: 7 for 3 frames and 9 for 2. Frame 3 reaches the end
  // of the first length, which is why 9 appears there.
  s.start({0x16, 7, 3, 9, 2}, 0x60);
  EXPECT_EQ(s.frame(), (Values{7}));
  EXPECT_EQ(s.track().flags & 0xC0, 0x40) << "the next key pending, this one delivered";
  EXPECT_EQ(s.frame(), (Values{}));
  EXPECT_EQ(s.frame(), (Values{9})) << "the pending key launched at the stream end";
  EXPECT_EQ(s.frame(), (Values{}));
  EXPECT_EQ(s.frame(), (Values{}));
}

TEST(TUL_FObjInterpretAnim, AnEmptyStreamDeliversTheSlotAsItWas) {
  Streams s;
  s.start({}, 0x60);
  EXPECT_EQ(s.frame().size(), 1u);
  // The slot lies at +20 in UpdateAnim's 56-byte frame, which sits below the interpreter's frame
  // of 168 bytes.
  const u32 slot = kTop - 168 - 56 + 20;
  EXPECT_EQ(s.deliveries.at(0).slot, slot);
  for (const std::string& st : testing::store_texts(s.log))
    EXPECT_FALSE(st.starts_with(fmt::format("{:08X}", slot))) << "the value slot is not written";
  EXPECT_EQ(s.track().time, 1 + kResetValue);
  EXPECT_EQ(s.track().flags & 0x0F, 1) << "the exhaustion is found again next frame";
}

TEST(TUL_FObjInterpretAnim, NothingBelowTheTimeFloor) {
  Streams s;
  // Starting at -3, the time goes to -2 and -1 without a delivery or a read. Adding 0.875 gives
  // -0.125, which is the lowest time that still counts.
  s.start({0x21, 10, 4, 20, 3}, 0x60, 0, -3);
  EXPECT_EQ(s.frame(), (Values{}));
  EXPECT_EQ(s.track().time, -2);
  EXPECT_EQ(s.track().cursor, kStream) << "nothing read";
  EXPECT_EQ(s.frame(), (Values{}));
  EXPECT_EQ(s.frame(0.875), (Values{10})) << "at the floor";
  EXPECT_EQ(s.track().time, -0.125f);
  EXPECT_NE(s.track().cursor, kStream);
}

TEST(TUL_FObjInterpretAnim, KeysOfNoKindCostAFrameEach) {
  Streams s;
  // The header 0x10 announces two keys of kind 0. They take no bytes of their own but use up one
  // frame each, so the group after them starts in frame 3.
  s.start({0x10, 0x21, 10, 4, 20, 3}, 0x60);
  EXPECT_EQ(s.frame(), (Values{}));
  EXPECT_EQ(s.track().group_left, 1);
  EXPECT_EQ(s.track().cursor, kStream + 1);
  EXPECT_EQ(s.track().flags & 0x0F, 1);
  EXPECT_EQ(s.frame(), (Values{}));
  EXPECT_EQ(s.frame(), (Values{10}));
}

TEST(TUL_FObjInterpretAnim, NullAndIdleTracksDoNothing) {
  Streams s;
  s.start({0x21, 10, 4}, 0x60);
  // The state sits in the low four bits; 0xE0 leaves it 0, which is idle, even with the upper flag
  // bits set.
  s.w8(T + 16, 0xE0);
  EXPECT_EQ(s.frame(), (Values{}));
  EXPECT_TRUE(sub8::off_stack(testing::store_texts(s.log)).empty()) << "not even the time";
  s.set_f(1, 1.0);
  EXPECT_TRUE(sub8::off_stack(s.stores(InterpretAnim, {0, kObj, kCb})).empty());
}

TEST(TUL_FObjInterpretAnim, TheKindAndStateChecks) {
  struct Case {
    std::vector<u8> bytes;
    u8 stored_state;   // what flags hold
    u32 reported;      // what TUL_FObjGetState answers
    u32 line, text;
  };
  // GetState is answered separately from the flags so the two can disagree. A reported 1 or 2
  // passes the state check at 364, and the stored state then fails the check belonging to the
  // key's kind; the last case reports 3 and stops at 364 itself.
  const std::vector<Case> cases{
      {{0x01, 1, 1}, 3, 1, 383, kKindText}, {{0x02, 1, 1}, 4, 2, 403, kKindText},
      {{0x03, 1, 1}, 5, 1, 423, kKindText}, {{0x04, 1, 1, 1}, 0, 2, 441, kKindText},
      {{0x05, 1, 1}, 3, 1, 460, kKindText}, {{0x06, 1, 1}, 6, 1, 489, kKindText},
      {{0x01, 1, 1}, 1, 3, 364, kStateText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("line {}", c.line));
    Streams s;
    s.start(c.bytes, 0x80, 0x80);
    s.w8(T + 16, c.stored_state);
    s.answer(GetState, c.reported);
    s.set_f(1, 1.0);
    EXPECT_EQ(s.stop_of(InterpretAnim, {T, kObj, kCb}), sub8::assert_text(kFile, c.line, c.text));
  }
}

TEST(FObjUpdateAnim, TheFrameWordsAndTheCall) {
  Streams s;
  Track t;
  t.segment_op = 1;
  t.segment_frames = 0x1234;
  t.time = 1;
  t.start_value = 5;
  t.end_value = 6;
  t.type = 0xFE;
  put_track(s.cpu(), T, t);
  // Marks r29 to r31 with 0x2900001D to 0x2900001F, so any change the call leaves in them is
  // noticed.
  for (u32 i = 29; i < 32; ++i) s.cpu().regs.gpr[i] = 0x29000000 + i;
  // No callback: only the three words the guest saves its registers into.
  std::vector<std::string> stores = s.stores(UpdateAnim, {T, kObj, 0});
  const u32 sp = kTop - 56;
  const auto word = [](u32 a, u32 w) { return fmt::format("{:08X}: {:08X}", a, w); };
  EXPECT_EQ(stores, (std::vector<std::string>{word(sp, kTop), word(sp + 52, T), word(sp + 48, 0x80406350),
                                              word(sp + 44, 0x43300000)}));
  for (u32 i = 29; i < 32; ++i) EXPECT_EQ(s.cpu().regs.gpr[i], 0x29000000 + i);
  // A callback with its low bits set: called at the word-aligned address.
  stores = s.stores(UpdateAnim, {T, kObj, kCb | 3});
  // The pair at +32 and +36 turns the unsigned length 0x1234 into a double, and +20 receives the
  // value to deliver. Time 1 is far below that length, so a step gives the start value 5.
  for (const std::string& w : {word(sp + 36, 0x1234), word(sp + 32, 0x43300000), word(sp + 20, bits(5)),
                               word(sp + 4, 0x8036B014)})
    EXPECT_NE(std::find(stores.begin(), stores.end(), w), stores.end()) << w;
  ASSERT_EQ(s.deliveries.size(), 1u);
  EXPECT_EQ(s.deliveries[0].object, kObj);
  EXPECT_EQ(s.deliveries[0].type, 0xFEu) << "zero-extended";
  EXPECT_EQ(s.deliveries[0].slot, sp + 20);
  // Delivering a step leaves the track record itself unwritten.
  EXPECT_TRUE(sub8::off_stack(stores).empty());
}

TEST(FObjUpdateAnim, TheValueOfEachSegmentKind) {
  struct Case {
    std::string name;
    u8 op, flags;
    u16 frames;
    f32 time;
    std::optional<f32> value;  // none: no call
    u8 flags_after;
    f32 start_value_after, start_slope_after;
  };
  // start 5, end 6, start slope 0.5.
  const std::vector<Case> cases{
      {"step before its end", 1, 0, 10, 9.999f, 5, 0, 5, 0.5f},
      {"step at its end", 1, 0, 10, 10, 6, 0, 5, 0.5f},
      {"step at a NaN time", 1, 0, 10, kNaN, 5, 0, 5, 0.5f},
      {"step of length 0", 1, 0, 0, 0, 6, 0, 5, 0.5f},
      {"linear in its segment", 2, 0, 4, 3, f32(ppc::fmadds(0.5, 3, 5)), 0, 5, 0.5f},
      {"linear, a new segment", 2, 0xA4, 4, 3, f32(ppc::fmadds(0.25, 3, 5)), 0x84, 5, 0.25f},
      {"linear, a new segment of length 0", 2, 0x20, 0, 3, 6, 0, 6, 0},
      {"Hermite of length 0", 3, 0, 0, 3, 6, 0, 5, 0.5f},
      {"one-shot not ready", 6, 0x40, 4, 1, std::nullopt, 0x40, 5, 0.5f},
      {"one-shot ready", 6, 0xC3, 4, 1, 5, 0x43, 5, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Streams s;
    Track t;
    t.segment_op = c.op;
    t.flags = c.flags;
    t.segment_frames = c.frames;
    t.time = c.time;
    t.start_value = 5;
    t.end_value = 6;
    t.start_slope = 0.5f;
    t.end_slope = -1;
    put_track(s.cpu(), T, t);
    s.call(UpdateAnim, {T, kObj, kCb});
    if (c.value) {
      ASSERT_EQ(s.deliveries.size(), 1u);
      EXPECT_EQ(bits(s.deliveries[0].value), bits(*c.value));
    } else {
      EXPECT_TRUE(s.deliveries.empty());
    }
    EXPECT_EQ(s.track().flags, c.flags_after);
    EXPECT_EQ(s.track().start_value, c.start_value_after);
    // Comparing the bits distinguishes +0.0 from -0.0, which == would treat as equal.
    EXPECT_EQ(bits(s.track().start_slope), bits(c.start_slope_after)) << "+0.0 for a zero length";
    EXPECT_TRUE(s.hermites.empty());
  }
  // Segment kinds without a value: the callback still runs.
  for (const u8 op : {0, 7, 15}) {
    Streams s;
    Track t;
    t.segment_op = op;
    put_track(s.cpu(), T, t);
    const std::vector<std::string> stores = s.stores(UpdateAnim, {T, kObj, kCb});
    EXPECT_EQ(s.deliveries.size(), 1u) << int(op);
    // The slot is left unwritten for these kinds, so what the callback reads there is whatever the
    // stack held.
    for (const std::string& st : stores) EXPECT_FALSE(st.starts_with(fmt::format("{:08X}", kTop - 56 + 20)));
  }
}

// Lockstep.

void callback_stand_in(rt::Cpu& c) {
  log_call(c, kCb, 3, false);
  // The logged arguments include just the address of the value. Adding the value itself to the
  // record makes a wrong result differ between the two runs.
  rt::write32(c, last_call_record(c) + 16, c.regs.gpr[5] ? rt::read32(c, c.regs.gpr[5]) : 0);
}

void hermite_stand_in(rt::Cpu& c) {
  // log_call records f1, so each argument is swapped into f1 for its own entry and swapped back
  // before the next. Adding i to the address keeps the six entries apart.
  for (u32 i = 1; i <= 6; ++i) {
    std::swap(c.regs.fpr[1], c.regs.fpr[i]);
    log_call(c, ext::splGetHelmite + i, 0, true);
    std::swap(c.regs.fpr[1], c.regs.fpr[i]);
  }
  // The start and end values, f3 and f4, are combined in double precision, so both sides have to
  // round the result themselves.
  const f64 r = c.regs.fpr[3].ps0 + c.regs.fpr[4].ps0 * 0.1;  // not a single
  c.regs.fpr[1] = {r, r};
}

class FObjBench : public LoggedBench {
 public:
  FObjBench() {
    bench_.load(guest_code_sub9_fobj());
    bench_.register_unit("tulcore/baselib/fobj");
    bench_.register_port(kCb, callback_stand_in, rt::return_kind::none);
    bench_.register_port(ext::splGetHelmite, hermite_stand_in, rt::return_kind::f1);
    bench_.register_port(ext::assert_, logged_callee<ext::assert_, 3, false>, rt::return_kind::none);
    write_track_constants(cpu());
    rt::write64(cpu(), kSda2Base + 0x600, std::bit_cast<u64>(1.0));  // the guest code's 1.0
  }
};

TEST(FObjLockstep, TheReaders) {
  const std::vector<std::vector<u8>> patterns{
      {0x00, 0x00, 0x80, 0x3F}, {0xFF, 0xFF, 0xFF, 0xFF}, {0x01, 0x00, 0x80, 0xFF}, {0x00, 0x80, 0x00, 0x00},
      {0x7F, 0x80, 0x01, 0x80}, {0x92, 0x01, 0x33, 0x44}, {0x80, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x01},
      {0x05, 0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF, 0x7F, 0x00}};
  for (const u8 mode : msl_tests::kBothModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    const msl_tests::FpModeScope scope(mode);
    FObjBench b;
    for (std::size_t n = 0; n < patterns.size(); ++n) {
      for (u32 i = 0; i < patterns[n].size(); ++i) rt::write8(b.cpu(), kStream + i, patterns[n][i]);
      for (u32 format = 0; format < 0x100; ++format) {
        // The check moves the cursor, so it goes back to the start of the pattern before the next
        // format.
        rt::write32(b.cpu(), kCursor, kStream);
        b.cpu().regs.gpr[3] = kCursor;
        // The pattern number in the bits above the low byte must not influence the format.
        b.cpu().regs.gpr[4] = format | (n << 8);
        b.check(parseFloat, fmt::format("pattern {} format {:02X}", n, format));
      }
      rt::write32(b.cpu(), kCursor, kStream);
      b.cpu().regs.gpr[3] = kCursor;
      b.check(parsePackInfo, fmt::format("pattern {}", n));
    }
    // A bias off by one shows which conversion each type uses.
    rt::write64(b.cpu(), kUnsignedBias, std::bit_cast<u64>(4503599627370495.0));
    rt::write64(b.cpu(), kSignedBias, std::bit_cast<u64>(4503601774854146.0));
    // One format for each integer type, three of them with fraction bits.
    for (u32 format : {0x20u, 0x45u, 0x61u, 0x88u}) {
      rt::write32(b.cpu(), kCursor, kStream);
      b.cpu().regs.gpr[3] = kCursor;
      b.cpu().regs.gpr[4] = format;
      b.check(parseFloat, fmt::format("shifted biases, format {:02X}", format));
    }
    // Four of these have the pending bit 0x40; 0x00 and 0xBF lack it and must leave the track
    // alone. 0xBF has the other seven bits set.
    for (const u8 flags : {0x00, 0x40, 0x4F, 0xC0, 0xBF, 0xFF}) {
      Track t;
      t.flags = flags;
      // A group kind with bits in both halves shows whether the byte is copied whole.
      t.group_op = 0x99;
      t.end_value = single(0x7F800001);
      put_track(b.cpu(), T, t);
      b.cpu().regs.gpr[3] = T;
      b.check(LaunchKeyData, fmt::format("flags {:02X}", flags));
    }
  }
}

TEST(FObjLockstep, TheDelivery) {
  // A denormal single, for operands and results at the bottom of the range.
  const f32 sub = single(0x00000011);
  const std::vector<f32> times{0, 5, 9.999f, 10, -3, kNaN, std::numeric_limits<f32>::infinity(), sub};
  const std::vector<std::array<f32, 4>> values{{5, 6, 0.5f, -1}, {kNaN, 6, 0.5f, -1}, {5, 6, kNaN, 1},
                                               {-0.0f, 0.0f, 3e38f, -3e38f}, {sub, -sub, 1e-30f, 2}};
  for (const u8 mode : msl_tests::kBothModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    const msl_tests::FpModeScope scope(mode);
    FObjBench b;
    for (u8 op = 0; op <= 7; ++op)
      for (const u8 flags : {0x00, 0x20, 0x80, 0xA5})
        for (const u16 frames : {0, 1, 10, 65535})
          for (std::size_t ti = 0; ti < times.size(); ++ti)
            for (std::size_t vi = 0; vi < values.size(); ++vi)
              for (const u32 callback : {kCb, 0u}) {
                // With no callback the delivery ends before any value is computed, so one time and
                // one set of values is enough there.
                if (callback == 0 && (ti || vi)) continue;
                Track t;
                t.segment_op = op;
                t.flags = flags;
                t.segment_frames = frames;
                t.time = times[ti];
                t.start_value = values[vi][0];
                t.end_value = values[vi][1];
                t.start_slope = values[vi][2];
                t.end_slope = values[vi][3];
                // The top bit is set to catch a type that is sign-extended on its way to the
                // callback.
                t.type = 0x81;
                put_track(b.cpu(), T, t);
                b.cpu().regs.gpr[3] = T;
                b.cpu().regs.gpr[4] = kObj;
                b.cpu().regs.gpr[5] = callback;
                b.check(UpdateAnim, fmt::format("op {} flags {:02X} frames {} time {} values {} callback {:X}", op,
                                                flags, frames, ti, vi, callback));
              }
  }
}

struct StreamCase {
  std::string name;
  std::vector<u8> bytes;
  u8 value_format, slope_format;
  i16 start_frame;
};

std::vector<StreamCase> stream_cases() {
  // The first seven streams are those of the value tests above. The last two test limits: a float
  // key with two of its four bytes inside the size, and five keys of which four have length 0, so
  // that several segments can end within one frame.
  return {
      {"step", {0x21, 10, 4, 20, 3, 30, 2}, 0x60, 0, 0},
      {"linear", {0x22, 0, 4, 8, 2, 4, 3}, 0x80, 0, 0},
      {"Hermite", {0x14, 0x00, 0x00, 0x80, 0x3F, 0x04, 0x00, 5, 0x00, 0x00, 0x40, 0x40, 0xFC, 0xFF, 7}, 0x00, 0x21, 0},
      {"slope only between", {0x13, 1, 4, 2, 4, 0x05, 6, 0x03, 5, 2}, 0x80, 0x80, 0},
      {"one-shot", {0x16, 7, 3, 9, 2}, 0x60, 0, 0},
      {"empty", {}, 0x60, 0, 0},
      {"below the floor first", {0x21, 10, 4, 20, 3}, 0x60, 0, -3},
      {"keys of no kind", {0x10, 0x21, 10, 4, 20, 3, 0x07, 0x0F}, 0x60, 0, 0},
      {"long lengths", {0x92, 0x01, 1, 0x85, 0x02, 2, 0x81, 0x80, 0x01, 3, 0, 4, 1, 5, 2, 6, 3, 7, 4, 8, 1, 9, 1, 10, 0},
       0x44, 0, 2},
      {"mixed groups", {0x31, 1, 1, 2, 0, 3, 2, 4, 1, 0x12, 5, 2, 6, 3, 0x16, 9, 1, 8, 0, 0x15, 4, 7, 0x04, 1, 2, 2},
       0x61, 0x82, 0},
      {"a key cut by the size", {0x21, 0x00, 0x00}, 0x00, 0, 0},
      {"zero lengths", {0x41, 1, 0, 2, 0, 3, 0, 4, 0, 5, 1}, 0x60, 0, 0},
  };
}

TEST(FObjLockstep, TheStateMachineOverStreamsAndRates) {
  // The runs mix whole and fractional steps, a rate of 0, steps long enough to pass several
  // segments, time running backwards, a NaN that stays in the time, and a jump far beyond the end.
  const std::vector<std::vector<f64>> rate_runs{
      std::vector<f64>(12, 1.0), {0.5, 0.5, 0.25, 3.5, 0.1, 7.75, 0.0, 1.0, 20.0, 0.125},
      {2.75, 2.75, 2.75, 2.75, 2.75}, {-1.0, 1.0, 4.0, -0.5, 100.0}, {f64(kNaN), 1.0, 1.0}, {1e9, 1.0}};
  for (const u8 mode : msl_tests::kBothModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    const msl_tests::FpModeScope scope(mode);
    for (const bool shifted : {false, true}) {
      FObjBench b;
      // The segment length is converted with the unsigned bias, so shifting it changes when
      // segments end and shows whether both sides read the constant from memory.
      if (shifted) rt::write64(b.cpu(), kUnsignedBias, std::bit_cast<u64>(4503599627370495.0));
      for (const StreamCase& sc : stream_cases())
        for (std::size_t r = 0; r < rate_runs.size(); ++r)
          for (const u32 callback : {kCb, 0u}) {
            for (u32 i = 0; i < sc.bytes.size(); ++i) rt::write8(b.cpu(), kStream + i, sc.bytes[i]);
            Track t;
            // The started state is written by hand instead of through ReqAnimAll, so the
            // comparison covers the interpreter alone: cursor at the first byte, state 1, time at
            // start_frame.
            t.stream = t.cursor = kStream;
            t.size = u32(sc.bytes.size());
            t.value_format = sc.value_format;
            t.slope_format = sc.slope_format;
            t.type = kType;
            t.start_frame = sc.start_frame;
            t.flags = 0x01;
            t.time = f32(sc.start_frame);
            t.start_value = t.end_value = t.start_slope = t.end_slope = kResetValue;
            // The track is set up once per run and carries its state from frame to frame, so later
            // checks depend on the earlier ones.
            put_track(b.cpu(), T, t);
            for (std::size_t f = 0; f < rate_runs[r].size(); ++f) {
              // The arguments are loaded again for each frame, because a call may leave other
              // values in these registers.
              b.cpu().regs.gpr[3] = T;
              b.cpu().regs.gpr[4] = kObj;
              b.cpu().regs.gpr[5] = callback;
              set_f(b.cpu(), 1, rate_runs[r][f]);
              b.check(InterpretAnim, fmt::format("{} bias {} rates {} frame {} callback {:X}", sc.name, shifted, r, f,
                                                 callback));
            }
          }
    }
  }
}

}  // namespace
}  // namespace korv::game::sub9
