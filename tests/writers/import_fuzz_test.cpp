#include "core/arc.h"
#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "pricing/famiglie.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

#include <iostream>
#include <random>

namespace zt::test {
namespace {

/// Spoils DOCVEN.TXT files as senders, editors and transfers do: lines cut, lost, repeated or moved, the file cut
/// short, huge fields, stray bytes and quotes, other tags and separators, odd values, and CR LF, LF or a mix of line
/// ends. The same seed spoils the same way.
class Mutator {
public:
    Mutator(unsigned seed, QList<QByteArray> values) : random_(seed), values_(std::move(values)) {}

    QByteArray spoil(QList<QByteArray> lines) {
        for (int changes = 1 + below(4); changes > 0 && !lines.isEmpty(); --changes)
            change(lines);
        return join(lines);
    }

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool one_in(int n) { return below(n) == 0; }

    /// The spans between the quotes of a line's fields, from its fifth byte on.
    static QList<std::pair<int, int>> fields(const QByteArray& line) {
        QList<std::pair<int, int>> spans;
        for (int open = static_cast<int>(line.indexOf('"', 4)); open >= 0;) {
            const int close = static_cast<int>(line.indexOf('"', open + 1));
            if (close < 0)
                break;
            spans.emplace_back(open + 1, close);
            open = static_cast<int>(line.indexOf('"', close + 1));
        }
        return spans;
    }

    QByteArray huge() {
        static const QByteArray alphabets[] = {"9", "0123456789", "ABCXYZ abcxyz", "1.234,", " "};
        const QByteArray& alphabet = alphabets[below(std::size(alphabets))];
        QByteArray text(std::array{300, 5'000, 70'000}[below(3)], ' ');
        for (char& c : text)
            c = alphabet[below(static_cast<int>(alphabet.size()))];
        return text;
    }

    QByteArray bytes() {
        QByteArray text(1 + below(12), ' ');
        for (char& c : text)
            c = static_cast<char>(one_in(3) ? std::array{'\0', '\r', '\n', '\x1a', '"', '\xff'}[below(6)] : below(256));
        return text;
    }

    void change(QList<QByteArray>& lines) {
        const int at = below(static_cast<int>(lines.size()));
        QByteArray& line = lines[at];
        const QList<std::pair<int, int>> spans = fields(line);
        const auto replace_field = [&](const QByteArray& text) {
            if (spans.isEmpty())
                return line.append(";\"" + text + '"'), void();
            const auto [start, end] = spans[below(static_cast<int>(spans.size()))];
            line.replace(start, end - start, text);
        };
        switch (below(12)) {
        case 0: line.truncate(below(static_cast<int>(line.size()) + 1)); break;
        case 1: lines.removeAt(at); break;
        case 2: lines.insert(below(static_cast<int>(lines.size()) + 1), line); break;
        case 3: lines.move(at, below(static_cast<int>(lines.size()))); break;
        case 4: lines.resize(at); break;
        case 5: replace_field(huge()); break;
        case 6: line.insert(below(static_cast<int>(line.size()) + 1), bytes()); break;
        case 7:
            if (const int quote = static_cast<int>(line.indexOf('"', below(static_cast<int>(line.size()) + 1)));
                quote >= 0 && one_in(2))
                line.remove(quote, 1);
            else
                line.insert(below(static_cast<int>(line.size()) + 1), '"');
            break;
        case 8:
        case 9: replace_field(values_[below(static_cast<int>(values_.size()))]); break;
        case 10:
            if (line.size() > 1)
                line[1] = "CATRPXct"[below(8)];
            break;
        default: line.replace(";", std::array<QByteArray, 4>{",", "\t", "", "; ;"}[below(4)]); break;
        }
    }

    QByteArray join(const QList<QByteArray>& lines) {
        static const QByteArray ends[] = {"\r\n", "\n", "\r"};
        const int kind = below(4); // CR LF, LF, mostly CR LF with stray LF and CR, no end after the last line
        QByteArray file;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            file += lines[i];
            if (kind == 3 && i + 1 == lines.size())
                break;
            file += kind == 1 ? ends[1] : kind == 2 && one_in(3) ? ends[1 + below(2)] : ends[0];
        }
        return file;
    }

