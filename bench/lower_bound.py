"""The fewest bytes that turn one screen into the next, as a lower bound: no writer that uses
the operations below can do with fewer. Cursor moves are counted as for rows written from top
to bottom and each row from left to right; pens may be set in any order (see below).

What the model may do in one update (all strings as the terminal's terminfo entry gives them,
at their cheapest):
- first, optionally, a scroll by one of the two distances that bring the most of the new
  screen's rows (not those of one repeated cell) unchanged into their places, of any region,
  charged at its cheapest operation (ind/indn, ri/rin, il/dl), its margins, cursor and fill
  colour free: every row may start from its own old cells or from those it is scrolled to;
- then rows from top to bottom, in each row from left to right: cursor moves by their cheapest
  form (cup, hpa, vpa, cuf/cuf1, cub/cub1, cud/cud1, cuu/cuu1, ri, cr, ht with backspaces, and
  the wrap after the last column), glyphs (UTF-8), an ASCII glyph repeated within its row
  (rep), and one layer of erases in any colour (ech, el) over which glyphs may be written; the
  erases of a row do not overlap, and each begins where a run of changed cells or a run of
  blanks of its colour begins; a repeat ends on a changed cell, the last of its glyph or the
  last changed one; an ech and a repeat count as their shortest form;
- in one place, where the row order comes to it, an erase to the end of the screen (ed) in
  the colour of a changed blank, like an el of its row, after which the rows below start
  from blanks in that colour (where the terminal has no ed, a clear first instead); an
  erase in another colour could only add cells to write;
- pens, which a writer may set in any order, writing all cells of one pen before those of
  the next: the bound is the dearer of two passes that both bound every such writer.
  Both charge each pen that a cell needs (a glyph's own pen, a blank's colour unless a
  needed pen shows it) where no base of its row has the cell, and the colour of the erase
  to the end of the screen, once: its entry, the first SGR that sets it, at least the
  cheapest SGR from the start pen or another needed one (colours as setaf and setab give
  them, setaf's named colours 30-37 and 90-97 not for those of the 256-colour table, 24-bit
  ones as 38;2 and 48;2; a pen passed through on the way never helps, since one SGR is
  never longer than two it replaces, less two bytes).
  In the first, pen changes cost nothing in the rows.
  In the second, a blank or an erase takes any pen that shows its colour, and a pen change
  costs nothing after a cursor move; where the cursor goes on from the cell before (or
  stands where the row is entered without a move) it costs at most the cheapest move of
  all, since instead of changing the pen there the writer may come back to the cell later;
  each entry is charged that much less. No byte counts twice: such a change lies between
  two writes, erases or a clear with no move between them, so its charge is a byte either
  of a move or of the SGRs between them, which no other change has, and the rows charge no
  other SGR. So of an entry at most that byte is counted in the rows and the rest here;
  where SGRs into pens that are not needed lead to a needed one, each adds at least two
  bytes to the length of the entry, no less than the rows count of it (with a cheapest move
  longer than two bytes the second pass charges no entries);
- at the end the cursor moved to its place and its visibility switched.

A blank cell is compared by the colour it shows only (its background, or its foreground when
inverse), since its other attributes do not show."""

import curses
import os
import re
from typing import NamedTuple

from pyte import graphics

from screen_model import DEFAULT_PEN

_OUT = -1  # the cursor has not come into the row yet


class Terminfo:
    """The lengths of the terminal's strings, from its terminfo entry."""

    def __init__(self, term: str, cols: int, rows: int):
        curses.setupterm(term, os.open(os.devnull, os.O_WRONLY))
        self.cols, self.rows = cols, rows
        self.tabs = curses.tigetnum("it") if curses.tigetnum("it") > 0 else 8

    @staticmethod
    def string(cap: str, *params: int) -> str | None:
        value = curses.tigetstr(cap)
        if value is None:
            return None
        return (curses.tparm(value, *params) if params else value).decode("latin-1")

    @staticmethod
    def length(cap: str, *params: int) -> int | None:
        string = Terminfo.string(cap, *params)
        return None if string is None else len(string)

    def cheapest(self, *forms) -> int:
        lengths = [n for n in forms if n is not None]
        return min(lengths) if lengths else 1 << 20


