// The segment emitters on the port fixture: the record's creation and its
// two allocation failures, and the update: segments to world space, the
// crossings of the height, the chance draws, the flat segments' random
// place, and the single-object mode that moves and ends its object.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "sub36c_fixture.h"

namespace korv::game::sub36c_tests {
namespace {

// Runs the emitter's creation and update with stubbed callees and compares calls, stores and
// results. Creation allocates a 28-byte record and a world copy of the segments. Update transforms
// both ends of each segment into that copy and looks for crossings of the given height. With a
// chance of zero or more, each crossing must win a draw before the callback gets its point; with a
// negative chance, the callback makes one object at the first crossing and later crossings move
// it.
constexpr u32 kCreate = 0x801CA394, kUpdate = 0x801CA43C;
constexpr u32 TUL_MemAlloc = 0x8037F1E4, TUL_Free = 0x8037F1B0, ToWorld = 0x8000B1CC, TUL_Randf = 0x80380528;
constexpr u32 EndObject = 0x801C9874, kCallback = 0x80A80000;
constexpr u32 kRecord = 0x80A81000, kLocal = 0x80A82000, kWorld = 0x80A83000, kJoint = 0x80A84000;
// The crossing point lives in update's own 88-byte stack frame, at offset 0x18, so it is valid
// just during the callback.
constexpr u32 kPoint = testing::kStackTop - 88 + 0x18;

using Vec = std::array<f32, 3>;

TEST(Sub36cSegmentEmitter, CreationAndItsFailures) {
  struct Case {
    const char* name;
    u32 record, world;
    u32 want;
  };
  const std::vector<Case> cases = {
      {"made", kRecord, kWorld, kRecord}, {"no record", 0, kWorld, 0}, {"no world segments", kRecord, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage s("vantor/gr/gryelkgenerator");
    s.sites(kCreate, {TUL_MemAlloc, TUL_MemAlloc, TUL_Free});
    u32 n = 0;
    // The first allocation is the record and the second the world segments; a zero in either place
    // makes that one fail.
    s.f.stub(TUL_MemAlloc, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = n++ == 0 ? c.record : c.world; });
    s.f.stub(TUL_Free);
    s.widths = {{TUL_MemAlloc, 1}, {TUL_Free, 1}};
    for (u32 k = 0; k < 28; k += 4) s.f.set_u32(kRecord + k, 0xABABABAB);
    rt::Cpu& cpu = s.f.cpu();
    cpu.regs.gpr[3] = kLocal;
    // The product is 2^32 + 8, so the second allocation is asked for 8 bytes while the count is
    // stored unchanged.
    cpu.regs.gpr[4] = 0x0AAAAAAB;  // n * 24 wraps to 32 bits
    cpu.regs.gpr[5] = kCallback | 2;
    // Rounded to single, 1/3 would be 3EAAAAAB; the expected store is the truncated 3EAAAAAA, so a
    // rounding conversion in the port would be caught.
    cpu.regs.fpr[1] = {1.0 / 3.0, 1.0 / 3.0};
    const auto stores = testing::store_texts(s.f.call(kCreate));
    std::vector<std::string> guest;
    // Keeps the stores to the record and drops those to the stack frame.
    for (const auto& t : stores)
      if (t.rfind("80A8", 0) == 0) guest.push_back(t);
    std::vector<std::string> want_calls = {call_text(TUL_MemAlloc, {28}, 0)};
    std::vector<std::string> want_stores;
    if (c.record) {
      want_calls.push_back(call_text(TUL_MemAlloc, {u32(0x0AAAAAAB * 24u)}, 0));
      // The world pointer is stored before it is tested, so a failed second allocation still
      // leaves one store, of zero.
      want_stores.push_back(fmt::format("80A81004: {:08X}", c.world));
      if (c.world) {
        for (const auto& t : std::vector<std::string>{"80A81000: 80A82000", "80A81008: 0AAAAAAB", "80A8100C: 80A80002",
                                                      "80A81010: 3EAAAAAA",  // stfs keeps the high bits
                                                      "80A81014: 00000000", "80A81018: 00000000"})
          want_stores.push_back(t);
      } else {
        want_calls.push_back(call_text(TUL_Free, {kRecord}, kCreate + 12));
      }
    }
    EXPECT_EQ(s.calls(), want_calls);
    // The call texts carry 0 as the return address of a callee with several sites, so it is
    // checked apart from them.
    for (const auto& call : s.f.calls_to(TUL_MemAlloc)) EXPECT_TRUE(s.one_of_several(TUL_MemAlloc, call.lr));
    EXPECT_EQ(guest, want_stores);
    EXPECT_EQ(cpu.regs.gpr[3], c.want);
  }
}

struct Emitter : Stage {
  std::vector<f64> draws;
  std::vector<std::pair<u32, Vec>> callbacks;  // segment, crossing point at the call
  u32 made = 0x80A90100;
  Emitter(const std::vector<std::array<Vec, 2>>& segments, f32 chance, u32 object)
      : Stage("vantor/gr/gryelkgenerator") {
    sites(kUpdate, {ToWorld, ToWorld, TUL_Randf, TUL_Randf, EndObject});
    // This word follows the five direct calls, so the callback returns to kUpdate + 24, as its
    // stub checks.
    f.set_u32(kUpdate + 20, 0x4E800421);  // the callback's call through CTR
    // Moving x by 1000 shows that the crossing is computed from the world copy; y is untouched, so
    // heights compare directly with the local segments.
    f.stub(ToWorld, [](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) {
        const f32 v = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + 4 * k));
        rt::write32(c, c.regs.gpr[5] + 4 * k, std::bit_cast<u32>(k == 0 ? v + 1000.0f : v));
      }
    });
    f.stub(TUL_Randf, [this](rt::Cpu& c) {
      // An exhausted list answers 0.0, so a surplus draw does not fail here; the tests that care
      // count the calls.
      const f64 r = draws.empty() ? 0.0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
      c.regs.fpr[1] = {r, r};
    });
    f.stub(EndObject);
    f.stub(kCallback, [this](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[3], kPoint);
      EXPECT_EQ(c.regs.lr, kUpdate + 24);
      // The coordinates are copied now because the next crossing may reuse the same stack memory.
      Vec v;
      for (u32 k = 0; k < 3; ++k) v[k] = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + 4 * k));
      callbacks.push_back({c.regs.gpr[4], v});
      c.regs.gpr[3] = made;
    });
    for (u32 i = 0; i < segments.size(); ++i)
      for (u32 e = 0; e < 2; ++e)
        for (u32 k = 0; k < 3; ++k) f.set_f32(kLocal + 24 * i + 12 * e + 4 * k, segments[i][e][k]);
    f.set_u32(kRecord + 0x00, kLocal);
    f.set_u32(kRecord + 0x04, kWorld);
    f.set_u32(kRecord + 0x08, u32(segments.size()));
    // A branch through CTR ignores the low two bits, so the call still lands on kCallback.
    f.set_u32(kRecord + 0x0C, kCallback | 3);
    f.set_f32(kRecord + 0x10, chance);
    f.set_u32(kRecord + 0x14, object);
  }
  u32 update(f32 height, u32 record = kRecord, u32 joint = kJoint) {
    f.cpu().regs.gpr[3] = record;
    f.cpu().regs.gpr[4] = joint;
    f.cpu().regs.fpr[1] = {height, height};
    f.call(kUpdate);
    return f.cpu().regs.gpr[3];
  }
};

