// Joints of a model by depth-first index, render-mode masks over a joint
// tree, framebuffer capture and image drawing (plain, colour-matrixed and
// blurred), lights and cameras from descriptors, and the image display camera.
#include "game/port.h"
#include "game/shared/bl_or_last_at.h"
#include "game/shared/call_thunks.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gx_vertex.h"
#include "game/shared/user_data_free.h"

namespace korv::game::tu::u_vantor_lb_lbspdisplay {
namespace {

namespace at {
// Guest addresses. They serve as call targets, as template arguments that name the calling body or
// its callee, and as keys in kPorts, so a value here must match the guest program exactly.
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80011B74 = 0x80011B74;
constexpr u32 lb_80011C18 = 0x80011C18;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lb_8001204C = 0x8001204C;
constexpr u32 lb_800121FC = 0x800121FC;
constexpr u32 lb_800122C8 = 0x800122C8;
constexpr u32 lb_800122F0 = 0x800122F0;
constexpr u32 lb_8001271C = 0x8001271C;
constexpr u32 lb_8001285C = 0x8001285C;
constexpr u32 lb_80012994 = 0x80012994;
constexpr u32 fn_80013614 = 0x80013614;
constexpr u32 fn_800138AC = 0x800138AC;
constexpr u32 lb_800138CC = 0x800138CC;
constexpr u32 lb_800138D8 = 0x800138D8;
constexpr u32 lb_800138EC = 0x800138EC;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 lbDvd_GetPreloadedArchive = 0x80017EBC;
constexpr u32 __va_arg = 0x80322620;
constexpr u32 GXSetVtxDesc = 0x8033BF00;
constexpr u32 GXClearVtxDesc = 0x8033C3C8;
constexpr u32 GXSetVtxAttrFmt = 0x8033C414;
constexpr u32 GXSetTexCoordGen2 = 0x8033C8A8;
constexpr u32 GXSetNumTexGens = 0x8033CB78;
constexpr u32 GXBegin = 0x8033D0DC;
constexpr u32 GXSetCullMode = 0x8033D350;
constexpr u32 GXGetTexBufferSize = 0x8033E78C;
constexpr u32 GXInitTexObj = 0x8033E9B0;
constexpr u32 GXGetTexObjWidth = 0x8033EE00;
constexpr u32 GXGetTexObjHeight = 0x8033EE10;
constexpr u32 GXGetTexObjFmt = 0x8033EE20;
constexpr u32 GXLoadTexObj = 0x8033EFD0;
constexpr u32 GXSetTevColorIn = 0x8033FF68;
constexpr u32 GXSetTevAlphaIn = 0x8033FFE8;
constexpr u32 GXSetTevColorOp = 0x8034006C;
constexpr u32 GXSetTevAlphaOp = 0x8034012C;
constexpr u32 GXSetTevColor = 0x803401EC;
constexpr u32 GXSetTevKColor = 0x803402D4;
constexpr u32 GXSetTevKColorSel = 0x80340348;
constexpr u32 GXSetTevSwapMode = 0x80340420;
constexpr u32 GXSetAlphaCompare = 0x8034051C;
constexpr u32 GXSetTevOrder = 0x803405F0;
constexpr u32 GXSetNumTevStages = 0x80340790;
constexpr u32 GXSetBlendMode = 0x80340C3C;
constexpr u32 GXSetColorUpdate = 0x80340D40;
constexpr u32 GXSetZMode = 0x80340DC0;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 GXSetCurrentMtx = 0x80341510;
constexpr u32 GXSetScissor = 0x8034175C;
constexpr u32 TUL_ImageDescCopyFromEFB = 0x80361374;
constexpr u32 TUL_StateSetZMode = 0x80361BB8;
constexpr u32 TUL_StateInvalidate = 0x80361FC4;
constexpr u32 TUL_SetupChannel = 0x803620A4;
constexpr u32 TUL_StateSetNumChans = 0x803623D0;
constexpr u32 TUL_LObjLoadDesc = 0x803672DC;
constexpr u32 TUL_LObjAddAnimAll = 0x803673D8;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjSetInterest = 0x80368718;
constexpr u32 TUL_CObjSetEyePosition = 0x803687F0;
constexpr u32 TUL_CObjGetViewingMtx = 0x803695F0;
constexpr u32 TUL_CObjSetRoll = 0x803699C0;
constexpr u32 TUL_CObjGetAspect = 0x80369C0C;
constexpr u32 TUL_CObjSetAspect = 0x80369C30;
constexpr u32 TUL_CObjSetNear = 0x80369FA0;
constexpr u32 TUL_CObjSetFar = 0x80369FC8;
constexpr u32 TUL_CObjGetScissor = 0x80369FD8;
constexpr u32 TUL_CObjSetScissor = 0x80369FF4;
constexpr u32 TUL_CObjSetViewport = 0x8036A058;
constexpr u32 TUL_CObjGetProjectionType = 0x8036A12C;
constexpr u32 TUL_CObjSetProjectionType = 0x8036A144;
constexpr u32 TUL_CObjSetOrtho = 0x8036A194;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
constexpr u32 TUL_CObjAlloc = 0x8036A290;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 lb_803B72A8 = 0x803B72A8;  // eye position of the image camera
constexpr u32 lb_803B72B4 = 0x803B72B4;  // its interest point
constexpr u32 image_file_name = 0x803BA1C0;
constexpr u32 image_unset_text = 0x803BA1D0;
constexpr u32 chan0 = 0x803BA1E8;
constexpr u32 chan1 = 0x803BA218;
constexpr u32 light_file_name = 0x804D3750;
constexpr u32 light_not_null_text = 0x804D3758;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
// Singles of the colour matrix and the image camera.
constexpr u32 lb_804D7C08 = 0x804D7C08;
// The base from which the three diagonal entries of the colour matrix are reduced in lb_800122F0.
// The singles from here to lb_804D7C2C are read through sda2_f32 on each call.
constexpr u32 lb_804D7C0C = 0x804D7C0C;
constexpr u32 lb_804D7C10 = 0x804D7C10;
constexpr u32 lb_804D7C14 = 0x804D7C14;
constexpr u32 lb_804D7C18 = 0x804D7C18;
constexpr u32 lb_804D7C1C = 0x804D7C1C;
constexpr u32 lb_804D7C20 = 0x804D7C20;
constexpr u32 lb_804D7C24 = 0x804D7C24;
constexpr u32 lb_804D7C28 = 0x804D7C28;
constexpr u32 lb_804D7C2C = 0x804D7C2C;
constexpr u32 lb_804D7C3C = 0x804D7C3C;
constexpr u32 lb_804D7C40 = 0x804D7C40;
constexpr u32 lb_804D7C44 = 0x804D7C44;
}  // namespace at

// TUL_JObj, TUL_DObj, TUL_MObj
constexpr u32 jobj_next = 8;
constexpr u32 jobj_parent = 12;
constexpr u32 jobj_child = 16;
constexpr u32 jobj_flags = 20;
constexpr u32 jobj_dobj = 24;
// With this bit set, next_in_walk passes over the joint's child and goes on to its sibling.
// lb_80011C18 does not test the bit and descends regardless.
constexpr u32 kJObjNoChildWalk = 0x1000;
// Two bits tested together: if either is set, lb_80011C18 leaves the joint's drawing list alone.
constexpr u32 kJObjNoDObjs = 0x4020;
constexpr u32 dobj_next = 4;
constexpr u32 dobj_mobj = 8;
constexpr u32 mobj_render_mode = 4;
constexpr u32 lobj_next = 12;
// TUL_ImageDesc
constexpr u32 image_data = 0;
constexpr u32 image_width = 4;
constexpr u32 image_height = 6;
constexpr u32 image_format = 8;
constexpr u32 image_mipmap = 12;
constexpr u32 image_min_lod = 16;
constexpr u32 image_max_lod = 20;
// SpDisplayData, the image camera's user data
constexpr u32 display_x = 0;
// Counted downward from the top of the screen; lb_8001271C negates it when it writes the vertices.
constexpr u32 display_y = 4;
constexpr u32 display_x_scale = 8;
constexpr u32 display_y_scale = 12;
// Works as transparency: 0 draws the texture at its own alpha and 255 makes it vanish. In blurred
// mode it applies to the first of the 21 copies.
constexpr u32 display_alpha = 16;
// Spacing of the blurred copies in 64ths of a screen unit, so 32 means half a unit.
constexpr u32 display_blur = 17;
// A value other than kBlurred draws the image plainly.
constexpr u32 display_mode = 18;
constexpr u32 display_pre_draw = 24;
constexpr u32 display_image = 28;
// Read in blurred mode alone, where it drives the colour matrix and, when it is not 0, also
// narrows the scissor.
constexpr u32 display_factor = 32;
// Ends right after display_factor (32 + 4 bytes). A new field needs this size raised, as
// lb_800138EC allocates exactly this much.
constexpr u32 kDisplaySize = 36;
constexpr u32 kBlurred = 1;
constexpr u32 gobj_object = 40;
constexpr u32 gobj_user_data = 44;
constexpr u32 kCopies = 21;
// Has two uses in the index walks: it ends the variadic list, and as a current index it means that
// no walk has begun yet.
constexpr u32 kEnd = 0xFFFFFFFF;

// The successor of a joint in depth-first order; 0 past the last.
u32 next_in_walk(Cpu& cpu, u32 j) {
  // Children come before siblings. For a root A with children B and C, where B has a child D, the
  // order is A = 0, B = 1, D = 2, C = 3.
  if ((rt::read32(cpu, j + jobj_flags) & kJObjNoChildWalk) == 0 && rt::read32(cpu, j + jobj_child) != 0)
    return rt::read32(cpu, j + jobj_child);
  if (rt::read32(cpu, j + jobj_next) != 0) return rt::read32(cpu, j + jobj_next);
  // With neither child nor sibling left, climb until an ancestor has a sibling. In the example D
  // climbs to B and yields C, while C climbs to A and yields 0. The climb ends at a joint without
  // a parent, not at the joint where the caller started, so a walk begun inside a larger tree runs
  // on past that subtree.
  for (;;) {
    const u32 p = rt::read32(cpu, j + jobj_parent);
    if (p == 0) return 0;
    if (rt::read32(cpu, p + jobj_next) != 0) return rt::read32(cpu, p + jobj_next);
    j = p;
  }
}

// A light chain from the entries of a 0-ended array, each light linked to
// its predecessor as soon as it is loaded.
void lb_80011AC4(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // Kept apart because every guest call below overwrites lr; leave_block_port needs the value from
  // entry.
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 32);
  save_gpr(cpu, 31, 28);
  // r31 holds the previous light, and 0 means there is none yet. r28 to r31 are callee-saved in
  // the PowerPC calling convention, so their values outlive the guest calls in the loop.
  r.gpr[31] = 0;
  save_gpr(cpu, 30, 24);
  save_gpr(cpu, 29, 20);
  save_gpr(cpu, 28, 16);
  r.gpr[28] = r.gpr[3];
  bool first_set = false;
  for (;;) {
    // Each array element points to a pair of words: the light's descriptor, then a pointer to its
    // animations, which may be 0.
    r.gpr[3] = rt::read32(cpu, r.gpr[28]);
    ppc::cmpw(r, 0, r.gpr[3], 0);
    if (r.gpr[3] == 0) break;
    r.gpr[3] = rt::read32(cpu, r.gpr[3]);
    rt::call_guest(cpu, at::TUL_LObjLoadDesc, 0x80011AF4);
    r.gpr[30] = r.gpr[3];
    // The entry is read again from the array because the call has overwritten the argument
    // registers. A light without animations skips the next call.
    r.gpr[4] = rt::read32(cpu, rt::read32(cpu, r.gpr[28]) + 4);
    ppc::cmplw(r, 0, r.gpr[4], 0);
    if (r.gpr[4] != 0) {
      r.gpr[3] = r.gpr[30];
      r.gpr[4] = rt::read32(cpu, r.gpr[4]);
      rt::call_guest(cpu, at::TUL_LObjAddAnimAll, 0x80011B14);
    }
    ppc::cmplw(r, 0, r.gpr[31], 0);
    if (r.gpr[31] != 0) {
      // For entries a, b, c this writes a.next = b and then b.next = c. The next field of the last
      // light is not written here.
      rt::write32(cpu, r.gpr[31] + lobj_next, r.gpr[30]);
    } else {
      // The first light becomes the head of the chain and the result. With an empty array this is
      // not reached, first_set stays false and check_unset_register runs before r29 is copied to
      // r3.
      r.gpr[29] = r.gpr[30];
      first_set = true;
    }
    r.gpr[31] = r.gpr[30];
    r.gpr[28] += 4;
  }
  if (!first_set) rt::check_unset_register(cpu);
  r.gpr[3] = r.gpr[29];
  // The saved lr lies 4 bytes above the 32-byte frame, hence offset 36; it must be read before r1
  // moves back.
  r.gpr[0] = read_slot(cpu, r.gpr[1] + 36);
  restore_gpr(cpu, 31, 28);
  restore_gpr(cpu, 30, 24);
  restore_gpr(cpu, 29, 20);
  restore_gpr(cpu, 28, 16);
  r.gpr[1] += 32;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

// Bits are added and none are cleared, so a material shared by several objects can be visited
// repeatedly with the same outcome. The object must have a material, since the pointer is followed
// without a test.
void or_render_mode(Cpu& cpu, u32 dobj, u32 mask) {
  const u32 mobj = rt::read32(cpu, dobj + dobj_mobj);
  rt::write32(cpu, mobj + mobj_render_mode, rt::read32(cpu, mobj + mobj_render_mode) | mask);
}

// Two list elements per call, the rest through the recursion first.
void lb_80011B74(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // Both arguments are copied out first, because the recursive call reuses r3 and r4.
  const u32 dobj = cpu.regs.gpr[3];
  const u32 mask = cpu.regs.gpr[4];
  const u32 next = rt::read32(cpu, dobj + dobj_next);
  // For a list A, B, C, D, E the calls start at A, C and E, and the masks are then applied in the
  // order E, D, C, B, A. The depth is about half the list length. The first element must not be 0.
  if (next != 0) {
    if (rt::read32(cpu, next + dobj_next) != 0)
      call_args<kBody, at::lb_80011B74>(cpu, rt::read32(cpu, next + dobj_next), mask);
    or_render_mode(cpu, next, mask);
  }
  or_render_mode(cpu, dobj, mask);
}

// Applies the mask to a joint's children, then to its later siblings, then to its own objects.
// Siblings of the joint first passed in are included too, so handing over a joint from the middle
// of a tree also changes those that follow it under the same parent. The joint must not be 0.
void lb_80011C18(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 jobj = cpu.regs.gpr[3];
  const u32 mask = cpu.regs.gpr[4];
  if (rt::read32(cpu, jobj + jobj_child) != 0)
    call_args<kBody, at::lb_80011C18, 0>(cpu, rt::read32(cpu, jobj + jobj_child), mask);
  if (rt::read32(cpu, jobj + jobj_next) != 0)
    call_args<kBody, at::lb_80011C18, 1>(cpu, rt::read32(cpu, jobj + jobj_next), mask);
  // The flags are tested before the list pointer is used, so a joint that carries one of these
  // bits keeps its own objects unchanged while its children and siblings are still visited.
  if ((rt::read32(cpu, jobj + jobj_flags) & kJObjNoDObjs) == 0 && rt::read32(cpu, jobj + jobj_dobj) != 0)
    call_args<kBody, at::lb_80011B74>(cpu, rt::read32(cpu, jobj + jobj_dobj), mask);
}

// Joints by variadic indices ended by -1; ascending indices cost one walk.
void lb_80011E24(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 152);
  rt::va_save_registers(frame);
  const u32 root = cpu.regs.gpr[3];
  u32 out = cpu.regs.gpr[4];
  // Without a root or an output array nothing is written and the count is 0.
  if (root == 0 || out == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 list = cpu.regs.gpr[1] + 104;
  // Two named arguments, root and out, come before the variadic ones, so the list starts at the
  // third general register.
  rt::guest_va_start(frame, list, 2, 0);
  u32 count = 0;
  u32 index = kEnd;
  u32 joint = 0;
  for (;;) {
    // __va_arg returns the address of the next argument, not its value, so the word is read
    // through the result.
    const u32 wanted = rt::read32(cpu, call_args<kBody, at::__va_arg>(cpu, list, 1));
    if (wanted == kEnd) break;
    // The walk can't go backwards, so a smaller index restarts at the root. Indices 2, 5, 3 cost 2
    // steps, 3 more, then 3 again from the root. A repeated index costs none. The test for kEnd is
    // separate because -1 is not greater than a valid index.
    if (i32(index) > i32(wanted) || index == kEnd) {
      index = 0;
      joint = root;
    }
    // Stops at the wanted index or past the last joint. In a tree of 4 joints an index of 9 ends
    // with joint 0 and index 4; a later, larger index then gives 0 at once, and an index below 4
    // restarts the walk.
    for (; joint != 0 && index != wanted; ++index) joint = next_in_walk(cpu, joint);
    // An index beyond the tree still takes up its output slot, with 0 in it, so outputs stay lined
    // up with the inputs. The returned count covers found joints alone and can be smaller than the
    // number of slots written.
    rt::write32(cpu, out, joint);
    out += 4;
    if (joint != 0) ++count;
  }
  cpu.regs.gpr[3] = count;
}

// The same over an array of 16-bit indices, in the guest's registers.
void lb_8001204C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // r3 is the root, r4 the output array, r5 the indices and r6 their count. A null pointer or a
  // count of zero or less gives 0 and writes nothing.
  if (r.gpr[3] == 0 || r.gpr[4] == 0 || r.gpr[5] == 0 || r.gpr[6] == 0 || i32(r.gpr[6]) < 0) {
    r.gpr[3] = 0;
    return;
  }
  const u32 root = r.gpr[3];
  r.gpr[9] = 0;
  r.gpr[0] = kEnd;
  // The count has to move to ctr here, because r6 holds the current joint from now on.
  r.ctr = r.gpr[6];
  while (r.ctr != 0) {
    // The index is widened without sign, so 0xFFFF is an ordinary index of 65535 here and not an
    // end mark; the count alone ends the loop.
    r.gpr[7] = rt::read16(cpu, r.gpr[5]);
    // r0 carries the index reached by the previous element and r10 the running one; r6 still holds
    // the joint for r0, so a larger index continues from there.
    if (i32(r.gpr[0]) > i32(r.gpr[7]) || r.gpr[0] == kEnd) {
      r.gpr[6] = root;
      r.gpr[10] = 0;
    } else {
      r.gpr[10] = r.gpr[0];
    }
    for (; r.gpr[6] != 0 && r.gpr[10] != r.gpr[7]; ++r.gpr[10]) r.gpr[6] = next_in_walk(cpu, r.gpr[6]);
    rt::write32(cpu, r.gpr[4], r.gpr[6]);
    r.gpr[0] = r.gpr[10];
    r.gpr[4] += 4;
    if (r.gpr[6] != 0) ++r.gpr[9];
    r.gpr[5] += 2;
    --r.ctr;
  }
  r.gpr[3] = r.gpr[9];
}

// The descriptor of a capture image and its pixel buffer (a preloaded file
// when one is named and there).
void lb_800121FC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 desc = cpu.regs.gpr[3];
  const u32 preload = cpu.regs.gpr[7] & 0xFFFF;
  rt::write16(cpu, desc + image_width, u16(cpu.regs.gpr[4]));
  rt::write16(cpu, desc + image_height, u16(cpu.regs.gpr[5]));
  rt::write32(cpu, desc + image_mipmap, 0);
  rt::write32(cpu, desc + image_min_lod, 0);
  rt::write32(cpu, desc + image_max_lod, 0);
  rt::write32(cpu, desc + image_format, cpu.regs.gpr[6]);
  // The descriptor must arrive with no pixel buffer attached; otherwise the pointer stored below
  // would replace one still held.
  if (rt::read32(cpu, desc + image_data) != 0) call___assert(cpu, at::image_file_name, 41, at::image_unset_text);
  // The size is computed from the fields just written, for a single level without mipmaps, and
  // must be fetched before r3 is set up as the result.
  const u32 size = call_args<kBody, at::GXGetTexBufferSize>(cpu, rt::read16(cpu, desc + image_width),
                                                            rt::read16(cpu, desc + image_height),
                                                            rt::read32(cpu, desc + image_format), 0, 0);
  cpu.regs.gpr[3] = desc;
  if (preload != 0) {
    // The 16-bit number is sign-extended for the call, so 0xFFFF is passed as -1.
    const u32 file = call_args<kBody, at::lbDvd_GetPreloadedArchive>(cpu, u32(i32(i16(preload))));
    rt::write32(cpu, desc + image_data, file);
    cpu.regs.gpr[3] = desc;
    // A file that was found serves directly as the pixel buffer and nothing is allocated. When the
    // lookup gives 0, control falls through to the allocation.
    if (file != 0) return;
  }
  // Rounded up to whole 32-byte blocks: 1000 becomes 1024, and 1024 stays 1024.
  rt::write32(cpu, desc + image_data, call_args<kBody, at::TUL_MemAlloc>(cpu, (size + 31) & ~31u));
  cpu.regs.gpr[3] = desc;
}

