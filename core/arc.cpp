#include "core/arc.h"

#include "core/messaggi.h"
#include "core/numeri.h"
#include "platform/io/paths.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace zt {

TARC ARC;

namespace {

/// The company's row is read from these, joined by code.
const QStringList tabelle_ditta{"dit", "dit01", "dit02", "dit03", "dit04", "dit05"};

/// On a server the company's passwords rest in a store of their own, which no user's account reads: the columns of
/// the company's row read NULL there.
QString select_ditta() {
    QStringList colonne, tabelle;
    for (const QString& tabella : tabelle_ditta) {
        colonne << tabella + ".*";
        if (tabella != "dit")
            tabelle << QString("left join %1 on %1.codice = dit.codice").arg(tabella);
    }
    return "select " + colonne.join(", ") + " from dit " + tabelle.join(' ');
}

constexpr const char* select_esercizio = "select * from ese where dit_codice = :ditta and codice = :esercizio";

/// The values of the columns `prefisso`01, `prefisso`02...
QStringList colonne_numerate(const sql::Record& riga, const QString& prefisso, int quante) {
    QStringList valori;
    for (int numero = 1; numero <= quante; ++numero)
        valori << riga[prefisso + intero_con_zeri(numero, 2)].text();
    return valori;
}

int intero_o(const sql::Cell& campo, int predefinito) {
    return campo.is_null() ? predefinito : campo.integer();
}

void carica_valuta(TMyConnection_zt& arcdit) {
    const auto tva = arcdit.select("select * from tva where codice = :codice", sessione.valuta_ditta);
    sessione.decimali_importo = intero_o(tva["decimali_importo"], 2);
    sessione.decimali_prezzo = intero_o(tva["decimali_prezzo"], 6);
    sessione.decimali_prezzo_acq = intero_o(tva["decimali_prezzo_acq"], 6);
}

void carica_esercizi(TMyConnection_zt& arc) {
    const auto corrente = arc.select(select_esercizio, sessione.ditta_corrente, sessione.esercizio_corrente);
    sessione.data_inizio = corrente["data_inizio"].date();
    sessione.data_fine = corrente["data_fine"].date();
    sessione.data_bilancio = corrente["data_bilancio"].date();
    sessione.esercizio_chiuso = corrente["esercizio_chiuso"] == "si";
    sessione.esercizio_chiuso_magazzino = corrente["esercizio_chiuso_magazzino"] == "si";

    const auto precedente = arc.select(
        "select * from ese where dit_codice = :ditta and data_inizio < :dal order by data_inizio desc limit 1",
        sessione.ditta_corrente, sessione.data_inizio);
    sessione.esercizio_precedente = precedente["codice"].text();
    sessione.data_inizio_precedente = precedente["data_inizio"].date();
    sessione.data_fine_precedente = precedente["data_fine"].date();
    sessione.data_bilancio_precedente = precedente["data_bilancio"].date();
    sessione.esercizio_chiuso_magazzino_precedente = precedente["esercizio_chiuso_magazzino"] != "no";
}

/// Gives a connection to a company's database that company's code, which its triggers read as @dit_codice also
/// when it is not the current company, and warns of what the company or the database lacks. A history database has
/// no triggers, and shares the company row of the current one.
void imposta_database_ditta(TMyConnection_zt& arc, TMyConnection_zt& connessione) {
    const auto ditta = arc.select("select codice, tva_codice, tna_codice from dit "
                                  "where concat('arc_', lower(dit.codice)) = :database",
                                  connessione.database());
    if (ditta.empty())
        return;
    const QString codice = ditta["codice"].text();
    connessione.set_session("@dit_codice", codice);
    if (ditta["tva_codice"].text().isEmpty())
        messaggio(msg::avviso, "nell'anagrafica della ditta " + codice + " manca il codice della valuta");
    if (ditta["tna_codice"].text().isEmpty())
        messaggio(msg::avviso, "nell'anagrafica della ditta " + codice + " manca il codice della nazione");
    if (!connessione.exists("select 1 from information_schema.triggers"
                            " where event_object_schema = :database and event_object_table = 'mmr'",
                            connessione.database()))
        messaggio(msg::avviso, "nel database della ditta " + codice +
                                   " mancano i trigger\reseguire l'aggiornamento degli archivi prima di lavorare");
}

/// Whether the upgrade makes the views of the suite's account that give the caller its own rows: on a server, not on
/// the embedded one, which has no accounts (and a link there may bear another name), nor for a cloud customer, whose
/// rights are its own.
bool con_viste_utente(const TMyConnection_zt& arc) {
    return !arc.is_embedded() && arc.suffisso().isEmpty();
}

/// Those views of `arc`, as the upgrade made them.
QStringList viste_utente(TMyConnection_zt& arc) {
    if (!con_viste_utente(arc))
        return {};
    QStringList viste;
    for (const auto& vista :
         arc.select("select table_name from information_schema.tables where table_schema = database() "
                    "and table_type = 'VIEW' and (table_name = 'utente_collegato' or table_name like '%\\_utente' "
                    "or table_name like '%\\_scrittura') "
                    "order by 1"))
        viste << vista.field(0).text();
    return viste;
}

/// A column's value as the procedure that writes a private row by `id` takes it: a text in the form that the server
/// reads back into the column's type, or null.
QJsonValue valore_json(const QString& campo, const Variant& valore) {
    switch (valore.kind()) {
    case Variant::Kind::text: return valore.text();
    case Variant::Kind::blob:
    case Variant::Kind::list:
        throw Error("il campo " + campo + " non può essere scritto in una tabella di righe riservate");
    case Variant::Kind::null:
    case Variant::Kind::integer:
    case Variant::Kind::number:
    case Variant::Kind::date:
    case Variant::Kind::date_time: break;
    }
    // NULL, a number, or a date or time in quotes.
    const QString letterale = sql::quote(valore);
    if (letterale == "NULL")
        return QJsonValue::Null;
    return letterale.startsWith('\'') ? letterale.mid(1, letterale.size() - 2) : letterale;
}

QString valori_json(const sql::Values& valori) {
    QJsonObject oggetto;
    for (const auto& [campo, valore] : valori)
        oggetto.insert(campo, valore_json(campo, valore));
    return QString::fromUtf8(QJsonDocument(oggetto).toJson(QJsonDocument::Compact));
}

} // namespace

