#include "issuing/GGSTAVEN.h"
#include "platform/ui/registry.h"

#include <utility>

namespace zt {

namespace {

/// The issuing form on the kind of one of the programs.
template <std::size_t indice>
class programma_emissione final : public TSTAVEN {
public:
    programma_emissione() {
        const auto& programma = programmi_stampa_vendita[indice];
        tipo_documento = programma.tipo_documento;
        fattura_professionisti = programma.professionisti ? "si" : "no";
    }
};

template <std::size_t... indici>
bool registra_programmi(std::index_sequence<indici...>) {
    (ui::register_form(programmi_stampa_vendita[indici].classe,
                       []() -> std::unique_ptr<ui::Form> { return std::make_unique<programma_emissione<indici>>(); }),
     ...);
    return true;
}

[[maybe_unused]] const bool programmi_registrati =
    registra_programmi(std::make_index_sequence<programmi_stampa_vendita.size()>());

} // namespace

} // namespace zt
