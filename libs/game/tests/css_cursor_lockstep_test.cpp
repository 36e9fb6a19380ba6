// The character select cursor's process in lockstep with guest code written
// from its steps, in both floating-point modes: both stick reads (the
// conversions through the stack, the dead zone, the speed along atan2f's
// angle), the fused motion, the name list box and the screen bounds, the
// back-button hold, a controller's loss (the fused home position) and
// return, the entry gate, the held token, the dragged slider handles (clamp,
// fused value, truncation, snap), the free hand's boxes, panel buttons (the
// team's division by three), handle grabs, name label, token pick-up (the
// fused distance) and icon area entry, the one-slot count arrows and arrow
// boxes, and the display with its colour frames, conversions and joint
// placement. The angle functions are stand-ins doing real single
// arithmetic, so a wrong argument changes the cursor's path.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/records/char_select.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope, outside korv, so the definition must sit there too. Bench loads the
// guest code it returns, and the checks then run that code from kThink.
const korv::testing::GuestCode& guest_code_css_cursor_lockstep();

namespace korv::game::css_cursor_lockstep {
namespace {

namespace cs = char_select;

// Entry address of the cursor process under test. Each check calls it with one argument, the
// address of the tested port's object in kGObjs.
constexpr u32 kThink = 0x802602A0;
// The address rules() hands back. arrange writes just its byte +5, from the case's rules field.
constexpr u32 kRules = 0x80B00E00;
// The stand-ins' answers: +0 mnCharSel_8025FDEC's result, +4 the costume
// count, +8 the draws made so far, +12 the draws in turn.
constexpr u32 kAnswers = 0x80B00F00;
// Guest scratch blocks. Per port the step is 0x20 for cursors, tokens and name panels, 0x40 for
// objects and 0x100 for joints, so the four joints run from 0x80B00800 right up to kMenuRoot. A
// change to a block's base or step has to be made in Bench, in arrange and in the tests together.
constexpr u32 kRecord = 0x80B00000, kCursors = 0x80B00200, kTokens = 0x80B00300, kNamePanels = 0x80B00400,
              kGObjs = 0x80B00600, kJoints = 0x80B00800, kMenuRoot = 0x80B00C00, kFound = 0x80B10000;
// Four pads of 68 bytes each. The tests use the held buttons at +0, the newly pressed ones at +8,
// the signed stick bytes at +0x18 and +0x19, and the error byte at +0x41.
constexpr u32 kPads = 0x804C20BC;
// Each ordered comparison with NaN is false, so a bounds test written as "less than" and one
// written as "not greater or equal" take different branches. The NaN positions make that
// difference visible.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// get and put move the bit pattern and never convert the number, so a NaN or a negative zero
// reaches guest memory with its bits intact.
f32 get(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
// Writes the result to both halves of the paired register, so a reader of either half sees the
// same number. Widening a single to a double is exact.
void set_f1(rt::Cpu& c, f32 v) { c.regs.fpr[1] = {f64(v), f64(v)}; }
// Reads the first half of f1 and narrows it to a single, so the helpers below compute on single
// arguments.
f32 arg_f1(rt::Cpu& c) { return f32(c.regs.fpr[1].ps0); }

// Takes the first argument from f1 and the second from f2, reading both before f1 is overwritten
// with the angle. The f32 operands select the single-precision overload of std::atan2; a swapped
// pair would give another angle and so another path.
void atan2_f(rt::Cpu& c) { set_f1(c, std::atan2(arg_f1(c), f32(c.regs.fpr[2].ps0))); }
void sin_f(rt::Cpu& c) { set_f1(c, std::sin(arg_f1(c))); }
void cos_f(rt::Cpu& c) { set_f1(c, std::cos(arg_f1(c))); }
// A joint found by index j lies at kFound + 0x80 j, at the world position
// (j - 20.5, 0.75 j) in its words +0x60, +0x64.
void find_joint(rt::Cpu& c) {
  // Only the low byte of r5 counts as the index. Index 20 gives 0x80B10A00, whose position is
  // (-0.5, 15.0). The address goes both to the word r4 points at and to r3, so a caller may use
  // either one.
  const u32 joint = kFound + 0x80 * (c.regs.gpr[5] & 0xFF);
  rt::write32(c, c.regs.gpr[4], joint);
  c.regs.gpr[3] = joint;
}
// Takes the joint in r3 and the destination in r5; r4 is not read. The third coordinate is a
// constant 1.0, and the result travels through memory alone, which is why Bench registers it with
// no return register.
void joint_position(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3];
  put(c, c.regs.gpr[5], get(c, j + 0x60));
  put(c, c.regs.gpr[5] + 4, get(c, j + 0x64));
  put(c, c.regs.gpr[5] + 8, 1.0f);
}
void rules(rt::Cpu& c) { c.regs.gpr[3] = kRules; }
// The answer is a word of guest memory that a test sets before the run, so one helper can report
// either outcome to the cursor code.
void put_back(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
void costume_count(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }
// The count of draws lives in guest memory, so a run that starts from the same memory gets the
// same sequence; a host-side static would carry over from run to run. The index wraps after eight
// words: with 1, 3, 0, 2 followed by four zeros, the fifth draw gives 0 and the ninth gives 1
// again.
void draw(rt::Cpu& c) {
  const u32 n = rt::read32(c, kAnswers + 8);
  rt::write32(c, kAnswers + 8, n + 1);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 12 + 4 * (n % 8));
}
// Leaves registers and memory as they are. It serves calls whose own effects these tests leave
// out.
void nothing(rt::Cpu&) {}

// The constructor writes what stays the same for a whole test: code, ports, constants, boxes and
// the links between records. arrange then writes what differs from case to case. One Bench serves
// all cases of a test in both modes, so a value a case depends on must be written again for each
// run.
struct Bench {
  testing::LockstepBench b;
  std::map<u32, u64> checked;
  Bench() {
    b.load(guest_code_css_cursor_lockstep());
    b.register_unit("vantor/mn/mncharsel");
    using rt::return_kind::f1;
    using rt::return_kind::none;
    using rt::return_kind::r3;
    // The last argument names the register that carries the result: f1 for a single, r3 for a word
    // or an address, none where the caller gets no register back.
    b.register_port(0x80022C30, atan2_f, f1);
    b.register_port(0x803263D4, sin_f, f1);
    b.register_port(0x80326240, cos_f, f1);
    b.register_port(0x80011E24, find_joint, r3);
    b.register_port(0x8000B1CC, joint_position, none);
    b.register_port(0x8015CC34, rules, r3);
    b.register_port(0x8025FDEC, put_back, r3);
    b.register_port(0x80169238, costume_count, r3);
    b.register_port(0x80380580, draw, r3);
    for (const u32 a : {0x8025FB50u, 0x8025DB34u, 0x8025D5ACu, 0x80260094u, 0x80023870u, 0x80168C5Cu, 0x80024030u,
                        0x8025EE8Cu, 0x80371F00u, 0x80371D00u})
      b.register_port(a, nothing, none);
    for (const u32 a : {0x80364C08u, 0x80370928u, 0x803732E8u, 0x80371F9Cu, 0x80371D9Cu, 0x80388220u, 0x800237A8u, 0x803909D8u})
      b.register_port(a, nothing, none);
    rt::Cpu& c = cpu();
    // Constants the guest code loads by address. No two values in this table are equal, so a load
    // from the wrong address yields a different number instead of passing unnoticed.
    const std::pair<u32, f32> singles[] = {
        {0x804DC3E0, 100.0f}, {0x804DC3E4, 0.0f},   {0x804DC480, 0.0371f}, {0x804DC484, 4.4f},
        {0x804DC488, -3.3f},  {0x804DC48C, 6.1f},   {0x804DC490, -5.7f},   {0x804DC494, 27.3f},
        {0x804DC498, -26.9f}, {0x804DC49C, 38.7f},  {0x804DC4A0, -39.1f},  {0x804DC4A4, -10.2f},
        {0x804DC4C8, 35.5f},  {0x804DC4CC, 20.3f},  {0x804DC3F4, 9.7f},    {0x804DC460, 0.61f},
        {0x804DC4C0, 0.35f},  {0x804DC4C4, 1.15f},  {0x804DC3F0, 2.2f},    {0x804DC504, 1.4f},
        {0x804DC508, 3.1f},   {0x804DC50C, 2.9f},   {0x804DC510, 1.3f},    {0x804DC514, 9.5f},
        {0x804DC518, 0.45f},  {0x804DC51C, -0.55f}, {0x804DC520, 1.35f},   {0x804DC524, -2.05f},
        {0x804DC454, 3.7f},   {0x804DC478, 15.9f},  {0x804DC47C, 1.9f},    {0x804DC4D0, 10.4f},
        {0x804DC4D4, -20.6f}, {0x804DC4E8, -23.3f}, {0x804DC500, -15.7f},  {0x804DC450, 7.35f},
    };
    for (const auto& [a, v] : singles) put(c, a, v);
    // The two biases of the PowerPC integer-to-double conversion: 2^52 + 2^31 for signed values
    // and 2^52 for unsigned ones. The integer goes into the low word of a double whose high word
    // is 0x43300000, and the bias is subtracted. For -4 the low word is 0x7FFFFFFC, the double is
    // 2^52 + 2147483644, and subtracting the signed bias leaves -4.
    rt::write64(c, 0x804DC3E8, std::bit_cast<u64>(4503601774854144.0));
    rt::write64(c, 0x804DC400, std::bit_cast<u64>(4503599627370496.0));
    // These words are pointers: the guest code finds the record and the menu root by loading them,
    // so they must be set before any run.
    rt::write32(c, cs::at::mnCharSel_804D6CB0, kRecord);
    rt::write32(c, cs::at::mnCharSel_804D6CC0, kMenuRoot);
    rt::write32(c, cs::at::mnCharSel_804D6CEC, 0x2B7);
    // One bit for each port, in port order. The armed masks of the back-button cases are built
    // from the same bits: 0x04 is port 2 alone, and 0x0B is every port but 2.
    const u8 bits[] = {0x01, 0x02, 0x04, 0x08}, teams[] = {5, 1, 3};
    for (u32 i = 0; i < 4; ++i) rt::write8(c, cs::at::mnCharSel_804D50C8 + i, bits[i]);
    for (u32 i = 0; i < 3; ++i) rt::write8(c, cs::at::mnCharSel_804D50E0 + i, teams[i]);
    // Gives joints 0 to 63 a position that joint_position can read back. Both coordinates and the
    // word at +0x38 grow with the index, so choosing a wrong joint shows up as wrong numbers.
    for (u32 j = 0; j < 64; ++j) {
      put(c, kFound + 0x80 * j + 0x60, f32(j) - 20.5f);
      put(c, kFound + 0x80 * j + 0x64, 0.75f * f32(j));
      put(c, kFound + 0x80 * j + 0x38, 1.7f + 0.3f * f32(j));
    }
    // Links the records of each port. The process receives only the object, whose +0x28 leads to
    // the joint and +0x2C to the cursor, and the cursor's own port byte says whose it is. The
    // tables of cursors and tokens hold the same addresses by port, so both routes must agree.
    for (u32 p = 0; p < 4; ++p) {
      const u32 cur = kCursors + 0x20 * p;
      rt::write32(c, cs::at::mnCharSel_804A0BC0 + 4 * p, cur);
      rt::write32(c, cs::at::mnCharSel_804A0BD0 + 4 * p, kTokens + 0x20 * p);
      rt::write8(c, kTokens + 0x20 * p + cs::token::holder, 1);
      rt::write8(c, cur + cs::cursor::port, u8(p));
      rt::write32(c, kGObjs + 0x40 * p + 0x28, kJoints + 0x100 * p);
      rt::write32(c, kGObjs + 0x40 * p + 0x2C, cur);
      rt::write32(c, cs::at::mnCharSel_803F0E8C + 12 * p, kNamePanels + 0x20 * p);
      // List joints are 20, 23, 26 and 29, and the label joints set further down are 21, 24, 27
      // and 30. No port shares a list joint or a label joint with another port.
      rt::write8(c, cs::at::mnCharSel_803F0E8C + 12 * p + cs::port_panel::joint_list, u8(20 + 3 * p));
      rt::write8(c, cs::port_state_of(p) + cs::port_state::team, u8(p % 3));
      rt::write8(c, cs::port_state_of(p) + cs::port_state::joint_setting_1, u8(10 + p));
      rt::write8(c, cs::port_state_of(p) + cs::port_state::joint_setting_2, u8(14 + p));
    }
    rt::write8(c, cs::at::mnCharSel_803F0EBC + cs::solo_panel::joint_list, 41);
    // Joint 20 lies at (-0.5, 15.0), which places the one-slot name label. The label cases press A
    // at (0.0, 15.5) and at x 2.4, which is -0.5 plus the 2.9 stored at 0x804DC50C.
    rt::write8(c, cs::at::mnCharSel_803F0EBC + cs::solo_panel::joint_label, 20);
    rt::write64(c, 0x804DC470, std::bit_cast<u64>(13.0));
    // These limits are stored as doubles, so they need eight bytes each. Taken in pairs they bound
    // the panel buttons in y: -27.5 to -20.5 holds the slot type cases at y -24, and -18.3 to
    // -12.2 holds the team cases at y -15.
    const std::pair<u32, f64> doubles[] = {{0x804DC4D8, -20.5}, {0x804DC4E0, -27.5}, {0x804DC4F0, -12.2}, {0x804DC4F8, -18.3}};
    for (const auto& [a, v] : doubles) rt::write64(c, a, std::bit_cast<u64>(v));
    // Limits of the two random spots: y from 22.7 to 26.1, x from 1.1 to 3.3 and from 5.2 to 7.4.
    // The token cases at y 24 use x 2 for the first spot, 6 for the second and 4 for the gap
    // between them.
    const std::pair<u32, f32> spots[] = {{0x804DC4A8, 26.1f}, {0x804DC4AC, 22.7f}, {0x804DC4B0, 1.1f},
                                         {0x804DC4B4, 3.3f},  {0x804DC4B8, 5.2f},  {0x804DC4BC, 7.4f}};
    for (const auto& [a, v] : spots) put(c, a, v);
    // Icons are 2.1 wide at a pitch of 2.4, which leaves a gap of 0.3: icon 7 ends at -11.1 and
    // icon 8 starts at -10.8. So a point is never in two icons but can be in none. The kind is 2k
    // + 1, so code that confuses the kind with the index gives a wrong value.
    for (u32 k = 0; k < cs::icon::kCount; ++k) {
      const u32 e = cs::icon_of(k);
      rt::write8(c, e + cs::icon::kind, u8(2 * k + 1));
      rt::write8(c, e + cs::icon::joint_multi, u8(30 + k));
      rt::write8(c, e + cs::icon::joint_solo, u8(33 + k));
      rt::write32(c, e + cs::icon::sound, 0x7100 + k);
      put(c, e + cs::icon::x_min, -30.0f + 2.4f * f32(k));
      put(c, e + cs::icon::x_max, -27.9f + 2.4f * f32(k));
      put(c, e + cs::icon::y_max, 18.0f);
      put(c, e + cs::icon::y_min, 12.5f);
    }
    const u32 d = cs::at::data2, solo = cs::at::mnCharSel_803F0EBC;
    // The count boxes and the arrow boxes share their x ranges, and y alone tells them apart: -4.9
    // to 5.1 for the count, 10.2 to 14.6 for the arrows. A press at (8, 0) falls in the count's
    // upper box, and one at (8, 12) in the right arrow's.
    const std::pair<u32, f32> boxes[] = {
        {d + cs::count_panel::less_x_min, -10.1f},        {d + cs::count_panel::less_x_max, -6.2f},
        {d + cs::count_panel::more_x_min, 6.3f},          {d + cs::count_panel::more_x_max, 10.4f},
        {d + cs::count_panel::boxes_y_max, 5.1f},         {d + cs::count_panel::boxes_y_min, -4.9f},
        {solo + cs::solo_panel::left_x_min, -10.1f},      {solo + cs::solo_panel::left_x_max, -6.2f},
        {solo + cs::solo_panel::right_x_min, 6.3f},       {solo + cs::solo_panel::right_x_max, 10.4f},
        {solo + cs::solo_panel::arrows_y_max, 14.6f},     {solo + cs::solo_panel::arrows_y_min, 10.2f},
    };
    for (const auto& [a, v] : boxes) put(c, a, v);
    for (u32 i = 0; i < 5; ++i) rt::write8(c, d + i, u8(44 + i));
    for (u32 p = 0; p < 4; ++p) {
      const u32 panel = kNamePanels + 0x20 * p;
      rt::write32(c, panel + cs::name_panel::label, kNamePanels + 0x100 + 0x60 * p);
      rt::write8(c, cs::at::mnCharSel_803F0E8C + 12 * p + cs::port_panel::joint_label, u8(21 + 3 * p));
      const u32 st = cs::port_state_of(p);
      // The type and team buttons of a port have the same x range, and y decides between them. The
      // ranges are -36 to -32, -26 to -22, -16 to -12 and -6 to -2, so a press at x -14 belongs to
      // port 2 and one at x -4 to port 3.
      put(c, st + cs::port_state::type_x_min, -36.0f + 10.0f * f32(p));
      put(c, st + cs::port_state::type_x_max, -32.0f + 10.0f * f32(p));
      put(c, st + cs::port_state::team_x_min, -36.0f + 10.0f * f32(p));
      put(c, st + cs::port_state::team_x_max, -32.0f + 10.0f * f32(p));
    }
  }
  rt::Cpu& cpu() { return b.cpu(); }
};

// The rows are positional aggregates, here and where the other tests build a base Case, so a field
// added or moved in the middle shifts each of them. New fields belong at the end with a default,
// like the token fields, which most rows leave out.
struct Case {
  const char* what;
  // human and partner are port numbers, and 0xFF stands for port -1. item is what the hand holds:
  // 0 to 3 are tokens, 4 to 7 appear in the first-handle cases, 9 and 11 in the second-handle
  // ones, and 12 is neither.
  u8 slots, mode, leave, port, human, partner, teams, rules, item;
  i8 stick_x, stick_y;
  // Button words in the GameCube pad's layout, where 0x100 is A and 0x200 is B. held means down in
  // this frame, pressed means newly down.
  u32 held, pressed;
  u8 armed;
  u16 back_hold;
  u8 hand;
  u8 list_state;
  u16 hover;
  f32 x, y;
  u32 joint_flags;
  i8 free_token = -1;  // a computer's token nobody holds
  f32 token_x = 0, token_y = 0;
};

// Writes one case into guest memory and the registers. The other tests call it first and then
// overwrite single fields, so it must run before their own writes, or its defaults would undo
// them.
void arrange(Bench& b, const Case& c) {
  rt::Cpu& cpu = b.cpu();
  rt::write8(cpu, cs::at::mnCharSel_804D6CF5, c.slots);
  rt::write8(cpu, kRecord + 2, c.mode);
  rt::write8(cpu, kRecord + 0x18, c.teams);
  rt::write8(cpu, cs::at::mnCharSel_804D6CF6, c.leave);
  rt::write8(cpu, cs::at::mnCharSel_804D6CF0, c.human);
  rt::write8(cpu, cs::at::mnCharSel_804D6CF1, c.partner);
  rt::write8(cpu, cs::at::mnCharSel_804D6CF3, c.armed);
  rt::write8(cpu, kRules + 5, c.rules);
  // With one slot the input comes from the human player's pad, whichever panel is tested; with
  // four slots it comes from the port's own pad. For human 2 and port 1 the buttons go to pad 2
  // while the cursor below is still cursor 1.
  const u32 pad = kPads + 68 * (c.slots == 1 ? u32(c.human) : c.port);
  // Releases the held buttons of the four pads first, so a button held in an earlier case on
  // another port does not leak into this one. The chosen pad is filled in afterwards.
  for (u32 p = 0; p < 4; ++p) rt::write32(cpu, kPads + 68 * p, 0);
  rt::write32(cpu, pad, c.held);
  rt::write32(cpu, pad + 8, c.pressed);
  // The cast keeps the bits of the signed stick value: -101 is stored as 0x9B, which reads back as
  // -101 when sign-extended.
  rt::write8(cpu, pad + 0x18, u8(c.stick_x));
  rt::write8(cpu, pad + 0x19, u8(c.stick_y));
  const u32 cur = kCursors + 0x20 * c.port;
  rt::write8(cpu, cur + cs::cursor::hand_state, c.hand);
  rt::write8(cpu, cur + cs::cursor::held_item, c.item);
  rt::write16(cpu, cur + cs::cursor::hover, c.hover);
  rt::write16(cpu, cur + cs::cursor::back_hold, c.back_hold);
  put(cpu, cur + cs::cursor::x, c.x);
  put(cpu, cur + cs::cursor::y, c.y);
  rt::write8(cpu, kNamePanels + 0x20 * c.port + cs::name_panel::state, c.list_state);
  rt::write32(cpu, kJoints + 0x100 * c.port + 0x14, c.joint_flags);
  // Default state of each port: the token held, slot type 0 and an icon of 3. It must come before
  // the free-token block, which changes one port's entries.
  for (u32 p = 0; p < 4; ++p) {
    rt::write8(cpu, kTokens + 0x20 * p + cs::token::holder, 1);
    rt::write8(cpu, cs::port_state_of(p) + cs::port_state::slot_type, 0);
    rt::write8(cpu, cs::port_state_of(p) + cs::port_state::icon, 3);
  }
  // Holder 0 means that nobody holds the token, and slot type 1 makes the port a computer's. With
  // free_token at -1 the defaults stand.
  if (c.free_token >= 0) {
    const u32 t = u32(c.free_token);
    rt::write8(cpu, kTokens + 0x20 * t + cs::token::holder, 0);
    rt::write8(cpu, cs::port_state_of(t) + cs::port_state::slot_type, 1);
    put(cpu, kTokens + 0x20 * t + cs::token::x, c.token_x);
    put(cpu, kTokens + 0x20 * t + cs::token::y, c.token_y);
  }
  // Callee-saved registers the gate path hands on unchanged.
  cpu.regs.gpr[19] = 0x13131313;
  cpu.regs.gpr[28] = 0x28282828;
  cpu.regs.fpr[24] = {2.5, 2.5};
  cpu.regs.fpr[26] = {-7.25, -7.25};
}

// Several rows sit on a limit. The stick (6, 8) has 36 + 64 = 100, equal to the 100.0 at
// 0x804DC3E0, while (3, -4) gives just 25. A hold count of 30 makes the tested frame the 31st. The
// two pick-up radius rows differ by 0.1 in each token coordinate, which raises the squared
// distance between token and cursor from 14.05 to 15.13.
TEST(CssCursorLockstep, StickMotionBoundsAndDisplay) {
  // slots mode leave port human partner teams rules item  sx sy  held pressed armed hold hand list hover  x y flags
  const Case cases[] = {
      {"own stick, list open, inside", 4, 0, 0, 1, 0, 1, 0, 0, 0, 37, -101, 0, 0, 0, 0, 2, 1, 0, 3.1f, 15.2f, 0},
      {"own stick, list open, past the top", 4, 0, 0, 1, 0, 1, 0, 0, 0, 90, 127, 0, 0, 0, 0, 2, 2, 0, 3.1f, 25.0f, 0},
      {"own stick, list open, past the bottom", 4, 0, 0, 2, 0, 1, 1, 0, 0, -80, -128, 0, 0, 0, 0, 0, 3, 0, -1.0f, -5.0f, 0x40},
      {"own stick, list open, past the sides", 4, 0, 0, 0, 0, 1, 0, 0, 0, -128, 3, 0, 0, 0, 0, 2, 1, 0, -40.0f, 0.0f, 0},
      {"dead zone", 4, 0, 0, 3, 0, 1, 1, 0, 0, 3, -4, 0, 0, 0, 0, 2, 1, 0, 12.3f, 1.1f, 0x02000000},
      {"on the dead zone's threshold", 4, 0, 0, 3, 0, 1, 0, 0, 0, 6, 8, 0, 0, 0, 0, 2, 1, 0, 12.3f, 1.1f, 0},
      {"back held and armed, 31st frame", 4, 0, 0, 2, 0, 1, 0, 0, 0, 10, 10, 0x200, 0, 0x04, 30, 2, 1, 0, 0.5f, 0.5f, 0},
      {"back held, not armed", 4, 0, 0, 2, 0, 1, 0, 0, 0, 10, 10, 0x200, 0, 0x0B, 30, 2, 1, 0, 0.5f, 0.5f, 0},
      {"back released", 4, 0, 0, 2, 0, 1, 0, 0, 0, 10, 10, 0, 0, 0x08, 30, 2, 1, 0, 0.5f, 0.5f, 0},
      {"controller back", 4, 0, 0, 1, 0, 1, 0, 0, 0, 20, 0, 0, 0, 0, 0, 3, 1, 0, 0.5f, 0.5f, 0},
      {"one slot, free hand below the icons", 1, 14, 0, 0, 2, 3, 0, 0, 0, -77, 55, 0, 0, 0, 0, 2, 0, 0, 5.5f, -20.0f, 0},
      {"one slot, partner panel above the icons", 1, 23, 0, 1, 2, 3, 0, 0, 0, 64, 99, 0x200, 0, 0x02, 4, 2, 0, 0, 37.0f, 26.0f, 0},
      {"one slot, past the screen bounds", 1, 15, 0, 0, 3, 1, 0, 0, 0, 127, -127, 0, 0, 0, 0, 0, 0, 0, 50.0f, -50.0f, 0},
      {"one slot, human port -1", 1, 14, 0, 0, 0xFF, 1, 0, 0, 0, 11, 12, 0, 0, 0, 0, 2, 0, 0, 0.0f, -15.0f, 0},
      {"one slot, NaN x", 1, 14, 0, 0, 2, 3, 0, 0, 0, 11, 12, 0, 0, 0, 0, 2, 0, 0, kNaN, -15.0f, 0},
      {"leave request: the display only", 4, 0, 3, 2, 0, 1, 1, 0, 0, 50, 50, 0x200, 0, 0, 0, 2, 0, 1, 4.0f, 5.0f, 0},
      {"leave request, hovering, NaN y", 4, 0, 1, 3, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 4.0f, kNaN, 0x00800040},
      {"first handle, rules 0", 4, 0, 0, 1, 0, 1, 0, 0, 6, 30, -20, 0, 0, 0, 0, 1, 0, 0, 1.3f, -20.0f, 0},
      {"first handle, rules 1, let go", 4, 0, 0, 1, 0, 1, 0, 1, 6, 30, -20, 0, 0x100, 0, 0, 1, 0, 0, 1.3f, -20.0f, 0},
      {"first handle clamped low", 4, 0, 0, 0, 0, 1, 0, 0, 5, 0, 0, 0, 0, 0, 0, 1, 0, 0, -30.0f, -20.0f, 0x40},
      {"first handle clamped high", 4, 0, 0, 3, 0, 1, 1, 2, 7, 0, 0, 0, 0, 0, 0, 1, 0, 0, 30.0f, -20.0f, 0},
      {"first handle, NaN cursor", 4, 0, 0, 3, 0, 1, 0, 0, 4, 0, 0, 0, 0, 0, 0, 1, 0, 0, kNaN, -20.0f, 0},
      {"second handle", 4, 0, 0, 2, 0, 1, 0, 2, 9, -50, 70, 0, 0, 0, 0, 1, 0, 0, -4.4f, 3.0f, 0},
      {"second handle, let go", 4, 0, 0, 2, 0, 1, 0, 2, 11, 0, 0, 0, 0x100, 0, 0, 1, 0, 0, 8.8f, 3.0f, 0x02000000},
      {"held item 12", 4, 0, 0, 2, 0, 1, 0, 2, 12, 0, 0, 0, 0, 0, 0, 1, 0, 0, 8.8f, 3.0f, 0},
      {"one slot, A on the name label", 1, 23, 0, 0, 2, 3, 0, 0, 0, 0, 0, 0, 0x100, 0, 0, 2, 0, 0, 0.0f, 15.5f, 0},
      {"one slot, A on the label's edge", 1, 23, 0, 0, 2, 3, 0, 0, 0, 0, 0, 0, 0x100, 0, 0, 2, 0, 0, 2.4f, 15.5f, 0},
      {"one slot, A takes the partner's token", 1, 23, 0, 0, 2, 3, 0, 0, 0, 0, 0, 0, 0x100, 0, 0, 2, 0, 0, 5.0f, 5.0f, 0,
       1, 5.2f, 5.3f},
      {"one slot, A just inside the pick-up radius", 1, 23, 0, 0, 2, 3, 0, 0, 0, 0, 0, 0, 0x100, 0, 0, 2, 0, 0, 5.0f,
       5.0f, 0, 1, 7.6f, 2.3f},
      {"one slot, A just outside the pick-up radius", 1, 23, 0, 0, 2, 3, 0, 0, 0, 0, 0, 0, 0x100, 0, 0, 2, 0, 0, 5.0f,
       5.0f, 0, 1, 7.7f, 2.2f},
      {"one slot, A after a stick move", 1, 23, 0, 0, 2, 3, 0, 0, 0, 21, -30, 0, 0x100, 0, 0, 2, 0, 0, -20.0f, 15.0f, 0,
       1, 5.5f, 4.0f},
      {"one slot, A with the token out of reach", 1, 23, 0, 0, 2, 3, 0, 0, 0, 0, 0, 0, 0x100, 0, 0, 0, 0, 0, 5.0f, 5.0f,
       0, 1, 25.0f, 5.0f},
      {"one slot, A with a NaN y", 1, 23, 0, 0, 2, 3, 0, 0, 0, 0, 0, 0, 0x100, 0, 0, 2, 0, 0, 5.0f, kNaN, 0, 1, 5.0f, 5.0f},
      {"one slot, A with one entry searched", 1, 14, 0, 0, 2, 3, 0, 0, 0, 0, 0, 0, 0x100, 0, 0, 2, 0, 0, 5.0f, 5.0f, 0, 1,
       5.0f, 5.0f},
      {"leave request, holding", 1, 14, 2, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 4.0f, -40.0f, 0},
  };
  Bench b;
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&b](const Case& c) {
    // Arranging inside the callback sets the cursor, pad and token fields anew for each run, so
    // neither the previous case nor the other floating-point mode decides where this one starts.
    arrange(b, c);
    testing::expect_clean_check(b.b, b.checked, c.what, kThink, {kGObjs + 0x40 * c.port});
  });
}


