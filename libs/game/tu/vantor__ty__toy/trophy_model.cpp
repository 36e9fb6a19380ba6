// The display of the trophy on show: a new object with a fresh root joint,
// the trophy's model placed by its data between two copies of the base, and
// the developer window's line of its values, block by block as the guest
// runs them.
#include "game/records/toy.h"
#include "game/records/tul_jobj.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/block_call.h"
#include "game/tu/vantor__ty__toy/joint_dirty_mark.h"
#include "game/tu/vantor__ty__toy/ports.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

// Runs the trophy display as blocks of guest code: each pass of a loop handles the block that pc
// names and leaves the address of the next one in pc. Toy_803087F4 fetches the model, replaces the
// old object, places the model joint and calls _Toy_80307BA0 once before and once after that for
// the two bases. Both hand their joint writes to field_store_block, driven by a table of block
// addresses. They share the guest registers and the record at kDisplay, so the shown id must be
// written before values are asked for, and the base slots cleared before the first base of a new
// object.
constexpr u32 kDisplay = toy::Toy_804A2AA8;
constexpr u32 kShown = kDisplay + toy::display::trophy_id;
constexpr u32 kTurnLocked = 0x00020000;
constexpr u32 kHidden = 16;

// What a field store writes: f27 or f31 as it stands, or the field raised
// by the base constant.
enum class Value : u8 { f27, f31, raised };

// One joint field store with its matrix marking: the null assert n, the
// store s, the repeated joint test t, its branch bb and assert a, the flag
// block f with the marked-bit test x and its r3 = 1 block o, the test e, the
// marking call d and the next block.
struct FieldStore {
  // Byte offset of the field inside the joint record; the y and z parts of a vector are the same
  // base plus 4 and plus 8.
  u32 field;
  Value value;
  u32 line;
  // Guest addresses that pc takes in turn. For the first model store, a joint that is already
  // marked goes 0x8030895C (s), t, bb, f, x, o, e and then next; one that needs marking leaves x
  // for e directly and passes through d before next.
  u32 n, s, t, bb, a, f, x, o, e, d, next;
  u32 after_null;  // where the null assert returns
};

// Runs at most one block per call. When pc is one of this store's blocks, pc moves on and the
// result is true; otherwise nothing changes and the caller can try the next store or its own
// switch. The joint is read from its register on each call, so that register must hold the same
// joint for the whole sequence.
bool field_store_block(Cpu& cpu, const FieldStore& k, u32 joint_reg, u32& pc) {
  rt::Regs& r = cpu.regs;
  const u32 joint = r.gpr[joint_reg];
  if (pc == k.n) {
    r.gpr[3] = sda_address(cpu, at::joint_assert_file);
    r.gpr[4] = k.line;
    r.gpr[5] = sda_address(cpu, at::joint_assert_text);
    rt::call_guest(cpu, at::__assert, k.after_null);
    pc = k.after_null;
  } else if (pc == k.s) {
    // The number of the float register that is written. For a raised field the sum is formed in
    // f0, with the old field value left in f1, so v becomes 0 and f27 and f31 stay untouched.
    u32 v = 27;
    if (k.value == Value::f31) v = 31;
    if (k.value == Value::raised) {
      set_fpr(r, 1, f32_at(cpu, joint + k.field));
      set_fpr(r, 0, sda2_f32(cpu, at::base_raise));
      set_fpr(r, 0, ppc::fadds(r.fpr[1].ps0, r.fpr[0].ps0));
      v = 0;
    }
    store_f32(cpu, joint + k.field, r.fpr[v].ps0);
    // The value is stored before the flags are looked at. A joint with a kNoMarking bit set keeps
    // the new value but skips every marking block.
    r.gpr[0] = ppc::record(r, rt::read32(cpu, joint + tul_jobj::flags) & kNoMarking);
    pc = r.gpr[0] != 0 ? k.next : k.t;
  } else if (pc == k.t) {
    ppc::cmplw(r, 0, joint, 0);
    pc = joint == 0 ? k.next : k.bb;
  } else if (pc == k.bb) {
    // Reads the equal bit of cr0 that block t has just set, so nothing between the two blocks may
    // touch the condition register.
    pc = (r.cr & rt::cr_bit(2)) != 0 ? k.a : k.f;
  } else if (pc == k.a) {
    r.gpr[3] = sda_address(cpu, at::joint_assert_file);
    r.gpr[4] = 564;
    r.gpr[5] = sda_address(cpu, at::joint_assert_text);
    rt::call_guest(cpu, at::__assert, k.f);
    pc = k.f;
  } else if (pc == k.f) {
    r.gpr[4] = rt::read32(cpu, joint + tul_jobj::flags);
    // r3 is the answer "already marked" and starts at 0. It becomes 1 only when the kDirtyCleared
    // bits are all zero and a kDirtyMarked bit is set; block e then skips the call. In the other
    // cases r3 stays 0 and block d calls the marking function.
    r.gpr[3] = 0;
    r.gpr[0] = ppc::record(r, r.gpr[4] & kDirtyCleared);
    pc = r.gpr[0] != 0 ? k.e : k.x;
  } else if (pc == k.x) {
    r.gpr[0] = ppc::record(r, r.gpr[4] & kDirtyMarked);
    pc = r.gpr[0] != 0 ? k.o : k.e;
  } else if (pc == k.o) {
    r.gpr[3] = 1;
    pc = k.e;
  } else if (pc == k.e) {
    ppc::cmpw(r, 0, r.gpr[3], 0);
    pc = r.gpr[3] != 0 ? k.next : k.d;
  } else if (pc == k.d) {
    r.gpr[3] = joint;
    rt::call_guest(cpu, at::TUL_JObjSetMtxDirtySub, k.next);
    pc = k.next;
  } else {
    return false;
  }
  return true;
}

