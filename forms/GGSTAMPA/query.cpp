// The print query, the parameter list and the selection page.

#include "forms/GGSTAMPA.h"

#include "forms/GGPARSTAMPA.h"
#include "platform/sql/text.h"

namespace zt {

namespace {

constexpr auto colonne_ditta = R"(
    dit.descrizione1 dit_descrizione1, dit.descrizione2 dit_descrizione2,
    dit.via_fiscale dit_via_fiscale, dit.cap_fiscale dit_cap_fiscale, dit.citta_fiscale dit_citta_fiscale,
    dit.provincia_fiscale dit_provincia_fiscale,
    dit.codice_fiscale dit_codice_fiscale, concat('IT', dit.partita_iva) dit_partita_iva,
    dit.tna_codice dit_tna_codice, tna.descrizione dit_tna_descrizione,
    dit.via dit_via_operativa, dit.cap dit_cap_operativa, dit.citta dit_citta_operativa,
    dit.provincia dit_provincia_operativa,
    %1,
    dit.capitale_sociale dit_capitale_sociale, dit.codice_destinatario_fe dit_codice_destinatario_fe,
    if(dit.capitale_interamente_versato = 'si', 'Interamente Versato', '') dit_capitale_versato,
    dit.registro_imprese dit_registro_imprese, dit.ufficio_iva dit_ufficio_iva,
    concat(trim(dit.descrizione1), ' ', dit.descrizione2) dit_descrizione_unica,
    concat(trim(dit.cap), ' ', trim(dit.citta), ' ', dit.provincia) dit_indirizzo_unico,
    concat(trim(dit.cap_fiscale), ' ', trim(dit.citta_fiscale), ' ', dit.provincia_fiscale) dit_indirizzo_fiscale_unico,
    dit03.tiv_codice_storno_enti_pubblici dit_tiv_split_payment)";

constexpr auto origine_ditta = R"(
    from arc.dit
    left join arc.dit03 on dit03.codice = dit.codice
    left join tna on tna.codice = dit.tna_codice
    left join tdo on tdo.codice = :tdo_codice
    left join tda on tda.codice = :tda_codice
    where dit.codice = :dit_codice)";

/// The heading's address and contacts: the document type's own where it has them, else the company's.
QString colonne_recapito() {
    QStringList colonne;
    for (const QString campo : {"via", "cap", "citta", "provincia", "telefono", "fax", "web", "e_mail"})
        colonne << QString("case when trim(tdo.%2_logo) <> '' then tdo.%2_logo "
                           "when trim(tda.%2_logo) <> '' then tda.%2_logo else dit.%1 end dit_%1")
                       .arg(campo, QString(campo).remove('_'));
    return colonne.join(",\n");
}

void aggiungi_parametro(QStringList& colonne, const QString& valore, const QString& nome) {
    colonne << sql::quote(valore) + " " +
                   sql::quote_name(nome.startsWith("v_", Qt::CaseInsensitive) ? nome.mid(2) : nome);
}

void parametri_pannello(QStringList& colonne, const ui::Container& contenitore) {
    for (const ui::Control* elemento : contenitore.children()) {
        if (!elemento->visible() || dynamic_cast<const ui::Memo*>(elemento))
            continue;
        if (const auto* gruppo = dynamic_cast<const ui::GroupBox*>(elemento))
            parametri_pannello(colonne, *gruppo);
        else if (const auto* campo = dynamic_cast<const ui::Field*>(elemento))
            aggiungi_parametro(colonne, campo->text(), campo->name());
    }
}

} // namespace

QString TSTAMPA::testo_sottoquery(const QString& nome) const {
    return ARC.arc
        .value("select coalesce(nullif((select testo_query from pgpsub where prg_codice = :programma"
               " and subquery = :subquery), ''), (select testo_query from prgsub where prg_codice = :programma"
               " and subquery = :subquery))",
               sql::Values{{"programma", programma}, {"subquery", nome}})
        .text();
}

void TSTAMPA::prepara_query_stampa() {
    QString testo = arc_prg["testo_query"].text().trimmed();
    if (!testo.isEmpty() && !testo_where.isEmpty()) {
        const auto dialogo = ui::create<TPARSTAMPA>();
        dialogo->testo = testo_where;
        dialogo->ShowModal();
        const QString segnaposto = "/*WHERE*/";
        if (const auto posizione = testo.indexOf(segnaposto); posizione >= 0)
            testo.replace(posizione, segnaposto.size(), " " + dialogo->condizione() + " ");
    }
    if (!testo.isEmpty() && !ordinamento_torder.isEmpty())
        testo += "\n/*ORDER BY*/\norder by " + ordinamento_torder;
    query_stampa.set_sql(testo);
    if (query_stampa.has_param("utn_codice"))
        query_stampa.param("utn_codice") = sessione.utente_corrente;
}

void TSTAMPA::ordina_query_stampa(const QString& colonne) {
    ordinamento_query_stampa = "order by " + colonne;
    const bool ordinata = sql::find_keyword(query_stampa.sql(), "order by") >= 0;
    query_stampa.add_sql(ordinata ? ", " + colonne : ordinamento_query_stampa);
}

void TSTAMPA::apri_parametri() {
    QStringList colonne = {"select 'lista parametri' dit_lista_parametri_stampa"};
    parametri_pannello(colonne, pannello_parametri);
    colonne << QString(colonne_ditta).arg(colonne_recapito());
    aggiungi_parametro(colonne, sessione.utente_corrente, "utn_codice");
    for (const auto& [nome, testo] : sessione.filtri.elenco())
        if (!testo.isEmpty())
            aggiungi_parametro(colonne, testo, nome);
    query_parametri.set_sql(colonne.join("\n,\n") + origine_ditta);
    query_parametri.bind_named({{"tdo_codice", {}}, {"tda_codice", {}}, {"dit_codice", sessione.ditta_corrente}});
    query_parametri.open();
}

void TSTAMPA::componi_pagina_selezioni() {
    constexpr double passo = 0.2 * unita_report;
    constexpr double rientro_valore = 1.5 * unita_report;
    report::Component& banda = ppReport["pp_selezioni_stampa"];
    if (banda.kind != report::Kind::title || !banda.visible)
        return;
    const QRectF cornice = ppReport["pp_Shape5_parametri"].box();
    const report::Component modello = ppReport["pp_Label15_parametri"];
    const double larghezza = ppReport.design.printable_area().width() - cornice.left();

    // Each line is a region that follows the one before, so that a long filter can wrap.
    report::Component riga{.kind = report::Kind::region};
    riga.set_box({cornice.left(), cornice.bottom(), larghezza, passo});
    for (const sql::Column& colonna : query_parametri.columns()) {
        if (colonna.name.startsWith("dit_"))
            continue;
        report::Component nome{.height = modello.height, .text = colonna.name + ":", .font = modello.font};
        report::Component valore{
            .kind = report::Kind::memo, .text = query_parametri[colonna.name].text(), .font = modello.font};
        nome.width = rientro_valore;
        valore.set_box({rientro_valore, 0, larghezza - rientro_valore, modello.height});
        riga.below = std::exchange(riga.name, "pp_parametro_" + colonna.name);
        riga.top += passo;
        riga.children = {nome, valore};
        banda.children.push_back(riga);
    }
    banda.height = riga.box().bottom();
}

} // namespace zt
