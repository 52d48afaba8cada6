#include "production/pianificazione_fasi.h"

#include "platform/base/number.h"

#include <algorithm>

namespace zt {

namespace {

constexpr int sabato = 6, domenica = 7;

qint64 arrotondato(double valore) {
    return static_cast<qint64>(round_half_away(valore));
}

} // namespace

unita_lavoro unita_da_impostazione(const QString& um_datconfas) {
    return um_datconfas == "secondi" ? unita_lavoro::secondi : unita_lavoro::minuti;
}

qint64 capacita_giornaliera(int ore_giornaliere, unita_lavoro unita) {
    return static_cast<qint64>(ore_giornaliere) * (unita == unita_lavoro::secondi ? 3600 : 60);
}

qint64 lavoro_fase(const dati_lavoro& dati, unita_lavoro unita) {
    double quantita = dati.quantita_fase;
    if (dati.tipo_operazione != "globale") {
        if (dati.quantita_ordine == 0)
            return 0;
        quantita = quantita * (dati.quantita_ordine - dati.quantita_evasa) / dati.quantita_ordine;
    }
    // A phase time not in the work unit is in the other one.
    const bool in_secondi =
        unita == unita_lavoro::secondi ? dati.specifica_tum == "secondi" : dati.specifica_tum != "minuti";
    if (unita == unita_lavoro::secondi)
        return arrotondato(in_secondi ? quantita : quantita * 60);
    return arrotondato(in_secondi ? quantita / 60 : quantita);
}

Date giorno_lavorativo(Date giorno, Date oggi, bool ignora_sabato, bool ignora_domenica) {
    Date risultato = giorno;
    if (giorno.empty())
        risultato = oggi;
    else if (giorno == oggi)
        risultato = oggi + 1;
    if (ignora_sabato && risultato.day_of_week() == sabato)
        risultato = risultato + 1;
    if (ignora_domenica && risultato.day_of_week() == domenica)
        risultato = risultato + 1;
    return risultato;
}

std::map<int, qint64> calcola_priorita(const std::vector<ordine_priorita>& ordini, std::map<int, qint64> memorizzate) {
    std::map<int, qint64> nuove;
    for (const ordine_priorita& ordine : ordini) {
        qint64 valore = 0;
        if (ordine.documento_origine != "ordine produzione") {
            valore = (static_cast<qint64>(ordine.priorita) + 1) * 20;
        } else {
            const auto padre = memorizzate.find(ordine.doc_progressivo_origine);
            valore = (padre == memorizzate.end() ? 0 : padre->second) * 20;
        }
        memorizzate[ordine.progressivo] = valore;
        nuove[ordine.progressivo] = valore;
    }
    return nuove;
}

void ordina_fasi(std::vector<fase_da_pianificare>& fasi) {
    std::stable_sort(fasi.begin(), fasi.end(), [](const fase_da_pianificare& a, const fase_da_pianificare& b) {
        if (a.priorita != b.priorita)
            return a.priorita > b.priorita;
        if (a.progressivo != b.progressivo)
            return a.progressivo < b.progressivo;
        if (const int sequenza = QString::compare(a.sequenza, b.sequenza); sequenza != 0)
            return sequenza < 0;
        return a.fas_codice < b.fas_codice;
    });
}

piano_fasi::piano_fasi(std::vector<Date> calendario, Date oggi, std::map<int, std::vector<int>> sotto_ordini)
    : calendario_(std::move(calendario)), oggi_(oggi), sotto_ordini_(std::move(sotto_ordini)) {}

void piano_fasi::aggiungi(const prenotazione& riga) {
    auto& giorno = giorni_[riga.fas_codice][riga.data];
    if (giorno.occupato == 0 && giorno.quantita_lavoro == 0)
        giorno.quantita_lavoro = riga.quantita_lavoro;
    giorno.occupato += riga.quantita;
    Date& ultimo = ultimo_giorno_[riga.progressivo];
    ultimo = std::max(ultimo, riga.data);
    prenotazioni_.push_back(riga);
}

void piano_fasi::aggiungi_carico_fisso(const prenotazione& riga) {
    aggiungi(riga);
}

void piano_fasi::prenota(const fase_da_pianificare& fase, Date giorno, qint64 quantita) {
    aggiungi({.fas_codice = fase.fas_codice,
              .data = giorno,
              .quantita_lavoro = fase.capacita,
              .quantita = quantita,
              .progressivo = fase.progressivo,
              .sequenza = fase.sequenza,
              .id_opc = fase.id_opc});
}

Date piano_fasi::primo_giorno_libero(const QString& fas_codice) const {
    const auto codice = giorni_.find(fas_codice);
    for (auto giorno = std::upper_bound(calendario_.begin(), calendario_.end(), oggi_); giorno != calendario_.end();
         ++giorno) {
        if (codice == giorni_.end())
            return *giorno;
        const auto prenotato = codice->second.find(*giorno);
        if (prenotato == codice->second.end() || prenotato->second.occupato < prenotato->second.quantita_lavoro)
            return *giorno;
    }
    return {};
}

Date piano_fasi::giorno_dopo_ordine(int progressivo) const {
    Date ultimo;
    const auto ultimo_di = [&](int ordine) {
        if (const auto trovato = ultimo_giorno_.find(ordine); trovato != ultimo_giorno_.end())
            ultimo = std::max(ultimo, trovato->second);
    };
    ultimo_di(progressivo);
    if (const auto figli = sotto_ordini_.find(progressivo); figli != sotto_ordini_.end())
        for (const int figlio : figli->second)
            ultimo_di(figlio);
    return ultimo.empty() ? Date{} : ultimo + 1;
}

bool piano_fasi::pianifica(const fase_da_pianificare& fase) {
    if (fase.giorni_fissi == 0 && fase.capacita <= 0 && fase.lavoro != 0)
        return false;
    const Date primo_libero = primo_giorno_libero(fase.fas_codice);
    const Date dopo_ordine = giorno_dopo_ordine(fase.progressivo);
    const Date inizio =
        giorno_lavorativo(!dopo_ordine.empty() && dopo_ordine >= primo_libero ? dopo_ordine : primo_libero, oggi_,
                          fase.ignora_sabato, fase.ignora_domenica);
    if (fase.giorni_fissi != 0) {
        Date giorno = inizio;
        for (int conta = 0; conta < fase.giorni_fissi; ++conta) {
            if (conta != 0)
                giorno = giorno_lavorativo(giorno + 1, oggi_, fase.ignora_sabato, fase.ignora_domenica);
            prenota(fase, giorno, fase.capacita);
        }
        return true;
    }
    distribuisci_lavoro(fase, fase.lavoro, inizio);
    return true;
}

void piano_fasi::distribuisci_lavoro(const fase_da_pianificare& fase, qint64 lavoro, Date inizio) {
    auto& giorni = giorni_[fase.fas_codice];
    do {
        // Free capacity on a day the code already uses, skipping the days on which this phase does not work: booking
        // there would land on the next working day and leave the found day free for ever.
        auto libero = giorni.lower_bound(inizio);
        while (libero != giorni.end() &&
               (libero->second.quantita_lavoro - libero->second.occupato <= 0 ||
                giorno_lavorativo(libero->first, oggi_, fase.ignora_sabato, fase.ignora_domenica) != libero->first))
            ++libero;
        if (libero != giorni.end()) {
            const qint64 quantita = std::min(libero->second.quantita_lavoro - libero->second.occupato, lavoro);
            prenota(fase, libero->first, quantita);
            lavoro -= quantita;
            continue;
        }
        // A day not yet used comes only after the last one the code uses.
        if (!giorni.empty() && giorni.rbegin()->first >= inizio)
            inizio = giorni.rbegin()->first + 1;
        const qint64 quantita = std::min(lavoro, fase.capacita);
        prenota(fase, giorno_lavorativo(inizio, oggi_, fase.ignora_sabato, fase.ignora_domenica), quantita);
        lavoro -= quantita;
    } while (lavoro != 0);
}

Date fine_lavorazione(const std::vector<fine_fase>& fasi) {
    const fine_fase* ultima = nullptr;
    for (const fine_fase& fase : fasi)
        if (!fase.data_ora_fine.empty() && (ultima == nullptr || QString::compare(fase.sequenza, ultima->sequenza) > 0))
            ultima = &fase;
    if (ultima == nullptr)
        return {};
    Date fine;
    for (const fine_fase& fase : fasi)
        if (fase.sequenza == ultima->sequenza)
            fine = std::max(fine, fase.data_ora_fine);
    return fine;
}

esito_consegna confronta_consegna(Date fine_calcolata, Date data_consegna) {
    if (fine_calcolata.empty())
        return esito_consegna::invariata;
    return fine_calcolata > data_consegna ? esito_consegna::chiedi : esito_consegna::aggiorna;
}

} // namespace zt