// The model joint's seven stores (r28): position, scale from one value, turn.
constexpr FieldStore kModelStores[] = {
    {tul_jobj::translate, Value::f27, 932, 0x8030894C, 0x8030895C, 0x8030896C, 0x80308974, 0x80308978,
     0x80308988, 0x80308998, 0x803089A0, 0x803089A4, 0x803089AC, 0x803089B4, 0x8030895C},
    {tul_jobj::translate + 4, Value::f27, 947, 0x803089CC, 0x803089DC, 0x803089EC, 0x803089F4, 0x803089F8,
     0x80308A08, 0x80308A18, 0x80308A20, 0x80308A24, 0x80308A2C, 0x80308A34, 0x803089DC},
    {tul_jobj::translate + 8, Value::f27, 962, 0x80308A4C, 0x80308A5C, 0x80308A6C, 0x80308A74, 0x80308A78,
     0x80308A88, 0x80308A98, 0x80308AA0, 0x80308AA4, 0x80308AAC, 0x80308AB4, 0x80308A5C},
    {tul_jobj::scale, Value::f27, 776, 0x80308ACC, 0x80308ADC, 0x80308AEC, 0x80308AF4, 0x80308AF8, 0x80308B08,
     0x80308B18, 0x80308B20, 0x80308B24, 0x80308B2C, 0x80308B34, 0x80308ADC},
    {tul_jobj::scale + 4, Value::f27, 791, 0x80308B3C, 0x80308B4C, 0x80308B5C, 0x80308B64, 0x80308B68,
     0x80308B78, 0x80308B88, 0x80308B90, 0x80308B94, 0x80308B9C, 0x80308BA4, 0x80308B4C},
    {tul_jobj::scale + 8, Value::f27, 806, 0x80308BAC, 0x80308BBC, 0x80308BCC, 0x80308BD4, 0x80308BD8,
     0x80308BE8, 0x80308BF8, 0x80308C00, 0x80308C04, 0x80308C0C, 0x80308C14, 0x80308BBC},
    {tul_jobj::rotate + 4, Value::f27, 660, 0x80308C30, 0x80308C5C, 0x80308C6C, 0x80308C74, 0x80308C78,
     0x80308C88, 0x80308C98, 0x80308CA0, 0x80308CA4, 0x80308CAC, 0x80308CB4, 0x80308C40},
};

// The base joint's four stores (r31): raised y, scale from one value.
constexpr FieldStore kBaseStores[] = {
    {tul_jobj::translate + 4, Value::raised, 1114, 0x80307C68, 0x80307C78, 0x80307C94, 0x80307C9C, 0x80307CA0,
     0x80307CB0, 0x80307CC0, 0x80307CC8, 0x80307CCC, 0x80307CD4, 0x80307CDC, 0x80307C78},
    {tul_jobj::scale, Value::f31, 776, 0x80307D14, 0x80307D24, 0x80307D34, 0x80307D3C, 0x80307D40, 0x80307D50,
     0x80307D60, 0x80307D68, 0x80307D6C, 0x80307D74, 0x80307D7C, 0x80307D24},
    {tul_jobj::scale + 4, Value::f31, 791, 0x80307D84, 0x80307D94, 0x80307DA4, 0x80307DAC, 0x80307DB0, 0x80307DC0,
     0x80307DD0, 0x80307DD8, 0x80307DDC, 0x80307DE4, 0x80307DEC, 0x80307D94},
    {tul_jobj::scale + 8, Value::f31, 806, 0x80307DF4, 0x80307E04, 0x80307E14, 0x80307E1C, 0x80307E20, 0x80307E30,
     0x80307E40, 0x80307E48, 0x80307E4C, 0x80307E54, 0x80307E5C, 0x80307E04},
};

