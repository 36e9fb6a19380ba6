// The stage-clear tally's on-screen counters on the port fixture: the two
// component counters (split value, then the value), the bonus total, the
// final score counting toward its value, the bonus list rows, and the
// full-screen object's draw hook.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "gm_clear_tally_fixture.h"

namespace korv::game::gm_clear_tally_counters {
namespace {

namespace c = gm_clear_tally_fixture::callee;
namespace t = gm_clear_tally_fixture::tally;
using gm_clear_tally_fixture::bits_of;
using gm_clear_tally_fixture::kController;
using gm_clear_tally_fixture::kD;
using gm_clear_tally_fixture::kFirstText;
using gm_clear_tally_fixture::kResult;
using gm_clear_tally_fixture::kRulesCopy;
using gm_clear_tally_fixture::kStep;
using gm_clear_tally_fixture::single;
using gm_clear_tally_fixture::TallyFixture;

// The scale checks expect this same number as their second argument, which shows that the answer
// of the format call is handed on to the scale call.
constexpr u32 kLineIndex = 0x1234;  // what each format call answers
// Planted in a text slot before a run, so that the text being dropped can be told from a newly
// made one.
constexpr u32 kOldText = 0x80560000;
// Three different magnitudes, one of them negative, so a swapped axis or a missed sign changes the
// expected stores.
constexpr f32 kX = 1.3f, kY = 2.7f, kZ = -4.25f;
// Kept as bit patterns because a decimal literal may round differently: 0x3DB851EB is one unit
// below the single nearest to 0.09.
constexpr u32 kSingle0_1 = 0x3DCCCCCD, kSingle0_09 = 0x3DB851EB, kSingle0_065 = 0x3D851EB8;

// The counters' fixture: every format answers kLineIndex and the joint's
// position comes back as (kX, kY, kZ), its offset vector kept.
struct Counters : TallyFixture {
  // Holds the vector of the latest placement call, and is empty when that call passed a null
  // offset pointer.
  std::vector<u8> offset_vector;
  Counters() {
    answer(c::TUL_SisLib_803A6B98, kLineIndex);
    // The offset bytes are copied during the call because they lie on the guest stack, which may
    // be reused once the routine moves on. The position goes out through r5 as three consecutive
    // singles.
    f.stub(c::lb_8000B1CC, [this](rt::Cpu& cpu) {
      offset_vector.clear();
      if (cpu.regs.gpr[4] != 0)
        for (u32 i = 0; i < 12; ++i) offset_vector.push_back(rt::read8(cpu, cpu.regs.gpr[4] + i));
      rt::write32(cpu, cpu.regs.gpr[5], std::bit_cast<u32>(kX));
      rt::write32(cpu, cpu.regs.gpr[5] + 4, std::bit_cast<u32>(kY));
      rt::write32(cpu, cpu.regs.gpr[5] + 8, std::bit_cast<u32>(kZ));
    });
  }
  // The n-th text the makers hand out (1 = the first).
  static u32 text(u32 n) { return kFirstText + 0x100 * n; }
  // Stores into the texts the makers hand out, in order.
  std::vector<std::string> text_stores() const { return stores_in(kFirstText, kFirstText + 0x10000); }
};

// Spells a store the way stores_in reports it, so expected and recorded stores compare as strings;
// -10.0 ends in C1200000.
std::string single_store(u32 addr, f64 value) { return fmt::format("{:08X}: {:08X}", addr, bits_of(value)); }
// Two hex digits instead of eight, so a byte store cannot match a word store of the same value.
std::string byte_store(u32 addr, u8 value) { return fmt::format("{:08X}: {:02X}", addr, value); }

// The words to print start at r5, after the text and the format. Both float arguments must be 0.0,
// and the call must still be marked as carrying no float arguments.
void expect_format(const testing::StubCall& k, u32 text, u32 format, std::vector<u32> words) {
  EXPECT_EQ(k.arg(3), text);
  EXPECT_EQ(k.arg(4), format);
  for (u32 i = 0; i < words.size(); ++i) EXPECT_EQ(k.arg(5 + i), words[i]) << "word " << i;
  EXPECT_EQ(k.farg(1), 0.0);
  EXPECT_EQ(k.farg(2), 0.0);
  EXPECT_FALSE(k.float_args());
}

// Besides the two scales this ties the call to the preceding format call, whose answer has to
// arrive in r4.
void expect_scale(const testing::StubCall& k, u32 text, u32 f1_bits, u32 f2_bits) {
  EXPECT_EQ(k.arg(3), text);
  EXPECT_EQ(k.arg(4), kLineIndex);
  EXPECT_EQ(k.farg(1), single(f1_bits));
  EXPECT_EQ(k.farg(2), single(f2_bits));
}

TEST(GmClearTallyCounters, ComponentCountersFirstCallMakesLabelsAndPlacesFourTexts) {
  Counters x;
  // Big-endian singles 1.0, -2.0 and 10.0; the same twelve bytes are expected later behind the
  // offset pointer of the placement.
  x.f.set_bytes(0x803B7C18, {0x3F, 0x80, 0, 0, 0xC0, 0, 0, 0, 0x41, 0x20, 0, 0});
  x.f.set_u32(kD + 0x10, 0x80550000);
  // Each component has its value followed by the value last shown: +0xD0 and +0xD4 for A, +0xDC
  // and +0xE0 for B. Starting the shown words at -1 makes both differ, so both counters are drawn.
  x.f.set_u32(kD + 0xD0, 1500);
  x.f.set_u32(kD + 0xD4, 0xFFFFFFFF);
  x.f.set_u32(kD + 0xDC, 640);
  x.f.set_u32(kD + 0xE0, 0xFFFFFFFF);
  x.f.set_u16(kD + 0x108, 300);
  x.f.set_u16(kD + 0x10A, 0xFFF6);  // -10
  x.run(t::component_counters, {kD});
  const auto labels = x.calls(c::TUL_SisLib_803A5ACC);
  ASSERT_EQ(labels.size(), 2u);
  for (const auto& k : labels) {
    EXPECT_EQ(k.arg(3), 0u);
    EXPECT_EQ(k.arg(4), 0u);
    EXPECT_EQ(std::vector<f64>(k.f.begin(), k.f.begin() + 5), (std::vector<f64>{0.0, 0.0, 0.0, 6.0, 300.0}));
  }
  const auto label_kinds = x.calls(c::TUL_SisLib_803A6368);
  ASSERT_EQ(label_kinds.size(), 2u);
  // The makers hand out texts in order, so the numbers show the sequence: both labels first, then
  // the value text of A, then that of B.
  EXPECT_EQ(label_kinds[0].arg(3), Counters::text(1));
  EXPECT_EQ(label_kinds[0].arg(4), 2u);
  EXPECT_EQ(label_kinds[1].arg(3), Counters::text(2));
  EXPECT_EQ(label_kinds[1].arg(4), 3u);
  EXPECT_EQ(x.word(kD + 0x6C), Counters::text(1));
  EXPECT_EQ(x.word(kD + 0x70), Counters::text(2));
  EXPECT_EQ(x.word(kD + 0x74), Counters::text(3));
  EXPECT_EQ(x.word(kD + 0x78), Counters::text(4));
  EXPECT_EQ(x.count(c::TUL_SisLib_803A5CC4), 0u);  // no text was there to drop
  EXPECT_EQ(x.count(c::gmVs_GetSceneController), 1u);
  const auto formats = x.calls(c::TUL_SisLib_803A6B98);
  ASSERT_EQ(formats.size(), 2u);
  // The split form prints quotient and multiplier: 1500 / 300 is 5, and 640 / -10 is -64 with the
  // multiplier sign-extended to 0xFFFFFFF6.
  expect_format(formats[0], Counters::text(3), 0x804D4068, {5, 300});
  expect_format(formats[1], Counters::text(4), 0x804D4068, {u32(-64), 0xFFFFFFF6});
  const auto scales = x.calls(c::TUL_SisLib_803A7548);
  ASSERT_EQ(scales.size(), 2u);
  // Only the horizontal scale differs between the two split texts, 0.09 for A and 0.1 for B.
  expect_scale(scales[0], Counters::text(3), kSingle0_09, kSingle0_065);
  expect_scale(scales[1], Counters::text(4), kSingle0_1, kSingle0_065);
  // Counting frames on, the full values not shown yet.
  EXPECT_EQ(x.word(kD + 0xD8), 1u);
  EXPECT_EQ(x.word(kD + 0xE4), 1u);
  // The split form leaves the shown word alone, so value and shown still differ and the next call
  // draws the counter again.
  EXPECT_EQ(x.word(kD + 0xD4), 0xFFFFFFFFu);
  EXPECT_EQ(x.word(kD + 0xE0), 0xFFFFFFFFu);
  // The placement: the model joint, the offset vector copied to the stack.
  const auto place = x.calls(c::lb_8000B1CC).at(0);
  EXPECT_EQ(place.arg(3), 0x80550000u);
  // The position is written straight after the twelve offset bytes, in the same stack area.
  EXPECT_EQ(place.arg(5), place.arg(4) + 12);
  EXPECT_EQ(x.offset_vector, (std::vector<u8>{0x3F, 0x80, 0, 0, 0xC0, 0, 0, 0, 0x41, 0x20, 0, 0}));
  // The joint's y is negated before the text offsets are applied, so every expected y starts from
  // -2.7.
  const f64 x_ = kX, y_ = -f64(kY), z_ = kZ;
  const u32 a = Counters::text(3), b = Counters::text(4), la = Counters::text(1), lb = Counters::text(2);
  // The order of the stores is part of the check. The value texts get their bytes first, then
  // placement runs through B's label, A's label, A's value and B's value. A's z is first set to
  // -10.0 and later overwritten with the joint's -4.25. The heights come out as -2.7 - 6 = -8.7
  // for A's label, -36.2 for A's value and -30.2 for B's value.
  const std::vector<std::string> want = {
      single_store(a + 8, -10.0),
      byte_store(a + 0x4A, 2),
      byte_store(a + 0x49, 1),
      byte_store(b + 0x4A, 2),
      byte_store(b + 0x49, 1),
      single_store(lb, x_),
      single_store(lb + 4, y_),
      single_store(lb + 8, z_),
      single_store(la, ppc::fadds(single(kSingle0_1), x_)),
      single_store(la + 4, ppc::fsubs(y_, 6.0)),
      single_store(la + 8, z_),
      single_store(a, ppc::fadds(6.5, x_)),
      single_store(a + 4, ppc::fsubs(y_, 33.5)),
      single_store(a + 8, z_),
      single_store(b, ppc::fadds(6.5, x_)),
      single_store(b + 4, ppc::fsubs(y_, 27.5)),
      single_store(b + 8, z_),
  };
  // Comparing the whole list also catches an extra store into any of the four texts.
  EXPECT_EQ(x.text_stores(), want);
}

TEST(GmClearTallyCounters, ComponentACounterForms) {
  // Idle makes no text, short prints a fixed string without words, split prints quotient and
  // multiplier, and full prints the value itself.
  enum Form { kIdle, kShort, kSplit, kFull };
  // The quotient is used by split rows alone; the other rows leave it at 0.
  struct Case {
    const char* what;
    u8 kind3, kind1, from_zero, rules0;
    u32 frames_before, value, shown;
    u16 multiplier;
    Form form;
    u32 quotient;
  };
  // Kind 3 and rules bit 0x01 force the short form, and so does kind 1 unless the from-zero byte
  // is set. Otherwise the count after its increment decides: 58 becomes 59 and still splits, 59
  // becomes 60 and shows the full value. The count is signed, so 0x80000000 lies far below 60 and
  // splits. Division by zero follows the sign of the value, 5 giving 0 and -16 giving -1, and
  // 0x80000000 by -1 also gives -1.
  const Case cases[] = {
      {"kind 3", 0x80, 0, 0, 0, 0, 1500, 0xFFFFFFFF, 300, kShort, 0},
      {"kind 1 with a first count", 0, 0x80, 0, 0, 0, 1500, 0xFFFFFFFF, 300, kShort, 0},
      {"kind 1 from zero with rules bit 0x01", 0, 0x80, 0x80, 0x01, 0, 1500, 0xFFFFFFFF, 300, kShort, 0},
      {"kind 1 from zero", 0, 0x80, 0x80, 0xFE, 0, 1500, 0xFFFFFFFF, 300, kSplit, 5},
      {"rules bit 0x01 alone", 0, 0, 0, 0x01, 0, 1500, 0xFFFFFFFF, 300, kShort, 0},
      {"other rules bits", 0, 0, 0, 0xFE, 0, 1500, 0xFFFFFFFF, 300, kSplit, 5},
      {"the 59th frame still splits", 0, 0, 0, 0, 58, 1500, 0xFFFFFFFF, 300, kSplit, 5},
      {"the 60th frame shows the value", 0, 0, 0, 0, 59, 1500, 0xFFFFFFFF, 300, kFull, 0},
      {"a later change at once", 0, 0, 0, 0, 200, 1500, 700, 300, kFull, 0},
      {"a count above 2^31 is negative", 0, 0, 0, 0, 0x80000000, 1500, 700, 300, kSplit, 5},
      {"truncated toward zero", 0, 0, 0, 0, 0, u32(-7), 0, 2, kSplit, u32(-3)},
      {"a multiplier with the top bit", 0, 0, 0, 0, 0, 65536, 0, 0x8000, kSplit, u32(-2)},
      {"by zero, non-negative", 0, 0, 0, 0, 0, 5, 0, 0, kSplit, 0},
      {"by zero, negative", 0, 0, 0, 0, 0, u32(-16), 0, 0, kSplit, 0xFFFFFFFF},
      {"the lowest value by -1", 0, 0, 0, 0, 0, 0x80000000, 0, 0xFFFF, kSplit, 0xFFFFFFFF},
      {"unchanged", 0, 0, 0, 0, 0, 1500, 1500, 300, kIdle, 0},
      {"-1 as the entry leaves it", 0, 0, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 300, kIdle, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Counters x;
    x.f.set_u32(kD + 0x6C, 0x80557000);  // labels already made
    x.f.set_u32(kD + 0x70, 0x80557100);
    x.f.set_u32(kD + 0x74, kOldText);
    x.f.set_u8(kD + 0x118, k.kind3);
    x.f.set_u8(kD + 0x11A, k.kind1);
    x.f.set_u8(kD + 0x11B, k.from_zero);
    x.f.set_u8(kRulesCopy, k.rules0);
    x.f.set_u32(kD + 0xD8, k.frames_before);
    x.f.set_u32(kD + 0xD0, k.value);
    x.f.set_u32(kD + 0xD4, k.shown);
    x.f.set_u16(kD + 0x108, k.multiplier);
    // B's value equals its shown word, so B makes no text and each call list below holds A's calls
    // alone.
    x.f.set_u32(kD + 0xDC, 5);  // component B idle
    x.f.set_u32(kD + 0xE0, 5);
    x.run(t::component_counters, {kD});
    EXPECT_EQ(x.count(c::TUL_SisLib_803A5ACC), 0u);
    EXPECT_EQ(x.count(c::TUL_SisLib_803A6368), 0u);
    if (k.form == kIdle) {
      EXPECT_EQ(x.count(c::TUL_SisLib_803A6754), 0u);
      // An idle counter does not use up frames: the count moves only in calls that draw.
      EXPECT_EQ(x.word(kD + 0xD8), k.frames_before);
      EXPECT_EQ(x.word(kD + 0x74), kOldText);
      continue;
    }
    EXPECT_EQ(x.word(kD + 0xD8), k.frames_before + 1);
    const auto dropped = x.calls(c::TUL_SisLib_803A5CC4);
    ASSERT_EQ(dropped.size(), 1u);
    // The planted text has to be released when its slot is taken over by the new one.
    EXPECT_EQ(dropped[0].arg(3), kOldText);
    const auto made = x.calls(c::TUL_SisLib_803A6754).at(0);
    EXPECT_EQ(made.arg(3), 0u);
    EXPECT_EQ(made.arg(4), 0u);
    // Both label slots were already filled, so the first text handed out is the value text.
    const u32 text = Counters::text(1);
    EXPECT_EQ(x.word(kD + 0x74), text);
    EXPECT_EQ(x.byte(text + 0x4A), 2u);
    const auto format = x.calls(c::TUL_SisLib_803A6B98).at(0);
    const auto scale = x.calls(c::TUL_SisLib_803A7548).at(0);
    switch (k.form) {
      case kShort:
        expect_format(format, text, 0x804D4060, {});
        expect_scale(scale, text, kSingle0_1, kSingle0_065);
        // Storing the value as shown makes the pair equal, so the next call finds the counter
        // idle.
        EXPECT_EQ(x.word(kD + 0xD4), k.value);
        EXPECT_EQ(x.byte(text + 0x49), 0u);
        break;
      case kFull:
        expect_format(format, text, 0x804D4064, {k.value});
        expect_scale(scale, text, kSingle0_1, kSingle0_065);
        EXPECT_EQ(x.word(kD + 0xD4), k.value);
        EXPECT_EQ(x.byte(text + 0x49), 0u);
        break;
      case kSplit:
        // The halfword multiplier is printed as a signed word: 0x8000 becomes 0xFFFF8000, which is
        // why 65536 divided by it gives -2.
        expect_format(format, text, 0x804D4068, {k.quotient, u32(i32(i16(k.multiplier)))});
        expect_scale(scale, text, kSingle0_09, kSingle0_065);
        // Shown keeps its old value during the split phase; updating it here would stop the count
        // before the 60th frame.
        EXPECT_EQ(x.word(kD + 0xD4), k.shown);
        EXPECT_EQ(x.byte(text + 0x49), 1u);
        break;
      // Idle rows have left the loop body earlier; the case is here so that the switch names every
      // form.
      case kIdle:
        break;
    }
  }
}

// B differs from A in that kind 1 suppresses its number altogether, and the kind of its label
// changes with the same byte.
TEST(GmClearTallyCounters, ComponentBCounterAndKindOne) {
  struct Case {
    const char* what;
    u8 kind1;
    u32 frames_before, value, shown, old_text;
    bool shown_now, full;
  };
  // The count limit is the same as for A: 59 frames before the call make this the 60th and give
  // the full value.
  const Case cases[] = {
      {"split", 0, 0, 640, 0xFFFFFFFF, kOldText, true, false},
      {"split, no old text", 0, 3, 640, 0xFFFFFFFF, 0, true, false},
      {"full", 0, 59, 640, 0xFFFFFFFF, kOldText, true, true},
      {"kind 1 never shows it", 1, 0, 640, 0xFFFFFFFF, kOldText, false, false},
      {"kind 1 by any nonzero byte", 0x80, 0, 640, 0xFFFFFFFF, kOldText, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Counters x;
    x.f.set_u32(kD + 0x6C, 0x80557000);
    x.f.set_u32(kD + 0x70, 0);  // the second label made anew: its kind follows kind 1
    x.f.set_u8(kD + 0x11A, k.kind1);
    // The from-zero byte is set in every row. It brings A's split form back under kind 1, but the
    // kind 1 rows below show that it does not bring back B.
    x.f.set_u8(kD + 0x11B, 1);
    x.f.set_u32(kD + 0xD0, 5);  // component A idle
    x.f.set_u32(kD + 0xD4, 5);
    x.f.set_u32(kD + 0x74, 0);
    x.f.set_u32(kD + 0x78, k.old_text);
    x.f.set_u32(kD + 0xE4, k.frames_before);
    x.f.set_u32(kD + 0xDC, k.value);
    x.f.set_u32(kD + 0xE0, k.shown);
    x.f.set_u16(kD + 0x10A, 0xFFF6);
    // A's multiplier is a decoy: taking it by mistake would give 640 / 7 = 91 instead of -64.
    x.f.set_u16(kD + 0x108, 7);
    x.run(t::component_counters, {kD});
    const auto label = x.calls(c::TUL_SisLib_803A6368);
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].arg(3), Counters::text(1));
    // The label is still made when the number is suppressed; only its kind changes, from 3 to 4.
    EXPECT_EQ(label[0].arg(4), k.kind1 ? 4u : 3u);
    if (!k.shown_now) {
      EXPECT_EQ(x.count(c::TUL_SisLib_803A6754), 0u);
      EXPECT_EQ(x.word(kD + 0xE4), k.frames_before);
      EXPECT_EQ(x.word(kD + 0x78), k.old_text);
      continue;
    }
    EXPECT_EQ(x.word(kD + 0xE4), k.frames_before + 1);
    // The drop call depends on the slot: a zero slot must not lead to a call with a null text.
    EXPECT_EQ(x.count(c::TUL_SisLib_803A5CC4), k.old_text ? 1u : 0u);
    // The remade second label took the first text, so the value text is number two.
    const u32 text = Counters::text(2);
    EXPECT_EQ(x.word(kD + 0x78), text);
    const auto format = x.calls(c::TUL_SisLib_803A6B98).at(0);
    if (k.full) {
      expect_format(format, text, 0x804D4064, {640});
    } else {
      expect_format(format, text, 0x804D4068, {u32(-64), 0xFFFFFFF6});
    }
    expect_scale(x.calls(c::TUL_SisLib_803A7548).at(0), text, kSingle0_1, kSingle0_065);
    EXPECT_EQ(x.word(kD + 0xE0), k.full ? 640u : 0xFFFFFFFFu);
    EXPECT_EQ(x.byte(text + 0x49), k.full ? 0u : 1u);
    // No z of its own before the placement: only the placement's three singles and the bytes.
    std::vector<std::string> mine;
    // Matching on the address alone catches a store to z of whatever value or width. A's split
    // text has an extra -10.0 there before placement, and B's must not.
    for (const auto& s : x.text_stores())
      if (s.rfind(fmt::format("{:08X}", text + 8), 0) == 0) mine.push_back(s);
    EXPECT_EQ(mine, (std::vector<std::string>{single_store(text + 8, kZ)}));
  }
}

// The total text's joint with a parent whose scale the text follows.
struct Total : Counters {
  static constexpr u32 kJoint = 0x80558000, kParent = 0x80558100;
  // The stub reads this at call time, so a test may change it after construction; 0 leaves the
  // joint visible.
  u32 joint_flags = 0;
  Total() {
    f.set_u32(kD + 0x08, kJoint);
    f.set_u32(kJoint + 0x0C, kParent);
    f.set_f32(kParent + 0x2C, 3.3f);
    f.set_f32(kParent + 0x30, 0.7f);
    f.stub(c::TUL_JObjGetFlags, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = joint_flags; });
    // Carried total 11 and components 20 and 30, with a sum of 50: the number printed tells which
    // of the sources was chosen.
    f.set_u32(kD + 0xCC, 11);
    f.set_u32(kD + 0xD0, 20);
    f.set_u32(kD + 0xDC, 30);
  }
};

TEST(GmClearTallyCounters, TotalCounterShowsCarriedThenComponentsThenTotal) {
  struct Case {
    const char* what;
    // The count before the call, the total, and the two component values whose sum is shown in the
    // middle phase.
    u32 frames_before, total, d0, dc;
    u32 format, w5, w6;
  };
  // The count is raised first and then compared as a signed number. Counts up to 11 show the
  // carried 11, counts 12 to 31 show the component sum 50, and from 32 on the total appears. A
  // negative total uses the plain number format, while a component sum that wraps to 0x80000000
  // keeps the two-word format.
  const Case cases[] = {
      {"first frame", 0, 900, 20, 30, 0x804D4080, 0x804D4088, 11},
      {"11th frame", 10, 900, 20, 30, 0x804D4080, 0x804D4088, 11},
      {"12th frame", 11, 900, 20, 30, 0x804D4080, 0x804D4088, 50},
      {"a sum that wraps", 20, 900, 0x7FFFFFFF, 1, 0x804D4080, 0x804D4088, 0x80000000},
      {"31st frame", 30, 900, 20, 30, 0x804D4080, 0x804D4088, 50},
      {"32nd frame", 31, 900, 20, 30, 0x804D4080, 0x804D4088, 900},
      {"a zero total", 31, 0, 20, 30, 0x804D4080, 0x804D4088, 0},
      {"a negative total", 40, 0xFFFFFFF6, 20, 30, 0x804D4064, 0xFFFFFFF6, 0xFFFFFFF6},
      {"a count above 2^31 is negative", 0x80000000, 900, 20, 30, 0x804D4080, 0x804D4088, 11},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Total x;
    x.f.set_u32(kD + 0x7C, kOldText);
    x.f.set_u32(kD + 0xF0, k.total);
    // With total and shown equal, the text for a changed total is not made, and the one format
    // call left belongs to the frame phases.
    x.f.set_u32(kD + 0xF4, k.total);  // unchanged
    x.f.set_u32(kD + 0xF8, k.frames_before);
    x.f.set_u32(kD + 0xD0, k.d0);
    x.f.set_u32(kD + 0xDC, k.dc);
    x.run(t::total_counter, {kD});
    EXPECT_EQ(x.calls(c::TUL_JObjGetFlags).at(0).arg(3), Total::kJoint);
    EXPECT_EQ(x.word(kD + 0xF8), k.frames_before + 1);
    const auto dropped = x.calls(c::TUL_SisLib_803A5CC4);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].arg(3), kOldText);
    const u32 text = Counters::text(1);
    EXPECT_EQ(x.word(kD + 0x7C), text);
    EXPECT_EQ(x.byte(text + 0x4A), 2u);
    const auto formats = x.calls(c::TUL_SisLib_803A6B98);
    ASSERT_EQ(formats.size(), 1u);
    expect_format(formats[0], text, k.format, {k.w5, k.w6});
    const auto scale = x.calls(c::TUL_SisLib_803A7548).at(0);
    EXPECT_EQ(scale.arg(3), text);
    EXPECT_EQ(scale.arg(4), kLineIndex);
    // The text scale is multiplied by the parent's scale, 0.1 * 3.3 across and 0.065 * 0.7 down.
    // Rounding follows the guest's single-precision multiply, so the comparison can be exact.
    EXPECT_EQ(scale.farg(1), ppc::fmuls(single(kSingle0_1), f64(3.3f)));
    EXPECT_EQ(scale.farg(2), ppc::fmuls(single(kSingle0_065), f64(0.7f)));
    const auto place = x.calls(c::lb_8000B1CC).at(0);
    EXPECT_EQ(place.arg(3), Total::kJoint);
    // Unlike the component counters, this placement passes no offset vector.
    EXPECT_EQ(place.arg(4), 0u);
    // With the joint at 1.3 and 2.7, x becomes 8.5 + 1.3 = 9.8 and y becomes -2.7 - 31 = -33.7.
    const std::vector<std::string> placed = {
        single_store(text, ppc::fadds(8.5, kX)),
        single_store(text + 4, ppc::fsubs(-f64(kY), 31.0)),
        single_store(text + 8, kZ),
    };
    const auto stores = x.text_stores();
    // Stepping back three from the end is valid only with at least three stores, so this has to
    // stop the test first.
    ASSERT_GE(stores.size(), 3u);
    // Placement has to come last, after the other stores into the text.
    EXPECT_EQ(std::vector<std::string>(stores.end() - 3, stores.end()), placed);
  }
}