// Forwards a framebuffer copy, cutting the two middle arguments to 16 bits and the fourth to 8,
// and passing a fixed 1 as the fifth.
void lb_800122C8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const rt::Regs& r = cpu.regs;
  call_args<kBody, at::TUL_ImageDescCopyFromEFB>(cpu, r.gpr[3], r.gpr[4] & 0xFFFF, r.gpr[5] & 0xFFFF, r.gpr[6] & 0xFF,
                                                 1);
}

// Sets up an uncoloured texture draw: fills the texture object at r4 from the descriptor at r3 and
// leaves the GX state ready for lb_8001271C. It does not set stage 0's alpha inputs, so alpha_step
// must follow before the draw.
void lb_8001285C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 desc = cpu.regs.gpr[3];
  const u32 tex = cpu.regs.gpr[4];
  call_args<kBody, at::GXInitTexObj>(cpu, tex, rt::read32(cpu, desc + image_data), rt::read16(cpu, desc + image_width),
                                     rt::read16(cpu, desc + image_height), rt::read32(cpu, desc + image_format), 0, 0,
                                     rt::read32(cpu, desc + image_mipmap) & 0xFF);
  call_args<kBody, at::GXGetTexObjFmt>(cpu, tex);
  // Cleared first so that attributes enabled by earlier drawing don't remain; each enabled one
  // would change how many values GX expects per vertex.
  call_args<kBody, at::GXClearVtxDesc>(cpu);
  call_args<kBody, at::GXSetCullMode>(cpu, 2);
  call_args<kBody, at::GXSetNumTexGens>(cpu, 1);
  call_args<kBody, at::GXSetNumTevStages>(cpu, 1);
  // Depth testing and depth writes are both off, so the image covers what is already drawn and
  // leaves the depth buffer unchanged.
  call_args<kBody, at::GXSetZMode>(cpu, 0, 7, 0);
  call_args<kBody, at::GXLoadTexObj>(cpu, tex, 0);
  // Attributes 9 and 13 are position and first texture coordinate, each sent directly as two
  // floats. This must agree with the four floats per vertex that lb_8001271C writes.
  call_args<at::lb_8001285C, at::GXSetVtxAttrFmt, 0>(cpu, 0, 9, 0, 4, 0);
  call_args<at::lb_8001285C, at::GXSetVtxDesc, 0>(cpu, 9, 1);
  call_args<at::lb_8001285C, at::GXSetVtxAttrFmt, 1>(cpu, 0, 13, 1, 4, 0);
  call_args<at::lb_8001285C, at::GXSetVtxDesc, 1>(cpu, 13, 1);
  call_args<kBody, at::GXSetTevOrder>(cpu, 0, 0, 0, 4);
  // The first three inputs contribute zero and the last is the texture colour, so the colour comes
  // out unchanged.
  call_args<kBody, at::GXSetTevColorIn>(cpu, 0, 15, 15, 12, 8);
  call_args<kBody, at::GXSetTevColorOp>(cpu, 0, 0, 0, 0, 1, 0);
  // Source-alpha blending: new * a + old * (1 - a). The alpha produced by alpha_step therefore
  // decides how much of the background remains.
  call_args<kBody, at::GXSetBlendMode>(cpu, 1, 4, 5, 0);
}

