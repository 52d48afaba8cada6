#include "production/GGDISORDP.h"

#include "core/messaggi.h"
#include "core/numeri.h"
#include "core/record.h"

namespace zt {

ZT_REGISTER_FORM(TDISORDP);

namespace {

/// One row of the pick list for each component of the order. A component whose article has no location type, or one
/// that no longer exists, is listed with an empty location. The customer is the job order's, or else that of the
/// customer order that the top order of the tree was made for: the order itself when it heads its tree. Stocks,
/// commitments and orders are summed over the owned warehouses; the row's own warehouse and the company's main one are
/// given apart.
constexpr auto righe_distinta = R"(
    insert into arc_ordinamento.disordp (utn_codice, art_codice, tub_codice, tub_descrizione, frn_codice,
        codice_alternativo, cms_codice, cms_descrizione, cli_codice, cli_descrizione, data_documento,
        numero_documento, data_consegna, tma_codice_finiti, tma_codice_materie_prime, quantita_finito,
        quantita_evasa_finito, quantita_residua_finito, esistenza_finito_tma, esistenza_finito, art_codice_finito,
        tum_codice_finito, art_descrizione_finito, art_descrizione, tum_codice, quantita, quantita_evasa,
        quantita_residua, esistenza_tma, esistenza_tma_principale, esistenza, impegnato, ordinato_ordine_produzione,
        ordinato_tma, ordinato, note, dsb_note, progressivo, numero_colli, numero_confezioni)
    select :utn_codice, opr.art_codice, coalesce(tub.codice, ''), coalesce(tub.descrizione, ''),
        coalesce(art.frn_codice, ''), coalesce(art.codice_alternativo, ''),
        opt.cms_codice, coalesce(concat(trim(cms.descrizione1), ' ', cms.descrizione2), ''),
        coalesce(cli.codice, ''), coalesce(concat(trim(cli.descrizione1), ' ', cli.citta), ''),
        opt.data_documento, opt.numero_documento, opt.data_consegna, opt.tma_codice_finiti,
        opr.tma_codice, opt.quantita, opt.quantita_evasa, opt.quantita - opt.quantita_evasa,
        coalesce((select mag.esistenza from mag
            where mag.art_codice = opt.art_codice and mag.tma_codice = opt.tma_codice_finiti), 0),
        coalesce((select sum(mag.esistenza) from mag inner join tma on tma.codice = mag.tma_codice
            where mag.art_codice = opt.art_codice and tma.proprieta = 'si'), 0),
        opt.art_codice, coalesce(finito.tum_codice, ''),
        coalesce(concat(trim(finito.descrizione1), ' ', finito.descrizione2), ''),
        coalesce(concat(trim(art.descrizione1), ' ', art.descrizione2), ''), coalesce(art.tum_codice, ''),
        opr.quantita, opr.quantita_evasa, opr.quantita - opr.quantita_evasa,
        coalesce(riga.esistenza, 0),
        coalesce((select mag.esistenza from mag
            where mag.art_codice = opr.art_codice and mag.tma_codice = :tma_codice_principale), 0),
        coalesce(proprie.esistenza, 0), coalesce(proprie.impegnato, 0),
        coalesce(fornitori.ordinato, 0), coalesce(riga.ordinato, 0) - coalesce(fornitori.ordinato, 0),
        coalesce(proprie.ordinato, 0),
        opr.note,
        coalesce((select dsb.descrizione from dsb
            where dsb.art_codice_padre = opt.art_codice and dsb.art_codice_figlio = opr.art_codice
            order by dsb.sequenza, dsb.data_inizio limit 1), ''),
        opr.progressivo,
        if(art.quantita_collo > 0, ceil(opr.quantita / art.quantita_collo), 0),
        if(art.pezzi_confezione > 0, ceil(opr.quantita / art.pezzi_confezione), 0)
    from opr
    inner join opt on opt.progressivo = opr.progressivo
    left join art on art.codice = opr.art_codice
    left join tub on tub.codice = art.tub_codice
    left join art finito on finito.codice = opt.art_codice
    left join cms on cms.codice = opt.cms_codice and opt.cms_codice <> ''
    left join opt albero on albero.progressivo = if(opt.progressivo_finito <> 0, opt.progressivo_finito, opt.progressivo)
    left join ovt on ovt.progressivo = albero.ovr_progressivo and albero.ovr_progressivo <> 0
    left join cli on cli.codice = if(opt.cms_codice <> '', cms.cli_codice, ovt.cli_codice)
    left join mag riga on riga.art_codice = opr.art_codice and riga.tma_codice = opr.tma_codice
    left join (
        select mag.art_codice, sum(mag.esistenza) esistenza, sum(mag.impegnato) impegnato, sum(mag.ordinato) ordinato
        from mag inner join tma on tma.codice = mag.tma_codice
        where tma.proprieta = 'si'
            and mag.art_codice in (select art_codice from opr where progressivo = :progressivo_giacenze)
        group by mag.art_codice) proprie on proprie.art_codice = opr.art_codice
    left join (
        select oar.ovr_riga, sum(oar.tum_quantita_base - oar.tum_quantita_evasa_base) ordinato
        from oar
        where oar.ovr_tipo = 'produzione' and oar.ovr_progressivo = :progressivo_ordinato
        group by oar.ovr_riga) fornitori on fornitori.ovr_riga = opr.riga
    where opr.progressivo = :progressivo
    order by opr.riga)";

} // namespace

