select T.*, H.situazione situazione_testata, R.situazione situazione_riga,
    H.riferimento, H.contatto_commerciale, H.data_consegna, H.data_validita,
    H.numero_colli, H.peso_lordo, H.peso_netto, H.importo_merce, H.importo_sconto_finale, H.importo_sconto_cassa,
    H.importo_spese_trasporto, H.importo_spese_incasso, H.importo_spese_extra, H.importo_bollo
from arc_ordinamento.staven T
inner join ?vt H on H.progressivo = T.progressivo
left join ?vr R on R.progressivo = T.progressivo and R.riga = T.riga_dettaglio
where T.utn_codice = :utn_codice /*WHERE*/
