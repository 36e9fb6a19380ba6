// The world-to-screen projection: the range assertions, the projection
// array and viewport built from the camera, the two ways to the view
// matrix, the push of a point in front of the eye, the call of GXProject;
// then lockstep with the guest code and the matrix and GX ports.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub15_fixture.h"

namespace korv::game::sub15_tests {
namespace {

// The camera ends at 0xC0 and the point starts at 0x100, so the records do not overlap. The view
// matrix takes 0x30 bytes from +0x120.
constexpr u32 kCamera = kScratch;  // 0xC0 bytes
constexpr u32 kPoint = kScratch + 0x100;
constexpr u32 kResult = kScratch + 0x110;
constexpr u32 kView = kScratch + 0x120;  // the stand-in's viewing matrix
// The stack pointer while the function runs, 0x108 below the caller's. The tests name the
// function's local arrays as offsets from it, so a change of the frame layout shows up in their
// expected addresses.
constexpr u32 kFrame = testing::kStackTop - 0x108;

constexpr u32 kFile = 0x803BA050;

// A camera: viewport 10..650 x 20..500, near 1, far 1000, projection terms
// 60, 1.5, -3, 3 (orthographic: top, bottom, left, right).
void put_camera(rt::Cpu& cpu, u8 type) {
  // Pairs of offset and value. The offsets are small whole numbers, which a single holds exactly,
  // so converting them back to u32 loses nothing. The viewport is stored as left, right, top,
  // bottom.
  const f32 fields[][2] = {{0x0C, 10},   {0x10, 650}, {0x14, 20},   {0x18, 500}, {0x38, 1},
                           {0x3C, 1000}, {0x40, 60},  {0x44, 1.5f}, {0x48, -3},  {0x4C, 3}};
  for (const auto& field : fields) rt::write32(cpu, kCamera + u32(field[0]), bits(field[1]));
  rt::write8(cpu, kCamera + 0x50, type);
}

// The view matrix the stand-in hands out: identity rotation, depth row
// (0, 0, 1, t).
void put_view(rt::Cpu& cpu, f32 depth_translation) {
  // Twelve words make a 3x4 matrix by rows, so indexes 0, 5 and 10 are the diagonal. The word at
  // 0x2C is index 11, the last of the depth row; the loop clears it, so the translation has to be
  // written afterwards.
  for (u32 i = 0; i < 12; ++i) rt::write32(cpu, kView + 4 * i, (i == 0 || i == 5 || i == 10) ? bits(1.0f) : 0);
  rt::write32(cpu, kView + 0x2C, bits(depth_translation));
}

// What a run leaves behind. The fixture is kept so that tests can still read memory, registers and
// recorded calls. The two arrays live in the callee's frame, so their words are copied while
// GXProject is being called.
struct Projected {
  std::unique_ptr<testing::PortFixture> f;
  mem::WriteLog log;
  std::vector<u32> pm, vp;  // as GXProject finds them
};

// Stand-ins: the projection type; a 4x4 matrix whose element (r, c) is
// 10r + c + 1; the view matrix; GXProject reading its arrays.
Projected run(u8 type, std::array<u32, 3> point, u32 look_at, f32 depth_translation = 0,
              std::function<void(rt::Cpu&)> on_view = nullptr) {
  Projected r{fixture({kVectorUnit}), {}, {}, {}};
  testing::PortFixture& f = *r.f;
  rt::Cpu& cpu = f.cpu();
  put_camera(cpu, type);
  put_view(cpu, depth_translation);
  put_vec_bits(cpu, kPoint, point);
  // Markers in the result record: if they are still there after the call, nothing was written to
  // it.
  put_vec_bits(cpu, kResult, {0xAAAAAAAA, 0xBBBBBBBB, 0xCCCCCCCC});
  // This stub simply returns, so the function carries on after a failed assertion and the later
  // calls can be checked too.
  f.stub(at::__assert);
  f.stub(at::TUL_CObjGetProjectionType, [type](rt::Cpu& g) { g.regs.gpr[3] = type; });
  const auto fill44 = [](rt::Cpu& g) {
    // The value tells where an element came from: i = 6 is row 1, column 2 and gets 13.
    for (u32 i = 0; i < 16; ++i) rt::write32(g, g.regs.gpr[3] + 4 * i, bits(f32(10 * (i / 4) + i % 4 + 1)));
  };
  f.stub(at::MTXPerspective, fill44);
  f.stub(at::MTXOrtho, fill44);
  // The hook runs when the view matrix is asked for, which falls after the point has been copied
  // and before its depth is computed. A test can change memory between the two.
  f.stub(at::TUL_CObjGetViewingMtxPtr, [on_view](rt::Cpu& g) {
    if (on_view) on_view(g);
    g.regs.gpr[3] = kView;
  });
  // The three getters write their vector through the pointer in r4 and return no value of
  // interest.
  for (const u32 getter : {at::TUL_CObjGetEyePosition, at::TUL_CObjGetUpVector, at::TUL_CObjGetInterest})
    f.stub(getter, [](rt::Cpu& g) { put_vec(g, g.regs.gpr[4], {1, 2, 3}); });
  // Copying the same matrix to the destination in r3 makes both ways to the view matrix give equal
  // contents, so they differ in the calls and addresses alone.
  f.stub(at::C_MTXLookAt, [](rt::Cpu& g) {
    for (u32 i = 0; i < 12; ++i) rt::write32(g, g.regs.gpr[3] + 4 * i, rt::read32(g, kView + 4 * i));
  });
  // Reads through the pointers in r4 and r5, seven words for the projection and six for the
  // viewport. It writes into r by reference, so it has to run during the call below, while r is in
  // scope.
  f.stub(at::GXProject, [&r](rt::Cpu& g) {
    for (u32 i = 0; i < 7; ++i) r.pm.push_back(rt::read32(g, g.regs.gpr[4] + 4 * i));
    for (u32 i = 0; i < 6; ++i) r.vp.push_back(rt::read32(g, g.regs.gpr[5] + 4 * i));
  });
  cpu.regs.gpr[3] = kCamera;
  cpu.regs.gpr[4] = kPoint;
  cpu.regs.gpr[5] = kResult;
  // Nonzero makes the function build the view matrix from eye, up and interest; zero takes the
  // camera's own matrix.
  cpu.regs.gpr[6] = look_at;
  r.log = f.call(at::lbVector_WorldToScreen);
  return r;
}

// The call targets in order, so that one comparison covers which functions were called, how often
// and in what sequence.
std::vector<u32> targets(const testing::PortFixture& f) {
  std::vector<u32> out;
  for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
  return out;
}

TEST(Sub15WorldToScreen, AssertsEachCoordinateStrictlyInsideFiftyThousand) {
  struct Case {
    const char* name;
    std::array<u32, 3> point;
    std::vector<std::array<u32, 2>> asserts;  // line, text
  };
  // 0x47435000 is 50000, and the pattern one below it is 49999.99609375, the largest single under
  // the limit. Setting the top bit gives the negative counterpart, so both limits are tested at
  // their edge.
  const u32 inside = 0x47434FFF, fifty = 0x47435000;
  const Case cases[] = {
      {"inside", {inside, inside | 0x80000000, 0}, {}},
      {"x at 50000", {fifty, 0, 0}, {{677, 0x803BA05C}}},
      {"x at -50000", {fifty | 0x80000000, 0, 0}, {{677, 0x803BA05C}}},
      {"y a NaN", {0, 0x7FC00000, 0}, {{678, 0x803BA084}}},
      {"z at -50000, x at 50000", {fifty, 0, fifty | 0x80000000}, {{677, 0x803BA05C}, {679, 0x803BA0AC}}},
      {"y infinite", {0, 0xFF800000, 0}, {{678, 0x803BA084}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Projected r = run(1, c.point, 0);
    const auto asserts = r.f->calls_to(at::__assert);
    // The sizes have to match before the loop, which uses one index for both lists. The order
    // counts as well: x is reported before z.
    ASSERT_EQ(asserts.size(), c.asserts.size());
    for (std::size_t i = 0; i < asserts.size(); ++i) {
      EXPECT_EQ(asserts[i].arg(3), kFile);
      EXPECT_EQ(asserts[i].arg(4), c.asserts[i][0]);
      EXPECT_EQ(asserts[i].arg(5), c.asserts[i][1]);
    }
    // A failed assertion does not stop the function itself.
    EXPECT_EQ(r.f->calls_to(at::GXProject).size(), 1u);
  }
}

TEST(Sub15WorldToScreen, ANullPointAssertsFirst) {
  auto f = fixture({kVectorUnit});
  // The stub throws in order to leave the function at once. If it returned, the function would go
  // on with a point at address 0. The single recorded call shows that the check comes before the
  // projection type is asked for.
  f->stub(at::__assert, [](rt::Cpu&) { throw std::runtime_error("assertion"); });
  f->cpu().regs.gpr[3] = kCamera;
  f->cpu().regs.gpr[4] = 0;
  f->cpu().regs.gpr[5] = kResult;
  EXPECT_THROW(f->call(at::lbVector_WorldToScreen), std::runtime_error);
  ASSERT_EQ(f->calls().size(), 1u);
  EXPECT_EQ(f->calls()[0].arg(3), kFile);
  EXPECT_EQ(f->calls()[0].arg(4), 676u);
  EXPECT_EQ(f->calls()[0].arg(5), 0x804D3720u);
}

TEST(Sub15WorldToScreen, OtherProjectionTypesProjectNothing) {
  // These values lie around the two supported types, 1 and 3. For them the function returns 0 in
  // r3 and leaves the caller's result record untouched.
  for (const u8 type : {u8(0), u8(2), u8(4)}) {
    SCOPED_TRACE(int(type));
    Projected r = run(type, {bits(1.0f), bits(2.0f), bits(-3.0f)}, 0);
    EXPECT_EQ(r.f->cpu().regs.gpr[3], 0u);
    EXPECT_EQ(targets(*r.f), (std::vector<u32>{at::TUL_CObjGetProjectionType}));
    EXPECT_EQ(vec_bits(r.f->cpu(), kResult), (std::array<u32, 3>{0xAAAAAAAA, 0xBBBBBBBB, 0xCCCCCCCC}));
    // The local copy of the point is already written.
    EXPECT_EQ(vec_bits(r.f->cpu(), kFrame + 0x9C), (std::array<u32, 3>{bits(1.0f), bits(2.0f), bits(-3.0f)}));
    // The early return also has to put the stack pointer back.
    EXPECT_EQ(r.f->cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST(Sub15WorldToScreen, BuildsTheProjectionArrayAndViewportFromTheCamera) {
  struct Case {
    const char* name;
    u8 type;
    u32 matrix_call;
    // The first number is the kind of projection, 0 for perspective and 1 for orthographic. The
    // other six are matrix elements; orthographic takes m03 and m13 in place of m02 and m12, hence
    // 4 and 14 instead of 3 and 13.
    std::vector<f32> pm;
  };
  const Case cases[] = {
      // m[r][c] = 10r + c + 1: perspective takes m00, m02, m11, m12, m22, m23.
      {"perspective", 1, at::MTXPerspective, {0, 1, 3, 12, 13, 23, 24}},
      {"orthographic", 3, at::MTXOrtho, {1, 1, 4, 12, 14, 23, 24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The translation gives a depth of -3 - 100 = -103, well in front of the eye, so the point
    // reaches GXProject unmoved.
    Projected r = run(c.type, {bits(1.0f), bits(2.0f), bits(-3.0f)}, 0, -100);
    const auto matrix = r.f->calls_to(c.matrix_call);
    ASSERT_EQ(matrix.size(), 1u);
    // The matrix fills 0x40 bytes from +0x08, so its fourth row covers the first words of the
    // projection array at +0x38. The array takes its elements from the first three rows, which end
    // just before it.
    EXPECT_EQ(matrix[0].arg(3), kFrame + 0x08);
    if (c.type == 1) {
      EXPECT_EQ(matrix[0].farg(1), 60.0);
      EXPECT_EQ(matrix[0].farg(2), 1.5);
      EXPECT_EQ(matrix[0].farg(3), 1.0);
      EXPECT_EQ(matrix[0].farg(4), 1000.0);
    } else {
      // The call wants top, bottom, left, right, near, far, while the camera record has near and
      // far at lower offsets than the other four.
      const f64 expected[] = {60, 1.5, -3, 3, 1, 1000};
      for (u32 i = 0; i < 6; ++i) EXPECT_EQ(matrix[0].farg(i + 1), expected[i]) << "f" << i + 1;
    }
    std::vector<u32> pm;
    for (const f32 v : c.pm) pm.push_back(bits(v));
    EXPECT_EQ(r.pm, pm);
    // Left and top, then the sizes 650 - 10 = 640 and 500 - 20 = 480, then a depth range from 0 to
    // 1.
    EXPECT_EQ(r.vp, (std::vector<u32>{bits(10.0f), bits(20.0f), bits(640.0f), bits(480.0f), 0, bits(1.0f)}));
    const auto project = r.f->calls_to(at::GXProject);
    ASSERT_EQ(project.size(), 1u);
    EXPECT_EQ(project[0].arg(3), kView);
    EXPECT_EQ(project[0].arg(4), kFrame + 0x38);
    EXPECT_EQ(project[0].arg(5), kFrame + 0x54);
    EXPECT_EQ(project[0].arg(6), kResult);
    EXPECT_EQ(project[0].arg(7), kResult + 4);
    EXPECT_EQ(project[0].arg(8), kResult + 8);
    EXPECT_EQ(project[0].farg(1), 1.0);
    EXPECT_EQ(project[0].farg(2), 2.0);
    EXPECT_EQ(project[0].farg(3), -3.0);
    // Success returns the address of the result record, where an unsupported type returns 0.
    EXPECT_EQ(r.f->cpu().regs.gpr[3], kResult);
    EXPECT_EQ(r.f->cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST(Sub15WorldToScreen, TheViewMatrixComesFromTheCameraOrALookAt) {
  Projected own = run(1, {0, 0, bits(-5.0f)}, 0);
  EXPECT_EQ(targets(*own.f), (std::vector<u32>{at::TUL_CObjGetProjectionType, at::MTXPerspective,
                                               at::TUL_CObjGetViewingMtxPtr, at::GXProject}));
  EXPECT_EQ(own.f->calls_to(at::TUL_CObjGetViewingMtxPtr)[0].arg(3), kCamera);

  Projected look = run(1, {0, 0, bits(-5.0f)}, 1);
  EXPECT_EQ(targets(*look.f),
            (std::vector<u32>{at::TUL_CObjGetProjectionType, at::MTXPerspective, at::TUL_CObjGetEyePosition,
                              at::TUL_CObjGetUpVector, at::TUL_CObjGetInterest, at::C_MTXLookAt, at::GXProject}));
  const auto calls = look.f->calls();
  EXPECT_EQ(calls[2].arg(3), kCamera);
  // The point's copy, up, eye and interest lie at +0x9C, +0xA8, +0xB4 and +0xC0, 12 bytes each
  // without gaps, right after the 0x30 bytes of the matrix at +0x6C. A store one word too long
  // would hit the next record.
  EXPECT_EQ(calls[2].arg(4), kFrame + 0xB4);
  EXPECT_EQ(calls[3].arg(4), kFrame + 0xA8);
  EXPECT_EQ(calls[4].arg(4), kFrame + 0xC0);
  EXPECT_EQ(calls[5].arg(3), kFrame + 0x6C);
  EXPECT_EQ(calls[5].arg(4), kFrame + 0xB4);
  EXPECT_EQ(calls[5].arg(5), kFrame + 0xA8);
  EXPECT_EQ(calls[5].arg(6), kFrame + 0xC0);
  EXPECT_EQ(calls[6].arg(3), kFrame + 0x6C);
}

TEST(Sub15WorldToScreen, APointBehindOrAtTheEyeIsPushedToDepthMinusOneHundredth) {
  const f32 hundredth = single(0x3C23D70A);
  struct Case {
    const char* name;
    u32 z;
    // With this depth row the depth equals z. At z = 5 the shift is -5 - 0.01, and adding it gives
    // about -0.01, written out so that it rounds step by step like the function. The test is a
    // strict "greater than", so -0.01 itself and a NaN stay as they are.
    f32 projected_z;  // the view's depth row is (0, 0, 1, 0)
  };
  const Case cases[] = {
      {"in front", bits(-5.0f), -5.0f},
      {"exactly -0.01: not moved", 0xBC23D70A, -hundredth},
      {"at the eye", 0, -hundredth},
      {"behind", bits(5.0f), (-5.0f - hundredth) + 5.0f},
      {"a NaN depth: not moved", 0x7FC00000, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Projected r = run(1, {bits(1.0f), bits(2.0f), c.z}, 0);
    const auto project = r.f->calls_to(at::GXProject);
    ASSERT_EQ(project.size(), 1u);
    EXPECT_EQ(project[0].farg(1), 1.0);
    EXPECT_EQ(project[0].farg(2), 2.0);
    // A NaN is unequal to itself, so this row compares the bits that the argument would have when
    // stored as a single.
    if (std::isnan(c.projected_z)) {
      EXPECT_EQ(ppc::stfs_bits(project[0].farg(3)), 0x7FC00000u);
    } else {
      EXPECT_EQ(f32(project[0].farg(3)), c.projected_z);
    }
    // The caller's record keeps its values.
    EXPECT_EQ(vec_bits(r.f->cpu(), kPoint), (std::array<u32, 3>{bits(1.0f), bits(2.0f), c.z}));
  }
}

// The depth is computed from the caller's record (read again after the
// copy), the projection from the copy: a change of the record between the
// two shows which is read where.
TEST(Sub15WorldToScreen, TheDepthTestReadsTheCallersRecordAndTheProjectionTheCopy) {
  Projected r =
      run(1, {bits(1.0f), bits(2.0f), bits(-5.0f)}, 0, 0, [](rt::Cpu& g) { rt::write32(g, kPoint + 8, bits(3.0f)); });
  const auto project = r.f->calls_to(at::GXProject);
  ASSERT_EQ(project.size(), 1u);
  const f32 hundredth = single(0x3C23D70A);
  // Depth 3 > -0.01: k = -3 - 0.01 moves the copy's z, -5, to -5 + k.
  EXPECT_EQ(f32(project[0].farg(3)), -5.0f + (-3.0f - hundredth));
}

TEST(Sub15WorldToScreen, MatchesItsGuestCode) {
  std::vector<std::array<u32, 3>> points;
  // The range goes past 50000 on both sides, so some points fail the range assertions. The second
  // set stays within 2 of the origin, where the push to the front is more likely to matter.
  const std::vector<u32> random = random_in(0x0E2E, 3 * 700, -60000.0, 60000.0);
  for (std::size_t i = 0; i + 3 <= random.size(); i += 3) points.push_back({random[i], random[i + 1], random[i + 2]});
  const std::vector<u32> near = random_in(0x0E2F, 3 * 300, -2.0, 2.0);
  for (std::size_t i = 0; i + 3 <= near.size(); i += 3) points.push_back({near[i], near[i + 1], near[i + 2]});
  // -0.01 with its two neighbouring singles, both zeros and a NaN: the values at which the depth
  // comparison can change its answer.
  for (const u32 z : {0xBC23D70Au, 0xBC23D709u, 0xBC23D70Bu, 0u, 0x80000000u, 0x7FC00000u})
    points.push_back({bits(1.0f), bits(-2.0f), z});
  auto b = bench({kVectorUnit});
  const std::vector<u32> eyes = random_in(0x0E30, 9, -10.0, 10.0);
  expect_rows(
      *b, at::lbVector_WorldToScreen, points.size() * 2,
      [&](rt::Cpu& g, std::size_t i) {
        // Types cycle with period 5 and the look-at flag with period 2, so ten rows cover their
        // combinations. A point takes two neighbouring rows, one for each way to the view matrix.
        const u8 types[] = {1, 3, 1, 3, 2};
        put_camera(g, types[i % 5]);
        // The camera's viewing matrix at +0x54 and its eye, up and interest.
        const std::vector<u32> view = random_in(0x0E31 + i % 17, 12, -1.0, 1.0);
        for (u32 k = 0; k < 12; ++k) rt::write32(g, kCamera + 0x54 + 4 * k, view[k]);
        for (u32 k = 0; k < 9; ++k) rt::write32(g, kCamera + 0x90 + 4 * k, eyes[k]);
        // This is the y of the up vector, which starts at +0x9C. It has to come after the loop
        // above, which fills the same word with a random value.
        rt::write32(g, kCamera + 0xA0, bits(5.0f));  // up (x, 5, z): not along the line of sight
        put_vec_bits(g, kPoint, points[i / 2]);
        g.regs.gpr[3] = kCamera;
        g.regs.gpr[4] = kPoint;
        g.regs.gpr[5] = kResult;
        g.regs.gpr[6] = u32(i % 2);
      },
      "points");
}

}  // namespace
}  // namespace korv::game::sub15_tests
