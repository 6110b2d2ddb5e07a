# Checks that each formula cell of the workbooks named stores the value its formula
# gives, as openpyxl reads it with data_only (a stored empty text reads as None).
# Covers the forms of formula the shipped templates use; any other form fails.
# Prints {"count": formula cells, "values": {"Sheet!A1": stored value}}.
import json, re, sys
import openpyxl

FORMS = [
    (re.compile(r'^=IF\((\w+)!(\$?[A-Z]+\$?\d+)="","",\1!\2\)$'), 'text'),
    (re.compile(r'^=IF\(ISNUMBER\((\w+)!(\$?[A-Z]+\$?\d+)\),\1!\2,""\)$'), 'number'),
    (re.compile(r'^=(\w+)!(\$?[A-Z]+\$?\d+)$'), 'cell'),
]

def expected(kind, source):
    if kind == 'text':
        return None if source in (None, '') else source
    if kind == 'number':
        return source if isinstance(source, (int, float)) and not isinstance(source, bool) else None
    return 0 if source is None else source

count = 0
values = {}
for path in sys.argv[1:]:
    formulas = openpyxl.load_workbook(path)
    stored = openpyxl.load_workbook(path, data_only=True)
    for ws in formulas.worksheets:
        for row in ws.iter_rows():
            for c in row:
                if not (isinstance(c.value, str) and c.value.startswith('=')):
                    continue
                count += 1
                for rx, kind in FORMS:
                    m = rx.match(c.value)
                    if m:
                        break
                else:
                    raise AssertionError('a form of formula this check does not know: %s %s!%s %s'
                                         % (path, ws.title, c.coordinate, c.value))
                want = expected(kind, stored[m.group(1)][m.group(2).replace('$', '')].value)
                got = stored[ws.title][c.coordinate].value
                assert got == want and type(got) == type(want), (path, ws.title, c.coordinate, c.value, got, want)
                values['%s!%s' % (ws.title, c.coordinate)] = got
print(json.dumps({'count': count, 'values': values}))
