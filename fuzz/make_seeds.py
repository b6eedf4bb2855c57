#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

The seeds are kept in the repository; run this again only to change them.
Each seed is a small, readable case that leads the fuzzer to a different
part of the program: every way a press ends, every kind of bad input line.
"""
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent
CORPUS = HERE / "corpus"

SOLVED = "534678912672195348198342567859761423426853791713924856961537284287419635345286179"
# Needs levels 0, 1 and 2 before singles finish it.
LADDER = ".................1.....2.3...2...4....3.5......46....7.5.1......8.....2..9.76...."
# Singles and pairs run dry; the search finds its one solution.
SEARCHED = ".................1....23......1........4.5..6.26....7..3.....8..9....23.4..6....."
# 997 solutions.
MANY_SOLUTIONS = "8.........59.......76.........724586...913247...856193......765....3.918....7.432"


def two_solutions():
    cells = list(SOLVED)
    for k in (3 * 9 + 5, 3 * 9 + 8, 4 * 9 + 5, 4 * 9 + 8):
        cells[k] = "."
    return "".join(cells)


def with_holes(*holes):
    cells = list(SOLVED)
    for k in holes:
        cells[k] = "."
    return "".join(cells)


def values(puzzle):
    return [0 if ch == "." else int(ch) for ch in puzzle]


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data if isinstance(data, bytes) else data.encode("utf-8"))


def puzzle_file_seeds():
    sdk = lambda vals: bytes(v & 0xFF for v in vals)
    write("puzzle_file", "ladder.sdk", sdk(values(LADDER)))
    write("puzzle_file", "searched.sdk", sdk(values(SEARCHED)))
    write("puzzle_file", "two_solutions.sdk", sdk(values(two_solutions())))
    write("puzzle_file", "one_hole.sdk", sdk(values(with_holes(40))))
    write("puzzle_file", "full.sdk", sdk(values(SOLVED)))
    write("puzzle_file", "empty_grid.sdk", bytes(81))
    # A line of 81 cells is text; with a stray '#' it is not, and its
    # characters are the numbers of its bytes (53, 51, 46, ...).
    write("puzzle_file", "characters.sdk", ("53..7...." * 9).encode())
    write("puzzle_file", "characters_not_text.sdk", ("53..7...." * 9)[:80] + "#")
    grid = "".join(LADDER[9 * r : 9 * r + 9] + "\r\n" for r in range(9))
    write("puzzle_file", "text_grid.sdk", "#A a header line\r\n[Puzzle]\r\n" + grid)
    negative = values(with_holes(0, 1))
    negative[1] = -1
    write("puzzle_file", "negative.sdk", sdk(negative))
    write("puzzle_file", "short_80.sdk", sdk(values(with_holes(0)))[:80])
    write("puzzle_file", "long_82.sdk", sdk(values(with_holes(0))) + b"\x07")


def cell_texts_seeds():
    lines = lambda puzzle: "\n".join("" if ch == "." else ch for ch in puzzle) + "\n"
    write("cell_texts", "ladder.txt", lines(LADDER))
    write("cell_texts", "two_solutions.txt", lines(two_solutions()))
    odd = [
        " 7", "+7", "-0", "7x", "x7", "     7", "    7", "00007", "123456", "2147483648", "-2147483649",
        "\uff17", "\u3042", "\t3", "3\r", "+-1", "--1", "", "0", " ", "12", "-3", "99999999999999999999",
    ]
    texts = list(lines(with_holes(*range(len(odd)))).split("\n"))[:81]
    texts[: len(odd)] = odd
    write("cell_texts", "odd_texts.txt", "\n".join(texts) + "\n")
    write("cell_texts", "out_of_range.txt", lines(with_holes(0, 5)).replace("\n\n", "\n10\n", 1))
    # Every kind of white space the C library skips ('\n' ends a box's text
    # here), alone, mixed, before signs and full-width digits, and spaces it
    # does not skip.
    spaces = [
        "\v7", "\f7", "\r7", "\t7", "\v\f\r\t7", "\f+7", "\v-0", "\r\uff17", "-\v7", "\v\v\v\v7",
        "\v\v\v\v\v7", "\u00a07", "\u30007", "\x1c7", "\t\v",
    ]
    texts = list(lines(with_holes(*range(len(spaces)))).split("\n"))[:81]
    texts[: len(spaces)] = spaces
    write("cell_texts", "white_space.txt", "\n".join(texts) + "\n")


def text_reader_seeds():
    write("text_reader", "sample.txt",
          "# One puzzle per line\n" + LADDER + "\n\n" + SEARCHED + "\n")
    write("text_reader", "crlf_and_blanks.txt", "  " + two_solutions() + " \r\n\t\n" + SOLVED.replace("5", "0") + "\r\n")
    write("text_reader", "short_line.txt", LADDER + "\n" + LADDER[:80] + "\n")
    write("text_reader", "long_line.txt", LADDER + "1\n")
    write("text_reader", "letter.txt", LADDER[:10] + "x" + LADDER[11:] + "\n")
    write("text_reader", "inner_comment.txt", LADDER + " # note\n")
    write("text_reader", "non_ascii.txt", "\uff15" + LADDER[1:] + "\n")
    write("text_reader", "comments_only.txt", "# only\n# comments\n\n")
    write("text_reader", "binary.txt", b"\x7fELF\x02\x01\x01\x00\x00\x00\n\xff\xfe")
    write("text_reader", "no_newline.txt", SEARCHED)
    write("text_reader", "framed_grid.txt", "Puzzle 1 (hard)\n\n" + framed_grid(LADDER, ".") + "\n" + SEARCHED + "\n")
    write("text_reader", "dash_grids.txt",
          "".join(LADDER[9 * r:9 * r + 9].replace(".", "-") + "\n" for r in range(9))
          + framed_grid(two_solutions(), "-"))
    write("text_reader", "compact_grid_cr.txt",
          "\r".join(LADDER[9 * r:9 * r + 3] + "|" + LADDER[9 * r + 3:9 * r + 6] + "|" + LADDER[9 * r + 6:9 * r + 9]
                    + ("\r---+---+---" if r in (2, 5) else "") for r in range(9)))
    write("text_reader", "full_width.txt",
          "\ufeff" + "".join(chr(0xFF10 + (0 if ch == "." else int(ch))) for ch in LADDER) + "\r\n")
    write("text_reader", "cut_grid.txt", "Grid:\n" + "".join(LADDER[9 * r:9 * r + 9] + "\n" for r in range(7))
          + "\n" + LADDER + "\n")
    write("text_reader", "two_kinds.txt", LADDER + "\n" + LADDER.replace(".", "0", 3) + "\n")
    write("text_reader", "border_outside.txt", "Scores\n-----\n\n" + LADDER + "\n")


def framed_grid(puzzle, mark):
    rule = "+-------+-------+-------+\n"
    grid = rule
    for r in range(9):
        row = puzzle[9 * r:9 * r + 9].replace(".", mark)
        grid += "| " + " | ".join(" ".join(row[c:c + 3]) for c in (0, 3, 6)) + " |\n"
        if r % 3 == 2:
            grid += rule
    return grid


def board_bytes(options, cells, mirror=None):
    """An engine_board input: the options byte, the cells, then the mirror's
    cells when bit 0 of the options is set (see engine_board_fuzzer.cpp)."""
    out = bytearray([options])
    for given, found, excluded, value in cells + (mirror or []):
        out += bytes([given, found]) + bytes(excluded) + struct.pack("<i", value)
    return bytes(out)


def givens(puzzle):
    return [(1, 0, [0] * 9, v) if v else (0, 0, [0] * 9, 0) for v in values(puzzle)]


def engine_board_seeds():
    write("engine_board", "two_solutions.bin", board_bytes(0, givens(two_solutions())))
    write("engine_board", "ladder.bin", board_bytes(0, givens(LADDER)))
    write("engine_board", "searched.bin", board_bytes(0, givens(SEARCHED)))
    write("engine_board", "two_holes.bin", board_bytes(0, givens(with_holes(0, 40))))
    odd = givens(with_holes(1, 2, 3, 40))
    odd[0] = (1, 0, [0] * 9, 10)         # a given number outside 1..9
    odd[1] = (0, 1, [2, 0, 7, 0, 0, 0, 0, 0, 255], 3)  # open cell holding a value, odd flag bytes
    odd[2] = (0, 0, [1] * 9, 0)          # no candidate left
    odd[3] = (200, 0, [0] * 9, -5)       # given flag that is not 1
    write("engine_board", "odd_cells.bin", board_bytes(0, odd))
    stale = givens(two_solutions())
    mirror = [(0, 0, [0] * 9, 0)] * 81   # a mirror that is not in step
    write("engine_board", "stale_mirror.bin", board_bytes(1, stale, mirror))
    # Two givens in row 0 and nothing else: its 5040 fillings overflow the search.
    write("engine_board", "row_overflow.bin", board_bytes(0, givens("12" + "." * 79)))
    # Row 0 and column 0 open on a solved grid.
    pairs = givens(with_holes(*range(0, 9), *range(9, 81, 9)))
    write("engine_board", "open_row_and_column.bin", board_bytes(0, pairs))
    # 997 solutions, each checked against the model of the search.
    write("engine_board", "many_solutions.bin", board_bytes(0, givens(MANY_SOLUTIONS)))
    # Row 0 has no filling (an open cell without candidates), row 1 overflows.
    closed = givens("." + SOLVED[1:9] + "." * 72)
    closed[0] = (0, 0, [1] * 9, 0)
    write("engine_board", "overflow_below_a_closed_row.bin", board_bytes(0, closed))


if __name__ == "__main__":
    puzzle_file_seeds()
    cell_texts_seeds()
    text_reader_seeds()
    engine_board_seeds()
