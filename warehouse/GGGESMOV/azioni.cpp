// The actions that leave the movement's stock alone: labels, pictures, the source document, the supplier's code,
// non-conformities, the article's programs and the consignment-load print.

#include "core/finestre.h"
#include "core/messaggi.h"
#include "core/numeri.h"
#include "core/programmi.h"
#include "warehouse/GGCODARTFR.h"
#include "warehouse/GGGESMOV.h"
#include "warehouse/GGGESMOV/calcoli.h"
#include "warehouse/GGSTACAR23.h"
#include "warehouse/documento_origine.h"
#include "warehouse/elenco_etichette.h"
#include "warehouse/non_conformita.h"
#include "warehouse/uso_elenco_etichette.h"

namespace zt {
namespace {

const QString elenco_etichette = "etiartmo";

/// The rows of a movement with what their labels need, and the lot movements of each.
constexpr auto righe_etichette = R"(
    select mmr.riga, mmr.art_codice, mmr.quantita, art.descrizione1, art.descrizione2, art.tum_codice,
        art.etichetta_singola
    from mmr
    inner join art on art.codice = mmr.art_codice
    where mmr.progressivo = :progressivo
    order by mmr.riga)";

constexpr auto lotti_etichette = R"(
    select doc_riga_origine riga, lotto, quantita
    from ltm
    where documento_origine = 'movimenti magazzino' and doc_progressivo_origine = :progressivo
    order by doc_riga_origine, id)";

struct ard_movimento {
    int progressivo = 0;
    QString pathname;
};

/// The first picture attached to the movement.
std::optional<ard_movimento> immagine_movimento(const QString& tabella, int progressivo) {
    const auto ard = ARC.arcdit.select("select progressivo, pathname from ard where tipo_archivio_zt = :tabella and "
                                       "progressivo_archivio_zt = :progressivo order by progressivo limit 1",
                                       tabella, progressivo);
    if (ard.empty())
        return std::nullopt;
    return ard_movimento{.progressivo = ard["progressivo"].integer(), .pathname = ard["pathname"].text()};
}

} // namespace

ui::ToolButton& TGESMOV::azione(QString nome, QString caption, QString hint, QString icona, ui::Handler on_click) {
    return add<ui::ToolButton>(std::move(nome), {.caption = std::move(caption),
                                                 .hint = std::move(hint),
                                                 .icon = std::move(icona),
                                                 .enabled = false,
                                                 .on_click = std::move(on_click)});
}

void TGESMOV::abilitazioni_testata() {
    const bool memorizzato = tabella.is_open() && tabella.state() == sql::State::browse && !tabella.empty() &&
                             tabella["progressivo"].integer() != 0;
    const bool sul_codice = parte_attiva == "pannello_codice";
    tool_assegna_immagine.set_enabled(sul_codice && memorizzato && !sola_lettura());
    tool_visualizza_immagine.set_enabled(sul_codice && memorizzato);
    v_documento_origine.set_enabled(memorizzato && !tabella["documento_origine"].text().isEmpty());
    v_carico_mercatino.set_enabled(memorizzato && tabella["tipo_documento"] == "carico mercatino" &&
                                   tabella["cfg_tipo"] == "F");
}

// Labels.

void TGESMOV::etichette_riga() {
    if (tabella_righe["riga"].integer() == 0)
        return;
    if (messaggio(msg::domanda_no, "conferma per generare etichette per la singola riga") == msg::si) {
        const double quantita = tabella_righe["quantita"].number();
        sessione.valori_passati[0] = tabella_righe["art_codice"].text();
        sessione.valori_passati[1] = quantita;
        sessione.valori_passati[2] =
            movimenti::costo_unitario(tabella_righe["importo"].number(), quantita, sessione.decimali_prezzo_acq);
        esegui_programma("ETIART");
        return;
    }
    const auto elenco = uso_elenco_etichette::prendi();
    if (elenco && prepara_etichette(tabella["progressivo"].integer()))
        stampa_elenco_etichette(tmo["stampa_lotto_etichette"].text());
}

