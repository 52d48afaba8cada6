#include "shell/GGMENUGG.h"

#include "core/versione.h"
#include "framework/GGDITESE.h"
#include "framework/GGFORMBASE.h"
#include "framework/GGINVMSG.h"
#include "platform/ui/style.h"
#include "shell/menu.h"

#include <QHeaderView>
#include <QToolButton>

namespace zt {
namespace {

enum colonna_menu { colonna_descrizione, colonna_codice };

void aggiungi_voci(QTreeWidgetItem& padre, const std::vector<voce_menu>& voci) {
    for (const voce_menu& voce : voci) {
        const bool cartella = !voce.voci.empty();
        auto* riga = new QTreeWidgetItem(&padre, {voce.descrizione, cartella ? QString() : voce.codice});
        riga->setIcon(colonna_descrizione, ui::icon(cartella ? "folder2" : "window"));
        QFont font = riga->font(colonna_descrizione);
        font.setBold(cartella);
        riga->setFont(colonna_descrizione, font);
        aggiungi_voci(*riga, voce.voci);
    }
}

/// Hides the entries that neither hold the text nor lead to one that does, and gives the first program left.
QTreeWidgetItem* filtra_voci(QTreeWidgetItem& padre, const QString& testo) {
    QTreeWidgetItem* prima = nullptr;
    for (int indice = 0; indice < padre.childCount(); ++indice) {
        QTreeWidgetItem& riga = *padre.child(indice);
        const bool corrisponde =
            (riga.text(colonna_descrizione) + "\n" + riga.text(colonna_codice)).contains(testo, Qt::CaseInsensitive);
        QTreeWidgetItem* trovata = corrisponde ? &riga : nullptr;
        if (riga.childCount() > 0)
            trovata = filtra_voci(riga, corrisponde ? QString() : testo);
        riga.setHidden(!trovata);
        prima = prima ? prima : trovata;
    }
    return prima;
}

/// As the user knows it: its code and, where the menu gives one, its description.
QString nome_programma(const ui::Form& form) {
    const auto* programma = dynamic_cast<const TFORMBASE*>(&form);
    if (!programma)
        return form.caption();
    return programma->descrizione_programma.isEmpty()
               ? programma->programma
               : programma->programma + " (" + programma->descrizione_programma + ")";
}

} // namespace

void TMENUGG::FormCreate() {
    TBASE::FormCreate();
    set_layout(Column{Row{v_ditta, Stretch{}, tool_ditta, tool_programma, tool_messaggi}, v_cerca, v_nessun_programma,
                      Grow(v_menu), v_taskbar, statusbar});
    set_window_size(820, 600);
    v_ditta.set_font_size(13);
    v_cerca.set_placeholder("cerca un programma per nome o per codice");
    statusbar.set_text(0, "[Invio o doppio clic=esegue il programma]");

    v_menu->setColumnCount(2);
    v_menu->setHeaderHidden(true);
    v_menu->setStyleSheet("QTreeView::item { padding: 4px; }");
    v_menu->header()->setStretchLastSection(false);
    v_menu->header()->setSectionResizeMode(colonna_descrizione, QHeaderView::Stretch);
    v_menu.on_double_click.connect([this] { esegui_voce(); });
}

void TMENUGG::FormShow() {
    TBASE::FormShow();
    mostra_sessione();
    if (!programma_iniziale.isEmpty())
        post([this] { esegui_programma(programma_iniziale, {}, false); });
}

void TMENUGG::FormActivate() {
    TBASE::FormActivate();
    taskbar_attivazione(*this, true);
}

void TMENUGG::mostra_sessione() {
    const QString esercizio = sessione.esercizio_corrente + (sessione.storico ? "/storico" : "");
    set_caption(QString("Zetra %1 [%2/%3]").arg(release_corrente, sessione.ditta_corrente, esercizio));
    v_ditta.set_caption(ARC.dit["descrizione1"].text());
    statusbar.set_text(1, QString("utente %1 · ditta %2 · esercizio %3")
                              .arg(sessione.utente_corrente, sessione.ditta_corrente, esercizio));
    mostra_messaggi_da_leggere();

    v_menu->clear();
    aggiungi_voci(*v_menu->invisibleRootItem(), leggi_menu());
    v_menu->expandAll();
    filtra_menu();
}

void TMENUGG::mostra_messaggi_da_leggere() {
    const Variant da_leggere = ARC.arc.value("select count(*) from " + ARC.tabella_riservata("msg") +
                                                 " where utn_codice_destinatario = :utn_codice "
                                                 "and letto = 'no'",
                                             sessione.utente_corrente);
    tool_messaggi.set_caption(da_leggere.is_blank() ? QString("Messaggi") : "Messaggi (" + da_leggere.text() + ")");
}

void TMENUGG::filtra_menu() {
    QTreeWidgetItem* prima = filtra_voci(*v_menu->invisibleRootItem(), v_cerca.text().trimmed());
    v_menu->setCurrentItem(prima);
    v_nessun_programma.set_visible(!prima);
}

void TMENUGG::FormKeyDown(ui::Key& key) {
    TBASE::FormKeyDown(key);
    if (key.take(Qt::Key_Return)) {
        esegui_voce();
    } else if (key.take(Qt::Key_D, ui::Ctrl)) {
        cambia_ditta();
    } else if (key.take(Qt::Key_M, ui::Ctrl)) {
        apri_messaggi();
    } else if (v_cerca.focused() && key.take(Qt::Key_Down)) {
        v_menu.set_focus();
    } else if (key.take(Qt::Key_Escape)) {
        v_cerca.clear();
        filtra_menu();
        v_cerca.set_focus();
    }
}

void TMENUGG::esegui_voce() {
    QTreeWidgetItem* voce = v_menu->currentItem();
    if (!voce || voce->childCount() > 0)
        return;
    const QString codice = voce->text(colonna_codice);
    // The whole menu again, still at the program chosen.
    v_cerca.clear();
    filtra_menu();
    v_menu->setCurrentItem(voce);
    v_menu->scrollToItem(voce);
    esegui_programma(codice, {}, false);
}

std::vector<ui::Form*> TMENUGG::programmi_aperti() const {
    std::vector<ui::Form*> aperti = ui::open_forms();
    std::erase(aperti, this);
    return aperti;
}

void TMENUGG::cambia_ditta() {
    if (!programmi_aperti().empty()) {
        messaggio(msg::avviso, "prima di cambiare ditta o esercizio\rchiudere i programmi aperti");
        return;
    }
    ui::create<TDITESE>()->ShowModal();
    mostra_sessione();
}

void TMENUGG::apri_messaggi() {
    ui::create<TINVMSG>()->ShowModal();
    mostra_messaggi_da_leggere();
}

bool TMENUGG::FormCloseQuery() {
    // Closing one form may close others, so the list is read again each time.
    for (auto aperti = programmi_aperti(); !aperti.empty(); aperti = programmi_aperti()) {
        ui::Form* ultimo = aperti.back();
        const unsigned finestre = ui::dialogs_opened();
        ultimo->Close();
        if (std::ranges::count(ui::open_forms(), ultimo) == 0)
            continue;
        ultimo->Show();
        // A program at work closes when its work is done. One that refuses mostly says why; one that says nothing
        // would leave the user with no clue, and the programs behind it unasked.
        if (ultimo->close_pending())
            messaggio(msg::avviso, "Zetra resta aperto: il programma " + nome_programma(*ultimo) +
                                       " sta ancora lavorando e si chiuderà quando avrà finito\r\rpoi chiudere "
                                       "di nuovo Zetra");
        else if (ui::dialogs_opened() == finestre)
            messaggio(msg::avviso, "Zetra resta aperto: il programma " + nome_programma(*ultimo) +
                                       " non si è chiuso\r\rcon Esc si torna indietro nel programma fino a "
                                       "poterlo chiudere, poi si chiude Zetra");
        return false;
    }
    return true;
}

void TMENUGG::taskbar_aggiungi_programma(const QString& nome_programma, const QString& descrizione_programma,
                                         ui::Form& form) {
    if (bottoni.size() >= bottoni_massimi || bottoni.contains(&form))
        return;
    QAction* bottone = v_taskbar->addAction(nome_programma);
    bottone->setToolTip(descrizione_programma);
    bottone->setCheckable(true);
    auto* aspetto = static_cast<QToolButton*>(v_taskbar->widgetForAction(bottone));
    aspetto->setObjectName("btn_" + form.class_name().mid(1));
    aspetto->setAutoRaise(false);
    QObject::connect(bottone, &QAction::triggered, [this, &form] { guarded([&] { form.Show(); }); });
    bottoni[&form] = bottone;
    v_taskbar.set_visible(true);
}

void TMENUGG::taskbar_attivazione(const ui::Form& form, bool attivazione) {
    for (const auto& [aperto, bottone] : bottoni)
        if (attivazione || aperto == &form)
            bottone->setChecked(attivazione && aperto == &form);
}

void TMENUGG::taskbar_rimuovi_programma(const ui::Form& form) {
    if (const auto tolto = bottoni.extract(&form)) {
        v_taskbar->removeAction(tolto.mapped());
        tolto.mapped()->deleteLater();
        v_taskbar.set_visible(!bottoni.empty());
    }
}

} // namespace zt