// At height 5 the sloped segment is crossed halfway, at (5, 5, 10), the second not at all, and the
// flat one along its whole length.
const std::array<Vec, 2> kSloped = {Vec{0, 0, 0}, Vec{10, 10, 20}};
const std::array<Vec, 2> kAbove = {Vec{0, 20, 0}, Vec{0, 30, 0}};
const std::array<Vec, 2> kFlat = {Vec{2, 5, 4}, Vec{6, 5, 8}};

TEST(Sub36cSegmentEmitter, ChanceModeCallsTheCallbackAtCrossings) {
  struct Case {
    const char* name;
    std::vector<f64> draws;
    u32 want;
    std::vector<std::pair<u32, Vec>> callbacks;
    u32 draws_made;
  };
  // In the first case 0.25 passes the sloped segment, 0.1 passes the flat one and 0.75 places it:
  // x = 2 + 0.75 * 4 = 5, z = 4 + 0.75 * 4 = 7, with 1000 added to x. In the second, 0.5 is not
  // below 0.5 and 0.9 fails too, so no place is drawn.
  const std::vector<Case> cases = {
      {"both crossings pass; the flat one at a random place",
       {0.25, 0.1, 0.75},
       2,
       {{0, {1005, 5, 10}}, {2, {1005, 5, 7}}},
       3},
      {"a draw equal to the chance fails; failures are not counted", {0.5, 0.9}, 0, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Emitter e({kSloped, kAbove, kFlat}, 0.5f, 0);
    e.draws = c.draws;
    EXPECT_EQ(e.update(5.0f), c.want);
    EXPECT_EQ(e.callbacks, c.callbacks);
    EXPECT_EQ(e.f.calls_to(TUL_Randf).size(), c.draws_made);
    std::vector<u32> transformed;
    for (const auto& call : e.f.calls_to(ToWorld)) {
      EXPECT_EQ(call.arg(3), kJoint);
      transformed.push_back(call.arg(4) - kLocal);
      EXPECT_EQ(call.arg(5) - kWorld, call.arg(4) - kLocal);
    }
    // Both ends of all three segments are transformed, 12 bytes apart, including those that give
    // no crossing.
    EXPECT_EQ(transformed, (std::vector<u32>{0, 12, 24, 36, 48, 60}));
    EXPECT_TRUE(e.f.calls_to(EndObject).empty());
  }
}

TEST(Sub36cSegmentEmitter, SingleObjectModeEndsCreatesAndMoves) {
  Emitter e({kAbove, kSloped, kFlat}, -1.0f, 0x80A90000);
  // This mode draws no chance; the single draw is the place on the flat segment.
  e.draws = {0.75};
  std::vector<std::string> record;
  e.f.cpu().regs.gpr[3] = kRecord;
  e.f.cpu().regs.gpr[4] = kJoint;
  e.f.cpu().regs.fpr[1] = {5.0, 5.0};
  // Keeps the stores to the record and to the new object. Their order matters: the old pointer is
  // cleared, the callback's object stored, and that object then moved to the flat segment's point.
  for (const auto& t : testing::store_texts(e.f.call(kUpdate)))
    if (t.rfind("80A81", 0) == 0 || t.rfind("80A901", 0) == 0) record.push_back(t);
  EXPECT_EQ(e.f.cpu().regs.gpr[3], 2u);
  const auto ends = e.f.calls_to(EndObject);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].arg(3), 0x80A90000u);
  EXPECT_EQ(ends[0].lr, kUpdate + 20);
  EXPECT_EQ(e.callbacks, (std::vector<std::pair<u32, Vec>>{{1, {1005, 5, 10}}}));
  EXPECT_EQ(record, (std::vector<std::string>{
                        "80A81014: 00000000", "80A81014: 80A90100",
                        fmt::format("80A90124: {:08X}", std::bit_cast<u32>(1005.0f)),
                        fmt::format("80A90128: {:08X}", std::bit_cast<u32>(5.0f)),
                        fmt::format("80A9012C: {:08X}", std::bit_cast<u32>(7.0f))}));
  EXPECT_EQ(e.f.calls_to(TUL_Randf).size(), 1u);
}

