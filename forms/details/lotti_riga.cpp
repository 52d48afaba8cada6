#include "forms/details/lotti_riga.h"

#include "forms/details/GGVISLTMDDT.h"

namespace zt {

void applica_case_lotti(ui::Edit& campo) {
    campo.set_upper_case(ARC.dit["case_lotti"] == "maiuscolo");
    if (ARC.dit["case_lotti"] == "minuscolo")
        campo.on_key_press.connect([](QChar& carattere) { carattere = carattere.toLower(); });
}

void lotti_riga::apri() {
    art.open(dati.art_codice);
    descrizione_causale =
        ARC.arcdit.value("select descrizione from tmo where codice = :codice", dati.tmo_codice).text();
    ltm_ddt.set_sql("select ltm.lotto, lot.descrizione, lot.data_scadenza, (select sum(esistenza) from ltp "
                    "where ltp.art_codice = ltm.art_codice and ltp.lot_codice = ltm.lotto) esistenza_lotto "
                    "from ltm inner join lot on lot.art_codice = ltm.art_codice and lot.lotto = ltm.lotto where " +
                    condizione_origine("ltm") + " having esistenza_lotto > 0 order by 1");
    rileggi_ddt();
}

sql::Values lotti_riga::campi_riga() const {
    return {{"cfg_tipo", dati.cfg_tipo},
            {"cfg_codice", dati.cfg_codice},
            {"art_codice", dati.art_codice},
            {"tma_codice", dati.tma_codice},
            {"esistenza", dati.esistenza},
            {"data_registrazione", dati.data_registrazione},
            {"data_documento", dati.data_documento},
            {"serie_documento", dati.serie_documento},
            {"numero_documento", dati.numero_documento},
            {"descrizione", descrizione_causale.isEmpty() ? dati.descrizione : descrizione_causale}};
}

bool lotti_riga::esiste(const QString& lotto) const {
    return ARC.arcdit.exists("select id from lot where art_codice = :art_codice and lotto = :lotto", dati.art_codice,
                             lotto);
}

bool lotti_riga::conferma_carico(const QString& lotto, const QString& soggetto) const {
    return dati.esistenza != "incrementa" || !controlla_esistenza() || !esiste(lotto) ||
           messaggio(msg::domanda_no, soggetto + " esiste già\rconferma per proseguire l'inserimento") == msg::si;
}

Variant lotti_riga::movimento_di(const origine_riga& origine, const QString& lotto) const {
    return ARC.arcdit.value("select id from ltm where " + condizione_origine("ltm") +
                                " and art_codice = :art_codice and lotto = :lotto order by id",
                            origine.documento_origine, origine.doc_progressivo_origine, origine.doc_riga_origine,
                            dati.art_codice, lotto);
}

std::optional<serie_matricole> lotti_riga::chiedi_serie() const {
    const auto richiesta = ui::create<TCARLTM01>();
    richiesta->art_codice = dati.art_codice;
    richiesta->esistenza = dati.esistenza;
    richiesta->quantita = dati.quantita;
    richiesta->ShowModal();
    return richiesta->serie;
}

void lotti_riga::per_ogni_matricola(const serie_matricole& serie,
                                    const std::function<void(const QString&)>& scrivi) const {
    const ui::WaitCursor clessidra;
    serie.per_ogni_codice([&](const QString& matricola) {
        if (conferma_carico(matricola, "il lotto [" + matricola + "]"))
            scrivi(matricola);
    });
}

void lotti_riga::rileggi_ddt() {
    if (da_ddt())
        ltm_ddt.open("ddt ven", dati.progressivo_ddt, dati.riga_ddt);
}

QString lotti_riga::primo_lotto_ddt() const {
    return ltm_ddt.empty() ? QString() : ltm_ddt.row(0)["lotto"].text();
}

bool lotti_riga::controllo_lotto_ddt(const QString& lotto) const {
    if (!da_ddt())
        return true;
    const QByteArray cercato = lotto.trimmed().toUtf8();
    for (const auto& riga : ltm_ddt)
        if (riga.field(0).bytes() == cercato.constData())
            return true;
    return messaggio(msg::domanda, "il lotto non esiste nel documento di riferimento oppure ha esistenza zero") ==
           msg::si;
}

void lotti_riga::scegli_lotto_ddt(ui::Edit& campo) {
    const auto scelta = ui::create<TVISLTMDDT>(ltm_ddt);
    scelta->ShowModal();
    if (!scelta->lot_codice().isEmpty())
        campo.set_value(scelta->lot_codice());
}

} // namespace zt
