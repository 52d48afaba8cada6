#include "shell/menu.h"

#include "core/arc.h"
#include "core/programmi.h"
#include "framework/diritti.h"

namespace zt {
namespace {

using voci_per_padre = std::map<QString, std::vector<voce_menu>>;

/// `percorso` holds the folders above, so that one that contains itself ends there.
std::vector<voce_menu> voci_visibili(const voci_per_padre& menu, const QStringList& percorso) {
    std::vector<voce_menu> visibili;
    for (voce_menu voce : menu.at(percorso.last())) {
        if (percorso.contains(voce.codice))
            continue;
        const bool cartella = menu.contains(voce.codice);
        if (cartella)
            voce.voci = voci_visibili(menu, percorso + QStringList{voce.codice});
        if (cartella ? !voce.voci.empty() : esiste_programma(voce.codice) && programma_consentito(voce.codice))
            visibili.push_back(std::move(voce));
    }
    return visibili;
}

} // namespace

std::vector<voce_menu> leggi_menu() {
    const auto righe = ARC.arc.select(
        "select mnu.prg_codice_padre padre, mnu.prg_codice_figlio figlio, mnu.data_inizio, mnu.data_fine,"
        " coalesce(nullif(mnu.descrizione, ''), nullif(pgp.descrizione, ''), prg.descrizione, mnu.prg_codice_figlio)"
        " descrizione from mnu left join prg on prg.codice = mnu.prg_codice_figlio"
        " left join pgp on pgp.prg_codice = mnu.prg_codice_figlio order by mnu.prg_codice_padre, mnu.sequenza, mnu.id");

    voci_per_padre menu;
    std::set<QString> figli;
    for (const auto& riga : righe) {
        std::vector<voce_menu>& voci = menu[riga["padre"].text()];
        figli.insert(riga["figlio"].text());
        if (riga["data_inizio"].date() <= today() &&
            (riga["data_fine"].is_null() || riga["data_fine"].date() >= today()))
            voci.push_back({riga["figlio"].text(), riga["descrizione"].text()});
    }

    std::vector<voce_menu> radici;
    for (const auto& [padre, voci] : menu)
        if (!figli.contains(padre) && !padre.startsWith("POP_ARC"))
            std::ranges::move(voci_visibili(menu, {padre}), std::back_inserter(radici));
    return radici;
}

} // namespace zt
