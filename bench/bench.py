#!/usr/bin/python3
"""A user's session with memorandeur on a pseudo-terminal of 80 x 25 (TERM=xterm-256color),
measured per phase: the bytes it sends against the fewest bytes that turn the screen into the
next one (lower_bound.py), beside the figure of a simple row-by-row encoder and of drawing the
whole screen after every key; its CPU time per key, the keys that changed nothing, the
start-up picture in 256 and in 24-bit colour, and its peak memory. Beside it dialog(1),
whiptail(1) and less(1) doing the same kinds of work: moving in a menu, paging through the
manual, typing. For both, what a slow line (9600 baud, 56k) makes of it: the time from a key to
the last byte at the far end, against the bytes needed at the line's rate. After each phase a
repaint (a window-size signal) must give the same screen as the one updated key by key, and
the phase's own text must show.

Not a test: no figure decides the exit status; only a wrong screen or a stuck program does."""

import argparse
import os
import statistics
import sys
import tempfile
import time
from dataclasses import dataclass, field

from learning_set import learning_set, question, word_pair
from lower_bound import LowerBound
from pty_program import ProgramEnded, PtyProgram
from screen_model import DEFAULT_PEN, Encoder, ScreenModel, background_changes, changed_cells, full_redraw

TERM = "xterm-256color"
# Keys as an xterm in keypad-transmit mode sends them.
DOWN, UP, PAGE_DOWN, ENTER, ESC = b"\x1bOB", b"\x1bOA", b"\x1b[6~", b"\r", b"\x1b"
# A lone ESC is known only when nothing follows it for a while.
ESC_WAIT = 0.3
# Keys that change nothing, pressed one after the other: enough for a median that one busy
# moment of the machine does not decide.
IDLE_KEYS = 21
# A key that repaints the learning screen in another colour changes at least this many backgrounds.
SCHEME_CELLS = 500
# Slow lines in bits per second, ten bits to a byte (start, eight data bits, stop).
LINES = [("9600", 9600), ("56k", 56000)]
HERE = os.path.dirname(os.path.abspath(__file__))
BOUND = LowerBound(TERM)

# Kinds of work that memorandeur and the other programs both do, measured on a slow line.
MENU, PAGE, WRONG, TYPED = "menu change", "manual page", "wrong answer", "typed character"


class BenchError(Exception):
    pass


@dataclass
class Key:
    sent: int
    minimum: int
    bound: int
    full: int
    cpu_ns: int
    changed: int
    backgrounds: int
    timeline: list[tuple[float, int]]


@dataclass
class Phase:
    name: str
    keys: list[Key] = field(default_factory=list)


def seen(cells: list[list[tuple]]) -> list[list[tuple]]:
    """The screen as it looks: a blank without underline shows one colour only, its
    background or, when inverse, its foreground."""
    return [[(" ", None, fg, False, False, True) if inverse else (" ", None, bg, False, False, False)
             if glyph == " " and not underline else (glyph, fg, bg, bold, underline, inverse)
             for glyph, fg, bg, bold, underline, inverse in line] for line in cells]


class Session:
    """One program on a pseudo-terminal, with the terminal model fed everything it sends."""

    def __init__(self, argv: list[str], cwd: str, env: dict[str, str]):
        self.program = PtyProgram(argv, cwd, env)
        self.model = ScreenModel()
        self.encoder = Encoder()
        self.phases: list[Phase] = []
        # Keys that do one piece of work of a kind (a wrong answer takes three).
        self.work: dict[str, list[list[Key]]] = {}
        self.idle: list[Key] = []
        self.startup_s = 0.0
        self.first: Key | None = None
        self.peak_kib = 0

    def start(self) -> None:
        settling = time.monotonic()
        out, _, last = self.program.settle(at_least=0.5)
        self.startup_s = settling + last - self.program.started
        blank = self.model.cells()
        self.model.feed(out)
        new = self.model.cells()
        bound = BOUND.update(blank, new, (0, 0, True), self.model.cursor(), DEFAULT_PEN)
        self.first = Key(len(out), Encoder().update(blank, new, self.model.cursor()), bound, full_redraw(new),
                         0, changed_cells(blank, new), background_changes(blank, new), [])
        self.encoder.update(blank, new, self.model.cursor())

    def phase(self, name: str) -> None:
        self.phases.append(Phase(name))

    def key(self, data: bytes, wait: float = 0.0, work: str | None = None) -> Key:
        old, cursor, pen = self.model.cells(), self.model.cursor(), self.model.pen()
        out, cpu, _ = self.program.key(data, at_least=ESC_WAIT if data == ESC else wait)
        self.model.feed(out)
        new = self.model.cells()
        key = Key(len(out), self.encoder.update(old, new, self.model.cursor()),
                  BOUND.update(old, new, cursor, self.model.cursor(), pen), full_redraw(new), cpu,
                  changed_cells(old, new), background_changes(old, new), self.program.timeline)
        self.phases[-1].keys.append(key)
        if work:
            self.work.setdefault(work, []).append([key])
        return key

    def more(self, data: bytes, work: str) -> Key:
        """A further key of the last piece of work of that kind."""
        key = self.key(data)
        self.work[work][-1].append(key)
        return key

    def type(self, text: str, work: str | None = None) -> None:
        for ch in text:
            self.key(ch.encode(), work=work)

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
        if seen(fresh.cells()) != seen(before) or seen(self.model.cells()) != seen(before):
            raise BenchError(f"{self.phases[-1].name}: the repaint differs from the screen updated key by key:\n"
                             f"{fresh.text()}\n---\n{self.model.text()}")

    def close(self) -> None:
        self.program.close()


