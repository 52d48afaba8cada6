// What the document report gets while it prints: the customer's language, number format and brand, the address
// blocks, the optional parts of a row, the opening and closing notes and the returnable-containers statement.
//
// A component that the user has taken out of the template is a blank one here, whose changes are lost, so no step
// can stop the print because the template lacks what it changes.

#include "issuing/GGSTAVEN.h"

#include "core/numeri.h"

#include <QFileInfo>

#include <algorithm>

namespace zt {

namespace {

/// Every customer, over the document's date: its deliveries, returns and balance of each container type, those lent
/// to the customer and those that it owns apart. Counted before the document are the movements of documents that
/// still stand on their own: with no source, or from a bill or DDT not yet invoiced, a cash sale, an accompanying or
/// deferred invoice.
constexpr auto testo_vuodoc = R"(
select v.vuo_codice, vuo.descrizione vuo_descrizione,
    sum(if(v.proprio = 0 and v.precedente, v.quantita_segno, 0)) quantita_precedente,
    round(sum(if(v.proprio = 0 and v.precedente, v.importo_segno, 0)), 2) importo_precedente,
    sum(if(v.proprio = 0 and v.questo and v.reso = 'no', v.quantita, 0)) quantita_consegnato,
    round(sum(if(v.proprio = 0 and v.questo and v.reso = 'no', v.importo, 0)), 2) importo_consegnato,
    sum(if(v.proprio = 0 and v.questo and v.reso = 'si', v.quantita, 0)) quantita_reso,
    round(sum(if(v.proprio = 0 and v.questo and v.reso = 'si', v.importo, 0)), 2) importo_reso,
    sum(if(v.proprio = 0 and v.questo, v.quantita_segno, 0)) differenza_quantita_periodo,
    round(sum(if(v.proprio = 0 and v.questo, v.importo_segno, 0)), 2) differenza_importo_periodo,
    sum(if(v.proprio = 0, v.quantita_segno, 0)) quantita_saldo,
    round(sum(if(v.proprio = 0, v.importo_segno, 0)), 2) importo_saldo,
    sum(if(v.proprio = 1 and v.precedente, v.quantita_segno, 0)) quantita_precedente_cliente,
    sum(if(v.proprio = 1 and v.questo and v.reso = 'no', v.quantita, 0)) quantita_consegnato_cliente,
    sum(if(v.proprio = 1 and v.questo and v.reso = 'si', v.quantita, 0)) quantita_reso_cliente,
    sum(if(v.proprio = 1 and v.questo, v.quantita_segno, 0)) differenza_quantita_periodo_cliente,
    sum(if(v.proprio = 1, v.quantita_segno, 0)) quantita_saldo_cliente
from (
    select vuodoc.vuo_codice, vuodoc.cfg_codice, vuodoc.reso, vuodoc.quantita,
        vuodoc.proprieta_cliente = 'si' proprio,
        round(vuodoc.quantita * vuodoc.prezzo, 2) importo,
        if(vuodoc.reso = 'si', -1, 1) * vuodoc.quantita quantita_segno,
        if(vuodoc.reso = 'si', -1, 1) * round(vuodoc.quantita * vuodoc.prezzo, 2) importo_segno,
        vuodoc.documento_origine = :documento_origine and vuodoc.doc_progressivo_origine = :doc_progressivo_origine questo,
        not (vuodoc.documento_origine = :documento_origine and vuodoc.doc_progressivo_origine = :doc_progressivo_origine)
            and vuodoc.data_registrazione <= :data_registrazione
            and (vuodoc.documento_origine in ('', 'corrispettivo', 'fattura accompagnatoria', 'fattura differita')
                or vuodoc.documento_origine = 'bolla' and coalesce(bvt.situazione, '') <> 'consolidato'
                or vuodoc.documento_origine = 'ddt' and coalesce(dvt.situazione, '') <> 'consolidato') precedente
    from vuodoc
    left join bvt on vuodoc.documento_origine = 'bolla' and bvt.progressivo = vuodoc.doc_progressivo_origine
    left join dvt on vuodoc.documento_origine = 'ddt' and dvt.progressivo = vuodoc.doc_progressivo_origine
    where vuodoc.cfg_tipo = 'C' and vuodoc.cfg_codice = :cfg_codice
) v
inner join vuo on vuo.codice = v.vuo_codice
left join cli on cli.codice = v.cfg_codice
where v.precedente or v.questo
group by v.vuo_codice, vuo.descrizione
having (max(cli.stampa_vuoti_proprieta) = 'si' or sum(v.proprio = 0) > 0)
    and (:stampa_sempre_vuoti = 'si'
        or :tipo_documento like 'fattura%' and (select count(*) from vuodoc documento
            where documento.documento_origine = :documento_origine
            and documento.doc_progressivo_origine = :doc_progressivo_origine) > 0
        or :tipo_documento in ('bolla', 'corrispettivo', 'ddt') and sum(v.questo) > 0)
order by v.vuo_codice)";

/// The components of an address block: its frame, its caption and its lines, each with the columns that it prints.
struct blocco_indirizzo {
    QString cornice, didascalia;
    std::vector<std::pair<QString, QStringList>> righe;

