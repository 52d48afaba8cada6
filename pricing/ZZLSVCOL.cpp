#include "pricing/ZZLSVCOL.h"

#include "core/arc.h"
#include "core/importi.h"
#include "core/periodi.h"
#include "core/record.h"
#include "platform/base/number.h"

namespace zt {

namespace {

/// The links of a list, each with what it needs to know of both lists.
TMyQuery_zt leggi_collegamenti(const Variant& tlv_codice) {
    return ARC.arcdit.select(
        "select tlvcol.tlv_codice_collegato, tlvcol.trl_codice, tva.decimali_prezzo,"
        " origine.iva_inclusa iva_origine, collegato.iva_inclusa iva_collegato from tlvcol"
        " join tlv origine on origine.codice = tlvcol.tlv_codice join tva on tva.codice = origine.tva_codice"
        " join tlv collegato on collegato.codice = tlvcol.tlv_codice_collegato"
        " where tlvcol.tlv_codice = :tlv_codice order by tlvcol.id",
        tlv_codice);
}

double aliquota_vendite(const Variant& art_codice) {
    return ARC.arcdit
        .value("select percentuale from art join tiv on tiv.codice = art.tiv_codice_vendite where art.codice = :codice",
               art_codice)
        .number();
}

double prezzo_collegato(double prezzo, const sql::Record& collegamento, double aliquota) {
    const bool con_iva_origine = collegamento["iva_origine"] != "no";
    const bool con_iva_collegato = collegamento["iva_collegato"] != "no";
    if (con_iva_origine != con_iva_collegato)
        prezzo = con_iva_collegato ? prezzo * (1 + aliquota / 100) : divide(prezzo, 1 + aliquota / 100);
    return calcola_ricarico(collegamento["trl_codice"].text(), prezzo, collegamento["decimali_prezzo"].integer());
}

sql::Values chiave_collegata(const sql::Record& tabella, const sql::Record& collegamento) {
    return {{"art_codice", tabella["art_codice"]}, {"tlv_codice", collegamento["tlv_codice_collegato"]}};
}

} // namespace

TMyQuery_zt scrivi_riga_listino(const sql::Values& chiave, Date data_inizio, const sql::Values& valori) {
    TMyQuery_zt lsv(ARC.arcdit,
                    "select * from lsv where " + condizione_uguaglianza(chiave) + " and data_inizio = :dal");
    if (lsv.open(data_inizio)) {
        lsv.edit();
    } else {
        lsv.append();
        for (const auto& [campo, valore] : chiave)
            lsv[campo] = valore;
        lsv["data_inizio"] = data_inizio;
        lsv["data_fine"] = data_fine_illimitata;
    }
    for (const auto& [campo, valore] : valori)
        lsv[campo] = valore;
    lsv.post();
    aggiorna_data_fine("lsv", operazione_periodo::aggiornato, chiave, data_inizio);
    lsv.refresh();
    return lsv;
}

void TLSVCOL::crea_listini_collegati(sql::Record tabella) const {
    const auto collegamenti = leggi_collegamenti(tabella["tlv_codice"]);
    if (collegamenti.empty())
        return;
    const double aliquota = aliquota_vendite(tabella["art_codice"]);
    for (const auto& collegamento : collegamenti)
        scrivi_riga_listino(chiave_collegata(tabella, collegamento), tabella["data_inizio"].date(),
                            {{"data_fine", tabella["data_fine"]},
                             {"tsm_codice", tabella["tsm_codice"].text()},
                             {"prezzo", prezzo_collegato(tabella["prezzo"].number(), collegamento, aliquota)},
                             {"tum_prezzo", prezzo_collegato(tabella["tum_prezzo"].number(), collegamento, aliquota)}});
}

void TLSVCOL::cancella_listini_collegati(sql::Record tabella) const {
    const Date data_inizio = tabella["data_inizio"].date();
    for (const auto& collegamento : leggi_collegamenti(tabella["tlv_codice"])) {
        const sql::Values chiave = chiave_collegata(tabella, collegamento);
        if (ARC.arcdit.execute("delete from lsv where " + condizione_uguaglianza(chiave) + " and data_inizio = :dal",
                               data_inizio) > 0)
            aggiorna_data_fine("lsv", operazione_periodo::cancellato, chiave, data_inizio);
    }
}

} // namespace zt
