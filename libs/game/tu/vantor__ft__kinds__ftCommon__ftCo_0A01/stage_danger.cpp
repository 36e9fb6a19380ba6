// The CPU player's danger check of the fighter's position on the current
// stage: a point of interest the stage offers (1), a danger band near the
// blast zones or the active hazard of one stage (2), outside the camera
// bounds (-1), else 0; the vector gets the point or the fighter's position.
// The function runs block by block, a block after each guest call.
#include "game/records/fighter.h"
#include "game/records/stage_info.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

// Runs a guest function as a chain of blocks, each named by its guest address. DangerCheck::run
// keeps asking step for the next address until the epilogue yields kReturned. Tests go from the
// hazard through the offered points and the bands of three stages to the camera, and the first one
// that decides sets the result and skips the rest. Values that must outlive a guest call sit in
// r29 to r31, f29 to f31 or the stack frame, so the blocks depend on the order in which they fill
// and reuse them.
constexpr u32 kSelf = at::ftCo_800A229C;
constexpr u32 kFrame = 96;

// Data of the game.
namespace k {
// These are addresses, not values; the constants are loaded from guest memory when a block needs
// them. The f64 entries go through sda2_f64 and the f32 ones through sda2_f32, and mixing them up
// would read the wrong number of bytes.
constexpr u32 hazard_x = 0x804D88E0;       // f64
constexpr u32 vector_limit = 0x804D8828;   // f64
constexpr u32 zero = 0x804D87D8;           // f32
constexpr u32 middle_factor = 0x804D8868;  // f32
constexpr u32 side_fraction = 0x804D88E8;  // f32
constexpr u32 band_fraction = 0x804D88EC;  // f32
constexpr u32 band_base = 0x804D88F0;      // f64
}  // namespace k

// Frame slots.
constexpr u32 kLevelSlot = 24;
constexpr u32 kLevelOffsetSlot = 28;
// Each vector has room for three words, 32 to 43 and 44 to 55, which keeps both clear of the saved
// registers that start at 60.
constexpr u32 kTiltVector = 32;
constexpr u32 kStageVector = 44;

// Stages with a test of their own.
constexpr i32 kBottomPointStage = 8;
constexpr i32 kBandStage = 3;
constexpr i32 kPlainBandStage = 19;
constexpr i32 kTiltBandStage = 22;

constexpr u32 kInDanger = 2;
// Minus one when the caller reads r3 as signed.
constexpr u32 kOffCamera = 0xFFFFFFFF;

// Blocks.
namespace b {
// The after_ entries are return addresses: call() gives one to the guest call and then returns it
// as the next block to run. The others are reached by plain jumps between blocks.
constexpr u32 after_hazard = 0x800A22CC;
constexpr u32 castle = 0x800A2304;
constexpr u32 after_castle = 0x800A230C;
constexpr u32 stage_id = 0x800A231C;
constexpr u32 after_level = 0x800A2348;
constexpr u32 after_level_bottom = 0x800A234C;
constexpr u32 after_level_right = 0x800A2360;
constexpr u32 after_level_left = 0x800A2368;
constexpr u32 point_test = 0x800A2390;
constexpr u32 after_vector = 0x800A23AC;
constexpr u32 side_tests = 0x800A23B4;
constexpr u32 after_width_left = 0x800A23B8;
constexpr u32 after_width_right = 0x800A23C0;
constexpr u32 after_side_left = 0x800A23D8;
constexpr u32 after_side_right = 0x800A2410;
constexpr u32 vertical_tests = 0x800A2444;
constexpr u32 after_height_bottom = 0x800A2448;
constexpr u32 after_height_top = 0x800A2450;
constexpr u32 after_side_top = 0x800A2468;
constexpr u32 after_side_bottom = 0x800A24A0;
constexpr u32 band = 0x800A24D4;
constexpr u32 after_band_left = 0x800A24D8;
constexpr u32 after_band_right = 0x800A24F4;
constexpr u32 after_band_top = 0x800A2508;
constexpr u32 after_band_bottom = 0x800A2524;
constexpr u32 plain_band = 0x800A255C;
constexpr u32 after_plain_left = 0x800A2560;
constexpr u32 after_plain_right = 0x800A2568;
constexpr u32 after_plain_bottom = 0x800A2570;
constexpr u32 after_plain_top = 0x800A2578;
constexpr u32 after_plain_band_left = 0x800A2580;
constexpr u32 after_plain_band_right = 0x800A259C;
constexpr u32 after_plain_band_top = 0x800A25B0;
constexpr u32 after_plain_band_bottom = 0x800A25CC;
constexpr u32 tilt_band = 0x800A2604;
constexpr u32 after_tilt_bottom = 0x800A2608;
constexpr u32 after_tilt_top = 0x800A2610;
constexpr u32 after_tilt_vector = 0x800A261C;
constexpr u32 after_tilt_low = 0x800A2654;
constexpr u32 after_tilt_high = 0x800A2688;
constexpr u32 camera = 0x800A26B8;
constexpr u32 after_camera = 0x800A26C4;
constexpr u32 in_danger = 0x800A22E4;
constexpr u32 off_camera = 0x800A26CC;
constexpr u32 epilogue = 0x800A26F0;
}  // namespace b
// No block has address 0, so it can end the loop in run.
constexpr u32 kReturned = 0;  // past the epilogue

