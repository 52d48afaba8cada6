#include "forms/details/GGGESDAV.h"

#include "core/controlli.h"
#include "core/programmi.h"
#include "core/record.h"
#include "platform/io/paths.h"
#include "platform/ui/dialogs.h"

namespace zt {

ZT_REGISTER_FORM(TGESDAV);

namespace {

/// The families share the columns of their attachments: the form is made on one of them, and takes its own at show.
constexpr const char* allegati_di_creazione = "pvd";

QString testo_griglia(const QString& allegati) {
    return "select progressivo, riga, descrizione, pathname, riga_origine from " + allegati +
           " where progressivo = :progressivo";
}

} // namespace

TGESDAV::TGESDAV() {
    codice = Variant::List{0, 0};
}

bool TGESDAV::tabelle_del_tipo(QString& allegati, QString& testate, QString& righe) const {
    static const std::map<QString, QString> famiglie{{"ordine", "ov"},
                                                     {"bolla", "bv"},
                                                     {"corrispettivo", "cv"},
                                                     {"ddt", "dv"},
                                                     {"ddt fornitori", "dv"},
                                                     {"fattura immediata", "fv"},
                                                     {"fattura accompagnatoria", "fv"},
                                                     {"fattura differita", "fv"},
                                                     {"nota credito", "fv"}};
    if (tipo_documento == "ordine produzione") {
        allegati = "opd";
        testate = righe = "opt";
        return true;
    }
    QString famiglia = tipo_documento.startsWith("preventivo") ? "pv" : QString();
    if (const auto trovata = famiglie.find(tipo_documento); trovata != famiglie.end())
        famiglia = trovata->second;
    if (famiglia.isEmpty())
        return false;
    allegati = famiglia + 'd';
    testate = famiglia + 't';
    righe = famiglia + 'r';
    return true;
}

ui::Layout TGESDAV::disposizione() {
    return Column{pannello_parametri, pannello_codice, Row{Grow{pannello_campi}, pannello_bottoni_nuovi}};
}

void TGESDAV::FormCreate() {
    tabella.set_sql(
        QString("select * from %1 where progressivo = :progressivo and riga = :riga").arg(allegati_di_creazione));
    testo_query_codice = testo_griglia(allegati_di_creazione);
    disabilita_navigazione = true;
    v_griglia.set_hint("[[Invio] [Ins] =aggiunge riga] [Ctrl+Ins=inserisce riga]");
    v_griglia.set_columns({{.field = "riga_origine", .title = "riga origine", .width = 6},
                           {.field = "riga", .width = 5},
                           {.field = "descrizione", .width = 30},
                           {.field = "pathname", .width = 50}});
    pannello_parametri.set_layout(Column{Row{v_data_documento, v_numero_documento, v_serie_documento},
                                         Row{v_tdo_codice, v_tdo_descrizione}, Row{v_cli_codice, v_cli_descrizione}});
    tab_pagina1.set_layout(Column{v_descrizione, Row{v_pathname, v_sfoglia, v_immagine_documento_allegato},
                                  v_riga_origine, v_documento_derivato, v_documento_produzione});
    TGESGRD::FormCreate();
    ordinamento = "riga_origine";
    secondo_campo_ordinamento = "riga";
}

void TGESDAV::FormShow() {
    QString allegati, testate, righe;
    if (!tabelle_del_tipo(allegati, testate, righe)) {
        messaggio(msg::errore, "i documenti allegati non sono previsti per il tipo documento [" + tipo_documento + "]");
        Close();
        return;
    }
    tabella_righe_origine = righe;
    tabella_tablename = allegati;
    tabella.set_sql("select " + allegati + ".* from " + allegati +
                    " where progressivo = :progressivo and riga = :riga");
    testo_query_codice = testo_query_codice_gesdav = testo_griglia(allegati);
    query_last.set_sql("select max(riga) riga from " + allegati + " where progressivo = :progressivo");
    cerca_tabella.set_sql("select id from " + allegati +
                          " where progressivo = :progressivo and descrizione = :descrizione and pathname = :pathname");
    if (testate == "opt")
        query.set_sql("select opt.top_codice tdo_codice, opt.data_documento, opt.numero_documento, "
                      "opt.serie_documento, ovt.cli_codice, top.descrizione tdo_descrizione, "
                      "concat(trim(cli.descrizione1), ' ', cli.citta) cli_descrizione from opt "
                      "left join top on top.codice = opt.top_codice "
                      "left join ovt on ovt.progressivo = opt.ovr_progressivo "
                      "left join cli on cli.codice = ovt.cli_codice where opt.progressivo = :progressivo");
    else
        query.set_sql(QString("select t.tdo_codice, t.data_documento, t.numero_documento, t.serie_documento, "
                              "t.cli_codice, tdo.descrizione tdo_descrizione, "
                              "concat(trim(cli.descrizione1), ' ', cli.citta) cli_descrizione from %1 t "
                              "left join tdo on tdo.codice = t.tdo_codice "
                              "left join cli on cli.codice = t.cli_codice where t.progressivo = :progressivo")
                          .arg(testate));
    art.set_sql("select descrizione_archivio_collega_01, archivio_collegato_01, descrizione_archivio_collega_02, "
                "archivio_collegato_02, descrizione_archivio_collegato_03, archivio_collegato_03, "
                "descrizione_archivio_collegato_04, archivio_collegato_04 from art where codice = :codice");
    tabella.open();
    proponi_archivi_collegati();
    apri_query(query, progressivo);
    TGESGRD::FormShow();
}

/// The whole document is looked at, not the row: a file already attached to another of its rows is not offered again.
void TGESDAV::proponi_archivi_collegati() {
    const QString cartella = ARC.dit["cartella_documenti_collegati"].text().trimmed();
    apri_query(art, art_codice);
    if (art.empty())
        return;
    const std::pair<const char*, const char*> archivi[] = {
        {"descrizione_archivio_collega_01", "inserisci il primo archivio collegato dell'articolo\r"},
        {"descrizione_archivio_collega_02", "inserisci il secondo archivio collegato dell'articolo\r"},
        {"descrizione_archivio_collegato_03", "inserisci il terzo archivio collegato dell'articolo\r"},
        {"descrizione_archivio_collegato_04", "inserisci il quarto archivio collegato dell'articolo\r"}};
    for (int numero = 1; const auto& [campo, domanda] : archivi) {
        const QString descrizione = art[campo].text();
        const QString file = art[QString("archivio_collegato_%1").arg(numero++, 2, 10, QChar('0'))].text();
        if (descrizione.isEmpty())
            continue;
        const QString pathname = cartella.isEmpty() ? file : io::join_path(cartella, file);
        cerca_tabella.open(progressivo, descrizione, pathname);
        if (!cerca_tabella.empty() || messaggio(msg::domanda, domanda + descrizione) != msg::si)
            continue;
        tabella.append();
        tabella["progressivo"] = progressivo;
        tabella["riga_origine"] = riga_origine;
        tabella["riga"] = prossima_riga();
        tabella["descrizione"] = descrizione;
        tabella["pathname"] = pathname;
        no_eventi_post = true;
        tabella.post();
    }
}

int TGESDAV::prossima_riga() {
    apri_query(query_last, progressivo);
    return query_last["riga"].integer() + 1;
}

void TGESDAV::esegui_query_codice() {
    query_codice.bind_named({{"progressivo", progressivo}});
    TGESGRD::esegui_query_codice();
}

void TGESDAV::FormKeyDown(ui::Key& key) {
    // Attachments are numbered in the order they come: inserting one is adding it.
    if (parte_attiva == "pannello_codice" && key.take(Qt::Key_Insert, ui::Ctrl))
        nuovo_record(ui::Key(Qt::Key_Insert));
    else
        TGESGRD::FormKeyDown(key);
}

void TGESDAV::pannello_codiceExit() {
    TGESGRD::pannello_codiceExit();
    tool_ctrl_f1.set_enabled(false);
}

void TGESDAV::assegna_codice() {
    if (inserimento_griglia || query_codice.empty()) {
        codice = Variant::List{progressivo, prossima_riga()};
        return;
    }
    if (query_codice["riga"].integer() == 0) {
        messaggio(msg::errore, "valore non consentito");
        v_griglia.set_focus();
        throw Abort{};
    }
    codice = Variant::List{progressivo, query_codice["riga"]};
}

/// A new attachment belongs to the caller's row, and is described by the row's article.
void TGESDAV::inizializza_record() {
    TGESGRD::inizializza_record();
    tabella["riga_origine"] = riga_origine;
    const QString articolo =
        tabella_righe_origine == "opt"
            ? ARC.arcdit.value("select art_codice from opt where progressivo = :progressivo", progressivo).text()
            : ARC.arcdit
                  .value("select art_codice from " + tabella_righe_origine +
                             " where progressivo = :progressivo and riga = :riga",
                         progressivo, riga_origine)
                  .text();
    if (!articolo.isEmpty())
        tabella["descrizione"] = "articolo: " + articolo;
}

void TGESDAV::before_post() {
    tabella["progressivo"] = progressivo;
    TGESGRD::before_post();
}

void TGESDAV::controllo_campi() {
    TGESGRD::controllo_campi();
    controllo_documento();
}

void TGESDAV::controllo_documento() {
    const QString pathname = v_pathname.text().trimmed();
    if (!controllo || pathname.isEmpty() || io::file_exists(pathname))
        return;
    messaggio(msg::errore, "il documento non esiste");
    v_pathname.set_focus();
    throw Abort{};
}

void TGESDAV::abilitazioni() {
    TGESGRD::abilitazioni();
    const bool riporta = tipo_documento.startsWith("preventivo") || tipo_documento == "ordine";
    imposta_abilitazione(v_documento_derivato, riporta);
    imposta_abilitazione(v_documento_produzione, riporta);
    abilita_apertura();
}

void TGESDAV::abilita_apertura() {
    v_immagine_documento_allegato.set_enabled(!v_pathname.text().trimmed().isEmpty());
}

QString TGESDAV::cartella_archiviazione() const {
    return io::join_path(sessione.cartella_documenti_ditta, "archiviazione_documenti");
}

void TGESDAV::sfoglia() {
    const QString cartella = cartella_archiviazione();
    io::make_folder(cartella);
    const QString attuale = v_pathname.text().trimmed();
    const QString scelto = ui::choose_file_to_open({.title = "Ricerca documento",
                                                    .path = io::file_exists(attuale) ? attuale : cartella,
                                                    .filter = "Ricerca documento (*.*)"});
    if (!scelto.isEmpty() && scelto != v_pathname.text() && modifica_dataset(tabella))
        tabella["pathname"] = scelto;
    v_pathname.set_focus();
}

void TGESDAV::apri() {
    if (const QString pathname = v_pathname.text().trimmed(); !pathname.isEmpty())
        apri_documento(pathname);
}

} // namespace zt
