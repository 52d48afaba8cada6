#include "warehouse/GGETIART.h"

#include "core/controlli.h"
#include "core/finestre.h"
#include "core/numeri.h"
#include "platform/sql/insert_rows.h"
#include "selection/ZZSELEZIONE.h"
#include "selection/filtri.h"
#include "warehouse/GGLTTERLAS.h"
#include "warehouse/uso_elenco_etichette.h"

namespace zt {

ZT_REGISTER_FORM(TETIART);

namespace {

constexpr int righe_selezione_manuale = 10;
constexpr int riga_inizio_massima = 50;
constexpr int decimali_massimi = 6;
/// Rows of the stock list sent in one statement.
constexpr int righe_per_insert = 500;

/// The stock of each article that the criteria choose, over the owned warehouses that the warehouse criteria choose;
/// %1 holds the lines of those.
constexpr auto testo_giacenze = R"(
    select art.codice, art.descrizione1, coalesce(giacenze.esistenza, 0) esistenza
    from art
    left join (
        select mag.art_codice, sum(mag.esistenza) esistenza
        from mag
        inner join tma on tma.codice = mag.tma_codice
        where tma.proprieta = 'si' %1
        group by mag.art_codice) giacenze on giacenze.art_codice = art.codice
    where (1 = 1))";

/// The labels of a stock: its whole pieces, none when there is none.
int etichette_giacenza(double giacenza) {
    return giacenza > 0 ? static_cast<int>(giacenza) : 0;
}

/// The sort of the printed rows by the choice of `v_ordinamento`.
QString colonna_ordinamento(const QString& ordinamento) {
    if (ordinamento == "codice")
        return "t.codice_01";
    if (ordinamento == "descrizione")
        return "t.descrizione1_01";
    if (ordinamento == "ubicazione")
        return "t.tub_codice_01";
    return "t.codice";
}

} // namespace

TETIART::TETIART() {
    for (int numero = 1; numero <= righe_selezione_manuale; ++numero)
        aggiungi_riga_manuale(numero);
}

void TETIART::aggiungi_riga_manuale(int numero) {
    const int indice = numero - 1;
    const QString nn = intero_con_zeri(numero, 2);
    // The first row's labels stand over the columns of all ten.
    const auto titolo = [numero](const char* testo) { return numero == 1 ? QString(testo) : QString(); };
    auto nuova = std::make_unique<riga_manuale>();
    nuova->art_codice =
        &add<trzedit_zt>("v_art_codice_" + nn, {.label = titolo("codice articolo"),
                                                .hint = "codice articolo da etichettare [F4 F5]",
                                                .width = 16,
                                                .max_length = 50,
                                                .lookcoll = {.table = "art", .visname = "ART", .program = "GESART"},
                                                .on_exit = [this, indice] { v_art_codiceExit(indice); }});
    nuova->descrizione = &descrizione("v_art_descrizione_" + nn, nuova->art);
    nuova->numero =
        &add<trznumericedit_zt>("v_numero_" + nn, {.label = titolo("numero"),
                                                   .hint = numero == 1 ? "numero di etichette (massimo 9999)"
                                                                       : "numero di etichette (massimo 99)",
                                                   .width = 7,
                                                   .max_length = numero == 1 ? 4 : 2,
                                                   .format = ",0;-,0;#"});
    nuova->note = &add<trzedit_zt>(
        "v_note_" + nn,
        {.label = titolo("note"), .hint = "note da stampare sulle etichette", .width = 16, .max_length = 30});
    nuova->codice_barre = &add<trzedit_zt>(
        "v_codice_barre_" + nn, {.label = titolo("barcode"),
                                 .hint = "codice a barre da stampare al posto di quello dell'articolo [F4 F5]",
                                 .width = 16,
                                 .max_length = 50,
                                 .lookcoll = {.table = "bar", .visname = "BARART", .program = "GESBAR"},
                                 .on_enter = [this, indice] { visarc_filtro_01 = riga(indice).art_codice->text(); },
                                 .on_change = [this, indice] { v_codice_barreChange(indice); }});
    QStringList tipi{""};
    tipi << tipi_barcode();
    nuova->tipo_barcode = &add<trzcombobox_zt>(
        "v_tipo_barcode_" + nn,
        {.label = titolo("tipo barcode"), .hint = "tipo del codice a barre", .items = tipi, .read_only = true});
    righe_manuali.push_back(std::move(nuova));
}

selezione_etichette TETIART::modo() const {
    return static_cast<selezione_etichette>(std::max(0, v_selezione.index()));
}

// The form.