// The arrays are indexed by port, except draws, which lists the answers of draw() in order.
// put_back is the word the helper at 0x8025FDEC returns.
struct TokenCase {
  const char* what;
  u8 slots, mode, port, human, token;
  u32 pressed;
  f32 cursor_y, token_x, token_y;
  u32 put_back;
  std::array<u8, 4> slot_types, icons, costumes;
  std::array<u32, 4> draws;
  u8 locked = 99;      // an icon below unlock state 2
  u8 name_shown = 0;
};

TEST(CssCursorLockstep, HeldToken) {
  // Icon k spans x -30 + 2.4 k .. -27.9 + 2.4 k and y 12.5 .. 18; icon 7: -13.2 .. -11.1.
  const std::array<u8, 4> types{0, 0, 1, 2}, held{13, 3, 3, 5}, none{0, 1, 2, 3};
  const std::array<u32, 4> draws{1, 3, 0, 2};
  const TokenCase cases[] = {
      {"own token put back", 4, 0, 1, 0, 1, 0, -11.0f, 0.0f, 0.0f, 0, types, held, none, draws},
      {"another's token given back", 4, 0, 1, 0, 2, 0x100, -11.0f, 0.0f, 0.0f, 1, types, held, none, draws},
      {"own token of an empty slot", 4, 0, 1, 0, 1, 0, -11.0f, 0.0f, 0.0f, 0, {0, 3, 1, 2}, held, none, draws},
      {"one slot, token 0 back to the human port", 1, 14, 0, 2, 0, 0, -11.0f, 0.0f, 0.0f, 0, types, held, none, draws},
      {"one slot, token 1 back to the partner", 1, 23, 1, 2, 1, 0, -11.0f, 0.0f, 0.0f, 0, types, held, none, draws},
      {"over icon 7, nothing pressed", 4, 0, 0, 0, 0, 0x40, 15.0f, -12.0f, 15.0f, 0, types, held, none, draws},
      {"over icon 7, A chooses", 4, 0, 0, 0, 0, 0x100, 15.0f, -12.0f, 15.0f, 0, types, held, none, draws},
      {"over icon 7, A and B", 4, 0, 3, 0, 3, 0x300, 15.0f, -12.0f, 15.0f, 0, types, held, none, draws},
      {"one slot, A chooses for the human port", 1, 14, 0, 2, 0, 0x100, 15.0f, -12.0f, 15.0f, 0, types, held, none, draws},
      {"one slot, human port -1", 1, 14, 0, 0xFF, 0, 0x100, 15.0f, -12.0f, 15.0f, 0, types, held, none, draws},
      {"one slot, A for the partner", 1, 23, 1, 2, 1, 0x100, 15.0f, -12.0f, 15.0f, 0, types, held, none, draws},
      {"on icon 7's x edge", 4, 0, 0, 0, 0, 0x100, 15.0f, -13.2f, 15.0f, 0, types, held, none, draws},
      {"on a locked icon", 4, 0, 0, 0, 0, 0x100, 15.0f, -12.0f, 15.0f, 0, types, held, none, draws, 7},
      {"away, B puts back", 4, 0, 2, 0, 2, 0x200, 15.0f, 50.0f, 15.0f, 0, types, held, none, draws},
      {"away, B with nothing to go back to", 4, 0, 2, 0, 2, 0x200, 15.0f, 50.0f, 15.0f, 1, types, held, none, draws},
      {"away, a named entry", 4, 0, 2, 0, 2, 0x20, 15.0f, 50.0f, 15.0f, 1, types, held, none, draws, 99, 1},
      {"random spot, the redraw", 4, 0, 0, 0, 0, 0x100, 15.0f, 2.0f, 24.0f, 0, types, {3, 3, 3, 3}, {0, 0, 1, 3}, draws},
      {"second spot, mode 23 compares two", 4, 23, 0, 0, 0, 0x100, 15.0f, 6.0f, 24.0f, 0, types, {3, 3, 3, 3}, {0, 1, 3, 0},
       draws},
      {"spot, a port out of play", 4, 0, 1, 0, 1, 0x100, 15.0f, 2.0f, 24.0f, 0, {3, 0, 1, 0}, {3, 3, 3, 30}, {1, 0, 2, 3},
       draws},
      {"spot with an icon locked", 4, 0, 0, 0, 0, 0x100, 15.0f, 2.0f, 24.0f, 0, types, held, none, draws, 24},
      {"between the spots", 4, 0, 0, 0, 0, 0x100, 15.0f, 4.0f, 24.0f, 0, types, held, none, draws},
  };
  Bench b;
  rt::Cpu& cpu = b.cpu();
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const TokenCase& t) {
    // The hand state is 1, holding, and the item is the token. The cursor stands at x -5.5, within
    // icon 10's -6.0 to -3.9, while the icon 7 rows put the token at -12.0. Code that tested the
    // cursor's x instead of the token's would therefore find another icon.
    const Case base{t.what, t.slots, t.mode, 0, t.port, t.human, 3, 0, 0, t.token, 0, 0, 0, t.pressed,
                    0, 0, 1, 0, 0, -5.5f, t.cursor_y, 0};
    arrange(b, base);
    // Replaces the port defaults from arrange with the case's own values and loads the draws. The
    // case supplies four draws, and the upper four words of the ring of eight are zeroed.
    for (u32 p = 0; p < 4; ++p) {
      rt::write8(cpu, cs::port_state_of(p) + cs::port_state::slot_type, t.slot_types[p]);
      rt::write8(cpu, cs::port_state_of(p) + cs::port_state::icon, t.icons[p]);
      rt::write8(cpu, cs::port_state_of(p) + cs::port_state::costume, t.costumes[p]);
      rt::write32(cpu, kAnswers + 12 + 4 * p, t.draws[p]);
      rt::write32(cpu, kAnswers + 28 + 4 * p, 0);
      rt::write8(cpu, kNamePanels + 0x20 * p + cs::name_panel::name_shown, t.name_shown);
    }
    // Each icon gets state 2 except the one named by locked, which gets 1. For icon 7 the next
    // statement lowers that to 0, so the rows cover both states below 2: icon 7 with 0 and icon 24
    // with 1.
    for (u32 k = 0; k < cs::icon::kCount; ++k) rt::write8(cpu, cs::icon_of(k) + cs::icon::unlocked, k == t.locked ? 1 : 2);
    if (t.locked == 7) rt::write8(cpu, cs::icon_of(7) + cs::icon::unlocked, 0);
    rt::write32(cpu, kAnswers, t.put_back);
    rt::write32(cpu, kAnswers + 4, 5);
    // Restarts the sequence, so each run takes draws[0] first. Without it, a case would begin
    // wherever the counter was left.
    rt::write32(cpu, kAnswers + 8, 0);
    // The holder is stored as port + 1, because 0 is kept for a token nobody holds; port 3 is
    // written as 4. This replaces the 1 that arrange gave the token.
    rt::write8(cpu, kTokens + 0x20 * t.token + cs::token::holder, u8(t.port + 1));
    put(cpu, kTokens + 0x20 * t.token + cs::token::x, t.token_x);
    put(cpu, kTokens + 0x20 * t.token + cs::token::y, t.token_y);
    testing::expect_clean_check(b.b, b.checked, t.what, kThink, {kGObjs + 0x40 * t.port});
  });
}