class Moves:
    """Tables of the cheapest cursor moves: within a row, from row to row, and absolute."""

    def __init__(self, info: Terminfo):
        self.info = info
        cols, rows = info.cols, info.rows
        n = info.length
        self.cup = [[info.cheapest(n("cup", r, c), n("home") if (r, c) == (0, 0) else None) for c in range(cols)]
                    for r in range(rows)]
        self.vpa = [info.cheapest(n("vpa", r)) for r in range(rows)]
        self.max_cup = max(max(line) for line in self.cup)
        cr, bs = n("cr"), n("cub1")
        self.hpa = [info.cheapest(n("hpa", c), cr if c == 0 else None) for c in range(cols)]
        forward = [[self._forward(c0, c1) for c1 in range(cols)] for c0 in range(cols)]
        # Column 80 is the pending wrap after the last column: moves act from the last column.
        self.horizontal = []
        for c0 in range(cols + 1):
            at = min(c0, cols - 1)
            line = []
            for c1 in range(cols):
                if c1 == at:
                    line.append(0)
                    continue
                back = at - c1
                options = [self.hpa[c1], (cr or 0) + forward[0][c1] if c1 else cr]
                if back > 0:
                    options += [back * bs if bs else None, n("cub", back)]
                else:
                    options.append(forward[at][c1])
                line.append(info.cheapest(*options))
            self.horizontal.append(line)
        # How much dearer any later move can be from p than from q: a state with the cursor at
        # p that costs this much more than one at q can never win.
        self.worse = [[max(0, max(hp - hq for hp, hq in zip(self.horizontal[p], self.horizontal[q])))
                       for q in range(cols + 1)] for p in range(cols + 1)]
        down1, up1, ri = n("cud1"), n("cuu1"), n("ri")
        self.vertical = [[info.cheapest(
            0 if r0 == r1 else None,
            (r1 - r0) * down1 if r1 > r0 and down1 else None, n("cud", r1 - r0) if r1 > r0 else None,
            (r0 - r1) * up1 if r1 < r0 and up1 else None, (r0 - r1) * ri if r1 < r0 and ri else None,
            n("cuu", r0 - r1) if r1 < r0 else None) for r1 in range(rows)] for r0 in range(rows)]

    def _forward(self, c0: int, c1: int) -> int:
        """From c0 right to c1: cuf, cuf1, or tabs and then backspaces."""
        info, gap = self.info, c1 - c0
        if gap <= 0:
            return 0
        options = [info.length("cuf", gap), info.length("cuf1") if gap == 1 else None]
        ht, bs = info.length("ht"), info.length("cub1")
        if ht and bs:
            at, tabs = c0, 0
            while at < c1 and at < info.cols - 1:
                at = min((at // info.tabs + 1) * info.tabs, info.cols - 1)
                tabs += 1
            if at >= c1:
                options.append(tabs * ht + (at - c1) * bs)
        return info.cheapest(*options)

    def between(self, r0: int, c0: int, r1: int, c1: int) -> int:
        """From (r0, c0) to (r1, c1); c0 may be the pending wrap after the last column."""
        if r0 == r1:
            return self.horizontal[c0][c1]
        if c0 == self.info.cols and r1 == r0 + 1 and c1 == 0:
            return 0
        return min(self.cup[r1][c1], min(self.vpa[r1], self.vertical[r0][r1]) + self.horizontal[c0][c1])


class Cells:
    """Cells interned as small numbers, with what the bound asks of each: a glyph's bytes,
    whether it is ASCII, and its pen, or for a blank the class of the colour it shows."""

    def __init__(self, pens: "Pens"):
        self.pens = pens
        self.number: dict[tuple, int] = {}
        self.glyph_bytes: list[int] = []
        self.ascii: list[bool] = []
        self.blank: list[int] = []  # the blank class, -1 for a glyph
        self.pen: list[int] = []  # the pen state a glyph needs, -1 for a blank

    def of(self, cell: tuple) -> int:
        glyph, fg, bg, bold, underline, inverse = cell
        shown_blank = glyph == " " and not underline
        key = ("blank", inverse, fg if inverse else bg) if shown_blank else cell
        n = self.number.get(key)
        if n is None:
            n = len(self.glyph_bytes)
            self.number[key] = n
            self.glyph_bytes.append(len(glyph.encode()) if glyph else 1)
            self.ascii.append(len(glyph) == 1 and ord(glyph) < 128)
            self.blank.append(self.pens.blank_class(inverse, key[2]) if shown_blank else -1)
            self.pen.append(-1 if shown_blank else self.pens.exact((fg, bg, bold, underline, inverse)))
        return n


def _index_forms() -> dict[str, list[int]]:
    forms: dict[str, list[int]] = {}
    for n, value in enumerate(graphics.FG_BG_256):
        forms.setdefault(value, []).append(n)
    return forms


_INDICES = _index_forms()


def _colour_length(colour: str, info_lengths: dict[int, int]) -> int:
    """Characters of the cheapest SGR parameter that sets this colour as pyte shows it."""
    if colour == "default" or colour in graphics.FG_ANSI.values():
        return 2
    options = [info_lengths[n] for n in _INDICES.get(colour, [])]
    r, g, b = (int(colour[i:i + 2], 16) for i in (0, 2, 4))
    options.append(len(f"38;2;{r};{g};{b}"))
    return min(options)


class Pens:
    """The cheapest SGR between two pens (fg, bg, bold, underline, inverse)."""

    def __init__(self, info: Terminfo):
        # The parameter setaf gives for each of the 256 indices (setab's is as long). Where
        # setaf names one of the palette's sixteen colours (30-37, 90-97), the model shows that
        # colour by its name, not by the value the index has in the table: that value is
        # reached only by 38;5;n.
        self.index_length = {}
        for n in range(256):
            setaf = info.string("setaf", n)
            named = setaf is None or re.fullmatch("\x1b\\[[39][0-7]m", setaf)
            self.index_length[n] = len(f"38;5;{n}") if named else len(setaf) - 3
        self.memo: dict[tuple, int] = {}
        self.step_memo: dict[tuple, object] = {}
        self.class_number: dict[tuple, int] = {}
        self.class_of: list[tuple] = []
        self.state_number: dict[tuple, int] = {}
        self.state_of: list[tuple] = []

    def _params(self, old: tuple, new: tuple) -> int:
        """Characters of the parameters (with their separators) that turn old into new."""
        lengths = [_colour_length(new[i], self.index_length) for i in (0, 1) if old[i] != new[i]]
        lengths += [1 if new[i] else 2 for i in (2, 3, 4) if old[i] != new[i]]
        total = sum(lengths) + max(0, len(lengths) - 1)
        # A bright colour (90-97, 100-107) sets bold as well: one parameter less.
        if new[2] and not old[2] and len(lengths) > 1:
            named = [i for i in (0, 1) if old[i] != new[i] and new[i] != "default" and new[i] in graphics.FG_ANSI.values()]
            if named:
                total -= 2 if 0 in named else 1
        return total

    def change(self, old: tuple, new: tuple) -> int:
        if old == new:
            return 0
        key = (old, new)
        if key not in self.memo:
            direct = 3 + self._params(old, new)
            reset = 3 + (1 + self._params(DEFAULT_PEN, new) if new != DEFAULT_PEN else 0)
            self.memo[key] = min(direct, reset)
        return self.memo[key]

    # ---- pen states: an exact pen, or any pen that shows blanks in one colour class

    def exact(self, pen: tuple) -> int:
        return self._state(("pen", pen))

    def blank_class(self, inverse: bool, colour: str) -> int:
        key = (inverse, colour)
        if key not in self.class_number:
            self.class_number[key] = len(self.class_of)
            self.class_of.append(key)
        return self.class_number[key]

    def flexible(self, cls: int, origin: tuple | None = None) -> int:
        """Any pen of a class, entered from the exact pen origin (None: not known)."""
        return self._state(("class", (cls, origin)))

    def _state(self, key: tuple) -> int:
        n = self.state_number.get(key)
        if n is None:
            n = self.state_number[key] = len(self.state_of)
            self.state_of.append(key)
        return n

    def _in_class(self, pen: tuple, cls: int) -> bool:
        inverse, colour = self.class_of[cls]
        return pen[4] == inverse and pen[0 if inverse else 1] == colour

    def _into_class(self, pen: tuple, cls: int) -> tuple:
        inverse, colour = self.class_of[cls]
        return (colour, pen[1], pen[2], pen[3], True) if inverse else (pen[0], colour, pen[2], pen[3], False)

    def _enter(self, pen: tuple, cls: int) -> int:
        """The cheapest SGR from an exact pen to one of a class."""
        return min(self.change(pen, self._into_class(pen, cls)), self.change(pen, self._into_class(DEFAULT_PEN, cls)))

    def to_glyph(self, state: int, pen: int) -> int:
        """SGR bytes at least from a pen state to the exact pen a glyph needs."""
        key = (state, pen)
        if key not in self.step_memo:
            kind, value = self.state_of[state]
            target = self.state_of[pen][1]
            if kind == "pen":
                cost = self.change(value, target)
            else:  # the pen could have been any of the class: the cheapest of them
                cls, origin = value
                if not self._in_class(target, cls):
                    cost = self.change(self._into_class(target, cls), target)
                elif origin is None:
                    cost = 0
                else:  # one SGR from the origin could have gone straight to the glyph's pen
                    cost = max(0, self.change(origin, target) - self._enter(origin, cls))
            self.step_memo[key] = cost
        return self.step_memo[key]

    def to_blank(self, state: int, cls: int) -> tuple[int, int]:
        """SGR bytes at least from a pen state to one that shows blanks in class cls, and
        the pen state after it."""
        key = (state, ~cls)
        if key not in self.step_memo:
            kind, value = self.state_of[state]
            if kind == "pen":
                if self._in_class(value, cls):
                    result = (0, state)
                else:
                    result = (self._enter(value, cls), self.flexible(cls, value))
            elif value[0] == cls:
                result = (0, state)
            else:
                inverse, colour = self.class_of[cls]
                same = self.class_of[value[0]][0] == inverse
                cost = 3 if self._in_class(DEFAULT_PEN, cls) else 3 + _colour_length(colour, self.index_length) \
                    if same else 4
                result = (cost, self.flexible(cls))
            self.step_memo[key] = result
        return self.step_memo[key]


class LowerBound:
    def __init__(self, term: str = "xterm-256color", cols: int = 80, rows: int = 25):
        self.info = Terminfo(term, cols, rows)
        self.moves = Moves(self.info)
        self.pens = Pens(self.info)
        self.cells = Cells(self.pens)
        n = self.info.length
        self.ech = n("ech", 1)
        self.el = n("el")
        self.clear_cost = n("clear")
        self.ed = n("ed")
        self.visibility = self.info.cheapest(n("civis"), n("cnorm"), n("cvvis"))
        # A repeat at its shortest: the escape after the glyph, for a count of two.
        self.rep = n("rep", ord("x"), 2) - 1
        self.free_pens = "entries"
        # The cheapest move of all: what a writer pays to come back to a cell later.
        self.step = self.info.cheapest(*(n(cap) for cap in ("cub1", "cuf1", "cud1", "cuu1", "cr", "ht", "ri", "home")))

    # ---- one update

    def update(self, old: list[list[tuple]], new: list[list[tuple]], start_cursor: tuple[int, int, bool],
               end_cursor: tuple[int, int, bool], start_pen: tuple) -> int:
        of = self.cells.of
        old_rows = [[of(c) for c in line] for line in old]
        new_rows = [[of(c) for c in line] for line in new]
        total = self.visibility if start_cursor[2] != end_cursor[2] else 0
        if old_rows == new_rows and (not end_cursor[2] or start_cursor[:2] == end_cursor[:2]):
            return total
        pen = self.pens.exact(start_pen)
        # A writer may write the cells of one pen, in any order, before those of the next: each
        # pass bounds every such writer, so the dearer of the two counts.
        bounds = []
        for self.free_pens in ("entries", "breaks"):
            here = {(start_cursor[0], start_cursor[1], pen, _BEFORE): 0}
            passes = [({**here}, [[Way(line)] for line in old_rows])]
            passes += self._clears(old_rows, new_rows, here, pen) + self._scrolls(old_rows, new_rows, here)
            best = 1 << 30
            for start, ways in passes:
                entries = self._entries(ways, new_rows, start_pen)
                best = entries + self._pass(ways, new_rows, start, end_cursor, best - entries)
            bounds.append(best)
        return total + max(bounds)

    def _entries(self, ways: list[list["Way"]], new_rows: list[list[int]], start_pen: tuple) -> int:
        """SGR bytes at least for the pens that the cells no base of their row has need: each
        glyph's pen and, unless one of those or the start pen shows it, each blank's colour is
        entered once, from the start pen or another that is needed. A pen passed through on
        the way does not help, since one SGR is never longer than two that it replaces. Less
        the byte that the rows of the second pass may count of the same SGR."""
        cells, pens = self.cells, self.pens
        written = [t for options, target in zip(_bases(ways), new_rows) for x, t in enumerate(target)
                   if all(base[x] != t for base in options)]
        needed = {pens.state_of[cells.pen[t]][1] for t in written if cells.blank[t] < 0}
        classes = {cells.blank[t] for t in written if cells.blank[t] >= 0}
        # A pass with an erase to the end of the screen uses it (one without is another pass).
        classes |= {way.erase for options in ways for way in options if way.erase is not None}
        classes = {c for c in classes if not any(pens._in_class(pen, c) for pen in needed | {start_pen})}
        needed.discard(start_pen)
        total = 0
        # Where the rows charge pen changes, they count at most self.step bytes of each SGR;
        # each SGR that leads to an entry through pens not needed adds two bytes to it.
        counted = 0 if self.free_pens == "entries" else self.step if self.step <= 2 else 1 << 20
        for pen in needed:
            options = [pens.change(other, pen) for other in needed | {start_pen} if other != pen]
            for cls in classes:
                # Another pen of the class differs at least in one parameter.
                options.append(4 if pens._in_class(pen, cls) else pens.change(pens._into_class(pen, cls), pen))
            total += max(0, min(options) - counted)
        for cls in classes:
            # From another colour of blanks, at least an SGR without parameters.
            entry = min([pens._enter(pen, cls) for pen in needed | {start_pen}] + [3] * (len(classes) > 1))
            total += max(0, entry - counted)
        return total

    def _clears(self, old_rows: list[list[int]], new_rows: list[list[int]], here: dict, pen: int) -> list:
        """An erase in the colour of some blank of the new screen from where the cursor stands
        to the end of the screen (ed), in the row where a writer comes to it: the rows below
        then start from blanks. Where the terminal has no ed, a clear first instead. Only the
        colours of changed blanks: an erase in another colour could only add cells to write."""
        out = []
        changed = {t for old, new in zip(old_rows, new_rows) if old != new for b, t in zip(old, new) if b != t}
        for cell in {n for n in changed if self.cells.blank[n] >= 0}:
            cls, blank = self.cells.blank[cell], [cell] * self.info.cols
            ways = [[Way(old, _BEFORE, _BEFORE, cls), Way(blank, _AFTER, _AFTER)] for old in old_rows]
            start = {**here}
            if not self.ed:
                colour, after = self._pen_free(*self.pens.to_blank(pen, cls), pen, 0)
                start = {(0, 0, after, _AFTER): self.clear_cost + colour}
            out.append((start, ways))
        return out

    def _scrolls(self, old_rows: list[list[int]], new_rows: list[list[int]], here: dict) -> list:
        where: dict[tuple, list[int]] = {}
        for y, line in enumerate(old_rows):
            if len(set(line)) > 1:
                where.setdefault(tuple(line), []).append(y)
        brought: dict[int, int] = {}
        for y, line in enumerate(new_rows):
            if line != old_rows[y]:
                for y0 in where.get(tuple(line), []):
                    brought[y - y0] = brought.get(y - y0, 0) + 1
        out = []
        n, info, never = self.info.length, self.info, 1 << 20
        for d in sorted(brought, key=lambda d: (-brought[d], abs(d)))[:2]:
            if d < 0:  # the screen's content moves up
                cost = info.cheapest(-d * (n("ind") or never), n("indn", -d), n("dl", -d))
            else:
                cost = info.cheapest(d * (n("ri") or never), n("rin", d), n("il", d))
            ways = []
            for y, line in enumerate(new_rows):
                options = [old_rows[y]]
                if 0 <= y - d < len(old_rows):
                    options.append(old_rows[y - d])
                else:
                    options += [[b] * len(line) for b in set(line) if self.cells.blank[b] >= 0]
                ways.append([Way(base) for base in options])
            out.append(({key: cost for key in here}, ways))
        return out

    def _quick(self, bases: list[list[list[int]]], new_rows: list[list[int]]) -> list[int]:
        """A fast lower bound of each row: every glyph that no base of its row has in place
        costs at least its bytes, a run of one ASCII glyph at most a repeat of its shortest form."""
        out = []
        glyph_bytes, blank, ascii_ = self.cells.glyph_bytes, self.cells.blank, self.cells.ascii
        for options, target in zip(bases, new_rows):
            row_best = None
            for base in options:
                cost, x, cols = 0, 0, len(target)
                while x < cols:
                    t, end = target[x], x + 1
                    while end < cols and target[end] == t:
                        end += 1
                    if blank[t] < 0:
                        changed = sum(1 for n in range(x, end) if base[n] != t)
                        cost += min(changed, 1 + self.rep) if ascii_[t] else changed * glyph_bytes[t]
                    x = end
                row_best = cost if row_best is None else min(row_best, cost)
            out.append(row_best)
        return out

    # ---- rows

    def _pass(self, ways: list[list["Way"]], new_rows: list[list[int]], start: dict, end_cursor: tuple,
              best: int) -> int:
        """The cheapest way from the start states, or best when that is not cheaper. States
        are (row, cursor column, pen state, phase) with their costs; the phase says whether
        the erase of a clear pass has happened."""
        states = dict(start)
        rest = [0] * (len(new_rows) + 1)
        for y, cost in reversed(list(enumerate(self._quick(_bases(ways), new_rows)))):
            rest[y] = rest[y + 1] + cost
        for y, (options, target) in enumerate(zip(ways, new_rows)):
            if min(states.values()) + rest[y] >= best:
                return best
            entry = None
            after: dict = {}
            for way in options:
                if way.base == target:  # nothing to write: the cursor stays where it was
                    for key, cost in states.items():
                        if key[3] == way.before:
                            _relax(after, key, cost)
                    continue
                if entry is None:
                    entry = self._entry(states, y)
                into = {pen: columns for (pen, phase), columns in entry.items() if phase == way.before}
                if not into:
                    continue
                for (position, pen, erased), cost in self._row(way.base, target, into, way.erase).items():
                    _relax(after, (y, position, pen, _AFTER if erased else way.after), cost)
            # A state that costs a full cursor address more than another of its pen can never win.
            least: dict[tuple, int] = {}
            for (_, _, pen, phase), cost in after.items():
                least[pen, phase] = min(cost, least.get((pen, phase), cost))
            states = {k: v for k, v in after.items() if v < least[k[2], k[3]] + self.moves.max_cup}
        row, col, visible = end_cursor
        col = min(col, self.info.cols - 1)  # the pending wrap shows the cursor in the last column
        if not visible:
            return min(best, min(states.values()))
        return min(best, min(cost + self.moves.between(r, c, row, col) for (r, c, _, _), cost in states.items()))

    def _entry(self, states: dict, y: int) -> dict[tuple, list[int]]:
        """For each pen state and phase, the cost of bringing the cursor into each column of row y."""
        between = self.moves.between
        by_pen: dict[tuple, list] = {}
        for (r, c, pen, phase), cost in states.items():
            by_pen.setdefault((pen, phase), []).append((r, c, cost))
        return {key: [min(cost + between(r, c, y, x) for r, c, cost in places) for x in range(self.info.cols)]
                for key, places in by_pen.items()}

    def _row(self, base: list[int], target: list[int], entry: dict[int, list[int]], screen_erase: int | None) -> dict[tuple, int]:
        """The cheapest way through one row from each way into it: the cost by the column where
        the cursor is left, the pen state and whether the end of the screen was erased. A state
        is (cursor column, erase, repeating, pen): the erase (kind, class) is 'x' ech, 'k' el to
        the end of the row or 'j' ed to the end of the screen (only of class screen_erase);
        repeating says that the glyph before the cursor may be repeated on."""
        cells, pens = self.cells, self.pens
        blank, glyph_bytes, ascii_, cell_pen = cells.blank, cells.glyph_bytes, cells.ascii, cells.pen
        to_glyph, to_blank = pens.to_glyph, pens.to_blank
        horizontal = self.moves.horizontal
        cols = len(target)
        ech, el, ed, rep = self.ech, self.el, self.ed, self.rep
        pen_free = self._pen_free
        here: dict = {(_OUT, None, False, pen): 0 for pen in entry}
        for x in range(cols):
            # Close an ech, then open an erase where the cursor stands.
            for (p, e, r, g), c in list(here.items()):
                if e is not None and e[0] == "x":
                    _relax(here, (p, None, r, g), c)
            t, b = target[x], base[x]
            cls = blank[t]
            # An erase begins on a blank of its colour where a run of changed cells begins, or
            # where the cursor stands at the start of a run of such blanks.
            if cls >= 0:
                begins = t != b and (x == 0 or target[x - 1] == base[x - 1])
                run_starts = x == 0 or target[x - 1] != t
                for (p, e, r, g), c in list(here.items()):
                    if e is not None or not (begins or run_starts):
                        continue
                    move = entry[g][x] if p == _OUT else 0 if p == x else horizontal[p][x]
                    colour, after = to_blank(g, cls)
                    colour, after = pen_free(colour, after, g, move)
                    _relax(here, (x, ("x", cls), r, after), c + move + colour + ech)
                    _relax(here, (x, ("k", cls), r, after), c + move + colour + el)
                    if cls == screen_erase:
                        _relax(here, (x, ("j", cls), r, after), c + move + colour + ed)
            if len(here) > 8:
                here = self._dominant(here)
            repeats = x > 0 and target[x - 1] == t
            # A repeat ends on a changed cell, the last of its glyph or the last changed one.
            ends = x > 0 and target[x - 1] != base[x - 1] and (not repeats or t == b)
            nxt: dict = {}
            for (p, e, r, g), c in here.items():
                if r and p == x and not ends:
                    if repeats:
                        _relax(nxt, (x + 1, e, True, g), c)
                    continue
                if e is None:
                    if t == b:
                        _relax(nxt, (p, None, False, g), c)
                elif cls == e[1]:
                    _relax(nxt, (p, e, False, g), c)
                if r and repeats and p == x:
                    _relax(nxt, (x + 1, e, True, g), c)
                    continue
                move = entry[g][x] if p == _OUT else 0 if p == x else horizontal[p][x]
                if cls >= 0:
                    colour, after = to_blank(g, cls)
                else:
                    colour, after = to_glyph(g, cell_pen[t]), cell_pen[t]
                colour, after = pen_free(colour, after, g, move)
                _relax(nxt, (x + 1, e, False, after), c + move + colour + glyph_bytes[t])
                if ascii_[t]:
                    _relax(nxt, (x + 1, e, True, after), c + move + colour + 1 + rep)
            here = nxt
        out: dict[tuple, int] = {}
        for (p, e, _, g), c in here.items():
            if p != _OUT:
                _relax(out, (p, g, e is not None and e[0] == "j"), c)
        return out

    def _pen_free(self, colour: int, after: int, pen: int, move: int) -> tuple[int, int]:
        """A pen change in a pass that bounds writers in any order: free in the first pass;
        otherwise free after a move, and where the cursor goes on from the cell before, at
        most the cheapest move, since the writer may instead come back later (the entries
        count the rest of an SGR)."""
        if self.free_pens == "entries":
            return 0, pen
        return (min(colour, self.step), after) if move == 0 else (0, after)

    def _dominant(self, states: dict) -> dict:
        """The states that another of the same erase, repeat and pen cannot beat: the cost
        outside the row does not count yet for those that have not entered it."""
        worse = self.moves.worse
        kept: dict = {}
        out = {}
        for key, c in sorted(states.items(), key=lambda item: item[1]):
            p, e, r, g = key
            if p == _OUT:
                out[key] = c
                continue
            group = kept.setdefault((e, r, g), [])
            if any(cq + worse[q][p] <= c for q, cq in group):
                continue
            group.append((p, c))
            out[key] = c
        return out


class Way(NamedTuple):
    """One way to take a row: from the cells of base, in a phase of the pass (before an erase
    to the end of the screen or after it), where an erase of blank class erase (or None) to
    the end of the screen may begin."""
    base: list[int]
    before: int = 0
    after: int = 0
    erase: int | None = None


_BEFORE, _AFTER = 0, 1


def _bases(ways: list[list[Way]]) -> list[list[list[int]]]:
    return [[way.base for way in options] for options in ways]


def _relax(states: dict, key: tuple, cost: int) -> None:
    if cost < states.get(key, 1 << 30):
        states[key] = cost
