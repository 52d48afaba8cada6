// A program form's life: its row, its rights, its keys and its tools.

#include "framework/GGFORMBASE.h"

#include "core/versione.h"
#include "framework/GGINVMSG.h"
#include "framework/GGPOSTIT.h"
#include "framework/barra_programmi.h"
#include "framework/diritti.h"
#include "platform/base/number.h"
#include "platform/base/scoped.h"

#include <QWidget>

namespace zt {
namespace {

/// In pixels: room for the caption and for a hint in the status bar.
constexpr int larghezza_minima = 540;

/// Of two fields with one name the first counts, so the customised values go in front.
QString select_programma() {
    QStringList campi;
    const auto personalizzabile = [&](const QString& campo, const QString& vuoto) {
        campi << QString("coalesce(nullif(pgp.%1, %2), prg.%1) %1").arg(campo, vuoto);
    };
    for (const char* testo : {"descrizione", "testo_query", "testo_excel"})
        personalizzabile(testo, "''");
    for (int numero = 1; numero <= 5; ++numero) {
        personalizzabile(QString("font_stampa_vecchio_0%1").arg(numero), "0");
        personalizzabile(QString("font_stampa_nuovo_0%1").arg(numero), "0");
    }
    return "select " + campi.join(", ") +
           ", abr.id abr_id, prg.*, pgp.* from (select 1) sempre"
           " left join prg on prg.codice = :prg_codice"
           " left join pgp on pgp.prg_codice = :prg_codice"
           " left join abr on abr.prg_codice = :prg_codice and abr.utn_codice = :utn_codice";
}

bool gestisce_archivio(const QString& tipo_programma) {
    static const QStringList tipi = {"gesarc",  "gesarcgrd", "gesarcass", "gesgrd",   "gesgri",
                                     "gestree", "gesdoc",    "gesdociv",  "gesdocde", "gesmd"};
    return tipi.contains(tipo_programma);
}

Variant valore_di_chiave(const sql::Column& colonna, const Variant& valore) {
    if (valore.is_null())
        return {};
    if (colonna.is_text())
        return valore.text();
    if (!valore.is_text())
        return valore;
    if (colonna.is_numeric()) {
        const std::optional<double> numero = parse_number(valore.text());
        return numero ? Variant(*numero) : Variant();
    }
    if (colonna.kind == sql::FieldKind::date) {
        const std::optional<Date> data = Date::parse(valore.text());
        return data ? Variant(*data) : Variant();
    }
    return valore;
}

} // namespace

TFORMBASE::TFORMBASE() {
    toolbar.append(Row{tool_f4, tool_f5, tool_f6, tool_invio_messaggio});
    set_layout(Column{toolbar, Grow(corpo), statusbar});
    window().setMinimumWidth(larghezza_minima);
    abilita_strumenti_campo();
    componi_popup_griglia();

    sor.before_post.connect([this] { sorbeforepost(); });
    tabella.after_post.connect([this] { progressivo_cnt = 0; });
    tabella.after_cancel.connect([this] { restituisci_numero_documento(); });
}

ui::ToolButton& TFORMBASE::strumento(QString nome, QString icona, QString hint, ui::Handler on_click) {
    return add<ui::ToolButton>(std::move(nome),
                               {.hint = std::move(hint), .icon = std::move(icona), .on_click = std::move(on_click)});
}

trzedit_zt& TFORMBASE::descrizione(QString nome, sql::Dataset& controllo_codice, QString campo) {
    return add<trzdbeditdescrizione_zt>(std::move(nome), {.data = {controllo_codice, std::move(campo)}});
}

void TFORMBASE::FormCreate() {
    TBASE::FormCreate();
    if (tipo_programma.isEmpty())
        tipo_programma = "formbase";
    carica_programma();

    tabella_tablename = tabella.table_name();
    tabella_righe_tablename = tabella_righe.table_name();
    tabella_iva_tablename = tabella_iva.table_name();
    tabella_dettaglio_tablename = tabella_dettaglio.table_name();

    esegui_form = autorizza_programma(programma);
}

void TFORMBASE::carica_programma() {
    static const QString testo = select_programma();
    arc_prg.set_sql(testo);
    arc_prg.open(programma, sessione.utente_corrente);
    descrizione_programma = arc_prg["descrizione"].text();
    set_caption(QString("(%1) %2 [%3/%4%5%6")
                    .arg(release_corrente, programma, sessione.ditta_corrente, sessione.esercizio_corrente,
                         sessione.storico ? "/storico] : " : "] : ", descrizione_programma));
}

void TFORMBASE::FormShow() {
    TBASE::FormShow();
    richiesta_filtri = true;
    if (find("pannello_bottoni"))
        pannello_bottoni_presente = true;
    if (tabella_lookup_collegato)
        scorrimento_lookup_collegato = tabella_lookup_collegato->after_scroll.subscribe(
            [this] { visualizza_descrizioni_tabella_lookup_collegato(); });
    if (!no_programma_taskbar)
        taskbar_aggiungi_programma(programma, descrizione_programma, *this);
}

void TFORMBASE::FormActivate() {
    TBASE::FormActivate();
    taskbar_attivazione(*this, true);
}

void TFORMBASE::FormClose() {
    TBASE::FormClose();
    taskbar_rimuovi_programma(*this);
}

void TFORMBASE::FormDestroy() {
    taskbar_rimuovi_programma(*this);
}

void TFORMBASE::FormKeyDown(ui::Key& key) {
    TBASE::FormKeyDown(key);
    set_enter_as_tab(!disabilita_return_tab);
    if (key.take(Qt::Key_Escape)) {
        tasto_esc = true;
        esci();
    } else if (campo_attivo() || tool_f4.enabled() || tool_f5.enabled()) {
        if (key.take(Qt::Key_F4))
            visualizza_collegato(false);
        else if (key.take(Qt::Key_F5))
            gestione_collegato();
        else if (key.take(Qt::Key_F6))
            dati_aggiuntivi_collegato();
    }
}

void TFORMBASE::esci() {
    if (gestisce_archivio(tipo_programma))
        return;
    Close();
    throw Abort{};
}

void TFORMBASE::ActiveControlChange() {
    const ui::Control* attivo = active_control();
    if (attivo != controllo_avviso_file)
        avviso_file.clear();
    statusbar.set_text(aiuto_campo, !avviso_file.isEmpty() ? avviso_file : attivo ? attivo->hint() : QString());
    abilita_strumenti_campo();
}

void TFORMBASE::mostra_file_scritto(const QString& file) {
    avviso_file = "scritto il file " + file;
    controllo_avviso_file = active_control();
    statusbar.set_text(aiuto_campo, avviso_file);
}

void TFORMBASE::prepara_controllo(ui::Control& elemento) {
    TBASE::prepara_controllo(elemento);
    if (dynamic_cast<ui::DataGrid*>(&elemento) && !elemento.popup_menu())
        elemento.set_popup_menu(&popup_griglia);
}

void TFORMBASE::esegui_controllo_campi() {
    ScopedValue in_controllo(sessione.campi_in_controllo, true);
    controllo_campi();
}

void TFORMBASE::sorbeforepost() {
    sor["utn_codice"] = sessione.utente_corrente;
}

void TFORMBASE::tool_invio_messaggioClick() {
    const auto invio = ui::create<TINVMSG>(
        riferimento_documento{.modulo = std::exchange(messaggio_interattivo_modulo_documento, {}),
                              .tipo = std::exchange(messaggio_interattivo_tipo_documento, {}),
                              .progressivo = std::exchange(messaggio_interattivo_progressivo_documento, 0)});
    invio->ShowModal();
}

bool TFORMBASE::carica_parametro_query(TMyQuery_zt& interrogazione, const Variant& valore) {
    const QStringList& parametri = interrogazione.param_names();
    for (int indice = 0; indice < std::min<qsizetype>(parametri.size(), std::max(valore.size(), 1)); ++indice) {
        const int colonna = interrogazione.find_column(parametri[indice]);
        interrogazione.param(indice) =
            colonna < 0 ? valore[indice] : valore_di_chiave(interrogazione.columns()[colonna], valore[indice]);
    }
    return interrogazione.open();
}

ui::Control* TFORMBASE::assegna_fuoco(ui::Container& contenitore) {
    contenitore.set_enabled(true);
    return contenitore.first_focusable();
}

void TFORMBASE::apri_postit(const QString& archivio, const Variant& id) {
    ui::create<TPOSTIT>(archivio, id)->ShowModal();
}

void TFORMBASE::apri_postit_presente(const QString& archivio, const Variant& id) {
    if (leggi_postit(archivio, id))
        apri_postit(archivio, id);
}

} // namespace zt