def answer_key(session: Session, text: str, work: str | None = None) -> Key:
    session.type(text, work)
    return session.key(ENTER)


def memorandeur_env(workdir: str, **more: str) -> dict[str, str]:
    return dict({"PATH": "/usr/bin:/bin", "HOME": workdir, "TERM": TERM, "LANG": "C.UTF-8"}, **more)


def memorandeur_session(program: str, questions: int, typed: int, answers: int) -> Session:
    workdir = tempfile.mkdtemp(prefix="memo-bench-")
    loaded = questions - typed
    with open(os.path.join(workdir, "KURS.LRN"), "wb") as out:
        out.write(learning_set([question(*word_pair(n)) for n in range(1, loaded + 1)]))
    s = Session([program], workdir, memorandeur_env(workdir))
    try:
        run_memorandeur(s, questions, loaded, answers)
    finally:
        s.close()
    return s


def run_memorandeur(s: Session, questions: int, loaded: int, answers: int) -> None:
    s.start()
    if not shows_picture(s.model):
        raise BenchError("start-up: no picture:\n" + s.model.text())

    s.phase("main menu")
    s.key(b" ")
    s.expect("[kein Lernstoff geladen]")
    s.check_repaint()

    s.phase("load")
    s.key(b"3", work=MENU)
    s.expect("KURS.LRN")
    s.key(ENTER)
    s.expect(f"[Datei KURS.LRN, {loaded} Fragen]")
    s.check_repaint()

    s.phase("typing")
    s.key(b"1", work=MENU)
    s.expect("Lernstoff eingeben:")
    for n in range(loaded + 1, questions + 1):
        word, meaning = word_pair(n)
        answer_key(s, word, TYPED)
        answer_key(s, meaning, TYPED)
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
    s.key(b"2", work=MENU)
    s.expect("<2> ")
    s.key(b"2")
    s.expect("Cursor hoch/runter = blättern, ESC = Ende")
    for _ in range(questions - 1):
        s.key(DOWN)
    s.expect(f"█ {questions:3d}")
    for _ in range(IDLE_KEYS):
        s.idle.append(s.key(DOWN))  # on the last question: changes nothing
    s.check_repaint()
    s.key(ESC)
    s.expect("<3> Berichtigen")
    s.key(b"0", work=MENU)
    s.expect(f"[Datei KURS.LRN, {questions} Fragen]")
    s.check_repaint()

    s.phase("learning")
    s.key(b"5", work=MENU)
    s.key(b"2")
    s.expect("<2> Bedeutung")
    s.key(b"1")
    for n in range(1, answers + 1):
        s.expect(word_pair(n)[1])
        if n % 5 == 0:
            s.type("falsch")
            s.key(ENTER, work=WRONG)
            s.expect("Falsch! Bitte Taste drücken!")
            s.more(b"x", WRONG)
            s.expect("Noch einmal Probieren (J/N)?")
            s.more(b"n", WRONG)
            s.expect("Die richtige Antwort war:")
            s.key(b"x")
        else:
            answer_key(s, word_pair(n)[0])
    s.check_repaint()
    s.key(ESC)
    s.expect("Lernergebnisse:")
    s.key(b"x")
    s.key(b"0", work=MENU)
    s.expect(f"[Datei KURS.LRN, {questions} Fragen]")

    s.phase("manual")
    s.key(b"8")
    s.expect("[ESC] Exit")
    while s.key(PAGE_DOWN).changed > 0:
        s.work.setdefault(PAGE, []).append([s.phases[-1].keys[-1]])  # a page that moved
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