class DangerCheck {
 public:
  // The link register is copied here because the guest calls made later change r.lr; the epilogue
  // needs the entry value for leave_block_port.
  explicit DangerCheck(Cpu& cpu) : cpu(cpu), r(cpu.regs), entry_lr(cpu.regs.lr) {}

  void run() {
    for (u32 pc = kSelf; pc != kReturned;) pc = step(pc);
  }

 private:
  // Valid only once the entry block has moved the first argument into r30, so pos_x and pos_y
  // depend on that too.
  u32 fighter() const { return r.gpr[30]; }
  f64 pos_x() { return f32_at(cpu, fighter() + fighter::cur_pos); }
  f64 pos_y() { return f32_at(cpu, fighter() + fighter::cur_pos + 4); }
  f64 f(u32 n) const { return r.fpr[n].ps0; }
  // Copies ps0 alone and leaves the target's ps1 as it was.
  void fmr(u32 to, u32 from) { r.fpr[to].ps0 = r.fpr[from].ps0; }
  u32 call(u32 target, u32 next) {
    rt::call_guest(cpu, target, next);
    return next;
  }
  // Relative to the current r1, so it is meaningful only between open_frame and the epilogue's
  // pop.
  u32 slot(u32 offset) const { return r.gpr[1] + offset; }
  // f0 <- the fighter's coordinate; the band fires when it lies beyond f1.
  u32 below(f64 coordinate, u32 otherwise) {
    // A coordinate exactly on the threshold does not fire; control goes on to `otherwise`.
    set_fpr(r, 0, coordinate);
    return fcmp_less(r, f(0), f(1)) ? b::in_danger : otherwise;
  }
  u32 above(f64 coordinate, u32 otherwise) {
    set_fpr(r, 0, coordinate);
    return fcmp_greater(r, f(0), f(1)) ? b::in_danger : otherwise;
  }

