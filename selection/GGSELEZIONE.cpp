#include "selection/GGSELEZIONE.h"

#include "core/lookup.h"
#include "core/sessione.h"
#include "core/testi.h"

#include <QComboBox>

namespace zt {
namespace {

using tipo = tipo_campo_selezione;

const QStringList modi_codice{modo_selezione::incluso_in,   modo_selezione::escluso_da, modo_selezione::contiene,
                              modo_selezione::non_contiene, modo_selezione::in_elenco,  modo_selezione::non_in_elenco};
const QStringList modi_testo = modi_codice.mid(0, 4);
const QStringList modi_data{modo_selezione::inclusa_in, modo_selezione::esclusa_da};
const QStringList livelli{"mastro", "gruppo", "sottogruppo", "conto"};

QStringList modi_di(const campo_selezione& campo) {
    if (!campo.modi.isEmpty())
        return campo.modi;
    switch (campo.tipo) {
    case tipo::codice: return modi_codice;
    case tipo::data: return modi_data;
    case tipo::testo:
    case tipo::struttura: break;
    }
    return modi_testo;
}

QString parte(int indice) {
    return QString("_%1").arg(indice + 1, 2, 10, QChar('0'));
}

/// The hint of an edit: its own, or the subject and the side, with the keys of its archive.
QString hint_campo(const campo_selezione& campo, const QString& proprio, const QString& lato, int livello = -1) {
    if (!proprio.isEmpty())
        return proprio;
    QString hint = campo.soggetto + " di " + lato + " selezione";
    if (livello >= 0)
        hint += " (" + livelli[livello] + ")";
    if (campo.tipo == tipo::data)
        return hint + " [Alt+Giù per aprire il calendario]";
    const bool collegato =
        campo.tipo == tipo::struttura ? !campo.archivio.visname.isEmpty() : !campo.archivio.program.isEmpty();
    return collegato ? hint + " [F4 F5 F6]" : hint;
}

bool vuoto(const trzedit_zt& campo) {
    return campo.text().trimmed().isEmpty();
}

} // namespace

bool TSELEZIONE::riga_selezione::in_elenco() const {
    return modo.text() == modo_selezione::in_elenco || modo.text() == modo_selezione::non_in_elenco;
}

bool TSELEZIONE::riga_selezione::in_intervallo() const {
    const QString testo = modo.text();
    return testo == modo_selezione::incluso_in || testo == modo_selezione::escluso_da ||
           testo == modo_selezione::inclusa_in || testo == modo_selezione::esclusa_da;
}

campo_selezione campo_tabella(const codice_tabella& codice) {
    const QString tabella = codice.tabella.isEmpty() ? codice.stem.section('_', 1, 1).toUpper() : codice.tabella;
    return {.stem = codice.stem,
            .etichetta = codice.etichetta,
            .soggetto = codice.soggetto.isEmpty() ? codice.etichetta : codice.soggetto,
            .hint_modo = codice.hint_modo,
            .lunghezza = codice.lunghezza,
            .archivio = archivio_ditta(tabella, tabella, "GES" + tabella),
            .ins_tabella = tabella,
            .ins_programma = "ges" + tabella.toLower(),
            .colonna = codice.colonna};
}

TSELEZIONE::TSELEZIONE(const dialogo_selezione& tabella) : tabella_(tabella) {
    // A dialog runs inside its caller's selection, whose descriptions stay.
    azzera_filtri = false;
    v_esci.set_visible(false);
    righe_.reserve(tabella.campi.size());
    for (const campo_selezione& campo : tabella.campi)
        crea_riga(campo);
    for (const scelta_selezione& scelta : tabella.scelte)
        scelte_.push_back(&add<trzcombobox_zt>(
            "v_" + scelta.nome,
            {.label = scelta.etichetta, .text = scelta.voci.value(scelta.iniziale), .items = scelta.voci}));
    for (const spunta_selezione& spunta : tabella.spunte)
        spunte_.push_back(&add<ui::CheckBox>("v_" + spunta.nome, {.caption = spunta.caption}));

    std::vector<ui::Layout> colonne(std::max(tabella.colonne, 1), Column{});
    for (riga_selezione& riga : righe_)
        colonne[std::clamp(riga.campo.colonna, 0, tabella.colonne - 1)].add(disposizione_riga(riga));
    ui::Layout campi = Row{};
    for (ui::Layout& colonna : colonne)
        campi.add(std::move(colonna));
    ui::Layout contenuto = Column{campi};
    for (trzcombobox_zt* scelta : scelte_)
        contenuto.add(*scelta);
    for (ui::CheckBox* spunta : spunte_)
        contenuto.add(*spunta);
    if (tabella.gruppo.isEmpty()) {
        pannello_parametri.set_layout(contenuto);
    } else {
        auto& gruppo = add<ui::GroupBox>(tabella.gruppo, {.caption = tabella.titolo_gruppo});
        gruppo.set_layout(contenuto);
        pannello_parametri.set_layout(Column{gruppo});
    }
}

void TSELEZIONE::crea_riga(const campo_selezione& campo) {
    const auto indice = righe_.size();
    const auto di = [this, indice](auto azione) { return [this, indice, azione] { azione(righe_[indice]); }; };
    auto& etichetta = add<ui::Label>(campo.nome_etichetta.isEmpty() ? "l_" + campo.stem : campo.nome_etichetta,
                                     {.caption = campo.etichetta});
    auto& modo = add<trzcombobox_zt>("v_selezione_" + campo.stem,
                                     {.hint = campo.hint_modo,
                                      .items = modi_di(campo),
                                      .on_enter = di([this](riga_selezione& riga) {
                                          if (riga.campo.invio_modo)
                                              entra_modo(riga);
                                      }),
                                      .on_exit = di([this](riga_selezione& riga) { esci_modo(riga); }),
                                      .on_change = di([this](riga_selezione& riga) { disponi(riga); })});
    // One width for every mode combo, that of its longest mode, so that the edits of a column line up.
    constexpr int larghezza_modo = 10;
    modo.set_width(larghezza_modo);
    riga_selezione& riga = righe_.emplace_back(riga_selezione{.campo = campo, .etichetta = etichetta, .modo = modo});

    const int larghezza = campo.larghezza > 0 ? campo.larghezza : std::clamp(campo.lunghezza, 8, 30);
    const collegamento_archivio& archivio_a = campo.archivio_a.table.isEmpty() ? campo.archivio : campo.archivio_a;
    const auto edit = [&](const QString& nome, const QString& hint, const collegamento_archivio& archivio,
                          ui::Handler entra, ui::Handler esci) -> trzedit_zt& {
        const opzioni_campo opzioni{.hint = hint,
                                    .width = campo.tipo == tipo::data ? 0 : larghezza,
                                    .max_length = campo.tipo == tipo::data ? 0 : campo.lunghezza,
                                    .lookcoll = archivio,
                                    .on_enter = std::move(entra),
                                    .on_exit = std::move(esci)};
        if (campo.tipo == tipo::data)
            return add<trzdatetimeedit_zt>(nome, opzioni);
        return add<trzedit_zt>(nome, opzioni);
    };

    if (campo.tipo == tipo::struttura) {
        for (int livello = 0; livello < 4; ++livello) {
            riga.da_parti.at(livello) = &edit("v_da_" + campo.stem + parte(livello),
                                              hint_campo(campo, {}, "inizio", livello), campo.archivio, {}, {});
        }
        for (int livello = 0; livello < 4; ++livello) {
            ui::Handler entra;
            if (livello == 0)
                entra = di([this](riga_selezione& r) { entra_a(r); });
            riga.a_parti.at(livello) =
                &edit("v_a_" + campo.stem + parte(livello), hint_campo(campo, {}, "fine", livello), archivio_a,
                      std::move(entra), di([this, livello](riga_selezione& r) { esci_a(r, livello); }));
        }
        return;
    }
    riga.da = &edit("v_da_" + campo.stem, hint_campo(campo, campo.hint_da, "inizio"), campo.archivio, {},
                    di([this](riga_selezione& r) { esci_da(r); }));
    if (campo.tipo == tipo::codice) {
        riga.lista = &add<trzcombobox_zt>("v_" + campo.stem + "_lista",
                                          {.hint = tabella_.hint_lista,
                                           .sorted = true,
                                           .visible = false,
                                           .on_exit = di([this](riga_selezione& r) { esci_lista(r); }),
                                           .on_key_down = [this, indice](ui::Key& tasto) {
                                               if (tasto.modifiers() != Qt::NoModifier)
                                                   return;
                                               riga_selezione& r = righe_[indice];
                                               if (tasto.is(Qt::Key_Insert))
                                                   inserisci(r);
                                               else if (tasto.is(Qt::Key_Delete))
                                                   r.lista->remove_item(r.lista->index());
                                           }});
        static_cast<QComboBox&>(riga.lista->widget()).setMaxVisibleItems(10);
    }
    riga.a = &edit("v_a_" + campo.stem, hint_campo(campo, campo.hint_a, "fine"), archivio_a,
                   di([this](riga_selezione& r) { entra_a(r); }), di([this](riga_selezione& r) { esci_a(r, 0); }));
}

ui::Layout TSELEZIONE::disposizione_riga(riga_selezione& riga) const {
    ui::Layout controlli = Row{riga.modo};
    if (riga.campo.tipo == tipo::struttura) {
        for (trzedit_zt* campo : riga.da_parti)
            controlli.add(*campo);
        // Eight edits alike: a dash tells the two sides apart.
        controlli.add("–");
        for (trzedit_zt* campo : riga.a_parti)
            controlli.add(*campo);
    } else {
        controlli.add(*riga.da);
        if (riga.lista)
            controlli.add(*riga.lista);
        controlli.add(*riga.a);
    }
    return Column{riga.etichetta, controlli};
}

TSELEZIONE::riga_selezione& TSELEZIONE::riga(const QString& stem) {
    const auto trovata = std::ranges::find(righe_, stem, [](const riga_selezione& r) { return r.campo.stem; });
    if (trovata == righe_.end())
        throw Error("campo di selezione " + stem + " inesistente");
    return *trovata;
}

// The caller's side

void TSELEZIONE::imposta(const selezione_archivio& selezione) {
    for (riga_selezione& riga : righe_) {
        const criteri_selezione& criteri = selezione.campo(riga.campo.stem);
        if (!criteri.modo.isEmpty())
            riga.modo.set_text(criteri.modo);
        if (riga.lista)
            riga.lista->set_items(criteri.lista);
        if (riga.campo.tipo == tipo::struttura) {
            for (int livello = 0; livello < 4; ++livello) {
                const criteri_selezione& criteri_parte = selezione.campo(riga.campo.stem + parte(livello));
                riga.da_parti.at(livello)->set_text(criteri_parte.da);
                riga.a_parti.at(livello)->set_text(criteri_parte.a);
            }
        } else {
            riga.da->set_text(criteri.da);
            riga.a->set_text(criteri.a);
        }
    }
    for (trzcombobox_zt* scelta : scelte_)
        if (const auto trovata = selezione.scelte.find(scelta->name().mid(2));
            trovata != selezione.scelte.end() && !trovata->second.isEmpty())
            scelta->set_text(trovata->second);
    for (ui::CheckBox* spunta : spunte_)
        spunta->set_checked(selezione.spunta(spunta->name().mid(2)));
}

void TSELEZIONE::leggi(selezione_archivio& selezione) const {
    for (const riga_selezione& riga : righe_) {
        criteri_selezione& criteri = selezione[riga.campo.stem];
        criteri.modo = riga.modo.text();
        criteri.lista = riga.lista ? riga.lista->items() : QStringList{};
        if (riga.campo.tipo == tipo::struttura) {
            for (int livello = 0; livello < 4; ++livello) {
                criteri_selezione& criteri_parte = selezione[riga.campo.stem + parte(livello)];
                criteri_parte.da = riga.da_parti.at(livello)->text();
                criteri_parte.a = riga.a_parti.at(livello)->text();
            }
        } else {
            criteri.da = riga.da->text();
            criteri.a = riga.a->text();
        }
    }
    for (const trzcombobox_zt* scelta : scelte_)
        selezione.scelte[scelta->name().mid(2)] = scelta->text();
    for (const ui::CheckBox* spunta : spunte_)
        selezione.spunte[spunta->name().mid(2)] = spunta->checked();
    selezione.tasto_escape = tasto_escape;
}

// The dialog

void TSELEZIONE::FormCreate() {
    TELABORA::FormCreate();
    tasto_escape = true;
}

void TSELEZIONE::FormShow() {
    TELABORA::FormShow();
    for (riga_selezione& riga : righe_)
        if (riga.lista) // Lying over the from-code, it takes its width.
            riga.lista->widget().setFixedWidth(riga.da->widget().sizeHint().width());
    if (!tabella_.disponi_alla_mostra)
        return;
    disponi_tutti();
    for (riga_selezione& riga : righe_)
        if (riga.lista && riga.lista->count() > 0)
            riga.lista->set_index(0);
}

void TSELEZIONE::FormKeyDown(ui::Key& key) {
    if (key.is(Qt::Key_Escape))
        esegui_controllo_campi();
    TELABORA::FormKeyDown(key);
}

void TSELEZIONE::pannello_parametriExit() {
    TELABORA::pannello_parametriExit();
    esegui_controllo_campi();
}

void TSELEZIONE::tool_leggi_parselClick() {
    TELABORA::tool_leggi_parselClick();
    if (!tabella_.disposti_dopo_parametri)
        return disponi_tutti();
    for (const QString& stem : *tabella_.disposti_dopo_parametri)
        disponi(riga(stem));
}

void TSELEZIONE::v_confermaClick() {
    TELABORA::v_confermaClick();
    tasto_escape = false;
    Close();
}

void TSELEZIONE::controllo_campi() {
    for (riga_selezione& riga : righe_) {
        if (riga.campo.tipo != tipo::struttura) {
            completa(riga, 0);
            continue;
        }
        for (int livello = 0; livello < 4; ++livello)
            completa(riga, livello);
    }
}

TSELEZIONE::riga_selezione* TSELEZIONE::struttura_attiva(bool& lato_da) {
    const ui::Control* attivo = active_control();
    for (riga_selezione& riga : righe_) {
        if (riga.campo.tipo != tipo::struttura)
            continue;
        lato_da = std::ranges::find(riga.da_parti, attivo) != riga.da_parti.end();
        if (lato_da || std::ranges::find(riga.a_parti, attivo) != riga.a_parti.end())
            return &riga;
    }
    return nullptr;
}

void TSELEZIONE::set_codice_archivio() {
    TELABORA::set_codice_archivio();
    bool lato_da = false;
    if (riga_selezione* riga = struttura_attiva(lato_da)) {
        Variant::List chiave;
        for (const trzedit_zt* campo : lato_da ? riga->da_parti : riga->a_parti)
            chiave.push_back(campo->text());
        codice_archivio = chiave;
    }
}

void TSELEZIONE::get_codice_archivio() {
    bool lato_da = false;
    if (riga_selezione* riga = struttura_attiva(lato_da); riga && codice_archivio.is_list()) {
        const Variant::List chiave = codice_archivio.list();
        const auto& parti = lato_da ? riga->da_parti : riga->a_parti;
        for (size_t livello = 0; livello < parti.size() && livello < chiave.size(); ++livello)
            if (!chiave[livello].is_null())
                parti.at(livello)->set_text(chiave[livello].text());
    }
    TELABORA::get_codice_archivio();
}

// One field

void TSELEZIONE::disponi_tutti() {
    for (riga_selezione& riga : righe_)
        disponi(riga);
}

void TSELEZIONE::disponi(riga_selezione& riga) {
    const bool intervallo = riga.in_intervallo();
    switch (riga.campo.tipo) {
    case tipo::data: return;
    case tipo::struttura:
        for (trzedit_zt* campo : riga.da_parti)
            campo->set_enabled(true);
        for (trzedit_zt* campo : riga.a_parti)
            campo->set_enabled(intervallo);
        return;
    case tipo::testo:
    case tipo::codice: break;
    }
    const bool elenco = riga.lista && riga.in_elenco();
    riga.da->set_enabled(!elenco);
    riga.a->set_enabled(intervallo);
    if (riga.lista) {
        riga.da->set_visible(!elenco);
        riga.lista->set_visible(elenco);
    }
}

void TSELEZIONE::entra_modo(riga_selezione& riga) {
    if (riga.lista && riga.in_elenco()) {
        riga.da->set_visible(false);
        riga.lista->set_visible(true);
    }
}

void TSELEZIONE::esci_modo(riga_selezione& riga) {
    switch (riga.campo.tipo) {
    case tipo::data: return;
    case tipo::struttura:
        if (!riga.in_intervallo())
            for (trzedit_zt* campo : riga.a_parti)
                campo->clear();
        return;
    case tipo::testo:
    case tipo::codice: break;
    }
    if (riga.lista && riga.in_elenco()) {
        riga.da->clear();
        riga.a->set_text(riga.campo.fine_elenco.isEmpty() ? riga.campo.fine : riga.campo.fine_elenco);
        return;
    }
    if (!riga.in_intervallo())
        riga.a->clear();
    if (riga.lista)
        riga.lista->set_items({});
}

void TSELEZIONE::entra_a(riga_selezione& riga) {
    if (riga.campo.tipo == tipo::struttura) {
        if (!vuoto(*riga.a_parti[0]))
            return;
        for (int livello = 0; livello < 4; ++livello)
            riga.a_parti.at(livello)->set_text(riga.da_parti.at(livello)->text());
        riga.a_parti[0]->select_all();
        return;
    }
    const bool da_riempire = riga.campo.vuoto_senza_caratteri ? riga.a->text().isEmpty() : vuoto(*riga.a);
    if (!da_riempire)
        return;
    riga.a->set_text(riga.da->text());
    riga.a->select_all();
}

void TSELEZIONE::esci_da(riga_selezione& riga) {
    riempi_codice(riga, *riga.da);
}

void TSELEZIONE::esci_a(riga_selezione& riga, int parte) {
    if (riga.a)
        riempi_codice(riga, *riga.a);
    completa(riga, parte);
}

void TSELEZIONE::completa(riga_selezione& riga, int parte) {
    if (riga.campo.attende_controllo && !controllo)
        return;
    if (riga.campo.tipo == tipo::struttura) {
        if (!riga.a_parti.at(parte)->enabled() || !vuoto(*riga.a_parti.at(parte)))
            return;
        for (int livello = parte; livello < 4; ++livello)
            riga.a_parti.at(livello)->set_text(riga.campo.fine);
        return;
    }
    if (!riga.a->enabled() || !vuoto(*riga.a))
        return;
    riga.a->set_text(riga.campo.tipo == tipo::data ? data_fine_illimitata.text() : riga.campo.fine);
}

void TSELEZIONE::riempi_codice(const riga_selezione& riga, trzedit_zt& campo) const {
    if (riga.campo.zeri > 0 && !vuoto(campo) && ARC.dit[riga.campo.numerico] == "si")
        campo.set_text(riempi_sinistra(campo.text().trimmed(), riga.campo.zeri, '0'));
}

void TSELEZIONE::inserisci(riga_selezione& riga) {
    codice_archivio = QString();
    const campo_selezione& campo = riga.campo;
    lookup_archivio_lista(campo.ins_sistema ? ARC.arc : ARC.arcdit, campo.ins_tabella,
                          campo.ins_lookup.isEmpty() ? campo.ins_tabella : campo.ins_lookup, codice_archivio,
                          {.filtro_01 = QString(),
                           .filtro_02 = QString(),
                           .filtro_03 = QString(),
                           .multiselezione = true,
                           .programma_gestione = campo.ins_programma},
                          lista_multiselezione);
    aggiungi_codici(*riga.lista, lista_multiselezione);
}

void TSELEZIONE::aggiungi_codici(trzcombobox_zt& lista, const QStringList& codici) {
    QStringList voci = lista.items();
    const qsizetype prima = voci.size();
    for (const QString& codice : codici)
        if (!voci.contains(codice))
            voci << codice;
    if (voci.size() == prima)
        return;
    lista.set_items(voci);
    lista.set_index(0);
}

// The extra dialogs

TSELEXTRA::TSELEXTRA() {
    azzera_filtri = false;
    v_esci.set_visible(false);
}

void TSELEXTRA::v_confermaClick() {
    TELABORA::v_confermaClick();
    tasto_escape = false;
    Close();
}

} // namespace zt
