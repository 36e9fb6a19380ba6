// The developer trophy viewer's edits of the shown model on the port
// fixture: turning and zooming while X is held, moving the second joint while
// A is held (both planes), scaling the joints while B is held (the four
// directions by stick and D-pad), each joint field's matrix marking, the
// parameter reports with their indices and return addresses, the hold-off.
#include <gtest/gtest.h>

#include "base/payloads.h"
#include "testing/fatal_text.h"
#include "ty_toy_dev_viewer_fixture.h"

namespace korv::game::ty_toy_dev_viewer {
namespace {

// A joint's field as the fixture fills it.
f32 field(u32 joint, u32 offset) { return 2.0f + f32(joint >> 8 & 0xF) + 0.125f * f32((offset - 32) / 4); }

// The main stick y poll of port 0 finds a value beyond its threshold.
std::vector<std::string> main_y_poll(f32 y) {
  // With the fixture's 0.2 threshold a resting stick polls as port -1, while 0.95 or -0.95 on port
  // 0 is found and puts one more call ahead of the rest of the frame's list.
  if (poll({0, 0, 0, 0}).port < 0 && poll({y, 0, 0, 0}).port == 0) return {"801677E8@8030B69C"};
  return {};
}

// The result is the expected call list of a whole frame, order included, so an extra, missing or
// reordered call anywhere in the frame fails the comparison.
std::vector<std::string> with_tail(std::vector<std::string> head) {
  head.insert(head.end(), kQuietTail.begin(), kQuietTail.end());
  return head;
}

// One frame on a new Viewer for each case. The new angle is 0.5 * input + 7.0, where 7.0 is the
// second joint's value at +32: the stick at 0.9 gives input 0.8333 and angle 7.4167, D-pad right
// gives 1.5 and 7.75, D-pad left gives -1.25 and 6.375.
TEST(TyToyDevViewerEdits, XHeldTurnsTheSecondJointAndReportsTheScaledAngle) {
  struct Case {
    const char* what;
    u32 held;
    // Goes into the joint's word at +20. Bit 0x40 means already marked, 0x00800000 overrides that
    // bit, and 0x02000000 rules marking out.
    u32 flags;
    f32 stick_x;
    bool marked;
    // The byte at viewer +96 after the frame: 8 when the D-pad drove the step, 0 when the stick
    // did.
    u8 countdown;
  };
  const f64 stick = dead_zone(0.9);
  const Case cases[] = {
      {"stick, joint unmarked", 0x0400, 0, 0.9f, true, 0},
      {"no marking at all", 0x0400, 0x02000000, 0.9f, false, 0},
      {"already marked", 0x0400, 0x40, 0.9f, false, 0},
      {"0x00800000 makes it count as unmarked", 0x0400, 0x00800040, 0.9f, true, 0},
      {"stick inside the zone still turns by the zero", 0x0400, 0, 0.1f, true, 0},
      {"D-pad right", 0x0402, 0, 0.9f, true, 8},
      {"D-pad left", 0x0401, 0, 0.9f, true, 8},
      {"both: left wins", 0x0403, 0, 0.9f, true, 8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Viewer v;
    v.held(0, k.held);
    v.main_x[0] = k.stick_x;
    v.f.set_u32(kJ2 + 20, k.flags);
    v.run();
    std::vector<std::string> head = {"801677E8@8030BE00", "801677E8@8030BE9C", "801677E8@8030BF44"};
    // The mark comes between the store and the report, so its place in the list matters as well as
    // its presence.
    if (k.marked) head.push_back("803732E8@8030C040");
    head.push_back("803062EC@8030C070");
    EXPECT_EQ(v.sites(), with_tail(head));
    // A D-pad bit replaces the stick, and bit 1 is tested first, so 0x0403 turns by kDownStep. A
    // stick at 0.1 lies in the dead zone and yields 0.0625 instead of 0, which still moves the
    // angle from 7.0 to 7.03125.
    const f64 input = (k.held & 1) ? single(kDownStep) : (k.held & 2) ? single(kUpStep)
                      : k.stick_x == 0.9f                             ? stick
                                                                      : single(kZero);
    const f64 angle = ppc::fmadds(single(kTurnRate), input, single(field(kJ2, 32)));
    // Compared as bits because the fused multiply-add rounds once; a separate multiply and add
    // could differ in the last place.
    EXPECT_EQ(rt::read32(v.cpu, kJ2 + 32), bits(angle));
    const StubCall report = v.f.calls_to(kParam).at(0);
    EXPECT_EQ(report.arg(3), kTrophyArg);
    EXPECT_EQ(report.arg(4), 5u);
    // The report is scaled from the angle as stored, after rounding to a single: 7.75 is reported
    // as 7.75 * 57.25 = 443.6875.
    EXPECT_EQ(bits(report.farg(1)), bits(ppc::fmuls(single(kAngleScale), as_single(angle))));
    if (k.marked) {
      EXPECT_EQ(v.f.calls_to(kDirty).at(0).arg(3), kJ2);
    }
    EXPECT_EQ(v.byte(kViewer + 96), k.countdown);
    EXPECT_EQ(v.f32_at(kViewer + 32), 40.0f);  // no zoom with the stick's y at rest
  }
}

// The distance shrinks by an eighth of the stick's y each frame and is then clamped to 10.5..90.5.
// At y 0.95 the dead zone gives 0.9, so 40 becomes 40 - 0.1125 * 40 = 35.5, and 11 would become
// 9.76 and stops at 10.5. At y -0.95 a distance of 85 would become 94.56 and stops at 90.5.
TEST(TyToyDevViewerEdits, XHeldZoomsWithinTheLimits) {
  struct Case {
    f32 stick_y, distance;
  };
  const f32 nan = std::nanf("");
  // A stick of 0.8375 maps to about 0.75, right at the threshold, and 0.8 maps to 0.7, below it.
  // The distance 9.0 starts under the lower limit and is lifted to it by a step outwards.
  for (const Case k : {Case{0.95f, 40.0f}, Case{0.95f, 11.0f}, Case{-0.95f, 85.0f}, Case{-0.95f, nan},
                       Case{0.8375f, 40.0f}, Case{0.8f, 40.0f}, Case{-0.97f, 9.0f}}) {
    SCOPED_TRACE(fmt::format("y {} distance {}", k.stick_y, k.distance));
    Viewer v;
    v.held(0, 0x0400);
    v.main_y[0] = k.stick_y;
    v.f.set_f32(kViewer + 32, k.distance);
    v.run();
    const f64 y = dead_zone(k.stick_y);
    f64 d = k.distance;
    // The comparison is strict, and without a zoom the distance is not clamped either. The sign is
    // taken against kZero, which is 0.0625 here, as in the poll.
    if ((y < single(kZero) ? -y : y) > single(kDiv)) {
      d = as_single(ppc::fnmsubs(d, ppc::fmuls(single(kZoomRate), y), d));
      if (d < single(kZoomMin)) d = single(kZoomMin);
      if (d > single(kZoomMax)) d = single(kZoomMax);
    }
    // A NaN distance passes both clamps, since each comparison with it is false. Only its being
    // NaN is checked, not its bits.
    if (std::isnan(k.distance)) {
      EXPECT_TRUE(std::isnan(v.f32_at(kViewer + 32)));
    } else {
      EXPECT_EQ(rt::read32(v.cpu, kViewer + 32), bits(d));
    }
  }
}

// The move has length 1.5 along the stick's angle, split over two fields of the second joint.
// Field +56 takes the cosine part in both planes; the sine part goes to +60 in the vertical plane
// and, negated, to +64 in the horizontal one. Each part has its own threshold, so one axis can
// move alone.
TEST(TyToyDevViewerEdits, AHeldMovesTheSecondJointInThePlaneTheElevationChooses) {
  struct Case {
    const char* what;
    u32 held;
    f32 mx, my, pitch;
    std::vector<std::string> moves;  // after the angle query
    u8 countdown;
  };
  const f32 nan = std::nanf("");
  const Case cases[] = {
      {"horizontal, diagonal stick", 0x0100, 0.95f, -0.95f, 5.5f,
       {"80326240@8030C458", "803732E8@8030C4D8", "803062EC@8030C500", "803263D4@8030C528", "803732E8@8030C5AC",
        "803062EC@8030C5D4"},
       0},
      {"horizontal, stick up only", 0x0100, 0.0f, 0.95f, -40.0f,
       {"803263D4@8030C528", "803732E8@8030C5AC", "803062EC@8030C5D4"}, 0},
      {"horizontal, stick right only", 0x0100, 0.95f, 0.0f, 11.9f,
       {"80326240@8030C458", "803732E8@8030C4D8", "803062EC@8030C500"}, 0},
      {"vertical at the limit, diagonal", 0x0100, -0.95f, 0.95f, 12.0f,
       {"80326240@8030C600", "803732E8@8030C680", "803062EC@8030C6A8", "803263D4@8030C6D0", "803732E8@8030C750",
        "803062EC@8030C778"},
       0},
      {"vertical with a NaN elevation, stick up only", 0x0100, 0.0f, 0.95f, nan,
       {"803263D4@8030C6D0", "803732E8@8030C750", "803062EC@8030C778"}, 0},
      {"stick at rest: no move", 0x0100, 0.0f, 0.0f, 5.5f, {}, 0},
      {"D-pad right and up", 0x010A, 0.0f, 0.0f, 5.5f,
       {"80326240@8030C458", "803732E8@8030C4D8", "803062EC@8030C500", "803263D4@8030C528", "803732E8@8030C5AC",
        "803062EC@8030C5D4"},
       8},
      {"D-pad left and down steps stay below the move threshold", 0x0105, 0.0f, 0.0f, 30.0f, {}, 8},
      {"a NaN stick fails its magnitude test", 0x0100, nan, 0.95f, 5.5f,
       {"803263D4@8030C528", "803732E8@8030C5AC", "803062EC@8030C5D4"}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Viewer v;
    v.held(0, k.held);
    v.main_x[0] = k.mx;
    v.main_y[0] = k.my;
    v.f.set_f32(kViewer + 24, k.pitch);
    v.f.set_u32(kJ2 + 20, 0x00800000);  // every step marks
    v.run();
    // A tilted y adds its call at the very front, before the button polls; a resting y or the
    // D-pad adds none.
    std::vector<std::string> head = main_y_poll(k.my);
    for (const char* s : {"801677E8@8030BE00", "801677E8@8030C0FC", "801677E8@8030C198",
                                     "801677E8@8030C240", "801677E8@8030C2E8", "801677E8@8030C390",
                          "8000D008@8030C41C"})
      head.push_back(s);
    head.insert(head.end(), k.moves.begin(), k.moves.end());
    const auto got = v.sites();
    // Has to stop the test here, since the next line takes head.size() elements from the start of
    // got. Only this leading part is compared; the rest of the frame is left out.
    ASSERT_GE(got.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + head.size()), head);
    // The direction and its components.
    const f64 x = (k.held & 1) ? single(kMoveDown) : (k.held & 2) ? single(kMoveUp) : dead_zone(poll({k.mx, 0, 0, 0}).value);
    // As for x, the D-pad replaces the stick and the negative direction wins. A NaN axis is not
    // found by the poll, which then returns port 3's 0, and the dead zone turns that into 0.0625.
    const f64 y = (k.held & 4) ? single(kMoveDown) : (k.held & 8) ? single(kMoveUp) : dead_zone(poll({k.my, 0, 0, 0}).value);
    const StubCall angle_call = v.f.calls_to(kAngle).at(0);
    // The angle callee takes y first and x second, in the order of atan2.
    EXPECT_EQ(angle_call.farg(1), y);
    EXPECT_EQ(angle_call.farg(2), x);
    // An axis at rest still counts here with its 0.0625: stick up only gives atan2(0.9, 0.0625),
    // about 1.50 radians instead of a right angle, so the sine is slightly below 1.
    const f64 theta = as_single(std::atan2(y, x));
    // Written as a negated less-than so that 12.0 itself and a NaN elevation both choose the
    // vertical plane.
    const bool vertical = !(k.pitch < kElevation);
    // The D-pad steps go through the same test: 0.875 exceeds 0.75 and moves, -0.625 does not,
    // though the countdown is set to 8 either way.
    const bool move_x = std::fabs(as_single(x)) > single(kDiv), move_y = std::fabs(as_single(y)) > single(kDiv);
    const f64 cos_t = as_single(std::cos(theta)), sin_t = as_single(std::sin(theta));
    // For the diagonal 0.95, -0.95 the components are 0.9 and -0.9, so the cosine is 0.7071 and
    // the field goes from 7.75 to about 8.81.
    const f64 nx = move_x ? ppc::fadds(single(field(kJ2, 56)), ppc::fmuls(single(kUpStep), cos_t)) : field(kJ2, 56);
    EXPECT_EQ(rt::read32(v.cpu, kJ2 + 56), bits(nx));
    const u32 other = vertical ? 60 : 64;
    const f64 s = vertical ? sin_t : -sin_t;
    const f64 no = move_y ? ppc::fadds(single(field(kJ2, other)), ppc::fmuls(single(kUpStep), s)) : field(kJ2, other);
    EXPECT_EQ(rt::read32(v.cpu, kJ2 + other), bits(no));
    // The field of the plane that was not chosen must keep its starting value.
    EXPECT_EQ(v.f32_at(kJ2 + (vertical ? 64 : 60)), field(kJ2, vertical ? 64 : 60));
    std::vector<u32> indices;
    for (const StubCall& c : v.f.calls_to(kParam)) {
      EXPECT_EQ(c.arg(3), kTrophyArg);
      indices.push_back(c.arg(4));
    }
    std::vector<u32> expected_indices;
    // Reports are numbered by field: 0 for +56, 1 for +60, 2 for +64. The x report comes first
    // when both axes move.
    if (move_x) expected_indices.push_back(0);
    if (move_y) expected_indices.push_back(vertical ? 1 : 2);
    EXPECT_EQ(indices, expected_indices);
    const auto reports = v.f.calls_to(kParam);
    if (move_x) {
      EXPECT_EQ(bits(reports.at(0).farg(1)), bits(nx));
    }
    if (move_y) {
      EXPECT_EQ(bits(reports.back().farg(1)), bits(no));
    }
    EXPECT_EQ(v.byte(kViewer + 96), k.countdown);
    if (!vertical) {  // the horizontal plane's magnitude scratch holds |y|
      EXPECT_EQ(v.word(testing::kStackTop - 696 + 476), bits(std::fabs(as_single(y))));
    }
  }
}

// Up and down change the second joint's three fields +44, +48 and +52; right and left change only
// +44 and +52 of the first and third joints. The directions are tried in the order up, down,
// right, left, and the first that applies ends the search, which is why later directions have
// longer poll lists.
TEST(TyToyDevViewerEdits, BHeldScalesOneDirectionPerFrame) {
  struct Case {
    const char* what;
    u32 held;
    f32 mx, my;
    std::vector<std::string> steps;  // after the B poll
    u8 countdown;
  };
  const Case cases[] = {
      {"up by D-pad", 0x0208, 0, 0,
       {"801677E8@8030C84C", "803732E8@8030C93C", "803732E8@8030C9B8", "803732E8@8030CA34", "803062EC@8030CA5C",
        "801677E8@8030CA84"},
       8},
      {"up by stick: no up poll, the hold-off stays", 0x0200, 0, 0.95f,
       {"803732E8@8030C93C", "803732E8@8030C9B8", "803732E8@8030CA34", "803062EC@8030CA5C", "801677E8@8030CA84"}, 0},
      {"stick up and right beyond both thresholds: only up", 0x0200, 0.95f, 0.95f,
       {"803732E8@8030C93C", "803732E8@8030C9B8", "803732E8@8030CA34", "803062EC@8030CA5C", "801677E8@8030CA84"}, 0},
      {"down by D-pad", 0x0204, 0, 0,
       {"801677E8@8030C84C", "801677E8@8030CB38", "803732E8@8030CC28", "803732E8@8030CCA4", "803732E8@8030CD20",
        "803062EC@8030CD48", "801677E8@8030CD70"},
       8},
      {"down by stick", 0x0200, 0, -0.99f,
       {"801677E8@8030C84C", "803732E8@8030CC28", "803732E8@8030CCA4", "803732E8@8030CD20", "803062EC@8030CD48",
        "801677E8@8030CD70"},
       0},
      {"right by D-pad", 0x0202, 0, 0,
       {"801677E8@8030C84C", "801677E8@8030CB38", "801677E8@8030CE24", "803732E8@8030CF14", "803732E8@8030CF90",
        "803732E8@8030D010", "803732E8@8030D08C", "803062EC@8030D0B4", "801677E8@8030D0DC"},
       8},
      {"left by D-pad", 0x0201, 0, 0,
       {"801677E8@8030C84C", "801677E8@8030CB38", "801677E8@8030CE24", "801677E8@8030D190", "803732E8@8030D280",
        "803732E8@8030D2FC", "803732E8@8030D37C", "803732E8@8030D3F8", "803062EC@8030D420", "801677E8@8030D448"},
       8},
      {"left by stick", 0x0200, -0.99f, 0,
       {"801677E8@8030C84C", "801677E8@8030CB38", "801677E8@8030CE24", "803732E8@8030D280", "803732E8@8030D2FC",
        "803732E8@8030D37C", "803732E8@8030D3F8", "803062EC@8030D420", "801677E8@8030D448"},
       0},
      {"no direction", 0x0200, 0, 0,
       {"801677E8@8030C84C", "801677E8@8030CB38", "801677E8@8030CE24", "801677E8@8030D190"}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Viewer v;
    v.held(0, k.held);
    v.main_x[0] = k.mx;
    v.main_y[0] = k.my;
    for (const u32 j : {kJ1, kJ2, kJ3}) v.f.set_u32(j + 20, 0x00800000);
    v.run();
    std::vector<std::string> head = main_y_poll(k.my);
    for (const char* s : {"801677E8@8030BE00", "801677E8@8030C0FC", "801677E8@8030C7A4"}) head.push_back(s);
    head.insert(head.end(), k.steps.begin(), k.steps.end());
    EXPECT_EQ(v.sites(), with_tail(head));
    // These flags restate the case table, not the general rule: the one case with the stick to the
    // right also has it up, where up wins, so right looks at the D-pad word alone.
    const bool up = k.held == 0x0208 || k.my > 0.9f, down = k.held == 0x0204 || k.my < -0.9f;
    const bool right = k.held == 0x0202, left = k.held == 0x0201 || k.mx < -0.9f;
    // Checks one field by its bits. With on false the field must still hold the fixture's value,
    // so the same call also proves that a field was left alone.
    const auto stepped = [&](u32 j, u32 off, bool on, f32 step) {
      const f64 want = on ? ppc::fadds(single(field(j, off)), single(step)) : single(field(j, off));
      EXPECT_EQ(rt::read32(v.cpu, j + off), bits(want)) << fmt::format("{:x}+{}", j, off);
    };
    // For example +44 starts at 7.375 and ends at 8.875 after up or 6.125 after down.
    for (const u32 off : {44u, 48u, 52u}) stepped(kJ2, off, up || down, up ? kUpStep : kDownStep);
    for (const u32 j : {kJ1, kJ3}) {
      stepped(j, 44, right || left, right ? kUpStep : kDownStep);
      // The middle field stays as it was in the sideways directions.
      stepped(j, 48, false, 0);
      stepped(j, 52, right || left, right ? kUpStep : kDownStep);
    }
    const auto reports = v.f.calls_to(kParam);
    // One report stands for all changed fields: index 3 carries the second joint's +44, index 4
    // the third joint's +44.
    if (up || down) {
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0].arg(4), 3u);
      EXPECT_EQ(reports[0].farg(1), v.f32_at(kJ2 + 44));
    } else if (right || left) {
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0].arg(4), 4u);
      EXPECT_EQ(reports[0].farg(1), v.f32_at(kJ3 + 44));
    } else {
      EXPECT_TRUE(reports.empty());
    }
    for (const StubCall& c : reports) EXPECT_EQ(c.arg(3), kTrophyArg);
    std::vector<u32> marked;
    for (const StubCall& c : v.f.calls_to(kDirty)) marked.push_back(c.arg(3));
    if (up || down) {
      EXPECT_EQ(marked, (std::vector<u32>{kJ2, kJ2, kJ2}));
    }
    if (right || left) {
      // Two marks for each joint, one per changed field, with the first joint finished before the
      // third.
      EXPECT_EQ(marked, (std::vector<u32>{kJ1, kJ1, kJ3, kJ3}));
    }
    EXPECT_EQ(v.byte(kViewer + 96), k.countdown);
  }
}