// One screen-aligned quad; screen y grows downward.
void lb_8001271C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 144);
  const rt::Regs& r = cpu.regs;
  const u32 tex = r.gpr[3];
  // All six floats are read before the first call, since r refers to the live registers and a call
  // may overwrite them.
  const f64 x = r.fpr[1].ps0, y = r.fpr[2].ps0, width = r.fpr[3].ps0, height = r.fpr[4].ps0;
  const f64 x_scale = r.fpr[5].ps0, y_scale = r.fpr[6].ps0;
  const f64 texels_wide =
      int_to_float<at::lb_8001271C>(cpu, 0, call_args<kBody, at::GXGetTexObjWidth>(cpu, tex) & 0xFFFF, false);
  // Both draw paths here pass the image's own size, taken from the descriptor that also filled the
  // texture object. The quotients are then 1.0 and the quad shows the whole texture once.
  const f64 t_end = ppc::fdivs(width, texels_wide);
  const f64 texels_high =
      int_to_float<at::lb_8001271C>(cpu, 1, call_args<kBody, at::GXGetTexObjHeight>(cpu, tex) & 0xFFFF, false);
  const f64 s_end = ppc::fdivs(height, texels_high);
  // Announces four vertices of format 0 as one quad. Exactly 16 floats have to follow, with no
  // other GX command in between.
  call_args<kBody, at::GXBegin>(cpu, 0x80, 0, 4);
  // The scale acts on the size and not on the position. With x = 100, width = 320 and x_scale =
  // 0.5 the quad runs from 100 to 260.
  const f64 dx = ppc::fmuls(width, x_scale);
  const f64 dy = ppc::fmuls(height, y_scale);
  const f64 x1 = ppc::fadds(x, dx);
  const f64 y1 = ppc::fadds(y, dy);
  const auto vertex = [&](f64 px, f64 py, f64 s, f64 t) {
    // Position first, then texture coordinate, which is the order GX expects for the enabled
    // attributes. Each value goes out as the bits of a single.
    for (const f64 v : {px, py, s, t}) gx_fifo_u32(cpu, ppc::stfs_bits(float_argument(v)));
  };
  // The corners go round the quad from the top left. With y = 50 and y1 = 170 they lie at -50 and
  // -170, as y is negated for a camera whose y axis points up.
  vertex(x, ppc::fneg(y), 0.0, 0.0);
  vertex(x1, ppc::fneg(y), s_end, 0.0);
  vertex(x1, ppc::fneg(y1), s_end, t_end);
  vertex(x, ppc::fneg(y1), 0.0, t_end);
}