TEST(GmClearTallyCounters, TotalCounterOnAChangedTotalAndWhileHidden) {
  {
    SCOPED_TRACE("a changed total makes two texts");
    Total x;
    x.f.set_u32(kD + 0x7C, kOldText);
    x.f.set_u32(kD + 0xF0, 900);
    x.f.set_u32(kD + 0xF4, 0xFFFFFFFF);
    x.run(t::total_counter, {kD});
    std::vector<u32> dropped;
    for (const auto& k : x.calls(c::TUL_SisLib_803A5CC4)) dropped.push_back(k.arg(3));
    // The planted text goes first, then the text just made for the changed total, because the
    // frame phase replaces it within the same call.
    EXPECT_EQ(dropped, (std::vector<u32>{kOldText, Counters::text(1)}));
    EXPECT_EQ(x.word(kD + 0xF4), 900u);
    EXPECT_EQ(x.word(kD + 0x7C), Counters::text(2));
    const auto formats = x.calls(c::TUL_SisLib_803A6B98);
    ASSERT_EQ(formats.size(), 2u);
    expect_format(formats[0], Counters::text(1), 0x804D4064, {900});
    // The second text already follows the frame count: the first counted frame shows the carried
    // 11, although the new total is 900.
    expect_format(formats[1], Counters::text(2), 0x804D4080, {0x804D4088, 11});
    // The short-lived first text gets the plain scales, without the parent's factors.
    expect_scale(x.calls(c::TUL_SisLib_803A7548).at(0), Counters::text(1), kSingle0_1, kSingle0_065);
    EXPECT_EQ(x.byte(Counters::text(1) + 0x4A), 0u);  // only the remade text gets its byte
  }
  for (const u32 old : {kOldText, 0u}) {
    SCOPED_TRACE(fmt::format("hidden, text {:#x}", old));
    Total x;
    // All flag bits are set, among them 0x10, the bit that hides the joint.
    x.joint_flags = 0xFFFFFFFF;
    x.f.set_u32(kD + 0x7C, old);
    x.f.set_u32(kD + 0xF0, 0x80000000);
    x.f.set_u32(kD + 0xF4, 3);
    x.f.set_u32(kD + 0xF8, 7);
    x.run(t::total_counter, {kD});
    EXPECT_EQ(x.count(c::TUL_SisLib_803A5CC4), old ? 1u : 0u);
    EXPECT_EQ(x.word(kD + 0x7C), 0u);
    // While hidden, the shown word is set to something other than the total. The two then differ
    // when the joint appears again, and the total is treated as changed.
    EXPECT_EQ(x.word(kD + 0xF4), 0x7FFFFFFFu);
    // Hidden calls do not count as frames, so the phases resume where they stopped.
    EXPECT_EQ(x.word(kD + 0xF8), 7u);
    EXPECT_EQ(x.count(c::TUL_SisLib_803A6754), 0u);
    EXPECT_EQ(x.count(c::lb_8000B1CC), 0u);
  }
  {
    SCOPED_TRACE("flags without 0x10 show the joint");
    Total x;
    // Every bit but 0x10 is set, so testing for any nonzero flags would wrongly hide the text.
    x.joint_flags = 0xFFFFFFEF;
    x.f.set_u32(kD + 0xF0, 1);
    x.f.set_u32(kD + 0xF4, 1);
    x.run(t::total_counter, {kD});
    EXPECT_EQ(x.count(c::TUL_SisLib_803A6754), 1u);
  }
  {
    SCOPED_TRACE("a joint without a parent");
    Total x;
    x.f.set_u32(Total::kJoint + 0x0C, 0);
    x.f.set_u32(kD + 0xF0, 1);
    x.f.set_u32(kD + 0xF4, 1);
    // The scale factors come from the parent, so a null parent pointer ends in the assert call,
    // and the run comes out as an exception. The recorded call can still be examined afterwards.
    EXPECT_ANY_THROW(x.run(t::total_counter, {kD}));
    const auto asserted = x.calls(c::assert_).at(0);
    EXPECT_EQ(asserted.arg(3), 0x804D4070u);
    EXPECT_EQ(asserted.arg(4), 875u);
    EXPECT_EQ(asserted.arg(5), 0x804D4078u);
  }
}