def shows_picture(model: ScreenModel) -> bool:
    """The start-up picture fills the screen: half blocks, and blanks where both halves of a
    cell have one colour, nowhere the terminal's own colours."""
    cells = [cell for line in model.cells() for cell in line]
    return all(glyph in "▀▄" or glyph == " " and bg != "default" for glyph, _, bg, *_ in cells) and \
        sum(glyph != " " for glyph, *_ in cells) >= len(cells) // 4


def startup_only(program: str, **env: str) -> Session:
    """memorandeur started once more, for its start-up picture alone."""
    workdir = tempfile.mkdtemp(prefix="memo-bench-")
    s = Session([program], workdir, memorandeur_env(workdir, **env))
    try:
        s.start()
        if not shows_picture(s.model):
            raise BenchError("start-up: no picture:\n" + s.model.text())
    finally:
        s.close()
    return s


def plain_manual() -> str:
    """The built-in manual as plain text, for the other programs to page through."""
    path = os.path.join(tempfile.mkdtemp(prefix="memo-bench-"), "manual.txt")
    with open(os.path.join(HERE, "..", "data", "manual.txt"), encoding="utf-8") as source, \
            open(path, "w", encoding="utf-8") as out:
        for line in source:
            if not line.startswith("#") and "|" in line:
                out.write(line.split("|", 1)[1])
    return path


def other_session(name: str, argv: list[str], drive) -> Session:
    env = {"PATH": "/usr/bin:/bin", "TERM": TERM, "LANG": "C.UTF-8", "HOME": tempfile.gettempdir()}
    s = Session(argv, tempfile.gettempdir(), env)
    try:
        s.start()
        s.phase(name)
        drive(s)
        s.peak_kib = s.program.peak_memory_kib()
    finally:
        s.close()
    return s


ITEMS = [x for n, item in enumerate(["Eins", "Zwei", "Drei", "Vier", "Fünf", "Sechs", "Sieben", "Acht", "Neun"], 1)
         for x in (str(n), item)]


def menu_keys(rounds: int):
    def drive(s: Session) -> None:
        for _ in range(rounds):
            for key in [DOWN] * 8 + [UP] * 8:
                s.key(key, work=MENU)
        # dialog and whiptail draw anew only when the size really changes: no repaint to compare.
        s.expect("Neun")
    return drive


def page_keys(pages: int, text: str):
    def drive(s: Session) -> None:
        s.expect(text)
        for _ in range(pages):
            s.key(PAGE_DOWN, work=PAGE)
    return drive


def typing_keys(text: str, prompt: bytes = b""):
    def drive(s: Session) -> None:
        if prompt:
            s.key(prompt)
        s.type(text, TYPED)
        s.expect(text)
    return drive


def other_sessions(quick: bool) -> dict[str, list[Session]]:
    manual = plain_manual()
    rounds, pages, text = (1, 4, "Wort") if quick else (3, 12, "Bedeutung")
    first_line = "BEDIENUNGSANLEITUNG"
    out: dict[str, list[Session]] = {}
    for tool in ("dialog", "whiptail"):
        program = f"/usr/bin/{tool}"
        # whiptail pages through a text box only when told that it may scroll.
        textbox = [program] + (["--scrolltext"] if tool == "whiptail" else []) + ["--textbox", manual, "23", "78"]
        out[tool] = [
            other_session(f"{tool} menu", [program, "--menu", "Auswahl", "20", "50", "9"] + ITEMS, menu_keys(rounds)),
            other_session(f"{tool} textbox", textbox, page_keys(pages, first_line)),
            other_session(f"{tool} inputbox", [program, "--inputbox", "Antwort", "8", "40"], typing_keys(text)),
        ]
    out["less"] = [
        other_session("less page", ["/usr/bin/less", manual], page_keys(pages, first_line)),
        other_session("less search prompt", ["/usr/bin/less", manual], typing_keys(text, b"/")),
    ]
    return out


# ---- figures