void TDISORDP::FormCreate() {
    TSTAMPA::FormCreate();
    usa_report(ppReport, query_stampa);
    pannello_parametri.set_layout(Column{v_titolo, v_ordine, v_ordinamento});
    v_ordinamento.set_index(0);
}

void TDISORDP::FormShow() {
    TSTAMPA::FormShow();
    if (progressivo == 0)
        progressivo = codice.integer();
    v_ordine.set_caption(apri_query(opt, progressivo) ? opt["descrizione"].text() : QString());
    v_conferma.set_focus();
}

void TDISORDP::v_confermaClick() {
    if (!apri_query(opt, progressivo)) {
        messaggio(msg::errore, "l'ordine di produzione " + QString::number(progressivo) + " non esiste");
        return;
    }
    TSTAMPA::v_confermaClick();
    esegue_stampa();
}

bool TDISORDP::scrivi_distinta() {
    svuota_tabella_utente("disordp");
    const qint64 righe =
        ARC.arcdit.execute(righe_distinta, {{"utn_codice", sessione.utente_corrente},
                                            {"tma_codice_principale", ARC.dit["tma_codice_principale"]},
                                            {"progressivo_giacenze", progressivo},
                                            {"progressivo_ordinato", progressivo},
                                            {"progressivo", progressivo}});
    if (righe == 0)
        messaggio(msg::avviso, "l'ordine di produzione non ha componenti da prelevare");
    return righe != 0;
}

void TDISORDP::stampa() {
    if (!scrivi_distinta())
        return;
    prepara_query_stampa();
    if (!query_stampa.sql().contains("/*ORDER BY*/", Qt::CaseInsensitive))
        ordina_query_stampa(v_ordinamento.index() == 1 ? "t.tub_codice, t.art_codice" : "t.art_codice, t.tub_codice");
    TSTAMPA::stampa();
}

void TDISORDP::ppReportBeforePrint() {
    TSTAMPA::ppReportBeforePrint();
    // The figures under each line stay blank when 0, so that the figures to act on stand out.
    const QString formato = formato_numero(sessione.decimali_max_quantita);
    const QString formato_secondario = formato_numero_vuoto(sessione.decimali_max_quantita);
    ppReport.for_each([&](report::Component& componente) {
        if (componente.name.startsWith("pp_secondario_"))
            componente.format = formato_secondario;
        else if (componente.name.startsWith("pp_quantita") || componente.name.startsWith("pp_esistenza") ||
                 componente.name.startsWith("pp_ordinato"))
            componente.format = formato;
    });
}

} // namespace zt