// State of the port whose controller is lost: what its hand does and holds, and the slot, icon and
// name list it leaves behind.
struct LossCase {
  const char* what;
  u8 port, hand, item;
  u8 slot_type, icon, list_state;
  u32 put_back;
};

TEST(CssCursorLockstep, LostController) {
  const LossCase cases[] = {
      {"holding a token, put back refused", 1, 1, 2, 0, 13, 0, 1},
      {"holding a token, put back", 2, 1, 0, 1, 13, 2, 0},
      {"holding a first handle", 3, 1, 6, 0, 3, 0, 0},
      {"holding a second handle", 0, 1, 9, 2, 3, 1, 0},
      {"holding item 12", 0, 1, 12, 0, 3, 0, 0},
      {"free hand, own token off the icons", 1, 2, 0, 0, 25, 0, 1},
      {"free hand, an empty slot off the icons", 2, 0, 0, 3, 25, 0, 1},
      {"free hand on an icon", 3, 2, 0, 1, 3, 3, 1},
      {"already hidden", 2, 3, 0, 0, 3, 1, 1},
  };
  Bench b;
  rt::Cpu& cpu = b.cpu();
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const LossCase& t) {
    // The pad still carries a pushed stick, B held, A pressed, four armed bits and a hold count of
    // 5, so a path that went on reading input after the loss would change the result.
    const Case base{t.what, 4, 0, 0, t.port, 0, 1, 0, 0, t.item, 40, -40, 0x200, 0x100,
                    0x0F, 5, t.hand, t.list_state, 1, 8.5f, -3.25f, 0};
    arrange(b, base);
    // 0x80 in the error byte marks the pad as having no controller. Only the tested port gets it.
    rt::write8(cpu, kPads + 68 * t.port + 0x41, 0x80);
    rt::write8(cpu, cs::port_state_of(t.port) + cs::port_state::slot_type, t.slot_type);
    rt::write8(cpu, cs::port_state_of(t.port) + cs::port_state::icon, t.icon);
    // The handle and name flags are set on all four ports, so the check can see both a flag that
    // should be cleared but stays and one cleared on the wrong port.
    for (u32 p = 0; p < 4; ++p) {
      rt::write8(cpu, cs::port_state_of(p) + cs::port_state::handle_1_held, 1);
      rt::write8(cpu, cs::port_state_of(p) + cs::port_state::handle_2_held, 1);
      rt::write8(cpu, kNamePanels + 0x20 * p + cs::name_panel::name_shown, 1);
    }
    rt::write32(cpu, kAnswers, t.put_back);
    testing::expect_clean_check(b.b, b.checked, t.what, kThink, {kGObjs + 0x40 * t.port});
    // arrange does not touch the error byte, so it is cleared here. Otherwise a later case on
    // another port would run with this controller still missing.
    rt::write8(cpu, kPads + 68 * t.port + 0x41, 0);
  });
}