QString database_ditta(const QString& ditta, bool storico) {
    return "arc_" + ditta.toLower() + (storico ? "_storico" : "");
}

QString database_cloud(const QString& database, const QString& codice_cliente_cloud) {
    return codice_cliente_cloud.isEmpty() ? database : database + "_" + codice_cliente_cloud;
}

TARC::TARC() : pit(arc) {
    lin.set_sql("select * from lin where codice = 'LIN'");
}

QString TARC::tabella_riservata(const QString& tabella) const {
    const QString vista = tabella + suffisso_lettura_riservata;
    return viste_utente_.contains(vista) ? vista : tabella;
}

sql::WriteTarget TARC::scrittura_riservata(const QString& tabella) const {
    const QString vista = tabella + suffisso_scrittura_riservata;
    if (!viste_utente_.contains(vista))
        return {.table = tabella};
    return {.table = vista,
            .update = [tabella](sql::Connection& connessione, const Variant& id, const sql::Values& valori) {
                return connessione
                           .value(QString("call arc.%1(:tabella, :id, :valori)").arg(procedura_aggiorna_riservata),
                                  tabella, id, valori_json(valori))
                           .integer() > 0;
            }};
}

QString TARC::database_lavoro() const {
    return database_cloud("arc_ordinamento", arc.suffisso());
}

QString TARC::riga_utente() const {
    return viste_utente_.contains("utente_collegato") ? "utente_collegato" : "utn";
}

TARC::ruoli_utente TARC::ruoli_attuali() {
    if (sessione.utente_corrente.isEmpty()) // before a login: neither
        return {};
    const auto riga = arc.select("select supervisore, manutentore from " + riga_utente() + " where codice = :codice",
                                 sessione.utente_corrente);
    const ruoli_utente ruoli{.supervisore = riga["supervisore"] == "si", .manutentore = riga["manutentore"] == "si"};
    sessione.supervisore = ruoli.supervisore;
    return ruoli;
}