void TETIART::FormCreate() {
    TSTAMPA::FormCreate();
    usa_report(ppReport_etichette, query_stampa);
    interruzione_elaborazione = true;
    v_data_riferimento.set_value(today());
    v_decimali.set_value(sessione.decimali_max_prezzo);
    selezione_art.spunte["escludi_obsoleti"] = true;

    // The first row's labels stand over the columns of all ten; the controls of the other rows keep the same gaps.
    Column righe;
    for (const auto& manuale : righe_manuali) {
        const bool prima = manuale == righe_manuali.front();
        ui::Layout linea = prima ? ui::Layout(LabelsAbove{}) : ui::Layout(Row{});
        linea.add(*manuale->art_codice);
        linea.add(Column{*manuale->descrizione});
        for (ui::Control* controllo : std::initializer_list<ui::Control*>{manuale->numero, manuale->note,
                                                                          manuale->codice_barre, manuale->tipo_barcode})
            linea.add(prima ? ui::Layout(*controllo) : ui::Layout(Column{*controllo}));
        righe.add(std::move(linea));
    }
    v_selezione_manuale.set_layout(righe);
    pannello_parametri.set_layout(Column{
        Row{Column{v_selezione, Row{v_tlv_codice, v_tlv_descrizione}, v_data_riferimento,
                   Row{v_riga_inizio, v_colonna_inizio}},
            Column{Row{v_con_iva, v_promozioni}, Row{v_decimali, v_colonne}, v_ordinamento, Row{v_selart, v_seltma}}},
        v_selezione_manuale});
}

void TETIART::FormShow() {
    // The base's show clears what the caller handed over.
    const auto& passati = sessione.valori_passati;
    if (!passati[0].is_blank()) {
        art_codice_passato = passati[0].text();
        quantita_passata = passati[1].number();
        prezzo_costo = passati[2].number();
        codice_barre_passato = passati[3].text();
        tipo_barcode_passato = passati[4].text();
        note_passato = passati[5].text();
    }
    cli_codice_passato = passati[10].text();
    TSTAMPA::FormShow();

    tipo_codice_barre = ARC.dit["codice_barre"].text();
    colonne = std::clamp(ARC.dit["colonne_etichette"].integer(), 1, 3);
    v_colonne.set_value(colonne);
    v_tlv_codice.set_text(ARC.dit["tlv_codice_etiart"].text());
    segui_listino();
    etichetta_extra = ARC.dit["etichetta_extra"].text();

    if (!tabella_ordinamento_gestioni.isEmpty()) {
        if (origine == "vendite")
            v_selezione.set_index(static_cast<int>(selezione_etichette::documenti_vendita));
        else if (origine == "acquisti")
            v_selezione.set_index(static_cast<int>(selezione_etichette::documenti_acquisto));
        else if (origine == "magazzino")
            v_selezione.set_index(static_cast<int>(selezione_etichette::movimenti_magazzino));
    }
    v_selezioneChange();
    v_colonneExit();
    if (!tabella_ordinamento_gestioni.isEmpty())
        v_conferma.set_focus();

    if (!art_codice_passato.isEmpty()) {
        riga_manuale& prima = riga(0);
        prima.art_codice->set_text(art_codice_passato);
        prima.numero->set_value(quantita_passata);
        controlla_articolo(0, false);
        prima.note->set_text(note_passato);
        prima.codice_barre->set_text(codice_barre_passato);
        v_codice_barreChange(0);
        prima.tipo_barcode->set_text(tipo_barcode_ditta(tipo_barcode_passato));
        prima.art_codice->set_focus();
    }
}

void TETIART::visualizza_stampa_elabora() {
    tabella_controllo(tlv, v_tlv_codice, {.accetta_vuoto = true});
    for (int indice = 0; indice < 3; ++indice)
        controlla_articolo(indice, false);
}

void TETIART::controllo_campi() {
    if (!controllo)
        return;
    tabella_controllo(tlv, v_tlv_codice, {.accetta_vuoto = true, .blocco = true});
    controlla_riga_inizio();
    controlla_colonna_inizio();
    for (int indice = 0; indice < righe_selezione_manuale; ++indice)
        controlla_articolo(indice, true);
}

bool TETIART::controlla_articolo(int indice, bool blocco) {
    if (blocco && !abilita_controllo(*riga(indice).art_codice, true))
        return true;
    return tabella_controllo(riga(indice).art, *riga(indice).art_codice,
                             {.accetta_vuoto = indice != 0, .blocco = blocco});
}

// The fields.

