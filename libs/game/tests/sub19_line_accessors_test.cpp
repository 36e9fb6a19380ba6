// The single-line accessors on a small stage: kind, attributes, end points,
// normal, the next and previous steps, the attribute writer, the usable test
// and the scene-joint hook-up; the failed id check's report and assertion.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub19_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub19_tests {
namespace {

// Guest entry addresses. The tests call the routines by these numbers, and some expected return
// addresses are computed from them, such as mpLineGetNormal + 12 for the normalization call.
constexpr u32 mpLineGetNext = 0x8004DB78, mpLineGetPrev = 0x8004DC04, mpLineGetV1Pos = 0x80054B14,
              mpLineGetV0Pos = 0x80054BC0, mpLineGetKind = 0x80054C6C, mpLineGetFlags = 0x80054CEC,
              mpLib_80054D68 = 0x80054D68, mpLineGetNormal = 0x80054DFC, mpLib_80054ED8 = 0x80054ED8,
              mpLib_800552B0 = 0x800552B0;
// The result vector of three floats goes here. The end-point test picks its stores out of the log
// by the text prefix "8068", so moving this address out of 0x8068xxxx would leave that test
// nothing to compare.
constexpr u32 kOut = 0x80680000;

// Four lines over five vertices; line 0's alternatives are lines 2 and 3.
class Accessors : public StageFixture {
 public:
  Accessors() {
    set_line_count(4);
    vertex(0, 0, 0);
    vertex(1, 10, 0);
    vertex(2, 10, 5);
    vertex(3, 11.5f, 0.5f);
    vertex(4, -1, 1);
    line(0, {0, 1, 1, 1, 3, 2, 0x0001, 0x8001, 0x00010003});
    line(1, {1, 2, 0, -1, -1, -1, 0x0004, 0x1234, 0x00010004});
    line(2, {3, 2, -1, -1, -1, -1, 0x0001, 0, 0x00010001});
    line(3, {2, 4, -1, -1, -1, -1, 0x0001, 0, 0x00010001});
    // The order of the targets matters: the tests expect the report to return to fn + 4 and the
    // assertion to fn + 8.
    for (const u32 fn : {mpLineGetV1Pos, mpLineGetV0Pos, mpLineGetKind, mpLineGetFlags, mpLib_80054D68, mpLib_80054ED8})
      plant(fn, {addr::OSReport, addr::assert_});
    // The normalization is planted third, so its return address is fn + 12.
    plant(mpLineGetNormal, {addr::OSReport, addr::assert_, addr::PSVECNormalize});
  }
  // Loads the arguments into r3 and up, calls the guest routine and hands back r3. Callers ignore
  // the value where the routine is tested through memory, as with the attribute writer.
  u32 run(u32 fn, std::initializer_list<u32> args) {
    u32 n = 3;
    for (const u32 a : args) cpu().regs.gpr[n++] = a;
    call(fn);
    return cpu().regs.gpr[3];
  }
};

TEST(LineAccessors, KindAndAttributesShowOnlyTheirBits) {
  Accessors f;
  EXPECT_EQ(f.run(mpLineGetKind, {0}), 3u);
  // The mask has to cut bits on both sides: of 0xFFFF00F7 only the low four bits remain, giving 7,
  // while the 0xF0 next to them and the upper halfword are dropped.
  f.set_u32(f.line_flags_at(0), 0xFFFF00F7);
  EXPECT_EQ(f.run(mpLineGetKind, {0}), 7u);
  EXPECT_EQ(f.run(mpLineGetFlags, {0}), 0x8001u);
  EXPECT_EQ(f.run(mpLineGetFlags, {1}), 0x1234u);
  EXPECT_TRUE(f.calls_to(addr::OSReport).empty());
}

TEST(LineAccessors, FailedIdCheckReportsThenAsserts) {
  struct Fn {
    // The line is the source line number passed to the report and the assertion; the frame is the
    // number of bytes the routine has taken from the stack when it reports.
    const char* name;
    u32 addr, line, frame;
  };
  const Fn fns[] = {{"mpLineGetKind", mpLineGetKind, 4573, 24},     {"mpLineGetFlags", mpLineGetFlags, 4583, 24},
                    {"mpLineGetV0Pos", mpLineGetV0Pos, 4555, 24},   {"mpLineGetV1Pos", mpLineGetV1Pos, 4540, 24},
                    {"mpLineGetNormal", mpLineGetNormal, 4609, 40}, {"mpLib_80054D68", mpLib_80054D68, 4595, 32}};
  // The ids are -1, the line count itself (valid ids are 0 to 3) and the largest positive signed
  // number. A new fixture for each pair keeps the recorded calls of one run out of the next.
  for (const Fn& fn : fns)
    for (const u32 id : {0xFFFFFFFFu, 4u, 0x7FFFFFFFu}) {
      SCOPED_TRACE(fmt::format("{} id {}", fn.name, i32(id)));
      Accessors f;
      f.cpu().regs.gpr[3] = id;
      f.cpu().regs.gpr[4] = kOut;
      // The assertion ends the guest call with a fatal text, which is caught here so that the
      // calls recorded up to that point can still be examined.
      EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(fn.addr); }),
                assert_text(addr::kFile, fn.line, addr::kExpression));
      const auto reports = f.calls_to(addr::OSReport);
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0].arg(3), addr::kFormat);
      EXPECT_EQ(reports[0].arg(4), addr::kFile);
      EXPECT_EQ(reports[0].arg(5), fn.line);
      EXPECT_EQ(reports[0].arg(6), id);
      EXPECT_FALSE(reports[0].float_args());
      // The stack pointer proves that the report comes from inside the routine's own frame, for
      // example 40 bytes below the top for mpLineGetNormal.
      EXPECT_EQ(reports[0].sp, testing::kStackTop - fn.frame);
      EXPECT_EQ(reports[0].lr, fn.addr + 4);
      const auto asserts = f.calls_to(addr::assert_);
      ASSERT_EQ(asserts.size(), 1u);
      EXPECT_EQ(asserts[0].lr, fn.addr + 8);
      // A failed check must stop mpLineGetNormal before it reaches the normalization.
      EXPECT_TRUE(f.calls_to(addr::PSVECNormalize).empty());
    }
}