    QStringList componenti() const {
        QStringList nomi = {cornice, didascalia};
        for (const auto& [nome, colonne] : righe)
            nomi += nome;
        return nomi;
    }
};

const blocco_indirizzo blocco_legale = {
    "pp_Shape_intestazione_01",
    "pp_Label12",
    {{"pp_DBText13", {"cli_descrizione1_legale"}},
     {"pp_DBText16", {"cli_descrizione2_legale"}},
     {"pp_DBText23", {"cli_via_legale", "cli_via_01_legale", "cli_frazione_legale"}},
     {"pp_DBText24", {"cli_cap_citta_provincia_legale"}},
     {"pp_DBText25", {"cli_tna_descrizione_legale"}}}};
const blocco_indirizzo blocco_destinazione = {
    "pp_Shape_intestazione_02",
    "pp_label_spettabile",
    {{"pp_DBText1", {"cli_descrizione1_destinazione"}},
     {"pp_DBText7", {"cli_descrizione2_destinazione"}},
     {"pp_DBText10", {"cli_via_destinazione", "cli_via_01_destinazione", "cli_frazione_destinazione"}},
     {"pp_DBText15", {"cli_cap_citta_provincia_dest"}},
     {"pp_DBText14", {"cli_tna_descrizione_dest"}}}};

/// The address columns that make a block, by their suffix.
const QStringList colonne_indirizzo = {"cli_descrizione1_",   "cli_descrizione2_",        "cli_via_",
                                       "cli_via_01_",         "cli_cap_citta_provincia_", "cli_frazione_",
                                       "cli_tna_descrizione_"};

/// The legal and the destination column of one part of the address: the last two are abbreviated on the latter.
QString colonna_destinazione(const QString& prefisso) {
    if (prefisso == "cli_cap_citta_provincia_")
        return "cli_cap_citta_provincia_dest";
    if (prefisso == "cli_tna_descrizione_")
        return "cli_tna_descrizione_dest";
    return prefisso + "destinazione";
}

void mostra(report::Report& frame, const QStringList& nomi, bool visibile) {
    for (const QString& nome : nomi)
        frame[nome].visible = visibile;
}

/// The template's caption is kept when the language has no word for it.
void didascalia(report::Report& frame, const QString& nome, const QString& parola) {
    if (!parola.trimmed().isEmpty())
        frame[nome].text = parola;
}

/// The first character of a stored separator; an empty one keeps what is in force.
QString separatore(const QString& salvato, const QString& attuale) {
    return salvato.isEmpty() ? attuale : salvato.left(1);
}

void mostra_campi(report::Component& contenitore, bool visibile) {
    for (report::Component& figlio : contenitore.children) {
        if (figlio.kind == report::Kind::data_text)
            figlio.visible = visibile;
        mostra_campi(figlio, visibile);
    }
}

} // namespace

void TSTAVEN::collega_eventi_documenti() {
    vuodoc.set_sql(testo_vuodoc);
    pipelines["pp_vuoti"] = &vuodoc;
    report::Report& frame = ppReport_documenti;
    frame.after_print.connect([this] { ppReport_documentiAfterPrint(); });
    frame.on_before_print("ppGroupHeaderBand1", [this] { ppGroupHeaderBand1BeforePrint(); });
    frame.on_before_print("ppGroupFooterBand1", [this] { ppGroupFooterBand1BeforePrint(); });
    frame.on_before_print("ppDetailBand_documenti_01", [this] { ppDetailBand_documenti_01BeforePrint(); });
    frame.on_before_print("ppFooterBand_documenti_01", [this] { ppFooterBand_documenti_01BeforePrint(); });
    frame.on_before_print("pp_numero_documento", [this] {
        const QString serie = query_stampa["serie_documento"].text().trimmed();
        ppReport_documenti["pp_numero_documento"].value =
            query_stampa["numero_documento"].text() + (serie.isEmpty() ? "" : "/" + serie);
    });
    frame.on_before_print("pp_inizio_trasporto", [this] {
        const auto ora = [this](const char* colonna) {
            return QString::number(query_stampa[colonna].integer()).rightJustified(2, '0');
        };
        QString inizio = query_stampa["data_inizio_trasporto"].text().trimmed();
        if (!inizio.isEmpty() && (query_stampa["ora_inizio_trasporto"].integer() != 0 ||
                                  query_stampa["minuto_inizio_trasporto"].integer() != 0))
            inizio += " ore " + ora("ora_inizio_trasporto") + ":" + ora("minuto_inizio_trasporto");
        ppReport_documenti["pp_inizio_trasporto"].value = inizio;
    });
}

