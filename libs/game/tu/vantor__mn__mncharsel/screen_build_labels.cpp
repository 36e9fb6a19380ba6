// The four-slot screens' header text and their port labels: a label at each
// port's anchor joint, filled by the port's count display, or the anchors
// hidden on the screens that have no labels.
#include "game/tu/vantor__mn__mncharsel/screen_build_steps.h"

namespace korv::game::tu::u_vantor_mn_mncharsel::screen_build {
namespace {

constexpr u32 kHeaderMessage = 74;
constexpr u32 kLabelDy = 0x804DC408;
constexpr u32 kTextScale = 0x804DC5F0;
constexpr u32 kTextDepth = 0x804DC570;

// A text on the canvas at (x, y, z) with the size (w, h) in f1 to f5.
template <u32 K>
u32 canvas_text(Build& b, f64 x, f64 y, f64 z, f64 w, f64 h) {
  rt::Regs& r = b.r;
  set_fpr(r, 1, x);
  set_fpr(r, 2, y);
  set_fpr(r, 3, z);
  set_fpr(r, 4, w);
  set_fpr(r, 5, h);
  return b.call<at::TUL_SisLib_803A5ACC, K>({0, r.gpr[24]});
}

void header_text(Build& b) {
  rt::Cpu& cpu = b.cpu;
  rt::write8(cpu, b.data(kSoloPanel + cs::solo_panel::changed), 0);
  const u32 h = canvas_text<0>(b, b.single(0x804DC61C), b.single(0x804DC620), b.single(kStartFrame),
                               b.single(0x804DC624), b.single(kTextDepth));
  for (const u32 flag : {0x4Au, 0x49u, 0x48u}) rt::write8(cpu, h + flag, 1);
  store_f32(cpu, h + kTextScaleX, b.single(kTextScale));
  store_f32(cpu, h + kTextScaleY, b.single(kTextScale));
  b.call<at::TUL_SisLib_803A6368, 0>({h, kHeaderMessage});
  b.call<at::mnCharSel_8025BD30, 0>();
}

void port_labels(Build& b) {
  rt::Cpu& cpu = b.cpu;
  rt::Regs& r = b.r;
  r.gpr[18] = 0;
  r.gpr[17] = b.data(kCountPanel + cs::count_panel::labels);
  set_fpr(r, 16, b.single(kLabelDy));
  set_fpr(r, 15, b.single(kTextScale));
  for (; i32(r.gpr[18]) < i32(b.slots()); r.gpr[17] += cs::port_label::kSize, ++r.gpr[18]) {
    b.find_joint<33>(b.menu_root(), kJointSlot, rt::read8(cpu, r.gpr[17] + cs::port_label::joint));
    b.world_position<14>(b.slot_word());
    const f64 y = ppc::fsubs(ppc::fneg(b.position(1)), r.fpr[16].ps0);
    const u32 label =
        canvas_text<1>(b, b.position(0), y, b.position(2), b.single(kTextDepth), b.single(kTextDepth));
    rt::write32(cpu, r.gpr[17] + cs::port_label::text, label);
    store_f32(cpu, label + kTextScaleX, r.fpr[15].ps0);
    store_f32(cpu, label + kTextScaleY, r.fpr[15].ps0);
    b.call<at::mnCharSel_8025D1C4, 0>({r.gpr[18], 0});
  }
}

void hidden_anchors(Build& b) {
  rt::Cpu& cpu = b.cpu;
  rt::Regs& r = b.r;
  r.gpr[18] = 0;
  r.gpr[17] = b.data(kCountPanel + cs::count_panel::labels);
  for (; i32(r.gpr[18]) < i32(b.slots()); r.gpr[17] += cs::port_label::kSize, ++r.gpr[18])
    hide_subtree<34, 10>(b, b.menu_root(), rt::read8(cpu, r.gpr[17] + cs::port_label::joint));
}

}  // namespace

u32 header_and_labels(Build& b) {
  header_text(b);
  // Versus and the screens from 3 below the one-slot modes have port labels.
  const u8 mode = b.mode();
  const bool labels = mode < 3 ? mode == 0 : mode < cs::kScreenModeSolo;
  if (labels)
    port_labels(b);
  else
    hidden_anchors(b);
  return block::closing;
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel::screen_build