// The accessors' check turns away -1 and compares with the count as signed numbers, so -2 gets
// through and is used as an index. mpLib_80054ED8 has a stricter check, tested further down.
TEST(LineAccessors, OtherNegativeIdsPassTheCheck) {
  Accessors f;
  // Line -2 lies 16 bytes before the line array.
  f.set_u32(addr::kLines - 16, f.line_desc(1));
  f.set_u32(addr::kLines - 12, 0x0001000A);
  EXPECT_EQ(f.run(mpLineGetKind, {0xFFFFFFFE}), 0xAu);
  EXPECT_EQ(f.run(mpLineGetFlags, {0xFFFFFFFE}), 0x1234u);
  EXPECT_TRUE(f.calls_to(addr::OSReport).empty());
}

TEST(LineAccessors, EndPointsCopyBitsAndClearZ) {
  const u32 nan_bits = 0x7FA12345;  // a signalling NaN keeps its payload
  for (const bool v1 : {false, true}) {
    SCOPED_TRACE(v1 ? "mpLineGetV1Pos" : "mpLineGetV0Pos");
    Accessors f;
    // A vertex takes 24 bytes and the accessors read its position from +8 (x) and +12 (y).
    // Comparing raw bits is what makes the NaN case meaningful, since a NaN never equals itself as
    // a float.
    f.set_u32(addr::kVtx + 24 * 1 + 8, nan_bits);
    // Z starts at 7, so the zero expected at +8 has to be written by the accessor.
    f.set_f32(kOut + 8, 7.0f);
    // The comma operators set r3 and r4 before the call starts; the last operand picks the entry
    // address.
    const auto log =
        f.call(((f.cpu().regs.gpr[3] = 1), (f.cpu().regs.gpr[4] = kOut), v1 ? mpLineGetV1Pos : mpLineGetV0Pos));
    // line 1 runs from vertex 1 (NaN, 0) to vertex 2 (10, 5)
    const std::vector<std::string> expected =
        v1 ? std::vector<std::string>{"80680000: 41200000", "80680004: 40A00000", "80680008: 00000000"}
           : std::vector<std::string>{"80680000: 7FA12345", "80680004: 00000000", "80680008: 00000000"};
    // Stores to other addresses are left out. What remains is compared as a sequence, so x, y and
    // z must also be written in that order: 10.0 is 41200000 and 5.0 is 40A00000.
    std::vector<std::string> out;
    for (const std::string& s : testing::store_texts(log))
      if (s.rfind("8068", 0) == 0) out.push_back(s);
    EXPECT_EQ(out, expected);
  }
}

