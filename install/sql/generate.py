#!/usr/bin/python3
"""Writes the scripts of the company database's functions, procedures and triggers, one object a file.

Usage: generate.py ARCHIVE_FOLDER. See docs/database-rules.md.
"""

import re
import sys
import textwrap
from pathlib import Path

import jinja2
import jinja2.ext

SOURCES = Path(__file__).resolve().parent
SCRIPT_FOLDERS = {
    "functions": "function_arcdit_mysql",
    "procedures": "stored_procedure_arcdit_mysql",
    "triggers": "trigger_arcdit_mysql",
}
OBJECT = re.compile(r"^CREATE (?:FUNCTION|PROCEDURE|TRIGGER) (\w+).*?^END$", re.MULTILINE | re.DOTALL)
AMOUNT_COLUMN = re.compile(r"(tum_)?quantita|importo|numero_|prezzo")


class KeepIndentation(jinja2.ext.Extension):
    """Gives every line of an expression that stands alone the indentation of that expression."""

    def preprocess(self, source, name, filename=None):
        return re.sub(r"^( *)\{\{ ([^{}]*) \}\}$",
                      lambda found: "%s{{ (%s) | trim | indent(%d) }}" % (found[1], found[2], len(found[1])),
                      source, flags=re.MULTILINE)


def names(text):
    """The items of a comma-separated list."""
    return [name.strip() for name in text.split(",") if name.strip()]


def values(row, columns, negate=False):
    """The columns of the OLD or NEW row as call arguments; an item that is a literal stays as it is.

    A NULL amount counts as 0, or it would turn a running sum into NULL for good.
    """
    def value(column):
        if AMOUNT_COLUMN.match(column):
            return f"{'-' if negate else ''}COALESCE({row}.{column}, 0)"
        return f"{row}.{column}" if column[0].isalpha() else column

    return ", ".join(map(value, names(columns)))


def blank_image(columns):
    """Call arguments in place of a row that is not there: zeros, empty texts and NULL dates."""
    def blank(column):
        if AMOUNT_COLUMN.match(column) or column in ("id", "progressivo"):
            return "0"
        return "NULL" if column.startswith("data_") else "''"

    return ", ".join(map(blank, names(columns)))


def changed(columns):
    """The null-safe condition that an update has changed one of the columns."""
    distinct = dict.fromkeys(column for column in names(columns) if column[0].isalpha())
    return "NOT (%s)" % " AND ".join(f"NEW.{column} <=> OLD.{column}" for column in distinct)


def parameter_names(declarations):
    """The parameters of a routine's declaration as call arguments."""
    return ", ".join(re.findall(r"\bIN (\w+)", declarations))


def read_list(file_name):
    """The "name: items" lines of a file of lists/, as pairs."""
    lines = (SOURCES / "lists" / file_name).read_text(encoding="utf-8").splitlines()
    return [tuple(line.split(": ")) for line in lines if line and not line.startswith("#")]


def make_environment():
    environment = jinja2.Environment(loader=jinja2.FileSystemLoader(SOURCES), undefined=jinja2.StrictUndefined,
                                     extensions=[KeepIndentation, jinja2.ext.do], line_statement_prefix="%",
                                     line_comment_prefix="--")
    environment.globals.update(names=names, values=values, blank_image=blank_image, changed=changed,
                               parameter_names=parameter_names, read_list=read_list)
    environment.filters["dedent"] = textwrap.dedent
    return environment


def render_objects(environment, kind):
    """The text of every object that the templates of one folder define, by name."""
    objects = {}
    for source in sorted((SOURCES / kind).glob("*.sql.j2")):
        text = environment.get_template(f"{kind}/{source.name}").render()
        text = re.sub(r"\n{3,}", "\n\n", re.sub(r" +$", "", text, flags=re.MULTILINE))
        if stray := OBJECT.sub("", text).strip():
            sys.exit(f"{source}: text outside any object: {stray[:80]}")
        if "#" in text:
            sys.exit(f"{source}: '#' is the statement delimiter of the scripts")
        for found in OBJECT.finditer(text):
            if found[1] in objects:
                sys.exit(f"{source}: {found[1]} is defined twice")
            objects[found[1]] = found[0] + "\n"
    return objects


def write_folder(folder, objects):
    """Leaves in the folder the scripts of these objects alone, all marked as changed."""
    folder.mkdir(parents=True, exist_ok=True)
    scripts = {folder / f"+{name}.sql": text.replace("\n", "\r\n").encode() for name, text in objects.items()}
    for stale in set(folder.glob("*.sql")) - set(scripts):
        stale.unlink()
    for path, content in scripts.items():
        if not path.exists() or path.read_bytes() != content:
            path.write_bytes(content)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    environment = make_environment()
    for kind, folder in SCRIPT_FOLDERS.items():
        write_folder(Path(sys.argv[1]) / folder, render_objects(environment, kind))


if __name__ == "__main__":
    main()
