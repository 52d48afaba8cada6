#include "warehouse/GGLTTERLAS/sorgenti.h"

#include "core/lookup.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "platform/io/spreadsheet.h"
#include "warehouse/GGLETFILE.h"
#include "warehouse/GGLTTERLAS/tracciato.h"

#include <QFileInfo>

namespace zt {
namespace {

/// Moves the rows of the device user that is chosen from `pickart` into the file.
void esporta_android(const QString& nome_file) {
    io::remove_file(nome_file);
    Variant scelta;
    lookup_archivio(ARC.arcdit, "pickart", "PICKART", scelta, {.filtro_01 = "pickart"});
    if (scelta[0].is_blank())
        return;

    sql::Transaction transazione(ARC.arcdit);
    const auto pickart = ARC.arcdit.select("select id, art_codice, quantita, lot_codice from pickart where programma = "
                                           "'pickart' and utn_codice = :utn_codice order by id for update",
                                           scelta[0]);
    if (pickart.empty())
        return;
    QStringList righe;
    Variant::List esportate;
    for (const auto& riga : pickart) {
        righe += io::one_line(riga["art_codice"].text()) + ";" + riga["quantita"].text() + ";" +
                 io::one_line(riga["lot_codice"].text());
        esportate.push_back(riga["id"].value());
    }
    io::write_lines(nome_file, righe);
    ARC.arcdit.execute("delete from pickart where id in (:esportate)", Variant(esportate));
    transazione.commit();
}

void chiedi_codici(const sql::Record& las) {
    const auto dialogo = ui::create<TLETFILE>();
    dialogo->nome_file = las["nome_file"].text();
    dialogo->separatore = las["separatore"].text();
    dialogo->inizio_codice_articolo = las["inizio_codice_articolo"].integer();
    dialogo->inizio_quantita = las["inizio_quantita"].integer();
    dialogo->ShowModal();
}

std::vector<QStringList> leggi_foglio(const QString& nome_file, int indice) {
    std::vector<QStringList> foglio;
    for (const io::SheetRow& riga : io::read_spreadsheet(nome_file, indice)) {
        QStringList& celle = foglio.emplace_back();
        for (const Variant& cella : riga)
            celle += io::one_line(cella.text());
    }
    return foglio;
}

/// "terminale_letto_U01_2024_03_05_14_07_09.txt" beside "terminale.txt"; never the name of a file that exists. A name
/// that would be too long loses the end of the file's own name.
QString nome_file_letto(const QFileInfo& file, const QString& estensione) {
    const QString letto = "_letto_" + io::safe_file_name(sessione.utente_corrente) + now().text("_yyyy_MM_dd_hh_mm_ss");
    const QString coda = estensione.isEmpty() ? QString() : "." + estensione;
    const auto nome = [&](const QString& copia) {
        return file.dir().filePath(io::safe_file_name(file.completeBaseName(), letto + copia + coda));
    };
    QString libero = nome({});
    for (int copia = 2; io::file_exists(libero); ++copia)
        libero = nome("_" + QString::number(copia));
    return libero;
}

io::StopBits bit_di_stop(const QString& testo) {
    if (testo == "15")
        return io::StopBits::one_and_a_half;
    return testo == "20" ? io::StopBits::two : io::StopBits::one;
}

io::Parity parita(const QString& testo) {
    static const std::map<QString, io::Parity> nomi = {
        {"None", io::Parity::none}, {"Odd", io::Parity::odd}, {"Even", io::Parity::even}, {"Mark", io::Parity::mark}};
    return nomi.contains(testo) ? nomi.at(testo) : io::Parity::space;
}

} // namespace

std::optional<file_dati> file_dati::acquisisci(const sql::Record& las) {
    const bool android = las["periferica_lettura"] == "android";
    const bool digitato = las["periferica_lettura"] == "file da lettore";
    QString nome_file = las["nome_file"].text();
    if (android)
        esporta_android(nome_file);
    if (digitato)
        chiedi_codici(las);
    else if (!io::file_exists(nome_file))
        nome_file = ui::choose_file_to_open({.path = ".", .filter = "Tutti i file (*)"});
    if (!io::file_exists(nome_file))
        return std::nullopt;

    file_dati file;
    file.nome = io::resolve_path(nome_file);
    file.separatore = las["separatore"].text();
    file.mantieni = las["mantieni_file"] != "no";
    if (las["file_excel"] == "si" && !digitato && !android)
        file.foglio = leggi_foglio(file.nome, las["foglio_excel"].integer());
    else
        file.righe = io::read_lines(file.nome);
    return file;
}

QStringList file_dati::righe_record(const tracciato& formato) const {
    QStringList record;
    for (const QString& riga : righe)
        record += formato.riga_record(riga);
    if (foglio)
        for (const QStringList& celle : *foglio)
            record += formato.riga_record(celle);
    return record;
}

void file_dati::archivia() const {
    const QFileInfo file(nome);
    if (!foglio) {
        if (mantieni)
            io::move_file(nome, nome_file_letto(file, file.suffix()));
        else if (!io::remove_file(nome))
            throw Error("impossibile cancellare il file " + nome);
    } else if (mantieni) {
        QStringList testo;
        for (const QStringList& celle : *foglio)
            testo += celle.join(separatore.isEmpty() ? ";" : separatore);
        io::write_lines(nome_file_letto(file, "txt"), testo);
    }
}

std::vector<io::SerialSettings> porte_seriali() {
    const auto ser = ARC.arc.select("select * from ser order by id limit 1");
    std::vector<io::SerialSettings> porte;
    for (const QString numero : {"01", "02", "03", "04"}) {
        io::SerialSettings porta{.port = ser["porta_" + numero].text(),
                                 .data_bits = ser["databits_" + numero].text().toInt(),
                                 .stop_bits = bit_di_stop(ser["stopbits_" + numero].text()),
                                 .parity = parita(ser["parity_" + numero].text())};
        if (const int velocita = ser["baudrate_" + numero].text().toInt(); velocita > 0)
            porta.baud_rate = velocita;
        if (!porta.port.isEmpty())
            porte.push_back(porta);
    }
    return porte;
}

} // namespace zt
