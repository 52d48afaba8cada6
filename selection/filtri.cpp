#include "selection/filtri.h"

#include "platform/sql/text.h"

#include <QSet>

namespace zt {
namespace {

const QString z4 = "zzzz";
const QString z8 = "zzzzzzzz";
const QString z10 = "zzzzzzzzzz";
const QString z20 = "zzzzzzzzzzzzzzzzzzzz";
const QString z30 = "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz";
const QString z40 = z20 + z20;

campo_filtro codice(const QString& stem, const QString& colonna, const QString& limite = z4) {
    return {.stem = stem, .colonna = colonna, .limite = limite};
}
campo_filtro descrizione(const QString& stem, const QString& sigla) {
    return {.stem = stem,
            .genere = genere_campo::descrizione,
            .colonna = sigla + ".descrizione1",
            .seconda_colonna = sigla + ".descrizione2",
            .limite = z30,
            .lista = false};
}
campo_filtro data(const QString& stem, const QString& colonna) {
    return {.stem = stem, .genere = genere_campo::data, .colonna = "cms." + colonna, .parametro = "cms_" + colonna};
}

tabella_filtro clienti() {
    return {.sigla = "cli",
            .campi = {codice("cli_codice", "cli.codice", z8), codice("cli_tna_codice", "cli.tna_codice"),
                      descrizione("cli_descrizione", "cli"), codice("cli_tzo_codice", "cli.tzo_codice"),
                      codice("cli_gen_codice", "cli.gen_codice", z8), codice("cli_tag_codice", "cli.tag_codice"),
                      codice("cli_tcc_codice", "cli.tcc_codice"), codice("cli_tsc_codice", "cli.tsc_codice"),
                      codice("cli_tar_codice", "cli.tar_codice"), codice("cli_tcg_codice", "cli.tcg_codice")},
            .codice_singolo = true,
            .riga_obsoleti = "and cli.obsoleto = 'no'",
            .extra = &condizioni_extra::clienti,
            .descrizione = &testi_filtro::testo_filtro_clienti};
}

tabella_filtro nominativi() {
    return {.sigla = "nom",
            .campi = {codice("nom_codice", "nom.codice", z8), codice("nom_tna_codice", "nom.tna_codice"),
                      descrizione("nom_descrizione", "nom"), codice("nom_tzo_codice", "nom.tzo_codice"),
                      codice("nom_cap", "nom.cap", z10), codice("nom_tsc_codice", "nom.tsc_codice"),
                      codice("nom_toc_codice", "nom.toc_codice"), codice("nom_tccn_codice", "nom.tccn_codice"),
                      codice("nom_tbl01_codice", "nom.tbl01_codice"), codice("nom_tbl02_codice", "nom.tbl02_codice")},
            .codice_singolo = true,
            .riga_obsoleti = "and nom.obsoleto = 'no'",
            .extra = &condizioni_extra::nominativi,
            .descrizione = &testi_filtro::testo_filtro_nominativi};
}

tabella_filtro fornitori() {
    return {.sigla = "frn",
            .campi = {codice("frn_codice", "frn.codice", z8), codice("frn_tna_codice", "frn.tna_codice"),
                      descrizione("frn_descrizione", "frn"), codice("frn_tzo_codice", "frn.tzo_codice"),
                      codice("frn_gen_codice", "frn.gen_codice", z8), codice("frn_tsc_codice", "frn.tsc_codice")},
            .codice_singolo = true,
            .riga_obsoleti = "and frn.obsoleto = 'no'",
            .extra = &condizioni_extra::fornitori,
            .descrizione = &testi_filtro::testo_filtro_fornitori};
}

tabella_filtro articoli() {
    campo_filtro marchio = codice("art_tmr_codice", "art.tmr_codice");
    marchio.vuoti = senza_codice::marchio;
    campo_filtro alternativo = codice("art_codice_alternativo", "art.codice_alternativo", z30);
    alternativo.lista = false;
    return {.sigla = "art",
            .campi = {codice("art_codice", "art.codice", z20), marchio, codice("art_tcm_codice", "art.tcm_codice"),
                      codice("art_tgm_codice", "art.tgm_codice"), descrizione("art_descrizione", "art"),
                      codice("art_tsa_codice", "art.tsa_codice"), codice("art_frn_codice", "art.frn_codice", z8),
                      codice("art_tin_codice", "art.tin_codice"), alternativo,
                      codice("art_tub_codice", "art.tub_codice")},
            .codice_singolo = true,
            .riga_obsoleti = "and art.obsoleto = 'no'",
            .extra = &condizioni_extra::articoli,
            .descrizione = &testi_filtro::testo_filtro_articoli};
}

tabella_filtro agenti() {
    campo_filtro agente = codice("tag_codice", "tag.codice");
    agente.vuoti = senza_codice::agente;
    return {.sigla = "tag",
            .campi = {agente},
            .extra = &condizioni_extra::agenti,
            .descrizione = &testi_filtro::testo_filtro_agenti};
}

tabella_filtro depositi() {
    campo_filtro deposito = codice("tma_codice", "tma.codice");
    deposito.vuoti = senza_codice::deposito;
    return {.sigla = "tma", .campi = {deposito}, .descrizione = &testi_filtro::testo_filtro_depositi};
}

tabella_filtro commesse() {
    return {.sigla = "cms",
            .campi = {codice("cms_codice", "cms.codice", z20),
                      {.stem = "cmt_codice",
                       .genere = genere_campo::sottocommesse,
                       .colonna = "tipologia",
                       .limite = z10,
                       .scelta = "cmt_situazione"},
                      data("cms_data", "data_registrazione"),
                      data("cms_data_chiusura", "data_chiusura"),
                      data("cms_data_consegna", "data_consegna"),
                      {.stem = "cms_responsabile",
                       .genere = genere_campo::responsabile,
                       .colonna = "cms.responsabile",
                       .limite = z40,
                       .lista = false},
                      {.genere = genere_campo::situazione, .colonna = "cms.chiusa", .scelta = "cms_chiusa"},
                      codice("cms_tcms_codice", "cms.tcms_codice")},
            .codice_singolo = true,
            .descrizione = &testi_filtro::testo_filtro_commesse};
}

/// A value of a line: bound in the statement, written out in the description as `scritto`.
struct valore {
    Variant dato;
    QString scritto;
    QString nome = {}; ///< the parameter's own name, when the value has one
};

valore testo(const QString& valore_testo) {
    return {valore_testo, sql::quote(valore_testo)};
}

/// A date from the criteria, as a date edit left it. The empty date stands for the earliest day, which a bound empty
/// date (NULL) would not.
Date data_criterio(const QString& testo_data) {
    return Date::parse(testo_data.trimmed()).value_or(Date{});
}
Variant dato_data(Date giorno) {
    return giorno.empty() ? Variant(giorno.iso()) : Variant(giorno);
}

/// Writes the lines of one filter: each value becomes a parameter whose name no one else on the query uses.
class scrittura {
public:
    scrittura(QString sigla, const QStringList& occupati)
        : sigla_(std::move(sigla)), occupati_(occupati.begin(), occupati.end()) {}

