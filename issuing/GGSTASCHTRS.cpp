#include "issuing/GGSTASCHTRS.h"

namespace zt {

ZT_REGISTER_FORM(TSTASCHTRS);

namespace {

/// A party of the schedule: its name, address, place, telephone and VAT number.
struct parte_scheda {
    QString descrizione, via, localita, telefono, partita_iva;
};

/// The party that the schedule names for `ruolo` ("committente", "caricatore", "proprietario").
parte_scheda parte_indicata(const sql::Record& scheda, const QString& ruolo) {
    const auto colonna = [&](const QString& prefisso) { return scheda[prefisso + ruolo].text(); };
    return {colonna("descrizione_"), colonna("via_"), colonna("cap_citta_pr_"), colonna("telefono_"),
            colonna("partita_iva_")};
}

/// The company at its fiscal address, as commissioning party and loader.
parte_scheda ditta_fiscale(const sql::Record& ditta) {
    const auto campo = [&](const char* nome) { return ditta[nome].text(); };
    return {campo("descrizione1").trimmed() + " " + campo("descrizione2"), campo("via_fiscale"),
            campo("cap_fiscale").trimmed() + " " + campo("citta_fiscale").trimmed() + " " + campo("provincia_fiscale"),
            campo("telefono"), campo("partita_iva")};
}

/// The company at its operating address, as owner of the goods.
parte_scheda ditta_operativa(const sql::Record& ditta) {
    const auto campo = [&](const char* nome) { return ditta[nome].text(); };
    return {campo("descrizione1") + " " + campo("descrizione2"), campo("via"),
            campo("cap") + " " + campo("citta") + " " + campo("provincia"), campo("telefono"), campo("partita_iva")};
}

parte_scheda cliente(const sql::Record& scheda) {
    const auto campo = [&](const char* nome) { return scheda[nome].text(); };
    return {campo("cli_descrizione"), campo("cli_via"), campo("cli_cap_citta_provincia"), campo("cli_telefono"),
            campo("cli_partita_iva")};
}

/// A place: its street, trimmed, and its postcode, town and province; empty when it has no street.
QString luogo(const QString& via, const QString& localita) {
    return via.isEmpty() ? QString() : via.trimmed() + " " + localita;
}

class memo_scheda {
public:
    void sezione(const QString& titolo) { righe << QString() << titolo; }
    void riga(const QString& testo) {
        // A text typed on another system may break its lines with CR LF, or CR alone.
        QString righe_testo = testo;
        righe_testo.replace("\r\n", "\n").replace('\r', '\n');
        righe << righe_testo.split('\n');
    }
    void riga_se_presente(const QString& testo) {
        if (!testo.isEmpty())
            riga(testo);
    }
    void parte(const parte_scheda& parte) {
        riga("Ragione sociale: " + parte.descrizione);
        riga("Indirizzo: " + parte.via);
        riga("Località: " + parte.localita);
        riga("Telefono: " + parte.telefono);
        riga("Partita IVA: " + parte.partita_iva);
    }

