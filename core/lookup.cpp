#include "core/lookup.h"

#include "core/arc.h"
#include "core/finestre.h"

namespace zt {

namespace {

void limita_all_agente(finestra_lookup& griglia) {
    const QString archivio = griglia.nomelookup.left(3).toLower();
    if ((archivio != "cli" && archivio != "nom") || !ARC.utn.is_open() || ARC.utn["tag_filtro"] != "si")
        return;
    griglia.nomelookup = archivio + "ag";
    griglia.filtro_01 = ARC.utn["tag_codice"];
}

} // namespace

void esegui_lookup(TMyConnection_zt& connessione, const QString& /*tabella*/, const QString& nome_lookup,
                   Variant& risultato, const opzioni_lookup& opzioni, QStringList& lista) {
    sessione.risultato_lookup = risultato;
    const bool nuova = ARC.dit.is_open() && ARC.dit["nuovo_vis"] == "si";
    const auto griglia = crea_finestra<finestra_lookup>(nuova ? "VIS20INH" : "VISINH");
    if (!griglia)
        return;
    static_cast<opzioni_lookup&>(*griglia) = opzioni;
    griglia->databasename = &connessione;
    griglia->nomelookup = nome_lookup;
    griglia->lista_multiselezione = &lista;
    limita_all_agente(*griglia);
    griglia.form->ShowModal();
    risultato = sessione.risultato_lookup;
}

void lookup_archivio(TMyConnection_zt& connessione, const QString& tabella, const QString& nome_lookup,
                     Variant& risultato, const opzioni_lookup& opzioni) {
    QStringList scartata;
    esegui_lookup(connessione, tabella, nome_lookup, risultato, opzioni, scartata);
}

void lookup_archivio_lista(TMyConnection_zt& connessione, const QString& tabella, const QString& nome_lookup,
                           Variant& risultato, const opzioni_lookup& opzioni, QStringList& lista) {
    lista.clear();
    esegui_lookup(connessione, tabella, nome_lookup, risultato, opzioni, lista);
}

void lookup_archivio_obbligatorio(TMyConnection_zt& connessione, const QString& tabella, const QString& nome_lookup,
                                  Variant& risultato, opzioni_lookup opzioni) {
    opzioni.multiselezione = false;
    opzioni.chiave_fissa.clear();
    lookup_archivio(connessione, tabella, nome_lookup, risultato, opzioni);
}

} // namespace zt
