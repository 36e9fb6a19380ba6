// Each frame's camera pan and light orbit: the interest point moved along
// the camera's left and up directions and kept strictly inside a box, the
// eye put on the orbit of the viewer's pitch, yaw and distance, and every
// light of the current set turned by the scene's pitch and yaw, block by
// block as the guest runs them.
#include "game/records/gobj.h"
#include "game/records/toy.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/block_call.h"
#include "game/tu/vantor__ty__toy/ports.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

namespace orbit {
// The entry address doubles as the first label of the dispatch in the function below, so `self`
// names both the function and its opening block.
constexpr u32 self = at::_Toy_8030715C;
// The locals end at 232, where the eye's three floats stop. The saved registers sit above them:
// r27 to r31 from 236, f30 at 256 and f31 at 264. The matrix takes 48 bytes from 136, so it ends
// exactly where the interest point starts at 184.
constexpr u32 kFrame = 272;
// The frame's locals.
constexpr u32 kEuler = 52, kLeft = 64, kUp = 76, kMatrix = 136, kInterest = 184, kFirstInterest = 196,
              kLightPoint = 208, kEye = 220;
// Labels named for a call are the addresses after its `bl`. The call returns there, so the same
// number serves as link value and as next block.
constexpr u32 after_first_interest = 0x80307198, after_interest = 0x803071A4, after_up = 0x803071B0,
              after_up_scale = 0x803071C0, after_up_add = 0x803071D0, after_left = 0x803071DC,
              after_left_scale = 0x803071EC, box_low_x = 0x803071FC, box_low_y = 0x80307210,
              box_low_z = 0x80307220, box_high_x = 0x80307230, box_high_y = 0x80307240,
              box_high_z = 0x8030724C, box_leave = 0x80307258, set_interest = 0x8030725C,
              after_set_interest = 0x80307268, after_pitch_matrix = 0x80307294, after_pitch_turn = 0x803072A4,
              after_yaw_matrix = 0x803072C0, after_yaw_turn = 0x803072D0, after_eye = 0x8030730C,
              light_start = 0x80307328, animated_position = 0x8030735C, after_get_position = 0x80307368,
              base_position = 0x8030736C, follow_test = 0x80307384, follow_position = 0x80307390,
              turn_position = 0x803073A8, after_turn_position = 0x803073B4, after_set_position = 0x803073C0,
              after_get_interest = 0x803073CC, interest_follow_test = 0x803073D4, follow_interest = 0x803073E0,
              base_interest = 0x803073FC, turn_interest = 0x80307414, after_turn_interest = 0x80307420,
              next_light = 0x8030742C, chain_end = 0x8030743C, chain_next = 0x80307444, take_next = 0x80307448,
              loop_test = 0x8030744C, epilogue = 0x80307454;
}  // namespace orbit

// Offset of the link to the next light in the chain; a zero link ends it.
constexpr u32 kLightNext = 0x0C;
// The axis is passed as a character code: 120 is 'x' and 121 is 'y'.
constexpr u32 kAxisX = 120, kAxisY = 121;

// lfs into both halves of f[n].
void lfs(Cpu& cpu, u32 n, u32 addr) { set_fpr(cpu.regs, n, f32_at(cpu, addr)); }

// Three words copied as the guest does: two loads and stores, then the third.
void copy3(Cpu& cpu, u32 to, u32 from) {
  rt::Regs& r = cpu.regs;
  // The words go through integer registers, so the float bits are copied unchanged. Afterwards r3
  // holds the first word and r0 the third.
  r.gpr[3] = rt::read32(cpu, from);
  r.gpr[0] = rt::read32(cpu, from + 4);
  rt::write32(cpu, to, r.gpr[3]);
  rt::write32(cpu, to + 4, r.gpr[0]);
  r.gpr[0] = rt::read32(cpu, from + 8);
  rt::write32(cpu, to + 8, r.gpr[0]);
}

