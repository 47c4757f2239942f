#!/usr/bin/python3
"""Instructions per key, by the kind of work: bench.py's session with memorandeur run under
valgrind's callgrind, its counts dumped after every key and named by the key's kind of work
(or phase). Prints the median, the 95th percentile and the sum for every kind, and the dump of
the median key, for callgrind_annotate. Counts are exact where CPU time is noisy; a build with
debug information (RelWithDebInfo) names the lines. The first key's count holds the start-up.

    bench/callgrind_keys.py build-prof/src/app/memorandeur [out-dir]"""

import glob
import os
import re
import statistics
import subprocess
import sys
import tempfile

import bench


def dump(session: bench.Session, count: list[int], label: str) -> None:
    count[0] += 1
    subprocess.run(["callgrind_control", f"--dump=k{count[0]:04d}-{label.replace(' ', '_')}",
                    str(session.program.pid)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)


def dumping_after_every_key() -> None:
    count = [0]
    key, repaint = bench.Session.key, bench.Session.check_repaint

    def each_key(self, data, wait=0.0, work=None):
        done = key(self, data, wait, work)
        dump(self, count, work or self.phases[-1].name)
        return done

    def more(self, data, work):
        done = key(self, data)
        self.work[work][-1].append(done)
        dump(self, count, work)
        return done

    def each_repaint(self):
        repaint(self)
        dump(self, count, "repaint")

    bench.Session.key, bench.Session.more, bench.Session.check_repaint = each_key, more, each_repaint
    # Under valgrind a lone ESC takes longer to be told from a sequence.
    bench.ESC_WAIT = 1.5


def kinds(out: str) -> dict[str, list[tuple[int, str]]]:
    found: dict[str, list[tuple[int, str]]] = {}
    for path in glob.glob(os.path.join(out, "callgrind.*.*")):
        with open(path) as text:
            head = text.read(4096)
        label = re.search(r"dump k\d+-(\S+)", head)
        total = re.search(r"^summary: (\d+)", head, re.M)
        if label and total:
            found.setdefault(label.group(1), []).append((int(total.group(1)), path))
    return found


def main() -> int:
    program = os.path.abspath(sys.argv[1])
    out = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="memo-callgrind-")
    wrapper = os.path.join(out, "memorandeur")
    with open(wrapper, "w") as script:
        script.write(f"#!/bin/sh\nexec valgrind --tool=callgrind --callgrind-out-file={out}/callgrind.%p {program} \"$@\"\n")
    os.chmod(wrapper, 0o755)
    dumping_after_every_key()
    bench.memorandeur_session(wrapper, questions=100, typed=10, answers=20)
    for kind, counts in sorted(kinds(out).items()):
        counts.sort()
        median = counts[len(counts) // 2]
        print(f"{kind:<20} keys {len(counts):4d}  median {median[0]:9d}  p95 {bench.percentile([c for c, _ in counts], 0.95):9.0f}"
              f"  sum {sum(c for c, _ in counts):10d}  {median[1]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