    std::mt19937 random_;
    QList<QByteArray> values_;
};

QList<QByteArray> lines_of(const QStringList& lines) {
    QList<QByteArray> bytes;
    for (const QString& line : lines)
        bytes << line.toLatin1();
    return bytes;
}

/// 16 June 2025, unattended, so that every refusal of the import lands in its log. Customer K and article B exist.
class ImportFuzz : public CompanyTest {
protected:
    ImportFuzz() {
        work_in_year(2025);
        sessione.schedulato = true;
        add_customer(ARC.arcdit, "K");
        add_article(ARC.arcdit, "B", {{"tiv_codice_vendite", "10"}});
        execute("delete from tsm");
        insert("tsm", {{"codice", "S10"}, {"descrizione", "10"}, {"percentuale_01", 10}, {"percentuale_totale", 90}});
        for (const char* charge : {"art_codice_spese_extra", "art_codice_bollo", "art_codice_spese_incasso"})
            set_company(charge, "B");
        io::make_folder(sessione.cartella_documenti_ditta);
        user.allow_messages(ui::Answer::ok);
    }

    /// The seeds: the shipped sample and richer files of several documents, kinds, charges and row kinds.
    static std::vector<QList<QByteArray>> seeds() {
        const QString sample = QString(ZT_DEMO_FOLDER) + "/documenti/DOCVEN.TXT";
        return {
            lines_of(io::read_lines(sample)),
            lines_of(
                // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): a long record, written over three lines
                {R"("C";"K2";"Rossi Utensili S.r.l.";"Reparto acquisti";"Via Roma 1";"10100";"Torino";"TO";)"
                 R"("IT";"01234567897";"";"EUR";"";"03069";"01000";"";"011 555";"";"f@rossi.it";"";"";"";"";"";"";)"
                 R"("";"";"no";"si")",
                 R"("A";"N1";"Nastro";"telato";"PZ";"";"";"0,5";"1,25";"NA-1";"nota")",
                 R"("T";"ORDV";"";"SEDE";"";"";"16/06/2025";"0";"K2";"WEB-1";"16/06/2025";"";"S10";"5";"2,5";)"
                 R"("2";"3";"10";"1.234,5";"";"";"Magazzino Est";"";"Via Po 9";"10100";"Torino";"TO";"IT")",
                 R"("R";"N1";"";"";"4";"2,50";"S10";"";"";"";"1";"normale")",
                 R"("R";"B";"";"";"1";"9,99";"";"";"";"";"";"omaggio")",
                 R"("R";"B";"";"";"2";"9,99";"";"";"";"";"";"sconto merce")",
                 R"("R";"";"";"";"";"";"";"";"";"";"";"normale";"-15";"22")", R"("P")",
                 R"("T";"FAIV";"";"SEDE";"";"";"16/06/2025";"";"K";"WEB-2")", R"("R";"B";"Ricambio";"";"1.000";"0,35")",
                 R"("R";"";"Spedizione";"";"1";"12")", R"("P")"}),
            lines_of({R"("T";"ORDV";"";"";"";"";"16/06/2025";"12";"K";"")", R"("R";"B";"";"";"3";"1")",
                      R"("R";"B";"";"";"1";"1";"S10";"10";"S10";"10")", R"("P")",
                      R"("T";"ORDV";"";"";"";"";"16/06/2025";"";"K";"WEB-3")", R"("P")"}),
        };
    }

    /// Values worth putting in a field: numbers and dates in and out of range, and codes that exist.
    QList<QByteArray> values() const {
        QList<QByteArray> list{"",
                               "0",
                               "-1",
                               "1.234,56",
                               "7.35",
                               "0,0001",
                               "1e5",
                               "999999999999",
                               "-99999999999999999999",
                               QByteArray(400, '9'),
                               "31/02/2025",
                               "16/06/2025",
                               "01/01/1900",
                               "31/12/9999",
                               "00/00/0000",
                               "16/6/25",
                               "K",
                               "K1",
                               "B",
                               "V10",
                               "S10",
                               "SEDE",
                               "omaggio",
                               "sconto merce",
                               "normale",
                               "IT",
                               "22",
                               "10"};
        for (const auto& row : select("select codice from tdo order by codice"))
            list << row["codice"].text().toLatin1();
        return list;
    }

    /// A document's totals and VAT lines.
    static QStringList footer(const famiglia_documenti& family, int key) {
        return rows("select importo_totale_imponibile, importo_totale_iva, importo_totale from " + family.testata +
                        " where progressivo = :p",
                    key) +
               rows("select tiv_codice, importo_imponibile, importo_iva from " + family.iva +
                        " where progressivo = :p order by id",
                    key);
    }