void TARC::connetti(const QString& utente, const QString& password) {
    sql::ConnectionSettings impostazioni{.host = installazione.server,
                                         .port = installazione.porta,
                                         .user = utente,
                                         .password = password,
                                         .tls_required = installazione.tls_obbligatorio,
                                         .tls_authority = installazione.tls_certificato_ca};
    // The embedded server checks no account, so the link takes the user's code, which USER() then gives the audit
    // columns and the routines as a server gives its account.
    if (installazione.embedded())
        impostazioni = {.user = utente, .embedded_folder = installazione.cartella_database};

    const QString cloud = installazione.codice_cliente_cloud;
    for (const auto& [connessione, database] : {std::pair{&arc, "arc"}, {&arcsor, "arc_ordinamento"}}) {
        impostazioni.database = database_cloud(database, cloud);
        connessione->configure(impostazioni);
        connessione->imposta_suffisso(cloud);
    }
    arc.connect();
}

void TARC::disconnetti() {
    for (TMyQuery_zt* query : {&utn, &dit, &lin, &pit, &query_record_arc, &query_record_ditta})
        query->close();
    query_record_ditta.set_connection(arcdit);
    for (TMyConnection_zt* connessione : {&arc, &arcsor, &arcdit}) {
        connessione->rollback();
        connessione->configure({});
    }
    sessione = {};
    assegna_variabili_connessioni();
}

bool TARC::carica_utente(const QString& codice) {
    // Exactly: the collation would take "DEMO " for DEMO.
    if (!arc.exists("select 1 from utn where codice = :codice and octet_length(codice) = octet_length(:codice)",
                    codice))
        return false;
    sessione.utente_corrente = codice;
    sessione.memoria_lookup.reset();
    carica_valori_utente();
    assegna_variabili_connessioni();
    return true;
}

bool TARC::carica_ditta_esercizio(const QString& ditta, const QString& esercizio, bool storico) {
    if (!arc.exists("select 1 from dit where codice = :codice", ditta)) {
        messaggio(msg::codice_inesistente, "ditta [" + ditta + "]");
        return false;
    }
    if (!arc.exists(select_esercizio, ditta, esercizio)) {
        messaggio(msg::codice_inesistente, "esercizio [" + esercizio + "] della ditta [" + ditta + "]");
        return false;
    }
    const sql::ConnectionSettings precedenti = arcdit.settings();
    if (!connessione_database_ditta(arcdit, database_ditta(ditta, storico))) {
        arcdit.configure(precedenti);
        return false;
    }
    query_record_ditta.close();
    sessione.ditta_corrente = ditta;
    sessione.esercizio_corrente = esercizio;
    sessione.storico = storico;
    carica_valori_ditta();
    assegna_variabili_connessioni();
    return true;
}

void TARC::ricarica_impostazioni() {
    carica_valori_utente();
    if (!sessione.ditta_corrente.isEmpty())
        carica_valori_ditta();
    assegna_variabili_connessioni();
}

void TARC::carica_valori_utente() {
    utn.close();
    viste_utente_ = viste_utente(arc);
    imposta_database_lavoro();
    // On a server the passwords of `utn` rest in a store that no user's account reads: its own row comes with its own
    // from the view of the suite's account that gives the caller's row alone.
    utn.set_sql("select * from " + riga_utente() + " where codice = :codice");
    utn.open(sessione.utente_corrente);
    dit.close();
    dit.set_sql(select_ditta() + " where dit.codice = :codice");
    pit.close();
    pit.set_sql("select * from " + tabella_riservata("pit") +
                " where tabella = :tabella and id_archivio = :id_archivio"
                " and (utn_codice = :utn_codice or privato = 'no') and dit_codice = @dit_codice order by id");
    pit.set_write_target(scrittura_riservata("pit"));
    lin.open();
    sessione.supervisore = utn["supervisore"] == "si";
    if (utn["automatismo_vis"] != "si")
        sessione.memoria_lookup.reset();
    else if (!sessione.memoria_lookup)
        sessione.memoria_lookup.emplace();
}

