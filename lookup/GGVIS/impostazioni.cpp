// The user's own layout of a classic lookup.

#include "lookup/GGVIS.h"

namespace zt {
namespace {

int in_scala_uno(int larghezza) {
    return static_cast<int>(larghezza / sessione.fattore_risoluzione);
}

} // namespace

QList<int> TVIS::larghezze_a_video() const {
    QList<int> larghezze;
    for (int indice = 0; indice < v_griglia.column_count(); ++indice)
        larghezze << in_scala_uno(v_griglia.column_width(indice));
    return larghezze;
}

void TVIS::v_layoutClick() {
    if (!query_attiva("la variazione va eseguita con la query attiva (griglia con dati presenti)"))
        return;
    definizione.lista_larghezza_colonne = larghezze_a_video();
    scegli_colonne(colonna_ordinamento, &campo_ordinamento_secondario);
    leggi_colonne();
    assegna_ordinamento(colonna_ordinamento);
    aggiorna_e_attiva_griglia();
}

void TVIS::v_salva_layoutClick() {
    if (!query_attiva("il salvataggio va eseguito con la query attiva (griglia con dati presenti)"))
        return;
    const QString ricerca = definizione.espressione(colonna_ordinamento);
    QString testo = definizione.testo_select() + "\r\nwhere " +
                    (tipo_campo_codice == tipo_campo::alfa ? "lower(" + ricerca + ')' : ricerca);
    if (!order_sql.isEmpty())
        testo += "\r\norder by " + QString::number(v_griglia.column_index(colonna_ordinamento) + 1);
    salva_riga_utente({{"larghezza_colonne", scrivi_larghezze(larghezze_a_video())},
                       {"testo_sql", testo},
                       {"tipo_filtro", tipo_filtro_da_salvare()},
                       {"maiuscolo_minuscolo", v_maiuscolo_minuscolo.value()},
                       {"tipo_ordinamento", order_by == "asc" ? "ascendente" : "discendente"},
                       {"campo_ordinamento_secondario", campo_ordinamento_secondario}});
    v_griglia.set_focus();
}

/// The kind of filter in use if the user, asked, wants the lookup to open with it; else the stored one.
QString TVIS::tipo_filtro_da_salvare() const {
    const std::map<QString, QString> domande{
        {tipo_filtro::iniziale, "attivazione del filtro sui caratteri iniziali quando si accede al lookup"},
        {tipo_filtro::finale, "attivazione del filtro sui caratteri finali quando si accede al lookup"},
        {tipo_filtro::completo, "attivazione del filtro completo quando si accede al lookup"},
        {tipo_filtro::standard, "attivazione della visualizzazione senza filtro quando si accede al lookup"}};
    QString memorizzato = vis["tipo_filtro"].text();
    const QString attivo = tipo_like == tipo_filtro::nessuno ? tipo_filtro::standard : tipo_like;
    if (attivo == memorizzato || !domande.contains(attivo))
        return memorizzato;
    const QString domanda = domande.at(attivo) + "\rin sostituzione dell'attivazione attuale: " + memorizzato;
    return messaggio(msg::domanda, domanda) == msg::si ? attivo : memorizzato;
}

void TVIS::salva_larghezza_colonne() {
    // In the order of the query, wherever the user has dragged them.
    grid::Arrangement disposizione = cx_griglia.arrangement();
    QList<int> larghezze;
    for (const sql::Column& colonna : query.columns())
        larghezze << in_scala_uno(disposizione.find(colonna.name)->width);
    salva_riga_utente({{"larghezza_colonne", scrivi_larghezze(larghezze)}});
}

} // namespace zt