// A step up stores three fields, and the joint's flags are looked at again before each mark. From
// flags 0 the first mark sets 0x40, which silences the other two.
TEST(TyToyDevViewerEdits, OnlyTheFirstStepOfAnUnmarkedJointMarksIt) {
  struct Case {
    u32 flags;
    std::vector<std::string> marks;
  };
  // In 0x02800000 both special bits are set and no mark follows, so the exemption outweighs the
  // bit that forces marking.
  for (const Case& k : {Case{0, {"803732E8@8030C93C"}}, Case{0x40, {}}, Case{0x02800000, {}},
                        Case{0x00800040, {"803732E8@8030C93C", "803732E8@8030C9B8", "803732E8@8030CA34"}}}) {
    SCOPED_TRACE(k.flags);
    Viewer v;
    v.held(0, 0x0208);
    v.f.set_u32(kJ2 + 20, k.flags);
    v.run();
    EXPECT_EQ(v.sites_of({kDirty}), k.marks);
    // The second field steps from 7.5 to 9.0 whether or not its store was marked.
    EXPECT_EQ(v.f32_at(kJ2 + 48), f32(ppc::fadds(single(field(kJ2, 48)), single(kUpStep))));
  }
  // The third joint of a left step: exempt, or marked once for each field.
  for (const u32 flags : {0x02000000u, 0x00800000u}) {
    Viewer v;
    v.held(0, 0x0201);
    v.f.set_u32(kJ3 + 20, flags);
    // The first joint starts out marked and so adds no kDirty calls of its own; those listed below
    // belong to the third joint.
    v.f.set_u32(kJ1 + 20, 0x40);
    v.run();
    const std::vector<std::string> marks =
        flags == 0x00800000u ? std::vector<std::string>{"803732E8@8030D37C", "803732E8@8030D3F8"}
                             : std::vector<std::string>{};
    EXPECT_EQ(v.sites_of({kDirty}), marks);
  }
}

