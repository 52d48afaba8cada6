// What a stored or deleted row writes: fulfilment of orders, lots, locations, job orders, toll processing, the same
// row of the linked movement, and the purchase price lists.

#include "core/contatori.h"
#include "core/numeri.h"
#include "documents/postings/ZZLIBRERIE.h"
#include "warehouse/GGGESMOV.h"
#include "warehouse/GGGESMOV/calcoli.h"
#include "warehouse/non_conformita.h"

namespace zt {
namespace {

origine_riga origine_di(int progressivo, int riga) {
    return {
        .documento_origine = "movimenti magazzino", .doc_progressivo_origine = progressivo, .doc_riga_origine = riga};
}

origine_riga origine_di(const sql::Dataset& riga) {
    return origine_di(riga["progressivo"].integer(), riga["riga"].integer());
}

bool ha_registrazioni(const QString& tabella, const origine_riga& origine) {
    return !ARC.arcdit
                .select("select id from " + tabella + " where " + condizione_origine(tabella) + " limit 1",
                        origine.colonne())
                .empty();
}

void cancella_registrazioni(const QString& tabella, const origine_riga& origine) {
    ARC.arcdit.execute("delete from " + tabella + " where " + condizione_origine(tabella), origine.colonne());
}

QString riga_e_articolo(const sql::Dataset& riga) {
    return riga["riga"].text() + "  codice articolo " + riga["art_codice"].text() + "\r";
}

} // namespace

void TGESMOV::after_post_righe() {
    const QString articolo = tabella_righe["art_codice"].text();
    const double quantita = tabella_righe["quantita"].number();

    if (esiste_righe) {
        evadi_ordine("opt", vecchio_riga.art_codice, true, vecchio_riga.quantita);
        evadi_ordine("olt", vecchio_riga.art_codice, true, vecchio_riga.quantita);
    }
    evadi_ordine("opt", articolo, false, quantita);
    evadi_ordine("olt", articolo, false, quantita);

    if (esiste_righe) {
        if (articolo != vecchio_riga.art_codice)
            riallinea_articolo_variato();
        else
            riallinea_riga_variata();
        if (tabella_righe["tma_codice"].text() != vecchio_riga.tma_codice)
            lotti_seguono_deposito();
    } else {
        registra_riga_nuova();
    }

    if (progressivo_collegato_modifica != 0) {
        aggiorna_movimento_collegato("post");
        progressivo_collegato_modifica = 0;
    }
    registra_non_conformita();
    leggi_esistenze();
    if (aggiorna_listini_acquisti != "nessuno" && !assegna_spese_trasporto && tabella["cfg_tipo"] == "F" &&
        !tabella["cfg_codice"].text().isEmpty() && tabella_righe["prezzo"].number() != 0)
        aggiorna_listini_riga();
    TGESDOC::after_post_righe();
}

void TGESMOV::riallinea_articolo_variato() {
    const origine_riga origine = origine_di(tabella_righe);
    if (ha_registrazioni("ltm", origine))
        messaggio(msg::avviso, "essendo variato il codice articolo della riga\rverranno cancellati i "
                               "movimenti dell'archivio lotti");
    cancella_registrazioni("ltm", origine);
    cancella_registrazioni("ubm", origine);
    crea_ubicazioni_riga(tabella, tabella_righe);
    if (ha_registrazioni("cmm", origine))
        messaggio(msg::avviso, "essendo variato il codice articolo della riga\rverranno cancellati i "
                               "movimenti dell'archivio commesse");
    cancella_registrazioni("cmm", origine);
}

void TGESMOV::riallinea_riga_variata() {
    const origine_riga origine = origine_di(tabella_righe);
    const double quantita = tabella_righe["quantita"].number();
    const bool quantita_variata = arrotonda(4, quantita) != arrotonda(4, vecchio_riga.quantita);
    const bool valore_variato =
        arrotonda_importo(tabella_righe["importo_euro"].number() + tabella_righe["importo_spese_euro"].number()) !=
        arrotonda_importo(vecchio_riga.importo_euro + vecchio_riga.spese_euro);
    const bool commessa_variata = tabella_righe["cms_codice"].text() != vecchio_riga.cms_codice ||
                                  tabella_righe["tipologia"].text() != vecchio_riga.tipologia;
    if ((valore_variato || commessa_variata || quantita_variata) && ha_registrazioni("cmm", origine)) {
        messaggio(msg::avviso, "essendo variati la commessa, la quantità o l'importo della riga " +
                                   riga_e_articolo(tabella_righe) + "è necessario riallineare l'archivio commesse");
        crea_commesse_riga("", tabella, tabella_righe);
    }
    if (quantita_variata) {
        const QString avviso = "essendo variata la quantità della riga " + riga_e_articolo(tabella_righe);
        if (ha_registrazioni("ltm", origine)) {
            messaggio(msg::avviso, avviso + "è necessario riallineare l'archivio lotti");
            crea_lotti_riga(tabella, tabella_righe, true);
        }
        if (ARC.dit["ubicazione_multipla"] == "si" && ha_registrazioni("ubm", origine)) {
            messaggio(msg::avviso, avviso + "è necessario riallineare l'archivio delle ubicazioni");
            crea_ubicazioni_riga(tabella, tabella_righe);
        }
        if (ha_registrazioni("lct", origine) || ha_registrazioni("lcr", origine)) {
            messaggio(msg::avviso, avviso + "è necessario riallineare l'archivio delle lavorazioni conto terzi");
            gestione_conto_terzi_riga();
        }
    }
}

void TGESMOV::registra_riga_nuova() {
    const QString articolo = tabella_righe["art_codice"].text();
    if (commesse == "si")
        crea_commesse_riga("", tabella, tabella_righe);
    if (!lettore) {
        art.open(articolo);
        if (art["lotti"] == "si" && lotti == "si")
            crea_lotti_riga(tabella, tabella_righe, false);
        crea_ubicazioni_riga(tabella, tabella_righe);
    }
    gestione_conto_terzi_riga();
    if (esiste_documento && !tabella["tmo_codice_collegato"].text().isEmpty() && !generazione_collegato)
        messaggio(msg::avviso, "il movimento collegato non verrà aggiornato\rla nuova riga va inserita manualmente");
    if (!lettore)
        scrivi_lotto_singolo();
}

void TGESMOV::lotti_seguono_deposito() {
    const origine_riga origine = origine_di(tabella_righe);
    if (!ha_registrazioni("ltm", origine))
        return;
    messaggio(msg::avviso,
              "essendo variato il codice deposito della riga\rverranno aggiornati i movimenti dell'archivio lotti");
    auto valori = origine.colonne();
    valori.emplace_back("tma_codice", tabella_righe["tma_codice"].text());
    ARC.arcdit.execute("update ltm set tma_codice = :tma_codice where " + condizione_origine("ltm"), valori);
}

void TGESMOV::scrivi_lotto_singolo() {
    if (gestione_lotto_singolo != "si" || codice_lotto_matricola_singolo.isEmpty() ||
        tabella_righe["quantita"].number() == 0)
        return;
    ARC.arcdit.execute(
        "insert into ltm (progressivo, art_codice, lotto, tma_codice, doc_progressivo_origine, data_registrazione, "
        "quantita, esistenza, documento_origine, doc_riga_origine, cfg_tipo, cfg_codice, data_documento, "
        "serie_documento, numero_documento) values (:progressivo, :art_codice, :lotto, :tma_codice, "
        ":doc_progressivo_origine, :data_registrazione, :quantita, :esistenza, 'movimenti magazzino', "
        ":doc_riga_origine, :cfg_tipo, :cfg_codice, :data_documento, :serie_documento, :numero_documento)",
        sql::Values{{"progressivo", setta_valore_generatore(ARC.arcdit, "LTM_PROGRESSIVO")},
                    {"art_codice", tabella_righe["art_codice"].text()},
                    {"lotto", codice_lotto_matricola_singolo},
                    {"tma_codice", tabella_righe["tma_codice"].text()},
                    {"doc_progressivo_origine", tabella_righe["progressivo"].integer()},
                    {"data_registrazione", tabella["data_registrazione"].date()},
                    {"quantita", tabella_righe["quantita"].number()},
                    {"esistenza", tmo_esistenza},
                    {"doc_riga_origine", tabella_righe["riga"].integer()},
                    {"cfg_tipo", tabella["cfg_tipo"].text()},
                    {"cfg_codice", tabella["cfg_codice"].text()},
                    {"data_documento", tabella["data_documento"].date()},
                    {"serie_documento", tabella["serie_documento"].text()},
                    {"numero_documento", tabella["numero_documento"].number()}});
    codice_lotto_matricola_singolo.clear();
}

void TGESMOV::before_delete_righe() {
    TGESDOC::before_delete_righe();
    salva_valori_riga();
    evadi_ordine("opt", vecchio_riga.art_codice, true, vecchio_riga.quantita);
    evadi_ordine("olt", vecchio_riga.art_codice, true, vecchio_riga.quantita);
    if (const auto nca = crea_nca()) {
        nca->documento_origine = "movimenti magazzino";
        nca->doc_progressivo_origine = tabella_righe["progressivo"].integer();
        nca->doc_riga_origine = tabella_righe["riga"].integer();
        nca->cancella_ncr();
    }
    aggiorna_disposto_giro(vecchio_riga.quantita);
}

/// A movement that feeds a production order's raw-material round lowers what the order's row has still to receive.
void TGESMOV::aggiorna_disposto_giro(double variazione) {
    if (tabella["documento_origine"] != "ordini produzione giro m.p.")
        return;
    ARC.arcdit.execute(
        "update opr inner join opt on opt.progressivo = opr.progressivo "
        "set opr.quantita_disposta = opr.quantita_disposta - :variazione "
        "where opr.progressivo = :progressivo and opr.riga = :riga and opt.tma_codice_materie_prime = :tma_codice",
        variazione, tabella["doc_progressivo_origine"].integer(), tabella_righe["doc_riga_origine"].integer(),
        tabella_righe["tma_codice"].text());
}

void TGESMOV::after_delete_righe() {
    if (progressivo_collegato_modifica != 0) {
        aggiorna_movimento_collegato("delete");
        progressivo_collegato_modifica = 0;
    }
    TGESDOC::after_delete_righe();
}

/// The fulfilment of the production order ("opt") or work order ("olt") that the movement serves.
void TGESMOV::evadi_ordine(const QString& tabella_ordine, const QString& art_codice, bool storna, double quantita) {
    const QString righe_ordine = tabella_ordine == "opt" ? "opr" : "olr";
    const int ordine = tabella[tabella_ordine + "_progressivo"].integer();
    if (ordine == 0)
        return;
    const double variazione = storna ? -arrotonda(4, quantita) : quantita;
    const QString tipo = tabella_righe[tabella_ordine + "_tipo_articolo"].text();
    if (tipo == "finito") {
        ARC.arcdit.execute("update " + tabella_ordine +
                               " set quantita_evasa = round(quantita_evasa + :variazione, 4) where progressivo = :p",
                           variazione, ordine);
        ARC.arcdit.execute("update " + tabella_ordine +
                               " set situazione = case when quantita <= quantita_evasa then 'evaso' "
                               "when quantita_evasa <> 0 then 'evaso parziale' else 'inserito' end "
                               "where progressivo = :p",
                           ordine);
    } else if (tipo == "componente") {
        const Variant id = ARC.arcdit.value("select id from " + righe_ordine +
                                                " where progressivo = :p and art_codice = :a order by riga limit 1",
                                            ordine, art_codice);
        if (!id.is_blank())
            ARC.arcdit.execute("update " + righe_ordine +
                                   " set quantita_evasa = round(quantita_evasa + :variazione, 4) where id = :id",
                               variazione, id);
    }
}

void TGESMOV::crea_commesse_riga(const QString& modo, sql::Dataset& testata, sql::Dataset& riga, int progressivo,
                                 int numero_riga, const QString& tmo_codice) {
    const bool crea_collegato = modo == "crea collegato";
    const origine_riga origine = crea_collegato ? origine_di(progressivo, numero_riga) : origine_di(riga);
    const bool solo_spese = testata["documento_origine"] == "ordini produzione" &&
                            testata["doc_riga_origine"].integer() == 0 && ARC.dit["solo_spese_mov_commesse"] == "si";
    // The job order is kept in the company's currency, whichever part of the row it takes.
    const double importo =
        movimenti::importo_movimento_commessa({.importo = riga["importo"].number(),
                                               .importo_euro = riga["importo_euro"].number(),
                                               .importo_spese_euro = riga["importo_spese_euro"].number()},
                                              solo_spese, ARC.dit["solo_materiale_mov_commesse"] == "si");
    const auto causale = ARC.arcdit.select(
        "select descrizione, esistenza, commesse, tipo_movimento_commesse from tmo where codice = :codice",
        crea_collegato ? tmo_codice : testata["tmo_codice"].text());
    if (causale["commesse"] != "si")
        return;
    QString tipo = causale["esistenza"] == "decrementa" ? "ricavo" : "costo";
    int segno = 1;
    if (const QString altro = causale["tipo_movimento_commesse"].text(); !altro.isEmpty() && altro != tipo) {
        tipo = altro;
        segno = -1;
    }
    if (riga["quantita"].number() == 0)
        return;
    crea_cmm(origine,
             {.numero_documento = testata["numero_documento"].number(),
              .data_documento = testata["data_documento"].date(),
              .data_registrazione = testata["data_registrazione"].date(),
              .serie_documento = testata["serie_documento"].text(),
              .cfg_tipo = testata["cfg_tipo"].text(),
              .cfg_codice = testata["cfg_codice"].text(),
              .art_codice = riga["art_codice"].text(),
              .descrizione = causale["descrizione"].text(),
              .costo_ricavo = tipo,
              .cms_codice = riga["cms_codice"].text(),
              .tipologia = riga["tipologia"].text(),
              .quantita = riga["quantita"].number(),
              .importo = importo},
             {.mostra_dialogo = modo == "aggiorna collegato" || (modo.isEmpty() && esiste_righe),
              .segno = segno,
              .tabella_riga = "mmr"});
}

void TGESMOV::crea_lotti_riga(sql::Dataset& testata, sql::Dataset& riga, bool esisteva) {
    if (riga["quantita"].number() == 0)
        return;
    const auto articolo = ARC.arcdit.select("select lotti from art where codice = :codice", riga["art_codice"].text());
    const auto causale = ARC.arcdit.select("select lotti, descrizione, esistenza from tmo where codice = :codice",
                                           testata["tmo_codice"].text());
    if (articolo["lotti"] != "si" || lotti != "si" || causale["lotti"] != "si")
        return;
    if (!esisteva && gestione_lotto_singolo == "si")
        return;
    crea_movimenti_lotti(origine_di(riga),
                         {.cfg_tipo = testata["cfg_tipo"].text(),
                          .cfg_codice = testata["cfg_codice"].text(),
                          .art_codice = riga["art_codice"].text(),
                          .tma_codice = riga["tma_codice"].text(),
                          .tmo_codice = testata["tmo_codice"].text(),
                          .esistenza = causale["esistenza"].text(),
                          .descrizione = causale["descrizione"].text(),
                          .serie_documento = testata["serie_documento"].text(),
                          .data_registrazione = testata["data_registrazione"].date(),
                          .data_documento = testata["data_documento"].date(),
                          .numero_documento = testata["numero_documento"].number(),
                          .quantita = riga["quantita"].number()},
                         {.chiedi_conferma = esisteva});
}

void TGESMOV::crea_ubicazioni_riga(sql::Dataset& testata, sql::Dataset& riga) {
    const auto causale = ARC.arcdit.select("select tipo_movimento, esistenza from tmo where codice = :codice",
                                           testata["tmo_codice"].text());
    if (causale["tipo_movimento"] != "normale" || riga["quantita"].number() == 0)
        return;
    crea_ubicazioni(
        origine_di(riga),
        {.tmo_codice = testata["tmo_codice"].text(),
         .art_codice = riga["art_codice"].text(),
         .tub_codice = ARC.arcdit.value("select tub_codice from art where codice = :c", riga["art_codice"]).text(),
         .data_registrazione = testata["data_registrazione"].date(),
         .tipo_movimento = movimenti::tipo_movimento_ubicazione(causale["esistenza"].text()),
         .quantita = riga["quantita"].number()},
        {.tma_codice = riga["tma_codice"].text(), .tabella_riga = "mmr"});
}

void TGESMOV::gestione_conto_terzi_riga() {
    if (tabella["cfg_tipo"] != "C" || tabella["cfg_codice"].text().isEmpty() ||
        tabella["data_documento"].date().empty() || tabella["numero_documento"].number() == 0 || conto_terzi != "si" ||
        tmo.empty() || tmo["esistenza"] != "incrementa")
        return;
    const origine_riga origine = origine_di(tabella_righe);
    const Variant lavorazione =
        ARC.arcdit.value("select progressivo from lct where " + condizione_origine("lct"), origine.colonne());
    apri_lavorazione_conto_terzi(origine, {.creazione_modifica = lavorazione.is_blank(),
                                           .cli_codice = tabella["cfg_codice"].text(),
                                           .serie_documento = tabella["serie_documento"].text(),
                                           .lct_progressivo = lavorazione.integer(),
                                           .data_registrazione = tabella["data_registrazione"].date(),
                                           .data_documento = tabella["data_documento"].date(),
                                           .art_codice = tabella_righe["art_codice"].text(),
                                           .numero_documento = tabella["numero_documento"].number(),
                                           .quantita = tabella_righe["quantita"].number()});
}

void TGESMOV::aggiorna_listini_riga() {
    if (assegna_spese_trasporto)
        return;
    const QString fornitore = tabella["cfg_codice"].text();
    const QString listino = ARC.arcdit.value("select tla_codice from frn where codice = :codice", fornitore).text();
    const double prezzo = tabella_righe["prezzo"].number();
    const listino_aggiornato scritto = aggiorna_listini_da_acquisto(
        {.frn_codice = fornitore,
         .art_codice = tabella_righe["art_codice"].text(),
         .tsm_codice = tabella_righe["tsm_codice"].text(),
         .tsm_codice_art = tabella_righe["tsm_codice_art"].text(),
         .prezzo = prezzo,
         .prezzo_base = prezzo,
         .data = tabella["data_registrazione"].date(),
         .tla_codice = listino,
         .aggiorna_listini_acquisti = aggiorna_listini_acquisti,
         .aggiorna_listini_vendita = aggiorna_listini_vendita,
         .usa_prezzo_lordo_listini_vendita = tmo["usa_prezzo_lordo_listini_vendita"].text()});
    if (!scritto.scritto || tmo["esegui_gestione_listini_acquisto"] != "si")
        return;
    if (scritto.tipo_aggiornamento == "fls") {
        sessione.valori_passati[0] = "F";
        sessione.valori_passati[1] = fornitore;
        sessione.valori_passati[2] = tabella_righe["art_codice"].text();
        esegui_programma("GESFLS");
    } else if (scritto.tipo_aggiornamento == "lsa") {
        esegui_programma("GESLSA", scritto.codice);
    }
}

/// Carries the change or deletion of a row over to the same row of the linked movement, when that still matches the
/// row as it was.
void TGESMOV::aggiorna_movimento_collegato(const QString& modo) {
    const int progressivo = progressivo_collegato_modifica;
    TMyQuery_zt mmt{ARC.arcdit, "select * from mmt where progressivo = :progressivo"};
    if (!mmt.open(progressivo))
        return;
    TMyQuery_zt mmr{ARC.arcdit, "select * from mmr where progressivo = :progressivo and riga = :riga"};
    mmr.open(progressivo, riga_origine_modifica);
    const bool coincide = !mmr.empty() && mmr["art_codice"].text() == vecchio_riga.art_codice &&
                          arrotonda(4, mmr["quantita"].number()) == arrotonda(4, vecchio_riga.quantita) &&
                          arrotonda(2, mmr["importo"].number()) == arrotonda(2, vecchio_riga.importo);
    if (!coincide) {
        messaggio(msg::errore, modo == "post" ? "il movimento di magazzino collegato non è stato aggiornato\rperchè "
                                                "i parametri (articolo, quantità o importo) non coincidono"
                                              : "il movimento di magazzino collegato non è stato cancellato\rperchè "
                                                "i parametri (articolo, quantità o importo) non coincidono");
        return;
    }
    if (modo == "delete") {
        mmr.remove();
        if (!ARC.arcdit.exists("select id from mmr where progressivo = :progressivo", progressivo))
            mmt.remove();
        return;
    }
    mmr.edit();
    for (const char* campo : {"art_codice", "quantita", "prezzo", "tsm_codice", "tsm_codice_art", "tipo_movimento",
                              "importo", "importo_euro", "importo_spese", "importo_spese_euro"})
        mmr[campo] = tabella_righe[campo].value();
    // The linked row moves stock as its own causale says, not as the mirror of this one.
    const QString esistenza =
        ARC.arcdit.value("select esistenza from tmo where codice = :codice", mmt["tmo_codice"]).text();
    if (const auto movimento = movimenti::movimento_quantita(esistenza, mmr["quantita"].number())) {
        mmr["quantita_entrate"] = movimento->quantita_entrate;
        mmr["quantita_uscite"] = movimento->quantita_uscite;
    }
    mmr.post();
    crea_commesse_riga("aggiorna collegato", mmt, mmr);
    crea_lotti_riga(mmt, mmr, true);
    crea_ubicazioni_riga(mmt, mmr);
}

} // namespace zt
