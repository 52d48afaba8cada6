"""Writes PRG.sql, PRGSUB.sql, MNU.sql and VIS.sql from the lists beside this file: standard_rows.py FOLDER"""

import shlex
import sys
from dataclasses import dataclass, replace
from fnmatch import fnmatch
from pathlib import Path

HERE = Path(__file__).parent

# A lookup column's width in pixels, by its caption; the first match wins.
WIDTHS = [
    ("descrizione *descrizione cliente fornitore intestatario file stampante iban", 260),
    ("via città frazione filtro periferica riferimento codice?del?*", 180),
    ("articolo codice?a?barre lotto", 140),
    ("livello?? u.m. serie CAP provincia valuta causale deposito obsoleto chius? IVA?inclusa", 80),
    ("*", 120),
]


# The programs that issue sales documents print the one query of query/documenti_vendita.sql, on the header ?vt and
# rows ?vr of their family.
SALES_DOCUMENTS = {
    **dict.fromkeys(("STAPREV", "STAPREVNOM"), "p"),
    **dict.fromkeys(("STAORDV", "STAORDVP"), "o"),
    "STABOLV": "b",
    **dict.fromkeys(("STADDTV", "STADDTF"), "d"),
    **dict.fromkeys(("STAFAAV", "STAFAIV", "STAFAIVP", "STAFADV", "STANOCV", "STANOCVP"), "f"),
    "STACORV": "c",
}


def print_query(code):
    if code in SALES_DOCUMENTS:
        return (HERE / "query" / "documenti_vendita.sql").read_text("utf-8").replace("?v", SALES_DOCUMENTS[code] + "v")
    query = HERE / "query" / f"{code}.sql"
    return query.read_text("utf-8") if query.exists() else ""


def lines_of(name):
    return [line for line in (HERE / name).read_text("utf-8").splitlines() if line.strip()[:1] not in ("", "#")]


def literal(value):
    if isinstance(value, int):
        return str(value)
    return "'" + value.replace("\\", "\\\\").replace("'", "''") + "'"


def script(table, rows):
    """One statement for rows that all have the same columns."""
    values = ",\n".join("(" + ", ".join(map(literal, [*row.values(), "si"])) + ")" for row in rows)
    return f"replace into {table} ({', '.join(rows[0])}, record_standard) values\n{values}\n"


def yes_no(condition):
    return "si" if condition else "no"


def program_rows():
    programs, menu = {}, {}
    for line in lines_of("programmi.txt"):
        code, description, parent, options = ([part.strip() for part in line.split("|")] + ["", ""])[:4]
        options = options.split()
        if set(options) - {"menu", "stampa", "supervisore"} or (parent and parent not in programs):
            sys.exit(f"programmi.txt: unknown option or menu: {line}")
        programs[code] = {
            "codice": code,
            "descrizione": description,
            "eseguibile_menu": "menu" if "menu" in options else "programma",
            "programma_stampa": yes_no("stampa" in options),
            "solo_supervisore": yes_no("supervisore" in options),
            "testo_query": print_query(code),
        }
        if parent:
            menu[parent, code] = description
    return list(programs.values()), [
        {"prg_codice_padre": parent, "sequenza": 10 * position, "prg_codice_figlio": code, "descrizione": description}
        for position, ((parent, code), description) in enumerate(menu.items(), 1)
    ]


def subquery_rows():
    return [
        dict(zip(("prg_codice", "subquery"), path.stem.split(".")), testo_query=path.read_text("utf-8"))
        for path in sorted(HERE.glob("query/*.*.sql"))
    ]


@dataclass
class Lookup:
    code: str
    description: str
    table: str
    show: tuple = ()
    joins: tuple = ()
    key: tuple = ()
    search: str = ""
    filters: tuple = ()
    where: str = ""
    descending: bool = False

    def apply(self, word, text):
        if word == "show":
            self.show += tuple(shlex.split(text))
        elif word in ("join", "only"):
            self.joins += (("left join " if word == "join" else "inner join ") + text,)
        elif word == "key":
            self.key = tuple(text.split())
        elif word == "filter":
            self.filters = tuple(text.split())
        elif word in ("search", "where"):
            setattr(self, word, text)
        elif word == "descending":
            self.descending = True
        else:
            sys.exit(f"ricerche.txt: {self.code}: unknown word {word}")

    def qualified(self, column):
        return column if "." in column else f"{self.table}.{column}"

    def captions(self):
        """The caption of each column, by its expression."""
        items = [item.partition("=") for item in self.show or ("codice", "descrizione")]
        return {self.qualified(column): caption or column.split(".")[-1] for column, _, caption in items}

    def row(self):
        captions = self.captions()
        key = [self.qualified(column) for column in self.key] or [next(iter(captions))]
        search = self.qualified(self.search) if self.search else key[-1]
        if not {*key, search} <= captions.keys():
            sys.exit(f"ricerche.txt: {self.code}: a key or search column is not shown")
        if raw := [caption for caption in captions.values() if "_" in caption]:
            sys.exit(f"ricerche.txt: {self.code}: headings are words, not column names: {' '.join(raw)}")
        columns = ",\n".join(f'{column} "{caption}"' for column, caption in captions.items())
        clauses = ["select", columns, f"from {self.table}", *self.joins, f"where lower({search})", f"order by {search}"]
        row = {
            "utn_codice": "VROX",
            "codice": self.code,
            "descrizione": self.description,
            "testo_sql": "\n".join(clauses),
            "codice_ritorno": ";".join(key),
            "larghezza_colonne": "".join(f"{width(caption)};" for caption in captions.values()),
            "campi": self.where,
            "tipo_ordinamento": "discendente" if self.descending else "ascendente",
        }
        for number, column in enumerate((*self.filters, "", "", "")[:3], 1):
            row[f"filtro_0{number}"] = column
            row[f"operazione_filtro_0{number}"] = "=" if column else "no"
        return row


def width(caption):
    return next(pixels for patterns, pixels in WIDTHS if any(fnmatch(caption, name) for name in patterns.split()))


def lookup_rows():
    lookups = {}
    for line in lines_of("ricerche.txt"):
        if line.startswith(" "):
            word, _, text = line.strip().partition(" ")
            current.apply(word, text)
            continue
        code, description, *rest = shlex.split(line)
        if "like" in rest:
            model = lookups[rest[-1]]
            table = rest[0] if len(rest) == 3 else model.table
            current = replace(model, code=code, description=description, table=table)
        else:
            current = Lookup(code, description, rest[0] if rest else code.lower())
        lookups[code] = current
    return [lookup.row() for lookup in lookups.values()]


def main(folder):
    programs, menu = program_rows()
    folder.mkdir(parents=True, exist_ok=True)
    for table, rows in {"prg": programs, "prgsub": subquery_rows(), "mnu": menu, "vis": lookup_rows()}.items():
        path = folder / f"{table.upper()}.sql"
        if rows:
            path.write_text(script(table, rows), "cp1252", newline="\r\n")
        else:
            path.unlink(missing_ok=True)


if __name__ == "__main__":
    main(Path(sys.argv[1]))
