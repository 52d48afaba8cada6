#include "framework/GGINVMSG.h"

#include "core/contatori.h"

namespace zt {

void TINVMSG::FormCreate() {
    TDIALOGO::FormCreate();
    tab_nuovo.set_layout(Column{v_destinatario, v_testo, v_allega_riferimento});
    tab_ricevuti.set_layout(Column{v_ricevuti, v_testo_ricevuto});
    imposta_dialogo("Messaggi interni", tab_control);
    v_conferma.set_caption("Invia");
    v_conferma.set_icon("send");
    v_annulla.set_caption("Esci");
    v_allega_riferimento.set_visible(documento.progressivo != 0);

    carica_destinatari();
    ricevuti.set_write_target(ARC.scrittura_riservata("msg"));
    ricevuti.open(sessione.utente_corrente);
    ricevuti.after_scroll.connect([this] { segna_letto(); });
}

void TINVMSG::carica_destinatari() {
    QStringList nomi, codici;
    for (const auto& utente :
         ARC.arc.select("select codice, descrizione from utn where codice <> 'VROX' order by codice")) {
        codici << utente["codice"].text();
        nomi << codici.last() + "  " + utente["descrizione"].text();
    }
    v_destinatario.set_items(nomi);
    v_destinatario.set_values(codici);
    v_destinatario.set_index(-1);
}

void TINVMSG::segna_letto() {
    if (tab_control.active_page() != &tab_ricevuti || ricevuti["letto"] != "no")
        return;
    const Variant id = ricevuti["id"];
    const sql::Values letto{{"letto", "si"}};
    ARC.scrittura_riservata("msg").update_row(ARC.arc, id, letto);
    const Variant risposta = ARC.arc.value(
        "select id from " + ARC.tabella_riservata("msg_risp") + " where id_msg = :id and riga = 1 order by id", id);
    if (!risposta.is_null())
        ARC.scrittura_riservata("msg_risp").update_row(ARC.arc, risposta, letto);
    ricevuti.refresh_record();
}

void TINVMSG::v_confermaClick() {
    if (v_destinatario.index() < 0)
        rifiuta(v_destinatario, "indicare il destinatario del messaggio");
    if (v_testo.text().trimmed().isEmpty())
        rifiuta(v_testo, "il messaggio è vuoto");

    const riferimento_documento allegato = v_allega_riferimento.checked() ? documento : riferimento_documento{};
    const int progressivo = setta_valore_generatore(ARC.arc, "MSG_PROGRESSIVO");
    sql::Transaction transazione(ARC.arc);
    const QString messaggi = ARC.tabella_riservata("msg");
    const qint64 id =
        ARC.scrittura_riservata("msg").insert_row(ARC.arc, {{"progressivo", progressivo},
                                                            {"mittente", sessione.utente_corrente},
                                                            {"utn_codice_destinatario", v_destinatario.value()},
                                                            {"data_invio", now()},
                                                            {"descrizione", v_testo.text()},
                                                            {"modulo_documento", allegato.modulo},
                                                            {"tipo_documento", allegato.tipo},
                                                            {"progressivo_documento", allegato.progressivo}});
    aggiungi_risposta_messaggio(ARC.arc.select("select * from " + messaggi + " where id = :id", id), v_testo.text(),
                                true);
    transazione.commit();
    TDIALOGO::v_confermaClick();
}

} // namespace zt