// The arrays are indexed by port. pad_error always goes to pad 2, the port whose slot type button
// the "without a controller" row presses.
struct FreeCase {
  const char* what;
  u8 mode, port;
  u32 pressed;
  f32 x, y;
  u8 team_battle, rules;
  std::array<u8, 4> slot_types, icons, costumes, holders, hands, teams;
  u8 pad_error = 0;
  u32 put_back = 0;
};

// A free hand on four slots, the cursor not moving: the boxes, the panel
// buttons, the name label, the token pick-up and recall, the icon area.
TEST(CssCursorLockstep, FreeHandOnFourSlots) {
  const std::array<u8, 4> human{0, 0, 0, 0}, mixed{0, 1, 1, 2}, on3{3, 3, 3, 3}, costumes{0, 1, 2, 3},
      held{1, 1, 1, 1}, free_{0, 0, 0, 0}, port2_free{1, 1, 0, 1}, rest{2, 2, 2, 2}, teams{0, 1, 2, 255};
  const FreeCase cases[] = {
      {"rule menu box settles the hands", 0, 0, 0x100, 12.0f, 22.0f, 0, 0, human, on3, costumes, held, {2, 1, 0, 1}, teams,
       0, 1},
      {"rule menu box, the put-back taken", 0, 0, 0x100, 12.0f, 22.0f, 0, 0, human, on3, costumes, held, {2, 1, 0, 1},
       teams},
      {"rule menu box without A", 0, 0, 0x40, 12.0f, 22.0f, 0, 0, human, on3, costumes, held, rest, teams},
      {"no rule menu box in mode 2", 2, 0, 0x100, 12.0f, 22.0f, 0, 0, human, on3, costumes, held, rest, teams},
      {"team battle on", 7, 1, 0x100, -25.0f, 22.0f, 0, 0, human, on3, costumes, held, rest, teams},
      {"team battle off, costumes de-duplicated", 7, 1, 0x100, -25.0f, 22.0f, 1, 0, {0, 3, 0, 1}, {5, 5, 5, 5},
       {1, 1, 0, 2}, held, rest, teams},
      {"team battle box in mode 11", 11, 1, 0x100, -25.0f, 22.0f, 1, 0, human, on3, costumes, held, rest, teams},
      {"own costume change", 0, 2, 0x0840, 0.0f, 0.0f, 0, 0, mixed, on3, costumes, free_, rest, teams},
      {"slot type 0 becomes 1", 0, 0, 0x100, -14.0f, -24.0f, 0, 0, human, on3, costumes, port2_free, rest, teams},
      {"slot type 3 becomes 1 without a controller", 0, 0, 0x100, -14.0f, -24.0f, 0, 0, {0, 0, 3, 0}, on3, costumes,
       port2_free, rest, teams, 0x80},
      {"slot type 2 becomes 3", 0, 0, 0x100, -14.0f, -24.0f, 0, 0, {0, 0, 2, 0}, on3, costumes, port2_free, rest, teams},
      {"slot type button of port 3 in mode 1", 1, 0, 0x100, -4.0f, -24.0f, 0, 0, human, on3, costumes, free_, rest,
       teams},
      {"a busy port's button", 0, 0, 0x100, -14.0f, -24.0f, 0, 0, human, on3, costumes, port2_free, {2, 2, 1, 2},
       teams},
      {"team button", 0, 0, 0x100, -24.0f, -15.0f, 1, 0, mixed, on3, costumes, held, rest, teams},
      {"team button from 255", 0, 0, 0x100, -4.0f, -15.0f, 1, 0, mixed, on3, costumes, held, rest, teams},
      {"first handle taken", 0, 0, 0x100, -9.0f, 9.5f, 0, 0, mixed, on3, costumes, held, rest, teams},
      {"first handle, rules 1", 0, 0, 0x100, -5.0f, 12.5f, 0, 1, mixed, on3, costumes, held, rest, teams},
      {"both handles, rules 2", 0, 0, 0x100, -9.0f, 9.5f, 0, 2, mixed, on3, costumes, held, rest, teams},
      {"the own human's second handle", 0, 1, 0x100, -9.0f, 9.5f, 0, 2, human, on3, costumes, held, rest, teams},
      {"name label press", 0, 0, 0x100, 1.0f, 16.0f, 0, 0, human, on3, costumes, held, rest, teams},
      {"a computer's token taken", 0, 1, 0x100, 5.0f, 5.0f, 0, 0, {0, 0, 1, 2}, on3, costumes, {1, 1, 0, 0}, rest,
       teams},
      {"B recalls the own token", 0, 1, 0x200, 5.0f, 5.0f, 0, 0, human, on3, costumes, {1, 0, 1, 1}, rest, teams},
      {"an empty own slot opens", 0, 2, 0, 5.0f, 5.0f, 0, 0, {0, 0, 3, 0}, on3, costumes, held, rest, teams},
      {"an empty slot's stray token comes back", 0, 2, 0, 5.0f, 5.0f, 0, 0, {0, 0, 3, 0}, {3, 3, 25, 3}, costumes,
       {1, 1, 0, 1}, rest, teams},
      {"outside the icons: nothing", 0, 2, 0, 5.0f, -15.0f, 0, 0, {0, 0, 3, 0}, {3, 3, 25, 3}, costumes, held, rest,
       teams},
  };
  Bench b;
  rt::Cpu& cpu = b.cpu();
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const FreeCase& t) {
    // The stick stays at zero, so the position in the row is the position the boxes are tested
    // against. The tested port's hand state goes in through arrange, and the other three are
    // written in the loop.
    const Case base{t.what, 4, t.mode, 0, t.port, 0, 1, t.team_battle, t.rules, 0, 0, 0, 0, t.pressed,
                    0, 0, t.hands[t.port], 0, 0, t.x, t.y, 0};
    arrange(b, base);
    for (u32 p = 0; p < 4; ++p) {
      const u32 st = cs::port_state_of(p);
      rt::write8(cpu, st + cs::port_state::slot_type, t.slot_types[p]);
      rt::write8(cpu, st + cs::port_state::icon, t.icons[p]);
      rt::write8(cpu, st + cs::port_state::costume, t.costumes[p]);
      rt::write8(cpu, st + cs::port_state::team, t.teams[p]);
      rt::write8(cpu, st + cs::port_state::chosen, u8(p == 2 ? 0 : 1));
      rt::write8(cpu, st + cs::port_state::handle_1_held, 0);
      rt::write8(cpu, st + cs::port_state::handle_2_held, 0);
      rt::write8(cpu, kTokens + 0x20 * p + cs::token::holder, t.holders[p]);
      // The tokens lie close together near (5, 5) but not on one point: port 2's is at (6.2, 4.5)
      // and port 3's at (6.5, 4.3). With both free, the result depends on which one the search
      // takes.
      put(cpu, kTokens + 0x20 * p + cs::token::x, 5.6f + 0.3f * f32(p));
      put(cpu, kTokens + 0x20 * p + cs::token::y, 4.9f - 0.2f * f32(p));
      rt::write8(cpu, kNamePanels + 0x20 * p + cs::name_panel::name_shown, 1);
      rt::write8(cpu, kPads + 68 * p + 0x41, 0);
      // The tested cursor keeps what arrange wrote. The others are parked at x 100, far from each
      // position in the table, so a move of another port's hand stands out.
      if (p != t.port) {
        rt::write8(cpu, kCursors + 0x20 * p + cs::cursor::hand_state, t.hands[p]);
        put(cpu, kCursors + 0x20 * p + cs::cursor::x, 100.0f);
      }
    }
    rt::write8(cpu, kPads + 68 * 2 + 0x41, t.pad_error);
    // If port 2 is the tested one, its error is cleared again, because a missing controller would
    // send the run down the loss path instead of the free hand's.
    if (t.port == 2) rt::write8(cpu, kPads + 68 * 2 + 0x41, 0);
    rt::write32(cpu, kAnswers, t.put_back);
    testing::expect_clean_check(b.b, b.checked, t.what, kThink, {kGObjs + 0x40 * t.port});
  });
}