  u32 step(u32 pc) {
    switch (pc) {
      case kSelf:
        // The link register is stored at offset 4 before the frame opens, so it lies in the
        // caller's frame and the epilogue finds it at kFrame + 4. Each of r31 and r30 is saved
        // before an argument overwrites it.
        r.gpr[0] = r.lr;
        save_gpr(cpu, 0, 4);
        open_frame(cpu, kFrame);
        save_fpr(cpu, 31, 88);
        save_fpr(cpu, 30, 80);
        save_fpr(cpu, 29, 72);
        save_gpr(cpu, 31, 68);
        r.gpr[31] = r.gpr[4];
        save_gpr(cpu, 30, 64);
        r.gpr[30] = r.gpr[3];
        save_gpr(cpu, 29, 60);
        return call(at::grOlvastra_801F66A4, b::after_hazard);
      case b::after_hazard:
        // The hazard counts only while the stage call reports nonzero and the fighter's x is above
        // the constant; otherwise the check carries on with the next test.
        ppc::cmpw(r, 0, r.gpr[3], 0);
        if (r.gpr[3] != 0) {
          set_fpr(r, 1, pos_x());
          r.fpr[0].ps0 = sda2_f64(cpu, k::hazard_x);
          if (fcmp_greater(r, f(1), f(0))) return b::in_danger;
        }
        return b::castle;
      case b::castle:
        // The caller's vector is the argument, and on a nonzero answer this code returns 1 without
        // writing to the vector itself.
        r.gpr[3] = r.gpr[31];
        return call(at::grCastle_801CDF54, b::after_castle);
      case b::after_castle:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        if (r.gpr[3] != 0) {
          r.gpr[3] = 1;
          return b::epilogue;
        }
        return b::stage_id;
      case b::stage_id:
        r.gpr[3] = at::stage_info;
        // r29 holds the address of the stage id here, not the id; point_test reads the id through
        // it.
        r.gpr[29] = at::stage_info + stage_info::stage_id;
        r.gpr[0] = word(cpu, r.gpr[3] + stage_info::stage_id);
        ppc::cmpw(r, 0, r.gpr[0], u32(kBottomPointStage));
        if (i32(r.gpr[0]) == kBottomPointStage) {
          // The guest call receives two frame addresses, but only the first slot is read back
          // afterwards.
          set_args(cpu, {slot(kLevelSlot), slot(kLevelOffsetSlot)});
          return call(at::Ground_801C4368, b::after_level);
        }
        // From here to point_test, r0 is the flag for "a point was stored"; each way into that
        // block has to set it.
        r.gpr[0] = 0;
        return b::point_test;
      case b::after_level:
        return call(at::Stage_GetBlastZoneBottomOffset, b::after_level_bottom);
      case b::after_level_bottom:
        // f1 is overwritten by the next getter's result, so the bottom offset moves to f31, which
        // survives the call.
        fmr(31, 1);
        set_fpr(r, 0, f32_at(cpu, slot(kLevelSlot)));
        // The point is offered only while the level is above the bottom blast zone.
        if (fcmp_greater(r, f(0), f(31))) return call(at::Stage_GetBlastZoneRightOffset, b::after_level_right);
        r.gpr[0] = 0;
        return b::point_test;
      case b::after_level_right:
        fmr(30, 1);
        return call(at::Stage_GetBlastZoneLeftOffset, b::after_level_left);
      case b::after_level_left: {
        const u32 v = r.gpr[31];
        // The point's x is the sum of the left and right offsets times a factor from guest data,
        // its y is the bottom offset kept in f31, and its z comes from k::zero.
        set_fpr(r, 1, ppc::fadds(f(1), f(30)));
        set_fpr(r, 0, sda2_f32(cpu, k::middle_factor));
        r.gpr[0] = 1;
        set_fpr(r, 0, ppc::fmuls(f(0), f(1)));
        store_f32(cpu, v, f(0));
        store_f32(cpu, v + 4, f(31));
        set_fpr(r, 0, sda2_f32(cpu, k::zero));
        store_f32(cpu, v + 8, f(0));
        return b::point_test;
      }
      case b::point_test:
        ppc::cmpw(r, 0, r.gpr[0], 0);
        if (r.gpr[0] != 0) {
          r.gpr[3] = 1;
          return b::epilogue;
        }
        // r29 changes here from the address of the stage id to the id itself, which after_vector
        // compares.
        r.gpr[29] = word(cpu, r.gpr[29]);
        r.gpr[3] = slot(kStageVector);
        return call(at::grLib_801C9E60, b::after_vector);
      case b::after_vector:
        ppc::cmpw(r, 0, r.gpr[29], u32(kBandStage));
        if (i32(r.gpr[29]) == kBandStage) return b::side_tests;
        ppc::cmpw(r, 0, r.gpr[29], u32(kPlainBandStage));
        if (i32(r.gpr[29]) == kPlainBandStage) return b::plain_band;
        ppc::cmpw(r, 0, r.gpr[29], u32(kTiltBandStage));
        if (i32(r.gpr[29]) == kTiltBandStage) return b::tilt_band;
        // Stages without a band of their own are judged by the camera test alone.
        return b::camera;

      // The band stage: a test toward the side the stage's vector points
      // away from, horizontally and vertically, then a band on all sides.
      case b::side_tests:
        return call(at::Stage_GetBlastZoneLeftOffset, b::after_width_left);
      case b::after_width_left:
        fmr(30, 1);
        return call(at::Stage_GetBlastZoneRightOffset, b::after_width_right);
      case b::after_width_right:
        set_fpr(r, 2, f32_at(cpu, slot(kStageVector)));
        // The width, right minus left, stays in f31 for the side test and again for band_left.
        set_fpr(r, 31, ppc::fsubs(f(1), f(30)));
        r.fpr[0].ps0 = sda2_f64(cpu, k::vector_limit);
        // A vector x below the limit selects the left side; anything else, equality included,
        // selects the right.
        if (fcmp_less(r, f(2), f(0))) return call(at::Stage_GetBlastZoneLeftOffset, b::after_side_left);
        return call(at::Stage_GetBlastZoneRightOffset, b::after_side_right);
      case b::after_side_left:
        set_fpr(r, 2, sda2_f32(cpu, k::side_fraction));
        // Left offset plus a fraction of the width. With zones at -200 and 200 and a fraction of
        // 0.25, the threshold would be -200 + 0.25 * 400 = -100.
        set_fpr(r, 1, ppc::fmadds(f(2), f(31), f(1)));
        return below(pos_x(), b::vertical_tests);
      case b::after_side_right:
        set_fpr(r, 2, sda2_f32(cpu, k::side_fraction));
        // fnmsubs gives f1 - f2 * f31, the mirror of the left threshold measured inwards from the
        // right zone.
        set_fpr(r, 1, ppc::fnmsubs(f(2), f(31), f(1)));
        return above(pos_x(), b::vertical_tests);
      case b::vertical_tests:
        return call(at::Stage_GetBlastZoneBottomOffset, b::after_height_bottom);
      case b::after_height_bottom:
        fmr(30, 1);
        return call(at::Stage_GetBlastZoneTopOffset, b::after_height_top);
      case b::after_height_top:
        set_fpr(r, 2, f32_at(cpu, slot(kStageVector + 4)));
        // The height goes to f29, not f30, because band_left overwrites f30 before band_top reads
        // the height.
        set_fpr(r, 29, ppc::fsubs(f(1), f(30)));
        r.fpr[0].ps0 = sda2_f64(cpu, k::vector_limit);
        // The comparison is the other way round from the horizontal one: above the limit tests the
        // top, and equality falls to the bottom.
        if (fcmp_greater(r, f(2), f(0))) return call(at::Stage_GetBlastZoneTopOffset, b::after_side_top);
        return call(at::Stage_GetBlastZoneBottomOffset, b::after_side_bottom);
      case b::after_side_top:
        set_fpr(r, 2, sda2_f32(cpu, k::side_fraction));
        set_fpr(r, 1, ppc::fnmsubs(f(2), f(29), f(1)));
        return above(pos_y(), b::band);
      case b::after_side_bottom:
        set_fpr(r, 2, sda2_f32(cpu, k::side_fraction));
        set_fpr(r, 1, ppc::fmadds(f(2), f(29), f(1)));
        return below(pos_y(), b::band);
      case b::band:
        return call(at::Stage_GetBlastZoneLeftOffset, b::after_band_left);
      case b::after_band_left:
        return band_left(31, b::after_band_right);
      case b::after_band_right:
        return band_right(b::after_band_top);
      case b::after_band_top:
        return band_top(29, b::after_band_bottom);
      case b::after_band_bottom:
        return band_bottom();

      // The plain band stage: the band alone, on the blast zones' own width
      // and height.
      case b::plain_band:
        return call(at::Stage_GetBlastZoneLeftOffset, b::after_plain_left);
      case b::after_plain_left:
        // f31 serves three times on this path: left offset, then bottom offset, then height. Each
        // value is used up before the next replaces it.
        fmr(31, 1);
        return call(at::Stage_GetBlastZoneRightOffset, b::after_plain_right);
      case b::after_plain_right:
        set_fpr(r, 30, ppc::fsubs(f(1), f(31)));
        return call(at::Stage_GetBlastZoneBottomOffset, b::after_plain_bottom);
      case b::after_plain_bottom:
        fmr(31, 1);
        return call(at::Stage_GetBlastZoneTopOffset, b::after_plain_top);
      case b::after_plain_top:
        set_fpr(r, 31, ppc::fsubs(f(1), f(31)));
        return call(at::Stage_GetBlastZoneLeftOffset, b::after_plain_band_left);
      case b::after_plain_band_left:
        // The width is in f30, which band_left replaces with the inset. That works because the
        // width is read once, while the height waits untouched in f31 for band_top.
        return band_left(30, b::after_plain_band_right);
      case b::after_plain_band_right:
        return band_right(b::after_plain_band_top);
      case b::after_plain_band_top:
        return band_top(31, b::after_plain_band_bottom);
      case b::after_plain_band_bottom:
        return band_bottom();

      // The tilt band stage: one vertical band, scaled by the stage
      // vector's y, on the side its sign names.
      case b::tilt_band:
        return call(at::Stage_GetBlastZoneBottomOffset, b::after_tilt_bottom);
      case b::after_tilt_bottom:
        fmr(31, 1);
        return call(at::Stage_GetBlastZoneTopOffset, b::after_tilt_top);
      case b::after_tilt_top:
        set_fpr(r, 30, ppc::fsubs(f(1), f(31)));
        // Fetched again into a slot of its own, although after_vector already has a copy in
        // kStageVector.
        r.gpr[3] = slot(kTiltVector);
        return call(at::grLib_801C9E60, b::after_tilt_vector);
      case b::after_tilt_vector: {
        set_fpr(r, 3, f32_at(cpu, slot(kTiltVector + 4)));
        set_fpr(r, 0, sda2_f32(cpu, k::zero));
        // f2 becomes the absolute value of the vector's y, so the band widens equally for either
        // sign.
        if (fcmp_less(r, f(3), f(0)))
          r.fpr[2].ps0 = ppc::fneg(f(3));
        else
          r.fpr[2].ps0 = f(3);
        r.fpr[1].ps0 = sda2_f64(cpu, k::band_base);
        r.fpr[0].ps0 = sda2_f64(cpu, k::vector_limit);
        // Computes base * |y| + base, the share of the height the band covers: a y of -0.5 makes
        // it 1.5 times the base. frsp rounds it to single only after the fused step.
        set_fpr(r, 29, ppc::frsp(ppc::fmadd(f(1), f(2), f(1))));
        // A y below the limit puts the band above the bottom zone, any other y below the top zone;
        // just one of the two is tested.
        if (fcmp_less(r, f(3), f(0))) return call(at::Stage_GetBlastZoneBottomOffset, b::after_tilt_low);
        return call(at::Stage_GetBlastZoneTopOffset, b::after_tilt_high);
      }
      case b::after_tilt_low:
        set_fpr(r, 1, ppc::fmadds(f(30), f(29), f(1)));
        return below(pos_y(), b::camera);
      case b::after_tilt_high:
        set_fpr(r, 1, ppc::fnmsubs(f(30), f(29), f(1)));
        return above(pos_y(), b::camera);

      case b::camera:
        r.gpr[3] = fighter() + fighter::cur_pos;
        set_fpr(r, 1, sda2_f32(cpu, k::zero));
        return call(at::Camera_8003118C, b::after_camera);
      case b::after_camera:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        // Nonzero from the camera test means result 0, and on that path no block here writes the
        // vector.
        if (r.gpr[3] != 0) {
          r.gpr[3] = 0;
          return b::epilogue;
        }
        return b::off_camera;
      case b::in_danger:
        return copy_position(kInDanger);
      case b::off_camera:
        return copy_position(kOffCamera);
      case b::epilogue:
        // r3 already holds the result and must not be touched here. The saved link register comes
        // back through r0, and all restores precede the pop because their offsets count from the
        // open frame.
        restore_gpr(cpu, 0, kFrame + 4);
        restore_fpr(cpu, 31, 88);
        restore_fpr(cpu, 30, 80);
        restore_fpr(cpu, 29, 72);
        restore_gpr(cpu, 31, 68);
        restore_gpr(cpu, 30, 64);
        restore_gpr(cpu, 29, 60);
        r.gpr[1] += kFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return kReturned;
      default:
        // Reached only if a block returns an address that has no case above.
        no_block("ftCo_800A229C", pc);
    }
  }

