// The memory-card scene's dialog library: message boxes and two-choice rows
// as joint models with text labels on a canvas of their own camera, kept in
// chained lists, refreshed every frame, resized, coloured and deleted; and
// the scene's controller reading.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/memcard_dialog.h"
#include "game/records/pad_status.h"
#include "game/records/tul_dobj.h"
#include "game/records/tul_jobj.h"
#include "game/records/tul_mobj.h"
#include "game/records/tul_text.h"
#include "game/shared/code_assert.h"
#include "game/shared/pad_presses.h"
#include "game/shared/scene_objects.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_gm_gm_1ADD {
namespace {

namespace at {
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 gm_801ADDD8 = 0x801ADDD8;
constexpr u32 gm_801ADE1C = 0x801ADE1C;
constexpr u32 gm_801AE050 = 0x801AE050;
constexpr u32 gm_801AE44C = 0x801AE44C;
constexpr u32 gm_801AE544 = 0x801AE544;
constexpr u32 gm_801AE640 = 0x801AE640;
constexpr u32 gm_801AE74C = 0x801AE74C;
constexpr u32 gm_801AE848 = 0x801AE848;
constexpr u32 fn_801AE948 = 0x801AE948;
constexpr u32 gm_801AEBB0 = 0x801AEBB0;
constexpr u32 gm_801AECC4 = 0x801AECC4;
constexpr u32 gm_801AEDC8 = 0x801AEDC8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
constexpr u32 gm_804D6868 = 0x804D6868;
// Holds the result of the canvas call in gm_801AEBB0. Every label made later passes it on, so the
// set-up must run before any window or item is added.
constexpr u32 gm_804D686C = 0x804D686C;
}  // namespace at

namespace win = memcard_dialog::window;
namespace itm = memcard_dialog::item;
using memcard_dialog::kHead;

// The message file, the canvas and the texts all use this slot number. Changing it for one alone
// would part the labels from their messages.
constexpr u32 kTextSlot = 3;
constexpr u32 kHiddenFlag = 0x10;
constexpr u32 kWindowModel = 1;
constexpr u32 kItemModel = 0;
constexpr u32 kGObjObject = 0x28;  // the object attached to a TUL_GObj

struct Colour {
  u8 r, g, b;
};
constexpr Colour kSelected{255, 204, 51};
constexpr Colour kUnselected{102, 102, 102};

u32 word(Cpu& cpu, u32 addr) { return rt::read32(cpu, addr); }
u32 root_joint(Cpu& cpu, u32 gobj) { return word(cpu, gobj + kGObjObject); }
u32 child(Cpu& cpu, u32 joint) { return word(cpu, joint + tul_jobj::child); }
u32 sibling(Cpu& cpu, u32 joint) { return word(cpu, joint + tul_jobj::next); }
// The box's lower part of a window model.
u32 lower_part(Cpu& cpu, u32 root) { return sibling(cpu, child(cpu, child(cpu, root))); }

// The scene description's model set of a kind and camera description.
u32 model_set(Cpu& cpu, u32 kind) { return word(cpu, word(cpu, word(cpu, at::gm_804D6868)) + 4 * kind); }
// The scene description's first word leads to the array of model sets and its second word to the
// camera, so both helpers need the archive to be loaded first.
u32 camera_desc(Cpu& cpu) { return word(cpu, word(cpu, word(cpu, at::gm_804D6868) + 4)); }

// Starts the library with an empty window list. The head is a window record at a fixed guest
// address that only anchors the chain: walks begin at its next link, so it is never drawn, matched
// by id or freed.
void gm_801ADDD8(Cpu& cpu) {
  constexpr u32 self = at::gm_801ADDD8;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  call_from<self, at::memzero>(cpu, {kHead, win::kSize});
  rt::write32(cpu, kHead + win::id, memcard_dialog::kHeadId);
  call_from<self, at::gm_801AEBB0>(cpu);
}

// The K-th call of Target with argument words that the unit's code builds
// from strings no record places, read from the code before that call.
template <u32 Self, u32 Target, u32 K>
u32 return_of(Cpu& cpu) {
  // K selects the call site within Self. The result is a return address, which the callers use
  // both to recover the argument registers and as the link value for the call itself.
  return return_after_bl_or_last<Self, Target, block_site(K)>(cpu);
}

// Builds what the dialogs depend on, in order of need: the archive fills the scene description,
// the description supplies the camera, and the camera is handed to the canvas. The per-frame proc
// comes last.
void gm_801AEBB0(Cpu& cpu) {
  constexpr u32 self = at::gm_801AEBB0;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 archive = return_of<self, at::lbArchive_80016DBC, 0>(cpu);
  // The first and third arguments are recovered from the guest code ahead of the call. The second
  // is the address of the word that model_set and camera_desc later follow, and the closing zero
  // ends the list.
  set_args(cpu, {gpr_before_call(cpu, self, archive, 3), at::gm_804D6868, gpr_before_call(cpu, self, archive, 5), 0});
  clear_float_args_flag(cpu);
  // same guest site: the call whose return address names the strings
  rt::call_guest(cpu, at::lbArchive_80016DBC, archive);
  // A nonzero answer selects the first message-loading site in the guest code and zero the second.
  // Only the chosen site's arguments are then read.
  const u32 messages = call_from<self, at::lbLang_IsSavedLanguageUS>(cpu) != 0
                           ? return_of<self, at::TUL_SisLib_803A62A0, 0>(cpu)
                           : return_of<self, at::TUL_SisLib_803A62A0, 1>(cpu);
  set_args(cpu, {kTextSlot, gpr_before_call(cpu, self, messages, 4), gpr_before_call(cpu, self, messages, 5)});
  // same guest site: the language's call, whose return address names its file
  rt::call_guest(cpu, at::TUL_SisLib_803A62A0, messages);
  // Render list 14 only.
  const u32 camera = scene_objects::make_camera<self, 0>(cpu, 20, 21, camera_desc(cpu), 0x4000);
  // The 14 among these arguments matches the camera's mask, as 1 << 14 is 0x4000. The dialog
  // models are created with the same 14.
  rt::write32(cpu, at::gm_804D686C,
              call_from<self, at::TUL_SisLib_803A611C>(cpu, {kTextSlot, camera, 9, 13, 0, 14, 0, 18}));
  // This creation is numbered 1 because the camera helper above is given site 0 of the same
  // function.
  const u32 proc = call_from<self, at::GObj_Create, 1>(cpu, {15, 17, 0});
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {proc, at::fn_801AE948, 0});
}