bool TGESMOV::prepara_etichette(int progressivo) {
    const QString causale =
        ARC.arcdit.value("select tmo_codice from mmt where progressivo = :progressivo", progressivo).text();
    const bool per_lotto =
        ARC.arcdit.value("select stampa_lotto_etichette from tmo where codice = :codice", causale) == "si";
    const auto righe = ARC.arcdit.select(righe_etichette, progressivo);
    std::multimap<int, std::pair<QString, double>> lotti;
    if (per_lotto)
        for (const auto& lotto : ARC.arcdit.select(lotti_etichette, progressivo))
            lotti.emplace(lotto["riga"].integer(), std::pair{lotto["lotto"].text(), lotto["quantita"].number()});

    int scritte = 0;
    sql::Transaction transazione(ARC.arcsor);
    svuota_tabella_utente(elenco_etichette);
    const auto scrivi = [&](const sql::Record& riga, double quantita, const QString& lotto) {
        const int etichette = movimenti::etichette_riga(quantita, riga["etichetta_singola"] == "si");
        if (etichette == 0)
            return;
        ARC.arcsor.execute("insert into etiartmo (utn_codice, codice, quantita, art_descrizione1, art_descrizione2, "
                           "art_tum_codice, riga, colli, confezioni, etichette, lot_codice) values (:utn_codice, "
                           ":codice, :quantita, :descrizione1, :descrizione2, :tum_codice, :riga, 0, 0, :etichette, "
                           ":lotto)",
                           sessione.utente_corrente, riga["art_codice"].value(), quantita, riga["descrizione1"].value(),
                           riga["descrizione2"].value(), riga["tum_codice"].value(), riga["riga"].value(), etichette,
                           lotto);
        ++scritte;
    };
    for (const auto& riga : righe) {
        const auto [primo, ultimo] = lotti.equal_range(riga["riga"].integer());
        if (primo == ultimo)
            scrivi(riga, riga["quantita"].number(), {});
        for (auto lotto = primo; lotto != ultimo; ++lotto)
            scrivi(riga, lotto->second.second, lotto->second.first);
    }
    transazione.commit();
    return scritte > 0;
}

void TGESMOV::stampa_elenco_etichette(const QString& stampa_lotto_etichette) {
    const auto etichette = crea_finestra<finestra_etichette>("ETIART");
    if (!etichette)
        return;
    etichette->tabella_ordinamento_gestioni = elenco_etichette;
    etichette->stampa_lotto_etichette = stampa_lotto_etichette;
    etichette->origine = "magazzino";
    etichette.form->ShowModal();
}

void TGESMOV::etichette_movimento_nuovo(int progressivo) {
    const auto causale = ARC.arcdit.select("select tmo.stampa_immediata_etichette, tmo.stampa_lotto_etichette "
                                           "from mmt inner join tmo on tmo.codice = mmt.tmo_codice "
                                           "where mmt.progressivo = :progressivo",
                                           progressivo);
    if (causale["stampa_immediata_etichette"] != "si")
        return;
    const auto elenco = uso_elenco_etichette::prendi();
    if (elenco && prepara_etichette(progressivo))
        stampa_elenco_etichette(causale["stampa_lotto_etichette"].text());
}

// Pictures.

void TGESMOV::assegna_immagine() {
    const int progressivo = tabella["progressivo"].integer();
    if (progressivo == 0)
        return;
    if (const auto immagine = immagine_movimento(tabella_tablename, progressivo)) {
        messaggio(msg::informazione, "è già stata associata un'immagine a questo documento\rper eseguire una nuova "
                                     "assegnazione bisogna annullare la vecchia");
        sessione.valori_passati[0] = QString();
        sessione.valori_passati[1] = 0;
        esegui_programma("GESARD", immagine->progressivo);
        return;
    }
    sessione.valori_passati[0] = tabella_tablename;
    sessione.valori_passati[1] = progressivo;
    esegui_programma("GESARD");
}

void TGESMOV::visualizza_immagine() {
    if (const auto immagine = immagine_movimento(tabella_tablename, tabella["progressivo"].integer())) {
        apri_documento(immagine->pathname);
        return;
    }
    if (messaggio(msg::domanda, "non esiste nessuna immagine associata a questo documento\rè possibile eseguire una "
                                "ricerca generica su tutti i tipi documento") != msg::si)
        return;
    sessione.valori_passati[0] = tabella["data_documento"].value();
    sessione.valori_passati[1] = tabella["numero_documento"].value();
    esegui_programma("SITARD");
}

// The source document.

