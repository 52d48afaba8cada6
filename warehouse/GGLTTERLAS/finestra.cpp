#include "platform/base/number.h"
#include "platform/io/files.h"
#include "warehouse/GGLTTERLAS.h"
#include "warehouse/GGLTTERLAS/sorgenti.h"
#include "warehouse/GGSCELAS.h"

namespace zt {
namespace {

bool carattere_ammesso(unsigned char carattere) {
    return (carattere >= 32 && carattere <= 127) || carattere == '\r' || carattere == '\n';
}

bool vuoto_o_numero(const QString& testo) {
    return testo.isEmpty() || parse_number(testo).has_value();
}

} // namespace

ZT_REGISTER_FORM(TLTTERLAS);
ZT_REGISTER_FORM(TLTTERLASINH);

QStringList TLTTERLAS::lotti_letti() const {
    QStringList lotti;
    for (const voce_letta& voce : voci)
        lotti += voce.codice_lotto;
    return lotti;
}

void TLTTERLAS::FormCreate() {
    TFORMBASE::FormCreate();
    Memo1.set_monospace();
    Panel1.set_layout(Column{v_porta_seriale, v_nome_file});
    corpo.set_layout(Column{Panel1, Memo1, v_anomalie, Row{Stretch{}, v_conferma, v_annulla}});
}

void TLTTERLAS::FormShow() {
    TFORMBASE::FormShow();
    voci.clear();
    conferma = false;
    stringa.clear();
    Memo1.clear();
    Memo1.set_read_only(true);
    mostra_anomalie({});
    Panel1.set_enabled(true);
    v_porta_seriale.set_focus();
}

void TLTTERLAS::FormClose() {
    porta_seriale.reset();
    TFORMBASE::FormClose();
}

void TLTTERLAS::Panel1Enter() {
    Panel1.set_enabled(false);
    v_conferma.set_enabled(false);
    v_annulla.set_enabled(false);
    try {
        if (!las.open(scegli_modalita()))
            return;
        formato = tracciato(las);
        if (las["periferica_lettura"] == "porta seriale")
            apri_porta_seriale();
        else
            leggi_file();
        abilita_conferma();
    } catch (const Error& errore) {
        blocca_conferma(errore.message());
    }
}

QString TLTTERLAS::scegli_modalita() {
    auto las_totale = ARC.arc.select("select codice from las");
    if (las_totale.empty())
        throw Error("non sono state indicate le modalità di lettura dati");
    const QString richiesta = codice_terlas.isEmpty() ? frn_codice : codice_terlas;
    if ((!richiesta.isEmpty() && las_totale.locate("codice", richiesta)) || las_totale.record_count() == 1)
        return las_totale["codice"].text();

    const auto scelta = ui::create<TSCELAS>();
    scelta->frn_codice = frn_codice;
    scelta->ShowModal();
    return scelta->las_codice;
}

void TLTTERLAS::leggi_file() {
    const std::optional<file_dati> file = file_dati::acquisisci(las);
    if (!file)
        throw Error("non esiste il file dati");

    const QStringList righe = file->righe_record(formato);
    v_nome_file.set_text(las["periferica_lettura"].text() + " - " + file->percorso());
    Memo1.set_text(righe.join('\n'));
    mostra_anomalie(righe);
    for (const QString& riga : righe)
        acquisisci_riga(riga);

    try {
        file->archivia();
    } catch (const Error& errore) {
        messaggio(msg::errore, errore.message() + "\rle stesse righe saranno proposte anche alla prossima lettura");
    }
}

void TLTTERLAS::apri_porta_seriale() {
    const std::vector<io::SerialSettings> porte = porte_seriali();
    if (porte.empty())
        throw Error("non sono state settate le porte seriali");

    QStringList nomi;
    for (const io::SerialSettings& porta : porte)
        nomi += porta.port;
    const int scelta = std::max(static_cast<int>(nomi.indexOf(ARC.utn["porta_seriale"].text())), 0);
    v_porta_seriale.set_items(nomi);
    v_porta_seriale.set_index(scelta);
    try {
        porta_seriale.emplace(porte[scelta],
                              [this](const QByteArray& ricevuti) { guarded([&] { porta_serialeRxChar(ricevuti); }); });
    } catch (const Error& errore) {
        throw Error("porta seriale non aperta\r" + errore.message());
    }
    Memo1.set_read_only(false);
}

void TLTTERLAS::porta_serialeRxChar(const QByteArray& ricevuti) {
    for (const char carattere : ricevuti)
        if (carattere_ammesso(carattere))
            stringa += QLatin1Char(carattere);
    Memo1.clear();
    Memo1.append_line(stringa);
    mostra_anomalie(io::split_lines(stringa));
}

void TLTTERLAS::mostra_anomalie(const QStringList& righe) {
    constexpr int massimo_elencate = 20;
    QStringList numeri;
    for (int indice = 0; indice < righe.size(); ++indice)
        if (const voce_letta voce = formato.leggi(righe[indice]);
            !vuoto_o_numero(voce.quantita) || !vuoto_o_numero(voce.prezzo))
            numeri += QString::number(indice + 1);
    if (numeri.size() > massimo_elencate)
        numeri = numeri.first(massimo_elencate) << "...";
    v_anomalie.set_caption("righe con quantità o prezzo non numerici: " + numeri.join(", "));
    v_anomalie.set_visible(!numeri.isEmpty());
}

void TLTTERLAS::abilita_conferma() {
    v_conferma.set_enabled(true);
    v_annulla.set_enabled(true);
    v_conferma.set_focus();
}

void TLTTERLAS::blocca_conferma(const QString& errore) {
    messaggio(msg::errore, errore);
    v_conferma.set_enabled(false);
    v_annulla.set_enabled(true);
    v_annulla.set_focus();
}

void TLTTERLAS::v_confermaClick() {
    if (las["periferica_lettura"] == "porta seriale") {
        porta_seriale.reset();
        voci.clear();
        for (const QString& riga : io::split_lines(stringa))
            acquisisci_riga(riga);
    }
    for (voce_letta& voce : voci) {
        assegna_quantita_predefinita(voce);
        if (voce.prezzo.isEmpty())
            voce.prezzo = "0";
    }
    conferma = true;
    Close();
}

} // namespace zt
