"""The terminal as a model (pyte): the screen after each key, which cells changed, and how
many bytes a terminal needs at least to show those changes."""

import pyte
from pyte import graphics

# A cell as the terminal shows it: glyph, foreground, background, bold, underline, inverse.
Cell = tuple


def _index_of_hex() -> dict[str, int]:
    # 16..255 are the same on every terminal; 0..15 follow the terminal's own palette.
    index: dict[str, int] = {}
    for n in list(range(16, 256)) + list(range(16)):
        index.setdefault(graphics.FG_BG_256[n], n)
    return index


_INDEX_OF_HEX = _index_of_hex()
_NAMED = {name: n for n, name in graphics.FG_ANSI.items()}


def _colour_param(colour: str, foreground: bool) -> str:
    base = 30 if foreground else 40
    if colour == "default":
        return str(base + 9)
    if colour in _NAMED:
        return str(base + _NAMED[colour] - 30)
    if colour in _INDEX_OF_HEX:
        return f"{base + 8};5;{_INDEX_OF_HEX[colour]}"
    r, g, b = (int(colour[i:i + 2], 16) for i in (0, 2, 4))
    return f"{base + 8};2;{r};{g};{b}"


DEFAULT_PEN = ("default", "default", False, False, False)


def pen_change(old: tuple, new: tuple) -> int:
    """Bytes of the one SGR sequence that turns pen old into pen new (0 when equal)."""
    if old == new:
        return 0
    params = []
    if old[0] != new[0]:
        params.append(_colour_param(new[0], True))
    if old[1] != new[1]:
        params.append(_colour_param(new[1], False))
    for i, (on, off) in zip((2, 3, 4), (("1", "22"), ("4", "24"), ("7", "27"))):
        if old[i] != new[i]:
            params.append(on if new[i] else off)
    return len("\x1b[" + ";".join(params) + "m")


def _move(row: int, col: int, at: tuple[int, int] | None) -> int:
    """Bytes of the shortest of the usual cursor moves from at to (row, col)."""
    if at == (row, col):
        return 0
    moves = [len(f"\x1b[{row + 1};{col + 1}H")]
    if at is not None and at[0] == row:
        moves.append(len(f"\x1b[{col + 1}G"))
        if col > at[1]:
            moves.append(len(f"\x1b[{col - at[1]}C"))
    return min(moves)


class Encoder:
    """A minimal writer: for every run of changed cells the cursor move (or the unchanged
    cells in between, when that is shorter), the attributes that differ, and the glyphs,
    or, where shorter, the glyph repeated (REP) or blanks erased in the current colours
    (ECH, EL), as xterm's description offers them."""

    def __init__(self):
        self.pen = DEFAULT_PEN
        self.cursor_visible = True

    def update(self, old: list[list[Cell]], new: list[list[Cell]], cursor: tuple[int, int, bool]) -> int:
        total = 0
        at = None
        for row, (old_line, new_line) in enumerate(zip(old, new)):
            changed = [col for col, (was, cell) in enumerate(zip(old_line, new_line)) if was != cell]
            col = 0
            for first in changed:
                if first < col:
                    continue
                cell = new_line[first]
                total += self._reach(new_line, row, first, at)
                total += pen_change(self.pen, cell[1:])
                self.pen = cell[1:]
                length, to_end = _run(new_line, changed, first)
                cost, at = _cheapest_run(cell[0], length, to_end, row, first)
                total += cost
                col = first + length
        return total + self._cursor(cursor, at)

    def _reach(self, line: list[Cell], row: int, col: int, at: tuple[int, int] | None) -> int:
        move = _move(row, col, at)
        if at is None or at[0] != row or at[1] > col:
            return move
        gap = line[at[1]:col]
        if all(cell[1:] == self.pen for cell in gap):
            return min(move, sum(len(cell[0].encode()) for cell in gap))
        return move

    def _cursor(self, cursor: tuple[int, int, bool], at: tuple[int, int] | None) -> int:
        row, col, visible = cursor
        total = 0
        if visible != self.cursor_visible:
            total += len("\x1b[?25h")
            self.cursor_visible = visible
        if visible:
            total += _move(row, col, at)
        return total


def _run(line: list[Cell], changed: list[int], first: int) -> tuple[int, bool]:
    """The cells from first that equal it, up to the last changed one among them (or to the
    end of the line, when they reach it), and whether they reach the end."""
    end = first
    while end < len(line) and line[end] == line[first]:
        end += 1
    if end == len(line):
        return end - first, True
    last = max(col for col in changed if col < end)
    return last + 1 - first, False


