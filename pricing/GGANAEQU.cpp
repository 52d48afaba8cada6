#include "pricing/GGANAEQU.h"

#include "core/numeri.h"

namespace zt {

ZT_REGISTER_FORM(TANAEQU);

namespace {

/// The articles linked to `:art_codice` by `equ`: in `verso` (the equivalents) or back (the articles it stands for).
QString select_equivalenti(const QString& collegato, const QString& cercato) {
    return QString(R"(
        select art.codice codice_equivalente, equ.art_codice_finito, art.descrizione1 art_descrizione1,
            art.descrizione2 art_descrizione2, art.tum_codice,
            (select coalesce(sum(mag.esistenza), 0) from mag join tma on tma.codice = mag.tma_codice
             where mag.art_codice = art.codice
                and (mag.tma_codice = :tma_codice or (:tma_codice = '' and tma.proprieta = 'si'))) esistenza_deposito,
            (select coalesce(sum(mag.esistenza), 0) from mag where mag.art_codice = art.codice) esistenza,
            tub.descrizione tub_descrizione
        from equ
        join art on art.codice = equ.%1
        left join tub on tub.codice = art.tub_codice
        where equ.%2 = :art_codice
        order by art.codice, equ.art_codice_finito)")
        .arg(collegato, cercato);
}

} // namespace

TANAEQU::TANAEQU()
    : tabella_virtuale({{"codice_equivalente", sql::FieldKind::text},
                        {"esistenza_deposito", sql::FieldKind::number},
                        {"esistenza", sql::FieldKind::number},
                        {"art_descrizione1", sql::FieldKind::text},
                        {"art_descrizione2", sql::FieldKind::text},
                        {"tum_codice", sql::FieldKind::text},
                        {"tub_descrizione", sql::FieldKind::text}}),
      v_griglia(add<trzdbgrid_zt>("v_griglia", {.hint = "[F5 = gestione archivio articolo equivalente]",
                                                .dataset = &tabella_virtuale,
                                                .on_double_click = [this] { assegna_equivalente(); }})) {}

void TANAEQU::FormCreate() {
    TFORMBASE::FormCreate();
    equivalente.set_sql(select_equivalenti("art_codice_equivalente", "art_codice"));
    equivalente_01.set_sql(select_equivalenti("art_codice", "art_codice_equivalente"));
    const QString quantita = formato_numero_vuoto(sessione.decimali_max_quantita);
    v_griglia.set_columns({{.field = "codice_equivalente", .title = "equivalente", .width = 24},
                           {.field = "art_descrizione1", .title = "descrizione", .width = 26},
                           {.field = "art_descrizione2", .title = "-", .width = 18},
                           {.field = "tum_codice", .title = "u.m.", .width = 4},
                           {.field = "tub_descrizione", .title = "ubicazione", .width = 16},
                           {.field = "esistenza_deposito", .title = "esist.deposito", .width = 12, .format = quantita},
                           {.field = "esistenza", .width = 12, .format = quantita}});
    corpo.set_layout(Column{Row{v_art_codice, v_art_descrizione1, v_art_descrizione2, v_art_tum_codice},
                            Row{v_tma_codice, v_tma_descrizione}, Row{v_art_codice_filtro, Stretch{}}, v_griglia});
    set_window_size(1000, 520);
}

void TANAEQU::FormShow() {
    TFORMBASE::FormShow();
    v_art_codice.set_text(art_codice);
    v_tma_codice.set_text(tma_codice);
    v_art_codice_filtro.set_text(art_codice_filtro);
    tabella_controllo(art, v_art_codice);
    tabella_controllo(tma, v_tma_codice, {.accetta_vuoto = true});

    art_codice_assegnato.clear();
    tabella_virtuale.clear();
    codici_elencati.clear();
    // The equivalents of the article and the other articles that stand for them; then the articles that it stands
    // for and their own equivalents.
    for (auto [verso, ritorno] : {std::pair{&equivalente, &equivalente_01}, std::pair{&equivalente_01, &equivalente}}) {
        cerca(*verso, art_codice);
        QStringList trovati;
        for (const auto& riga : *verso)
            trovati << riga["codice_equivalente"].text();
        aggiungi_equivalenti(*verso);
        for (const QString& codice : trovati) {
            cerca(*ritorno, codice);
            aggiungi_equivalenti(*ritorno);
        }
    }
    tabella_virtuale.sort_by("codice_equivalente");
    tabella_virtuale.first();
}

void TANAEQU::cerca(TMyQuery_zt& verso, const QString& codice) {
    verso.param("art_codice") = codice;
    verso.param("tma_codice") = tma_codice;
    verso.open();
}

void TANAEQU::aggiungi_equivalenti(TMyQuery_zt& trovati) {
    for (const auto& riga : trovati) {
        const QString codice = riga["codice_equivalente"].text();
        if (codici_elencati.contains(codice) || codice == art_codice ||
            (!art_codice_filtro.isEmpty() && riga["art_codice_finito"] != art_codice_filtro))
            continue;
        codici_elencati.insert(codice);
        tabella_virtuale.append();
        for (const char* campo : {"codice_equivalente", "esistenza_deposito", "esistenza", "art_descrizione1",
                                  "art_descrizione2", "tum_codice", "tub_descrizione"})
            tabella_virtuale[campo] = riga[campo].value();
        tabella_virtuale.post();
    }
}

void TANAEQU::FormKeyDown(ui::Key& key) {
    if (v_griglia.focused() && key.take(Qt::Key_F5)) {
        if (!tabella_virtuale.empty())
            esegui_programma("GESART", tabella_virtuale["codice_equivalente"].text());
        return;
    }
    TFORMBASE::FormKeyDown(key);
    if (v_griglia.focused() && key.take(Qt::Key_Return))
        assegna_equivalente();
}

void TANAEQU::assegna_equivalente() {
    if (tabella_virtuale.empty())
        return;
    art_codice_assegnato = tabella_virtuale["codice_equivalente"].text();
    Close();
}

} // namespace zt
