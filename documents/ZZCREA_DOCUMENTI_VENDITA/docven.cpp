#include "documents/ZZCREA_DOCUMENTI_VENDITA/docven.h"

#include "platform/base/number.h"

#include <cmath>
#include <variant>

namespace zt::docven {
namespace {

/// Where a field of a record goes, in the order of the file, and its name for the messages.
template <class Record>
struct campo {
    std::variant<QString Record::*, double Record::*, Date Record::*, std::nullptr_t> destinazione;
    const char* nome = nullptr;
};

template <class Record>
void assegna(Record& record, const std::vector<campo<Record>>& campi, const QStringList& testi, QStringList& errori) {
    record = {};
    for (int i = 0; i < static_cast<int>(campi.size()) && i < testi.size(); ++i) {
        const QString& testo = testi[i];
        const campo<Record>& c = campi[static_cast<std::size_t>(i)];
        if (const auto* testuale = std::get_if<QString Record::*>(&c.destinazione)) {
            record.*(*testuale) = testo;
        } else if (const auto* numerico = std::get_if<double Record::*>(&c.destinazione);
                   numerico && !testo.isEmpty()) {
            const std::optional<double> numero = parse_number(testo);
            if (!numero)
                errori << QString("%1 [%2] non è un numero").arg(c.nome, testo);
            else if (std::abs(*numero) >= numero_massimo)
                errori << QString("%1 [%2] fuori dai limiti").arg(c.nome, testo);
            else
                record.*(*numerico) = *numero;
        } else if (const auto* data = std::get_if<Date Record::*>(&c.destinazione); data && !testo.isEmpty()) {
            if (const std::optional<Date> letta = Date::parse(testo))
                record.*(*data) = *letta;
            else
                errori << QString("%1 [%2] non valida").arg(c.nome, testo);
        }
    }
}

/// The name of the field at `indice` (from 0), or its place when the record has no such field.
template <class Record>
QString nome_campo(const std::vector<campo<Record>>& campi, int indice) {
    if (indice < static_cast<int>(campi.size()))
        return QString::fromUtf8(campi[static_cast<std::size_t>(indice)].nome);
    return QString("campo %1").arg(indice + 1);
}

using C = record_cliente;
const std::vector<campo<C>> campi_cliente{{&C::codice, "codice cliente"},
                                          {&C::descrizione1, "ragione sociale"},
                                          {&C::descrizione2, "seconda riga della ragione sociale"},
                                          {&C::via, "via"},
                                          {&C::cap, "cap"},
                                          {&C::citta, "città"},
                                          {&C::provincia, "provincia"},
                                          {&C::tna_codice, "nazione"},
                                          {&C::partita_iva, "partita iva"},
                                          {&C::codice_fiscale, "codice fiscale"},
                                          {&C::tva_codice, "valuta"},
                                          {&C::tpa_codice, "pagamento"},
                                          {&C::codice_abi, "abi"},
                                          {&C::codice_cab, "cab"},
                                          {&C::iban, "iban"},
                                          {&C::telefono, "telefono"},
                                          {&C::cellulare, "cellulare"},
                                          {&C::e_mail_fatture, "e-mail fatture"},
                                          {&C::e_mail_amministrazione, "e-mail amministrazione"},
                                          {&C::tzo_codice, "zona"},
                                          {&C::tsc_codice, "categoria"},
                                          {&C::codice_ufficio_pa, "codice ufficio pa"},
                                          {&C::e_mail_pec, "pec"},
                                          {&C::tar_codice, "area"},
                                          {&C::tiv_codice, "esenzione iva"},
                                          {&C::data_esenzione_iva, "data esenzione iva"},
                                          {&C::invio_mail, "invio e-mail"},
                                          {&C::fattura_elettronica, "fattura elettronica"}};

using A = record_articolo;
const std::vector<campo<A>> campi_articolo{{&A::codice, "codice articolo"},
                                           {&A::descrizione1, "descrizione"},
                                           {&A::descrizione2, "seconda riga della descrizione"},
                                           {&A::tum_codice, "unità di misura"},
                                           {&A::tca_codice, "categoria contabile"},
                                           {&A::tsa_codice, "categoria di magazzino"},
                                           {&A::peso_netto, "peso netto"},
                                           {&A::volume, "volume"},
                                           {&A::codice_alternativo, "codice alternativo"},
                                           {&A::note, "note"}};

using T = record_testata;
const std::vector<campo<T>> campi_testata{{&T::tdo_codice, "codice documento"},
                                          {&T::tmo_codice, "codice movimento magazzino"},
                                          {&T::tma_codice, "codice deposito"},
                                          {&T::tmo_codice_collegato, "codice movimento magazzino collegato"},
                                          {&T::tma_codice_collegato, "codice deposito collegato"},
                                          {&T::data_documento, "data documento"},
                                          {&T::numero_documento, "numero documento"},
                                          {&T::cli_codice, "cliente"},
                                          {&T::riferimento, "riferimento"},
                                          {&T::data_riferimento, "data riferimento"},
                                          {&T::nostro_riferimento, "nostro riferimento"},
                                          {&T::tsm_codice_sconto, "codice sconto testata"},
                                          {nullptr, "percentuale sconto testata"},
                                          {&T::importo_sconto, "importo sconto"},
                                          {&T::importo_bollo, "importo bollo"},
                                          {&T::importo_spese_incasso, "spese incasso"},
                                          {&T::importo_spese_trasporto, "spese trasporto"},
                                          {&T::importo_spese_extra, "spese extra"},
                                          {&T::codice_cup, "cup"},
                                          {&T::codice_cig, "cig"},
                                          {&T::descrizione1, "destinatario"},
                                          {&T::descrizione2, "seconda riga del destinatario"},
                                          {&T::via, "via di consegna"},
                                          {&T::cap, "cap di consegna"},
                                          {&T::citta, "città di consegna"},
                                          {&T::provincia, "provincia di consegna"},
                                          {&T::tna_codice, "nazione di consegna"},
                                          {&T::tpa_codice, "pagamento"},
                                          {&T::indirizzo, "codice indirizzo di consegna"},
                                          {&T::tcc_codice, "categoria contabile"},
                                          {&T::cli_codice_fatturazione, "cliente di fatturazione"},
                                          {&T::note, "note"}};

using R = record_riga;
const std::vector<campo<R>> campi_riga_documento{{&R::art_codice, "articolo"},
                                                 {&R::art_descrizione1, "descrizione"},
                                                 {&R::art_descrizione2, "seconda riga della descrizione"},
                                                 {&R::quantita, "quantità"},
                                                 {&R::prezzo, "prezzo"},
                                                 {&R::tsm_codice_righe, "primo sconto riga"},
                                                 {&R::tsm_percentuale_righe, "percentuale primo sconto riga"},
                                                 {&R::tsm_codice_righe_art, "secondo sconto riga"},
                                                 {&R::tsm_percentuale_righe_art, "percentuale secondo sconto riga"},
                                                 {&R::importo_sconto_righe, "importo sconto riga"},
                                                 {&R::tipo_movimento, "tipo movimento"},
                                                 {&R::importo, "importo"},
                                                 {&R::tiv_codice, "codice iva"},
                                                 {&R::gen_codice, "conto"},
                                                 {&R::note_righe, "note"}};

/// Reads the fields of a line into its record; a line cut inside a field is reported by that field's name.
template <class Record>
void leggi_record(Record& record, const std::vector<campo<Record>>& campi, const QString& riga, QStringList& errori) {
    const campi_letti letti = campi_riga(riga);
    assegna(record, campi, letti.testi, errori);
    if (letti.interrotta)
        errori << QString("%1 senza le virgolette di chiusura: la linea è interrotta")
                      .arg(nome_campo(campi, static_cast<int>(letti.testi.size())));
}

} // namespace

tipo_record tipo_riga(const QString& riga) {
    static const std::pair<const char*, tipo_record> tipi[] = {{"\"C\"", tipo_record::cliente},
                                                               {"\"A\"", tipo_record::articolo},
                                                               {"\"T\"", tipo_record::testata},
                                                               {"\"R\"", tipo_record::riga},
                                                               {"\"P\"", tipo_record::piede}};
    for (const auto& [etichetta, tipo] : tipi)
        if (riga.startsWith(QLatin1String(etichetta)))
            return tipo;
    return tipo_record::altro;
}

campi_letti campi_riga(const QString& riga) {
    campi_letti campi;
    if (tipo_riga(riga) == tipo_record::altro)
        return campi;
    // What stands between a closing quote and the next opening one is the separator.
    for (qsizetype inizio = riga.indexOf('"', 4); inizio >= 0; inizio = riga.indexOf('"', inizio + 1)) {
        const qsizetype fine = riga.indexOf('"', inizio + 1);
        if (fine < 0) {
            campi.interrotta = true;
            break;
        }
        campi.testi << riga.mid(inizio + 1, fine - inizio - 1).trimmed();
        inizio = fine;
    }
    return campi;
}

tipo_record lettore::leggi(const QString& riga) {
    errori_.clear();
    const tipo_record tipo = tipo_riga(riga);
    if (tipo == tipo_record::altro || tipo == tipo_record::piede)
        return tipo;

    switch (tipo) {
    case tipo_record::cliente: leggi_record(cliente_, campi_cliente, riga, errori_); break;
    case tipo_record::articolo: leggi_record(articolo_, campi_articolo, riga, errori_); break;
    case tipo_record::testata: leggi_record(testata_, campi_testata, riga, errori_); break;
    default: leggi_record(riga_, campi_riga_documento, riga, errori_); break;
    }
    return tipo;
}

void lettore::azzera() {
    *this = {};
}

} // namespace zt::docven
