#!/usr/bin/env python3
"""scripts/setup on a machine where packages are missing, with the system's
commands replaced by stand-ins that log their calls: as root it installs
directly, otherwise through sudo, and without sudo it says what to do in
one line and installs nothing."""
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SETUP = Path(__file__).resolve().parent.parent / "setup"

NO_SUDO = (
    "scripts/setup: installing packages needs root and sudo is not installed: "
    "run it as root (su -c scripts/setup) or install sudo\n"
)


def stand_in(folder, name, body):
    path = folder / name
    path.write_text("#!" + os.path.realpath("/bin/sh") + "\n" + body)
    path.chmod(0o755)


class SetupTest(unittest.TestCase):
    def run_setup(self, uid, with_sudo):
        """The exit code, standard error and logged calls of one run."""
        with tempfile.TemporaryDirectory() as tmp:
            bin_dir = Path(tmp) / "bin"
            bin_dir.mkdir()
            log = Path(tmp) / "calls"
            for tool in ("bash", "grep", "env"):
                (bin_dir / tool).symlink_to(os.path.realpath(subprocess.check_output(
                    ["sh", "-c", "command -v " + tool], text=True).strip()))
            stand_in(bin_dir, "id", f"echo {uid}\n")
            stand_in(bin_dir, "dpkg-query", "exit 1\n")  # nothing is installed
            stand_in(bin_dir, "apt-get", f'echo "apt-get $*" >> {log}\n')
            if with_sudo:
                stand_in(bin_dir, "sudo", f'echo "sudo $1 $2" >> {log}\n"$@"\n')
            result = subprocess.run([str(SETUP)], env={"PATH": str(bin_dir)}, capture_output=True, text=True)
            calls = log.read_text().splitlines() if log.exists() else []
            return result.returncode, result.stderr, calls

    def test_who_installs(self):
        cases = [
            # uid, sudo there, exit code, standard error, the calls' first words
            (0, False, 0, "", ["apt-get update", "apt-get install"]),
            (1000, True, 0, "", ["sudo apt-get update", "apt-get update", "sudo env DEBIAN_FRONTEND=noninteractive",
                                 "apt-get install"]),
            (1000, False, 1, NO_SUDO, []),
        ]
        for uid, with_sudo, code, stderr, calls in cases:
            with self.subTest(uid=uid, sudo=with_sudo):
                got_code, got_stderr, got_calls = self.run_setup(uid, with_sudo)
                self.assertEqual(got_code, code)
                self.assertEqual(got_stderr, stderr)
                self.assertEqual([c[:len(w)] for c, w in zip(got_calls, calls)], calls)
                self.assertEqual(len(got_calls), len(calls))


if __name__ == "__main__":
    sys.exit(unittest.main())