    QStringList righe;
};

} // namespace

QStringList righe_scheda_trasporto(const sql::Record& scheda, const sql::Record& ditta, const QString& utente) {
    const auto campo = [&](const char* nome) { return scheda[nome].text(); };
    const auto indicata_o = [&](const QString& ruolo, const parte_scheda& altrimenti) {
        return scheda["descrizione_" + ruolo].text().isEmpty() ? altrimenti : parte_indicata(scheda, ruolo);
    };
    memo_scheda memo;

    memo.sezione("DATI DEL VETTORE");
    memo.riga("Ragione Sociale: " + campo("tsp_descrizione"));
    memo.riga("Indirizzo: " + campo("tsp_via"));
    memo.riga("Località: " + campo("tsp_cap_citta_provincia"));
    memo.riga("Telefono: " + campo("tsp_telefono"));
    memo.riga("Partita IVA: " + campo("tsp_partita_iva"));
    memo.riga("Numero Iscrizione Albo Autotrasportatori: " + campo("tsp_iscrizione_albo"));

    memo.sezione("DATI DEL COMMITTENTE");
    memo.parte(indicata_o("committente", ditta_fiscale(ditta)));
    memo.sezione("DATI DEL CARICATORE");
    memo.parte(indicata_o("caricatore", ditta_fiscale(ditta)));
    memo.sezione("DATI DEL PROPRIETARIO DELLA MERCE");
    memo.parte(
        indicata_o("proprietario", ditta["merce_proprieta_ditta"] == "si" ? ditta_operativa(ditta) : cliente(scheda)));

    memo.sezione("EVENTUALI DICHIARAZIONI");
    memo.riga_se_presente(campo("dichiarazioni"));

    memo.sezione("DATI MERCE TRASPORTATA");
    memo.riga("Tipologia: vedere dettaglio documento");
    memo.riga("Quantità/Peso: vedere dettaglio documento");
    QString carico = luogo(campo("via_carico"), campo("cap_citta_pr_carico"));
    if (carico.isEmpty())
        carico = campo("tma_via").trimmed() + " " + campo("tma_cap_citta_provincia");
    memo.riga("Luogo carico merce: " + carico);
    QString scarico = luogo(campo("via_scarico"), campo("cap_citta_pr_scarico"));
    if (scarico.isEmpty())
        scarico = luogo(campo("cli_via_destinazione"), campo("cli_cap_citta_destinazione"));
    if (scarico.isEmpty())
        scarico = campo("cli_via").trimmed() + " " + campo("cli_cap_citta_provincia");
    memo.riga("Luogo scarico merce: " + scarico);

    memo.sezione("OSSERVAZIONI VARIE");
    memo.riga_se_presente(campo("osservazioni"));
    memo.sezione("EVENTUALI ISTRUZIONI");
    memo.riga_se_presente(campo("istruzioni"));

    memo.sezione("LUOGO E DATA COMPILAZIONE");
    const QString luogo_data = campo("luogo_data_compilazione");
    memo.riga("Luogo e data: " + (luogo_data.isEmpty() ? campo("tma_cap_citta_provincia") + " " +
                                                             scheda["data_documento"].date().text("dd/MM/yyyy")
                                                       : luogo_data));
    const QString compilatore = campo("compilatore");
    memo.riga("Dati compilatore: " + (compilatore.isEmpty() ? utente : compilatore));

    memo.righe << QString() << QString() << "Firma ___________________________________________";
    return memo.righe;
}

void TSTASCHTRS::FormCreate() {
    TSTAMPA::FormCreate();
    descrizione_documenti = "marchio";
    usa_report(ppReport_documenti, query);
    pannello_parametri.set_layout(Group{
        "documento", Table{Row{v_tipo_documento}, Row{v_numero_documento, v_serie_documento}, Row{v_data_documento}}});
    pannello_selezione.on_enter.connect([this] {
        if (v_conferma.can_focus())
            v_conferma.set_focus();
    });
}

void TSTASCHTRS::FormShow() {
    TSTAMPA::FormShow();
    if (print_standard_output.isEmpty() && v_stampa.enabled())
        v_stampa.set_down(true);

    query.set_sql(testo_query);
    if (testo_query.isEmpty() || !query.open(progressivo_passato)) {
        messaggio(msg::avviso, "la scheda di trasporto si stampa dall'emissione del documento, "
                               "per un documento con vettore");
        return Close();
    }
    v_tipo_documento.set_text(query["tdo_descrizione_documento"].text());
    v_numero_documento.set_value(query["numero_documento"]);
    v_serie_documento.set_text(query["serie_documento"].text());
    v_data_documento.set_value(query["data_documento"]);
    if (v_conferma.can_focus())
        v_conferma.set_focus();
}

void TSTASCHTRS::v_confermaClick() {
    TSTAMPA::v_confermaClick();
    esegue_stampa();
}

void TSTASCHTRS::stampa() {
    report::Report& frame = ppReport_documenti;
    const QString serie = query["serie_documento"].text();
    frame["pp_numero_documento"].text =
        QString::number(query["numero_documento"].value().integer64()) + (serie.isEmpty() ? "" : " / " + serie);
    frame["pp_memo_scheda"].text = righe_scheda_trasporto(query, ARC.dit, ARC.utn["descrizione"].text()).join('\n');
    TSTAMPA::stampa();
    Close();
}

} // namespace zt