// fcmpo cr0 of a component with the bound, then cror eq with lt (below) or
// gt (above): whether the component is on the bound or outside it.
bool outside(Cpu& cpu, u32 component, u32 side) {
  rt::Regs& r = cpu.regs;
  // The bound must already be in f0; the box blocks load it once for three components.
  ppc::fcmp(r, 0, r.fpr[component].ps0, r.fpr[0].ps0);
  // Equality counts as outside, which keeps the point strictly inside: a component exactly on the
  // bound gives true.
  const bool set = (r.cr & (rt::cr_bit(side) | rt::cr_bit(2))) != 0;
  // The merged result goes back into the eq bit, as cror leaves it, so the guest's condition
  // register matches after each test.
  r.cr = (r.cr & ~rt::cr_bit(2)) | (set ? rt::cr_bit(2) : 0);
  return set;
}
// These are bit numbers within cr0, lt and gt, and are handed to cr_bit as they stand.
constexpr u32 kBelow = 0, kAbove = 1;

bool light_follows(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // r27 must hold the address of the current light's flag byte, which light_start sets. The byte
  // is read afresh at each test, and r0 and cr0 are left as the guest leaves them.
  r.gpr[0] = rt::read8(cpu, r.gpr[27]);
  ppc::cmplw(r, 0, r.gpr[0], 0);
  return r.gpr[0] != 0;
}

}  // namespace

