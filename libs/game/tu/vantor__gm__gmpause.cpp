// The small model a paused versus match shows: its animation frame names the
// port that paused, a mask switches its part groups on, and one joint tilts
// with that port's main stick every frame.
#include "game/port.h"
#include "game/records/tul_jobj.h"
#include "game/shared/guest_calls.h"
#include "game/shared/jobj_matrix_calls.h"

namespace korv::game::tu::u_vantor_gm_gmpause {
namespace {

namespace at {
// These are guest addresses. The same constant serves as a call target and as the identity of the
// calling function, and the lbl_ entries locate data in guest memory.
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 fn_801A0E34 = 0x801A0E34;
constexpr u32 gm_801A0FEC = 0x801A0FEC;
constexpr u32 gm_801A10FC = 0x801A10FC;
constexpr u32 fn_801A1134 = 0x801A1134;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 lbl_803DA4B0 = 0x803DA4B0;  // the quaternion-flag assert expression
constexpr u32 lbl_803DA4D8 = 0x803DA4D8;  // the model's symbol name
constexpr u32 lbl_80479B10 = 0x80479B10;  // the PauseDisplay
constexpr u32 TUL_PadMasterStatus = 0x804C1FAC;
constexpr u32 lbl_804D4218 = 0x804D4218;  // the joint header's file name
constexpr u32 lbl_804D4220 = 0x804D4220;  // the null-joint assert expression
constexpr u32 lbl_804D4228 = 0x804D4228;  // the model's archive file name
constexpr u32 lbl_804D6700 = 0x804D6700;  // the loaded archive
constexpr u32 lbl_804D6704 = 0x804D6704;  // the display's GObj
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

// PauseDisplay (24 bytes).
namespace pause_display {
constexpr u32 root = 0x00;         // TUL_JObj
constexpr u32 stick_joint = 0x04;  // tilts with the main stick
constexpr u32 part_a = 0x08;
constexpr u32 part_b = 0x0C;
constexpr u32 part_c = 0x10;
constexpr u32 port = 0x14;  // u32, kNoPort while hidden
}  // namespace pause_display

namespace pd = pause_display;

constexpr u32 kDisplay = at::lbl_80479B10;
// With this value in the port field, fn_801A0E34 returns before it reads a pad or touches the
// joint.
constexpr u32 kNoPort = 99;
constexpr u32 kHidden = 0x10;
constexpr u32 kPadStatusSize = 68, kStickX = 0x20, kStickY = 0x24;
constexpr u32 kQuaternionFlag = 0x20000;
// The float literals round to single precision before they widen, so the products start from
// single-precision values. A stick value of 1.0 becomes 10 degrees, then about 0.1745 radians.
constexpr f64 kTilt = f64(10.0f);
constexpr f64 kDegree = f64(0.017453292f);
constexpr u32 kGObjClass = 14, kGObjLink = 2, kGXLink = 11;
constexpr u32 kStickJoint = 1, kPartA = 9, kPartB = 10, kPartC = 11;
constexpr u32 kMaskA = 1, kMaskB = 2, kMaskC = 4;

// The field is read from guest memory on each call and not kept in a host variable, so a later
// read sees whatever a guest call wrote in between.
u32 display(Cpu& cpu, u32 field) { return rt::read32(cpu, kDisplay + field); }

template <u32 Self, u32 K>
void request_frame(Cpu& cpu, u32 root, f64 frame) {
  cpu.regs.gpr[3] = root;
  // Both halves of the paired register get the frame number, which is the callee's float argument.
  cpu.regs.fpr[1] = {frame, frame};
  call_guest_at_bl_or_last<Self, at::TUL_JObjReqAnimAll, K>(cpu);
}

// The stick joint's asserts: a null joint, then one that keeps a quaternion.
template <u32 K, u32 NullLine, u32 QuaternionLine>
void check_stick_joint(Cpu& cpu, u32 joint) {
  constexpr u32 self = at::fn_801A0E34;
  // K = 0 takes assert sites 0 and 1, and K = 1 takes 2 and 3, so the two uses in fn_801A0E34 stay
  // distinct. The null test has to come first because the flags are then read through the joint.
  if (joint == 0) call_from<self, at::__assert, 2 * K>(cpu, {at::lbl_804D4218, NullLine, at::lbl_804D4220});
  if (rt::read32(cpu, joint + tul_jobj::flags) & kQuaternionFlag)
    call_from<self, at::__assert, 2 * K + 1>(cpu, {at::lbl_804D4218, QuaternionLine, at::lbl_803DA4B0});
}

// The per-frame proc that fn_801A1134 installs. It turns the stored port's main stick into two
// rotation angles on the stick joint, and depends on gm_801A0FEC having stored a port that indexes
// the pad status array.
void fn_801A0E34(Cpu& cpu) {
  constexpr u32 self = at::fn_801A0E34;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 port = display(cpu, pd::port);
  if (port == kNoPort) return;
  // Pad entries are 68 bytes apart and only the low byte of the port counts: port 2 reads 136
  // bytes past the start of the array.
  const u32 pad = at::TUL_PadMasterStatus + (port & 0xFF) * kPadStatusSize;
  const f64 x = ppc::fmuls(kTilt, f32_at(cpu, pad + kStickX));
  const f64 y = ppc::fmuls(kTilt, f32_at(cpu, pad + kStickY));
  u32 joint = display(cpu, pd::stick_joint);
  check_stick_joint<0, 660, 661>(cpu, joint);
  // Horizontal stick movement sets the second rotation component. The joint's matrix is marked
  // dirty after the write, because the angle alone does not change a matrix that was already
  // computed.
  store_f32(cpu, joint + tul_jobj::rotate + 4, ppc::fmuls(kDegree, x));
  jobj_mark_mtx_dirty_if_clean<self, 0>(cpu, joint);
  joint = display(cpu, pd::stick_joint);
  check_stick_joint<1, 639, 640>(cpu, joint);
  // Vertical movement sets the first rotation component with its sign flipped, so a stick value of
  // 1.0 gives about -0.1745 radians.
  store_f32(cpu, joint + tul_jobj::rotate, ppc::fneg(ppc::fmuls(kDegree, y)));
  jobj_mark_mtx_dirty_if_clean<self, 1>(cpu, joint);
}

// Shows the display for a port: mask bit 0 part A, bit 1 part B, bit 2 the
// stick and part C; a mask of 0 hides the whole model.
void gm_801A0FEC(Cpu& cpu) {
  constexpr u32 self = at::gm_801A0FEC;
  // Both arguments are copied out first, since the guest calls below reuse the argument registers.
  // Only the low byte of the mask is used.
  const u32 port = cpu.regs.gpr[3], mask = cpu.regs.gpr[4] & 0xFF;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  rt::write32(cpu, kDisplay + pd::port, port);
  const u32 root = display(cpu, pd::root);
  // Animation frames for ports start at 1: port 0 requests frame 1 and port 3 requests frame 4.
  // The request takes effect through the TUL_JObjAnimAll call at the end, which runs for a mask of
  // 0 too.
  request_frame<self, 0>(cpu, root, ppc::to_single(f64(i32(port + 1))));
  if (mask != 0) {
    // The whole tree is uncovered first, because an earlier hide may have flagged it from the
    // root. The four part groups are then hidden again and the chosen ones shown, so nothing is
    // left over from the previous mask. Mask 5 shows part A, the stick and part C, and leaves part
    // B hidden.
    call_from<self, at::TUL_JObjClearFlagsAll, 0>(cpu, {display(cpu, pd::root), kHidden});
    call_from<self, at::TUL_JObjSetFlagsAll, 0>(cpu, {display(cpu, pd::part_a), kHidden});
    call_from<self, at::TUL_JObjSetFlagsAll, 1>(cpu, {display(cpu, pd::part_b), kHidden});
    call_from<self, at::TUL_JObjSetFlagsAll, 2>(cpu, {display(cpu, pd::stick_joint), kHidden});
    call_from<self, at::TUL_JObjSetFlagsAll, 3>(cpu, {display(cpu, pd::part_c), kHidden});
    if (mask & kMaskA) call_from<self, at::TUL_JObjClearFlagsAll, 1>(cpu, {display(cpu, pd::part_a), kHidden});
    if (mask & kMaskB) call_from<self, at::TUL_JObjClearFlagsAll, 2>(cpu, {display(cpu, pd::part_b), kHidden});
    if (mask & kMaskC) {
      call_from<self, at::TUL_JObjClearFlagsAll, 3>(cpu, {display(cpu, pd::stick_joint), kHidden});
      call_from<self, at::TUL_JObjClearFlagsAll, 4>(cpu, {display(cpu, pd::part_c), kHidden});
    }
  } else {
    call_from<self, at::TUL_JObjSetFlagsAll, 4>(cpu, {display(cpu, pd::root), kHidden});
  }
  call_from<self, at::TUL_JObjAnimAll>(cpu, {display(cpu, pd::root)});
}

// Hides the model from the root and clears the port, which also stops the stick tilt. A mask of 0
// in gm_801A0FEC hides the model as well, but keeps the port it was given.
void gm_801A10FC(Cpu& cpu) {
  constexpr u32 self = at::gm_801A10FC;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::write32(cpu, kDisplay + pd::port, kNoPort);
  call_from<self, at::TUL_JObjSetFlagsAll>(cpu, {display(cpu, pd::root), kHidden});
}

// Joint `index` of the tree into a field, through the variadic lookup.
template <u32 K>
void find_joint(Cpu& cpu, u32 root, u32 field, u32 index) {
  // The lookup takes a list of output address and index pairs that ends with -1; one pair is
  // passed here.
  set_args(cpu, {root, kDisplay + field, index, 0xFFFFFFFF});
  // The PowerPC calling convention has a variadic caller signal in a condition register bit
  // whether float arguments are passed; none are.
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<at::fn_801A1134, at::lb_80011E24, K>(cpu);
}

// Creates the display once per match set-up, hidden and showing no port.
void fn_801A1134(Cpu& cpu) {
  constexpr u32 self = at::fn_801A1134;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The output slot lies inside the stack frame just entered, so the frame must exist before this
  // address is taken.
  const u32 local = cpu.regs.gpr[1] + 8;
  set_args(cpu, {at::lbl_804D4228, local, at::lbl_803DA4D8, 0});
  clear_float_args_flag(cpu);
  call_guest_at_bl<self, at::lbArchive_80016DBC>(cpu);
  rt::write32(cpu, at::lbl_804D6700, cpu.regs.gpr[3]);
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {kGObjClass, kGObjLink, 0});
  rt::write32(cpu, at::lbl_804D6704, gobj);
  // Three reads lead from the slot to the first model set: slot to scene data, scene data to its
  // list, list to its first entry. The first word of that set is the joint description loaded
  // next.
  const u32 model_set = rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, local)));
  const u32 root = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, model_set)});
  rt::write32(cpu, kDisplay + pd::root, root);
  find_joint<0>(cpu, root, pd::stick_joint, kStickJoint);
  find_joint<1>(cpu, root, pd::part_a, kPartA);
  find_joint<2>(cpu, root, pd::part_b, kPartB);
  find_joint<3>(cpu, root, pd::part_c, kPartC);
  const u32 stick = display(cpu, pd::stick_joint);
  // The lookup found the parent of the joint that tilts, so the field is moved on to its child. A
  // null lookup result stays null instead of being read through.
  rt::write32(cpu, kDisplay + pd::stick_joint, stick != 0 ? rt::read32(cpu, stick + tul_jobj::child) : 0);
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), root});
  call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_GObj_JObjCallback, kGXLink, 0});
  call_from<self, at::gm_8016895C>(cpu, {root, model_set, 0});
  request_frame<self, 0>(cpu, root, 1.0);
  call_from<self, at::TUL_JObjAnimAll>(cpu, {root});
  call_from<self, at::TUL_JObjSetFlagsAll>(cpu, {root, kHidden});
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, at::fn_801A0E34, 0});
  // Until gm_801A0FEC stores a port, the proc installed above returns without touching the joint.
  rt::write32(cpu, kDisplay + pd::port, kNoPort);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::fn_801A0E34, fn_801A0E34, kNone},
    {at::gm_801A0FEC, gm_801A0FEC, kNone},
    {at::gm_801A10FC, gm_801A10FC, kNone},
    {at::fn_801A1134, fn_801A1134, kNone},
};
// The table must stay in ascending address order; an entry added out of order fails to compile.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmpause
