#include "lookup/GGVISARCFI.h"

#include "core/record.h"

#include <algorithm>

namespace zt {
namespace {

const QString voce_manuale = "selezione manuale";
constexpr int uguale_a = 2;
constexpr int larghezza_operatore = 8;
constexpr int larghezza_valore = 26;

QString numero_termine(std::size_t indice) {
    return QString("_0%1").arg(indice + 1);
}

/// The entry of a table whose member has that text; null when there is none.
template <class Voce, std::size_t numero>
const Voce* cerca_voce(const std::array<Voce, numero>& tabella, const char* Voce::*membro, const QString& testo) {
    const auto voce = std::ranges::find_if(tabella, [&](const Voce& candidata) { return testo == candidata.*membro; });
    return voce == tabella.end() ? nullptr : &*voce;
}

} // namespace

void TVISARCFI::casella_valore::imposta_tipo(tipo_campo tipo) const {
    alfa->set_visible(tipo == tipo_campo::alfa);
    numerico->set_visible(tipo == tipo_campo::numero);
    data->set_visible(tipo == tipo_campo::data);
    for (trzedit_zt* casella : caselle())
        casella->clear();
}

tipo_campo TVISARCFI::casella_valore::tipo() const {
    return alfa->visible() ? tipo_campo::alfa : numerico->visible() ? tipo_campo::numero : tipo_campo::data;
}

Variant TVISARCFI::casella_valore::valore() const {
    return alfa->visible() ? alfa->value() : numerico->visible() ? numerico->value() : data->value();
}

TVISARCFI::casella_valore TVISARCFI::crea_casella(const QString& prefisso, const QString& numero) {
    return {&add<trzedit_zt>(prefisso + "_alfa" + numero, {.width = larghezza_valore}),
            &add<trznumericedit_zt>(
                prefisso + "_numerico" + numero,
                {.width = larghezza_valore, .decimals = 6, .format = ",0.000000;-,0.000000", .visible = false}),
            &add<trzdatetimeedit_zt>(prefisso + "_data" + numero, {.width = larghezza_valore, .visible = false})};
}

TVISARCFI::riga_termine TVISARCFI::crea_riga(std::size_t indice) {
    const QString numero = numero_termine(indice);
    const riga_termine riga{
        &add<trzcombobox_zt>("v_operatore" + numero, {.width = larghezza_operatore, .enabled = indice > 0}),
        &add<trzcombobox_zt>("v_lista_campi" + numero, {.width = 30}),
        &add<trzcombobox_zt>("v_operazione" + numero),
        crea_casella("v_valore_filtro", numero),
        &add<ui::Label>("v_campo" + numero),
        crea_casella("v_filtro", numero)};
    for (const operatore_filtro& operatore : operatori_filtro)
        riga.v_operatore->add_item(operatore.voce);
    for (const operazione_filtro& operazione : operazioni_filtro)
        riga.v_operazione->add_item(operazione.voce);
    riga.v_operatore->set_index(indice > 0 ? 0 : -1);
    riga.v_operazione->set_index(uguale_a);

    const auto segui_colonna = [this, riga] { riga.manuale.imposta_tipo(tipo_colonna(riga.v_lista_campi->text())); };
    riga.v_lista_campi->on_change.connect(segui_colonna);
    riga.v_lista_campi->on_enter.connect([this, segui_colonna] {
        if (!std::exchange(in_apertura, false))
            segui_colonna();
    });
    return riga;
}

void TVISARCFI::FormCreate() {
    TBASE::FormCreate();
    set_caption("VISARCFI  Assegna filtro selezione");
    Column manuale;
    Column automatico;
    for (std::size_t indice = 0; indice < termini.size(); ++indice) {
        const auto& [operatore, campi, operazione, digitato, etichetta, richiesto] =
            righe.emplace_back(crea_riga(indice));
        const auto intestata = [&](const char* titolo, const ui::Layout& cella) {
            return indice == 0 ? Column{titolo, cella} : Column{cella};
        };
        manuale.add(Row{intestata("operatore", *operatore), intestata("campo soggetto a filtro", *campi),
                        intestata("operazione", *operazione),
                        intestata("valore filtro", Row{*digitato.alfa, *digitato.numerico, *digitato.data})});
        automatico.add(Row{Stretch{}, *etichetta, *richiesto.alfa, *richiesto.numerico, *richiesto.data});
    }
    v_pannello_manuale.set_layout(manuale);
    v_pannello_automatico.set_layout(automatico);
    set_layout(Column{Row{v_filtro, Stretch{}, v_crea_filtro}, v_pannello_manuale, v_pannello_automatico,
                      Row{Stretch{}, v_conferma, v_esci}});
    const TARC::ruoli_utente ruoli = ARC.ruoli_attuali();
    v_crea_filtro.set_enabled(ruoli.supervisore || ruoli.manutentore);
}

void TVISARCFI::FormShow() {
    TBASE::FormShow();
    confermato = false;
    carica_filtri();
    abilita_pannelli();
    for (std::size_t indice = 0; indice < righe.size(); ++indice)
        proponi_termine(righe[indice], termini[indice]);
    in_apertura = v_filtro.count() == 1;
    (in_apertura ? *righe.front().v_lista_campi : v_filtro).set_focus();
}

void TVISARCFI::carica_filtri() {
    QStringList nomi{voce_manuale};
    for (const auto& flt : ARC.arc.select("select filtro from flt where tbl_codice = :tbl_codice order by filtro",
                                          nome_tabella.toUpper()))
        nomi << flt["filtro"].text();
    v_filtro.set_items(nomi);
    v_filtro.set_index(0);
}

void TVISARCFI::proponi_termine(const riga_termine& riga, const termine_filtro& termine) {
    riga.v_lista_campi->set_items(colonne.lista_campi_logici);
    riga.v_lista_campi->set_index(std::max<int>(colonne.lista_campi_logici.indexOf(termine.campo), 0));
    if (termine.operazione)
        riga.v_operazione->set_text(termine.operazione->voce);
    if (termine.operatore && riga.v_operatore->enabled())
        riga.v_operatore->set_text(termine.operatore->voce);

    // The value of the last time stays while its box still suits the column.
    const tipo_campo tipo = tipo_colonna(riga.v_lista_campi->text());
    if ((filtro == voce_manuale || &riga == &righe.front()) && riga.manuale.tipo() != tipo)
        riga.manuale.imposta_tipo(tipo);
}

tipo_campo TVISARCFI::tipo_colonna(const QString& didascalia) const {
    const sql::Column& colonna = (*query_tabella)[didascalia].column();
    return colonna.kind == sql::FieldKind::blob ? tipo_campo::alfa : assegna_tipo_campo(colonna);
}

void TVISARCFI::abilita_pannelli() {
    v_pannello_manuale.set_enabled(selezione_manuale());
    v_pannello_automatico.set_enabled(!selezione_manuale());
}

void TVISARCFI::v_filtroClick() {
    abilita_pannelli();
    memorizzati = {};
    for (const riga_termine& riga : righe) {
        riga.v_campo->set_caption({});
        riga.automatica.imposta_tipo(tipo_colonna(riga.v_lista_campi->text()));
    }
    if (selezione_manuale() ||
        !cerca_record(ARC.arc, "flt", "tbl_codice;filtro", Variant::List{nome_tabella.toUpper(), v_filtro.text()}))
        return;
    for (std::size_t indice = 0; indice < righe.size(); ++indice) {
        if (!imposta_termine_memorizzato(ARC.query_record_arc, indice)) {
            messaggio(msg::errore, "il filtro definito contiene campi non presenti nel lookup");
            v_filtro.set_focus();
            return;
        }
    }
}

bool TVISARCFI::imposta_termine_memorizzato(const sql::Record& flt, std::size_t indice) {
    const QString numero = numero_termine(indice);
    const QString campo = flt["tbl_campo" + numero].text();
    if (indice > 0 && campo.isEmpty())
        return true;
    const QString didascalia = colonne.didascalia(nome_tabella + '.' + campo.section(" - ", 0, 0));
    if (didascalia.isEmpty())
        return false;

    const QString operatore = indice > 0 ? flt["operatore" + numero].text() : QString();
    const termine_filtro& termine = memorizzati[indice] = {
        cerca_voce(operatori_filtro, &operatore_filtro::simbolo, operatore), didascalia,
        cerca_voce(operazioni_filtro, &operazione_filtro::memorizzata, flt["operazione" + numero].text())};
    righe[indice].automatica.imposta_tipo(tipo_colonna(didascalia));
    righe[indice].v_campo->set_caption((termine.operatore ? termine.operatore->etichetta : "") +
                                       (campo.contains(" - ") ? campo.section(" - ", 1) : campo) +
                                       (termine.operazione ? termine.operazione->etichetta : ""));
    return true;
}

void TVISARCFI::v_confermaClick() {
    filtro = v_filtro.text();
    confermato = true;
    Close();
}

void TVISARCFI::FormClose() {
    for (std::size_t indice = 0; indice < righe.size(); ++indice) {
        const riga_termine& riga = righe[indice];
        termine_filtro& termine = termini[indice];
        if (selezione_manuale())
            termine = {&operatori_filtro[std::max(riga.v_operatore->index(), 0)], riga.v_lista_campi->text(),
                       &operazioni_filtro[riga.v_operazione->index()]};
        else
            termine = memorizzati[indice];
        if (confermato)
            termine.valore = (selezione_manuale() ? riga.manuale : riga.automatica).valore();
    }
    TBASE::FormClose();
}

void TVISARCFI::FormKeyDown(ui::Key& key) {
    TBASE::FormKeyDown(key);
    chiudi_con_esc(key);
    if (key.take(Qt::Key_Return, ui::Ctrl))
        v_conferma.set_focus();
}

void TVISARCFI::v_crea_filtroClick() {
    esegui_programma("GESFLT", Variant::List{nome_tabella.toUpper(), ""}, true);
}

} // namespace zt