// f1 = pan along the camera's left direction, f2 = pan along its up
// direction (applied negated).
void _Toy_8030715C(Cpu& cpu) {
  namespace b = orbit;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  // The offset is added to r1 at the moment of the call, so this is valid only between enter_frame
  // and the epilogue's release of the frame.
  auto sp = [&](u32 offset) { return r.gpr[1] + offset; };
  u32 pc = b::self;
  // Each pass runs one block, which sets pc to the block that follows it.
  for (;;) {
    switch (pc) {
      case b::self:
        enter_frame(cpu, b::kFrame);
        save_fpr(cpu, 31, 264);
        // The pans move to f31 and f30, whose old values were just saved, because f1 and f2 do not
        // survive the calls before they are used.
        r.fpr[31].ps0 = r.fpr[1].ps0;
        r.gpr[4] = sp(b::kFirstInterest);
        save_fpr(cpu, 30, 256);
        r.fpr[30].ps0 = r.fpr[2].ps0;
        save_gprs(cpu, 27, 236);
        // r28 is the viewer until the eye is set, then becomes the light index. r30 stays the
        // light state to the end.
        r.gpr[28] = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E68);
        r.gpr[30] = rt::read32(cpu, toy::sbss::Toy_sbss_804D6ED4);
        r.gpr[3] = rt::read32(cpu, r.gpr[28] + toy::viewer::viewer_gobj);
        r.gpr[27] = rt::read32(cpu, r.gpr[3] + tul_gobj::object);
        r.gpr[3] = r.gpr[27];
        pc = call_block(cpu, at::TUL_CObjGetInterest, b::after_first_interest);
        break;
      case b::after_first_interest:
        r.gpr[3] = r.gpr[27];
        // This copy of the interest point is the one the pans change; the camera keeps its own
        // until the box tests have passed.
        r.gpr[4] = sp(b::kInterest);
        pc = call_block(cpu, at::TUL_CObjGetInterest, b::after_interest);
        break;
      case b::after_interest:
        r.gpr[3] = r.gpr[27];
        r.gpr[4] = sp(b::kUp);
        pc = call_block(cpu, at::TUL_CObjGetUpVector, b::after_up);
        break;
      case b::after_up:
        r.fpr[1].ps0 = ppc::fneg(r.fpr[30].ps0);
        r.gpr[3] = sp(b::kUp);
        // Source and destination are the same, so the up vector is scaled in place.
        r.gpr[4] = r.gpr[3];
        pc = call_block(cpu, at::PSVECScale, b::after_up_scale);
        break;
      case b::after_up_scale:
        r.gpr[3] = sp(b::kUp);
        r.gpr[4] = sp(b::kInterest);
        // The sum is written back over the interest point, and the left pan is later added on top
        // of it.
        r.gpr[5] = r.gpr[4];
        pc = call_block(cpu, at::PSVECAdd, b::after_up_add);
        break;
      case b::after_up_add:
        r.gpr[3] = r.gpr[27];
        r.gpr[4] = sp(b::kLeft);
        pc = call_block(cpu, at::TUL_CObjGetLeftVector, b::after_left);
        break;
      case b::after_left:
        r.fpr[1].ps0 = r.fpr[31].ps0;
        r.gpr[3] = sp(b::kLeft);
        r.gpr[4] = r.gpr[3];
        pc = call_block(cpu, at::PSVECScale, b::after_left_scale);
        break;
      case b::after_left_scale:
        r.gpr[3] = sp(b::kLeft);
        r.gpr[4] = sp(b::kInterest);
        r.gpr[5] = r.gpr[4];
        pc = call_block(cpu, at::PSVECAdd, b::box_low_x);
        break;
      case b::box_low_x:
        // f0 keeps the low bound for all three low tests, and f1 to f3 keep x, y and z for the
        // high tests too.
        set_fpr(r, 0, sda2_f32(cpu, at::interest_low));
        lfs(cpu, 1, sp(b::kInterest));
        // Leaving here drops the whole update, not just this axis: the interest point, the eye and
        // the lights all stay as they were.
        pc = outside(cpu, 1, kBelow) ? b::epilogue : b::box_low_y;
        break;
      case b::box_low_y:
        lfs(cpu, 2, sp(b::kInterest + 4));
        pc = outside(cpu, 2, kBelow) ? b::epilogue : b::box_low_z;
        break;
      case b::box_low_z:
        lfs(cpu, 3, sp(b::kInterest + 8));
        pc = outside(cpu, 3, kBelow) ? b::epilogue : b::box_high_x;
        break;
      case b::box_high_x:
        // Only the bound changes; the components are still in f1 to f3.
        set_fpr(r, 0, sda2_f32(cpu, at::interest_high));
        pc = outside(cpu, 1, kAbove) ? b::epilogue : b::box_high_y;
        break;
      case b::box_high_y:
        pc = outside(cpu, 2, kAbove) ? b::epilogue : b::box_high_z;
        break;
      case b::box_high_z:
        pc = outside(cpu, 3, kAbove) ? b::box_leave : b::set_interest;
        break;
      case b::box_leave:
        pc = b::epilogue;
        break;
      case b::set_interest:
        r.gpr[3] = r.gpr[27];
        r.gpr[4] = sp(b::kInterest);
        pc = call_block(cpu, at::TUL_CObjSetInterest, b::after_set_interest);
        break;
      // The orbit offset (c, c, distance) turned about x by the pitch.
      case b::after_set_interest:
        set_fpr(r, 0, sda2_f32(cpu, at::zero_ref));
        r.gpr[3] = sp(b::kMatrix);
        r.gpr[4] = kAxisX;
        store_f32(cpu, sp(b::kEye), r.fpr[0].ps0);
        store_f32(cpu, sp(b::kEye + 4), r.fpr[0].ps0);
        // The distance goes in as z, so before any turn the eye lies along the z axis from the
        // interest point, apart from the constant in x and y.
        lfs(cpu, 0, r.gpr[28] + toy::viewer::distance);
        store_f32(cpu, sp(b::kEye + 8), r.fpr[0].ps0);
        set_fpr(r, 1, sda2_f32(cpu, at::turn_rate));
        lfs(cpu, 0, r.gpr[28] + toy::viewer::pitch);
        // The product is the angle in radians that MTXRotRad expects.
        set_fpr(r, 1, ppc::fmuls(r.fpr[1].ps0, r.fpr[0].ps0));
        pc = call_block(cpu, at::MTXRotRad, b::after_pitch_matrix);
        break;
      case b::after_pitch_matrix:
        r.gpr[3] = sp(b::kMatrix);
        r.gpr[4] = sp(b::kEye);
        r.gpr[5] = r.gpr[4];
        // The SR form applies only the rotation part of the matrix, and it turns the offset in
        // place.
        pc = call_block(cpu, at::PSMTXMultVecSR, b::after_pitch_turn);
        break;
      // Then about y by the negated yaw.
      case b::after_pitch_turn:
        lfs(cpu, 0, r.gpr[28] + toy::viewer::yaw);
        r.gpr[3] = sp(b::kMatrix);
        set_fpr(r, 1, sda2_f32(cpu, at::turn_rate));
        r.gpr[4] = kAxisY;
        // The yaw must come after the pitch. Turning about y first would swing the offset away
        // from the z axis, and the turn about x would then no longer be a plain tilt.
        r.fpr[0].ps0 = ppc::fneg(r.fpr[0].ps0);
        set_fpr(r, 1, ppc::fmuls(r.fpr[1].ps0, r.fpr[0].ps0));
        pc = call_block(cpu, at::MTXRotRad, b::after_yaw_matrix);
        break;
      case b::after_yaw_matrix:
        r.gpr[3] = sp(b::kMatrix);
        r.gpr[4] = sp(b::kEye);
        r.gpr[5] = r.gpr[4];
        pc = call_block(cpu, at::PSMTXMultVecSR, b::after_yaw_turn);
        break;
      case b::after_yaw_turn:
        // The turned offset plus the panned interest point gives the eye. An offset of (0, 4, 10)
        // around (1, 2, 3) puts it at (1, 6, 13). The call's arguments are set between the
        // additions.
        for (u32 k = 0; k < 3; ++k) {
          lfs(cpu, 1, sp(b::kEye + 4 * k));
          lfs(cpu, 0, sp(b::kInterest + 4 * k));
          if (k == 0) r.gpr[3] = r.gpr[27];
          if (k == 1) r.gpr[4] = sp(b::kEye);
          set_fpr(r, 0, ppc::fadds(r.fpr[1].ps0, r.fpr[0].ps0));
          store_f32(cpu, sp(b::kEye + 4 * k), r.fpr[0].ps0);
        }
        pc = call_block(cpu, at::TUL_CObjSetEyePosition, b::after_eye);
        break;
      case b::after_eye:
        r.gpr[3] = rt::read32(cpu, r.gpr[30] + toy::lights::light_set_gobj);
        // r31 steps through the base points by 12 bytes a light, while r28 counts lights for the
        // one-byte flags. The viewer pointer and both pans are finished with, so r28, f30 and f31
        // can be reused.
        r.gpr[31] = r.gpr[30];
        set_fpr(r, 30, sda2_f32(cpu, at::turn_rate));
        r.gpr[28] = 0;
        r.gpr[29] = rt::read32(cpu, r.gpr[3] + tul_gobj::object);
        set_fpr(r, 31, sda2_f32(cpu, at::zero_ref));
        pc = b::loop_test;
        break;
      // One light: the Euler angles of the scene's turn, the position from
      // the light (when it follows its animation) or from its base.
      case b::light_start:
        // For the third light r28 is 2 and r31 is r30 + 24, so flag and base point belong to the
        // same light. r27 no longer holds the camera.
        r.gpr[27] = r.gpr[30] + r.gpr[28] + toy::lights::follows_animation;
        lfs(cpu, 0, r.gpr[30] + toy::lights::pitch);
        set_fpr(r, 1, ppc::fmuls(r.fpr[30].ps0, r.fpr[0].ps0));
        store_f32(cpu, sp(b::kEuler), r.fpr[1].ps0);
        lfs(cpu, 0, r.gpr[30] + toy::lights::yaw);
        // The yaw is negated here just as it is for the eye.
        r.fpr[0].ps0 = ppc::fneg(r.fpr[0].ps0);
        set_fpr(r, 0, ppc::fmuls(r.fpr[30].ps0, r.fpr[0].ps0));
        store_f32(cpu, sp(b::kEuler + 4), r.fpr[0].ps0);
        store_f32(cpu, sp(b::kEuler + 8), r.fpr[31].ps0);
        pc = light_follows(cpu) ? b::animated_position : b::base_position;
        break;
      case b::animated_position:
        r.gpr[3] = r.gpr[29];
        r.gpr[4] = sp(b::kLightPoint);
        pc = call_block(cpu, at::TUL_LObjGetPosition, b::after_get_position);
        break;
      case b::after_get_position:
        pc = b::follow_test;
        break;
      case b::base_position:
        // The turn works on a copy. The stored base stays unturned, so a steady yaw gives the same
        // position each frame instead of adding up.
        copy3(cpu, sp(b::kLightPoint), r.gpr[31] + toy::lights::base_positions);
        pc = b::follow_test;
        break;
      case b::follow_test:
        pc = light_follows(cpu) ? b::follow_position : b::turn_position;
        break;
      case b::follow_position:
        // A following light's position is stored before it is turned, so the base always holds an
        // unturned point and serves as the start if the flag is later cleared.
        copy3(cpu, r.gpr[31] + toy::lights::base_positions, sp(b::kLightPoint));
        pc = b::turn_position;
        break;
      case b::turn_position:
        r.gpr[3] = sp(b::kLightPoint);
        r.gpr[4] = sp(b::kEuler);
        pc = call_block(cpu, at::lbVector_ApplyEulerRotation, b::after_turn_position);
        break;
      case b::after_turn_position:
        r.gpr[3] = r.gpr[29];
        r.gpr[4] = sp(b::kLightPoint);
        pc = call_block(cpu, at::TUL_LObjSetPosition, b::after_set_position);
        break;
      case b::after_set_position:
        r.gpr[3] = r.gpr[29];
        // The buffer is reused for the interest point, which is fine only because the turned
        // position has already been set.
        r.gpr[4] = sp(b::kLightPoint);
        pc = call_block(cpu, at::TUL_LObjGetInterest, b::after_get_interest);
        break;
      case b::after_get_interest:
        // A zero result means the light has no interest point, so the second half is skipped.
        ppc::cmpw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] == 0 ? b::next_light : b::interest_follow_test;
        break;
      case b::interest_follow_test:
        pc = light_follows(cpu) ? b::follow_interest : b::base_interest;
        break;
      case b::follow_interest:
        // The buffer already holds the light's own interest point from the call above; it is kept
        // as the new base before the turn.
        copy3(cpu, r.gpr[31] + toy::lights::base_interests, sp(b::kLightPoint));
        pc = b::turn_interest;
        break;
      case b::base_interest:
        copy3(cpu, sp(b::kLightPoint), r.gpr[31] + toy::lights::base_interests);
        pc = b::turn_interest;
        break;
      case b::turn_interest:
        r.gpr[3] = sp(b::kLightPoint);
        r.gpr[4] = sp(b::kEuler);
        pc = call_block(cpu, at::lbVector_ApplyEulerRotation, b::after_turn_interest);
        break;
      case b::after_turn_interest:
        r.gpr[3] = r.gpr[29];
        r.gpr[4] = sp(b::kLightPoint);
        pc = call_block(cpu, at::TUL_LObjSetInterest, b::next_light);
        break;
      case b::next_light:
        ppc::cmplw(r, 0, r.gpr[29], 0);
        // Both steps must stay together, also for lights that skipped their interest point, or the
        // flags and base points would slip apart.
        r.gpr[31] += 12;
        r.gpr[28] += 1;
        pc = r.gpr[29] == 0 ? b::chain_end : b::chain_next;
        break;
      case b::chain_end:
        r.gpr[0] = 0;
        pc = b::take_next;
        break;
      case b::chain_next:
        r.gpr[0] = rt::read32(cpu, r.gpr[29] + kLightNext);
        pc = b::take_next;
        break;
      case b::take_next:
        r.gpr[29] = r.gpr[0];
        pc = b::loop_test;
        break;
      case b::loop_test:
        // The chain's end is the only stop, so the flag and base tables need an entry for every
        // light in it. An empty set goes straight to the epilogue.
        ppc::cmplw(r, 0, r.gpr[29], 0);
        pc = r.gpr[29] != 0 ? b::light_start : b::epilogue;
        break;
      case b::epilogue:
        restore_gprs(cpu, 27, 236);
        // The saved link register lies just above the frame, at 276 from r1, so it and the other
        // registers are read back before r1 is raised.
        restore_gpr(cpu, 0, b::kFrame + 4);
        restore_fpr(cpu, 31, 264);
        restore_fpr(cpu, 30, 256);
        r.gpr[1] += b::kFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default:
        no_block("_Toy_8030715C", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_ty_toy
