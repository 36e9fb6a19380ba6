#!/usr/bin/env python3
"""The scan of unsequenced guest accesses on a small unit written for it:
what it must report, and the sequenced, braced and marked forms it must not."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCAN = Path(__file__).resolve().parent.parent / "unsequenced_reads"

UNIT = """\
// A unit for the scan.
#include "game/port.h"

namespace korv::game::tu::u_fixture {
namespace {

namespace at {
constexpr u32 Callee = 0x80001000;
constexpr u32 Other = 0x80001100;
}  // namespace at

u32 asks(Cpu& cpu) { return call_from<kBody, at::Callee>(cpu); }
u32 reads(Cpu& cpu) { return rt::read32(cpu, 0x80003000); }

void TwoCallsAsArguments(Cpu& cpu) { take(cpu, call_from<kBody, at::Callee>(cpu), call_from<kBody, at::Other>(cpu)); }
void CallThroughAHelper(Cpu& cpu) { take(cpu, asks(cpu), rt::read32(cpu, 4)); }
void CallAndReadCompared(Cpu& cpu) {
  if (call_from<kBody, at::Callee>(cpu) == rt::read32(cpu, 8)) return;
}
void CallAndReadInAnInitialiser(Cpu& cpu) { const u32 d = asks(cpu) - reads(cpu); take(cpu, d, 0); }
void BracedList(Cpu& cpu) { call_from<kBody, at::Other>(cpu, {asks(cpu), rt::read32(cpu, 4)}); }
void TwoReads(Cpu& cpu) { take(cpu, rt::read32(cpu, 0), rt::read32(cpu, 4)); }
void SequencedByAnd(Cpu& cpu) {
  if (asks(cpu) != 0 && rt::read32(cpu, 8) != 0) return;
}
void InLocals(Cpu& cpu) {
  const u32 first = asks(cpu);
  take(cpu, first, rt::read32(cpu, 4));
}
void Marked(Cpu& cpu) {
  // any order: the callee reads nothing
  take(cpu, asks(cpu), rt::read32(cpu, 4));
}

}  // namespace
}  // namespace korv::game::tu::u_fixture
"""


def run_scan(text, *options):
    with tempfile.TemporaryDirectory() as d:
        unit = Path(d) / "fixture.cpp"
        unit.write_text(text)
        done = subprocess.run([sys.executable, str(SCAN), *options, str(unit)], capture_output=True, text=True)
    return done.returncode, done.stdout


class UnsequencedReads(unittest.TestCase):
    def test_functions_of_the_fixture_unit(self):
        rc, out = run_scan(UNIT)
        self.assertEqual(rc, 1)
        self.assertEqual(
            {line.split(": ")[1] for line in out.splitlines()},
            {"TwoCallsAsArguments", "CallThroughAHelper", "CallAndReadCompared", "CallAndReadInAnInitialiser"},
            out,
        )

    def test_two_plain_reads_only_when_asked(self):
        _, out = run_scan(UNIT, "--reads")
        self.assertIn("TwoReads", {line.split(": ")[1] for line in out.splitlines()}, out)

    def test_a_line_gives_the_place_and_the_expression(self):
        _, out = run_scan(UNIT)
        line = next(l for l in out.splitlines() if ": TwoCallsAsArguments: " in l)
        self.assertRegex(line, r"fixture\.cpp:15: TwoCallsAsArguments: take\(cpu, call_from<kBody, at::Callee>")

    def test_a_clean_unit_prints_nothing(self):
        clean = "\n".join(
            line for line in UNIT.split("\n")
            if not any(name in line for name in ("TwoCallsAsArguments", "CallThroughAHelper", "CallAndReadInAnInitialiser"))
        )
        clean = clean.replace("  if (call_from<kBody, at::Callee>(cpu) == rt::read32(cpu, 8)) return;\n",
                              "  const u32 v = call_from<kBody, at::Callee>(cpu);\n  if (v == rt::read32(cpu, 8)) return;\n")
        self.assertEqual(run_scan(clean), (0, ""))


if __name__ == "__main__":
    unittest.main()
