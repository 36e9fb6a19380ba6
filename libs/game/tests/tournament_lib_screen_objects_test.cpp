// The tournament screens' engine objects: the two cameras, the light, the
// text canvas and the models with their fixed scheduler settings, the frame
// shown by a joint tree, and the bracket camera's field of view and aim.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "tournament_lib_fixture.h"

namespace korv::game::tournament_lib_screen_objects_test {
namespace {

namespace at = tournament_lib_testing::at;
using tournament_lib_testing::kCamera;
using tournament_lib_testing::kJoints;
using tournament_lib_testing::kLights;
using tournament_lib_testing::kObjects;
using tournament_lib_testing::Lib;
using tournament_lib_testing::store;

// An arbitrary guest address. Tests put it in the bracket camera's global and check that it comes
// back as the first argument of the camera calls.
constexpr u32 kBracketCamera = 0x806A0000;

TEST(TournamentLibScreenObjects, CamerasWithTheirLinksAndRenderMasks) {
  const struct {
    u32 fn, plink, priority;
    // The mask is written as 16 hex digits because it is one 8-byte store. 7 sets bits 0 to 2 and
    // 0xA sets bits 1 and 3.
    const char* mask;
  } cases[] = {{at::fn_80190174, 18, 0, "0000000000000007"}, {at::fn_801901F8, 21, 2, "000000000000000A"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plink);
    Lib s;
    // The top bit is set on purpose: the kind must arrive as 0x8B, which a sign-extended byte
    // would not.
    s.set_u8(at::camera_kind, 0x8B);
    EXPECT_EQ(s.run(c.fn, {0x80655000}), kObjects);
    const auto made = s.calls_to(at::GObj_Create)[0];
    EXPECT_EQ(made.arg(3), 19u);
    EXPECT_EQ(made.arg(4), c.plink);
    EXPECT_EQ(made.arg(5), c.priority);
    EXPECT_EQ(s.calls_to(at::TUL_CObjLoadDesc)[0].arg(3), 0x80655000u);
    const auto attach = s.calls_to(at::TUL_GObjObject_80390A70)[0];
    EXPECT_EQ(attach.arg(3), kObjects);
    EXPECT_EQ(attach.arg(4), 0x8Bu);
    EXPECT_EQ(attach.arg(5), kCamera);
    const auto link = s.calls_to(at::GObj_SetupGXLinkMax)[0];
    EXPECT_EQ(link.arg(4), at::TUL_GObj_803910D8);
    EXPECT_EQ(link.arg(5), c.priority);
    // The mask at object + 0x20 is the one store made outside the stack. Everything else about the
    // object is set through the calls above.
    EXPECT_EQ(s.stores_off_stack(), std::vector<std::string>{store(kObjects + 0x20, c.mask)});
  }
}

TEST(TournamentLibScreenObjects, LightObject) {
  Lib s;
  s.set_u8(at::light_kind, 0x8A);
  s.run(at::fn_8019027C, {0x80656000});
  // The order matters: the object exists first, then the light is built, and only then can it be
  // attached and linked for drawing.
  EXPECT_EQ(s.targets(), (std::vector<u32>{at::GObj_Create, at::lb_80011AC4, at::TUL_GObjObject_80390A70,
                                           at::GObj_SetupGXLink}));
  const auto made = s.calls_to(at::GObj_Create)[0];
  EXPECT_EQ(made.arg(3), 11u);
  EXPECT_EQ(made.arg(4), 26u);
  EXPECT_EQ(made.arg(5), 0u);
  EXPECT_EQ(s.calls_to(at::lb_80011AC4)[0].arg(3), 0x80656000u);
  EXPECT_EQ(s.calls_to(at::TUL_GObjObject_80390A70)[0].arg(4), 0x8Au);
  EXPECT_EQ(s.calls_to(at::TUL_GObjObject_80390A70)[0].arg(5), kLights);
  const auto link = s.calls_to(at::GObj_SetupGXLink)[0];
  EXPECT_EQ(link.arg(4), at::TUL_GObj_LObjCallback);
  EXPECT_EQ(link.arg(5), 1u);
  EXPECT_EQ(link.arg(6), 0u);
}

// The word at record + 0x1C works as a switch. 0 replaces the camera by null, and any other value
// lets the argument through, even when that is null itself. 0x80000000 shows that the whole word
// is tested.
TEST(TournamentLibScreenObjects, TextCanvasTakesTheCameraOnlyWhenTheRecordSaysSo) {
  const struct {
    u32 w1c, camera, passed;
  } cases[] = {{0, 0x80657000, 0}, {1, 0, 0}, {0x80000000, 0x80657000, 0x80657000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x}", c.w1c, c.camera));
    Lib s;
    s.set_u32(at::tour + 0x1C, c.w1c);
    s.answer(at::TUL_SisLib_803A611C, 0);
    // The call answers 0, so the old 0xDDDDDDDD is needed to tell a stored 0 from no store at all.
    s.set_u32(at::canvas, 0xDDDDDDDD);
    s.run(at::fn_801902F0, {c.camera});
    EXPECT_EQ(s.targets(), (std::vector<u32>{at::TUL_SisLib_803A5E70, at::TUL_SisLib_803A611C}));
    const auto canvas = s.calls_to(at::TUL_SisLib_803A611C)[0];
    // All eight argument registers are compared at once. Only the second depends on the case.
    EXPECT_EQ((std::vector<u32>(canvas.r.begin(), canvas.r.end())),
              (std::vector<u32>{0, c.passed, 9, 18, 0, 3, 0, 19}));
    EXPECT_EQ(s.u32_at(at::canvas), 0u);
  }
}

// A process is added only when one is given, and the animation calls run only for a nonzero
// animate word. Hiding comes last and belongs to the animated path: the third case asks for it
// without animation, and no flag is set.
TEST(TournamentLibScreenObjects, ModelObjectAnimatedOrNot) {
  const struct {
    u32 hide, animate, proc;
    std::vector<u32> calls;
  } cases[] = {
      {1, 1, 0x80123450,
       {at::GObj_Create, at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,
        at::TUL_GObj_SetupProc, at::gm_8016895C, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::TUL_JObjSetFlagsAll}},
      {0, 0x80000000, 0,
       {at::GObj_Create, at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::gm_8016895C,
        at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll}},
      {1, 0, 0, {at::GObj_Create, at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("hide {} animate {:#x} proc {:#x}", c.hide, c.animate, c.proc));
    Lib s;
    // The first word of the model record is the joint description to load. The record's own
    // address goes on to the animation call.
    s.set_u32(0x80658000, 0x80659000);
    s.set_u8(at::jobj_kind, 0x89);
    // Link and draw link are passed with extra high bits to show that only the low byte counts:
    // 0x1234 becomes 0x34 and 0x5607 becomes 7.
    EXPECT_EQ(s.run(at::fn_8019035C, {c.hide, 0x80658000, 3, 0x1234, 0x5607, c.animate, c.proc}, {12.5}), kObjects);
    EXPECT_EQ(s.targets(), c.calls);
    const auto made = s.calls_to(at::GObj_Create)[0];
    EXPECT_EQ(made.arg(3), 14u);
    EXPECT_EQ(made.arg(4), 0x34u);
    EXPECT_EQ(made.arg(5), 0u);
    EXPECT_EQ(s.calls_to(at::TUL_JObjLoadJoint)[0].arg(3), 0x80659000u);
    EXPECT_EQ(s.calls_to(at::TUL_GObjObject_80390A70)[0].arg(4), 0x89u);
    const auto link = s.calls_to(at::GObj_SetupGXLink)[0];
    EXPECT_EQ(link.arg(4), at::TUL_GObj_JObjCallback);
    EXPECT_EQ(link.arg(5), 7u);
    if (c.proc != 0) {
      EXPECT_EQ(s.calls_to(at::TUL_GObj_SetupProc)[0].arg(4), c.proc);
    }
    if (c.animate != 0) {
      const auto set = s.calls_to(at::gm_8016895C)[0];
      // The animation call gets the loaded joints, the record and the index 3. It comes before the
      // frame request, which needs an animation to act on.
      EXPECT_EQ((std::vector<u32>{set.arg(3), set.arg(4), set.arg(5)}), (std::vector<u32>{kJoints, 0x80658000, 3}));
      EXPECT_EQ(s.calls_to(at::TUL_JObjReqAnimAll)[0].farg(1), 12.5);
      EXPECT_EQ(s.calls_to(at::TUL_JObjAnimAll)[0].arg(3), kJoints);
    }
    if (c.hide != 0 && c.animate != 0) {
      EXPECT_EQ(s.calls_to(at::TUL_JObjSetFlagsAll)[0].arg(4), 0x10u);
    }
  }
}

// Asking for a frame and evaluating it happen in the same call, so the tree shows the new pose
// without waiting for a process.
TEST(TournamentLibScreenObjects, JointShowsAFrameAtOnce) {
  Lib s;
  s.run(at::fn_8019044C, {0x8065A000}, {0.1});
  const auto req = s.calls_to(at::TUL_JObjReqAnimAll);
  ASSERT_EQ(req.size(), 1u);
  EXPECT_EQ(req[0].arg(3), 0x8065A000u);
  // The frame travels as a single, so 0.1 arrives as the nearest float and not as the double.
  EXPECT_EQ(req[0].farg(1), f64(0.1f));
  EXPECT_EQ(s.calls_to(at::TUL_JObjAnimAll)[0].arg(3), 0x8065A000u);
  // NaN goes through unchanged. The call list holds the latest run's calls, so index 0 is this
  // request and not the one for 0.1.
  s.run(at::fn_8019044C, {0x8065A000}, {std::nan("")});
  EXPECT_TRUE(std::isnan(s.calls_to(at::TUL_JObjReqAnimAll)[0].farg(1)));
}

TEST(TournamentLibScreenObjects, FieldOfViewWithAWholePartElseTheDefault) {
  const struct {
    f64 fov, set;
  } cases[] = {{0.5, 33.25}, {-0.9, 33.25}, {1.0, 1.0}, {-1.0, -1.0}, {45.3, f64(45.3f)}, {std::nan(""), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fov);
    Lib s;
    s.set_u32(at::bracket_camera, kBracketCamera);
    s.set_f32(at::default_fov, 33.25f);
    s.run(at::fn_80190480, {}, {c.fov});
    const auto fov = s.calls_to(at::TUL_CObjSetFov)[0];
    EXPECT_EQ(fov.arg(3), kBracketCamera);
    // NaN never equals itself, so this case needs its own check and the table's 0 is not used.
    if (std::isnan(c.fov))
      EXPECT_TRUE(std::isnan(fov.farg(1)));
    else
      EXPECT_EQ(fov.farg(1), c.set);
  }
}

// The default view is taken only when all three coordinates truncate to 0, as (0.4, -0.4, 0.9) do.
// A single axis with a whole part is enough to aim. 3e9 does not fit an integer, but the
// conversion saturates to a nonzero value, so it aims too.
TEST(TournamentLibScreenObjects, AimOrDefaultView) {
  const struct {
    f64 x, y, z;
    bool aims;
  } cases[] = {{0.0, 0.0, 0.0, false}, {0.4, -0.4, 0.9, false}, {0.0, 0.0, 5.0, true}, {-1.0, 0.0, 0.0, true},
               {0.0, 3e9, 0.0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{} {} {}", c.x, c.y, c.z));
    Lib s;
    s.set_u32(at::bracket_camera, kBracketCamera);
    std::vector<std::vector<f32>> interest, eye;
    // The vectors are read during the call, because they live in the caller's stack frame and
    // their contents need not survive it.
    const auto record = [&s](std::vector<std::vector<f32>>* into) {
      return [&s, into](rt::Cpu& cpu) {
        const u32 v = cpu.regs.gpr[4];
        into->push_back({s.f32_at(v), s.f32_at(v + 4), s.f32_at(v + 8)});
      };
    };
    s.f.stub(at::TUL_CObjSetInterest, record(&interest));
    s.f.stub(at::TUL_CObjSetEyePosition, record(&eye));
    s.run(at::fn_80190520, {}, {c.x, c.y, c.z});
    const auto i = s.calls_to(at::TUL_CObjSetInterest), e = s.calls_to(at::TUL_CObjSetEyePosition);
    ASSERT_EQ(i.size(), 1u);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(i[0].arg(3), kBracketCamera);
    EXPECT_EQ(e[0].arg(3), kBracketCamera);
    if (!c.aims) {
      EXPECT_EQ(i[0].arg(4), at::default_interest);
      EXPECT_EQ(e[0].arg(4), at::default_eye);
      // The call site tells the two branches apart: the default view uses the first call in the
      // function and the aimed view the second.
      EXPECT_EQ(i[0].lr, s.site(at::fn_80190520, at::TUL_CObjSetInterest, 0));
      continue;
    }
    // The interest vector lies 20 bytes into a 56-byte stack frame.
    EXPECT_EQ(i[0].arg(4), testing::kStackTop - 56 + 20);
    EXPECT_EQ(interest[0], (std::vector<f32>{f32(c.x), f32(c.y), f32(c.z)}));
    // The eye shares x and y with the interest and stands about 415.69 further along z, so the
    // camera looks straight down that axis. For z 5 the eye is at about 420.69.
    EXPECT_EQ(eye[0], (std::vector<f32>{f32(c.x), f32(c.y), std::bit_cast<f32>(0x43CFD89Au) + f32(c.z)}));
    EXPECT_EQ(i[0].lr, s.site(at::fn_80190520, at::TUL_CObjSetInterest, 1));
  }
  // The separate default-view function takes no coordinates and sets the same two vectors as the
  // branch above.
  Lib d;
  d.set_u32(at::bracket_camera, kBracketCamera);
  d.run(at::fn_801904D0);
  EXPECT_EQ(d.calls_to(at::TUL_CObjSetInterest)[0].arg(4), at::default_interest);
  EXPECT_EQ(d.calls_to(at::TUL_CObjSetEyePosition)[0].arg(4), at::default_eye);
}

}  // namespace
}  // namespace korv::game::tournament_lib_screen_objects_test
