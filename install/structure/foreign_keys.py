"""Writes one foreign-key script for each child table of foreign_keys.list.

Usage: foreign_keys.py LIST FOLDER
"""

import re
import shutil
import sys
from pathlib import Path

LINE = re.compile(r"(?P<parent>\w+)\((?P<key>[\w,]+)\) <- (?P<children>[\w ]+?)(?: by (?P<columns>[\w,]+))?")

SCRIPT = """\
/* rows without a parent would refuse the key */
delete from {child}
where not exists (select id from {parent} where {match});

/* the upgrade drops the key by this name */
alter table {child}
add constraint {child}_foreign_key foreign key ({columns}) references {parent} ({key})
on delete restrict on update cascade;
"""


def script(child, columns, parent, key):
    match = " and ".join(f"{parent}.{k} = {child}.{c}" for k, c in zip(key, columns, strict=True))
    return SCRIPT.format(child=child, parent=parent, match=match, columns=", ".join(columns), key=", ".join(key))


def scripts(source):
    for number, line in enumerate(source.read_text().splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        found = LINE.fullmatch(line)
        if not found:
            sys.exit(f"{source}:{number}: not a foreign key")
        key = found["key"].split(",")
        columns = (found["columns"] or found["key"]).split(",")
        for child in found["children"].split():
            yield child, script(child, columns, found["parent"], key)


def main(source, folder):
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    for child, text in scripts(source):
        (folder / f"{child}.sql").write_text(text)


if __name__ == "__main__":
    main(*map(Path, sys.argv[1:]))
