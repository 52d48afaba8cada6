#pragma once

#include "framework/GGESEGUI.h"

namespace zt {

/// Shows in the result grid the rows of a statement handed by another program: ["RIGHE", query code, statement,
/// the document's `progressivo`] from a document's rows grid. Handed the rows of a sales or purchase document, the
/// grid offers their fulfilment detail. It shows the rows at once, and closes with them.
class TESEQUERY : public TESEGUI {
public:
    trzmemo_zt& v_testo_sql = add<trzmemo_zt>("v_testo_sql", {.label = "istruzione SQL", .read_only = true});

protected:
    void FormCreate() override;
    void FormShow() override;
    void esegui_elaborazione() override;
    void assegna_visualizzazione(finestra_esegui& finestra) override;

private:
    QString tabella_righe;
};

/// For the rows table of a document, "vendite" or "acquisti" and the kind of document; empty for any other table.
std::pair<QString, QString> documento_delle_righe(const QString& tabella);

} // namespace zt
