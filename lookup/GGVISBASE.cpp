#include "lookup/GGVISBASE.h"

#include "core/numeri.h"
#include "core/record.h"
#include "lookup/GGSCEARC.h"
#include "platform/base/scoped.h"
#include "platform/sql/columns.h"

namespace zt {

void TVISBASE::FormShow() {
    TBASE::FormShow();
    sessione.lookup_aperto = true;
    set_maximized(true);
    v_scegli.set_visible(sessione.layout_touch);
    v_esci.set_visible(sessione.layout_touch);
    lista_multiselezione->clear();
    query.set_connection(*databasename);

    esiste_vis = leggi_definizione();
    if (!esiste_vis) {
        corpo.set_enabled(false);
        messaggio(msg::errore, "non esiste la query di lookup: " + nomelookup);
        return;
    }
    assegna_titolo();
    campi_chiave = campi_ritorno(vis["codice_ritorno"].text());
    try {
        apri_definizione();
    } catch (const Error& errore) {
        esiste_vis = false;
        messaggio(msg::errore, "impossibile aprire la query di lookup " + nomelookup + ":\r" + errore.message());
        Close();
    }
}

void TVISBASE::FormKeyDown(ui::Key& key) {
    TBASE::FormKeyDown(key);
    if (nomelookup.toUpper() != "ART")
        return;
    if (key.take(Qt::Key_F9, ui::Ctrl))
        cerca_articolo("ARCL", "ARCL03");
    else if (key.take(Qt::Key_F10, ui::Ctrl))
        cerca_articolo("ARF", "ARF03");
}

void TVISBASE::FormClose() {
    if (!scelto)
        lista_multiselezione->clear();
    TBASE::FormClose();
}

bool TVISBASE::leggi_definizione() {
    return vis.open(sessione.utente_corrente, nomelookup.toUpper()) || vis.open(utente_standard, nomelookup.toUpper());
}

void TVISBASE::leggi_definizione_standard() {
    definizione = analizza_testo_sql(vis["testo_sql"].text(), vis["larghezza_colonne"].text());
}

QString TVISBASE::titolo(const QString& descrizione) const {
    return vis["codice"].text() + ' ' + vis["utn_codice"].text() + "  Visualizzazione " + descrizione;
}

void TVISBASE::assegna_titolo() {
    const QString codice_vis = vis["codice"].text();
    const bool nome_libero = (codice_vis == "TBL01" || codice_vis == "TBL02") &&
                             cerca_campi_record(ARC.arc, "pgp", "prg_codice", "GES" + codice_vis, "descrizione");
    set_caption("VIS " +
                titolo(nome_libero ? ARC.query_record_arc["descrizione"].text().toLower() : vis["descrizione"].text()));
}

QString TVISBASE::tipo_filtro_iniziale(const QString& se_attivo) const {
    if (vis["tipo_filtro"] != tipo_filtro::standard)
        return vis["tipo_filtro"].text();
    return ARC.utn["filtro_visarc_iniziale"] == "si" ? se_attivo : tipo_filtro::nessuno;
}

filtri_chiamante TVISBASE::filtri() const {
    const auto filtro = [this](const QString& nome, const Variant& valore) {
        return filtro_chiamante{vis[nome].text(), vis["operazione_" + nome].text(), valore};
    };
    return {filtro("filtro_01", filtro_01), filtro("filtro_02", filtro_02), filtro("filtro_03", filtro_03)};
}

QString TVISBASE::filtro_esercizio() const {
    return definizione.nome_tabella + ".ese_codice = " + sql::quote(sessione.esercizio_corrente);
}

QString TVISBASE::formato_colonna(const sql::Column& colonna) {
    if (!colonna.is_numeric())
        return {};
    const QString nome = (colonna.origin_name.isEmpty() ? colonna.name : colonna.origin_name).toLower();
    if (nome.startsWith("importo"))
        return formato_numero(sessione.decimali_importo);
    for (const char* quantita : {"quantita", "esistenza", "disponibilita"})
        if (nome.startsWith(quantita))
            return formato_numero(sessione.decimali_max_quantita);
    return {};
}

QString TVISBASE::filtro_obsoleto() const {
    return definizione.nome_tabella + ".obsoleto = 'no'";
}

QString TVISBASE::campo_chiave(const QString& parte) const {
    const QString didascalia = definizione.didascalia(parte);
    QString campo = didascalia.isEmpty() ? parte : didascalia;
    if (!query.has_field(campo))
        throw Error("il campo di ritorno " + parte + " non è tra le colonne");
    return campo;
}

void TVISBASE::verifica_chiave() const {
    if (campi_chiave.isEmpty())
        throw Error("manca il campo di ritorno");
    for (const QString& parte : campi_chiave)
        campo_chiave(parte);
}

void TVISBASE::restituisci_scelta(const std::vector<int>& righe_marcate) {
    Variant::List chiave(campi_chiave.size());
    if (multiselezione) {
        lista_multiselezione->clear();
        if (campi_chiave.size() > 2) {
            messaggio(msg::avviso, "codice non assegnabile");
            return;
        }
        const QString campo = campo_chiave(campi_chiave.back());
        for (const int riga : righe_marcate)
            *lista_multiselezione << query.row(riga)[campo].text();
        if (righe_marcate.empty() && !query[campo].is_null())
            *lista_multiselezione << query[campo].text();
    } else {
        for (qsizetype indice = 0; indice < campi_chiave.size(); ++indice)
            chiave[indice] = query[campo_chiave(campi_chiave[indice])].value();
    }
    sessione.risultato_lookup = chiave.size() == 1 ? chiave.front() : Variant(chiave);
}

bool TVISBASE::esegui_programma_gestione() {
    const Variant chiave = sessione.risultato_lookup;
    if (!chiave.is_text()) {
        messaggio(msg::avviso, "la funzione di gestione per questo archivio non è utilizzabile");
        return false;
    }
    // The program may open lookups of its own.
    const ScopedValue risultato(sessione.risultato_lookup, chiave);
    try {
        esegui_programma(programma_gestione, chiave, true);
    } catch (const std::exception&) {
        messaggio(msg::avviso, "programma non eseguibile in questo contesto\r"
                               "eseguirlo direttamente dal programma base da cui si è eseguito il lookup");
    }
    return true;
}

void TVISBASE::cerca_articolo(const QString& tabella, const QString& nome_lookup) {
    Variant trovato = Variant::List{"", ""};
    {
        const ScopedValue risultato(sessione.risultato_lookup, Variant());
        lookup_archivio(ARC.arcdit, tabella, nome_lookup, trovato);
    }
    if (trovato[0].text().isEmpty())
        return;
    sessione.risultato_lookup = trovato[0];
    Close();
}

bool TVISBASE::query_attiva(const QString& avviso) {
    if (query.empty())
        messaggio(msg::avviso, avviso);
    return !query.empty();
}

QStringList TVISBASE::campi_disponibili() const {
    QStringList campi;
    for (const QString& tabella : definizione.lista_tabelle) {
        for (const sql::Column& colonna : databasename
                                              ->fetch("select " + sql::readable_columns(*databasename, tabella) +
                                                      " from " + sql::quote_name(tabella) + " limit 0")
                                              .columns) {
            const QString campo = tabella + '.' + colonna.name.toLower();
            if (colonna.kind != sql::FieldKind::date_time && definizione.didascalia(campo).isEmpty())
                campi << campo;
        }
    }
    return campi;
}

bool TVISBASE::colonne_accettabili(const colonne_lookup& colonne, const QString& colonna_obbligatoria) const {
    const auto rifiuta = [](const QString& motivo) {
        messaggio(msg::errore, motivo + "\rla modifica non varrà applicata");
        return false;
    };
    if (!colonna_obbligatoria.isEmpty() && colonne.espressione(colonna_obbligatoria).isEmpty())
        return rifiuta("dalla lista dei campi è stato eliminato il campo di ordinamento: " + colonna_obbligatoria);
    for (const QString& parte : campi_chiave)
        if (colonne.didascalia(parte).isEmpty() && colonne.espressione(parte).isEmpty())
            return rifiuta("dalla lista dei campi è stato eliminato il campo di ritorno: " + parte);
    return true;
}

void TVISBASE::scegli_colonne(const QString& colonna_obbligatoria, QString* ordinamento_secondario) {
    const auto scelta = ui::create<TSCEARC>();
    scelta->lista_campi = campi_disponibili();
    scelta->colonne = definizione;
    if (ordinamento_secondario)
        scelta->campo_ordinamento_secondario = *ordinamento_secondario;
    else
        scelta->nascondi_ordinamento_secondario();
    scelta->ShowModal();
    if (!scelta->confermato || !colonne_accettabili(scelta->colonne, colonna_obbligatoria))
        return;
    static_cast<colonne_lookup&>(definizione) = scelta->colonne;
    if (ordinamento_secondario)
        *ordinamento_secondario = scelta->campo_ordinamento_secondario;
}

void TVISBASE::salva_riga_utente(const sql::Values& modifiche) {
    TMyQuery_zt vis_utente(ARC.arc, vis.sql());
    vis_utente.open(sessione.utente_corrente, nomelookup.toUpper());
    vis_utente.edit();
    for (const sql::Column& colonna : vis.columns())
        if (colonna.name.toLower() != "id")
            vis_utente[colonna.name] = vis[colonna.name].value();
    vis_utente["utn_codice"] = sessione.utente_corrente;
    vis_utente["record_standard"] = "no";
    for (const auto& [campo, valore] : modifiche)
        vis_utente[campo] = valore;
    vis_utente.post();
    leggi_definizione();
}

} // namespace zt