TEST(LineAccessors, NormalTurnsTheLineAndIsNormalizedInPlace) {
  struct Case {
    const char* name;
    f32 x0, y0, x1, y1;
    // Bits instead of floats, because -0 and +0 compare equal as floats and the sign of a zero is
    // part of the expected result.
    u32 nx, ny;  // the bits handed to the normalization
  };
  // The normal before scaling is (-(y1 - y0), x1 - x0). The floor gives -(0 - 0) = -0 and 10; the
  // wall gives -(5 - 0) = -5 and 0; the slanted line gives -4.75 and -4.5. Coinciding ends are
  // handed on as a zero vector, without a special case.
  const Case cases[] = {
      {"a floor drawn rightwards", 0, 0, 10, 0, 0x80000000, 0x41200000},
      {"a wall drawn upwards", 10, 0, 10, 5, 0xC0A00000, 0x00000000},
      {"a slanted line", 1.5f, 2.25f, -3, 7, std::bit_cast<u32>(-(7.0f - 2.25f)), std::bit_cast<u32>(-3 - 1.5f)},
      {"coinciding ends", 2, 2, 2, 2, 0x80000000, 0x00000000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Accessors f;
    f.vertex(0, c.x0, c.y0);
    f.vertex(1, c.x1, c.y1);
    f.set_u32(kOut + 8, 0x3F800000);
    std::vector<u32> seen;
    // The stub records the vector at the moment of the call, which is the only time the unscaled
    // values can be seen. Z was set to 1.0 beforehand, so the recorded zero shows that it is
    // cleared before the call.
    f.stub(addr::PSVECNormalize, [&](rt::Cpu& cpu) {
      for (u32 k = 0; k < 3; ++k) seen.push_back(rt::read32(cpu, kOut + 4 * k));
      rt::write32(cpu, kOut, 0x11111111);
    });
    EXPECT_EQ(f.run(mpLineGetNormal, {0, kOut}), kOut);
    EXPECT_EQ(seen, (std::vector<u32>{c.nx, c.ny, 0}));
    const auto calls = f.calls_to(addr::PSVECNormalize);
    ASSERT_EQ(calls.size(), 1u);
    // Source and destination are the same address, so the caller's vector serves as the working
    // space.
    EXPECT_EQ(calls[0].arg(3), kOut);
    EXPECT_EQ(calls[0].arg(4), kOut);
    EXPECT_EQ(calls[0].sp, testing::kStackTop - 40);
    EXPECT_EQ(calls[0].lr, mpLineGetNormal + 12);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST(LineSteps, AlternativeTakenOnlyWhenUsableAndNear) {
  // Line 0 ends at (10, 0); line 2 begins at vertex 3, line 3 (the
  // alternative previous) ends at vertex 4.
  struct Case {
    // The coordinates belong to the alternative's near end, the flags and id to the alternative
    // itself; the last field is the line the step must return.
    const char* name;
    f32 alt_x, alt_y;
    u32 alt_flags;
    i16 alt_id;
    u32 next;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The limit is strict and applies to the straight distance. At (12, 0) the gap is exactly 2 and
  // the plain neighbour 1 is returned; at (11.4, 1.4) it is about 1.98, inside although the two
  // axes add up to 2.8. A NaN fails the comparison and so also falls back to the plain neighbour.
  const Case cases[] = {{"near and usable", 11.5f, 0.5f, 0x10001, 2, 2},
                        {"exactly 2.0 apart", 12, 0, 0x10001, 2, 1},
                        {"just under 2.0 apart", 11.999999f, 0, 0x10001, 2, 2},
                        {"diagonal inside", 11.4f, 1.4f, 0x10001, 2, 2},
                        {"far", 13, 0, 0x10001, 2, 1},
                        {"hidden", 10, 0, 0x50001, 2, 1},
                        {"not enabled", 10, 0, 0x00000001, 2, 1},
                        {"a NaN coordinate", nan, 0, 0x10001, 2, 1},
                        {"no alternative", 10, 0, 0x10001, -1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Accessors f;
    f.vertex(3, c.alt_x, c.alt_y);
    f.set_u32(f.line_flags_at(2), c.alt_flags);
    // The descriptor holds altNext at +10, altPrev at +8 and prev at +4; the previous-step cases
    // below patch the latter two.
    f.set_u16(f.line_desc(0) + 10, u16(c.alt_id));
    const auto log = f.call(((f.cpu().regs.gpr[3] = 0), mpLineGetNext));
    EXPECT_EQ(f.cpu().regs.gpr[3], c.next);
    // An empty log means that the step stores nothing in memory, not even a stack frame.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
  // The previous step: line 0 begins at (0, 0); line 3 ends at vertex 4.
  const Case prev_cases[] = {{"near", -1, 1, 0x10001, 3, 3},
                             {"exactly 2.0 apart", 0, 2, 0x10001, 3, 1},
                             {"hidden", 0, 0, 0x50001, 3, 1},
                             {"no alternative, no previous", 0, 0, 0x10001, -1, 0xFFFFFFFF}};
  for (const Case& c : prev_cases) {
    SCOPED_TRACE(fmt::format("previous: {}", c.name));
    Accessors f;
    f.vertex(4, c.alt_x, c.alt_y);
    f.set_u32(f.line_flags_at(3), c.alt_flags);
    f.set_u16(f.line_desc(0) + 8, u16(c.alt_id));
    // With the plain link removed as well, the fallback itself is -1, and the step passes it on as
    // its result.
    if (c.alt_id == -1) f.set_u16(f.line_desc(0) + 4, 0xFFFF);
    f.cpu().regs.gpr[3] = 0;
    f.call(mpLineGetPrev);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.next);
  }
}

TEST(LineSteps, NextOfALineWithoutNeighboursIsNone) {
  Accessors f;
  f.cpu().regs.gpr[3] = 1;
  f.call(mpLineGetNext);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xFFFFFFFFu);
}

TEST(LineAttributes, LowByteRewrittenAndHigherBitsOred) {
  // The result is (old & 0xFF00) | value, cut to 16 bits. With 0x1234 stored, 0x1FF gives 0x1200 |
  // 0x1FF = 0x13FF, and the top bit of 0x10005 is lost. Bits in the upper byte can be set this way
  // but not cleared.
  const std::pair<u32, u16> cases[] = {{0x05, 0x1205}, {0x1FF, 0x13FF}, {0x10005, 0x1205}, {0, 0x1200}};
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(fmt::format("value {:#x}", value));
    Accessors f;
    f.run(mpLib_80054D68, {1, value});
    EXPECT_EQ(rt::read16(f.cpu(), f.line_desc(1) + 14), expected);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST(LineUsable, EnabledAndNotHidden) {
  // Usable means that bit 0x10000 is set and bit 0x40000 is clear. The last case sets all the
  // other bits as well, to show that they have no influence.
  const std::pair<u32, u32> cases[] = {{0x10000, 1}, {0x50000, 0}, {0, 0}, {0x40000, 0}, {0xFFFBFFFF, 1}};
  for (const auto& [flags, usable] : cases) {
    SCOPED_TRACE(fmt::format("flags {:#x}", flags));
    Accessors f;
    f.set_u32(f.line_flags_at(2), flags);
    EXPECT_EQ(f.run(mpLib_80054ED8, {2}), usable);
  }
  Accessors f;
  // Here -1 is a valid question with the answer 0, so a link that holds no line can be tested
  // without a report.
  EXPECT_EQ(f.run(mpLib_80054ED8, {0xFFFFFFFF}), 0u);
  EXPECT_TRUE(f.calls_to(addr::OSReport).empty());
}

TEST(LineUsable, BadIdReportsAndStops) {
  for (const u32 id : {0xFFFFFFFEu, 4u}) {
    SCOPED_TRACE(i32(id));
    Accessors f;
    f.cpu().regs.gpr[3] = id;
    EXPECT_FALSE(korv::testing::fatal_text_of([&] { f.call(mpLib_80054ED8); }).empty());
    const auto reports = f.calls_to(addr::OSReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].arg(3), addr::kFormat);
    EXPECT_EQ(reports[0].arg(4), addr::kFile);
    EXPECT_EQ(reports[0].arg(5), 4636u);
    EXPECT_EQ(reports[0].arg(6), id);
    EXPECT_EQ(reports[0].sp, testing::kStackTop - 8);
    // This routine stops without calling assert_, so only the presence of a fatal text is checked,
    // and the report carries the details.
    EXPECT_TRUE(f.calls_to(addr::assert_).empty());
  }
}

// A scene-joint tree: root R (next sibling S) with children A (flags 0x1000,
// child A1) and B (child B1); S has child S1.
TEST(JointHookUp, PreOrderWalkSkipsFlaggedChildrenAndLeavesTheRoot) {
  constexpr u32 R = 0x80690000, A = R + 0x100, A1 = R + 0x200, B = R + 0x300, B1 = R + 0x400, S = R + 0x500,
                S1 = R + 0x600;
  struct Case {
    const char* name;
    u32 root;
    i32 count;
    u32 jobj;  // 0: nothing written
  };
  // Counting starts at 0 with the root's first child. The order is A, B, B1, S, S1: A1 is passed
  // over because A carries 0x1000, and after the root's subtree the walk goes on to the root's
  // sibling. A root without children finds nothing even for count 0.
  const Case cases[] = {{"count 0: the first child", R, 0, A},
                        {"a flagged joint counts but not its children", R, 1, B},
                        {"then its descendants", R, 2, B1},
                        {"past the subtree: the root's sibling", R, 3, S},
                        {"into the sibling's tree", R, 4, S1},
                        {"run out of joints", R, 5, 0},
                        {"a negative count", R, -1, 0},
                        {"a root without children", B1, 0, 0},
                        {"no root", 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Accessors f;
    // Writes the four words of a joint that the walk needs: next sibling at +8, parent at +12,
    // first child at +16 and flags at +20. The parent link leads back up from B1, which has no
    // sibling, towards S.
    const auto node = [&](u32 at, u32 next, u32 parent, u32 child, u32 flags) {
      f.set_u32(at + 8, next);
      f.set_u32(at + 12, parent);
      f.set_u32(at + 16, child);
      f.set_u32(at + 20, flags);
    };
    node(R, S, 0, A, 0);
    node(A, B, R, A1, 0x1000);
    node(A1, 0, A, 0, 0);
    node(B, 0, R, B1, 0);
    node(B1, 0, B, 0, 0);
    node(S, 0, 0, S1, 0);
    node(S1, 0, S, 0, 0);
    // Collision joints are 52 bytes long and keep the scene joint at +32; 3 is the joint index
    // passed in r3. The marker stored there must survive when the walk finds no joint.
    const u32 jobj = addr::kJoints + 52 * 3 + 32;
    f.set_u32(jobj, 0xDEADBEEF);
    f.run(mpLib_800552B0, {3, c.root, u32(c.count)});
    EXPECT_EQ(rt::read32(f.cpu(), jobj), c.jobj != 0 ? c.jobj : 0xDEADBEEF);
  }
}

}  // namespace
}  // namespace korv::game::sub19_tests