void TETIART::v_selezioneChange() {
    const selezione_etichette scelta = modo();
    const bool manuale = scelta == selezione_etichette::manuale;
    const bool automatica = scelta == selezione_etichette::automatica;
    const bool giacenza = scelta == selezione_etichette::giacenza_deposito;
    abilita_contenitore(v_selezione_manuale, manuale);
    v_selart.set_enabled(automatica || giacenza);
    v_seltma.set_enabled(giacenza);
    v_promozioni.set_enabled(manuale || automatica || giacenza);
}

void TETIART::v_selezioneExit() {
    const selezione_etichette scelta = modo();
    if (scelta != selezione_etichette::manuale && scelta != selezione_etichette::automatica &&
        scelta != selezione_etichette::giacenza_deposito)
        v_promozioni.set_checked(false);
}

void TETIART::v_tlv_codiceExit() {
    if (!controllo)
        return;
    tabella_controllo(tlv, v_tlv_codice, {.accetta_vuoto = true, .blocco = true});
    if (v_tlv_codice.text() != tlv_codice_seguito)
        segui_listino();
}

void TETIART::segui_listino() {
    tlv_codice_seguito = v_tlv_codice.text();
    if (tabella_controllo(tlv, v_tlv_codice) && !tlv.empty())
        v_con_iva.set_checked(tlv["iva_inclusa"] == "si");
}

void TETIART::v_colonneExit() {
    colonne = std::clamp(v_colonne.integer(), 1, 3);
    v_colonne.set_value(colonne);
    if (colonne != 1) {
        v_ordinamento.set_index(0);
        disabilita_controllo(v_ordinamento);
    } else {
        abilita_controllo(v_ordinamento);
    }
    controlla_colonna_inizio();
}

void TETIART::controlla_riga_inizio() {
    v_riga_inizio.set_value(std::clamp(v_riga_inizio.integer(), 1, riga_inizio_massima));
}

void TETIART::controlla_colonna_inizio() {
    v_colonna_inizio.set_value(std::clamp(v_colonna_inizio.integer(), 1, colonne));
}

void TETIART::v_art_codiceExit(int indice) {
    if (!controllo)
        return;
    controlla_articolo(indice, true);
    riga_manuale& manuale = riga(indice);
    if (!manuale.art.empty() && manuale.art["etichetta_singola"] == "si" && manuale.numero->integer() == 0)
        manuale.numero->set_value(1);
}

void TETIART::v_codice_barreChange(int indice) {
    trzcombobox_zt& tipo = *riga(indice).tipo_barcode;
    const bool vuoto = riga(indice).codice_barre->text().trimmed().isEmpty();
    tipo.set_text(vuoto ? QString() : tipo_barcode_ditta(tipo_codice_barre));
    tipo.set_read_only(vuoto);
}

/// The barcode lookup opens on the barcodes of the row's article, and gives back the barcode.
void TETIART::set_codice_archivio() {
    TSTAMPA::set_codice_archivio();
    for (const auto& manuale : righe_manuali)
        if (manuale->codice_barre->focused())
            codice_archivio = Variant::List{manuale->art_codice->text(), manuale->codice_barre->text()};
}

void TETIART::get_codice_archivio() {
    for (const auto& manuale : righe_manuali)
        if (manuale->codice_barre->focused() && codice_archivio.is_list() && codice_archivio.size() > 1) {
            manuale->codice_barre->set_text(codice_archivio[1].text());
            manuale->codice_barre->on_change();
        }
    TSTAMPA::get_codice_archivio();
}

// The selection.

void TETIART::richiedi_filtro_articoli() {
    selezione_articoli(selezione_art, art_codice_passato);
    if (selezione_art.tasto_escape)
        esci();
}

void TETIART::richiedi_filtro_depositi() {
    selezione_depositi(selezione_tma, tma_codice_passato);
    if (selezione_tma.tasto_escape)
        esci();
}

void TETIART::v_confermaClick() {
    const auto lavoro_etichette = uso_elenco_etichette::prendi();
    if (!lavoro_etichette)
        return;
    formato_display = formato_numero_vuoto(std::clamp(v_decimali.integer(), 0, decimali_massimi));
    bool altre_righe = false;
    for (int indice = 1; indice < righe_selezione_manuale; ++indice)
        altre_righe = altre_righe || !riga(indice).art_codice->text().trimmed().isEmpty();
    if (modo() == selezione_etichette::manuale && !altre_righe)
        modello_articolo(riga(0).art_codice->text());
    if (!prepara_selezione())
        return;
    prepara_esecuzione();
    esegue_stampa();
}