// The texture colour through a 3 x 3 colour matrix that moves with the
// factor in f1, or passed through unchanged at the factor of the data.
void lb_800122F0(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  r.gpr[0] = r.lr;
  // r3 is needed for the texture object, so the descriptor moves to r11, where it stays until its
  // fields are read for GXInitTexObj.
  r.gpr[11] = r.gpr[3];
  save_gpr(cpu, 0, 4);
  // r8 and r9 are already the two wrap-mode arguments of the GXInitTexObj call further down, so
  // the arithmetic in between must leave them alone.
  r.gpr[8] = 0;
  r.gpr[9] = 0;
  open_frame(cpu, 136);
  save_fpr(cpu, 31, 128);
  r.fpr[31].ps0 = r.fpr[1].ps0;
  save_gpr(cpu, 31, 124);
  r.gpr[31] = r.gpr[4];
  r.gpr[3] = r.gpr[4];
  const u32 sp = r.gpr[1];
  const f64 f = r.fpr[31].ps0;
  const f64 v = sda2_f32(cpu, at::lb_804D7C0C);
  const auto times = [&](u32 weight) { return ppc::fmuls(sda2_f32(cpu, weight), f); };
  // Truncates toward zero and keeps the 8-byte image of the result, whose integer is in the low
  // word. That is why a value stored at sp + 112 is read back from sp + 116.
  const auto image = [](f64 x) { return ppc::bits_of(ppc::fctiwz(x)); };
  const f64 ef = times(at::lb_804D7C20);
  const f64 df = times(at::lb_804D7C1C);
  const f64 gf = times(at::lb_804D7C24);
  // fnmsubs gives v - weight * f. The diagonal entries start at v and move away from it in
  // proportion to f, while the off-diagonal ones are plain multiples of f. At f = 0 the matrix is
  // v on the diagonal and 0 elsewhere.
  const f64 red0 = ppc::fnmsubs(sda2_f32(cpu, at::lb_804D7C10), f, v);
  const f64 green1 = ppc::fsubs(v, ef);
  const f64 bf = times(at::lb_804D7C14);
  const u64 red0_image = image(red0);
  const f64 hf = times(at::lb_804D7C28);
  const u64 df_image = image(df);
  rt::write64(cpu, sp + 112, red0_image);
  const u64 gf_image = image(gf);
  const f64 blue2 = ppc::fnmsubs(sda2_f32(cpu, at::lb_804D7C2C), f, v);
  r.gpr[4] = rt::read32(cpu, sp + 116);
  rt::write64(cpu, sp + 64, gf_image);
  const u64 bf_image = image(bf);
  const u64 green1_image = image(green1);
  const u64 hf_image = image(hf);
  rt::write64(cpu, sp + 88, df_image);
  const f64 cf = times(at::lb_804D7C18);
  const u64 ef_image = image(ef);
  const u64 blue2_image = image(blue2);
  const u64 cf_image = image(cf);
  r.gpr[5] = rt::read32(cpu, sp + 92);
  rt::write64(cpu, sp + 104, bf_image);
  r.gpr[0] = rt::read32(cpu, sp + 68);
  rt::write64(cpu, sp + 80, green1_image);
  r.gpr[10] = rt::read32(cpu, sp + 108);
  // The matrix is stored as three colours: input red's share of output red, green and blue at sp +
  // 40, green's at sp + 36 and blue's at sp + 32. r0, r4 and r5 are reused for several entries, so
  // each byte store must come before the next load of its register.
  rt::write8(cpu, sp + 40, u8(r.gpr[4]));
  r.gpr[6] = rt::read32(cpu, sp + 84);
  rt::write64(cpu, sp + 56, hf_image);
  rt::write64(cpu, sp + 96, cf_image);
  r.gpr[4] = rt::read32(cpu, sp + 60);
  rt::write8(cpu, sp + 36, u8(r.gpr[5]));
  r.gpr[7] = rt::read32(cpu, sp + 100);
  rt::write64(cpu, sp + 72, ef_image);
  rt::write8(cpu, sp + 32, u8(r.gpr[0]));
  r.gpr[5] = rt::read32(cpu, sp + 76);
  rt::write64(cpu, sp + 48, blue2_image);
  rt::write8(cpu, sp + 41, u8(r.gpr[10]));
  r.gpr[0] = rt::read32(cpu, sp + 52);
  rt::write8(cpu, sp + 37, u8(r.gpr[6]));
  rt::write8(cpu, sp + 33, u8(r.gpr[4]));
  rt::write8(cpu, sp + 42, u8(r.gpr[7]));
  rt::write8(cpu, sp + 38, u8(r.gpr[5]));
  rt::write8(cpu, sp + 34, u8(r.gpr[0]));

  const u32 desc = r.gpr[11];
  r.gpr[0] = rt::read32(cpu, desc + image_mipmap);
  r.gpr[4] = rt::read32(cpu, desc + image_data);
  r.gpr[5] = rt::read16(cpu, desc + image_width);
  r.gpr[10] = r.gpr[0] & 0xFF;
  r.gpr[6] = rt::read16(cpu, desc + image_height);
  r.gpr[7] = rt::read32(cpu, desc + image_format);
  rt::call_guest(cpu, at::GXInitTexObj, 0x80012410);

  // Each call returns to the block that follows it.
  const auto call = [&](u32 target, u32 next, std::initializer_list<u32> args) {
    set_args(cpu, args);
    rt::call_guest(cpu, target, next);
  };
  call(at::GXClearVtxDesc, 0x80012414, {});
  call(at::GXSetCullMode, 0x8001241C, {2});
  call(at::GXSetNumTexGens, 0x80012424, {1});
  call(at::GXSetZMode, 0x80012434, {0, 7, 0});
  call(at::GXLoadTexObj, 0x80012440, {r.gpr[31], 0});
  call(at::GXSetVtxAttrFmt, 0x80012458, {0, 9, 0, 4, 0});
  call(at::GXSetVtxDesc, 0x80012464, {9, 1});
  call(at::GXSetVtxAttrFmt, 0x8001247C, {0, 13, 1, 4, 0});
  call(at::GXSetVtxDesc, 0x80012488, {13, 1});
  r.fpr[0].ps0 = sda2_f32(cpu, at::lb_804D7C08);
  r.fpr[0].ps1 = r.fpr[0].ps0;
  // On equality the single-stage branch is taken. An unordered comparison leaves the equal bit
  // clear and goes through the matrix.
  ppc::fcmp(r, 0, r.fpr[0].ps0, r.fpr[31].ps0);
  if ((r.cr & rt::cr_bit(2)) == 0) {
    call(at::GXSetNumTevStages, 0x8001249C, {3});
    call(at::GXSetTevOrder, 0x800124B0, {0, 0, 0, 4});
    call(at::GXSetTevOrder, 0x800124C4, {1, 0, 0, 4});
    call(at::GXSetTevOrder, 0x800124D8, {2, 0, 0, 4});
    // GXSetTevKColor takes its colour by value, which this calling convention passes as the
    // address of a copy; the copy at sp + 28 is that argument.
    r.gpr[0] = rt::read32(cpu, sp + 40);
    rt::write32(cpu, sp + 28, r.gpr[0]);
    call(at::GXSetTevKColor, 0x800124EC, {0, sp + 28});
    r.gpr[0] = rt::read32(cpu, sp + 36);
    rt::write32(cpu, sp + 24, r.gpr[0]);
    call(at::GXSetTevKColor, 0x80012500, {1, sp + 24});
    r.gpr[0] = rt::read32(cpu, sp + 32);
    rt::write32(cpu, sp + 20, r.gpr[0]);
    call(at::GXSetTevKColor, 0x80012514, {2, sp + 20});
    call(at::GXSetTevKColorSel, 0x80012520, {0, 12});
    call(at::GXSetTevKColorSel, 0x8001252C, {1, 13});
    call(at::GXSetTevKColorSel, 0x80012538, {2, 14});
    // Swap tables 1, 2 and 3 spread red, green and blue over all three channels, provided they are
    // as GXInit leaves them. Stage 0 then yields red * K0, stage 1 adds green * K1 and stage 2
    // adds blue * K2, which together make the matrix product.
    call(at::GXSetTevSwapMode, 0x80012548, {0, 1, 1});
    call(at::GXSetTevColorIn, 0x80012560, {0, 15, 8, 14, 15});
    call(at::GXSetTevColorOp, 0x8001257C, {0, 0, 0, 0, 1, 0});
    call(at::GXSetTevSwapMode, 0x8001258C, {1, 2, 2});
    call(at::GXSetTevColorIn, 0x800125A4, {1, 15, 8, 14, 0});
    call(at::GXSetTevColorOp, 0x800125C0, {1, 0, 0, 0, 1, 0});
    call(at::GXSetTevSwapMode, 0x800125D0, {2, 3, 3});
    call(at::GXSetTevColorIn, 0x800125E8, {2, 15, 8, 14, 0});
    call(at::GXSetTevColorOp, 0x80012604, {2, 0, 0, 0, 1, 0});
    // Stages 1 and 2 hand the previous alpha on unchanged, so what alpha_step later sets for stage
    // 0 reaches the blender in this setup as well.
    call(at::GXSetTevAlphaIn, 0x8001261C, {1, 7, 7, 7, 0});
    call(at::GXSetTevAlphaOp, 0x80012638, {1, 0, 0, 0, 1, 0});
    call(at::GXSetTevAlphaIn, 0x80012650, {2, 7, 7, 7, 0});
    call(at::GXSetTevAlphaOp, 0x8001266C, {2, 0, 0, 0, 1, 0});
  } else {
    call(at::GXSetNumTevStages, 0x80012678, {1});
    call(at::GXSetTevOrder, 0x8001268C, {0, 0, 0, 4});
    call(at::GXSetTevSwapMode, 0x8001269C, {0, 0, 0});
    call(at::GXSetTevColorIn, 0x800126B4, {0, 15, 15, 15, 8});
    call(at::GXSetTevColorOp, 0x800126D0, {0, 0, 0, 0, 1, 0});
  }
  call(at::GXSetBlendMode, 0x800126E4, {1, 4, 5, 0});
  call(at::GXSetColorUpdate, 0x800126EC, {1});
  // Both tests ask for alpha >= 0, so each pixel passes, including those of a copy with very
  // little weight.
  call(at::GXSetAlphaCompare, 0x80012704, {6, 0, 1, 6, 0});
  r.gpr[0] = read_slot(cpu, r.gpr[1] + 140);
  restore_fpr(cpu, 31, 128);
  restore_gpr(cpu, 31, 124);
  r.gpr[1] += 136;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

// Stage 0's alpha: texture alpha times (1 - alpha / 255), through colour
// register 0 set from the 4-byte colour at `slot` (copied by value to slot + 4).
// K is the step's place among Caller's alpha steps.
template <u32 Caller, u32 N>
void alpha_step(Cpu& cpu, u32 alpha, u32 slot, u32 k) {
  // Only the alpha byte is set. The other three bytes don't matter, because neither texture setup
  // uses colour register 0 as a colour input.
  rt::write8(cpu, slot + 3, u8(alpha));
  rt::write32(cpu, slot + 4, rt::read32(cpu, slot));
  {
    // The by-value argument gets its own 4 bytes of stack, held for the length of this block, so
    // the address stays valid during the call.
    const rt::Frame block = rt::frame_alloca(cpu, 4);
    rt::write32(cpu, block.locals(), rt::read32(cpu, slot + 4));
    set_args(cpu, {1, block.locals()});
    call_guest_at_bl_or_last_at<Caller, at::GXSetTevColor, N>(cpu, k);
  }
  // Computes texture alpha * (1 - register alpha). With an opaque texture, alpha 0 gives full
  // weight, 127 gives 128 / 255 or about one half, and 255 gives none.
  set_args(cpu, {0, 4, 7, 1, 7});
  call_guest_at_bl_or_last_at<Caller, at::GXSetTevAlphaIn, N>(cpu, k);
  set_args(cpu, {0, 0, 0, 0, 1, 0});
  call_guest_at_bl_or_last_at<Caller, at::GXSetTevAlphaOp, N>(cpu, k);
}

// One image draw with the texture object `tex`; k is its place among
// Caller's draws.
template <u32 Caller, u32 N>
void draw_image(Cpu& cpu, u32 tex, u32 k, f64 x, f64 y, f64 width, f64 height, f64 x_scale, f64 y_scale) {
  // The floats go to f1 to f6 in the order lb_8001271C reads them: position, size, scale.
  set_args(cpu, {tex});
  for (const auto& [n, v] : {std::pair{1u, x}, {2u, y}, {3u, width}, {4u, height}, {5u, x_scale}, {6u, y_scale}})
    cpu.regs.fpr[n].ps0 = float_argument(v);
  call_guest_at_bl_or_last_at<Caller, at::lb_8001271C, N>(cpu, k);
}

// Where each of the 21 copies of the blurred image lies, in steps s (1) or
// s2 (2) from the image's place, and the alpha set before it.
struct BlurCopy {
  // The places form a 5 x 5 grid without its four corners, which makes 21. Copy k, counted from 0,
  // needs a weight near 1 / (k + 1): alpha 127 gives 0.50 for k = 1, 169 gives 0.34 for k = 2 and
  // 242 gives 0.05 for k = 20. Reordering places is harmless to the mean, but the alphas must keep
  // their order.
  i32 dx, dy;
  u32 alpha;
};
constexpr BlurCopy kBlurCopies[kCopies] = {
    {0, 0, 0},     {1, 0, 127},  {-1, 0, 169}, {0, 1, 191},  {0, -1, 204}, {1, 1, 212},  {-1, -1, 218},
    {1, -1, 223},  {-1, 1, 226}, {2, 0, 229},  {-2, 0, 231}, {2, 1, 233},  {-2, 1, 235}, {2, -1, 236},
    {-2, -1, 238}, {0, 2, 239},  {0, -2, 240}, {1, 2, 240},  {1, -2, 241}, {-1, 2, 242}, {-1, -2, 242},
};

// Handles -2 to 2, the range the table uses; a different count returns the base unshifted.
f64 shifted(f64 base, i32 steps, f64 s, f64 s2) {
  switch (steps) {
    case 1: return ppc::fadds(base, s);
    case -1: return ppc::fsubs(base, s);
    case 2: return ppc::fadds(base, s2);
    case -2: return ppc::fsubs(base, s2);
    default: return base;
  }
}

// The image drawn 21 times around its place, each copy blended in with the
// weight that keeps the result the running mean of the copies.
void lb_80012994(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 696);
  const rt::Regs& r = cpu.regs;
  // Arguments are copied before the first call because r refers to the live registers. r4 and r5
  // are cut to bytes.
  const u32 desc = r.gpr[3];
  const u32 first_alpha = r.gpr[4] & 0xFF;
  const u32 step = r.gpr[5] & 0xFF;
  const f64 x = r.fpr[1].ps0, y = r.fpr[2].ps0, x_scale = r.fpr[3].ps0, y_scale = r.fpr[4].ps0;
  const f64 factor = r.fpr[5].ps0;
  const u32 sp = r.gpr[1];
  const u32 tex = sp + 212;
  const f64 width = int_to_float<at::lb_80012994>(cpu, 0, rt::read16(cpu, desc + image_width), false);
  const f64 height = int_to_float<at::lb_80012994>(cpu, 1, rt::read16(cpu, desc + image_height), false);
  // A step of 16 gives s = 0.25 and s2 = 0.5; a step of 0 puts all copies in one place. The offset
  // is added to the position, so the image's scale doesn't change it.
  const f64 s = ppc::fdivs(int_to_float<at::lb_80012994>(cpu, 2, step, false), 64.0);
  const f64 s2 = ppc::fmuls(2.0, s);
  set_args(cpu, {desc, tex});
  cpu.regs.fpr[1].ps0 = float_argument(factor);
  // The texture and the colour stages are set once for all the copies; inside the loop just the
  // alpha and the place change.
  call_guest_at_bl<at::lb_80012994, at::lb_800122F0>(cpu);
  for (u32 k = 0; k < kCopies; ++k) {
    const BlurCopy& copy = kBlurCopies[k];
    // The first copy takes the caller's alpha in place of the table's 0. With an opaque texture
    // the later copies reduce that first layer to about 1/21 of the result, and whatever
    // background it lets through shrinks with it. Each k has its own 8 bytes, from sp + 200 down
    // to sp + 40, clear of the texture object at sp + 212.
    alpha_step<at::lb_80012994, kCopies>(cpu, k == 0 ? first_alpha : copy.alpha, sp + 200 - 8 * k, k);
    draw_image<at::lb_80012994, kCopies>(cpu, tex, k, shifted(x, copy.dx, s, s2), shifted(y, copy.dy, s, s2), width,
                                         height, x_scale, y_scale);
  }
  call_args<kBody, at::TUL_StateInvalidate>(cpu, 2);
}

