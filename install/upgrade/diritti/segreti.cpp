#include "install/upgrade/diritti/segreti.h"

#include "install/upgrade/ZZRELEASE/schema.h"
#include "install/upgrade/diritti/chiamante.h"
#include "install/upgrade/diritti/procedura.h"

#include <map>

namespace zt {
namespace {

/// The system database, as the company databases' objects name it on a server of the installation's own.
constexpr const char* sistema = "arc";

/// The column that keys a table's rows in the store.
QString colonna_chiave(const QString& tabella) {
    return tabella == "prw" ? "prg_codice" : "codice";
}

/// Kept nowhere on a server, which checks the login's password itself.
bool scartata(const ColonnaSegreta& colonna) {
    return QString(colonna.tabella) == "utn" && QString(colonna.campo) == "codice_accesso";
}

/// The store, with its database named.
QString archivio_segreti() {
    return sql::quote_name(sistema) + '.' + sql::quote_name(tabella_segreti);
}

/// The store's row of a column: `riga` is "new", "old" or the table's name; `database` an SQL expression.
QString riga_segreto(const QString& database, const QString& tabella, const QString& riga, const QString& campo) {
    return QString("%1.database_nome = %2 and %1.tabella = %3 and %1.chiave = coalesce(%4.%5, '') and %1.campo = %6")
        .arg(archivio_segreti(), database, sql::quote(tabella), riga, sql::quote_name(colonna_chiave(tabella)),
             sql::quote(campo));
}

} // namespace

QString nome_trigger_segreti(const QString& tabella, const QString& sigla) {
    return QString("T_%1_SEGRETI_%2").arg(tabella.toUpper(), sigla);
}

QString valore_segreto(const QString& database, const QString& tabella, const QString& campo) {
    return QString("coalesce(%1.%2, (select %3.valore from %3 where %4))")
        .arg(sql::quote_name(tabella), sql::quote_name(campo), archivio_segreti(),
             riga_segreto(database, tabella, sql::quote_name(tabella), campo));
}

namespace {

std::map<QString, std::vector<ColonnaSegreta>> per_tabella(auto const& colonne) {
    std::map<QString, std::vector<ColonnaSegreta>> tabelle;
    for (const ColonnaSegreta& colonna : colonne)
        tabelle[colonna.tabella].push_back(colonna);
    return tabelle;
}

QString crea_archivi() {
    return QString("create table if not exists %1 (\n"
                   "  database_nome varchar(64) not null,\n"
                   "  tabella varchar(64) not null,\n"
                   "  chiave varchar(80) not null,\n"
                   "  campo varchar(64) not null,\n"
                   "  valore text,\n"
                   "  primary key (database_nome, tabella, chiave, campo))")
        .arg(sql::quote_name(tabella_segreti));
}

/// Aria keeps what it records whatever the transaction of the check does.
QString crea_tentativi() {
    return QString("create table if not exists %1 (\n"
                   "  account varchar(255) not null,\n"
                   "  momento datetime(6) not null,\n"
                   "  key account (account, momento)) engine = Aria")
        .arg(sql::quote_name(tabella_tentativi));
}

/// The server's clock, which `set timestamp` does not move.
QString finestra() {
    return QString("sysdate(6) - interval %1 second").arg(secondi_tentativi);
}

QString funzione_verifica() {
    return QString(R"(create function F_VERIFICA_PASSWORD(p_segreto varchar(256), p_tentativo varchar(256))
    returns varchar(2)
  modifies sql data
begin
  declare v_account varchar(255) default %1;
  if coalesce(p_segreto, '') = '' then
    return 'si';
  end if;
  if coalesce(p_tentativo, '') = '' or F_TROPPI_TENTATIVI() = 'si' then
    return 'no';
  end if;
  if cast(p_segreto as binary) = cast(p_tentativo as binary) then
    return 'si';
  end if;
  delete from %2 where account = v_account and momento <= %3;
  insert into %2 (account, momento) values (v_account, sysdate(6));
  return 'no';
end)")
        .arg(chiamante, sql::quote_name(tabella_tentativi), finestra());
}

QString funzione_troppi_tentativi() {
    return QString(R"(create function F_TROPPI_TENTATIVI() returns varchar(2)
  reads sql data
  return if((select count(*) from %1 where %2 and momento > %3) >= %4, 'si', 'no'))")
        .arg(sql::quote_name(tabella_tentativi), e_il_chiamante("account"), finestra())
        .arg(tentativi_password);
}

/// A check by `F_VERIFICA_PASSWORD` of the secret of the row of `tabella` whose `chiave` is `parametro_chiave`.
QString funzione_su_archivio(const QString& funzione, const QString& parametri, const QString& tabella,
                             const QString& campo, const QString& parametro_chiave, const QString& tentativo) {
    return QString("create function %1(%2) returns varchar(2)\n"
                   "  modifies sql data\n"
                   "  return %3.F_VERIFICA_PASSWORD((select %4 from %5 where %5.%6 = %7 limit 1), %8)")
        .arg(funzione, parametri, sql::quote_name(sistema), valore_segreto("database()", tabella, campo),
             sql::quote_name(tabella), sql::quote_name(colonna_chiave(tabella)), parametro_chiave, tentativo);
}

/// Where the columns are read: a password that is empty or NULL is none.
QString funzione_su_colonna(const QString& funzione, const QString& parametri, const QString& tabella,
                            const QString& campo, const QString& parametro_chiave, const QString& tentativo) {
    return QString("create function %1(%2) returns varchar(2)\n"
                   "  reads sql data\n"
                   "  return if(exists (select 1 from %3 where %3.%4 = %5 and coalesce(%3.%6, '') <> ''\n"
                   "                    and not (%3.%6 <=> %7)), 'no', 'si')")
        .arg(funzione, parametri, sql::quote_name(tabella), sql::quote_name(colonna_chiave(tabella)), parametro_chiave,
             sql::quote_name(campo), tentativo);
}

struct FunzionePassword {
    const char* nome;
    const char* parametri;
    const char* tabella;
    const char* campo;
    const char* chiave;
    const char* tentativo;
};

constexpr FunzionePassword password_programma{"F_PASSWORD_PROGRAMMA",
                                              "p_prg_codice varchar(80), p_codice varchar(80)",
                                              "prw",
                                              "codice_accesso",
                                              "p_prg_codice",
                                              "p_codice"};
constexpr FunzionePassword password_documento{"F_PASSWORD_DOCUMENTO",
                                              "p_ditta varchar(80), p_password varchar(80)",
                                              "dit",
                                              "pswd_documento_in_modifica",
                                              "p_ditta",
                                              "p_password"};
constexpr FunzionePassword password_sconto_massimo{"F_PASSWORD_SCONTO_MASSIMO",
                                                   "p_listino varchar(80), p_password varchar(80)",
                                                   "tlv",
                                                   "password_sconto_massimo",
                                                   "p_listino",
                                                   "p_password"};

/// A function that records the wrong passwords modifies data: with the binary log on, the server makes one only where
/// it trusts the creators of functions.
void crea(TMyConnection_zt& connessione, const QString& nome, const QString& istruzione) {
    constexpr int log_binario = 1418;
    connessione.send("drop function if exists " + nome);
    try {
        connessione.send(con_definer_procedura(connessione, istruzione));
    } catch (const sql::ServerError& errore) {
        if (errore.number() != log_binario)
            throw;
        throw Error("la funzione " + nome +
                    ", che controlla le password e registra quelle errate, non è stata creata: con il log binario "
                    "attivo il server la crea solo se log_bin_trust_function_creators vale 1\r"
                    "impostarlo nella configurazione del server (e con set global log_bin_trust_function_creators "
                    "= 1) ed eseguire di nuovo l'aggiornamento");
    }
}

void crea_funzione(TMyConnection_zt& connessione, const FunzionePassword& funzione) {
    const auto testo = definisce_la_procedura(connessione) ? funzione_su_archivio : funzione_su_colonna;
    crea(connessione, funzione.nome,
         testo(funzione.nome, funzione.parametri, funzione.tabella, funzione.campo, funzione.chiave,
               funzione.tentativo));
}

/// What a trigger does with a column that a row brings, from `riga` ("new").
QStringList conserva(const ColonnaSegreta& colonna) {
    const QString campo = sql::quote_name(colonna.campo);
    if (scartata(colonna))
        return {"  set new." + campo + " = null;"};
    const QString riga = riga_segreto("database()", colonna.tabella, "new", colonna.campo);
    return {
        QString("  if new.%1 = '' then").arg(campo),
        QString("    delete from %1 where %2;").arg(archivio_segreti(), riga),
        "  else",
        QString("    insert into %1 (database_nome, tabella, chiave, campo, valore) values (database(), %2, "
                "coalesce(new.%3, ''), %4, new.%5) on duplicate key update valore = new.%5;")
            .arg(archivio_segreti(), sql::quote(colonna.tabella), sql::quote_name(colonna_chiave(colonna.tabella)),
                 sql::quote(colonna.campo), campo),
        "  end if;",
        QString("  set new.%1 = null;").arg(campo),
    };
}

QString corpo_inserimento(const std::vector<ColonnaSegreta>& colonne) {
    QStringList righe;
    for (const ColonnaSegreta& colonna : colonne) {
        righe << QString("if new.%1 is not null then").arg(sql::quote_name(colonna.campo));
        righe << conserva(colonna);
        righe << "end if;";
    }
    return righe.join('\n');
}

/// A column's value left as it was stays where it is: the upgrade moves what a column still holds.
QString corpo_modifica(const QString& tabella, const std::vector<ColonnaSegreta>& colonne) {
    const QString chiave = sql::quote_name(colonna_chiave(tabella));
    const QString dove = QString("%1.database_nome = database() and %1.tabella = %2 and %1.chiave = ")
                             .arg(archivio_segreti(), sql::quote(tabella));
    QStringList righe{
        QString("if not (new.%1 <=> old.%1) then").arg(chiave),
        QString("  delete from %1 where %2coalesce(new.%3, '');").arg(archivio_segreti(), dove, chiave),
        QString("  update %1 set chiave = coalesce(new.%3, '') where %2coalesce(old.%3, '');")
            .arg(archivio_segreti(), dove, chiave),
        "end if;",
    };
    for (const ColonnaSegreta& colonna : colonne) {
        const QString campo = sql::quote_name(colonna.campo);
        righe << (scartata(colonna) ? QString("if new.%1 is not null then").arg(campo)
                                    : QString("if new.%1 is not null and not (new.%1 <=> old.%1) then").arg(campo));
        righe << conserva(colonna);
        righe << "end if;";
    }
    return righe.join('\n');
}

QString corpo_cancellazione(const QString& tabella) {
    return QString("delete from %1 where %1.database_nome = database() and %1.tabella = %2 "
                   "and %1.chiave = coalesce(old.%3, '');")
        .arg(archivio_segreti(), sql::quote(tabella), sql::quote_name(colonna_chiave(tabella)));
}

/// The last trigger of the table that fires at that moment, which the new one is to follow: the rights triggers, and
/// any other that checks what a row brings, see it before it goes into the store.
QString ultimo_trigger(Schema& schema, const QString& tabella, const QString& momento, const QString& evento,
                       const QString& escluso) {
    return schema.connessione()
        .value("select trigger_name from information_schema.triggers where trigger_schema = database() "
               "and event_object_table = :tabella and action_timing = :momento and event_manipulation = :evento "
               "and trigger_name <> :escluso order by action_order desc limit 1",
               tabella, momento.toUpper(), evento.toUpper(), escluso)
        .text();
}

void crea_trigger_tabella(Schema& schema, const QString& tabella, const std::vector<ColonnaSegreta>& colonne) {
    TMyConnection_zt& connessione = schema.connessione();
    schema.annuncia("creazione trigger password tabella " + tabella);
    const std::array<std::tuple<const char*, const char*, const char*, QString>, 3> trigger{{
        {"BI", "before", "insert", corpo_inserimento(colonne)},
        {"BU", "before", "update", corpo_modifica(tabella, colonne)},
        {"AD", "after", "delete", corpo_cancellazione(tabella)},
    }};
    for (const auto& [sigla, momento, evento, corpo] : trigger) {
        const QString nome = nome_trigger_segreti(tabella, sigla);
        connessione.send("drop trigger if exists " + sql::quote_name(nome));
        const QString precedente = ultimo_trigger(schema, tabella, momento, evento, nome);
        connessione.send(con_definer_procedura(
            connessione,
            QString("create trigger %1 %2 %3 on %4 for each row%5\nbegin\n%6\nend")
                .arg(sql::quote_name(nome), momento, evento, sql::quote_name(tabella),
                     precedente.isEmpty() ? QString() : " follows " + sql::quote_name(precedente), corpo)));
    }
}

void crea_trigger(Schema& schema, auto const& colonne) {
    const QStringList tabelle = schema.tabelle();
    for (const auto& [tabella, campi] : per_tabella(colonne)) {
        if (!tabelle.contains(tabella))
            continue;
        std::vector<ColonnaSegreta> presenti;
        const QStringList esistenti = schema.campi(tabella);
        for (const ColonnaSegreta& colonna : campi)
            if (esistenti.contains(colonna.campo))
                presenti.push_back(colonna);
        if (!presenti.empty())
            crea_trigger_tabella(schema, tabella, presenti);
    }
}

} // namespace

void crea_funzioni_password(TMyConnection_zt& arc) {
    const bool server = definisce_la_procedura(arc);
    if (server) {
        arc.send(crea_archivi());
        arc.send(crea_tentativi());
    }
    crea(arc, "F_TROPPI_TENTATIVI",
         server ? funzione_troppi_tentativi()
                : QString("create function F_TROPPI_TENTATIVI() returns varchar(2) no sql return 'no'"));
    if (server)
        crea(arc, "F_VERIFICA_PASSWORD", funzione_verifica());
    crea_funzione(arc, password_programma);
    crea_funzione(arc, password_documento);
}

void crea_trigger_segreti(Schema& sistema) {
    if (definisce_la_procedura(sistema.connessione()))
        crea_trigger(sistema, colonne_segrete);
}

void crea_oggetti_segreti_ditta(Schema& ditta) {
    if (ditta.tabelle().contains(password_sconto_massimo.tabella))
        crea_funzione(ditta.connessione(), password_sconto_massimo);
    if (definisce_la_procedura(ditta.connessione()))
        crea_trigger(ditta, colonne_segrete_ditta);
}

void custodisci_segreti(Schema& schema) {
    TMyConnection_zt& connessione = schema.connessione();
    if (!definisce_la_procedura(connessione))
        return;
    const bool di_sistema = schema.database() == sistema;
    const QStringList tabelle = schema.tabelle();
    const auto custodisci = [&](const ColonnaSegreta& colonna) {
        if (!tabelle.contains(colonna.tabella) || !schema.campi(colonna.tabella).contains(colonna.campo))
            return;
        const QString tabella = sql::quote_name(colonna.tabella);
        const QString campo = sql::quote_name(colonna.campo);
        schema.annuncia("custodia password " + QString(colonna.tabella) + '.' + colonna.campo);
        if (scartata(colonna))
            connessione.send(QString("delete from %1 where %1.database_nome = database() and %1.tabella = %2 and "
                                     "%1.campo = %3")
                                 .arg(archivio_segreti(), sql::quote(colonna.tabella), sql::quote(colonna.campo)));
        else {
            connessione.send(QString("insert into %1 (database_nome, tabella, chiave, campo, valore) "
                                     "select database(), %2, coalesce(%3, ''), %4, %5 from %6 where %5 <> '' "
                                     "on duplicate key update valore = values(valore)")
                                 .arg(archivio_segreti(), sql::quote(colonna.tabella),
                                      sql::quote_name(colonna_chiave(colonna.tabella)), sql::quote(colonna.campo),
                                      campo, tabella));
            // A column written with '' has lost its password, as the triggers have it.
            connessione.send(QString("delete %1 from %1 join %2 on %3 where %2.%4 = ''")
                                 .arg(archivio_segreti(), tabella,
                                      riga_segreto("database()", colonna.tabella, tabella, colonna.campo), campo));
        }
        connessione.send(QString("update %1 set %2 = null where %2 is not null").arg(tabella, campo));
    };
    if (di_sistema) {
        for (const ColonnaSegreta& colonna : colonne_segrete)
            custodisci(colonna);
    } else {
        for (const ColonnaSegreta& colonna : colonne_segrete_ditta)
            custodisci(colonna);
    }
}

} // namespace zt