void TETIART::modello_articolo(const QString& art_codice) {
    const QString modello =
        ARC.arcdit.value("select template_etichette from art where codice = :codice", art_codice).text().trimmed();
    if (modello.isEmpty())
        return;
    nome_template = modello;
    carica_modelli();
}

bool TETIART::prepara_selezione() {
    const selezione_etichette scelta = modo();
    const bool filtri_ditta = ARC.dit["richiesta_filtri"] == "si";
    // A dialog that ran by its button since the last Conferma is not asked again.
    const auto chiedi = [&](selezione_archivio& selezione, bool passato, void (TETIART::*richiedi)()) {
        if (richiesta_filtri && (filtri_ditta || passato) && !selezione.eseguito)
            (this->*richiedi)();
        selezione.eseguito = false;
        return is_open();
    };
    switch (scelta) {
    case selezione_etichette::automatica:
        if (!chiedi(selezione_art, !art_codice_passato.isEmpty(), &TETIART::richiedi_filtro_articoli))
            return false;
        break;
    case selezione_etichette::documenti_vendita:
    case selezione_etichette::documenti_acquisto:
    case selezione_etichette::movimenti_magazzino: {
        if (!origine.isEmpty())
            break;
        const auto elenco = crea_finestra<finestra_elenco_etichette>("ETIARTMO");
        if (!elenco)
            return false;
        auto& form = dynamic_cast<TBASE&>(*elenco.form);
        form.codice = Variant::List{sessione.utente_corrente, 0};
        elenco->tipo_documento = scelta == selezione_etichette::documenti_vendita    ? "vendite"
                                 : scelta == selezione_etichette::documenti_acquisto ? "acquisti"
                                                                                     : "magazzino";
        if (form.esegui_form)
            elenco.form->ShowModal();
        if (form.tasto_esc) {
            Close();
            return false;
        }
        tabella_ordinamento = "etiartmo";
        break;
    }
    case selezione_etichette::giacenza_deposito:
        if (!chiedi(selezione_art, !art_codice_passato.isEmpty(), &TETIART::richiedi_filtro_articoli) ||
            !chiedi(selezione_tma, !tma_codice_passato.isEmpty(), &TETIART::richiedi_filtro_depositi))
            return false;
        scrivi_giacenze();
        break;
    case selezione_etichette::manuale:
    case selezione_etichette::lettore: break;
    }
    if (scelta == selezione_etichette::automatica || scelta == selezione_etichette::giacenza_deposito) {
        const criteri_selezione& codice = selezione_art.campo("art_codice");
        if (!codice.da.isEmpty() && codice.da == codice.a)
            modello_articolo(codice.da);
    }
    return true;
}

void TETIART::scrivi_giacenze() {
    const condizioni_filtro depositi = condizioni(archivio_filtro::depositi, selezione_tma);
    TMyQuery_zt giacenze{ARC.arcdit, QString(testo_giacenze).arg(depositi.righe.join('\n'))};
    filtro_articoli(giacenze, selezione_art);
    giacenze.add_sql("order by art.codice");
    for (const auto& [nome, dato] : depositi.valori)
        giacenze.param(nome) = dato;
    giacenze.open();

    const QStringList colonne{"utn_codice", "riga", "codice", "quantita", "art_descrizione1", "etichette"};
    std::vector<Variant::List> in_attesa;
    const auto invia = [&] {
        sql::insert_rows(ARC.arcsor, "etiartmo", colonne, in_attesa);
        in_attesa.clear();
    };
    sql::Transaction transazione(ARC.arcsor);
    svuota_tabella_utente("etiartmo");
    int riga_elenco = 0;
    for (const auto& articolo : giacenze) {
        const double giacenza = std::max(0.0, articolo["esistenza"].number());
        in_attesa.push_back({sessione.utente_corrente, ++riga_elenco, articolo["codice"].value(), giacenza,
                             articolo["descrizione1"].value(), etichette_giacenza(giacenza)});
        if (std::ssize(in_attesa) >= righe_per_insert)
            invia();
    }
    invia();
    transazione.commit();
}

// The print.