// The image camera's render callback: the image drawn plainly or blurred
// under an orthographic camera of its own.
void fn_80013614(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 240);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 data = rt::read32(cpu, gobj + gobj_user_data);
  // Runs before the fields are read, so the callback can still change position, alpha, image or
  // mode for the same draw. The record's address was fetched earlier and is not read again.
  if (rt::read32(cpu, data + display_pre_draw) != 0) {
    set_args(cpu, {gobj});
    call_pointer_from<kBody>(cpu, rt::read32(cpu, data + display_pre_draw));
  }
  const bool blurred = rt::read8(cpu, data + display_mode) == kBlurred;
  const u32 matrix = sp + (blurred ? 112 : 64);
  const u32 camera = rt::read32(cpu, gobj + gobj_object);
  const f64 x = f32_at(cpu, data + display_x);
  const f64 y = f32_at(cpu, data + display_y);
  const f64 x_scale = f32_at(cpu, data + display_x_scale);
  const f64 y_scale = f32_at(cpu, data + display_y_scale);
  const u32 alpha = rt::read8(cpu, data + display_alpha);
  const u32 image = rt::read32(cpu, data + display_image);
  const u32 blur = blurred ? rt::read8(cpu, data + display_blur) : 0;
  const f64 factor = blurred ? f32_at(cpu, data + display_factor) : 0.0;
  call_args<kBody, at::TUL_CObjSetCurrent>(cpu, camera);
  call_args<kBody, at::TUL_StateSetZMode>(cpu, 0, 7, 0);
  call_args<kBody, at::GXSetCurrentMtx>(cpu, 0);
  // Must follow TUL_CObjSetCurrent, as the matrix comes from the current camera. It is then loaded
  // into position matrix 0, the one selected just above.
  call_args<kBody, at::TUL_CObjGetViewingMtx>(cpu, call_args<kBody, at::TUL_CObjGetCurrent>(cpu), matrix);
  call_args<kBody, at::GXLoadPosMtxImm>(cpu, matrix, 0);
  // Passes the first texture coordinate through identity matrices, so the values sent with the
  // vertices are used as they are.
  call_args<kBody, at::GXSetTexCoordGen2>(cpu, 0, 1, 4, 60, 0, 125);
  call_args<at::fn_80013614, at::TUL_SetupChannel, 0>(cpu, at::chan0);
  call_args<at::fn_80013614, at::TUL_SetupChannel, 1>(cpu, at::chan1);
  call_args<kBody, at::TUL_StateSetNumChans>(cpu, 1);
  if (blurred) {
    // With a non-zero factor drawing is limited to the full width and to rows 110 to 399 (110 +
    // 290 - 1).
    if (!fcmp_equal(cpu.regs, factor, 0.0)) call_args<kBody, at::GXSetScissor>(cpu, 0, 110, 640, 290);
    // The blurred path fills its own texture object and invalidates the state itself, so it
    // returns without the steps below.
    call_with_floats(cpu, at::lb_80012994, {image, alpha, blur}, {x, y, x_scale, y_scale, factor});
    return;
  }
  const f64 width = int_to_float<at::fn_80013614>(cpu, 0, rt::read16(cpu, image + image_width), false);
  const f64 height = int_to_float<at::fn_80013614>(cpu, 1, rt::read16(cpu, image + image_height), false);
  const u32 tex = sp + 32;
  // The order matters: the setup fills the texture object and leaves the alpha inputs open,
  // alpha_step sets them, and the draw uses both.
  call_args<kBody, at::lb_8001285C>(cpu, image, tex);
  alpha_step<at::fn_80013614, 1>(cpu, alpha, sp + 8, 0);
  draw_image<at::fn_80013614, 1>(cpu, tex, 0, x, y, width, height, x_scale, y_scale);
  call_args<kBody, at::TUL_StateInvalidate>(cpu, 2);
}

