// The developer trophy viewer's per-frame proc: its frame and dispatch, the
// stick polls with their dead zones, the input hold-off, and the first
// button phase (Z leaves for the trophy list, X saves the view volume and
// switches the close-up). The later phases are in the files beside.
#include "game/block.h"
#include "game/records/interface_sound.h"
#include "game/tu/vantor__ty__toy/ports.h"
#include "game/tu/vantor__ty__toy/second_viewer_blocks.h"

namespace korv::game::tu::u_vantor_ty_toy {
namespace second_viewer {
namespace {

constexpr u32 kPadBase = at::TUL_PadCopyStatus;
constexpr u32 kMainX = 32, kMainY = 36, kCStickX = 40, kCStickY = 44;
constexpr u32 kZ = 0x0010, kX = 0x0400;

// The render-pass masks of the three camera GObjs (high words; the low
// words are 0): opening the close-up, and closing it.
constexpr u32 kPassMask = tul_gobj::gx_link_mask;
constexpr u32 kPassMaskLow = tul_gobj::gx_link_mask_low;
constexpr u32 kOpenMask0 = 0x00480000;
constexpr u32 kCloseMask0 = 0x50480000, kCloseMask1 = 0x80000000, kCloseMask2 = 0x40000000;
constexpr u32 kOpening = 1, kClosed = 3;

// The frustum save, in the small data.
constexpr u32 kSavedTop = toy::sbss::_Toy_sbss_804D6E80;
constexpr u32 kSavedBottom = toy::sbss::_Toy_sbss_804D6E84;
constexpr u32 kSavedRight = toy::sbss::_Toy_sbss_804D6E88;
constexpr u32 kSavedLeft = toy::sbss::_Toy_sbss_804D6E8C;

// The stick polls' first blocks: r3 = r4 = 0, the zero in f1 and the
// threshold in f0, r3 on port 0.
void start_stick_poll(Blocks& b) {
  b.g(3) = 0;
  b.lfs_k(1, at::zero_ref);
  b.g(4) = 0;
  b.lfs_k(0, at::axis_threshold);
  b.g(0) = kPadBase;
  b.g(3) = kPadBase;
}

// A stick value x outside the open dead zone moves towards zero by its
// inner bound and is rescaled; inside it is exactly the zero.
void dead_zone(Blocks& b, u32 x, u32 y) {
  Cpu& cpu = b.cpu;
  b.lfs_k(0, at::dead_low);
  if (b.greater(b.F(x), b.F(0))) {
    b.lfs_k(0, at::dead_high);
    if (b.less(b.F(x), b.F(0))) {
      b.lfs_k(y, at::zero_ref);
      return;
    }
  }
  b.lfs_k(0, at::zero_ref);
  b.g(0) = b.greater(b.F(x), b.F(0)) ? 1 : 0xFFFFFFFF;
  b.g(0) ^= 0x80000000;
  b.r.fpr[2].ps0 = sda2_f64(cpu, at::int_to_float_bias);
  const f64 sign = magic_double(cpu, b.g(1) + kConversionHigh, b.g(0), WordOrder::low_first);
  b.g(0) = 0x43300000;
  b.lfs_k(3, at::dead_high);
  b.lfs_k(0, at::dead_scale);
  b.r.fpr[1].ps0 = sign;
  b.set(1, ppc::fsubs(b.F(1), b.F(2)));
  b.set(1, ppc::fnmsubs(b.F(3), b.F(1), b.F(x)));
  b.set(y, ppc::fdivs(b.F(1), b.F(0)));
}

// The three camera GObjs' render-pass masks, each low word first.
void set_pass_masks(Blocks& b, u32 mask0, u32 mask1, u32 mask2) {
  Cpu& cpu = b.cpu;
  const u32 gobj0 = rt::read32(cpu, b.g(27) + toy::viewer::camera_gobj_0);
  rt::write32(cpu, gobj0 + kPassMaskLow, 0);
  rt::write32(cpu, gobj0 + kPassMask, mask0);
  const u32 gobj1 = rt::read32(cpu, b.g(27) + toy::viewer::camera_gobj_1);
  rt::write32(cpu, gobj1 + kPassMaskLow, 0);
  rt::write32(cpu, gobj1 + kPassMask, mask1);
  const u32 gobj2 = rt::read32(cpu, b.g(27) + toy::viewer::camera_gobj_2);
  rt::write32(cpu, gobj2 + kPassMaskLow, 0);
  rt::write32(cpu, gobj2 + kPassMask, mask2);
}

}  // namespace

u32 input_blocks(Blocks& b, u32 pc) {
  Cpu& cpu = b.cpu;
  auto& g = b.r.gpr;
  switch (pc) {
    // The first joints of the model, and the main stick's x from the first
    // port that pushes it (no port is made the controlling one).
    case 0x8030B588: {
      start_stick_poll(b);
      g[5] = rt::read32(cpu, g[24] + toy::display::model_gobj);
      g[5] = rt::read32(cpu, g[5] + tul_gobj::object);
      g[5] = rt::read32(cpu, g[5] + kJointChild);
      g[23] = g[5];
      g[22] = rt::read32(cpu, g[5] + kJointNext);
      // Without calls the ports' blocks lie closer; the poll ends at the next.
      stick_poll(cpu, stick_poll_blocks(0x8030B5D8), kMainX, 27, false);
      return 0x8030B658;
    }
    case 0x8030B658:
      start_stick_poll(b);
      return stick_poll(cpu, stick_poll_blocks(0x8030B6A0), kMainY, 31, true);
    case 0x8030B744:
      dead_zone(b, 27, 30);
      dead_zone(b, 31, 29);
      start_stick_poll(b);
      return stick_poll(cpu, stick_poll_blocks(0x8030B854), kCStickX, 27, true);
    case 0x8030B8F8:
      start_stick_poll(b);
      return stick_poll(cpu, stick_poll_blocks(0x8030B940), kCStickY, 31, true);
    case 0x8030B9E4:
      dead_zone(b, 27, 28);
      dead_zone(b, 31, 31);
      return 0x8030BAAC;

    // Input held off: one frame less, and nothing else this frame.
    case 0x8030BAAC:
      if (!b.byte_nonzero(kHoldOff, 3)) return 0x8030BAC4;
      g[0] = g[3] - 1;
      rt::write8(cpu, g[27] + kHoldOff, u8(g[0]));
      return kEpilogue;

    // Z in the free view leaves for the trophy list.
    case 0x8030BAC4:
      b.poll(kPadPressed, 0x8030BAF0);
      if (!b.polled(kZ)) return 0x8030BB8C;
      g[3] = interface_sound::kBack;
      b.call(at::lbAudioAx_80024030, 0x8030BB68);
      if (b.byte_nonzero(kState, 0)) return 0x8030BB8C;
      g[3] = 1;
      b.call(at::Toy_80310660, 0x8030BB7C);
      g[3] = g[31];
      b.call(at::TUL_GObj_80390CD4, 0x8030BB84);
      return b.call(at::tyList_803147C4, 0x8030BB88);

    // A close-up transition runs: its step is the whole frame.
    case 0x8030BB8C:
      g[0] = u32(b.view_state());
      ppc::cmpw(b.r, 0, g[0], kOpening);
      if (g[0] == kOpening) {
        g[3] = g[28];
        return b.call(at::_Toy_80308F04, 0x8030BBA4);
      }
      ppc::cmpw(b.r, 0, g[0], kClosed);
      if (g[0] == kClosed) {
        g[3] = g[28];
        return b.call(at::_Toy_80308F04, 0x8030BBB8);
      }
      return 0x8030BBBC;

    // X: the view volume kept and reported, and the close-up switched.
    case 0x8030BBBC:
      b.poll(kPadPressed, 0x8030BBE8);
      if (!b.polled(kX)) return kHeldPolls;
      g[3] = g[28];
      b.call(at::TUL_CObjGetTop, 0x8030BC60);
      b.stfs(1, sda_address(cpu, kSavedTop));
      g[3] = g[28];
      b.call(at::TUL_CObjGetBottom, 0x8030BC6C);
      b.stfs(1, sda_address(cpu, kSavedBottom));
      g[3] = g[28];
      b.call(at::TUL_CObjGetRight, 0x8030BC78);
      b.stfs(1, sda_address(cpu, kSavedRight));
      g[3] = g[28];
      b.call(at::TUL_CObjGetLeft, 0x8030BC84);
      g[3] = 0;
      b.stfs(1, sda_address(cpu, kSavedLeft));
      b.poll(kPadPressed, 0x8030BCB4);
      b.r.cr &= ~rt::cr_bit(6);
      g[4] = g[21];
      g[3] = g[29] + (at::frustum_report_format - at::_Toy_str_TyLight_dat);
      b.call(at::OSReport, 0x8030BD2C);
      g[31] = 0;
      rt::write32(cpu, g[27] + kCounter, g[31]);
      if (!b.byte_nonzero(kState, 3)) {
        set_pass_masks(b, kOpenMask0, 0, 0);
        g[0] = kOpening;
        rt::write8(cpu, g[27] + kState, u8(g[0]));
        rt::write32(cpu, g[27] + kCounter, 0);
        return kEpilogue;
      }
      g[0] = u32(i32(i8(u8(g[3]))));
      ppc::cmpw(b.r, 0, g[0], 2);
      if (g[0] != 2) return kHeldPolls;
      rt::write32(cpu, g[27] + kCounter, g[31]);
      g[3] = 0;
      b.call(at::_Toy_80307828, 0x8030BD90);
      g[4] = kCloseMask0;
      g[6] = kCloseMask1;
      g[5] = kCloseMask2;
      g[0] = kClosed;
      set_pass_masks(b, g[4], g[6], g[5]);
      g[4] = rt::read32(cpu, g[27] + toy::viewer::camera_gobj_2);
      g[3] = interface_sound::kBack;
      rt::write32(cpu, g[27] + kCounter, g[31]);
      rt::write8(cpu, g[27] + kState, u8(g[0]));
      return b.call(at::lbAudioAx_80024030, 0x8030BDD4);

    // The return blocks of the last calls of several paths.
    case 0x8030BB88:
    case 0x8030BBA4:
    case 0x8030BBB8:
    case 0x8030BDD4:
      return kEpilogue;
    default:
      return kNotMine;
  }
}

}  // namespace second_viewer

void _Toy_8030B530(Cpu& cpu) {
  second_viewer::Blocks b(cpu);
  auto& g = b.r.gpr;
  const u32 entry_lr = b.r.lr;
  // The prologue: the frame, f27-f31 and r21-r31 saved, the proc's records.
  g[0] = b.r.lr;
  g[4] = 0x804A0000;
  save_gpr(cpu, 0, 4);
  open_frame(cpu, second_viewer::kFrame);
  for (u32 n = 31; n >= 27; --n) save_fpr(cpu, n, 656 + 8 * (n - 27));
  save_gprs(cpu, 21, 612);
  g[30] = toy::_Toy_804A26B8;
  g[31] = g[3];
  g[3] = 0x80400000;
  g[29] = at::_Toy_str_TyLight_dat;
  g[24] = toy::Toy_804A2AA8;
  g[0] = rt::read32(cpu, g[24] + toy::display::model_gobj);
  g[27] = rt::read32(cpu, sda_address(cpu, toy::sbss::_Toy_sbss_804D6E68));
  ppc::cmplw(b.r, 0, g[0], 0);
  g[26] = rt::read32(cpu, sda_address(cpu, toy::sbss::Toy_sbss_804D6ED8));
  g[28] = rt::read32(cpu, g[31] + tul_gobj::object);
  g[25] = rt::read32(cpu, sda_address(cpu, toy::sbss::Toy_sbss_804D6ED4));
  u32 pc = g[0] == 0 ? second_viewer::kEpilogue : 0x8030B588;
  while (pc != second_viewer::kEpilogue) {
    const u32 at_pc = pc;
    if (pc < second_viewer::kHeldPolls)
      pc = second_viewer::input_blocks(b, pc);
    else if (pc < second_viewer::kOrbit)
      pc = second_viewer::edit_blocks(b, pc);
    else
      pc = second_viewer::tail_blocks(b, pc);
    if (pc == second_viewer::kNotMine) no_block("_Toy_8030B530", at_pc);
  }
  // The epilogue.
  restore_gprs(cpu, 21, 612);
  restore_gpr(cpu, 0, second_viewer::kFrame + 4);
  for (u32 n = 31; n >= 27; --n) restore_fpr(cpu, n, 656 + 8 * (n - 27));
  g[1] += second_viewer::kFrame;
  b.r.lr = g[0];
  leave_block_port(cpu, entry_lr);
}

}  // namespace korv::game::tu::u_vantor_ty_toy
