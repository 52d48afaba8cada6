#include "pricing/GGVISEQU.h"

#include "core/controlli.h"
#include "platform/ui/style.h"

#include <QHeaderView>

namespace zt {

ZT_REGISTER_FORM(TVISEQU);

namespace {

/// What a node carries: the article of its row of `equ`, its equivalent, and whether its children were read.
enum ruolo_nodo { ruolo_articolo = Qt::UserRole, ruolo_equivalente, ruolo_caricato };

QString equivalente_di(const QTreeWidgetItem& nodo) {
    return nodo.data(0, ruolo_equivalente).toString();
}

/// The image of a node: without children, expanded, or collapsed.
void mostra_immagine(QTreeWidgetItem& nodo) {
    const bool ha_figli = nodo.childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator || nodo.childCount() > 0;
    nodo.setIcon(0, ui::icon(!ha_figli ? "dot" : nodo.isExpanded() ? "folder2-open" : "folder2"));
}

} // namespace

TVISEQU::TVISEQU() {
    v_griglia->setHeaderHidden(true);
    v_griglia->setIndentation(21);
    v_griglia->setColumnCount(1);
    v_griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(&*v_griglia, &QTreeWidget::itemExpanded,
                     [this](QTreeWidgetItem* nodo) { guarded([&] { nodo_espanso(*nodo); }); });
    QObject::connect(&*v_griglia, &QTreeWidget::itemCollapsed,
                     [this](QTreeWidgetItem* nodo) { guarded([&] { nodo_compresso(*nodo); }); });
}

void TVISEQU::FormCreate() {
    TFORMBASE::FormCreate();
    corpo.set_layout(
        Column{Row{v_art_codice, v_art_descrizione}, Row{Button1, Button2, Button3, Stretch{}}, v_griglia});
}

void TVISEQU::FormShow() {
    set_maximized(true);
    TFORMBASE::FormShow();
    const QString articolo = codice.text();
    art.open(articolo);
    v_art_codice.set_text(articolo);
    v_art_descrizione.set_text(art["descrizione"].text());
    v_griglia->clear();
    aggiungi_nodi(articolo, nullptr);
    if (v_griglia->topLevelItemCount() > 0)
        v_griglia->setCurrentItem(v_griglia->topLevelItem(0));
}

void TVISEQU::aggiungi_nodi(const QString& art_codice, QTreeWidgetItem* padre) {
    equivalenti.open(art_codice);
    for (const auto& riga : equivalenti) {
        const QString equivalente = riga["art_codice_equivalente"].text();
        auto* nodo = new QTreeWidgetItem(QStringList{equivalente + " - " + riga["descrizione"].text()});
        nodo->setData(0, ruolo_articolo, riga["art_codice"].text());
        nodo->setData(0, ruolo_equivalente, equivalente);
        nodo->setChildIndicatorPolicy(ha_equivalenti(equivalente) ? QTreeWidgetItem::ShowIndicator
                                                                  : QTreeWidgetItem::DontShowIndicatorWhenChildless);
        mostra_immagine(*nodo);
        if (padre)
            padre->addChild(nodo);
        else
            v_griglia->addTopLevelItem(nodo);
    }
    if (padre)
        padre->setData(0, ruolo_caricato, true);
}

bool TVISEQU::ha_equivalenti(const QString& art_codice) {
    return !ARC.arcdit.value("select 1 from equ where art_codice = :codice limit 1", art_codice).is_null();
}

void TVISEQU::nodo_espanso(QTreeWidgetItem& nodo) {
    if (!nodo.data(0, ruolo_caricato).toBool())
        aggiungi_nodi(equivalente_di(nodo), &nodo);
    mostra_immagine(nodo);
    Button3.set_enabled(true);
}

void TVISEQU::nodo_compresso(QTreeWidgetItem& nodo) {
    mostra_immagine(nodo);
    Button2.set_enabled(true);
}

void TVISEQU::espandi_ramo(QTreeWidgetItem& nodo, QStringList percorso) {
    const QString equivalente = equivalente_di(nodo);
    if (percorso.contains(equivalente))
        return;
    if (!nodo.data(0, ruolo_caricato).toBool())
        aggiungi_nodi(equivalente, &nodo);
    if (nodo.childCount() == 0)
        return;
    nodo.setExpanded(true);
    percorso << equivalente;
    for (int figlio = 0; figlio < nodo.childCount(); ++figlio)
        espandi_ramo(*nodo.child(figlio), percorso);
}

void TVISEQU::espandi_tutto() {
    for (int nodo = 0; nodo < v_griglia->topLevelItemCount(); ++nodo)
        espandi_ramo(*v_griglia->topLevelItem(nodo), {codice.text()});
    Button2.set_enabled(false);
    Button3.set_enabled(true);
    setta_fuoco(v_griglia);
}

void TVISEQU::comprimi_tutto() {
    v_griglia->collapseAll();
    Button3.set_enabled(false);
    Button2.set_enabled(true);
    setta_fuoco(v_griglia);
}

void TVISEQU::FormKeyDown(ui::Key& key) {
    TFORMBASE::FormKeyDown(key);
    if (v_griglia.focused() && key.take(Qt::Key_Return))
        seleziona();
}

void TVISEQU::seleziona() {
    if (const QTreeWidgetItem* nodo = v_griglia->currentItem())
        codice = equivalente_di(*nodo);
    Close();
}

} // namespace zt