// The final score's joint at D+0x0C.
struct Score : Counters {
  static constexpr u32 kJoint = 0x80559000;
  // Read by the stub at call time, as in the total's fixture; bit 0x10 hides the score.
  u32 joint_flags = 0;
  Score() {
    f.set_u32(kD + 0x0C, kJoint);
    f.stub(c::TUL_JObjGetFlags, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = joint_flags; });
  }
};

TEST(GmClearTallyCounters, FinalScoreCounterStepsTowardTheFinalScore) {
  struct Case {
    const char* what;
    // The running value moves toward the final score by the step, and shown is the number the
    // current text was made for.
    u32 final_score, step, running, shown;
    u32 running_after;
    u8 over;
  };
  // The distance to the final score is compared with the size of the step. Within reach, the
  // running value jumps to the final score and the over byte becomes 1; otherwise the signed step
  // is added. From 90 with step 20 the distance 10 gives 100, while from 70 the result is 90. The
  // direction is not corrected: 130 moves on to 150, and 70 with step -20 goes down to 50.
  const Case cases[] = {
      {"a step", 100, 20, 70, 0xFFFFFFFF, 90, 0},
      {"within one step", 100, 20, 90, 0xFFFFFFFF, 100, 1},
      {"exactly one step away", 100, 20, 80, 0xFFFFFFFF, 100, 1},
      {"a step of 0 never gets there", 100, 0, 70, 0xFFFFFFFF, 70, 0},
      {"a step of 0 on the final score", 100, 0, 100, 0xFFFFFFFF, 100, 1},
      {"already there", 100, 20, 100, 100, 100, 1},
      {"a negative step moves by its value", 100, u32(-20), 70, 0xFFFFFFFF, 50, 0},
      {"a negative step within reach", 100, u32(-20), 85, 0xFFFFFFFF, 100, 1},
      {"above the final score", 100, 20, 130, 0xFFFFFFFF, 150, 0},
      {"above, within reach", 100, 20, 115, 0xFFFFFFFF, 100, 1},
      {"a negative final score", u32(-50), 7, u32(-45), 0xFFFFFFFF, u32(-50), 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Score x;
    x.f.set_u32(kD + 0x80, kOldText);
    x.f.set_u32(kD + 0x104, k.final_score);
    x.f.set_u32(kStep, k.step);
    x.f.set_u32(kD + 0xFC, k.running);
    x.f.set_u32(kD + 0x100, k.shown);
    // Filled with a value that is neither 0 nor 1, so the check proves that the byte is written in
    // both outcomes.
    x.f.set_u8(kD + 0x115, 0xA5);
    EXPECT_EQ(x.run(t::score_counter, {kD}), 1u);
    EXPECT_EQ(x.word(kD + 0xFC), k.running_after);
    EXPECT_EQ(x.byte(kD + 0x115), k.over);
    // A new text is made only when the running value after the step differs from the one shown.
    const bool remade = k.running_after != k.shown;
    ASSERT_EQ(x.count(c::TUL_SisLib_803A6754), remade ? 1u : 0u);
    // Without a remake the planted text stays in its slot and is still placed in this call.
    const u32 text = remade ? Counters::text(1) : kOldText;
    EXPECT_EQ(x.word(kD + 0x80), text);
    EXPECT_EQ(x.word(kD + 0x100), remade ? k.running_after : k.shown);
    if (remade) {
      EXPECT_EQ(x.calls(c::TUL_SisLib_803A5CC4).at(0).arg(3), kOldText);
      EXPECT_EQ(x.byte(text + 0x4A), 2u);
      expect_format(x.calls(c::TUL_SisLib_803A6B98).at(0), text, 0x804D4064, {k.running_after});
      // The vertical scale here is 0.08, where the component counters use 0.065.
      expect_scale(x.calls(c::TUL_SisLib_803A7548).at(0), text, kSingle0_1, 0x3DA3D70A);
    }
    const auto place = x.calls(c::lb_8000B1CC).at(0);
    EXPECT_EQ(place.arg(3), Score::kJoint);
    EXPECT_EQ(place.arg(4), 0u);
    EXPECT_EQ(rt::read32(x.f.cpu(), text), bits_of(ppc::fadds(16.0, kX)));
    // The constant is 30.6 as a single, so y ends near -2.7 - 30.6 = -33.3.
    EXPECT_EQ(rt::read32(x.f.cpu(), text + 4), bits_of(ppc::fsubs(-f64(kY), single(0x41F4CCCD))));
    EXPECT_EQ(rt::read32(x.f.cpu(), text + 8), std::bit_cast<u32>(kZ));
  }
}

TEST(GmClearTallyCounters, FinalScoreCounterHiddenOrWithoutAText) {
  for (const u32 old : {kOldText, 0u}) {
    SCOPED_TRACE(fmt::format("hidden, text {:#x}", old));
    Score x;
    x.joint_flags = 0x10;
    x.f.set_u32(kD + 0x80, old);
    x.f.set_u32(kD + 0x104, 100);
    x.f.set_u32(kStep, 20);
    x.f.set_u32(kD + 0xFC, 0);
    x.f.set_u8(kD + 0x115, 0xA5);
    // The return value tells a hidden score (0) from a visible one (1), independently of whether
    // the count is over.
    EXPECT_EQ(x.run(t::score_counter, {kD}), 0u);
    EXPECT_EQ(x.count(c::TUL_SisLib_803A5CC4), old ? 1u : 0u);
    EXPECT_EQ(x.word(kD + 0x80), 0u);
    // The shown word goes back to -1, which differs from the running 0, so a text is made again
    // once the joint is visible.
    EXPECT_EQ(x.word(kD + 0x100), 0xFFFFFFFFu);
    EXPECT_EQ(x.word(kD + 0xFC), 0u);  // not moved while hidden
    // The over byte keeps its old content, so a hidden call says nothing new about the end of the
    // count.
    EXPECT_EQ(x.byte(kD + 0x115), 0xA5u);
    EXPECT_EQ(x.count(c::lb_8000B1CC), 0u);
  }
  {
    SCOPED_TRACE("no text and nothing changed: nothing placed");
    Score x;
    // Running, shown and final score all agree, so no text is made and the slot stays zero.
    // Placement has to be skipped then, or it would write through a null text; the count still
    // reports itself over.
    x.f.set_u32(kD + 0x80, 0);
    x.f.set_u32(kD + 0x104, 100);
    x.f.set_u32(kD + 0xFC, 100);
    x.f.set_u32(kD + 0x100, 100);
    EXPECT_EQ(x.run(t::score_counter, {kD}), 1u);
    EXPECT_EQ(x.count(c::lb_8000B1CC), 0u);
    EXPECT_EQ(x.byte(kD + 0x115), 1u);
  }
}

// Earned bonuses as the bonus queries report them: the first earned id from
// a start on, else the highest, -1 with none or a start above 256.
struct Rows : TallyFixture {
  static constexpr u32 kT = kD + 0x84, kValueText = 0x8055A000;
  // The set is sorted, which the search for the next id relies on.
  std::set<u32> earned;
  std::map<u32, u32> points;
  u32 total = 0;
  Rows() {
    f.set_u32(kT, kValueText);
    // With 3, 9 and 40 earned, a start of 4 answers 9, and a start of 41 falls back to 40. That
    // fallback is how the caller recognises the end: the same id comes back twice.
    f.stub(c::fn_8016F548, [this](rt::Cpu& cpu) {
      const u32 s = cpu.regs.gpr[4];
      u32 r = 0xFFFFFFFF;
      if (s <= 256 && !earned.empty()) {
        const auto it = earned.lower_bound(s);
        r = it != earned.end() ? *it : *earned.rbegin();
      }
      cpu.regs.gpr[3] = r;
    });
    // An id without an entry answers 0, because the map's index operator creates it with that
    // value.
    f.stub(c::fn_8016FAD4, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = points[cpu.regs.gpr[4]]; });
    f.stub(c::fn_8016FFD4, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = total; });
  }
};

