#!/usr/bin/env python3
"""The narrow-contract scan's readers on small statements written for them:
which callee a call form names, the operand of a compare with a qualified
constant, the register a value is passed in, the use of a value inside a
condition kept in a bool, the verdicts on an argument's
two readings, and the hand-swept tables (a
settled callee or pair leaves "check", never "disagree"; every name they list
is a guest function)."""
import csv
import importlib.machinery
import importlib.util
import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
SCAN = Path(__file__).resolve().parent.parent / "narrow_contracts"
ROOT = SCAN.parent.parent


def load_scan():
    loader = importlib.machinery.SourceFileLoader("narrow_contracts", str(SCAN))
    spec = importlib.util.spec_from_loader("narrow_contracts", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


nc = load_scan()
from cxx_scan import Source  # noqa: E402  (the scan put its folder on the path)


class Tree:
    """What the readers ask of the source tree: constants and r3's spelling."""

    constants = {"kPerspective": "1", "kAll": "0xFF"}

    @staticmethod
    def reg(n):
        return r"cpu\.regs\.gpr\[%d\]" % n


class CalleeOf(unittest.TestCase):
    def test_the_second_of_two_named_template_arguments(self):
        self.assertEqual(nc.callee_of("call_from<at::Caller, at::Callee, 1>(cpu, {x})"), "Callee")
        self.assertEqual(nc.callee_of("call_args<at::Caller, at::Callee>(cpu, a, b)"), "Callee")

    def test_a_self_constant_then_the_callee(self):
        self.assertEqual(nc.callee_of("call_from<self, at::Callee>(cpu, {at::Table})"), "Callee")
        self.assertEqual(nc.callee_of("call_guest_at_bl<self, at::Callee, 0>(cpu)"), "Callee")

    def test_a_callee_among_the_function_arguments(self):
        self.assertEqual(nc.callee_of("call_at_site(cpu, at::Callee, site, {p})"), "Callee")


class Uses(unittest.TestCase):
    def use(self, statement):
        return nc.use_of(statement, Tree())

    def test_a_qualified_constant_is_one_operand(self):
        self.assertEqual(self.use("if (@ == cobj::kPerspective) { go(); }"), "equal small")
        self.assertEqual(self.use("if (cobj::kPerspective == @) { go(); }"), "equal small")
        self.assertEqual(self.use("if (@ == menu::kAll) return;"), "compare 0xff")

    def test_the_conditional_operator_still_ends_an_operand(self):
        self.assertEqual(self.use("x = @ == 1 ? a : b;"), "equal small")

    def test_the_register_of_a_passed_value(self):
        self.assertEqual(self.use("call_from<self, at::F>(cpu, {@});"), "passed to F r3")
        self.assertEqual(self.use("call_from<self, at::F>(cpu, {fp, @});"), "passed to F r4")
        self.assertEqual(self.use("call_args<self, at::F>(cpu, @);"), "passed to F r3")
        self.assertEqual(self.use("call_args<self, at::F>(cpu, fp, part, @);"), "passed to F r5")


class UsesInAStatement(unittest.TestCase):
    CODE = """\
void Caller(Cpu& cpu) {
  const bool debug = call_from<at::Caller, at::Callee>(cpu) == 0xFF && other(cpu);
  const bool plain = call_from<at::Caller, at::Callee>(cpu);
}
"""

    def uses(self, n):
        with tempfile.TemporaryDirectory() as d:
            path = Path(d) / "unit.cpp"
            path.write_text(self.CODE)
            src = Source(path)
        fn = src.functions[0]
        fn.src = src
        start = -1
        for _ in range(n + 1):
            start = src.code.find("call_from", start + 1)
        end = src.code.find("(cpu)", start) + len("(cpu)")
        return [use for use, _ in nc.uses_in(fn, start, end, Tree())]

    def test_a_condition_kept_in_a_bool_is_read_inside(self):
        self.assertEqual(self.uses(0), ["compare 0xff"])

    def test_a_value_kept_in_a_bool_is_a_narrowing(self):
        self.assertEqual(self.uses(1), ["declared 0/1"])


class ArgumentVerdicts(unittest.TestCase):
    def test_one_reading_on_both_sides_is_ok(self):
        self.assertEqual(nc.argument_verdict("s8", "signed"), "ok")
        self.assertEqual(nc.argument_verdict("s16", "compare -1"), "ok")
        self.assertEqual(nc.argument_verdict("u8", "compare 0xff"), "ok")

    def test_two_readings_disagree(self):
        self.assertEqual(nc.argument_verdict("u8", "compare -1"), "disagree")
        self.assertEqual(nc.argument_verdict("s8", "compare 0xff"), "disagree")

    def test_a_narrow_value_under_a_signed_test_or_a_mixed_one_is_checked(self):
        self.assertEqual(nc.argument_verdict("u8", "signed"), "check")
        self.assertEqual(nc.argument_verdict("s16/word", "signed"), "check")


class SweptTables(unittest.TestCase):
    def test_settled_rows_leave_check_only(self):
        callee = next(iter(nc.SETTLED_RESULTS))
        self.assertEqual(nc.settled_pair("check", callee, ["anyone"]), "settled")
        self.assertEqual(nc.settled_pair("disagree", callee, ["anyone"]), "disagree")
        caller, paired = next(iter(nc.SETTLED_PAIRS))
        self.assertEqual(nc.settled_pair("check", paired, ["other", caller]), "settled")
        if paired not in nc.SETTLED_RESULTS:
            self.assertEqual(nc.settled_pair("check", paired, ["other"]), "check")

    def test_every_listed_callee_is_a_guest_function(self):
        with open(ROOT / "data/guest-functions.tsv", newline="") as f:
            names = {row["name"] for row in csv.DictReader(f, delimiter="\t")}
        listed = set(nc.SETTLED_RESULTS) | {c for _, c in nc.SETTLED_PAIRS} | {c for c, _, _ in nc.SETTLED_ARGUMENTS}
        self.assertEqual(sorted(listed - names), [])


if __name__ == "__main__":
    unittest.main()