  // The band's four sides, each after its getter: a fraction of the width
  // (in `width`) inside the left and right zones, of the height inside the
  // top and bottom ones; f30 carries each inset to the opposite side.
  u32 band_left(u32 width, u32 next_right) {
    set_fpr(r, 2, sda2_f32(cpu, k::band_fraction));
    set_fpr(r, 0, pos_x());
    // Reads `width` before writing f30, so the caller may pass 30 itself. The inset stays there
    // for band_right.
    set_fpr(r, 30, ppc::fmuls(f(2), f(width)));
    set_fpr(r, 1, ppc::fadds(f(30), f(1)));
    if (fcmp_less(r, f(0), f(1))) return b::in_danger;
    return call(at::Stage_GetBlastZoneRightOffset, next_right);
  }
  u32 band_right(u32 next_top) {
    // f1 now holds the right offset, and f30 still has the inset from band_left, so the sides must
    // run in this order.
    set_fpr(r, 1, ppc::fsubs(f(1), f(30)));
    set_fpr(r, 0, pos_x());
    if (fcmp_greater(r, f(0), f(1))) return b::in_danger;
    return call(at::Stage_GetBlastZoneTopOffset, next_top);
  }
  u32 band_top(u32 height, u32 next_bottom) {
    set_fpr(r, 2, sda2_f32(cpu, k::band_fraction));
    set_fpr(r, 0, pos_y());
    // Replaces the horizontal inset with the vertical one, so band_right has to be finished by
    // now; band_bottom reuses this value.
    set_fpr(r, 30, ppc::fmuls(f(2), f(height)));
    set_fpr(r, 1, ppc::fsubs(f(1), f(30)));
    if (fcmp_greater(r, f(0), f(1))) return b::in_danger;
    return call(at::Stage_GetBlastZoneBottomOffset, next_bottom);
  }
  u32 band_bottom() {
    set_fpr(r, 1, ppc::fadds(f(30), f(1)));
    // Last side of the band: a fighter inside all four goes on to the camera test.
    return below(pos_y(), b::camera);
  }

  // The exits with the fighter's position copied into the vector as words.
  u32 copy_position(u32 result) {
    // Moving the three coordinates as integer words keeps their bits exactly, with no
    // floating-point conversion on the way.
    const u32 v = r.gpr[31];
    const u32 pos = fighter() + fighter::cur_pos;
    r.gpr[4] = word(cpu, pos);
    r.gpr[3] = result;
    r.gpr[0] = word(cpu, pos + 4);
    set_word(cpu, v, r.gpr[4]);
    set_word(cpu, v + 4, r.gpr[0]);
    r.gpr[0] = word(cpu, pos + 8);
    set_word(cpu, v + 8, r.gpr[0]);
    return b::epilogue;
  }

  Cpu& cpu;
  // The guest registers are the machine's working state; apart from entry_lr the object keeps
  // nothing between blocks.
  rt::Regs& r;
  const u32 entry_lr;
};

}  // namespace

void ftCo_800A229C(Cpu& cpu) { DangerCheck(cpu).run(); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
