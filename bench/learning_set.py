"""A learning-set file of the program's format, put together from its byte offsets: the
signature, the field count at 42, field blocks of 90 bytes (label, ten attributes) from 43,
the mask rows from 943 (upper, lower row per position), the counter at 955 and the questions
of 160 bytes from 956."""

SIGNATURE = b"Ravu Memorandeur 1.00  Datendatei  ZOKA\x1a"

# Wort (slice 1..10) in the upper row, Bedeutung (slice 11..30) in the lower row.
FIELDS = [(b"Wort", [1, 1, 12, 3, 2, 11, 1, 10, 0, 0]),
          (b"Bedeutung", [1, 1, 22, 3, 2, 18, 11, 20, 0, 0])]
ROWS = [(1, 1, 1), (2, 1, 2)]  # row (1 upper, 2 lower), position, field


def padded(text: bytes, width: int) -> bytes:
    return text[:width].ljust(width, b" ")


def question(word: str, meaning: str) -> bytes:
    return padded(padded(word.encode("cp437"), 10) + meaning.encode("cp437"), 160)


def learning_set(questions: list[bytes]) -> bytes:
    data = bytearray(956)
    data[0:40] = SIGNATURE
    data[42] = len(FIELDS) + 1
    for f in range(10):
        block = 43 + 90 * f
        label = FIELDS[f][0] if f < len(FIELDS) else b""
        data[block:block + 80] = padded(label, 80)
        if f < len(FIELDS):
            data[block + 80:block + 90] = bytes(FIELDS[f][1])
    for row, position, field in ROWS:
        data[943 + 2 * (position - 1) + (row - 1)] = field
    data[955] = len(questions) + 1
    return bytes(data) + b"".join(questions)


def word_pair(n: int) -> tuple[str, str]:
    """Question n of the benchmark's set: a word and its meaning."""
    return f"Wort{n:03d}", f"Bedeutung Nr. {n}"