// Takes the model kind in r3 and returns the new object in r3. Windows are kind 1 and items kind
// 0, and the kind also indexes the array of model sets.
void gm_801AECC4(Cpu& cpu) {
  constexpr u32 self = at::gm_801AECC4;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 kind = cpu.regs.gpr[3];
  const scene_objects::Model model = scene_objects::make_model<self>(cpu, 9, 13, 14, model_set(cpu, kind));
  // A new window starts with two parts hidden: the sibling of the lower part's first child, and
  // the sibling of the lower part itself. Both are found by position in the joint tree, so the
  // model's layout must not change.
  if (kind == kWindowModel) {
    const u32 lower = lower_part(cpu, model.joint);
    call_from<self, at::TUL_JObjSetFlagsAll, 0>(cpu, {sibling(cpu, child(cpu, lower)), kHiddenFlag});
    call_from<self, at::TUL_JObjSetFlagsAll, 1>(cpu, {sibling(cpu, lower), kHiddenFlag});
  }
  cpu.regs.gpr[3] = model.gobj;
}

// A joint's translation x and y; the two steps' asserts and markings are
// the K-th and (K+1)-th of the caller.
template <u32 Self, u32 K>
void place_joint(Cpu& cpu, u32 joint, f64 x, f64 y) {
  // Only x and y are written, so the joint keeps the depth its model gave it. Each instantiation
  // uses up two call numbers, K and K + 1.
  set_joint_single_checked<Self, K, K>(cpu, joint, tul_jobj::translate + 0, x);
  set_joint_single_checked<Self, K + 1, K + 1>(cpu, joint, tul_jobj::translate + 4, y);
}

// A label's text on the dialog canvas at (x, y), sized by `scale`, kept in
// the node's word at `slot`.
template <u32 Self>
void make_label(Cpu& cpu, u32 slot, f64 x, f64 y, f64 width, f64 height, f32 scale, u8 align, u32 message) {
  // The position, a zero depth and the box size travel in f1 to f5, while the call below lists
  // only its integer arguments. They must therefore be set before it.
  set_fpr(cpu.regs, 1, x);
  set_fpr(cpu.regs, 2, y);
  set_fpr(cpu.regs, 3, 0.0);
  set_fpr(cpu.regs, 4, width);
  set_fpr(cpu.regs, 5, height);
  const u32 text = call_from<Self, at::TUL_SisLib_803A5ACC>(cpu, {kTextSlot, word(cpu, at::gm_804D686C)});
  rt::write32(cpu, slot, text);
  store_f32(cpu, text + tul_text::base_char_scale_x, scale);
  store_f32(cpu, text + tul_text::base_char_scale_y, scale);
  rt::write8(cpu, text + tul_text::base_align, align);
  rt::write8(cpu, text + tul_text::base_fit, 0);
  // The message is set after scale, alignment and fit, so that the text is built with them.
  // colour_items makes the same call again after changing a colour.
  call_from<Self, at::TUL_SisLib_803A6368>(cpu, {text, message});
}