void TGESMOV::apri_documento_origine() {
    const QString documento = tabella["documento_origine"].text();
    if (documento == "movimenti magazzino") {
        messaggio(msg::errore,
                  "il documento deriva dal movimento di magazzino: " + tabella["doc_progressivo_origine"].text() +
                      "\rmoficarlo direttamente da questo programma");
        return;
    }
    if (documento.left(15) == "vendita negozio") {
        messaggio(msg::errore,
                  "il documento deriva da una vendita negozio e non è possibile eseguire la sua gestione diretta");
        return;
    }
    const QString programma = programma_documento_origine(documento);
    if (programma.isEmpty())
        return;
    sessione.valori_passati[29] = tabella_righe.empty() ? Variant(0) : tabella_righe["doc_riga_origine"].value();
    esegui_programma(programma, tabella["doc_progressivo_origine"], false);
}

// The supplier's code.

void TGESMOV::articolo_fornitore() {
    if (tabella["cfg_tipo"] == "F" && !tabella_righe["art_codice"].text().isEmpty())
        assegna_codice_articolo_fornitore(tabella["cfg_codice"].text(), tabella_righe["art_codice"].text());
}

// Non-conformities.

void TGESMOV::crea_non_conformita() {
    const auto nca = crea_nca();
    if (!nca || tabella_righe["riga"].integer() == 0)
        return;
    nca->data_registrazione = tabella["data_registrazione"].date();
    nca->art_codice = tabella_righe["art_codice"].text();
    nca->frn_codice.clear();
    nca->quantita_lotto = tabella_righe["quantita"].number();
    nca->modulo_origine.clear();
    nca->documento_origine = "movimenti magazzino";
    nca->doc_progressivo_origine = tabella_righe["progressivo"].integer();
    nca->doc_riga_origine = tabella_righe["riga"].integer();
    nca->crea_nct();
}

void TGESMOV::assegna_non_conformita() {
    const auto nca = crea_nca();
    if (!nca)
        return;
    nca->art_codice = v_art_codice.text().trimmed();
    nca->tnc_codice.clear();
    nca->modulo_origine.clear();
    const bool riga_memorizzata = tabella_righe.state() != sql::State::insert && tabella_righe["riga"].integer() != 0;
    nca->documento_origine = riga_memorizzata ? "movimenti magazzino" : "";
    nca->doc_progressivo_origine = riga_memorizzata ? tabella_righe["progressivo"].integer() : 0;
    nca->doc_riga_origine = riga_memorizzata ? tabella_righe["riga"].integer() : 0;
    nca->assegna_nct();
    progressivo_nca = nca->progressivo;
    tac_codice_nca = progressivo_nca == 0 ? QString() : nca->tac_codice;
    if (progressivo_nca == 0 || !modifica_dataset(tabella_righe))
        return;
    tabella_righe["art_codice"] = nca->art_codice;
    tabella_righe["quantita"] = nca->quantita_non_conforme;
    art_controllo(false);
    calcola_importi();
}

void TGESMOV::registra_non_conformita() {
    const int progressivo = std::exchange(progressivo_nca, 0);
    const QString azione_nca = std::exchange(tac_codice_nca, {});
    const auto nca = progressivo == 0 ? nullptr : crea_nca();
    if (!nca)
        return;
    nca->progressivo = progressivo;
    nca->data_registrazione = tabella["data_registrazione"].date();
    nca->tac_codice = azione_nca;
    nca->documento_origine = "movimenti magazzino";
    nca->doc_progressivo_origine = tabella_righe["progressivo"].integer();
    nca->doc_riga_origine = tabella_righe["riga"].integer();
    nca->crea_ncr();
}

// The article's programs.

void TGESMOV::apri_programma_articolo(const QString& programma) {
    const QString articolo = v_art_codice.text().trimmed();
    if (articolo.isEmpty()) {
        messaggio(msg::informazione, "manca il codice articolo");
        return;
    }
    esegui_programma(programma, articolo);
}

// The consignment load.

void TGESMOV::stampa_carico_mercatino() {
    const auto stampa = crea_finestra<TSTACAR23>("STACAR23");
    if (!stampa)
        return;
    stampa->progressivo_passato = tabella["progressivo"].integer();
    stampa.form->ShowModal();
}

} // namespace zt
