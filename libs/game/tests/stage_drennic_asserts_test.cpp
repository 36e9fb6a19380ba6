// The ship stage's inline joint accessors report on the port fixture: each
// assertion's text, line and call site, for a joint flagged as a quaternion
// (the function goes on) and for a null joint (the function stops at the
// joint's first access after the report, as the guest code would).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tests/stage_drennic_fixture.h"
#include "rt/access.h"

// Nested in the fixture's namespace so that its names come first.
namespace korv::game::stage_drennic_fixture {
namespace stage_drennic_asserts_test {
namespace {

// Each test plants a function's calls in guest code, breaks one joint by flagging it or clearing
// its pointer, and runs the port through reports(). That turns the logged assertion calls into
// line, condition and call site, which are compared as a whole list, so an extra, missing or
// misordered report fails. The stopped flag tells whether the run was cut short; it stays set
// until a test clears it.
constexpr u32 kLogic = 0x80205F30, kEventInit = 0x80204F20, kEventProcess = 0x802053B0, kShipProcess = 0x80204284;
constexpr u32 kPlatformProcess = 0x80205758, kBodyInitA = 0x80205AD4, kScenery9 = 0x80204DD4;
constexpr u32 kQuaternionFlag = 0x00020000;

// line and condition are the report's second and third arguments. site numbers the planted
// assertion calls from 0, or is ~0 when the return address matches none of them.
struct Report {
  u32 line, condition, site;
};

// Adds the report collection to the ship stage fixture. The function under test must already have
// been planted with the same list that is passed to reports(), or the sites cannot match.
struct DrennicAsserts : DrennicFixture {
  // Runs fn, which may stop at a null joint's access, and gives its reports.
  std::vector<Report> reports(u32 fn, std::initializer_list<u32> args, const std::vector<u32>& planted) {
    // Without this, reports of an earlier run in the same test would be counted again.
    f.clear_calls();
    try {
      call(fn, args);
    } catch (...) {
      // The assertion calls made before the stop are already in the log, so they are still
      // gathered below.
      stopped = true;
    }
    std::vector<Report> out;
    std::vector<u32> at;
    // A call is one 4-byte instruction, so planted call k returns at 4 * k + 4: the first at 4,
    // the second at 8. Position s in at is the site number.
    for (u32 k = 0; k < planted.size(); ++k)
      if (planted[k] == kAssert) at.push_back(4 * k + 4);
    for (const auto& c : f.calls_to(kAssert)) {
      EXPECT_EQ(c.arg(3), kJointFile);
      u32 site = ~0u;
      for (u32 s = 0; s < at.size(); ++s)
        if (c.lr - fn == at[s]) site = s;
      out.push_back({c.arg(4), c.arg(5), site});
    }
    return out;
  }
  // Set by reports() but not reset there, so a test that checks it after a second run clears it
  // first.
  bool stopped = false;
};

// The equality lets whole report lists be compared, and PrintTo makes a mismatch readable. Both
// sit in Report's own namespace, where the test library finds them by argument type.
bool operator==(const Report& a, const Report& b) {
  return a.line == b.line && a.condition == b.condition && a.site == b.site;
}
void PrintTo(const Report& r, std::ostream* os) { *os << "{" << r.line << ", " << fmt_hex(r.condition) << ", site " << r.site << "}"; }

TEST_F(DrennicAsserts, BodyLogicReportsInStepOrder) {
  const std::vector<u32> planted = layout({{Ground_801C4A08, 5}, {Ground_801C3FA4, 8}, {kAssert, 9}});
  plant_calls(f, kLogic, planted);
  const u32 gp = ground(10);
  f.set_u32(kSlotShips, gobj(2));
  f.set_u32(gp + 0xC8, 0);
  f.set_u32(kSlotKinds, 3);
  f.set_u32(kCarriers + 16, 9);
  struct Case {
    std::string what;
    u32 set, idle_anim, carrier_flags, root_flags, joint1_flags;
    bool null_joint1, null_root, null_carrier;
    std::vector<Report> want;
    bool stops;
  };
  // The sites come in pairs, null check first and quaternion check second: 0 and 1 for joint 1, 2
  // and 3 for the root, 4 and 5 for the waiting carrier. A quaternion lets the function go on,
  // while a null joint ends it.
  const std::vector<Case> cases = {
      {"set 4, joint 1 a quaternion", 4, 5, 0, 0, kQuaternionFlag, false, false, false, {{682, kQuaternion, 1}}, false},
      {"set 4, no joint 1", 4, 5, 0, 0, 0, true, false, false, {{681, kNullJoint, 0}}, true},
      {"root a quaternion", 1, 5, 0, kQuaternionFlag, 0, false, false, false, {{661, kQuaternion, 3}}, false},
      {"no root", 1, 5, 0, 0, 0, false, true, false, {{660, kNullJoint, 2}}, true},
      {"waiting carrier a quaternion", 4, 0, kQuaternionFlag, 0, 0, false, false, false, {{682, kQuaternion, 5}}, false},
      {"waiting without carrier", 4, 0, 0, 0, 0, false, false, true, {{681, kNullJoint, 4}}, true},
      {"tilt without carrier", 4, 5, 0, 0, 0, false, false, true, {{745, kNullJoint, 8}}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Every input is written again for each case, since the fixture is shared and a former case
    // may have left a flag set or the root cleared.
    f.set_u32(kSlotSets, k.set);
    f.set_u32(kCarriers + 4 * k.set, 9);
    f.set_u32(gp + 0xF4, k.idle_anim);
    f.set_u32(gp + 0xF8, 5);
    f.set_u32(joint(10, 9) + 0x14, k.carrier_flags);
    f.set_u32(root(10) + 0x14, k.root_flags);
    f.set_u32(joint(10, 1) + 0x14, k.joint1_flags);
    f.set_u32(gobj(10) + 0x28, k.null_root ? 0 : root(10));
    missing_joints.clear();
    // Missing joints are keyed by object and joint number, the object in the higher bits: object
    // 10, joint 1 gives 0xA01.
    if (k.null_joint1) missing_joints.insert(10 << 8 | 1);
    if (k.null_carrier) missing_joints.insert(10 << 8 | 9);
    stopped = false;
    EXPECT_EQ(reports(kLogic, {gobj(10)}, planted), k.want);
    EXPECT_EQ(stopped, k.stops);
  }
}

TEST_F(DrennicAsserts, ShipEventScaleReportsShooterPathFirst) {
  const std::vector<u32> planted = layout({{kCreate, 1}, {OSReport, 1}, {Ground_801C0498, 1}, {kAssert, 6}});
  plant_calls(f, kEventInit, planted);
  f.set_u32(kCurrentSlot, 0);
  f.set_u32(kSlotSets, 1);
  f.set_u32(kBodyIds + 4, 11);
  f.set_u32(gobj(2) + 0x28, 0);
  // The same missing root is reported with the same line from two places: site 0 for kind 9 and
  // site 3 for kind 2.
  for (const auto& [kind, site] : {std::pair{9u, 0u}, std::pair{2u, 3u}}) {
    f.set_u32(kSlotKinds, kind);
    stopped = false;
    EXPECT_EQ(reports(kEventInit, {gobj(2)}, planted), (std::vector<Report>{{776, kNullJoint, site}})) << kind;
    EXPECT_TRUE(stopped);
  }
}

TEST_F(DrennicAsserts, ShipEventShooterRotation) {
  const std::vector<u32> planted = layout({{Ground_801C4A08, 2}, {grAnime_801C8138, 1}, {kAssert, 2}});
  plant_calls(f, kEventProcess, planted);
  f.set_u32(ground(2) + 0xC8, 0);
  f.set_u32(kSlotShips, gobj(2));
  f.set_u32(kSlotKinds, 10);
  map_gobjs[5] = gobj(5);
  f.set_u32(root(2) + 0x14, kQuaternionFlag);
  EXPECT_EQ(reports(kEventProcess, {gobj(2)}, planted), (std::vector<Report>{{661, kQuaternion, 1}}));
  // The quaternion flag is still set on the root, but with the pointer gone the null report comes
  // instead.
  f.set_u32(gobj(2) + 0x28, 0);
  stopped = false;
  EXPECT_EQ(reports(kEventProcess, {gobj(2)}, planted), (std::vector<Report>{{660, kNullJoint, 0}}));
  EXPECT_TRUE(stopped);
}

TEST_F(DrennicAsserts, MainShipTranslationAccessors) {
  const std::vector<u32> planted = layout({{kAssert, 4}});
  plant_calls(f, kShipProcess, planted);
  f.set_u32(ground(5) + 0xC4, gobj(0));
  // Object 5 refers to object 0 here, and first only object 0 lacks its root. Once object 5 lacks
  // its own too, site 0 reports and the run stops before it can reach site 2.
  f.set_u32(gobj(0) + 0x28, 0);
  EXPECT_EQ(reports(kShipProcess, {gobj(5)}, planted), (std::vector<Report>{{916, kNullJoint, 2}}));
  EXPECT_TRUE(stopped);
  f.set_u32(gobj(5) + 0x28, 0);
  stopped = false;
  EXPECT_EQ(reports(kShipProcess, {gobj(5)}, planted), (std::vector<Report>{{979, kNullJoint, 0}}));
  EXPECT_TRUE(stopped);
}

TEST_F(DrennicAsserts, PlatformAndBodyAndSceneryScales) {
  const std::vector<u32> platform = layout({{kAssert, 5}});
  plant_calls(f, kPlatformProcess, platform);
  f.set_u32(ground(3) + 0xC8, 0);
  f.set_u32(kSlotShips, gobj(2));
  f.set_u32(gobj(3) + 0x28, 0);
  EXPECT_EQ(reports(kPlatformProcess, {gobj(3)}, platform), (std::vector<Report>{{916, kNullJoint, 0}}));
  EXPECT_TRUE(stopped);
  const std::vector<u32> body = layout({{kAssert, 3}});
  plant_calls(f, kBodyInitA, body);
  // Kind 12 in slot 0 takes neither a platform nor a pin, so the missing root is first met when
  // the scale is set.
  f.set_u32(kCurrentSlot, 0);
  f.set_u32(kSlotKinds, 12);
  f.set_u32(gobj(10) + 0x28, 0);
  stopped = false;
  EXPECT_EQ(reports(kBodyInitA, {gobj(10)}, body), (std::vector<Report>{{776, kNullJoint, 0}}));
  EXPECT_TRUE(stopped);
  const std::vector<u32> scenery = layout({{kAssert, 2}});
  plant_calls(f, kScenery9, scenery);
  f.set_u32(gobj(9) + 0x28, 0);
  stopped = false;
  EXPECT_EQ(reports(kScenery9, {gobj(9)}, scenery), (std::vector<Report>{{776, kNullJoint, 0}}));
  EXPECT_TRUE(stopped);
}

}  // namespace
}  // namespace stage_drennic_asserts_test
}  // namespace korv::game::stage_drennic_fixture