    /// One line of texts and values, in the statement and in the description.
    template <class... Pezzi>
    void riga(const Pezzi&... pezzi) {
        solo_sql(pezzi...);
        solo_descrizione(pezzi...);
    }
    template <class... Pezzi>
    void solo_sql(const Pezzi&... pezzi) {
        QString sql;
        (aggiungi_sql(sql, pezzi), ...);
        risultato_.righe << sql;
    }
    template <class... Pezzi>
    void solo_descrizione(const Pezzi&... pezzi) {
        QString descritta;
        (aggiungi_descrizione(descritta, pezzi), ...);
        risultato_.righe_descritte << descritta;
    }
    /// A line whose description writes the parameters' names, as the statement does.
    void riga_con_parametri(const QString& testo_riga, const sql::Values& valori) {
        QString sql = testo_riga;
        for (const auto& [nome, dato] : valori) {
            const QString libero = nome_libero(nome);
            sql.replace(':' + nome, ':' + libero);
            risultato_.valori.emplace_back(libero, dato);
        }
        risultato_.righe << sql;
        risultato_.righe_descritte << testo_riga;
    }
    qsizetype righe() const { return risultato_.righe.size(); }

    condizioni_filtro finisci() && {
        QString testo_descritto;
        for (const QString& descritta : risultato_.righe_descritte)
            testo_descritto += descritta + '\n';
        risultato_.descrizione = estrai_condizioni(testo_descritto, 0);
        return std::move(risultato_);
    }

private:
    static void aggiungi_sql(QString& sql, const QString& pezzo) { sql += pezzo; }
    void aggiungi_sql(QString& sql, const valore& pezzo) {
        const QString nome = pezzo.nome.isEmpty() ? nome_nuovo() : nome_libero(pezzo.nome);
        sql += ':' + nome;
        risultato_.valori.emplace_back(nome, pezzo.dato);
    }
    static void aggiungi_descrizione(QString& descritta, const QString& pezzo) { descritta += pezzo; }
    static void aggiungi_descrizione(QString& descritta, const valore& pezzo) { descritta += pezzo.scritto; }