// Toy_803060BC(shown trophy, selector), on at `next`.
u32 ask_value(Cpu& cpu, u32 selector, u32 next) {
  // The id is a signed halfword, widened as the guest does it: 0xFFFF would be passed as
  // 0xFFFFFFFF. It comes from the display record, so this gives values for whatever trophy was
  // last written there.
  cpu.regs.gpr[3] = u32(i32(i16(rt::read16(cpu, kShown))));
  cpu.regs.gpr[4] = selector;
  return call_block(cpu, at::Toy_803060BC, next);
}

// fmr f27, f1 (or the given register), then the joint test into the null
// assert or the store.
u32 take_value(Cpu& cpu, u32 reg, u32 joint_reg, const FieldStore& k) {
  rt::Regs& r = cpu.regs;
  // f1 is overwritten by later calls, while f27 and f31 are preserved across calls under the
  // PowerPC convention. Moving the answer there lets several stores use it, even with marking
  // calls in between.
  r.fpr[reg].ps0 = r.fpr[1].ps0;
  ppc::cmplw(r, 0, r.gpr[joint_reg], 0);
  return r.gpr[joint_reg] == 0 ? k.n : k.s;
}
u32 joint_test(Cpu& cpu, u32 joint_reg, const FieldStore& k) {
  // Same choice as at the end of take_value, for stores that reuse a value already held in f27 or
  // f31.
  ppc::cmplw(cpu.regs, 0, cpu.regs.gpr[joint_reg], 0);
  return cpu.regs.gpr[joint_reg] == 0 ? k.n : k.s;
}

namespace model {
constexpr u32 self = at::Toy_803087F4;
constexpr u32 kFrame = 168;
// The line buffer begins at r1 + 16 and the saved r27 to r31 begin at r1 + 108, so the formatted
// text with its ending zero has 92 bytes. The symbol word sits just below it at r1 + 12.
constexpr u32 kText = 16, kSymbol = 12;
constexpr u32 kSaved[][2] = {{31, 160}, {30, 152}, {29, 144}, {28, 136}, {27, 128}};
// These addresses must differ from the blocks that the store table handles, as that table is tried
// first. Two of them are where the turn store leads: turn_lock is its after_null and window_test
// is its next. The other stores' next addresses appear as plain numbers in the switch.
constexpr u32 find_file = 0x80308838, after_file = 0x80308844, release = 0x80308854, after_release = 0x8030885C,
              load = 0x80308864, after_load = 0x80308890, find_joint = 0x80308894, after_find = 0x803088A0,
              old_test = 0x803088A8, free_old = 0x803088B4, after_free = 0x803088B8, create = 0x803088C8,
              after_create = 0x803088D8, after_root = 0x803088E8, after_base = 0x803088F4,
              after_joint = 0x803088FC, after_child = 0x8030890C, after_attach = 0x8030891C,
              position_x = 0x80308934, take_x = 0x80308940, take_y = 0x803089C0, take_z = 0x80308A40,
              take_scale = 0x80308AC0, turn = 0x80308C20, turn_lock = 0x80308C40, turn_assert = 0x80308C4C,
              window_test = 0x80308CB4, erase = 0x80308CC0, after_erase = 0x80308CC4, value_5 = 0x80308CD4,
              value_4 = 0x80308CE0, value_3 = 0x80308CF0, value_2 = 0x80308D00, value_1 = 0x80308D10,
              value_0 = 0x80308D20, print_format = 0x80308D30, print = 0x80308D54, second_base = 0x80308D60,
              hide_second = 0x80308D6C, after_hide = 0x80308D74, missing = 0x80308D80, after_report = 0x80308D8C,
              epilogue = 0x80308D9C;
}  // namespace model

namespace base {
constexpr u32 self = at::_Toy_80307BA0;
constexpr u32 kFrame = 48;
constexpr u32 kDesc = 16;
// pose is the next block of the first base store and epilogue that of the last, which is how the
// store table hands control back to the switch.
constexpr u32 load = 0x80307BE4, after_load = 0x80307BFC, find = 0x80307C04, after_find = 0x80307C10,
              build = 0x80307C14, after_build = 0x80307C1C, slot_test = 0x80307C2C, slot_1 = 0x80307C38,
              slot_0 = 0x80307C40, place = 0x80307C44, pose = 0x80307CDC, after_pose = 0x80307CFC,
              take_scale = 0x80307D08, epilogue = 0x80307E5C;
}  // namespace base

