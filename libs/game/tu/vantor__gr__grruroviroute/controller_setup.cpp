// The rurovi route controller's set-up, the queued installation of its
// splash device, and the device's callback that splashes a fighter dropping
// through the water line.
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grruroviroute/fields.h"
#include "game/tu/vantor__gr__grruroviroute/ports.h"

namespace korv::game::tu::u_vantor_gr_grruroviroute {

namespace {

namespace co = controller;

constexpr u32 kAnchor = 4;
constexpr u32 kNoAnchorLine = 467, kGetLine = 979, kGetVectorLine = 980;
constexpr u8 kOwnCollision = 0x04;
constexpr u32 kSplashDevice = 6;
constexpr u32 kWaterLineBits = 0x40B00000;  // 5.5
constexpr f64 kSplashScale = 10.0;
constexpr u32 kSplashSound = 490000;

}  // namespace

void grRuroviRoute_80207B30(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The incoming object is joined to the water-line callback grRuroviRoute_80208660, which then
  // decides when to splash.
  call_from<kBody, at::ftCo_800C07F8>(cpu, {cpu.regs.gpr[3], kSplashDevice, at::grRuroviRoute_80208660});
}

void grRuroviRoute_80207B5C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], gp = gobj_user_data(cpu, gobj);
  call_from<kBody, at::Ground_InitMapColl>(
      cpu, {gobj_object(cpu, gobj), rt::read32(cpu, gp + ground::map_index)});
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});
  rt::write32(cpu, gp + ground::update_cb, 0);
  rt::write32(cpu, gp + ground::late_update_cb, 0);
  set_byte_bits(cpu, gp + ground::draw_flags, kOwnCollision);
  // These four fields are the starting state the per-frame process relies on. The 0xFFFF in
  // area_id reads back as -1 there, which selects the limits at both ends of the route.
  rt::write16(cpu, gp + co::route_state, route::roaming);
  rt::write16(cpu, gp + co::section, 0);
  rt::write16(cpu, gp + co::cam_ease, 0);
  rt::write16(cpu, gp + co::area_id, 0xFFFF);
  call_from<kBody, at::Ground_801C10B8>(cpu, {gobj, at::grRuroviRoute_80207B30});
  call_from<kBody, at::grRuroviRoute_80208564>(cpu, {gobj});
  // Raising the bit here makes the first full run of the per-frame process refresh the stage
  // collision, with the blocks already made by the call above.
  set_byte_bits(cpu, gp + co::flags, co::kCollRefresh);
  const u32 anchor = call_from<kBody, at::Ground_801C2CF4>(cpu, {kAnchor});
  if (anchor == 0) {
    call_from<kBody, at::__assert, 0>(cpu, {at::lbl_803E58A4, kNoAnchorLine, at::lbl_803E58C0});
    call_from<kBody, at::__assert, 1>(cpu, {at::lbl_804D47F8, kGetLine, at::lbl_804D4800});
  }
  if (gp + co::joint4_home == 0)
    call_from<kBody, at::__assert, 2>(cpu, {at::lbl_804D47F8, kGetVectorLine, at::lbl_803E58B4});
  // The encounter moves joint 4 and later puts it back from this copy, so the translation has to
  // be saved before any encounter frame runs.
  copy_words(cpu, gp + co::joint4_home, anchor + tul_jobj::translate, 12);
}

// Strictly below the line now and strictly above it the frame before.
void grRuroviRoute_80208660(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // The fighter is the second argument and is saved before the calls below reuse the register.
  const u32 fighter = cpu.regs.gpr[4];
  const u32 before = cpu.regs.gpr[1] + 24, now = cpu.regs.gpr[1] + 36;
  call_from<kBody, at::ftLib_GetPos>(cpu, {fighter, now});
  call_from<kBody, at::ftLib_GetPrevPos>(cpu, {fighter, before});
  const f64 line = ppc::single_to_double(kWaterLineBits);
  // Going from 6.0 to 5.0 splashes. Rising from 5.0 to 6.0 does not, nor does a move that has
  // exactly 5.5 in either frame.
  if (fcmp_less(cpu.regs, f32_at(cpu, now + 4), line) && fcmp_greater(cpu.regs, f32_at(cpu, before + 4), line)) {
    call_from<kBody, at::ftLib_80086B80>(cpu, {fighter});
    // The fighter's value comes back in f1 and is divided by ten, so 20 gives a scale of 2.
    const f64 scale = ppc::fdivs(cpu.regs.fpr[1].ps0, kSplashScale);
    // The height is replaced in the local copy alone: the splash appears on the water line under
    // the fighter's x and z, and the fighter is not moved.
    store_f32(cpu, now + 4, line);
    call_with_floats(cpu, at::grRuroviRoute_802086EC, {now}, {scale});
    call_from<kBody, at::Ground_801C53EC>(cpu, {kSplashSound});
  }
  // The result is 0 whether or not a splash was made.
  cpu.regs.gpr[3] = 0;
}

}  // namespace korv::game::tu::u_vantor_gr_grruroviroute
