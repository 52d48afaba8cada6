#include "framework/GGCAMPPERS.h"

#include "platform/sql/columns.h"

namespace zt {

void TCAMPPERS::FormShow() {
    const bool solo_lettura = form_chiamante->sola_lettura() || sessione.storico || ARC.utn["vietata_modifica"] == "si";
    Column campi;
    for (const auto& cpd : *query_campi_personalizzati)
        campi.add(crea_campo(cpd, solo_lettura));
    corpo.set_layout(Column{Grow(campi), Row{Stretch{}, v_conferma, v_annulla}});
    v_conferma.set_enabled(!solo_lettura);

    no_programma_taskbar = true;
    TFORMBASE::FormShow();
    set_caption("Campi personalizzati: " + form_chiamante->descrizione_programma);
    visualizza_stampa_elabora();
}

TMyQuery_zt& TCAMPPERS::record_di(const QString& archivio) {
    sql::Connection& connessione = form_chiamante->tabella.connection();
    const auto [posto, nuovo] = record.try_emplace(archivio, connessione,
                                                   "select " + sql::readable_columns(connessione, archivio) + " from " +
                                                       sql::quote_name(archivio) + " where id = :id");
    if (nuovo && !posto->second.open(codice_tabella))
        throw Error("il record non è presente nell'archivio " + archivio);
    return posto->second;
}

ui::Layout TCAMPPERS::crea_campo(sql::Record cpd, bool solo_lettura) {
    TMyQuery_zt& dati = record_di(cpd["tabella"].text().toLower());
    const QString campo = cpd["nome_campo"].text();
    const QString nome = "v_" + campo;
    const sql::Column& colonna = dati[campo].column();
    opzioni_campo opzioni{.label = cpd["descrizione"].text(), .data = {dati, campo}, .read_only = solo_lettura};

    if (!cpd["tabella_collegata"].text().isEmpty())
        return crea_campo_collegato(cpd, opzioni);
    if (colonna.is_date())
        return add<trzdbdatetimeedit_zt>(nome, opzioni);
    if (colonna.kind == sql::FieldKind::memo)
        return add<trzdbmemo_zt>(nome, opzioni);
    if (!colonna.is_numeric())
        return add<trzdbedit_zt>(nome, opzioni);
    opzioni.decimals = colonna.decimals;
    return add<trzdbnumericedit_zt>(nome, opzioni);
}

ui::Layout TCAMPPERS::crea_campo_collegato(sql::Record cpd, opzioni_campo opzioni) {
    const QString archivio = cpd["tabella_collegata"].text().toLower();
    const auto campo_di = [&](const char* colonna, const QString& predefinito) {
        return sql::quote_name(cpd[colonna].text().isEmpty() ? predefinito : cpd[colonna].text());
    };
    TMyQuery_zt& collegato = descrizioni.emplace_back(
        ARC.arcdit, "select id, " + campo_di("campo_descrizione_tabella_collegata", "descrizione") +
                        " descrizione from " + sql::quote_name(archivio) + " where " +
                        campo_di("campo_codice_tabella_collegata", "codice") + " = :codice");

    opzioni.lookcoll = {.table = archivio,
                        .visname = cpd["lookup_tabella_collegata"].text(),
                        .program = cpd["prg_codice_collegato"].text()};
    trzedit_zt& campo = add<trzdbedit_zt>("v_" + opzioni.data.field, opzioni);
    const auto controlla = [this, &collegato, &campo](bool blocco) {
        tabella_controllo(collegato, campo, {.accetta_vuoto = true, .blocco = blocco});
    };
    campo.on_exit.connect([controlla] { controlla(true); });
    controlli_codici.emplace_back(controlla);
    return Row{campo, descrizione(campo.name() + "_descrizione", collegato)};
}

void TCAMPPERS::controllo_campi() {
    for (const auto& controlla : controlli_codici)
        controlla(true);
}

void TCAMPPERS::visualizza_stampa_elabora() {
    for (const auto& controlla : controlli_codici)
        controlla(false);
}

void TCAMPPERS::v_confermaClick() {
    esegui_controllo_campi();
    for (auto& [archivio, dati] : record)
        dati.post();
    Close();
}

} // namespace zt
