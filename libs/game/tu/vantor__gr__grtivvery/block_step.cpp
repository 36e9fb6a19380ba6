// One frame of one cell of the tivvery grid: a detonation finished, a
// touched falling block broken, gravity, riding on a moving block below,
// landing with the riders, and the block's two joints moved to its height.
#include "game/shared/float_compare.h"
#include "game/shared/joint_translation_steps.h"
#include "game/tu/vantor__gr__grtivvery/blocks.h"
#include "game/tu/vantor__gr__grtivvery/ports.h"

namespace korv::game::tu::u_vantor_gr_grtivvery {
namespace {

namespace p = tivvery_params;
namespace tb = tivvery_block;

// The two joints of a block from the vector at r1+0x34: the model's as it
// is, the stage joint's divided by the stage factor. K numbers the update
// among the function's three (two markings and four asserts each).
template <u32 K>
void update_joints(Cpu& cpu, u32 block, u32 vector) {
  // The model comes first because the loop below scales the vector in place; the caller gets it
  // back scaled and must refill it before using it again.
  const u32 model = rt::read32(cpu, block + tb::model);
  set_joint_translation<kBody, 2 * K, 4 * K>(cpu, kJointTexts, at::lbl_803E7648,
                                             rt::read32(cpu, model + tul_gobj::object), vector);
  // The reciprocal is rounded to single precision once and then multiplied in, which can differ in
  // the last bit from dividing each component. With a factor of 2.0, a height of 30.0 becomes 15.0
  // for the stage joint.
  const f64 factor = ppc::fdivs(1.0, stage_factor<K>(cpu));
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, vector + 4 * i, ppc::fmuls(f32_at(cpu, vector + 4 * i), factor));
  set_joint_translation<kBody, 2 * K + 1, 4 * K + 2>(cpu, kJointTexts, at::lbl_803E7648,
                                                     rt::read32(cpu, block + tb::joint), vector);
}

void fill_vector(Cpu& cpu, u32 vector, f64 x, f64 y) {
  store_f32(cpu, vector, x);
  store_f32(cpu, vector + 4, y);
  store_f32(cpu, vector + 8, 0.0);
}

}  // namespace

// Takes the map object in r3, the column in r4 and the row in r5. The lambdas read guest memory
// anew on each call, so a height stored midway is seen by every later test.
void grTivvery_80215ED8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x78);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], col = r.gpr[4], row = r.gpr[5], vector = r.gpr[1] + 0x34;
  const u32 gp = ground_of(cpu, gobj);
  const auto block_at = [&](u32 i) { return tivvery_block_address(cpu, gp, i, col); };
  const auto home_y = [&](u32 i) { return f32_at(cpu, tivvery_home_address(cpu, gp, i, col) + 4); };
  const auto home_x = [&](u32 i) { return f32_at(cpu, tivvery_home_address(cpu, gp, i, col)); };
  const auto height = [&](u32 i) { return f32_at(cpu, block_at(i) + tb::height); };
  const u32 block = block_at(row);

  if (block_state(cpu, block) == tb::kEmpty || block_flag(cpu, block, tb::kRemove)) return;
  // A detonating block no longer moves. It waits until the material call on its item returns
  // nonzero, then asks for removal, and from then on the check above skips it.
  if (block_flag(cpu, block, tb::kDetonating)) {
    if (call_from<kBody, at::grMaterial_801C8E48>(cpu, {rt::read32(cpu, block + tb::item)}) != 0)
      set_block_flag(cpu, block, tb::kRemove, true);
    return;
  }
  const u32 state = block_state(cpu, block);
  // Riders are moved by the falling block beneath them, in the loops further down, and resting
  // blocks have nothing to do.
  if (state == tb::kRiding || state == tb::kResting) return;

  if (state == tb::kFalling) {
    // The touch is consumed before the break, and the block does not drop this frame, though the
    // landing test and the joint update still run.
    if (block_flag(cpu, block, tb::kTouched)) {
      store_f32(cpu, block + tb::fall_speed, 0.0);
      set_block_flag(cpu, block, tb::kTouched, false);
      call_from<kBody, at::grTivvery_802159B8>(cpu, {gp, col, row, 0});
    } else {
      // Fall speed counts downward as positive. With speed 1.5, acceleration 0.5 and a limit of
      // 1.75, the sum 2.0 is cut to 1.75 and a height of 40.0 becomes 38.25.
      store_f32(cpu, block + tb::fall_speed,
                ppc::fadds(f32_at(cpu, block + tb::fall_speed), param_f32(cpu, p::fall_acceleration)));
      if (fcmp_greater(r, f32_at(cpu, block + tb::fall_speed), param_f32(cpu, p::max_fall_speed)))
        store_f32(cpu, block + tb::fall_speed, param_f32(cpu, p::max_fall_speed));
      store_f32(cpu, block + tb::height, ppc::fsubs(height(row), f32_at(cpu, block + tb::fall_speed)));
      // Row 0 has no cell below, and row - 1 would wrap around.
      if (row > 0) {
        const u32 below = block_state(cpu, block_at(row - 1));
        if (below == tb::kFalling || below == tb::kRiding) {
          const f64 gap = ppc::fsubs(home_y(row), home_y(row - 1));
          const f64 distance = ppc::fsubs(height(row), height(row - 1));
          // Homes at 20 and 10 give a gap of 10; heights of 33 and 25 are only 8 apart, so the
          // block starts riding at 35.
          if (fcmp_greater(r, gap, distance)) {
            set_block_state(cpu, block, tb::kRiding);
            store_f32(cpu, block + tb::height, ppc::fadds(gap, height(row - 1)));
          }
        }
      }
    }
    // The test is strict: a block exactly at its home height lands only on a later frame.
    if (fcmp_greater(r, home_y(row), height(row))) {
      store_f32(cpu, block + tb::height, home_y(row));
      set_block_state(cpu, block, tb::kResting);
      set_block_flag(cpu, block, tb::kLanded, true);
      // Riders land along with their carrier, upward until the first cell that is not riding.
      for (u32 i = row + 1; i <= 4 && block_state(cpu, block_at(i)) == tb::kRiding; ++i) {
        const u32 rider = block_at(i);
        store_f32(cpu, rider + tb::height, home_y(i));
        set_block_state(cpu, rider, tb::kResting);
        set_block_flag(cpu, rider, tb::kLanded, true);
        fill_vector(cpu, vector, home_x(i), height(i));
        update_joints<0>(cpu, rider, vector);
      }
    } else {
      // Goes upward because each rider's height builds on the one just stored below it.
      for (u32 i = row + 1; i <= 4 && block_state(cpu, block_at(i)) == tb::kRiding; ++i) {
        store_f32(cpu, vector, home_x(i));
        store_f32(cpu, vector + 4, ppc::fadds(ppc::fsubs(home_y(i), home_y(i - 1)), height(i - 1)));
        store_f32(cpu, vector + 8, 0.0);
        // Must precede update_joints, which would leave the scaled height in the vector.
        rt::write32(cpu, block_at(i) + tb::height, rt::read32(cpu, vector + 4));
        update_joints<1>(cpu, block_at(i), vector);
      }
    }
  }
  // Refilled because the rider loops have used the same vector.
  fill_vector(cpu, vector, home_x(row), height(row));
  update_joints<2>(cpu, block, vector);
}

}  // namespace korv::game::tu::u_vantor_gr_grtivvery