void TSTAVEN::ppReport_documentiBeforePrint() {
    report::Report& frame = ppReport_documenti;
    apri_descrizioni_lingua(query_stampa["codice_lingua"].text());
    separatore_decimali = frame.numbers.decimal;
    separatore_migliaia = frame.numbers.thousands;
    simbolo_valuta = frame.numbers.currency;
    TSTAMPA::ppReport_documentiBeforePrint();

    // A line of text alone has no quantity to show.
    formato_quantita = formato_numero_vuoto(sessione.decimali_max_quantita);
    frame["pp_DBText12"].format = formato_quantita;
    font_subtotale = font_ddt = frame["pp_DBText9"].font.style;
    font_memo1 = frame["pp_DBMemo1"].font.style;

    posizioni_indirizzi.clear();
    indirizzi_nascosti.clear();
    for (const blocco_indirizzo* blocco : {&blocco_legale, &blocco_destinazione})
        for (const QString& nome : blocco->componenti())
            if (const report::Component* componente = frame.find(nome)) {
                posizioni_indirizzi[nome] = componente->top;
                if (!componente->visible)
                    indirizzi_nascosti.insert(nome);
            }
}

void TSTAVEN::ppReport_documentiAfterPrint() {
    report::NumberStyle& numeri = ppReport_documenti.numbers;
    numeri.decimal = separatore_decimali;
    numeri.thousands = separatore_migliaia;
    numeri.currency = simbolo_valuta;
}

void TSTAVEN::ppHeaderBand_documenti_01BeforePrint() {
    report::Report& frame = ppReport_documenti;
    apri_descrizioni_lingua(query_stampa["codice_lingua"].text());
    frame.numbers.decimal = separatore(query_stampa["separatore_decimali"].text(), separatore_decimali);
    frame.numbers.thousands = separatore(query_stampa["separatore_migliaia"].text(), separatore_migliaia);
    frame.numbers.currency = query_stampa["simbolo_valuta"].text();

    if (ARC.dit["marchio_documento"] == "si") {
        const QString tdo_codice = query_stampa["tdo_codice"].text();
        QString percorso = query_stampa["marchio_percorso"].text().trimmed();
        if (percorso.isEmpty())
            percorso = sessione.marchio_ditta;
        if (percorso != test_marchio_percorso || tdo_codice != test_tdo_codice_logo) {
            if (QFileInfo::exists(percorso) && frame["pp_documenti_marchio"].load_picture(percorso))
                mostra_marchio(true);
            test_marchio_percorso = percorso;
            test_tdo_codice_logo = tdo_codice;
            query_parametri.param("tdo_codice") = tdo_codice;
            query_parametri.open();
        }
    }

    nmc_codice_documento = query_stampa["progressivo"].text();
    TSTAMPA::ppHeaderBand_documenti_01BeforePrint();
    didascalie_documento();
    blocchi_indirizzo();
    frame["pp_barra_serie"].text = query_stampa["serie_documento"].text().trimmed().isEmpty() ? "" : "/";
}

void TSTAVEN::didascalie_documento() {
    report::Report& frame = ppReport_documenti;
    const auto parola = [this](const char* colonna) {
        return query_descrizioni_lingua.is_open() ? query_descrizioni_lingua[colonna].text().trimmed() : QString();
    };
    frame["pp_label_descrizione_documento"].text = query_stampa["tdo_descrizione"].text();
    // The address captions are never left out: a language without them gets the Italian ones.
    spettabile = parola("spett");
    if (spettabile.isEmpty())
        spettabile = "Spettabile";
    destinatario = parola("dest");
    if (destinatario.isEmpty())
        destinatario = "Destinatario";
    didascalia(frame, "pp_Label13", parola("rif"));
    didascalia(frame, "pp_Label_assegnato", parola("vs_codice"));
    didascalia(frame, "pp_Label14", parola(tipo && tipo->per_fornitori() ? "cod_frn" : "cod_cli"));
    didascalia(frame, "pp_Label15", parola("num_doc"));
    didascalia(frame, "pp_Label16", parola("data_doc"));
    // The columns are headed in capitals.
    didascalia(frame, "pp_Label18", parola("cod_art").toUpper());
    didascalia(frame, "pp_Label17", parola("um").toUpper());
    didascalia(frame, "pp_Label21", parola("qta").toUpper());
    didascalia(frame, "pp_Label_codice_articolo_cliente", parola("vs_art"));
    didascalia(frame, "pp_label_contatto_commerciale", parola("contatto_commerciale"));
    didascalia(frame, "pp_label_telefono_cliente", parola("telefono"));
    didascalia(frame, "pp_label_fax_cliente", parola("fax"));
}