def percentile(values: list[float], p: float) -> float:
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p * (len(ordered) - 1))))] if ordered else 0.0


def ratio(sent: int, minimum: int) -> float:
    return sent / minimum if minimum else 1.0


def row(name: str, keys: list[Key]) -> str:
    sent = sum(k.sent for k in keys)
    minimum = sum(k.minimum for k in keys)
    bound = sum(k.bound for k in keys)
    full = sum(k.full for k in keys)
    cpu = [k.cpu_ns / 1000 for k in keys]
    idle = [k.cpu_ns / 1000 for k in keys if k.changed == 0]
    idle_text = f"{len(idle):3d} {statistics.median(idle):8.1f}" if idle else f"{0:3d}        -"
    return (f"{name:<22}{len(keys):5d}{sent:9d}{minimum:9d}{ratio(sent, minimum):6.2f}{bound:9d}"
            f"{ratio(sent, bound):6.2f}{full:9d}{statistics.median(cpu):9.1f}{percentile(cpu, 0.95):9.1f}"
            f"  {idle_text}")


HEADER = (f"{'phase':<22}{'keys':>5}{'sent B':>9}{'enc B':>9}{'x enc':>6}{'min B':>9}{'x min':>6}{'full B':>9}"
          f"{'cpu med':>9}{'cpu p95':>9}  {'nochange n, med us'}")
LEGEND = ("enc: a row-by-row encoder of the changed cells (the old yardstick); min: the fewest bytes by\n"
          "the model of lower_bound.py (clears, erases in any colour, repeats, scrolls, cheapest moves, pens in any order);\n"
          "full: the whole screen drawn after every key.")


def line_seconds(timeline: list[tuple[float, int]], bits: int) -> float:
    """When the last byte reaches the far end of a line of that speed that carries the bytes
    as they came from the pseudo-terminal, in seconds after the key."""
    free = 0.0
    for at, size in timeline:
        free = max(free, at) + size * 10 / bits
    return free


def slow_figures(pieces: list[list[Key]], bits: int) -> tuple[float, float]:
    """The median piece of work's time from its first key to its last byte, and the time
    its needed bytes take at the line's rate."""
    times = []
    limits = []
    for keys in pieces:
        times.append(sum(line_seconds(k.timeline, bits) for k in keys))
        limits.append(sum(k.bound for k in keys) * 10 / bits)
    return statistics.median(times), statistics.median(limits)


def slow_table(programs: dict[str, list[Session]]) -> list[str]:
    head = f"{'':<34}{'bytes':>7}{'needed':>7}"
    for name, _ in LINES:
        head += f"{name + ' ms':>10}{'limit':>8}{'x':>6}"
    lines = [head]
    for kind in (MENU, PAGE, WRONG, TYPED):
        for program, sessions in programs.items():
            pieces = [piece for s in sessions for piece in s.work.get(kind, [])]
            if not pieces:
                continue
            sent = statistics.median(sum(k.sent for k in piece) for piece in pieces)
            needed = statistics.median(sum(k.bound for k in piece) for piece in pieces)
            text = f"{kind + ', ' + program:<34}{sent:7.0f}{needed:7.0f}"
            for _, bits in LINES:
                took, limit = slow_figures(pieces, bits)
                text += f"{took * 1000:10.1f}{limit * 1000:8.1f}{ratio(took, limit):6.2f}"
            lines.append(text)
    return lines


def median_cpu(sessions: list[Session], kind: str) -> float:
    keys = [k for s in sessions for piece in s.work.get(kind, []) for k in piece]
    return statistics.median(k.cpu_ns / 1000 for k in keys) if keys else 0.0