    /// What is wrong with the documents in store: rows without their header, and documents whose footer is missing or
    /// stale, which computing it again would change.
    QStringList faults() {
        QStringList found;
        for (const char* kind : {"preventivo", "ordine", "bolla", "corrispettivo", "ddt", "fattura immediata"}) {
            const famiglia_documenti family = famiglia_vendita(kind);
            for (const QString& table : {family.righe, family.iva})
                if (const int orphans =
                        count(table + " where progressivo not in (select progressivo from " + family.testata + ")"))
                    found << QString("%1 rows of %2 without their header").arg(orphans).arg(table);
            for (const auto& header : select("select progressivo, tdo_codice from " + family.testata)) {
                const int key = header["progressivo"].integer();
                const QStringList stored = footer(family, key);
                tdocven writer{ARC.arcdit};
                writer.tdo_codice = header["tdo_codice"].text();
                writer.progressivo = key;
                writer.crea_piede();
                if (const QStringList computed = footer(family, key); computed != stored)
                    found << QString("%1 %2: footer %3, computed again %4")
                                 .arg(family.testata)
                                 .arg(key)
                                 .arg(stored.join(" / "), computed.join(" / "));
            }
        }
        return found;
    }

    static void forget_documents() {
        execute("set foreign_key_checks = 0");
        for (const char* kind : {"preventivo", "ordine", "bolla", "corrispettivo", "ddt", "fattura immediata"}) {
            const famiglia_documenti family = famiglia_vendita(kind);
            for (const QString& table : {family.rate, family.righe, family.iva, family.testata})
                execute("delete from " + table);
        }
        execute("set foreign_key_checks = 1");
    }

    FixedClock clock{Date(2025, 6, 16)};
    User user;
};

/// Each file is imported whole or refused with a message in the log; nothing raises, and no document stays without
/// its footer. ZT_FUZZ_FILES sets how many files (default 120), ZT_FUZZ_FIRST the first seed, and ZT_FUZZ_KEEP a
/// folder where the files that fail are kept.
TEST_F(ImportFuzz, MutatedFilesAreImportedWholeOrRefusedInTheLog) {
    const int files = qEnvironmentVariableIsSet("ZT_FUZZ_FILES") ? qEnvironmentVariableIntValue("ZT_FUZZ_FILES") : 120;
    const int first = qEnvironmentVariableIntValue("ZT_FUZZ_FIRST");
    const QString keep = qEnvironmentVariable("ZT_FUZZ_KEEP");
    const QString file = io::join_path(sessione.cartella_documenti_ditta, "DOCVEN.TXT");
    const QString log = io::join_path(sessione.cartella_documenti_ditta, "log_importazione_documenti.txt");
    const std::vector<QList<QByteArray>> originals = seeds();
    const QList<QByteArray> dictionary = values();
    int refused = 0, stopped = 0, imported = 0, failures = 0;
    for (const QList<QByteArray>& original : originals) {
        io::write_file(file, original.join("\r\n"));
        importazione_docven importazione{ARC.arcsor, ARC.arcdit};
        importazione.importa();
        ASSERT_FALSE(importazione.errore) << qPrintable(io::read_lines(log).join("\n"));
        EXPECT_GT(importazione.numero_documenti, 0);
        EXPECT_THAT(faults(), testing::IsEmpty());
        forget_documents();
    }

    for (int seed = first; seed < first + files && failures < 5; ++seed) {
        Mutator mutator(static_cast<unsigned>(seed), dictionary);
        const QByteArray bytes = mutator.spoil(originals[static_cast<std::size_t>(seed) % originals.size()]);
        io::write_file(file, bytes);
        io::write_file(log, "");
        const auto boxes = user.messages().size();

        QStringList wrong;
        importazione_docven importazione{ARC.arcsor, ARC.arcdit};
        try {
            importazione.importa();
        } catch (const std::exception& error) {
            wrong << QString("raised: ") + error.what();
        }
        const QStringList logged = io::read_lines(log);
        if (logged.value(logged.size() - 4) != "sono stati importati")
            wrong << "the log does not end with the summary";
        if (importazione.errore && logged.size() < 7)
            wrong << "refused without a message in the log";
        for (qsizetype box = boxes; box < user.messages().size(); ++box)
            if (!user.messages()[box].startsWith("ERRAT"))
                wrong << "a box instead of the log: " + user.messages()[box];
        wrong << faults();
        (importazione.errore ? refused : imported) += 1;
        stopped += logged.filter("importazione interrotta").isEmpty() ? 0 : 1;

        if (!wrong.isEmpty()) {
            ++failures;
            if (!keep.isEmpty())
                io::write_file(io::join_path(keep, QString("docven_%1.txt").arg(seed)), bytes);
            ADD_FAILURE() << "seed " << seed << ":\n  " << qPrintable(wrong.join("\n  "))
                          << "\n  log: " << qPrintable(logged.join(" | ").left(2000));
        }
        forget_documents();
    }
    std::cout << "files " << files << ": " << imported << " imported, " << refused << " refused, of which " << stopped
              << " while writing\n";
}

} // namespace
} // namespace zt::test