// The node is cleared after allocation, so links and object words that have not been filled in
// read as zero, which the list walks and free_node take as absent.
template <u32 Self>
u32 new_node(Cpu& cpu, u32 size) {
  const u32 node = call_from<Self, at::TUL_MemAlloc>(cpu, {size});
  call_from<Self, at::memzero>(cpu, {node, size});
  return node;
}

// The node's model object, kept in its word at `slot`, then placed.
template <u32 Self>
void new_model(Cpu& cpu, u32 slot, u32 kind, f64 x, f64 y) {
  const u32 gobj = call_from<Self, at::gm_801AECC4>(cpu, {kind});
  rt::write32(cpu, slot, gobj);
  // If no object was made, the slot keeps zero and placement is skipped. The per-frame proc and
  // the deletion test the same word before using it.
  if (gobj != 0) place_joint<Self, 0>(cpu, root_joint(cpu, gobj), x, y);
}

// Takes an id in r3, a message in r4 and a position in f1 and f2, and appends a window at the end
// of the chain. The id is not checked for duplicates, and the later calls that search by id act on
// every match.
void gm_801ADE1C(Cpu& cpu) {
  constexpr u32 self = at::gm_801ADE1C;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  // The arguments are copied out first because the allocation and the calls after it reuse the
  // same registers.
  const u32 id = cpu.regs.gpr[3], message = cpu.regs.gpr[4];
  const f64 x = ppc::to_single(cpu.regs.fpr[1].ps0), y = ppc::to_single(cpu.regs.fpr[2].ps0);
  const u32 w = new_node<self>(cpu, win::kSize);
  rt::write32(cpu, w + win::id, id);
  rt::write32(cpu, w + win::message, message);
  store_f32(cpu, w + win::x, x);
  store_f32(cpu, w + win::y, y);
  // Starting at the head means there is always a node to link from. For the first window the loop
  // does not run, and the head itself becomes its previous node.
  u32 last = kHead;
  while (word(cpu, last + win::next) != 0) last = word(cpu, last + win::next);
  rt::write32(cpu, last + win::next, w);
  rt::write32(cpu, w + win::previous, last);
  rt::write32(cpu, w + win::next, 0);
  rt::write32(cpu, w + win::items, 0);
  new_model<self>(cpu, w + win::model, kWindowModel, x, y);
  // The canvas has its own coordinates, with y running opposite to the model's. A window at (0, 5)
  // gets its label at (-14, -14), since 0 - 14 and -9 - 5 both give -14.
  make_label<self>(cpu, w + win::text, ppc::fsubs(x, 14.0), ppc::fsubs(-9.0, y), f32(30.8), f32(4.6), 0.079f, 0,
                   message);
  cpu.regs.gpr[3] = 1;
}

// Takes a window id in r3, the item's index in r4, a message in r5 and a position in f1 and f2.
// The item joins the end of the list of the window with that id, so the window has to be added
// first.
void gm_801AE050(Cpu& cpu) {
  constexpr u32 self = at::gm_801AE050;
  rt::Frame frame = rt::frame_enter(cpu, 152);
  const u32 id = cpu.regs.gpr[3], index = cpu.regs.gpr[4], message = cpu.regs.gpr[5];
  const f64 x = ppc::to_single(cpu.regs.fpr[1].ps0), y = ppc::to_single(cpu.regs.fpr[2].ps0);
  const u32 i = new_node<self>(cpu, itm::kSize);
  rt::write32(cpu, i + itm::index, index);
  rt::write32(cpu, i + itm::message, message);
  store_f32(cpu, i + itm::x, x);
  store_f32(cpu, i + itm::y, y);
  for (u32 w = word(cpu, kHead + win::next); w != 0; w = word(cpu, w + win::next)) {
    if (word(cpu, w + win::id) != id) continue;
    // The first item of a window has no anchor before it, so its previous link stays zero. This
    // differs from windows, whose first node points back to the head.
    u32 previous = 0;
    if (word(cpu, w + win::items) == 0) {
      rt::write32(cpu, w + win::items, i);
    } else {
      previous = word(cpu, w + win::items);
      while (word(cpu, previous + itm::next) != 0) previous = word(cpu, previous + itm::next);
      rt::write32(cpu, previous + itm::next, i);
    }
    rt::write32(cpu, i + itm::next, 0);
    rt::write32(cpu, i + itm::previous, previous);
    new_model<self>(cpu, i + itm::model, kItemModel, x, y);
    // Labels are scaled to the canvas as well as shifted: x becomes 2.2x - 1 and y becomes
    // -2.2321429y - 1.3. An item at (5, -4) gets its label at about (10, 7.63).
    const f64 label_x = ppc::fmsubs(f32(2.2), x, 1.0);
    const f64 label_y = ppc::fmsubs(f32(-2.2321429), y, f32(1.3));
    make_label<self>(cpu, i + itm::label, label_x, label_y, 2.0, 2.0, 0.1f, 1, message);
  }
  cpu.regs.gpr[3] = 1;
}

