#include "selection/ZZSELEZIONE.h"

#include "core/sessione.h"
#include "platform/ui/registry.h"
#include "selection/GGSELART.h"
#include "selection/GGSELCLI.h"
#include "selection/GGSELCMS.h"
#include "selection/GGSELFRN.h"
#include "selection/GGSELNOM.h"
#include "selection/GGSELTAG.h"

namespace zt {
namespace {

/// The first field from and to the code, every other from nothing to its open upper bound.
void imposta_codice_fisso(const archivio_selezione& archivio, selezione_archivio& selezione, const QString& codice) {
    const auto& campi = archivio.tabella().campi;
    for (const campo_selezione& campo : campi) {
        const bool primo = &campo == &campi.front();
        if (!primo && archivio.fisso == archivio_selezione::codice_fisso::solo_il_campo)
            break;
        selezione[campo.stem] = {
            .modo = modo_selezione::incluso_in, .da = primo ? codice : QString(), .a = primo ? codice : campo.fine};
    }
    if (archivio.fisso == archivio_selezione::codice_fisso::solo_il_campo)
        return;
    for (auto& [nome, spuntata] : selezione.spunte)
        spuntata = false;
    for (const spunta_selezione& spunta : archivio.tabella().spunte)
        selezione.spunte[spunta.nome] = false;
    selezione.tasto_escape = false;
    selezione.eseguito = true;
}

void mostra_dialogo(const archivio_selezione& archivio, selezione_archivio& selezione) {
    auto dialogo = ui::create_form_as<TSELEZIONE>(archivio.dialogo);
    if (!dialogo)
        throw Error("la selezione " + archivio.dialogo + " non è disponibile");
    if (dialogo->esegui_form) {
        dialogo->imposta(selezione);
        dialogo->ShowModal();
    }
    dialogo->leggi(selezione);
    selezione.eseguito = true;
}

void mostra_extra(const archivio_selezione& archivio) {
    if (archivio.dialogo_extra.isEmpty())
        return;
    QString& condizioni = filtro_extra.*archivio.condizioni;
    if (archivio.svuota_condizioni)
        condizioni.clear();
    if (ARC.dit[archivio.impostazione_extra] != "si")
        return;
    condizioni.clear();
    auto extra = ui::create_form_as<TSELEXTRA>(archivio.dialogo_extra);
    if (!extra)
        throw Error("la selezione " + archivio.dialogo_extra + " non è disponibile");
    extra->filtro_extra.clear();
    if (extra->esegui_form)
        extra->ShowModal();
    condizioni = extra->filtro_extra;
}

} // namespace

void seleziona_archivio(const archivio_selezione& archivio, selezione_archivio& selezione,
                        const QString& codice_fisso) {
    if (!codice_fisso.isEmpty()) {
        imposta_codice_fisso(archivio, selezione, codice_fisso);
        if (archivio.fisso == archivio_selezione::codice_fisso::solo_il_campo)
            return;
    } else {
        mostra_dialogo(archivio, selezione);
    }
    mostra_extra(archivio);
}

void selezione_clienti(selezione_archivio& selezione, const QString& codice_fisso) {
    static const archivio_selezione clienti{.dialogo = "TSELCLI",
                                            .tabella = &TSELCLI::campi_tabella,
                                            .dialogo_extra = "TSELCLI01",
                                            .impostazione_extra = "selcli_filtro_extra",
                                            .condizioni = &condizioni_extra::clienti};
    seleziona_archivio(clienti, selezione, codice_fisso);
}

void selezione_agenti(selezione_archivio& selezione) {
    static const archivio_selezione agenti{.dialogo = "TSELTAG",
                                           .tabella = &TSELTAG::campi_tabella,
                                           .dialogo_extra = "TSELTAG01",
                                           .impostazione_extra = "seltag_filtro_extra",
                                           .condizioni = &condizioni_extra::agenti,
                                           .svuota_condizioni = true};
    seleziona_archivio(agenti, selezione);
}

void selezione_depositi(selezione_archivio& selezione, const QString& codice_fisso) {
    static const archivio_selezione depositi{.dialogo = "TSELTMA",
                                             .tabella = &TSELTMA::campi_tabella,
                                             .fisso = archivio_selezione::codice_fisso::solo_il_campo};
    seleziona_archivio(depositi, selezione, codice_fisso);
}

void selezione_nominativi(selezione_archivio& selezione, const QString& codice_fisso) {
    static const archivio_selezione nominativi{.dialogo = "TSELNOM",
                                               .tabella = &TSELNOM::campi_tabella,
                                               .dialogo_extra = "TSELNOM01",
                                               .impostazione_extra = "selnom_filtro_extra",
                                               .condizioni = &condizioni_extra::nominativi};
    seleziona_archivio(nominativi, selezione, codice_fisso);
}

void selezione_fornitori(selezione_archivio& selezione, const QString& codice_fisso) {
    static const archivio_selezione fornitori{.dialogo = "TSELFRN",
                                              .tabella = &TSELFRN::campi_tabella,
                                              .dialogo_extra = "TSELFRN01",
                                              .impostazione_extra = "selfrn_filtro_extra",
                                              .condizioni = &condizioni_extra::fornitori};
    seleziona_archivio(fornitori, selezione, codice_fisso);
}

void selezione_articoli(selezione_archivio& selezione, const QString& art_codice_passato) {
    static const archivio_selezione articoli{.dialogo = "TSELART",
                                             .tabella = &TSELART::campi_tabella,
                                             .dialogo_extra = "TSELART01",
                                             .impostazione_extra = "selart_filtro_extra",
                                             .condizioni = &condizioni_extra::articoli};
    seleziona_archivio(articoli, selezione, art_codice_passato);
}

void selezione_commesse(selezione_archivio& selezione, const QString& cms_codice_passato) {
    static const archivio_selezione commesse{.dialogo = "TSELCMS", .tabella = &TSELCMS::campi_tabella};
    if (cms_codice_passato.isEmpty())
        return seleziona_archivio(commesse, selezione);

    const auto fine = [](const QString& stem) {
        const auto& campi = commesse.tabella().campi;
        return std::ranges::find(campi, stem, &campo_selezione::stem)->fine;
    };
    selezione["cms_codice"] = {.modo = modo_selezione::incluso_in, .da = cms_codice_passato, .a = cms_codice_passato};
    for (const char* stem : {"cms_data", "cms_data_chiusura", "cms_data_consegna"}) {
        selezione[stem].da.clear();
        selezione[stem].a = data_fine_illimitata.text();
    }
    selezione["cms_responsabile"].da.clear();
    selezione["cms_responsabile"].a = fine("cms_responsabile");
    selezione.scelte["cms_chiusa"] = "tutte";
    selezione["cmt_codice"] = {.modo = modo_selezione::incluso_in, .a = fine("cmt_codice")};
    selezione.scelte["cmt_situazione"] = "tutte";
}

} // namespace zt
