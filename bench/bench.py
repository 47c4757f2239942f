#!/usr/bin/python3
"""A user's session with memorandeur on a pseudo-terminal of 80 x 25 (TERM=xterm-256color),
measured per phase: the bytes it sends against the bytes the changed cells need at least
and against drawing the whole screen after every key, its CPU time per key, the keys that
changed nothing, the time to the first full picture and its peak memory; beside it dialog(1)
moving through a menu of nine items. After each phase a repaint (a window-size signal) must
give the same screen as the one updated key by key, and the phase's own text must show.

Not a test: no figure decides the exit status; only a wrong screen or a stuck program does."""

import argparse
import os
import statistics
import sys
import tempfile
import time
from dataclasses import dataclass, field

from learning_set import learning_set, question, word_pair
from pty_program import ProgramEnded, PtyProgram
from screen_model import Encoder, ScreenModel, background_changes, changed_cells, full_redraw

TERM = "xterm-256color"
# Keys as an xterm in keypad-transmit mode sends them.
DOWN, UP, PAGE_DOWN, ENTER, ESC = b"\x1bOB", b"\x1bOA", b"\x1b[6~", b"\r", b"\x1b"
# A lone ESC is known only when nothing follows it for a while.
ESC_WAIT = 0.3
# Keys that change nothing, pressed one after the other: enough for a median that one busy
# moment of the machine does not decide.
IDLE_KEYS = 20
# A key that repaints the learning screen in another colour changes at least this many backgrounds.
SCHEME_CELLS = 500


class BenchError(Exception):
    pass


@dataclass
class Key:
    sent: int
    minimum: int
    full: int
    cpu_ns: int
    changed: int
    backgrounds: int


@dataclass
class Phase:
    name: str
    keys: list[Key] = field(default_factory=list)


class Session:
    """One program on a pseudo-terminal, with the terminal model fed everything it sends."""

    def __init__(self, argv: list[str], cwd: str, env: dict[str, str]):
        self.program = PtyProgram(argv, cwd, env)
        self.model = ScreenModel()
        self.encoder = Encoder()
        self.phases: list[Phase] = []
        self.startup_s = 0.0
        self.first_bytes = 0
        self.first_minimum = 0

    def start(self) -> None:
        settling = time.monotonic()
        out, _, last = self.program.settle(at_least=0.5)
        self.startup_s = settling + last - self.program.started
        blank = self.model.cells()
        self.model.feed(out)
        self.first_bytes = len(out)
        self.first_minimum = Encoder().update(blank, self.model.cells(), self.model.cursor())
        self.encoder.update(blank, self.model.cells(), self.model.cursor())

    def phase(self, name: str) -> None:
        self.phases.append(Phase(name))

    def key(self, data: bytes, wait: float = 0.0) -> Key:
        old = self.model.cells()
        out, cpu, _ = self.program.key(data, at_least=ESC_WAIT if data == ESC else wait)
        self.model.feed(out)
        new = self.model.cells()
        key = Key(len(out), self.encoder.update(old, new, self.model.cursor()), full_redraw(new), cpu,
                  changed_cells(old, new), background_changes(old, new))
        self.phases[-1].keys.append(key)
        return key

    def type(self, text: str) -> None:
        for ch in text:
            self.key(ch.encode())

    def shows(self, text: str) -> bool:
        return text in self.model.text()

    def expect(self, text: str) -> None:
        if not self.shows(text):
            raise BenchError(f"{self.phases[-1].name}: {text!r} is not on the screen:\n{self.model.text()}")

    def check_repaint(self) -> None:
        """A window-size signal without a change of size repaints everything: the repainted
        screen, drawn on a fresh terminal, must equal the screen updated key by key."""
        before = self.model.cells()
        out, _ = self.program.repaint()
        fresh = ScreenModel()
        fresh.feed(out)
        self.model.feed(out)
        if fresh.cells() != before or self.model.cells() != before:
            raise BenchError(f"{self.phases[-1].name}: the repaint differs from the screen updated key by key:\n"
                             f"{fresh.text()}\n---\n{self.model.text()}")


def answer_key(session: Session, text: str) -> None:
    session.type(text)
    session.key(ENTER)


