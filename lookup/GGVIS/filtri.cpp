// The filters of the classic lookup's top panel.

#include "lookup/GGVIS.h"

#include "core/data_digitata.h"
#include "core/testi.h"

namespace zt {
namespace {

const QString nessun_campo = "nessuno";

/// Lets through only what suits the kind of column. In a date, O, I and D stand for today, yesterday and tomorrow.
void filtra_tasto(QChar& carattere, tipo_campo tipo, ui::Edit& casella) {
    if (tipo == tipo_campo::alfa || carattere < ' ' || carattere.unicode() > 255 || carattere.isDigit())
        return;
    const QChar digitato = std::exchange(carattere, QChar());
    if (tipo == tipo_campo::data) {
        if (const qsizetype giorno = QString("iod").indexOf(digitato.toLower()); giorno >= 0)
            casella.set_text((today() + static_cast<int>(giorno - 1)).text("ddMMyyyy"));
    } else if ((digitato == ',' || digitato == '.') && !casella.text().contains(',')) {
        carattere = ',';
    } else if (digitato == '-' && casella.text().isEmpty()) {
        carattere = digitato;
    }
}

/// Writes out a date typed as six or eight digits. A text that is no date keeps the focus.
void normalizza_data(ui::Edit& casella, tipo_campo tipo) {
    constexpr qsizetype data_abbreviata = 6;
    const QString testo = casella.text().trimmed();
    if (tipo != tipo_campo::data || testo.size() < data_abbreviata)
        return;
    const std::optional<Date> data = leggi_data_digitata(testo);
    if (!data) {
        messaggio(msg::errore, "il valore inserito non è una data valida");
        throw Abort{};
    }
    casella.set_text(data->text("dd/MM/yyyy"));
}

/// The width to which the company pads that column's codes with zeros; 0 when it does not.
int cifre_codice(const QString& tabella, const QString& colonna) {
    const auto di = [&](const QString& archivio) {
        return colonna == archivio + "_codice" || (colonna == "codice" && tabella == archivio);
    };
    if (di("cli") || di("frn") || (colonna == "codice" && tabella == "nom"))
        return sessione.codice_nom_numerico ? 8 : 0;
    if (di("art"))
        return sessione.codice_articolo_numerico ? 9 : 0;
    if (di("mtr"))
        return sessione.codice_matricola_numerico ? 9 : 0;
    if (di("csp"))
        return sessione.codice_cespite_numerico ? 8 : 0;
    return di("cms") && ARC.dit["codice_commesse_numerico"] == "si" ? 9 : 0;
}

} // namespace

void TVIS::collega_filtri() {
    gruppo_filtro.on_enter.connect([this] { azzera_filtro_extra(); });
    gruppo_filtro.on_exit.connect([this] { gruppo_filtroExit(); });
    v_filtro.on_enter.connect([this] {
        statusbar.set_text(0, "valore filtro sul campo ordinamento [spazio = visualizza tutto l'archivio]");
        valore_locate.clear();
        v_filtro.move_caret_to_end();
    });
    v_filtro.on_key_press.connect([this](QChar& carattere) { filtra_tasto(carattere, tipo_campo_codice, v_filtro); });
    v_filtro.on_exit.connect([this] {
        normalizza_data(v_filtro, tipo_campo_codice);
        sessione.ultimo_testo_ricerca = v_filtro.text();
    });
    v_data_nulla.on_click.connect([this] { v_filtro.set_focus(); });

    gruppo_filtro_extra.on_exit.connect([this] { aggiorna_griglia(); });
    v_campo_filtro_extra.on_change.connect([this] { abilita_valore_filtro_extra(); });
    v_valore_filtro_extra.on_key_press.connect(
        [this](QChar& carattere) { filtra_tasto(carattere, tipo_campo_filtro_extra(), v_valore_filtro_extra); });
    v_valore_filtro_extra.on_exit.connect(
        [this] { normalizza_data(v_valore_filtro_extra, tipo_campo_filtro_extra()); });

    for (ui::CheckBox* opzione : {&v_esercizio_fiscale, &v_obsoleti, &v_filtro_fisso}) {
        opzione->on_click.connect([this, opzione] {
            if (opzione->focused())
                aggiorna_e_attiva_griglia();
        });
    }
}

/// Puts the caller's value in the filter box; false when there is nothing to filter on.
bool TVIS::assegna_valore_iniziale() {
    Variant& risultato = sessione.risultato_lookup;
    if (tipo_campo_codice != tipo_campo::alfa) {
        const Variant valore =
            tipo_campo_codice == tipo_campo::data ? Variant(risultato[0].date()) : risultato[0].number();
        v_filtro.set_text(valore.is_blank() ? QString() : valore.text());
        return !valore.is_blank();
    }
    const bool composta = campi_chiave.size() > 1 && risultato.is_list();
    const QString ricevuto = risultato[risultato.is_list() && !composta ? 1 : 0].text();
    const QString codice_pieno = riempi_codice_numerico(ricevuto);
    if (!ricevuto.isEmpty() && codice_pieno != ricevuto) {
        Variant::List parti = risultato.list();
        parti.front() = codice_pieno;
        risultato = composta ? Variant(parti) : Variant(codice_pieno);
    }
    v_filtro.set_text(codice_pieno);
    return !codice_pieno.isEmpty();
}

/// Takes the filter that this lookup was last used with; false when none is remembered.
bool TVIS::ricorda_filtro() {
    if (!sessione.memoria_lookup || !sessione.memoria_lookup->contains(nomelookup.toUpper()))
        return false;
    const auto& [testo, tipo] = sessione.memoria_lookup->at(nomelookup.toUpper());
    v_filtro.set_text(testo);
    tipo_like = tipo;
    return true;
}

void TVIS::memorizza_filtro() {
    if (!sessione.memoria_lookup)
        return;
    if (v_filtro.text().trimmed().isEmpty())
        sessione.memoria_lookup->erase(nomelookup.toUpper());
    else
        (*sessione.memoria_lookup)[nomelookup.toUpper()] = {v_filtro.text(), tipo_like};
}

QString TVIS::riempi_codice_numerico(const QString& testo) const {
    const QString colonna = definizione.espressione(colonna_ordinamento).section('.', -1);
    const int cifre = cifre_codice(definizione.nome_tabella, colonna);
    return cifre == 0 ? testo : riempi_sinistra(testo, cifre, '0');
}

/// Makes the condition from the filter box, without running it.
void TVIS::imposta_tipo_filtro(const QString& tipo) {
    tipo_like = tipo;
    mostra_tipo_filtro();
    const QString espressione = definizione.espressione(colonna_ordinamento);
    if (tipo_campo_codice == tipo_campo::data && v_data_nulla.checked()) {
        where_sql = espressione + " is null";
        return;
    }
    if (tipo_campo_codice == tipo_campo::data && !v_filtro.text().trimmed().isEmpty())
        v_filtro.set_text(leggi_data_digitata(v_filtro.text()).value_or(Date()).text("dd/MM/yyyy"));
    where_sql = componi_condizione_filtro(
        {espressione, tipo_campo_codice, tipo, v_filtro.text(), v_maiuscolo_minuscolo.checked()});
    valore_locate = tipo == tipo_filtro::nessuno ? v_filtro.text() : QString();
}

void TVIS::applica_tipo_filtro(const QString& tipo) {
    if (active_control() && active_control()->is_within(gruppo_filtro)) {
        // Leaving the group applies the filter.
        tipo_like = tipo;
        mostra_tipo_filtro();
        v_griglia.set_focus();
        return;
    }
    imposta_tipo_filtro(tipo);
    aggiorna_e_attiva_griglia();
}

void TVIS::filtra_su_riga_corrente(const QString& tipo) {
    v_filtro.set_text(query[colonna_ordinamento].text());
    applica_tipo_filtro(tipo);
}

void TVIS::mostra_tipo_filtro() {
    for (const bottone_filtro& tipo : bottoni_filtro)
        if (tipo.tipo == tipo_like)
            tipo.bottone.set_down(true);
    gruppo_filtro.set_caption(tipo_like == tipo_filtro::nessuno
                                  ? "valore di inizio ricerca"
                                  : "filtro " + tipo_like + " su campo " + colonna_ordinamento);
}

void TVIS::digita_filtro(QChar& carattere) {
    if (!avvia_filtro(carattere))
        return;
    QChar digitato = std::exchange(carattere, QChar());
    v_filtro.clear();
    filtra_tasto(digitato, tipo_campo_codice, v_filtro);
    if (!digitato.isNull())
        v_filtro.set_text(digitato);
    v_filtro.set_focus();
}

void TVIS::gruppo_filtroExit() {
    // A blank asks for the whole archive, and is no code to pad.
    const bool solo_spazi = !v_filtro.text().isEmpty() && v_filtro.text().trimmed().isEmpty();
    v_filtro.set_text(solo_spazi ? QString() : riempi_codice_numerico(v_filtro.text()));
    memorizza_filtro();
    imposta_tipo_filtro(tipo_like);
    aggiorna_griglia();
    gruppo_filtro_extra.set_enabled(!v_filtro.text().isEmpty() && tipo_like != tipo_filtro::nessuno);
}

void TVIS::carica_campi_filtro_extra() {
    QStringList campi{nessun_campo};
    for (const sql::Column& colonna : query.columns()) {
        const bool testo = colonna.kind == sql::FieldKind::text && colonna.name != "obsoleto";
        if (testo || colonna.is_numeric() || colonna.kind == sql::FieldKind::date)
            campi << colonna.name;
    }
    v_campo_filtro_extra.set_items(campi);
    if (v_campo_filtro_extra.index() < 0)
        azzera_filtro_extra();
}

void TVIS::azzera_filtro_extra() {
    v_campo_filtro_extra.set_text(nessun_campo);
    abilita_valore_filtro_extra();
}

void TVIS::abilita_valore_filtro_extra() {
    v_valore_filtro_extra.set_enabled(v_campo_filtro_extra.index() > 0);
    if (!v_valore_filtro_extra.enabled())
        v_valore_filtro_extra.clear();
}

tipo_campo TVIS::tipo_campo_filtro_extra() const {
    const QString campo = v_campo_filtro_extra.text();
    return query.has_field(campo) ? assegna_tipo_campo(query[campo].column()) : tipo_campo::alfa;
}

QString TVIS::condizione_filtro_extra() const {
    if (v_campo_filtro_extra.index() <= 0 || v_valore_filtro_extra.text().isEmpty())
        return {};
    return condizione_contiene(definizione.espressione(v_campo_filtro_extra.text()), v_valore_filtro_extra.text(),
                               tipo_campo_filtro_extra());
}

void TVIS::v_abilita_filtro_multiploClick() {
    if (query_attiva("il filtro va impostato con la query attiva (griglia con dati presenti)")) {
        v_disabilita_filtro_multiplo.set_enabled(true);
        if (!pr_visarcfi)
            pr_visarcfi = ui::create<TVISARCFI>();
        pr_visarcfi->nome_tabella = definizione.nome_tabella;
        pr_visarcfi->query_tabella = &query;
        pr_visarcfi->colonne = definizione;
        pr_visarcfi->ShowModal();
        filtro_multiplo = componi_filtro_multiplo(pr_visarcfi->termini, definizione);
        parole_filtro_multiplo = descrivi_filtro_multiplo(pr_visarcfi->termini, definizione);
        if (!filtro_multiplo.isEmpty())
            aggiorna_griglia();
    }
    v_griglia.set_focus();
}

void TVIS::v_disabilita_filtro_multiploClick() {
    v_disabilita_filtro_multiplo.set_enabled(false);
    filtro_multiplo.clear();
    parole_filtro_multiplo.clear();
    aggiorna_e_attiva_griglia();
}

} // namespace zt
