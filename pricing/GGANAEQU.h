#pragma once

#include "framework/GGFORMBASE.h"

namespace zt {

/// The articles equivalent to one, in both directions and over two steps, with their stock in a warehouse and in
/// all; Enter or a double click picks one, F5 opens its article.
class TANAEQU : public TFORMBASE {
public:
    TANAEQU();

    QString art_codice;
    /// Empty for every owned warehouse.
    QString tma_codice;
    /// A finished article: only the equivalences recorded for it count. Empty for all.
    QString art_codice_filtro;
    /// The chosen equivalent; empty when none was chosen.
    QString art_codice_assegnato;

    void assegna_equivalente();

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;

private:
    /// The equivalents of `:art_codice`, and the articles of which it is one.
    TMyQuery_zt equivalente{ARC.arcdit}, equivalente_01{ARC.arcdit};
    TMyQuery_zt art{ARC.arcdit,
                    "select codice, descrizione1, descrizione2, obsoleto, tum_codice from art where codice = :codice"};
    TMyQuery_zt tma{ARC.arcdit, "select codice, descrizione from tma where codice = :codice"};
    sql::MemoryTable tabella_virtuale;
    QSet<QString> codici_elencati;

    trzedit_zt& v_art_codice =
        add<trzedit_zt>("v_art_codice", {.label = "codice articolo", .width = 20, .read_only = true});
    trzedit_zt& v_art_descrizione1 = descrizione("v_art_descrizione1", art, "descrizione1");
    trzedit_zt& v_art_descrizione2 = descrizione("v_art_descrizione2", art, "descrizione2");
    trzedit_zt& v_art_tum_codice = add<trzdbeditdescrizione_zt>(
        "v_art_tum_codice", {.label = "u.m.", .data = {art, "tum_codice"}, .width = 4, .grows = false});
    trzedit_zt& v_tma_codice =
        add<trzedit_zt>("v_tma_codice", {.label = "codice deposito", .width = 6, .read_only = true});
    trzedit_zt& v_tma_descrizione =
        add<trzdbeditdescrizione_zt>("v_tma_descrizione", {.label = "descrizione", .data = {tma, "descrizione"}});
    trzedit_zt& v_art_codice_filtro =
        add<trzedit_zt>("v_art_codice_filtro", {.label = "codice articolo filtro", .width = 20, .read_only = true});
    trzdbgrid_zt& v_griglia;

    void aggiungi_equivalenti(TMyQuery_zt& trovati);
    void cerca(TMyQuery_zt& verso, const QString& codice);
};

} // namespace zt