// Read from memory at each use, because r3 does not survive the calls in between; 0 means that
// there is no window and the whole line is skipped.
u32 window(Cpu& cpu) { return rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E9C); }

// Toy_803060BC(the trophy in r30, selector 4), on at `next`.
u32 ask_base_scale(Cpu& cpu, u32 next) {
  // Unlike ask_value this takes the trophy from the caller's argument kept in r30, not from the
  // display record. Only the low halfword counts.
  cpu.regs.gpr[3] = u32(i32(i16(u16(cpu.regs.gpr[30]))));
  cpu.regs.gpr[4] = 4;
  return call_block(cpu, at::Toy_803060BC, next);
}

}  // namespace

// r3 = the ring node of the trophy to show; gives the display object.
void Toy_803087F4(Cpu& cpu) {
  namespace b = model;
  // The saved registers change their meaning on the way. r27 stays the ring node and r30 the base
  // of the text addresses. r28 is the file record, then the joint description, then the model
  // joint that the stores use; r29 is the trophy id and then the root joint. A block moved across
  // one of these changes would read the wrong thing.
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  // Uses r1 as it stands at the moment of the call, so it gives frame addresses only after
  // open_frame has run.
  auto sp = [&](u32 offset) { return r.gpr[1] + offset; };
  u32 pc = b::self;
  for (;;) {
    // A continue inside the inner loop would only try the next store, so the flag carries the
    // result out and restarts the outer loop with the new pc.
    bool done = false;
    for (const FieldStore& k : kModelStores)
      if (field_store_block(cpu, k, 28, pc)) {
        done = true;
        break;
      }
    if (done) continue;
    switch (pc) {
      case b::self:
        r.gpr[0] = r.lr;
        r.gpr[4] = 0x80400000;
        // The link register goes into the caller's frame at r1 + 4 before the new frame is opened.
        // The epilogue therefore finds the same word at 168 + 4 = 172.
        save_gpr(cpu, 0, 4);
        open_frame(cpu, b::kFrame);
        for (const auto& [n, slot] : b::kSaved) save_fpr(cpu, n, slot);
        save_gprs(cpu, 27, 108);
        r.gpr[27] = r.gpr[3];
        // 0x80400000 - 8936 = 0x803FDD18, the base from which the later blocks reach their texts
        // by adding the distance from at::_Toy_str_TyLight_dat.
        r.gpr[30] = r.gpr[4] - 8936;
        r.gpr[0] = rt::read32(cpu, r.gpr[27] + toy::ring_node::archive);
        r.gpr[3] = 0x804A0000;
        r.gpr[31] = kDisplay;
        ppc::cmplw(r, 0, r.gpr[0], 0);
        // A node that already holds an archive goes straight to the symbol look-up and keeps its
        // names. One without goes through the same steps as Toy_80308250 with its load argument
        // set.
        pc = r.gpr[0] != 0 ? b::find_joint : b::find_file;
        break;
      case b::find_file:
        r.gpr[29] = u32(i32(i16(rt::read16(cpu, r.gpr[27] + toy::ring_node::trophy_id))));
        r.gpr[3] = r.gpr[29];
        pc = call_block(cpu, at::Toy_8030813C, b::after_file);
        break;
      case b::after_file:
        r.gpr[0] = rt::read32(cpu, r.gpr[27] + toy::ring_node::archive);
        r.gpr[28] = r.gpr[3];
        ppc::cmplw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] == 0 ? b::load : b::release;
        break;
      case b::release:
        r.gpr[3] = r.gpr[0];
        pc = call_block(cpu, at::lbArchive_80016EFC, b::after_release);
        break;
      case b::after_release:
        r.gpr[0] = 0;
        rt::write32(cpu, r.gpr[27] + toy::ring_node::archive, 0);
        pc = b::load;
        break;
      case b::load:
        // The node receives addresses inside the file record, not copies of the names, so the file
        // table must stay in memory as long as the node is used.
        r.gpr[0] = r.gpr[28] + toy::file_record::file_name;
        // In the 32-bit PowerPC calling convention this condition bit tells a function with
        // variable arguments whether floats were passed in registers; it is clear here because
        // none are.
        r.cr &= ~rt::cr_bit(6);
        rt::write32(cpu, r.gpr[27] + toy::ring_node::file_name, r.gpr[0]);
        r.gpr[0] = r.gpr[28] + toy::file_record::root_name;
        r.gpr[4] = sp(b::kSymbol);
        rt::write32(cpu, r.gpr[27] + toy::ring_node::root_name, r.gpr[0]);
        r.gpr[6] = 0;
        rt::write16(cpu, r.gpr[27] + toy::ring_node::trophy_id, u16(r.gpr[29]));
        r.gpr[3] = rt::read32(cpu, r.gpr[27] + toy::ring_node::file_name);
        r.gpr[5] = rt::read32(cpu, r.gpr[27] + toy::ring_node::root_name);
        pc = call_block(cpu, at::lbArchive_LoadSymbols, b::after_load);
        break;
      case b::after_load:
        rt::write32(cpu, r.gpr[27] + toy::ring_node::archive, r.gpr[3]);
        pc = b::find_joint;
        break;
      case b::find_joint:
        // Both ways meet here, and the joint is looked up by name in the archive. The word that
        // the load wrote to the frame is not read.
        r.gpr[3] = rt::read32(cpu, r.gpr[27] + toy::ring_node::archive);
        r.gpr[4] = rt::read32(cpu, r.gpr[27] + toy::ring_node::root_name);
        pc = call_block(cpu, at::TUL_ArchiveGetPublicAddress, b::after_find);
        break;
      case b::after_find:
        r.gpr[28] = r.gpr[3];
        ppc::cmpw(r, 0, r.gpr[3], 0);
        // This test comes before the old object is freed, so when the symbol is not found the
        // previous display stays in place and its object is what the epilogue returns.
        pc = r.gpr[3] == 0 ? b::missing : b::old_test;
        break;
      case b::old_test:
        r.gpr[3] = rt::read32(cpu, kDisplay + toy::display::model_gobj);
        ppc::cmplw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] != 0 ? b::free_old : b::create;
        break;
      case b::free_old:
        pc = call_block(cpu, at::TUL_GObjFree, b::after_free);
        break;
      case b::after_free:
        r.gpr[0] = 0;
        rt::write32(cpu, kDisplay + toy::display::model_gobj, 0);
        // _Toy_80307BA0 chooses its slot by whether base_slot_0 is zero. Left as they were, the
        // slots would still point at joints of the freed object and the first new base would go to
        // slot 1.
        rt::write32(cpu, kDisplay + toy::display::base_slot_1, 0);
        rt::write32(cpu, kDisplay + toy::display::base_slot_0, 0);
        pc = b::create;
        break;
      case b::create:
        r.gpr[3] = 6;
        r.gpr[4] = 7;
        r.gpr[5] = 0;
        pc = call_block(cpu, at::GObj_Create, b::after_create);
        break;
      case b::after_create:
        rt::write32(cpu, kDisplay + toy::display::model_gobj, r.gpr[3]);
        // The shown id has to be in the display record before the calls that follow, as ask_value
        // and both base calls read it from there.
        r.gpr[0] = u32(i32(i16(rt::read16(cpu, r.gpr[27] + toy::ring_node::trophy_id))));
        rt::write16(cpu, kShown, u16(r.gpr[0]));
        pc = call_block(cpu, at::TUL_JObjAlloc, b::after_root);
        break;
      case b::after_root:
        // r3 still holds the new root joint from the allocation and serves as the parent argument.
        // With the slots cleared, this first base goes to slot 0.
        r.gpr[4] = u32(i32(i16(rt::read16(cpu, kShown))));
        r.gpr[29] = r.gpr[3];
        pc = call_block(cpu, at::_Toy_80307BA0, b::after_base);
        break;
      case b::after_base:
        r.gpr[3] = r.gpr[28];
        pc = call_block(cpu, at::TUL_JObjLoadJoint, b::after_joint);
        break;
      case b::after_joint:
        // From here on r28 is the loaded model joint, the one that all seven stores write to. It
        // joins the root after the first base and before the second.
        r.gpr[28] = r.gpr[3];
        r.gpr[3] = r.gpr[29];
        r.gpr[4] = r.gpr[28];
        pc = call_block(cpu, at::TUL_JObjAddChild, b::after_child);
        break;
      case b::after_child:
        r.gpr[4] = rt::read8(cpu, at::TUL_GObj_JObjKind);
        r.gpr[5] = r.gpr[29];
        r.gpr[3] = rt::read32(cpu, kDisplay + toy::display::model_gobj);
        pc = call_block(cpu, at::TUL_GObjObject_80390A70, b::after_attach);
        break;
      case b::after_attach:
        r.gpr[4] = at::TUL_GObj_JObjCallback;
        r.gpr[3] = rt::read32(cpu, kDisplay + toy::display::model_gobj);
        r.gpr[5] = 57;
        r.gpr[6] = 0;
        pc = call_block(cpu, at::GObj_SetupGXLink, b::position_x);
        break;
      // Position x, y, z and the scale from selectors 0 to 3.
      case b::position_x:
        pc = ask_value(cpu, 0, b::take_x);
        break;
      case b::take_x:
        pc = take_value(cpu, 27, 28, kModelStores[0]);
        break;
      // This is the next address of the first store: the position x is written and marked if
      // needed, and the y value is asked for.
      case 0x803089B4:
        pc = ask_value(cpu, 1, b::take_y);
        break;
      case b::take_y:
        pc = take_value(cpu, 27, 28, kModelStores[1]);
        break;
      case 0x80308A34:
        pc = ask_value(cpu, 2, b::take_z);
        break;
      case b::take_z:
        pc = take_value(cpu, 27, 28, kModelStores[2]);
        break;
      case 0x80308AB4:
        pc = ask_value(cpu, 3, b::take_scale);
        break;
      case b::take_scale:
        // One answer serves all three axes. It stays in f27 while the y and z scale stores are
        // entered through joint_test, without asking again.
        pc = take_value(cpu, 27, 28, kModelStores[3]);
        break;
      case 0x80308B34:
        pc = joint_test(cpu, 28, kModelStores[4]);
        break;
      case 0x80308BA4:
        pc = joint_test(cpu, 28, kModelStores[5]);
        break;
      // The turn: selector 5 by the angle factor; a locked turn asserts.
      case 0x80308C14:
        pc = ask_value(cpu, 5, b::turn);
        break;
      case b::turn:
        set_fpr(r, 0, sda2_f32(cpu, at::turn_rate));
        ppc::cmplw(r, 0, r.gpr[28], 0);
        // The angle is computed before the branch, so f27 is ready whichever way the turn store is
        // entered.
        set_fpr(r, 27, ppc::fmuls(r.fpr[0].ps0, r.fpr[1].ps0));
        pc = r.gpr[28] == 0 ? kModelStores[6].n : b::turn_lock;
        break;
      case b::turn_lock:
        // Only the turn store has this extra test between its null check and its write, which is
        // why its after_null names this block and not the store itself.
        r.gpr[0] = ppc::record(r, rt::read32(cpu, r.gpr[28] + tul_jobj::flags) & kTurnLocked);
        pc = r.gpr[0] == 0 ? kModelStores[6].s : b::turn_assert;
        break;
      case b::turn_assert:
        r.gpr[3] = sda_address(cpu, at::joint_assert_file);
        r.gpr[4] = 661;
        r.gpr[5] = r.gpr[30] + (at::turn_assert_text - at::_Toy_str_TyLight_dat);
        pc = call_block(cpu, at::__assert, kModelStores[6].s);
        break;
      // The developer window's line of the six values.
      case b::window_test:
        r.gpr[3] = window(cpu);
        ppc::cmplw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] == 0 ? b::second_base : b::erase;
        break;
      case b::erase:
        pc = call_block(cpu, at::DevText_Erase, b::after_erase);
        break;
      case b::after_erase:
        r.gpr[3] = window(cpu);
        r.gpr[4] = 0;
        r.gpr[5] = 0;
        pc = call_block(cpu, at::DevText_SetCursorXY, b::value_5);
        break;
      case b::value_5:
        // The values are asked for in falling order, 5 down to 0. Each following block first saves
        // the last answer, in f27 up to f31, because the next call overwrites f1. By now all joint
        // stores are done, so f27 is free again.
        pc = ask_value(cpu, 5, b::value_4);
        break;
      case b::value_4:
        r.fpr[27].ps0 = r.fpr[1].ps0;
        pc = ask_value(cpu, 4, b::value_3);
        break;
      case b::value_3:
        r.fpr[28].ps0 = r.fpr[1].ps0;
        pc = ask_value(cpu, 3, b::value_2);
        break;
      case b::value_2:
        r.fpr[29].ps0 = r.fpr[1].ps0;
        pc = ask_value(cpu, 2, b::value_1);
        break;
      case b::value_1:
        r.fpr[30].ps0 = r.fpr[1].ps0;
        pc = ask_value(cpu, 1, b::value_0);
        break;
      case b::value_0:
        r.fpr[31].ps0 = r.fpr[1].ps0;
        pc = ask_value(cpu, 0, b::print_format);
        break;
      case b::print_format:
        // Puts the answers back in rising order: f1 still holds selector 0, f2 takes selector 1
        // from f31, and so on to f6, which takes selector 5 from f27.
        r.fpr[2].ps0 = r.fpr[31].ps0;
        r.gpr[3] = sp(b::kText);
        r.fpr[3].ps0 = r.fpr[30].ps0;
        r.gpr[4] = r.gpr[30] + (at::info_window_format - at::_Toy_str_TyLight_dat);
        r.fpr[4].ps0 = r.fpr[29].ps0;
        r.fpr[5].ps0 = r.fpr[28].ps0;
        r.fpr[6].ps0 = r.fpr[27].ps0;
        // Set here, where the load and report calls clear it, because the six values travel in f1
        // to f6 and sprintf must know to pick them up there.
        r.cr |= rt::cr_bit(6);
        pc = call_block(cpu, at::sprintf, b::print);
        break;
      case b::print:
        r.gpr[3] = window(cpu);
        r.gpr[4] = sp(b::kText);
        pc = call_block(cpu, at::DevText_Print, b::second_base);
        break;
      // The second base copy, hidden; the first shown.
      case b::second_base:
        // Slot 0 is filled by now, so this copy goes to slot 1 under the same root. The call
        // returns the new joint in r3, which the next block passes on unchanged to be hidden.
        r.gpr[3] = r.gpr[29];
        r.gpr[4] = u32(i32(i16(rt::read16(cpu, kShown))));
        pc = call_block(cpu, at::_Toy_80307BA0, b::hide_second);
        break;
      case b::hide_second:
        r.gpr[4] = kHidden;
        pc = call_block(cpu, at::TUL_JObjSetFlagsAll, b::after_hide);
        break;
      case b::after_hide:
        r.gpr[0] = 0;
        // Building the second base left 1 in this byte; it is set back to 0 so that it names the
        // visible copy.
        rt::write8(cpu, kDisplay + toy::display::first_slot, 0);
        pc = b::epilogue;
        break;
      case b::missing:
        r.gpr[3] = r.gpr[30] + (at::model_joint_missing - at::_Toy_str_TyLight_dat);
        r.cr &= ~rt::cr_bit(6);
        pc = call_block(cpu, at::OSReport, b::after_report);
        break;
      case b::after_report:
        r.gpr[3] = sda_address(cpu, at::unit_assert_file);
        r.gpr[4] = 3358;
        r.gpr[5] = sda_address(cpu, at::unit_assert_text);
        pc = call_block(cpu, at::__assert, b::epilogue);
        break;
      case b::epilogue:
        // The result is read from the display record, so the normal path gives the new object and
        // the path with the missing symbol gives whatever was there before.
        r.gpr[3] = rt::read32(cpu, kDisplay + toy::display::model_gobj);
        restore_gprs(cpu, 27, 108);
        restore_gpr(cpu, 0, b::kFrame + 4);
        for (const auto& [n, slot] : b::kSaved) restore_fpr(cpu, n, slot);
        r.gpr[1] += b::kFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default:
        no_block("Toy_803087F4", pc);
    }
  }
}

