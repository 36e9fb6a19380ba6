#include "game/shared/scramble_constants.h"

#include <fmt/format.h>

#include "base/payloads.h"
#include "mem/memory.h"
#include "ppc/decode.h"
#include "ppc/interp.h"
#include "rt/access.h"

namespace korv::game::crypt {

namespace {

// A word of guest code as the instruction fetch sees it (no watch hooks).
u32 code_word(const rt::Cpu& cpu, u32 addr) {
  u32 offset;
  if (!mem::map_access(addr, 4, offset)) vozaz(fmt::format("guest code at {:#010x} lies outside guest memory", addr));
  return mem::load_be32(cpu.memory.ram + offset);
}

u32 field_d(u32 word) { return (word >> 21) & 31; }  // rD, or rS of a store
u32 field_a(u32 word) { return (word >> 16) & 31; }
u32 field_b(u32 word) { return (word >> 11) & 31; }
i32 field_simm(u32 word) { return i32(i16(word & 0xFFFF)); }

constexpr bool writes_memory(ppc::Op op) {
  using ppc::Op;
  switch (op) {
    case Op::stw:
    case Op::stwu:
    case Op::stb:
    case Op::stbu:
    case Op::sth:
    case Op::sthu:
    case Op::stmw:
    case Op::stfs:
    case Op::stfsu:
    case Op::stfd:
    case Op::stfdu:
    case Op::psq_st:
    case Op::psq_stu:
    case Op::stwcx_rc:
    case Op::stwx:
    case Op::stwux:
    case Op::stbx:
    case Op::stbux:
    case Op::sthx:
    case Op::sthux:
    case Op::stwbrx:
    case Op::sthbrx:
    case Op::stfsx:
    case Op::stfsux:
    case Op::stfdx:
    case Op::stfdux:
    case Op::stfiwx:
    case Op::dcbz:
    case Op::dcbz_l:
    case Op::psq_stx:
    case Op::psq_stux: return true;
    default: return false;
  }
}

// Registers that a scan of straight-line code knows from `li`.
struct KnownRegs {
  std::array<bool, 32> known{};
  std::array<u32, 32> value{};