void TSTAVEN::blocchi_indirizzo() {
    report::Report& frame = ppReport_documenti;
    const bool uguali = std::ranges::all_of(colonne_indirizzo, [this](const QString& prefisso) {
        return query_stampa[prefisso + "legale"].text() == query_stampa[colonna_destinazione(prefisso)].text();
    });
    bool legale = true;
    bool destinazione = true;
    if (uguali) {
        // Goods travel to the legal address, which then heads the document alone; other documents show the
        // destination block, under the same caption.
        const bool accompagna = tipo && tipo->accompagna_merce();
        legale = accompagna;
        destinazione = !accompagna;
        frame[accompagna ? "pp_Label12" : "pp_label_spettabile"].text = spettabile;
    } else {
        frame["pp_Label12"].text = spettabile;
        frame["pp_label_spettabile"].text = query_stampa["cointestatario"] == "si" ? spettabile : destinatario;
    }
    if (query_stampa["cli_descrizione1_legale"].text().trimmed().isEmpty())
        legale = false;

    // Alone, the destination takes the legal block's place at the top.
    const auto alto = [this](const QString& nome) {
        const auto posizione = posizioni_indirizzi.find(nome);
        return posizione == posizioni_indirizzi.end() ? 0.0 : posizione->second;
    };
    const double salita = legale ? 0 : alto(blocco_destinazione.cornice) - alto(blocco_legale.cornice);
    for (const auto& [blocco, visibile, scostamento] :
         {std::tuple{&blocco_legale, legale, 0.0}, std::tuple{&blocco_destinazione, destinazione, salita}}) {
        for (const QString& nome : blocco->componenti()) {
            frame[nome].visible = visibile && !indirizzi_nascosti.contains(nome);
            frame[nome].top = alto(nome) - scostamento;
        }
        // An empty line leaves no gap: those below it close up.
        double risalita = scostamento;
        for (std::size_t i = 0; i < blocco->righe.size(); ++i) {
            const auto& [nome, colonne] = blocco->righe[i];
            frame[nome].top = alto(nome) - risalita;
            const bool vuota = std::ranges::all_of(
                colonne, [this](const QString& colonna) { return query_stampa[colonna].text().trimmed().isEmpty(); });
            if (vuota && i + 1 < blocco->righe.size())
                risalita += alto(blocco->righe[i + 1].first) - alto(nome);
        }
    }
}

void TSTAVEN::ppGroupHeaderBand1BeforePrint() {
    report::Report& frame = ppReport_documenti;
    bool pagina_letta = false;
    const int pagina = frame["ppnumero_pagina"].text.toInt(&pagina_letta);
    const QString note_testata = query_stampa["note_testata"].text();
    const QString note_apertura = query_stampa["tcd_ape_note"].text();
    const bool note = (pagina_letta ? pagina : 0) == 1 &&
                      (!query_stampa["tcd_codice_apertura"].text().isEmpty() || !note_testata.isEmpty());
    mostra(frame, {"pp_Region1", "pp_Region2"}, note);
    if (note)
        frame["ppMemo1"].text = note_testata.isEmpty() ? note_apertura : note_testata + "\n" + note_apertura;
}