// Neither segment is rejected for a NaN height, not even the one above. Both count, but the second
// crossing moves the object made at the first, hence a single callback.
TEST(Sub36cSegmentEmitter, NaNHeightCrossesEverySegment) {
  Emitter e({kAbove, kSloped}, -2.0f, 0);
  const u32 n = e.update(std::numeric_limits<f32>::quiet_NaN());
  EXPECT_EQ(n, 2u);
  ASSERT_EQ(e.callbacks.size(), 1u);
  EXPECT_TRUE(std::isnan(e.callbacks[0].second[1]));
}

TEST(Sub36cSegmentEmitter, NothingWithoutRecordJointOrSegments) {
  for (const auto& [record, joint, count] :
       std::vector<std::array<u32, 3>>{{0, kJoint, 3}, {kRecord, 0, 3}, {kRecord, kJoint, 0}}) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x} {}", record, joint, count));
    Emitter e({kSloped, kAbove, kFlat}, 0.5f, 0);
    e.f.set_u32(kRecord + 8, count);
    // Any one of the three being zero returns 0 before the first transform.
    EXPECT_EQ(e.update(5.0f, record, joint), 0u);
    EXPECT_TRUE(e.f.calls().empty());
  }
}

}  // namespace
}  // namespace korv::game::sub36c_tests
