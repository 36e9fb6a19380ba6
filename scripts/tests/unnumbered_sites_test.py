#!/usr/bin/env python3
"""The scan of unnumbered call sites on small units written for it: what it
must report, and the numbered, compile-time and marked calls it must not."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCAN = Path(__file__).resolve().parent.parent / "unnumbered_sites"

UNIT = """\
// A unit for the scan.
#include "game/port.h"
#include "game/shared/call_thunks.h"

namespace korv::game::tu::u_fixture {
namespace {

namespace at {
constexpr u32 Twice = 0x80001000;
constexpr u32 Numbered = 0x80001100;
constexpr u32 ThroughHelper = 0x80001200;
constexpr u32 Forwarded = 0x80001300;
constexpr u32 NotForwarded = 0x80001400;
constexpr u32 CompileTime = 0x80001500;
constexpr u32 Marked = 0x80001600;
constexpr u32 NoReason = 0x80001700;
constexpr u32 Mixed = 0x80001800;
constexpr u32 Pointers = 0x80001900;
constexpr u32 Bracket = 0x80001A00;
constexpr u32 Given = 0x80001B00;
constexpr u32 Loop = 0x80001C00;
constexpr u32 SameSite = 0x80001D00;
constexpr u32 Member = 0x80001E00;
constexpr u32 Decided = 0x80001F00;
constexpr u32 LocalTest = 0x80002200;
constexpr u32 Callee = 0x80002000;
constexpr u32 Other = 0x80002100;
}  // namespace at

void Twice(Cpu& cpu) {
  call_from<kBody, at::Callee>(cpu, {1});
  call_from<kBody, at::Callee>(cpu, {2});
  call_from<kBody, at::Other>(cpu);
}

void Numbered(Cpu& cpu) {
  call_from<kBody, at::Callee, 0>(cpu, {1});
  call_args<kBody, at::Callee, 1>(cpu, 2);
  call_with_floats(cpu, at::Callee, {3}, {1.0}, 2);
  call_at_site(cpu, at::Callee, 3);
}

void callee_once(Cpu& cpu) { call_from<kBody, at::Callee>(cpu); }

void ThroughHelper(Cpu& cpu) {
  callee_once(cpu);
  callee_once(cpu);
}

template <u32 K = rt::kSoleSite>
void callee_at(Cpu& cpu, u32 x) {
  call_from<kBody, at::Callee, K>(cpu, {x});
}
void callee_at_site(Cpu& cpu, u32 x, u32 site = rt::kSoleSite) { call_at_site(cpu, at::Callee, site, {x}); }

void Forwarded(Cpu& cpu) {
  callee_at<0>(cpu, 1);
  callee_at<1>(cpu, 2);
  callee_at_site(cpu, 3, 2);
}

void NotForwarded(Cpu& cpu) {
  callee_at<0>(cpu, 1);
  callee_at_site(cpu, 3);
}

template <u32 Caller>
void either_form(Cpu& cpu) {
  if constexpr (Caller == kBody)
    call_from<kBody, at::Callee>(cpu);
  else
    call_from<Caller, at::Callee>(cpu);
}

void CompileTime(Cpu& cpu) { either_form<kBody>(cpu); }

void Marked(Cpu& cpu) {
  if (cpu.regs.gpr[3] != 0)
    call_from<kBody, at::Callee>(cpu);
  else
    call_from<kBody, at::Callee>(cpu);  // same guest site: both paths end in the one call
}

void NoReason(Cpu& cpu) {
  call_from<kBody, at::Callee>(cpu);
  call_from<kBody, at::Other>(cpu);  // same guest site:
}

void Mixed(Cpu& cpu) {
  call_from<kBody, at::Callee, 1>(cpu);
  call_from<kBody, at::Callee>(cpu);
}

void Pointers(Cpu& cpu) {
  call_callback(cpu, rt::read32(cpu, 0x80003000), 1, 2);
  call_callback(cpu, rt::read32(cpu, 0x80003004), 3, 4);
}

void Bracket(Cpu& cpu) {
  const u32 level = disable_interrupts_from<kBody>(cpu);
  if (level == 0) return restore_interrupts_from<kBody>(cpu, level);
  call___assert(cpu, 0, 1, 2);
  call___assert(cpu, 0, 3, 4);
  restore_interrupts_from<kBody>(cpu, level);
}

void Given(Cpu& cpu) {
  rt::call_guest(cpu, at::Callee, at::Given + 0x10);
  rt::call_guest(cpu, at::Callee, at::Given + 0x20);
}

void Loop(Cpu& cpu) {
  for (u32 i = 0; i < 3; ++i) call_from<kBody, at::Callee>(cpu, {i});
}

void SameSite(Cpu& cpu) {
  callee_at<1>(cpu, 1);
  call_at_site(cpu, at::Callee, 0 + 1);
}

struct Caller {
  Cpu& cpu;
  void callee() const { call_from<kBody, at::Callee>(cpu); }
};

void Member(Cpu& cpu) {
  const Caller c{cpu};
  c.callee();
  c.callee();
}

// A check of a parameter its callers pass as a constant: each caller's code
// holds only its own branch.
void checked_or_not(Cpu& cpu, bool checked) {
  if (checked)
    call_from<kBody, at::Callee, 0>(cpu);
  else
    call_from<kBody, at::Other>(cpu);
}

void Decided(Cpu& cpu) {
  checked_or_not(cpu, true);
  call_from<kBody, at::Other>(cpu);
}

// A local named as a constant elsewhere decides nothing: both calls count.
void LocalTest(Cpu& cpu) {
  const u32 Twice = cpu.regs.gpr[3];
  if (Twice == 0) call_from<kBody, at::Callee>(cpu);
  call_from<kBody, at::Callee>(cpu);
}

constexpr Port kPorts[] = {
    // Rows may name the kind through an alias or a constant of the unit.
    {at::Twice, Twice, rk::none},
    {at::Numbered, Numbered, rt::return_kind::none},
    {at::ThroughHelper, ThroughHelper, rt::return_kind::none},
    {at::Forwarded, Forwarded, rt::return_kind::none},
    {at::NotForwarded, NotForwarded, rt::return_kind::none},
    {at::CompileTime, CompileTime, rt::return_kind::none},
    {at::Marked, Marked, rt::return_kind::none},
    {at::NoReason, NoReason, rt::return_kind::none},
    {at::Mixed, Mixed, kNone},
    {at::Pointers, Pointers, rt::return_kind::none},
    {at::Bracket, Bracket, rt::return_kind::none},
    {at::Given, Given, rt::return_kind::none},
    {at::Loop, Loop, rt::return_kind::none},
    {at::SameSite, SameSite, rt::return_kind::none},
    {at::Member, Member, rt::return_kind::none},
    {at::Decided, Decided, rt::return_kind::none},
    {at::LocalTest, LocalTest, rt::return_kind::none},
};

}  // namespace
}  // namespace korv::game::tu::u_fixture
"""


def run_scan(text):
    with tempfile.TemporaryDirectory() as d:
        unit = Path(d) / "fixture.cpp"
        unit.write_text(text)
        done = subprocess.run([sys.executable, str(SCAN), str(unit)], capture_output=True, text=True)
    return done.returncode, done.stdout


class UnnumberedSites(unittest.TestCase):
    def test_groups_of_the_fixture_unit(self):
        rc, out = run_scan(UNIT)
        groups = {tuple(line.split(": ")[1:3]) for line in out.splitlines()}
        self.assertEqual(rc, 1)
        self.assertEqual(
            groups,
            {
                ("Twice", "Callee"),
                ("ThroughHelper", "Callee"),
                ("NotForwarded", "Callee"),
                ("NoReason", "(marker without a reason)"),
                ("Mixed", "Callee"),
                ("Pointers", "(pointer)"),
                ("Bracket", "OSRestoreInterrupts"),
                ("Bracket", "__assert"),
                ("SameSite", "Callee"),
                ("Member", "Callee"),
                ("LocalTest", "Callee"),
            },
            out,
        )

    def test_a_line_names_the_port_callee_and_the_calls(self):
        _, out = run_scan(UNIT)
        line = next(l for l in out.splitlines() if ": ThroughHelper: " in l)
        # file:line of the first call, then each call of the port with the
        # helper's call it leads to.
        self.assertRegex(line, r"^.*fixture\.cpp:(\d+): ThroughHelper: Callee: lines \1 via (\d+), \d+ via \2$")

    def test_a_clean_unit_prints_nothing(self):
        clean = UNIT.replace("call_from<kBody, at::Callee>(cpu, {2});", "call_from<kBody, at::Callee, 1>(cpu, {2});")
        kept = [
            "Numbered", "Forwarded", "CompileTime", "Marked", "Given", "Loop", "Decided",
        ]
        text = clean.split("constexpr Port kPorts[] = {")[0] + "constexpr Port kPorts[] = {\n"
        text = text.replace(
            "call_from<kBody, at::Callee>(cpu, {1});\n  call_from<kBody, at::Callee, 1>",
            "call_from<kBody, at::Callee, 0>(cpu, {1});\n  call_from<kBody, at::Callee, 1>",
        )
        for name in kept + ["Twice"]:
            text += f"    {{at::{name}, {name}, rt::return_kind::none}},\n"
        text += "};\n}  // namespace\n}  // namespace korv::game::tu::u_fixture\n"
        rc, out = run_scan(text)
        self.assertEqual((rc, out), (0, ""))

    def test_a_unit_file_that_does_not_exist_is_an_error(self):
        done = subprocess.run([sys.executable, str(SCAN), "no_such_unit.cpp"], capture_output=True, text=True)
        self.assertEqual(done.returncode, 2)
        self.assertIn("no such unit file", done.stderr)
        self.assertNotIn("Traceback", done.stderr)


if __name__ == "__main__":
    unittest.main()