void TSTAVEN::ppGroupFooterBand1BeforePrint() {
    report::Report& frame = ppReport_documenti;
    const auto campo = [this](const char* colonna) { return query_stampa[colonna].text(); };
    QString testo;
    if (campo("indicazione_deposito_partenza") == "si" && !campo("tma_codice").isEmpty())
        testo += "Luogo di partenza della merce:\n" + campo("via_deposito_partenza") + "\n" +
                 campo("cap_deposito_partenza") + " " + campo("citta_deposito_partenza") + "  " +
                 campo("provincia_deposito_partenza") + "\n\n";
    if (campo("tdo_note_cliente") == "si" && !campo("cli_note").isEmpty() && campo("cli_stampa_note") == "si")
        testo += campo("cli_note") + "\n\n";
    testo += campo("tcd_cli_note");
    bool note = !testo.isEmpty();
    if (const QString chiusura = campo("tcd_chi_note"); !chiusura.isEmpty()) {
        testo = testo.isEmpty() ? chiusura : testo + "\n" + chiusura;
        note = true;
    }
    frame["ppMemo2"].text = testo;
    mostra(frame, {"pp_Region3", "pp_Region7"}, note);

    // The net amount due is a line of its own only when something was taken off the total.
    frame["pp_riga_dovuto"].visible = arrotonda_importo(query_stampa["importo_dovuto"].number()) !=
                                      arrotonda_importo(query_stampa["totale_documento"].number());

    vuoti_documento();
}

void TSTAVEN::vuoti_documento() {
    // A program's own print query may leave out the header; then the row's state stands for it.
    const QString situazione = query_stampa.has_field("situazione_testata") ? "situazione_testata" : "situazione";
    const bool consolidato_ristampato = query_stampa[situazione] == "consolidato" &&
                                        v_tipo_stampa.text() == "ristampa" &&
                                        (tipo_documento == "ddt" || tipo_documento == "bolla");
    const bool senza_vuoti = (tipo && tipo->per_fornitori()) || consolidato_ristampato;
    QString stampa_sempre = "no";
    if (!senza_vuoti)
        stampa_sempre =
            ARC.arcdit
                .value("select stampa_sempre_vuoti from tdo where codice = :codice", query_stampa["tdo_codice"].value())
                .text();
    vuodoc.bind_named({{"cfg_codice", senza_vuoti ? "" : query_stampa["cli_codice"].text()},
                       {"documento_origine", tipo_documento},
                       {"tipo_documento", tipo_documento},
                       {"doc_progressivo_origine", senza_vuoti ? 0 : query_stampa["progressivo"].integer()},
                       {"data_registrazione", senza_vuoti ? Variant() : query_stampa["data_documento"].value()},
                       {"stampa_sempre_vuoti", stampa_sempre}});
    vuodoc.open();
}

void TSTAVEN::ppDetailBand_documenti_01BeforePrint() {
    report::Report& frame = ppReport_documenti;
    const auto campo = [this](const char* colonna) { return query_stampa[colonna].text(); };
    const bool riga_ddt = campo("riga_ddt") == "si";
    const bool subtotale = campo("totale_progressivo") == "si";
    const auto grassetto = [](report::FontStyle stile) {
        stile.bold = true;
        return stile;
    };

    frame["pp_DBText12"].format = formato_quantita;
    frame["pp_DBText9"].font.style = riga_ddt || subtotale ? grassetto(font_ddt) : font_ddt;
    frame["pp_DBText47"].font.style = riga_ddt ? grassetto(font_ddt) : font_ddt;
    frame["pp_DBMemo1"].font.style = riga_ddt ? grassetto(font_ddt) : font_memo1;
    frame["pp_DBText12"].font.style = subtotale ? grassetto(font_subtotale) : font_subtotale;

    frame["pp_Region9_art_codice"].visible = campo("tipo_articolo") != "non fiscale";
    frame["pp_Region4"].visible = !campo("art_descrizione1").isEmpty();
    frame["pp_Region5"].visible = !campo("art_descrizione2").isEmpty();
    frame["pp_Region6"].visible = !campo("note").isEmpty();
    frame["pp_Region8"].visible =
        !campo("codice_articolo_cliente").isEmpty() || !campo("descrizione_articolo_cliente").isEmpty();
    frame["pp_Region9_documento_origine"].visible =
        !campo("documento_origine").trimmed().isEmpty() || !campo("riferimento_origine").trimmed().isEmpty();
    frame["pp_Region109"].visible = !campo("art_codice_alternativo").isEmpty();
    // A gift or goods discount says so under its description; an ordinary row says nothing.
    const QString movimento = campo("tipo_movimento");
    frame["pp_Region_movimento"].visible = !movimento.isEmpty() && movimento != "normale";
}

void TSTAVEN::ppFooterBand_documenti_01BeforePrint() {
    // On a document's other pages its totals would be those of a part of it.
    if (ultima_pagina_documento == 0)
        return;
    if (report::Component* piede = ppReport_documenti.find("ppFooterBand_documenti_01"))
        mostra_campi(*piede, ultima_pagina_documento == 1);
}

} // namespace zt