// Sets the callback that fn_80013614 calls with the object before drawing; 0 turns it off.
void lb_800138CC(Cpu& cpu) {
  rt::write32(cpu, rt::read32(cpu, cpu.regs.gpr[3] + gobj_user_data) + display_pre_draw, cpu.regs.gpr[4]);
}

// Switches the object to blurred drawing and stores the step with it. lb_800138EC doesn't write
// display_blur, so the mode and the step have to be set together.
void lb_800138D8(Cpu& cpu) {
  const u32 data = rt::read32(cpu, cpu.regs.gpr[3] + gobj_user_data);
  rt::write8(cpu, data + display_mode, kBlurred);
  rt::write8(cpu, data + display_blur, u8(cpu.regs.gpr[4]));
}

// The image camera object: a GObj with a 640 x 480 orthographic camera and
// the record of where and how its image is drawn.
void lb_800138EC(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 192);
  // f31 to f22 take the slots from 184 down to 112, directly above r25 to r31 at 84 to 111. Saving
  // one more register would need a new layout.
  for (u32 n = 31, offset = 184; n >= 22; --n, offset -= 8) save_fpr(cpu, n, offset);
  save_gprs(cpu, 25, 84);
  const u32 sp = r.gpr[1];
  // The eye and interest points are copied to the stack, and the camera setters receive the
  // addresses of these copies.
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, sp + 52 + i, rt::read32(cpu, at::lb_803B72A8 + i));
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, sp + 40 + i, rt::read32(cpu, at::lb_803B72B4 + i));
  // The position and scale arrive in f1 to f4, which the calls below reuse, so they wait in f22 to
  // f25 until the record exists.
  for (u32 n = 0; n < 4; ++n) r.fpr[22 + n].ps0 = r.fpr[1 + n].ps0;
  // r28 keeps the image descriptor, r29 the render callback or 0, r30 the link argument and r31
  // the alpha.
  r.gpr[28] = r.gpr[3];
  r.gpr[29] = r.gpr[4];
  r.gpr[30] = r.gpr[5];
  r.gpr[31] = r.gpr[6];
  const auto constant = [&](u32 n, u32 addr) {
    r.fpr[n].ps0 = sda2_f32(cpu, addr);
    // A single-precision load on this processor fills both halves of a paired register, and this
    // copy reproduces that.
    r.fpr[n].ps1 = r.fpr[n].ps0;
  };
  constant(31, at::lb_804D7C08);
  constant(29, at::lb_804D7C08);
  constant(27, at::lb_804D7C08);
  constant(30, at::lb_804D7C3C);
  constant(28, at::lb_804D7C40);
  constant(26, at::lb_804D7C44);
  const auto call = [&](u32 target, u32 next, std::initializer_list<u32> args) {
    set_args(cpu, args);
    rt::call_guest(cpu, target, next);
  };
  call(at::GObj_Create, 0x800139AC, {14, 15, 0});
  r.gpr[26] = r.gpr[3];
  call(at::TUL_CObjAlloc, 0x800139B4, {});
  r.gpr[27] = 0;
  // Viewport at sp + 72 and scissor at sp + 64 are interleaved here. Each is four 16-bit values in
  // the order left, right, top, bottom, giving 0, 640, 0, 480.
  rt::write16(cpu, sp + 72, 0);
  rt::write16(cpu, sp + 64, 0);
  r.gpr[25] = r.gpr[3];
  rt::write16(cpu, sp + 74, 640);
  rt::write16(cpu, sp + 66, 640);
  rt::write16(cpu, sp + 76, 0);
  rt::write16(cpu, sp + 68, 0);
  rt::write16(cpu, sp + 78, 480);
  rt::write16(cpu, sp + 70, 480);
  r.gpr[5] = 640;
  r.gpr[0] = 480;
  const u32 camera = r.gpr[25];
  call(at::TUL_CObjSetProjectionType, 0x800139EC, {camera, 3});
  call(at::TUL_CObjSetViewport, 0x800139F8, {camera, sp + 72});
  call(at::TUL_CObjSetScissor, 0x80013A04, {camera, sp + 64});
  call(at::TUL_CObjSetEyePosition, 0x80013A10, {camera, sp + 52});
  call(at::TUL_CObjSetInterest, 0x80013A1C, {camera, sp + 40});
  r.fpr[1].ps0 = r.fpr[31].ps0;
  call(at::TUL_CObjSetRoll, 0x80013A28, {camera});
  r.fpr[1].ps0 = r.fpr[31].ps0;
  call(at::TUL_CObjSetNear, 0x80013A34, {camera});
  r.fpr[1].ps0 = r.fpr[30].ps0;
  call(at::TUL_CObjSetFar, 0x80013A40, {camera});
  r.fpr[1].ps0 = r.fpr[29].ps0;
  r.fpr[2].ps0 = r.fpr[28].ps0;
  r.fpr[3].ps0 = r.fpr[27].ps0;
  r.fpr[4].ps0 = r.fpr[26].ps0;
  call(at::TUL_CObjSetOrtho, 0x80013A58, {camera});
  // Attaches the camera to the object; fn_80013614 later reads it back from gobj_object.
  call(at::TUL_GObjObject_80390A70, 0x80013A68,
       {r.gpr[26], rt::read8(cpu, sda_address(cpu, at::TUL_GObj_CameraKind)), camera});
  call(at::TUL_MemAlloc, 0x80013A70, {kDisplaySize});
  const u32 data = r.gpr[3];
  store_f32(cpu, data + display_x, r.fpr[22].ps0);
  r.gpr[6] = data;
  store_f32(cpu, data + display_y, r.fpr[23].ps0);
  r.gpr[5] = at::fn_800138AC;
  store_f32(cpu, data + display_x_scale, r.fpr[24].ps0);
  store_f32(cpu, data + display_y_scale, r.fpr[25].ps0);
  rt::write8(cpu, data + display_alpha, u8(r.gpr[31]));
  // Starts out plain and without a pre-draw callback. lb_800138D8 and lb_800138CC can change that
  // later.
  rt::write8(cpu, data + display_mode, 0);
  rt::write32(cpu, data + display_image, r.gpr[28]);
  rt::write32(cpu, data + display_pre_draw, 0);
  // Hands the record to the object together with fn_800138AC, which kPorts binds to
  // free_user_data, so the record is released through the object.
  call(at::GObj_InitUserData, 0x80013AA8, {r.gpr[26], 0, at::fn_800138AC, data});
  // A callback given by the caller replaces fn_80013614 entirely. The record's mode, blur and
  // pre-draw fields then take effect only if that callback reads them.
  if (r.gpr[29] == 0)
    call(at::GObj_SetupGXLinkMax, 0x80013AC4, {r.gpr[26], at::fn_80013614, r.gpr[30]});
  else
    call(at::GObj_SetupGXLinkMax, 0x80013AD8, {r.gpr[26], r.gpr[29], r.gpr[30]});
  restore_gprs(cpu, 25, 84);
  r.gpr[0] = read_slot(cpu, r.gpr[1] + 196);
  for (u32 n = 31, offset = 184; n >= 22; --n, offset -= 8) restore_fpr(cpu, n, offset);
  r.gpr[1] += 192;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

