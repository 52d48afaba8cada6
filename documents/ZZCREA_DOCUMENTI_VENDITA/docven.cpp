#include "documents/ZZCREA_DOCUMENTI_VENDITA/docven.h"

#include "platform/base/number.h"

#include <cmath>
#include <variant>

namespace zt::docven {
namespace {

/// Where a field of a record goes, in the order of the file. Dates and numbers carry their names for the messages.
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
        if (const auto* testuale = std::get_if<QString Record::*>(&c.destinazione))
            record.*(*testuale) = testo;
        else if (const auto* numerico = std::get_if<double Record::*>(&c.destinazione)) {
            record.*(*numerico) = parse_number(testo).value_or(0);
            if (std::abs(record.*(*numerico)) >= numero_massimo)
                errori << QString("%1 [%2] fuori dai limiti").arg(c.nome, testo);
        } else if (const auto* data = std::get_if<Date Record::*>(&c.destinazione); data && !testo.isEmpty()) {
            if (const std::optional<Date> letta = Date::parse(testo))
                record.*(*data) = *letta;
            else
                errori << QString("%1 [%2] non valida").arg(c.nome, testo);
        }
    }
}

using C = record_cliente;
const std::vector<campo<C>> campi_cliente{{&C::codice},
                                          {&C::descrizione1},
                                          {&C::descrizione2},
                                          {&C::via},
                                          {&C::cap},
                                          {&C::citta},
                                          {&C::provincia},
                                          {&C::tna_codice},
                                          {&C::partita_iva},
                                          {&C::codice_fiscale},
                                          {&C::tva_codice},
                                          {&C::tpa_codice},
                                          {&C::codice_abi},
                                          {&C::codice_cab},
                                          {&C::iban},
                                          {&C::telefono},
                                          {&C::cellulare},
                                          {&C::e_mail_fatture},
                                          {&C::e_mail_amministrazione},
                                          {&C::tzo_codice},
                                          {&C::tsc_codice},
                                          {&C::codice_ufficio_pa},
                                          {&C::e_mail_pec},
                                          {&C::tar_codice},
                                          {&C::tiv_codice},
                                          {&C::data_esenzione_iva, "data esenzione iva"},
                                          {&C::invio_mail},
                                          {&C::fattura_elettronica}};

using A = record_articolo;
const std::vector<campo<A>> campi_articolo{{&A::codice},
                                           {&A::descrizione1},
                                           {&A::descrizione2},
                                           {&A::tum_codice},
                                           {&A::tca_codice},
                                           {&A::tsa_codice},
                                           {&A::peso_netto, "peso netto"},
                                           {&A::volume, "volume"},
                                           {&A::codice_alternativo},
                                           {&A::note}};

using T = record_testata;
const std::vector<campo<T>> campi_testata{{&T::tdo_codice},
                                          {&T::tmo_codice},
                                          {&T::tma_codice},
                                          {&T::tmo_codice_collegato},
                                          {&T::tma_codice_collegato},
                                          {&T::data_documento, "data documento"},
                                          {&T::numero_documento, "numero documento"},
                                          {&T::cli_codice},
                                          {&T::riferimento},
                                          {&T::data_riferimento},
                                          {&T::nostro_riferimento},
                                          {&T::tsm_codice_sconto},
                                          {nullptr},
                                          {&T::importo_sconto, "importo sconto"},
                                          {&T::importo_bollo, "importo bollo"},
                                          {&T::importo_spese_incasso, "spese incasso"},
                                          {&T::importo_spese_trasporto, "spese trasporto"},
                                          {&T::importo_spese_extra, "spese extra"},
                                          {&T::codice_cup},
                                          {&T::codice_cig},
                                          {&T::descrizione1},
                                          {&T::descrizione2},
                                          {&T::via},
                                          {&T::cap},
                                          {&T::citta},
                                          {&T::provincia},
                                          {&T::tna_codice},
                                          {&T::tpa_codice},
                                          {&T::indirizzo},
                                          {&T::tcc_codice},
                                          {&T::cli_codice_fatturazione},
                                          {&T::note}};

using R = record_riga;
const std::vector<campo<R>> campi_riga_documento{{&R::art_codice},
                                                 {&R::art_descrizione1},
                                                 {&R::art_descrizione2},
                                                 {&R::quantita, "quantità"},
                                                 {&R::prezzo, "prezzo"},
                                                 {&R::tsm_codice_righe},
                                                 {&R::tsm_percentuale_righe, "percentuale primo sconto riga"},
                                                 {&R::tsm_codice_righe_art},
                                                 {&R::tsm_percentuale_righe_art, "percentuale secondo sconto riga"},
                                                 {&R::importo_sconto_righe, "importo sconto riga"},
                                                 {&R::tipo_movimento},
                                                 {&R::importo, "importo"},
                                                 {&R::tiv_codice},
                                                 {&R::gen_codice},
                                                 {&R::note_righe}};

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

QStringList campi_riga(const QString& riga) {
    QStringList campi;
    if (tipo_riga(riga) == tipo_record::altro)
        return campi;
    // What stands between a closing quote and the next opening one is the separator.
    for (qsizetype inizio = riga.indexOf('"', 4); inizio >= 0; inizio = riga.indexOf('"', inizio + 1)) {
        const qsizetype fine = riga.indexOf('"', inizio + 1);
        if (fine < 0)
            break;
        campi << riga.mid(inizio + 1, fine - inizio - 1).trimmed();
        inizio = fine;
    }
    return campi;
}

tipo_record lettore::leggi(const QString& riga) {
    errori_.clear();
    const tipo_record tipo = tipo_riga(riga);
    if (tipo == tipo_record::altro || tipo == tipo_record::piede)
        return tipo;

    const QStringList testi = campi_riga(riga);
    switch (tipo) {
    case tipo_record::cliente: assegna(cliente_, campi_cliente, testi, errori_); break;
    case tipo_record::articolo: assegna(articolo_, campi_articolo, testi, errori_); break;
    case tipo_record::testata: assegna(testata_, campi_testata, testi, errori_); break;
    default: assegna(riga_, campi_riga_documento, testi, errori_); break;
    }
    return tipo;
}

void lettore::azzera() {
    *this = {};
}

} // namespace zt::docven