// count and arrow are the values shown before the press. own_holder goes to token 0, and 0 there
// leaves that token free, as the costume change row needs.
struct SoloCase {
  const char* what;
  u8 mode, human, count, arrow;
  u32 pressed;
  f32 x, y;
  u8 own_holder = 1;
};

// A free hand on one slot, the cursor not moving: entry 0's costume change,
// the count arrows and the arrow boxes.
TEST(CssCursorLockstep, FreeHandOnOneSlot) {
  const SoloCase cases[] = {
      {"count down", 0, 2, 3, 2, 0x100, -8.0f, 0.0f},
      {"count up to 5", 12, 2, 4, 2, 0x100, 8.0f, 0.0f},
      {"count down at 1", 0, 2, 1, 2, 0x100, -8.0f, 0.0f},
      {"count up at 5", 0, 2, 5, 2, 0x100, 8.0f, 0.0f},
      {"count box without A, with the costume change", 0, 2, 3, 2, 0x0400, -8.0f, 0.0f, 0},
      {"count with the human port -1", 0, 0xFF, 3, 2, 0x100, -8.0f, 0.0f},
      {"arrow down", 13, 2, 3, 2, 0x100, -8.0f, 12.0f},
      {"arrow up at 4", 13, 2, 3, 4, 0x100, 8.0f, 12.0f},
      {"arrow down at 0", 13, 3, 3, 0, 0x100, -8.0f, 12.0f},
      {"arrows below mode 13, past the count boxes", 11, 2, 3, 2, 0x100, 8.0f, 12.0f},
      {"no arrows in mode 14", 14, 2, 3, 2, 0x100, 8.0f, 12.0f},
      {"between the arrows", 13, 2, 3, 2, 0x100, 0.0f, 12.0f},
  };
  Bench b;
  rt::Cpu& cpu = b.cpu();
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const SoloCase& t) {
    // Port 0's cursor is tested, but the buttons go to the pad of the human port, for most rows
    // pad 2.
    const Case base{t.what, 1, t.mode, 0, 0, t.human, 3, 0, 0, 0, 0, 0, 0, t.pressed, 0, 0, 2, 0, 0, t.x, t.y, 0};
    arrange(b, base);
    rt::write8(cpu, cs::at::data2 + cs::count_panel::count, t.count);
    rt::write8(cpu, cs::at::mnCharSel_803F0EBC + cs::solo_panel::arrow_value, t.arrow);
    // The changed flag starts at 0, so a value of 1 left by an earlier row cannot hide a run that
    // fails to set it.
    rt::write8(cpu, cs::at::mnCharSel_803F0EBC + cs::solo_panel::changed, 0);
    rt::write8(cpu, kTokens + cs::token::holder, t.own_holder);
    testing::expect_clean_check(b.b, b.checked, t.what, kThink, {kGObjs});
  });
}

}  // namespace
}  // namespace korv::game::css_cursor_lockstep