def memorandeur_session(program: str, questions: int, typed: int, answers: int) -> Session:
    workdir = tempfile.mkdtemp(prefix="memo-bench-")
    loaded = questions - typed
    with open(os.path.join(workdir, "KURS.LRN"), "wb") as out:
        out.write(learning_set([question(*word_pair(n)) for n in range(1, loaded + 1)]))
    env = {"PATH": "/usr/bin:/bin", "HOME": workdir, "TERM": TERM, "LANG": "C.UTF-8"}
    s = Session([program], workdir, env)
    try:
        run_memorandeur(s, questions, loaded, answers)
    finally:
        s.program.close()
    return s


def run_memorandeur(s: Session, questions: int, loaded: int, answers: int) -> None:
    s.start()
    if "▀" * 80 not in s.model.lines():
        raise BenchError("start-up: no picture:\n" + s.model.text())

    s.phase("main menu")
    s.key(b" ")
    s.expect("[kein Lernstoff geladen]")
    s.check_repaint()

    s.phase("load")
    s.key(b"3")
    s.expect("KURS.LRN")
    s.key(ENTER)
    s.expect(f"[Datei KURS.LRN, {loaded} Fragen]")
    s.check_repaint()

    s.phase("typing")
    s.key(b"1")
    s.expect("Lernstoff eingeben:")
    for n in range(loaded + 1, questions + 1):
        word, meaning = word_pair(n)
        answer_key(s, word)
        answer_key(s, meaning)
        s.expect("Alles richtig (J/N)?")
        s.key(b"j")
    if questions == 100:
        s.expect("Die Datei ist jetzt voll!")
        s.key(b"x")
    else:
        s.key(ESC)
    s.expect(f"[Datei KURS.LRN, {questions} Fragen]")
    s.check_repaint()

    s.phase("browse")
    s.key(b"2")
    s.expect("<2> ")
    s.key(b"2")
    s.expect("Cursor hoch/runter = blättern, ESC = Ende")
    for _ in range(questions - 1):
        s.key(DOWN)
    s.expect(f"█ {questions:3d}")
    for _ in range(IDLE_KEYS):
        s.key(DOWN)  # on the last question: changes nothing
    s.check_repaint()
    s.key(ESC)
    s.expect("<3> Berichtigen")
    s.key(b"0")
    s.expect(f"[Datei KURS.LRN, {questions} Fragen]")
    s.check_repaint()

    s.phase("learning")
    s.key(b"5")
    s.key(b"2")
    s.expect("<2> Bedeutung")
    s.key(b"1")
    for n in range(1, answers + 1):
        s.expect(word_pair(n)[1])
        if n % 5 == 0:
            answer_key(s, "falsch")
            s.expect("Falsch! Bitte Taste drücken!")
            s.key(b"x")
            s.expect("Noch einmal Probieren (J/N)?")
            s.key(b"n")
            s.expect("Die richtige Antwort war:")
            s.key(b"x")
        else:
            answer_key(s, word_pair(n)[0])
    s.check_repaint()
    s.key(ESC)
    s.expect("Lernergebnisse:")
    s.key(b"x")
    s.key(b"0")
    s.expect(f"[Datei KURS.LRN, {questions} Fragen]")

    s.phase("manual")
    s.key(b"8")
    s.expect("[ESC] Exit")
    while s.key(PAGE_DOWN).changed > 0:
        if len(s.phases[-1].keys) > 200:
            raise BenchError("manual: no end in sight")
    s.check_repaint()
    s.key(ESC)
    s.expect("<8> Bedienungsanleitung")

    s.peak_kib = s.program.peak_memory_kib()
    s.program.key(b"0")
    s.program.send(b"n")
    if s.program.wait_exit() is None:
        raise BenchError("the program did not end")


def dialog_session(rounds: int) -> Session:
    items = []
    for n, name in enumerate(["Eins", "Zwei", "Drei", "Vier", "Fünf", "Sechs", "Sieben", "Acht", "Neun"], 1):
        items += [str(n), name]
    env = {"PATH": "/usr/bin:/bin", "TERM": TERM, "LANG": "C.UTF-8"}
    s = Session(["/usr/bin/dialog", "--menu", "Auswahl", "20", "50", "9"] + items, tempfile.gettempdir(), env)
    try:
        s.start()
        s.phase("dialog menu")
        for _ in range(rounds):
            for key in [DOWN] * 8 + [UP] * 8:
                s.key(key)
        # dialog draws anew only when the size really changes: no repaint to compare.
        s.expect("Neun")
        s.peak_kib = s.program.peak_memory_kib()
    finally:
        s.program.close()
    return s


