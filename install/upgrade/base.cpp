#include "install/upgrade/base.h"

#include "install/upgrade/ZZRELEASE.h"
#include "install/upgrade/struttura.h"

namespace zt {
namespace {

struct Tabella {
    /// Nothing until its "create" has been read, which may come after an "alter".
    std::optional<QString> descrizione;
    std::vector<Campo> campi;
    std::vector<Indice> indici;
};

/// Gathers the steps of a base folder by table.
struct Base {
    std::map<QString, Tabella> tabelle;
    QStringList istruzioni;

    void operator()(const passo::CreaTabella& p) { tabelle[p.tabella].descrizione = p.descrizione; }
    void operator()(const passo::AggiungiCampo& p) {
        if (tipo_dominio(p.campo.dominio, {}, Caratteri::del_database).isEmpty())
            throw Error("non è stato assegnato il dominio per il campo " + p.tabella + '.' + p.campo.nome);
        aggiungi_se_nuovo(tabelle[p.tabella].campi, p.campo);
    }
    void operator()(const passo::CreaIndice& p) { aggiungi_se_nuovo(tabelle[p.tabella].indici, p.indice); }
    void operator()(const passo::EliminaCampo& p) { tabelle[p.tabella].campi.erase(campo(p.tabella, p.campo)); }
    void operator()(const passo::AssegnaDefault& p) { campo(p.tabella, p.campo)->valore_default = p.valore; }
    void operator()(const passo::Sql& p) { istruzioni += p.testo; }
    void operator()(const auto& /*passo*/) { throw Error("la struttura di base contiene un passo di aggiornamento"); }

private:
    template <class T>
    static void aggiungi_se_nuovo(std::vector<T>& elenco, const T& voce) {
        if (std::ranges::find(elenco, voce.nome, &T::nome) == elenco.end())
            elenco.push_back(voce);
    }

    std::vector<Campo>::iterator campo(const QString& tabella, const QString& nome) {
        std::vector<Campo>& campi = tabelle[tabella].campi;
        const auto trovato = std::ranges::find(campi, nome, &Campo::nome);
        if (trovato == campi.end())
            throw Error("la struttura di base non ha il campo " + tabella + '.' + nome);
        return trovato;
    }
};

Base leggi_base(const QString& cartella) {
    const Struttura& struttura = Struttura::incorporata();
    Base base;
    for (const QString& percorso : struttura.file(cartella))
        for (const Passo& passo : struttura.passi(percorso))
            std::visit(base, passo);
    return base;
}

void crea_tabella(Schema& schema, const QString& nome, const Tabella& tabella) {
    if (!tabella.descrizione)
        throw Error("la struttura di base modifica la tabella " + nome + " senza crearla");
    QStringList definizioni;
    for (const Campo& campo : tabella.campi)
        definizioni += definizione_campo(campo, Caratteri::del_database);
    for (const Indice& indice : tabella.indici)
        definizioni += QString(indice.unico ? "unique " : "index ") + sql::quote_name(nome_indice(nome, indice.nome)) +
                       ' ' + schema.campi_indice(indice);
    schema.annuncia("crea tabella " + nome);
    try {
        schema.connessione().send(schema.istruzione_crea_tabella(nome, *tabella.descrizione, definizioni));
    } catch (const sql::ServerError& errore) {
        throw sql::ServerError(errore.number(), "tabella " + nome + ": " + errore.message(), errore.state(),
                               errore.server_text());
    }
}

void crea_database(Connessioni& connessioni, TMyConnection_zt& connessione, const QString& cartella,
                   Avanzamento& avanzamento) {
    const Base base = leggi_base(cartella);
    TMyConnection_zt(connessioni.server())
        .send("create database " + sql::quote_name(connessione.database()) +
              " default character set utf8 collate utf8_bin");

    Schema schema(connessione, connessioni.arc, avanzamento);
    for (const auto& [nome, tabella] : base.tabelle)
        crea_tabella(schema, nome, tabella);

    sql::Transaction registrazione(connessioni.arc);
    for (const auto& [nome, tabella] : base.tabelle)
        schema.registra_tabella(nome, tabella.descrizione.value_or(" "));
    registrazione.commit();

    for (const QString& istruzione : base.istruzioni)
        connessione.send(istruzione);
    connessione.disconnect();
}

} // namespace

void crea_database_base(Connessioni& connessioni, Avanzamento& avanzamento) {
    crea_database(connessioni, connessioni.arc, "base/sistema", avanzamento);
    crea_database(connessioni, connessioni.arcsor, "base/ordinamento", avanzamento);
}

void crea_database_base_ditta(Connessioni& connessioni, const QString& codice_ditta, Avanzamento& avanzamento) {
    connessioni.nome_database_ditta(codice_ditta);
    crea_database(connessioni, connessioni.arcdit, "base/ditta", avanzamento);
}

} // namespace zt