def _cheapest_run(glyph: str, length: int, to_end: bool, row: int, col: int) -> tuple[int, tuple[int, int]]:
    """Bytes of a run of one glyph, and where the cursor stands after it."""
    size = len(glyph.encode())
    options = [(size * length, (row, col + length))]
    if length > 1:
        options.append((size + len(f"\x1b[{length - 1}b"), (row, col + length)))
    if glyph == " ":
        options.append((len(f"\x1b[{length}X"), (row, col)))
        if to_end:
            options.append((len("\x1b[K"), (row, col)))
    return min(options, key=lambda option: option[0])


def full_redraw(screen: list[list[Cell]]) -> int:
    """Bytes of the whole screen drawn from the top left with the attributes reset first."""
    encoder = Encoder()
    blank = [[("", None)] * len(line) for line in screen]
    return len("\x1b[H\x1b[m") + encoder.update(blank, screen, (0, 0, False))


class _Screen(pyte.Screen):
    """pyte's screen with the repeat of the last character (REP), which terminfo offers for
    xterm and curses uses."""

    def reset(self):
        super().reset()
        self.last_char = " "

    def draw(self, data):
        super().draw(data)
        if data:
            self.last_char = data[-1]

    def repeat_character(self, count=1, private=False):
        self.draw(self.last_char * max(count, 1))

    # xterm erases with the current colours (back colour erase, as terminfo says of it);
    # pyte blanks with its defaults, and erases only the cells a line has held so far.

    def _blank(self, rows, columns=None):
        for y in rows:
            self.buffer[y].update((x, self.cursor.attrs) for x in (columns or range(self.columns)))
        self.dirty.update(rows)

    def erase_in_display(self, how=0, private=False):
        self._blank({0: range(self.cursor.y + 1, self.lines), 1: range(self.cursor.y)}.get(how, range(self.lines)))
        if how in (0, 1):
            self.erase_in_line(how)

    def insert_characters(self, count=None):
        x, count = self.cursor.x, count or 1
        super().insert_characters(count)
        self._blank([self.cursor.y], range(x, min(x + count, self.columns)))

    def delete_characters(self, count=None):
        x, count = self.cursor.x, count or 1
        super().delete_characters(count)
        self._blank([self.cursor.y], range(max(x, self.columns - count), self.columns))

    def _margins(self):
        return self.margins or pyte.screens.Margins(0, self.lines - 1)

    def insert_lines(self, count=None):
        (top, bottom), y, count = self._margins(), self.cursor.y, count or 1
        super().insert_lines(count)
        if top <= y <= bottom:
            self._blank(range(y, min(y + count, bottom + 1)))

    def delete_lines(self, count=None):
        (top, bottom), y, count = self._margins(), self.cursor.y, count or 1
        super().delete_lines(count)
        if top <= y <= bottom:
            self._blank(range(max(y, bottom - count + 1), bottom + 1))

    def index(self):
        (_, bottom), y = self._margins(), self.cursor.y
        super().index()
        if y == bottom:
            self._blank([bottom])

    def reverse_index(self):
        (top, _), y = self._margins(), self.cursor.y
        super().reverse_index()
        if y == top:
            self._blank([top])


class _Stream(pyte.ByteStream):
    csi = dict(pyte.ByteStream.csi, b="repeat_character")


class ScreenModel:
    def __init__(self, cols: int = 80, rows: int = 25):
        self.screen = _Screen(cols, rows)
        self.stream = _Stream(self.screen)

    def feed(self, data: bytes) -> None:
        self.stream.feed(data)

    def cells(self) -> list[list[Cell]]:
        rows = []
        for y in range(self.screen.lines):
            line = self.screen.buffer[y]
            rows.append([(c.data, c.fg, c.bg, c.bold, c.underscore, c.reverse)
                         for c in (line[x] for x in range(self.screen.columns))])
        return rows

    def cursor(self) -> tuple[int, int, bool]:
        c = self.screen.cursor
        return c.y, c.x, not c.hidden

    def pen(self) -> tuple:
        a = self.screen.cursor.attrs
        return a.fg, a.bg, a.bold, a.underscore, a.reverse

    def lines(self) -> list[str]:
        return self.screen.display

    def text(self) -> str:
        return "\n".join(self.lines())


def changed_cells(old: list[list[Cell]], new: list[list[Cell]]) -> int:
    return sum(a != b for old_line, new_line in zip(old, new) for a, b in zip(old_line, new_line))


def background_changes(old: list[list[Cell]], new: list[list[Cell]]) -> int:
    return sum(a[2] != b[2] for old_line, new_line in zip(old, new) for a, b in zip(old_line, new_line))