struct Line {
  u32 line, value;
};

// Negative values are expected with a separate sign string and their magnitude, so -5 prints as 5
// behind it. 0x80000000 is its own negation and stays as it is.
void expect_lines(const std::vector<testing::StubCall>& calls, const std::vector<Line>& want) {
  // A failed assertion leaves only this helper; the calling test goes on with its remaining
  // checks.
  ASSERT_EQ(calls.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(fmt::format("line call {}", i));
    const auto& k = calls[i];
    EXPECT_EQ(k.arg(3), Rows::kValueText);
    EXPECT_EQ(k.arg(4), want[i].line);
    EXPECT_FALSE(k.float_args());
    if (i32(want[i].value) >= 0) {
      EXPECT_EQ(k.arg(5), 0x804D4064u);
      EXPECT_EQ(k.arg(6), want[i].value);
    } else {
      EXPECT_EQ(k.arg(5), 0x804D4058u);
      EXPECT_EQ(k.arg(6), 0x804D4060u);
      EXPECT_EQ(k.arg(7), u32(-want[i].value));
    }
  }
}

TEST(GmClearTallyCounters, ListRowsFillTheWindow) {
  struct Case {
    const char* what;
    std::set<u32> earned;
    std::map<u32, u32> points;
    std::vector<u32> remembered;
    u32 start;
    u32 total;
    std::vector<Line> lines;
    u32 result;
    u32 queries;  // of the earned-bonus search, the result's included
  };
  const Case cases[] = {
      {"three earned from the start", {3, 9, 40}, {{3, 40}, {9, u32(-5)}, {40, 0}}, {0, 0, 0, 0, 0, 0, 0}, 0, 700,
       {{0, 40}, {1, u32(-5)}, {7, 700}}, 3, 5},
      {"remembered rows are kept", {3, 9, 40}, {{3, 40}, {9, u32(-5)}, {40, 0}}, {40, 0, 9, 0, 0, 0, 0}, 0,
       u32(-7), {{1, u32(-5)}, {2, 0}, {7, u32(-7)}}, 3, 5},
      {"a start in the upper half word only", {3, 9, 40}, {{3, 40}, {9, 1}, {40, 2}}, {0, 0, 0, 0, 0, 0, 0},
       0x10000 + 10, 3, {{0, 2}, {7, 3}}, 40, 3},
      {"a start above the highest earned id", {3, 9, 40}, {{40, 2}}, {0, 0, 0, 0, 0, 0, 0}, 200, 3,
       {{0, 2}, {7, 3}}, 40, 3},
      {"a start above 256", {3, 9}, {}, {0, 0, 0, 0, 0, 0, 0}, 257, 12, {{7, 12}}, 0xFFFFFFFF, 2},
      {"nothing earned", {}, {}, {1, 1, 1, 1, 1, 1, 1}, 0, 0, {{7, 0}}, 0xFFFFFFFF, 2},
      {"seven rows at most", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}},
       {0, 0, 0, 0, 0, 0, 0}, 1, 0x80000000,
       {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 0x80000000}}, 1, 8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows x;
    x.earned = k.earned;
    x.points = k.points;
    x.total = k.total;
    // One remembered word for each of the seven rows, starting at +0x20 of the block.
    for (u32 i = 0; i < 7; ++i) x.f.set_u32(Rows::kT + 0x20 + 4 * i, k.remembered[i]);
    EXPECT_EQ(x.run(t::list_rows, {Rows::kT, k.start}), k.result);
    const auto names = x.calls(c::fn_8016F39C).at(0);
    EXPECT_EQ(std::vector<u32>(names.r.begin(), names.r.begin() + 6),
              (std::vector<u32>{Rows::kT + 4, kResult, 7, k.start & 0xFFFF, 0x80, 0}));
    expect_lines(x.calls(c::TUL_SisLib_803A70A0), k.lines);
    for (const Line& l : k.lines)
      if (l.line < 7) {
        // A written row also updates its remembered word, which keeps the next call from writing
        // the same number again.
        EXPECT_EQ(x.word(Rows::kT + 0x20 + 4 * l.line), l.value) << l.line;
      }
    const auto queries = x.calls(c::fn_8016F548);
    ASSERT_EQ(queries.size(), k.queries);
    // Points are asked for after each search except the last one, which only supplies the return
    // value. This includes the search that finds a repeat or nothing.
    EXPECT_EQ(x.count(c::fn_8016FAD4), k.queries - 1);
    // Each query and the points, the total and the result with a fresh mask and block.
    EXPECT_EQ(x.count(c::fn_80171A88), 1 + 2 * (k.queries - 1) + 2);
    EXPECT_EQ(x.count(c::gm_8016B774), 1 + 2 * (k.queries - 1) + 2);
    EXPECT_EQ(queries.front().arg(4), k.start & 0xFFFF);
    // The final search starts again from the original start, so the result is the first id of the
    // window and not the last row's.
    EXPECT_EQ(queries.back().arg(4), k.start & 0xFFFF);
    for (const auto& q : queries) {
      EXPECT_EQ(q.arg(3), kResult);
      EXPECT_EQ(q.arg(5), 0x80u);
      EXPECT_EQ(q.arg(6), 0u);
    }
    const auto sum = x.calls(c::fn_8016FFD4).at(0);
    EXPECT_EQ(std::vector<u32>({sum.arg(3), sum.arg(4), sum.arg(5)}), (std::vector<u32>{kResult, 0x80, 0}));
  }
}

