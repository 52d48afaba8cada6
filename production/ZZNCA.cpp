#include "production/ZZNCA.h"

#include "core/contatori.h"
#include "core/lookup.h"
#include "production/GGEVANCA.h"
#include "production/GGEVATAC.h"

namespace zt {
namespace {

std::unique_ptr<servizio_nca> nuovo_tnca() {
    return std::make_unique<tnca>();
}

[[maybe_unused]] const auto fabbrica_registrata = fabbrica_nca = nuovo_tnca;

constexpr const char* legata_alla_riga =
    "documento_origine = :tipo and doc_progressivo_origine = :documento and doc_riga_origine = :riga";

QString tipo_documento(const QString& documento, const QString& modulo) {
    return (documento + ' ' + modulo).trimmed();
}

/// 0 for none. Actions typed by hand have no kind, and belong to no document row.
int nct_della_riga(const QString& tipo, int documento, int riga) {
    if (tipo.isEmpty())
        return 0;
    const QString testo = QString("select min(progressivo) from ncr where ") + legata_alla_riga;
    return ARC.arcdit.value(testo, tipo, documento, riga).integer();
}

QString gia_esistente(int progressivo) {
    return "esiste già un documento di non conformità con progressivo [" + QString::number(progressivo) +
           "]\r\nlegata al riferimento selezionato";
}

} // namespace

void apri_documento_su_riga(const QString& programma, int progressivo, int riga) {
    constexpr int riga_passata = 29;
    if (riga != 0)
        sessione.valori_passati[riga_passata] = riga;
    esegui_programma(programma, progressivo);
}

QString tnca::tipo_origine() const {
    return tipo_documento(documento_origine, modulo_origine);
}

int tnca::nct_di_origine() const {
    return nct_della_riga(tipo_origine(), doc_progressivo_origine, doc_riga_origine);
}

void tnca::crea_nct() {
    if (const int esistente = nct_di_origine(); esistente != 0) {
        if (messaggio(msg::domanda_no, gia_esistente(esistente) + "\r\n\r\nconferma per effettuare la gestione"))
            apri_documento_su_riga("GESNCA", esistente);
        return;
    }

    Variant tipo = "";
    lookup_archivio(ARC.arcdit, "tnc", "TNC", tipo, {.programma_gestione = "gestnc"});
    if (tipo.is_blank())
        return;
    tnc_codice = tipo.text();
    if (!scegli_azione())
        return;

    progressivo = setta_valore_generatore(ARC.arcdit, "nct_progressivo");
    sql::Transaction transazione(ARC.arcdit);
    inserisci_testata();
    const int riga = inserisci_riga();
    transazione.commit();
    apri_documento_su_riga("GESNCA", progressivo, riga);
}

void tnca::inserisci_testata() {
    const bool in_ingresso = modulo_origine == "acq" && documento_origine != "ddt clienti";
    ARC.arcdit.insert("nct", {{"progressivo", progressivo},
                              {"data_registrazione", data_registrazione},
                              {"tnc_codice", tnc_codice},
                              {"art_codice", art_codice},
                              {"frn_codice", frn_codice},
                              {"quantita_lotto", quantita_lotto},
                              {"documento_origine", in_ingresso ? tipo_origine() : ""},
                              {"doc_progressivo_origine", in_ingresso ? doc_progressivo_origine : 0},
                              {"doc_riga_origine", in_ingresso ? doc_riga_origine : 0}});
}

void tnca::assegna_nct() {
    if (tnc_codice.isEmpty())
        scegli_nct();
    if (progressivo != 0) {
        scegli_azione();
        return;
    }
    art_codice.clear();
    quantita_non_conforme = 0;
}

void tnca::scegli_nct() {
    if (const int esistente = nct_di_origine(); esistente != 0) {
        progressivo = 0;
        messaggio(msg::avviso, gia_esistente(esistente));
        return;
    }
    const auto scelta = ui::create<TEVANCA>();
    scelta->frn_codice = frn_codice;
    scelta->art_codice = art_codice;
    scelta->ShowModal();
    progressivo = scelta->progressivo;
    art_codice = scelta->art_codice;
    quantita_non_conforme = scelta->quantita_non_conforme;
    tnc_codice = scelta->tnc_codice;
}

bool tnca::scegli_azione() {
    const auto scelta = ui::create<TEVATAC>();
    scelta->tnc_codice = tnc_codice;
    scelta->ShowModal();
    if (!scelta->tac_codice.isEmpty()) {
        tac_codice = scelta->tac_codice;
        return true;
    }
    progressivo = 0;
    art_codice.clear();
    quantita_non_conforme = 0;
    tnc_codice.clear();
    messaggio(msg::avviso, "azione non assegnata, il movimento di non conformità\r\nnon verrà eseguito");
    return false;
}

void tnca::crea_ncr() {
    const bool esiste = ARC.arcdit.exists("select id from nct where progressivo = :progressivo", progressivo);
    apri_documento_su_riga("GESNCA", progressivo, esiste ? inserisci_riga() : 0);
}

int tnca::inserisci_riga() {
    const int riga =
        ARC.arcdit.value("select max(riga) from ncr where progressivo = :progressivo", progressivo).integer() + 1;
    ARC.arcdit.insert("ncr", {{"progressivo", progressivo},
                              {"riga", riga},
                              {"data_registrazione", data_registrazione},
                              {"tac_codice", tac_codice},
                              {"documento_origine", tipo_origine()},
                              {"doc_progressivo_origine", doc_progressivo_origine},
                              {"doc_riga_origine", doc_riga_origine}});
    return riga;
}

void tnca::crea_ncr_derivata() {
    const int precedente =
        nct_della_riga(tipo_documento(documento_ricerca, modulo_ricerca), progressivo_ricerca, riga_ricerca);
    if (precedente == 0 || nct_di_origine() != 0)
        return;
    progressivo = precedente;
    tnc_codice = ARC.arcdit.value("select tnc_codice from nct where progressivo = :progressivo", progressivo).text();
    if (scegli_azione())
        crea_ncr();
}

void tnca::cancella_nct() {
    const int testata = nct_di_origine();
    if (testata == 0)
        return;
    const QString conteggio =
        QString("select count(*) from ncr where progressivo in (select progressivo from ncr where %1)")
            .arg(legata_alla_riga);
    if (ARC.arcdit.value(conteggio, tipo_origine(), doc_progressivo_origine, doc_riga_origine).integer() > 1) {
        messaggio(msg::avviso, "il documento di non conformità non può essere cancellato\r"
                               "perché è già stato movimentato");
        return apri_documento_su_riga("GESNCA", testata);
    }

    messaggio(msg::informazione, "il documento di non conformità verrà cancellato");
    sql::Transaction transazione(ARC.arcdit);
    ARC.arcdit.execute("delete from ncr where progressivo = :progressivo", testata);
    ARC.arcdit.execute("delete from nct where progressivo = :progressivo", testata);
    transazione.commit();
}

void tnca::cancella_ncr() {
    if (!tipo_origine().isEmpty())
        ARC.arcdit.execute(QString("delete from ncr where ") + legata_alla_riga, tipo_origine(),
                           doc_progressivo_origine, doc_riga_origine);
}

} // namespace zt