void TETIART::stampa() {
    std::vector<articolo_etichette> articoli = sorgente();
    foglio_etichette foglio({.selezione = modo(),
                             .tlv_codice = v_tlv_codice.text(),
                             .data_riferimento = v_data_riferimento.date(),
                             .con_iva = v_con_iva.checked(),
                             .promozioni = v_promozioni.checked(),
                             .colonne = colonne,
                             .formato_display = formato_display,
                             .art_codice_costo = art_codice_passato,
                             .prezzo_costo = prezzo_costo,
                             .cli_codice = cli_codice_passato});
    if (!articoli.empty()) {
        foglio.inizio(v_riga_inizio.integer(), v_colonna_inizio.integer());
        for (const auto& articolo : articoli)
            foglio.scrivi(articolo);
        if (etichetta_extra == "si")
            foglio.scrivi({.art_codice = articoli.front().art_codice, .numero = 1});
    }
    foglio.chiudi();

    etichette.formato_display = formato_display;
    prepara_query_stampa();
    if (!query_stampa.sql().contains("/*ORDER BY*/", Qt::CaseInsensitive))
        ordina_query_stampa(colonna_ordinamento(v_ordinamento.text()));
    TSTAMPA::stampa();
}

std::vector<articolo_etichette> TETIART::sorgente() {
    if (!tabella_ordinamento_gestioni.isEmpty())
        return righe_elenco(tabella_ordinamento_gestioni, true);
    switch (modo()) {
    case selezione_etichette::manuale: {
        std::vector<articolo_etichette> articoli;
        if (!ARC.arcdit.exists("select codice from art where codice = :codice", riga(0).art_codice->text()))
            return articoli;
        for (int indice = 0; indice < righe_selezione_manuale; ++indice) {
            const riga_manuale& manuale = riga(indice);
            if (indice > 0 && manuale.art_codice->text().trimmed().isEmpty())
                continue;
            articoli.push_back({.art_codice = manuale.art_codice->text(),
                                .numero = manuale.numero->integer(),
                                .note = manuale.note->text(),
                                .codice_barre = manuale.codice_barre->text(),
                                .tipo_barcode = manuale.tipo_barcode->text()});
        }
        return articoli;
    }
    case selezione_etichette::automatica: {
        TMyQuery_zt scelti{ARC.arcdit, "select art.codice from art where (1 = 1)"};
        filtro_articoli(scelti, selezione_art);
        scelti.add_sql("order by art.codice");
        scelti.open();
        std::vector<articolo_etichette> articoli;
        for (const auto& articolo : scelti)
            articoli.push_back({.art_codice = articolo["codice"].text(), .numero = 1});
        return articoli;
    }
    case selezione_etichette::documenti_vendita:
    case selezione_etichette::documenti_acquisto:
    case selezione_etichette::movimenti_magazzino:
        return tabella_ordinamento.isEmpty() ? std::vector<articolo_etichette>{}
                                             : righe_elenco(tabella_ordinamento, true);
    case selezione_etichette::giacenza_deposito: return righe_elenco("etiartmo", false);
    case selezione_etichette::lettore: return etichette_da_lettore();
    }
    return {};
}

std::vector<articolo_etichette> TETIART::righe_elenco(const QString& tabella, bool con_voce) {
    const auto righe = ARC.arcsor.select("select codice, etichette, lot_codice, modulo, tipo_documento, progressivo, "
                                         "riga from " +
                                             sql::quote_name(tabella) + " where utn_codice = :utente order by riga, id",
                                         sessione.utente_corrente);
    std::vector<articolo_etichette> articoli;
    for (const auto& voce : righe) {
        articolo_etichette articolo{.art_codice = voce["codice"].text(), .numero = voce["etichette"].integer()};
        if (con_voce) {
            articolo.lot_codice = voce["lot_codice"].text();
            articolo.voce = voce_elenco_etichette{.modulo = voce["modulo"].text(),
                                                  .tipo_documento = voce["tipo_documento"].text(),
                                                  .progressivo = voce["progressivo"].integer(),
                                                  .riga = voce["riga"].integer()};
        }
        articoli.push_back(std::move(articolo));
    }
    return articoli;
}

/// The codes read, each with its quantity; a code that names no article is said and left out.
std::vector<articolo_etichette> TETIART::etichette_da_lettore() {
    std::vector<articolo_etichette> articoli;
    auto lettore = ui::create_form_as<TLTTERLAS>("TLTTERLASINH");
    if (!lettore)
        return articoli;
    if (lettore->esegui_form)
        lettore->ShowModal();
    if (!lettore->conferma)
        return articoli;
    for (const voce_letta& voce : lettore->voci) {
        if (!ARC.arcdit.exists("select codice from art where codice = :codice", voce.art_codice)) {
            messaggio(msg::errore, "il codice  " + voce.art_codice.trimmed() +
                                       "  non è presente nell'anagrafica articoli\rl'etichetta non verrà stampata");
            continue;
        }
        articoli.push_back({.art_codice = voce.art_codice, .numero = static_cast<int>(voce.quantita_numerica())});
    }
    return articoli;
}

} // namespace zt