def percentile(values: list[float], p: float) -> float:
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p * (len(ordered) - 1))))] if ordered else 0.0


def row(name: str, keys: list[Key]) -> str:
    sent = sum(k.sent for k in keys)
    minimum = sum(k.minimum for k in keys)
    full = sum(k.full for k in keys)
    cpu = [k.cpu_ns / 1000 for k in keys]
    idle = [k.cpu_ns / 1000 for k in keys if k.changed == 0]
    ratio = f"{sent / minimum:6.2f}" if minimum else "     -"
    full_ratio = f"{full / minimum:7.1f}" if minimum else "      -"
    idle_text = f"{len(idle):3d} {statistics.median(idle):8.1f}" if idle else f"{0:3d}        -"
    return (f"{name:<22}{len(keys):5d}{sent:10d}{minimum:9d}{ratio}{full:10d}{full_ratio}"
            f"{statistics.median(cpu):9.1f}{percentile(cpu, 0.95):9.1f}  {idle_text}")


HEADER = (f"{'phase':<22}{'keys':>5}{'sent B':>10}{'min B':>9}{'x min':>6}{'full B':>10}{'x min':>7}"
          f"{'cpu med':>9}{'cpu p95':>9}  {'nochange n, med us'}")


def report(memo: Session, dialog: Session) -> list[str]:
    lines = [HEADER]
    all_keys: list[Key] = []
    scheme: list[Key] = []
    for phase in memo.phases:
        lines.append(row(phase.name, phase.keys))
        all_keys += phase.keys
        if phase.name == "learning":
            scheme = [k for k in phase.keys if k.backgrounds >= SCHEME_CELLS]
    if scheme:
        lines.append(row("  colour scheme change", scheme))
    lines.append(row("whole session", all_keys))
    lines.append(row("dialog(1) menu", dialog.phases[0].keys))
    lines.append("")
    lines.append(f"start-up to the first full picture: {memo.startup_s * 1000:.1f} ms, "
                 f"{memo.first_bytes} bytes (minimum {memo.first_minimum})")
    lines.append(f"peak memory (VmHWM): memorandeur {memo.peak_kib / 1024:.2f} MiB, "
                 f"dialog {dialog.peak_kib / 1024:.2f} MiB")

    def ratio(keys: list[Key]) -> float:
        return sum(k.sent for k in keys) / max(1, sum(k.minimum for k in keys))

    idle = [k.cpu_ns / 1000 for k in all_keys if k.changed == 0]
    memo_cpu = statistics.median(k.cpu_ns for k in all_keys)
    dialog_cpu = statistics.median(k.cpu_ns for k in dialog.phases[0].keys)
    targets = [
        ("whole session <= 1.2 x changed-cell bytes", f"{ratio(all_keys):.2f}", ratio(all_keys) <= 1.2),
        ("colour scheme change <= 1.5 x", f"{ratio(scheme):.2f}", bool(scheme) and ratio(scheme) <= 1.5),
        ("CPU per key (median) <= dialog's", f"{memo_cpu / 1000:.1f} vs {dialog_cpu / 1000:.1f} us",
         memo_cpu <= dialog_cpu),
        ("key that changes nothing < 50 us CPU (median)",
         f"{statistics.median(idle) if idle else 0:.1f} us of {len(idle)}, at most {max(idle, default=0):.1f}",
         bool(idle) and statistics.median(idle) < 50),
        ("peak memory <= 5 MiB", f"{memo.peak_kib / 1024:.2f} MiB", memo.peak_kib <= 5 * 1024),
    ]
    lines.append("")
    for name, value, met in targets:
        lines.append(f"{'met    ' if met else 'MISSED '} {name:<50} {value}")
    return lines


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", help="the memorandeur program file")
    parser.add_argument("--quick", action="store_true", help="a short session, only to see that it works")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    try:
        if args.quick:
            memo = memorandeur_session(program, questions=6, typed=2, answers=5)
            dialog = dialog_session(rounds=1)
        else:
            memo = memorandeur_session(program, questions=100, typed=10, answers=20)
            dialog = dialog_session(rounds=3)
    except (BenchError, ProgramEnded) as error:
        print(f"bench: {error}", file=sys.stderr)
        return 1
    print(f"{TERM}, 80 x 25; bytes per phase, CPU in microseconds per key")
    print("\n".join(report(memo, dialog)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