// A camera from its description, fitted to the 640 x 480 screen.
void lb_80013B14(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 scissor = cpu.regs.gpr[1] + 12;
  const u32 camera = call_args<kBody, at::TUL_CObjLoadDesc>(cpu, cpu.regs.gpr[3]);
  // Only projection type 1 has its aspect examined; other cameras go straight to the scissor
  // limits.
  if (call_args<kBody, at::TUL_CObjGetProjectionType>(cpu, camera) == 1) {
    call_args<kBody, at::TUL_CObjGetAspect>(cpu, camera);
    // The aspect comes back in f1. The comparison is exact, so just this one value is replaced and
    // a nearby ratio is kept.
    if (fcmp_equal(cpu.regs, cpu.regs.fpr[1].ps0, ppc::single_to_double(0x3F970A3D)))  // 1.18f
      call_with_floats(cpu, at::TUL_CObjSetAspect, {camera}, {ppc::single_to_double(0x3F9BD194)});  // 1.2173333f
  }
  call_args<kBody, at::TUL_CObjGetScissor>(cpu, camera, scissor);
  // The right and bottom edges are capped and the left and top ones stay: a right edge of 700
  // becomes 640, while 600 is kept.
  if (rt::read16(cpu, scissor + 2) > 640) rt::write16(cpu, scissor + 2, 640);
  if (rt::read16(cpu, scissor + 6) > 480) rt::write16(cpu, scissor + 6, 480);
  call_args<kBody, at::TUL_CObjSetScissor>(cpu, camera, scissor);
  // The last call has overwritten r3, so the camera is put back as the result.
  cpu.regs.gpr[3] = camera;
}