/// Where the upgrade made the views of a user's own rows of the work tables, the programs reach those tables through
/// them alone, since the account holds no right on the tables; on the embedded server, for a cloud customer and before
/// that upgrade, the tables themselves.
void TARC::imposta_database_lavoro() {
    if (!con_viste_utente(arc) || !arc.exists("select 1 from information_schema.schemata where schema_name = :database",
                                              QString(database_lavoro_utente)))
        return;
    for (TMyConnection_zt* connessione : {&arc, &arcsor, &arcdit})
        connessione->imposta_database_lavoro(database_lavoro_utente);
    if (arcsor.database() != database_lavoro_utente) {
        sql::ConnectionSettings impostazioni = arcsor.settings();
        impostazioni.database = database_lavoro_utente;
        arcsor.configure(std::move(impostazioni));
    }
}

void TARC::carica_valori_ditta() {
    dit.open(sessione.ditta_corrente);
    sessione.valuta_ditta = dit["tva_codice"].text();
    sessione.decimali_max_quantita = dit["decimali_max_quantita"].integer();
    sessione.decimali_max_prezzo = dit["decimali_max_prezzo"].integer();
    sessione.decimali_max_prezzo_acq = dit["decimali_max_prezzo_acq"].integer();
    sessione.codice_nom_numerico = dit["codice_nom_numerico"] == "si";
    sessione.codice_articolo_numerico = dit["codice_articolo_numerico"] == "si";
    sessione.codice_matricola_numerico = dit["codice_matricola_numerico"] == "si";
    sessione.codice_cespite_numerico = dit["codice_cespite_numerico"] == "si";
    sessione.listini = colonne_numerate(dit, "listini_", 11);
    sessione.promozioni = colonne_numerate(dit, "promozioni_", 11);
    sessione.listini_frn = colonne_numerate(dit, "listini_frn_", 10);
    sessione.cartella_documenti_ditta =
        io::join_path(installazione.cartella_documenti, io::safe_file_name("documenti_" + sessione.ditta_corrente));
    const QString marchio = dit["marchio_percorso"].text();
    sessione.marchio_ditta =
        marchio.isEmpty() ? io::join_path(sessione.cartella_documenti_ditta, "marchio.jpg") : io::resolve_path(marchio);
    carica_valuta(arcdit);
    carica_esercizi(arc);
}

sql::ConnectionSettings TARC::impostazioni_connessione(const QString& database) const {
    sql::ConnectionSettings impostazioni = arc.settings();
    impostazioni.database = database;
    return impostazioni;
}

bool TARC::connessione_database_ditta(TMyConnection_zt& connessione, const QString& database) {
    connessione.rollback();
    connessione.configure(impostazioni_connessione(database.toLower()));
    connessione.rename_schemas_as(arc);
    assegna_variabili_sistema(connessione);
    try {
        connessione.connect();
    } catch (const Error& errore) {
        messaggio(msg::errore, "non è stata eseguita la connessione al database della ditta: " + database.toLower() +
                                   "\r\r" + errore.message());
        return false;
    }
    imposta_database_ditta(arc, connessione);
    return true;
}

void TARC::assegna_variabili_sistema(TMyConnection_zt& connessione) const {
    connessione.set_session({{"@utn_codice", sessione.utente_corrente},
                             {"@dit_codice", sessione.ditta_corrente},
                             {"@ese_codice", sessione.esercizio_corrente},
                             {"@data_inizio", sessione.data_inizio},
                             {"@data_fine", sessione.data_fine},
                             {"@data_bilancio", sessione.data_bilancio},
                             {"@ese_codice_precedente", sessione.esercizio_precedente},
                             {"@data_inizio_precedente", sessione.data_inizio_precedente},
                             {"@data_fine_precedente", sessione.data_fine_precedente},
                             {"@data_bilancio_precedente", sessione.data_bilancio_precedente},
                             {"@decimali_prezzo_ven", sessione.decimali_prezzo},
                             {"@decimali_prezzo_acq", sessione.decimali_prezzo_acq}});
}

void TARC::assegna_variabili_connessioni() {
    for (TMyConnection_zt* connessione : {&arc, &arcsor, &arcdit})
        assegna_variabili_sistema(*connessione);
}

void TARC::assegna_properties_embedded(TMyConnection_zt& connessione) const {
    sql::ConnectionSettings impostazioni = connessione.settings();
    impostazioni.host.clear();
    impostazioni.embedded_folder = installazione.cartella_database;
    connessione.configure(std::move(impostazioni));
}

} // namespace zt