TEST(TyToyDevViewerEdits, MissingJointsReachTheAssertionWithTheirLines) {
  const auto stop = [](rt::Cpu&) { vozaz("stopped by the assertion"); };
  struct Case {
    const char* what;
    u32 held;
    bool third;  // clear the third joint, else the second
    std::string site;
    u32 line;
  };
  const Case cases[] = {
      {"turn without a second joint", 0x0400, false, "80388220@8030BFDC", 1041},
      {"move without a second joint", 0x0102, false, "80388220@8030C478", 1102},
      {"right scale without a third joint", 0x0202, true, "80388220@8030CFAC", 1065},
      {"left scale without a third joint", 0x0201, true, "80388220@8030D318", 1065},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Viewer v;
    v.f.stub(kAssert, stop);
    v.held(0, k.held);
    // The joints are linked through +8: clearing it in kJ1 removes the second joint, clearing it
    // in kJ2 removes the third.
    v.f.set_u32(k.third ? kJ2 + 8 : kJ1 + 8, 0);
    const std::string text = korv::testing::fatal_text_of([&] { v.run(); });
    EXPECT_NE(text.find("stopped by the assertion"), std::string::npos) << text;
    const auto asserts = v.sites_of({kAssert});
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0], k.site);
    const StubCall a = v.f.calls_to(kAssert).at(0);
    EXPECT_EQ(a.arg(3), 0x804D5A64u);
    EXPECT_EQ(a.arg(4), k.line);
    EXPECT_EQ(a.arg(5), 0x804D5A6Cu);
  }
}

