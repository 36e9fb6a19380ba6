// The bracket display built afresh: the old bracket objects, plates and
// cameras freed, the node table optionally emptied and reloaded from its
// layout, the bracket camera made, and one bracket object per active node.
#include "game/records/gobj.h"
#include "game/records/tournament.h"
#include "game/tu/vantor__gm__gmtoulib/addresses.h"
#include "game/tu/vantor__gm__gmtoulib/ports.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gm_gmtoulib {

namespace tn = tournament::node;
namespace tsl = tournament::slot;

namespace {

// The copy fills bytes 36 to 91 of the 120-byte frame opened in fn_8018E618.
constexpr u32 kDescCopy = 36, kDescSize = 56;
constexpr u32 kBracketLink = 27, kCameraLink = 20;
constexpr u32 kBracketGxMask = 0x10;  // GX link 4

template <u32 K>
void free_link(Cpu& cpu, u32 link) {
  // Frees the head until the list is empty. The head is read afresh each time and no next pointer
  // is kept, so the loop relies on TUL_GObjFree taking the object off its list.
  for (;;) {
    const u32 head = rt::read32(cpu, rt::read32(cpu, at::TUL_GObjPLinkHead) + 4 * link);
    if (head == 0) return;
    call_from<at::fn_8018E618, at::TUL_GObjFree, K>(cpu, {head});
  }
}

}  // namespace

void fn_8018E618(Cpu& cpu) {
  constexpr u32 self = at::fn_8018E618;
  rt::Regs& r = cpu.regs;
  const rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 layout = r.gpr[3], reset = r.gpr[4];
  // Kept whole because the calls below may overwrite f1; it is put back just before fn_8018A514,
  // which takes it from there.
  const rt::Fpr thickness = r.fpr[1];
  const u32 desc = r.gpr[1] + kDescCopy;
  rt::guest_memmove(cpu, desc, at::cobj_desc_803B7CA8, kDescSize);
  // Both links are emptied before the new camera is created on link 20; freed later, that camera
  // would go with the old ones.
  free_link<0>(cpu, kBracketLink);
  free_link<1>(cpu, kCameraLink);
  // Without reset the node table is left alone, and fn_8018A970 works from the nodes as they
  // stand.
  if (reset != 0) {
    for (u32 i = 0; i < tn::kCount; ++i) {
      rt::write8(cpu, tn::at(i) + tn::active, 0);
      for (u32 j = 0; j < tn::kSlots; ++j) rt::write8(cpu, tsl::at(tn::at(i), j) + tsl::slot_type, tournament::kNoSlot);
    }
  }
  const u32 g = call_from<self, at::GObj_Create>(cpu, {9, kCameraLink, 1});
  rt::write32(cpu, at::lbl_803D9DD0, call_from<self, at::TUL_CObjLoadDesc>(cpu, {desc}));
  call_from<self, at::TUL_GObjObject_80390A70>(
      cpu, {g, rt::read8(cpu, at::TUL_GObj_CameraKind), rt::read32(cpu, at::lbl_803D9DD0)});
  call_from<self, at::GObj_SetupGXLinkMax>(cpu, {g, at::TUL_GObj_803910D8, 1});
  // Bit 4 alone is set across the two mask words, so this camera covers GX link 4 and no other.
  rt::write32(cpu, g + tul_gobj::gx_link_mask_low, kBracketGxMask);
  rt::write32(cpu, g + tul_gobj::gx_link_mask, 0);
  if (reset != 0) {
    r.fpr[1] = thickness;
    call_from<self, at::fn_8018A514>(cpu, {layout});
  }
  call_from<self, at::fn_8018A970>(cpu, {layout});
}

}  // namespace korv::game::tu::u_vantor_gm_gmtoulib