// Ties each guest address to its C++ body and states whether r3 carries a result. fn_800138AC has
// no body here and uses the shared free_user_data.
constexpr Port kPorts[] = {
    {at::lb_80011AC4, lb_80011AC4, rt::return_kind::r3},
    {at::lb_80011B74, lb_80011B74, rt::return_kind::none},
    {at::lb_80011C18, lb_80011C18, rt::return_kind::none},
    {at::lb_80011E24, lb_80011E24, rt::return_kind::r3},
    {at::lb_8001204C, lb_8001204C, rt::return_kind::r3},
    {at::lb_800121FC, lb_800121FC, rt::return_kind::r3},
    {at::lb_800122C8, lb_800122C8, rt::return_kind::none},
    {at::lb_800122F0, lb_800122F0, rt::return_kind::none},
    {at::lb_8001271C, lb_8001271C, rt::return_kind::none},
    {at::lb_8001285C, lb_8001285C, rt::return_kind::none},
    {at::lb_80012994, lb_80012994, rt::return_kind::none},
    {at::fn_80013614, fn_80013614, rt::return_kind::none},
    {at::fn_800138AC, free_user_data, rt::return_kind::none},
    {at::lb_800138CC, lb_800138CC, rt::return_kind::none},
    {at::lb_800138D8, lb_800138D8, rt::return_kind::none},
    {at::lb_800138EC, lb_800138EC, rt::return_kind::r3},
    {at::lb_80013B14, lb_80013B14, rt::return_kind::r3},
};
// The entries must be in ascending address order; one added out of place stops the build.
static_assert(ascending(kPorts));

}  // namespace

// The one name visible outside, as the rest is in an unnamed namespace. The bodies above take
// effect as ports once this has run.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lbspdisplay
