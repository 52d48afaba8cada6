#include "shell/avvio.h"

#include "framework/GGDITESE.h"
#include "framework/GGLOGIN.h"
#include "platform/io/paths.h"
#include "platform/ui/style.h"
#include "shell/GGMENUGG.h"

namespace zt {
namespace {

bool esegui_login(const QString& utente_proposto) {
    const auto login = ui::create<TLOGIN>();
    login->v_utente.set_text(utente_proposto);
    login->ShowModal();
    return login->confermato;
}

void applica_stile_utente() {
    const QString nome = ARC.utn["stile"].text();
    if (nome.isEmpty())
        return;
    const QString file = io::safe_file_name(nome.endsWith(".vsf", Qt::CaseInsensitive) ? nome : nome + ".vsf");
    if (const auto stile = ui::read_style(io::join_path(installazione.cartella_stili, file)))
        ui::apply_style(*stile);
    else
        messaggio(msg::avviso, "lo stile [" + nome + "] non è disponibile\rviene usato quello standard");
}

bool scegli_ditta_esercizio(const QString& ditta, const QString& esercizio) {
    if (!ditta.isEmpty() && !esercizio.isEmpty() && ARC.carica_ditta_esercizio(ditta, esercizio))
        return true;
    const auto scelta = ui::create<TDITESE>();
    scelta->dit_codice = ditta;
    scelta->ese_codice = esercizio;
    scelta->ShowModal();
    return scelta->confermato;
}

} // namespace

ui::FormPtr<> avvia_zt(const QStringList& argomenti) {
    leggi_configurazione();
    if (!esegui_login(valore_tag("utente", argomenti)))
        return nullptr;
    if (const QString spazio = ARC.arc.space_shortage(); !spazio.isEmpty())
        messaggio(msg::avviso, "attenzione: " + spazio);
    leggi_tag_sessione(argomenti);
    applica_stile_utente();
    if (!scegli_ditta_esercizio(valore_tag("ditta", argomenti), valore_tag("esercizio", argomenti)))
        return nullptr;

    auto menu = ui::create<TMENUGG>();
    menu->programma_iniziale = valore_tag("programma", argomenti);
    return menu;
}

} // namespace zt