// Lowers a part of every window of the id by the distance in f1.
template <u32 Self, bool Inner>
void lower_box(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // The id comes in r3 and the distance in f1. Both are read before the walk because the joint
  // calls inside it may overwrite the registers.
  const u32 id = cpu.regs.gpr[3];
  const f64 distance = cpu.regs.fpr[1].ps0;
  for (u32 w = word(cpu, kHead + win::next); w != 0; w = word(cpu, w + win::next)) {
    if (word(cpu, w + win::id) != id) continue;
    u32 joint = lower_part(cpu, root_joint(cpu, word(cpu, w + win::model)));
    // The Inner form moves the first child of the lower part instead of the part itself. Neither
    // is the root joint, which is the only one the per-frame proc rewrites, so the change lasts
    // and repeated calls add up.
    if constexpr (Inner) joint = child(cpu, joint);
    lower_joint_single_checked<Self, 0, 0>(cpu, joint, tul_jobj::translate + 4, distance);
  }
}

// Colours every item of the index, in its model's selection material and in
// its label, which is then rebuilt.
template <u32 Self, Colour C>
void colour_items(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // Only the index in r4 is read. The walk covers all windows, so items with equal indexes in
  // different windows change colour together.
  const u32 index = cpu.regs.gpr[4];
  for (u32 w = word(cpu, kHead + win::next); w != 0; w = word(cpu, w + win::next)) {
    for (u32 i = word(cpu, w + win::items); i != 0; i = word(cpu, i + itm::next)) {
      if (word(cpu, i + itm::index) != index) continue;
      if (const u32 model = word(cpu, i + itm::model); model != 0) {
        // The material is reached from the joint two levels below the root, through its display
        // object and that object's material object. This path depends on the layout of the item
        // model.
        const u32 dobj = word(cpu, child(cpu, child(cpu, root_joint(cpu, model))) + tul_jobj::payload);
        const u32 colour = word(cpu, word(cpu, dobj + tul_dobj::mobj) + tul_mobj::material) + tul_material::diffuse;
        // Three bytes are written, for red, green and blue. The byte after them in the material
        // colour is left alone.
        rt::write8(cpu, colour + 0, C.r);
        rt::write8(cpu, colour + 1, C.g);
        rt::write8(cpu, colour + 2, C.b);
      }
      if (const u32 label = word(cpu, i + itm::label); label != 0) {
        rt::write8(cpu, label + tul_text::base_color + 0, C.r);
        rt::write8(cpu, label + tul_text::base_color + 1, C.g);
        rt::write8(cpu, label + tul_text::base_color + 2, C.b);
        // The node keeps its message for this call: the text has to be set again with the same
        // message after its base colour changes.
        call_from<Self, at::TUL_SisLib_803A6368>(cpu, {label, word(cpu, i + itm::message)});
      }
    }
  }
}

// Frees a node's model object and text, then the node; K numbers the
// item's (1) or the window's (2) calls.
template <u32 K>
void free_node(Cpu& cpu, u32 node, u32 model, u32 text) {
  // The call numbers are counted from zero, so items use 0 and windows use 1. The site addresses
  // belong to gm_801AE848, which makes this helper usable from that function only.
  constexpr u32 self = at::gm_801AE848;
  if (const u32 gobj = word(cpu, node + model); gobj != 0) call_from<self, at::TUL_GObjFree, K>(cpu, {gobj});
  if (const u32 t = word(cpu, node + text); t != 0) call_from<self, at::TUL_SisLib_803A5CC4, K>(cpu, {t});
  call_from<self, at::TUL_Free, K>(cpu, {node});
}

