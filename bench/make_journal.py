#!/usr/bin/env python3
"""Writes a long journal as files, fast, without running commands: closed
segments of 2 000 records each (about 4 MB, as the journal closes them) and
an open journal.jsonl, every record a command of one value change on a place
of its own that was absent and is absent now (so undo has nothing to put back
but reads them as real records).
   make_journal.py FOLDER [RECORDS]"""
import os
import sys

folder = sys.argv[1]
records = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
per_segment = 2000
os.makedirs(os.path.join(folder, "backup"), exist_ok=True)
# About 2 KB a record, like a command of a few changes.
filler = "0" * 1400


def line(i):
    return ('{"id":%d,"time":"2026-12-13 07:02:45","program":"tavikc","command":"optimise c%d",'
            '"items":["c%d (bench)"],"changes":[{"kind":"value","key":'
            '"HKEY_LOCAL_MACHINE\\\\SOFTWARE\\\\TavikBench\\\\%s","name":"V%d","existed":false,'
            '"intended":"value:4:4:%s","after":"absent"}]}\n' % (i, i % 140, i % 140, filler, i, "0" * 16))


first = 1
while first <= records:
    last = min(first + per_segment - 1, records)
    name = "journal.jsonl" if last == records else "journal-%d-%d.jsonl" % (first, last)
    with open(os.path.join(folder, name), "w", newline="\n") as out:
        out.write("".join(line(i) for i in range(first, last + 1)))
    first = last + 1