// r3 = the parent joint, r4 = the trophy: a base copy under the parent in
// the first free slot, raised and scaled by the trophy, posed at the end of
// the second look; gives the new joint.
void _Toy_80307BA0(Cpu& cpu) {
  namespace b = base;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  u32 pc = b::self;
  for (;;) {
    bool done = false;
    for (const FieldStore& k : kBaseStores)
      if (field_store_block(cpu, k, 31, pc)) {
        done = true;
        break;
      }
    if (done) continue;
    switch (pc) {
      case b::self:
        r.gpr[0] = r.lr;
        r.gpr[6] = 0x80400000;
        save_gpr(cpu, 0, 4);
        r.gpr[5] = 0x804A0000;
        // Becomes 0x803FDD18, the same text base as in Toy_803087F4. The archive's file name lies
        // 324 bytes after it and the symbol name 336 bytes after it.
        r.gpr[6] -= 8936;
        open_frame(cpu, b::kFrame);
        save_fpr(cpu, 31, 40);
        save_gpr(cpu, 31, 36);
        save_gpr(cpu, 30, 32);
        r.gpr[30] = r.gpr[4];
        save_gpr(cpu, 29, 28);
        r.gpr[29] = r.gpr[5] + 10920;
        save_gpr(cpu, 28, 24);
        r.gpr[28] = r.gpr[3];
        // The base archive is loaded on the first call and its pointer kept in this global; later
        // calls only look the symbol up in it again.
        r.gpr[0] = rt::read32(cpu, toy::sbss::Toy_sbss_804D6EC8);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] != 0 ? b::find : b::load;
        break;
      case b::load:
        r.gpr[3] = r.gpr[6] + 324;
        r.cr &= ~rt::cr_bit(6);
        // The load gets the address of the description word in the frame. The look-up path writes
        // its result to the same word, so the build block can read it without knowing which way
        // was taken.
        r.gpr[4] = r.gpr[1] + b::kDesc;
        r.gpr[5] = r.gpr[6] + 336;
        r.gpr[6] = 0;
        pc = call_block(cpu, at::lbArchive_LoadSymbols, b::after_load);
        break;
      case b::after_load:
        rt::write32(cpu, toy::sbss::Toy_sbss_804D6EC8, r.gpr[3]);
        pc = b::build;
        break;
      case b::find:
        r.gpr[3] = r.gpr[0];
        r.gpr[4] = r.gpr[6] + 336;
        pc = call_block(cpu, at::TUL_ArchiveGetPublicAddress, b::after_find);
        break;
      case b::after_find:
        rt::write32(cpu, r.gpr[1] + b::kDesc, r.gpr[3]);
        pc = b::build;
        break;
      case b::build:
        r.gpr[3] = rt::read32(cpu, r.gpr[1] + b::kDesc);
        pc = call_block(cpu, at::TUL_JObjLoadJoint, b::after_build);
        break;
      case b::after_build:
        r.gpr[31] = r.gpr[3];
        r.gpr[3] = r.gpr[28];
        r.gpr[4] = r.gpr[31];
        pc = call_block(cpu, at::TUL_JObjAddChild, b::slot_test);
        break;
      case b::slot_test:
        // Only slot 0 is tested. A filled slot 0 always leads to slot 1, even if a joint is there
        // already, so a caller must clear the slots before it builds a new pair.
        r.gpr[0] = rt::read32(cpu, kDisplay + toy::display::base_slot_0);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] != 0 ? b::slot_1 : b::slot_0;
        break;
      case b::slot_1:
        r.gpr[0] = 1;
        pc = b::place;
        break;
      case b::slot_0:
        r.gpr[0] = 0;
        pc = b::place;
        break;
      case b::place:
        // The slot number is stored and then read back as an index of four-byte words: 0 writes
        // base_slot_0, 1 the word 4 bytes after it. It also stays behind as the display's current
        // slot until someone changes it.
        rt::write8(cpu, kDisplay + toy::display::first_slot, u8(r.gpr[0]));
        ppc::cmplw(r, 0, r.gpr[31], 0);
        r.gpr[0] = u32(rt::read8(cpu, kDisplay + toy::display::first_slot)) << 2;
        r.gpr[3] = kDisplay + r.gpr[0];
        rt::write32(cpu, r.gpr[3] + toy::display::base_slot_0, r.gpr[31]);
        pc = r.gpr[31] == 0 ? kBaseStores[0].n : kBaseStores[0].s;
        break;
      case b::pose:
        r.gpr[4] = 2;
        // The requested and the current state are both set to 2 with no transition frames left, so
        // the record shows no change under way. The same 2 and 0 are then passed on in r3 and r4.
        rt::write8(cpu, kDisplay + toy::display::requested_base_state, 2);
        r.gpr[0] = 0;
        r.gpr[3] = 2;
        rt::write8(cpu, kDisplay + toy::display::base_state, 2);
        r.gpr[4] = 0;
        rt::write8(cpu, kDisplay + toy::display::transition_frames, 0);
        pc = call_block(cpu, at::_Toy_80307F64, b::after_pose);
        break;
      case b::after_pose:
        pc = ask_base_scale(cpu, b::take_scale);
        break;
      case b::take_scale:
        // The scale is kept in f31 and not in f27, whose value belongs to the caller and is not
        // saved in this frame. The x, y and z stores all use it.
        pc = take_value(cpu, 31, 31, kBaseStores[1]);
        break;
      case 0x80307D7C:
        pc = joint_test(cpu, 31, kBaseStores[2]);
        break;
      case 0x80307DEC:
        pc = joint_test(cpu, 31, kBaseStores[3]);
        break;
      case b::epilogue:
        // The joint is copied to r3 before r31 is restored, as the restore brings back the
        // caller's value.
        r.gpr[3] = r.gpr[31];
        restore_gpr(cpu, 0, b::kFrame + 4);
        restore_fpr(cpu, 31, 40);
        restore_gpr(cpu, 31, 36);
        restore_gpr(cpu, 30, 32);
        restore_gpr(cpu, 29, 28);
        restore_gpr(cpu, 28, 24);
        r.gpr[1] += b::kFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default:
        no_block("_Toy_80307BA0", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_ty_toy