// Deletes every window with the id in r3, together with its items. An id that matches nothing
// leaves the chain as it was.
void gm_801AE848(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 id = cpu.regs.gpr[3];
  for (u32 w = word(cpu, kHead + win::next); w != 0;) {
    // The link is read before anything is freed, because the node that holds it may be gone by the
    // end of this pass. The item loop does the same.
    const u32 next = word(cpu, w + win::next);
    if (word(cpu, w + win::id) == id) {
      for (u32 i = word(cpu, w + win::items); i != 0;) {
        const u32 next_item = word(cpu, i + itm::next);
        free_node<0>(cpu, i, itm::model, itm::label);
        i = next_item;
      }
      // The window is taken out of the chain before it is freed. With head, A and B linked,
      // deleting A makes the head's next B and B's previous the head; deleting B just sets A's
      // next to zero.
      const u32 previous = word(cpu, w + win::previous);
      if (previous != 0) rt::write32(cpu, previous + win::next, next);
      if (next != 0) rt::write32(cpu, next + win::previous, previous);
      free_node<1>(cpu, w, win::model, win::text);
    }
    w = next;
  }
}

// The proc: every model follows its node's position.
void fn_801AE948(Cpu& cpu) {
  constexpr u32 self = at::fn_801AE948;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  // Positions are copied from the nodes on each run, so writing a node's x or y is enough to move
  // its model. Labels are not touched here and stay where they were created.
  for (u32 w = word(cpu, kHead + win::next); w != 0; w = word(cpu, w + win::next)) {
    if (const u32 model = word(cpu, w + win::model); model != 0)
      place_joint<self, 0>(cpu, root_joint(cpu, model), f32_at(cpu, w + win::x), f32_at(cpu, w + win::y));
    for (u32 i = word(cpu, w + win::items); i != 0; i = word(cpu, i + itm::next)) {
      // Item positions are applied as they stand, without adding the window's, because each item
      // has a root joint of its own. Items start at call number 2 since the window placement above
      // uses 0 and 1.
      if (const u32 model = word(cpu, i + itm::model); model != 0)
        place_joint<self, 2>(cpu, root_joint(cpu, model), f32_at(cpu, i + itm::x), f32_at(cpu, i + itm::y));
    }
  }
}

// The buttons newly pressed on every working controller.
void gm_801AEDC8(Cpu& cpu) {
  // The result combines all ports and does not tell which one pressed. If port 0 gives 0x100 and
  // port 2 gives 0x1000, r3 returns 0x1100.
  u32 pressed = 0;
  for (u32 port = 0; port < kPadPorts; ++port) {
    // The error byte comes from the master status and the presses from the copied status, two
    // arrays indexed with the same record size. A port with a nonzero error adds nothing.
    if (rt::read8(cpu, kPadMasterStatus + tul_pad_status::kSize * port + tul_pad_status::error) != 0) continue;
    pressed |= word(cpu, at::TUL_PadCopyStatus + tul_pad_status::kSize * port + tul_pad_status::pressed);
  }
  cpu.regs.gpr[3] = pressed;
}

// The return kind must match what each body leaves behind: the entries marked r3 are those that
// write a result there. The two templates are each listed twice, once for every guest address they
// stand in for.
constexpr Port kPorts[] = {
    {at::gm_801ADDD8, gm_801ADDD8, rt::return_kind::none},
    {at::gm_801ADE1C, gm_801ADE1C, rt::return_kind::r3},
    {at::gm_801AE050, gm_801AE050, rt::return_kind::r3},
    {at::gm_801AE44C, lower_box<at::gm_801AE44C, false>, rt::return_kind::none},
    {at::gm_801AE544, lower_box<at::gm_801AE544, true>, rt::return_kind::none},
    {at::gm_801AE640, colour_items<at::gm_801AE640, kSelected>, rt::return_kind::none},
    {at::gm_801AE74C, colour_items<at::gm_801AE74C, kUnselected>, rt::return_kind::none},
    {at::gm_801AE848, gm_801AE848, rt::return_kind::none},
    {at::fn_801AE948, fn_801AE948, rt::return_kind::none},
    {at::gm_801AEBB0, gm_801AEBB0, rt::return_kind::none},
    {at::gm_801AECC4, gm_801AECC4, rt::return_kind::r3},
    {at::gm_801AEDC8, gm_801AEDC8, rt::return_kind::r3},
};
// Entries must be in ascending order of guest address, which is checked when the unit is built.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_1ADD