def report(memo: Session, direct: Session, others: dict[str, list[Session]]) -> list[str]:
    lines = [HEADER, row("start-up picture", [memo.first])]
    all_keys: list[Key] = []
    scheme: list[Key] = []
    worst = ("", 0.0)
    for phase in memo.phases:
        lines.append(row(phase.name, phase.keys))
        all_keys += phase.keys
        phase_ratio = ratio(sum(k.sent for k in phase.keys), sum(k.bound for k in phase.keys))
        worst = max(worst, (phase.name, phase_ratio), key=lambda w: w[1])
        if phase.name == "learning":
            scheme = [k for k in phase.keys if k.backgrounds >= SCHEME_CELLS]
    if scheme:
        lines.append(row("  colour scheme change", scheme))
    lines.append(row("whole session", all_keys))
    for sessions in others.values():
        for s in sessions:
            lines.append(row(s.phases[0].name, s.phases[0].keys))
    lines += ["", LEGEND, ""]
    above = [k for s in [memo] + [s for ss in others.values() for s in ss] for p in s.phases for k in p.keys
             if k.bound > k.sent]
    lines.append(f"keys that sent fewer bytes than the minimum (a fault of the model if any): {len(above)}")
    lines.append(f"start-up to the first full picture: {memo.startup_s * 1000:.1f} ms, "
                 f"{memo.first.sent} bytes (minimum {memo.first.bound}); in 24-bit colour {direct.first.sent} "
                 f"bytes (minimum {direct.first.bound})")
    peaks = ", ".join(f"{name} {sessions[0].peak_kib / 1024:.2f} MiB" for name, sessions in others.items())
    lines.append(f"peak memory (VmHWM): memorandeur {memo.peak_kib / 1024:.2f} MiB, {peaks}")
    lines += ["", "Slow line: median time from the key to the last byte at the far end, against the bytes",
              "needed at the line's rate (a wrong answer: its three screens)"]
    memo_programs = {"memorandeur": [memo]}
    memo_programs.update(others)
    lines += slow_table(memo_programs)

    def sums(keys: list[Key]) -> float:
        return ratio(sum(k.sent for k in keys), sum(k.bound for k in keys))

    wrong = memo.work.get(WRONG, [])
    wrong_took, wrong_limit = slow_figures(wrong, 9600) if wrong else (0.0, 1.0)
    kinds = [MENU, PAGE, TYPED]
    memo_cpu = {kind: median_cpu([memo], kind) for kind in kinds}
    whiptail_cpu = {kind: median_cpu(others["whiptail"], kind) for kind in kinds}
    cpu_ratio = ratio(sum(memo_cpu.values()), sum(whiptail_cpu.values()))
    idle = [k.cpu_ns / 1000 for k in memo.idle]
    idle_median = statistics.median(idle) if idle else 0.0
    cpu_text = ", ".join(f"{kind} {memo_cpu[kind]:.0f}/{whiptail_cpu[kind]:.0f}" for kind in kinds)
    targets = [
        ("whole session <= 1.15 x minimum", f"{sums(all_keys):.2f}", sums(all_keys) <= 1.15),
        ("no phase above 1.3 x minimum", f"at most {worst[1]:.2f} ({worst[0]})", worst[1] <= 1.3),
        ("colour scheme change <= 1.3 x minimum", f"{sums(scheme):.2f}", bool(scheme) and sums(scheme) <= 1.3),
        ("wrong answer at 9600 baud <= 1.4 x line limit",
         f"{ratio(wrong_took, wrong_limit):.2f} ({wrong_took * 1000:.0f} vs {wrong_limit * 1000:.0f} ms)",
         bool(wrong) and wrong_took <= 1.4 * wrong_limit),
        ("CPU per key <= 0.5 x whiptail's, same work", f"{cpu_ratio:.2f} (median us: {cpu_text})",
         cpu_ratio <= 0.5),
        (f"key that changes nothing < 30 us CPU (median of {len(idle)})",
         f"{idle_median:.1f} us, at most {max(idle, default=0):.1f}", bool(idle) and idle_median < 30),
        ("start-up picture <= 1.15 x minimum, 256 colours", f"{ratio(memo.first.sent, memo.first.bound):.2f}",
         memo.first.sent <= 1.15 * memo.first.bound),
        ("start-up picture <= 1.15 x minimum, 24-bit", f"{ratio(direct.first.sent, direct.first.bound):.2f}",
         direct.first.sent <= 1.15 * direct.first.bound),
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
    started = time.monotonic()
    try:
        if args.quick:
            memo = memorandeur_session(program, questions=6, typed=2, answers=5)
        else:
            memo = memorandeur_session(program, questions=100, typed=10, answers=20)
        direct = startup_only(program, COLORTERM="truecolor")
        others = other_sessions(args.quick)
    except (BenchError, ProgramEnded) as error:
        print(f"bench: {error}", file=sys.stderr)
        return 1
    print(f"{TERM}, 80 x 25; bytes per phase, CPU in microseconds per key")
    print("\n".join(report(memo, direct, others)))
    print(f"\n(the benchmark took {time.monotonic() - started:.0f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