TEST(GmClearTallyCounters, ListRowsSearchOnFromTheLastRow) {
  Rows x;
  x.earned = {3, 9, 40};
  x.points = {{3, 1}, {9, 2}, {40, 3}};
  x.run(t::list_rows, {Rows::kT, 0});
  std::vector<u32> from;
  for (const auto& q : x.calls(c::fn_8016F548)) from.push_back(q.arg(4));
  // Each search begins one past the id just found: 3 leads to 4, 9 to 10 and 40 to 41. The search
  // from 41 answers 40 again and ends the rows, and the last 0 is the search for the result.
  EXPECT_EQ(from, (std::vector<u32>{0, 4, 10, 41, 0}));
  std::vector<u32> asked;
  for (const auto& q : x.calls(c::fn_8016FAD4)) asked.push_back(q.arg(4));
  EXPECT_EQ(asked, (std::vector<u32>{3, 9, 40, 40}));  // the repeat is still asked for its points
  const auto points = x.calls(c::fn_8016FAD4).at(0);
  EXPECT_EQ(std::vector<u32>({points.arg(3), points.arg(5), points.arg(6)}), (std::vector<u32>{kResult, 0x80, 0}));
}

TEST(GmClearTallyCounters, DrawHookLevelAndEffect) {
  constexpr u32 kGObj = 0x8055B000, kRecord = 0x8055B100, kImage = 0x8055B200, kScreen = 0x8055B300;
  // As singles these are 0.0225 and 0.175, so the effect crosses 0.05 at frame 10 and passes 1 at
  // frame 53.
  const f64 rate = single(0x3CB851EC), offset = single(0x3E333333);
  // Uses the guest's fused multiply-subtract on a count rounded to single, because two separately
  // rounded steps could differ in the last bit.
  const auto effect_of = [&](u32 frames) { return ppc::fmsubs(rate, ppc::to_single(f64(frames)), offset); };
  struct Case {
    const char* what;
    // The fade is given as raw bits so that a NaN can be passed unchanged.
    u32 fade_bits, frames;
    u32 level;
    std::vector<f64> effect_stores;
  };
  // The level is 120 times the fade, truncated, plus 1, cut to a signed byte: 0.5 gives 61, 1.06
  // gives 128 and so 0xFFFFFF80, and 2.5 gives 301, whose low byte is 0x2D. The effect is stored
  // raw first. A second store follows when it lies below 0.05, giving 0.0, or above 1, giving 1.0;
  // frame 52 at 0.995 has one store.
  const Case cases[] = {
      {"start", 0x00000000, 0, 1, {effect_of(0), 0.0}},
      {"full fade, frame 9", 0x3F800000, 9, 121, {effect_of(9), 0.0}},
      {"frame 10 just above 0.05", 0x3F000000, 10, 61, {effect_of(10)}},
      {"frame 52 below 1", 0x3F000000, 52, 61, {effect_of(52)}},
      {"frame 53 held at 1", 0x3F000000, 53, 61, {effect_of(53), 1.0}},
      {"a level of 127 wraps", std::bit_cast<u32>(1.06f), 20, 0xFFFFFF80, {effect_of(20)}},
      {"a level past 255 keeps its low byte", std::bit_cast<u32>(2.5f), 20, 0x2D, {effect_of(20)}},
      {"a negative fade", std::bit_cast<u32>(-1.0f), 20, 0xFFFFFF89, {effect_of(20)}},
      {"a NaN fade", 0x7FC00000, 20, 1, {effect_of(20)}},
      {"a huge fade saturates", 0x7F000000, 20, 0, {effect_of(20)}},
      {"the frame count is unsigned", 0x3F000000, 0xFFFFFFFF, 61, {effect_of(0xFFFFFFFF), 1.0}},
      {"a frame count of 2^31", 0x3F000000, 0x80000000, 61, {effect_of(0x80000000), 1.0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TallyFixture x;
    // The hook receives only the object; the image and the effect word are both reached through
    // the record it points to.
    x.f.set_u32(kGObj + 0x2C, kRecord);
    x.f.set_u32(kRecord + 0x1C, kImage);
    x.f.set_u32(kD + 0x2C, kScreen);
    x.f.set_u32(kD + 0x10C, k.fade_bits);
    x.f.set_u32(kD + 0x110, k.frames);
    x.f.set_u32(kRecord + 0x20, 0x12345678);
    x.run(t::draw_hook, {kGObj});
    const auto capture = x.calls(c::lb_800122C8).at(0);
    EXPECT_EQ(std::vector<u32>({capture.arg(3), capture.arg(4), capture.arg(5), capture.arg(6)}),
              (std::vector<u32>{kImage, 0, 0, 1}));
    const auto level = x.calls(c::lb_800138D8).at(0);
    EXPECT_EQ(level.arg(3), kScreen);
    EXPECT_EQ(level.arg(4), k.level);
    std::vector<std::string> want;
    for (const f64 v : k.effect_stores) want.push_back(single_store(kRecord + 0x20, v));
    // Compares the recorded stores rather than the final memory, so the raw value is seen even
    // where a limit overwrites it.
    EXPECT_EQ(x.stores_in(kRecord + 0x20, kRecord + 0x24), want);
    // Exactly these two calls, in this order: the image is handled before the level call on the
    // screen object.
    EXPECT_EQ(x.targets(), (std::vector<u32>{c::lb_800122C8, c::lb_800138D8}));
  }
}

}  // namespace
}  // namespace korv::game::gm_clear_tally_counters
