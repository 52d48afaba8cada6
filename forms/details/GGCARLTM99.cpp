#include "forms/details/GGCARLTM99.h"

#include "core/finestre.h"
#include "forms/details/campi.h"
#include "forms/details/finestra_lettore.h"

namespace zt {

ZT_REGISTER_FORM(TCARLTM99);
ZT_REGISTER_FORM(TCARLTM99INH);

void TCARLTM99::FormCreate() {
    tabella.set_sql("select * from ltm where progressivo = :progressivo");
    TFORMBASE::FormCreate();
    corpo.set_layout(Column{v_art_codice, Row{v_art_descrizione1, v_art_descrizione2}, v_valore_base,
                            Row{v_quantita_totale, v_quantita_riga_documento}, Stretch{},
                            Row{Stretch{}, v_conferma, v_lettore, v_manuale, v_annulla}});
    v_art_descrizione1.set_label("descrizione");
    for (trznumericedit_zt* quantita : {&v_quantita_totale, &v_quantita_riga_documento})
        quantita->set_format(formato_numero_vuoto(sessione.decimali_max_quantita));
    applica_case_lotti(v_valore_base);
}

void TCARLTM99::FormShow() {
    TFORMBASE::FormShow();
    origine = origine_riga::da_codice(codice);
    tabella.open();
    lotti.apri();
    visarc_filtro_01 = dati.art_codice;
    visarc_filtro_02 = "si";
    v_art_codice.set_value(dati.art_codice);
    v_quantita_riga_documento.set_value(dati.quantita);
    v_quantita_totale.set_value(0);
    v_valore_base.set_value(lotti.primo_lotto_ddt());
}

bool TCARLTM99::quadra() const {
    return v_quantita_totale.number() == dati.quantita;
}

bool TCARLTM99::FormCloseQuery() {
    if (ARC.dit["controllo_quadratura_lotti"] != "si" || quadra() ||
        messaggio(msg::domanda_no, "la quantità inserita è diversa da quella della riga documento") == msg::si)
        return true;
    manuale = false;
    return false;
}

void TCARLTM99::visualizza_collegato(bool obbligatorio) {
    if (v_valore_base.focused() && lotti.da_ddt())
        lotti.scegli_lotto_ddt(v_valore_base);
    else
        TFORMBASE::visualizza_collegato(obbligatorio);
}

void TCARLTM99::v_valore_baseKeyDown(ui::Key& key) {
    if (key.take(Qt::Key_Return))
        v_confermaClick();
    else if (key.take(Qt::Key_F9))
        genera_matricole();
}

void TCARLTM99::v_confermaClick() {
    const QString lotto = v_valore_base.text().trimmed();
    if (!lotto.isEmpty() && conferma_lotto(lotto) && lotti.movimento_di(origine, lotto).is_null() &&
        lotti.controllo_lotto_ddt(lotto)) {
        scrivi_matricola(lotto);
        lotti.rileggi_ddt();
    }
    if (ARC.dit["chiusura_automatica_lotti"] == "si" && quadra())
        return Close();
    v_valore_base.set_focus();
    v_valore_base.select_all();
}

bool TCARLTM99::conferma_lotto(const QString& lotto) const {
    if (dati.esistenza != "decrementa")
        return lotti.conferma_carico(lotto);
    return !lotti.controlla_esistenza() || lotti.esiste(lotto) ||
           messaggio(msg::domanda_no, "il lotto dell'articolo non esiste\rconferma per proseguire l'inserimento") ==
               msg::si;
}

void TCARLTM99::genera_matricole() {
    const auto serie = lotti.chiedi_serie();
    if (!serie)
        return;
    lotti.per_ogni_matricola(*serie, [this](const QString& matricola) {
        v_valore_base.set_value(matricola);
        if (lotti.controllo_lotto_ddt(matricola))
            scrivi_matricola(matricola);
    });
    lotti.rileggi_ddt();
    v_valore_base.select_all();
}

void TCARLTM99::v_lettoreClick() {
    const auto lettore = crea_finestra<finestra_lettore>("LTTERLASINH");
    if (!lettore)
        return;
    lettore->codice_terlas = "CARLTM99";
    lettore.form->ShowModal();
    if (lettore->conferma)
        acquisisci(lettore->lotti_letti());
    v_valore_base.clear();
    v_valore_base.set_focus();
}

void TCARLTM99::acquisisci(const QStringList& letti) {
    for (const QString& lotto : letti) {
        if (lotto.isEmpty())
            continue;
        if (const Variant id = lotti.movimento_di(origine, lotto); id.is_null()) {
            scrivi_matricola(lotto);
        } else {
            ARC.arcdit.execute("update ltm set quantita = quantita + 1 where id = :id", id);
            conta_matricola();
        }
    }
    lotti.rileggi_ddt();
    if (const qsizetype senza_lotto = letti.count(QString()); senza_lotto > 0)
        messaggio(msg::avviso, "letture senza codice lotto, non memorizzate: " + QString::number(senza_lotto));
}

void TCARLTM99::v_manualeClick() {
    manuale = true;
    Close();
}

void TCARLTM99::scrivi_matricola(const QString& lotto) {
    // A movement that the database refused must not be posted again by the next one.
    const auto scarta = qScopeGuard([this] { tabella.cancel(); });
    tabella.append();
    assegna_campi(tabella, origine.colonne());
    assegna_campi(tabella, lotti.campi_riga());
    assegna_campi(
        tabella,
        {{"progressivo", setta_valore_generatore(ARC.arcdit, "ltm_progressivo")}, {"lotto", lotto}, {"quantita", 1}});
    tabella.post();
    conta_matricola();
}

void TCARLTM99::conta_matricola() {
    v_quantita_totale.set_value(v_quantita_totale.number() + 1);
}

} // namespace zt