// The reports run into the ported parameter store: the trophy id goes over
// sign-extended, so the record whose id word is the negative id takes the
// value, not the one holding the halfword zero-extended.
TEST(TyToyDevViewerEdits, ReportsReachTheTrophyRecordOfTheSignExtendedId) {
  struct Case {
    const char* what;
    u32 held;
    u32 offset;  // of the stored value in the record
  };
  for (const Case& k : {Case{"turn", 0x0400, 8 + 4 * 5}, Case{"scale up", 0x0208, 8 + 4 * 3},
                        Case{"scale right", 0x0202, 8 + 4 * 4}}) {
    SCOPED_TRACE(k.what);
    // With true the parameter callee is not stubbed, so the outcome is read from guest memory
    // instead of from recorded calls.
    Viewer v(true);
    constexpr u32 kTable = 0x80B0B000;
    v.f.set_u32(0x804D6EC4, kTable);
    v.f.set_u32(0x804D6E9C, 0);  // no info window
    // Two records of 36 bytes, with the id in the first word and the values from +8. The first
    // holds 0x00008123 and the second 0xFFFF8123, so a lookup by the zero-extended id would hit
    // the wrong one.
    v.f.set_u32(kTable, 0x00008123);
    v.f.set_u32(kTable + 36, kTrophyArg);
    v.f.set_u32(kTable + 72, 0xFFFFFFFF);
    // No expected result equals -1.0, so a slot that still holds it was not written.
    for (u32 i = 0; i < 6; ++i) {
      v.f.set_f32(kTable + 8 + 4 * i, -1.0f);
      v.f.set_f32(kTable + 36 + 8 + 4 * i, -1.0f);
    }
    v.held(0, k.held);
    v.main_x[0] = 0.9f;
    v.run();
    // The turn's report is scaled by 57.25, while the scale reports carry the joint field
    // unchanged, so those two are compared with the raw word.
    const u32 want = k.held == 0x0400 ? bits(ppc::fmuls(single(kAngleScale), v.f32_at(kJ2 + 32)))
                     : k.held == 0x0208 ? rt::read32(v.cpu, kJ2 + 44)
                                        : rt::read32(v.cpu, kJ3 + 44);
    EXPECT_EQ(rt::read32(v.cpu, kTable + 36 + k.offset), want);
    // The same slot of the zero-extended record must be untouched.
    EXPECT_EQ(v.f32_at(kTable + k.offset), -1.0f);
  }
}

}  // namespace
}  // namespace korv::game::ty_toy_dev_viewer
