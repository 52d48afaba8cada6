#include "documents/ZZSPESCO.h"

#include "core/arc.h"

namespace zt {

tspesco::tspesco(TMyConnection_zt& arcdit, const sql::Dataset& arc_dit)
    : arcdit(arcdit), spese{{{"gen_codice_spese_extra", "tiv_codice_spese_extra"},
                             {"gen_codice_trasporto", nullptr},
                             {"gen_codice_bollo", "tiv_codice_spese_bollo"},
                             {"gen_codice_incasso", "tiv_codice_spese_incasso"},
                             {"gen_codice_sconto_cassa", nullptr},
                             {"gen_codice_sconti_fattura", nullptr},
                             {"gen_codice_cassa_professionisti", "tiv_codice_cassa_professionisti"}}} {
    const QString articoli[] = {arc_dit["art_codice_spese_extra"].text(),
                                arc_dit["art_codice_spese_trasporto"].text(),
                                arc_dit["art_codice_bollo"].text(),
                                arc_dit["art_codice_spese_incasso"].text(),
                                arc_dit["art_codice_sconto_cassa"].text(),
                                arc_dit["art_codice_sconti_fattura"].text(),
                                ARC.dit["art_codice_cassa_professionisti"].text()};
    TMyQuery_zt articolo{arcdit, "select tiv_codice_vendite, tca_codice from art where codice = :codice"};
    for (std::size_t i = 0; i < spese.size(); ++i) {
        articolo.open(articoli[i]);
        spese[i].tca_codice = articolo["tca_codice"].text();
        spese[i].tiv_codice_vendite = articolo["tiv_codice_vendite"].text();
    }
    tiv_codice_omaggi = arc_dit["tiv_codice_omaggi_vendite"].text();
    gen_codice_ritenuta_acconto = ARC.dit["gen_codice_ritenuta_acconto"].text();
    tco_codice_ritenuta_acconto = ARC.dit["tco_codice_ritenuta_acconto"].text();

    conto.set_sql(
        "select case when cpvtdo.gen_codice is null then cpv.gen_codice else cpvtdo.gen_codice end gen_codice "
        "from cpv left join cpvtdo on cpvtdo.id_cpv = cpv.id and cpvtdo.tdo_codice = :tdo_codice "
        "where tcc_codice = :tcc_codice and tca_codice = :tca_codice");
    categoria_cliente.set_sql("select case when (ind.tcc_codice is not null and ind.tcc_codice <> '') "
                              "then ind.tcc_codice else cli.tcc_codice end tcc_codice "
                              "from cli left join ind on ind.cli_codice = cli.codice and indirizzo = :indirizzo "
                              "where cli.codice = :codice");
    nazione.set_sql("select tna.codice_iso from nom inner join tna on tna.codice = nom.tna_codice "
                    "where nom.codice = :codice");
}

void tspesco::assegna() {
    sql::Dataset& testata = *p_tabella;

    tcc_codice_ = testata["tcc_codice"].text();
    categoria_cliente.open(testata["indirizzo"], testata["cli_codice"]);
    if (const QString trovata = categoria_cliente["tcc_codice"].text(); !trovata.isEmpty())
        tcc_codice_ = trovata;

    for (const spesa& s : spese) {
        conto.open(testata["tdo_codice"], tcc_codice_, s.tca_codice);
        testata[s.gen_codice] = conto["gen_codice"].text();
        if (s.tiv_codice)
            testata[s.tiv_codice] = s.tiv_codice_vendite;
    }
    testata["tiv_codice_omaggi"] = tiv_codice_omaggi;

    if (!testata["tco_codice"].text().isEmpty()) {
        testata["gen_codice_ritenuta"] = gen_codice_ritenuta_acconto;
        testata["tco_codice_ritenuta"] = tco_codice_ritenuta_acconto;
    }

    if (const QString esenzione = testata["tiv_codice"].text(); !esenzione.isEmpty()) {
        nazione.open(testata["cli_codice"]);
        if (nazione["codice_iso"].text() != "IT")
            for (const char* campo :
                 {"tiv_codice_spese_extra", "tiv_codice_spese_incasso", "tiv_codice_cassa_professionisti"})
                testata[campo] = esenzione;
    }
}

} // namespace zt