    /// "cli_filtro_1", or the next number that is free.
    QString nome_nuovo() {
        QString nome;
        do
            nome = sigla_ + "_filtro_" + QString::number(++numerati_);
        while (occupati_.contains(nome));
        occupati_.insert(nome);
        return nome;
    }
    /// The name itself when free, else with the first number that is.
    QString nome_libero(const QString& nome) {
        QString libero = nome;
        for (int numero = 1; occupati_.contains(libero); ++numero)
            libero = nome + '_' + QString::number(numero);
        occupati_.insert(libero);
        return libero;
    }

    QString sigla_;
    QSet<QString> occupati_;
    int numerati_ = 0;
    condizioni_filtro risultato_;
};

QString pattern(const QString& testo_campo) {
    return '%' + testo_campo + '%';
}

/// "or (tag.codice = '' or tag.codice is null)": the record without agent, whose joined agent is missing.
QString senza_agente(const QString& colonna) {
    return "or (" + colonna + " = '' or " + colonna + " is null)";
}

/// The block of a list: `inizio`, one comparison per code with `unione` between two, the closing lines. The
/// server reads one "in" of all the codes far sooner than a chain of comparisons, which the description keeps.
void scrivi_lista(scrittura& w, const QString& inizio, const QString& colonna, const QString& confronto,
                  const QString& unione, const QStringList& lista, const QStringList& chiusura = {")"}) {
    w.riga(inizio);
    Variant::List codici(lista.begin(), lista.end());
    w.solo_sql("(" + colonna + (confronto == " = " ? " in (" : " not in ("), valore{std::move(codici), {}}, "))");
    const QString apertura = '(' + colonna + confronto;
    for (qsizetype indice = 0; indice < lista.size(); ++indice) {
        if (indice > 0)
            w.solo_descrizione(unione);
        w.solo_descrizione(apertura + sql::quote(lista[indice]) + ')');
    }
    for (const QString& riga : chiusura)
        w.riga(riga);
}

bool aperto(const criteri_selezione& criteri, const QString& limite) {
    return criteri.da.trimmed().isEmpty() && criteri.a == limite;
}

/// A code column. `inizio` is "and", or "where" for the first condition of a warehouse filter.
void scrivi_codice(scrittura& w, const campo_filtro& campo, const criteri_selezione& c, const QString& inizio = "and") {
    const QString& col = campo.colonna;
    const QString& modo = c.modo;
    const senza_codice vuoti = campo.vuoti;
    if (modo == modo_selezione::incluso_in) {
        if (aperto(c, campo.limite))
            return;
        const QString apertura = vuoti == senza_codice::agente ? inizio + " ((" : inizio + " (";
        if (c.da != c.a)
            w.riga(apertura + col + " between ", testo(c.da), " and ", testo(c.a), ")");
        else
            w.riga(apertura + col + " = ", testo(c.da), ")");
        if (vuoti == senza_codice::agente)
            w.riga(c.da.isEmpty() ? senza_agente(col) + ")" : ")");
    } else if (modo == modo_selezione::escluso_da) {
        if (vuoti == senza_codice::nessuno) {
            w.riga(inizio + " (" + col + " not between ", testo(c.da), " and ", testo(c.a), ")");
            return;
        }
        w.riga(inizio + " ((" + col + " not between ", testo(c.da), " and ", testo(c.a), ")");
        if (vuoti == senza_codice::deposito)
            w.riga("or " + col + " is null)");
        else if (c.da.isEmpty())
            w.riga(")");
        else
            w.riga(vuoti == senza_codice::agente ? senza_agente(col) + ")" : "or (" + col + " = ''))");
    } else if (modo == modo_selezione::contiene) {
        if (vuoti != senza_codice::agente) {
            w.riga(inizio + " (" + col + " like ", testo(pattern(c.da)), ")");
            return;
        }
        w.riga(inizio + " ((" + col + " like ", testo(pattern(c.da)), ")");
        w.riga(c.da.isEmpty() ? senza_agente(col) + ")" : ")");
    } else if (modo == modo_selezione::non_contiene) {
        if (vuoti != senza_codice::agente && vuoti != senza_codice::deposito) {
            w.riga(inizio + " (" + col + " not like ", testo(pattern(c.da)), ")");
            return;
        }
        w.riga(inizio + " ((" + col + " not like ", testo(pattern(c.da)), ")");
        if (vuoti == senza_codice::deposito)
            w.riga("or " + col + " is null)");
        else
            w.riga(c.da.isEmpty() ? ")" : senza_agente(col) + ")");
    } else if (modo == modo_selezione::in_elenco && campo.lista && !c.lista.isEmpty()) {
        scrivi_lista(w, inizio + " (", col, " = ", "or", c.lista);
    } else if (modo == modo_selezione::non_in_elenco && campo.lista && !c.lista.isEmpty()) {
        if (vuoti == senza_codice::deposito)
            scrivi_lista(w, inizio + " ((", col, " <> ", "and", c.lista, {")", "or " + col + " is null)"});
        else if (vuoti == senza_codice::agente)
            scrivi_lista(w, inizio + " (", col, " <> ", "and", c.lista, {senza_agente(col), ")"});
        else
            scrivi_lista(w, inizio + " (", col, " <> ", "and", c.lista);
    }
}

/// A text lowered against the lowered criteria: the two description lines, where either matches a range or a
/// pattern; or the person in charge of a job order, whose ranges stand twice and whose patterns have no parentheses,
/// as saved reports read them.
void scrivi_testo(scrittura& w, const campo_filtro& campo, const criteri_selezione& c) {
    const QString prima = "lower(" + campo.colonna + ")";
    const QString seconda = campo.seconda_colonna.isEmpty() ? prima : "lower(" + campo.seconda_colonna + ")";
    const bool responsabile = campo.genere == genere_campo::responsabile;
    const QString da = c.da.toLower(), a = c.a.toLower();
    if (c.modo == modo_selezione::incluso_in) {
        if (aperto(c, campo.limite))
            return;
        if (c.da != c.a) {
            w.riga("and ((" + prima + " between ", testo(da), " and ", testo(a), ")");
            w.riga("or (" + seconda + " between ", testo(da), " and ", testo(a), "))");
        } else {
            w.riga("and ((" + prima + " = ", testo(da), ")");
            w.riga("or (" + seconda + " = ", testo(da), "))");
        }
    } else if (c.modo == modo_selezione::escluso_da) {
        w.riga("and ((" + prima + " not between ", testo(da), " and ", testo(a), ")");
        w.riga("and (" + seconda + " not between ", testo(da), " and ", testo(a), "))");
    } else if (c.modo == modo_selezione::contiene && responsabile) {
        w.riga("and " + prima + " like ", testo(pattern(da)));
    } else if (c.modo == modo_selezione::non_contiene && responsabile) {
        w.riga("and " + prima + " not like ", testo(pattern(da)));
    } else if (c.modo == modo_selezione::contiene) {
        w.riga("and ((" + prima + " like ", testo(pattern(da)), ")");
        w.riga("or (" + seconda + " like ", testo(pattern(da)), "))");
    } else if (c.modo == modo_selezione::non_contiene) {
        w.riga("and ((" + prima + " not like ", testo(pattern(da)), ")");
        w.riga("and (" + seconda + " not like ", testo(pattern(da)), "))");
    }
}

/// A date range, bound as dates. The description of an excluded range writes the dates as the user reads them.
void scrivi_data(scrittura& w, const campo_filtro& campo, const criteri_selezione& c) {
    const Date da = data_criterio(c.da), a = data_criterio(c.a);
    const QString& col = campo.colonna;
    const QString& nome = campo.parametro;
    if (c.modo == modo_selezione::inclusa_in) {
        if (da.empty() && a == data_fine_illimitata)
            return;
        if (da != a)
            w.riga_con_parametri("and (" + col + " between :da_" + nome + " and :a_" + nome + ")",
                                 {{"da_" + nome, dato_data(da)}, {"a_" + nome, dato_data(a)}});
        else
            w.riga_con_parametri("and (" + col + " = :" + nome + ")", {{nome, dato_data(da)}});
    } else if (c.modo == modo_selezione::esclusa_da) {
        w.riga("and (" + col + " not between ", valore{dato_data(da), sql::quote(da.text()), "da_" + nome}, " and ",
               valore{dato_data(a), sql::quote(a.text()), "a_" + nome}, ")");
    }
}

void scrivi_situazione(scrittura& w, const campo_filtro& campo, const QString& situazione) {
    // The combo starts on "aperte".
    if (situazione == "aperte" || situazione.isEmpty())
        w.riga("and (" + campo.colonna + " = 'no' or " + campo.colonna + " is null)");
    else if (situazione == "chiuse")
        w.riga("and (" + campo.colonna + " = 'si')");
}

/// The sub-jobs of the one job chosen, on the joined `cmt` or, without the join, in a sub-query.
void scrivi_sottocommesse(scrittura& w, const campo_filtro& campo, const criteri_selezione& c,
                          const QString& codice_commessa, QString situazione, bool join) {
    // The combo starts on "tutte".
    if (situazione.isEmpty())
        situazione = "tutte";
    const bool elenco = (c.modo == modo_selezione::in_elenco || c.modo == modo_selezione::non_in_elenco);
    if (c.da.trimmed().isEmpty() && c.a == campo.limite && situazione == "tutte" && !(elenco && !c.lista.isEmpty()))
        return;
    const QString col = join ? "cmt." + campo.colonna : campo.colonna;
    if (join)
        w.riga("and cmt.cms_codice = ", testo(codice_commessa));
    else
        w.riga("and exists(select id from cmt where cms_codice = ", testo(codice_commessa));
    if (c.modo == modo_selezione::incluso_in) {
        if (!aperto(c, campo.limite))
            w.riga("and (" + col + " between ", testo(c.da), " and ", testo(c.a), ")");
    } else if (c.modo == modo_selezione::escluso_da) {
        w.riga("and (" + col + " not between ", testo(c.da), " and ", testo(c.a), ")");
    } else if (c.modo == modo_selezione::contiene) {
        w.riga("and (" + col + " like ", testo(pattern(c.da)), ")");
    } else if (c.modo == modo_selezione::non_contiene) {
        w.riga("and (" + col + " not like ", testo(pattern(c.da)), ")");
    } else if (c.modo == modo_selezione::in_elenco && !c.lista.isEmpty()) {
        scrivi_lista(w, "and (", col, " = ", "or", c.lista);
    } else if (c.modo == modo_selezione::non_in_elenco && !c.lista.isEmpty()) {
        scrivi_lista(w, "and (", col, " <> ", "and", c.lista);
    }
    const QString aperta = join ? "cmt.aperta" : "aperta", chiusa = join ? "cmt.chiusa" : "chiusa";
    if (situazione == "solo inserite")
        w.riga(join ? "and " + aperta + " = 'no' and " + chiusa + " = 'no'" : "and " + chiusa + " = 'no'");
    else if (situazione == "aperto SAL")
        w.riga("and exists(select id from sal where cms_codice = cmt.cms_codice and cmt_codice = cmt.tipologia)");
    else if (situazione == "ultimate")
        w.riga("and " + chiusa + " = 'si'");
    if (!join)
        w.riga(")");
}

QString scelta(const selezione_archivio& selezione, const QString& nome) {
    const auto trovata = selezione.scelte.find(nome);
    return trovata == selezione.scelte.end() ? QString() : trovata->second;
}

bool codice_singolo(const criteri_selezione& c) {
    return c.modo == modo_selezione::incluso_in && c.da == c.a;
}

} // namespace

const tabella_filtro& tabella(archivio_filtro archivio) {
    static const std::map<archivio_filtro, tabella_filtro> tabelle{
        {archivio_filtro::articoli, articoli()},   {archivio_filtro::clienti, clienti()},
        {archivio_filtro::commesse, commesse()},   {archivio_filtro::nominativi, nominativi()},
        {archivio_filtro::fornitori, fornitori()}, {archivio_filtro::agenti, agenti()},
        {archivio_filtro::depositi, depositi()},
    };
    return tabelle.at(archivio);
}

void condizioni_filtro::aggiungi_a(TMyQuery_zt& query) const {
    if (righe.isEmpty())
        return;
    query.add_sql(righe.join('\n'));
    for (const auto& [nome, dato] : valori)
        query.param(nome) = dato;
}

QStringList condizioni_filtro::righe_con_valori() const {
    const std::map<QString, Variant> per_nome(valori.begin(), valori.end());
    QStringList scritte;
    for (const QString& riga : righe)
        scritte << sql::bind_parameters(riga, [&](const QString& nome) { return per_nome.at(nome); });
    return scritte;
}

condizioni_filtro condizioni(archivio_filtro archivio, const selezione_archivio& selezione,
                             const opzioni_filtro& opzioni) {
    const tabella_filtro& t = tabella(archivio);
    scrittura w(t.sigla, opzioni.nomi_occupati);
    const bool singolo = t.codice_singolo && codice_singolo(selezione.campo(t.campi.front().stem));
    for (const campo_filtro& campo : t.campi) {
        const bool dopo_il_primo = &campo != &t.campi.front();
        // A single code leaves only the sub-jobs, which are written for it alone.
        if (dopo_il_primo && singolo != (campo.genere == genere_campo::sottocommesse))
            continue;
        const criteri_selezione& c = selezione.campo(campo.stem);
        switch (campo.genere) {
        case genere_campo::codice: {
            // Only the first condition opens the where clause.
            const bool primo = opzioni.primo && !dopo_il_primo;
            const qsizetype prima = w.righe();
            scrivi_codice(w, campo, c, primo ? "where" : "and");
            if (primo && w.righe() == prima)
                w.riga("where (1 = 1)");
            break;
        }
        case genere_campo::descrizione:
        case genere_campo::responsabile: scrivi_testo(w, campo, c); break;
        case genere_campo::data: scrivi_data(w, campo, c); break;
        case genere_campo::situazione: scrivi_situazione(w, campo, scelta(selezione, campo.scelta)); break;
        case genere_campo::sottocommesse:
            scrivi_sottocommesse(w, campo, c, selezione.campo(t.campi.front().stem).da, scelta(selezione, campo.scelta),
                                 opzioni.join_sottocommesse);
            break;
        }
    }
    if (opzioni.escludi_obsoleti && !t.riga_obsoleti.isEmpty())
        w.riga(t.riga_obsoleti);
    if (opzioni.extra && t.extra && !(filtro_extra.*t.extra).isEmpty())
        w.riga(filtro_extra.*t.extra);
    return std::move(w).finisci();
}

void filtro(archivio_filtro archivio, TMyQuery_zt& query, const selezione_archivio& selezione, opzioni_filtro opzioni) {
    opzioni.nomi_occupati += query.param_names();
    const condizioni_filtro scritte = condizioni(archivio, selezione, opzioni);
    scritte.aggiungi_a(query);
    sessione.filtri.*tabella(archivio).descrizione = scritte.descrizione;
}

void filtro_clienti(TMyQuery_zt& query, const selezione_archivio& selezione) {
    filtro(archivio_filtro::clienti, query, selezione, {.escludi_obsoleti = selezione.escludi_obsoleti()});
}
void filtro_nominativi(TMyQuery_zt& query, const selezione_archivio& selezione) {
    filtro(archivio_filtro::nominativi, query, selezione, {.escludi_obsoleti = selezione.escludi_obsoleti()});
}
void filtro_fornitori(TMyQuery_zt& query, const selezione_archivio& selezione) {
    filtro(archivio_filtro::fornitori, query, selezione, {.escludi_obsoleti = selezione.escludi_obsoleti()});
}
void filtro_articoli(TMyQuery_zt& query, const selezione_archivio& selezione) {
    filtro(archivio_filtro::articoli, query, selezione, {.escludi_obsoleti = selezione.escludi_obsoleti()});
}
void filtro_agenti(TMyQuery_zt& query, const selezione_archivio& selezione) {
    filtro(archivio_filtro::agenti, query, selezione);
}
void filtro_depositi(TMyQuery_zt& query, const selezione_archivio& selezione, bool primo) {
    filtro(archivio_filtro::depositi, query, selezione, {.primo = primo});
}
void filtro_commesse(TMyQuery_zt& query, const selezione_archivio& selezione, bool join_sottocommesse) {
    filtro(archivio_filtro::commesse, query, selezione, {.join_sottocommesse = join_sottocommesse});
}

condizioni_filtro condizioni_clienti(const selezione_archivio& selezione) {
    return condizioni(archivio_filtro::clienti, selezione, {.extra = false});
}
condizioni_filtro condizioni_clienti_attivi(const selezione_archivio& selezione) {
    return condizioni(archivio_filtro::clienti, selezione, {.escludi_obsoleti = true, .extra = false});
}
condizioni_filtro condizioni_nominativi(const selezione_archivio& selezione) {
    return condizioni(archivio_filtro::nominativi, selezione, {.extra = false});
}
condizioni_filtro condizioni_nominativi_attivi(const selezione_archivio& selezione) {
    return condizioni(archivio_filtro::nominativi, selezione, {.escludi_obsoleti = true, .extra = false});
}
condizioni_filtro condizioni_fornitori(const selezione_archivio& selezione) {
    return condizioni(archivio_filtro::fornitori, selezione, {.extra = false});
}
condizioni_filtro condizioni_fornitori_attivi(const selezione_archivio& selezione) {
    return condizioni(archivio_filtro::fornitori, selezione, {.escludi_obsoleti = true, .extra = false});
}
condizioni_filtro condizioni_articoli(const selezione_archivio& selezione) {
    return condizioni(archivio_filtro::articoli, selezione, {.extra = false});
}
condizioni_filtro condizioni_articoli_attivi(const selezione_archivio& selezione) {
    return condizioni(archivio_filtro::articoli, selezione, {.escludi_obsoleti = true, .extra = false});
}

QString estrai_condizioni(const QString& testo, qsizetype lunghezza) {
    QStringView aggiunto = QStringView(testo).mid(std::min(lunghezza, testo.size()));
    while (!aggiunto.isEmpty() && aggiunto.front() <= ' ')
        aggiunto = aggiunto.mid(1);
    while (!aggiunto.isEmpty() && aggiunto.back() <= ' ')
        aggiunto.chop(1);
    if (const qsizetype blank = aggiunto.indexOf(' '); blank >= 0)
        aggiunto = aggiunto.mid(blank + 1);
    QString descrizione = aggiunto.toString();
    return descrizione.remove('\r').remove('\n');
}

} // namespace zt