  void step(u32 word) {
    const ppc::Op op = ppc::op_of(word);
    if (op == ppc::Op::addi && field_a(word) == 0) {
      known[field_d(word)] = true;
      value[field_d(word)] = u32(field_simm(word));
    } else if (!writes_memory(op)) {
      known[field_d(word)] = false;
    }
  }
};

// ---- The checksum's lanes and mask.

void read_lanes(const rt::Cpu& cpu, const ChecksumCode& code, ChecksumSeeds& seeds) {
  std::array<bool, 16> stored{};
  KnownRegs regs;
  for (u32 pc = code.entry; pc < code.entry_end; pc += 4) {
    const u32 word = code_word(cpu, pc);
    if (ppc::op_of(word) == ppc::Op::stb && field_a(word) == 1 && regs.known[field_d(word)]) {
      const u32 lane = u32(field_simm(word)) - code.first_lane;
      if (lane < 16) {
        seeds.lanes[lane] = u8(regs.value[field_d(word)]);
        stored[lane] = true;
      }
    }
    regs.step(word);
  }
  for (u32 lane = 0; lane < 16; ++lane)
    if (!stored[lane]) vozaz(fmt::format("{}: its guest code stores no initial value of lane {}", code.name, lane));
}

void read_mask(const rt::Cpu& cpu, const ChecksumCode& code, ChecksumSeeds& seeds) {
  KnownRegs regs;
  for (u32 pc = code.mask_block; pc < code.mask_block_end; pc += 4) {
    const u32 word = code_word(cpu, pc);
    const ppc::Op op = ppc::op_of(word);
    if (op == ppc::Op::xori) {
      seeds.mask = u8(word);
      return;
    }
    if (op == ppc::Op::xor_) {
      // xor rA, rS, rB with the mask loaded into one of them.
      for (const u32 r : {field_d(word), field_b(word)})
        if (regs.known[r]) {
          seeds.mask = u8(regs.value[r]);
          return;
        }
    }
    regs.step(word);
  }
  vozaz(fmt::format("{}: its guest code at {:#010x} applies no mask", code.name, code.mask_block));
}

// ---- The byte functions' key words and permutations.

constexpr u32 kStepLimit = 4096;

struct Run {
  u32 result = 0;
  i32 key_word = -1;  // the key word read, -1 for none
};

// The word the instruction reads, when it is a word load from the key table.
void note_key_read(const rt::Cpu& cpu, const ByteFunction& f, u32 word, Run& run) {
  const ppc::Op op = ppc::op_of(word);
  const auto base = [&](u32 a) { return a == 0 ? 0u : cpu.regs.gpr[a]; };
  u32 ea;
  switch (op) {
    case ppc::Op::lwz: ea = base(field_a(word)) + u32(field_simm(word)); break;
    case ppc::Op::lwzu: ea = cpu.regs.gpr[field_a(word)] + u32(field_simm(word)); break;
    case ppc::Op::lwzx: ea = base(field_a(word)) + cpu.regs.gpr[field_b(word)]; break;
    case ppc::Op::lwzux: ea = cpu.regs.gpr[field_a(word)] + cpu.regs.gpr[field_b(word)]; break;
    default: return;
  }
  if (ea - f.keys < 4 * 256 && (ea - f.keys) % 4 == 0) run.key_word = i32((ea - f.keys) / 4);
}

// One call of the guest function with r3 and r4, on the Cpu's registers
// (the caller keeps and restores them).
Run step_through(rt::Cpu& cpu, ppc::Interpreter& interp, const ByteFunction& f, u32 r3, u32 r4) {
  cpu.regs.gpr[3] = r3;
  cpu.regs.gpr[4] = r4;
  cpu.regs.lr = ppc::kSentinel;
  Run run;
  u32 pc = f.entry;
  for (u32 steps = 0; pc != ppc::kSentinel; ++steps) {
    if (steps == kStepLimit || pc < f.entry || pc >= f.end)
      vozaz(fmt::format("{}: its guest code does not return within itself ({:#010x})", f.name, pc));
    const u32 word = code_word(cpu, pc);
    if (writes_memory(ppc::op_of(word)))
      vozaz(fmt::format("{}: its guest code writes memory at {:#010x}; its constants are not learnt", f.name, pc));
    note_key_read(cpu, f, word, run);
    pc = interp.execute(cpu, pc, word);
  }
  run.result = cpu.regs.gpr[3];
  return run;
}

[[noreturn]] void not_the_expected_form(const ByteFunction& f, u32 c, const char* what) {
  vozaz(fmt::format("{}: its guest code for chaining byte {:#04x} {}", f.name, c, what));
}

// What the function does for chaining byte c: the key word it reads and the
// image of each plain bit (all linear, as the scrambling is).
struct Behaviour {
  u32 key_word = 0;
  std::array<u8, 256> map{};
};

Behaviour behaviour_for(rt::Cpu& cpu, ppc::Interpreter& interp, const ByteFunction& f, u32 c) {
  const Run zero = step_through(cpu, interp, f, c, 0);
  if (zero.key_word < 0) not_the_expected_form(f, c, "reads no key word");
  Behaviour b;
  b.key_word = u32(zero.key_word);
  std::array<u8, 8> image{};
  u32 seen = 0;
  for (u32 bit = 0; bit < 8; ++bit) {
    const u32 diff = step_through(cpu, interp, f, c, 1u << bit).result ^ zero.result;
    if (diff == 0 || diff > 0xFF || (diff & (diff - 1)) != 0 || (seen & diff) != 0)
      not_the_expected_form(f, c, "permutes no bits");
    seen |= diff;
    image[bit] = u8(diff);
  }
  for (u32 t = 0; t < 256; ++t) {
    u8 out = 0;
    for (u32 bit = 0; bit < 8; ++bit)
      if (t & (1u << bit)) out |= image[bit];
    b.map[t] = out;
  }
  // The constant part: the key (and c) enter before the permutation when
  // scrambling and after its inverse when unscrambling.
  const u32 key = rt::read32(cpu, f.keys + 4 * b.key_word);
  const u32 expected = f.step == ByteStep::scramble ? b.map[(c ^ key) & 0xFF] : c ^ key;
  if (zero.result != expected) not_the_expected_form(f, c, "does not combine its key word as the scrambling does");
  return b;
}

// The registers as they were, back when the learning ends however it ends.
struct KeptRegisters {
  rt::Cpu& cpu;
  rt::Regs saved;
  ~KeptRegisters() { cpu.regs = saved; }
};

// The smallest modulus m in 1..256 for which holds(m).
template <class Holds>
u32 smallest_modulus(const char* name, const char* what, Holds holds) {
  for (u32 m = 1; m <= 256; ++m)
    if (holds(m)) return m;
  vozaz(fmt::format("{}: its {} follow no modulus of the chaining byte", name, what));
}

}  // namespace

void learn_checksum_seeds(rt::Cpu& cpu, const ChecksumCode& code, ChecksumSeeds& seeds) {
  read_lanes(cpu, code, seeds);
  read_mask(cpu, code, seeds);
  seeds.cpu_serial = cpu.serial;
}

void learn_byte_maps(rt::Cpu& cpu, const ByteFunction& f, ByteMaps& maps) {
  std::vector<Behaviour> by_c(256);
  {
    const KeptRegisters kept{cpu, cpu.regs};
    ppc::Interpreter interp;
    for (u32 c = 0; c < 256; ++c) by_c[c] = behaviour_for(cpu, interp, f, c);
  }
  maps.key_words = smallest_modulus(f.name, "key words", [&](u32 m) {
    for (u32 c = 0; c < 256; ++c)
      if (by_c[c].key_word != c % m) return false;
    return true;
  });
  maps.variants = smallest_modulus(f.name, "permutations", [&](u32 m) {
    for (u32 c = m; c < 256; ++c)
      if (by_c[c].map != by_c[c % m].map) return false;
    return true;
  });
  maps.maps.clear();
  for (u32 v = 0; v < maps.variants; ++v) maps.maps.push_back(by_c[v].map);
  maps.cpu_serial = cpu.serial;
}

}  // namespace korv::game::crypt
