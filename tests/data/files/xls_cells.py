"""Prints the active sheet of an .xls workbook as JSON, read by xlrd.

Everything xlrd reports while reading (warnings, notes) is collected and
printed in "log", so that a caller can require a clean read. Text cells are
given as their text, empty cells as "", anything else as "<type N: value>".
"""
import io
import json
import sys

import xlrd


def main(path):
    log = io.StringIO()
    book = xlrd.open_workbook(path, logfile=log, verbosity=0, formatting_info=True,
                              ragged_rows=False)
    active = [s for s in book.sheets() if s.sheet_selected]
    sheet = active[0] if active else book.sheet_by_index(0)
    rows = []
    for r in range(sheet.nrows):
        row = []
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_TEXT:
                row.append(cell.value)
            elif cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                row.append("")
            else:
                row.append("<type %d: %r>" % (cell.ctype, cell.value))
        rows.append(row)
    json.dump({"log": log.getvalue(), "sheets": book.nsheets, "name": sheet.name,
               "rows": rows}, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])
