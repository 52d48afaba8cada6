#include "results/GGESEQUERY.h"

#include "platform/sql/text.h"
#include "results/GGVISESEGUI.h"

namespace zt {

ZT_REGISTER_FORM(TESEQUERY);

std::pair<QString, QString> documento_delle_righe(const QString& tabella) {
    static const std::map<QString, std::pair<QString, QString>> righe{
        {"pvr", {"vendite", "preventivo"}},    {"ovr", {"vendite", "ordine"}},  {"bvr", {"vendite", "bolla"}},
        {"cvr", {"vendite", "corrispettivo"}}, {"dvr", {"vendite", "ddt"}},     {"fvr", {"vendite", "fattura"}},
        {"rar", {"acquisti", "preventivo"}},   {"oar", {"acquisti", "ordine"}}, {"dar", {"acquisti", "ddt"}},
        {"far", {"acquisti", "fattura"}}};
    const auto trovata = righe.find(tabella.toLower());
    return trovata == righe.end() ? std::pair<QString, QString>() : trovata->second;
}

void TESEQUERY::FormCreate() {
    TESEGUI::FormCreate();
    set_caption("ESEQUERY Visualizzazione query");
    v_testo_sql.set_size(80, 12);
    v_testo_sql.set_monospace();
    pannello_parametri.set_layout(v_testo_sql);
}

void TESEQUERY::FormShow() {
    TESEGUI::FormShow();
    const Variant::List valori = codice.is_list() ? codice.list() : Variant::List{};
    if (valori.size() < 3 || valori[2].text().trimmed().isEmpty())
        return;
    codice_query = programma_stampa_esequery = valori[1].text();
    v_testo_sql.set_text(valori[2].text());
    query.set_connection(ARC.arcdit);
    query.set_sql(valori[2].text());
    if (valori.size() > 3 && query.has_param("progressivo"))
        query.param("progressivo") = valori[3].integer();
    if (valori[0].text() == "RIGHE")
        tabella_righe = sql::main_table(query.sql());
    post([this] {
        v_confermaClick();
        if (modale == "si")
            Close();
    });
}

void TESEQUERY::esegui_elaborazione() {
    if (query.sql().trimmed().isEmpty())
        throw Error("nessuna istruzione da eseguire: il programma si apre dalle griglie dei documenti");
}

void TESEQUERY::assegna_visualizzazione(finestra_esegui& finestra) {
    const auto [modulo, origine] = documento_delle_righe(tabella_righe);
    if (modulo.isEmpty())
        return;
    // The form registered as "TVISESEGUI" is the result grid.
    static_cast<TVISESEGUI&>(finestra).setta_tool_analisi_evasione(modulo, origine, {}, {}, "art_codice",
                                                                   "descrizione1", "progressivo", "riga", {});
}

} // namespace zt
